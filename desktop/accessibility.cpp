#include "desktop/accessibility.h"

#include "controls/bitbtn.h"
#include "controls/panel.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <utility>
#include <vector>

namespace desktop {

namespace {

// Which widget controls which, as (controller, controlled).
std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> &controlPairs()
{
    static std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> pairs;
    return pairs;
}

class AccessiblePanel : public QAccessibleWidget
{
public:
    explicit AccessiblePanel(controls::Panel *panel)
        : QAccessibleWidget(panel)
    {}

    QAccessible::Role role() const override
    {
        return static_cast<const controls::Panel *>(widget())->caption().isEmpty()
                   ? QAccessible::Pane
                   : QAccessible::StaticText;
    }
};

// A push button, as Qt's own reads one (caption, pressed and default states,
// the press action), that also tells which widgets control it and which it
// controls.
class AccessibleButton : public QAccessibleWidget
{
public:
    explicit AccessibleButton(controls::BitBtn *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return button()->text().remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isDown();
        s.defaultButton = button()->isDefault();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && button()->isEnabled())
            button()->animateClick();
        else
            QAccessibleWidget::doAction(actionName);
    }

    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        for (const auto &[controller, controlled] : controlPairs()) {
            if (!controller || !controlled)
                continue;
            // Each pair names the other widget and what it is to this one.
            if (controlled == widget() && (match & QAccessible::Controller))
                related.append(
                    {QAccessible::queryAccessibleInterface(controller), QAccessible::Controller});
            if (controller == widget() && (match & QAccessible::Controlled))
                related.append(
                    {QAccessible::queryAccessibleInterface(controlled), QAccessible::Controlled});
        }
        return related;
    }

private:
    QPushButton *button() const { return static_cast<QPushButton *>(widget()); }
};

QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("controls::Panel"))
        return new AccessiblePanel(static_cast<controls::Panel *>(object));
    if (className == QLatin1String("controls::BitBtn"))
        return new AccessibleButton(static_cast<controls::BitBtn *>(object));
    // Roles are given here, before the first interface is made: Qt caches
    // it, so a role set later would come too late.
    if (className == QLatin1String("desktop::Notification"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    if (className == QLatin1String("desktop::Announcer"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::StatusBar);
    // A plain widget that is a top-level window reads as a window (frame).
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleFactories()
{
    QAccessible::installFactory(accessibleFor);
}

void setControlledBy(QWidget *controlled, const QList<QWidget *> &controllers)
{
    for (QWidget *controller : controllers)
        controlPairs().emplace_back(controller, controlled);
}

} // namespace desktop
