#include "ReportRenderer.h"

#include "platform/core/Error.h"
#include "platform/core/ValueTypes.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/text/Tcvn3.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

const QString errorSource = QStringLiteral("Report");
// Stands for the page count until every page is laid out; no TCVN3 text converts to it.
constexpr char16_t pageCountMark = ReportDocument::countMark;
constexpr double epsilon = 0.01;
// Fonts are measured on an image of this resolution, so measures do not depend on the screen.
constexpr int measureDpi = ReportDocument::layoutDpi;
// Points a shrinking text keeps at the least.
constexpr double kSmallestShrunk = 4;
// Room above and below a grown text's lines, as a share of its font's size.
constexpr double kGrownRoom = 0.15;
// Growing texts whose height a report keeps measured, at most.
constexpr qsizetype kKeptHeights = 4096;

QString key(const QString &name)
{
    return name.toLower();
}

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// Orders values the way groups sort them: empty first, numbers by value, dates by time, texts
// by their characters.
int compareValues(const QVariant &a, const QVariant &b)
{
    const bool na = isNull(a);
    const bool nb = isNull(b);
    if (na || nb) {
        return na == nb ? 0 : (na ? -1 : 1);
    }
    const int ta = a.typeId();
    const int tb = b.typeId();
    if (ValueTypes::isNumber(ta) && ValueTypes::isNumber(tb)) {
        const double da = a.toDouble();
        const double db = b.toDouble();
        return da < db ? -1 : (da > db ? 1 : 0);
    }
    const bool timeA = ta == QMetaType::QDate || ta == QMetaType::QDateTime;
    const bool timeB = tb == QMetaType::QDate || tb == QMetaType::QDateTime;
    if (timeA && timeB) {
        const QDateTime da = a.toDateTime();
        const QDateTime db = b.toDateTime();
        return da < db ? -1 : (da > db ? 1 : 0);
    }
    const int c = a.toString().compare(b.toString());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// A text that is the same exactly for the values compareValues holds equal.
QString groupKey(const QVariant &v)
{
    if (isNull(v)) {
        return QStringLiteral("0");
    }
    if (ValueTypes::isNumber(v.typeId())) {
        return QStringLiteral("n") + QString::number(v.toDouble(), 'g', 17);
    }
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
        return QStringLiteral("d") + v.toDateTime().toString(Qt::ISODateWithMs);
    }
    return QStringLiteral("s") + v.toString();
}

// What a total has gathered since its last reset.
struct TotalState
{
    double sum = 0;
    qint64 count = 0;
    qint64 numbers = 0;
    QVariant min;
    QVariant max;

    void add(const ReportTotal &total, const QVariant &value)
    {
        if (!total.value) {
            ++count;
            return;
        }
        if (isNull(value)) {
            return;
        }
        ++count;
        if (const auto n = DisplayFormat::toNumber(value)) {
            sum += *n;
            ++numbers;
        }
        // Only a least or greatest total looks at the order: a year's sums add millions of values.
        if (total.op == ReportTotal::Op::Min && (isNull(min) || compareValues(value, min) < 0)) {
            min = value;
        }
        if (total.op == ReportTotal::Op::Max && (isNull(max) || compareValues(value, max) > 0)) {
            max = value;
        }
    }

    QVariant result(ReportTotal::Op op) const
    {
        switch (op) {
        case ReportTotal::Op::Sum:
            return sum;
        case ReportTotal::Op::Count:
            return count;
        case ReportTotal::Op::Min:
            return min;
        case ReportTotal::Op::Max:
            return max;
        case ReportTotal::Op::Average:
            return numbers > 0 ? QVariant(sum / static_cast<double>(numbers)) : QVariant();
        }
        return {};
    }
};

class ReportRun;

// Raised to end a page's layout once the page is done.
struct PageDone
{
};

// Where the pager stands: what a page laid out again starts from.
struct PagerState
{
    int page = -1; // 0-based, -1 before the first
    double y = 0;
    bool hasBody = false;
    bool pendingBreak = false;
};

// The pages of one rendering: where the next band goes, page breaks, page header and footer.
// It keeps the drawings of one page only, the one it is told to record (none while paginating).
class Pager
{
public:
    explicit Pager(const ReportDefinition &definition)
        : m_definition(definition)
    {}

    void setMain(ReportRun *main) { m_main = main; }
    /// 1-based number of the page being filled.
    int pageNumber() const { return m_state.page + 1; }
    const ReportDefinition &definition() const { return m_definition; }

    /// Records the drawings of that page (0-based) and stops once it is done; -1 records none.
    void record(int page)
    {
        m_target = page;
        m_ops.clear();
    }
    QList<ReportOp> takeOps() { return std::exchange(m_ops, {}); }
    /// The drawings of the page being filled when it is the one recorded, else none.
    QList<ReportOp> *ops() { return m_target >= 0 && m_state.page == m_target ? &m_ops : nullptr; }
    /// Called as each page starts (its 0-based number).
    void onPageStart(std::function<void(int)> f) { m_pageStarted = std::move(f); }

    const PagerState &state() const { return m_state; }
    void restore(const PagerState &state) { m_state = state; }

