#include "LayoutSixtyImport.h"

#include "AnnexLayout.h"
#include "FormTexts.h"
#include "OfficialFormSteps.h"

#include "common/Convert2Unicode.h"
#include "common/Function.h"
#include "common/GetDetailByKeyPro.h"
#include "common/GlobalState.h"
#include "common/PrintTKPro.h"
#include "common/TablePro.h"
#include "platform/core/Error.h"
#include "platform/data/Recordset.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookPageBreaks.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <optional>
#include <vector>

using namespace FormTexts;

namespace LayoutSixtyImport {

namespace {

// Lines in their numbers' order, unnumbered first, ties as stored.
const QString kGoodsSql = QStringLiteral(
    "SELECT TCVN2Unicode(MA_NPL_SP) AS MA_NPL_SP, TCVN2Unicode(TEN_HANG) AS TEN_HANG, MA_HANGKB, NUOC_XX, "
    "CHE_DO_UU_DAI, MA_DVT, LUONG, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, THUE_XNK, TS_XNK_TD, TS_TTDB, "
    "THUE_TTDB, TS_TTDB_TD, TS_MT, THUE_MT, TS_MT_TD, TS_VAT, THUE_VAT, TYLE_THUKHAC, TRIGIA_THUKHAC "
    "FROM DHANGMDDK WHERE _DToKhaiMDID = ? "
    "ORDER BY CASE WHEN STTHANG IS NULL THEN 0 ELSE 1 END, STTHANG, DHangMDDKID");

const QString kContainersSql
    = QStringLiteral("SELECT Container_No, Seal_No, LUONG, TR_LUONG, TR_LUONG_NET, DIA_DIEM_DONG_HANG "
                     "FROM DVAN_DON_CHI_TIET WHERE DVan_DonID = ? ORDER BY DVan_Don_Chi_TietID");

using GoodsLine = OfficialFormSteps::ImportGoodsLine;
using OfficialFormSteps::Container;

std::vector<GoodsLine> readGoods(qint64 key)
{
    return OfficialFormSteps::readImportGoods(kGoodsSql, key, QStringLiteral("LayoutSixtyImport"));
}

std::vector<Container> readContainers(qint64 billOfLading)
{
    return OfficialFormSteps::readContainersOrThrow(kContainersSql, billOfLading,
                                                    QStringLiteral("LayoutSixtyImport"));
}

// The boxed codes of the header, all in column G of the form.
void putBoxed(WorkbookSheet &sheet, qint32 row, const QString &code)
{
    OfficialFormFrame::fillBox(sheet, QStringLiteral("G"), row, code);
}

class Writer
{
public:
    Writer(WorkbookApplication &excel, const QList<WorkbookSheet *> &sheets, const Recordset &tk,
           const Inputs &inputs)
        : m_excel(excel)
        , m_sheets(sheets)
        , m_tk(tk)
        , m_inputs(inputs)
        , m_thongTu(thongTuHolds(tk.value(QStringLiteral("THONG_TU"))))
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
    // One box of the active sheet.
    void put(const QString &address, const QVariant &value) { m_excel.Range(address).setValue(value); }
    void put(const AnnexLayout::Cell &cell, const QVariant &value) { put(cell.address(), value); }
    void put(const char *column, qint32 row, const QVariant &value)
    {
        put(QString::fromLatin1(column) + QString::number(row), value);
    }

    void writeHeader();
    void writeTotals();
    void writeWeightsAndPackages();
    void writeFirstSheetLine();
    void writeFirstSheetContainers();
    void writeAnnexNote();
    void writeAnnexGoods();
    void writeAnnexContainers();
    void writeList();
    void writePageHeaders(qint32 sheetPosition);
    QVariant headerValue(AnnexLayout::HeaderValue value, qint32 page);

