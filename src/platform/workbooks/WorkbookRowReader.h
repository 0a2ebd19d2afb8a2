#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class Workbook;
class WorkbookApplication;
class WorkbookStyles;
struct WorkbookRowData;
namespace XlsxReader {
class RowStream;
}

/// A user's workbook opened to read a sheet's rows top to bottom in one pass, as imports read
/// them: a sheet of an .xlsx file is read as it is unpacked and none of its rows is kept, only
/// its formats and shared texts. A sheet with formulas (they read other cells), one that lists
/// its rows out of order, and a legacy .xls file are opened whole, as Workbooks().Open does.
/// Cells read as WorkbookRange gives them.
class WorkbookRowReader
{
public:
    /// One row with cells, valid while the visit that gets it runs.
    class Row
    {
    public:
        int number() const { return m_number; }
        /// As WorkbookRange::Value gives it: dates as QDate or QDateTime, empty for no cell.
        QVariant value(int column) const;
        /// As WorkbookRange::FormulaR1C1 gives it: "=..." for a formula, else the constant as text.
        QString formulaR1C1(int column) const;
        bool hasFormula(int column) const;

    private:
        friend class WorkbookRowReader;
        Row(int number, const WorkbookRowData &cells, const WorkbookStyles &styles, const Workbook *book,
            int sheet);

        int m_number;
        const WorkbookRowData &m_cells;
        const WorkbookStyles &m_styles;
        const Workbook *m_book; ///< set when the sheet was opened whole: formulas are worked out
        int m_sheet;
    };
    using Visit = std::function<bool(const Row &row)>;

    /// Raises the errors Workbooks().Open raises for the file (Error 1004).
    explicit WorkbookRowReader(const QString &path);
    ~WorkbookRowReader();
    WorkbookRowReader(const WorkbookRowReader &) = delete;
    WorkbookRowReader &operator=(const WorkbookRowReader &) = delete;

    int sheetCount() const;
    /// The name of the sheet at that 1-based position.
    QString sheetName(int index) const;
    /// Visits each row holding cells of the sheet at that 1-based position, top to bottom, until
    /// visit returns false. Raises Error 9 for a sheet the workbook does not have.
    void readRows(int sheet, const Visit &visit);
    /// True once a sheet had to be opened whole.
    bool openedWhole() const { return m_book != nullptr; }

private:
    void openWhole();

    QString m_path;
    std::unique_ptr<XlsxReader::RowStream> m_stream;
    std::unique_ptr<WorkbookApplication> m_application;
    Workbook *m_book = nullptr;
};
