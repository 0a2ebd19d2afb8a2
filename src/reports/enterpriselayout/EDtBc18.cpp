// BC18 of the set for customs offices without machine settlement: per raw material a block with
// its header, its import declarations (import lines, the uses of each line, a balance row) and
// its total, then the signature footer and a page break. Where the engine let a line's or a
// declaration's stock go below zero and carried the excess on, the row it leaves and the row it
// arrives at are marked.
#include "EDtCells.h"
#include "ThanhLyE_BC_DT.h"

#include "common/Function.h"
#include "common/NameLookups.h"
#include "common/PrintKit.h"
#include "common/core/ProgramConnections.h"
#include "common/core/ValueText.h"
#include "platform/data/Recordset.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookPageBreaks.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheetData.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "reports/frame/PagedPlan.h"
#include "reports/frame/ProductNames.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ThanhLyE_BC_DT {

using namespace ReportSheet;
using namespace Cells;

namespace {

constexpr int kBlockRow = 12; // the template's row that opens every block
const QString kNegativeMark = QStringLiteral("ORIM_NPL_AM");
const QString kShownFromSecond = QStringLiteral("ORIM_NPL_SD_AM");

QString field(const SourceRow &row, const QString &name)
{
    return row.value(name).toString();
}

// Dates sort as dates, Null first.
int compareDates(const QVariant &a, const QVariant &b)
{
    const QVariant x = dateValue(a);
    const QVariant y = dateValue(b);
    const QDate dx = x.typeId() == QMetaType::QDateTime ? x.toDateTime().date() : x.toDate();
    const QDate dy = y.typeId() == QMetaType::QDateTime ? y.toDateTime().date() : y.toDate();
    if (dx == dy) {
        return 0;
    }
    if (!dx.isValid()) {
        return -1;
    }
    if (!dy.isValid()) {
        return 1;
    }
    return dx < dy ? -1 : 1;
}

struct Line
{
    QList<const SourceRow *> rows; // in STT order
    qint64 stt = 0;                // MAX(STT)
    QVariant nhap;                 // MAX(NHAP)
};

struct Declaration
{
    const SourceRow *first = nullptr;
    QList<Line> lines;
};

struct Material
{
    QString code;
    qint64 stt = 0; // MAX(STT)
    QList<const SourceRow *> rows;
};

const QStringList kDeclarationFields{QStringLiteral("SOTKN"),    QStringLiteral("MA_LHN"),
                                     QStringLiteral("MA_HQ"),    QStringLiteral("NAMDKN"),
                                     QStringLiteral("NGAY_DKN"), QStringLiteral("NGAY_THN")};

// A key's fields as one text, each kept apart by a separator. Dates go in by their day and time
// numbers, equal exactly when their texts are: writing their texts was most of the grouping.
QString keyText(const QVariantList &values)
{
    QString key;
    // Grown once: every row of a year passes here.
    key.reserve(128);
    for (const QVariant &v : values) {
        if (v.isNull()) {
            key += QChar(u'\x1e');
        } else if (v.typeId() == QMetaType::QDateTime) {
            const QDateTime t = v.toDateTime();
            key += QChar(u'\x1d');
            key += QString::number(t.date().toJulianDay());
            key += QChar(u' ');
            key += QString::number(t.time().msecsSinceStartOfDay());
            key += QChar(u' ');
            // A local or UTC time's offset follows from its day and time: only a fixed offset or
            // a zone adds one (asking a local time for it costs a calendar conversion).
            const Qt::TimeSpec spec = t.timeSpec();
            const bool ownOffset = spec == Qt::OffsetFromUTC || spec == Qt::TimeZone;
            key += QString::number(int(spec) * 100000 + (ownOffset ? t.offsetFromUtc() : 0));
        } else {
            key += v.toString();
        }
        key += QChar(u'\x1f');
    }
    return key;
}

// Whether two values surely give the same text in keyText(); false also when that is not
// known without writing the texts.
bool sameKeyValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull()) {
        return a.isNull() && b.isNull();
    }
    if (a.typeId() != b.typeId()) {
        return false;
    }
    switch (a.typeId()) {
    case QMetaType::QString:
        return a.toString() == b.toString();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return a.toLongLong() == b.toLongLong();
    case QMetaType::QDateTime: {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        if (x.date() != y.date() || x.time() != y.time() || x.timeSpec() != y.timeSpec()) {
            return false;
        }
        const bool ownOffset = x.timeSpec() == Qt::OffsetFromUTC || x.timeSpec() == Qt::TimeZone;
        return !ownOffset || x.offsetFromUtc() == y.offsetFromUtc();
    }
    default:
        return false;
    }
}

// The fields the grouping reads of every row: the declaration's key, then the line's MA_PHU,
// STT and NHAP.
const QStringList kGroupingFields
    = kDeclarationFields
      + QStringList{QStringLiteral("MA_PHU"), QStringLiteral("STT"), QStringLiteral("NHAP")};
constexpr int kLineKey = 7; // the declaration's fields and MA_PHU
constexpr int kStt = 7;
constexpr int kNhap = 8;

// Whether two rows of one store surely hold one value at `at` (the same number, text, or day,
// time and zone): then their key texts agree without a value being made of either.
bool samePacked(const SourceRow &a, const SourceRow &b, int at)
{
    if (at < 0) {
        return true;
    }
    return a.store()->same(a.packedAt(at), b.packedAt(at));
}

