#include "ProcessingImportForm.h"

#include "common/AmountWords.h"
#include "common/Function.h"
#include "common/GetDetailByKeyPro.h"
#include "common/Global.h"
#include "common/NameLookups.h"
#include "common/TablePro.h"
#include "common/WorkbookPrint.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/data/Recordset.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookPageBreaks.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <QDate>
#include <QDateTime>

namespace ProcessingImportForm {

namespace {

const QString kTemplate = QStringLiteral("TKSXXK_NCX.xls");
const QString kLocation = QStringLiteral("Class:clsToKhaiNhapForm\\Sub:InTKNSXXKExcel_CX()\\");

constexpr qint32 kFirstPasteRow = 4;
constexpr qint32 kPageStep = 42;
constexpr qint32 kBlockRows = 44;
constexpr qint32 kHeightRows = 43;
constexpr qint32 kFirstLineRow = 5;

const QString kHeaderSql = QStringLiteral("SELECT * FROM DTOKHAIMD WHERE _DToKhaiMDID = ?");

// The names of unit and country come with the line, so a long declaration asks once.
const QString kLinesSql = QStringLiteral(
    "SELECT h.TEN_HANG, h.TEN_HANG_E, h.GHI_CHU, h.MA_NPL_SP, h.LUONG_Y, h.KHO_Y, h.LUONG, h.MA_HANGKB, "
    "h.NUOC_XX, n.TEN_NUOC, u.TEN_DVT, h.DGIA_KB, h.TRIGIA_KB, h.TRIGIA_TT, h.TS_XNK, h.THUE_XNK, "
    "h.TS_VAT, h.THUE_VAT, h.TS_TTDB, h.THUE_TTDB, h.TYLE_THUKHAC, h.TRIGIA_THUKHAC "
    "FROM DHANGMDDK h LEFT JOIN SDVT u ON u.MA_DVT = h.MA_DVT LEFT JOIN SNUOC n ON n.MA_NUOC = h.NUOC_XX "
    "WHERE h._DToKhaiMDID = ? ORDER BY h.DHangMDDKID");

enum Field {
    TEN_HANG,
    TEN_HANG_E,
    GHI_CHU,
    MA_NPL_SP,
    LUONG_Y,
    KHO_Y,
    LUONG,
    MA_HANGKB,
    NUOC_XX,
    TEN_NUOC,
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
};

// A null column as the empty text, a number in its plain form, a text as stored.
QString joined(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default:
        return value.toString();
    }
}

QString dateText(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    const QDate date = value.typeId() == QMetaType::QString
                           ? QDateTime::fromString(value.toString(), Qt::ISODate).date()
                           : value.toDate();
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : value.toString();
}

// Typed input, never a formula; TCVN3 leaves as Unicode.
void put(WorkbookSheet &sheet, const QString &address, const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        sheet.Range(address).setValue(Tcvn3::toUnicode(value.toString()));
    } else {
        sheet.Range(address).setValue(value);
    }
}

// The column's value as a cell takes it: null empties the cell.
QVariant valueOf(const QVariant &value)
{
    return value.isNull() ? QVariant() : value;
}

// A code one character a cell from the start column on, counted without the blanks around it.
// A code longer than the boxes left up to Z ends the print, as the form cannot hold it.
void boxes(WorkbookSheet &sheet, const QString &prefix, QChar start, int row, const QString &code)
{
    const QString text = code.trimmed();
    if (start.unicode() + text.size() - 1 > 'Z') {
        throw Error(WorkbookError::ApplicationDefined, QStringLiteral("Class:clsToKhaiNhapForm"),
                    QStringLiteral("M\u00b7 ") + text
                        + QStringLiteral(" d\u00b5i qu\u00b8 s\u00e8 \u00ab c\u00f1a t\u00ea khai"));
    }
    for (int i = 0; i < text.size(); ++i) {
        put(sheet, prefix + QChar(start.unicode() + i) + QString::number(row), QString(text.at(i)));
    }
}

// The currency code crosses from Z into the two-letter columns.
void currencyBoxes(WorkbookSheet &sheet, int row, const QString &code)
{
    const QString text = code.trimmed();
    if (text.isEmpty()) {
        return;
    }
    boxes(sheet, QString(), QLatin1Char('Z'), row, text.left(1));
    boxes(sheet, QStringLiteral("A"), QLatin1Char('A'), row, text.mid(1));
}