    void startFirstPage();
    /// Places a band of `owner` (any height), breaking the page first when it does not fit.
    void place(ReportRun &owner, const ReportSection &section, int context, double height,
               const std::function<void()> &beforeDraw = {});
    /// Leaves room below the last band, as far as the page allows.
    void skip(double height) { m_state.y = std::min(m_state.y + height, bodyBottom()); }
    void finish();

    double left() const { return m_definition.margins.left(); }
    /// The part of the paper inside the margins.
    QRectF printable() const
    {
        return QRectF(QPointF(0, 0), m_definition.pageSize).marginsRemoved(m_definition.margins);
    }

private:
    double bodyBottom() const
    {
        const double footer = m_definition.pageFooter.present ? m_definition.pageFooter.height : 0;
        return m_definition.pageSize.height() - m_definition.margins.bottom() - footer;
    }
    void beginPage();
    void startPage();
    void endPage();
    void breakPage()
    {
        endPage();
        startPage();
    }

    const ReportDefinition &m_definition;
    ReportRun *m_main = nullptr;
    PagerState m_state;
    int m_target = -1;
    QList<ReportOp> m_ops;
    std::function<void(int)> m_pageStarted;
};

// One report or subreport being printed over its rows.
class ReportRun
{
public:
    ReportRun(const ReportData &data, Pager &pager, double xOffset, std::optional<QList<int>> rows,
              bool isMain)
        : m_data(data)
        , m_def(*data.definition)
        , m_pager(pager)
        , m_x(xOffset)
        , m_isMain(isMain)
        , m_locale(m_def.locale.isEmpty() ? QLocale() : QLocale(m_def.locale))
    {
        if (!m_def.drivingTable.isEmpty()) {
            m_driving = table(m_def.drivingTable);
            if (rows) {
                m_order = *rows;
            } else {
                for (int i = 0; i < m_driving->rowCount(); ++i) {
                    m_order.append(i);
                }
            }
        }
        m_totals.resize(m_def.totals.size());
        m_summaries.resize(m_def.totals.size());
        m_shownTotals = shownTotals(m_def);
        m_groupColumns.resize(m_def.groups.size());
        for (int level = 0; level < m_def.groups.size(); ++level) {
            m_groupColumns[level] = columnOf(m_def.groups.at(level).by);
        }
        sortByGroups();
    }

    // What the main report's layout starts again from: the state before a row is printed (row
    // -1: before the first page, rowCount(): before the last footers).
    struct Checkpoint
    {
        int pos = -1;
        int current = 0;
        int lastPlaced = -1;
        int openLevels = 0;
        int groupNumber = 0;
        QList<TotalState> totals;
        QList<QVariant> summaries;
        PagerState pager;
    };

    /// A subreport printed whole where it stands.
    void run()
    {
        computeSummaries(ReportTotal::Reset::Report, {}, 0, rowCount());
        placeSection(m_def.reportHeader, 0);
        const int count = rowCount();
        for (int pos = 0; pos < count; ++pos) {
            printRow(pos);
        }
        printEnd();
    }

    /// The main report before its first page.
    Checkpoint start()
    {
        computeSummaries(ReportTotal::Reset::Report, {}, 0, rowCount());
        return checkpoint(-1);
    }

    /// Goes on with the main report from a checkpoint: to its end (true), or until `stop` says
    /// so before a row (false, with `resume` where to go on).
    bool runFrom(const Checkpoint &from, const std::function<bool(int pos)> &stop, Checkpoint *resume)
    {
        restore(from);
        int pos = from.pos;
        m_lastStart = from;
        if (pos < 0) {
            m_pager.startFirstPage();
            pos = 0;
        }
        const int count = rowCount();
        for (; pos < count; ++pos) {
            m_lastStart = checkpoint(pos);
            if (stop && stop(pos)) {
                if (resume) {
                    *resume = m_lastStart;
                }
                return false;
            }
            printRow(pos);
        }
        m_lastStart = checkpoint(count);
        printEnd();
        m_pager.finish();
        return true;
    }

    /// The checkpoint the row being printed started from.
    const Checkpoint &lastStart() const { return m_lastStart; }
    int rowTotal() const { return rowCount(); }

    // --- What the pager asks of the main report ---
    void drawReportHeader() { placeSection(m_def.reportHeader, 0); }
    double drawPageHeader(double y)
    {
        resetTotals(ReportTotal::Reset::Page, {});
        if (!m_def.pageHeader.present) {
            return 0;
        }
        const double h = measure(m_def.pageHeader, m_current);
        draw(m_def.pageHeader, m_current, y, h);
        return h;
    }
    // Headers of the groups still open, on a page the group goes on to.
    double repeatGroupHeaders(double y)
    {
        double used = 0;
        for (int level = 0; level < m_openLevels; ++level) {
            const ReportGroup &g = m_def.groups.at(level);
            if (g.repeatHeader && g.header.present) {
                const double h = measure(g.header, m_current);
                draw(g.header, m_current, y + used, h);
                used += h;
            }
        }
        return used;
    }
    void drawPageFooter(double y)
    {
        if (m_def.pageFooter.present) {
            const int context = m_lastPlaced >= 0 ? m_lastPlaced : m_current;
            draw(m_def.pageFooter, context, y, m_def.pageFooter.height);
        }
    }

