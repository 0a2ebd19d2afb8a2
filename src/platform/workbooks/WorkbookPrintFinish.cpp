#include "WorkbookPrintFinish.h"

#include "Workbook.h"
#include "WorkbookData.h"
#include "WorkbookNumberFormat.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringTokenizer>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

namespace WorkbookPrintFinish {

namespace {

// Widths of the printable ASCII characters in digits, the wider of the serif and the sans face
// (as the desktop draws Times New Roman and Arial where those are missing).
constexpr double kAsciiWidths[95] = {
    0.50, 0.63, 0.72, 1.32, 1.00, 1.49, 1.40, 0.43, 0.61, 0.61, 0.79, 1.32, 0.55, 0.60, 0.55,
    0.53, // space to / (the points as wide as the bold sans face draws them, the minus as Arial's)
    1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 0.53, 0.53, 1.32, 1.32, 1.32,
    0.84, // 0 to ?
    1.57, 1.13, 1.16, 1.20, 1.26, 1.15, 1.09, 1.26, 1.37, 0.62, 0.63, 1.17, 1.04, 1.61, 1.38,
    1.29, // @ to O
    1.06, 1.29, 1.18, 1.08, 1.05, 1.33, 1.13, 1.62, 1.12, 1.04, 1.09, 0.61, 0.53, 0.61, 1.32,
    0.79, // P to _
    0.79, 0.96, 1.01, 0.88, 1.01, 0.97, 0.58, 1.01, 1.01, 0.50, 0.49, 0.95, 0.50, 1.53, 1.01,
    0.96, // ` to o
    1.01, 1.01, 0.75, 0.82, 0.63, 1.01, 0.93, 1.35, 0.93, 0.93, 0.83, 1.00, 0.53, 1.00, 1.32,
};
// Bold faces run about a tenth wider.
constexpr double kBold = 1.1;
// What a cell keeps clear of its edges, in digits (measured: n digits fit a column n + 0.4 wide).
constexpr double kPadding = 0.45;
// A page fitted to its width prints its fonts at sizes rounded for the scale: a number then takes
// up to this share of its width more than at full size, which the edge's margin holds only for a
// short one (measured from a fifth of full size up).
constexpr double kPrintScale = 0.07;
// Lines of a wrapped text, in points per point of the font, and the cell's margin.
constexpr double kLineSpacing = 1.2;
constexpr double kLineMargin = 2;
// A row holds one line of a font while it is this many times the font's size tall.
constexpr double kSingleLine = 1.15;
// A text this much narrower than its room fits it however its width is summed.
constexpr double kWellWithin = 1e-6;

double measuredWidth(QChar c);

// The letters the program writes (Latin, Vietnamese and the marks between) are each measured
// once: taking a letter apart made a text for every letter of every cell.
constexpr char16_t kTabled = 0x2000;

const std::vector<double> &tabledWidths()
{
    static const std::vector<double> tabled = [] {
        std::vector<double> widths(kTabled);
        for (char16_t u = 0; u < kTabled; ++u) {
            widths[u] = measuredWidth(QChar(u));
        }
        return widths;
    }();
    return tabled;
}

double measuredWidth(QChar c)
{
    char16_t u = c.unicode();
    if (u == u'\u0111') {
        u = u'd';
    } else if (u == u'\u0110') {
        u = u'D';
    }
    double extra = 0;
    // A Vietnamese letter is as wide as its base letter; the horn of ư and ơ adds a little.
    for (int depth = 0; u >= 0x80 && depth < 4; ++depth) {
        const QChar ch(u);
        if (ch.category() == QChar::Mark_NonSpacing) {
            return 0;
        }
        const QString parts = ch.decomposition();
        if (parts.isEmpty()) {
            break;
        }
        for (const QChar mark : parts.mid(1)) {
            if (mark.unicode() == u'\u031b') {
                extra = 0.1;
            }
        }
        u = parts.at(0).unicode();
    }
    if (u >= 32 && u < 127) {
        return kAsciiWidths[u - 32] + extra;
    }
    return u < 32 ? 0 : 1.3;
}

// The widths of a text's letters summed, in digits of a font of the standard size.
double digitsOf(QStringView text)
{
    const std::vector<double> &tabled = tabledWidths();
    double w = 0;
    for (const QChar c : text) {
        w += c.unicode() < kTabled ? tabled[c.unicode()] : measuredWidth(c);
    }
    return w;
}

double scaledWidth(double digits, double size, double standardSize, bool bold)
{
    return digits * size / (standardSize > 0 ? standardSize : 10) * (bold ? kBold : 1.0);
}

double widthOf(QStringView text, double size, double standardSize, bool bold)
{
    return scaledWidth(digitsOf(text), size, standardSize, bold);
}

// A format of one section with optional decimals ("#,##0.0###"): its fixed decimals and the
// format with 0 to all of its decimals shown.
struct DecimalsShape
{
    bool optional = false;
    int fixed = 0;
    QStringList shown;
};

DecimalsShape decimalsShapeOf(const QString &format)
{
    // One section: a whole part ending in 0, then fixed decimals and optional ones.
    static const QRegularExpression shape(QStringLiteral("^([^.;\"\\\\\\[]*0)\\.(0*)(#+)$"));
    // Asked for every number of a report under a handful of formats: each is matched once.
    thread_local QHash<QString, DecimalsShape> shapes;
    auto it = shapes.constFind(format);
    if (it == shapes.cend()) {
        if (shapes.size() >= 256) {
            shapes.clear();
        }
        DecimalsShape made;
        const QRegularExpressionMatch m = shape.match(format);
        if (m.hasMatch()) {
            made.optional = true;
            made.fixed = int(m.capturedLength(2));
            const int most = made.fixed + int(m.capturedLength(3));
            made.shown.append(m.captured(1));
            for (int d = 1; d <= most; ++d) {
                made.shown.append(m.captured(1) + QLatin1Char('.') + QString(d, QLatin1Char('0')));
            }
        }
        it = shapes.insert(format, made);
    }
    return *it;
}

// The decimals a finite value carries, between the shape's fixed ones and all of them.
int carriedDecimals(const DecimalsShape &shape, double value)
{
    const int most = int(shape.shown.size()) - 1;
    // A whole number carries none past the fixed ones; most quantities of a report are whole.
    if (std::abs(value) < 1e15 && value == std::trunc(value)) {
        return std::min(shape.fixed, most);
    }
    // The value is its 53 binary digits over a power of two: times the power of ten of `most`
    // places it is rounded by its exact remainder, half to even, as the text below rounds. Making
    // that text for each of a year's numbers took an eighth of the finish.
    const auto bits = std::bit_cast<std::uint64_t>(std::abs(value));
    const int exponent = int(bits >> 52);
    const int shift = 1075 - exponent;
    if (exponent > 0 && shift > 0 && shift < 128 && most <= 19) {
        using Wide = unsigned __int128;
        Wide scale = 1;
        for (int d = 0; d < most; ++d) {
            scale *= 10;
        }
        const Wide scaled = Wide((bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52)) * scale;
        Wide rounded = scaled >> shift;
        const Wide rest = scaled & ((Wide(1) << shift) - 1);
        const Wide half = Wide(1) << (shift - 1);
        if (rest > half || (rest == half && (rounded & 1) != 0)) {
            ++rounded;
        }
        if (rounded <= std::numeric_limits<std::uint64_t>::max()) {
            auto places = std::uint64_t(rounded);
            int decimals = most;
            for (; decimals > shape.fixed && places % 10 == 0; places /= 10) {
                --decimals;
            }
            return decimals;
        }
    }
    char digits[400];
    const auto written
        = std::to_chars(digits, digits + sizeof digits, std::abs(value), std::chars_format::fixed, most);
    if (written.ec != std::errc()) {
        return most;
    }
    int decimals = most;
    for (const char *last = written.ptr - 1; decimals > shape.fixed && *last == '0'; --last) {
        --decimals;
    }
    return decimals;
}

struct StyleInfo
{
    double size = 10;
    bool bold = false;
    bool wrap = false;
    bool rotated = false;
    // The format shows every number of one sign in as many characters as its whole part
    // needs: no optional decimals, no names of months or days.
    bool widthByDigits = true;
    QString horizontal;
    QString format;
    DecimalsShape decimals;
    // The style showing each count of the optional decimals, -1 until asked: asked for every
    // number of a report.
    std::vector<int> carried;
};

// A text as the finish measures it: trimmed, its letters' widths summed.
struct MeasuredText
{
    MeasuredText() = default;
    explicit MeasuredText(const QString &shown)
        : shown(shown)
    {
        const QStringView trimmed = QStringView(shown).trimmed();
        from = int(trimmed.data() - shown.constData());
        length = int(trimmed.size());
        digits = digitsOf(trimmed);
        breaks = trimmed.contains(QLatin1Char('\n'));
    }

