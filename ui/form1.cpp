#include "ui/form1.h"

#include "app/errorbox.h"
#include "controls/bitbtn.h"
#include "controls/colors.h"
#include "controls/fonts.h"
#include "controls/label.h"
#include "controls/memo.h"
#include "controls/pagecontrol.h"
#include "controls/panel.h"
#include "controls/timer.h"
#include "demo/programtext.h"
#include "demo/runnarrator.h"
#include "desktop/accessibility.h"
#include "desktop/placement.h"
#include "desktop/titlebaricon.h"
#include "numbers/decimalseparator.h"
#include "ui/buttonpictures.h"

#include <QTabBar>

// Stays null until the code that creates the window assigns it, as the constructor does not.
TForm1 *Form1 = nullptr;

namespace {

// Hands back the same pointer with its own type, so that creating and naming a control fit in one
// expression.
template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    // Decoded as UTF-8 because one of the names is Cyrillic.
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

// The geometry is relative to the parent, which also owns the panel and deletes it.
controls::Panel *createPanel(QWidget *parent, const char *name, const QRect &geometry,
                             bool raisedBevel)
{
    auto *panel = named(new controls::Panel(parent), name);
    panel->setGeometry(geometry);
    panel->setRaisedBevel(raisedBevel);
    return panel;
}

controls::Label *createLabel(QWidget *parent, const char *name, const QString &text,
                             const QRect &geometry, const QFont &font, const QColor &colour)
{
    auto *label = named(new controls::Label(text, parent), name);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setTextColor(colour);
    return label;
}

// The captions beside the cells and above the screen: disabled, drawn engraved.
controls::Label *createCaption(QWidget *parent, const char *name, const QString &text,
                               const QRect &geometry, const QFont &font, const QColor &colour)
{
    auto *label = createLabel(parent, name, text, geometry, font, colour);
    label->setEnabled(false);
    return label;
}

// A memory cell starts with the caption "?!" and takes no focus, so Tab passes it by. The letter
// goes into the prefix for screen readers: "H" gives "H: ".
controls::Panel *createCell(QWidget *parent, const char *name, const QRect &geometry,
                            const QColor &background, const QString &letter)
{
    auto *cell = createPanel(parent, name, geometry, true);
    cell->setSunkenBorder(true);
    cell->setBorderWidth(1);
    cell->setColor(background);
    cell->setFont(controls::pixelFont(controls::tahoma, 40, true));
    cell->setCaptionColor(controls::clMaroon);
    cell->setAccessiblePrefix(letter + QStringLiteral(": "));
    cell->setCaption(QStringLiteral("?!"));
    cell->setFocusPolicy(Qt::NoFocus);
    return cell;
}

controls::BitBtn *createButton(QWidget *parent, const char *name, const QString &caption,
                               const QRect &geometry, ui::ButtonPicture picture)
{
    auto *button = named(new controls::BitBtn(parent), name);
    button->setText(caption);
    button->setGeometry(geometry);
    // The glyph is a function of the pixel ratio rather than a fixed image, so it can be drawn
    // sharp on any screen: at ratio 1.5 the 24-unit picture is made 36 pixels wide. The picture is
    // captured by value, as the function outlives this call.
    button->setGlyph([picture](qreal ratio) { return ui::buttonPicture(picture, ratio); });
    // Enter presses the focused button, as Space does.
    button->setAutoDefault(true);
    return button;
}

controls::Memo *createMemo(QWidget *parent, const char *name, const QRect &geometry,
                           const QFont &font, const QColor &background)
{
    auto *memo = named(new controls::Memo(parent), name);
    memo->setGeometry(geometry);
    memo->setFont(font);
    // Changes a copy of the memo's own palette, so the roles not named here keep their colours.
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, controls::clWindowText());
    memo->setPalette(palette);
    return memo;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Линейный алгоритм. Время падения."));
    setFixedSize(982, 572);
    setFont(controls::pixelFont(controls::tahoma, 11));
    setPalette(controls::classicPalette());
    desktop::showNoTitleBarIcon(*this); // a fixed dialog frame

    createControls();
    bindEvents();
    setTabOrder();
    decimalSeparator = numbers::systemDecimalSeparator();

    FormCreate();
}

