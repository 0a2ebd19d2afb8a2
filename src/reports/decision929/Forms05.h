#pragma once

#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QList>
#include <QString>

#include <functional>

/// Forms 05, 05B, 05 in the enterprise's layout and 05A of decision 929: the import tax not
/// collected or refunded on the raw materials of a batch, per import declaration, raw material
/// and export declaration that used it. Form 05 and 05A close with one total, 05B and the
/// enterprise's layout with a totals row per import declaration beside the tax left on it.
namespace ThanhLyBC929 {

/// A sum whose rows run over more than one sheet: the planner writes the part on the totals
/// row's own sheet, the writer adds the other sheets by their names once they exist.
struct SheetSum
{
    struct Range
    {
        int sheet = 0;
        int first = 0;
        int last = 0;
    };
    int sheet = 0;
    int row = 0;
    int column = 0;
    QList<Range> ranges;
};
using SheetSums = QList<SheetSum>;

/// The tax left on a declaration as the totals rows print it (number, type, year).
using TaxLeft = std::function<QString(qint32 SOTK, const QString &MA_LH, qint16 NAMDK)>;

SettlementReport::Form form05();
SettlementReport::Form form05B();
SettlementReport::Form form05B_CT();
SettlementReport::Form form05A();

/// The rows of each form from its source; `sums` gets the totals that cross sheets.
ReportSheet::Plan plan05(const SettlementReport::Source &source, SheetSums *sums = nullptr);
ReportSheet::Plan plan05B(const SettlementReport::Source &source, const TaxLeft &taxLeft,
                          SheetSums *sums = nullptr);
ReportSheet::Plan plan05B_CT(const SettlementReport::Source &source, const TaxLeft &taxLeft,
                             SheetSums *sums = nullptr);
ReportSheet::Plan plan05A(const SettlementReport::Source &source, SheetSums *sums = nullptr);

/// The export declaration as column G shows it: its number and date, or else number, the first
/// three letters of its type and year joined by "/".
QString exportDeclarationText(const ReportSheet::SourceRow &row);

/// The forms of the dossier the window hands its hooks; 05A first fills the dollar rates, as below.
SettlementReport::Outcome write05(const DossierKey &dossier);
SettlementReport::Outcome write05B(const DossierKey &dossier);
SettlementReport::Outcome write05B_CT(const DossierKey &dossier);
SettlementReport::Outcome write05A(const DossierKey &dossier);

/// The forms of batch `LAN_TL` of the current enterprise and office.
SettlementReport::Outcome InBC929_05(qint32 LAN_TL);
SettlementReport::Outcome InBC929_05B(qint32 LAN_TL);
SettlementReport::Outcome InBC929_05B_CT(qint32 LAN_TL);
/// Fills the dollar rates that follow from the currency and, while declarations of the batch
/// still lack one, says so and opens the dollar-rate window (when the program has it) instead
/// of the report.
SettlementReport::Outcome InBC929_05A(qint32 LAN_TL);

} // namespace ThanhLyBC929