    // Of the letters `shown` holds: a year's texts are kept a few hundred thousand at a time.
    QStringView text() const { return QStringView(shown).mid(from, length); }

    // Held so that its letters stay where the cells that share them find them.
    QString shown;
    double digits = 0;
    // The lines it last wrapped into, and in which format and room: a text mostly shows in one
    // column, and most texts show in one cell, which a table of all rooms would only grow for.
    double linesRoom = -1;
    int linesStyle = -1;
    int lines = 0;
    int from = 0;
    int length = 0;
    bool breaks = false;
};

// The letters of a text, as the cells showing one text share them: a text written into many
// cells keeps one copy of its letters, which none of them changes.
struct SharedText
{
    const QChar *letters;
    qsizetype size;

    explicit SharedText(const QString &text)
        : letters(text.constData())
        , size(text.size())
    {}
    bool operator==(const SharedText &) const = default;
};

size_t qHash(const SharedText &key, size_t seed = 0)
{
    return qHashMulti(seed, key.letters, key.size);
}

// A text the cells share, in a format, wrapped in a room other than the one it took first.
struct LinesKey
{
    SharedText text;
    int style;
    double room;

    bool operator==(const LinesKey &) const = default;
};

size_t qHash(const LinesKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.style, key.room);
}

bool showsWidthByDigits(const QString &format)
{
    if (format.isEmpty() || format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0
        || WorkbookNumberFormat::isTextFormat(format)) {
        return true;
    }
    QString bare;
    for (qsizetype k = 0; k < format.size(); ++k) {
        const QChar c = format.at(k);
        if (c == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(QLatin1Char('"'), k + 1);
            k = end < 0 ? format.size() : end;
        } else if (c == QLatin1Char('\\')) {
            ++k;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = format.indexOf(QLatin1Char(']'), k + 1);
            k = end < 0 ? format.size() : end;
        } else {
            bare.append(c);
        }
    }
    static const QRegularExpression optionalDecimals(QStringLiteral("\\.[0]*[#?]"));
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]"));
    return !bare.contains(optionalDecimals) && !bare.contains(letters);
}

