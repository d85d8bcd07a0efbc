// The program draws its window without a GPU, and starting it loads no 3D
// renderer: under Wine, Direct3D brings Mesa with LLVM, tens of megabytes
// and a third of a second before the first pixels.
#include "testmain.h"

#include "ui/form1.h"

#include <windows.h>

class TestNoGpu : public QObject
{
    Q_OBJECT

private slots:
    void showingTheWindowLoadsNoRenderer_data();
    void showingTheWindowLoadsNoRenderer();
};

void TestNoGpu::showingTheWindowLoadsNoRenderer_data()
{
    QTest::addColumn<QString>("module");
    for (const char *module : {"d3d9.dll", "d3d11.dll", "dxgi.dll", "wined3d.dll", "opengl32.dll"})
        QTest::newRow(module) << QString::fromLatin1(module);
}

void TestNoGpu::showingTheWindowLoadsNoRenderer()
{
    QFETCH(QString, module);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY2(GetModuleHandleW(reinterpret_cast<const wchar_t *>(module.utf16())) == nullptr,
             qPrintable(module));
}

APPLEFALL_TEST_MAIN(TestNoGpu)
#include "tst_nogpu_win.moc"