    double measure(const ReportSection &section, int context)
    {
        double growth = 0;
        for (const ReportElement &el : section.elements) {
            if (el.kind == ReportElement::Kind::Text && el.canGrow) {
                growth = std::max(growth, neededHeight(el, textOf(el, context), &section != &m_def.details)
                                              - el.rect.height());
            }
        }
        return section.height + growth;
    }

    // The height a growing text needs in its box. Texts of a column repeat from row to row, and
    // every row is measured as it is paginated and again as its page is laid out.
    double neededHeight(const ReportElement &el, const QString &text, bool roomy)
    {
        const QPair<const ReportElement *, QString> k{&el, text};
        const auto known = m_heights.constFind(k);
        if (known != m_heights.constEnd()) {
            return known.value();
        }
        if (m_heights.size() >= kKeptHeights) {
            m_heights.clear();
        }
        const double width = std::max(el.rect.width() - 2 * el.padding, 1.0);
        // The lines' box holds the letters, not the marks over a capital or the ink around a
        // descender: a row grown to it exactly has its borders over its first and last lines.
        const double lines
            = ReportRenderer::textHeight(el.font, width, text, el.alignment | Qt::TextWordWrap);
        // Headings get the room; a detail row keeps its measured lines, so a long list keeps
        // its rows to a page.
        const double needed
            = roomy ? lines + 2 * (el.lineWidth / 2 + kGrownRoom * el.font.size * 25.4 / 72) : lines;
        m_heights.insert(k, needed);
        return needed;
    }

    void draw(const ReportSection &section, int context, double y, double height)
    {
        QList<ReportOp> *ops = m_pager.ops();
        if (!ops) {
            // A page not recorded: only where the bands go matters. A band's texts are still
            // read once, so a value the report cannot find is told as the report is paginated.
            if (!m_read.contains(&section)) {
                for (const ReportElement &el : section.elements) {
                    if (el.kind == ReportElement::Kind::Text) {
                        textOf(el, context);
                    }
                }
                m_read.insert(&section);
            }
            return;
        }
        QList<ReportOp> &page = *ops;
        const double growth = std::max(0.0, height - section.height);
        const double x0 = m_pager.left() + m_x;
        const auto grows
            = [&](double bottom) { return growth > 0 && std::abs(bottom - section.height) < epsilon; };
        for (const ReportElement &el : section.elements) {
            QRectF rect = el.rect.translated(x0, y);
            if (grows(el.rect.bottom())) {
                rect.setHeight(rect.height() + growth);
            }
            switch (el.kind) {
            case ReportElement::Kind::Subreport:
                break;
            case ReportElement::Kind::Line: {
                QLineF line(el.rect.topLeft(), el.rect.bottomRight());
                if (grows(line.y1())) {
                    line.setP1(line.p1() + QPointF(0, growth));
                }
                if (grows(line.y2())) {
                    line.setP2(line.p2() + QPointF(0, growth));
                }
                page.append(lineOp(line.translated(x0, y), el.lineWidth));
                break;
            }
            case ReportElement::Kind::Box: {
                ReportOp op;
                op.kind = ReportOp::Kind::Rect;
                op.rect = rect;
                op.penWidth = el.lineWidth;
                page.append(op);
                break;
            }
            case ReportElement::Kind::Text: {
                const QString text = textOf(el, context);
                // The text stays in its box (grown to fit when it may grow) and on the page, so it
                // never prints over its neighbours or past the margins.
                const QRectF clip = rect.intersected(m_pager.printable());
                if (!text.isEmpty() && !clip.isEmpty()) {
                    ReportOp op;
                    op.kind = ReportOp::Kind::Text;
                    op.rect = rect.adjusted(el.padding, 0, -el.padding, 0);
                    op.clip = clip;
                    op.text = text;
                    op.font = el.font;
                    if (el.shrink && !el.wrap && !el.canGrow) {
                        // A figure is never cut: it takes a smaller font instead.
                        const double room = op.rect.width();
                        const double wide = ReportRenderer::textWidth(op.font, text);
                        if (wide > room && room > 0) {
                            op.font.size
                                = std::max(kSmallestShrunk, std::floor(op.font.size * room / wide * 10) / 10);
                        }
                    }
                    // A growing text was measured wrapped at words: it is drawn so.
                    op.flags = el.alignment | (el.wrap || el.canGrow ? int(Qt::TextWordWrap) : 0);
                    page.append(op);
                }
                addBorders(page, el, rect);
                break;
            }
            }
        }
    }

private:
    using Hook = std::function<void()>;

    void printRow(int pos)
    {
        const int levels = static_cast<int>(m_def.groups.size());
        const int level = pos == 0 ? 0 : changeLevel(pos);
        checkOrder(pos, level);
        if (pos > 0) {
            closeGroups(level, pos - 1);
        }
        m_current = pos;
        for (int l = level; l < levels; ++l) {
            openGroup(l, pos);
        }
        placeSection(m_def.details, pos, [this, pos] { accumulate(pos); });
    }

