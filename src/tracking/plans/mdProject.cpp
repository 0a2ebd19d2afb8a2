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

int rowOf(const ComboList *combo, int column, const QString &value)
{
    if (!combo) {
        return -1;
    }
    if (combo->currentIndex() >= 0 && combo->rowText(combo->currentIndex(), column) == value) {
        return combo->currentIndex();
    }
    for (int row = 0; row < combo->rowCount(); ++row) {
        if (combo->rowText(row, column) == value) {
            return row;
        }
    }
    return -1;
}

} // namespace mdProject
