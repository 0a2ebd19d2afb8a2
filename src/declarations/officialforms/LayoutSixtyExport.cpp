#include "LayoutSixtyExport.h"

#include "AnnexLayout.h"
#include "FormTexts.h"
#include "OfficialFormSteps.h"
#include "clsInTKTQDT60_KTX.h"
#include "common/Convert2Unicode.h"
#include "common/Function.h"
#include "common/GetDetailByKeyPro.h"
#include "common/GlobalState.h"
#include "common/PrintTKPro.h"
#include "common/TablePro.h"
#include "platform/data/Recordset.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookPageBreaks.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <array>
#include <vector>

namespace LayoutSixtyExport {

namespace {

using namespace FormTexts;
namespace Annex = AnnexLayout;

QDate &fixedToday()
{
    static QDate date;
    return date;
}

QDate today()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

// Unnumbered lines first, as the stored order puts them; ties keep the order they were stored
// in. The HTS columns are read whatever the program code: only a code that lists them shows them.
const QString kGoodsSql = QStringLiteral(
    "SELECT TRIGIA_TT, THUE_XNK, THUE_VAT, THUE_TTDB, TRIGIA_THUKHAC, LUONG, MA_HTS, LUONG_HTS, "
    "MA_DVT_HTS AS DVT_HTS, TCVN2Unicode(MA_NPL_SP) AS MA_NPL_SP, TCVN2Unicode(TEN_HANG) AS TEN_HANG, "
    "MA_HANGKB, NUOC_XX, MA_DVT, DGIA_KB, TRIGIA_KB, TS_XNK, TS_VAT, TYLE_THUKHAC, TS_TTDB, TS_MT, THUE_MT "
    "FROM DHANGMDDK WHERE _DToKhaiMDID = ? "
    "ORDER BY CASE WHEN STTHANG IS NULL THEN 0 ELSE 1 END, STTHANG, DHangMDDKID");

const QString kContainersSql
    = QStringLiteral("SELECT Container_No, Seal_No, LUONG, TR_LUONG, TR_LUONG_NET, DIA_DIEM_DONG_HANG "
                     "FROM DVAN_DON_CHI_TIET WHERE DVan_DonID = ? ORDER BY DVan_Don_Chi_TietID ASC");

using GoodsLine = OfficialFormSteps::ExportGoodsLine;
using OfficialFormSteps::Container;
using OfficialFormSteps::put;

class ExportForm
{
public:
    ExportForm(clsInTKTQDT60_KTX &printer, WorkbookApplication &excel, Workbook &book,
               const Recordset &declaration)
        : m_printer(printer)
        , m_excel(excel)
        , m_book(book)
        , m_row(declaration)
        , m_code(printer.KEY_CHUONG_TRINH)
        , m_today(today())
    {}

    bool fill()
    {
        for (int position = 1; position <= 5; ++position) {
            m_sheets[size_t(position - 1)] = &m_book.Worksheets(position);
        }
        sheet(1).Activate();
        declarationBoxes();
        if (m_code == QLatin1String("CT")) {
            receivingContract();
        }
        if (!OfficialFormSteps::readExportGoods(kGoodsSql, column("_DToKhaiMDID"), m_goods)) {
            return false;
        }
        totals();
        put(sheet(1), QStringLiteral("C30"), insuranceFreightText(column("Phi_BH"), column("Phi_VC")));
        if (!OfficialFormSteps::readContainers(
                kContainersSql, OfficialFormSteps::wholeBill(column("DVan_DonID")), m_containers)) {
            return false;
        }
        put(sheet(1), QStringLiteral("V45"), weightText(column("TR_LUONG"), column("_TR_LUONG_Net")));
        put(sheet(1), QStringLiteral("O45"), number(column("SO_KIEN")));

        m_layout
            = Annex::arrange(Annex::Form::ExportSixty, qint32(m_goods.size()), qint32(m_containers.size()));
        put(sheet(1), QStringLiteral("AC8"), m_layout.annexCount);
        firstSheetGoods();
        firstSheetContainers();
        if (m_layout.goodsOnAnnex) {
            put(sheet(1), QStringLiteral("C24"), goodsAnnexNote());
        }
        put(sheet(1), QStringLiteral("C45"),
            containerSizesText(column("SO_CONTAINER"), column("SO_CONTAINER40"), column("SO_CONTAINER45")));

        pages();
        annexGoods();
        annexContainers();
        containerList();
        headers();
        breaks();
        for (const qint32 hidden : m_layout.hiddenSheets) {
            sheet(hidden).setVisible(false);
        }
        sheet(1).Activate();
        return true;
    }

private:
    WorkbookSheet &sheet(qint32 position) const { return *m_sheets[size_t(position - 1)]; }
    QVariant column(const char *name) const { return m_row.value(QLatin1String(name)); }