    void printEnd()
    {
        const int count = rowCount();
        if (count > 0) {
            closeGroups(0, count - 1);
        }
        placeSection(m_def.reportFooter, count > 0 ? count - 1 : 0);
    }

    Checkpoint checkpoint(int pos) const
    {
        return {pos,           m_current, m_lastPlaced, m_openLevels,
                m_groupNumber, m_totals,  m_summaries,  m_pager.state()};
    }

    void restore(const Checkpoint &c)
    {
        m_current = c.current;
        m_lastPlaced = c.lastPlaced;
        m_openLevels = c.openLevels;
        m_groupNumber = c.groupNumber;
        m_totals = c.totals;
        m_summaries = c.summaries;
        m_pager.restore(c.pager);
    }

    int rowCount() const
    {
        // A report without tables prints its details once.
        return m_driving ? static_cast<int>(m_order.size()) : (m_def.details.present ? 1 : 0);
    }

    const ReportRows *table(const QString &name) const
    {
        const auto it = m_data.tables.constFind(key(name));
        if (it == m_data.tables.constEnd()) {
            throw Error(ErrorNumber::ItemNotFound, errorSource,
                        QStringLiteral("The report table %1 has no data.").arg(name));
        }
        return it.value().get();
    }

    int columnOf(const ReportRef &ref) const
    {
        // Found once per field of the layout: a year's print asks millions of times.
        const auto known = m_columnOf.constFind(&ref);
        if (known != m_columnOf.constEnd()) {
            return known.value();
        }
        const ReportRows *rows = ref.table.isEmpty() ? m_driving : table(ref.table);
        const int index = rows ? rows->columnIndex(ref.name) : -1;
        if (index < 0) {
            throw Error(ErrorNumber::ItemNotFound, errorSource,
                        QStringLiteral("The report field %1 names no column of its table.").arg(ref.text));
        }
        m_columnOf.insert(&ref, index);
        return index;
    }

    QVariant drivingValue(int pos, int column) const
    {
        if (!m_driving || pos < 0 || pos >= m_order.size()) {
            return {};
        }
        return m_driving->value(m_order.at(pos), column);
    }

    // Rows read as they are printed cannot be sorted: they must come in the groups' order, which
    // each row is checked for the first time it is printed.
    void checkOrder(int pos, int level)
    {
        if (!m_driving || !m_driving->isStreamed() || pos <= m_checkedTo) {
            return;
        }
        m_checkedTo = pos;
        const int levels = static_cast<int>(m_def.groups.size());
        QString outer;
        for (int l = 0; l < levels; ++l) {
            const ReportGroup &g = m_def.groups.at(l);
            const QVariant value = drivingValue(pos, m_groupColumns.at(l));
            outer += groupKey(value) + QChar(0x1f);
            if (l < level) {
                continue;
            }
            bool wrong = false;
            if (g.order == ReportGroup::Order::Original) {
                wrong = m_seenGroups.contains(outer);
                m_seenGroups.insert(outer);
            } else if (l == level && pos > 0) {
                const int c = compareValues(drivingValue(pos - 1, m_groupColumns.at(l)), value);
                wrong = g.order == ReportGroup::Order::Descending ? c < 0 : c > 0;
            }
            if (wrong) {
                throw Error(ErrorNumber::InvalidArgument, errorSource,
                            QStringLiteral("The rows of the report table %1 do not come in the order of its "
                                           "group %2.")
                                .arg(m_def.drivingTable, g.name));
            }
        }
    }

    // Rows sorted stably by the groups, outermost first; "original" keeps first appearance.
    void sortByGroups()
    {
        if (!m_driving || m_def.groups.isEmpty() || m_driving->isStreamed()) {
            return;
        }
        const int levels = static_cast<int>(m_def.groups.size());
        QList<QList<int>> rank(levels);
        for (int level = 0; level < levels; ++level) {
            if (m_def.groups.at(level).order != ReportGroup::Order::Original) {
                continue;
            }
            QHash<QString, int> firstSeen;
            for (int pos = 0; pos < m_order.size(); ++pos) {
                const QString k = groupKey(drivingValue(pos, m_groupColumns.at(level)));
                const auto it = firstSeen.constFind(k);
                rank[level].append(it != firstSeen.constEnd() ? it.value()
                                                              : *firstSeen.insert(k, int(firstSeen.size())));
            }
        }
        const auto before = [&](int a, int b) {
            for (int level = 0; level < levels; ++level) {
                const ReportGroup &g = m_def.groups.at(level);
                int c = 0;
                if (g.order == ReportGroup::Order::Original) {
                    c = rank[level][a] - rank[level][b];
                } else {
                    c = compareValues(drivingValue(a, m_groupColumns.at(level)),
                                      drivingValue(b, m_groupColumns.at(level)));
                    if (g.order == ReportGroup::Order::Descending) {
                        c = -c;
                    }
                }
                if (c != 0) {
                    return c < 0;
                }
            }
            return false;
        };
        // Rows read in the groups' order already (a query that sorts them) stay as they are.
        bool ordered = true;
        for (int pos = 1; pos < m_order.size() && ordered; ++pos) {
            ordered = !before(pos, pos - 1);
        }
        if (ordered) {
            return;
        }
        QList<int> positions(m_order.size());
        for (int i = 0; i < positions.size(); ++i) {
            positions[i] = i;
        }
        std::stable_sort(positions.begin(), positions.end(), before);
        QList<int> sorted;
        for (int pos : positions) {
            sorted.append(m_order.at(pos));
        }
        m_order = sorted;
    }

