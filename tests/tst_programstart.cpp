// The program started as a user starts it: a process of its own, with the
// user's environment set before anything runs, going through app::run as
// main() does, so that Qt takes the locale from the environment as at any
// start. The locales are real glibc ones, named by LOCPATH.
//
// The test starts itself once per case with TST_PROGRAMSTART_CHILD set; that
// child is the program, plus a queued action that makes one whole run and
// prints what the window shows, one "key<TAB>value" line each.

#include "app/application.h"
#include "app/startup.h"
#include "controls/bitbtn.h"
#include "controls/memo.h"
#include "controls/panel.h"
#include "ui/form1.h"

#include "modaldriver.h"

#include <QFile>
#include <QMultiMap>
#include <QProcess>
#include <QStyle>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char childVariable[] = "TST_PROGRAMSTART_CHILD";
const QString prompt = QStringLiteral("Введите высоту ветки: ");

// --- The child: the program and the run it is given -------------------------

void report(QFile &out, const char *key, const QString &value)
{
    out.write(key);
    out.write("\t");
    out.write(value.toUtf8());
    out.write("\n");
}

// Start, then the height: first typed with the other separator (refused, so
// the dialog asks again), then with the locale's own; then on to the result.
void makeOneRun()
{
    TForm1 *form = Form1;
    if (!QTest::qWaitForWindowExposed(form))
        std::fputs("the main window was never shown\n", stderr);
    ModalDriver driver;
    driver.answerHeight(ModalDriver::Action::Ok, qEnvironmentVariable("TST_REFUSED"));
    driver.answerHeight(ModalDriver::Action::Ok, qEnvironmentVariable("TST_ACCEPTED"));
    // Were the second text refused as well, the dialog would ask for ever:
    // the program ends at its third question instead, as a failure.
    driver.answerHeight(ModalDriver::Action::Cancel);
    driver.whenShown = [&driver] {
        if (driver.shown().size() == 2) {
            std::fputs("the height dialog asked a third time\n", stderr);
            std::fflush(stderr);
            std::_Exit(3);
        }
    };
    form->bbStart->click(); // step 0
    form->bbNext->click();  // step 10, until a number is typed
    form->bbNext->click();  // step 40
    form->bbNext->click();  // step 70

    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly)) {
        form->close(); // nothing printed: the test fails
        return;
    }
    report(out, "H", form->z_h->caption());
    report(out, "T", form->z_t->caption());
    report(out, "G", form->z_g->caption());
    for (const QString &line : form->mOut->lines())
        report(out, "screen", line);
    for (const QString &text : driver.heightTexts())
        report(out, "asked with", text);
    report(out, "other boxes", QString::number(driver.errors().size()));
    report(out, "layout",
           QGuiApplication::isLeftToRight() && form->isLeftToRight()
               ? QStringLiteral("left to right")
               : QStringLiteral("right to left"));
    report(out, "style", QApplication::style()->name());
    report(out, "style sheet", qApp->styleSheet());
    report(out, "platform", QGuiApplication::platformName());
    report(out, "scale", QString::number(form->devicePixelRatio()));
    out.close();
    form->close(); // the user closes the window; the program ends
}

void queueTheRun()
{
    QTimer::singleShot(0, qApp, makeOneRun);
}

int runProgram(int argc, char *argv[])
{
    // Runs as the application object is made, inside app::run.
    qAddPreRoutine(queueTheRun);
    return app::run(argc, argv);
}

// --- The test: one child per case --------------------------------------------

using Shown = QMultiMap<QString, QString>;

// The child's environment: the user's locale variables only as given.
QProcessEnvironment userEnvironment(const QStringList &variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : environment.keys()) {
        if (name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE")
            || name.startsWith(QLatin1String("LC_")) || name == QLatin1String("DISPLAY")
            || name == QLatin1String("WAYLAND_DISPLAY"))
            environment.remove(name);
    }
    for (const QString &variable : variables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0),
                           variable.section(QLatin1Char('='), 1));
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// Runs the program with `variables` and `arguments`, answering the height
// dialog with `refused`, then `accepted`; empty when it did not end well.
Shown startProgram(const QStringList &variables, const QStringList &arguments,
                   const QString &refused, const QString &accepted)
{
    QProcessEnvironment environment = userEnvironment(variables);
    environment.insert(QStringLiteral("TST_REFUSED"), refused);
    environment.insert(QStringLiteral("TST_ACCEPTED"), accepted);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(), arguments);
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit
        || program.exitCode() != 0) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    Shown shown;
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        shown.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1));
    return shown;
}

// The text with its "_" standing for the separator.
QString withSeparator(QStringView text, QChar separator)
{
    return text.toString().replace(QLatin1Char('_'), separator);
}

// QMultiMap::values lists the latest first.
QStringList inOrder(const Shown &shown, const QString &key)
{
    QStringList values = shown.values(key);
    std::reverse(values.begin(), values.end());
    return values;
}

} // namespace

class TestProgramStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeRun_data();
    void wholeRun();
    void noCommandLine();
};

void TestProgramStart::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("LOCPATH"),
             "needs the generated locales named by LOCPATH (see tests/CMakeLists.txt)");
}

