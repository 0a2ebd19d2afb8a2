#include "NormPrint.h"

#include "NormHooks.h"
#include "clsSPXuatKhauINForm.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/GetDetailByKeyPro.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/WorkbookOutput.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportLayout.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/frmViewReport.h"
#include "platform/settings/AppPaths.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookPageBreaks.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <optional>

// The built-in report layouts live in this library; a static library must ask for them.
static void initNormReports()
{
    Q_INIT_RESOURCE(normreports);
}

namespace {

std::function<QDate()> &printClock()
{
    static std::function<QDate()> today = [] { return QDate::currentDate(); };
    return today;
}

QDate today()
{
    return printClock()();
}

QString location(const char *member)
{
    return QStringLiteral("Module:NormPrint\\Sub:") + QLatin1String(member) + QStringLiteral("()\\");
}

// A query that failed was reported by OpenRs already; the print ends without a second report
// and without showing what it had written.
struct AlreadyReported
{
};

RecordsetPtr open(const QString &sql, const QVariantList &params)
{
    RecordsetPtr rows = OpenRs(sql, params);
    if (!rows) {
        throw AlreadyReported{};
    }
    return rows;
}

QString enterprise()
{
    return Global::state().Key_MADNCurr.trimmed();
}

QString office()
{
    return Global::state().MaHQ;
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// A TCVN3 value as the Unicode text a cell gets, trimmed.
QString shown(const QVariant &value)
{
    return Tcvn3::toUnicode(text(value).trimmed()).trimmed();
}

// A number as the system writes it: no rounding, no trailing zeros.
QString numberText(const QVariant &value)
{
    return value.isNull() ? QString() : QString::number(value.toDouble(), 'g', 15);
}

struct NormLine
{
    QString code;
    QString name;
    QString unit;
    QVariant norm;
    QVariant loss;
    QVariant withLoss;
    QVariant note;
};

enum class Lines { ImportedAndDomestic, Imported };
enum class Order { ByMaterial, ByKey };

// The product's norm lines; a line whose unit has no SDVT row is left out.
QList<NormLine> readLines(const QString &product, Lines which, Order order, bool domesticNoteRule = false)
{
    const QString part = QStringLiteral("SELECT a.DinhMucID, a.MA_NPL, a.TEN_NPL, b.TEN_DVT, a.TL_HH, "
                                        "a.DM_SD, a.DM_CHUNG, a.GHI_CHU, %1 AS VN "
                                        "FROM %2 a INNER JOIN SDVT b ON b.MA_DVT = a.MA_DVT WHERE a.MA_DV = "
                                        "? AND a.MA_SP = ? AND a.MA_HQ = ?");
    QString sql = part.arg(QStringLiteral("0"), QStringLiteral("DDINHMUC"));
    QVariantList params{enterprise(), product, office()};
    if (which == Lines::ImportedAndDomestic) {
        sql += QStringLiteral(" UNION ALL ") + part.arg(QStringLiteral("1"), QStringLiteral("DDinhMuc_VN"));
        params << enterprise() << product << office();
    }
    sql += order == Order::ByMaterial ? QStringLiteral(" ORDER BY MA_NPL, VN, DinhMucID")
                                      : QStringLiteral(" ORDER BY DinhMucID, VN");
    const RecordsetPtr rows = open(sql, params);
    QList<NormLine> lines;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        NormLine line{
            text(rows->value(QStringLiteral("MA_NPL"))),  text(rows->value(QStringLiteral("TEN_NPL"))),
            text(rows->value(QStringLiteral("TEN_DVT"))), rows->value(QStringLiteral("DM_SD")),
            rows->value(QStringLiteral("TL_HH")),         rows->value(QStringLiteral("DM_CHUNG")),
            rows->value(QStringLiteral("GHI_CHU"))};
        if (domesticNoteRule && rows->value(QStringLiteral("VN")).toInt() == 1
            && text(line.note).trimmed().isEmpty()) {
            line.note = QStringLiteral("Mua VN");
        }
        lines.append(line);
    }
    return lines;
}

struct Product
{
    QString name;
    QString unit;
};

// The product's name and unit name; a product without its SSP row or unit cannot be printed.
Product readProduct(const QString &product)
{
    const RecordsetPtr rows = open(
        QStringLiteral("SELECT a.TEN_SP, b.TEN_DVT FROM SSP a INNER JOIN SDVT b ON b.MA_DVT = a.MA_DVT "
                       "WHERE a.MA_DV = ? AND a.MA_SP = ? AND a.MA_HQ = ?"),
        {enterprise(), product, office()});
    if (rows->recordCount() == 0) {
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("NormPrint"),
                    QStringLiteral("Kh\u00abng t\u00d7m th\u00cay s\u00b6n ph\u00c8m ") + product
                        + QStringLiteral(" ho\u00c6c \u00ae\u00acn v\u00de t\u00ddnh c\u00f1a n\u00e3"));
    }
    rows->moveFirst();
    return {text(rows->value(QStringLiteral("TEN_SP"))), text(rows->value(QStringLiteral("TEN_DVT")))};
}

struct NormHeader
{
    QVariant number;
    QVariant contract;
    QVariant contractDate;
    QVariant quantity;
    QVariant size;
};

std::optional<NormHeader> readHeader(const QString &product)
{
    const RecordsetPtr rows
        = open(QStringLiteral("SELECT SO_DM, _SO_HD_BAN, _NGAY_HD_BAN, _SOLUONG, _CO FROM DDINHMUC_TT "
                              "WHERE MA_DV = ? AND MA_SP = ? AND MA_HQ = ?"),
               {enterprise(), product, office()});
    if (rows->recordCount() == 0) {
        return std::nullopt;
    }
    rows->moveFirst();
    return NormHeader{rows->value(QStringLiteral("SO_DM")), rows->value(QStringLiteral("_SO_HD_BAN")),
                      rows->value(QStringLiteral("_NGAY_HD_BAN")), rows->value(QStringLiteral("_SOLUONG")),
                      rows->value(QStringLiteral("_CO"))};
}

