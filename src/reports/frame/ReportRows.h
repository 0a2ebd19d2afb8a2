#pragma once

#include "ReportSheet.h"
#include "SettlementReport.h"
#include "settlement/dossier/DossierCommands.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <initializer_list>
#include <optional>
#include <vector>

class RowReader;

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

/// The days of a column as the database stores them, each stored form once, for ordering rows by
/// them in the program: the database orders the stored forms, the program their moments, and the
/// two agree only where no two forms are one moment and the forms sort as their moments do.
class StoredDays
{
public:
    /// The day of field `f` of the row, numbered from 0 in the order first met; nothing for a
    /// value stored in no form of its own (a Null, a number) or one that is no moment.
    std::optional<quint32> of(const RowReader &row, size_t f);
    /// Each day's place in the database's order, by number; nothing where it may differ from the
    /// moments' order.
    std::optional<std::vector<quint32>> ranks() const;
    size_t size() const { return m_days.size(); }

private:
    struct Day
    {
        QByteArray stored;
        qint64 moment = 0;
    };
    std::vector<Day> m_days;
    QHash<QByteArray, quint32> m_index;
};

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