// The merged blocks of a sheet's rows, asked row by row from the top: a report's finish asks
// for every cell it measures, and a sheet merged over each group held many blocks near each row.
class RowMerges
{
public:
    explicit RowMerges(const WorkbookSheetData &sheet)
        : m_sheet(sheet)
    {
        m_byTop.resize(size_t(sheet.merges.size()));
        std::iota(m_byTop.begin(), m_byTop.end(), 0);
        std::stable_sort(m_byTop.begin(), m_byTop.end(),
                         [&](int a, int b) { return sheet.merges.at(a).top < sheet.merges.at(b).top; });
    }

    /// The block holding (row, column), the first listed of overlapping ones, as mergeAt gives
    /// it; rows come in rising order.
    const WorkbookRect *at(int row, int column)
    {
        if (m_byTop.empty()) {
            return nullptr;
        }
        if (row != m_row) {
            if (row < m_row) {
                m_next = 0;
                m_active.clear();
            }
            m_row = row;
            std::erase_if(m_active, [&](int i) { return m_sheet.merges.at(i).bottom < row; });
            for (; m_next < m_byTop.size() && m_sheet.merges.at(m_byTop[m_next]).top <= row; ++m_next) {
                if (m_sheet.merges.at(m_byTop[m_next]).bottom >= row) {
                    m_active.push_back(m_byTop[m_next]);
                }
            }
        }
        if (m_active.size() > kFewBlocks) {
            return m_sheet.mergeAt(row, column);
        }
        int first = -1;
        for (const int i : m_active) {
            const WorkbookRect &m = m_sheet.merges.at(i);
            if (column >= m.left && column <= m.right && (first < 0 || i < first)) {
                first = i;
            }
        }
        return first < 0 ? nullptr : &m_sheet.merges.at(first);
    }

private:
    // Past this many blocks over one row the sheet's own index is the quicker.
    static constexpr size_t kFewBlocks = 32;

    const WorkbookSheetData &m_sheet;
    std::vector<int> m_byTop;
    size_t m_next = 0;
    std::vector<int> m_active;
    int m_row = std::numeric_limits<int>::min();
};

// The sheet's column widths, asked for every text the finish measures: each column is looked
// up once (the walk over the texts changes no width).
class ColumnWidths
{
public:
    explicit ColumnWidths(const WorkbookSheetData &sheet)
        : m_sheet(sheet)
    {}

