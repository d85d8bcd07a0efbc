#include "desktop/accessibility.h"

#include "controls/panel.h"

#include <QAccessibleWidget>

namespace desktop {

namespace {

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

QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("controls::Panel"))
        return new AccessiblePanel(static_cast<controls::Panel *>(object));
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

} // namespace desktop
