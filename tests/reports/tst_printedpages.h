#pragma once

// How a report workbook prints, measured with the desktop's own fonts (as the spreadsheet program
// that prints it lays the cells out): what a clerk could not hand in.

#include "platform/core/Error.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookData.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookNumberFormat.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

namespace PrintedPages {

namespace detail {

// Metrics in points: an image of 72 dots to the inch.
inline const QImage &pointDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return device;
}

inline QFontMetricsF metrics(const WorkbookFontStyle &font)
{
    QFont f(font.name);
    f.setPointSizeF(font.size > 0 ? font.size : 10);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return QFontMetricsF(f, &pointDevice());
}

inline bool isGeneral(const QString &format)
{
    return format.isEmpty() || format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0
           || WorkbookNumberFormat::isTextFormat(format);
}

/// What a column heading says its numbers are.
enum class Kind { Other, Quantity, Price, Dong, Foreign };

inline Kind kindOfHeading(const QString &heading)
{
    const QString h = heading.toLower().simplified();
    const auto has = [&h](const char16_t *word) { return h.contains(QString::fromUtf16(word)); };
    // A quantity of anything is a quantity ("Lượng nộp thuế").
    if (h.startsWith(QString::fromUtf16(u"lượng")) || h.startsWith(QString::fromUtf16(u"số lượng"))) {
        return Kind::Quantity;
    }
    // A number, date, code, name, unit or note of something holds no quantity ("Số định mức",
    // "Loại tiền", "Ngày thực nhập").
    for (const char16_t *word : {u"số ", u"tờ khai", u"ngày", u"tên", u"mã", u"loại", u"đvt", u"đơn vị",
                                 u"ghi chú", u"sắc thuế", u"stt"}) {
        if (h.startsWith(QString::fromUtf16(word))) {
            return Kind::Other;
        }
    }
    if (has(u"đơn giá") || has(u"tỷ giá") || has(u"thuế suất")) {
        return Kind::Price;
    }
    if (has(u"thuế") || has(u"trị giá") || has(u"tiền")) {
        return has(u"usd") || has(u"nguyên tệ") ? Kind::Foreign : Kind::Dong;
    }
    for (const char16_t *word : {u"lượng", u"tồn", u"định mức", u"hao hụt", u"tỷ lệ"}) {
        if (has(word)) {
            return Kind::Quantity;
        }
    }
    return Kind::Other;
}

/// A column's own caption among the rows printed on every page: the lowest text in the column
/// that is neither its number "(n)" nor a caption over several columns. Empty without one.
inline QString columnHeading(const WorkbookSheetData &sheet, int column)
{
    const auto titles = sheet.pageSetup.printTitleRows;
    if (!titles) {
        return {};
    }
    for (int r = titles->second; r >= titles->first; --r) {
        int row = r;
        if (const WorkbookRect *m = sheet.mergeAt(r, column)) {
            if (m->left != m->right) {
                continue;
            }
            row = m->top;
        }
        const WorkbookCell *cell = sheet.cell(row, column);
        if (cell && cell->kind == WorkbookCell::Kind::Text && !cell->text().trimmed().isEmpty()
            && !cell->text().startsWith(QLatin1Char('('))) {
            return cell->text();
        }
    }
    return {};
}

class Check
{
public:
    Check(const WorkbookData &data, const QString &file)
        : m_data(data)
        , m_file(file)
        , m_standard(metrics(data.styles.defaultStyle().font))
        , m_digit(m_standard.horizontalAdvance(QLatin1Char('0')))
    {}

    QStringList problems()
    {
        for (int s = 0; s < int(m_data.sheets.size()); ++s) {
            const WorkbookSheetData &sheet = *m_data.sheets[size_t(s)];
            if (sheet.visibility == WorkbookSheetData::Visibility::Visible) {
                checkSheet(s, sheet);
            }
        }
        return m_problems;
    }

private:
    // The room a cell gives its text, in points: n digits fit a column n + 0.4 digits wide.
    double room(const WorkbookSheetData &sheet, int left, int right) const
    {
        double width = 0;
        for (int c = left; c <= right; ++c) {
            width += sheet.columnWidth(c);
        }
        return (width - 0.4) * m_digit;
    }
    double height(const WorkbookSheetData &sheet, int top, int bottom) const
    {
        double h = 0;
        for (int r = top; r <= bottom; ++r) {
            h += sheet.rowHeight(r);
        }
        return h;
    }