    double operator()(int column)
    {
        if (column < 1 || column > WorkbookAddress::MaxColumns) {
            return m_sheet.columnWidth(column);
        }
        if (size_t(column) >= m_widths.size()) {
            m_widths.resize(size_t(column) + 1, std::numeric_limits<double>::quiet_NaN());
        }
        double &width = m_widths[size_t(column)];
        if (std::isnan(width)) {
            width = m_sheet.columnWidth(column);
        }
        return width;
    }

private:
    const WorkbookSheetData &m_sheet;
    std::vector<double> m_widths;
};

// The text a column showed last and what was found for it: a column's rows mostly show the
// texts of the rows above, which then are not hashed again.
struct LastText
{
    const QChar *letters = nullptr;
    qsizetype size = -1;
    MeasuredText *measured = nullptr;
};

class Finisher
{
public:
    Finisher(WorkbookData &data, WorkbookData::Evaluation &evaluation)
        : m_data(data)
        , m_standard(data.styles.defaultStyle().font.size > 0 ? data.styles.defaultStyle().font.size : 10)
        , m_evaluation(evaluation)
    {}

    bool hasSomethingToShow(const WorkbookSheetData &sheet) const
    {
        const auto titles = sheet.pageSetup.printTitleRows;
        // The first row with content answers: a year's rows are not all unpacked for it.
        WorkbookRowData unpacked;
        for (const auto &[row, held] : sheet.rows) {
            if (titles && row >= titles->first && row <= titles->second) {
                continue;
            }
            const WorkbookRowData *rowData = &held;
            if (held.isPacked()) {
                unpacked = held;
                sheet.unpack(unpacked);
                rowData = &unpacked;
            }
            if (std::any_of(rowData->cells.begin(), rowData->cells.end(),
                            [](const WorkbookCell &cell) { return cell.hasContent(); })) {
                return true;
            }
        }
        return false;
    }

    void finish(int index)
    {
        WorkbookSheetData &sheet = *m_data.sheets[size_t(index)];
        std::vector<FormulaText> formulaTexts;
        std::vector<std::pair<int, WorkbookRowData *>> textRows;
        fitNumbers(index, sheet, formulaTexts, textRows);
        fitTexts(index, sheet, formulaTexts, textRows);
    }

private:
    // A formula's text result, found by the walk over the numbers for the walk over the texts.
    struct FormulaText
    {
        int row;
        int column;
        QString text;
    };

    StyleInfo &info(int style)
    {
        // Asked for every cell of each pass: kept by the format's index, not hashed. An index
        // out of range shows the default format, as at() gives it.
        const size_t at = style > 0 && style < m_data.styles.count() ? size_t(style) : 0;
        if (at >= m_info.size()) {
            m_info.resize(at + 1);
        }
        std::unique_ptr<StyleInfo> &known = m_info[at];
        if (!known) {
            const WorkbookCellStyle &s = m_data.styles.at(style);
            StyleInfo i;
            i.size = s.font.size > 0 ? s.font.size : m_standard;
            i.bold = s.font.bold;
            i.wrap = s.alignment.wrap;
            i.rotated = s.alignment.rotation != 0 || s.alignment.shrink;
            i.horizontal = s.alignment.horizontal;
            i.format = s.numberFormat;
            i.widthByDigits = showsWidthByDigits(i.format);
            i.decimals = decimalsShapeOf(i.format);
            known = std::make_unique<StyleInfo>(std::move(i));
        }
        return *known;
    }

    double width(QStringView text, const StyleInfo &i) const
    {
        return widthOf(text, i.size, m_standard, i.bold);
    }

    // The room a number needs to print at any scale rather than as "###".
    double numberRoom(double value, const StyleInfo &i) const
    {
        const double w = width(numberText(value, i.format), i);
        return w + std::max(kPadding, w * kPrintScale);
    }

    // The style like `style` under another number format, or wrapping.
    int restyled(int style, const QString &format)
    {
        const auto key = qMakePair(style, format);
        auto it = m_formats.find(key);
        if (it == m_formats.end()) {
            WorkbookCellStyle s = m_data.styles.at(style);
            s.numberFormat = format;
            it = m_formats.insert(key, m_data.styles.intern(s));
        }
        return *it;
    }
    int wrapped(int style)
    {
        auto it = m_wrapped.find(style);
        if (it == m_wrapped.end()) {
            WorkbookCellStyle s = m_data.styles.at(style);
            s.alignment.wrap = true;
            it = m_wrapped.insert(style, m_data.styles.intern(s));
        }
        return *it;
    }

