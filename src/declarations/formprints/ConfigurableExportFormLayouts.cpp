#include "ConfigurableExportForm.h"
#include "ConfigurableExportFormCells.h"

#include "common/Function.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/data/Recordset.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <cmath>

namespace ConfigurableExportForm {

namespace {

const QString kSource = QStringLiteral("clsToKhaiXuatForm");

// The unit names come with the lines, so a long declaration asks the database once.
const QString kLinesSql = QStringLiteral(
    "SELECT a.MA_HANGKB, a.MA_NPL_SP, a.TEN_HANG, a.GHI_CHU, a.MA_HTS, a.LUONG, a.Luong_hts, a.DGIA_KB, "
    "a.DGIA_KB_HTS, a.TRIGIA_KB, a.DVT, a.MA_DVT_HTS, u.TEN_DVT, h.TEN_DVT "
    "FROM DHANGMDDK a LEFT JOIN SDVT u ON u.MA_DVT = a.MA_DVT LEFT JOIN SDVT h ON h.MA_DVT = a.MA_DVT_HTS "
    "WHERE a._DToKhaiMDID = ? ORDER BY a.DHangMDDKID");

const QString kAnnexNote
    = QStringLiteral("(Chi ti\u00d5t h\u00b5ng theo ph\u00f4 l\u00f4c \u00ae\u00ddnh k\u00ccm)");

bool empty(const QVariant &value)
{
    return Cells::text(value).isEmpty();
}

// Empty, or a number whose text is "0".
bool emptyOrZero(const QVariant &value)
{
    return empty(value) || Cells::plain(value) == QLatin1String("0");
}

QVariant codeText(const GoodsLine &line)
{
    if (empty(line.MA_HTS)) {
        return line.MA_HANGKB;
    }
    return QString(Cells::text(line.MA_HANGKB) + QStringLiteral(" (HTS:") + Cells::text(line.MA_HTS)
                   + QLatin1Char(')'));
}

// The value, with its HTS value in brackets when that is given and not 0.
QVariant withHts(const QVariant &value, const QVariant &hts)
{
    if (emptyOrZero(hts)) {
        return value;
    }
    return QString(Cells::plain(value) + QStringLiteral(" (HTS:") + Cells::plain(hts) + QLatin1Char(')'));
}

QVariant quantityText(const GoodsLine &line)
{
    return withHts(line.Luong, line.Luong_hts);
}

QString unitText(const GoodsLine &line, bool hasHtsUnit)
{
    if (!hasHtsUnit) {
        return line.unitName;
    }
    return line.unitName + QStringLiteral("(HTS:") + line.htsUnitName + QLatin1Char(')');
}

QVariant priceText(const GoodsLine &line)
{
    return withHts(line.DGIA_KB, line.DGIA_KB_HTS);
}

QString productText(const GoodsLine &line)
{
    return Cells::text(line.MA_NPL_SP) + QLatin1Char('/') + Cells::text(line.TEN_HANG) + QLatin1Char(' ')
           + Cells::text(line.GHI_CHU);
}

const char *const kAnnexColumns = "ABCDEFGHI";

// The page model's column widths, A to I, as its row 5 gives them.
QList<double> modelWidths(WorkbookSheet &model)
{
    model.Activate();
    QList<double> widths;
    for (int c = 0; c < 9; ++c) {
        WorkbookRange cell = model.Range(QLatin1Char(kAnnexColumns[c]) + QStringLiteral("5"));
        cell.Select();
        widths.append(cell.ColumnWidth());
    }
    return widths;
}

// An annex page: the model's block pasted at A1, the page rows' heights and the model's widths.
void shapePage(const FormSheets &sheets, WorkbookSheet &page, int lastRow, double firstRowHeight,
               const QList<double> &widths)
{
    sheets.pageModel.Activate();
    sheets.pageModel.Cells().Select();
    sheets.pageModel.Range(QStringLiteral("A1:I%1").arg(lastRow)).Copy();
    page.Activate();
    page.Range(QStringLiteral("A1")).Select();
    page.Paste();
    sheets.excel.setCutCopyMode(false);
    page.Rows(1).setRowHeight(firstRowHeight);
    page.Rows(QStringLiteral("2:5")).setRowHeight(14);
    page.Rows(6).setRowHeight(18.5);
    page.Rows(QStringLiteral("7:100")).setRowHeight(17);
    for (int c = 0; c < 9; ++c) {
        WorkbookRange cell = page.Range(QLatin1Char(kAnnexColumns[c]) + QStringLiteral("5"));
        cell.Select();
        cell.setColumnWidth(widths.at(c));
    }
}

// A further page, inserted in front of the model and found by its position.
WorkbookSheet &nextPage(const FormSheets &sheets, int position, int lastRow, double firstRowHeight,
                        const QList<double> &widths)
{
    sheets.pageModel.Activate();
    sheets.book.Worksheets().Add(&sheets.pageModel);
    WorkbookSheet &page = sheets.book.Worksheets(position);
    page.setName(QStringLiteral("PL") + QString::number(position - 1));
    shapePage(sheets, page, lastRow, firstRowHeight, widths);
    return page;
}

double rowHeightSetting()
{
    const QString height = setting(QStringLiteral("docaoPLTK"));
    return height.trimmed().isEmpty() ? 14.0 : Cells::number(height, QStringLiteral("docaoPLTK"));
}

void putPageOf(WorkbookSheet &page, int current, int total)
{
    Cells::put(page, QStringLiteral("F2"),
               QString(QString::number(current) + QLatin1Char('/') + QString::number(total)));
}

QString containerPart(const QVariant &containers, const QString &before, const QString &after)
{
    const QString count = Cells::text(containers);
    return count.trimmed().isEmpty() ? QString() : before + count + after;
}

QList<PagedLine> pagedLines(const QList<GoodsLine> &lines, bool dLinesNumbered)
{
    QList<PagedLine> paged;
    paged.reserve(lines.size());
    for (const GoodsLine &line : lines) {
        const bool numbered = dLinesNumbered || !line.isD();
        paged.append({numbered, numbered ? Cells::amount(line.Luong) : 0.0,
                      numbered ? Cells::amount(line.TRIGIA_KB) : 0.0});
    }
    return paged;
}

// A setting counted in whole lines: nearest, halves to even; below 1 the print ends.
int wholeCount(const QString &name)
{
    const QString text = setting(name);
    if (text.trimmed().isEmpty()) {
        throw Error(13, kSource, QStringLiteral("Ch\u00ada khai b\u00b8o thi\u00d5t l\u00cbp ") + name);
    }
    const double value = Rounding::round(Cells::number(text, name), 0, Rounding::Mode::HalfToEven);
    if (value < 1 || value > 1000000) {
        throw Error(6, kSource,
                    QStringLiteral("Thi\u00d5t l\u00cbp ") + name
                        + QStringLiteral(" kh\u00abng h\u00eep l\u00d6: ") + text);
    }
    return int(value);
}

} // namespace

void Cells::put(WorkbookSheet &ws, const QString &address, const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        ws.Range(address).setValue(Tcvn3::toUnicode(value.toString()));
    } else {
        ws.Range(address).setValue(value);
    }
}