bool hasRows(const RecordsetPtr &rows)
{
    return rows && rows->isOpen() && rows->recordCount() > 0;
}

bool isMarked(const RecordsetPtr &rows)
{
    return checkNumber(rows->value(QStringLiteral("IS_HIENTHI"))) != 0;
}

// Shows how far a print over many products has come; no stop, the print runs to its end.
class PrintProgress
{
public:
    explicit PrintProgress(int steps)
    {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()) && steps > 1) {
            m_dialog = std::make_unique<QProgressDialog>();
            m_dialog->setWindowTitle(Tcvn3::toUnicode(CommonText::notice));
            m_dialog->setLabelText(
                Tcvn3::toUnicode(QStringLiteral("\u00a7ang in \u00ae\u00denh m\u00f8c...")));
            m_dialog->setCancelButton(nullptr);
            m_dialog->setWindowModality(Qt::ApplicationModal);
            m_dialog->setRange(0, steps);
            m_dialog->setMinimumDuration(500);
        }
    }
    void step()
    {
        if (m_dialog) {
            m_dialog->setValue(++m_done);
        }
    }

private:
    std::unique_ptr<QProgressDialog> m_dialog;
    int m_done = 0;
};

// The marked rows of a list, in its order, with their 1-based positions; the list's own current
// row does not move.
struct Marked
{
    int position;
    QString product;
    QVariantMap row;
};

QList<Marked> markedRows(const RecordsetPtr &products, const QStringList &fields)
{
    QList<Marked> marked;
    const RecordsetPtr walk = products->clone();
    int position = 0;
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        ++position;
        if (!isMarked(walk)) {
            continue;
        }
        Marked m{position, text(walk->value(QStringLiteral("MA_SP"))), {}};
        for (const QString &field : fields) {
            m.row.insert(field, walk->value(field));
        }
        marked.append(m);
    }
    return marked;
}

WorkbookSheet &openTemplate(WorkbookApplication &excel, const QString &name)
{
    const QString path = QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(name);
    return excel.Workbooks().Open(path, 0, true).Worksheets(1);
}

// Text into a cell as text, whatever it looks like.
void writeText(WorkbookRange cell, const QString &unicode)
{
    cell.setNumberFormat(QStringLiteral("@"));
    cell.setValue(unicode);
}

void writeNumber(WorkbookRange cell, const QVariant &value)
{
    if (value.isNull()) {
        cell.setValue(QVariant());
    } else {
        cell.setValue(value.toDouble());
    }
}

// Replaces a placeholder in the text a template cell holds; the rest of it is kept.
void fillPlaceholders(WorkbookRange cell, const QList<std::pair<QString, QString>> &replacements)
{
    QString value = text(cell.Value());
    for (const auto &[placeholder, by] : replacements) {
        value.replace(placeholder, by);
    }
    writeText(cell, value.trimmed());
}

void drawTable(WorkbookRange block, int innerHorizontalWeight = xl::Thin)
{
    block.Borders(xl::DiagonalDown).setLineStyle(xl::LineStyleNone);
    block.Borders(xl::DiagonalUp).setLineStyle(xl::LineStyleNone);
    for (int edge : {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight, xl::InsideVertical}) {
        block.Borders(edge).set(xl::Continuous, xl::Thin, xl::ColorIndexAutomatic);
    }
    if (block.rect().bottom > block.rect().top) {
        block.Borders(xl::InsideHorizontal)
            .set(xl::Continuous, innerHorizontalWeight, xl::ColorIndexAutomatic);
    }
}

QString dateWords(const QDate &day, const QString &dayWord)
{
    return dayWord + QString::number(day.day()) + QStringLiteral(" th\u00b8ng ")
           + QString::number(day.month()) + QStringLiteral(" n\u00a8m ") + QString::number(day.year());
}

// The place name of the footers: the customs office's department without the word "Tỉnh".
QString placeName()
{
    return GetTenTinhHQ(office()).remove(QStringLiteral("T\u00d8nh"));
}

// The signature footer of the forms of circular 79 and decision 929 in rows r to r + 2.
void writeFormFooter(WorkbookSheet &sheet, int r)
{
    const QString place = placeName();
    auto half = [&sheet](int row, bool left) {
        const QString range = left ? QStringLiteral("A%1:C%1") : QStringLiteral("E%1:H%1");
        WorkbookRange block = sheet.Range(range.arg(row));
        block.Merge();
        block.setHorizontalAlignment(xl::Center);
        return block;
    };
    WorkbookRange block = half(r, true);
    block.setVerticalAlignment(xl::Center);
    block.Font().setItalic(true);
    writeText(block, Tcvn3::toUnicode(place + QStringLiteral(", ng\u00b5y ") + QStringLiteral(".......")
                                      + QStringLiteral(" th\u00b8ng ") + QStringLiteral("........")
                                      + QStringLiteral(" n\u00a8m ") + QStringLiteral("..........")));
    block = half(r, false);
    block.Font().setItalic(true);
    writeText(block, Tcvn3::toUnicode(place + dateWords(today(), QStringLiteral(", ng\u00b5y "))));
    block = half(r + 1, true);
    block.setVerticalAlignment(xl::Center);
    block.Font().setBold(true);
    writeText(block, Tcvn3::toUnicode(QStringLiteral(
                         "C\u00abng ch\u00f8c H\u00b6i quan ki\u00d3m tra, \u00ae\u00e8i chi\u00d5u")));
    block = half(r + 1, false);
    block.Font().setBold(true);
    writeText(block, Tcvn3::toUnicode(QStringLiteral("Gi\u00b8m \u00ae\u00e8c doanh nghi\u00d6p")));
    writeText(half(r + 2, true), Tcvn3::toUnicode(QStringLiteral(
                                     "   (K\u00fd t\u00aan, \u00ae\u00e3ng d\u00cau c\u00abng ch\u00f8c)")));
    writeText(half(r + 2, false),
              Tcvn3::toUnicode(
                  QStringLiteral("   (K\u00fd, \u00ae\u00e3ng d\u00cau, ghi r\u00e2 h\u00e4, t\u00aan)")));
    sheet.Rows(r).AutoFit();
    sheet.Rows(r + 1).AutoFit();
}

