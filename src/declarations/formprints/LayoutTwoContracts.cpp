#include "LayoutTwoExport.h"
#include "LayoutTwoPrinter.h"
#include "clsInTKNHapvaXuat.h"

#include "common/AmountWords.h"
#include "common/Convert2Unicode.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/constants.h"
#include "common/mdFormatNumber.h"
#include "platform/core/Rounding.h"
#include "platform/data/Recordset.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDate>

#include <vector>

using namespace LayoutTwo;

QString clsInTKNHapvaXuat::GetTenCuHQ(qint32 S_DonViHQID)
{
    const auto stop = [](const QString &message) {
        Dialogs::messageBox(message, MsgStyle::Critical | MsgStyle::OkOnly, CommonText::notice);
        return QString();
    };
    const RecordsetPtr office
        = OpenRs(QStringLiteral("SELECT MaDVHQ FROM S_DonViHQ WHERE S_DonViHQID = ?"), {S_DonViHQID});
    if (!office) {
        return {}; // told by OpenRs
    }
    if (office->eof()) {
        return stop(
            QStringLiteral("\u00a7\u00e4c \u00ae\u00acn vi hai quan kh\u00abng th\u00b5nh c\u00abng "));
    }
    // The department is the second and third characters of the office code.
    const QString department = office->value(0).toString().mid(1, 2);
    if (department.size() != 2) {
        return stop(
            QStringLiteral("\u00a7\u00e4c m\u00b7 c\u00f4c  hai quan kh\u00abng th\u00b5nh c\u00abng "));
    }
    const RecordsetPtr cuc
        = OpenRs(QStringLiteral("SELECT TenCHQ FROM S_CucHQ WHERE MaCHQ = ?"), {department});
    if (!cuc) {
        return {};
    }
    if (cuc->eof()) {
        return stop(QStringLiteral("C\u00f4c  hai quan c\u00e3 m\u00b7  ") + department
                    + QStringLiteral(" kh\u00abng c\u00e3"));
    }
    return cuc->value(0).toString();
}

