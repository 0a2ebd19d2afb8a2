#pragma once

#include "DeclarationFormController.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

class Command;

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

private:
    DeclarationFormController &c;
};
