// BC18 per circular 79 on the second engine's results: per raw material its import lines, each
// beside the exports that drew on it, and the raw material's total; a sheet whose total passed
// the row limit goes on, from row 13, on the next.
#include "EBcPlans.h"
#include "ThanhLyE_BC.h"

#include "common/NameLookups.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowReader.h"
#include "platform/text/Tcvn3.h"
#include "reports/frame/AllocationRows.h"
#include "reports/frame/ProductNames.h"
#include "reports/frame/SecondEngineLeft.h"
#include "reports/frame/SettlementReport.h"
#include "reports/frame/Tt59Cells.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>

namespace ThanhLyE_BC {

using namespace ReportSheet;
using SettlementReport::Outcome;

namespace Plans {

namespace {

constexpr int kFirstRow = 13;

const QString kTotal = QStringLiteral("T\u00e6ng c\u00e9ng:");
const QString kNegative = QStringLiteral("ORIM_NPL_AM");
const QString kReexport = QStringLiteral("TX");

QVariantList batchKey(const DossierKey &dossier)
{
    return {dossier.number, dossier.enterprise, dossier.office};
}

SourceRows rowsOf(const QString &sql, const QVariantList &params)
{
    const RecordsetPtr rows = Recordset::open(gConn(), sql, params);
    if (!rows) {
        throw gConn().lastError(QStringLiteral("ETLNPLSD"));
    }
    return readAll(*rows);
}

QString text(const QVariant &v)
{
    return ThanhLyBCTT59::Cells::plain(v).trimmed();
}

// The fields of an import line that an export row is found by: the line without its dates, and
// its kind in the raw-material order.
constexpr const char *kLineFields[] = {"MA_NPL", "SOTKN", "MA_LHN", "MA_HQ", "NAMDKN", "LOAI"};

int lineFieldCount(Order order)
{
    return order == Order::Material ? 6 : 5;
}

// `value(i)` gives the line's field kLineFields[i].
template<typename Value>
QString lineKeyOf(Order order, const Value &value)
{
    QString key;
    for (int i = 0; i < lineFieldCount(order); ++i) {
        if (i > 0) {
            key += QChar(0x1f);
        }
        key += i == 5 ? value(i).toString() : text(value(i));
    }
    return key;
}

QString lineKey(const SourceRow &row, Order order)
{
    return lineKeyOf(order, [&row](int i) { return row.value(QLatin1String(kLineFields[i])); });
}

// The fields of an export row its cells show, in the order they are kept.
constexpr const char *kExportFields[] = {"MA_SP",    "SOTKX",    "MA_LHX",   "NGAY_DKX", "NGAY_THX",
                                         "LUONG_SP", "DM_CHUNG", "LUONG_SD", "TON",      "TON_TK"};
constexpr int kExportFieldCount = int(std::size(kExportFields));

enum class ExportField { Product, Number, Type, Registered, Done, Quantity, Norm, Used, Stock, LineStock };

// One kept export row, its values in the report's store.
class ExportRow
{
public:
    ExportRow(const PackedValues &store, const PackedValues::Value *values)
        : m_store(store)
        , m_values(values)
    {}
    QVariant value(ExportField field) const { return m_store.unpack(m_values[int(field)]); }
    bool isNull(ExportField field) const { return m_store.isNull(m_values[int(field)]); }
    /// A Null counting 0.
    double number(ExportField field) const { return value(field).toDouble(); }

private:
    const PackedValues &m_store;
    const PackedValues::Value *m_values;
};

// Lines planned between two hand-backs of the memory their exports took.
constexpr qsizetype kGiveBackEvery = 20000;

QString declarationKey(const QVariant &sotk, const QVariant &type, const QVariant &year,
                       const QVariant &office, const QVariant &material)
{
    return QStringList{text(sotk), text(type), text(year), text(office), text(material)}.join(QChar(0x1f));
}

// A declaration's raw material as the database's equality tells them apart: texts exactly,
// numbers as numbers.
QString exactKey(const QVariant &sotk, const QVariant &type, const QVariant &year, const QVariant &office,
                 const QVariant &material)
{
    return QStringList{QString::number(sotk.toLongLong()), type.toString(),
                       QString::number(year.toLongLong()), office.toString(), material.toString()}
        .join(QChar(0x1f));
}

// The names, units and inspected quantities of one report, each asked once.
class Names
{
public:
    /// `only`: the raw materials whose inspected quantities are asked (a part's), every one of
    /// the batch when empty. The names are those of the raw materials of `lines`, the ones shown.
    Names(const DossierKey &dossier, const SourceRows &lines, const QVariantList &only)
        : materials(dossier, lines)
        , m_dossier(dossier)
    {
        // The inspected quantities of every import line of the batch (or the part) at once: the
        // lines of its declarations read once, each summed in the order of its rows, not each
        // declaration's lines read again for each of its raw materials.
        QVariantList params = batchKey(dossier);
        QString some;
        if (!only.isEmpty()) {
            some = QStringLiteral(" AND MA_NPL IN (")
                   + QStringList(only.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
            params += only;
        }
        const QString keys
            = QStringLiteral("FROM ETLNPLSD WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ?") + some;
        QHash<QString, double> &sums = m_sums;
        Connection &c = gConn();
        eachRow(
            c,
            QStringLiteral("SELECT H.SOTK, H.MA_LH, H.NAMDK, H.MA_HQ, H.MA_NPL_SP, H.LUONG FROM (SELECT "
                           "DISTINCT SOTKN, MA_LHN, NAMDKN, MA_HQ ")
                + keys
                + QStringLiteral(") K INNER JOIN DHANGMDKH H ON H.SOTK = K.SOTKN AND H.MA_LH = K.MA_LHN AND "
                                 "H.NAMDK = K.NAMDKN AND H.MA_HQ = K.MA_HQ INNER JOIN DTOKHAIMD T ON "
                                 "T._DToKhaiMDID = H._DToKhaiMDID WHERE T.MA_DV = ? AND H.LUONG IS NOT NULL "
                                 "AND H.MA_NPL_SP IS NOT NULL ORDER BY H.DHangMDKHID"),
            params + QVariantList{dossier.enterprise}, QStringLiteral("Reading the inspected quantities"),
            [&sums](const RowReader &row) {
                sums[exactKey(row.value(0), row.value(1), row.value(2), row.value(3), row.value(4))]
                    += row.value(5).toDouble();
            });
    }

    double inspected(const SourceRow &line) const
    {
        const QVariant sotk = line.value(QStringLiteral("SOTKN"));
        const QVariant type = line.value(QStringLiteral("MA_LHN"));
        const QVariant year = line.value(QStringLiteral("NAMDKN"));
        const QVariant office = line.value(QStringLiteral("MA_HQ"));
        const QVariant material = line.value(QStringLiteral("MA_NPL"));
        // A key part Null matches no line, as an equality never holds on Null.
        const bool keyed
            = !sotk.isNull() && !type.isNull() && !year.isNull() && !office.isNull() && !material.isNull();
        return keyed ? m_sums.value(exactKey(sotk, type, year, office, material)) : 0;
    }
    QString type(const QVariant &code)
    {
        const QString c = code.toString().trimmed();
        auto found = m_types.constFind(c);
        return found != m_types.constEnd() ? *found : *m_types.insert(c, GetTenVTLHByMa(c));
    }
    QString product(const QString &code)
    {
        auto found = m_products.constFind(code);
        return found != m_products.constEnd()
                   ? *found
                   : *m_products.insert(code, ThanhLyBCTT59::GetTenSPByMa(m_dossier, code));
    }
    QString productUnit(const QString &code)
    {
        auto found = m_productUnits.constFind(code);
        return found != m_productUnits.constEnd()
                   ? *found
                   : *m_productUnits.insert(code, ThanhLyBCTT59::GetTenDVTSP(m_dossier, code));
    }
    MaterialNames materials;

private:
    DossierKey m_dossier;
    // The inspected quantity of each declaration's raw material, by exactKey().
    QHash<QString, double> m_sums;
    QHash<QString, QString> m_types;
    QHash<QString, QString> m_products;
    QHash<QString, QString> m_productUnits;
};

// The quantities BK03 holds back that the allocation rows' running stock leaves out. The run
// takes a line's held-back quantity off it when it first meets the line and marks the line (1 in
// _DToKhaiMDID); the stock the rows run on after the raw material's last use takes in only that
// of the line the use ended on with stock to spare, and only when a later line follows it.
class HeldBack
{
public:
    explicit HeldBack(const DossierKey &dossier)
    {
        const SourceRows rows = rowsOf(
            QStringLiteral("SELECT MA_NPL, SOTK, MA_LH, NAMDK, MA_HQ, TON, LUONG_CTL FROM ENPLNHAP_TL "
                           "WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ? AND LUONG_CTL > 0 "
                           "AND _DToKhaiMDID = ?"),
            batchKey(dossier) + QVariantList{1});
        for (const SourceRow &r : rows) {
            const double held = r.number(QStringLiteral("LUONG_CTL"));
            m_lines[r.value(QStringLiteral("MA_NPL")).toString()].append(
                {declarationKey(r.value(QStringLiteral("SOTK")), r.value(QStringLiteral("MA_LH")),
                                r.value(QStringLiteral("NAMDK")), r.value(QStringLiteral("MA_HQ")),
                                r.value(QStringLiteral("MA_NPL"))),
                 held, r.number(QStringLiteral("TON")) > held});
        }
    }