    // The style that shows the decimals `value` carries under the optional decimals of
    // `style`'s format; `style` itself under any other format.
    int carriedStyle(int style, double value)
    {
        StyleInfo &i = info(style);
        if (!i.decimals.optional) {
            return style;
        }
        const int decimals = carriedDecimals(i.decimals, value);
        if (i.carried.empty()) {
            i.carried.assign(size_t(i.decimals.shown.size()), -1);
        }
        int &shown = i.carried[size_t(decimals)];
        if (shown < 0) {
            shown = restyled(style, i.decimals.shown.at(decimals));
        }
        return shown;
    }

    // The text a number shows; under General only its whole part counts, the decimals giving
    // way to the column.
    static QString numberText(double value, const QString &format)
    {
        if (format.isEmpty() || format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0
            || WorkbookNumberFormat::isTextFormat(format)) {
            return QString::number(std::round(value), 'f', 0);
        }
        return WorkbookNumberFormat::text(WorkbookValue::fromNumber(value), format);
    }

    // The shown rows that hold a text (a formula's too) go to `textRows`, in order: the walk
    // over the texts reads no other.
    void fitNumbers(int index, WorkbookSheetData &sheet, std::vector<FormulaText> &formulaTexts,
                    std::vector<std::pair<int, WorkbookRowData *>> &textRows)
    {
        // Under a style that fixes the decimals shown, a column's widest number is its largest
        // or its most negative: the digits are as wide as each other. A year's report is
        // measured by those two alone; other formats cell by cell.
        struct Extremes
        {
            int style;
            double high;
            double low;
        };
        // By column, then among the few styles a column's numbers show.
        std::vector<std::vector<Extremes>> extremes;
        QHash<QPair<int, double>, double> measured;
        std::map<int, double> needed;
        QList<std::pair<WorkbookRect, double>> mergedNeeds;
        // One walk over the cells: each number first takes the decimals it carries, then is
        // measured under the format it now shows.
        RowMerges merges(sheet);
        // The block of the cells with content or a format of their own, which the finish
        // changes only in formats of cells with content: the save's used block.
        std::optional<WorkbookRect> ofCells;
        // A packed row is read packed and keeps its values packed.
        sheet.restyleRows([&](int row, WorkbookRowData &rowData, std::vector<WorkbookCellView> &cells) {
            bool changed = false;
            bool texts = false;
            const auto used
                = [](const WorkbookCellView &cell) { return cell.hasContent() || cell.style != 0; };
            if (const auto first = std::find_if(cells.cbegin(), cells.cend(), used); first != cells.cend()) {
                const auto last = std::find_if(cells.crbegin(), cells.crend(), used);
                const WorkbookRect one{row, first->column, row, last->column};
                ofCells = ofCells ? ofCells->united(one) : one;
            }
            for (WorkbookCellView &cell : cells) {
                double value = cell.number;
                if (cell.formula) {
                    // A total of quantities shows its decimals as the quantities do.
                    const WorkbookValue v = m_evaluation.value(index, row, rowData, cell, &cells);
                    if (v.kind == WorkbookValue::Kind::Text) {
                        formulaTexts.push_back({row, cell.column, v.text});
                        texts = true;
                    }
                    if (v.kind != WorkbookValue::Kind::Number) {
                        continue;
                    }
                    value = v.number;
                } else if (cell.kind != WorkbookCell::Kind::Number) {
                    texts = texts || (cell.kind == WorkbookCell::Kind::Text && cell.text);
                    continue;
                }
                if (!std::isfinite(value)) {
                    continue;
                }
                const int shown = carriedStyle(cell.style, value);
                changed = changed || cell.style != shown;
                cell.style = shown;
                if (rowData.hidden) {
                    continue;
                }
                const StyleInfo &i = info(cell.style);
                if (i.rotated) {
                    continue;
                }
                if (const WorkbookRect *merge = merges.at(row, cell.column)) {
                    if (merge->columnCount() > 1) {
                        if (merge->top == row && merge->left == cell.column) {
                            mergedNeeds.append({*merge, numberRoom(value, i)});
                        }
                        continue;
                    }
                }
                if (!i.widthByDigits) {
                    // Mostly dates, of a few days each: each day is measured once a format.
                    const auto key = qMakePair(cell.style, value);
                    auto known = measured.constFind(key);
                    if (known == measured.cend()) {
                        known = measured.insert(key, numberRoom(value, i));
                    }
                    double &n = needed[cell.column];
                    n = std::max(n, *known);
                    continue;
                }
                if (cell.column >= extremes.size()) {
                    extremes.resize(size_t(cell.column) + 1);
                }
                std::vector<Extremes> &ofColumn = extremes[cell.column];
                const auto it = std::find_if(ofColumn.begin(), ofColumn.end(),
                                             [&cell](const Extremes &e) { return e.style == cell.style; });
                if (it == ofColumn.end()) {
                    ofColumn.push_back({cell.style, value, value});
                } else {
                    it->high = std::max(it->high, value);
                    it->low = std::min(it->low, value);
                }
            }
            if (texts && !rowData.hidden) {
                textRows.emplace_back(row, &rowData);
            }
            return changed;
        });
        m_evaluation.knowUsedRect(index, ofCells);
        for (size_t column = 0; column < extremes.size(); ++column) {
            for (const Extremes &e : extremes[column]) {
                const StyleInfo &i = info(e.style);
                double &n = needed[int(column)];
                for (const double value : {e.high, e.low}) {
                    n = std::max(n, numberRoom(value, i));
                }
            }
        }
        for (const auto &[column, w] : needed) {
            widen(sheet, column, w);
        }
        for (const auto &[merge, w] : std::as_const(mergedNeeds)) {
            double total = 0;
            for (int c = merge.left; c <= merge.right; ++c) {
                total += sheet.columnWidth(c);
            }
            if (total < w) {
                widen(sheet, merge.right, sheet.columnWidth(merge.right) + w - total);
            }
        }
    }

