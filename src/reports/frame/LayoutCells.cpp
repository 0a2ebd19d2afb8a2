#include "LayoutCells.h"
#include "ReportSheet.h"

#include "platform/text/DayText.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookInterior.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheetData.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <QDateTime>
#include <QHash>

#include <bit>
#include <cmath>
#include <vector>

namespace ThanhLyE_BC_DT::Cells {

QString numberText(const QVariant &value)
{
    const double v = value.toDouble();
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
        return QString::number(qint64(v));
    }
    return QString::number(v, 'g', 15);
}

QDate dayOf(const QVariant &value)
{
    const QVariant d = ReportSheet::dateValue(value);
    return d.typeId() == QMetaType::QDateTime ? d.toDateTime().date() : d.toDate();
}

QString dateText(const QVariant &value)
{
    return dayMonthYear(dayOf(value));
}

namespace {

enum class Shown { Empty, Number, Date, Text };

// How plain() writes a value.
Shown shownAs(const QVariant &value)
{
    if (value.isNull()) {
        return Shown::Empty;
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return Shown::Number;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return Shown::Date;
    default:
        return Shown::Text;
    }
}

} // namespace

QString plain(const QVariant &value)
{
    switch (shownAs(value)) {
    case Shown::Empty:
        return {};
    case Shown::Number:
        return numberText(value);
    case Shown::Date:
        return dateText(value);
    case Shown::Text:
        break;
    }
    return value.toString().trimmed();
}

bool showsZero(const QVariant &value)
{
    switch (shownAs(value)) {
    case Shown::Empty:
    case Shown::Date:
        return false;
    case Shown::Number:
        // numberText() writes "0" for a zero only.
        return value.toDouble() == 0;
    case Shown::Text:
        break;
    }
    return value.toString().trimmed() == QLatin1String("0");
}

QVariant number(const QVariant &value)
{
    // A real is its own cell: most figures are read as reals, a year's rows by the million.
    if (value.typeId() == QMetaType::Double && !value.isNull()) {
        return value;
    }
    const QVariant v = ReportSheet::numberValue(value);
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())) {
        return {};
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QVariant(d) : QVariant();
}

