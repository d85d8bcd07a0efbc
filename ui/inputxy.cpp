#include "ui/inputxy.h"

#include "controls/bitbtn.h"
#include "controls/colors.h"
#include "controls/fonts.h"
#include "desktop/announcer.h"
#include "desktop/placement.h"
#include "numbers/wholenumber.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QtMath>

#include <optional>
#include <utility>

TFormInputXY *FormInputXY = nullptr;

namespace {

// The character a key types, as the old platform gave it to the key filter,
// or none for keys that are no characters: they move the focus, delete text
// or move the caret. Backspace and Enter are read from the key, as Qt gives
// them with Ctrl the plain key's text, where the old platform typed 127 and
// 10.
std::optional<QChar> typedCharacter(const QKeyEvent &event)
{
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return std::nullopt;
    case Qt::Key_Escape:
        return QChar(0x1b);
    case Qt::Key_Backspace:
        return QChar(control ? 0x7f : 0x08);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(control ? 0x0a : 0x0d);
    default:
        break;
    }
    const QString typed = event.text();
    if (typed.isEmpty())
        return std::nullopt;
    // Longer text (a surrogate pair) is no accepted character either.
    return typed.size() == 1 ? typed.front() : QChar(QChar::ReplacementCharacter);
}

} // namespace

TFormInputXY::TFormInputXY(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormInputXY"));
    // A Cyrillic "х" and a Latin "y", as the window was designed.
    setWindowTitle(QStringLiteral("Введите \u0445 и y:"));
    setFixedSize(325, 96);
    setBackgroundRole(QPalette::Button);
    setPalette(controls::classicPalette());
    setFont(controls::pixelFont(controls::tahoma, 11));

    const QFont large = controls::pixelFont(controls::tahoma, 24);
    constexpr int textTop = 3; // the labels' top (11, 54) less the boxes' (8, 51)

    auto makeLabel = [&](const QString &name, const QString &text, const QRect &geometry) {
        auto *label = new QLabel(text, this);
        label->setObjectName(name);
        label->setFont(large);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(geometry);
        return label;
    };
    auto makeEdit = [&](const QString &name, const QRect &geometry) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setFont(large);
        edit->setGeometry(geometry);
        // The text's top stands 3 px below the box's, level with the top of
        // the label beside it, as on the old platform: so both share one
        // baseline. (Centred, the text would sit lower.) Below the frame the
        // box keeps a margin of 1 px of its own.
        edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        edit->setTextMargins(0, qMax(0, textTop - frame - 1), 0, 0);
        // Typed text has to come as key events to meet the key filter; an
        // input method would commit it past the filter.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        edit->installEventFilter(this);
        return edit;
    };

    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("X:"), QRect(10, 11, 22, 29));
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("Y:"), QRect(10, 54, 22, 29));
    Edit1 = makeEdit(QStringLiteral("Edit1"), QRect(38, 8, 189, 37));
    Edit2 = makeEdit(QStringLiteral("Edit2"), QRect(38, 51, 189, 37));
    // Each box reads by its letter; the colon of the caption, spoken by name,
    // is left out.
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    Edit1->setAccessibleName(QStringLiteral("X"));
    Edit2->setAccessibleName(QStringLiteral("Y"));

    BitBtn1 = new controls::BitBtn(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("OK"));
    BitBtn1->setGeometry(242, 8, 73, 81);
    BitBtn1->setGlyph([](qreal ratio) { return checkMarkGlyph(ratio, true); });
    BitBtn1->setDisabledGlyph([](qreal ratio) { return checkMarkGlyph(ratio, false); });
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, BitBtn1);

    refusal = new desktop::Announcer(this);
    refusal->setObjectName(QStringLiteral("Announcer"));
}

void TFormInputXY::setBeeper(controls::Beeper beeper)
{
    m_beeper = std::move(beeper);
}

QImage TFormInputXY::checkMarkGlyph(qreal devicePixelRatio, bool enabled)
{
    constexpr int side = 18;
    const int pixels = qCeil(side * devicePixelRatio);

    // Drawn smoothly on a transparent layer: its soft edge fades into the
    // button's face rather than into a colour of its own.
    QImage layer(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(devicePixelRatio, devicePixelRatio);
        const QPointF stroke[] = {{4.0, 9.0}, {7.0, 12.0}, {14.0, 5.0}};
        auto drawMark = [&](const QColor &colour, QPointF offset) {
            painter.setPen(QPen(colour, 3.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            const QPointF points[] = {stroke[0] + offset, stroke[1] + offset, stroke[2] + offset};
            painter.drawPolyline(points, 3);
        };
        if (enabled) {
            drawMark(QColor(0x00, 0x80, 0x00), {});
        } else {
            // Etched: a white highlight under a grey mark.
            drawMark(QColor(0xff, 0xff, 0xff), {1.0, 1.0});
            drawMark(QColor(0x80, 0x80, 0x80), {});
        }
    }

    // Where nothing is drawn, the transparent colour (magenta) that the
    // bottom-left pixel names, itself transparent.
    QImage picture = layer.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < pixels; ++x)
            if (qAlpha(line[x]) == 0)
                line[x] = qRgba(0xff, 0x00, 0xff, 0);
    }
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

void TFormInputXY::done(int result)
{
    if (FormCloseQuery()) {
        QDialog::done(result);
        return;
    }
    // Refused: a screen reader hears why, as nothing else changes.
    const bool noX = Edit1->text().isEmpty();
    const bool noY = Edit2->text().isEmpty();
    refusal->announce(noX && noY ? QStringLiteral("Заполните поля X и Y")
                      : noX      ? QStringLiteral("Заполните поле X")
                                 : QStringLiteral("Заполните поле Y"));
}

void TFormInputXY::keyPressEvent(QKeyEvent *event)
{
    // There is no Cancel button, so Escape closes nothing.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormInputXY::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show is the window system restoring the window; only a
    // real showing is placed and starts afresh.
    if (event->spontaneous())
        return;
    placeOverMainWindow();
    FormShow();
}

bool TFormInputXY::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == Edit1 || watched == Edit2)) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const std::optional<QChar> key = typedCharacter(*keyEvent);
        if (key && !Edit1KeyPress(watched == Edit1 ? Edit1 : Edit2, *key)) {
            keyEvent->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormInputXY::FormShow()
{
    x = 0;
    y = 0;
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}

bool TFormInputXY::Edit1KeyPress(QLineEdit *box, QChar key)
{
    const char16_t code = key.unicode();
    bool accepted = code == 8 || code == 13 || code == u'-' || (code >= u'0' && code <= u'9');
    if (code == u'-') {
        // The text as it is before the key, selection and all.
        const int caret = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        if (box->text().contains(u'-') || caret != 0)
            accepted = false;
    }
    if (!accepted && m_beeper)
        m_beeper();
    return accepted;
}

bool TFormInputXY::FormCloseQuery()
{
    const bool canClose = !Edit1->text().isEmpty() && !Edit2->text().isEmpty();
    x = numbers::strToIntDef(Edit1->text(), 0);
    y = numbers::strToIntDef(Edit2->text(), 0);
    return canClose;
}

void TFormInputXY::placeOverMainWindow()
{
    auto usable = [this](const QWidget *window) {
        return window && window != this && window->isVisible() && !window->isMinimized();
    };
    const QWidget *mainWindow = nullptr;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("Form1") && usable(window))
            mainWindow = window;
    }
    if (!mainWindow && parentWidget() && usable(parentWidget()->window()))
        mainWindow = parentWidget()->window();

    desktop::placeOverWindow(this, mainWindow);
}
