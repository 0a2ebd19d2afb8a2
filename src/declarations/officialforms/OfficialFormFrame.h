#pragma once

#include "platform/data/Recordset.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Workbook;
class WorkbookApplication;
class WorkbookSheet;

/// What the layout-50 and layout-60 prints (and the amendment print) share: the declaration row,
/// the working copy in "Tempts", the sheets by position, the switches off while filling, the
/// completion that shows the form, and the failures told the forms' way.
namespace OfficialFormFrame {

/// How a form writes its boxes. Both reach the cell as a typed entry (database text never
/// becomes a formula); the kind says which property the form was drawn for.
enum class CellWrite { Formula, Value };

/// One sheet of the completion, in its order: its page breaks shown, then (while it is visible)
/// activated when `activate`, and its window put in page-break preview when `preview`.
struct Completion
{
    int sheet;
    bool activate;
    bool preview;
};

/// One form: its template, sheets and completion.
struct Form
{
    /// The template's base name ("ToKhaiHQ5N_KTX"): template "<base>.xls", copy "<base>_<SOTK>.xls".
    QString baseName;
    /// The worksheets taken by position 1 to sheetCount; a template with fewer fails the print.
    int sheetCount = 1;
    CellWrite write = CellWrite::Value;
    QList<Completion> completion;
    /// The sheet hidden before the copy is saved, whatever the filling did with it (0: none).
    int hiddenSheet = 0;
    /// Where a failure is logged.
    QString location;
};

/// The layout-50 forms (three sheets, Formula), the layout-60 forms (five sheets, Value).
Form layoutFiftyImport();
Form layoutFiftyExport();
Form layoutSixtyImport();
Form layoutSixtyExport();

/// What the filling steps share while a print runs.
struct Print
{
    WorkbookApplication &excel;
    Workbook &book;
    /// Sheets 1 to the form's count, by position.
    QList<WorkbookSheet *> sheets;
    const Recordset &declaration;
    CellWrite write;

    /// The sheet at a position from 1.
    WorkbookSheet &sheet(int position) const { return *sheets.at(position - 1); }
    /// One box of the active sheet ("B14"): the value typed into the cell.
    void put(const QString &address, const QVariant &value) const;
};

/// The filling steps; false when they ended the print themselves (after their own notice): the
/// copy stays unfilled and nothing is shown.
using Fill = std::function<bool(Print &print)>;

/// The declaration's row key from its decimal text; nothing for any other text.
std::optional<qint64> rowKey(const QString &text);

/// The DToKhaiMD row of `key` (decimal text, bound as a number). Without one (a key that is no
/// number included) "no declaration chosen" is shown and nothing is returned; a statement that
/// failed was told where it failed.
RecordsetPtr readDeclaration(const QString &key);

/// The working copy's name: "<base>_", the declaration number as stored, ".xls".
QString copyName(const Form &form, const QVariant &sotk);

/// One print of a declaration row already read: a fresh application opens the template
/// read-only, the old copy is replaced by it, the sheets are taken, the switches are off while
/// `fill` runs on the first sheet, then the completion shows page breaks and page-break preview
/// in the form's order, hides the form's sheet, selects A1, saves the copy and shows it with its
/// first sheet in front. A failure leaves the switches as found, drops the workbook unseen and is
/// told and logged. True when shown.
bool run(const Form &form, const Recordset &declaration, const Fill &fill);
/// readDeclaration, then run on its row.
bool print(const Form &form, const QString &key, const Fill &fill);

/// A code spaced out over its box: each character of the trimmed code followed by two blanks.
QString boxed(const QString &code);
/// The boxed code into the one cell `colfrom` `rowfrom` of `sheet`.
void fillBox(WorkbookSheet &sheet, const QString &colfrom, qint32 rowfrom, const QString &code);

/// Called as each print leaves its workbook, with the application's switches as the print left
/// them (tests look at them there). Answers the one it replaces.
using Probe = std::function<void(const WorkbookApplication &excel, const QList<WorkbookSheet *> &sheets)>;
Probe setProbe(Probe probe);

} // namespace OfficialFormFrame