enum class Form { Circular79, Decision929, Circular222 };

// The header cells of a block of form 79 or 929 starting at row b.
void fillFormHeader(WorkbookSheet &sheet, int b, Form form, const QString &product, const Product &p,
                    const std::optional<NormHeader> &header)
{
    const auto &state = Global::state();
    fillPlaceholders(sheet.Range(QStringLiteral("B%1").arg(b + 3)),
                     {{QStringLiteral("(TenDN)"), shown(state.Key_TenDNCurr)}});
    fillPlaceholders(sheet.Range(QStringLiteral("B%1").arg(b + 4)),
                     {{QStringLiteral("(MaDN)"), shown(state.Key_MADNCurr)}});
    writeText(sheet.Range(QStringLiteral("C%1").arg(b + 4)),
              Tcvn3::toUnicode(QStringLiteral("\u00a7\u00dea ch\u00d8: ") + state.DiaChiDNGCCurr.trimmed())
                  .trimmed());
    // A product with lines but no norm header keeps the template's text in the three header cells.
    if (header) {
        fillPlaceholders(sheet.Range(QStringLiteral("B%1").arg(b + 5)),
                         {{QStringLiteral("(HOPDONGXUAT)"), shown(header->contract)}});
    }
    fillPlaceholders(sheet.Range(QStringLiteral("B%1").arg(b + 6)),
                     {{QStringLiteral("(MaSP)"), shown(product)}});
    fillPlaceholders(sheet.Range(QStringLiteral("C%1").arg(b + 6)),
                     {{QStringLiteral("(TenSP)"), shown(p.name)}});
    if (header) {
        writeText(sheet.Range(QStringLiteral("C%1").arg(form == Form::Decision929 ? b + 7 : b + 5)),
                  Tcvn3::toUnicode(QStringLiteral("C\u00ec:")) + shown(header->size));
    }
    writeText(sheet.Range(QStringLiteral("H%1").arg(b + 6)), shown(p.unit));
    if (header) {
        writeText(sheet.Range(QStringLiteral("H%1").arg(b + 4)),
                  Tcvn3::toUnicode(QStringLiteral("S\u00e8:")) + numberText(header->number));
    }
}

void fillForm222Header(WorkbookSheet &sheet, int b, const QString &product, const Product &p,
                       const std::optional<NormHeader> &header)
{
    const auto &state = Global::state();
    fillPlaceholders(sheet.Range(QStringLiteral("B%1").arg(b + 3)),
                     {{QStringLiteral("(TenDN)"), shown(state.Key_TenDNCurr)}});
    fillPlaceholders(sheet.Range(QStringLiteral("B%1").arg(b + 4)),
                     {{QStringLiteral("(DiaChi)"), shown(state.DiaChiDNGCCurr)}});
    fillPlaceholders(sheet.Range(QStringLiteral("B%1").arg(b + 5)),
                     {{QStringLiteral("(MaDN)"), shown(state.Key_MADNCurr)}});
    fillPlaceholders(sheet.Range(QStringLiteral("B%1").arg(b + 7)),
                     {{QStringLiteral("(MaSP)"), shown(product)}});
    fillPlaceholders(sheet.Range(QStringLiteral("C%1").arg(b + 7)),
                     {{QStringLiteral("(TenSP)"), shown(p.name)}});
    writeText(sheet.Range(QStringLiteral("H%1").arg(b + 7)), shown(p.unit));
    if (header) {
        fillPlaceholders(sheet.Range(QStringLiteral("B%1").arg(b + 6)),
                         {{QStringLiteral("(HOPDONGXUAT)"), shown(header->contract)}});
        writeText(sheet.Range(QStringLiteral("C%1").arg(b + 6)),
                  Tcvn3::toUnicode(QStringLiteral("C\u00ec:")) + shown(header->size));
        writeText(sheet.Range(QStringLiteral("H%1").arg(b + 5)),
                  Tcvn3::toUnicode(QStringLiteral("S\u00e8:")) + numberText(header->number));
    }
}

// The norm lines of a form from row `first` on; the list prints give each line row its height.
void writeFormLines(WorkbookSheet &sheet, int first, Form form, const QList<NormLine> &lines, bool rowHeight)
{
    const bool c222 = form == Form::Circular222;
    for (int k = 0; k < lines.size(); ++k) {
        const NormLine &line = lines.at(k);
        const int row = first + k;
        sheet.Cells(row, 1).setValue(k + 1);
        writeText(sheet.Cells(row, 2), shown(line.name));
        writeText(sheet.Cells(row, 3), shown(line.code));
        writeText(sheet.Cells(row, 4), shown(line.unit));
        writeNumber(sheet.Cells(row, 5), line.norm);
        if (c222) {
            writeNumber(sheet.Cells(row, 7), line.loss);
            writeNumber(sheet.Cells(row, 8), line.withLoss);
            writeText(sheet.Cells(row, 9), shown(line.note));
        } else {
            writeNumber(sheet.Cells(row, 6), line.loss);
            writeNumber(sheet.Cells(row, 7), line.withLoss);
            writeText(sheet.Cells(row, 8), shown(line.note));
        }
        if (rowHeight) {
            sheet.Rows(row).setRowHeight(14.25);
        }
    }
}

