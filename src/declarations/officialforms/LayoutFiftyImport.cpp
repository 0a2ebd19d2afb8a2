#include "LayoutFiftyImport.h"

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

namespace LayoutFiftyImport {

namespace {

// Lines in their numbers' order, unnumbered first, ties as stored.
const QString kGoodsSql = QStringLiteral(
    "SELECT TCVN2Unicode(MA_NPL_SP) AS MA_NPL_SP, TCVN2Unicode(TEN_HANG) AS TEN_HANG, MA_HANGKB, NUOC_XX, "
    "MA_DVT, LUONG, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, THUE_XNK, TS_TTDB, THUE_TTDB, TS_VAT, THUE_VAT, "
    "TYLE_THUKHAC, TRIGIA_THUKHAC "
    "FROM DHANGMDDK WHERE _DToKhaiMDID = ? "
    "ORDER BY CASE WHEN STTHANG IS NULL THEN 0 ELSE 1 END, STTHANG, DHangMDDKID");

const QString kContainersSql = QStringLiteral("SELECT Container_No, Seal_No FROM DVAN_DON_CHI_TIET "
                                              "WHERE DVan_DonID = ? ORDER BY DVan_Don_Chi_TietID");

using GoodsLine = OfficialFormSteps::ImportGoodsLine;
using OfficialFormSteps::Container;

std::vector<GoodsLine> readGoods(qint64 key)
{
    return OfficialFormSteps::readImportGoods(kGoodsSql, key, QStringLiteral("LayoutFiftyImport"));
}

std::vector<Container> readContainers(qint64 billOfLading)
{
    return OfficialFormSteps::readContainersOrThrow(kContainersSql, billOfLading,
                                                    QStringLiteral("LayoutFiftyImport"));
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
    {}

    void run();

private:
    QVariant v(const char *column) const { return m_tk.value(QString::fromLatin1(column)); }
    WorkbookSheet &sheet(qint32 position) const { return *m_sheets.at(position - 1); }
    OfficialFormSteps::SheetAt sheetAt() const
    {
        return [this](qint32 position) -> WorkbookSheet & { return sheet(position); };
    }
    // One box of the active sheet, typed in: a stored text beginning with "=" stays text.
    void put(const QString &address, const QVariant &value) { m_excel.Range(address).setValue(value); }
    void put(const AnnexLayout::Cell &cell, const QVariant &value) { put(cell.address(), value); }
    void put(const char *column, qint32 row, const QVariant &value)
    {
        put(QString::fromLatin1(column) + QString::number(row), value);
    }

    void writeHeader();
    void writeTotals();
    void writeFirstSheetLine();
    void writeFirstSheetContainers();
    void writeAnnex();
    void writeAnnexGoods();
    void writeAnnexContainers();
    QVariant headerValue(AnnexLayout::HeaderValue value, qint32 page);

    WorkbookApplication &m_excel;
    const QList<WorkbookSheet *> &m_sheets;
    const Recordset &m_tk;
    const Inputs &m_inputs;
    std::vector<GoodsLine> m_goods;
    std::vector<Container> m_containers;
    AnnexLayout::Arrangement m_layout;
    CatalogueNames m_names;
    std::optional<OfficialFormSteps::HeaderPlaces> m_places;
};

void Writer::run()
{
    const qint64 key = m_tk.value(QStringLiteral("_DToKhaiMDID")).toLongLong();
    m_goods = readGoods(key);
    m_containers = readContainers(qint64(checkNumber(v("DVan_DonID"))));
    m_layout = AnnexLayout::arrange(AnnexLayout::Form::ImportFifty, qint32(m_goods.size()),
                                    qint32(m_containers.size()));

    sheet(AnnexLayout::kFirstSheet).Activate();
    writeHeader();
    writeTotals();
    put("AC", 8, m_layout.annexCount);
    if (!m_layout.goodsOnAnnex && !m_goods.empty()) {
        writeFirstSheetLine();
    }
    writeFirstSheetContainers();
    if (m_layout.goodsOnAnnex) {
        put("C", 24, goodsAnnexNote());
    }
    put("B", 33, packagesAndWeights(v("SO_KIEN"), v("TR_LUONG"), v("_TR_LUONG_NET")));
    writeAnnex();
}

void Writer::writeHeader()
{
    const GlobalState &g = Global::state();
    put("T", 3, QString());
    put("F", 3, TCVN3ToUnicodeTrim(GetTenCucHQ(plain(v("Ma_HQ")))));
    put("B", 6, m_names.name(Catalogue::Offices, v("Ma_HQ")));
    put("B", 8, m_names.name(Catalogue::Offices, v("Ma_HQ_CK")));
    put("AA", 5, v("SOTK"));
    put("Y", 7, dateTime(v("NGAY_DK")));
    OfficialFormFrame::fillBox(sheet(AnnexLayout::kFirstSheet), QStringLiteral("G"), 15, g.Key_MADNCurr);
    put("B", 13, name(v("_TEN_DV_L1")));
    const Parties who = parties(PartyRule::LayoutFifty, {g.Key_MADNCurr, g.Key_MADN, g.LaDaiLy}, v("MA_DVUT"),
                                v("MA_DVKT"));
    if (who.entrusting) {
        put("G", 18, text(v("MA_DVUT")));
        put("B", 17, name(v("_TEN_DVUT")));
    }
    if (who.agent) {
        // The agent's code as stored, only converted.
        put("G", 21, asReturned(plain(v("MA_DVKT"))));
        put("B", 20, name(v("_TEN_DVKT")));
    }
    put("T", 9, v("MA_LH"));
    put("X", 9, m_names.name(Catalogue::DeclarationTypes, v("MA_LH")));
    put("X", 11, text(v("So_GP")));
    put("AA", 12, date(v("Ngay_GP")));
    put("AA", 13, date(v("Ngay_HHGP")));
    put("AE", 11, text(v("So_HD")));
    put("AH", 12, date(v("Ngay_HD")));
    put("AH", 13, date(v("Ngay_HHHD")));
    put("B", 10, name(v("DV_DT")));
    put("R", 11, text(v("SO_HDTM")));
    put("R", 13, date(v("NGAY_HDTM")));
    put("R", 16, text(v("VAN_DON")));
    put("R", 17, date(v("NGAY_VANDON")));
    put("AJ", 18, text(v("NUOC_XK")));
    put("AE", 19, m_names.name(Catalogue::Countries, v("NUOC_XK")));
    put("X", 16, text(v("CANGNN")));
    put("AI", 15, v("MA_CK"));
    put("AE", 16, m_names.name(Catalogue::BorderGates, v("MA_CK")));
    put("W", 18, m_names.name(Catalogue::TransportModes, v("MA_PTVT")));
    put("T", 19,
        transportText(TransportRule::LayoutFifty, v("TEN_PTVT"),
                      m_names.stored(Catalogue::BillsOfLading, qint64(checkNumber(v("DVAN_DONID"))))));
    put("AB", 18, date(v("NGAYDEN")));
    put("W", 20, text(v("MA_GH")));
    put("W", 21, text(v("Ma_NT")));
    put("AG", 20, text(v("MA_PTTT")));
    put("AE", 21, number(v("TYGIA_VND"), 4));
    put("Y", 42, dateLine(m_inputs.today));
    put("B", 53, longNote(v("DeXuatKhac")));
    if (m_inputs.programCode == QLatin1String("CT")) {
        put("B", 41, contractText(ContractKind::Delivery, v("SO_HD_CT"), v("NGAY_HD_CT"), v("NGAY_HHHD_CT")));
        put("B", 53,
            deliveryText(v("MA_NGUOI_CHI_DINH_CT"), v("TEN_NGUOI_CHI_DINH_CT"), v("DIA_DIEM_GIAO_HANG"),
                         v("NGAY_GIAO_HANG"), v("DeXuatKhac")));
    }
}

void Writer::writeTotals()
{
    TaxTotals totals;
    for (const GoodsLine &line : m_goods) {
        addToTotals(totals, line.taxes, TotalsRule::LayoutFifty);
    }
    put("L", 31, number(totals.all(), 0));
    put("E", 32, TCVN3ToUnicodeTrim(SpellVN(totals.all())));
}

void Writer::writeFirstSheetLine()
{
    const GoodsLine &line = m_goods.front();
    static constexpr OfficialFormSteps::ImportLineColumns columns{"R",  "U", nullptr, "Z", "AC", "AE",
                                                                  "AH", 4,   "N",     "V", "Z",  nullptr};
    OfficialFormSteps::writeImportLine(sheet(AnnexLayout::kFirstSheet), line, m_layout.goods.constFirst(),
                                       columns, importTaxRowsFifty(line.taxes), m_inputs.programCode,
                                       m_names);
}

void Writer::writeFirstSheetContainers()
{
    if (m_layout.containersOnAnnex) {
        put("C", 36, containerAnnexNote());
        return;
    }
    for (std::size_t k = 0; k < m_containers.size(); ++k) {
        const AnnexLayout::ContainerPlace &place = m_layout.containers.at(qsizetype(k));
        put("B", place.firstSheetRow, place.number);
        put("C", place.firstSheetRow,
            containerSealText(m_containers[k].Container_No, m_containers[k].Seal_No));
    }
}

QVariant Writer::headerValue(AnnexLayout::HeaderValue value, qint32 page)
{
    if (!m_places) {
        m_places = OfficialFormSteps::HeaderPlaces{TCVN3ToUnicodeTrim(Global::state().TenHQ),
                                                   m_names.name(Catalogue::Offices, v("Ma_HQ")),
                                                   m_names.name(Catalogue::Offices, v("Ma_HQ_CK")),
                                                   m_names.name(Catalogue::BorderGates, v("MA_CK"))};
    }
    return OfficialFormSteps::headerValue(value, page, *m_places, m_tk, m_inputs.today);
}

void Writer::writeAnnex()
{
    if (m_layout.goodsOnAnnex || m_layout.containersOnAnnex) {
        // The further pages first: they do not overlap, and every value goes on its page after.
        OfficialFormSteps::pastePages(m_layout, sheetAt(), nullptr);
        sheet(AnnexLayout::kAnnexSheet).Activate();
        OfficialFormSteps::writeHeaders(
            m_layout, sheetAt(),
            [this](AnnexLayout::HeaderValue value, qint32 page) { return headerValue(value, page); });
        writeAnnexGoods();
        writeAnnexContainers();
        OfficialFormSteps::addBreaks(m_layout, sheetAt());
    }
    // With goods alone on the annex the blank page stays visible here: the completion shows it in
    // page-break preview before it hides it.
    const bool blankPageLeft = m_layout.goodsOnAnnex && !m_layout.containersOnAnnex;
    for (const qint32 hidden : m_layout.hiddenSheets) {
        if (!(blankPageLeft && hidden == AnnexLayout::kBlankAnnexPage)) {
            sheet(hidden).setVisible(false);
        }
    }
}

void Writer::writeAnnexGoods()
{
    if (!m_layout.goodsOnAnnex) {
        return;
    }
    static constexpr OfficialFormSteps::ImportLineColumns columns{"P",  "S", nullptr, "X", "AA", "AC",
                                                                  "AE", 4,   "K",     "U", "X",  "X"};
    for (std::size_t k = 0; k < m_goods.size(); ++k) {
        const GoodsLine &line = m_goods[k];
        OfficialFormSteps::writeImportLine(sheet(AnnexLayout::kAnnexSheet), line,
                                           m_layout.goods.at(qsizetype(k)), columns,
                                           importTaxRowsFifty(line.taxes), m_inputs.programCode, m_names);
    }
}

void Writer::writeAnnexContainers()
{
    if (!m_layout.containersOnAnnex) {
        return;
    }
    for (std::size_t k = 0; k < m_containers.size(); ++k) {
        const AnnexLayout::ContainerPlace &place = m_layout.containers.at(qsizetype(k));
        put("B", place.annexRow, place.number);
        put("C", place.annexRow, containerSealText(m_containers[k].Container_No, m_containers[k].Seal_No));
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

} // namespace LayoutFiftyImport
