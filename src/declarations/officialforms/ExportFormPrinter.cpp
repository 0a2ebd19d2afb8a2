#include "ExportFormPrinter.h"

#include "AnnexLayout.h"
#include "FormBoxes.h"
#include "FormTexts.h"
#include "OfficialFormSteps.h"

#include "common/AmountWords.h"
#include "common/Function.h"
#include "common/TablePro.h"
#include "platform/data/Recordset.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <optional>
#include <span>
#include <vector>

namespace ExportFormPrinter {

using namespace FormTexts;
namespace Annex = AnnexLayout;
using FormBoxes::Box;
using FormBoxes::Shows;
using OfficialFormSteps::put;

struct Layout
{
    Annex::Form form;
    // Unnumbered lines first, as the stored order puts them; ties keep the order they were
    // stored in. The HTS columns are read whatever the program code: only a code that lists
    // them shows them.
    const char *goodsSql;
    const char *containersSql;
    // The first sheet's header, and its boxes once the goods and once the containers were read.
    FormBoxes::Header header;
    std::span<const Box> afterGoods, afterContainers;
    TotalsRule totalsRule;
    // The first sheet's totals; layout 60 counts the environment levy with the other charges.
    const char *chargesCell;
    const char *declaredCell;
    bool chargesWithEnvironment;
    OfficialFormSteps::ExportLineColumns firstColumns, annexColumns;
    ExportTaxRule firstTax, annexTax;
    OfficialFormSteps::ExportContainerColumns firstContainers, annexContainers;
    std::optional<int> annexDeclaredDecimals;
    // What the page headers name as the office of entry and as the border gate.
    Box entryPlace, gatePlace;
    // The day set for the form's prints, if any.
    QDate *fixedToday;
    // Layout 50 is done once nothing goes on the annex, leaves the blank page to the completion
    // while only goods go there, and ends on the annex sheet.
    bool fiftyPages;
};

namespace {

QDate fiftyToday;
QDate sixtyToday;

// Layout 50
constexpr Box kFiftyBoxes[] = {
    {"U3", Shows::Nothing},
    {"G3", Shows::Department, {"Ma_HQ"}},
    {"B6", Shows::Office, {"Ma_HQ"}},
    {"B8", Shows::Office, {"Ma_HQ_CK"}},
    {"AA5", Shows::Stored, {"SOTK"}},
    {"X7", Shows::DateTime, {"NGAY_DK"}},
    {"B14", Shows::Partner, {"DV_DT", "MA_MID"}},
    {"U9", Shows::Stored, {"MA_LH"}},
    {"X9", Shows::DeclarationType, {"MA_LH"}},
    {"V10", Shows::Text, {"So_GP"}},
    {"V11", Shows::Date, {"Ngay_GP"}},
    {"V12", Shows::Date, {"Ngay_HHGP"}},
    {"AD10", Shows::Text, {"So_HD"}},
    {"AD11", Shows::Date, {"Ngay_HD"}},
    {"AD12", Shows::Date, {"Ngay_HHHD"}},
    {"G12", Shows::Enterprise},
    {"B10", Shows::Name, {"_TEN_DV_L1"}},
    {"S14", Shows::Text, {"SO_HDTM"}},
    {"S15", Shows::Date, {"NGAY_HDTM"}},
    {"X16", Shows::Text, {"NUOC_NK"}},
    {"R17", Shows::Country, {"NUOC_NK"}},
    {"AF13", Shows::Stored, {"MA_CK"}},
    {"AA14", Shows::BorderGate, {"MA_CK"}},
    {"X20", Shows::Text, {"MA_GH"}},
    {"X21", Shows::Text, {"Ma_NT"}},
    {"AF20", Shows::Text, {"MA_PTTT"}},
    {"AD21", Shows::Rate, {"TYGIA_VND"}},
    {"Y48", Shows::DateLine},
    {"B57", Shows::LongNote, {"DeXuatKhac"}},
};
constexpr Box kFiftyAfterContainers[] = {
    {"B39", Shows::PackagesAndWeights, {"SO_KIEN", "TR_LUONG", "_TR_LUONG_NET"}},
};
constexpr Box kFiftyEntrusting[] = {
    {"G18", Shows::Text, {"MA_DVUT"}},
    {"B17", Shows::Name, {"_TEN_DVUT"}},
};
constexpr Box kFiftyAgent[] = {
    {"G21", Shows::Plain, {"MA_DVKT"}},
    {"B20", Shows::Name, {"_TEN_DVKT"}},
};

// Layout 60
constexpr Box kSixtyBoxes[] = {
    {"B53", Shows::Channel, {"PLUONG", "HuongDanPL"}},
    {"B54", Shows::Guidance, {"HuongDanPL"}},
    {"G3", Shows::Department, {"Ma_HQ"}},
    {"B6", Shows::Office, {"Ma_HQ"}},
    {"R6", Shows::Plain, {"_SOTN"}},
    {"R8", Shows::Date, {"_NGAYTN"}},
    {"AA5", Shows::Stored, {"SOTK"}},
    {"X7", Shows::DateTime, {"NGAY_DK"}},
    {"B14", Shows::Partner, {"DV_DT", "MA_MID"}},
    {"G16", Shows::Boxed, {"_DV_DT_L2"}},
    {"U9", Shows::Stored, {"MA_LH"}},
    {"X9", Shows::DeclarationType, {"MA_LH"}},
    {"W10", Shows::Text, {"So_GP"}},
    {"W11", Shows::Date, {"Ngay_GP"}},
    {"W12", Shows::Date, {"Ngay_HHGP"}},
    {"AE10", Shows::Text, {"So_HD"}},
    {"AE11", Shows::Date, {"Ngay_HD"}},
    {"AE12", Shows::Date, {"Ngay_HHHD"}},
    {"G12", Shows::Enterprise},
    {"B10", Shows::Name, {"_TEN_DV_L1"}},
    {"S14", Shows::Text, {"SO_HDTM"}},
    {"S15", Shows::Date, {"NGAY_HDTM"}},
    {"X17", Shows::Text, {"NUOC_NK"}},
    {"X18", Shows::Country, {"NUOC_NK"}},
    {"AG13", Shows::Stored, {"MA_CK"}},
    {"AB14", Shows::BorderGate, {"MA_CK"}},
    {"B8", Shows::BorderGate, {"MA_CK"}},
    {"X20", Shows::Text, {"MA_GH"}},
    {"Y21", Shows::Text, {"Ma_NT"}},
    {"AH20", Shows::Text, {"MA_PTTT"}},
    {"AF21", Shows::Rate, {"TYGIA_VND"}},
    {"V48", Shows::DateLine},
    {"B57", Shows::LongNote, {"DeXuatKhac"}},
};
constexpr Box kSixtyAfterGoods[] = {
    {"C30", Shows::InsuranceFreight, {"Phi_BH", "Phi_VC"}},
};
constexpr Box kSixtyAfterContainers[] = {
    {"V45", Shows::Weights, {"TR_LUONG", "_TR_LUONG_Net"}},
    {"O45", Shows::Number, {"SO_KIEN"}},
    {"C45", Shows::ContainerSizes, {"SO_CONTAINER", "SO_CONTAINER40", "SO_CONTAINER45"}},
};
constexpr Box kSixtyEntrusting[] = {
    {"G19", Shows::Boxed, {"MA_DVUT"}},
    {"B18", Shows::Name, {"_TEN_DVUT"}},
};
constexpr Box kSixtyAgent[] = {
    {"G22", Shows::Boxed, {"MA_DVKT"}},
    {"G20", Shows::Name, {"_TEN_DVKT"}},
};

const Layout kFifty{
    .form = Annex::Form::ExportFifty,
    .goodsSql = "SELECT TRIGIA_TT, THUE_XNK, THUE_VAT, THUE_TTDB, TRIGIA_THUKHAC, LUONG, MA_HTS, LUONG_HTS, "
                "MA_DVT_HTS AS DVT_HTS, TCVN2Unicode(MA_NPL_SP) AS MA_NPL_SP, TCVN2Unicode(TEN_HANG) AS "
                "TEN_HANG, MA_HANGKB, NUOC_XX, MA_DVT, DGIA_KB, TRIGIA_KB, TS_XNK, TS_VAT, TYLE_THUKHAC, "
                "TS_TTDB FROM DHANGMDDK WHERE _DToKhaiMDID = ? "
                "ORDER BY CASE WHEN STTHANG IS NULL THEN 0 ELSE 1 END, STTHANG, DHangMDDKID",
    .containersSql = "SELECT Container_No, Seal_No FROM DVAN_DON_CHI_TIET "
                     "WHERE DVan_DonID = ? ORDER BY DVan_Don_Chi_TietID ASC",
    .header = {kFiftyBoxes, kFiftyEntrusting, kFiftyAgent, PartyRule::LayoutFifty, ContractKind::Receiving,
               "B47", "B57"},
    .afterGoods = {},
    .afterContainers = kFiftyAfterContainers,
    .totalsRule = TotalsRule::LayoutFifty,
    .chargesCell = "AC36",
    .declaredCell = "AG30",
    .chargesWithEnvironment = false,
    .firstColumns = {"S", "V", "Y", "AB", "AD", "AG", 4, "I", "M", "T", "Z", "AC"},
    .annexColumns = {"P", "S", "V", "Y", "AB", "AE", 4, "I", "N", "T", "Y", "AB"},
    .firstTax = {.dutyAlways = true},
    // The annex rounds the other charges' base, the first sheet does not.
    .annexTax = {.dutyAlways = true, .otherBaseDecimals = 0},
    .firstContainers = {},
    .annexContainers = {},
    .annexDeclaredDecimals = 0,
    .entryPlace = {"", Shows::Office, {"Ma_HQ_CK"}},
    .gatePlace = {"", Shows::Office, {"Ma_HQ_CK"}},
    .fixedToday = &fiftyToday,
    .fiftyPages = true,
};

const Layout kSixty{
    .form = Annex::Form::ExportSixty,
    .goodsSql = "SELECT TRIGIA_TT, THUE_XNK, THUE_VAT, THUE_TTDB, TRIGIA_THUKHAC, LUONG, MA_HTS, LUONG_HTS, "
                "MA_DVT_HTS AS DVT_HTS, TCVN2Unicode(MA_NPL_SP) AS MA_NPL_SP, TCVN2Unicode(TEN_HANG) AS "
                "TEN_HANG, MA_HANGKB, NUOC_XX, MA_DVT, DGIA_KB, TRIGIA_KB, TS_XNK, TS_VAT, TYLE_THUKHAC, "
                "TS_TTDB, TS_MT, THUE_MT FROM DHANGMDDK WHERE _DToKhaiMDID = ? "
                "ORDER BY CASE WHEN STTHANG IS NULL THEN 0 ELSE 1 END, STTHANG, DHangMDDKID",
    .containersSql = "SELECT Container_No, Seal_No, LUONG, TR_LUONG, TR_LUONG_NET, DIA_DIEM_DONG_HANG "
                     "FROM DVAN_DON_CHI_TIET WHERE DVan_DonID = ? ORDER BY DVan_Don_Chi_TietID ASC",
    .header = {kSixtyBoxes, kSixtyEntrusting, kSixtyAgent, PartyRule::LayoutSixty, ContractKind::Receiving,
               "B47", "B57"},
    .afterGoods = kSixtyAfterGoods,
    .afterContainers = kSixtyAfterContainers,
    .totalsRule = TotalsRule::LayoutSixty,
    .chargesCell = "AD36",
    .declaredCell = "AD30",
    .chargesWithEnvironment = true,
    .firstColumns = {"R", "V", "Y", "AB", "AD", "AG", std::nullopt, "I", "M", "R", "Y", "AD"},
    .annexColumns = {"P", "S", "V", "Y", "AB", "AE", std::nullopt, "J", "N", "S", "Y", "AB"},
    .firstTax = {},
    .annexTax = {.otherBaseDecimals = 0},
    .firstContainers = {"M", "T", "AB"},
    .annexContainers = {"J", "S", "AB"},
    .annexDeclaredDecimals = std::nullopt,
    .entryPlace = {"", Shows::Office, {"Ma_HQ"}},
    .gatePlace = {"", Shows::BorderGate, {"MA_CK"}},
    .fixedToday = &sixtyToday,
    .fiftyPages = false,
};

using GoodsLine = OfficialFormSteps::ExportGoodsLine;
using OfficialFormSteps::Container;

class Printer
{
public:
    Printer(const Layout &layout, const QString &programCode, const QDate &today,
            OfficialFormFrame::Print &print)
        : m_layout(layout)
        , m_print(print)
        , m_row(print.declaration)
        , m_code(programCode)
        , m_today(today)
        , m_context{m_row, m_names, m_code, m_today}
    {}

