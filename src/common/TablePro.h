#pragma once

#include "platform/data/Recordset.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

/// Everyday recordset access on the two program-wide connections.
///
/// Recordsets are client-side: the rows are read at once and can be bound to grids, edited and
/// written back with updateBatch(). Statements carry '?' placeholders with their values bound
/// in order.

/// Opens a recordset on the working connection and keeps the text in gsLastSQL. On failure the
/// error is reported (ReportError, then the error log text in a message box) and the answer is
/// nullptr.
RecordsetPtr OpenRs(const QString &sql, const QVariantList &params = {});
/// The same on the second connection.
RecordsetPtr OpenRsRoot(const QString &sql, const QVariantList &params = {});

/// Closes the recordset when it is open and clears the variable.
void CloseTable(RecordsetPtr &rs);

/// The result column of the first row of table whose key column equals keyValue (compared as
/// text), as text; the empty text when there is no such row. Table and column names must be the
/// program's own constants (plain identifiers; anything else raises Error). Raises Error when the
/// query fails or the value is Null.
QString GetValueByKey(const QString &keyColumn, const QString &resultColumn, const QString &table,
                      const QVariant &keyValue);

/// True when name is a plain SQL identifier (letters, digits, '_', not starting with a digit):
/// the only table and column names the helpers put into statement texts.
bool IsPlainIdentifier(const QString &name);
