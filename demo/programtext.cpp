#include "demo/programtext.h"

namespace demo {

QStringList programText()
{
    // Blanks are part of the text: lines 1 and 2 end with one; the "с" at the
    // end of line 12 is Cyrillic, short for seconds.
    return {
        QStringLiteral("program TimeAppleDown; "),
        QStringLiteral("{вычисление времени "),
        QStringLiteral(" падения яблока}"),
        QStringLiteral("const"),
        QStringLiteral("  g = 9.8;"),
        QStringLiteral("var"),
        QStringLiteral("  h, t: real;"),
        QStringLiteral("begin"),
        QStringLiteral("  write('Введите высоту ветки: ');"),
        QStringLiteral("  readln(h);"),
        QStringLiteral("  t := sqrt(2 * h / g);"),
        QStringLiteral("  writeln('Время падения: ',t:3:1,'с');"),
        QStringLiteral("end."),
    };
}

QString endMessage()
{
    return QStringLiteral("Программа закончена...");
}

} // namespace demo
