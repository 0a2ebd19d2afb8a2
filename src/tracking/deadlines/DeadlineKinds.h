#pragma once

#include "platform/data/Recordset.h"

#include <QList>
#include <QString>
#include <optional>

/// The import and export deadline windows are one design; what tells them apart is a row of
/// this table.
enum class DeadlineDirection { Import, Export };

/// One settlement state the state list can show (texts TCVN3).
struct DeadlineState
{
    qint16 item;
    QString choice;
    /// Condition on the declaration D, added to the state list.
    QString condition;
    QString printTitle;
};

struct DeadlineKind
{
    DeadlineDirection direction;
    QString formName;
    QString controllerName;
    QString caption;
    /// _XorN of the declarations listed.
    QString declarationKind;
    /// Days of the settlement term and the date they run from (D the declaration, C its
    /// adjustment set 0).
    int termDays;
    QString termStart;
    /// The deadline list's settlement condition and order.
    QString deadlineCondition;
    QString deadlineOrder;
    QString deadlinePrintTitle;
    /// Every state the controller knows, and those the choice offers, in order.
    QList<DeadlineState> states;
    QList<qint16> offered;
    /// Registry section of the warning window.
    QString settingSection;
    QString helpTopic;
    /// The state grid shows "being settled" as settled.
    bool beingSettledShownSettled;
    /// The window has the owing-tax button.
    bool owingTaxButton;
};

namespace Deadlines {

const DeadlineKind &kind(DeadlineDirection direction);
/// The state of that item, or nullptr.
const DeadlineState *state(const DeadlineKind &kind, qint16 item);

/// Days left as the database counts them against its own date (SoNgay).
QString daysLeftExpression(const DeadlineKind &kind);
/// Declarations nearing the deadline within `window` days, for the current enterprise and office.
RecordsetPtr openDeadlineList(const DeadlineKind &kind, qint32 window);
/// Declarations in the state of `item`; all declarations of the kind when the item is unknown.
RecordsetPtr openStateList(const DeadlineKind &kind, qint16 item);
/// Declarations of every state, the days left counted from their adjustment set's effective date
/// and ordered by it.
RecordsetPtr openEffectiveDateList(const DeadlineKind &kind);

/// The warning window kept for the computer; 30 when absent or not a number.
qint16 storedWarningWindow(const DeadlineKind &kind);
void storeWarningWindow(const DeadlineKind &kind, qint16 days);
/// The typed warning window: a number rounded half to even; nothing for a text that is no number.
/// A number outside 16 bits raises Error (overflow).
std::optional<qint16> parseWarningWindow(const QString &text);

/// The filter-bar criteria over (data field, filter text) pairs: each field that begins with its
/// trimmed, non-empty text, joined by " AND ".
QString filterCriteria(const QList<std::pair<QString, QString>> &columns);

} // namespace Deadlines
