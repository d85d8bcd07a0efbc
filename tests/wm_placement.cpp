// Placement by the window manager's frame, measured on a real X display
// (tests/wm-placement.sh runs it with no window manager, under openbox and
// xfwm4, and under twm).

#include "app/errorbox.h"
#include "controls/inputquery.h"
#include "testmain.h"
#include "ui/form1.h"
#include "ui/inputxy.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

class TestWmPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void centredByFrame_data();
    void centredByFrame();

private:
    void verifyPlaced(const QWidget *placed, const QRect &requested, const QRect &area,
                      const QPoint &limit);
    void verifyErrorBox(TForm1 &form);

    QSet<Qt::WindowType> m_kindsShown;
};

namespace {

xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

// XCB's replies are malloc'ed.
template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply *reply)
{
    return {reply, &std::free};
}

// A window's rectangle as the X server has it, border and all, in root
// coordinates and device pixels.
QRect serverRect(xcb_window_t window)
{
    xcb_connection_t *c = connection();
    const auto geometry = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    const auto origin = owned(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, root(), 0, 0), nullptr));
    if (!geometry || !origin)
        return {};
    const int border = geometry->border_width;
    return {origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
            geometry->height + 2 * border};
}

// The outermost window that holds this one below the root: the window
// manager's frame, or the window itself where nothing frames it.
xcb_window_t outermost(xcb_window_t window)
{
    xcb_connection_t *c = connection();
    for (;;) {
        const auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree || tree->parent == XCB_WINDOW_NONE || tree->parent == root())
            return window;
        window = tree->parent;
    }
}

// A window manager is whoever redirects the root's children.
bool windowManagerRunning()
{
    xcb_connection_t *c = connection();
    const auto attributes =
        owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root()), nullptr));
    return attributes && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
}