QList<Declaration> declarationsOf(const Material &m)
{
    QList<Declaration> declarations;
    QHash<QString, qsizetype> byKey;
    QHash<QString, qsizetype> lineByKey;
    // Found by name once for the rows of one result.
    const Fields kGrouping(kGroupingFields);
    // A line's uses mostly follow one another: a row keyed like the one before goes to its line
    // without its key text being written and looked up.
    QVariantList previous;
    const SourceRow *previousRow = nullptr;
    qsizetype declarationAt = -1;
    qsizetype lineAt = -1;
    for (const SourceRow *row : m.rows) {
        // Rows of one result kept packed mostly repeat the row before's key as the very values.
        bool same = previousRow && row->store() && row->store() == previousRow->store()
                    && row->hasNames(previousRow->names());
        for (int i = 0; same && i < kLineKey; ++i) {
            same = samePacked(*row, *previousRow, kGrouping.at(*row, i));
        }
        if (!same) {
            QVariantList values;
            values.reserve(kLineKey);
            for (int i = 0; i < kLineKey; ++i) {
                values.append(kGrouping.value(*row, i));
            }
            same = !previous.isEmpty();
            for (qsizetype i = 0; same && i < values.size(); ++i) {
                same = sameKeyValue(values.at(i), previous.at(i));
            }
            if (!same) {
                const QString key = keyText(values.first(kDeclarationFields.size()));
                auto found = byKey.constFind(key);
                if (found == byKey.constEnd()) {
                    found = byKey.insert(key, declarations.size());
                    declarations.append(Declaration{row, {}});
                }
                declarationAt = *found;
                Declaration &d = declarations[declarationAt];
                const QString lineKey = key + values.constLast().toString();
                auto lineFound = lineByKey.constFind(lineKey);
                if (lineFound == lineByKey.constEnd()) {
                    lineFound = lineByKey.insert(lineKey, d.lines.size());
                    d.lines.append(Line{});
                }
                lineAt = *lineFound;
            }
            previous = std::move(values);
        }
        previousRow = row;
        Line &line = declarations[declarationAt].lines[lineAt];
        line.rows.append(row);
        line.stt = std::max<qint64>(line.stt, kGrouping.value(*row, kStt).toLongLong());
        const QVariant nhap = number(kGrouping.value(*row, kNhap));
        if (!nhap.isNull() && (line.nhap.isNull() || nhap.toDouble() > line.nhap.toDouble())) {
            line.nhap = nhap;
        }
    }
    // Each declaration's date and number read once, not twice per comparison.
    struct Order
    {
        QVariant date;
        qint64 number = 0;
        Declaration declaration;
    };
    QList<Order> ordered;
    ordered.reserve(declarations.size());
    for (Declaration &d : declarations) {
        ordered.append({d.first->value(QStringLiteral("NGAY_THN")),
                        d.first->value(QStringLiteral("SOTKN")).toLongLong(), std::move(d)});
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const Order &a, const Order &b) {
        const int byDate = compareDates(a.date, b.date);
        if (byDate != 0) {
            return byDate < 0;
        }
        return a.number < b.number;
    });
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        declarations[i] = std::move(ordered[i].declaration);
    }
    for (Declaration &d : declarations) {
        std::stable_sort(d.lines.begin(), d.lines.end(),
                         [](const Line &a, const Line &b) { return a.stt < b.stt; });
    }
    return declarations;
}

// The fields the report reads of each use row, found by name once for the rows of one result.
enum UseField {
    kSOTKN,
    kMA_LHN,
    kNGAY_DKN,
    kNGAY_THN,
    kGHI_CHU,
    kMA_SP,
    kMA_LHX,
    kSOTKX,
    kNGAY_DKX,
    kNGAY_THX,
    kLUONG_SP,
    kDM_CHUNG,
    kGHI_CHU_AM,
    kLUONG_SD_AM,
    kLUONG_SD,
    kTON
};
const QStringList kUseFields{
    QStringLiteral("SOTKN"),      QStringLiteral("MA_LHN"),      QStringLiteral("NGAY_DKN"),
    QStringLiteral("NGAY_THN"),   QStringLiteral("GHI_CHU"),     QStringLiteral("MA_SP"),
    QStringLiteral("MA_LHX"),     QStringLiteral("SOTKX"),       QStringLiteral("NGAY_DKX"),
    QStringLiteral("NGAY_THX"),   QStringLiteral("LUONG_SP"),    QStringLiteral("DM_CHUNG"),
    QStringLiteral("GHI_CHU_AM"), QStringLiteral("LUONG_SD_AM"), QStringLiteral("LUONG_SD"),
    QStringLiteral("TON")};

class Report
{
public:
    Report(const Bc18Lookups &lookups, bool leaveOutNegative, const std::function<void(qsizetype)> &planned)
        : m_lookups(lookups)
        , m_leaveOutNegative(leaveOutNegative)
        , m_planned(planned)
    {}

    Bc18Sheet plan(const SourceRows &rows)
    {
        // Rows are told by their place in the list as read: a caller letting them go may change
        // where the list keeps them, not the rows the materials point to.
        const SourceRow *const first = rows.constData();
        QList<Material> materials;
        QHash<QString, qsizetype> byCode;
        for (const SourceRow &row : rows) {
            const QString code = field(row, QStringLiteral("MA_NPL"));
            auto found = byCode.constFind(code);
            if (found == byCode.constEnd()) {
                found = byCode.insert(code, materials.size());
                materials.append({code, 0, {}});
            }
            Material &m = materials[*found];
            m.rows.append(&row);
            m.stt = std::max<qint64>(m.stt, row.value(QStringLiteral("STT")).toLongLong());
        }
        std::stable_sort(materials.begin(), materials.end(),
                         [](const Material &a, const Material &b) { return a.stt < b.stt; });
        for (Material &m : materials) {
            material(m);
            // A material's rows are let go once its block is planned, not held beside the plan.
            for (const SourceRow *row : std::as_const(m.rows)) {
                if (m_planned) {
                    m_planned(row - first);
                }
            }
            m.rows = {};
        }
        return finish();
    }

    /// The next raw material's rows, any order: its block is planned at once.
    void block(const QString &code, const SourceRows &rows)
    {
        Material m{code, 0, {}};
        m.rows.reserve(rows.size());
        for (const SourceRow &row : rows) {
            m.rows.append(&row);
        }
        material(m);
    }

    Bc18Sheet finish()
    {
        QList<int> ends(m_sheet + 1, kBlockRow);
        for (const Block &b : m_blocks) {
            ends[b.sheet] = b.total;
        }
        QList<Shade> shades = m_cells.shades();
        return {std::move(m_cells).plan(ends), m_blocks, std::move(shades)};
    }

private:
    Shade shade(int row, const char *first, const char *last) const
    {
        Shade s;
        s.sheet = m_sheet;
        s.row = row;
        s.firstColumn = columnNumber(QLatin1String(first));
        s.lastColumn = columnNumber(QLatin1String(last));
        return s;
    }

    Cell &put(int row, const char *column, const QVariant &value)
    {
        return m_cells.put(m_sheet, row, column, value);
    }

