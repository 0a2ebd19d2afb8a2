#include "OfficialFormFrame.h"

#include "common/Function.h"
#include "common/TablePro.h"
#include "common/WorkbookPrint.h"
#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBatchMode.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <utility>

namespace OfficialFormFrame {

namespace {

Probe &probe()
{
    static Probe current;
    return current;
}

// Hands the application to the probe once the print leaves its workbook, the batch switches
// already set back or finished.
struct ProbeAtExit
{
    const WorkbookApplication &excel;
    const QList<WorkbookSheet *> &sheets;
    ~ProbeAtExit()
    {
        if (probe()) {
            probe()(excel, sheets);
        }
    }
};

Form form(const QString &baseName, int sheetCount, CellWrite write, QList<Completion> completion,
          const QString &location)
{
    return Form{baseName, sheetCount, write, std::move(completion), 3, location};
}

} // namespace

Form layoutFiftyImport()
{
    return form(QStringLiteral("ToKhaiHQ4N"), 3, CellWrite::Formula,
                {{3, true, true}, {2, true, true}, {1, true, true}},
                QStringLiteral("Class:clsInTKTQDT50_KD\\Sub:InTKNKKDasExcel50()\\"));
}

Form layoutFiftyExport()
{
    Form export50 = layoutFiftyImport();
    export50.baseName = QStringLiteral("ToKhaiHQ4X");
    export50.location = QStringLiteral("Class:clsInTKTQDT50_KD\\Sub:InTKXKKDasExcel50()\\");
    return export50;
}

Form layoutSixtyImport()
{
    // Sheets 4 and 5 (the container list) keep their page breaks off.
    return form(QStringLiteral("ToKhaiHQ5N_KTX"), 5, CellWrite::Value,
                {{3, false, false}, {2, false, false}, {1, true, true}},
                QStringLiteral("Class:clsInTKTQDT60_KTX\\Sub:InTKNKKDasExcel60()\\"));
}

Form layoutSixtyExport()
{
    return form(QStringLiteral("ToKhaiHQ5X_KTX"), 5, CellWrite::Value,
                {{5, true, false}, {4, true, false}, {3, true, false}, {2, true, false}, {1, true, true}},
                QStringLiteral("Class:clsInTKTQDT60_KTX\\Sub:InTKXKKDasExcel60()\\"));
}

void Print::put(const QString &address, const QVariant &value) const
{
    excel.Range(address).setValue(value);
}

std::optional<qint64> rowKey(const QString &text)
{
    if (text.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const qint64 key = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(key) : std::nullopt;
}

RecordsetPtr readDeclaration(const QString &key)
{
    RecordsetPtr declaration;
    if (const std::optional<qint64> row = rowKey(key)) {
        declaration = OpenRs(QStringLiteral("SELECT * FROM DToKhaiMD WHERE _DToKhaiMDID = ?"), {*row});
        if (!declaration) {
            return {}; // told by OpenRs
        }
    }
    if (!declaration || declaration->recordCount() == 0) {
        Dialogs::messageBox(
            QStringLiteral("B\u00b9n ch\u00ada ch\u00e4n T\u00ea khai xin h\u00b7y ch\u00e4n l\u00b9i"),
            MsgStyle::Exclamation, CommonText::notice);
        return {};
    }
    return declaration;
}

QString copyName(const Form &form, const QVariant &sotk)
{
    return form.baseName + QLatin1Char('_') + plainText(sotk) + QStringLiteral(".xls");
}

bool run(const Form &form, const Recordset &declaration, const Fill &fill)
{
    WorkbookPrintFrame frame;
    frame.templateName = form.baseName + QStringLiteral(".xls");
    frame.copyName = copyName(form, declaration.value(QStringLiteral("SOTK")));
    frame.location = form.location;
    frame.notices = PrintNotices::OfficialForm;
    return WorkbookPrint::run(frame, [&](WorkbookApplication &excel, Workbook &book) {
        QList<WorkbookSheet *> sheets;
        const ProbeAtExit atExit{excel, sheets};
        for (int i = 1; i <= form.sheetCount; ++i) {
            sheets.append(&book.Worksheets(i));
        }
        WorkbookBatchMode batch(excel, sheets);
        sheets.constFirst()->Activate();
        Print print{excel, book, sheets, declaration, form.write};
        if (fill && !fill(print)) {
            return false;
        }
        for (const Completion &step : form.completion) {
            batch.switchOn();
            WorkbookSheet &sheet = print.sheet(step.sheet);
            sheet.setDisplayPageBreaks(true);
            // A sheet the filling hid cannot be activated; it keeps its view.
            if (sheet.Visible() != xl::SheetVisible) {
                continue;
            }
            if (step.activate) {
                sheet.Activate();
            }
            if (step.preview) {
                excel.ActiveWindow().setView(xl::PageBreakPreview);
            }
        }
        batch.switchOn();
        batch.release();
        if (form.hiddenSheet > 0) {
            print.sheet(form.hiddenSheet).setVisible(false);
        }
        excel.Range(QStringLiteral("A1")).Select();
        book.Save();
        print.sheet(1).Activate();
        return true;
    });
}

bool print(const Form &form, const QString &key, const Fill &fill)
{
    const RecordsetPtr declaration = readDeclaration(key);
    return declaration && run(form, *declaration, fill);
}

QString boxed(const QString &code)
{
    const QString trimmed = code.trimmed();
    QString out;
    out.reserve(trimmed.size() * 3);
    for (const QChar c : trimmed) {
        out += c;
        out += QStringLiteral("  ");
    }
    return out;
}

void fillBox(WorkbookSheet &sheet, const QString &colfrom, qint32 rowfrom, const QString &code)
{
    sheet.Range(colfrom + QString::number(rowfrom)).setValue(boxed(code));
}

Probe setProbe(Probe next)
{
    return std::exchange(probe(), std::move(next));
}

} // namespace OfficialFormFrame
