#include "mdProject.h"

#include "platform/forms/ComboList.h"

namespace mdProject {

bool initCombo(ComboList *combo, int column, const QString &value)
{
    if (!combo) {
        return false;
    }
    for (int row = 0; row < combo->rowCount(); ++row) {
        if (combo->rowText(row, column) == value) {
            combo->setCurrentIndex(row);
            return true;
        }
    }
    return false;
}

} // namespace mdProject