    QString materialText(const QVariant &code) const
    {
        return QString(m_lookups.materialName(code) + QStringLiteral(" (") + Tcvn3::toUnicode(code.toString())
                       + QLatin1Char(')'))
            .trimmed();
    }

    QVariant value(const SourceRow &row, UseField f) const { return m_fields.value(row, f); }
    QString text(const SourceRow &row, UseField f) const { return m_fields.value(row, f).toString(); }

    QString declarationText(const SourceRow &row) const
    {
        return QString(plain(value(row, kSOTKN)) + QLatin1Char('/') + m_lookups.typeName(value(row, kMA_LHN))
                       + QLatin1Char(' ') + dateText(value(row, kNGAY_DKN)))
            .trimmed();
    }

    // The outgoing declaration of a use row; a product's is empty without a type unless it is
    // for the comparison of export keys.
    QString outgoingText(const SourceRow &use, bool product, bool forKey) const
    {
        if (product ? m_fields.isNull(use, kMA_LHX) && !forKey : m_fields.isNull(use, kSOTKX)) {
            return {};
        }
        // A year's uses name a few thousand export declarations: rows kept packed find the text
        // made for the same number, type and date.
        const int at[] = {m_fields.at(use, kSOTKX), m_fields.at(use, kMA_LHX), m_fields.at(use, kNGAY_DKX)};
        const PackedValues *store = use.store().get();
        if (!store || at[0] < 0 || at[1] < 0 || at[2] < 0) {
            return outgoingOf(use);
        }
        // Held weakly: a store let go may leave its place to the next one read.
        if (store != m_outgoingStore.lock().get()) {
            m_outgoing.clear();
            m_outgoingTexts.clear();
            m_outgoingStore = use.store();
        }
        const PackedValues::Value key[] = {use.packedAt(at[0]), use.packedAt(at[1]), use.packedAt(at[2])};
        const size_t hash = (store->hash(key[0]) * 31 + store->hash(key[1])) * 31 + store->hash(key[2]);
        for (auto it = m_outgoing.constFind(hash); it != m_outgoing.cend() && it.key() == hash; ++it) {
            const Outgoing &known = m_outgoingTexts.at(*it);
            if (store->same(known.key[0], key[0]) && store->same(known.key[1], key[1])
                && store->same(known.key[2], key[2])) {
                return known.text;
            }
        }
        m_outgoing.insert(hash, m_outgoingTexts.size());
        m_outgoingTexts.append({{key[0], key[1], key[2]}, outgoingOf(use)});
        return m_outgoingTexts.constLast().text;
    }

    QString outgoingOf(const SourceRow &use) const
    {
        return QString(plain(value(use, kSOTKX)) + QLatin1Char('/')
                       + m_lookups.typeName(QVariant(text(use, kMA_LHX))) + QLatin1Char(' ')
                       + dateText(value(use, kNGAY_DKX)))
            .trimmed();
    }

    QString exportKey(const SourceRow &use, bool forKey) const
    {
        return text(use, kMA_SP).trimmed() + QLatin1Char('/') + outgoingText(use, true, forKey);
    }

    // A year's uses name a few hundred products: each one's text is made once.
    QString productText(const QVariant &product)
    {
        const QString code = product.toString();
        auto found = m_productTexts.constFind(code);
        if (found == m_productTexts.constEnd()) {
            found = m_productTexts.insert(code, Tcvn3::toUnicode(code.trimmed()) + QStringLiteral(" (")
                                                    + m_lookups.productName(product) + QLatin1Char(')'));
        }
        return *found;
    }

    bool hasProduct(const SourceRow &use) const { return !text(use, kMA_SP).trimmed().isEmpty(); }

