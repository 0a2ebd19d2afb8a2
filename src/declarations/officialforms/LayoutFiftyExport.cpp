#include "LayoutFiftyExport.h"

#include "AnnexLayout.h"
#include "FormTexts.h"
#include "OfficialFormSteps.h"
#include "clsInTKTQDT50_KD.h"
#include "common/Function.h"
#include "common/GetDetailByKeyPro.h"
#include "common/GlobalState.h"
#include "common/PrintTKPro.h"
#include "common/TablePro.h"
#include "platform/data/Recordset.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookPageBreaks.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <array>
#include <vector>

namespace LayoutFiftyExport {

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
    "MA_HANGKB, NUOC_XX, MA_DVT, DGIA_KB, TRIGIA_KB, TS_XNK, TS_VAT, TYLE_THUKHAC, TS_TTDB "
    "FROM DHANGMDDK WHERE _DToKhaiMDID = ? "
    "ORDER BY CASE WHEN STTHANG IS NULL THEN 0 ELSE 1 END, STTHANG, DHangMDDKID");

const QString kContainersSql = QStringLiteral("SELECT Container_No, Seal_No FROM DVAN_DON_CHI_TIET "
                                              "WHERE DVan_DonID = ? ORDER BY DVan_Don_Chi_TietID ASC");

using GoodsLine = OfficialFormSteps::ExportGoodsLine;
using OfficialFormSteps::Container;
using OfficialFormSteps::put;

class ExportForm
{
public:
    ExportForm(clsInTKTQDT50_KD &printer, OfficialFormFrame::Print &print)
        : m_printer(printer)
        , m_print(print)
        , m_row(print.declaration)
        , m_code(printer.KEY_CHUONG_TRINH)
        , m_today(today())
    {}

    bool fill()
    {
        sheet(Annex::kFirstSheet).Activate();
        headerBoxes();
        if (!OfficialFormSteps::readExportGoods(kGoodsSql, column("_DToKhaiMDID"), m_goods)) {
            return false;
        }
        totals();
        if (!OfficialFormSteps::readContainers(
                kContainersSql, OfficialFormSteps::wholeBill(column("DVan_DonID")), m_containers)) {
            return false;
        }
        m_layout
            = Annex::arrange(Annex::Form::ExportFifty, qint32(m_goods.size()), qint32(m_containers.size()));
        put(sheet(1), QStringLiteral("AC8"), m_layout.annexCount);
        firstSheetGoods();
        firstSheetContainers();
        if (m_layout.goodsOnAnnex) {
            put(sheet(1), QStringLiteral("C24"), goodsAnnexNote());
        }
        put(sheet(1), QStringLiteral("B39"),
            packagesAndWeights(column("SO_KIEN"), column("TR_LUONG"), column("_TR_LUONG_NET")));

        if (!m_layout.goodsOnAnnex && !m_layout.containersOnAnnex) {
            sheet(Annex::kAnnexSheet).setVisible(false);
            sheet(Annex::kBlankAnnexPage).setVisible(false);
            return true;
        }
        pages();
        annexGoods();
        annexContainers();
        headers();
        breaks();
        // The blank page goes once the containers are listed; the completion hides it anyway.
        if (m_layout.containersOnAnnex) {
            sheet(Annex::kBlankAnnexPage).setVisible(false);
        }
        return true;
    }

private:
    WorkbookSheet &sheet(qint32 position) const { return m_print.sheet(position); }
    QVariant column(const char *name) const { return m_row.value(QLatin1String(name)); }

