#include "ImportFormPrinter.h"

#include "AnnexLayout.h"
#include "FormBoxes.h"
#include "FormTexts.h"

#include "common/AmountWords.h"
#include "common/Convert2Unicode.h"
#include "common/Function.h"
#include "common/TablePro.h"
#include "platform/data/Recordset.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <optional>
#include <span>
#include <vector>

namespace ImportFormPrinter {

using namespace FormTexts;
namespace Annex = AnnexLayout;
using FormBoxes::Box;
using FormBoxes::Shows;

/// Where a container's packages, weights and place of packing go (null where the sheet shows
/// only the number and the container and seal).
struct ContainerColumns
{
    const char *packages, *weights, *packedAt;
};

struct Layout
{
    Annex::Form form;
    // Lines in their numbers' order, unnumbered first, ties as stored.
    const char *goodsSql;
    const char *containersSql;
    // Where a failing statement is told from.
    const char *source;
    // The first sheet's header.
    FormBoxes::Header header;
    TransportRule transportRule;
    TotalsRule totalsRule;
    // The first sheet's totals: all taxes, in words, and (where the form has it) the declared value.
    const char *allCell, *spelledCell, *declaredCell;
    OfficialFormSteps::ImportLineColumns firstColumns, annexColumns;
    // Layout 60 shows the environment levy on its own row while THONG_TU holds, and puts the
    // per-tax totals into the one line's amount boxes (from this row) when the goods go on the
    // annex.
    bool sixtyTaxes;
    qint32 annexNoteTaxRow;
    ContainerColumns firstContainers, annexContainers;
    // What the page headers name as the current office.
    Box currentPlace;
    // Layout 50 heads the pages of every sheet at once, leaves the blank page to the completion
    // while only goods go on the annex, and ends on the annex sheet.
    bool fiftyPages;
};

namespace {

// Layout 50
constexpr Box kFiftyBoxes[] = {
    {"T3", Shows::Nothing},
    {"F3", Shows::DepartmentTrim, {"Ma_HQ"}},
    {"B6", Shows::Office, {"Ma_HQ"}},
    {"B8", Shows::Office, {"Ma_HQ_CK"}},
    {"AA5", Shows::Stored, {"SOTK"}},
    {"Y7", Shows::DateTime, {"NGAY_DK"}},
    {"G15", Shows::Enterprise},
    {"B13", Shows::Name, {"_TEN_DV_L1"}},
    {"T9", Shows::Stored, {"MA_LH"}},
    {"X9", Shows::DeclarationType, {"MA_LH"}},
    {"X11", Shows::Text, {"So_GP"}},
    {"AA12", Shows::Date, {"Ngay_GP"}},
    {"AA13", Shows::Date, {"Ngay_HHGP"}},
    {"AE11", Shows::Text, {"So_HD"}},
    {"AH12", Shows::Date, {"Ngay_HD"}},
    {"AH13", Shows::Date, {"Ngay_HHHD"}},
    {"B10", Shows::Name, {"DV_DT"}},
    {"R11", Shows::Text, {"SO_HDTM"}},
    {"R13", Shows::Date, {"NGAY_HDTM"}},
    {"R16", Shows::Text, {"VAN_DON"}},
    {"R17", Shows::Date, {"NGAY_VANDON"}},
    {"AJ18", Shows::Text, {"NUOC_XK"}},
    {"AE19", Shows::Country, {"NUOC_XK"}},
    {"X16", Shows::Text, {"CANGNN"}},
    {"AI15", Shows::Stored, {"MA_CK"}},
    {"AE16", Shows::BorderGate, {"MA_CK"}},
    {"W18", Shows::TransportMode, {"MA_PTVT"}},
    {"T19", Shows::Transport, {"TEN_PTVT", "DVAN_DONID"}},
    {"AB18", Shows::Date, {"NGAYDEN"}},
    {"W20", Shows::Text, {"MA_GH"}},
    {"W21", Shows::Text, {"Ma_NT"}},
    {"AG20", Shows::Text, {"MA_PTTT"}},
    {"AE21", Shows::Rate, {"TYGIA_VND"}},
    {"Y42", Shows::DateLine},
    {"B53", Shows::LongNote, {"DeXuatKhac"}},
    {"B33", Shows::PackagesAndWeights, {"SO_KIEN", "TR_LUONG", "_TR_LUONG_NET"}},
};
constexpr Box kFiftyEntrusting[] = {
    {"G18", Shows::Text, {"MA_DVUT"}},
    {"B17", Shows::Name, {"_TEN_DVUT"}},
};
// The agent's code as stored, only converted.
constexpr Box kFiftyAgent[] = {
    {"G21", Shows::AsReturned, {"MA_DVKT"}},
    {"B20", Shows::Name, {"_TEN_DVKT"}},
};

// Layout 60
constexpr Box kSixtyBoxes[] = {
    {"B48", Shows::Channel, {"PLUONG", "HuongDanPL"}},
    {"B49", Shows::Guidance, {"HuongDanPL"}},
    {"F3", Shows::DepartmentTrim, {"Ma_HQ"}},
    {"B6", Shows::Office, {"Ma_HQ"}},
    {"B8", Shows::BorderGate, {"MA_CK"}},
    {"Q6", Shows::Plain, {"_SOTN"}},
    {"Q8", Shows::DateTime, {"_NGAYTN"}},
    {"AA5", Shows::Stored, {"SOTK"}},
    {"Y7", Shows::DateTime, {"NGAY_DK"}},
    {"G16", Shows::Enterprise},
    {"B14", Shows::Name, {"_TEN_DV_L1"}},
    {"T9", Shows::Stored, {"MA_LH"}},
    {"X9", Shows::DeclarationType, {"MA_LH"}},
    {"X12", Shows::Text, {"So_GP"}},
    {"AA13", Shows::Date, {"Ngay_GP"}},
    {"AA14", Shows::Date, {"Ngay_HHGP"}},
    {"AE12", Shows::Text, {"So_HD"}},
    {"AH13", Shows::Date, {"Ngay_HD"}},
    {"AH14", Shows::Date, {"Ngay_HHHD"}},
    {"B10", Shows::Name, {"DV_DT"}},
    {"G12", Shows::Boxed, {"_DV_DT_L2"}},
    {"R12", Shows::Text, {"SO_HDTM"}},
    {"R14", Shows::Date, {"NGAY_HDTM"}},
    {"R17", Shows::Text, {"VAN_DON"}},
    {"R18", Shows::Date, {"NGAY_VANDON"}},
    {"AJ19", Shows::Text, {"NUOC_XK"}},
    {"AE20", Shows::Country, {"NUOC_XK"}},
    {"X17", Shows::Text, {"CANGNN"}},
    {"AI16", Shows::Stored, {"MA_CK"}},
    {"AE17", Shows::BorderGate, {"MA_CK"}},
    {"V19", Shows::TransportMode, {"MA_PTVT"}},
    {"T20", Shows::Transport, {"TEN_PTVT", "DVan_DonID"}},
    {"AB19", Shows::Date, {"NGAYDEN"}},
    {"W21", Shows::Text, {"MA_GH"}},
    {"W22", Shows::Text, {"Ma_NT"}},
    {"AG21", Shows::Text, {"MA_PTTT"}},
    {"AE22", Shows::Rate, {"TYGIA_VND"}},
    {"Y43", Shows::DateLine},
    {"B54", Shows::LongNote, {"DeXuatKhac"}},
    {"C26", Shows::InsuranceFreight, {"Phi_BH", "Phi_VC"}},
    {"V40", Shows::Weights, {"TR_LUONG", "_TR_LUONG_Net"}},
    {"O40", Shows::Number, {"SO_KIEN"}},
    {"C40", Shows::ContainerSizes, {"SO_CONTAINER", "SO_CONTAINER40", "SO_CONTAINER45"}},
};
constexpr Box kSixtyEntrusting[] = {
    {"G19", Shows::Boxed, {"MA_DVUT"}},
    {"B18", Shows::Name, {"_TEN_DVUT"}},
};
constexpr Box kSixtyAgent[] = {
    {"G22", Shows::Boxed, {"MA_DVKT"}},
    {"F20", Shows::Name, {"_TEN_DVKT"}},
};

const Layout kFifty{
    .form = Annex::Form::ImportFifty,
    .goodsSql
    = "SELECT TCVN2Unicode(MA_NPL_SP) AS MA_NPL_SP, TCVN2Unicode(TEN_HANG) AS TEN_HANG, MA_HANGKB, "
      "NUOC_XX, MA_DVT, LUONG, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, THUE_XNK, TS_TTDB, THUE_TTDB, "
      "TS_VAT, THUE_VAT, TYLE_THUKHAC, TRIGIA_THUKHAC "
      "FROM DHANGMDDK WHERE _DToKhaiMDID = ? "
      "ORDER BY CASE WHEN STTHANG IS NULL THEN 0 ELSE 1 END, STTHANG, DHangMDDKID",
    .containersSql = "SELECT Container_No, Seal_No FROM DVAN_DON_CHI_TIET "
                     "WHERE DVan_DonID = ? ORDER BY DVan_Don_Chi_TietID",
    .source = "LayoutFiftyImport",
    .header = {kFiftyBoxes, kFiftyEntrusting, kFiftyAgent, PartyRule::LayoutFifty, ContractKind::Delivery,
               "B41", "B53"},
    .transportRule = TransportRule::LayoutFifty,
    .totalsRule = TotalsRule::LayoutFifty,
    .allCell = "L31",
    .spelledCell = "E32",
    .declaredCell = nullptr,
    .firstColumns = {"R", "U", nullptr, "Z", "AC", "AE", "AH", 4, "N", "V", "Z", nullptr},
    .annexColumns = {"P", "S", nullptr, "X", "AA", "AC", "AE", 4, "K", "U", "X", "X"},
    .sixtyTaxes = false,
    .annexNoteTaxRow = 0,
    .firstContainers = {},
    .annexContainers = {},
    .currentPlace = {"", Shows::LoggedOnOffice},
    .fiftyPages = true,
};

const Layout kSixty{
    .form = Annex::Form::ImportSixty,
    .goodsSql = "SELECT TCVN2Unicode(MA_NPL_SP) AS MA_NPL_SP, TCVN2Unicode(TEN_HANG) AS TEN_HANG, MA_HANGKB, "
                "NUOC_XX, CHE_DO_UU_DAI, MA_DVT, LUONG, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, THUE_XNK, "
                "TS_XNK_TD, TS_TTDB, THUE_TTDB, TS_TTDB_TD, TS_MT, THUE_MT, TS_MT_TD, TS_VAT, THUE_VAT, "
                "TYLE_THUKHAC, TRIGIA_THUKHAC "
                "FROM DHANGMDDK WHERE _DToKhaiMDID = ? "
                "ORDER BY CASE WHEN STTHANG IS NULL THEN 0 ELSE 1 END, STTHANG, DHangMDDKID",
    .containersSql = "SELECT Container_No, Seal_No, LUONG, TR_LUONG, TR_LUONG_NET, DIA_DIEM_DONG_HANG "
                     "FROM DVAN_DON_CHI_TIET WHERE DVan_DonID = ? ORDER BY DVan_Don_Chi_TietID",
    .source = "LayoutSixtyImport",
    .header = {kSixtyBoxes, kSixtyEntrusting, kSixtyAgent, PartyRule::LayoutSixty, ContractKind::Delivery,
               "B41", "B54"},
    .transportRule = TransportRule::LayoutSixty,
    .totalsRule = TotalsRule::LayoutSixty,
    .allCell = "L32",
    .spelledCell = "E33",
    .declaredCell = "AE26",
    .firstColumns = {"R", "U", "X", "Z", "AC", "AE", "AH", std::nullopt, "L", "X", "AC", nullptr},
    .annexColumns = {"P", "S", "U", "X", "AA", "AC", "AE", std::nullopt, "L", "U", "AA", "AA"},
    .sixtyTaxes = true,
    .annexNoteTaxRow = 28,
    .firstContainers = {"L", "T", "AC"},
    .annexContainers = {"L", "T", "AB"},
    .currentPlace = {"", Shows::Office, {"Ma_HQ"}},
    .fiftyPages = false,
};

using GoodsLine = OfficialFormSteps::ImportGoodsLine;
using OfficialFormSteps::Container;

// The container annex shows the weights as stored, two blanks before each "kg".
QString annexWeightText(const Container &c)
{
    if (c.TR_LUONG.isNull() && c.TR_LUONG_NET.isNull()) {
        return {};
    }
    return plain(c.TR_LUONG) + QStringLiteral("  kg/") + plain(c.TR_LUONG_NET) + QStringLiteral("  kg");
}

class Printer
{
public:
    Printer(const Layout &layout, WorkbookApplication &excel, const QList<WorkbookSheet *> &sheets,
            const Recordset &tk, const OfficialFormSteps::Inputs &inputs)
        : m_layout(layout)
        , m_excel(excel)
        , m_sheets(sheets)
        , m_tk(tk)
        , m_inputs(inputs)
        , m_thongTu(layout.sixtyTaxes && thongTuHolds(tk.value(QStringLiteral("THONG_TU"))))
        , m_context{tk, m_names, inputs.programCode, inputs.today, layout.transportRule}
    {}