    // The block of a raw material from its rows, any order; they are taken in STT order.
    void material(Material &m)
    {
        // STT read once per row, not twice per comparison.
        QList<std::pair<qint64, const SourceRow *>> bySTT;
        bySTT.reserve(m.rows.size());
        const Fields stt({QStringLiteral("STT")});
        for (const SourceRow *row : std::as_const(m.rows)) {
            bySTT.append({stt.value(*row, 0).toLongLong(), row});
        }
        std::stable_sort(bySTT.begin(), bySTT.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (qsizetype i = 0; i < bySTT.size(); ++i) {
            m.rows[i] = bySTT.at(i).second;
        }
        block(m);
    }

    void block(const Material &m)
    {
        if (m_start > rowLimit() && m_start > kBlockRow) {
            m_cells.closeSheet(m_blocks.constLast().total);
            ++m_sheet;
            m_start = kBlockRow;
        }
        // Nothing a raw material leaves behind reaches the next one.
        m_lastStock = 0;
        m_lastExportKey.clear();
        m_declarationCarry.clear();
        m_note = {};

        const QVariant code(m.code);
        const int start = m_start;
        m_row = start + 1;
        ++m_materialNumber;
        put(m_row, "A", m_materialNumber);
        m_cells.merge(m_sheet, m_row, "B", "G");
        // Every line of the block shows the same name and unit: made once here.
        m_materialText = materialText(code);
        m_materialUnit = m_lookups.materialUnit(code);
        put(m_row, "B", m_materialText).unicode = true;
        Shade counter = shade(m_row, "A", "A");
        counter.fontSize = 8;
        counter.bold = true;
        counter.fontColour = 2;
        counter.interior = 1;
        m_cells.shade(counter);
        Shade title = shade(m_row, "B", "G");
        title.fontSize = 8;
        title.bold = true;
        title.interior = 15;
        m_cells.shade(title);

        m_declarationNumber = 0;
        m_used = 0;
        double imported = 0;
        double carried = 0;
        const QList<Declaration> declarations = declarationsOf(m);
        QString previousKey;
        QString previousSotkn;
        for (qsizetype d = 0; d < declarations.size(); ++d) {
            // Only the row of a note the next declaration may take back can still change.
            m_cells.settle(m_sheet, m_note.set ? m_note.row : m_row + 1);
            const Declaration &declaration = declarations.at(d);
            const auto [declImported, declCarried] = declarationRows(declaration);
            imported += declImported;
            carried += declCarried;
            const SourceRow &row = *declaration.first;
            m_declarationCarry.clear();
            if (d + 1 < declarations.size() && m_lastStock < 0) {
                const SourceRow &next = *declarations.at(d + 1).first;
                negativeNote(row, next, d > 0 && m_lastExportKey == previousKey ? previousSotkn : QString());
            }
            previousKey = m_lastExportKey;
            previousSotkn = plain(value(row, kSOTKN));
            balanceRow(row, declImported, declCarried);
        }

        ++m_row;
        m_cells.merge(m_sheet, m_row, "A", "D");
        put(m_row, "A", Tcvn3::toUnicode(QStringLiteral("T\u00e6ng c\u00e9ng")).toUpper()).unicode = true;
        put(m_row, "E", imported);
        put(m_row, "F", carried);
        m_cells.merge(m_sheet, m_row, "G", "S");
        Shade label = shade(m_row, "A", "D");
        label.bold = true;
        label.fontSize = 10;
        m_cells.shade(label);
        Shade sums = shade(m_row, "E", "F");
        sums.bold = true;
        sums.fontSize = 8;
        m_cells.shade(sums);
        Shade band = shade(m_row, "A", "S");
        band.interior = 15;
        m_cells.shade(band);
        m_blocks.append({m_sheet, start, m_row});
        // Footer rows total + 2 to + 4, then six rows down after the page break.
        m_start = m_row + 4 + 6;
    }

    // The import lines and uses of one declaration; answers its imported and carried totals.
    std::pair<double, double> declarationRows(const Declaration &declaration)
    {
        double imported = 0;
        double carried = 0;
        int lineNumber = 0;
        QString lineCarry;
        for (qsizetype l = 0; l < declaration.lines.size(); ++l) {
            const Line &line = declaration.lines.at(l);
            const SourceRow &first = *line.rows.first();
            ++m_row;
            ++lineNumber;
            put(m_row, "A", lineNumber);
            put(m_row, "B", m_materialText).unicode = true;
            put(m_row, "C", declarationText(first));
            put(m_row, "D", dateValue(value(first, kNGAY_THN)));
            const double declared = m_lookups.declared(first);
            if (!line.nhap.isNull()) {
                if (line.nhap.toDouble() == declared) {
                    imported += declared;
                    put(m_row, "E", declared);
                } else {
                    carried += line.nhap.toDouble();
                    put(m_row, "F", line.nhap);
                }
            }
            put(m_row, "G", m_materialUnit);

            QList<const SourceRow *> uses;
            for (const SourceRow *row : line.rows) {
                if (!m_leaveOutNegative || text(*row, kGHI_CHU) != kNegativeMark) {
                    uses.append(row);
                }
            }
            if (lineNumber == 1) {
                const bool sameExport = !uses.isEmpty() && hasProduct(*uses.first())
                                        && exportKey(*uses.first(), true) == m_lastExportKey;
                if (!sameExport) {
                    withdrawNote();
                    m_declarationCarry.clear();
                }
            }
            for (const SourceRow *use : uses) {
                ++m_row;
                ++lineNumber;
                put(m_row, "A", lineNumber);
                const bool product = hasProduct(*use);
                if (!m_declarationCarry.isEmpty() && product) {
                    put(m_row, "C", m_declarationCarry).horizontal = Align::Left;
                    m_declarationCarry.clear();
                }
                if (product) {
                    productUse(*use, !lineCarry.isEmpty());
                } else {
                    m_lastExportKey.clear();
                    put(m_row, "O", outgoingText(*use, false, false));
                    put(m_row, "P", number(value(*use, kLUONG_SD)));
                }
                m_lastStock = m_fields.number(*use, kTON);
                if (!lineCarry.isEmpty() && product) {
                    put(m_row, "C", lineCarry).horizontal = Align::Left;
                    lineCarry.clear();
                }
            }
            lineCarry.clear();
            if (l + 1 < declaration.lines.size() && m_lastStock < 0) {
                lineCarry = QStringLiteral("(") + numberText(m_lastStock) + QStringLiteral(") =>");
            }
        }
        return {imported, carried};
    }

    void productUse(const SourceRow &use, bool carriedIn)
    {
        const QVariant product = value(use, kMA_SP);
        put(m_row, "H", productText(product)).unicode = true;
        const QString outgoing = outgoingText(use, true, false);
        put(m_row, "I", outgoing);
        put(m_row, "J", dateValue(value(use, kNGAY_THX)));
        const QVariant exported = number(value(use, kLUONG_SP));
        put(m_row, "K", exported);
        if (!exported.isNull()) {
            put(m_row, "L", m_lookups.productUnit(product));
        }
        put(m_row, "M", number(value(use, kDM_CHUNG)));
        QVariant used;
        if (text(use, kGHI_CHU_AM) == kShownFromSecond) {
            used = number(value(use, kLUONG_SD_AM));
            if (carriedIn && !used.isNull()) {
                used = -used.toDouble();
            }
        } else {
            used = number(value(use, kLUONG_SD));
        }
        put(m_row, "N", used);
        const QVariant luongSd = number(value(use, kLUONG_SD));
        if (!luongSd.isNull()) {
            m_used += luongSd.toDouble();
        }
        m_lastExportKey = product.toString().trimmed() + QLatin1Char('/') + outgoing;
    }

    // The declaration's last row tells where its negative stock went.
    void negativeNote(const SourceRow &row, const SourceRow &next, const QString &previousSotkn)
    {
        const int column = columnNumber(QStringLiteral("B"));
        const Cell *before = m_cells.at(m_sheet, m_row, column);
        m_note = {true, m_sheet, m_row, before ? std::optional<Cell>(*before) : std::nullopt};
        put(m_row, "B",
            QString(QStringLiteral("NPL \u00a9m chuy\u00d3n sang TK") + QLatin1Char(' ')
                    + plain(value(next, kSOTKN)) + QLatin1Char(' ') + dateText(value(next, kNGAY_DKN))));
        // An empty text would only wipe what the row shows there.
        if (!previousSotkn.isEmpty()) {
            put(m_row, "C", QString(previousSotkn + QStringLiteral(" =>")));
        }
        if (const Cell *n = m_cells.at(m_sheet, m_row, columnNumber(QStringLiteral("N")))) {
            Cell stripped = *n;
            if (stripped.value.typeId() == QMetaType::QString) {
                stripped.value = stripped.value.toString().remove(QLatin1Char('-'));
            } else if (!stripped.value.isNull()) {
                stripped.value = std::fabs(stripped.value.toDouble());
            }
            m_cells.put(m_sheet, m_row, "N", stripped.value) = stripped;
        }
        m_declarationCarry = plain(value(row, kSOTKN)) + QStringLiteral(" =>");
    }

    // The next declaration did not go on with the export the excess went to: its note goes, and
    // the row shows in B what it showed before.
    void withdrawNote()
    {
        if (!m_note.set) {
            return;
        }
        const int column = columnNumber(QStringLiteral("B"));
        m_cells.remove(m_note.sheet, m_note.row, column);
        if (m_note.before) {
            m_cells.put(m_note.sheet, m_note.row, column, m_note.before->value) = *m_note.before;
        }
        m_note = {};
    }

    void balanceRow(const SourceRow &row, double imported, double carried)
    {
        // A note is taken back only by the declaration right after it.
        const bool keepNote = m_note.set && m_note.row == m_row;
        if (!keepNote) {
            m_note = {};
        }
        ++m_row;
        ++m_declarationNumber;
        put(m_row, "A", m_declarationNumber);
        Shade counter = shade(m_row, "A", "A");
        counter.fontSize = 8;
        counter.bold = true;
        counter.fontColour = 2;
        counter.interior = 48;
        m_cells.shade(counter);
        m_cells.merge(m_sheet, m_row, "B", "D");
        put(m_row, "B",
            QString(QStringLiteral("T\u00e6ng cho TK") + QLatin1Char(' ') + plain(value(row, kSOTKN))
                    + QLatin1Char('/') + m_lookups.typeName(value(row, kMA_LHN)) + QStringLiteral("     ")
                    + QStringLiteral("T\u00e6ng NL, VT NK:")));
        Shade label = shade(m_row, "B", "D");
        label.fontSize = 8;
        label.bold = true;
        m_cells.shade(label);
        put(m_row, "F", carried);
        put(m_row, "E", imported);
        put(m_row, "N", m_used);
        m_used = 0;
        m_cells.merge(m_sheet, m_row, "H", "I");
        put(m_row, "H", QStringLiteral("C\u00a9n \u00ae\u00e8i NVL nh\u00cbp xu\u00cat:"));
        Shade balance = shade(m_row, "H", "I");
        balance.horizontal = xl::Right;
        balance.bold = true;
        balance.fontSize = 8;
        balance.interior = 15;
        m_cells.shade(balance);
        m_cells.merge(m_sheet, m_row, "J", "K");
        Shade stock = shade(m_row, "J", "K");
        stock.bold = true;
        stock.fontSize = 8;
        stock.horizontal = xl::Right;
        if (m_lastStock > 0) {
            stock.interior = 48;
            const QString left = m_lookups.stockLeft(row);
            bool ok = false;
            const double value = left.isEmpty() ? 0 : checkNumber(QVariant(left), &ok);
            put(m_row, "J", ok ? QVariant(value) : QVariant());
            put(m_row, "P", 0);
            const QString again = QStringLiteral("=J%1").arg(m_row);
            m_cells.put(m_sheet, m_row, "Q", again).formula = true;
            m_cells.put(m_sheet, m_row, "R", again).formula = true;
            Shade r = shade(m_row, "R", "R");
            r.interior = 48;
            r.horizontal = xl::Right;
            m_cells.shade(r);
        } else {
            put(m_row, "J", m_lastStock);
            for (const char *c : {"P", "Q", "R", "S"}) {
                put(m_row, c, 0);
            }
        }
        m_cells.shade(stock);
        if (keepNote) {
            // The note's row is now two rows above the next declaration's first line.
            m_note.row = m_row - 1;
        }
    }

    struct Note
    {
        bool set = false;
        int sheet = 0;
        int row = 0;
        std::optional<Cell> before{};
    };

    const Bc18Lookups &m_lookups;
    bool m_leaveOutNegative;
    const std::function<void(qsizetype)> m_planned;
    Sheet m_cells{kBlockRow};
    QList<Block> m_blocks;
    int m_sheet = 0;
    int m_start = kBlockRow;
    int m_row = kBlockRow;
    int m_materialNumber = 0;
    int m_declarationNumber = 0;
    double m_used = 0;
    double m_lastStock = 0;
    QString m_lastExportKey;
    QString m_declarationCarry;
    QString m_materialText;
    QString m_materialUnit;
    QHash<QString, QString> m_productTexts;
    Note m_note;
    const Fields m_fields{kUseFields};
    // The outgoing texts made for the rows of one store, by their packed values' hash.
    struct Outgoing
    {
        PackedValues::Value key[3];
        QString text;
    };
    mutable std::weak_ptr<PackedValues> m_outgoingStore;
    mutable QMultiHash<size_t, qsizetype> m_outgoing;
    mutable QList<Outgoing> m_outgoingTexts;
};

} // namespace