namespace {

constexpr int kImportFirstSheetRows = 3;

const Form kContractImportForm{QStringLiteral("ToKhaiHQ2N"),
                               QStringLiteral("Class:clsInTKNHapvaXuat\\Sub:InTKNKasExcel_MN()\\")};

const QString kDeclarationSql = QStringLiteral("SELECT * FROM ToKhai WHERE ToKhaiID = ?");

// Every line of the declaration is printed: a missing item, unit or country leaves its texts empty,
// and equal lines stay two lines; unnumbered lines first, then by number, equipment first. The country's name comes with the line, so a long declaration
// asks the database once.
const QString kImportLinesSql = QStringLiteral(
    "SELECT 0 AS Kind, l.TBHD_TKID AS HID, i.TenTB AS TenHang, i.MaTB AS MaHang, l.MaHS, "
    "n.MaNuoc AS XuatXu, n.TENNUOC, l.LUONG, u.TenDVT, l.HS, l.DGNT, l.TGNT, l.STT, l.TRIGIA_TT, "
    "l.TS_XNK, l.Thue_XNK, l.TS_VAT, l.Thue_VAT, l.TS_TTDB, l.Thue_TTDB, l.TyLe_ThuKhac, "
    "l.TriGia_ThuKhac, CASE WHEN l.STT IS NULL THEN 0 ELSE 1 END AS Numbered "
    "FROM TBHD_TK l JOIN TK_TT t ON t.TK_TTID = l.TK_TTID "
    "LEFT JOIN ThietBi_HD i ON i.ThietBi_HDID = l.ThietBi_HDID "
    "LEFT JOIN S_DVT u ON u.S_DVTID = i.S_DVTID "
    "LEFT JOIN S_NUOC n ON n.S_NUOCID = i.S_NuocID "
    "WHERE t.ToKhaiID = ? "
    "UNION ALL "
    "SELECT 1, l.NPLHD_TKID, i.TenNPL, i.MaNPL, l.MaHS, l.MaNuoc, "
    "(SELECT MIN(n.TENNUOC) FROM S_NUOC n WHERE n.MaNuoc = l.MaNuoc), l.LUONG, u.TenDVT, l.HS, "
    "l.DGNT, l.TGNT, l.STT, l.TRIGIA_TT, l.TS_XNK, l.Thue_XNK, l.TS_VAT, l.Thue_VAT, l.TS_TTDB, "
    "l.Thue_TTDB, l.TyLe_ThuKhac, l.TriGia_ThuKhac, CASE WHEN l.STT IS NULL THEN 0 ELSE 1 END "
    "FROM NPLHD_TK l JOIN TK_TT t ON t.TK_TTID = l.TK_TTID "
    "LEFT JOIN NPL_HD i ON i.NPL_HDID = l.NPL_HDID "
    "LEFT JOIN S_DVT u ON u.S_DVTID = i.S_DVTID "
    "WHERE t.ToKhaiID = ? "
    "ORDER BY 23, 13, 1, 2");

enum Field {
    Kind,
    HID,
    TenHang,
    MaHang,
    MaHS,
    XuatXu,
    TENNUOC,
    LUONG,
    TenDVT,
    HS,
    DGNT,
    TGNT,
    STT,
    TRIGIA_TT,
    TS_XNK,
    Thue_XNK,
    TS_VAT,
    Thue_VAT,
    TS_TTDB,
    Thue_TTDB,
    TyLe_ThuKhac,
    TriGia_ThuKhac,
    FieldCount
};

using Line = std::vector<QVariant>;

bool bearsExcise(const Line &line)
{
    return !line[Thue_TTDB].isNull() && line[Thue_TTDB].toDouble() > 0;
}

ImportTaxes taxesOf(const Line &line)
{
    return {line[TRIGIA_TT], line[TS_XNK],    line[Thue_XNK],     line[TS_VAT],        line[Thue_VAT],
            line[TS_TTDB],   line[Thue_TTDB], line[TyLe_ThuKhac], line[TriGia_ThuKhac]};
}

struct Totals : GoodsTotals
{
    void add(const Line &line)
    {
        GoodsTotals::add(line[TGNT], line[Thue_XNK], line[Thue_VAT], line[Thue_TTDB], line[TriGia_ThuKhac]);
    }
};

QString cell(const char *column, int row)
{
    return QString::fromLatin1(column) + QString::number(row);
}

// The unit name goes out as it is stored.
QVariant stored(const QVariant &value)
{
    return value.isNull() ? QVariant(QString()) : value;
}

// What the import and the export annex pages write differently: the column of the declaration
// number, whether a line shows its country, and the text of a page's value.
struct AnnexStyle
{
    const char *sotkColumn;
    bool country;
    QString (*valueText)(double value);
};

// What both processing-contract prints hold and read: the declaration row, the sheets and the
// goods lines, each line's columns by position.
class ContractForm
{
public:
    ContractForm(clsInTKNHapvaXuat &printer, WorkbookApplication &excel, const Sheets &sheets,
                 const Recordset &tk)
        : m_printer(printer)
        , m_excel(excel)
        , m_sheets(sheets)
        , m_tk(tk)
    {}

protected:
    // A date the catalogue gave as text.
    static QString textDate(const QString &value)
    {
        return value.isEmpty() ? QString() : date(QVariant(value.left(10)));
    }

    // The customs office: its department's name, its name and its code.
    void officeCells()
    {
        const QVariant office = v("S_DonViHQID");
        // Without an office the department is not asked for.
        put(QStringLiteral("E5"), office.isNull() ? QString() : text(m_printer.GetTenCuHQ(office.toInt())));
        put(QStringLiteral("F6"), text(look("S_DonViHQ", "S_DonViHQID", "TenDVHQ", office)));
        put(QStringLiteral("W4"), text(look("S_DonViHQ", "S_DonViHQID", "MaDVHQ", office)));
    }

    // Where the form boxes and names the enterprise, the entrusting party and the agent.
    struct PartyRows
    {
        int enterpriseName;
        int entrustedBoxes;
        int entrustedName;
        int agentBoxes;
        int agentName;
    };

