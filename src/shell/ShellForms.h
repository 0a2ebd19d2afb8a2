#pragma once

#include "common/core/constants.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class ComboList;
class Recordset;

/// What the users', served-enterprise, choice and settings windows of the shell share: their
/// refusals, the settings they store, look-ups in their lists and the end of the program.
namespace ShellForms {

/// A notice with the title "Chó ý", as the settings dialogs refuse a value.
void attention(const QString &text);

/// TEN_DV of the enterprise of that code in the catalogue SDONVI (second connection); an invalid
/// value when there is none. A failure is reported and gives an invalid value.
QVariant enterpriseName(const QVariant &code);

/// One settings value to store: its name and its text.
struct Setting
{
    QString name;
    QString value;
};
/// Writes the values, in order, machine-wide in the section of the program's key. At the first
/// value the store refuses, reports the error and answers false (the values before it stay).
bool storeMachineSettings(const QString &section, const QList<Setting> &values);
/// The key of the keyed text cipher of stored passwords.
QString cipherKey();

/// Whether two user names name the same user: blanks around them and the case of letters do
/// not count, as at log-on.
bool sameUserName(const QString &a, const QString &b);

/// Goes to the first row and searches forward for the row whose field equals code (any case);
/// on no match the recordset is past its end.
bool findCode(Recordset &rows, const QString &field, const QString &code);
/// Fills a two-column drop-down (name shown, code second) from the rows, in their order.
void fillCodeList(ComboList *combo, Recordset &rows, const QString &nameField, const QString &codeField);

/// Ends the program (the customs office was never chosen). Tests put another handler in place.
void endProgram();
std::function<void()> &endProgramHandler();

} // namespace ShellForms