Bc18Sheet planBc18(const SourceRows &rows, const Bc18Lookups &lookups, bool leaveOutNegative,
                   const std::function<void(qsizetype row)> &planned)
{
    return Report(lookups, leaveOutNegative, planned).plan(rows);
}

Bc18Sheet planBc18(const std::function<void(const MaterialRows &block)> &read, const Bc18Lookups &lookups,
                   bool leaveOutNegative)
{
    Report report(lookups, leaveOutNegative, {});
    read([&report](const QString &code, const SourceRows &rows) { report.block(code, rows); });
    return report.finish();
}

Bc18Lookups Bc18Lookups::of(const DossierKey &dossier)
{
    struct Known
    {
        explicit Known(const DossierKey &dossier)
            : materials(dossier, QStringLiteral("ETLNPLSD"))
        {}
        Cells::MaterialNames materials;
        QHash<QString, QString> types;
        QHash<QString, QString> products;
        QHash<QString, QString> productUnits;
        QHash<QString, double> declared;
        bool declaredRead = false;
        QHash<QString, QVariant> stock;
        bool stockRead = false;
        // The keys' fields of the report's rows, found by name once for the rows of one result.
        Fields lineKey{{QStringLiteral("SOTKN"), QStringLiteral("MA_LHN"), QStringLiteral("NAMDKN"),
                        QStringLiteral("MA_HQ"), QStringLiteral("MA_NPL"), QStringLiteral("MA_PHU")}};
        Fields stockKey{{QStringLiteral("MA_NPL"), QStringLiteral("SOTKN"), QStringLiteral("MA_LHN"),
                         QStringLiteral("NAMDKN"), QStringLiteral("MA_HQ")}};
    };
    // The texts of a row's key fields joined as QStringList::join() joins them.
    const auto keyOf = [](const Fields &fields, const SourceRow &row) {
        QString key;
        key.reserve(64);
        for (qsizetype i = 0; i < fields.names().size(); ++i) {
            if (i > 0) {
                key += QChar(u'\x1f');
            }
            key += fields.value(row, int(i)).toString();
        }
        return key;
    };
    const auto known = std::make_shared<Known>(dossier);
    const auto once = [](QHash<QString, QString> &cache, const QString &key, auto &&ask) {
        auto found = cache.constFind(key);
        return found != cache.constEnd() ? *found : *cache.insert(key, ask(key));
    };
    Bc18Lookups l;
    l.materialName = [known](const QVariant &code) { return known->materials.name(code); };
    l.materialUnit = [known](const QVariant &code) { return known->materials.unit(code); };
    l.typeName = [known, once](const QVariant &code) {
        return once(known->types, code.toString().trimmed(),
                    [](const QString &c) { return GetTenVTLHByMa(c); });
    };
    l.productName = [known, once, dossier](const QVariant &code) {
        return once(known->products, code.toString(),
                    [&dossier](const QString &c) { return ThanhLyBCTT59::GetTenSPByMa(dossier, c); });
    };
    l.productUnit = [known, once, dossier](const QVariant &code) {
        return once(known->productUnits, code.toString(),
                    [&dossier](const QString &c) { return ThanhLyBCTT59::GetTenDVTSP(dossier, c); });
    };
    // The inspected quantities of the batch's lines read at once: the first inspected line of
    // the raw material with the line's MA_PHU, 0 for none or a Null quantity.
    l.declared = [known, dossier, keyOf](const SourceRow &line) {
        const QChar separator(u'\x1f');
        if (!known->declaredRead) {
            known->declaredRead = true;
            const QString &dv = dossier.enterprise;
            // Every line of the batch's declarations, each found once by its declaration: joined
            // by raw material as well, a declaration's lines were searched again for each of its
            // raw materials. A line of another raw material is kept but never asked for.
            const RecordsetPtr rows = Recordset::open(
                gConn(),
                QStringLiteral(
                    "SELECT H.SOTK, H.MA_LH, H.NAMDK, H.MA_HQ, H.MA_NPL_SP, H.MA_PHU, H.LUONG FROM "
                    "(SELECT DISTINCT SOTKN, MA_LHN, NAMDKN, MA_HQ FROM ETLNPLSD WHERE MA_DV = ? "
                    "AND LAN_TL = ? AND MA_HQ = ?) E INNER JOIN DHANGMDKH H ON H.SOTK = E.SOTKN "
                    "AND H.MA_LH = E.MA_LHN AND H.NAMDK = E.NAMDKN AND H.MA_HQ = E.MA_HQ "
                    "INNER JOIN DTOKHAIMD T ON T._DToKhaiMDID = H._DToKhaiMDID "
                    "WHERE T.MA_DV = ? AND H.MA_PHU IS NOT NULL ORDER BY H.DHangMDKHID"),
                {dv, dossier.number, dossier.office, dv});
            for (const SourceRow &h : readAll(*rows)) {
                const QString key = QStringList{h.value(QStringLiteral("SOTK")).toString(),
                                                field(h, QStringLiteral("MA_LH")),
                                                h.value(QStringLiteral("NAMDK")).toString(),
                                                field(h, QStringLiteral("MA_HQ")),
                                                field(h, QStringLiteral("MA_NPL_SP")),
                                                field(h, QStringLiteral("MA_PHU"))}
                                        .join(separator);
                if (!known->declared.contains(key)) {
                    known->declared.insert(key, h.number(QStringLiteral("LUONG")));
                }
            }
        }
        return known->declared.value(keyOf(known->lineKey, line), 0.0);
    };
    // The stock left of the batch's declarations read at once, as GetNPLTonTKN sums it; a sum
    // that is Null is asked again alone, so that its error is told as GetNPLTonTKN tells it.
    l.stockLeft = [known, dossier, keyOf](const SourceRow &row) {
        const QChar separator(u'\x1f');
        if (!known->stockRead) {
            known->stockRead = true;
            // The batch's own stock rows by their key: only keys of the batch's uses are asked,
            // so the uses need not be read again to narrow them.
            const RecordsetPtr sums = Recordset::open(
                gConn(),
                QStringLiteral(
                    "SELECT MA_NPL, SOTK, MA_LH, NAMDK, MA_HQ, SUM(TON) AS NPLTON FROM ENPLNHAP_TL "
                    "WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ? "
                    "GROUP BY MA_NPL, SOTK, MA_LH, NAMDK, MA_HQ"),
                {dossier.enterprise, dossier.number, dossier.office});
            for (const SourceRow &s : readAll(*sums)) {
                const QString key = QStringList{field(s, QStringLiteral("MA_NPL")),
                                                s.value(QStringLiteral("SOTK")).toString(),
                                                field(s, QStringLiteral("MA_LH")),
                                                s.value(QStringLiteral("NAMDK")).toString(),
                                                field(s, QStringLiteral("MA_HQ"))}
                                        .join(separator);
                known->stock.insert(key, s.value(QStringLiteral("NPLTON")));
            }
        }
        const auto found = known->stock.constFind(keyOf(known->stockKey, row));
        if (found == known->stock.constEnd()) {
            return QString();
        }
        if (found->isNull()) {
            return GetNPLTonTKN(
                field(row, QStringLiteral("MA_NPL")), row.value(QStringLiteral("SOTKN")).toInt(),
                field(row, QStringLiteral("MA_LHN")), row.value(QStringLiteral("NAMDKN")).toInt(),
                field(row, QStringLiteral("MA_HQ")), dossier);
        }
        return checkNull(QVariant(found->toDouble()));
    };
    return l;
}

} // namespace ThanhLyE_BC_DT