namespace {

// The formats of the shade on its row through the range's own calls, the workbook's formats
// made as they make them.
void shadeByRange(WorkbookSheet &sheet, const Shade &s)
{
    // A year's rows are kept packed once written; a shade unpacks its row, which is packed
    // again, or the shaded rows of a year would all stay unpacked to the save.
    WorkbookSheetData &data = sheet.edit();
    const auto held = data.rows.find(s.row);
    const bool packed = held != data.rows.end() && held->second.isPacked();
    WorkbookRange cells = sheet.Range(sheet.Cells(s.row, s.firstColumn), sheet.Cells(s.row, s.lastColumn));
    if (s.fontSize > 0) {
        cells.Font().setSize(s.fontSize);
    }
    if (s.fontColour != 0) {
        cells.Font().setColorIndex(s.fontColour);
    }
    if (s.bold) {
        cells.Font().setBold(true);
    }
    if (s.interior != 0) {
        cells.Interior().setColorIndex(s.interior);
        cells.Interior().setPattern(xl::PatternSolid);
    }
    if (s.horizontal != 0) {
        cells.setHorizontalAlignment(s.horizontal);
    }
    if (packed) {
        data.packRows(s.row, s.row);
    }
}

// A year shades thousands of rows alike: what the range's calls made of a row's formats is kept
// by the shade and the formats its places had, and a row like one shaded before takes the
// formats that row took, its cells left packed. The calls find every format they would make
// already made then, so the workbook's formats are the same.
class Shading
{
public:
    void apply(WorkbookSheet &sheet, int sheetIndex, const Shade &s)
    {
        WorkbookSheetData &data = sheet.edit();
        const WorkbookRect rect{s.row, s.firstColumn, s.row, s.lastColumn};
        const auto held = data.rows.find(s.row);
        // A merged block takes the shade whole, beyond the row: the range's calls only.
        if (s.firstColumn < 1 || s.lastColumn < s.firstColumn || held == data.rows.end()
            || !data.mergesIn(rect).isEmpty()) {
            shadeByRange(sheet, s);
            return;
        }
        keyOf(data, held->second, sheetIndex, s);
        if (const auto known = m_known.constFind(m_key); known != m_known.cend()) {
            restyle(data, held->second, s, *known);
            return;
        }
        const size_t blocks = data.blockFormats().size();
        shadeByRange(sheet, s);
        // Kept only when the calls made every place of the row a cell and nothing else, and for
        // a few thousand kinds of rows at most, however many kinds a sheet's rows come in.
        const auto after = data.rows.find(s.row);
        if (m_known.size() >= kKnownRows || after == data.rows.end()
            || data.blockFormats().size() != blocks) {
            return;
        }
        data.viewsOf(after->second, s.firstColumn, s.lastColumn, m_views);
        if (qsizetype(m_views.size()) != qsizetype(s.lastColumn - s.firstColumn + 1)) {
            return;
        }
        QList<int> styles;
        styles.reserve(qsizetype(m_views.size()));
        for (const WorkbookCellView &view : m_views) {
            styles.append(view.style);
        }
        m_known.insert(m_key, styles);
    }

private:
    // The shade, its sheet, the row's own format and each place's: a held cell's format, else
    // (below 0) what a formatted block or a merge gives the place; the columns' formats do not
    // change while the rows are shaded.
    void keyOf(const WorkbookSheetData &data, const WorkbookRowData &rowData, int sheetIndex, const Shade &s)
    {
        m_key.clear();
        const auto fontSize = std::bit_cast<quint64>(s.fontSize);
        m_key << sheetIndex << int(quint32(fontSize)) << int(quint32(fontSize >> 32)) << s.fontColour
              << s.interior << (s.bold ? 1 : 0) << s.horizontal << s.firstColumn << s.lastColumn
              << rowData.style;
        data.viewsOf(rowData, s.firstColumn, s.lastColumn, m_views);
        const bool whole = qsizetype(m_views.size()) == qsizetype(s.lastColumn - s.firstColumn + 1);
        if (!whole) {
            data.blockStyles({s.row, s.firstColumn, s.row, s.lastColumn}, m_given);
        }
        auto view = m_views.cbegin();
        for (int c = s.firstColumn; c <= s.lastColumn; ++c) {
            if (view != m_views.cend() && view->column == c) {
                m_key << (view++)->style;
            } else {
                m_key << -2 - m_given[size_t(c - s.firstColumn)];
            }
        }
    }

    // The row's places take the formats kept; a place without a cell becomes a blank one.
    void restyle(WorkbookSheetData &data, WorkbookRowData &rowData, const Shade &s, const QList<int> &styles)
    {
        m_restyled.clear();
        auto view = m_views.cbegin();
        for (int c = s.firstColumn; c <= s.lastColumn; ++c) {
            if (view != m_views.cend() && view->column == c) {
                m_restyled.push_back(*view++);
            } else {
                m_restyled.emplace_back().column = quint16(c);
            }
            m_restyled.back().style = styles.at(c - s.firstColumn);
        }
        data.restyle(rowData, s.firstColumn, s.lastColumn, m_restyled);
    }

    static constexpr qsizetype kKnownRows = 4096;
    QHash<QList<int>, QList<int>> m_known;
    QList<int> m_key;
    std::vector<WorkbookCellView> m_views;
    std::vector<WorkbookCellView> m_restyled;
    std::vector<int> m_given;
};

} // namespace

void applyShades(WorkbookSheet &first, const QList<Shade> &shades)
{
    Workbook &book = first.Parent();
    Shading shading;
    for (const Shade &s : shades) {
        WorkbookSheet &sheet = book.Worksheets().Item(first.Index() + s.sheet);
        shading.apply(sheet, s.sheet, s);
    }
}

} // namespace ThanhLyE_BC_DT::Cells