QString Cells::text(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        return plain(value);
    }
    return value.toString();
}

QString Cells::plain(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || value.typeId() == QMetaType::QString) {
        return value.toString();
    }
    return Rounding::text(number, 15);
}

double Cells::number(const QString &text, const QString &name)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        throw Error(13, kSource,
                    QStringLiteral("Thi\u00d5t l\u00cbp ") + name
                        + QStringLiteral(" kh\u00abng ph\u00b6i l\u00b5 s\u00e8: ") + text);
    }
    return value;
}

double Cells::amount(const QVariant &value)
{
    return value.isNull() ? 0.0 : value.toDouble();
}

bool GoodsLine::isD() const
{
    return MA_HANGKB.isNull() || MA_HANGKB.toString() == QLatin1String("D");
}

QList<GoodsLine> readGoodsLines(qint32 key)
{
    const RecordsetPtr rs = OpenRs(kLinesSql, {key});
    if (!rs) {
        throw Error(
            3001, kSource,
            QStringLiteral("Kh\u00abng \u00ae\u00e4c \u00ae\u00ad\u00eec h\u00b5ng c\u00f1a t\u00ea khai"));
    }
    QList<GoodsLine> lines;
    for (; !rs->eof(); rs->moveNext()) {
        GoodsLine line;
        line.MA_HANGKB = rs->value(0);
        line.MA_NPL_SP = rs->value(1);
        line.TEN_HANG = rs->value(2);
        line.GHI_CHU = rs->value(3);
        line.MA_HTS = rs->value(4);
        line.Luong = rs->value(5);
        line.Luong_hts = rs->value(6);
        line.DGIA_KB = rs->value(7);
        line.DGIA_KB_HTS = rs->value(8);
        line.TRIGIA_KB = rs->value(9);
        line.DVT = rs->value(10);
        const bool hasHtsUnit = !empty(rs->value(11));
        line.unitName = Cells::text(rs->value(12));
        line.htsUnitName = Cells::text(rs->value(13));
        line.unitName = unitText(line, hasHtsUnit);
        lines.append(line);
    }
    return lines;
}

