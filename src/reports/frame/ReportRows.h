#pragma once

#include "ReportSheet.h"
#include "SettlementReport.h"
#include "settlement/dossier/DossierCommands.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <initializer_list>
#include <optional>

/// Reading helpers the second engine's one-workbook reports share.
namespace ReportRows {

/// All rows of the statement on the program's connection; a failure throws the connection's
/// error for `what`.
ReportSheet::SourceRows rowsOf(const QString &sql, const QVariantList &params, const QString &what);

/// Whether a code orders the same by its characters and by any collation: capitals and digits.
bool plainCode(const QString &code);

/// A day or a date-time as its milliseconds from the start of the Julian days, for ordering;
/// nothing for any other value.
std::optional<qint64> momentOf(const QVariant &value);

/// A stored text trimmed; a Null leaves its cell empty.
QVariant trimmed(const QVariant &value);

/// A catalogue name as shown: the Unicode column's text, or while that is empty the stored
/// TCVN3 name converted; Null when neither holds one.
QVariant shownName(const QVariant &unicode, const QVariant &stored);

/// The field as a cell number (ReportSheet::numberValue).
QVariant number(const ReportSheet::SourceRow &row, const char *field);

/// In `row`, the bold =SUM of each of `columns` from `firstRow` to the row above.
void sums(ReportSheet::Plan &plan, int row, int firstRow, std::initializer_list<const char *> columns);

/// A text merged over `first` to `last` of a row and centred there; the cell, to be styled.
ReportSheet::Cell &centred(ReportSheet::Plan &plan, int row, const char *first, const char *last,
                           const QString &text);

} // namespace ReportRows
