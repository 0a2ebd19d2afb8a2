#pragma once

#include "platform/core/Error.h"
#include "platform/data/Recordset.h"
#include "platform/data/ValueMisfit.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class XmlDocument;
class XmlNode;

/// The row scheme of the declaration and catalogue XML files: a row element per row named after
/// its table, holding Data, which holds one element per column ("NULL" for a null value). One
/// writer and one reader, so every file of the program reads back to the values written.
///
/// Values have one text per column type, whatever the locale: integers in decimal, real numbers
/// in their shortest exact form, dates as "yyyy-MM-dd HH:mm:ss", binary data in base64, texts as
/// stored (TCVN3, byte for byte). Failures raise Error; the callers report them.
namespace RowScheme {

/// The value converter: kind 1 text (spaces trimmed, "&", ">", "<" escaped in that order), 2
/// number (the text when it reads as one, else empty), 3 date ("yyyy-MM-dd HH:mm:ss", else
/// empty), 4 number or "0"; any other kind gives the empty text.
QString XMLData(const QString &value, qint32 varDataType);

/// The text a value travels as (before XMLData).
QString valueText(const QVariant &value);

/// The names of the recordset's fields as the schema spells the table's columns (a database
/// that folds names to small letters still writes the same file).
QStringList columnNames(const QString &table, const Recordset &rs);

/// The column elements of the current row, named `names` (one per field).
QString RowToNode(const Recordset &rs, const QStringList &names);

/// The rows of the query as row elements named after the table (empty for no rows).
QString TableToNode(const QString &table, const QString &sql, const QVariantList &params = {});

/// What NodeToRow does with a column element the recordset has no field for.
enum class UnknownColumn { Skip, Refuse };

/// Fills the current (new) row from a Data element: the key column (any spelling) is
/// left to the database (an old key is never stored), "NULL" gives a null value, a line feed becomes CR LF again; fields the
/// element lacks keep what a new row has. A value its column cannot hold raises Error naming the
/// element, its table and `row` (the row's place in its section from 1; 0 when unknown).
void NodeToRow(Recordset &rs, const XmlNode &data, const QString &keyColumn,
               UnknownColumn unknown = UnknownColumn::Skip, qsizetype row = 0);

/// The refusal of a value that its column cannot hold, naming the element and where it is
/// (TCVN3): "Dßng thø 2 cña b¶ng DHangMDKH, phÇn tö LUONG: ..."; row 0 leaves the row out.
Error refusedValue(const ValueMisfit &misfit, const QString &table, const QString &element, qsizetype row);

/// An empty recordset with the table's fields, for adding rows to it.
RecordsetPtr emptyTable(const QString &table);

/// Writes the document to the file whole or not at all (an old file stays as it was); a failure
/// raises Error from source with the file's name.
void saveDocument(const XmlDocument &doc, const QString &filename, const QString &source);

} // namespace RowScheme
