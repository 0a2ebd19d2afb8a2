#pragma once

#include "platform/forms/StandardMessages.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class ComboList;
class Recordset;
class DataGrid;
class QToolButton;
class QWidget;

/// What the users', served-enterprise, choice and settings windows of the shell share: the
/// program's settings key, their message boxes, the standard question before closing with
/// unsaved changes, and the export button of their grids.
namespace ShellForms {

/// The program key under "Software\NVQ\".
QString appKey();

/// Gives the window the program's icon.
void setProgramIcon(QWidget *window);

using StandardMessages::confirmClose;
using StandardMessages::confirmDelete;
using StandardMessages::notice;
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

// The other control builders are in platform/forms/Controls.h.
/// The small picture button at a grid's corner that copies the grid into a workbook (when a
/// grid is given; else the caller connects it).
QToolButton *exportButton(QWidget *parent, const QString &objectName, DataGrid *grid = nullptr);

} // namespace ShellForms
