#include "app/errorbox.h"
#include "testmain.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>

class TestErrorBox : public QObject
{
    Q_OBJECT

private slots:
    void fullStop_data();
    void fullStop();
    void title_data();
    void title();
};

void TestErrorBox::fullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letter") << QStringLiteral("Invalid floating point operation")
                            << QStringLiteral("Invalid floating point operation.");
    QTest::newRow("full stop") << QStringLiteral("Done.") << QStringLiteral("Done.");
    QTest::newRow("question mark") << QStringLiteral("Why?") << QStringLiteral("Why?.");
    QTest::newRow("exclamation") << QStringLiteral("Stop!") << QStringLiteral("Stop!");
    QTest::newRow("comma") << QStringLiteral("a,") << QStringLiteral("a,");
    QTest::newRow("hyphen") << QStringLiteral("a-") << QStringLiteral("a-");
    QTest::newRow("slash") << QStringLiteral("a/") << QStringLiteral("a/.");
    QTest::newRow("digit") << QStringLiteral("Error 42") << QStringLiteral("Error 42.");
    QTest::newRow("blank") << QStringLiteral("a ") << QStringLiteral("a ");
    QTest::newRow("cyrillic") << QStringLiteral("Ошибка") << QStringLiteral("Ошибка.");
    QTest::newRow("empty") << QString() << QString();
}

void TestErrorBox::fullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(app::messageWithFullStop(message), shown);
}

void TestErrorBox::title_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("plain") << QStringLiteral("/usr/bin/applefall") << QStringLiteral("applefall");
    QTest::newRow("windows exe") << QStringLiteral("C:/Program Files/APPLEFALL.EXE")
                                 << QStringLiteral("Applefall");
    QTest::newRow("first kept") << QStringLiteral("/opt/AppleFall") << QStringLiteral("Applefall");
    QTest::newRow("first dot") << QStringLiteral("/x/My.Demo.exe") << QStringLiteral("My");
    QTest::newRow("leading dot") << QStringLiteral("/x/.hidden") << QString();
    QTest::newRow("one letter") << QStringLiteral("a.out") << QStringLiteral("a");
    QTest::newRow("cyrillic") << QStringLiteral("/x/ЯБЛОКО.exe") << QStringLiteral("Яблоко");
}

void TestErrorBox::title()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(app::titleFromFileName(path), title);
}

APPLEFALL_TEST_MAIN(TestErrorBox)
#include "tst_errorbox.moc"
