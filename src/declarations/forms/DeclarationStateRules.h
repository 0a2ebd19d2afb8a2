#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

/// The button sets of a declaration window (import or export), one per state, and SetTTForm's
/// choice of set with its overrides, as data. Both windows share the table; what differs between
/// them is a FormStates value. The window applies the result control by control.
namespace DeclarationStateRules {

/// The button sets, in the order of their table.
enum class ButtonSet { N_New, N_New_Changed, N_Update, N_Update_Changed, E, D, K, S, C, H };

/// What differs between the two windows; made once by formStates().
struct FormStates
{
    /// Name standing for the third page of the window's tab control among the controls.
    QString resultPage;
    /// The sets also lock or unlock the goods grid and its frames (the import window does).
    bool locksGoods = false;
    /// The sixteen controls every set writes, in the order it writes them: fifteen buttons,
    /// then the result page.
    QStringList controls;
};

/// A window's states: its result page's name and whether its sets lock the goods grid.
FormStates formStates(const QString &resultPage, bool locksGoods);

/// The sixteen controls every set writes, in the order it writes them.
const QStringList &setControls(const FormStates &form);
/// The seven declaration-type option buttons.
const QStringList &declarationTypeButtons();

/// The setter's name ("SetButtonN_New" ...).
QString setterName(ButtonSet set);
/// The state text the set chooses (TCVN3).
QString stateText(ButtonSet set);
/// Whether the set enables the control; false for a control it does not write.
bool setEnables(const FormStates &form, ButtonSet set, const QString &control);

/// What SetTTForm reads of the controller.
struct StateInput
{
    QString TTTK;
    qint32 key_ToKhaiID = 0;
    bool isDataChanged = false;
    /// The edit command was confirmed for a declaration that is no longer new.
    bool isEditMode = false;
    /// The declaration's KDT_WAITING as loaded ("Yes" while a customs reply is awaited).
    QString sKDT_WAITING;
    /// The program-wide edit mode of the main window.
    bool programEditMode = false;
    /// The state text of the last set that ran (empty when none ran yet).
    QString sTTTKText;
};

/// What SetTTForm does to the window.
struct StateView
{
    /// The set chosen; none for a state letter outside the table.
    std::optional<ButtonSet> set;
    /// Enabled states written, in order; a later entry for a control wins. Controls absent keep
    /// what they had.
    QList<QPair<QString, bool>> enabled;
    /// For labTrangThai and txtTTTKstring, and the controller's state text.
    QString sTTTKText;
    /// Cell editing of grdHangKB: none keeps the grid's last lock (always none when the form
    /// does not lock its goods).
    std::optional<bool> goodsEditable;
    /// txtMA_LH and cmbLHINHMD locked (the type option buttons are in `enabled`).
    bool declarationTypeLocked = false;

    /// The control's last written state; none when nothing wrote it.
    std::optional<bool> enabledOf(const QString &control) const;
};

/// The set for a state letter (compared exactly), the key and the change flag.
std::optional<ButtonSet> setFor(const QString &TTTK, qint32 key_ToKhaiID, bool isDataChanged);

/// SetTTForm: the set, the goods lock where the form has one, the state text, the waiting rule,
/// the declaration-type lock and the program-wide edit mode, in that order.
StateView SetTTForm(const FormStates &form, const StateInput &input);

} // namespace DeclarationStateRules