    // The outermost group level whose value differs from the row before; the number of levels
    // when none does.
    int changeLevel(int pos) const
    {
        const int levels = static_cast<int>(m_def.groups.size());
        for (int level = 0; level < levels; ++level) {
            if (compareValues(drivingValue(pos, m_groupColumns.at(level)),
                              drivingValue(pos - 1, m_groupColumns.at(level)))
                != 0) {
                return level;
            }
        }
        return levels;
    }

    int groupEnd(int level, int start) const
    {
        int end = start + 1;
        while (end < rowCount() && changeLevel(end) > level) {
            ++end;
        }
        return end;
    }

    void openGroup(int level, int pos)
    {
        const ReportGroup &g = m_def.groups.at(level);
        resetTotals(ReportTotal::Reset::Group, g.name);
        computeSummaries(ReportTotal::Reset::Group, g.name, pos, groupEnd(level, pos));
        if (level == m_def.groups.size() - 1) {
            ++m_groupNumber;
        }
        placeSection(g.header, pos);
        m_openLevels = level + 1;
    }

    // Footers from the innermost group out to `level`, printed with the group's last row.
    void closeGroups(int level, int lastPos)
    {
        for (int l = static_cast<int>(m_def.groups.size()) - 1; l >= level; --l) {
            placeSection(m_def.groups.at(l).footer, lastPos);
            m_openLevels = l;
        }
    }

    void resetTotals(ReportTotal::Reset reset, const QString &group)
    {
        for (int i = 0; i < m_def.totals.size(); ++i) {
            const ReportTotal &t = m_def.totals.at(i);
            if (!t.summary && t.reset == reset
                && (reset != ReportTotal::Reset::Group || t.group.compare(group, Qt::CaseInsensitive) == 0)) {
                m_totals[i] = TotalState();
            }
        }
    }

    // The totals something of the layout refers to; a summary nothing shows is not worked out
    // over the rows (a year's rows, for a total of the report).
    static QList<bool> shownTotals(const ReportDefinition &def)
    {
        QList<bool> shown(def.totals.size(), false);
        const auto mark = [&](const ReportRef &ref) {
            if (ref.kind != ReportRef::Kind::Total) {
                return;
            }
            for (int i = 0; i < def.totals.size(); ++i) {
                if (def.totals.at(i).name.compare(ref.name, Qt::CaseInsensitive) == 0) {
                    shown[i] = true;
                }
            }
        };
        const auto markSection = [&](const ReportSection &section) {
            for (const ReportElement &el : section.elements) {
                for (const ReportTextPiece &piece : el.pieces) {
                    if (piece.ref) {
                        mark(*piece.ref);
                    }
                }
                for (const ReportLink &link : el.links) {
                    mark(link.equals);
                }
            }
        };
        markSection(def.reportHeader);
        markSection(def.pageHeader);
        for (const ReportGroup &g : def.groups) {
            mark(g.by);
            markSection(g.header);
            markSection(g.footer);
        }
        markSection(def.details);
        markSection(def.reportFooter);
        markSection(def.pageFooter);
        for (const ReportTotal &t : def.totals) {
            if (t.value) {
                mark(*t.value);
            }
        }
        for (const ReportTableDef &table : def.tables) {
            for (const ReportLink &link : table.links) {
                mark(link.equals);
            }
        }
        return shown;
    }

    void computeSummaries(ReportTotal::Reset reset, const QString &group, int from, int to)
    {
        for (int i = 0; i < m_def.totals.size(); ++i) {
            const ReportTotal &t = m_def.totals.at(i);
            if (!m_shownTotals.at(i) || !t.summary || t.reset != reset
                || (reset == ReportTotal::Reset::Group && t.group.compare(group, Qt::CaseInsensitive) != 0)) {
                continue;
            }
            TotalState state;
            for (int pos = from; pos < to; ++pos) {
                state.add(t, t.value ? rawValue(*t.value, pos) : QVariant());
            }
            m_summaries[i] = state.result(t.op);
        }
    }

    void accumulate(int pos)
    {
        for (int i = 0; i < m_def.totals.size(); ++i) {
            const ReportTotal &t = m_def.totals.at(i);
            if (!t.summary) {
                m_totals[i].add(t, t.value ? rawValue(*t.value, pos) : QVariant());
            }
        }
        m_lastPlaced = pos;
    }

