#include "LayoutSixtyImport.h"

#include "AnnexLayout.h"
#include "FormTexts.h"

#include "common/Convert2Unicode.h"
#include "common/Function.h"
#include "common/GetDetailByKeyPro.h"
#include "common/GlobalState.h"
#include "common/PrintTKPro.h"
#include "common/TablePro.h"
#include "common/mdFormatNumber.h"
#include "platform/core/Error.h"
#include "platform/data/Recordset.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookPageBreaks.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <vector>

using namespace FormTexts;

namespace LayoutSixtyImport {

namespace {

// The names of country, regime and unit come with the lines, so a long declaration asks the
// database once. Lines in their numbers' order, unnumbered first, ties as stored.
const QString kGoodsSql = QStringLiteral(
    "SELECT TCVN2Unicode(a.MA_NPL_SP) AS MA_NPL_SP, TCVN2Unicode(a.TEN_HANG) AS TEN_HANG, a.MA_HANGKB, "
    "n.TEN_NUOC, o.TEN_LOAI_CO, u.TEN_DVT, a.LUONG, a.DGIA_KB, a.TRIGIA_KB, a.TRIGIA_TT, a.TS_XNK, "
    "a.THUE_XNK, a.TS_XNK_TD, a.TS_TTDB, a.THUE_TTDB, a.TS_TTDB_TD, a.TS_MT, a.THUE_MT, a.TS_MT_TD, "
    "a.TS_VAT, a.THUE_VAT, a.TYLE_THUKHAC, a.TRIGIA_THUKHAC "
    "FROM DHANGMDDK a LEFT JOIN SNUOC n ON n.MA_NUOC = a.NUOC_XX "
    "LEFT JOIN SLOAI_CO o ON o.MA_LOAI_CO = a.CHE_DO_UU_DAI LEFT JOIN SDVT u ON u.MA_DVT = a.MA_DVT "
    "WHERE a._DToKhaiMDID = ? "
    "ORDER BY CASE WHEN a.STTHANG IS NULL THEN 0 ELSE 1 END, a.STTHANG, a.DHangMDDKID");

const QString kContainersSql
    = QStringLiteral("SELECT Container_No, Seal_No, LUONG, TR_LUONG, TR_LUONG_NET, DIA_DIEM_DONG_HANG "
                     "FROM DVAN_DON_CHI_TIET WHERE DVan_DonID = ? ORDER BY DVan_Don_Chi_TietID");

const QString kVehicleSql = QStringLiteral("SELECT SO_HIEU_PTVT FROM DVAN_DON WHERE DVAN_DONID = ?");

struct GoodsLine
{
    QVariant MA_NPL_SP, TEN_HANG, MA_HANGKB, DGIA_KB;
    QString country, regime, unit; // as the catalogues hold them
    TaxLine taxes;
};

struct Container
{
    QVariant Container_No, Seal_No, LUONG, TR_LUONG, TR_LUONG_NET, DIA_DIEM_DONG_HANG;
};

QString columnText(const Recordset &rs, const char *column)
{
    const QVariant value = rs.value(QString::fromLatin1(column));
    return value.isNull() ? QString() : value.toString();
}

RecordsetPtr open(const QString &sql, const QVariantList &params)
{
    RecordsetPtr rs = OpenRs(sql, params);
    if (!rs) {
        // Already told where it failed; the print ends here.
        throw Error(ErrorNumber::ObjectClosed, QStringLiteral("LayoutSixtyImport"),
                    QStringLiteral("Object was closed."));
    }
    return rs;
}

std::vector<GoodsLine> readGoods(qint64 key)
{
    RecordsetPtr rs = open(kGoodsSql, {key});
    std::vector<GoodsLine> lines;
    lines.reserve(rs->recordCount());
    for (; !rs->eof(); rs->moveNext()) {
        GoodsLine line;
        line.MA_NPL_SP = rs->value(QStringLiteral("MA_NPL_SP"));
        line.TEN_HANG = rs->value(QStringLiteral("TEN_HANG"));
        line.MA_HANGKB = rs->value(QStringLiteral("MA_HANGKB"));
        line.DGIA_KB = rs->value(QStringLiteral("DGIA_KB"));
        line.country = columnText(*rs, "TEN_NUOC");
        line.regime = columnText(*rs, "TEN_LOAI_CO");
        line.unit = columnText(*rs, "TEN_DVT");
        line.taxes = readTaxLine(*rs);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<Container> readContainers(qint64 billOfLading)
{
    RecordsetPtr rs = open(kContainersSql, {billOfLading});
    std::vector<Container> containers;
    containers.reserve(rs->recordCount());
    for (; !rs->eof(); rs->moveNext()) {
        containers.push_back({rs->value(QStringLiteral("Container_No")), rs->value(QStringLiteral("Seal_No")),
                              rs->value(QStringLiteral("LUONG")), rs->value(QStringLiteral("TR_LUONG")),
                              rs->value(QStringLiteral("TR_LUONG_NET")),
                              rs->value(QStringLiteral("DIA_DIEM_DONG_HANG"))});
    }
    return containers;
}

// A catalogue name of the header, converted; a code with no row gives "".
QString catalogueName(const char *table, const char *keyColumn, const char *nameColumn, const QVariant &code)
{
    return TCVN3ToUnicodeTrim(GetValueByKey(QString::fromLatin1(keyColumn), QString::fromLatin1(nameColumn),
                                            QString::fromLatin1(table), plain(code)));
}

QString vehicleNumber(const QVariant &billOfLading)
{
    RecordsetPtr rs = open(kVehicleSql, {qint64(checkNumber(billOfLading))});
    return rs->eof() ? QString() : columnText(*rs, "SO_HIEU_PTVT");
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
    // The page header's names, looked up once.
    QString m_office, m_entryOffice, m_borderGate;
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
        m_office = catalogueName("SHAIQUAN", "ma_HQ", "Ten_HQ", v("Ma_HQ"));
        m_entryOffice = catalogueName("SHAIQUAN", "ma_HQ", "Ten_HQ", v("Ma_HQ_CK"));
        m_borderGate = catalogueName("SCUAKHAU", "Ma_CK", "Ten_CK", v("MA_CK"));
        // The further pages first: they do not overlap, and every value goes on its page after.
        for (const AnnexLayout::PageCopy &copy : m_layout.copies) {
            sheet(copy.fromSheet).Activate();
            sheet(copy.fromSheet).Rows(copy.rows).Copy();
            sheet(copy.toSheet).Activate();
            sheet(copy.toSheet).Range(copy.at.address()).PasteSpecial(xl::PasteAll);
        }
        activate(AnnexLayout::kAnnexSheet);
        writePageHeaders(AnnexLayout::kAnnexSheet);
        writeAnnexGoods();
        writeAnnexContainers();
        for (const AnnexLayout::PageBreak &pageBreak : m_layout.breaks) {
            WorkbookSheet &on = sheet(pageBreak.sheet);
            (pageBreak.horizontal ? on.HPageBreaks() : on.VPageBreaks())
                .Add(on.Range(pageBreak.before.address()));
        }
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
    put("B", 6, catalogueName("SHAIQUAN", "ma_HQ", "Ten_HQ", v("Ma_HQ")));
    put("B", 8, catalogueName("SCUAKHAU", "Ma_CK", "Ten_CK", v("MA_CK")));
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
    put("X", 9, catalogueName("SLHINHMD", "Ma_LH", "Ten_LH", v("MA_LH")));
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
    put("AE", 20, catalogueName("SNUOC", "MA_NUOC", "TEN_NUOC", v("NUOC_XK")));
    put("X", 17, text(v("CANGNN")));
    put("AI", 16, v("MA_CK"));
    put("AE", 17, catalogueName("SCUAKHAU", "Ma_CK", "Ten_CK", v("MA_CK")));
    put("V", 19, catalogueName("SPTVT", "MA_PTVT", "TEN_PTVT", v("MA_PTVT")));
    put("T", 20, transportText(TransportRule::LayoutSixty, v("TEN_PTVT"), vehicleNumber(v("DVan_DonID"))));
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
    const AnnexLayout::GoodsPlace &place = m_layout.goods.constFirst();
    const qint32 r = place.row;
    put("B", r, place.line);
    put("C", r, goodsDescription(m_inputs.programCode, line.MA_NPL_SP, line.TEN_HANG));
    put("R", r, plain(line.MA_HANGKB));
    put("U", r, asReturned(line.country));
    put("X", r, asReturned(line.regime));
    put("Z", r, number(line.taxes.LUONG));
    put("AC", r, asReturned(line.unit));
    put("AE", r, number(line.DGIA_KB));
    put("AH", r, number(line.taxes.TRIGIA_KB));
    for (const TaxRow &row : importTaxRowsSixty(line.taxes, m_thongTu)) {
        put("L", place.taxRow + row.slot, row.base);
        put("X", place.taxRow + row.slot, row.rate);
        put("AC", place.taxRow + row.slot, row.amount);
    }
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
    put("AC", 28, number(m_totals.duty, 0));
    put("AC", 29, number(m_totals.excise, 0));
    put("AC", 30, number(m_totals.environment, 0));
    put("AC", 31, number(m_totals.valueAdded, 0));
    if (m_totals.other > 0 && m_thongTu) {
        put("AC", 30, number(m_totals.other, 0));
    }
}

QVariant Writer::headerValue(AnnexLayout::HeaderValue value, qint32 page)
{
    using V = AnnexLayout::HeaderValue;
    switch (value) {
    case V::Office:
    case V::CurrentOffice:
        return m_office;
    case V::EntryOffice:
        return m_entryOffice;
    case V::BorderGate:
        return m_borderGate;
    case V::PageNumber:
        return page;
    case V::RegisteredAt:
        return dateTime(v("NGAY_DK"));
    case V::DeclarationNumber:
        return v("SOTK");
    case V::TypeCode:
        return v("MA_LH");
    case V::TypeCodeUnicode:
        return text(v("MA_LH"));
    case V::PrintDate:
        return dateLine(m_inputs.today);
    case V::EnterpriseName:
        return TCVN3ToUnicodeTrim(Global::state().Key_TenDNCurr);
    case V::EnterpriseCode:
        return Global::state().Key_MADNCurr;
    }
    return {};
}

void Writer::writePageHeaders(qint32 sheetPosition)
{
    for (const AnnexLayout::PageHeader &header : m_layout.headers) {
        if (header.sheet != sheetPosition) {
            continue;
        }
        for (const AnnexLayout::HeaderCell &cell : header.cells) {
            put(cell.cell, headerValue(cell.value, header.page));
        }
    }
}

void Writer::writeAnnexGoods()
{
    if (!m_layout.goodsOnAnnex) {
        return;
    }
    for (std::size_t k = 0; k < m_goods.size(); ++k) {
        const GoodsLine &line = m_goods[k];
        const AnnexLayout::GoodsPlace &place = m_layout.goods.at(qsizetype(k));
        const qint32 r = place.row;
        put("B", r, place.line);
        put("C", r, goodsDescription(m_inputs.programCode, line.MA_NPL_SP, line.TEN_HANG));
        put("P", r, plain(line.MA_HANGKB));
        put("S", r, asReturned(line.country));
        put("U", r, asReturned(line.regime));
        put("X", r, number(line.taxes.LUONG));
        put("AA", r, asReturned(line.unit));
        put("AC", r, number(line.DGIA_KB));
        put("AE", r, number(line.taxes.TRIGIA_KB));
        for (const TaxRow &row : importTaxRowsSixty(line.taxes, m_thongTu)) {
            put("L", place.taxRow + row.slot, row.base);
            put("U", place.taxRow + row.slot, row.rate);
            put("AA", place.taxRow + row.slot, row.amount);
        }
        put("AA", place.totalRow, lineTaxTotal(line.taxes));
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