    WorkbookApplication &m_excel;
    const QList<WorkbookSheet *> &m_sheets;
    const Recordset &m_tk;
    const Inputs &m_inputs;
    const bool m_thongTu;
    std::vector<GoodsLine> m_goods;
    std::vector<Container> m_containers;
    TaxTotals m_totals;
    AnnexLayout::Arrangement m_layout;
    CatalogueNames m_names;
    std::optional<OfficialFormSteps::HeaderPlaces> m_places;
};

void Writer::run()
{
    const qint64 key = m_tk.value(QStringLiteral("_DToKhaiMDID")).toLongLong();
    m_goods = readGoods(key);
    m_containers = readContainers(qint64(checkNumber(v("DVan_DonID"))));
    m_layout = AnnexLayout::arrange(AnnexLayout::Form::ImportSixty, qint32(m_goods.size()),
                                    qint32(m_containers.size()));

    activate(AnnexLayout::kFirstSheet);
    writeHeader();
    writeTotals();
    writeWeightsAndPackages();
    put("AC", 8, m_layout.annexCount);
    if (!m_layout.goodsOnAnnex && !m_goods.empty()) {
        writeFirstSheetLine();
    }
    writeFirstSheetContainers();
    if (m_layout.goodsOnAnnex) {
        writeAnnexNote();
    }
    put("C", 40, containerSizesText(v("SO_CONTAINER"), v("SO_CONTAINER40"), v("SO_CONTAINER45")));

    if (m_layout.goodsOnAnnex || m_layout.containersOnAnnex) {
        // The further pages first: they do not overlap, and every value goes on its page after.
        OfficialFormSteps::pastePages(m_layout, sheetAt(), nullptr);
        activate(AnnexLayout::kAnnexSheet);
        writePageHeaders(AnnexLayout::kAnnexSheet);
        writeAnnexGoods();
        writeAnnexContainers();
        OfficialFormSteps::addBreaks(m_layout, sheetAt());
        if (m_layout.listPages > 0) {
            activate(AnnexLayout::kListSheet);
            writePageHeaders(AnnexLayout::kListSheet);
            writeList();
        }
    }
    for (const qint32 hidden : m_layout.hiddenSheets) {
        sheet(hidden).setVisible(false);
    }
    activate(AnnexLayout::kFirstSheet);
}

void Writer::writeHeader()
{
    WorkbookSheet &form = sheet(AnnexLayout::kFirstSheet);
    const GlobalState &g = Global::state();
    put("B", 48, channelText(v("PLUONG"), v("HuongDanPL")));
    put("B", 49, guidanceText(v("HuongDanPL")));
    put("F", 3, TCVN3ToUnicodeTrim(GetTenCucHQ(plain(v("Ma_HQ")))));
    put("B", 6, m_names.name(Catalogue::Offices, v("Ma_HQ")));
    put("B", 8, m_names.name(Catalogue::BorderGates, v("MA_CK")));
    put("Q", 6, plain(v("_SOTN")));
    put("Q", 8, dateTime(v("_NGAYTN")));
    put("AA", 5, v("SOTK"));
    put("Y", 7, dateTime(v("NGAY_DK")));
    putBoxed(form, 16, g.Key_MADNCurr);
    put("B", 14, name(v("_TEN_DV_L1")));
    const Parties who = parties(PartyRule::LayoutSixty, {g.Key_MADNCurr, g.Key_MADN, g.LaDaiLy}, v("MA_DVUT"),
                                v("MA_DVKT"));
    if (who.entrusting) {
        putBoxed(form, 19, text(v("MA_DVUT")));
        put("B", 18, name(v("_TEN_DVUT")));
    }
    if (who.agent) {
        putBoxed(form, 22, text(v("MA_DVKT")));
        put("F", 20, name(v("_TEN_DVKT")));
    }
    put("T", 9, v("MA_LH"));
    put("X", 9, m_names.name(Catalogue::DeclarationTypes, v("MA_LH")));
    put("X", 12, text(v("So_GP")));
    put("AA", 13, date(v("Ngay_GP")));
    put("AA", 14, date(v("Ngay_HHGP")));
    put("AE", 12, text(v("So_HD")));
    put("AH", 13, date(v("Ngay_HD")));
    put("AH", 14, date(v("Ngay_HHHD")));
    put("B", 10, name(v("DV_DT")));
    putBoxed(form, 12, text(v("_DV_DT_L2")));
    put("R", 12, text(v("SO_HDTM")));
    put("R", 14, date(v("NGAY_HDTM")));
    put("R", 17, text(v("VAN_DON")));
    put("R", 18, date(v("NGAY_VANDON")));
    put("AJ", 19, text(v("NUOC_XK")));
    put("AE", 20, m_names.name(Catalogue::Countries, v("NUOC_XK")));
    put("X", 17, text(v("CANGNN")));
    put("AI", 16, v("MA_CK"));
    put("AE", 17, m_names.name(Catalogue::BorderGates, v("MA_CK")));
    put("V", 19, m_names.name(Catalogue::TransportModes, v("MA_PTVT")));
    put("T", 20,
        transportText(TransportRule::LayoutSixty, v("TEN_PTVT"),
                      m_names.stored(Catalogue::BillsOfLading, qint64(checkNumber(v("DVan_DonID"))))));
    put("AB", 19, date(v("NGAYDEN")));
    put("W", 21, text(v("MA_GH")));
    put("W", 22, text(v("Ma_NT")));
    put("AG", 21, text(v("MA_PTTT")));
    put("AE", 22, number(v("TYGIA_VND"), 4));
    put("Y", 43, dateLine(m_inputs.today));
    put("B", 54, longNote(v("DeXuatKhac")));
    put("C", 26, insuranceFreightText(v("Phi_BH"), v("Phi_VC")));
    if (m_inputs.programCode == QLatin1String("CT")) {
        put("B", 41, contractText(ContractKind::Delivery, v("SO_HD_CT"), v("NGAY_HD_CT"), v("NGAY_HHHD_CT")));
        put("B", 54,
            deliveryText(v("MA_NGUOI_CHI_DINH_CT"), v("TEN_NGUOI_CHI_DINH_CT"), v("DIA_DIEM_GIAO_HANG"),
                         v("NGAY_GIAO_HANG"), v("DeXuatKhac")));
    }
}

void Writer::writeTotals()
{
    for (const GoodsLine &line : m_goods) {
        addToTotals(m_totals, line.taxes, TotalsRule::LayoutSixty);
    }
    put("L", 32, number(m_totals.all(), 0));
    put("E", 33, TCVN3ToUnicodeTrim(SpellVN(m_totals.all())));
    put("AE", 26, number(m_totals.declared));
}

void Writer::writeWeightsAndPackages()
{
    put("V", 40, weightText(v("TR_LUONG"), v("_TR_LUONG_Net")));
    put("O", 40, number(v("SO_KIEN")));
}

void Writer::writeFirstSheetLine()
{
    const GoodsLine &line = m_goods.front();
    static constexpr OfficialFormSteps::ImportLineColumns columns{
        "R", "U", "X", "Z", "AC", "AE", "AH", std::nullopt, "L", "X", "AC", nullptr};
    OfficialFormSteps::writeImportLine(sheet(AnnexLayout::kFirstSheet), line, m_layout.goods.constFirst(),
                                       columns, importTaxRowsSixty(line.taxes, m_thongTu),
                                       m_inputs.programCode, m_names);
}

void Writer::writeFirstSheetContainers()
{
    if (m_layout.containersOnAnnex) {
        put("C", 36, containerAnnexNote());
        return;
    }
    for (std::size_t k = 0; k < m_containers.size(); ++k) {
        const Container &c = m_containers[k];
        const AnnexLayout::ContainerPlace &place = m_layout.containers.at(qsizetype(k));
        const qint32 r = place.firstSheetRow;
        put("B", r, place.number);
        put("C", r, containerSealText(c.Container_No, c.Seal_No));
        put("L", r, number(c.LUONG));
        put("T", r, containerWeightText(c.TR_LUONG, c.TR_LUONG_NET, true));
        put("AC", r, text(c.DIA_DIEM_DONG_HANG));
    }
}

void Writer::writeAnnexNote()
{
    put("C", 24, goodsAnnexNote());
    // The amount boxes of the one line's four tax rows hold the declaration's totals.
    constexpr qint32 firstTaxRow = 28;
    const QStringList totals = perTaxTotals(m_totals, m_thongTu);
    for (qint32 slot = 0; slot < totals.size(); ++slot) {
        put("AC", firstTaxRow + slot, totals.at(slot));
    }
}

QVariant Writer::headerValue(AnnexLayout::HeaderValue value, qint32 page)
{
    if (!m_places) {
        m_places = OfficialFormSteps::HeaderPlaces{m_names.name(Catalogue::Offices, v("Ma_HQ")),
                                                   m_names.name(Catalogue::Offices, v("Ma_HQ")),
                                                   m_names.name(Catalogue::Offices, v("Ma_HQ_CK")),
                                                   m_names.name(Catalogue::BorderGates, v("MA_CK"))};
    }
    return OfficialFormSteps::headerValue(value, page, *m_places, m_tk, m_inputs.today);
}

void Writer::writePageHeaders(qint32 sheetPosition)
{
    OfficialFormSteps::writeHeaders(
        m_layout, sheetAt(),
        [this](AnnexLayout::HeaderValue value, qint32 page) { return headerValue(value, page); },
        sheetPosition);
}

void Writer::writeAnnexGoods()
{
    if (!m_layout.goodsOnAnnex) {
        return;
    }
    static constexpr OfficialFormSteps::ImportLineColumns columns{"P",  "S",          "U", "X", "AA", "AC",
                                                                  "AE", std::nullopt, "L", "U", "AA", "AA"};
    for (std::size_t k = 0; k < m_goods.size(); ++k) {
        const GoodsLine &line = m_goods[k];
        OfficialFormSteps::writeImportLine(
            sheet(AnnexLayout::kAnnexSheet), line, m_layout.goods.at(qsizetype(k)), columns,
            importTaxRowsSixty(line.taxes, m_thongTu), m_inputs.programCode, m_names);
    }
}

// The container annex shows the weights as stored, two blanks before each "kg".
QString annexWeightText(const Container &c)
{
    if (c.TR_LUONG.isNull() && c.TR_LUONG_NET.isNull()) {
        return {};
    }
    return plain(c.TR_LUONG) + QStringLiteral("  kg/") + plain(c.TR_LUONG_NET) + QStringLiteral("  kg");
}

void Writer::writeAnnexContainers()
{
    if (!m_layout.containersOnAnnex) {
        return;
    }
    for (std::size_t k = 0; k < m_containers.size(); ++k) {
        const Container &c = m_containers[k];
        const AnnexLayout::ContainerPlace &place = m_layout.containers.at(qsizetype(k));
        const qint32 r = place.annexRow;
        put("B", r, place.number);
        put("C", r, containerSealText(c.Container_No, c.Seal_No));
        put("L", r, plain(c.LUONG));
        put("T", r, annexWeightText(c));
        put("AB", r, text(c.DIA_DIEM_DONG_HANG));
    }
    for (const AnnexLayout::PageTotal &total : m_layout.totals) {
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
        for (const AnnexLayout::TotalCell &cell : total.cells) {
            if (cell.sum == AnnexLayout::PageSum::ContainerQuantity) {
                put(cell.cell, quantity);
            } else if (cell.sum == AnnexLayout::PageSum::ContainerWeights) {
                put(cell.cell, pageWeightText(gross, net));
            }
        }
    }
}

void Writer::writeList()
{
    for (std::size_t k = 0; k < m_containers.size(); ++k) {
        const Container &c = m_containers[k];
        const AnnexLayout::ContainerPlace &place = m_layout.containers.at(qsizetype(k));
        if (place.listPage == 0) {
            continue;
        }
        put("B", place.listRow, place.number);
        put("D", place.listRow, text(c.Container_No));
        put("L", place.listRow, text(c.Seal_No));
    }
}

} // namespace

void fill(WorkbookApplication &excel, const QList<WorkbookSheet *> &sheets, const Recordset &declaration,
          const Inputs &inputs)
{
    Writer(excel, sheets, declaration, inputs).run();
}

OfficialFormFrame::Fill filling(const QString &programCode)
{
    return [programCode](OfficialFormFrame::Print &print) {
        fill(print.excel, print.sheets, print.declaration, {programCode, QDate::currentDate()});
        return true;
    };
}

} // namespace LayoutSixtyImport