    void placeSection(const ReportSection &section, int context, const Hook &beforeDraw = {})
    {
        if (!section.present) {
            if (beforeDraw) {
                beforeDraw();
            }
            return;
        }
        QList<const ReportElement *> subreports;
        for (const ReportElement &el : section.elements) {
            if (el.kind == ReportElement::Kind::Subreport) {
                subreports.append(&el);
            }
        }
        if (subreports.isEmpty()) {
            m_pager.place(*this, section, context, measure(section, context), beforeDraw);
            return;
        }
        // The band's own elements first, above the subreports; each subreport then flows down
        // the pages; what the band keeps below the last one comes after.
        std::stable_sort(
            subreports.begin(), subreports.end(),
            [](const ReportElement *a, const ReportElement *b) { return a->rect.y() < b->rect.y(); });
        m_pager.place(*this, section, context, subreports.first()->rect.y(), beforeDraw);
        for (const ReportElement *el : subreports) {
            runSubreport(*el, context);
        }
        const ReportElement *last = subreports.last();
        const double below = section.height - last->rect.bottom();
        if (below > epsilon) {
            m_pager.skip(below);
        }
    }

    void runSubreport(const ReportElement &el, int context)
    {
        const auto it = m_data.subreports.find(key(el.subreport));
        if (it == m_data.subreports.end() || !it->second) {
            throw Error(ErrorNumber::ItemNotFound, errorSource,
                        QStringLiteral("The subreport %1 has no data.").arg(el.subreport));
        }
        const ReportData &sub = *it->second;
        std::optional<QList<int>> rows;
        if (!el.links.isEmpty()) {
            const auto subRows = sub.tables.constFind(key(sub.definition->drivingTable));
            rows = subRows == sub.tables.constEnd() ? QList<int>()
                                                    : linkedRows(**subRows, el.links, context, false);
        }
        ReportRun run(sub, m_pager, m_x + el.rect.x(), rows, false);
        run.run();
    }

    // Rows of `rows` whose link columns equal the linked values at the context row.
    QList<int> linkedRows(const ReportRows &rows, const QList<ReportLink> &links, int context,
                          bool firstOnly) const
    {
        QList<int> columns;
        QVariantList wanted;
        for (const ReportLink &link : links) {
            const int column = rows.columnIndex(link.column);
            if (column < 0) {
                throw Error(ErrorNumber::ItemNotFound, errorSource,
                            QStringLiteral("The report link names %1, which is no column of its table.")
                                .arg(link.column));
            }
            columns.append(column);
            wanted.append(rawValue(link.equals, context));
        }
        QList<int> found;
        for (int r = 0; r < rows.rowCount(); ++r) {
            bool match = true;
            for (int i = 0; i < columns.size() && match; ++i) {
                match = compareValues(rows.value(r, columns.at(i)), wanted.at(i)) == 0;
            }
            if (match) {
                found.append(r);
                if (firstOnly) {
                    break;
                }
            }
        }
        return found;
    }

    QVariant columnValue(const ReportRef &ref, int context) const
    {
        if (ref.table.isEmpty() || ref.table.compare(m_def.drivingTable, Qt::CaseInsensitive) == 0) {
            return drivingValue(context, columnOf(ref));
        }
        const ReportRows *rows = table(ref.table);
        const int column = columnOf(ref);
        const ReportTableDef *def = m_def.table(ref.table);
        if (def && !def->links.isEmpty()) {
            const QList<int> found = linkedRows(*rows, def->links, context, true);
            return found.isEmpty() ? QVariant() : rows->value(found.first(), column);
        }
        return rows->value(0, column);
    }

    QVariant rawValue(const ReportRef &ref, int context) const
    {
        switch (ref.kind) {
        case ReportRef::Kind::Column:
            return columnValue(ref, context);
        case ReportRef::Kind::Parameter: {
            const auto it = m_data.parameters.constFind(key(ref.name));
            if (it == m_data.parameters.constEnd()) {
                throw Error(ErrorNumber::InvalidArgument, errorSource,
                            QStringLiteral("The report parameter %1 has no value.").arg(ref.name));
            }
            return it.value();
        }
        case ReportRef::Kind::Total: {
            for (int i = 0; i < m_def.totals.size(); ++i) {
                const ReportTotal &t = m_def.totals.at(i);
                if (t.name.compare(ref.name, Qt::CaseInsensitive) == 0) {
                    return t.summary ? m_summaries.at(i) : m_totals.at(i).result(t.op);
                }
            }
            return {};
        }
        case ReportRef::Kind::PageNumber:
            return m_pager.pageNumber();
        case ReportRef::Kind::TotalPageCount:
            return QString(QChar(pageCountMark));
        case ReportRef::Kind::RecordNumber:
            return context + 1;
        case ReportRef::Kind::GroupNumber:
            return m_groupNumber;
        case ReportRef::Kind::PrintDate:
            return QDate::currentDate();
        case ReportRef::Kind::PrintTime:
            return QTime::currentTime().toString(QStringLiteral("HH:mm"));
        }
        return {};
    }

    ReportEncoding encodingOf(const ReportRef &ref, const ReportElement &el) const
    {
        if (el.encoding) {
            return *el.encoding;
        }
        if (ref.kind == ReportRef::Kind::Parameter) {
            if (const ReportParameterDef *p = m_def.parameter(ref.name); p && p->encoding) {
                return *p->encoding;
            }
        } else if (ref.kind == ReportRef::Kind::Column) {
            const ReportTableDef *t = m_def.table(ref.table.isEmpty() ? m_def.drivingTable : ref.table);
            if (t) {
                for (const ReportColumnDef &c : t->columns) {
                    if (c.encoding && c.name.compare(ref.name, Qt::CaseInsensitive) == 0) {
                        return *c.encoding;
                    }
                }
                if (t->encoding) {
                    return *t->encoding;
                }
            }
        }
        return m_def.encoding;
    }