    static void widen(WorkbookSheetData &sheet, int column, double wanted)
    {
        WorkbookColumnData &c = sheet.columns[column];
        if (c.hidden || sheet.columnWidth(column) >= wanted) {
            return;
        }
        c.width = std::ceil(wanted * 4) / 4;
    }

    // Lines a text wraps into at `room` digits, broken at blanks, a word too long for a line
    // broken where it fills one.
    int lines(QStringView text, double room, const StyleInfo &i) const
    {
        int count = 0;
        const double blank = width(u" ", i);
        for (const QStringView paragraph : QStringTokenizer(text, u'\n')) {
            ++count;
            double line = 0;
            bool first = true;
            for (const QStringView word : QStringTokenizer(paragraph, u' ', Qt::SkipEmptyParts)) {
                double w = width(word, i);
                if (!first && line + blank + w <= room) {
                    line += blank + w;
                    continue;
                }
                if (!first) {
                    ++count;
                }
                first = false;
                while (w > room && room > 0) {
                    ++count;
                    w -= room;
                }
                line = w;
            }
        }
        return count;
    }

    // Whether a text wider than its cell prints beside it: cells next to it empty (to the
    // right when it starts at the left, to the left when it ends at the right, both ways when
    // centred), within the sheet's printed columns.
    static bool overflows(ColumnWidths &widths, RowMerges &merges, int row,
                          const std::vector<WorkbookCellView> &cells, int column, double excess,
                          const QString &horizontal, int firstColumn, int lastColumn)
    {
        const auto find = [&cells](int c) -> const WorkbookCellView * {
            const auto it = std::lower_bound(cells.begin(), cells.end(), c,
                                             [](const WorkbookCellView &v, int k) { return v.column < k; });
            return it != cells.end() && it->column == c ? &*it : nullptr;
        };
        const auto room = [&](int step, double wanted) {
            double got = 0;
            for (int c = column + step; got < wanted; c += step) {
                if (c < firstColumn || c > lastColumn) {
                    return false;
                }
                const WorkbookCellView *next = find(c);
                if ((next && next->hasContent()) || merges.at(row, c)) {
                    return false;
                }
                got += widths(c);
            }
            return true;
        };
        if (horizontal.isEmpty() || horizontal == QLatin1String("left")) {
            return room(1, excess);
        }
        if (horizontal == QLatin1String("right")) {
            return room(-1, excess);
        }
        if (horizontal == QLatin1String("center")) {
            return room(1, excess / 2) && room(-1, excess / 2);
        }
        return false;
    }

