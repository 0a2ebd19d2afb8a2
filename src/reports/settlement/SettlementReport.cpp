#include "SettlementReport.h"

#include "common/ErrorReport.h"
#include "common/GlobalState.h"
#include "common/ImportProgress.h"
#include "common/ProgramConnections.h"
#include "common/WorkbookOutput.h"
#include "common/constants.h"
#include "platform/core/Error.h"
#include "platform/data/Command.h"
#include "platform/data/Recordset.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "settlement/dossier/SignatureFooter.h"
#include "settlement/schedules/SchedulePrintSupport.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <memory>

namespace SettlementReport {

using namespace ReportSheet;

namespace {

QString headerValue(HeaderValue value, qint32 batch)
{
    const GlobalState &g = Global::state();
    switch (value) {
    case HeaderValue::BatchNumber:
        return QString::number(batch);
    case HeaderValue::EnterpriseName:
        return SchedulePrintSupport::shown(g.Key_TenDNCurr);
    case HeaderValue::EnterpriseCode:
        return SchedulePrintSupport::shown(g.Key_MADNCurr);
    case HeaderValue::EnterpriseAddress:
        return SchedulePrintSupport::shown(g.DiaChiDNGCCurr);
    }
    return {};
}

void writeHeader(const Form &form, WorkbookSheet &sheet, qint32 batch)
{
    for (const HeaderCell &h : form.header) {
        WorkbookRange cell = sheet.Range(h.cell);
        if (h.value == HeaderValue::BatchNumber && h.placeholder.isEmpty()) {
            cell.setValue(batch);
            continue;
        }
        QString text = cell.Text();
        text = h.placeholder.isEmpty()
                   ? QString(Tcvn3::toUnicode(h.prefix) + headerValue(h.value, batch)).trimmed()
                   : text.replace(h.placeholder, headerValue(h.value, batch));
        // The header is text whatever it looks like.
        cell.setNumberFormat(QStringLiteral("@"));
        cell.setValue(text);
    }
}

int alignment(Align a)
{
    switch (a) {
    case Align::Left:
        return xl::Left;
    case Align::Centre:
        return xl::Center;
    case Align::Right:
        return xl::Right;
    case Align::Template:
        break;
    }
    return 0;
}

QDate dateOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
}

void writeCell(WorkbookSheet &sheet, const Cell &c)
{
    WorkbookRange cell = sheet.Cells(c.row, c.column);
    const QVariant &v = c.value;
    if (c.formula) {
        cell.setFormula(v.toString());
    } else if (v.typeId() == QMetaType::QString) {
        const QString text = c.unicode ? v.toString().trimmed() : Tcvn3::toUnicode(v.toString().trimmed());
        if (!text.isEmpty()) {
            // A text stays the text it is ("1-2" is no date, "=x" no formula).
            cell.setNumberFormat(QStringLiteral("@"));
            cell.setValue(text);
        }
    } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
        const QDate day = dateOf(v);
        if (day.isValid()) {
            cell.setNumberFormat(QStringLiteral("DD/MM/YYYY"));
            cell.setValue(day);
        }
    } else if (!v.isNull()) {
        cell.setValue(v);
    }
    if (c.bold) {
        cell.Font().setBold(true);
    }
    if (c.italic) {
        cell.Font().setItalic(true);
    }
    if (const int h = alignment(c.horizontal)) {
        cell.setHorizontalAlignment(h);
    }
    if (c.middle) {
        cell.setVerticalAlignment(xl::Center);
    }
}

int blockEnd(const Form &form, const Plan &plan, int sheet)
{
    int end = plan.firstRow(sheet);
    for (const SheetEnd &e : plan.ends()) {
        if (e.sheet == sheet) {
            end = e.end;
        }
    }
    return std::max(end, form.leastLastRow);
}

} // namespace

QString Form::location() const
{
    return QStringLiteral("Module:") + module + QStringLiteral("\\Sub:") + operation + QStringLiteral("()\\");
}

SourceRows Source::details(const QString &procedure, const Parameters &parameters) const
{
    return fetch ? fetch(procedure, parameters) : SourceRows{};
}

SourceRows batchRows(const QString &procedure, qint32 batch, const Parameters &more)
{
    const std::unique_ptr<Command> command = CreateCommand(procedure, true);
    command->setValue(QStringLiteral("@MADV"), SchedulePrintSupport::enterprise());
    command->setValue(QStringLiteral("@MAHQ"), SchedulePrintSupport::office());
    command->setValue(QStringLiteral("@LANTL"), batch);
    for (const auto &[name, value] : more) {
        command->setValue(name, value);
    }
    const RecordsetPtr rows = command->execute();
    if (!rows) {
        throw Error(ErrorNumber::DatabaseFailure, procedure, procedure);
    }
    return readAll(*rows);
}