    bool fill()
    {
        sheet(Annex::kFirstSheet).Activate();
        WorkbookSheet &form = sheet(Annex::kFirstSheet);
        header();
        if (!OfficialFormSteps::readExportGoods(QLatin1String(m_layout.goodsSql), column("_DToKhaiMDID"),
                                                m_goods)) {
            return false;
        }
        totals();
        FormBoxes::put(form, m_layout.afterGoods, m_context);
        if (!OfficialFormSteps::readContainers(QLatin1String(m_layout.containersSql),
                                               OfficialFormSteps::wholeBill(column("DVan_DonID")),
                                               m_containers)) {
            return false;
        }
        FormBoxes::put(form, m_layout.afterContainers, m_context);
        m_pages = Annex::arrange(m_layout.form, qint32(m_goods.size()), qint32(m_containers.size()));
        put(form, QStringLiteral("AC8"), m_pages.annexCount);
        firstSheetGoods();
        firstSheetContainers();
        if (m_pages.goodsOnAnnex) {
            put(form, QStringLiteral("C24"), goodsAnnexNote());
        }
        if (!m_layout.fiftyPages || m_pages.goodsOnAnnex || m_pages.containersOnAnnex) {
            // Every further page pasted first: the pages do not overlap, and the values go on after.
            OfficialFormSteps::pastePages(m_pages, sheetAt(), &m_print.excel);
            annexGoods();
            annexContainers();
            containerList();
            OfficialFormSteps::writeHeaders(m_pages, sheetAt(), [&](Annex::HeaderValue value, qint32 page) {
                return OfficialFormSteps::headerValue(value, page, m_places, m_row, m_today);
            });
            OfficialFormSteps::addBreaks(m_pages, sheetAt());
        }
        OfficialFormSteps::finishSheets(m_pages, sheetAt(), m_layout.fiftyPages);
        return true;
    }

private:
    WorkbookSheet &sheet(qint32 position) const { return m_print.sheet(position); }
    QVariant column(const char *name) const { return m_row.value(QLatin1String(name)); }
    OfficialFormSteps::SheetAt sheetAt() const
    {
        return [this](qint32 position) -> WorkbookSheet & { return sheet(position); };
    }