    void fitTexts(int index, WorkbookSheetData &sheet, const std::vector<FormulaText> &formulaTexts,
                  const std::vector<std::pair<int, WorkbookRowData *>> &textRows)
    {
        // Finishing changes no cell's content and formats only cells with content: the block is
        // the one the save writes.
        const std::optional<WorkbookRect> used = m_evaluation.usedRect(index);
        if (!used) {
            return;
        }
        QList<std::pair<WorkbookRect, double>> mergedHeights;
        RowMerges merges(sheet);
        // A year's report shows a few thousand texts over a million cells, which share their
        // letters: each text is measured once (no cell changes while the finish walks), and
        // broken into lines once for each format and room it is given.
        // The texts stay where they were measured (a deque moves none as it grows), so a column's
        // last text holds for all the rows that repeat it, however many texts come between.
        std::deque<MeasuredText> kept;
        QHash<SharedText, MeasuredText *> measuredTexts;
        QHash<LinesKey, int> lineCounts;
        ColumnWidths widths(sheet);
        std::vector<LastText> lastTexts;
        MeasuredText result;
        auto formulaText = formulaTexts.begin();
        const auto fitRow = [&](int row, WorkbookRowData &rowData, std::vector<WorkbookCellView> &cells) {
            bool changed = false;
            // Each row takes its height as it is walked: only the rows above it, done by then,
            // read it.
            double rowTall = 0;
            int heightTo = -1;
            double high = 0;
            for (WorkbookCellView &cell : cells) {
                MeasuredText *measured = nullptr;
                if (cell.formula) {
                    // The rows and their cells come in the order the numbers' walk met them.
                    while (formulaText != formulaTexts.end()
                           && (formulaText->row < row
                               || (formulaText->row == row && formulaText->column < cell.column))) {
                        ++formulaText;
                    }
                    if (formulaText == formulaTexts.end() || formulaText->row != row
                        || formulaText->column != cell.column) {
                        continue;
                    }
                    result = MeasuredText(formulaText->text);
                    measured = &result;
                } else if (cell.kind == WorkbookCell::Kind::Text && cell.text) {
                    const SharedText key(*cell.text);
                    if (cell.column >= lastTexts.size()) {
                        lastTexts.resize(size_t(cell.column) + 1);
                    }
                    LastText &last = lastTexts[cell.column];
                    if (last.letters != key.letters || last.size != key.size) {
                        MeasuredText *&known = measuredTexts[key];
                        if (!known) {
                            known = &kept.emplace_back(*cell.text);
                        }
                        last = LastText{key.letters, key.size, known};
                    }
                    measured = last.measured;
                } else {
                    continue;
                }
                const QStringView text = measured->text();
                if (text.isEmpty()) {
                    continue;
                }
                StyleInfo &i = info(cell.style);
                if (i.rotated) {
                    continue;
                }
                const WorkbookRect *merge = merges.at(row, cell.column);
                if (merge && (merge->top != row || merge->left != cell.column)) {
                    continue;
                }
                double room = 0;
                for (int c = merge ? merge->left : cell.column; c <= (merge ? merge->right : cell.column);
                     ++c) {
                    room += widths(c);
                }
                const double bare = scaledWidth(measured->digits, i.size, m_standard, i.bold);
                const double w = bare + kPadding;
                const bool breaks = measured->breaks;
                bool wraps = i.wrap || breaks;
                if (!wraps && w > room
                    && (merge
                        || !overflows(widths, merges, row, cells, cell.column, w - room, i.horizontal,
                                      used->left, used->right))) {
                    cell.style = wrapped(cell.style);
                    changed = true;
                    wraps = true;
                }
                // A wrapping text well within its room is one line, without breaking it into
                // words (the margin covers the words' widths summed in another order).
                int n = 1;
                if (wraps && (breaks || bare + kWellWithin >= room - kPadding)) {
                    if (measured == &result) {
                        n = lines(text, room - kPadding, i);
                    } else if (measured->linesStyle == cell.style && measured->linesRoom == room) {
                        n = measured->lines;
                    } else {
                        if (measured->linesStyle < 0) {
                            n = lines(text, room - kPadding, i);
                        } else {
                            const LinesKey key{SharedText(*cell.text), cell.style, room};
                            auto known = lineCounts.constFind(key);
                            if (known == lineCounts.cend()) {
                                known = lineCounts.insert(key, lines(text, room - kPadding, i));
                            }
                            n = *known;
                        }
                        measured->linesStyle = cell.style;
                        measured->linesRoom = room;
                        measured->lines = n;
                    }
                }
                // Rows below a block's first only add to its height: a text that first row holds
                // needs no sum of them (a group's blocks span many rows, each found in the map).
                const double needs = n < 2 ? i.size * kSingleLine : n * i.size * kLineSpacing + kLineMargin;
                if (sheet.defaultRowHeight >= 0
                    && needs <= (rowData.height >= 0 ? rowData.height : sheet.defaultRowHeight)) {
                    continue;
                }
                const int bottom = merge ? merge->bottom : row;
                // The blocks merged over a group's rows share their bottom: the rows below are
                // summed once for the row, not once a block.
                if (bottom != heightTo) {
                    heightTo = bottom;
                    high = rowData.height >= 0 ? rowData.height : sheet.defaultRowHeight;
                    for (int r = row + 1; r <= bottom; ++r) {
                        high += sheet.rowHeight(r);
                    }
                }
                // One line of a large font outgrows the standard row too.
                const double tall = n < 2 ? (i.size * kSingleLine > high ? i.size * kLineSpacing : 0)
                                          : n * i.size * kLineSpacing + kLineMargin;
                if (tall <= high) {
                    continue;
                }
                if (bottom > row) {
                    mergedHeights.append({*merge, tall});
                } else {
                    rowTall = std::max(rowTall, tall);
                }
            }
            if (rowTall > (rowData.height >= 0 ? rowData.height : sheet.defaultRowHeight)) {
                rowData.height = std::ceil(rowTall * 4) / 4;
                rowData.customHeight = true;
            }
            return changed;
        };
        std::vector<WorkbookCellView> cells;
        for (const auto &[row, rowData] : textRows) {
            sheet.viewsOf(*rowData, cells);
            if (fitRow(row, *rowData, cells)) {
                sheet.restyle(*rowData, cells);
            }
        }
        for (const auto &[merge, tall] : std::as_const(mergedHeights)) {
            double total = 0;
            for (int r = merge.top; r <= merge.bottom; ++r) {
                total += sheet.rowHeight(r);
            }
            if (total < tall) {
                WorkbookRowData &last = sheet.rows[merge.bottom];
                last.height = std::ceil((sheet.rowHeight(merge.bottom) + tall - total) * 4) / 4;
                last.customHeight = true;
            }
        }
    }