    void partyCells(const PartyRows &rows)
    {
        WorkbookSheet &first = *m_sheets[0];
        fillBoxes(first, QStringLiteral("F"), 8, plain(v("MADVXN")));
        const GlobalState &g = Global::state();
        put(QStringLiteral("A%1").arg(rows.enterpriseName),
            name(QString(g.Key_TenDNCurr + QStringLiteral("\r\n") + g.DiaChiDNGCCurr + QStringLiteral("\r\n")
                         + g.DTFAXDNGCCurr)));
        if (!v("MaDVUT").isNull()) {
            fillBoxes(first, QStringLiteral("F"), rows.entrustedBoxes, plain(v("MaDVUT")));
        }
        put(QStringLiteral("A%1").arg(rows.entrustedName),
            text(look("S_DonVi", "MaDonVi", "TenDonVi", v("MaDVUT"))));
        if (!v("MaDaiLy").isNull()) {
            fillBoxes(first, QStringLiteral("F"), rows.agentBoxes, plain(v("MaDaiLy")));
        }
        put(QStringLiteral("A%1").arg(rows.agentName),
            text(look("S_DonVi", "MaDonVi", "TenDonVi", v("MaDaiLy"))));
    }

    // The processing contract: its number, the day it was signed and the day it ends.
    void contractCells(const QString &number, const QString &signedOn, const QString &endsOn)
    {
        const QVariant contract = v("HDGCID");
        put(number, text(look("HDGC", "HDGCID", "SoHD", contract)));
        put(signedOn, textDate(look("HDGC", "HDGCID", "NgayKyHD", contract)));
        put(endsOn, textDate(look("HDGC", "HDGCID", "NgayKetThuc", contract)));
    }

    void annexLine(const Line &line, int ordinal, const AnnexPlace &place, bool country)
    {
        const int g = annexTop(place.page) + 9 + place.slot;
        put(cell("A", g), ordinal);
        put(cell("B", g), QString(text(line[TenHang]) + QStringLiteral("/ ") + plain(line[MaHang])));
        put(cell("K", g), plain(line[MaHS]));
        if (country) {
            put(cell("O", g), text(line[TENNUOC]));
        }
        put(cell("S", g), number(line[LUONG]));
        put(cell("W", g), stored(line[TenDVT]));
        put(cell("AA", g), number(line[DGNT]));
        put(cell("AE", g), number(line[TGNT]));
        // The export annex has the import annex's tax columns.
        writeImportTaxes(m_excel, taxesOf(line), ordinal, g + 12, true);
    }

    void annexPages(const AnnexStyle &style)
    {
        const QVariant registered = v("NGAYDK");
        Totals t;
        writeAnnexPages(
            m_excel, m_sheets, m_places, v(style.sotkColumn), date(registered), date(registered),
            [&](qsizetype k, const AnnexPlace &place) {
                annexLine(m_lines[size_t(k)], int(k) + 1, place, style.country);
                t.add(m_lines[size_t(k)]);
            },
            [&](int page) {
                writePageTotals(m_excel, page, style.valueText(t.value), t);
                t = {};
            });
    }

    // The goods lines of the query; false when it failed (told by OpenRs).
    bool readLines(const QString &sql, const QVariantList &params)
    {
        const RecordsetPtr rs = OpenRs(sql, params);
        if (!rs) {
            return false;
        }
        m_lines.reserve(size_t(rs->recordCount()));
        for (; !rs->eof(); rs->moveNext()) {
            Line line(FieldCount);
            for (int f = 0; f < FieldCount; ++f) {
                line[size_t(f)] = rs->value(f);
            }
            m_twoSlots.append(bearsExcise(line));
            m_lines.push_back(std::move(line));
        }
        return true;
    }

    // A column of the declaration row; one the table lacks reads as missing.
    QVariant v(const char *column) const
    {
        const QString name = QString::fromLatin1(column);
        return m_tk.fieldIndex(name) < 0 ? QVariant() : m_tk.value(name);
    }

    void put(const QString &address, const QVariant &value) { LayoutTwo::put(m_excel, address, value); }