// The end of every form print: the output sheet active at A1, nothing waiting to be pasted,
// and the workbook shown to the user for printing.
void finishAndPreview(WorkbookApplication &excel, WorkbookSheet &out)
{
    out.Activate();
    excel.setCutCopyMode(false);
    out.Range(QStringLiteral("A1")).Select();
    out.PrintPreview();
}

// Runs a print the common way (hourglass, errors reported, nothing half-written shown); a
// failed query was reported already and only ends it. True when `fill` showed its result.
bool runPrint(const QString &where, const std::function<bool(WorkbookApplication &)> &fill)
{
    bool shownResult = false;
    RunWorkbookOutput(where, [&](WorkbookApplication &excel) {
        try {
            shownResult = fill(excel);
        } catch (const AlreadyReported &) {
            shownResult = false;
        }
    });
    return shownResult;
}

bool printOneForm(const QString &product, Form form, const char *member)
{
    return runPrint(location(member), [&](WorkbookApplication &excel) {
        const bool is79 = form == Form::Circular79;
        const QList<NormLine> lines
            = readLines(product, Lines::ImportedAndDomestic, is79 ? Order::ByMaterial : Order::ByKey, is79);
        const std::optional<NormHeader> header = readHeader(product);
        if (!header) {
            return false;
        }
        WorkbookSheet &out
            = openTemplate(excel, is79 ? QStringLiteral("BCTT79_07.xls") : QStringLiteral("BCQD929_08.xls"));
        fillFormHeader(out, 1, form, product, readProduct(product), header);
        writeFormLines(out, 10, form, lines, false);
        // The lines, one empty row under them, and at least rows 10 to 41.
        const int t = std::max(10 + int(lines.size()), 41);
        drawTable(out.Range(QStringLiteral("A10:H%1").arg(t)));
        writeFormFooter(out, t + 2);
        finishAndPreview(excel, out);
        return true;
    });
}

bool printListForm(const RecordsetPtr &products, Form form, const char *member)
{
    if (!hasRows(products)) {
        return false;
    }
    const bool is79 = form == Form::Circular79;
    if (is79 && (office() == QLatin1String("P02G") || office() == QLatin1String("P02J"))) {
        // Advice only: the print of form 79 follows.
        Dialogs::messageBox(
            QStringLiteral("Chi c\u00f4c H\u00b6i quan l\u00b5m th\u00f1 t\u00f4c \u00aeang \u00b8p "
                           "d\u00f4ng m\u00c9u \u00ae\u00denh m\u00f8c theo th\u00abng t\u00ad 222, "
                           "b\u00b9n n\u00aan in theo m\u00c9u 222"),
            MsgStyle::Information, CommonText::notice);
    }
    const bool shownResult = runPrint(location(member), [&](WorkbookApplication &excel) {
        WorkbookSheet &out
            = openTemplate(excel, is79 ? QStringLiteral("BCTT79_07.xls") : QStringLiteral("BCTT222_07.xls"));
        WorkbookSheet &model = out.Parent().Worksheets(2);
        const int headerRows = is79 ? 9 : 12;
        const int minimumRows = is79 ? 31 : 18;
        const QList<Marked> marked = markedRows(products, {});
        PrintProgress progress(int(marked.size()));
        int b = 1;
        for (const Marked &m : marked) {
            progress.step();
            const QList<NormLine> lines = readLines(m.product, Lines::ImportedAndDomestic, Order::ByMaterial);
            if (lines.isEmpty()) {
                continue;
            }
            const std::optional<NormHeader> header = readHeader(m.product);
            model.Rows(QStringLiteral("1:%1").arg(headerRows)).Copy(out.Range(QStringLiteral("A%1").arg(b)));
            const Product p = readProduct(m.product);
            if (is79) {
                fillFormHeader(out, b, form, m.product, p, header);
            } else {
                fillForm222Header(out, b, m.product, p, header);
            }
            const int first = b + headerRows;
            writeFormLines(out, first, form, lines, true);
            const int e = first + std::max(int(lines.size()), minimumRows);
            drawTable(out.Range(QStringLiteral("A%1:%2%3")
                                    .arg(b + headerRows - 1)
                                    .arg(is79 ? QStringLiteral("H") : QStringLiteral("J"))
                                    .arg(e - 1)));
            if (is79) {
                writeFormFooter(out, e + 2);
                b = e + 10;
            } else {
                const QDate day = today();
                for (const QString &cell : {QStringLiteral("B32"), QStringLiteral("G32")}) {
                    fillPlaceholders(model.Range(cell),
                                     {{QStringLiteral("(ngay)"), QString::number(day.day())},
                                      {QStringLiteral("(thang)"), QString::number(day.month())},
                                      {QStringLiteral("(nam)"), QString::number(day.year())}});
                }
                model.Range(QStringLiteral("A28:J34")).Copy(out.Range(QStringLiteral("A%1").arg(e)));
                b = e + 8;
            }
            // Every block starts a page of its own, one page wide.
            out.HPageBreaks().Add(out.Range(QStringLiteral("A%1").arg(b)));
            out.VPageBreaks().Add(out.Range(
                QStringLiteral("%1%2").arg(is79 ? QStringLiteral("I") : QStringLiteral("K")).arg(b)));
        }
        finishAndPreview(excel, out);
        return true;
    });
    if (shownResult) {
        products->moveFirst();
    }
    return shownResult;
}

