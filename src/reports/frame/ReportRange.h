#pragma once

#include "ReportSheet.h"

#include <QString>

#include <functional>

/// The paged reports' range of raw-material groups: a group is a run of consecutive rows with
/// one raw-material code, numbered from 1 in the order the rows come; the clerk chooses a range
/// of group numbers in the report range dialog and only those rows are written.
namespace ReportRange {

/// What the report range dialog answered: `chosen` only after a confirmed valid range.
struct Choice
{
    bool chosen = false;
    qint32 from = 0;
    qint32 to = 0;

    bool contains(int group) const { return chosen && from <= group && group <= to; }
};

/// The group number of each row, by runs of `field` in the order given.
QList<int> groupNumbers(const ReportSheet::SourceRows &rows, const QString &field = QStringLiteral("MA_NPL"));

/// The number of groups of the rows (0 for none).
int groupCount(const ReportSheet::SourceRows &rows, const QString &field = QStringLiteral("MA_NPL"));

/// The rows whose group lies in the choice, in their order.
ReportSheet::SourceRows chosenRows(const ReportSheet::SourceRows &rows, const Choice &choice,
                                   const QString &field = QStringLiteral("MA_NPL"));

/// Shows the report range dialog modally with the total and returns its answer.
Choice ask(int total);

using Asker = std::function<Choice(int total)>;
/// The dialog that answers `ask`; set once by the dialog's install.
void setAsker(Asker asker);

} // namespace ReportRange