    /// What the raw material's lines hold back beyond the stock of its block's last line `last`.
    double outside(const QString &material, const QString &last) const
    {
        double sum = 0;
        for (const Line &l : m_lines.value(material)) {
            if (!l.freeLeft || l.key == last) {
                sum += l.held;
            }
        }
        return sum;
    }

private:
    struct Line
    {
        QString key;
        double held;
        bool freeLeft;
    };
    QHash<QString, QList<Line>> m_lines;
};

// "number/type dd/mm/yyyy"; the date left out when there is none.
QString declarationLabel(const QVariant &number, const QString &type, const QVariant &date)
{
    return text(number) + QLatin1Char('/') + type + QLatin1Char(' ') + ThanhLyBCTT59::Cells::dayText(date);
}

// The raw materials of a part's lines, each once; none when they are most of a batch, which is
// then read whole.
QVariantList materialsOf(const SourceRows &lines)
{
    QVariantList materials;
    QSet<QString> seen;
    for (const SourceRow &line : lines) {
        const QVariant code = line.value(QStringLiteral("MA_NPL"));
        if (!code.isNull() && !seen.contains(code.toString())) {
            seen.insert(code.toString());
            materials << code;
        }
    }
    return materials.size() <= 5000 ? materials : QVariantList{};
}

class Report
{
public:
    Report(const DossierKey &dossier, const SourceRows &lines, const Part &part, Order order,
           bool withoutNegative)
        : m_dossier(dossier)
        , m_lines(lines)
        , m_part(part)
        , m_order(order)
        , m_withoutNegative(withoutNegative)
        , m_names(dossier, lines, part ? materialsOf(lines) : QVariantList{})
    {
        // The exports' read meets every row of a whole batch: the re-exported stock is taken
        // from it rather than read again.
        if (order == Order::Settlement && !part && !withoutNegative) {
            m_reexportScan.emplace();
        }
    }