QDate &fixedToday()
{
    static QDate date;
    return date;
}

QVariant twoDigits(int number)
{
    if (number < 10) {
        return QStringLiteral("0%1").arg(number);
    }
    return number;
}

// Names in the order the settings give, then the remark, the code in front and the fabric
// measure; the annex pages take the names and the measure only.
QString goodsText(const Recordset &rs, bool full)
{
    const auto at = [&rs](Field field) { return rs.value(int(field)); };
    const QString vn = joined(at(TEN_HANG));
    const QString en = joined(at(TEN_HANG_E));
    QString text = vn;
    if (!en.isEmpty()) {
        text = Global::state().glbInTen_EN_VN_TruocSau == QLatin1String("0")
                   ? en + QStringLiteral(" - ") + vn
                   : vn + QStringLiteral(" - ") + en;
    }
    if (full) {
        const QString remark = joined(at(GHI_CHU));
        if (!remark.isEmpty()) {
            text += QLatin1Char(' ') + remark;
        }
        const QString code = joined(at(MA_NPL_SP));
        if (!code.isEmpty()) {
            text = code + QLatin1Char('/') + text;
        }
    }
    const QVariant yards = at(LUONG_Y);
    const QVariant width = at(KHO_Y);
    if (!yards.isNull() && !width.isNull() && yards.toDouble() > 0) {
        text += QStringLiteral(" (") + joined(yards) + QStringLiteral(" Yard, kh\u00e6 ") + joined(width)
                + QStringLiteral(" =") + joined(at(LUONG)) + QStringLiteral(" M2)");
    }
    return text;
}

struct Totals
{
    double invoice = 0;
    double duty = 0;
    double vat = 0;
    double other = 0;
    double tax() const { return duty + vat + other; }
};

Totals sum(Recordset &rs)
{
    Totals totals;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        totals.invoice += amountAt(rs.value(int(TRIGIA_KB)), 2);
        totals.duty += amountAt(rs.value(int(THUE_XNK)), 0);
        totals.vat += amountAt(rs.value(int(THUE_VAT)), 0);
        totals.other += amountAt(rs.value(int(TRIGIA_THUKHAC)), 0);
    }
    return totals;
}