    void run();

private:
    QVariant v(const char *column) const { return m_tk.value(QString::fromLatin1(column)); }
    WorkbookSheet &sheet(qint32 position) const { return *m_sheets.at(position - 1); }
    OfficialFormSteps::SheetAt sheetAt() const
    {
        return [this](qint32 position) -> WorkbookSheet & { return sheet(position); };
    }
    void activate(qint32 position) { sheet(position).Activate(); }
    // One box of the active sheet, typed in: a stored text beginning with "=" stays text.
    void put(const QString &address, const QVariant &value) { m_excel.Range(address).setValue(value); }
    void put(const char *column, qint32 row, const QVariant &value)
    {
        put(QString::fromLatin1(column) + QString::number(row), value);
    }

    void writeTotals();
    void writeFirstSheetContainers();
    void writeAnnexNote();
    void writeAnnexGoods();
    void writeAnnexContainers();
    void writeList();
    void writePageHeaders(qint32 sheetPosition);
    QList<TaxRow> taxRows(const GoodsLine &line) const
    {
        return m_layout.sixtyTaxes ? importTaxRowsSixty(line.taxes, m_thongTu)
                                   : importTaxRowsFifty(line.taxes);
    }
    void writeContainers(qint32 Annex::ContainerPlace::*rowOf, const ContainerColumns &columns, bool annex);

