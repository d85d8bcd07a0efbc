// The run in words for screen readers. The highlight and the cells change
// without taking the focus, and a screen reader speaks changes of the focused
// control; so the run buttons, one of which has the focus while a run is
// driven, describe the running line and the cells.

#include "platform/bitbtn.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "ui/form1.h"

void TForm1::describeRun()
{
    QStringList cells;
    for (const platform::Panel *cell : {z_h, z_t, z_g})
        cells << cell->accessibleName();
    QString description = cells.join(QStringLiteral(", "));
    for (const platform::Label *line : ACodeString)
        if (!line->accessibleDescription().isEmpty())
            description = line->accessibleName() + QStringLiteral(" — ") + description;
    for (platform::BitBtn *button : {bbStart, bbNext, bbStop, bbAuto, bbPauseAuto})
        if (button->accessibleDescription() != description)
            button->setAccessibleDescription(description);
}