    QString display(const ReportRef &ref, const ReportElement &el, int context) const
    {
        if (ref.kind == ReportRef::Kind::TotalPageCount) {
            return QString(QChar(pageCountMark));
        }
        QVariant value = rawValue(ref, context);
        if (isNull(value)) {
            return {};
        }
        if (value.typeId() == QMetaType::QString) {
            QString text = value.toString();
            if (encodingOf(ref, el) == ReportEncoding::Tcvn3) {
                text = Tcvn3::toUnicode(text);
            }
            text.replace(QChar(pageCountMark), QLatin1Char('?'));
            if (ref.format.isEmpty()) {
                return text;
            }
            value = text;
        }
        if (!ref.format.isEmpty()) {
            return DisplayFormat::format(value, ref.format, m_locale);
        }
        if (ValueTypes::isNumber(value.typeId())) {
            return DisplayFormat::generalNumber(value.toDouble(), m_locale);
        }
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
            return DisplayFormat::formatDateTime(value.toDateTime(), QStringLiteral("dd/mm/yyyy"), m_locale);
        }
        return value.toString();
    }

    QString textOf(const ReportElement &el, int context) const
    {
        QString text;
        for (const ReportTextPiece &piece : el.pieces) {
            text += piece.ref ? display(*piece.ref, el, context) : piece.literal;
        }
        return text;
    }

    static ReportOp lineOp(const QLineF &line, double width)
    {
        ReportOp op;
        op.kind = ReportOp::Kind::Line;
        op.line = line;
        op.penWidth = width;
        return op;
    }

    static void addBorders(QList<ReportOp> &page, const ReportElement &el, const QRectF &rect)
    {
        if (el.borders & ReportElement::BorderTop) {
            page.append(lineOp({rect.topLeft(), rect.topRight()}, el.lineWidth));
        }
        if (el.borders & ReportElement::BorderRight) {
            page.append(lineOp({rect.topRight(), rect.bottomRight()}, el.lineWidth));
        }
        if (el.borders & ReportElement::BorderBottom) {
            page.append(lineOp({rect.bottomLeft(), rect.bottomRight()}, el.lineWidth));
        }
        if (el.borders & ReportElement::BorderLeft) {
            page.append(lineOp({rect.topLeft(), rect.bottomLeft()}, el.lineWidth));
        }
    }

    const ReportData &m_data;
    const ReportDefinition &m_def;
    Pager &m_pager;
    double m_x;
    bool m_isMain;
    QLocale m_locale;
    const ReportRows *m_driving = nullptr;
    QList<int> m_order;
    QList<int> m_groupColumns;
    QList<TotalState> m_totals;
    QList<QVariant> m_summaries;
    QList<bool> m_shownTotals;
    int m_current = 0;
    int m_lastPlaced = -1;
    int m_openLevels = 0;
    int m_groupNumber = 0;
    int m_checkedTo = -1;
    QSet<QString> m_seenGroups;
    Checkpoint m_lastStart;
    QSet<const ReportSection *> m_read;
    mutable QHash<const ReportRef *, int> m_columnOf;
    QHash<QPair<const ReportElement *, QString>, double> m_heights;
};

void Pager::beginPage()
{
    if (m_target >= 0 && m_state.page == m_target) {
        throw PageDone();
    }
    ++m_state.page;
    if (m_pageStarted) {
        m_pageStarted(m_state.page);
    }
}

void Pager::startFirstPage()
{
    beginPage();
    m_state.y = m_definition.margins.top();
    m_state.hasBody = false;
    m_main->drawReportHeader();
    m_state.y += m_main->drawPageHeader(m_state.y);
}

void Pager::startPage()
{
    beginPage();
    m_state.y = m_definition.margins.top();
    m_state.y += m_main->drawPageHeader(m_state.y);
    m_state.y += m_main->repeatGroupHeaders(m_state.y);
    m_state.hasBody = false;
}

void Pager::endPage()
{
    m_main->drawPageFooter(bodyBottom());
}

void Pager::place(ReportRun &owner, const ReportSection &section, int context, double height,
                  const std::function<void()> &beforeDraw)
{
    if (m_state.pendingBreak && m_state.hasBody) {
        breakPage();
    }
    m_state.pendingBreak = false;
    if (section.newPageBefore && m_state.hasBody) {
        breakPage();
    }
    if (m_state.y + height > bodyBottom() + epsilon && m_state.hasBody) {
        breakPage();
    }
    if (beforeDraw) {
        beforeDraw();
    }
    owner.draw(section, context, m_state.y, height);
    m_state.y += height;
    m_state.hasBody = true;
    if (section.newPageAfter) {
        m_state.pendingBreak = true;
    }
}

void Pager::finish()
{
    endPage();
}

