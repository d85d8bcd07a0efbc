// What showing the window loads. It draws without a GPU, so no 3D renderer:
// under Wine, Direct3D brings Mesa with LLVM, tens of megabytes and a third
// of a second before the first pixels. Nor the DLLs of what the program does
// only later or never (the file dialogs and their printer spooler, sockets,
// sounds, the monitor's name): under Wine they took a fifth of its memory at
// its first pixels.
#include "testmain.h"

#include "ui/form1.h"

#include <windows.h>

#include <memory>

class TestStartupModules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void showingTheWindowLeavesUnloaded_data();
    void showingTheWindowLeavesUnloaded();

private:
    std::unique_ptr<TForm1> form;
};

// Shown once, as the program starts: what one showing loads stays loaded.
void TestStartupModules::initTestCase()
{
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TestStartupModules::cleanupTestCase()
{
    form.reset();
}

void TestStartupModules::showingTheWindowLeavesUnloaded_data()
{
    QTest::addColumn<QString>("module");
    for (const char *renderer :
         {"d3d9.dll", "d3d11.dll", "dxgi.dll", "wined3d.dll", "opengl32.dll"})
        QTest::newRow(renderer) << QString::fromLatin1(renderer);
    for (const char *later :
         {"comdlg32.dll", "winspool.drv", "netapi32.dll", "userenv.dll", "wtsapi32.dll",
          "winmm.dll", "ws2_32.dll", "authz.dll", "oleaut32.dll"})
        QTest::newRow(later) << QString::fromLatin1(later);
    // Wine's display configuration, which names the monitor, is read through
    // the device installer's DLL; the name is looked up when asked for.
    QTest::newRow("setupapi.dll") << QStringLiteral("setupapi.dll");
}

void TestStartupModules::showingTheWindowLeavesUnloaded()
{
    QFETCH(QString, module);
    QVERIFY2(GetModuleHandleW(reinterpret_cast<const wchar_t *>(module.utf16())) == nullptr,
             qPrintable(module));
}

APPLEFALL_TEST_MAIN(TestStartupModules)
#include "tst_startupmodules_win.moc"