namespace ThanhLyE_BC {

using namespace ReportSheet;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::Outcome;

namespace {

const QString kColumns = QStringLiteral(
    "STT, MA_NPL, SOTKN, MA_LHN, MA_HQ, NAMDKN, NGAY_DKN, NGAY_THN, MA_PHU, NHAP, MA_SP, SOTKX, MA_LHX, "
    "NGAY_DKX, NGAY_THX, LUONG_SP, DM_CHUNG, LUONG_SD, LUONG_SD_AM, TON, GHI_CHU, GHI_CHU_AM");

// Rows read at once, a few raw materials together: a year's would take the room of the plan.
constexpr qint64 kRowsRead = 50000;
// Codes bound at once, well below what either database takes in one statement.
constexpr qsizetype kCodesRead = 500;

// The batch's raw materials to write: every one, or those whose largest STT lies in the part;
// each with its rows' count, in the order their blocks go.
struct Bc18Rows
{
    QVariantList batch;
    QString sql;
    QVariantList params;

    Bc18Rows(const DossierKey &dossier, qint32 id)
        : batch{dossier.enterprise, dossier.number, dossier.office}
        , sql(QStringLiteral(
              "SELECT MA_NPL, CASE WHEN MAX(STT) > 0 THEN MAX(STT) ELSE 0 END AS MAX_STT, "
              "COUNT(*) AS ROWS_READ FROM ETLNPLSD WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ? "
              "GROUP BY MA_NPL"))
        , params(batch)
    {
        if (id > 0) {
            const PagedPlan::Range part = PagedPlan::partOf(id, dossier);
            sql += QStringLiteral(" HAVING MAX(STT) >= ? AND MAX(STT) <= ?");
            params << part.from << part.to;
        }
        // A Null STT counts 0; a tie goes by code as the database orders codes.
        sql += QStringLiteral(" ORDER BY MAX_STT, MA_NPL");
    }