// The pages of a report: paginated in steps, noting where each page starts; a page laid out
// again from the row its start fell in.
class PagedReport : public ReportPageSource
{
public:
    explicit PagedReport(std::shared_ptr<const ReportData> data)
        : m_data(std::move(data))
        , m_pager(*m_data->definition)
        , m_main(*m_data, m_pager, 0, std::nullopt, true)
    {
        m_pager.setMain(&m_main);
        m_pager.onPageStart([this](int page) {
            if (m_paginating && page == m_pages) {
                if (page % kStartEvery == 0) {
                    m_starts.push_back(std::make_shared<const ReportRun::Checkpoint>(m_main.lastStart()));
                }
                ++m_pages;
            }
        });
        m_resume = m_main.start();
    }

    bool paginate(int milliseconds) override
    {
        if (m_complete) {
            return true;
        }
        QElapsedTimer clock;
        clock.start();
        m_pager.record(-1);
        m_paginating = true;
        // Texts convert with the tables they started with, unchecked for changes text by text.
        const Tcvn3::TablesPinned pinned;
        // The clock is read now and then: a row takes microseconds.
        const auto stop = [&](int pos) {
            return milliseconds >= 0 && pos > m_resume.pos && pos % 32 == 0
                   && clock.elapsed() >= milliseconds;
        };
        try {
            ReportRun::Checkpoint next;
            m_complete = m_main.runFrom(m_resume, stop, &next);
            if (!m_complete) {
                m_resume = std::move(next);
            }
        } catch (...) {
            m_paginating = false;
            throw;
        }
        m_paginating = false;
        m_done = m_complete ? m_main.rowTotal() : m_resume.pos;
        return m_complete;
    }

    bool isComplete() const override { return m_complete; }
    int knownPages() const override { return m_pages; }
    double progress() const override
    {
        const int total = m_main.rowTotal();
        return m_complete || total == 0 ? 1.0 : std::clamp(double(m_done) / total, 0.0, 1.0);
    }

    ReportPage layOut(int page) override
    {
        if (page < 0 || page >= knownPages()) {
            return {};
        }
        m_pager.record(page);
        const Tcvn3::TablesPinned pinned;
        // From where the page before it ended, when that is the nearest start known.
        const int kept = page / kStartEvery;
        const std::shared_ptr<const ReportRun::Checkpoint> from
            = m_next && m_nextPage <= page && m_nextPage > kept * kStartEvery ? m_next
                                                                              : m_starts[size_t(kept)];
        m_next.reset();
        try {
            m_main.runFrom(*from, {}, nullptr);
        } catch (const PageDone &) {
            // The next page starts where this one was left.
            m_next = std::make_shared<const ReportRun::Checkpoint>(m_main.lastStart());
            m_nextPage = page + 1;
        }
        ReportPage laidOut{m_pager.takeOps()};
        m_pager.record(-1);
        return laidOut;
    }

private:
    std::shared_ptr<const ReportData> m_data;
    Pager m_pager;
    ReportRun m_main;
    bool m_paginating = false;
    bool m_complete = false;
    int m_done = 0;
    ReportRun::Checkpoint m_resume;
    // A start kept for every page held a year's pages of totals: one page in kStartEvery keeps
    // it, and a page is laid out from the nearest start before it (pages in between run unseen).
    static constexpr int kStartEvery = 16;
    int m_pages = 0;
    std::vector<std::shared_ptr<const ReportRun::Checkpoint>> m_starts;
    // Where the page after the one laid out last starts: pages asked in order run once each.
    std::shared_ptr<const ReportRun::Checkpoint> m_next;
    int m_nextPage = -1;
};

} // namespace

namespace ReportRenderer {

ReportDocument render(const ReportData &data)
{
    return render(std::make_shared<const ReportData>(data));
}

ReportDocument render(std::shared_ptr<const ReportData> data)
{
    if (!data || !data->definition) {
        throw Error(ErrorNumber::InvalidArgument, errorSource, QStringLiteral("The report has no layout."));
    }
    const QString title = data->definition->title;
    const QSizeF pageSize = data->definition->pageSize;
    ReportDocument document(std::make_unique<PagedReport>(std::move(data)));
    document.title = title;
    document.pageSize = pageSize;
    return document;
}

namespace {

const QImage &measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMeter = qRound(measureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

// The metrics of each font a report uses, made once: a long print measures a text a row.
const QFontMetricsF &metricsOf(const ReportFontSpec &font)
{
    static QList<std::pair<ReportFontSpec, QFontMetricsF>> known;
    for (const auto &[spec, metrics] : std::as_const(known)) {
        if (spec == font) {
            return metrics;
        }
    }
    if (known.size() > 64) {
        known.clear();
    }
    known.append({font, QFontMetricsF(font.toFont(), &measureDevice())});
    return known.last().second;
}

double textWidth(const ReportFontSpec &font, const QString &text)
{
    return metricsOf(font).horizontalAdvance(text) / (measureDpi / 25.4);
}

double textHeight(const ReportFontSpec &font, double widthMm, const QString &text, int flags)
{
    const QFontMetricsF &metrics = metricsOf(font);
    const double dotsPerMm = measureDpi / 25.4;
    if (text.isEmpty()) {
        return metrics.height() / dotsPerMm;
    }
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, widthMm * dotsPerMm, 1e7), flags, text);
    return bounds.height() / dotsPerMm;
}

} // namespace ReportRenderer
