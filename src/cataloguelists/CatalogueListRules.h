#pragma once

#include "platform/data/Recordset.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

/// The displays of a list window: the caption of its state label and the commands each enables.
enum class ListDisplay { EnteringNew, Modifying, NotDeclared, Declared, Approved };

/// What one display sets in a list window (on: enabled). `editable` is the header boxes and the
/// item grid; `caption` the state label's text (TCVN3).
struct ListCommands
{
    bool save = false;
    bool declare = false;
    bool cancel = false;
    bool result = false;
    bool receipt = false;
    bool choose = false;
    bool remove = false;
    bool print = false;
    bool editable = true;
    QString caption;

    bool operator==(const ListCommands &) const = default;
};

namespace CatalogueListRules {

/// The commands of a display, as the windows apply them directly (the new and the editing
/// displays, and the not-declared display after a save).
ListCommands commandsOf(ListDisplay display);

/// The state display: the display of the state (0, 1, 2; any other state keeps `shown`), then a
/// waiting list ("Yes" exactly) can only be asked for its result, then the edit mode lets every
/// list be deleted.
ListCommands stateCommands(const ListCommands &shown, int state, const QString &waiting, bool editMode);

/// One catalogue row as a save reads it: its key, its code and its link to a list (Null: none).
struct LinkRow
{
    qint32 key = 0;
    QString code;
    QVariant link;
};

/// What a save changes so that exactly the rows whose code is among the items point to the
/// list: the keys to link to it and the keys to unlink (rows of other lists whose code is not an
/// item are left alone).
struct LinkChanges
{
    QList<qint32> link;
    QList<qint32> unlink;
};
LinkChanges linkChanges(const QList<LinkRow> &rows, const QSet<QString> &items, qint32 listKey);

/// The take-over of a picker's choice: `items` ends holding exactly the codes of `chosen`. Rows
/// whose code was not chosen are removed, kept rows stay as they were, chosen codes missing are
/// appended in the chosen order with `columns` copied (the first is the code). Answers whether a
/// row was removed or added.
bool takeOver(Recordset &items, const Recordset &chosen, const QStringList &columns);

} // namespace CatalogueListRules
