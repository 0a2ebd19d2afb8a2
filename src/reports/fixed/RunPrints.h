#pragma once

#include "settlement/engine/DossierKey.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

class ReportRows;

/// The run prints of the first engine, shown in the report window: its fifteen fixed reports
/// ("BC01.RPT" to "BC15.RPT") read from the engine's result tables of the current enterprise,
/// office and dossier number, and the receipt slip of the dossier's schedules ("PhieuTN_BKTL").
///
/// A layout of that name in the "Reports" folder is used when there is one; otherwise the
/// program's own. A fixed report's rows go to its table "DATA"; a table with a query of its own
/// reads through the working connection. No report is ever given a log-on. Every failure is
/// reported (ReportError) and leaves no report window; the pointer is restored.
namespace RunPrints {

/// One column of a fixed report: its heading (Unicode), what it prints (a column name, or a
/// layout text such as "{SOTKN}/{MA_LHN}/{NAMDKN}"), its share of the page's width and its kind.
struct Column
{
    enum class Kind { Text, Number, Quantity, Money, Price, Rate, Date };
    QString heading{};
    QString value{};
    double width = 20;
    Kind kind = Kind::Text;
    /// Summed in the group and report footers (a plain column only).
    bool total = false;
};

/// One fixed report: the file name the dossier window gives, its title, the statement that reads
/// its rows (bound to `columnParameters`, then @MADV, @MAHQ and @LANTL, in that order, then
/// `extraParameters`), the columns and an optional group with its header text.
struct FixedReport
{
    QString file{};  ///< "BC01" to "BC15"
    QString title{}; ///< Unicode
    QString query{};
    QList<QVariant> columnParameters{}; ///< those of the statement's columns, before its conditions
    QList<QVariant> extraParameters{};
    QList<Column> columns{};
    bool landscape = true;
    QString groupBy{};     ///< a column of the query; empty for none
    QString groupHeader{}; ///< layout text of the group's header row
    /// Totals of the whole report too (money sums); quantities of different raw materials are
    /// only summed per group.
    bool grandTotal = true;
};

/// The fifteen fixed reports, in the order of the dossier window's buttons.
const QList<FixedReport> &fixedReports();
/// The fixed report of a report file name ("bc07.rpt" finds BC07); nullptr for none.
const FixedReport *fixedReport(const QString &reportFile);
/// The program's own layout of a fixed report (report layout XML); `least` gives the
/// millimetres a column needs at the least, which the others give way to.
QByteArray layoutOf(const FixedReport &report, const QList<double> &least = {});
/// The millimetres each figure and date column of the report needs for the widest of the rows'
/// values (and, summed, their totals); 0 for a text column, which wraps.
QList<double> figureRoom(const FixedReport &report, const ReportRows &rows);

/// The characters a figure shows in a column of that kind, sign and separators included: the
/// widest figures of a column are chosen by it.
int shownLength(double value, Column::Kind kind);
/// No fewer characters than shownLength() gives, worked out from the figure's size alone;
/// nothing for a figure too large for that.
std::optional<int> longestLength(double value, Column::Kind kind);

/// Shows the fixed report of that file for the dossier; `soHS` is the dossier's SO_HS_TL as
/// loaded. True when the report window got it. Failures are reported with `errorLocation`, the
/// dossier window's when empty.
bool BCTL(const QString &reportFile, const DossierKey &dossier, const QString &soHS,
          const QString &errorLocation = {});
/// The same for dossier number `lanTL` of the current enterprise and office.
bool BCTL(const QString &reportFile, qint32 lanTL, const QString &soHS, const QString &errorLocation = {});
/// Shows the receipt slip of the dossier's row, or says the dossier does not exist. True when
/// the report window got it.
bool InPTN(const DossierKey &dossier);
/// Shows the window analysing the raw materials used in the dossier with that row key (its
/// Key_LanTL), not modal; while the program has no such window the user is told. True when shown.
bool BC_PhanTich(qint32 dossierKey);

} // namespace RunPrints
