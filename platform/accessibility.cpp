/*
 * Registers a factory with Qt's accessibility support that wraps a panel in an interface of its
 * own. The role is worked out from the caption at each query, so it follows later caption changes.
 */
#include "platform/accessibility.h"

#include "platform/panel.h"

#include <QAccessibleWidget>

namespace platform {

namespace {

class AccessiblePanel : public QAccessibleWidget
{
public:
    explicit AccessiblePanel(Panel *panel)
        : QAccessibleWidget(panel)
    {}

    QAccessible::Role role() const override
    {
        return static_cast<const Panel *>(widget())->caption().isEmpty() ? QAccessible::Pane
                                                                         : QAccessible::StaticText;
    }
};

QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    // A null result lets Qt go on to other factories and base class names.
    if (className == QLatin1String("platform::Panel") && object && object->isWidgetType())
        return new AccessiblePanel(static_cast<Panel *>(object));
    return nullptr;
}

} // namespace

void installAccessibleFactories()
{
    QAccessible::installFactory(accessibleFor);
}

} // namespace platform
