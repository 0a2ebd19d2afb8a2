#pragma once

#include <QString>
#include <functional>
#include <memory>

struct WorkbookData;
struct WorkbookRowData;

/// Reads an .xlsx file into a workbook: cells (shared, inline and rich texts as plain text;
/// shared formulas each in its own cell), formats, merged blocks, row heights and column widths,
/// sheet visibility, print set-up, page breaks, print area and titles, filters, the theme.
/// Drawings, comments, conditional formats and validations are not kept.
namespace XlsxReader {
/// True when the file starts like a zip package.
bool looksLikeXlsx(const QString &path);
/// Raises Error 1004 when the file is missing or is not a workbook that can be read.
std::unique_ptr<WorkbookData> read(const QString &path);
/// As read(path), with each part allowed to unpack to `maxPartBytes` and all of them to four
/// times that (never less than read(path) allows): for workbooks the program wrote itself and
/// reads back, such as a year's report in its bench. Users' files go through read(path).
std::unique_ptr<WorkbookData> read(const QString &path, qint64 maxPartBytes);

/// A row's number and cells; returns false to stop reading.
using RowVisit = std::function<bool(int row, const WorkbookRowData &cells)>;

/// An .xlsx file opened to read a sheet's rows as its part is unpacked, keeping none of them:
/// only the formats, the shared texts and the sheets' names are kept.
class RowStream
{
public:
    /// Raises Error 1004 as read() does.
    explicit RowStream(const QString &path);
    ~RowStream();
    RowStream(const RowStream &) = delete;
    RowStream &operator=(const RowStream &) = delete;

    /// The workbook's formats and its sheets, without their contents.
    const WorkbookData &data() const;
    /// Visits each row that holds cells of the sheet at that 0-based position, top to bottom
    /// (dates in the 1900 count), until visit returns false. False, with nothing visited, when
    /// the sheet holds formulas or lists its rows out of order: read() it whole then.
    bool readRows(int sheet, const RowVisit &visit);

private:
    struct State;
    std::unique_ptr<State> d;
};
} // namespace XlsxReader