    void add(const WorkbookSheetData &sheet, int row, int column, const QString &what)
    {
        m_problems << QStringLiteral("%1 %2!%3: %4")
                          .arg(m_file, sheet.name, WorkbookAddress::cellName(row, column), what);
    }

    // Pages down the sheet as the spreadsheet program prints it, one page wide when it fits
    // the sheet to the page's width.
    int pages(const WorkbookSheetData &sheet, const WorkbookRect &used) const
    {
        const WorkbookPageSetupData &page = sheet.pageSetup;
        const bool landscape = page.orientation == 2;
        const double inch = 72;
        const double paperWidth = (landscape ? 297 : 210) / 25.4 * inch;
        const double paperHeight = (landscape ? 210 : 297) / 25.4 * inch;
        const double printableWidth = paperWidth - (page.left + page.right) * inch;
        const double printableHeight = paperHeight - (page.top + page.bottom) * inch;
        double width = 0;
        for (int c = used.left; c <= used.right; ++c) {
            width += sheet.columnWidth(c) * m_digit;
        }
        double scale
            = page.fitToPage ? std::min(1.0, printableWidth / std::max(width, 1.0)) : page.scale / 100.0;
        return int(std::ceil(height(sheet, 1, used.bottom) * scale / printableHeight));
    }

    bool overflows(const WorkbookSheetData &sheet, int row, int column, double excess, const QString &align,
                   const WorkbookRect &used) const
    {
        const auto free = [&](int step, double wanted) {
            double got = 0;
            for (int c = column + step; got < wanted; c += step) {
                if (c < used.left || c > used.right || sheet.mergeAt(row, c)) {
                    return false;
                }
                if (const WorkbookCell *next = sheet.cell(row, c); next && next->hasContent()) {
                    return false;
                }
                got += sheet.columnWidth(c) * m_digit;
            }
            return true;
        };
        if (align.isEmpty() || align == QLatin1String("left")) {
            return free(1, excess);
        }
        if (align == QLatin1String("right")) {
            return free(-1, excess);
        }
        if (align == QLatin1String("center")) {
            return free(1, excess / 2) && free(-1, excess / 2);
        }
        return false;
    }