    WorkbookData &m_data;
    double m_standard;
    // The finish changes no value: each formula is worked out once for all its passes, and
    // the workbook keeps the results for its saving.
    WorkbookData::Evaluation &m_evaluation;
    std::vector<std::unique_ptr<StyleInfo>> m_info;
    QHash<QPair<int, QString>, int> m_formats;
    QHash<int, int> m_wrapped;
};

} // namespace

double textWidth(const QString &text, double size, double standardSize, bool bold)
{
    return widthOf(text, size, standardSize, bold);
}

QString carriedFormat(const QString &format, double value)
{
    const DecimalsShape shape = decimalsShapeOf(format);
    if (!shape.optional || !std::isfinite(value)) {
        return format;
    }
    return shape.shown.at(carriedDecimals(shape, value));
}

void apply(Workbook &book, const QStringList &helperSheets)
{
    WorkbookData &data = book.data();
    Finisher finisher(data, book.evaluation());
    const int count = int(data.sheets.size());
    QList<bool> shown(count, false);
    int firstShown = -1;
    for (int s = 0; s < count; ++s) {
        const WorkbookSheetData &sheet = *data.sheets[size_t(s)];
        shown[s] = sheet.visibility == WorkbookSheetData::Visibility::Visible
                   && !helperSheets.contains(sheet.name, Qt::CaseInsensitive)
                   && finisher.hasSomethingToShow(sheet);
        if (shown[s] && firstShown < 0) {
            firstShown = s;
        }
    }
    if (firstShown < 0) {
        // A workbook shows at least one sheet: the one the writer left active.
        firstShown = std::clamp(data.activeSheet, 0, count - 1);
        shown[firstShown] = true;
    }
    for (int s = 0; s < count; ++s) {
        WorkbookSheetData &sheet = *data.sheets[size_t(s)];
        if (shown[s]) {
            sheet.visibility = WorkbookSheetData::Visibility::Visible;
            finisher.finish(s);
        } else if (sheet.visibility == WorkbookSheetData::Visibility::Visible) {
            sheet.visibility = WorkbookSheetData::Visibility::Hidden;
        }
    }
    if (!shown.value(data.activeSheet)) {
        data.activeSheet = firstShown;
    }
    book.markFormatsChanged();
}

} // namespace WorkbookPrintFinish