    const Layout &m_layout;
    WorkbookApplication &m_excel;
    const QList<WorkbookSheet *> &m_sheets;
    const Recordset &m_tk;
    const OfficialFormSteps::Inputs &m_inputs;
    const bool m_thongTu;
    CatalogueNames m_names;
    const FormBoxes::Context m_context;
    std::vector<GoodsLine> m_goods;
    std::vector<Container> m_containers;
    TaxTotals m_totals;
    Annex::Arrangement m_pages;
    std::optional<OfficialFormSteps::HeaderPlaces> m_places;
};

void Printer::run()
{
    const QString source = QLatin1String(m_layout.source);
    const qint64 key = m_tk.value(QStringLiteral("_DToKhaiMDID")).toLongLong();
    m_goods = OfficialFormSteps::readImportGoods(QLatin1String(m_layout.goodsSql), key, source);
    m_containers = OfficialFormSteps::readContainersOrThrow(QLatin1String(m_layout.containersSql),
                                                            qint64(checkNumber(v("DVan_DonID"))), source);
    m_pages = Annex::arrange(m_layout.form, qint32(m_goods.size()), qint32(m_containers.size()));

    activate(Annex::kFirstSheet);
    FormBoxes::put(sheet(Annex::kFirstSheet), m_layout.header, m_context);
    writeTotals();
    put("AC", 8, m_pages.annexCount);
    if (!m_pages.goodsOnAnnex && !m_goods.empty()) {
        const GoodsLine &line = m_goods.front();
        OfficialFormSteps::writeImportLine(sheet(Annex::kFirstSheet), line, m_pages.goods.constFirst(),
                                           m_layout.firstColumns, taxRows(line), m_inputs.programCode,
                                           m_names);
    }
    writeFirstSheetContainers();
    if (m_pages.goodsOnAnnex) {
        writeAnnexNote();
    }

    if (m_pages.goodsOnAnnex || m_pages.containersOnAnnex) {
        // The further pages first: they do not overlap, and every value goes on its page after.
        OfficialFormSteps::pastePages(m_pages, sheetAt(), nullptr);
        activate(Annex::kAnnexSheet);
        writePageHeaders(m_layout.fiftyPages ? 0 : Annex::kAnnexSheet);
        writeAnnexGoods();
        writeAnnexContainers();
        OfficialFormSteps::addBreaks(m_pages, sheetAt());
        if (m_pages.listPages > 0) {
            activate(Annex::kListSheet);
            writePageHeaders(Annex::kListSheet);
            writeList();
        }
    }
    OfficialFormSteps::finishSheets(m_pages, sheetAt(), m_layout.fiftyPages);
}

void Printer::writeTotals()
{
    for (const GoodsLine &line : m_goods) {
        addToTotals(m_totals, line.taxes, m_layout.totalsRule);
    }
    put(QLatin1String(m_layout.allCell), number(m_totals.all(), 0));
    put(QLatin1String(m_layout.spelledCell), TCVN3ToUnicodeTrim(SpellVN(m_totals.all())));
    if (m_layout.declaredCell) {
        put(QLatin1String(m_layout.declaredCell), number(m_totals.declared));
    }
}

void Printer::writeContainers(qint32 Annex::ContainerPlace::*rowOf, const ContainerColumns &columns,
                              bool annex)
{
    for (std::size_t k = 0; k < m_containers.size(); ++k) {
        const Container &c = m_containers[k];
        const Annex::ContainerPlace &place = m_pages.containers.at(qsizetype(k));
        const qint32 r = place.*rowOf;
        put("B", r, place.number);
        put("C", r, containerSealText(c.Container_No, c.Seal_No));
        if (columns.packages) {
            put(columns.packages, r, annex ? QVariant(plain(c.LUONG)) : QVariant(number(c.LUONG)));
            put(columns.weights, r,
                annex ? annexWeightText(c) : containerWeightText(c.TR_LUONG, c.TR_LUONG_NET, true));
            put(columns.packedAt, r, text(c.DIA_DIEM_DONG_HANG));
        }
    }
}

void Printer::writeFirstSheetContainers()
{
    if (m_pages.containersOnAnnex) {
        put("C", 36, containerAnnexNote());
        return;
    }
    writeContainers(&Annex::ContainerPlace::firstSheetRow, m_layout.firstContainers, false);
}

void Printer::writeAnnexNote()
{
    put("C", 24, goodsAnnexNote());
    if (m_layout.annexNoteTaxRow == 0) {
        return;
    }
    // The amount boxes of the one line's four tax rows hold the declaration's totals.
    const QStringList totals = perTaxTotals(m_totals, m_thongTu);
    for (qint32 slot = 0; slot < totals.size(); ++slot) {
        put("AC", m_layout.annexNoteTaxRow + slot, totals.at(slot));
    }
}

void Printer::writePageHeaders(qint32 sheetPosition)
{
    OfficialFormSteps::writeHeaders(
        m_pages, sheetAt(),
        [this](Annex::HeaderValue value, qint32 page) {
            if (!m_places) {
                m_places = OfficialFormSteps::HeaderPlaces{FormBoxes::value(m_layout.currentPlace, m_context),
                                                           m_names.name(Catalogue::Offices, v("Ma_HQ")),
                                                           m_names.name(Catalogue::Offices, v("Ma_HQ_CK")),
                                                           m_names.name(Catalogue::BorderGates, v("MA_CK"))};
            }
            return OfficialFormSteps::headerValue(value, page, *m_places, m_tk, m_inputs.today);
        },
        sheetPosition);
}

void Printer::writeAnnexGoods()
{
    if (!m_pages.goodsOnAnnex) {
        return;
    }
    for (std::size_t k = 0; k < m_goods.size(); ++k) {
        const GoodsLine &line = m_goods[k];
        OfficialFormSteps::writeImportLine(sheet(Annex::kAnnexSheet), line, m_pages.goods.at(qsizetype(k)),
                                           m_layout.annexColumns, taxRows(line), m_inputs.programCode,
                                           m_names);
    }
}

void Printer::writeAnnexContainers()
{
    if (!m_pages.containersOnAnnex) {
        return;
    }
    writeContainers(&Annex::ContainerPlace::annexRow, m_layout.annexContainers, true);
    for (const Annex::PageTotal &total : m_pages.totals) {
        if (!total.containers) {
            continue;
        }
        double quantity = 0;
        double gross = 0;
        double net = 0;
        for (qint32 k = total.first; k < total.first + total.count; ++k) {
            const Container &c = m_containers[std::size_t(k)];
            quantity += checkNumber(c.LUONG);
            gross += checkNumber(c.TR_LUONG);
            net += checkNumber(c.TR_LUONG_NET);
        }
        for (const Annex::TotalCell &cell : total.cells) {
            if (cell.sum == Annex::PageSum::ContainerQuantity) {
                put(cell.cell.address(), quantity);
            } else if (cell.sum == Annex::PageSum::ContainerWeights) {
                put(cell.cell.address(), pageWeightText(gross, net));
            }
        }
    }
}

void Printer::writeList()
{
    for (std::size_t k = 0; k < m_containers.size(); ++k) {
        const Container &c = m_containers[k];
        const Annex::ContainerPlace &place = m_pages.containers.at(qsizetype(k));
        if (place.listPage == 0) {
            continue;
        }
        put("B", place.listRow, place.number);
        put("D", place.listRow, text(c.Container_No));
        put("L", place.listRow, text(c.Seal_No));
    }
}

} // namespace

const Layout &layoutFifty()
{
    return kFifty;
}

const Layout &layoutSixty()
{
    return kSixty;
}

void fill(const Layout &layout, WorkbookApplication &excel, const QList<WorkbookSheet *> &sheets,
          const Recordset &declaration, const OfficialFormSteps::Inputs &inputs)
{
    Printer(layout, excel, sheets, declaration, inputs).run();
}

OfficialFormFrame::Fill filling(const Layout &layout, const QString &programCode)
{
    return [&layout, programCode](OfficialFormFrame::Print &print) {
        fill(layout, print.excel, print.sheets, print.declaration, {programCode, QDate::currentDate()});
        return true;
    };
}

} // namespace ImportFormPrinter
