#pragma once

#include "WorkbookConstants.h"
#include "WorkbookRange.h"

#include <QObject>
#include <QString>

class Workbook;
class WorkbookApplication;
class WorkbookPageBreaks;
class WorkbookPageSetup;
struct WorkbookSheetData;

/// One worksheet of a workbook: its name and visibility, its cells through ranges, paste,
/// page set-up and page breaks, and sheet operations (activate, copy, move, delete).
class WorkbookSheet : public QObject
{
public:
    WorkbookSheet(Workbook *workbook, WorkbookSheetData *data);
    ~WorkbookSheet() override;

    WorkbookApplication &Application() const;
    Workbook &Parent() const;
    /// 1-based position among the workbook's sheets.
    int Index() const;
    QString Name() const;
    /// Raises Error 1004 for a name that is empty, longer than 31 characters, holds one of
    /// : \ / ? * [ ] or is already another sheet's.
    void setName(const QString &name);
    /// xl::SheetVisible, xl::SheetHidden or xl::SheetVeryHidden.
    int Visible() const;
    /// Raises Error 1004 when the last visible sheet would be hidden.
    void setVisible(int visibility);
    void setVisible(bool visible) { setVisible(visible ? xl::SheetVisible : xl::SheetHidden); }

    /// Makes this the active sheet of its workbook and its workbook the active one.
    void Activate();
    void Select() { Activate(); }

    WorkbookRange Range(const QString &address) const;
    WorkbookRange Range(const QString &first, const QString &last) const;
    WorkbookRange Range(const WorkbookRange &first, const WorkbookRange &last) const;
    WorkbookRange Cells(int row, int column) const;
    WorkbookRange Cells(int row, const QString &columnLetters) const;
    /// Every cell of the sheet.
    WorkbookRange Cells() const;
    WorkbookRange Rows(int row) const;
    WorkbookRange Rows(const QString &rows) const;
    WorkbookRange Columns(int column) const;
    WorkbookRange Columns(const QString &columns) const;
    /// The block of every cell that holds something; A1 on an empty sheet.
    WorkbookRange UsedRange() const;
    /// The sheet's selected block.
    WorkbookRange Selection() const;

    /// Pastes what was copied at the destination's first cell, or at the selection.
    void Paste();
    void Paste(const WorkbookRange &destination);
    void PasteSpecial(int paste = xl::PasteAll);

    WorkbookPageSetup PageSetup();
    WorkbookPageBreaks HPageBreaks();
    WorkbookPageBreaks VPageBreaks();
    /// Whether the normal view draws the page breaks; a setting of the open sheet, not saved.
    bool DisplayPageBreaks() const;
    void setDisplayPageBreaks(bool display);
    /// Shows the workbook to the user (saved into "Tempts" and opened with the desktop's
    /// spreadsheet program); returns at once.
    void PrintPreview();
    void PrintOut();

    /// A copy of the sheet before or after another sheet (of this or another workbook), named
    /// "Name (2)"; without either, in a new workbook. The copy becomes the active sheet.
    void Copy(WorkbookSheet *before = nullptr, WorkbookSheet *after = nullptr);
    void Move(WorkbookSheet *before = nullptr, WorkbookSheet *after = nullptr);
    /// Raises Error 1004 for the last visible sheet.
    void Delete();

    /// The sheet's cells and settings, for the layer's own use.
    WorkbookSheetData &data() const { return *m_data; }
    /// Marks the workbook changed; every change of the sheet's data goes through here.
    WorkbookSheetData &edit();

private:
    WorkbookRange line(int index, bool rows) const;
    WorkbookRange lines(const QString &text, bool rows) const;

    Workbook *m_workbook;
    WorkbookSheetData *m_data;
};
