#pragma once

#include "reports/frame/LayoutCells.h"
#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QList>
#include <QString>

#include <functional>

/// BC18 of the report set for customs offices without machine settlement; the writer belongs to
/// the module of the other second-engine BC18s.
namespace ThanhLyE_BC {

/// "BCTT79_18_E1_DT": `ID` a plan row's key, 0 or less the whole report; `KhongInLuongAm` leaves
/// out the uses marked 'ORIM_NPL_AM'.
SettlementReport::Outcome InBCTT79_18_E1_DT(const DossierKey &dossier, qint32 ID, bool KhongInLuongAm);

} // namespace ThanhLyE_BC

/// BC19 of that set and the per-declaration look-ups of its reports.
namespace ThanhLyE_BC_DT {

/// "BCTT79_19_E_DT": `ID` a plan row's key, 0 or less the whole report.
SettlementReport::Outcome InBCTT79_19_E_DT(const DossierKey &dossier, qint32 ID);

/// One settlement value of one import declaration of the dossier's enterprise in its batch, as text
/// in the program's number format; the empty text when there is no row, or after a failure
/// (reported, also a value that is Null).
/// SUM(TON) of the raw material's lines in ENPLNHAP_TL: the stock left after the batch.
QString GetNPLTonTKN(const QString &MA_NPL, qint32 SOTK, const QString &MA_LH, qint32 NAMDK,
                     const QString &MA_HQ, const DossierKey &dossier);
/// THUE_TONG_TON of ETHUE_TL, as the circular-79 reports read it.
QString GetThueTonTKN(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                      const DossierKey &dossier);
/// THUE_TONG_TON_DAU of ETHUE_TL: the tax left at the batch's start.
QString GetThueTonDauTKN(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                         const DossierKey &dossier);
/// SUM(THUE_XNK) of the summary rows used (LUONG_SD > 0): the duty refunded or not collected.
QString GetThueHKTTKN(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                      const DossierKey &dossier);
/// Import duty, excise, value-added tax and other levy of the declaration's lines.
QString GetThueBanDauTKN(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                         const DossierKey &dossier);
/// The lines' value over their exchange rate (a line without a rate adds nothing).
QString GetTGBanDauTKN_USD(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                           const DossierKey &dossier);
/// The value of the declaration's stock at the batch's start: SUM(TON_DAU * DGIA_TT).
QString GetTGNPLSDNayTKN(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                         const DossierKey &dossier);
/// SO_HD of the declaration, as stored; the batch takes no part.
QString GetHDTMTKN(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                   const DossierKey &dossier);

/// The look-ups of the BC18 writer; `of` gives the batch's own, each asked once per key.
struct Bc18Lookups
{
    std::function<QString(const QVariant &MA_NPL)> materialName; // Unicode
    std::function<QString(const QVariant &MA_NPL)> materialUnit; // TCVN3
    std::function<QString(const QVariant &MA_LH)> typeName;      // TCVN3
    std::function<QString(const QVariant &MA_SP)> productName;   // Unicode
    std::function<QString(const QVariant &MA_SP)> productUnit;   // TCVN3
    /// The inspected quantity of an import line (its SOTKN, MA_LHN, NAMDKN, MA_HQ, MA_NPL, MA_PHU).
    std::function<double(const ReportSheet::SourceRow &line)> declared;
    /// GetNPLTonTKN of a declaration's row (MA_NPL and the declaration key).
    std::function<QString(const ReportSheet::SourceRow &declaration)> stockLeft;

    static Bc18Lookups of(const DossierKey &dossier);
};

/// A raw material's block: the row the template's row 12 is copied to, and its total row.
struct Block
{
    int sheet = 0;
    int start = 0;
    int total = 0;
};

struct Bc18Sheet
{
    ReportSheet::Plan plan;
    QList<Block> blocks;
    QList<Shade> shades;
};

/// BC18's rows from the batch's ETLNPLSD rows of the raw materials to write (any order; a raw
/// material's rows are taken in STT order): per raw material its header, its declarations with
/// their import lines, use rows and balance row, and its total. `leaveOutNegative` leaves out the
/// use rows marked 'ORIM_NPL_AM'. `planned` is told each row's index once its cells are planned,
/// so that the caller may let it go.
Bc18Sheet planBc18(const ReportSheet::SourceRows &rows, const Bc18Lookups &lookups, bool leaveOutNegative,
                   const std::function<void(qsizetype row)> &planned = {});
/// A raw material's rows, handed over at once.
using MaterialRows = std::function<void(const QString &MA_NPL, const ReportSheet::SourceRows &rows)>;
/// The same from the rows `read` hands to its block function raw material by raw material, in
/// the order their blocks go (by their largest STT, a tie in the order the raw materials come),
/// each raw material's in any order: only the rows handed at once are held.
Bc18Sheet planBc18(const std::function<void(const MaterialRows &block)> &read, const Bc18Lookups &lookups,
                   bool leaveOutNegative);

/// The look-ups of the BC19 writer.
struct Bc19Lookups
{
    std::function<QString(const QVariant &MA_NPL)> materialName; // Unicode
    std::function<QString(const QVariant &MA_NPL)> materialUnit; // TCVN3
    std::function<QString(const QVariant &MA_LH)> typeName;      // TCVN3
    /// GetThueTonTKN of a row's import declaration.
    std::function<QString(const ReportSheet::SourceRow &row)> taxLeft;

    static Bc19Lookups of(const DossierKey &dossier);
    /// The same with the names of the raw materials of `rows` only.
    static Bc19Lookups of(const DossierKey &dossier, const ReportSheet::SourceRows &rows);
};

struct Bc19Sheet
{
    ReportSheet::Plan plan;
    QList<Shade> shades;
    /// The closing total row of each sheet's block.
    QList<int> closing;
};

/// BC19's rows from ETLNPLSD_TH rows in the report's order (NGAY_THN, SOTKN, MA_NPL, MA_PHU, STT,
/// NGAY_THX, SOTKX), each with the actual export date NGAY_THUC_XN of its export declaration.
Bc19Sheet planBc19(const ReportSheet::SourceRows &rows, const Bc19Lookups &lookups,
                   const std::function<void(qsizetype row)> &planned = {});
/// The same from rows `read` hands over one by one in the report's order: none is held.
Bc19Sheet
planBc19(const std::function<void(const std::function<void(const ReportSheet::SourceRow &row)> &each)> &read,
         const Bc19Lookups &lookups);

} // namespace ThanhLyE_BC_DT