void TestProgramStart::wholeRun_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QChar>("separator");

    const QChar comma = QLatin1Char(',');
    const QChar point = QLatin1Char('.');
    QTest::newRow("Russian") << QStringList{QStringLiteral("LANG=ru_RU.UTF-8")} << comma;
    QTest::newRow("English with Russian numbers")
        << QStringList{QStringLiteral("LANG=en_US.UTF-8"), QStringLiteral("LC_NUMERIC=ru_RU.UTF-8")}
        << comma;
    QTest::newRow("Russian with English numbers")
        << QStringList{QStringLiteral("LANG=ru_RU.UTF-8"), QStringLiteral("LC_NUMERIC=en_US.UTF-8")}
        << point;
    QTest::newRow("LC_ALL over LANG")
        << QStringList{QStringLiteral("LANG=en_US.UTF-8"), QStringLiteral("LC_ALL=de_DE.UTF-8")}
        << comma;
    QTest::newRow("numbers in KOI8-R") << QStringList{QStringLiteral("LANG=en_US.UTF-8"),
                                                      QStringLiteral("LC_NUMERIC=ru_RU.KOI8-R")}
                                       << comma;
    QTest::newRow("Ukrainian, another spelling")
        << QStringList{QStringLiteral("LANG=uk_UA.utf8")} << comma;
    QTest::newRow("English") << QStringList{QStringLiteral("LANG=en_US.UTF-8")} << point;
    QTest::newRow("C") << QStringList{QStringLiteral("LANG=C")} << point;
    QTest::newRow("no locale variables") << QStringList{} << point;
    // The C library stays in "C" when the locale named is not installed...
    QTest::newRow("not installed") << QStringList{QStringLiteral("LANG=fr_FR.UTF-8")} << point;
    QTest::newRow("numbers not installed")
        << QStringList{QStringLiteral("LANG=ru_RU.UTF-8"), QStringLiteral("LC_NUMERIC=fr_FR.UTF-8")}
        << point;
    // ...but another category's missing locale does not matter to numbers.
    QTest::newRow("another category not installed")
        << QStringList{QStringLiteral("LANG=ru_RU.UTF-8"), QStringLiteral("LC_TIME=fr_FR.UTF-8")}
        << comma;
    // A separator beyond ASCII, written in two bytes of UTF-8.
    QTest::newRow("Pashto") << QStringList{QStringLiteral("LANG=ps_AF.UTF-8")} << QChar(0x066B);
}

void TestProgramStart::wholeRun()
{
    QFETCH(QStringList, variables);
    QFETCH(QChar, separator);

    const QString typed = withSeparator(u"12_5", separator);
    const QString other =
        withSeparator(u"12_5", separator == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.'));
    const Shown shown = startProgram(variables, {}, other, typed);
    QVERIFY2(!shown.isEmpty(), "the program did not finish the run");
    QCOMPARE(shown.value(QStringLiteral("other boxes")), QStringLiteral("0"));
    QCOMPARE(inOrder(shown, QStringLiteral("asked with")), (QStringList{QString(), other}));
    QCOMPARE(shown.value(QStringLiteral("H")), typed);
    QCOMPARE(shown.value(QStringLiteral("T")), withSeparator(u"1_5972", separator));
    QCOMPARE(shown.value(QStringLiteral("G")), withSeparator(u"9_8", separator));
    QCOMPARE(inOrder(shown, QStringLiteral("screen")),
             (QStringList{prompt + typed, withSeparator(u"Время падения: 1_6с", separator)}));
}

void TestProgramStart::noCommandLine()
{
    QTemporaryFile styleSheet;
    QVERIFY(styleSheet.open());
    styleSheet.write("* { background: red; }\n");
    styleSheet.close();

    // The environment variables Qt reads still work; its options do not.
    const QStringList variables{QStringLiteral("LANG=en_US.UTF-8"),
                                QStringLiteral("QT_SCALE_FACTOR=2")};
    const QString refused = QStringLiteral("abc");
    const QString accepted = QStringLiteral("12.5");
    const Shown plain = startProgram(variables, {}, refused, accepted);
    const Shown given = startProgram(variables,
                                     {QStringLiteral("-reverse"), QStringLiteral("-style"),
                                      QStringLiteral("windows"), QStringLiteral("-stylesheet"),
                                      styleSheet.fileName(), QStringLiteral("-platform"),
                                      QStringLiteral("minimal")},
                                     refused, accepted);
    QVERIFY2(!plain.isEmpty() && !given.isEmpty(), "the program did not finish the run");
    QCOMPARE(given.value(QStringLiteral("layout")), QStringLiteral("left to right"));
    QCOMPARE(given.value(QStringLiteral("style sheet")), QString());
    QCOMPARE(given.value(QStringLiteral("platform")), QStringLiteral("offscreen"));
    QCOMPARE(given.value(QStringLiteral("scale")), QStringLiteral("2"));
    QCOMPARE(given, plain);
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(childVariable))
        return runProgram(argc, argv);
    app::Application application(argc, argv);
    TestProgramStart testObject;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&testObject, argc, argv);
}

#include "tst_programstart.moc"