void writeHeader(WorkbookSheet &main, const Recordset &hd, qint32 key)
{
    const auto col = [&hd](const char *name) { return hd.value(QString::fromLatin1(name)); };
    const auto text = [&col](const char *name) { return joined(col(name)); };
    const QString office = text("MA_HQ");
    put(main, QStringLiteral("D3"), GetTenTinhHQ(office));
    put(main, QStringLiteral("C4"), GetTenCCHQ(office).remove(QStringLiteral("Chi c\u00f4c")));
    put(main, QStringLiteral("R2"), GetTenVTLHByMa(text("MA_LH")));
    boxes(main, QString(), QLatin1Char('F'), 6, Global::state().Key_MADNCurr);
    for (int part = 1; part <= 3; ++part) {
        put(main, QStringLiteral("B%1").arg(6 + part), Get3PartStrByLine(text("_Ten_DV_L1"), part));
    }
    put(main, QStringLiteral("Z7"), valueOf(col("So_GP")));
    put(main, QStringLiteral("Z8"), dateText(col("Ngay_GP")));
    put(main, QStringLiteral("Z9"), dateText(col("Ngay_HHGP")));
    put(main, QStringLiteral("AE6"), valueOf(col("So_HD")));
    put(main, QStringLiteral("AE8"), dateText(col("Ngay_HD")));
    put(main, QStringLiteral("AE9"), dateText(col("Ngay_HHHD")));
    for (int part = 1; part <= 3; ++part) {
        put(main, QStringLiteral("B%1").arg(10 + part), Get3PartStrByLine(text("DV_DT"), part));
    }
    put(main, QStringLiteral("S11"), valueOf(col("SO_HDTM")));
    put(main, QStringLiteral("S13"), dateText(col("NGAY_HDTM")));
    put(main, QStringLiteral("Y11"), valueOf(col("TEN_PTVT")));
    put(main, QStringLiteral("Y13"), dateText(col("NGAYDEN")));
    const char *copies[][2] = {
        {"_CT_HDTM_BC", "_CT_HDTM_BS"},   {"_CT_HDonTM_BC", "_CT_HDonTM_BS"},
        {"_CT_BK_BC", "_CT_BK_BS"},       {"_CT_VD_BC", "_CT_VD_BS"},
        {"_CT_Them1_BC", "_CT_Them1_BS"}, {"_CT_Them2_BC", "_CT_Them2_BS"},
        {"_CT_Them3_BC", "_CT_Them3_BS"},
    };
    for (int i = 0; i < 7; ++i) {
        put(main, QStringLiteral("J%1").arg(39 + i), valueOf(col(copies[i][0])));
        put(main, QStringLiteral("O%1").arg(39 + i), valueOf(col(copies[i][1])));
    }
    put(main, QStringLiteral("AE11"), valueOf(col("VAN_DON")));
    put(main, QStringLiteral("AE13"), dateText(col("NGAY_VANDON")));
    boxes(main, QString(), QLatin1Char('F'), 14, text("MA_DVUT"));
    put(main, QStringLiteral("B15"), text("_TEN_DVUT"));
    boxes(main, QString(), QLatin1Char('F'), 18, text("MA_DVKT"));
    put(main, QStringLiteral("B19"), text("_TEN_DVKT"));
    put(main, QStringLiteral("T15"), GetTenNuoc(text("NUOC_XK")));
    boxes(main, QString(), QLatin1Char('V'), 17, text("NUOC_XK"));
    put(main, QStringLiteral("Y15"), valueOf(col("CANGNN")));
    put(main, QStringLiteral("AE15"), GetTenCK(text("MA_CK")));
    boxes(main, QStringLiteral("A"), QLatin1Char('E'), 17, text("MA_CK"));
    currencyBoxes(main, 18, text("MA_NT"));
    put(main, QStringLiteral("Y20"), valueOf(col("TYGIA_VND")));
    put(main, QStringLiteral("T19"), deliveryText(col("MA_GH"), col("NUOC_XK")));
    put(main, QStringLiteral("AE19"), valueOf(col("MA_PTTT")));
    put(main, QStringLiteral("B47"), key);
    const QDate today = fixedToday().isValid() ? fixedToday() : QDate::currentDate();
    put(main, QStringLiteral("AA40"), twoDigits(today.day()));
    put(main, QStringLiteral("AC40"), twoDigits(today.month()));
    put(main, QStringLiteral("AF40"), today.year());
}

// A line of page 1: the goods row 23 + n and its tax row 31 + n.
void writeMainLine(WorkbookSheet &main, const Recordset &rs, int number)
{
    const auto at = [&rs](Field field) { return rs.value(int(field)); };
    const QString a = QString::number(23 + number);
    const QString b = QString::number(31 + number);
    put(main, QStringLiteral("C") + a, goodsText(rs, true));
    put(main, QStringLiteral("P") + a, joined(at(MA_HANGKB)));
    put(main, QStringLiteral("S") + a, joined(at(NUOC_XX)));
    put(main, QStringLiteral("U") + a, valueOf(at(LUONG)));
    put(main, QStringLiteral("X") + a, joined(at(TEN_DVT)));
    put(main, QStringLiteral("AA") + a, valueOf(at(DGIA_KB)));
    put(main, QStringLiteral("AE") + a, valueOf(at(TRIGIA_KB)));
    put(main, QStringLiteral("B") + b, valueOf(at(TRIGIA_TT)));
    put(main, QStringLiteral("G") + b, valueOf(at(TS_XNK)));
    put(main, QStringLiteral("I") + b, valueOf(at(THUE_XNK)));
    // One second tax a line: VAT when it has a rate, else the special consumption tax.
    const bool vat = at(TS_VAT).toDouble() > 0;
    if (vat || at(TS_TTDB).toDouble() > 0) {
        put(main, QStringLiteral("O") + b, checkNullNum(at(TRIGIA_TT)) + checkNullNum(at(THUE_XNK)));
        put(main, QStringLiteral("U") + b, valueOf(at(vat ? TS_VAT : TS_TTDB)));
        put(main, QStringLiteral("W") + b, valueOf(at(vat ? THUE_VAT : THUE_TTDB)));
    }
    put(main, QStringLiteral("AB") + b, valueOf(at(TYLE_THUKHAC)));
    put(main, QStringLiteral("AE") + b, valueOf(at(TRIGIA_THUKHAC)));
}

