#pragma once

#include "WorkbookSheetData.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

/// The records of a legacy workbook (the 97-2003 format, and the 5.0/95 one before it) read from
/// the file's bytes: sheets with their names and visibility, cell values with the number format
/// of each cell, and the results formula cells were saved with. Every length and offset comes
/// from the file and is checked: a damaged file gives a reason, never a read past its bytes.
namespace XlsRecords {

struct Cell
{
    int row = 0;    ///< 0-based
    int column = 0; ///< 0-based
    WorkbookCell::Kind kind = WorkbookCell::Kind::Empty;
    double number = 0;
    QString text;
    quint16 format = 0; ///< the cell's format (XF) number
    /// A shared text the file lacks, which the cell names instead of its text.
    std::optional<quint32> missingText = std::nullopt;
};

struct Sheet
{
    QString name;
    WorkbookSheetData::Visibility visibility = WorkbookSheetData::Visibility::Visible;
    QList<Cell> cells; ///< in the file's order; a cell listed twice counts as listed last
};

struct Book
{
    bool date1904 = false;
    QList<Sheet> sheets;              ///< worksheets in the workbook's order
    QList<quint16> formatIds;         ///< cell format (XF) number -> number format id
    QHash<quint16, QString> ownCodes; ///< number format id -> code the file defines
    qsizetype sharedTexts = 0;        ///< how many shared texts the file holds

    /// The number format code of a cell format (XF) number; empty when there is none.
    QString formatCode(quint16 cellFormat) const;
};

enum class Failure {
    NotAWorkbook, ///< no compound document, or none holding a workbook stream
    TooOld,       ///< a workbook of the formats before 5.0
    Protected,    ///< encrypted with a password
    Damaged,      ///< records that contradict themselves
};

/// The workbook a legacy file's bytes hold; nothing, with the reason, when they hold none that
/// can be read.
std::optional<Book> read(const QByteArray &file, Failure &failure);

} // namespace XlsRecords