    Plan plan()
    {
        countUses();
        readExports();
        QString material;
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const SourceRow &line = m_lines.at(i);
            if (i == 0 || line.value(QStringLiteral("MA_NPL")).toString() != material) {
                material = line.value(QStringLiteral("MA_NPL")).toString();
                m_g = m_r;
            }
            // The key goes with its line: a year's keys are not all held to the end.
            lineRows(line, std::exchange(m_lineKeys[size_t(i)], QString()));
            const bool last = i + 1 == m_lines.size()
                              || m_lines.at(i + 1).value(QStringLiteral("MA_NPL")).toString() != material;
            if (last) {
                total(line);
            }
            if ((i + 1) % kGiveBackEvery == 0) {
                // What the planned lines' exports took goes to the plan's cells, not elsewhere.
                giveBackFreed();
            }
        }
        m_lineKeys = {};
        m_plan.setRow(m_r);
        // Moved, not copied: a year's plan is not held twice.
        return std::move(m_plan);
    }

private:
    // The batch's rows as they are read for the exports, by their place in the statement.
    enum ReadField {
        AtMaterial,
        AtNumber,
        AtType,
        AtOffice,
        AtYear,
        AtKind,
        AtOrder,
        AtProduct,
        AtExport,
        AtExportType,
        AtExportOffice,
        AtExportYear,
        AtRegistered,
        AtDone,
        AtQuantity,
        AtUsed,
        AtNorm,
        AtStock,
        AtUnusedIn,
        AtStockOf,
        AtNote,
        kReadFields
    };

