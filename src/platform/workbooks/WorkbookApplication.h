#pragma once

#include "WorkbookRange.h"
#include "WorkbookSheets.h"
#include "WorkbookWindow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Workbook;
class WorkbookList;
class WorkbookSheet;
struct WorkbookClip;

/// The stand-in for the spreadsheet application that printers and imports drive: one instance
/// per print, holding its open workbooks. Range, Cells, Rows, Columns and Selection act on the
/// active sheet of the active workbook, so the order of activations decides where a write lands.
///
/// Nothing is shown while the workbooks are filled. setVisible(true) hands every open workbook to
/// the user: it is saved into the "Tempts" folder and opened with the desktop's spreadsheet
/// program through the document opener the window layer sets at start-up (the dialog seam, so
/// tests open nothing). Destroying the application (or Quit) drops workbooks that were not shown.
class WorkbookApplication
{
public:
    WorkbookApplication();
    ~WorkbookApplication();
    WorkbookApplication(const WorkbookApplication &) = delete;
    WorkbookApplication &operator=(const WorkbookApplication &) = delete;

    WorkbookList Workbooks();
    /// nullptr when no workbook is open.
    Workbook *ActiveWorkbook() const;
    /// Raises Error 91 when no workbook is open.
    WorkbookSheet &ActiveSheet() const;
    WorkbookSheets Worksheets() const;
    WorkbookSheets Sheets() const { return Worksheets(); }
    WorkbookRange ActiveCell() const;
    WorkbookRange Selection() const;
    WorkbookRange Range(const QString &address) const;
    WorkbookRange Range(const QString &first, const QString &last) const;
    WorkbookRange Range(const WorkbookRange &first, const WorkbookRange &last) const;
    WorkbookRange Cells(int row, int column) const;
    WorkbookRange Cells(int row, const QString &columnLetters) const;
    WorkbookRange Rows(int row) const;
    WorkbookRange Rows(const QString &rows) const;
    WorkbookRange Columns(int column) const;
    WorkbookRange Columns(const QString &columns) const;

    bool Visible() const { return m_visible; }
    /// True shows every open workbook to the user (see the class comment).
    void setVisible(bool visible);
    /// True while something copied waits to be pasted.
    bool CutCopyMode() const;
    /// False forgets what was copied.
    void setCutCopyMode(bool mode);
    bool ScreenUpdating() const { return m_screenUpdating; }
    void setScreenUpdating(bool updating) { m_screenUpdating = updating; }
    bool DisplayAlerts() const { return m_displayAlerts; }
    void setDisplayAlerts(bool display) { m_displayAlerts = display; }
    /// Nothing here raises events; the switch is kept for the printers that turn it off.
    bool EnableEvents() const { return m_enableEvents; }
    void setEnableEvents(bool enable) { m_enableEvents = enable; }
    bool DisplayStatusBar() const { return m_displayStatusBar; }
    void setDisplayStatusBar(bool display) { m_displayStatusBar = display; }
    /// xl::CalculationAutomatic, xl::CalculationManual or xl::CalculationSemiautomatic. The
    /// first workbook opened sets it, every open workbook is saved under it. Formulas are worked
    /// out when read whatever the mode.
    int Calculation() const { return m_calculation; }
    /// Raises Error 1004 for another number.
    void setCalculation(int calculation);
    /// The window of the active workbook (its view of the active sheet).
    WorkbookWindow ActiveWindow() const { return WorkbookWindow(this); }
    int SheetsInNewWorkbook() const { return m_sheetsInNewWorkbook; }
    void setSheetsInNewWorkbook(int count);
    /// Closes every workbook without saving.
    void Quit();

    /// The files shown to the user so far (in "Tempts").
    const QStringList &shownFiles() const { return m_shown; }

    /// Opens a written workbook with the desktop's program; false when nothing could open it.
    using DocumentOpener = std::function<bool(const QString &path)>;
    /// Sets the program-wide opener and answers the one it replaces. Unset, no workbook can be
    /// shown: showing one fails as when no program opens it.
    static DocumentOpener setDocumentOpener(DocumentOpener opener);
    /// Whether an opener is set (the program's wiring census asks).
    static bool hasDocumentOpener();
    /// Opens the file through the opener; false when there is none or it could not.
    static bool openDocument(const QString &path);

    // For the layer's own use.
    Workbook &addWorkbook(std::unique_ptr<Workbook> workbook);
    void closeWorkbook(Workbook *workbook);
    void activate(Workbook *workbook);
    int workbookCount() const { return int(m_workbooks.size()); }
    Workbook &workbookAt(int index) const { return *m_workbooks[size_t(index)]; }
    int nextBookNumber() { return ++m_bookNumber; }
    void setClip(std::unique_ptr<WorkbookClip> clip);
    const WorkbookClip *clip() const { return m_clip.get(); }
    void noteShown(const QString &path) { m_shown.append(path); }

private:
    std::vector<std::unique_ptr<Workbook>> m_workbooks;
    Workbook *m_active = nullptr;
    std::unique_ptr<WorkbookClip> m_clip;
    QStringList m_shown;
    bool m_visible = false;
    bool m_screenUpdating = true;
    bool m_displayAlerts = true;
    bool m_enableEvents = true;
    bool m_displayStatusBar = true;
    int m_calculation = xl::CalculationAutomatic;
    int m_sheetsInNewWorkbook = 3;
    int m_bookNumber = 0;
};
