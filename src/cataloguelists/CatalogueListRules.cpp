#include "CatalogueListRules.h"

namespace CatalogueListRules {

ListCommands commandsOf(ListDisplay display)
{
    // save, declare, cancel, result, receipt, choose, remove, print, editable, caption
    switch (display) {
    case ListDisplay::EnteringNew:
        return {true, false, false, false, false, true, false, false, true, QStringLiteral("§ang nhËp míi")};
    case ListDisplay::Modifying:
        return {true, false, false, false, false, true, true, false, true, QStringLiteral("§ang söa ®æi")};
    case ListDisplay::NotDeclared:
        return {false, true, false, false, false,
                true,  true, true,  true,  QStringLiteral("Ch\u00ada khai b¸o")};
    case ListDisplay::Declared:
        return {false, false, true, true, true, false, false, true, false, QStringLiteral("§· khai b¸o")};
    case ListDisplay::Approved:
        return {false, false, false, true, true, false, false, true, false, QStringLiteral("§· duyÖt")};
    }
    return {};
}

ListCommands stateCommands(const ListCommands &shown, int state, const QString &waiting, bool editMode)
{
    ListCommands commands = shown;
    if (state == 0) {
        commands = commandsOf(ListDisplay::NotDeclared);
    } else if (state == 1) {
        commands = commandsOf(ListDisplay::Declared);
    } else if (state == 2) {
        commands = commandsOf(ListDisplay::Approved);
    }
    if (waiting == QLatin1String("Yes")) {
        commands.declare = false;
        commands.cancel = false;
        commands.result = true;
        commands.remove = false;
        commands.choose = false;
    }
    if (editMode) {
        commands.remove = true;
    }
    return commands;
}

LinkChanges linkChanges(const QList<LinkRow> &rows, const QSet<QString> &items, qint32 listKey)
{
    LinkChanges changes;
    for (const LinkRow &row : rows) {
        const bool linked = !row.link.isNull() && row.link.toInt() == listKey;
        if (items.contains(row.code)) {
            if (!linked) {
                changes.link.append(row.key);
            }
        } else if (linked) {
            changes.unlink.append(row.key);
        }
    }
    return changes;
}

bool takeOver(Recordset &items, const Recordset &chosen, const QStringList &columns)
{
    const QString &code = columns.first();
    QSet<QString> chosenCodes;
    QList<QVariantList> chosenRows;
    const RecordsetPtr c = chosen.clone();
    for (c->moveFirst(); !c->eof(); c->moveNext()) {
        const QString value = c->value(code).toString();
        if (chosenCodes.contains(value)) {
            continue;
        }
        chosenCodes.insert(value);
        QVariantList row;
        for (const QString &column : columns) {
            row << c->value(column);
        }
        chosenRows.append(row);
    }

    bool changed = false;
    QSet<QString> kept;
    const RecordsetPtr l = items.clone();
    for (l->moveFirst(); !l->eof();) {
        const QString value = l->value(code).toString();
        if (chosenCodes.contains(value)) {
            kept.insert(value);
            l->moveNext();
        } else {
            l->deleteCurrent();
            l->moveNext();
            changed = true;
        }
    }
    for (const QVariantList &row : std::as_const(chosenRows)) {
        if (!kept.contains(row.first().toString())) {
            l->addNew(columns, row);
            changed = true;
        }
    }
    return changed;
}

} // namespace CatalogueListRules