// The heading placeholders of "DinhMucDN" in a block starting at row b (model sheet: b = 1).
void fillEnterpriseHeading(WorkbookSheet &sheet, int b, const QString &product, const Product &p,
                           const std::optional<NormHeader> &header)
{
    const auto &state = Global::state();
    const NormHeader h = header.value_or(NormHeader{});
    const QDate contractDate = h.contractDate.toDate();
    auto cell = [&sheet, b](const char *column, int offset) {
        return sheet.Range(QLatin1String(column) + QString::number(b + offset));
    };
    fillPlaceholders(cell("B", 2), {{QStringLiteral("(MADN)"), shown(state.Key_MADNCurr)}});
    fillPlaceholders(cell("B", 3), {{QStringLiteral("(TENDN)"), shown(state.Key_TenDNCurr)}});
    fillPlaceholders(cell("B", 4), {{QStringLiteral("(HOPDONGBAN)"), shown(h.contract)}});
    fillPlaceholders(
        cell("C", 4),
        {{QStringLiteral("(NGAYHDBAN)"),
          contractDate.isValid() ? contractDate.toString(QStringLiteral("dd/MM/yyyy")) : QString()}});
    fillPlaceholders(cell("B", 5), {{QStringLiteral("(MASP)"), shown(product)},
                                    {QStringLiteral("(SOLUONG)"), numberText(h.quantity)},
                                    {QStringLiteral("(DVT)"), shown(p.unit)}});
    fillPlaceholders(cell("B", 6), {{QStringLiteral("(TENSP)"), shown(p.name)}});
    fillPlaceholders(cell("D", 6), {{QStringLiteral("(CO)"), shown(h.size)}});
}

void writeEnterpriseLines(WorkbookSheet &sheet, int first, const QList<NormLine> &lines, bool rowHeight)
{
    for (int k = 0; k < lines.size(); ++k) {
        const NormLine &line = lines.at(k);
        const int row = first + k;
        sheet.Cells(row, 1).setValue(k + 1);
        writeText(sheet.Cells(row, 2), shown(line.name));
        writeText(sheet.Cells(row, 3), shown(line.unit));
        writeNumber(sheet.Cells(row, 4), line.norm);
        writeNumber(sheet.Cells(row, 5), line.loss);
        writeNumber(sheet.Cells(row, 6), line.withLoss);
        writeText(sheet.Cells(row, 7), shown(line.note));
        if (rowHeight) {
            sheet.Rows(row).setRowHeight(14.25);
        }
    }
}

void writeModelSignature(WorkbookSheet &model)
{
    writeText(model.Range(QStringLiteral("C44")), shown(Global::state().Key_TenDNCurr));
}

// One product of the "InDMDN" table.
struct TableProduct
{
    int number;
    QString code;
    QVariant enterprise;
    QVariant office;
    QVariant name;
    QString unitName;
    QVariant quantity;
};

// What tells the two "InDMDN" tables apart: the marked products of the norm printing window, or
// the products of a norm declaration list.
struct OneTableLayout
{
    // Column D holds the product's norm-header quantity.
    bool quantityColumn = false;
    // An empty row parts a product's norm lines from the next product.
    bool rowAfterLines = false;
    // Failures are reported under the print's location.
    bool located = true;
};

bool printOneTable(const std::function<QList<TableProduct>()> &readProducts, const OneTableLayout &layout)
{
    return runPrint(layout.located ? location("InExcelMauDN") : QString(), [&](WorkbookApplication &excel) {
        const QString name = QStringLiteral("InDMDN.xls");
        const QString path = QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(name);
        Workbook &book = excel.Workbooks().Open(path, 0, true);
        // The copy in "Tempts" replaces the one an earlier run left there.
        const QString copy = QDir(AppPaths::folder(AppPaths::Folder::Tempts)).filePath(name);
        QFile::remove(Workbook::filePath(copy));
        book.SaveAs(copy);
        WorkbookSheet &sheet = book.Worksheets(1);
        const auto &state = Global::state();
        writeText(sheet.Range(QStringLiteral("C4")), shown(state.Key_TenDNCurr));
        writeText(sheet.Range(QStringLiteral("C5")), shown(state.Key_MADNCurr));
        const QList<TableProduct> products = readProducts();
        PrintProgress progress(int(products.size()));
        int r = 10;
        for (const TableProduct &p : products) {
            progress.step();
            const RecordsetPtr lines = open(
                QStringLiteral(
                    "SELECT a.MA_SP, a.MA_NPL, a.TEN_NPL, b.TEN_DVT, a.DM_SD, a.TL_HH, a.DM_CHUNG, a.GHI_CHU "
                    "FROM DDINHMUC a INNER JOIN SDVT b ON b.MA_DVT = a.MA_DVT "
                    "WHERE a.MA_SP = ? AND a.MA_DV = ? AND a.MA_HQ = ? ORDER BY a.DinhMucID"),
                {p.code, p.enterprise, p.office});
            sheet.Cells(r, 1).setValue(p.number);
            writeText(sheet.Cells(r, 2), shown(p.name));
            writeText(sheet.Cells(r, 3), shown(p.code));
            if (layout.quantityColumn) {
                writeNumber(sheet.Cells(r, 4), p.quantity);
            }
            writeText(sheet.Cells(r, 5), shown(p.unitName));
            if (lines->recordCount() == 0) {
                // A product without lines keeps a row of its own rather than being written over.
                ++r;
                continue;
            }
            int n = 0;
            for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
                sheet.Cells(r, 6).setValue(++n);
                writeText(sheet.Cells(r, 7), shown(lines->value(QStringLiteral("TEN_NPL"))));
                writeText(sheet.Cells(r, 8), shown(lines->value(QStringLiteral("MA_NPL"))));
                writeText(sheet.Cells(r, 9), shown(lines->value(QStringLiteral("TEN_DVT"))));
                writeNumber(sheet.Cells(r, 10), lines->value(QStringLiteral("DM_SD")));
                writeNumber(sheet.Cells(r, 11), lines->value(QStringLiteral("TL_HH")));
                writeNumber(sheet.Cells(r, 12), lines->value(QStringLiteral("DM_CHUNG")));
                writeText(sheet.Cells(r, 13), shown(lines->value(QStringLiteral("GHI_CHU"))));
                ++r;
            }
            if (layout.rowAfterLines) {
                ++r;
            }
        }
        writeText(sheet.Cells(r + 1, 3),
                  Tcvn3::toUnicode(QStringLiteral("Ng\u00b5y      th\u00b8ng      n\u00a8m")));
        WorkbookRange officer = sheet.Cells(r + 2, 3);
        writeText(officer,
                  Tcvn3::toUnicode(
                      QStringLiteral("C\u00abng ch\u00f8c HQ ti\u00d5p nh\u00cbn \u00ae\u00denh m\u00f8c"))
                      .toUpper());
        officer.Font().setBold(true);
        writeText(sheet.Cells(r + 1, 9), Tcvn3::toUnicode(dateWords(today(), QStringLiteral("Ng\u00b5y "))));
        WorkbookRange signer = sheet.Cells(r + 2, 9);
        writeText(signer, shown(state.Key_TenDNCurr));
        signer.Font().setBold(true);
        const int g = r > 11 ? r - 1 : r;
        drawTable(sheet.Range(QStringLiteral("A10:M%1").arg(g)), xl::Hairline);
        excel.setVisible(true);
        return true;
    });
}