    QString look(const char *table, const char *key, const char *result, const QVariant &code) const
    {
        return code.isNull()
                   ? QString()
                   : GetValueByKey(QLatin1String(key), QLatin1String(result), QLatin1String(table), code);
    }

    clsInTKNHapvaXuat &m_printer;
    WorkbookApplication &m_excel;
    const Sheets &m_sheets;
    const Recordset &m_tk;
    std::vector<Line> m_lines;
    QList<bool> m_twoSlots;
    QList<AnnexPlace> m_places;
};

class ContractImport : public ContractForm
{
public:
    using ContractForm::ContractForm;

    bool fill()
    {
        header();
        if (!readLines(kImportLinesSql, {m_printer.key_ToKhaiID, m_printer.key_ToKhaiID})) {
            return false;
        }
        notes();
        const int rows = goodsRows(m_twoSlots);
        const bool annex = rows > kImportFirstSheetRows;
        totals(annex);
        if (!annex) {
            int slot = 1;
            for (size_t k = 0; k < m_lines.size(); ++k) {
                firstSheetLine(m_lines[k], int(k) + 1, slot);
                slot += bearsExcise(m_lines[k]) ? 2 : 1;
            }
        }
        m_excel.Range(QStringLiteral("B34"))
            .setValue(packageText(v("SOKIEN"),
                                  {{QStringLiteral(" G.W: "), v("TRONGLUONG"), QStringLiteral(" kg")}}));
        if (!annex) {
            hideAnnexSheets(m_sheets);
            return true;
        }
        annexPages({"SoTK", true, [](double value) { return number(value); }});
        return true;
    }

private:
    void header()
    {
        WorkbookSheet &first = *m_sheets[0];
        officeCells();
        put(QStringLiteral("Q4"), v("SoTK"));
        put(QStringLiteral("R5"), v("NGAYDK").isNull() ? QString() : date(v("NGAYDK")) + QLatin1Char(' '));
        if (!v("SoTiepNhan").isNull()) {
            writeReceipt(m_excel, QStringLiteral("AI2"), plain(v("SoTiepNhan")));
        }
        put(QStringLiteral("A16"), name(v("TeDVDT")));
        partyCells({10, 19, 21, 24, 26});
        put(QStringLiteral("V12"),
            text(look("S_LoaiHinhXN", "S_LoaiHinhXNID", "MaLHNK", v("S_LoaiHinhXNID"))));
        put(QStringLiteral("AA10"), text(v("SoGP")));
        put(QStringLiteral("AA11"), date(v("NgayGP")));
        put(QStringLiteral("Z13"), date(v("NgayHHGP")));
        contractCells(QStringLiteral("AF10"), QStringLiteral("AG11"), QStringLiteral("AF13"));
        put(QStringLiteral("U16"), text(v("SOHoaDonTM")));
        put(QStringLiteral("U18"), date(v("NGAYHDTM")));
        put(QStringLiteral("AF16"), text(v("SoVTD")));
        put(QStringLiteral("AG18"), date(v("NGAYVTD")));
        const QVariant country = v("S_NUOCID");
        fillBoxes(first, QStringLiteral("V"), 23, text(look("S_NUOC", "S_NUOCID", "MaNuoc", country)));
        put(QStringLiteral("S21"), text(look("S_NUOC", "S_NUOCID", "TENNUOC", country)));
        put(QStringLiteral("Y22"), text(v("CuaKhauNN")));
        const QVariant gate = v("S_CuaKhauID");
        fillBoxes(first, QStringLiteral("AF"), 23, text(look("S_CUAKHAU", "S_CuaKhauID", "MaHQCK", gate)));
        put(QStringLiteral("AE22"), text(look("S_CUAKHAU", "S_CuaKhauID", "TenHQCK", gate)));
        put(QStringLiteral("Y17"), text(v("TENSoHieuPTVT")));
        put(QStringLiteral("AB18"), date(v("NGAYDEN")));
        put(QStringLiteral("S26"),
            text(look("S_DieuKienGH", "S_DieuKienGHID", "MaDKGH", v("S_DieuKienGHID"))));
        fillBoxes(first, QStringLiteral("AB"), 24,
                  text(look("S_NguyenTe", "S_NguyenTeID", "MaNT", v("S_NguyenTeID"))));
        put(QStringLiteral("AE26"), text(look("S_PTTT", "S_PTTTID", "MaPTTT", v("S_PTTTID"))));
        put(QStringLiteral("AA27"), number(v("TygiaTT"), 4));
        put(QStringLiteral("Z45"), dateLine(QDate::currentDate()));
        writeImportPapers(m_excel, [this](const char *column) { return v(column); });
    }