    void header()
    {
        WorkbookSheet &form = sheet(Annex::kFirstSheet);
        FormBoxes::put(form, m_layout.header, m_context);
        const QVariant office = FormBoxes::value({"", Shows::Office, {"Ma_HQ"}}, m_context);
        m_places = {office, office, FormBoxes::value(m_layout.entryPlace, m_context),
                    FormBoxes::value(m_layout.gatePlace, m_context)};
    }

    void totals()
    {
        TaxTotals sums;
        for (const GoodsLine &line : m_goods) {
            addToTotals(sums, line.tax, m_layout.totalsRule);
        }
        const double charges = m_layout.chargesWithEnvironment ? sums.otherAndEnvironment() : sums.other;
        const double all = m_layout.chargesWithEnvironment ? sums.all() : sums.dutyAndOther();
        WorkbookSheet &form = sheet(Annex::kFirstSheet);
        put(form, QStringLiteral("M36"), number(sums.duty, 0));
        put(form, QLatin1String(m_layout.chargesCell), number(charges, 0));
        put(form, QStringLiteral("O37"), number(all, 0));
        put(form, QStringLiteral("D38"), text(SpellVN(all)));
        put(form, QLatin1String(m_layout.declaredCell), number(sums.declared));
    }

    void writeLines(WorkbookSheet &on, const OfficialFormSteps::ExportLineColumns &columns,
                    const ExportTaxRule &rule)
    {
        for (size_t k = 0; k < m_goods.size(); ++k) {
            const GoodsLine &line = m_goods[k];
            OfficialFormSteps::writeExportLine(on, line, m_pages.goods.at(qsizetype(k)), columns,
                                               exportTaxRow(line.tax, rule), m_code, m_names);
        }
    }