// One product whose norm lines a "KB03" sheet lists, with the declaration columns' values.
struct LinesProduct
{
    QString code;
    QVariant enterprise;
    QVariant office;
    QVariant declared;
    QVariant received;
    QVariant state;
};

// What tells the two norm-line workbooks apart: the norm printing window's, or a norm
// declaration list's.
struct LinesLayout
{
    // Sheets "KB03_<n>", the next begun past NormPrint::sheetRowLimit; else the one sheet "KB03".
    bool numberedSheets = false;
    // G to I: the product's declaration dates and state.
    bool declarationColumns = false;
    // Thin lines around and inside the table.
    bool framed = false;
    bool autoFilter = false;
};

bool printNormLines(const std::function<QList<LinesProduct>()> &readProducts, const LinesLayout &layout)
{
    return runPrint(QString(), [&](WorkbookApplication &excel) {
        Workbook &book = excel.Workbooks().Add();
        int n = excel.workbookCount();
        WorkbookSheet *sheet = &book.Worksheets(layout.numberedSheets ? n : 1);
        QStringList headings{
            QStringLiteral("M\u00b7 s\u00b6n ph\u00c8m"),
            QStringLiteral("M\u00b7 NPL"),
            QStringLiteral("\u00a7\u00denh m\u00f8c"),
            QStringLiteral("T\u00fb l\u00d6 hao h\u00f4t (%)"),
            QStringLiteral("\u00a7\u00denh m\u00f8c k\u00d3 c\u00b6 hao h\u00f4t"),
            QStringLiteral("Ghi ch\u00f3"),
        };
        if (layout.declarationColumns) {
            headings << QStringLiteral("Ng\u00b5y KB \u00a7M") << QStringLiteral("Ng\u00b5y TN \u00a7M")
                     << QStringLiteral("Tr\u00b9ng th\u00b8i \u00a7M");
        }
        auto begin = [&](WorkbookSheet &s) {
            s.setName(layout.numberedSheets ? QStringLiteral("KB03_%1").arg(n) : QStringLiteral("KB03"));
            for (int c = 0; c < headings.size(); ++c) {
                writeText(s.Cells(1, c + 1), Tcvn3::toUnicode(headings.at(c)));
            }
            s.Range(QStringLiteral("A1:F1")).Font().setBold(true);
        };
        int r = 2;
        auto finish = [&](WorkbookSheet &s) {
            if (layout.declarationColumns) {
                s.Columns(QStringLiteral("A:E")).AutoFit();
                s.Columns(QStringLiteral("G:I")).AutoFit();
            } else {
                s.Columns(QStringLiteral("A:F")).AutoFit();
            }
            if (layout.framed) {
                WorkbookRange table = s.Range(QStringLiteral("A1:F%1").arg(r - 1));
                table.BorderAround(xl::Continuous, xl::Thin);
                table.Borders(xl::InsideHorizontal).setWeight(xl::Thin);
                table.Borders(xl::InsideVertical).setWeight(xl::Thin);
            }
            if (layout.autoFilter) {
                s.Range(QStringLiteral("A1:I1")).AutoFilter();
            }
        };
        begin(*sheet);
        const QList<LinesProduct> products = readProducts();
        PrintProgress progress(int(products.size()));
        for (const LinesProduct &p : products) {
            progress.step();
            // Tested once per product, so its lines stay on one sheet.
            if (layout.numberedSheets && r > NormPrint::sheetRowLimit) {
                finish(*sheet);
                sheet = &book.Worksheets().Add(nullptr, sheet);
                ++n;
                begin(*sheet);
                r = 2;
            }
            const RecordsetPtr lines
                = open(QStringLiteral("SELECT MA_SP, MA_NPL, DM_SD, TL_HH, DM_CHUNG, GHI_CHU FROM DDINHMUC "
                                      "WHERE MA_SP = ? AND MA_DV = ? AND MA_HQ = ? ORDER BY DinhMucID"),
                       {p.code, p.enterprise, p.office});
            const QString stateText = clsSPXuatKhauINForm::stateText(p.state);
            for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
                writeText(sheet->Cells(r, 1), shown(lines->value(QStringLiteral("MA_SP"))));
                writeText(sheet->Cells(r, 2), shown(lines->value(QStringLiteral("MA_NPL"))));
                writeNumber(sheet->Cells(r, 3), lines->value(QStringLiteral("DM_SD")));
                writeNumber(sheet->Cells(r, 4), lines->value(QStringLiteral("TL_HH")));
                writeNumber(sheet->Cells(r, 5), lines->value(QStringLiteral("DM_CHUNG")));
                writeText(sheet->Cells(r, 6), shown(lines->value(QStringLiteral("GHI_CHU"))));
                if (layout.declarationColumns) {
                    for (const auto &[column, day] : {std::pair{7, p.declared}, std::pair{8, p.received}}) {
                        const QDate date = day.toDate();
                        WorkbookRange cell = sheet->Cells(r, column);
                        cell.setNumberFormat(QStringLiteral("dd/mm/yyyy"));
                        cell.setValue(date.isValid() ? QVariant(date) : QVariant());
                    }
                    writeText(sheet->Cells(r, 9), Tcvn3::toUnicode(stateText));
                }
                ++r;
            }
        }
        finish(*sheet);
        excel.setVisible(true);
        return true;
    });
}

} // namespace