    void notes()
    {
        const size_t n = m_lines.size();
        if (n != 1 && n <= 3) {
            return;
        }
        const QString texts[] = {
            QStringLiteral("H\u00b5ng G/C mi\u00d4n thu\u00d5 theo TT79/2009/TT/BTC - 20/04/2009"),
            QStringLiteral("v\u00b5 thu\u00e9c \u00ae\u00e8i t\u00ad\u00eeng kh\u00abng ch\u00deu thu\u00d5 "
                           "GTGT theo TT 129/TTBTC ng\u00b5y 26/12/2008")};
        for (int k = 0; k < 2; ++k) {
            const int row = 38 + k;
            m_excel.Range(QStringLiteral("B%1:T%1").arg(row)).Merge();
            m_excel.Range(QStringLiteral("B%1").arg(row)).setHorizontalAlignment(xl::Center);
            put(QStringLiteral("B%1").arg(row), text(texts[k]));
        }
    }

    void totals(bool annex)
    {
        Totals t;
        for (const Line &line : m_lines) {
            t.add(line);
        }
        const double taxes = t.duty + t.vat + t.other;
        if (!annex) {
            put(QStringLiteral("J40"), number(t.duty, 0));
            put(QStringLiteral("X40"), number(t.vat, 0));
            put(QStringLiteral("AD40"), number(t.other, 0));
        }
        put(QStringLiteral("O41"), number(taxes, 0));
        put(QStringLiteral("D42"), TCVN3ToUnicodeTrim(SpellVN(taxes)));
        if (!annex) {
            put(QStringLiteral("AF34"), number(t.value));
            return;
        }
        m_places = annexPlaces(m_twoSlots);
        put(QStringLiteral("U6"), LayoutTwo::annexPages(m_places));
        put(QStringLiteral("B31"),
            text(QStringLiteral("(Chi ti\u00d5t h\u00b5ng theo ph\u00f4 l\u00f4c \u00ae\u00ddnh k\u00ccm)")));
    }