// The line cells A to K of one annex line on the layout sheet.
QVariantList annexCells(const Recordset &rs, qint32 number, qint32 position)
{
    const auto at = [&rs](Field field) { return rs.value(int(field)); };
    return {QString::number(number),
            QString::number(position),
            QString(Tcvn3::toUnicode(goodsText(rs, false).trimmed())),
            Tcvn3::toUnicode(joined(at(KHO_Y))),
            Tcvn3::toUnicode(joined(at(MA_NPL_SP))),
            Tcvn3::toUnicode(joined(at(MA_HANGKB))),
            Tcvn3::toUnicode(joined(at(TEN_NUOC))),
            valueOf(at(LUONG)),
            Tcvn3::toUnicode(joined(at(TEN_DVT))),
            valueOf(at(DGIA_KB)),
            valueOf(at(TRIGIA_KB))};
}

// Every line on pages filled on the layout sheet and stacked on the annex sheet.
void writeAnnex(WorkbookApplication &excel, WorkbookSheet &annex, WorkbookSheet &layout, Recordset &rs,
                qint32 lineCount)
{
    const AnnexLayout plan = annexLayout(lineCount);
    const qint32 total = annexPageCount(lineCount);
    QList<double> heights;
    for (int row = 1; row <= kHeightRows; ++row) {
        heights << layout.Range(QStringLiteral("A%1").arg(row)).RowHeight();
    }
    rs.moveFirst();
    qsizetype nextBreak = 0;
    for (const AnnexPage &page : plan.pages) {
        QVariantList rows;
        for (qint32 i = 0; i < page.lines && !rs.eof(); ++i, rs.moveNext()) {
            rows.append(QVariant(annexCells(rs, page.firstLine + i, i + 1)));
        }
        layout.Range(QStringLiteral("A%1:K%2").arg(kFirstLineRow).arg(kFirstLineRow + rows.size() - 1))
            .setValue(rows);
        layout.Range(QStringLiteral("E1")).setValue(QStringLiteral("%1/%2").arg(page.number).arg(total));
        layout.Range(QStringLiteral("A1"), QStringLiteral("K%1").arg(kBlockRows)).Copy();
        annex.Paste(annex.Range(QStringLiteral("A%1").arg(page.pasteRow)));
        for (int i = 0; i < kHeightRows; ++i) {
            annex.Range(QStringLiteral("A%1").arg(page.pasteRow + i)).setRowHeight(heights.at(i));
        }
        layout.Range(QStringLiteral("A%1:K%2").arg(kFirstLineRow).arg(kFirstLineRow + kLinesPerPage - 1))
            .ClearContents();
        if (nextBreak < plan.breakRows.size() && page.lines == kLinesPerPage) {
            const qint32 row = plan.breakRows.at(nextBreak++);
            annex.HPageBreaks().Add(annex.Range(QStringLiteral("A%1").arg(row)));
            annex.VPageBreaks().Add(annex.Range(QStringLiteral("L%1").arg(row)));
        }
    }
    excel.setCutCopyMode(false);
    annex.Activate();
    annex.Range(QStringLiteral("A1")).Select();
}