    void headerBoxes()
    {
        WorkbookSheet &form = sheet(1);
        const GlobalState &state = Global::state();
        put(form, QStringLiteral("U3"), QString());
        put(form, QStringLiteral("G3"), text(GetTenCucHQ(plain(column("Ma_HQ")))));
        m_office = m_names.name(Catalogue::Offices, column("Ma_HQ"));
        m_entryOffice = m_names.name(Catalogue::Offices, column("Ma_HQ_CK"));
        put(form, QStringLiteral("B6"), m_office);
        put(form, QStringLiteral("B8"), m_entryOffice);
        put(form, QStringLiteral("AA5"), column("SOTK"));
        put(form, QStringLiteral("X7"), dateTime(column("NGAY_DK")));
        put(form, QStringLiteral("B14"), partnerText(m_code, column("DV_DT"), column("MA_MID")));
        const Parties who
            = parties(PartyRule::LayoutFifty, {state.Key_MADNCurr, state.Key_MADN, state.LaDaiLy},
                      column("MA_DVUT"), column("MA_DVKT"));
        if (who.entrusting) {
            put(form, QStringLiteral("G18"), text(column("MA_DVUT")));
            put(form, QStringLiteral("B17"), name(column("_TEN_DVUT")));
        }
        if (who.agent) {
            put(form, QStringLiteral("G21"), plain(column("MA_DVKT")));
            put(form, QStringLiteral("B20"), name(column("_TEN_DVKT")));
        }
        put(form, QStringLiteral("U9"), column("MA_LH"));
        put(form, QStringLiteral("X9"), m_names.name(Catalogue::DeclarationTypes, column("MA_LH")));
        put(form, QStringLiteral("V10"), text(column("So_GP")));
        put(form, QStringLiteral("V11"), date(column("Ngay_GP")));
        put(form, QStringLiteral("V12"), date(column("Ngay_HHGP")));
        put(form, QStringLiteral("AD10"), text(column("So_HD")));
        put(form, QStringLiteral("AD11"), date(column("Ngay_HD")));
        put(form, QStringLiteral("AD12"), date(column("Ngay_HHHD")));
        m_printer.FillMDN(QStringLiteral("G"), 12, state.Key_MADNCurr, form);
        put(form, QStringLiteral("B10"), name(column("_TEN_DV_L1")));
        put(form, QStringLiteral("S14"), text(column("SO_HDTM")));
        put(form, QStringLiteral("S15"), date(column("NGAY_HDTM")));
        put(form, QStringLiteral("X16"), text(column("NUOC_NK")));
        put(form, QStringLiteral("R17"), m_names.name(Catalogue::Countries, column("NUOC_NK")));
        put(form, QStringLiteral("AF13"), column("MA_CK"));
        put(form, QStringLiteral("AA14"), m_names.name(Catalogue::BorderGates, column("MA_CK")));
        put(form, QStringLiteral("X20"), text(column("MA_GH")));
        put(form, QStringLiteral("X21"), text(column("Ma_NT")));
        put(form, QStringLiteral("AF20"), text(column("MA_PTTT")));
        put(form, QStringLiteral("AD21"), number(column("TYGIA_VND"), 4));
        put(form, QStringLiteral("Y48"), dateLine(m_today));
        put(form, QStringLiteral("B57"), longNote(column("DeXuatKhac")));
        if (m_code == QLatin1String("CT")) {
            put(form, QStringLiteral("B47"),
                contractText(ContractKind::Receiving, column("SO_HD_CT"), column("NGAY_HD_CT"),
                             column("NGAY_HHHD_CT")));
            put(form, QStringLiteral("B57"),
                deliveryText(column("MA_NGUOI_CHI_DINH_CT"), column("TEN_NGUOI_CHI_DINH_CT"),
                             column("DIA_DIEM_GIAO_HANG"), column("NGAY_GIAO_HANG"), column("DeXuatKhac")));
        }
    }