void writeFirstLayout(const FormSheets &sheets, Recordset &header, const QList<GoodsLine> &lines)
{
    WorkbookSheet &first = sheets.first;
    const int n = int(lines.size());
    const QList<PagedLine> paged = pagedLines(lines, false);
    const AnnexPlan plan = planFirstLayout(paged);
    Cells::put(first, QStringLiteral("T4"), plan.pages);

    double quantity = 0;
    double value = 0;
    for (const PagedLine &line : paged) {
        quantity += line.quantity;
        value += line.value;
    }
    if (n <= 9) {
        for (int i = 0; i < n; ++i) {
            const GoodsLine &line = lines.at(i);
            const int row = 24 + i;
            Cells::put(first, QStringLiteral("C%1").arg(row),
                       empty(line.MA_NPL_SP) ? QString(Cells::text(line.TEN_HANG) + QLatin1Char(' ')
                                                       + Cells::text(line.GHI_CHU))
                                             : productText(line));
            Cells::put(first, QStringLiteral("P%1").arg(row), codeText(line));
            Cells::put(first, QStringLiteral("U%1").arg(row), quantityText(line));
            Cells::put(first, QStringLiteral("X%1").arg(row), line.unitName);
            Cells::put(first, QStringLiteral("AA%1").arg(row), priceText(line));
            Cells::put(first, QStringLiteral("AE%1").arg(row), line.TRIGIA_KB);
        }
    } else {
        Cells::put(first, QStringLiteral("C28"), kAnnexNote);
    }

    Cells::put(first, QStringLiteral("AE33"), Rounding::text(value, 15));
    QString packages = QStringLiteral("T.C\u00e9ng: ");
    const QVariant kien = header.value(QStringLiteral("SO_KIEN"));
    if (!kien.isNull() && kien.toDouble() > 0) {
        packages += Cells::plain(kien) + QStringLiteral(" Ki\u00d6n");
    }
    const QVariant gross = header.value(QStringLiteral("TR_LUONG"));
    if (!gross.isNull()) {
        packages += QStringLiteral(" GW:") + Cells::plain(gross) + QStringLiteral("Kg,");
    }
    const QVariant net = header.value(QStringLiteral("_TR_LUONG_Net"));
    if (!net.isNull()) {
        packages += QStringLiteral(" NW:") + Cells::plain(net) + QStringLiteral("Kg ");
    }
    packages += containerPart(header.value(QStringLiteral("SO_CONTAINER")), QStringLiteral("; Cont20= "), {});
    packages
        += containerPart(header.value(QStringLiteral("SO_CONTAINER40")), QStringLiteral("; Cont40= "), {});
    Cells::put(first, QStringLiteral("B33"), packages);
    Cells::put(first, QStringLiteral("U33"), quantity);
    if (plan.placed.isEmpty()) {
        return;
    }

    const QString separator = setting(QStringLiteral("MA_HANGKBxuat"));
    const double laterRowHeight = rowHeightSetting();
    const QList<double> widths = modelWidths(sheets.pageModel);
    WorkbookSheet *page = &sheets.second;
    shapePage(sheets, *page, 41, 14, widths);
    page->setName(QStringLiteral("PL1"));
    putPageOf(*page, 1, plan.pages);
    int currentPage = 1;
    int footer = 0;
    for (int i = 0; i < n; ++i) {
        const GoodsLine &line = lines.at(i);
        const AnnexSlot &slot = plan.placed.at(i);
        if (slot.page != currentPage) {
            currentPage = slot.page;
            page = &nextPage(sheets, currentPage + 1, 41, laterRowHeight, widths);
            putPageOf(*page, currentPage, plan.pages);
        }
        const int row = slot.row;
        if (slot.number > 0) {
            Cells::put(*page, QStringLiteral("A%1").arg(row), slot.number);
        }
        QString goods;
        if (!separator.isEmpty() && slot.number > 0) {
            goods = Cells::text(line.TEN_HANG) + separator + Cells::text(line.MA_HANGKB);
        } else if (!empty(line.MA_NPL_SP)) {
            goods = productText(line);
        } else {
            goods = Cells::text(line.TEN_HANG);
        }
        Cells::put(*page, QStringLiteral("B%1").arg(row), goods);
        Cells::put(*page, QStringLiteral("D%1").arg(row), codeText(line));
        Cells::put(*page, QStringLiteral("F%1").arg(row), quantityText(line));
        Cells::put(*page, QStringLiteral("G%1").arg(row), line.unitName);
        Cells::put(*page, QStringLiteral("H%1").arg(row), priceText(line));
        Cells::put(*page, QStringLiteral("I%1").arg(row), line.TRIGIA_KB);
        for (; footer < plan.footers.size() && plan.footers.at(footer).afterLine == i; ++footer) {
            const AnnexFooter &f = plan.footers.at(footer);
            ModifyFootPageTKX(sheets.excel, *page, f.row, f.page, f.quantity, f.value, f.last, 41, 26);
        }
    }
}