namespace NormPrint {

bool InDM79(const QString &productCode)
{
    return printOneForm(productCode, Form::Circular79, "InDM79");
}

bool InDM929(const QString &productCode)
{
    return printOneForm(productCode, Form::Decision929, "InDM929");
}

bool InDMDN(const QString &productCode)
{
    return runPrint(location("InDMDN"), [&](WorkbookApplication &excel) {
        const QList<NormLine> lines = readLines(productCode, Lines::ImportedAndDomestic, Order::ByKey);
        const std::optional<NormHeader> header = readHeader(productCode);
        if (!header) {
            return false;
        }
        const Product p = readProduct(productCode);
        WorkbookSheet &out = openTemplate(excel, QStringLiteral("DinhMucDN.xls"));
        WorkbookSheet &model = out.Parent().Worksheets(2);
        fillEnterpriseHeading(model, 1, productCode, p, header);
        writeModelSignature(model);
        model.Range(QStringLiteral("A1:E9")).Copy(out.Range(QStringLiteral("A1")));
        writeEnterpriseLines(out, 10, lines, false);
        // At least 31 line rows, 10 to 40; the footer's first row replaces the last bordered row.
        const int e = std::max(10 + int(lines.size()), 41);
        drawTable(out.Range(QStringLiteral("A10:G%1").arg(e)));
        model.Range(QStringLiteral("A42:G48")).Copy(out.Range(QStringLiteral("A%1").arg(e)));
        finishAndPreview(excel, out);
        return true;
    });
}

bool InDM(const QString &productCode)
{
    const QString where = location("InDM");
    SetMouseWait();
    try {
        const QString path = ReportLayout::resolvePath(
            QDir(AppPaths::folder(AppPaths::Folder::Reports)).filePath(QStringLiteral("rptKB03.rpt")));
        initNormReports();
        // The layout beside the program wins; the one built in serves where none was put there.
        ReportPtr report = Report::open(path.isEmpty() ? QStringLiteral(":/reports/rptKB03.xml") : path);
        report->discardSavedData();
        const auto &state = Global::state();
        // The report reads nothing itself: it gets its rows and never the connection's log-on.
        const RecordsetPtr lines
            = open(QStringLiteral(
                       "SELECT a.DinhMucID, a.MA_NPL, a.TEN_NPL, b.TEN_DVT, a.TL_HH, a.DM_SD, a.DM_CHUNG, "
                       "a.GHI_CHU FROM DDINHMUC a INNER JOIN SDVT b ON b.MA_DVT = a.MA_DVT "
                       "WHERE a.MA_DV = ? AND a.MA_SP = ? AND a.MA_HQ = ? UNION ALL "
                       "SELECT a.DinhMucID, a.MA_NPL, a.TEN_NPL, b.TEN_DVT, a.TL_HH, a.DM_SD, a.DM_CHUNG, "
                       "a.GHI_CHU FROM DDinhMuc_VN a INNER JOIN SDVT b ON b.MA_DVT = a.MA_DVT "
                       "WHERE a.MA_DV = ? AND a.MA_SP = ? AND a.MA_HQ = ? ORDER BY DinhMucID"),
                   {enterprise(), productCode, office(), enterprise(), productCode, office()});
        const RecordsetPtr product = open(
            QStringLiteral(
                "SELECT a.MA_SP, a.TEN_SP, b.TEN_DVT FROM SSP a LEFT JOIN SDVT b ON b.MA_DVT = a.MA_DVT "
                "WHERE a.MA_DV = ? AND a.MA_SP = ? AND a.MA_HQ = ?"),
            {enterprise(), productCode, office()});
        report->table(QStringLiteral("DINHMUC")).setDataSource(lines);
        report->table(QStringLiteral("SANPHAM")).setDataSource(product);
        report->setParameterValue(QStringLiteral("@MADV"), enterprise());
        report->setParameterValue(QStringLiteral("@MA_DV"), enterprise());
        report->setParameterValue(QStringLiteral("@TEN_DV"), Tcvn3::toUnicode(state.Key_TenDNCurr.trimmed()));
        report->setParameterValue(QStringLiteral("@MASP"), productCode);
        report->setParameterValue(QStringLiteral("@MAHQ"), office());
        frmViewReport *viewer = Forms::instance<frmViewReport>();
        viewer->crViewer->setReportSource(report);
        viewer->showForm();
        SetMouseDefault();
        return true;
    } catch (const AlreadyReported &) {
        SetMouseDefault();
    } catch (const Error &error) {
        SetMouseDefault();
        ReportError(error, where);
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(where);
    }
    return false;
}

bool InDM79(const RecordsetPtr &products)
{
    return printListForm(products, Form::Circular79, "InDM79");
}

bool InDM222(const RecordsetPtr &products)
{
    return printListForm(products, Form::Circular222, "InDM222");
}

bool InDMDN(const RecordsetPtr &products)
{
    if (!hasRows(products)) {
        return false;
    }
    const bool shownResult = runPrint(location("InDMDN"), [&](WorkbookApplication &excel) {
        WorkbookSheet &out = openTemplate(excel, QStringLiteral("DinhMucDN.xls"));
        WorkbookSheet &model = out.Parent().Worksheets(2);
        const QList<Marked> marked = markedRows(products, {});
        PrintProgress progress(int(marked.size()));
        int b = 1;
        for (const Marked &m : marked) {
            progress.step();
            const QList<NormLine> lines = readLines(m.product, Lines::Imported, Order::ByKey);
            if (lines.isEmpty()) {
                continue;
            }
            const Product p = readProduct(m.product);
            const std::optional<NormHeader> header = readHeader(m.product);
            model.Rows(QStringLiteral("1:9")).Copy(out.Range(QStringLiteral("A%1").arg(b)));
            fillEnterpriseHeading(out, b, m.product, p, header);
            writeModelSignature(model);
            const int f = b + 9;
            writeEnterpriseLines(out, f, lines, true);
            // Each block keeps at least 31 line rows.
            const int r = f + std::max(int(lines.size()), 31);
            drawTable(out.Range(QStringLiteral("A%1:G%2").arg(f - 1).arg(r - 1)));
            model.Range(QStringLiteral("A42:G48")).Copy(out.Range(QStringLiteral("A%1").arg(r)));
            // The footer's seventh row is the next block's first.
            b = r + 6;
            out.HPageBreaks().Add(out.Range(QStringLiteral("A%1").arg(b)));
            out.VPageBreaks().Add(out.Range(QStringLiteral("H%1").arg(b)));
        }
        finishAndPreview(excel, out);
        return true;
    });
    if (shownResult) {
        products->moveFirst();
    }
    return shownResult;
}

bool InExcelMauDN(const RecordsetPtr &products)
{
    if (!hasRows(products)) {
        return false;
    }
    return printOneTable(
        [&products] {
            QList<TableProduct> all;
            const QList<Marked> marked
                = markedRows(products, {QStringLiteral("MA_DV"), QStringLiteral("MA_HQ"),
                                        QStringLiteral("TEN_SP"), QStringLiteral("MA_DVT")});
            for (const Marked &m : marked) {
                all.append({m.position,
                            m.product,
                            m.row.value(QStringLiteral("MA_DV")),
                            m.row.value(QStringLiteral("MA_HQ")),
                            m.row.value(QStringLiteral("TEN_SP")),
                            GetTenDVT(text(m.row.value(QStringLiteral("MA_DVT")))),
                            {}});
            }
            return all;
        },
        {});
}

bool InExcelMauDN(qint32 normListKey)
{
    return printOneTable(
        [normListKey] {
            // A product whose unit the catalogue does not know is left out and not counted.
            const RecordsetPtr rows = open(
                QStringLiteral("SELECT a.MA_SP, a.TEN_SP, a.MA_DV, a.MA_HQ, b.TEN_DVT, c._SOLUONG FROM SSP a "
                               "INNER JOIN SDVT b ON b.MA_DVT = a.MA_DVT LEFT JOIN DDINHMUC_TT c "
                               "ON c.MA_SP = a.MA_SP AND c.MA_DV = a.MA_DV AND c.MA_HQ = a.MA_HQ "
                               "WHERE a.KBDMID = ? AND a.MA_DV = ? AND a.MA_HQ = ? ORDER BY a.SPID"),
                {normListKey, enterprise(), office()});
            QList<TableProduct> all;
            for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
                all.append({int(all.size()) + 1, text(rows->value(QStringLiteral("MA_SP"))),
                            rows->value(QStringLiteral("MA_DV")), rows->value(QStringLiteral("MA_HQ")),
                            rows->value(QStringLiteral("TEN_SP")),
                            text(rows->value(QStringLiteral("TEN_DVT"))),
                            rows->value(QStringLiteral("_SOLUONG"))});
            }
            return all;
        },
        {.quantityColumn = true, .rowAfterLines = true, .located = false});
}

