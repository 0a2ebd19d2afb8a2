#pragma once

#include "DeclarationFormController.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

class Command;
class Recordset;

/// The storing and deleting of a declaration: the header procedures' parameters, the attached
/// documents, the goods lines stamped with the declaration's key, all in one transaction that a
/// failure rolls back (the goods lines then get their stamped values back).
class DeclarationStorage
{
public:
    explicit DeclarationStorage(DeclarationFormController &controller);

    static void setParameter(Command &cmd, bool insert, const char *column, const QVariant &value);
    void fillSharedParameters(Command &cmd, bool insert);
    bool storeDeclaration(bool insert);
    void execute(const QString &sql, const QVariantList &params, const QString &operation);
    static bool deleteStored(qint32 key);
    /// The header columns a save writes, of the stored row as read.
    RowsAsRead headerAsRead(const Recordset &row) const;

private:
    /// The stored header's columns that a save writes.
    RowsAsRead::Selection savedHeader(const QVariant &key) const;
    /// Refuses the save (StaleRow) when another workstation changed or deleted the stored header
    /// since the window read it; run in the save's transaction, before anything is written.
    void checkHeaderAsRead() const;

    DeclarationFormController &c;
};