    void firstSheetGoods()
    {
        if (!m_pages.goodsOnAnnex) {
            writeLines(sheet(Annex::kFirstSheet), m_layout.firstColumns, m_layout.firstTax);
        }
    }

    void firstSheetContainers()
    {
        WorkbookSheet &form = sheet(Annex::kFirstSheet);
        if (m_pages.containersOnAnnex) {
            put(form, QStringLiteral("C41"), containerAnnexNote());
            return;
        }
        OfficialFormSteps::writeExportContainers(
            form, m_pages, m_containers, &Annex::ContainerPlace::firstSheetRow, m_layout.firstContainers);
    }

    void annexGoods()
    {
        if (!m_pages.goodsOnAnnex) {
            return;
        }
        WorkbookSheet &annex = sheet(Annex::kAnnexSheet);
        annex.Activate();
        writeLines(annex, m_layout.annexColumns, m_layout.annexTax);
        for (const Annex::PageTotal &total : m_pages.totals) {
            if (total.containers) {
                continue;
            }
            TaxTotals sums;
            for (qint32 k = total.first; k < total.first + total.count; ++k) {
                addToTotals(sums, m_goods[size_t(k)].tax, m_layout.totalsRule);
            }
            for (const Annex::TotalCell &cell : total.cells) {
                switch (cell.sum) {
                case Annex::PageSum::DeclaredValue:
                    put(annex, cell.cell.address(), number(sums.declared, m_layout.annexDeclaredDecimals));
                    break;
                case Annex::PageSum::ExportDuty:
                    put(annex, cell.cell.address(), number(sums.duty, 0));
                    break;
                case Annex::PageSum::OtherCharges:
                    put(annex, cell.cell.address(), number(sums.other, 0));
                    break;
                case Annex::PageSum::ContainerQuantity:
                case Annex::PageSum::ContainerWeights:
                    break;
                }
            }
        }
    }