// Compares first, so that destroying another TForm1 leaves the pointer to the main one intact.
TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::createControls()
{
    const QFont bigBold = controls::pixelFont(controls::tahoma, 24, true);
    const QFont heading = controls::pixelFont(controls::tahoma, 19);

    PageControl1 = named(new controls::PageControl(this), "PageControl1");
    PageControl1->setGeometry(0, 0, 982, 572);

    Демонстрация = named(new QWidget, "Демонстрация");
    PageControl1->addPage(Демонстрация, QStringLiteral("Демонстрация"));

    // The memory and screen area, on the right.
    Panel2 = createPanel(Демонстрация, "Panel2", {500, 27, 474, 475}, true);
    Panel2->setColor(controls::clBtnFace());
    Label2 = createCaption(Panel2, "Label2", QStringLiteral("H:"), {23, 45, 27, 29}, bigBold,
                           controls::clWindowText());
    Label3 = createCaption(Panel2, "Label3", QStringLiteral("Память:"), {4, 2, 468, 23}, heading,
                           controls::clSilver);
    Label1 = createCaption(Panel2, "Label1", QStringLiteral("T:"), {23, 132, 24, 29}, bigBold,
                           controls::clWindowText());
    Label5 = createCaption(Panel2, "Label5", QStringLiteral("G:"), {249, 45, 27, 29}, bigBold,
                           controls::clWindowText());
    z_h = createCell(Panel2, "z_h", {53, 45, 180, 81}, controls::clInfoBk(), QStringLiteral("H"));

    Panel5 = createPanel(Panel2, "Panel5", {1, 232, 472, 242}, false);
    Label8 = createCaption(Panel5, "Label8", QStringLiteral("Экран:"), {3, 1, 468, 23}, heading,
                           controls::clSilver);
    mOut = createMemo(Panel5, "mOut", {0, 25, 472, 217},
                      controls::pixelFont(controls::courierNew, 27, true), controls::clCream);
    mOut->setAccessibleName(QStringLiteral("Экран"));
    Label8->setBuddy(mOut);
    mOut->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mOut->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    z_g = createCell(Panel2, "z_g", {279, 45, 180, 81}, QColor::fromRgb(controls::bgr(0xE1DDC8)),
                     QStringLiteral("G"));
    z_t = createCell(Panel2, "z_t", {54, 132, 180, 81}, controls::clInfoBk(), QStringLiteral("T"));

    // The button bar, at the bottom.
    Panel6 = createPanel(Демонстрация, "Panel6", {0, 502, 974, 42}, true);
    Label9 = createLabel(Panel6, "Label9", QStringLiteral("Учебная демонстрация, 2026"),
                         {791, 25, 180, 13}, font(), controls::clWindowText());
    Label9->setAlignment(Qt::AlignRight | Qt::AlignTop);
    bbStart = createButton(Panel6, "bbStart", QStringLiteral("Start"), {0, 1, 81, 40},
                           ui::ButtonPicture::Start);
    bbNext = createButton(Panel6, "bbNext", QStringLiteral("Next"), {81, 1, 75, 40},
                          ui::ButtonPicture::Next);
    bbStop = createButton(Panel6, "bbStop", QStringLiteral("Stop"), {156, 1, 75, 40},
                          ui::ButtonPicture::Stop);
    bbAuto = createButton(Panel6, "bbAuto", QStringLiteral("Auto"), {249, 1, 81, 40},
                          ui::ButtonPicture::Auto);
    bbPauseAuto = createButton(Panel6, "bbPauseAuto", QStringLiteral("Pause"), {330, 1, 81, 40},
                               ui::ButtonPicture::Pause);
    // Start and Auto begin a run and so enable Next, Stop and Pause; Pause
    // switches Next. The focus moves along these when buttons are switched.
    desktop::setControlledBy(bbNext, {bbStart, bbAuto, bbPauseAuto});
    desktop::setControlledBy(bbStop, {bbStart, bbAuto});
    desktop::setControlledBy(bbPauseAuto, {bbStart, bbAuto});

    // The task line, at the top.
    Panel7 = createPanel(Демонстрация, "Panel7", {0, 0, 974, 27}, true);
    Label4 = createLabel(Panel7, "Label4",
                         QStringLiteral("Задание: вычислить время падения яблока с дерева. "
                                        "Вводится высота ветки в метрах."),
                         {1, 1, 972, 25}, font(), controls::clWindowText());
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // The code area, on the left: numbers, a gap and the code, one white surface.
    Panel8 = createPanel(Демонстрация, "Panel8", {0, 27, 500, 475}, true);
    NPanel = createPanel(Panel8, "NPanel", {1, 1, 30, 473}, false);
    NPanel->setColor(controls::clWhite);
    Panel1 = createPanel(Panel8, "Panel1", {31, 1, 15, 473}, false);
    Panel1->setColor(controls::clWhite);
    CodePanel = createPanel(Panel8, "CodePanel", {46, 1, 453, 473}, false);
    CodePanel->setColor(controls::clWhite);

    // The copy page.
    TabSheet2 = named(new QWidget, "TabSheet2");
    PageControl1->addPage(TabSheet2, QStringLiteral("Скопировать текст программы"));
    Memo1 = createMemo(TabSheet2, "Memo1", {0, 0, 974, 544},
                       controls::pixelFont(controls::tahoma, 24), controls::clWindow());
    Memo1->setAccessibleName(QStringLiteral("Текст программы"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLines(demo::programText());

    PageControl1->setCurrentIndex(0);

    Timer1 = named(new controls::Timer(this), "Timer1");
    Timer1->setInterval(1000);
}

void TForm1::bindEvents()
{
    // Hears the code view, the cells, the screen and the run's mode; its
    // announcer is the window's last child, after the timer.
    narrator = new demo::RunNarrator(*this);
    const auto bind = [this](controls::BitBtn *button, void (TForm1::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { runHandler(handler); });
    };
    bind(bbStart, &TForm1::bbStartClick);
    bind(bbNext, &TForm1::bbNextClick);
    bind(bbStop, &TForm1::bbStopClick);
    bind(bbAuto, &TForm1::bbAutoClick);
    bind(bbPauseAuto, &TForm1::bbPauseAutoClick);
    connect(Timer1, &QTimer::timeout, this, [this] { runHandler(&TForm1::Timer1Timer); });
}

// In this order, also when the handler fails:
// 1. the narrator begins the news, noting whether the window is active
//    before the handler can open a box;
// 2. the handler runs; an exception ends it and is shown in the error box;
// 3. the narrator speaks what the handler changed, or which line failed,
//    after the box has closed, so that it follows the box's own words;
// 4. the screen's caret goes to its last line, which a screen reader reads
//    when the screen is reached; the run buttons carry no description of
//    the run (a screen reader would speak it before the news, as the
//    program moves the focus among them).
void TForm1::runHandler(void (TForm1::*handler)())
{
    narrator->beginNews();
    bool completed = false;
    app::reportingErrors([this, handler, &completed] {
        (this->*handler)();
        completed = true;
    })();
    narrator->speakNews(completed);
    mOut->putCaretOnLastLine();
}

void TForm1::setTabOrder()
{
    // The tabs come first; on page 1 Tab then goes to the screen and through
    // the enabled buttons from left to right; the cells take no focus.
    QWidget::setTabOrder(PageControl1->tabBar(), mOut);
    // The class name is needed: the form's own setTabOrder, without parameters, hides the static
    // one of QWidget. Each call puts its second widget right after its first, so the pairs have to
    // follow one another from the front of the chain to its end.
    QWidget::setTabOrder(mOut, bbStart);
    QWidget::setTabOrder(bbStart, bbNext);
    QWidget::setTabOrder(bbNext, bbStop);
    QWidget::setTabOrder(bbStop, bbAuto);
    QWidget::setTabOrder(bbAuto, bbPauseAuto);
    QWidget::setTabOrder(bbPauseAuto, Memo1);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events also come when a minimised window is restored; the flag keeps the user's
    // position and focus then.
    if (!placed) {
        // Set before placing, so a show event that arises meanwhile cannot place the window again.
        placed = true;
        placeOnDesktop();
        PageControl1->tabBar()->setFocus(Qt::ActiveWindowFocusReason);
    }
}

// For example, a frame 990 wide on a desktop of 3840 from 0 starts at (3840 - 990) / 2 = 1425. On
// a desktop of 800 the centred position would be -95, and the limit holds it at 0.
void TForm1::placeOnDesktop()
{
    // Centred on the rectangle spanning all screens, but never left of or
    // above its top-left corner.
    const QRect desktop = desktop::desktopRect();
    // With no known desktop area the position is left to the window system.
    if (!desktop.isEmpty()) {
        // The size passed in includes the window frame. The rectangle is captured by value, so the
        // function does not depend on this call's local variable, whose name does not hide the
        // namespace before "::".
        desktop::placeByFrame(this, [desktop](const QSize &outer) {
            return desktop::centredPosition(desktop, outer, desktop.topLeft());
        });
    }
}

bool TForm1::event(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        decimalSeparator = numbers::systemDecimalSeparator();
    return QWidget::event(event);
}