// Whether the window manager tells a window's frame before mapping it.
bool framesAnnounced()
{
    xcb_connection_t *c = connection();
    auto atom = [c](const char *name) {
        const auto reply = owned(xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    const xcb_atom_t request = atom("_NET_REQUEST_FRAME_EXTENTS");
    const auto supported = owned(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root(), atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!supported || supported->type != XCB_ATOM_ATOM)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    return std::find(atoms, atoms + count, request) != atoms + count;
}

struct OnScreen
{
    QRect client;
    QRect frame;
};

OnScreen onScreen(const QWidget *window)
{
    const auto id = static_cast<xcb_window_t>(window->winId());
    return {serverRect(id), serverRect(outermost(id))};
}

// Shows the window and waits until the window manager has framed it; returns
// where the window was told to stand before it was mapped.
QRect showFramed(QWidget *window, bool framed)
{
    window->show();
    const QRect requested = window->geometry();
    if (!QTest::qWaitForWindowExposed(window))
        return {};
    if (framed) {
        const auto hasFrame = [window] {
            return onScreen(window).frame != onScreen(window).client;
        };
        if (!QTest::qWaitFor(hasFrame, 10000))
            return {};
        // A late correction of the place would come now.
        QTest::qWait(100);
    }
    const qreal ratio = window->devicePixelRatio();
    return QRect((QPointF(requested.topLeft()) * ratio).toPoint(),
                 (QSizeF(requested.size()) * ratio).toSize());
}

// Within a pixel of its place: centred over the area, but never left of or
// above the limit.
bool centredWithin(const QRect &frame, const QRect &area, const QPoint &limit)
{
    const int left = qMax(area.left() + (area.width() - frame.width()) / 2, limit.x());
    const int top = qMax(area.top() + (area.height() - frame.height()) / 2, limit.y());
    return qAbs(frame.left() - left) <= 1 && qAbs(frame.top() - top) <= 1;
}

QString describe(const char *what, const QRect &rect)
{
    return QStringLiteral("%1 %2,%3 %4x%5")
        .arg(QLatin1String(what))
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace

void TestWmPlacement::initTestCase()
{
    QVERIFY2(connection(), "needs the xcb platform");
}

void TestWmPlacement::centredByFrame_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << QStringLiteral("main window");
    QTest::newRow("height dialog") << QStringLiteral("height dialog");
    QTest::newRow("X/Y dialog") << QStringLiteral("X/Y dialog");
    QTest::newRow("error box") << QStringLiteral("error box");
}

void TestWmPlacement::centredByFrame()
{
    QFETCH(QString, window);
    const bool framed = windowManagerRunning();
    const QRect desktop = serverRect(root());

    // Every row shows a main window first: from the second row on, it is the
    // next of its kind, which a window manager's late frame must not move.
    TForm1 form;
    const QRect formRequested = showFramed(&form, framed);
    QVERIFY(!formRequested.isEmpty());
    verifyPlaced(&form, formRequested, desktop, desktop.topLeft());
    if (QTest::currentTestFailed() || window == QStringLiteral("main window"))
        return;
    if (window == QStringLiteral("error box")) {
        verifyErrorBox(form);
        return;
    }

    std::unique_ptr<QWidget> dialog;
    QRect area = desktop;
    QPoint limit = desktop.topLeft();
    if (window == QStringLiteral("height dialog")) {
        dialog = std::make_unique<controls::InputQueryDialog>(
            QStringLiteral("Ввод числа"), QStringLiteral("Высота ветки (м):"), QString(), &form);
        dialog->setWindowModality(Qt::ApplicationModal);
        // The height dialog is centred on the screen, come what may.
        limit = QPoint(std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
    } else {
        dialog = std::make_unique<TFormInputXY>(&form);
        area = onScreen(&form).frame;
    }
    const QRect requested = showFramed(dialog.get(), framed);
    QVERIFY(!requested.isEmpty());
    verifyPlaced(dialog.get(), requested, area, limit);
}

void TestWmPlacement::verifyPlaced(const QWidget *placed, const QRect &requested, const QRect &area,
                                   const QPoint &limit)
{
    const bool framed = windowManagerRunning();
    const OnScreen actual = onScreen(placed);
    const QString where = describe("frame", actual.frame) + QLatin1String(", ")
                          + describe("client", actual.client) + QLatin1String(", ")
                          + describe("area", area);
    if (framed)
        QVERIFY2(actual.frame.contains(actual.client) && actual.frame != actual.client,
                 qPrintable(where));
    else
        QCOMPARE(actual.frame, actual.client);

    // A window manager that does not tell the frame in advance leaves the
    // first window of a kind to be placed again once the frame is there;
    // every later one knows the frame from it.
    const bool firstOfItsKind = !m_kindsShown.contains(placed->windowType());
    m_kindsShown.insert(placed->windowType());
    if (framed && !framesAnnounced() && firstOfItsKind) {
        APPLEFALL_TRY_VERIFY2_WITH_TIMEOUT(centredWithin(onScreen(placed).frame, area, limit),
                                           qPrintable(where), 10000);
    } else {
        QVERIFY2(centredWithin(actual.frame, area, limit), qPrintable(where));
        // Mapped where it was placed: it never jumped once the frame came.
        QCOMPARE(actual.client.topLeft(), requested.topLeft());
    }
}

// The error box, shown as the program shows it, for an error in a handler of
// the active main window: centred, frame on frame, on the main window.
void TestWmPlacement::verifyErrorBox(TForm1 &form)
{
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const bool framed = windowManagerRunning();
    bool seen = false;
    std::function<void()> measure = [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, measure); // not open yet
            return;
        }
        seen = true;
        const qreal ratio = box->devicePixelRatio();
        const QRect requested((QPointF(box->pos()) * ratio).toPoint(),
                              (QSizeF(box->size()) * ratio).toSize());
        const bool exposed = QTest::qWaitForWindowExposed(box);
        const bool hasFrame =
            !framed
            || QTest::qWaitFor([box] { return onScreen(box).frame != onScreen(box).client; },
                               10000);
        if (exposed && hasFrame) {
            QTest::qWait(100); // a late correction of the place would come now
            verifyPlaced(box, requested, onScreen(&form).frame, serverRect(root()).topLeft());
        } else {
            QTest::qFail(exposed ? "the error box got no frame" : "the error box is not shown",
                         __FILE__, __LINE__);
        }
        box->button(QMessageBox::Ok)->click();
    };
    QTimer::singleShot(0, measure);
    try {
        throw std::runtime_error("Invalid floating point operation");
    } catch (...) {
        app::reportCurrentException();
    }
    QVERIFY(seen);
}

APPLEFALL_TEST_MAIN(TestWmPlacement)
#include "wm_placement.moc"
