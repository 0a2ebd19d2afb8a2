#pragma once

#include <QString>

class ComboList;

namespace mdProject {

/// Puts the plan-number box on the first of its rows whose column `column` holds `value`
/// (compared as values, no criterion text built); nothing changes when no row does. True when a
/// row was found.
bool initCombo(ComboList *combo, int column, const QString &value);

/// The first row whose column `column` holds `value`, the current row first; -1 when none does.
int rowOf(const ComboList *combo, int column, const QString &value);

} // namespace mdProject