    void declarationBoxes()
    {
        WorkbookSheet &form = sheet(1);
        const GlobalState &state = Global::state();
        put(form, QStringLiteral("B53"), channelText(column("PLUONG"), column("HuongDanPL")));
        put(form, QStringLiteral("B54"), guidanceText(column("HuongDanPL")));
        put(form, QStringLiteral("G3"), text(GetTenCucHQ(plain(column("Ma_HQ")))));
        m_office = m_names.name(Catalogue::Offices, column("Ma_HQ"));
        put(form, QStringLiteral("B6"), m_office);
        put(form, QStringLiteral("R6"), plain(column("_SOTN")));
        put(form, QStringLiteral("R8"), date(column("_NGAYTN")));
        put(form, QStringLiteral("AA5"), column("SOTK"));
        put(form, QStringLiteral("X7"), dateTime(column("NGAY_DK")));
        put(form, QStringLiteral("B14"), partnerText(m_code, column("DV_DT"), column("MA_MID")));
        m_printer.FillMDN(QStringLiteral("G"), 16, text(column("_DV_DT_L2")), form);
        const Parties who
            = parties(PartyRule::LayoutSixty, {state.Key_MADNCurr, state.Key_MADN, state.LaDaiLy},
                      column("MA_DVUT"), column("MA_DVKT"));
        if (who.entrusting) {
            m_printer.FillMDN(QStringLiteral("G"), 19, text(column("MA_DVUT")), form);
            put(form, QStringLiteral("B18"), name(column("_TEN_DVUT")));
        }
        if (who.agent) {
            m_printer.FillMDN(QStringLiteral("G"), 22, text(column("MA_DVKT")), form);
            put(form, QStringLiteral("G20"), name(column("_TEN_DVKT")));
        }
        put(form, QStringLiteral("U9"), column("MA_LH"));
        put(form, QStringLiteral("X9"), m_names.name(Catalogue::DeclarationTypes, column("MA_LH")));
        put(form, QStringLiteral("W10"), text(column("So_GP")));
        put(form, QStringLiteral("W11"), date(column("Ngay_GP")));
        put(form, QStringLiteral("W12"), date(column("Ngay_HHGP")));
        put(form, QStringLiteral("AE10"), text(column("So_HD")));
        put(form, QStringLiteral("AE11"), date(column("Ngay_HD")));
        put(form, QStringLiteral("AE12"), date(column("Ngay_HHHD")));
        m_printer.FillMDN(QStringLiteral("G"), 12, state.Key_MADNCurr, form);
        put(form, QStringLiteral("B10"), name(column("_TEN_DV_L1")));
        put(form, QStringLiteral("S14"), text(column("SO_HDTM")));
        put(form, QStringLiteral("S15"), date(column("NGAY_HDTM")));
        put(form, QStringLiteral("X17"), text(column("NUOC_NK")));
        put(form, QStringLiteral("X18"), m_names.name(Catalogue::Countries, column("NUOC_NK")));
        put(form, QStringLiteral("AG13"), column("MA_CK"));
        m_borderGate = m_names.name(Catalogue::BorderGates, column("MA_CK"));
        put(form, QStringLiteral("AB14"), m_borderGate);
        put(form, QStringLiteral("B8"), m_borderGate);
        put(form, QStringLiteral("X20"), text(column("MA_GH")));
        put(form, QStringLiteral("Y21"), text(column("Ma_NT")));
        put(form, QStringLiteral("AH20"), text(column("MA_PTTT")));
        put(form, QStringLiteral("AF21"), number(column("TYGIA_VND"), 4));
        put(form, QStringLiteral("V48"), dateLine(m_today));
        put(form, QStringLiteral("B57"), longNote(column("DeXuatKhac")));
    }

    void receivingContract()
    {
        WorkbookSheet &form = sheet(1);
        put(form, QStringLiteral("B47"),
            contractText(ContractKind::Receiving, column("SO_HD_CT"), column("NGAY_HD_CT"),
                         column("NGAY_HHHD_CT")));
        put(form, QStringLiteral("B57"),
            deliveryText(column("MA_NGUOI_CHI_DINH_CT"), column("TEN_NGUOI_CHI_DINH_CT"),
                         column("DIA_DIEM_GIAO_HANG"), column("NGAY_GIAO_HANG"), column("DeXuatKhac")));
    }

    void totals()
    {
        TaxTotals sums;
        for (const GoodsLine &line : m_goods) {
            addToTotals(sums, line.tax, TotalsRule::LayoutSixty);
        }
        const double charges = sums.otherAndEnvironment();
        const double all = sums.all();
        WorkbookSheet &form = sheet(1);
        put(form, QStringLiteral("M36"), number(sums.duty, 0));
        put(form, QStringLiteral("AD36"), number(charges, 0));
        put(form, QStringLiteral("O37"), number(all, 0));
        put(form, QStringLiteral("D38"), text(SpellVN(all)));
        put(form, QStringLiteral("AD30"), number(sums.declared));
    }

    void writeLine(WorkbookSheet &on, const GoodsLine &line, const Annex::GoodsPlace &place,
                   const OfficialFormSteps::ExportLineColumns &columns, const ExportTaxRow &tax)
    {
        OfficialFormSteps::writeExportLine(on, line, place, columns, tax, m_code, m_names);
    }