    void firstSheetLine(const Line &line, int ordinal, int slot)
    {
        const int g = 30 + slot;
        put(cell("A", g), ordinal);
        put(cell("B", g), QString(text(line[TenHang]) + QStringLiteral("/ ") + text(line[MaHang])));
        put(cell("O", g), plain(line[HS]));
        put(cell("S", g), text(line[TENNUOC]));
        put(cell("V", g), number(line[LUONG]));
        put(cell("Y", g), stored(line[TenDVT]));
        put(cell("AB", g), number(line[DGNT]));
        put(cell("AF", g), number(line[TGNT]));
        writeImportTaxes(m_excel, taxesOf(line), ordinal, 36 + slot, false);
    }
};

const Form kContractExportForm{QStringLiteral("ToKhaiHQ2X"),
                               QStringLiteral("Class:clsInTKNHapvaXuat\\Sub:InTKXKasExcel_MN()\\")};

// Equipment, products and raw materials of the contract, every line printed as for the import.
const QString kExportLinesSql = QStringLiteral(
    "SELECT 0 AS Kind, l.TBHD_TKID AS HID, i.TenTB AS TenHang, i.MaTB AS MaHang, l.MaHS, "
    "NULL AS XuatXu, NULL AS TENNUOC, l.LUONG, u.TenDVT, l.HS, l.DGNT, l.TGNT, l.STT, l.TRIGIA_TT, "
    "l.TS_XNK, l.Thue_XNK, l.TS_VAT, l.Thue_VAT, l.TS_TTDB, l.Thue_TTDB, l.TyLe_ThuKhac, "
    "l.TriGia_ThuKhac, CASE WHEN l.STT IS NULL THEN 0 ELSE 1 END AS Numbered "
    "FROM TBHD_TK l JOIN TK_TT t ON t.TK_TTID = l.TK_TTID "
    "LEFT JOIN ThietBi_HD i ON i.ThietBi_HDID = l.ThietBi_HDID "
    "LEFT JOIN S_DVT u ON u.S_DVTID = i.S_DVTID "
    "WHERE t.ToKhaiID = ? "
    "UNION ALL "
    "SELECT 1, l.SPCTHD_TKID, i.TenSP, i.MaSP, l.MaHS, NULL, NULL, l.Luong, u.TenDVT, l.HS, l.DGNT, "
    "l.TGNT, l.STT, l.TRIGIA_TT, l.TS_XNK, l.Thue_XNK, l.TS_VAT, l.Thue_VAT, l.TS_TTDB, l.Thue_TTDB, "
    "l.TyLe_ThuKhac, l.TriGia_ThuKhac, CASE WHEN l.STT IS NULL THEN 0 ELSE 1 END "
    "FROM SPCTHD_TK l JOIN TK_TT t ON t.TK_TTID = l.TK_TTID "
    "LEFT JOIN SPCT_HDGC i ON i.SPCT_HDGCID = l.SPCT_HDGCID "
    "LEFT JOIN S_DVT u ON u.S_DVTID = i.S_DVTID "
    "WHERE t.ToKhaiID = ? "
    "UNION ALL "
    "SELECT 2, l.NPLHD_TKID, i.TenNPL, i.MaNPL, l.MaHS, NULL, NULL, l.LUONG, u.TenDVT, l.HS, "
    "l.DGNT, l.TGNT, l.STT, l.TRIGIA_TT, l.TS_XNK, l.Thue_XNK, l.TS_VAT, l.Thue_VAT, l.TS_TTDB, "
    "l.Thue_TTDB, l.TyLe_ThuKhac, l.TriGia_ThuKhac, CASE WHEN l.STT IS NULL THEN 0 ELSE 1 END "
    "FROM NPLHD_TK l JOIN TK_TT t ON t.TK_TTID = l.TK_TTID "
    "LEFT JOIN NPL_HD i ON i.NPL_HDID = l.NPL_HDID "
    "LEFT JOIN S_DVT u ON u.S_DVTID = i.S_DVTID "
    "WHERE t.ToKhaiID = ? "
    "ORDER BY 23, 13, 1, 2");

QString fourDecimals(double value)
{
    return FormatNumberVN(Rounding::text(value, 4));
}

class ContractExport : public ContractForm
{
public:
    using ContractForm::ContractForm;

