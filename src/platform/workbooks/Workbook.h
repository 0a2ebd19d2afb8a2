#pragma once

#include "WorkbookData.h"
#include "WorkbookSheets.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class WorkbookApplication;
class WorkbookSheet;

/// One open workbook of a WorkbookApplication: its sheets, saving and closing.
///
/// The system names its workbook files ".xls"; this layer keeps them as .xlsx under the same
/// base name: opening "X.xls" opens "X.xlsx" when that exists, and saving as "X.xls" writes
/// "X.xlsx" (filePath() gives the name that is really used).
class Workbook : public QObject
{
public:
    Workbook(WorkbookApplication *application, std::unique_ptr<WorkbookData> data, const QString &name,
             const QString &fullName, bool readOnly);
    ~Workbook() override;

    WorkbookApplication &Application() const;
    /// The file name ("Book1" for a new workbook never saved).
    QString Name() const;
    /// Renames a workbook not saved yet, so that the file show() writes has a name of its own
    /// where several reports fill one template.
    void setName(const QString &name);
    /// The full path, or the name for a new workbook never saved.
    QString FullName() const;
    QString Path() const;
    bool ReadOnly() const;
    /// False once something changed since the workbook was opened or saved.
    bool Saved() const;

    WorkbookSheets Worksheets();
    WorkbookSheets Sheets() { return Worksheets(); }
    WorkbookSheet &Worksheets(int index) { return Worksheets().Item(index); }
    WorkbookSheet &Worksheets(const QString &name) { return Worksheets().Item(name); }
    WorkbookSheet &Sheets(int index) { return Worksheets().Item(index); }
    WorkbookSheet &Sheets(const QString &name) { return Worksheets().Item(name); }
    WorkbookSheet &ActiveSheet() const;
    void Activate();

    /// Saves under its own name; raises Error 1004 for a workbook opened read-only or never saved.
    void Save();
    /// Saves as .xlsx (a ".xls" name is kept with the .xlsx ending); the workbook takes the new name.
    void SaveAs(const QString &path);
    /// Closes the workbook (unsaved unless asked); ranges and sheets of it are no longer valid.
    void Close(bool saveChanges = false);
    /// Saves the workbook into the "Tempts" folder and opens it with the desktop's spreadsheet
    /// program; returns the file written. Raises WorkbookError::NoProgram, naming the file, when
    /// nothing could open it.
    QString show();

    /// Called as the workbook's rows are saved (by Save, SaveAs and show), with the rows written
    /// and all of them; it may throw to stop the save, which then leaves no file.
    void setSaveProgress(std::function<void(qint64 done, qint64 all)> progress);

    /// The path a file of the system's naming is kept under: ".xls" becomes ".xlsx".
    static QString filePath(const QString &systemPath);

    // For the layer's own use.
    WorkbookData &data() const { return *m_data; }
    int sheetCount() const { return int(m_sheets.size()); }
    WorkbookSheet &sheetAt(int index) const { return *m_sheets[size_t(index)]; }
    /// 0-based position of a sheet of this workbook, -1 when it is not one.
    int indexOf(const WorkbookSheet *sheet) const;
    /// Adds a sheet object for data already placed at that position in data().sheets.
    WorkbookSheet &adoptSheet(int index);
    void removeSheet(int index);
    void moveSheet(int from, int to);
    void setActiveSheet(int index);
    void markChanged()
    {
        m_saved = false;
        m_evaluation.reset();
    }
    /// A change of formats, widths or heights alone: what was worked out still holds.
    void markFormatsChanged() { m_saved = false; }
    /// The formulas' results, kept until the workbook changes (saving reads them all).
    WorkbookData::Evaluation &evaluation() const;
    /// The value of a cell of the sheet at that 0-based position, formulas worked out. What was
    /// worked out is kept until the workbook changes, so reading a column of running totals
    /// cell by cell works each total out once.
    WorkbookValue value(int sheet, int row, int column) const;

private:
    void writeTo(const QString &path);

    WorkbookApplication *m_application;
    std::unique_ptr<WorkbookData> m_data;
    mutable std::unique_ptr<WorkbookData::Evaluation> m_evaluation;
    std::vector<std::unique_ptr<WorkbookSheet>> m_sheets;
    QString m_name;
    QString m_fullName;
    bool m_readOnly;
    bool m_saved = true;
    std::function<void(qint64, qint64)> m_saveProgress;
};
