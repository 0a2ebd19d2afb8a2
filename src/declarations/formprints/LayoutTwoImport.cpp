#include "LayoutTwoPrinter.h"
#include "clsInTKNHapvaXuat.h"

#include "common/AmountWords.h"
#include "common/Convert2Unicode.h"
#include "common/TablePro.h"
#include "platform/core/Rounding.h"
#include "platform/data/Recordset.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDate>

using namespace LayoutTwo;

namespace {

// Goods rows the first sheet holds; more go to the annex.
constexpr int kImportFirstSheetRows = 3;

const Form kImportForm{QStringLiteral("ToKhaiHQ2N"),
                       QStringLiteral("Class:clsInTKNHapvaXuat\\Sub:InTKNKKDasExcel30()\\")};

// The names of country and unit come with the lines, so a long declaration asks the database
// once. Unnumbered lines first, ties in the order they were stored.
const QString kLinesSql = QStringLiteral(
    "SELECT a.MA_NPL_SP, a.TEN_HANG, a.MA_HANGKB, n.TEN_NUOC, a.LUONG, u.TEN_DVT, a.DGIA_KB, "
    "a.TRIGIA_KB, a.TRIGIA_TT, a.TS_XNK, a.THUE_XNK, a.TS_VAT, a.THUE_VAT, a.TS_TTDB, a.THUE_TTDB, "
    "a.TYLE_THUKHAC, a.TRIGIA_THUKHAC "
    "FROM DHANGMDDK a LEFT JOIN SNUOC n ON n.MA_NUOC = a.NUOC_XX LEFT JOIN SDVT u ON u.MA_DVT = a.MA_DVT "
    "WHERE a._DToKhaiMDID = ? "
    "ORDER BY CASE WHEN a.STTHANG IS NULL THEN 0 ELSE 1 END, a.STTHANG, a.DHangMDDKID");

enum Field {
    MA_NPL_SP,
    TEN_HANG,
    MA_HANGKB,
    TEN_NUOC,
    LUONG,
    TEN_DVT,
    DGIA_KB,
    TRIGIA_KB,
    TRIGIA_TT,
    TS_XNK,
    THUE_XNK,
    TS_VAT,
    THUE_VAT,
    TS_TTDB,
    THUE_TTDB,
    TYLE_THUKHAC,
    TRIGIA_THUKHAC,
    FieldCount
};

using Line = std::array<QVariant, FieldCount>;

bool bearsExcise(const Line &line)
{
    return !line[THUE_TTDB].isNull() && line[THUE_TTDB].toDouble() > 0;
}

ImportTaxes taxesOf(const Line &line)
{
    return {line[TRIGIA_TT], line[TS_XNK],    line[THUE_XNK],     line[TS_VAT],        line[THUE_VAT],
            line[TS_TTDB],   line[THUE_TTDB], line[TYLE_THUKHAC], line[TRIGIA_THUKHAC]};
}

QString description(const Line &line, bool isSXXK)
{
    return isSXXK ? text(line[MA_NPL_SP]) + QLatin1Char('/') + text(line[TEN_HANG]) : text(line[TEN_HANG]);
}

struct Totals : GoodsTotals
{
    void add(const Line &line)
    {
        GoodsTotals::add(line[TRIGIA_KB], line[THUE_XNK], line[THUE_VAT], line[THUE_TTDB],
                         line[TRIGIA_THUKHAC]);
    }
};

void writeHeader(WorkbookApplication &excel, WorkbookSheet &first, const Recordset &tk)
{
    const auto v = [&tk](const char *column) { return tk.value(QString::fromLatin1(column)); };
    const QString maHQ = plain(v("Ma_HQ")).trimmed();
    put(excel, QStringLiteral("F6"),
        lookup(QStringLiteral("SHAIQUAN"), QStringLiteral("MA_HQ"), QStringLiteral("Ten_HQ"), v("Ma_HQ")));
    put(excel, QStringLiteral("W4"), v("Ma_HQ"));
    put(excel, QStringLiteral("E5"),
        lookup(QStringLiteral("SCUCHQ"), QStringLiteral("Ma_CUC"), QStringLiteral("Ten_CUC"),
               maHQ.mid(1, 2)));
    put(excel, QStringLiteral("Q4"), v("SOTK"));
    put(excel, QStringLiteral("R5"),
        v("NGAY_DK").isNull() ? QString() : date(v("NGAY_DK")) + QLatin1Char(' '));
    if (!v("_SoTN").isNull()) {
        writeReceipt(excel, QStringLiteral("AI2"), plain(v("_SoTN")));
    }
    put(excel, QStringLiteral("A16"), name(v("DV_DT")));
    fillBoxes(first, QStringLiteral("F"), 8, plain(v("MA_DV")));
    put(excel, QStringLiteral("A10"), name(v("_Ten_DV_L1")));
    put(excel, QStringLiteral("A21"), name(v("_TEN_DVUT")));
    if (!v("MA_DVKT").isNull()) {
        fillBoxes(first, QStringLiteral("F"), 26, plain(v("MA_DVKT")));
    }
    put(excel, QStringLiteral("A22"), name(v("_TEN_DVKT")));
    put(excel, QStringLiteral("V12"), v("MA_LH"));
    put(excel, QStringLiteral("AA10"), text(v("So_GP")));
    put(excel, QStringLiteral("AA11"), date(v("Ngay_GP")));
    put(excel, QStringLiteral("Z13"), date(v("Ngay_HHGP")));
    put(excel, QStringLiteral("AF10"), text(v("So_HD")));
    put(excel, QStringLiteral("AG11"), date(v("Ngay_HD")));
    put(excel, QStringLiteral("AF13"), date(v("Ngay_HHHD")));
    put(excel, QStringLiteral("U16"), text(v("SO_HDTM")));
    put(excel, QStringLiteral("U18"), date(v("NGAY_HDTM")));
    put(excel, QStringLiteral("AF16"), text(v("VAN_DON")));
    put(excel, QStringLiteral("AG18"), date(v("NGAY_VANDON")));
    fillBoxes(first, QStringLiteral("V"), 23, text(v("NUOC_XK")));
    put(excel, QStringLiteral("S21"),
        lookup(QStringLiteral("SNUOC"), QStringLiteral("MA_NUOC"), QStringLiteral("TEN_NUOC"), v("NUOC_XK")));
    put(excel, QStringLiteral("Y22"), text(v("CANGNN")));
    fillBoxes(first, QStringLiteral("AF"), 23, plain(v("MA_CK")));
    put(excel, QStringLiteral("AE22"),
        lookup(QStringLiteral("SCUAKHAU"), QStringLiteral("Ma_CK"), QStringLiteral("Ten_CK"), v("MA_CK")));
    put(excel, QStringLiteral("Y17"), text(v("TEN_PTVT")));
    put(excel, QStringLiteral("AB18"), date(v("NGAYDEN")));
    put(excel, QStringLiteral("S26"), text(v("MA_GH")));
    fillBoxes(first, QStringLiteral("AB"), 24, text(v("Ma_NT")));
    put(excel, QStringLiteral("AE26"), text(v("MA_PTTT")));
    put(excel, QStringLiteral("AA27"), number(v("TYGIA_VND"), 4));
    put(excel, QStringLiteral("Z45"), dateLine(QDate::currentDate()));
    writeImportPapers(excel, v);
}

// "B34": packages, weights, insurance and freight.
QString packageLine(const Recordset &tk)
{
    const auto v = [&tk](const char *column) { return tk.value(QString::fromLatin1(column)); };
    return packageText(v("SO_KIEN"), {{QStringLiteral(" G.W: "), v("TR_LUONG"), QStringLiteral(" kg")},
                                      {QStringLiteral(" N.W: "), v("_TR_LUONG_Net"), QStringLiteral(" kg")},
                                      {QStringLiteral(" I: "), v("Phi_BH"), QString()},
                                      {QStringLiteral(" F: "), v("Phi_VC"), QString()}});
}

void writeFirstSheetLine(WorkbookApplication &excel, const Line &line, int ordinal, int slot, bool isSXXK)
{
    const int g = 30 + slot;
    const int t = 36 + slot;
    const auto at = [](const char *column, int row) -> QString {
        return QString::fromLatin1(column) + QString::number(row);
    };
    put(excel, at("A", g), ordinal);
    put(excel, at("B", g), description(line, isSXXK));
    put(excel, at("O", g), plain(line[MA_HANGKB]));
    put(excel, at("S", g), text(line[TEN_NUOC]));
    put(excel, at("V", g), number(line[LUONG]));
    put(excel, at("Y", g), text(line[TEN_DVT]));
    put(excel, at("AB", g), number(line[DGIA_KB]));
    put(excel, at("AF", g), number(line[TRIGIA_KB]));
    writeImportTaxes(excel, taxesOf(line), ordinal, t, false);
}

void writeAnnexLine(WorkbookApplication &excel, const Line &line, int ordinal, const AnnexPlace &place,
                    bool isSXXK)
{
    const int g = annexTop(place.page) + 9 + place.slot;
    const int t = g + 12;
    const auto at = [](const char *column, int row) -> QString {
        return QString::fromLatin1(column) + QString::number(row);
    };
    put(excel, at("A", g), ordinal);
    put(excel, at("B", g), description(line, isSXXK));
    put(excel, at("K", g), plain(line[MA_HANGKB]));
    put(excel, at("O", g), text(line[TEN_NUOC]));
    put(excel, at("S", g), number(line[LUONG]));
    put(excel, at("W", g), text(line[TEN_DVT]));
    put(excel, at("AA", g), number(line[DGIA_KB]));
    put(excel, at("AE", g), number(line[TRIGIA_KB]));
    writeImportTaxes(excel, taxesOf(line), ordinal, t, true);
}

void writeAnnex(WorkbookApplication &excel, const Sheets &sheets, const Recordset &tk,
                const std::vector<Line> &lines, const QList<AnnexPlace> &places, bool isSXXK)
{
    const QVariant registered = tk.value(QStringLiteral("NGAY_DK"));
    Totals totals;
    writeAnnexPages(
        excel, sheets, places, tk.value(QStringLiteral("SOTK")),
        date(registered, QStringLiteral("dd/MM/yyyy HH:mm:ss")), date(registered),
        [&](qsizetype k, const AnnexPlace &place) {
            writeAnnexLine(excel, lines[size_t(k)], int(k) + 1, place, isSXXK);
            totals.add(lines[size_t(k)]);
        },
        [&](int page) {
            writePageTotals(excel, page, number(totals.value), totals);
            totals = {};
        });
}

bool fillImport(WorkbookApplication &excel, const Sheets &sheets, const Recordset &tk, qint32 key,
                bool isSXXK)
{
    writeHeader(excel, *sheets[0], tk);
    const RecordsetPtr rs = OpenRs(kLinesSql, {key});
    if (!rs) {
        return false; // told by OpenRs
    }
    std::vector<Line> lines;
    lines.reserve(size_t(rs->recordCount()));
    QList<bool> twoSlots;
    for (; !rs->eof(); rs->moveNext()) {
        Line line;
        for (int f = 0; f < FieldCount; ++f) {
            line[size_t(f)] = rs->value(f);
        }
        twoSlots.append(bearsExcise(line));
        lines.push_back(std::move(line));
    }
    Totals totals;
    for (const Line &line : lines) {
        totals.add(line);
    }
    const double taxes = totals.duty + totals.vat + totals.other;
    put(excel, QStringLiteral("J40"), number(totals.duty, 0));
    put(excel, QStringLiteral("X40"), number(totals.vat, 0));
    put(excel, QStringLiteral("AD40"), number(totals.other, 0));
    put(excel, QStringLiteral("O41"), number(taxes, 0));
    put(excel, QStringLiteral("D42"), TCVN3ToUnicodeTrim(SpellVN(taxes)));
    put(excel, QStringLiteral("AF34"), number(totals.value));

    const int rows = goodsRows(twoSlots);
    const bool annex = rows > kImportFirstSheetRows;
    QList<AnnexPlace> places;
    if (annex) {
        places = annexPlaces(twoSlots);
        // The count follows the pages printed, skipped slots included.
        put(excel, QStringLiteral("U6"), annexPages(places));
        put(excel, QStringLiteral("B31"),
            text(QStringLiteral("(Chi ti\u00d5t h\u00b5ng theo ph\u00f4 l\u00f4c "
                                "\u00ae\u00ddnh k\u00ccm)")));
    } else {
        int slot = 1;
        for (size_t k = 0; k < lines.size(); ++k) {
            writeFirstSheetLine(excel, lines[k], int(k) + 1, slot, isSXXK);
            slot += bearsExcise(lines[k]) ? 2 : 1;
        }
    }
    excel.Range(QStringLiteral("B34")).setValue(packageLine(tk));
    if (!annex) {
        hideAnnexSheets(sheets);
        return true;
    }
    writeAnnex(excel, sheets, tk, lines, places, isSXXK);
    return true;
}

} // namespace