    void firstSheetGoods()
    {
        if (m_layout.goodsOnAnnex) {
            return;
        }
        WorkbookSheet &form = sheet(1);
        static constexpr OfficialFormSteps::ExportLineColumns columns{
            "R", "V", "Y", "AB", "AD", "AG", std::nullopt, "I", "M", "R", "Y", "AD"};
        for (size_t k = 0; k < m_goods.size(); ++k) {
            const GoodsLine &line = m_goods[k];
            writeLine(form, line, m_layout.goods.at(qsizetype(k)), columns, exportTaxRow(line.tax, {}));
        }
    }

    void firstSheetContainers()
    {
        WorkbookSheet &form = sheet(1);
        if (m_layout.containersOnAnnex) {
            put(form, QStringLiteral("C41"), containerAnnexNote());
            return;
        }
        OfficialFormSteps::writeExportContainers(form, m_layout, m_containers,
                                                 &Annex::ContainerPlace::firstSheetRow, {"M", "T", "AB"});
    }

    // Every further page pasted first: the pages do not overlap, and the values go on after.
    void pages() { OfficialFormSteps::pastePages(m_layout, sheetAt(), &m_excel); }

    void annexGoods()
    {
        if (!m_layout.goodsOnAnnex) {
            return;
        }
        WorkbookSheet &annex = sheet(Annex::kAnnexSheet);
        annex.Activate();
        static constexpr OfficialFormSteps::ExportLineColumns columns{
            "P", "S", "V", "Y", "AB", "AE", std::nullopt, "J", "N", "S", "Y", "AB"};
        for (size_t k = 0; k < m_goods.size(); ++k) {
            const GoodsLine &line = m_goods[k];
            // The annex rounds the other charges' base, the first sheet does not.
            writeLine(annex, line, m_layout.goods.at(qsizetype(k)), columns,
                      exportTaxRow(line.tax, {.otherBaseDecimals = 0}));
        }
        for (const Annex::PageTotal &total : m_layout.totals) {
            if (total.containers) {
                continue;
            }
            TaxTotals sums;
            for (qint32 k = total.first; k < total.first + total.count; ++k) {
                addToTotals(sums, m_goods[size_t(k)].tax, TotalsRule::LayoutSixty);
            }
            for (const Annex::TotalCell &cell : total.cells) {
                QString value;
                switch (cell.sum) {
                case Annex::PageSum::DeclaredValue:
                    value = number(sums.declared);
                    break;
                case Annex::PageSum::ExportDuty:
                    value = number(sums.duty, 0);
                    break;
                case Annex::PageSum::OtherCharges:
                    value = number(sums.other, 0);
                    break;
                case Annex::PageSum::ContainerQuantity:
                case Annex::PageSum::ContainerWeights:
                    continue;
                }
                put(annex, cell.cell.address(), value);
            }
        }
    }

    void annexContainers()
    {
        if (!m_layout.containersOnAnnex) {
            return;
        }
        WorkbookSheet &annex = sheet(Annex::kAnnexSheet);
        annex.Activate();
        OfficialFormSteps::writeExportContainers(annex, m_layout, m_containers,
                                                 &Annex::ContainerPlace::annexRow, {"J", "S", "AB"});
        for (const Annex::PageTotal &total : m_layout.totals) {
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
        if (m_layout.listPages == 0) {
            return;
        }
        WorkbookSheet &list = sheet(Annex::kListSheet);
        list.Activate();
        for (size_t k = 0; k < m_containers.size(); ++k) {
            const Container &c = m_containers[k];
            const Annex::ContainerPlace &place = m_layout.containers.at(qsizetype(k));
            put(list, "B", place.listRow, place.number);
            put(list, "D", place.listRow, text(c.Container_No));
            put(list, "L", place.listRow, text(c.Seal_No));
        }
    }

    OfficialFormSteps::SheetAt sheetAt() const
    {
        return [this](qint32 position) -> WorkbookSheet & { return sheet(position); };
    }

    void headers()
    {
        const OfficialFormSteps::HeaderPlaces places{m_office, m_office, m_office, m_borderGate};
        OfficialFormSteps::writeHeaders(m_layout, sheetAt(), [&](Annex::HeaderValue value, qint32 page) {
            return OfficialFormSteps::headerValue(value, page, places, m_row, m_today);
        });
    }

    void breaks() { OfficialFormSteps::addBreaks(m_layout, sheetAt()); }

    clsInTKTQDT60_KTX &m_printer;
    WorkbookApplication &m_excel;
    Workbook &m_book;
    const Recordset &m_row;
    const QString m_code;
    const QDate m_today;
    std::array<WorkbookSheet *, 5> m_sheets{};
    CatalogueNames m_names;
    std::vector<GoodsLine> m_goods;
    std::vector<Container> m_containers;
    Annex::Arrangement m_layout;
    QString m_office;
    QString m_borderGate;
};

} // namespace

bool fill(clsInTKTQDT60_KTX &printer, WorkbookApplication &excel, Workbook &book,
          const Recordset &declaration)
{
    return ExportForm(printer, excel, book, declaration).fill();
}

void setToday(const QDate &date)
{
    fixedToday() = date;
}

} // namespace LayoutSixtyExport
