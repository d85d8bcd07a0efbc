// The program's buttons, tabs and scroll bars on Windows' own platform (under
// Wine, with its Light theme): drawn by the system's theme, as the themed
// controls of a native program are, not by Qt's Fusion style.
#include "gdibitmap_win.h"
#include "testmain.h"

#include "controls/bitbtn.h"
#include "controls/pagecontrol.h"
#include "controls/scrollbar.h"

#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>

#include <windows.h>

#include <uxtheme.h>
#include <vssym32.h>

#include <memory>

class TestNativeLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void themedControls_data();
    void themedControls();
};

namespace {

// What the theme itself draws for one part of a control, on a background
// colour that no theme uses.
constexpr QRgb unpainted = qRgb(255, 0, 255);

QImage themePart(const wchar_t *controlClass, int part, int state, QSize size)
{
    const GdiBitmap bitmap(size, unpainted);
    HTHEME theme = OpenThemeData(nullptr, controlClass);
    RECT rect{0, 0, size.width(), size.height()};
    DrawThemeBackground(theme, bitmap.deviceContext(), part, state, &rect, nullptr);
    CloseThemeData(theme);
    return bitmap.image();
}

// The share of a picture's pixels, inside an area, whose colour the
// theme's own parts use. Fusion computes its colours from the palette; a
// themed control takes them from the theme's bitmaps.
double themeColourShare(const QImage &picture, const QRect &area, const QList<QImage> &parts)
{
    QSet<QRgb> themeColours;
    for (const QImage &part : parts) {
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                themeColours.insert(part.pixel(x, y) | 0xff000000U);
    }
    themeColours.remove(unpainted);
    int shared = 0;
    int all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            shared += themeColours.contains(picture.pixel(x, y) | 0xff000000U) ? 1 : 0;
            ++all;
        }
    }
    return all == 0 ? 0.0 : double(shared) / all;
}

// A control of the program, a region of it drawn by the style alone (no
// caption, no picture), and the theme parts it should be made of.
struct Sample
{
    std::unique_ptr<QWidget> widget;
    QWidget *drawn = nullptr;
    QRect area;
    QList<QImage> parts;
};

Sample runButton()
{
    auto button = std::make_unique<controls::BitBtn>();
    button->setText(QStringLiteral("Start"));
    button->resize(89, 33);
    Sample sample;
    sample.drawn = button.get();
    // The bevel along the left edge, beside the caption.
    sample.area = QRect(0, 0, 8, 33);
    sample.parts = {themePart(L"BUTTON", BP_PUSHBUTTON, PBS_NORMAL, button->size()),
                    themePart(L"BUTTON", BP_PUSHBUTTON, PBS_DEFAULTED, button->size())};
    sample.widget = std::move(button);
    return sample;
}

Sample pageTabs()
{
    auto pages = std::make_unique<controls::PageControl>();
    pages->addPage(new QWidget, QStringLiteral("Демонстрация"));
    pages->addPage(new QWidget, QStringLiteral("Задание"));
    pages->resize(400, 200);
    pages->setCurrentIndex(0);
    Sample sample;
    QTabBar *tabs = pages->tabBar();
    sample.drawn = tabs;
    // The unselected tab, less its caption's middle.
    const QRect tab = tabs->tabRect(1);
    sample.area = QRect(tab.left(), tab.top(), 6, tab.height());
    sample.parts = {themePart(L"TAB", TABP_TABITEM, TIS_NORMAL, tab.size()),
                    themePart(L"TAB", TABP_TABITEMLEFTEDGE, TIS_NORMAL, tab.size()),
                    themePart(L"TAB", TABP_TOPTABITEM, TTIS_SELECTED, tab.size())};
    sample.widget = std::move(pages);
    return sample;
}

Sample memoScrollBar()
{
    auto bar = std::make_unique<controls::ScrollBar>(Qt::Vertical);
    bar->setRange(0, 100);
    bar->setPageStep(20);
    bar->resize(17, 150);
    Sample sample;
    sample.drawn = bar.get();
    sample.area = bar->rect();
    sample.parts = {themePart(L"SCROLLBAR", SBP_ARROWBTN, ABS_UPNORMAL, QSize(17, 17)),
                    themePart(L"SCROLLBAR", SBP_ARROWBTN, ABS_DOWNNORMAL, QSize(17, 17)),
                    themePart(L"SCROLLBAR", SBP_THUMBBTNVERT, SCRBS_NORMAL, QSize(17, 40)),
                    themePart(L"SCROLLBAR", SBP_GRIPPERVERT, SCRBS_NORMAL, QSize(17, 40)),
                    themePart(L"SCROLLBAR", SBP_LOWERTRACKVERT, SCRBS_NORMAL, QSize(17, 40)),
                    themePart(L"SCROLLBAR", SBP_UPPERTRACKVERT, SCRBS_NORMAL, QSize(17, 40))};
    sample.widget = std::move(bar);
    return sample;
}

} // namespace

void TestNativeLook::initTestCase()
{
    QVERIFY2(IsThemeActive(), "the system's visual styles are off");
}

void TestNativeLook::themedControls_data()
{
    QTest::addColumn<int>("control");
    QTest::newRow("run button") << 0;
    QTest::newRow("page tabs") << 1;
    QTest::newRow("memo scroll bar") << 2;
}

void TestNativeLook::themedControls()
{
    QFETCH(int, control);
    const auto sampleOf = [control] {
        return control == 0 ? runButton() : control == 1 ? pageTabs() : memoScrollBar();
    };

    const Sample native = sampleOf();
    const double nativeShare =
        themeColourShare(native.drawn->grab().toImage(), native.area, native.parts);

    // The same control under Fusion, which the measure must tell apart.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(fusion);
    const Sample fused = sampleOf();
    fused.widget->setStyle(fusion.get());
    for (QWidget *child : fused.widget->findChildren<QWidget *>())
        child->setStyle(fusion.get());
    const double fusionShare =
        themeColourShare(fused.drawn->grab().toImage(), fused.area, fused.parts);

    qInfo("theme colours: %.2f of the native control, %.2f under Fusion", nativeShare, fusionShare);
    QVERIFY2(fusionShare < 0.5, "the measure does not tell Fusion from the theme");
    QVERIFY(nativeShare >= 0.8);
}

APPLEFALL_TEST_MAIN(TestNativeLook)
#include "tst_nativelook_win.moc"