    // The export groups of each line key: the batch's rows read in the order of their import
    // lines, which the lines' index gives without a sort, and grouped line by line here, each
    // line's groups in the order the report shows them. Grouped by the database, a year's rows
    // took two sorts of all their columns.
    void readExports()
    {
        const bool byMaterial = m_order == Order::Material;
        QString sql
            = QStringLiteral("SELECT MA_NPL, SOTKN, MA_LHN, MA_HQ, NAMDKN, LOAI, ")
              + (byMaterial ? QStringLiteral("STT_NPL") : QStringLiteral("STT"))
              + QStringLiteral(", MA_SP, SOTKX, MA_LHX, MA_HQX, NAMDKX, NGAY_DKX, NGAY_THX, LUONG_SP, "
                               "LUONG_SD, DM_CHUNG, TON, ")
              + AllocationRows::lineStockInputs()
              + QStringLiteral(", GHI_CHU FROM ETLNPLSD WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ?");
        QVariantList params = AllocationRows::lineStockParameters() + batchKey(m_dossier);
        if (m_withoutNegative) {
            // A use without a note is no negative-stock use.
            sql += QStringLiteral(" AND (GHI_CHU IS NULL OR GHI_CHU <> ?)");
            params << kNegative;
        }
        if (byMaterial) {
            sql += QStringLiteral(" AND LOAI IS NOT NULL");
        }
        if (m_part) {
            // The part's raw materials, named one by one: a database without statistics on the
            // batch's rows would scan them once per row for a subquery.
            QStringList marks;
            QVariantList materials;
            QSet<QString> seen;
            for (const SourceRow &line : m_lines) {
                const QVariant code = line.value(QStringLiteral("MA_NPL"));
                if (!code.isNull() && !seen.contains(code.toString())) {
                    seen.insert(code.toString());
                    materials << code;
                    marks << QStringLiteral("?");
                }
            }
            if (materials.isEmpty()) {
                return;
            }
            sql += QStringLiteral(" AND MA_NPL IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
            params << materials;
        }
        sql += QStringLiteral(" ORDER BY MA_NPL, SOTKN, MA_LHN, NAMDKN");
        readExportRows(sql, params);
    }

    // One export group of a line: the fields it is grouped by, then what it sums up, packed as
    // they are read: a row's numbers make no value, and a field as in the row before keeps its
    // packing.
    struct Group
    {
        // LOAI (in the raw-material order), MA_SP, SOTKX, MA_LHX, MA_HQX, NAMDKX, NGAY_DKX,
        // NGAY_THX.
        std::array<PackedValues::Value, 8> key;
        PackedValues::Value order;
        PackedValues::Value quantity;
        PackedValues::Value norm;
        PackedValues::Value stock;
        std::optional<double> used;
        std::optional<double> unusedIn;
        PackedValues::Value stockOf;
        // Of the first kHashedKey fields of the key, as hashOf() hashes their values.
        size_t hash = 0;
    };

    // Nulls first, then by value; values no order relates go by their types.
    static int compareValues(const QVariant &a, const QVariant &b)
    {
        if (a.isNull() || b.isNull()) {
            return int(!a.isNull()) - int(!b.isNull());
        }
        const int type = a.metaType().id();
        if (type == b.metaType().id()) {
            // The kinds the rows hold, compared without the meta-type's detour.
            switch (type) {
            case QMetaType::QString:
                return QtPrivate::compareStrings(*static_cast<const QString *>(a.constData()),
                                                 *static_cast<const QString *>(b.constData()),
                                                 Qt::CaseSensitive);
            case QMetaType::LongLong: {
                const qlonglong x = *static_cast<const qlonglong *>(a.constData());
                const qlonglong y = *static_cast<const qlonglong *>(b.constData());
                return x < y ? -1 : x > y ? 1 : 0;
            }
            case QMetaType::Int: {
                const int x = *static_cast<const int *>(a.constData());
                const int y = *static_cast<const int *>(b.constData());
                return x < y ? -1 : x > y ? 1 : 0;
            }
            case QMetaType::QDate: {
                const QDate x = *static_cast<const QDate *>(a.constData());
                const QDate y = *static_cast<const QDate *>(b.constData());
                return x < y ? -1 : x > y ? 1 : 0;
            }
            default:
                break;
            }
        }
        const QPartialOrdering order = QVariant::compare(a, b);
        if (order == QPartialOrdering::Less) {
            return -1;
        }
        if (order == QPartialOrdering::Greater) {
            return 1;
        }
        if (order == QPartialOrdering::Equivalent) {
            return 0;
        }
        const int types = type - b.metaType().id();
        return types != 0 ? types : QString::compare(a.toString(), b.toString());
    }

    static size_t hashOf(const QVariant &v)
    {
        if (v.isNull()) {
            return 0;
        }
        switch (v.metaType().id()) {
        case QMetaType::QString:
            return qHash(*static_cast<const QString *>(v.constData()));
        case QMetaType::LongLong:
            return qHash(*static_cast<const qlonglong *>(v.constData()));
        case QMetaType::Int:
            return qHash(qlonglong(*static_cast<const int *>(v.constData())));
        case QMetaType::Double:
            return qHash(*static_cast<const double *>(v.constData()));
        default:
            return qHash(v.toString());
        }
    }

    // As hashOf() hashes the field's value, without making a value of a number.
    static size_t hashOf(const RowReader &reader, size_t f)
    {
        switch (reader.held(f)) {
        case RowReader::Held::Whole:
            return qHash(qlonglong(reader.whole(f)));
        case RowReader::Held::Real:
            return qHash(reader.real(f));
        default:
            return hashOf(reader.value(f));
        }
    }

    // The field as a number, a Null none, without making a value of a number.
    static std::optional<double> numberOf(const RowReader &reader, size_t f)
    {
        switch (reader.held(f)) {
        case RowReader::Held::Whole:
            return double(reader.whole(f));
        case RowReader::Held::Real:
            return reader.real(f);
        default:
            break;
        }
        const QVariant &v = reader.value(f);
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    }

    // compareValues() of two packed values; one value packed twice is itself.
    int compare(const PackedValues::Value &a, const PackedValues::Value &b) const
    {
        return PackedValues::identical(a, b) ? 0 : compareValues(m_values.unpack(a), m_values.unpack(b));
    }

    // The larger of a MAX and a row's value, Nulls left out.
    void keepLarger(PackedValues::Value &max, const PackedValues::Value &value) const
    {
        if (!m_values.isNull(value) && (m_values.isNull(max) || compare(value, max) > 0)) {
            max = value;
        }
    }

    static void add(std::optional<double> &sum, const std::optional<double> &value)
    {
        if (value) {
            sum = sum.value_or(0) + *value;
        }
    }

    // The rows of one line as the statement's GROUP BY grouped them, in the order its ORDER BY
    // gave: by kind, largest number, export declaration and product.
    static constexpr size_t kHashedKey = 6;

    // `order` gets the groups' places in the order shown.
    void groupLine(std::vector<Group> &rows, std::vector<quint32> &order) const
    {
        const auto byKey = [this](const Group &a, const Group &b) {
            for (size_t i = 0; i < a.key.size(); ++i) {
                if (const int c = compare(a.key[i], b.key[i]); c != 0) {
                    return c < 0;
                }
            }
            return false;
        };
        // Rows whose keys differ by their hashes are each a group of their own, as in most lines.
        bool alone = true;
        if (rows.size() > 1) {
            std::vector<size_t> hashes;
            hashes.reserve(rows.size());
            for (const Group &r : rows) {
                hashes.push_back(r.hash);
            }
            std::sort(hashes.begin(), hashes.end());
            alone = std::adjacent_find(hashes.begin(), hashes.end()) == hashes.end();
        }
        // Stable: a group's sum adds its rows in the order they were read.
        if (!alone) {
            std::stable_sort(rows.begin(), rows.end(), byKey);
        }
        size_t kept = alone ? rows.size() : 0;
        for (size_t i = kept; i < rows.size(); ++i) {
            if (kept > 0 && !byKey(rows[kept - 1], rows[i])) {
                Group &g = rows[kept - 1];
                const Group &r = rows[i];
                keepLarger(g.order, r.order);
                keepLarger(g.quantity, r.quantity);
                keepLarger(g.norm, r.norm);
                keepLarger(g.stock, r.stock);
                keepLarger(g.stockOf, r.stockOf);
                add(g.used, r.used);
                add(g.unusedIn, r.unusedIn);
                continue;
            }
            if (kept != i) {
                rows[kept] = std::move(rows[i]);
            }
            ++kept;
        }
        rows.resize(kept);
        order.resize(rows.size());
        std::iota(order.begin(), order.end(), quint32(0));
        if (rows.size() < 2) {
            return;
        }
        std::sort(order.begin(), order.end(), [this, &rows](quint32 x, quint32 y) {
            const Group &a = rows[x];
            const Group &b = rows[y];
            const PackedValues::Value *left[] = {&a.key[0], &a.order, &a.key[2], &a.key[1]};
            const PackedValues::Value *right[] = {&b.key[0], &b.order, &b.key[2], &b.key[1]};
            for (size_t i = 0; i < std::size(left); ++i) {
                if (const int c = compare(*left[i], *right[i]); c != 0) {
                    return c < 0;
                }
            }
            // Groups equal in all that orders them go as they were grouped.
            for (size_t i = 3; i < a.key.size(); ++i) {
                if (const int c = compare(a.key[i], b.key[i]); c != 0) {
                    return c < 0;
                }
            }
            return false;
        });
    }

    // Whether a line looks up its exports: a line of no kind in the raw-material order has none.
    bool looksUp(const SourceRow &line) const
    {
        return m_order != Order::Material || !line.isNull(QStringLiteral("LOAI"));
    }

    // How many lines look up each key, so that a key's exports go once its last line is planned
    // and those of no line are never kept.
    void countUses()
    {
        m_lineKeys.reserve(size_t(m_lines.size()));
        for (const SourceRow &line : m_lines) {
            m_lineKeys.push_back(looksUp(line) ? lineKey(line, m_order) : QString());
            if (looksUp(line)) {
                ++m_exports[m_lineKeys.back()].uses;
            }
        }
    }

    // The export rows straight from the query into their lines, packed as a recordset types them:
    // a year's batch has hundreds of thousands, each held once and only the values it shows.
    void readExportRows(const QString &sql, const QVariantList &params)
    {
        Connection &c = gConn();
        std::optional<QSqlQuery> q = c.select(sql, params);
        if (!q) {
            throw c.lastError(QStringLiteral("ETLNPLSD"));
        }
        // The note is read only for the re-exported stock: the last field, left out without it.
        std::vector<int> columns(m_reexportScan ? kReadFields : AtNote);
        std::iota(columns.begin(), columns.end(), 0);
        const bool byMaterial = m_order == Order::Material;
        // The packed field each read field gives as it is read, for the widening after.
        std::array<int, kReadFields> slotOf;
        slotOf.fill(-1);
        slotOf[AtProduct] = int(ExportField::Product);
        slotOf[AtExport] = int(ExportField::Number);
        slotOf[AtExportType] = int(ExportField::Type);
        slotOf[AtRegistered] = int(ExportField::Registered);
        slotOf[AtDone] = int(ExportField::Done);
        slotOf[AtQuantity] = int(ExportField::Quantity);
        slotOf[AtNorm] = int(ExportField::Norm);
        slotOf[AtStock] = int(ExportField::Stock);
        std::array<QVariant, AtKind> line;
        std::vector<Group> groups;
        std::vector<quint32> order;
        const PackedValues::Value none = m_values.pack(QVariant());
        const auto keep = [&] {
            if (groups.empty()) {
                return;
            }
            groupLine(groups, order);
            Exports *into = nullptr;
            for (size_t g = 0; g < order.size(); ++g) {
                const Group &e = groups[order[g]];
                if (g == 0 || compare(e.key[0], groups[order[g - 1]].key[0]) != 0) {
                    const QVariant kind = m_values.unpack(e.key[0]);
                    const auto value = [&](int i) { return i < AtKind ? line[size_t(i)] : kind; };
                    const auto found = m_exports.find(lineKeyOf(m_order, value));
                    into = found == m_exports.end() ? nullptr : &found.value();
                    if (into) {
                        // The key's groups come together: its room is made once.
                        size_t more = 1;
                        while (g + more < order.size()
                               && compare(groups[order[g + more]].key[0], e.key[0]) == 0) {
                            ++more;
                        }
                        into->values.reserve(into->values.size() + more * kExportFieldCount);
                    }
                }
                if (!into) {
                    continue;
                }
                // SUM(NHAP of the unused stock rows) + COALESCE(MAX(TON of the others), 0).
                const PackedValues::Value lineStock
                    = e.unusedIn ? PackedValues::real(
                          *e.unusedIn
                          + (m_values.isNull(e.stockOf) ? 0 : m_values.unpack(e.stockOf).toDouble()))
                                 : none;
                const PackedValues::Value used = e.used ? PackedValues::real(*e.used) : none;
                const PackedValues::Value values[kExportFieldCount]
                    = {e.key[1],   e.key[2], e.key[3], e.key[6], e.key[7],
                       e.quantity, e.norm,   used,     e.stock,  lineStock};
                into->values.insert(into->values.end(), std::begin(values), std::end(values));
            }
            groups.clear();
        };
        // Each field's packing in the row before, kept by a field that repeats it.
        std::array<PackedValues::Value, kReadFields> before;
        const auto packed = [&](const RowReader &reader, int f) {
            if (!reader.repeated(size_t(f))) {
                before[size_t(f)] = packField(reader, size_t(f), m_values);
            }
            return before[size_t(f)];
        };
        q->next();
        RowReader reader(c.dialect(), *q, std::move(columns));
        for (bool more = reader.more(); more; more = reader.next()) {
            reader.read();
            bool sameLine = !groups.empty();
            for (int f = AtMaterial; sameLine && f < AtKind; ++f) {
                sameLine = reader.repeated(size_t(f))
                           || compareValues(reader.value(size_t(f)), line[size_t(f)]) == 0;
            }
            if (!sameLine) {
                keep();
                for (int f = AtMaterial; f < AtKind; ++f) {
                    line[size_t(f)] = reader.value(size_t(f));
                }
            }
            Group &g = groups.emplace_back();
            g.key = {byMaterial ? packed(reader, AtKind) : none,
                     packed(reader, AtProduct),
                     packed(reader, AtExport),
                     packed(reader, AtExportType),
                     packed(reader, AtExportOffice),
                     packed(reader, AtExportYear),
                     packed(reader, AtRegistered),
                     packed(reader, AtDone)};
            // The days left out: equal keys still hash alike, and a day made a number is slow.
            g.hash = qHashMulti(size_t(0), byMaterial ? hashOf(reader, AtKind) : hashOf(QVariant()));
            for (const int f : {AtProduct, AtExport, AtExportType, AtExportOffice, AtExportYear}) {
                g.hash = qHashMulti(g.hash, hashOf(reader, size_t(f)));
            }
            g.order = packed(reader, AtOrder);
            g.quantity = packed(reader, AtQuantity);
            g.norm = packed(reader, AtNorm);
            g.stock = packed(reader, AtStock);
            add(g.used, numberOf(reader, AtUsed));
            add(g.unusedIn, numberOf(reader, AtUnusedIn));
            g.stockOf = packed(reader, AtStockOf);
            if (m_reexportScan) {
                m_reexportScan->add(reader.value(AtMaterial), reader.value(AtNumber), reader.value(AtNote),
                                    !reader.value(AtProduct).isNull(), reader.value(AtStock));
            }
        }
        keep();
        if (const QSqlError failure = reader.error(); failure.isValid()) {
            c.recordError(failure, sql);
            throw c.lastError(QStringLiteral("ETLNPLSD"));
        }
        // The whole numbers read before a column widened are reals too.
        for (const int i : reader.typing().widened()) {
            const int f = slotOf[size_t(i)];
            if (f < 0) {
                continue;
            }
            for (Exports &exports : m_exports) {
                for (size_t v = size_t(f); v < exports.values.size(); v += kExportFieldCount) {
                    PackedValues::widen(exports.values[v]);
                }
            }
        }
    }

    // A raw material's "name/code", made once for the run of its lines: a text shared is packed
    // without being looked up.
    const QString &materialText(const QVariant &code)
    {
        const QString c = code.toString();
        if (!m_materialText || m_materialText->first != c) {
            m_materialText.emplace(c, m_names.materials.name(c) + QLatin1Char('/')
                                          + Tcvn3::toUnicode(text(code)));
        }
        return m_materialText->second;
    }

    // A product's "name/code", made once for each product.
    const QString &productText(const QString &code)
    {
        auto found = m_productTexts.constFind(code);
        return found != m_productTexts.constEnd()
                   ? *found
                   : *m_productTexts.insert(code, m_names.product(code) + QLatin1Char('/')
                                                      + Tcvn3::toUnicode(code));
    }

    void put(int row, const char *column, const QVariant &value, bool unicode = false)
    {
        if (!value.isNull()) {
            // The report's own capital letters, read without a case conversion for each cell.
            int number = 0;
            for (const char *c = column; *c; ++c) {
                number = number * 26 + (*c - 'A' + 1);
            }
            m_plan.put(row, number, value).unicode = unicode;
        }
    }

    QString exportLabel(const ExportRow &e)
    {
        const QString type = m_names.type(e.value(ExportField::Type));
        return declarationLabel(e.value(ExportField::Number), type, e.value(ExportField::Registered));
    }

    void exportCells(int row, const ExportRow &e)
    {
        const QString product = e.value(ExportField::Product).toString();
        if (!product.isEmpty()) {
            put(row, "H", productText(product), true);
            if (!e.isNull(ExportField::Type)) {
                put(row, "I", exportLabel(e).trimmed());
            }
            put(row, "J", ThanhLyBCTT59::Cells::day(dateValue(e.value(ExportField::Done))));
            put(row, "K", numberValue(e.value(ExportField::Quantity)));
            put(row, "L", m_names.productUnit(product));
            put(row, "M", numberValue(e.value(ExportField::Norm)));
            put(row, "N", numberValue(e.value(ExportField::Used)));
        } else {
            if (!e.isNull(ExportField::Number)) {
                put(row, "O", exportLabel(e).trimmed());
            }
            put(row, "P", numberValue(e.value(ExportField::Used)));
        }
        put(row, "Q", numberValue(e.value(lineStock(e) ? ExportField::LineStock : ExportField::Stock)));
    }

    // Whether the export row stands for stock rows of lines no export used: it shows their
    // stock, not the running one.
    static bool lineStock(const ExportRow &e) { return !e.isNull(ExportField::LineStock); }

    // A line with its exports, the first beside it; a line none drew on keeps its own row.
    void lineRows(const SourceRow &line, const QString &key)
    {
        const QVariant code = line.value(QStringLiteral("MA_NPL"));
        m_plan.put(m_r, "A", m_n);
        put(m_r, "B", materialText(code), true);
        put(m_r, "C",
            declarationLabel(line.value(QStringLiteral("SOTKN")),
                             m_names.type(line.value(QStringLiteral("MA_LHN"))),
                             line.value(QStringLiteral("NGAY_DKN")))
                .trimmed());
        put(m_r, "D", ThanhLyBCTT59::Cells::day(dateValue(line.value(QStringLiteral("NGAY_THN")))));
        m_plan.put(m_r, "E", m_names.inspected(line));
        put(m_r, "F", numberValue(line.value(QStringLiteral("NHAP"))));
        put(m_r, "G", m_names.materials.unit(code.toString()));
        int k = m_r;
        m_runningLeftOut = 0;
        if (looksUp(line)) {
            const auto found = m_exports.find(key);
            const std::vector<PackedValues::Value> &values = found->values;
            for (size_t v = 0; v < values.size(); v += kExportFieldCount) {
                const ExportRow e{m_values, values.data() + v};
                exportCells(k, e);
                ++k;
                m_runningLeftOut
                    = lineStock(e) ? e.number(ExportField::Stock) - e.number(ExportField::LineStock) : 0;
            }
            if (--found->uses == 0) {
                m_exports.erase(found);
            }
        }
        m_r = std::max(k, m_r + 1);
        ++m_n;
    }

    void total(const SourceRow &lastLine)
    {
        const QVariant code = lastLine.value(QStringLiteral("MA_NPL"));
        const int t = m_r;
        m_plan.merge(t, columnNumber(QStringLiteral("B")), t, columnNumber(QStringLiteral("E")));
        Cell &label = m_plan.put(t, "B", QString(Tcvn3::toUnicode(kTotal) + materialText(code)));
        label.unicode = true;
        label.bold = true;
        label.horizontal = Align::Right;
        m_plan.formula(t, "F", QStringLiteral("=SUM(F%1:F%2)").arg(m_g).arg(t - 1)).bold = true;
        if (m_order == Order::Settlement) {
            if (!m_reexported) {
                m_reexported
                    = m_reexportScan ? m_reexportScan->byMaterial() : luongTonTXByMaterial(m_dossier);
                m_heldBack.emplace(m_dossier);
            }
            // The stock of the row above, then the stock the rows do not run on: the declarations
            // only re-exported and the quantities held back.
            const double outside
                = m_runningLeftOut + m_reexported->value(code.toString())
                  + m_heldBack->outside(code.toString(),
                                        declarationKey(lastLine.value(QStringLiteral("SOTKN")),
                                                       lastLine.value(QStringLiteral("MA_LHN")),
                                                       lastLine.value(QStringLiteral("NAMDKN")),
                                                       lastLine.value(QStringLiteral("MA_HQ")), code));
            m_plan
                .formula(t, "Q", QStringLiteral("=Q%1+%2").arg(t - 1).arg(QString::number(outside, 'g', 15)))
                .bold
                = true;
        } else if (m_runningLeftOut != 0) {
            m_plan
                .formula(t, "Q",
                         QStringLiteral("=Q%1+%2").arg(t - 1).arg(QString::number(m_runningLeftOut, 'g', 15)))
                .bold
                = true;
        } else {
            m_plan.formula(t, "Q", QStringLiteral("=Q%1").arg(t - 1)).bold = true;
        }
        m_plan.formula(t, "R", QStringLiteral("=Q%1").arg(t)).bold = true;
        ++m_r;
        // The total takes a number it does not show.
        ++m_n;
        m_g = m_r;
        if (m_r > rowLimit()) {
            m_plan.setRow(m_r);
            m_plan.newSheet();
            m_r = m_plan.row();
            m_g = m_r;
            m_n = 1;
        }
    }

    DossierKey m_dossier;
    const SourceRows &m_lines;
    const Part &m_part;
    Order m_order;
    bool m_withoutNegative;
    Names m_names;
    std::optional<ReexportedStock> m_reexportScan;
    std::optional<QHash<QString, double>> m_reexported;
    std::optional<HeldBack> m_heldBack;
    // The exports of each line key, kExportFieldCount values a row, and how many lines to plan
    // still look them up.
    struct Exports
    {
        int uses = 0;
        std::vector<PackedValues::Value> values;
    };
    QHash<QString, Exports> m_exports;
    // Each line's key in m_exports as countUses() made it (empty for a line that looks up none).
    std::vector<QString> m_lineKeys;
    PackedValues m_values;
    // The running stock above what the last line's last row shows, which its raw material's
    // total takes in as that row's running stock did.
    double m_runningLeftOut = 0;
    std::optional<std::pair<QString, QString>> m_materialText;
    QHash<QString, QString> m_productTexts;
    Plan m_plan{kFirstRow, kFirstRow};
    int m_r = kFirstRow;
    int m_g = kFirstRow;
    int m_n = 1;
};

} // namespace

MaterialNames::MaterialNames(const DossierKey &dossier, const QString &table)
{
    // The table is one of the program's own result tables.
    const SourceRows rows = rowsOf(
        QStringLiteral("SELECT N.MA_NPL, N.TEN_NPL1, N.Ten_NPL, D.TEN_DVT FROM SNPL N LEFT JOIN SDVT D "
                       "ON D.MA_DVT = N.MA_DVT WHERE N.MA_DV = ? AND N.MA_HQ = ? AND N.MA_NPL IN "
                       "(SELECT MA_NPL FROM ")
            + table + QStringLiteral(" WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ?)"),
        QVariantList{dossier.enterprise, dossier.office} + batchKey(dossier));
    add(rows);
}

MaterialNames::MaterialNames(const DossierKey &dossier, const SourceRows &rows)
    : MaterialNames(dossier, ReportSheet::distinctTexts(rows, QStringLiteral("MA_NPL")))
{}

MaterialNames::MaterialNames(const DossierKey &dossier, const QVariantList &codes)
{
    // Bound in slices, well below what either database takes in one statement.
    constexpr qsizetype kSlice = 500;
    for (qsizetype first = 0; first < codes.size(); first += kSlice) {
        const QVariantList slice = codes.mid(first, kSlice);
        add(rowsOf(QStringLiteral("SELECT N.MA_NPL, N.TEN_NPL1, N.Ten_NPL, D.TEN_DVT FROM SNPL N LEFT JOIN "
                                  "SDVT D ON D.MA_DVT = N.MA_DVT WHERE N.MA_DV = ? AND N.MA_HQ = ? AND "
                                  "N.MA_NPL IN (")
                       + QStringList(slice.size(), QStringLiteral("?")).join(QLatin1Char(','))
                       + QLatin1Char(')'),
                   QVariantList{dossier.enterprise, dossier.office} + slice));
    }
}

void MaterialNames::add(const SourceRows &catalogue)
{
    for (const SourceRow &r : catalogue) {
        const QString code = r.value(QStringLiteral("MA_NPL")).toString();
        if (m_names.contains(code)) {
            continue;
        }
        m_names.insert(code, r.isNull(QStringLiteral("TEN_NPL1"))
                                 ? Tcvn3::toUnicode(r.value(QStringLiteral("Ten_NPL")).toString())
                                 : r.value(QStringLiteral("TEN_NPL1")).toString());
        m_units.insert(code, r.value(QStringLiteral("TEN_DVT")).toString());
    }
}

SourceRows bc18Lines(const DossierKey &dossier, const Part &part, Order order)
{
    const bool byMaterial = order == Order::Material;
    const QString number = byMaterial ? QStringLiteral("STT_NPL") : QStringLiteral("STT");
    const QString kind = byMaterial ? QStringLiteral("LOAI, ") : QString();
    QString sql
        = QStringLiteral("SELECT * FROM (SELECT MAX(STT) AS STT, %1MA_NPL, SOTKN, MA_LHN, MA_HQ, NAMDKN, "
                         "NGAY_DKN, NGAY_THN, SUM(NHAP) AS NHAP FROM (SELECT MAX(%2) AS STT, %1MA_NPL, "
                         "MA_PHU, SOTKN, MA_LHN, MA_HQ, NAMDKN, NGAY_DKN, NGAY_THN, MAX(NHAP) AS NHAP FROM "
                         "ETLNPLSD WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ?%3 GROUP BY %1MA_NPL, MA_PHU, "
                         "SOTKN, MA_LHN, MA_HQ, NAMDKN, NGAY_DKN, NGAY_THN) A GROUP BY %1MA_NPL, SOTKN, "
                         "MA_LHN, MA_HQ, NAMDKN, NGAY_DKN, NGAY_THN")
              .arg(kind, number,
                   // A part's raw materials alone: a line of the part has a row of its number,
                   // and every row of the raw material is read, so its sums stay whole.
                   part ? QStringLiteral(
                              " AND (MA_NPL IN (SELECT MA_NPL FROM ETLNPLSD WHERE LAN_TL = ? "
                              "AND MA_DV = ? AND MA_HQ = ? AND %1 >= ? AND %1 <= ?) OR MA_NPL IS NULL)")
                              .arg(number)
                        : QString());
    QVariantList params = batchKey(dossier);
    if (part) {
        params << batchKey(dossier) << part->from << part->to;
        sql += QStringLiteral(" HAVING MAX(STT) >= ? AND MAX(STT) <= ?");
        params << part->from << part->to;
    }
    // Lines without a number come first, on every database.
    sql += byMaterial ? QStringLiteral(") L ORDER BY CASE WHEN STT IS NULL THEN 0 ELSE 1 END, STT, MA_NPL, "
                                       "SOTKN, MA_LHN, NAMDKN, LOAI")
                      : QStringLiteral(") L ORDER BY MA_NPL, STT, SOTKN, MA_LHN, NAMDKN");
    return rowsOf(sql, params);
}

Plan planBC18(const DossierKey &dossier, const SourceRows &lines, const Part &part, Order order,
              bool withoutNegative)
{
    return Report(dossier, lines, part, order, withoutNegative).plan();
}

void markKinds(const DossierKey &dossier)
{
    Connection &c = gConn();
    Transaction transaction(c);
    // One pass over the batch: every unmarked row is written once. A row without a note is a use
    // like any other.
    if (!c.execute(QStringLiteral("UPDATE ETLNPLSD SET LOAI = CASE WHEN GHI_CHU = ? THEN ? ELSE ? END "
                                  "WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ? AND LOAI IS NULL"),
                   QVariantList{kReexport, kReexport, QStringLiteral("SX")} + batchKey(dossier))
        || !transaction.commit()) {
        throw c.lastError(QStringLiteral("ETLNPLSD"));
    }
}

} // namespace Plans

namespace {

SettlementReport::Form form18(const char *operation)
{
    SettlementReport::Form form;
    form.module = QStringLiteral("ThanhLyE_BC");
    form.operation = QLatin1String(operation);
    form.templateName = QStringLiteral("BCTT79_18.xls");
    form.header
        = {{QStringLiteral("A6"), QStringLiteral("(MaDN)"), SettlementReport::HeaderValue::EnterpriseCode},
           {QStringLiteral("A5"), QStringLiteral("(TenDN)"), SettlementReport::HeaderValue::EnterpriseName},
           {QStringLiteral("I5"), {}, SettlementReport::HeaderValue::EnterpriseAddress}};
    form.firstRow = 13;
    form.lastColumn = QStringLiteral("S");
    form.leftFooter = QStringLiteral("B%1:D%1");
    form.rightFooter = QStringLiteral("K%1:O%1");
    form.preview = false;
    return form;
}

Outcome write18(const char *operation, Plans::Order order, const DossierKey &dossier, qint32 id,
                bool withoutNegative)
{
    SettlementReport::Form form = form18(operation);
    const auto part = std::make_shared<Plans::Part>();
    form.mainRows = [part, id, order](const DossierKey &dossier) {
        if (id > 0) {
            *part = PagedPlan::partOf(id, dossier);
        }
        if (order == Plans::Order::Material) {
            Plans::markKinds(dossier);
        }
        return Plans::bc18Lines(dossier, *part, order);
    };
    return SettlementReport::write(
        form, dossier, [part, order, withoutNegative](const SettlementReport::Source &s) {
            return Plans::planBC18(s.dossier, s.main, *part, order, withoutNegative);
        });
}

} // namespace

Outcome InBCTT79_18_E1(const DossierKey &dossier, qint32 ID, bool KhongInLuongAm)
{
    return write18("InBCTT79_18_E1", Plans::Order::Settlement, dossier, ID, KhongInLuongAm);
}

Outcome InBCTT79_18_E1_NPL(const DossierKey &dossier, qint32 ID, bool KhongInLuongAm)
{
    return write18("InBCTT79_18_E1_NPL", Plans::Order::Material, dossier, ID, KhongInLuongAm);
}

} // namespace ThanhLyE_BC
