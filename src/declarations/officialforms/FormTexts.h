#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class Recordset;

/// The text and tax rules the layout-50 and layout-60 forms share: what a box shows, built from
/// the values the print has read. Catalogue names come in as the look-up returned them, so only
/// CatalogueNames' own look-up reads the database. Every text result is ready for its cell
/// (Unicode).
namespace FormTexts {

// Values as the boxes write them.

/// A column joined to the empty text: Null gives "", a number its plain digits ("1250.5", "-3").
QString plain(const QVariant &value);
/// FormatNumberVN of the column's plain text, rounded at `decimals` when given.
QString number(const QVariant &value, std::optional<int> decimals = std::nullopt);
/// A computed amount the same way.
QString number(double value, std::optional<int> decimals = std::nullopt);
/// A stored TCVN3 text, trimmed, in Unicode; Null gives "".
QString text(const QVariant &value);
/// A stored name over several lines: as text() without its carriage returns.
QString name(const QVariant &value);
/// A catalogue name as the look-up returned it (TCVN3), in Unicode, neither trimmed nor cut.
QString asReturned(const QString &lookedUp);
/// A long free text: its Unicode, cut beyond 990 characters, no CR, no leading line feed.
QString longNote(const QVariant &value);
/// "dd/mm/yyyy"; Null or no date gives "".
QString date(const QVariant &value);
/// "dd/mm/yyyy HH:MM:SS"; "dd/mm/yyyy" for a date with no time of day; Null or no date gives "".
QString dateTime(const QVariant &value);
/// The date line of a form: "Ngày 5 tháng 3 năm 2026", the numbers without leading zeros.
QString dateLine(const QDate &today);

// Catalogue names.

/// The catalogues the forms name codes from.
enum class Catalogue {
    Offices,           ///< SHAIQUAN
    DeclarationTypes,  ///< SLHINHMD
    Countries,         ///< SNUOC
    BorderGates,       ///< SCUAKHAU
    TransportModes,    ///< SPTVT
    Units,             ///< SDVT
    PreferenceRegimes, ///< SLOAI_CO
    BillsOfLading      ///< DVAN_DON's vehicle number by its key
};
/// A stored name by code: key column, result column, table, code; "" without a row.
using NameLookup = std::function<QString(const QString &keyColumn, const QString &resultColumn,
                                         const QString &table, const QString &code)>;
/// The catalogue names of one print, each code looked up once however many lines carry it.
class CatalogueNames
{
public:
    /// Through GetValueByKey unless another look-up is given; a row whose name is Null names
    /// nothing.
    explicit CatalogueNames(NameLookup lookup = {});
    /// The name as the catalogue holds it (TCVN3); a Null code is looked up as "".
    QString stored(Catalogue catalogue, const QVariant &code);
    /// The name trimmed, in Unicode.
    QString name(Catalogue catalogue, const QVariant &code);

private:
    NameLookup m_lookup;
    QHash<QString, QString> m_names;
};

// The header boxes.

/// The program codes whose goods lines show their code before the description.
bool listsCode(const QString &programCode);

/// The inspection channel text of PLUONG (trimmed, case counts): green only without guidance.
QString channelText(const QVariant &PLUONG, const QVariant &HuongDanPL);
/// The guidance box: the long note of HuongDanPL, whatever the channel.
QString guidanceText(const QVariant &HuongDanPL);

/// Which party boxes a form writes.
enum class PartyRule {
    /// The agent only when there is no entrusting enterprise, the agent's code not tested.
    LayoutFifty,
    /// The agent besides the entrusting enterprise, when the agent's code is given.
    LayoutSixty
};
/// The log-on state the party rule reads.
struct LogOn
{
    QString Key_MADNCurr; ///< the current declaring enterprise
    QString Key_MADN;     ///< the program's own enterprise
    QString LaDaiLy;      ///< "1" when the own enterprise declares as an agent
};
struct Parties
{
    bool entrusting = false; ///< the entrusting enterprise's code and name
    bool agent = false;      ///< the declaring agent's code and name
};
/// The party boxes to write: none but the entrusting enterprise for one's own declarations; the
/// codes and the flag are compared exactly.
Parties parties(PartyRule rule, const LogOn &logOn, const QVariant &MA_DVUT, const QVariant &MA_DVKT);

/// The partner box of the export forms: the partner without CR, then a line feed and "(MID: ..)"
/// when the program code lists codes and MA_MID is given.
QString partnerText(const QString &programCode, const QVariant &DV_DT, const QVariant &MA_MID);

/// Which border the transport box uses.
enum class TransportRule {
    /// The name, "\" and the vehicle number, always.
    LayoutFifty,
    /// The name, then "/" and the vehicle number only when there is one.
    LayoutSixty
};
/// The means of transport: TEN_PTVT and the bill of lading's SO_HIEU_PTVT as looked up.
QString transportText(TransportRule rule, const QVariant &TEN_PTVT, const QString &SO_HIEU_PTVT);

/// " I: " insurance and " F: " freight, each when not Null, not trimmed.
QString insuranceFreightText(const QVariant &Phi_BH, const QVariant &Phi_VC);

/// The delivery contract of the import forms ("giao") or the receiving one of the export forms.
enum class ContractKind { Delivery, Receiving };
/// The contract's number, date and expiry on three lines.
QString contractText(ContractKind kind, const QVariant &SO_HD_CT, const QVariant &NGAY_HD_CT,
                     const QVariant &NGAY_HHHD_CT);
/// Who designates the delivery, where and when; then "; (" the trimmed notes ")" when there are
/// notes. Not cut, unlike the notes box it replaces.
QString deliveryText(const QVariant &MA_NGUOI_CHI_DINH_CT, const QVariant &TEN_NGUOI_CHI_DINH_CT,
                     const QVariant &DIA_DIEM_GIAO_HANG, const QVariant &NGAY_GIAO_HANG,
                     const QVariant &DeXuatKhac);

// The goods lines.

/// The description box: code, ":" and description when the program code lists codes and the
/// line has a code, else the description. Both come in Unicode already.
QString goodsDescription(const QString &programCode, const QVariant &MA_NPL_SP, const QVariant &TEN_HANG);
/// The same with "HTS", the HTS code and ";" before the code when the line has an HTS code.
QString goodsDescriptionHts(const QString &programCode, const QVariant &MA_NPL_SP, const QVariant &TEN_HANG,
                            const QVariant &MA_HTS);
/// The quantity box: the quantity, and with a listed code a second line "(HTS quantity)".
QString quantityText(const QString &programCode, const QVariant &MA_NPL_SP, const QVariant &LUONG,
                     const QVariant &LUONG_HTS);
/// The unit box from the looked-up unit names (TCVN3): the unit, and with a listed code and an
/// HTS unit code a second line "(HTS unit)".
QString unitText(const QString &programCode, const QVariant &MA_NPL_SP, const QString &unitName,
                 const QVariant &DVT_HTS, const QString &htsUnitName);

/// The amounts of one goods line the tax rows and the totals read.
struct TaxLine
{
    QVariant LUONG, TRIGIA_KB, TRIGIA_TT;
    QVariant TS_XNK, THUE_XNK, TS_XNK_TD;
    QVariant TS_TTDB, THUE_TTDB, TS_TTDB_TD;
    QVariant TS_MT, THUE_MT, TS_MT_TD;
    QVariant TS_VAT, THUE_VAT;
    QVariant TYLE_THUKHAC, TRIGIA_THUKHAC;
};

/// The current goods row's amounts; a column the form's query does not select stays Null.
TaxLine readTaxLine(const Recordset &goods);

enum class Tax { ImportDuty, Excise, Environment, ValueAdded, OtherLevy };
/// One written tax row: `slot` is its place among the four tax rows (0 to 3; the layout-60 first
/// sheet has them from the goods row + 4, the annex pages and layout 50 from + 3), the texts its
/// base, rate and amount boxes.
struct TaxRow
{
    Tax tax = Tax::ImportDuty;
    int slot = 0;
    QString base, rate, amount;
};

/// The layout-60 import rows in writing order: each tax only when above 0, the alternative rate
/// over the rate when above 0, the other levy on the environment row while `thongTuHolds`. The
/// bases end in "/" and the quantity; a Null term empties a base's sum.
QList<TaxRow> importTaxRowsSixty(const TaxLine &line, bool thongTuHolds);
/// The layout-50 import rows: duty, excise and VAT always, the other charges (slot 2) above 0.
/// No quantity in the bases.
QList<TaxRow> importTaxRowsFifty(const TaxLine &line);
/// The line's tax on the annex pages: its taxes as numbers, Null as 0, whole units.
QString lineTaxTotal(const TaxLine &line);

/// The THONG_TU condition: Null or 0.
bool thongTuHolds(const QVariant &THONG_TU);

/// The one tax row of an export line: the duty part and the other charges' part.
struct ExportTaxRow
{
    bool duty = false; ///< taxable value, duty rate, duty
    QString taxable, dutyRate, dutyAmount;
    bool other = false; ///< base, rate and amount of the other charges
    QString otherBase, otherRate, otherAmount;
};
/// How an export form writes the row.
struct ExportTaxRule
{
    bool dutyAlways = false;                ///< layout 50; else only a duty above 0
    std::optional<int> otherBaseDecimals{}; ///< the annex pages round the other charges' base
};
/// The export line's row: the other charges only when above 0.
ExportTaxRow exportTaxRow(const TaxLine &line, const ExportTaxRule &rule);

/// Per-tax totals of goods lines, each amount rounded before it is added, Null amounts skipped;
/// the declared values rounded at their places, Null as 0.
struct TaxTotals
{
    double duty = 0, excise = 0, environment = 0, valueAdded = 0, other = 0, declared = 0;
    /// Every tax and levy: the import forms' and the layout-60 export form's total.
    double all() const { return duty + valueAdded + other + environment + excise; }
    /// The layout-50 export form's total.
    double dutyAndOther() const { return duty + other; }
    /// The layout-60 export form's charges.
    double otherAndEnvironment() const { return other + environment; }
};
/// How a form rounds what it adds.
enum class TotalsRule {
    /// Taxes half to even; declared values at 4 places.
    LayoutFifty,
    /// Taxes by RoundNumber; declared values at the regional 2 places.
    LayoutSixty
};
TaxTotals taxTotals(const QList<TaxLine> &lines, TotalsRule rule);
/// The layout-60 import form's per-tax totals in place of the one line, by slot: duty, excise,
/// environment tax (the other levy above 0 while `thongTuHolds`), VAT; whole units.
QStringList perTaxTotals(const TaxTotals &totals, bool thongTuHolds);
/// One line added to running totals (a page's sums).
void addToTotals(TaxTotals &totals, const TaxLine &line, TotalsRule rule);

// Packages, weights and containers.

/// The layout-50 line: "Tổng số kiện: n;", " G.W: w kg;", " N.W w kg ", each when not Null,
/// trimmed.
QString packagesAndWeights(const QVariant &SO_KIEN, const QVariant &TR_LUONG, const QVariant &TR_LUONG_NET);
/// The layout-60 weight box: gross " kg", or gross " kg/" net " kg" when the net is given; a Null
/// gross weight leaves its number out.
QString weightText(const QVariant &TR_LUONG, const QVariant &TR_LUONG_NET);
/// "Cont20: ", "Cont40: ", "Cont45: " and the counts above 0, "; " between.
QString containerSizesText(const QVariant &SO_CONTAINER, const QVariant &SO_CONTAINER40,
                           const QVariant &SO_CONTAINER45);
/// A container and its seal: "number/seal", the "/" always.
QString containerSealText(const QVariant &Container_No, const QVariant &Seal_No);
/// A container's weights: "" when both are Null, else gross " kg/" net " kg", formatted or plain.
QString containerWeightText(const QVariant &TR_LUONG, const QVariant &TR_LUONG_NET, bool formatted);
/// A page's container weights: gross " kg/" (and net " kg" above 0), "/" net " kg" without a
/// gross sum, else "".
QString pageWeightText(double gross, double net);
/// A page's sum in the system's number form, "0" included.
QString pageSumText(double sum);

/// "Container: chi tiết phụ lục đính kèm".
QString containerAnnexNote();
/// "(Chi tiết hàng theo phụ lục đính kèm)".
QString goodsAnnexNote();

} // namespace FormTexts