    bool fill()
    {
        const qint32 key = m_printer.key_ToKhaiID;
        if (!readLines(kExportLinesSql, {key, key, key})) {
            return false;
        }
        header();
        const bool annex = goodsRows(m_twoSlots) > LayoutTwoExport::kFirstSheetRows;
        firstSheet(annex);
        if (!annex) {
            hideAnnexSheets(m_sheets);
            return true;
        }
        annexPages({"SOTK", false, fourDecimals});
        m_sheets[1]->Activate();
        return true;
    }

private:
    void header()
    {
        WorkbookSheet &first = *m_sheets[0];
        officeCells();
        put(QStringLiteral("Q4"), v("SOTK"));
        put(QStringLiteral("R5"), date(v("NGAYDK")));
        if (!v("SoTiepNhan").isNull()) {
            writeReceipt(m_excel, QStringLiteral("AH2"), plain(v("SoTiepNhan")));
        }
        put(QStringLiteral("T12"),
            text(look("S_LoaiHinhXN", "S_LoaiHinhXNID", "MaLHNK", v("S_LoaiHinhXNID"))));
        put(QStringLiteral("AC9"), text(v("SoGP")));
        put(QStringLiteral("AC10"), date(v("NgayGP")));
        put(QStringLiteral("AE11"), date(v("NgayHHGP")));
        contractCells(QStringLiteral("U14"), QStringLiteral("U15"), QStringLiteral("W16"));
        partyCells({9, 17, 18, 21, 23});
        put(QStringLiteral("A14"), text(v("TeDVDT")));
        const QVariant country = v("S_NUOCID");
        fillBoxes(first, QStringLiteral("AG"), 16, text(look("S_NUOC", "S_NUOCID", "MaNuoc", country)));
        put(QStringLiteral("AB14"), text(look("S_NUOC", "S_NUOCID", "TENNUOC", country)));
        const QVariant gate = v("S_CuaKhauID");
        fillBoxes(first, QStringLiteral("W"), 20, text(look("S_CUAKHAU", "S_CuaKhauID", "MaHQCK", gate)));
        put(QStringLiteral("S18"), text(look("S_CUAKHAU", "S_CuaKhauID", "TenHQCK", gate)));
        put(QStringLiteral("AA18"),
            text(look("S_DieuKienGH", "S_DieuKienGHID", "MaDKGH", v("S_DieuKienGHID"))));
        fillBoxes(first, QStringLiteral("X"), 21,
                  text(look("S_NguyenTe", "S_NguyenTeID", "MaNT", v("S_NguyenTeID"))));
        put(QStringLiteral("AF21"), text(look("S_PTTT", "S_PTTTID", "MaPTTT", v("S_PTTTID"))));
        put(QStringLiteral("W24"), number(v("TygiaTT"), 4));
        put(QStringLiteral("Y40"), dateLine(QDate::currentDate()));
        put(QStringLiteral("J39"), plain(v("_CT_HDTM_BC")));
        put(QStringLiteral("O39"), plain(v("_CT_HDTM_BS")));
        put(QStringLiteral("J40"), plain(v("_CT_BK_BC")));
        put(QStringLiteral("O40"), plain(v("_CT_BK_BS")));
    }

    void firstSheet(bool annex)
    {
        Totals t;
        for (const Line &line : m_lines) {
            t.add(line);
        }
        if (annex) {
            put(QStringLiteral("B28"),
                text(QStringLiteral(
                    "(Chi ti\u00d5t h\u00b5ng theo ph\u00f4 l\u00f4c \u00ae\u00ddnh k\u00ccm)")));
            m_places = annexPlaces(m_twoSlots);
            put(QStringLiteral("U6"), LayoutTwo::annexPages(m_places));
        } else {
            put(QStringLiteral("AD37"), fourDecimals(t.value));
            for (size_t i = 0; i < m_lines.size(); ++i) {
                const Line &line = m_lines[i];
                const int row = 28 + int(i);
                put(cell("A", row), int(i) + 1);
                put(cell("B", row), QString(text(line[MaHang]) + QStringLiteral("/ ") + text(line[TenHang])));
                put(cell("N", row), plain(line[MaHS]));
                put(cell("S", row), number(line[LUONG]));
                put(cell("W", row), stored(line[TenDVT]));
                put(cell("Z", row), number(line[DGNT]));
                put(cell("AD", row), number(line[TGNT]));
            }
        }
        put(QStringLiteral("B37"), text(LayoutTwoExport::packageText(v("SOKIEN"), v("TRONGLUONG"), QVariant(),
                                                                     QVariant(), QVariant())));
    }
};

} // namespace

void clsInTKNHapvaXuat::InTKNKasExcel_MN()
{
    print(kContractImportForm, kDeclarationSql, key_ToKhaiID,
          [this](WorkbookApplication &excel, Workbook &, const Sheets &sheets, const Recordset &tk) {
              return ContractImport(*this, excel, sheets, tk).fill();
          });
}

void clsInTKNHapvaXuat::InTKXKasExcel_MN()
{
    print(kContractExportForm, kDeclarationSql, key_ToKhaiID,
          [this](WorkbookApplication &excel, Workbook &, const Sheets &sheets, const Recordset &tk) {
              return ContractExport(*this, excel, sheets, tk).fill();
          });
}
