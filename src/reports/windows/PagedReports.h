#pragma once

#include "reports/frame/PagedPlan.h"
#include "reports/frame/SettlementReport.h"

#include <QList>
#include <QString>

#include <functional>

/// The paged settlement reports the paged report window prints: per report code its opener (the
/// dossier's entry), title, kind of group, plan builder and writer.
namespace PagedReports {

/// What an opener hands the window (Key_LAN_TL, Key_MA_BC, Key_From, Key_TEN_BC; the title TCVN3).
struct Keys
{
    qint32 LAN_TL = 0;
    QString MA_BC;
    QString From; // "TK" for import declarations, anything else raw materials
    QString TEN_BC;
};

/// A writer: the dossier, a plan row's ID (0 or less the whole report) and the option not to
/// print negative quantities, which only the writers that take it read.
using Writer
    = std::function<SettlementReport::Outcome(const DossierKey &dossier, qint32 ID, bool KhongInLuongAm)>;

/// One row of the dispatch table.
struct Report
{
    QString code;    // MA_BC
    QString opener;  // the dossier's hook name
    QString title;   // TCVN3
    QString from;    // "NPL" or "TK"
    QString planner; // the builder's procedure, "InBCE_CX_04_KHOITAO"
    Writer write;
    /// The writer leaves out the rows marked 'ORIM_NPL_AM' when the option is ticked.
    bool takesOption = false;

    Keys keys(qint32 LAN_TL) const { return {LAN_TL, code, from, title}; }
};

const QList<Report> &reports();
/// The row of an exactly matching code, or null.
const Report *find(const QString &code);

/// Plans the report of the code (PagedPlan::build); a code without a row plans nothing.
PagedPlan::Planned plan(const QString &code, const DossierKey &dossier, int pages);
/// Writes a part (ID >= 1) or the whole report (0); a code without a row writes nothing and
/// answers Empty.
SettlementReport::Outcome write(const QString &code, const DossierKey &dossier, qint32 ID,
                                bool KhongInLuongAm);
/// Tests answer for a code's writer with their own (an empty writer puts the table's back); the
/// option reaches it as it would reach the table's.
void overrideWriter(const QString &code, Writer writer);

/// The window that shows a report's plan, set by the window when it is installed: shows it
/// modally for the keys and returns when it is closed, true when a writer wrote a workbook while
/// it was open.
using Show = std::function<bool(const Keys &keys)>;
void setShow(Show show);
/// Opens the window for the report of the code; true when something was written.
bool open(const QString &code, qint32 LAN_TL);

} // namespace PagedReports