void writeSecondLayout(const FormSheets &sheets, Recordset &header, const QList<GoodsLine> &lines)
{
    WorkbookSheet &first = sheets.first;
    const int block = wholeCount(QStringLiteral("SoDong"));
    const QString tenHangXuat = setting(QStringLiteral("Ten_HANGXuat")).trimmed();
    const QString laythemten = setting(QStringLiteral("laythemten"));
    const QString inorKhong = setting(QStringLiteral("InorKhong"));
    const QString weightUnit = setting(QStringLiteral("DVTL"));
    const bool withName
        = !laythemten.trimmed().isEmpty() && Cells::number(laythemten, QStringLiteral("laythemten")) == 1;
    const bool split
        = !inorKhong.trimmed().isEmpty() && Cells::number(inorKhong, QStringLiteral("InorKhong")) == 1;
    // Both counts before anything of the goods is written.
    const int perPage = wholeCount(QStringLiteral("SHTPL"));
    const double firstRowHeight = rowHeightSetting();
    if (lines.isEmpty()) {
        throw Error(94, kSource, QStringLiteral("T\u00ea khai ch\u00ada c\u00e3 h\u00b5ng"));
    }
    const QList<PagedLine> paged = pagedLines(lines, true);
    const SecondPlan plan = planSecondLayout(paged, block, perPage);
    Cells::put(first, QStringLiteral("T4"), plan.sheets);
    const QString documents = Cells::text(header.value(QStringLiteral("CTKT")));
    if (!documents.trimmed().isEmpty()) {
        Cells::put(first, QStringLiteral("J37"), documents);
    }

    double quantity = 0;
    double value = 0;
    double processing = 0;
    for (const GoodsLine &line : lines) {
        quantity += Cells::amount(line.Luong);
        value += Cells::amount(line.TRIGIA_KB);
        processing += Cells::amount(line.Luong) * Cells::amount(line.DGIA_KB);
    }
    const GoodsLine &head = lines.constFirst();
    Cells::put(first, QStringLiteral("C27"),
               withName ? QString(tenHangXuat + QLatin1Char(' ') + Cells::text(head.TEN_HANG)) : tenHangXuat);
    Cells::put(first, QStringLiteral("P27"), head.MA_HANGKB);
    Cells::put(first, QStringLiteral("U27"), quantity);
    Cells::put(first, QStringLiteral("X27"), head.DVT);
    Cells::put(first, QStringLiteral("AA27"), head.DGIA_KB);
    Cells::put(first, QStringLiteral("AE27"), value);
    first.Activate();
    first.Range(QStringLiteral("A27:AE27")).Select();
    first.Range(QStringLiteral("A27:AE27")).Font().setBold(true);
    Cells::put(first, QStringLiteral("C28"), kAnnexNote);

    if (split) {
        Cells::put(first, QStringLiteral("AA29"), QStringLiteral("Gi\u00b8 GC"));
        Cells::put(first, QStringLiteral("AA30"), QStringLiteral("Gi\u00b8 NPL"));
        double part = processing;
        if (Global::state().Key_MADNCurr != setting(QStringLiteral("MaDVMauRieng"))) {
            const QString rate = setting(QStringLiteral("TL"));
            part = (rate.trimmed().isEmpty() ? 2.0 : Cells::number(rate, QStringLiteral("TL"))) * quantity;
        }
        Cells::put(first, QStringLiteral("AE29"), part);
        Cells::put(first, QStringLiteral("AE30"), value - part);
        first.Range(QStringLiteral("AA29:AH30")).Select();
        first.Range(QStringLiteral("AA29:AH30")).Font().setBold(true);
    }

    Cells::put(first, QStringLiteral("AE33"), Rounding::text(value, 15));
    const QVariant kien = header.value(QStringLiteral("SO_KIEN"));
    if (!kien.isNull() && kien.toDouble() > 0) {
        QString packages
            = Cells::plain(kien) + QStringLiteral(" Ki\u00d6n   , GROSS ")
              + Rounding::text(GetNumAfterSlash(Cells::text(header.value(QStringLiteral("TrongLuong")))), 15)
              + QLatin1Char(' ') + weightUnit;
        packages += containerPart(header.value(QStringLiteral("SO_CONTAINER")), QStringLiteral("; "),
                                  QStringLiteral("   Container20"));
        packages += containerPart(header.value(QStringLiteral("SO_CONTAINER40")), QStringLiteral("; "),
                                  QStringLiteral("   Container40"));
        Cells::put(first, QStringLiteral("B33"), packages);
    }
    Cells::put(first, QStringLiteral("U33"), quantity);

    const int lastRow = perPage + 15;
    const QList<double> widths = modelWidths(sheets.pageModel);
    WorkbookSheet *page = &sheets.second;
    shapePage(sheets, *page, lastRow, firstRowHeight, widths);
    page->setName(QStringLiteral("PL1"));
    putPageOf(*page, 1, plan.pageTotal);
    int currentPage = 1;
    int footer = 0;
    const auto closeThrough = [&](int lineIndex) {
        for (; footer < plan.footers.size() && plan.footers.at(footer).afterLine == lineIndex; ++footer) {
            const AnnexFooter &f = plan.footers.at(footer);
            ModifyFootPageTKX(sheets.excel, *page, f.row, f.page, f.quantity, f.value, f.last, lastRow,
                              perPage);
            if (!f.last && currentPage < plan.pagesMade) {
                // A full page: the next one is made at once, even with no line left for it.
                ++currentPage;
                page = &nextPage(sheets, currentPage + 1, lastRow, firstRowHeight, widths);
                putPageOf(*page, currentPage, plan.pageTotal);
            }
        }
    };
    for (int i = 0; i < int(lines.size()); ++i) {
        const GoodsLine &line = lines.at(i);
        const AnnexSlot &slot = plan.placed.at(i);
        const int row = slot.row;
        Cells::put(*page, QStringLiteral("A%1").arg(row), slot.number);
        QVariant goods;
        if (!tenHangXuat.isEmpty()) {
            goods = line.MA_HANGKB;
        } else if (!line.isD()) {
            goods = QString(Cells::text(line.TEN_HANG) + QStringLiteral(" /") + Cells::text(line.MA_HANGKB));
        } else {
            goods = line.TEN_HANG;
        }
        Cells::put(*page, QStringLiteral("B%1").arg(row), goods);
        Cells::put(*page, QStringLiteral("D%1").arg(row), line.MA_HANGKB);
        Cells::put(*page, QStringLiteral("F%1").arg(row), line.Luong);
        Cells::put(*page, QStringLiteral("G%1").arg(row), line.DVT);
        Cells::put(*page, QStringLiteral("H%1").arg(row), line.DGIA_KB);
        Cells::put(*page, QStringLiteral("I%1").arg(row), line.TRIGIA_KB);
        closeThrough(i);
    }
}

} // namespace ConfigurableExportForm