    void annexContainers()
    {
        if (!m_pages.containersOnAnnex) {
            return;
        }
        WorkbookSheet &annex = sheet(Annex::kAnnexSheet);
        annex.Activate();
        OfficialFormSteps::writeExportContainers(annex, m_pages, m_containers,
                                                 &Annex::ContainerPlace::annexRow, m_layout.annexContainers);
        for (const Annex::PageTotal &total : m_pages.totals) {
            if (!total.containers) {
                continue;
            }
            double gross = 0;
            double net = 0;
            double packages = 0;
            for (qint32 k = total.first; k < total.first + total.count; ++k) {
                const Container &c = m_containers[size_t(k)];
                gross += checkNumber(c.TR_LUONG);
                net += checkNumber(c.TR_LUONG_NET);
                packages += checkNumber(c.LUONG);
            }
            for (const Annex::TotalCell &cell : total.cells) {
                if (cell.sum == Annex::PageSum::ContainerWeights) {
                    put(annex, cell.cell.address(), pageWeightText(gross, net));
                } else if (cell.sum == Annex::PageSum::ContainerQuantity) {
                    put(annex, cell.cell.address(), pageSumText(packages));
                }
            }
        }
    }

    void containerList()
    {
        if (m_pages.listPages == 0) {
            return;
        }
        WorkbookSheet &list = sheet(Annex::kListSheet);
        list.Activate();
        for (size_t k = 0; k < m_containers.size(); ++k) {
            const Container &c = m_containers[k];
            const Annex::ContainerPlace &place = m_pages.containers.at(qsizetype(k));
            put(list, "B", place.listRow, place.number);
            put(list, "D", place.listRow, text(c.Container_No));
            put(list, "L", place.listRow, text(c.Seal_No));
        }
    }

    const Layout &m_layout;
    OfficialFormFrame::Print &m_print;
    const Recordset &m_row;
    const QString m_code;
    const QDate m_today;
    CatalogueNames m_names;
    const FormBoxes::Context m_context;
    std::vector<GoodsLine> m_goods;
    std::vector<Container> m_containers;
    Annex::Arrangement m_pages;
    OfficialFormSteps::HeaderPlaces m_places;
};

} // namespace

const Layout &layoutFifty()
{
    return kFifty;
}

const Layout &layoutSixty()
{
    return kSixty;
}

bool fill(const Layout &layout, const QString &programCode, const QDate &today,
          OfficialFormFrame::Print &print)
{
    return Printer(layout, programCode, today, print).fill();
}

OfficialFormFrame::Fill filling(const Layout &layout, const QString &programCode)
{
    return [&layout, &programCode](OfficialFormFrame::Print &print) {
        const QDate today = layout.fixedToday->isValid() ? *layout.fixedToday : QDate::currentDate();
        return fill(layout, programCode, today, print);
    };
}

void setToday(const Layout &layout, const QDate &date)
{
    *layout.fixedToday = date;
}

} // namespace ExportFormPrinter