    void totals()
    {
        TaxTotals sums;
        for (const GoodsLine &line : m_goods) {
            addToTotals(sums, line.tax, TotalsRule::LayoutFifty);
        }
        const double all = sums.dutyAndOther();
        WorkbookSheet &form = sheet(1);
        put(form, QStringLiteral("M36"), number(sums.duty, 0));
        put(form, QStringLiteral("AC36"), number(sums.other, 0));
        put(form, QStringLiteral("O37"), number(all, 0));
        put(form, QStringLiteral("D38"), text(SpellVN(all)));
        put(form, QStringLiteral("AG30"), number(sums.declared));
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
        static constexpr OfficialFormSteps::ExportLineColumns columns{"S", "V", "Y", "AB", "AD", "AG",
                                                                      4,   "I", "M", "T",  "Z",  "AC"};
        for (size_t k = 0; k < m_goods.size(); ++k) {
            const GoodsLine &line = m_goods[k];
            writeLine(form, line, m_layout.goods.at(qsizetype(k)), columns,
                      exportTaxRow(line.tax, {.dutyAlways = true}));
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
                                                 &Annex::ContainerPlace::firstSheetRow, {});
    }

    // Every further page pasted first: the pages do not overlap, and the values go on after.
    void pages()
    {
        OfficialFormSteps::pastePages(m_layout, sheetAt(), &m_print.excel);
        sheet(Annex::kAnnexSheet).Activate();
    }

    void annexGoods()
    {
        if (!m_layout.goodsOnAnnex) {
            return;
        }
        WorkbookSheet &annex = sheet(Annex::kAnnexSheet);
        static constexpr OfficialFormSteps::ExportLineColumns columns{"P", "S", "V", "Y", "AB", "AE",
                                                                      4,   "I", "N", "T", "Y",  "AB"};
        for (size_t k = 0; k < m_goods.size(); ++k) {
            const GoodsLine &line = m_goods[k];
            // The annex rounds the other charges' base, the first sheet does not.
            writeLine(annex, line, m_layout.goods.at(qsizetype(k)), columns,
                      exportTaxRow(line.tax, {.dutyAlways = true, .otherBaseDecimals = 0}));
        }
        for (const Annex::PageTotal &total : m_layout.totals) {
            if (total.containers) {
                continue;
            }
            TaxTotals sums;
            for (qint32 k = total.first; k < total.first + total.count; ++k) {
                addToTotals(sums, m_goods[size_t(k)].tax, TotalsRule::LayoutFifty);
            }
            for (const Annex::TotalCell &cell : total.cells) {
                switch (cell.sum) {
                case Annex::PageSum::DeclaredValue:
                    put(annex, cell.cell.address(), number(sums.declared, 0));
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
        if (!m_layout.containersOnAnnex) {
            return;
        }
        WorkbookSheet &annex = sheet(Annex::kAnnexSheet);
        OfficialFormSteps::writeExportContainers(annex, m_layout, m_containers,
                                                 &Annex::ContainerPlace::annexRow, {});
    }

    OfficialFormSteps::SheetAt sheetAt() const
    {
        return [this](qint32 position) -> WorkbookSheet & { return sheet(position); };
    }

    void headers()
    {
        const OfficialFormSteps::HeaderPlaces places{m_office, m_office, m_entryOffice, m_entryOffice};
        OfficialFormSteps::writeHeaders(m_layout, sheetAt(), [&](Annex::HeaderValue value, qint32 page) {
            return OfficialFormSteps::headerValue(value, page, places, m_row, m_today);
        });
    }

    void breaks() { OfficialFormSteps::addBreaks(m_layout, sheetAt()); }

    clsInTKTQDT50_KD &m_printer;
    OfficialFormFrame::Print &m_print;
    const Recordset &m_row;
    const QString m_code;
    const QDate m_today;
    CatalogueNames m_names;
    std::vector<GoodsLine> m_goods;
    std::vector<Container> m_containers;
    Annex::Arrangement m_layout;
    QString m_office;
    QString m_entryOffice;
};

} // namespace

OfficialFormFrame::Fill filling(clsInTKTQDT50_KD &printer)
{
    return [&printer](OfficialFormFrame::Print &print) { return ExportForm(printer, print).fill(); };
}

void setToday(const QDate &date)
{
    fixedToday() = date;
}

} // namespace LayoutFiftyExport