    SourceRows materials() const { return readRows(gConn(), sql, params); }

    // Each raw material's rows handed to `block` in the order of `materials`, read a few raw
    // materials at a time: only those are held, and no statement is open while a block is planned.
    void each(const SourceRows &materials, const ThanhLyE_BC_DT::MaterialRows &block) const
    {
        for (qsizetype first = 0; first < materials.size();) {
            QVariantList codes;
            qint64 rows = 0;
            qsizetype next = first;
            do {
                codes.append(materials.at(next).value(QStringLiteral("MA_NPL")));
                rows += materials.at(next).value(QStringLiteral("ROWS_READ")).toLongLong();
                ++next;
            } while (next < materials.size() && codes.size() < kCodesRead
                     && rows + materials.at(next).value(QStringLiteral("ROWS_READ")).toLongLong()
                            <= kRowsRead);
            SourceRows read = readRows(
                gConn(),
                QStringLiteral("SELECT ") + kColumns
                    + QStringLiteral(
                        " FROM ETLNPLSD WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ? AND MA_NPL IN (")
                    + QStringList(codes.size(), QStringLiteral("?")).join(QLatin1Char(','))
                    + QStringLiteral(") ORDER BY MA_NPL, STT, ETLNPLSDID"),
                batch + codes);
            QHash<QString, SourceRows> byCode;
            const Fields code({QStringLiteral("MA_NPL")});
            SourceRows *rowsOfCode = nullptr;
            const PackedValues *previousStore = nullptr;
            PackedValues::Value previousCode;
            for (SourceRow &row : read) {
                // The rows come by raw material: a row whose code is the very value packed in the
                // row before goes where that one went, its code not made a text.
                const int at = code.at(row, 0);
                const PackedValues *store = at >= 0 ? row.store().get() : nullptr;
                const bool same = rowsOfCode && store && store == previousStore
                                  && PackedValues::identical(row.packedAt(at), previousCode);
                if (!same) {
                    rowsOfCode = &byCode[code.value(row, 0).toString()];
                }
                previousStore = store;
                if (store) {
                    previousCode = row.packedAt(at);
                }
                rowsOfCode->append(std::move(row));
            }
            read = {};
            for (const QVariant &code : std::as_const(codes)) {
                SourceRows &rowsOf = byCode[code.toString()];
                block(code.toString(), rowsOf);
                rowsOf = {};
            }
            first = next;
        }
    }
};

Form bc18Form()
{
    Form form;
    form.module = QStringLiteral("ThanhLyE_BC");
    form.operation = QStringLiteral("InBCTT79_18_E1_DT");
    form.templateName = QStringLiteral("BCTT79_18_DT.xls");
    form.header = {{QStringLiteral("A6"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode},
                   {QStringLiteral("A5"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName},
                   {QStringLiteral("I5"), {}, HeaderValue::EnterpriseAddress}};
    form.firstRow = 12;
    form.lastColumn = QStringLiteral("S");
    // Its blocks are pasted and ruled from its own rows, each sheet of them started by the form
    // itself: the frame can not carry them on.
    form.continues = false;
    form.pagedReport
        = QStringLiteral("B\u00b8o c\u00b8o nguy\u00aan li\u00d6u, v\u00cbt t\u00ad  nh\u00cbp - "
                         "xu\u00cat - t\u00e5n (BC18 Th\u00abng t\u00ad 79)");
    form.leastLastRow = 0;
    // Each block is ruled and signed on its own, below.
    form.closingRule = [](WorkbookSheet &, int, int) {};
    form.rightFooter.clear();
    form.preview = false;
    return form;
}

void finishBlocks(WorkbookSheet &first, const Plan &plan, const ThanhLyE_BC_DT::Bc18Sheet &rows)
{
    Workbook &book = first.Parent();
    const auto sheetOf = [&](int s) -> WorkbookSheet & { return book.Worksheets().Item(first.Index() + s); };
    // The frame ruled the full sheets as one block: the gaps between blocks stay bare, and so do
    // the sides facing the full block from outside. The blocks are ruled again below, so only the
    // gaps and the outer edges are cleared: clearing the whole sheet walked it five times.
    // A year's sheet comes with its rows packed: the rows ruled here are packed again as each
    // part is done, or every row would stay unpacked to the save.
    const auto packedAt = [](WorkbookSheet &sheet, int row) {
        const WorkbookSheetData &data = sheet.edit();
        const auto held = data.rows.find(row);
        return held != data.rows.end() && held->second.isPacked();
    };
    QList<WorkbookBorder::Line> none;
    for (int index = xl::DiagonalDown; index <= xl::InsideHorizontal; ++index) {
        none.append({index, xl::LineStyleNone, xl::Thin});
    }
    for (const SheetEnd &e : plan.ends()) {
        if (e.sheet + 1 >= plan.sheets()) {
            continue;
        }
        WorkbookSheet &sheet = sheetOf(e.sheet);
        const int top = plan.firstRow(e.sheet);
        const bool packed = packedAt(sheet, top);
        sheet.Range(QStringLiteral("A%1:S%1").arg(top)).Borders(xl::EdgeTop).set(xl::LineStyleNone, xl::Thin);
        sheet.Range(QStringLiteral("A%1:S%1").arg(e.end))
            .Borders(xl::EdgeBottom)
            .set(xl::LineStyleNone, xl::Thin);
        // Walking the column took the longest of these: the rows inside the blocks are ruled again
        // whole below and nothing reads them before, so they are left out. A block's first and
        // last rows are read by the gaps' clearing and the pastes, and are walked.
        QList<std::pair<int, int>> inside;
        for (const ThanhLyE_BC_DT::Block &b : rows.blocks) {
            if (b.sheet == e.sheet && b.start >= top && b.total <= e.end && b.total - b.start >= 2
                && (inside.isEmpty() || b.start > inside.constLast().second)) {
                inside.append({b.start + 1, b.total - 1});
            }
        }
        ThanhLyE_BC_DT::Cells::clearRightEdge(sheet, columnNumber(QStringLiteral("S")), top, e.end, inside);
        const ThanhLyE_BC_DT::Block *previous = nullptr;
        for (const ThanhLyE_BC_DT::Block &b : rows.blocks) {
            if (b.sheet != e.sheet) {
                continue;
            }
            if (previous && b.start > previous->total + 1) {
                WorkbookBorder::setAll(
                    sheet.Range(QStringLiteral("A%1:S%2").arg(previous->total + 1).arg(b.start - 1)), none);
            }
            previous = &b;
        }
        if (packed) {
            sheet.edit().packRows(top, e.end);
        }
    }
    // Pasting a block's opening row changes the sheet's merged blocks, which each ruling then
    // looks up again: all rows are pasted first, then all blocks ruled, then signed. They touch
    // rows of their own, so the order between blocks changes nothing written.
    bool copied = false;
    for (const ThanhLyE_BC_DT::Block &b : rows.blocks) {
        if (b.start != 12) {
            // Copied once, pasted at every block: each copy would read the whole sheet again.
            if (!copied) {
                first.Range(QStringLiteral("A12:S12")).Copy();
                copied = true;
            }
            sheetOf(b.sheet).Range(QStringLiteral("A%1").arg(b.start)).PasteSpecial(xl::PasteAll);
        }
    }
    // The frame rules every line of the block thin, whatever a cell's place in it: a row framed on
    // its own comes out as framed with the block. On a sheet the frame ruled whole the rows inside a
    // block were left as it ruled them, so only its first and last rows are ruled again, unless
    // some of its places are still kept as a formatted block's, which the block's walk would make.
    const auto keptOver = [](const WorkbookSheet &sheet, const WorkbookRect &rows) {
        const std::vector<WorkbookBlockFormat> &kept = sheet.data().blockFormats();
        return std::any_of(kept.begin(), kept.end(),
                           [&rows](const WorkbookBlockFormat &f) { return f.rect.intersects(rows); });
    };
    const int lastColumn = columnNumber(QStringLiteral("S"));
    for (const ThanhLyE_BC_DT::Block &b : rows.blocks) {
        WorkbookSheet &sheet = sheetOf(b.sheet);
        const bool packed = packedAt(sheet, b.total);
        if (b.sheet + 1 < plan.sheets() && b.total - b.start >= 2
            && !keptOver(sheet, {b.start + 1, 1, b.total - 1, lastColumn})) {
            for (const int row : {b.start, b.total}) {
                PrintKit::frame(sheet.Range(QStringLiteral("A%1:S%1").arg(row)), xl::Continuous, xl::Thin);
            }
        } else {
            PrintKit::frame(sheet.Range(QStringLiteral("A%1:S%2").arg(b.start).arg(b.total)), xl::Continuous,
                            xl::Thin);
        }
        if (packed) {
            sheet.edit().packRows(b.start, b.total);
        }
    }
    for (const ThanhLyE_BC_DT::Block &b : rows.blocks) {
        WorkbookSheet &sheet = sheetOf(b.sheet);
        ThanhLyE_BC_DT::Cells::footer(sheet, b.total + 2, QStringLiteral("B%1:D%1"),
                                      QStringLiteral("N%1:Q%1"));
        const int next = b.total + 4 + 6;
        sheet.HPageBreaks().Add(sheet.Range(QStringLiteral("A%1").arg(next)));
        sheet.VPageBreaks().Add(sheet.Range(QStringLiteral("T%1").arg(next)));
    }
    ThanhLyE_BC_DT::Cells::applyShades(first, rows.shades);
}

} // namespace

Outcome InBCTT79_18_E1_DT(const DossierKey &dossier, qint32 ID, bool KhongInLuongAm)
{
    Form form = bc18Form();
    // The frame is handed the raw materials to write, not their rows: those are read and planned
    // a few raw materials at a time.
    const auto rows = std::make_shared<std::optional<Bc18Rows>>();
    form.mainRows = [ID, rows](const DossierKey &dossier) {
        rows->emplace(dossier, ID);
        return (*rows)->materials();
    };
    const auto planned = std::make_shared<ThanhLyE_BC_DT::Bc18Sheet>();
    return SettlementReport::write(
        form, dossier,
        [planned, rows, KhongInLuongAm](const SettlementReport::Source &source) {
            *planned = ThanhLyE_BC_DT::planBc18(
                [&](const ThanhLyE_BC_DT::MaterialRows &block) { (*rows)->each(source.main, block); },
                ThanhLyE_BC_DT::Bc18Lookups::of(source.dossier), KhongInLuongAm);
            // Handed over, not shared: the frame lets its cells go as it writes them.
            return std::move(planned->plan);
        },
        [planned](WorkbookSheet &sheet, const Plan &plan) { finishBlocks(sheet, plan, *planned); });
}

} // namespace ThanhLyE_BC