namespace {

SourceRows procedureRows(const QString &procedure, const Parameters &parameters)
{
    const std::unique_ptr<Command> command = CreateCommand(procedure, true);
    for (const auto &[name, value] : parameters) {
        command->setValue(name, value);
    }
    const RecordsetPtr rows = command->execute();
    if (!rows) {
        throw Error(ErrorNumber::DatabaseFailure, procedure, procedure);
    }
    return readAll(*rows);
}

} // namespace

void apply(const Form &form, WorkbookSheet &first, const Plan &plan)
{
    Workbook &book = first.Parent();
    // Continuation sheets are copies of the first as the template has it, header included; a
    // template whose further sheets start their data elsewhere is continued with copies of its
    // last sheet, still untouched here.
    const bool ownContinuation = plan.firstRow(1) != plan.firstRow(0);
    while (book.Worksheets().Count() < first.Index() + plan.sheets() - 1) {
        WorkbookSheet &last = book.Worksheets().Item(book.Worksheets().Count());
        (ownContinuation ? last : first).Copy(nullptr, &last);
    }
    for (const Cell &c : plan.cells()) {
        writeCell(book.Worksheets().Item(first.Index() + c.sheet), c);
    }
    for (const Merge &m : plan.merges()) {
        WorkbookSheet &sheet = book.Worksheets().Item(first.Index() + m.sheet);
        sheet.Range(sheet.Cells(m.firstRow, m.firstColumn), sheet.Cells(m.lastRow, m.lastColumn)).Merge();
    }
    // The workbook styles a block of at most a few million cells at once; a long sheet is ruled
    // in runs of a million cells, which rules it alike since the inside lines are the edges'.
    const int runRows = std::max(1, 1000000 / columnNumber(form.lastColumn));
    for (int s = 0; s < plan.sheets(); ++s) {
        WorkbookSheet &sheet = book.Worksheets().Item(first.Index() + s);
        const int end = blockEnd(form, plan, s);
        for (int top = plan.firstRow(s); top <= end; top += runRows) {
            SchedulePrintSupport::frame(sheet.Range(QStringLiteral("A%1:%2%3")
                                                        .arg(top)
                                                        .arg(form.lastColumn)
                                                        .arg(std::min(end, top + runRows - 1))),
                                        xl::Continuous, xl::Thin);
        }
    }
}

void footer(const Form &form, WorkbookSheet &sheet, int end)
{
    if (!form.rightFooter.isEmpty()) {
        writeSignatureFooter(sheet, end, form.rightFooter, form.leftFooter);
    }
}

Outcome write(const Form &form, qint32 batch, const Planner &planner, const SheetWork &work)
{
    Source source;
    source.batch = batch;
    try {
        source.main = form.mainRows ? form.mainRows(batch) : batchRows(form.procedure, batch);
    } catch (const Error &error) {
        ReportError(error, form.location());
        return Outcome::Failed;
    }
    if (source.main.isEmpty() && form.whenEmpty != WhenEmpty::WriteAnyway) {
        if (form.whenEmpty == WhenEmpty::Message) {
            Dialogs::messageBox(form.emptyText, MsgStyle::Information, CommonText::notice);
        }
        return Outcome::Empty;
    }
    if (form.paged) {
        source.range = ReportRange::ask(ReportRange::groupCount(source.main));
        if (!source.range->chosen) {
            return Outcome::Empty;
        }
    }
    const bool written = RunWorkbookOutput(form.location(), [&](WorkbookApplication &excel) {
        WorkbookSheet &sheet = SchedulePrintSupport::openTemplate(excel, form.templateName);
        writeHeader(form, sheet, batch);
        sheet.Activate();
        Plan plan;
        {
            // One detail query per main row is where the time goes.
            ImportProgress progress(qint32(source.main.size()),
                                    QStringLiteral("\u00a7ang l\u00cbp b\u00b8o c\u00b8o: %1/%2"));
            qint32 asked = 0;
            source.fetch = [&](const QString &procedure, const Parameters &parameters) {
                progress.step(++asked);
                return procedureRows(procedure, parameters);
            };
            plan = planner(source);
            progress.finish();
        }
        plan.end();
        apply(form, sheet, plan);
        if (work) {
            work(sheet, plan);
        }
        WorkbookSheet &last = sheet.Parent().Worksheets().Item(sheet.Index() + plan.sheets() - 1);
        const int end = blockEnd(form, plan, plan.sheets() - 1);
        footer(form, last, end);
        sheet.Activate();
        sheet.Range(QStringLiteral("A%1").arg(end + 4)).Select();
        excel.setCutCopyMode(false);
        sheet.Range(form.finalCell).Select();
        if (form.preview) {
            sheet.PrintPreview();
        } else {
            excel.setVisible(true);
        }
    });
    return written ? Outcome::Written : Outcome::Failed;
}

bool bySoldQuantity(const QStringList &args)
{
    return !args.isEmpty() && args.last() == QLatin1String("1");
}

} // namespace SettlementReport