bool KhaiBaoByExcel(const RecordsetPtr &products)
{
    if (!hasRows(products)) {
        return false;
    }
    return printNormLines(
        [&products] {
            QList<LinesProduct> all;
            const QList<Marked> marked = markedRows(
                products, {QStringLiteral("MA_DV"), QStringLiteral("MA_HQ"), QStringLiteral("NGAYKB"),
                           QStringLiteral("NGAYTN"), QStringLiteral("TRANGTHAIKBDM")});
            for (const Marked &m : marked) {
                all.append({m.product, m.row.value(QStringLiteral("MA_DV")),
                            m.row.value(QStringLiteral("MA_HQ")), m.row.value(QStringLiteral("NGAYKB")),
                            m.row.value(QStringLiteral("NGAYTN")),
                            m.row.value(QStringLiteral("TRANGTHAIKBDM"))});
            }
            return all;
        },
        {.numberedSheets = true, .declarationColumns = true, .autoFilter = true});
}

bool KhaiBaoByExcel(qint32 normListKey)
{
    return printNormLines(
        [normListKey] {
            const RecordsetPtr rows
                = open(QStringLiteral("SELECT MA_SP, MA_DV, MA_HQ FROM SSP WHERE KBDMID = ? AND MA_DV = ? "
                                      "AND MA_HQ = ? ORDER BY SPID"),
                       {normListKey, enterprise(), office()});
            QList<LinesProduct> all;
            for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
                all.append({text(rows->value(QStringLiteral("MA_SP"))),
                            rows->value(QStringLiteral("MA_DV")),
                            rows->value(QStringLiteral("MA_HQ")),
                            {},
                            {},
                            {}});
            }
            return all;
        },
        {.framed = true});
}

void installHooks()
{
    NormHooks &hooks = NormHooks::instance();
    hooks.printForm79 = [](const QString &code) { InDM79(code); };
    hooks.printForm929 = [](const QString &code) { InDM929(code); };
    hooks.printEnterpriseLayout = [](const QString &code) { InDMDN(code); };
    hooks.printReport = [](const QString &code) { InDM(code); };
}

void setClock(std::function<QDate()> today)
{
    printClock() = today ? std::move(today) : [] { return QDate::currentDate(); };
}

} // namespace NormPrint