    void checkSheet(int index, const WorkbookSheetData &sheet)
    {
        const std::optional<WorkbookRect> used = sheet.usedRect();
        const auto titles = sheet.pageSetup.printTitleRows;
        bool shows = false;
        WorkbookData::Evaluation evaluation(m_data);
        QHash<int, Kind> kinds;
        for (const auto &[row, rowData] : sheet.rows) {
            if (rowData.hidden) {
                continue;
            }
            const bool titleRow = titles && row >= titles->first && row <= titles->second;
            for (const WorkbookCell &cell : rowData.cells) {
                if (!cell.hasContent()) {
                    continue;
                }
                shows = shows || !titleRow;
                const WorkbookRect *merge = sheet.mergeAt(row, cell.column);
                if (merge && (merge->top != row || merge->left != cell.column)) {
                    continue;
                }
                const WorkbookCellStyle &style = m_data.styles.at(cell.style);
                const WorkbookValue value = evaluation.value(index, row, cell.column);
                const QFontMetricsF font = metrics(style.font);
                const double space
                    = room(sheet, merge ? merge->left : cell.column, merge ? merge->right : cell.column);
                if (value.kind == WorkbookValue::Kind::Number) {
                    const bool general = isGeneral(style.numberFormat);
                    // Under General the decimals give way to the column; the whole part does not.
                    const QString shown = general ? QString::number(std::round(value.number), 'f', 0)
                                                  : WorkbookNumberFormat::text(value, style.numberFormat);
                    // A page fitted to its width prints at a smaller scale, where a number takes up
                    // to 7% more than at full size; a short one's stays within the edge's margin
                    // (LibreOffice, from a fifth of full size up).
                    const double wide = font.horizontalAdvance(shown);
                    if (wide + std::max(0.0, wide * 0.07 - 0.4 * m_digit) > space) {
                        add(sheet, row, cell.column,
                            QStringLiteral("prints ### (%1 in %2 characters)")
                                .arg(shown)
                                .arg(sheet.columnWidth(cell.column)));
                    }
                    if (general && !titleRow) {
                        if (!kinds.contains(cell.column)) {
                            kinds.insert(cell.column, kindOfHeading(columnHeading(sheet, cell.column)));
                        }
                        if (value.number != std::round(value.number)
                            || kinds.value(cell.column) != Kind::Other) {
                            add(sheet, row, cell.column,
                                QStringLiteral("%1 prints without a number format of its kind")
                                    .arg(WorkbookNumberFormat::general(value.number)));
                        }
                    }
                } else if (value.kind == WorkbookValue::Kind::Text && style.alignment.rotation == 0) {
                    const QString text = value.text.trimmed();
                    const double wide = font.horizontalAdvance(text);
                    if (!style.alignment.wrap && !text.contains(QLatin1Char('\n'))) {
                        if (wide > space
                            && (merge
                                || !overflows(sheet, row, cell.column, wide - space,
                                              style.alignment.horizontal, *used))) {
                            add(sheet, row, cell.column, QStringLiteral("cuts \"%1\"").arg(text));
                        }
                    } else {
                        const double tall
                            = font.boundingRect(QRectF(0, 0, space, 1e6), Qt::TextWordWrap, text).height();
                        const double high = height(sheet, row, merge ? merge->bottom : row);
                        if (tall > high + 1) {
                            add(sheet, row, cell.column,
                                QStringLiteral("cuts \"%1\" (%2 points high in a row of %3)")
                                    .arg(text)
                                    .arg(qRound(tall))
                                    .arg(high));
                        }
                    }
                }
            }
        }
        if (!shows) {
            add(sheet, 1, 1, QStringLiteral("prints with nothing to show"));
        } else if (!titles && pages(sheet, *used) > 1) {
            add(sheet, 1, 1,
                QStringLiteral("prints %1 pages without repeated headings").arg(pages(sheet, *used)));
        }
    }

    const WorkbookData &m_data;
    QString m_file;
    QFontMetricsF m_standard;
    double m_digit;
    QStringList m_problems;
};

} // namespace detail

/// What would not print so that a clerk could hand the pages in, one line per fault ("file
/// sheet!cell: what"): a visible sheet with nothing outside its repeated headings, one of several
/// pages without repeated headings, a number or date wider than its cell ("###"), a number with
/// decimals or under an amount's or quantity's heading left in the General format, a text cut at
/// its cell's edge or below its row. Empty when the file prints well or cannot be read.
inline QStringList problems(const QString &path)
{
    try {
        WorkbookApplication app;
        const Workbook &book = app.Workbooks().Open(path, 0, true);
        return detail::Check(book.data(), QFileInfo(path).fileName()).problems();
    } catch (const Error &error) {
        return {QStringLiteral("%1 cannot be read: %2").arg(path, error.description())};
    }
}

/// The problems of every workbook among the documents a test showed.
inline QStringList problemsOf(const QStringList &shown)
{
    QStringList all;
    for (const QString &path : shown) {
        if (path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) {
            all << problems(path);
        }
    }
    return all;
}

/// The first few problems and how many there are, for a test's failure message.
inline QString summary(const QStringList &problems, int shown = 12)
{
    QStringList lines = problems.mid(0, shown);
    if (problems.size() > shown) {
        lines << QStringLiteral("... %1 in all").arg(problems.size());
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace PrintedPages