bool fill(WorkbookApplication &excel, Workbook &book, qint32 key)
{
    WorkbookSheet &main = book.Worksheets(1);
    WorkbookSheet &annex = book.Worksheets(2);
    WorkbookSheet &layout = book.Worksheets(3);
    const RecordsetPtr hd = OpenRs(kHeaderSql, {key});
    if (!hd) {
        return false; // reported
    }
    if (hd->eof()) {
        SetMouseDefault();
        Dialogs::messageBox(
            QStringLiteral("B\u00b9n ch\u00ada ch\u00e4n T\u00ea khai xin h\u00b7y ch\u00e4n l\u00b9i"),
            MsgStyle::Exclamation, CommonText::notice);
        return false;
    }
    main.Activate();
    writeHeader(main, *hd, key);

    const RecordsetPtr rs = OpenRs(kLinesSql, {key});
    if (!rs) {
        return false; // reported
    }
    const qint32 n = rs->recordCount();
    const Totals totals = sum(*rs);
    const auto vnd = [](double amount) { return QString(numberText(amount) + QStringLiteral(" VND")); };
    put(main, QStringLiteral("I35"), vnd(totals.duty));
    put(main, QStringLiteral("W35"), vnd(totals.vat));
    put(main, QStringLiteral("AB35"), vnd(totals.other));
    put(main, QStringLiteral("P36"), vnd(totals.tax()));
    put(main, QStringLiteral("G37"), SpellVN(totals.tax()));
    put(main, QStringLiteral("T4"), annexPageCount(n));
    if (n <= 3) {
        int number = 1;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++number) {
            writeMainLine(main, *rs, number);
        }
    } else {
        put(main, QStringLiteral("C24"),
            QStringLiteral("(Chi ti\u00d5t h\u00b5ng theo ph\u00f4 l\u00f4c \u00ae\u00ddnh k\u00ccm)"));
    }
    put(main, QStringLiteral("AC27"), numberText(totals.invoice));
    const auto col = [&hd](const char *name) { return hd->value(QString::fromLatin1(name)); };
    put(main, QStringLiteral("B27"),
        packageText(col("SO_KIEN"), col("TR_LUONG"), col("_TR_LUONG_Net"), col("SO_CONTAINER"),
                    col("SO_CONTAINER40")));
    if (n > 3) {
        layout.Activate();
        writeAnnex(excel, annex, layout, *rs, n);
    }
    layout.setVisible(false);
    main.Activate();
    excel.setCutCopyMode(false);
    main.Range(QStringLiteral("A1")).Select();
    return true;
}

} // namespace

void setToday(const QDate &date)
{
    fixedToday() = date;
}

qint32 annexPageCount(qint32 lines)
{
    if (lines <= 3) {
        return 0;
    }
    return (lines + kLinesPerPage - 1) / kLinesPerPage;
}

AnnexLayout annexLayout(qint32 lines)
{
    AnnexLayout layout;
    const qint32 pages = annexPageCount(lines);
    for (qint32 k = 1; k <= pages; ++k) {
        const qint32 first = (k - 1) * kLinesPerPage + 1;
        const qint32 count = qMin(kLinesPerPage, lines - first + 1);
        const qint32 pasteRow = kFirstPasteRow + kPageStep * (k - 1);
        layout.pages.append({k, pasteRow, first, count});
        // A full page ends with a break three rows above the next block.
        if (count == kLinesPerPage) {
            layout.breakRows.append(pasteRow + kPageStep - 3);
        }
    }
    return layout;
}

QString packageText(const QVariant &packages, const QVariant &gross, const QVariant &net,
                    const QVariant &cont20, const QVariant &cont40)
{
    QString text = QStringLiteral("T.C\u00e9ng: ");
    if (!packages.isNull() && packages.toDouble() > 0) {
        text += joined(packages) + QStringLiteral(" Ki\u00d6n");
    }
    if (!gross.isNull()) {
        text += QStringLiteral(" GW:") + joined(gross) + QLatin1Char(',');
    }
    if (!net.isNull()) {
        text += QStringLiteral(" NW:") + joined(net);
    }
    if (!joined(cont20).trimmed().isEmpty()) {
        text += QStringLiteral("; Cont20= ") + joined(cont20);
    }
    if (!joined(cont40).trimmed().isEmpty()) {
        text += QStringLiteral("; Cont40= ") + joined(cont40);
    }
    return text;
}

QString deliveryText(const QVariant &terms, const QVariant &country)
{
    return joined(terms) + QStringLiteral(" (") + joined(country) + QLatin1Char(')');
}

double amountAt(const QVariant &amount, int decimals)
{
    if (amount.isNull()) {
        return 0;
    }
    return Rounding::round(amount.toDouble(), decimals, Rounding::Mode::HalfAwayFromZero);
}

QString numberText(double value)
{
    return Rounding::text(value, 10);
}

bool print(qint32 key)
{
    WorkbookPrintFrame frame;
    frame.templateName = kTemplate;
    frame.location = kLocation;
    frame.notices = PrintNotices::Form;
    return WorkbookPrint::run(
        frame, [key](WorkbookApplication &excel, Workbook &book) { return fill(excel, book, key); });
}

void installLinks()
{
    ImportDeclarationLinks::set(QStringLiteral("InTKNSXXKExcel_CX"),
                                [](clsToKhaiNhapForm &form) { print(form.key_ToKhaiID); });
}

} // namespace ProcessingImportForm
