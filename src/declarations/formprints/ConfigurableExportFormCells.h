#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class Recordset;
class Workbook;
class WorkbookApplication;
class WorkbookSheet;

// The configurable export form's own cell work, shared by its frame and its two goods layouts.
namespace ConfigurableExportForm {

namespace Cells {
/// Typed input, never a formula; TCVN3 text leaves as Unicode, a null empties the cell.
void put(WorkbookSheet &ws, const QString &address, const QVariant &value);
/// A null column as the empty text, any other as its text.
QString text(const QVariant &value);
/// A number as the form writes it into a joined text: no grouping, no trailing zeros.
QString plain(const QVariant &value);
/// A setting's text as a number; a text that is none ends the print naming the setting.
double number(const QString &text, const QString &name);
/// A null amount counts as nothing.
double amount(const QVariant &value);
} // namespace Cells

/// One goods line of the declaration, with its unit names.
struct GoodsLine
{
    QVariant MA_HANGKB, MA_NPL_SP, TEN_HANG, GHI_CHU, MA_HTS, Luong, Luong_hts, DGIA_KB, DGIA_KB_HTS,
        TRIGIA_KB, DVT;
    QString unitName, htsUnitName;
    /// A D line: code "D" or none.
    bool isD() const;
};
/// The declaration's lines in the order they were stored, read at once.
QList<GoodsLine> readGoodsLines(qint32 key);

struct FormSheets
{
    WorkbookApplication &excel;
    Workbook &book;
    WorkbookSheet &first;
    WorkbookSheet &second;
    WorkbookSheet &pageModel;
};
void writeFirstLayout(const FormSheets &sheets, Recordset &header, const QList<GoodsLine> &lines);
void writeSecondLayout(const FormSheets &sheets, Recordset &header, const QList<GoodsLine> &lines);

} // namespace ConfigurableExportForm
