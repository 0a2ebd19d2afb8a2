#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Workbook;
class WorkbookApplication;

/// How a workbook print tells the user of its failures.
enum class PrintNotices {
    /// A copy held open elsewhere (70) gets "close the open workbook before printing" with the
    /// error's description; every failure then goes to the error report with the location.
    CloseFirst,
    /// The letters' way: a template the application cannot serve (0x80010105) gets "check the
    /// configuration file"; any other failure shows its description, then for a held copy (70)
    /// "close the open workbooks" and otherwise goes to the error report without a location.
    Letter,
    /// The declaration forms' way: 0x80010105 gets "check the configuration file" naming the
    /// template, a held copy (70) "close the open workbooks", any other failure its description;
    /// every failure is written to the error log, with the location, and no error window shows.
    Form,
    /// The official forms' way: as Form, but a held copy (70) gets "close the open workbooks
    /// before printing" followed by the error's description.
    OfficialForm,
};

/// One workbook print: a template of the "Template" folder, saved unfilled as a fixed copy in
/// "Tempts" before it is filled, then shown to the user.
struct WorkbookPrintFrame
{
    QString templateName;
    /// The copy's name in "Tempts"; the template's own name when empty.
    QString copyName;
    /// Sheets hidden before the copy is shown (a missing one fails the print).
    QStringList hiddenSheets;
    /// Error location text in front of the description (CloseFirst and Form).
    QString location;
    PrintNotices notices = PrintNotices::CloseFirst;
    /// Shown in print preview rather than handed to the spreadsheet program.
    bool preview = false;
};

namespace WorkbookPrint {
/// The application failed while serving a call: here, a template it found but cannot read.
constexpr long TemplateUnreadable = -2147417851; // 0x80010105

/// Runs one print under the hourglass: opens the template read-only in a fresh application,
/// replaces the copy in "Tempts" with it (creating the folder), then `fill` writes the cells of
/// the workbook, whose active sheet is the one the template opens on. `fill` answers false when it
/// ended the print itself (after its own notice): the copy stays unfilled and nothing is shown.
/// Otherwise the sheets are hidden and the filled copy saved and shown (or previewed). Any failure
/// drops the unfinished workbook unseen and is told by the frame's notices. True when shown.
bool run(const WorkbookPrintFrame &frame, const std::function<bool(WorkbookApplication &, Workbook &)> &fill);

/// The copy's path in "Tempts" (the name a frame gives it).
QString copyPath(const WorkbookPrintFrame &frame);
} // namespace WorkbookPrint