namespace LayoutTwo {

namespace {

// A sum of stored amounts; empty when one of them is missing.
QString baseText(std::initializer_list<const QVariant *> values)
{
    double sum = 0;
    for (const QVariant *v : values) {
        if (v->isNull()) {
            return {};
        }
        sum += v->toDouble();
    }
    return number(sum, 0);
}

} // namespace

void writeImportTaxes(WorkbookApplication &excel, const ImportTaxes &x, int ordinal, int t, bool annexPage)
{
    // First sheet and annex page name the same boxes by different columns.
    const char *const cols[2][8]
        = {{"B", "G", "J", "O", "U", "X", "AD", "AG"}, {"B", "F", "H", "N", "T", "W", "AB", "AD"}};
    const auto &c = cols[annexPage ? 1 : 0];
    const auto at = [](const char *column, int row) -> QString {
        return QString::fromLatin1(column) + QString::number(row);
    };
    put(excel, at("A", t), ordinal);
    put(excel, at(c[0], t), number(x.taxable, 0));
    put(excel, at(c[1], t), number(x.dutyRate));
    put(excel, at(c[2], t), number(x.duty, 0));
    put(excel, at(c[3], t), baseText({&x.taxable, &x.duty, &x.excise}));
    put(excel, at(c[4], t), number(x.vatRate));
    put(excel, at(c[5], t), number(x.vat, 0));
    put(excel, at(c[6], t), number(x.otherRate));
    if (!x.other.isNull()) {
        put(excel, at(c[7], t), number(x.other, 0));
    }
    if (!x.excise.isNull() && x.excise.toDouble() > 0) {
        const int e = t + 1;
        WorkbookBorder edge = excel
                                  .Range(QStringLiteral("A%1:%2%1")
                                             .arg(QString::number(e),
                                                  annexPage ? QStringLiteral("AH") : QStringLiteral("AI")))
                                  .Borders(xl::EdgeTop);
        edge.setLineStyle(xl::Dot);
        edge.setWeight(xl::Thin);
        put(excel, at(c[3], e), baseText({&x.taxable, &x.duty}));
        put(excel, at(c[4], e), number(x.exciseRate));
        put(excel, at(c[5], e), number(x.excise, 0));
    }
}

} // namespace LayoutTwo

void clsInTKNHapvaXuat::InTKNKKDasExcel30()
{
    const bool sxxk = isSXXK;
    const qint32 key = key_ToKhaiID;
    print(kImportForm, key,
          [sxxk, key](WorkbookApplication &excel, Workbook &, const Sheets &sheets, const Recordset &tk) {
              return fillImport(excel, sheets, tk, key, sxxk);
          });
}
