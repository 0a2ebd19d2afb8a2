#pragma once

#include "WorkbookSheetData.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

/// What a legacy workbook's own records hold beyond the cell values freexl gives: which sheets
/// are hidden, the number format of each cell, and the results its formula cells were saved
/// with (freexl passes formula cells over). Workbooks of the 97-2003 format; older ones give
/// nothing.
namespace XlsRecords {

/// A formula cell's saved result.
struct Result
{
    WorkbookCell::Kind kind = WorkbookCell::Kind::Empty;
    double number = 0;
    QString text;
};

struct Sheet
{
    QString name;
    WorkbookSheetData::Visibility visibility = WorkbookSheetData::Visibility::Visible;
    QHash<quint32, quint16> formatOf; ///< cell (key()) -> its cell format (XF) number
    QHash<quint32, Result> results;   ///< formula cells (key()) -> saved result
};

struct Book
{
    bool date1904 = false;
    QList<Sheet> sheets; ///< in the workbook's order, worksheets only
    /// The number format code of a cell format (XF) number; empty when there is none.
    QString formatCode(quint16 cellFormat) const;

    QList<quint16> formatIds;         ///< cell format (XF) number -> number format id
    QHash<quint16, QString> ownCodes; ///< number format id -> code the file defines
};

/// 0-based row and column of a cell as one key.
inline quint32 key(int row, int column)
{
    return quint32(row) << 16 | quint32(column & 0xFFFF);
}

/// Reads the records of a legacy workbook file's bytes; nothing when they cannot be read (the
/// file's values then come through freexl alone, which reports what is wrong with it).
std::optional<Book> read(const QByteArray &file);

} // namespace XlsRecords
