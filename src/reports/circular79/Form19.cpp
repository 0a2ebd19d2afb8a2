// Forms 19 and 19A: their look-ups and selections read once per run, the writers and the
// planners.
#include "Form19.h"

#include "common/NameLookups.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/RowReader.h"
#include "reports/frame/Tt59Cells.h"
#include "settlement/dossier/DossierCommands.h"

#include <QSet>
#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <climits>

#include <memory>
#include <optional>

namespace Form19 {

using namespace ReportSheet;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::Outcome;
using SettlementReport::WhenEmpty;

namespace {

constexpr int kFirstRow = 10;
constexpr int kLeastLastRow = 37;

const QStringList kLineKeys{QStringLiteral("SOTKN"), QStringLiteral("MA_LHN"), QStringLiteral("NAMDKN"),
                            QStringLiteral("MA_NPL")};

// Read forward and packed as read: a recordset of a year's look-up rows took many times their room
// and its time.
SourceRows rowsOf(const QString &sql, const QVariantList &params)
{
    return readRows(gConn(), sql, params);
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

// A declaration's number, type, year and office with a raw material, each part kept as its own
// value: the look-ups are asked once a line of a year, so no text is made of them.
struct MaterialKey
{
    qint64 sotk = 0;
    qint64 year = 0;
    QString type;
    QString office;
    QString material;

    bool operator==(const MaterialKey &) const = default;
};

size_t qHash(const MaterialKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.sotk, key.year, key.type, key.office, key.material);
}

MaterialKey materialKey(const QVariant &sotk, const QVariant &type, const QVariant &year,
                        const QVariant &office, const QVariant &material)
{
    return {sotk.toLongLong(), year.toLongLong(), text(type), text(office), text(material)};
}

// The opening of each line from the first of its result rows as `rows` give them, NHAP by
// SOTKN, MA_LHN, NAMDKN, the office column `office` and MA_NPL. With `id`, of two rows of one
// line the lower id is first.
QHash<MaterialKey, QVariant> firstLines(const SourceRows &rows, const QString &office, const QString &id = {})
{
    QHash<MaterialKey, QVariant> known;
    QHash<MaterialKey, qint64> ids;
    known.reserve(rows.size());
    for (const SourceRow &r : rows) {
        const MaterialKey key = materialKey(
            r.value(QStringLiteral("SOTKN")), r.value(QStringLiteral("MA_LHN")),
            r.value(QStringLiteral("NAMDKN")), r.value(office), r.value(QStringLiteral("MA_NPL")));
        if (!id.isEmpty()) {
            const qint64 own = r.value(id).toLongLong();
            auto seen = ids.find(key);
            if (seen != ids.end() && *seen <= own) {
                continue;
            }
            ids.insert(key, own);
        }
        const QVariant nhap = numberValue(r.value(QStringLiteral("NHAP")));
        // A line without its quantity opens at 0.
        known.insert(key, nhap.isNull() ? QVariant(0.0) : nhap);
    }
    return known;
}

// NHAP of the first re-export line (by STT) of each import declaration, office and raw material
// of the batch: the opening quantity the re-export lines show in F.
QHash<MaterialKey, QVariant> reexportOpenings(const DossierKey &dossier)
{
    return firstLines(
        rowsOf(
            QStringLiteral("SELECT SOTKN, MA_LHN, NAMDKN, MA_HQN, MA_NPL, NHAP FROM (SELECT SOTKN, MA_LHN, "
                           "NAMDKN, MA_HQN, MA_NPL, NHAP, ROW_NUMBER() OVER (PARTITION BY SOTKN, MA_LHN, "
                           "NAMDKN, MA_HQN, MA_NPL ORDER BY STT, DTLNPLTXID) AS N FROM DTLNPLTX WHERE "
                           "MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?) R WHERE R.N = 1"),
            {dossier.enterprise, dossier.office, dossier.number}),
        QStringLiteral("MA_HQN"));
}

// NHAP of the first allocation line (by STT) of each import declaration and raw material of the
// batch: the opening quantity the use lines show in F. Of the declarations numbered `numbers`
// alone (a part's) when there are any.
QHash<MaterialKey, QVariant> useOpenings(const DossierKey &dossier, const QVariantList &numbers)
{
    const QVariantList batch{dossier.enterprise, dossier.office, dossier.number};
    QVariantList params = batch;
    QString only;
    if (!numbers.isEmpty()) {
        only = QStringLiteral(" AND SOTKN IN (")
               + QStringList(numbers.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
        params += numbers;
    }
    // Each line's first STT from the batch's index, then those rows alone: a window over every
    // allocation row sorted the whole batch (on PostgreSQL on disk). The engine numbers every
    // row, so the first STT is the first row.
    return firstLines(
        rowsOf(
            QStringLiteral(
                "SELECT D.SOTKN, D.MA_LHN, D.NAMDKN, D.MA_HQ, D.MA_NPL, D.NHAP, D.DTLNPLSDID FROM (SELECT "
                "SOTKN, MA_LHN, NAMDKN, MA_NPL, MIN(STT) AS STT FROM DTLNPLSD WHERE MA_DV = ? AND MA_HQ = ? "
                "AND LAN_TL = ?%1 GROUP BY SOTKN, MA_LHN, NAMDKN, MA_NPL) F CROSS JOIN DTLNPLSD D "
                "WHERE D.MA_DV = ? AND D.MA_HQ = ? AND D.LAN_TL = ? AND D.SOTKN = F.SOTKN "
                "AND D.MA_LHN = F.MA_LHN AND D.NAMDKN = F.NAMDKN AND D.MA_NPL = F.MA_NPL AND D.STT = F.STT")
                .arg(only),
            params + batch),
        QStringLiteral("MA_HQ"), QStringLiteral("DTLNPLSDID"));
}

// An import declaration and raw material as the sub-reports' parameters take them: the number
// (32 bits) and year (16 bits) whole, the type and raw material as their texts.
struct UseKey
{
    qint32 sotk = 0;
    qint16 year = 0;
    QString type;
    QString material;

    bool operator==(const UseKey &) const = default;
};

size_t qHash(const UseKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.sotk, key.year, key.type, key.material);
}

// The key of values as they were read; none for a Null or a value of another kind or range,
// which only the procedure's own conversions match.
std::optional<UseKey> useKey(const QVariant &sotk, const QVariant &type, const QVariant &year,
                             const QVariant &material)
{
    const auto whole = [](const QVariant &v, qint64 most, qint64 &n) {
        if (v.isNull() || (v.typeId() != QMetaType::LongLong && v.typeId() != QMetaType::Int)) {
            return false;
        }
        n = v.toLongLong();
        return n <= most && n >= -most - 1;
    };
    const auto isText = [](const QVariant &v) { return !v.isNull() && v.typeId() == QMetaType::QString; };
    qint64 number = 0;
    qint64 y = 0;
    if (!whole(sotk, INT_MAX, number) || !whole(year, SHRT_MAX, y) || !isText(type) || !isText(material)) {
        return std::nullopt;
    }
    return UseKey{qint32(number), qint16(y), type.toString(), material.toString()};
}

// Whether two values of one field fall in one group of the statement: both Null, or equal.
bool sameGroup(const QVariant &a, const QVariant &b)
{
    return a.isNull() == b.isNull() && (a.isNull() || a == b);
}

// Rows served between two returns of the freed memory to the system.
constexpr size_t kGiveBackBytes = size_t(32) << 20;

// The whole report's export rows by import declaration and raw material, packed as read, each
// key's let go once served.
struct UseRows
{
    // A key's rows, and while they are read the place of its first row by STT and id.
    struct Group
    {
        std::vector<PackedValues::Value> rows;
        qint32 opening = -1;
    };

    SourceRow::Names names;
    std::shared_ptr<PackedValues> values = std::make_shared<PackedValues>();
    QHash<UseKey, Group> buckets;
    /// The hashes of the keys served: a key asked again, or one sharing its hash with one
    /// served, asks the procedure, which gives that key's own rows all the same.
    QSet<size_t> served;
    size_t servedBytes = 0;

    bool take(const SourceRow &row, const Fields &fields, SourceRows &rows)
    {
        using namespace ThanhLyBCTT59::Cells::KeyFields;
        const std::optional<UseKey> key = useKey(fields.value(row, SOTKN), fields.value(row, MA_LHN),
                                                 fields.value(row, NAMDKN), fields.value(row, MA_NPL));
        const size_t hash = key ? qHash(*key) : 0;
        if (!key || served.contains(hash)) {
            return false;
        }
        auto bucket = buckets.find(*key);
        if (bucket == buckets.end()) {
            return true;
        }
        const size_t width = size_t(names.size());
        const std::vector<PackedValues::Value> &kept = bucket->rows;
        rows.reserve(qsizetype(kept.size() / width));
        for (size_t at = 0; at < kept.size(); at += width) {
            rows.append(SourceRow(
                names, values,
                SourceRow::Packed(kept.cbegin() + qsizetype(at), kept.cbegin() + qsizetype(at + width))));
        }
        servedBytes += kept.capacity() * sizeof(PackedValues::Value);
        served.insert(hash);
        buckets.erase(bucket);
        // Read for every row at once and let go row by row: the memory goes back as it is
        // freed, or a year's allocation rows stay the report's beside its plan.
        if (servedBytes >= kGiveBackBytes) {
            servedBytes = 0;
            giveBackFreed();
        }
        return true;
    }
};

// The batch's allocation rows in one pass, for a whole report: the export rows of each import
// declaration and raw material as the variant's exportRows (BCTT79_19_SUB, BCTT79_19A_SUB)
// gives them, by STT, and the openings as useOpenings gives them. The sub-report reads nearly
// every allocation row, and the openings' own statement looked each line's first row up again.
void readUses(const DossierKey &dossier, const Variant &variant, UseRows &uses,
              QHash<MaterialKey, QVariant> &openings)
{
    // The sub-report's columns first, as it names them; then the keys, the order and the
    // opening, and whether the row is one of the sub-report's (a use, not a re-export's copy).
    // In the sub-report's order, which is the order the batch's rows were written in.
    const QString sql
        = QStringLiteral(
              "SELECT S.DGIA_TT / NULLIF(S.TYGIA_VND, 0) AS CIF, S.TYGIA_VND, S.SOTKX, S.MA_LHX, S.NAMDKX, "
              "S.NGAY_DKX, S.NGAY_THX AS Ngay_THX, S.LUONG_SD, S.TON, S.TS_XNK, S.MA_HQX AS MAHQ_INPUT, S.")
          + variant.exportTax + QStringLiteral(", S.") + variant.taxDue
          + QStringLiteral(
              ", S.SOTKN, S.MA_LHN, S.NAMDKN, S.MA_NPL, S.MA_HQ, S.STT, S.DTLNPLSDID, S.NHAP, CASE WHEN "
              "S.SOTKX IS NOT NULL AND COALESCE(S.GHI_CHU, '') <> ? THEN 1 ELSE 0 END AS USED "
              "FROM DTLNPLSD S WHERE S.MA_DV = ? AND S.LAN_TL = ? AND S.MA_HQ = ? ORDER BY S.MA_NPL, S.STT");
    constexpr size_t kWidth = 13;
    enum : size_t { Sotk = kWidth, Type, Year, Material, Office, Stt, Id, Nhap, Used };
    constexpr std::array<size_t, 4> kKey{Sotk, Type, Year, Material};
    using Group = UseRows::Group;
    QHash<UseKey, Group> &groups = uses.buckets;
    // Each key's first row by STT and id: the openings' statement takes the lowest STT of each
    // key, then of its rows the lowest id.
    struct Opening
    {
        qint64 stt = 0;
        qint64 id = 0;
        QVariant nhap;
    };
    std::vector<Opening> firsts;
    // The batch's office, the rows' one.
    QVariant office;
    // The rows come mostly a key at a time: the group of the row before, until the key changes.
    std::array<QVariant, 4> before;
    Group *group = nullptr;
    bool keyed = false;
    // A key not held as typed values (a text number, a number past its range) is for the
    // statement's own comparisons alone: the openings are then asked of it.
    bool untyped = false;
    bool padded = false;
    std::array<PackedValues::Value, kWidth> packed{};
    bool packedBefore = false;
    const RowsTyping typing = eachRow(
        gConn(), sql, {QStringLiteral("TX"), dossier.enterprise, dossier.number, dossier.office},
        QStringLiteral("Reading the rows of %1").arg(variant.exportRows),
        [&](const RowReader &r) {
            bool same = keyed;
            for (size_t k = 0; k < kKey.size() && same; ++k) {
                same = r.repeated(kKey[k]) || sameGroup(r.value(kKey[k]), before[k]);
            }
            if (!same) {
                for (size_t k = 0; k < kKey.size(); ++k) {
                    before[k] = r.value(kKey[k]);
                }
                keyed = true;
                const std::optional<UseKey> key = useKey(before[0], before[1], before[2], before[3]);
                // The openings' statement joins on the keys: a row with a Null among them opens no
                // line.
                const bool none = std::any_of(before.cbegin(), before.cend(),
                                              [](const QVariant &v) { return v.isNull(); });
                untyped = untyped || (!key && !none);
                padded = padded
                         || (key
                             && (key->type.size() != key->type.trimmed().size()
                                 || key->material.size() != key->material.trimmed().size()));
                group = key ? &groups[*key] : nullptr;
            }
            if (!group) {
                packedBefore = false;
                return;
            }
            if (const QVariant &stt = r.value(Stt); !stt.isNull()) {
                const qint64 n = stt.toLongLong();
                const qint64 id = r.value(Id).toLongLong();
                if (group->opening < 0) {
                    group->opening = qint32(firsts.size());
                    firsts.push_back({n, id, r.value(Nhap)});
                    if (office.isNull()) {
                        office = r.value(Office);
                    }
                } else if (Opening &first = firsts[size_t(group->opening)];
                           n < first.stt || (n == first.stt && id < first.id)) {
                    first = {n, id, r.value(Nhap)};
                }
            }
            const bool used = r.value(Used).toInt() == 1;
            if (used) {
                for (size_t f = 0; f < kWidth; ++f) {
                    if (!packedBefore || !r.repeated(f)) {
                        packed[f] = packField(r, f, *uses.values);
                    }
                    group->rows.push_back(packed[f]);
                }
            }
            // Only the row just packed stands for the next one's repeats.
            packedBefore = used;
        },
        [&uses](const QSqlRecord &record) {
            for (int i = 0; i < int(kWidth); ++i) {
                uses.names.insert(record.fieldName(i).toUpper(), i);
            }
        });
    // The whole numbers read before a column turned real are reals too, as a recordset has them.
    std::vector<size_t> widened;
    bool nhapWidened = false;
    for (const int i : typing.widened) {
        if (size_t(i) < kWidth) {
            widened.push_back(size_t(i));
        }
        nhapWidened = nhapWidened || size_t(i) == Nhap;
    }
    // Of keys that are one line of the openings (texts alike but for their blanks), the lower id;
    // without blanks about a text each key is a line of its own.
    QHash<MaterialKey, qint64> ids;
    if (!untyped) {
        openings.reserve(groups.size());
    }
    for (auto g = groups.begin(); g != groups.end(); ++g) {
        Group &kept = g.value();
        if (kept.opening >= 0 && !untyped) {
            const Opening &first = firsts[size_t(kept.opening)];
            const UseKey &k = g.key();
            const MaterialKey line{k.sotk, k.year, k.type.trimmed(), text(office), k.material.trimmed()};
            auto seen = padded ? ids.find(line) : ids.end();
            if (seen == ids.end() || *seen > first.id) {
                if (padded) {
                    ids.insert(line, first.id);
                }
                QVariant nhap = numberValue(first.nhap);
                if (nhapWidened
                    && (nhap.typeId() == QMetaType::LongLong || nhap.typeId() == QMetaType::Int)) {
                    nhap = QVariant(nhap.toDouble());
                }
                // A line without its quantity opens at 0.
                openings.insert(line, nhap.isNull() ? QVariant(0.0) : nhap);
            }
        }
        // Kept as grown: made to fit, the rows were all copied once more beside their room.
        for (size_t at = 0; !widened.empty() && at < kept.rows.size(); at += kWidth) {
            for (const size_t f : widened) {
                PackedValues::widen(kept.rows[at + f]);
            }
        }
        kept.opening = -1;
    }
    firsts = {};
    if (untyped) {
        openings = useOpenings(dossier, {});
    }
}

// The actual export date of the enterprise's export declarations in their current version, the
// first row of each.
QHash<MaterialKey, QVariant> exportDates(const QString &enterprise)
{
    const SourceRows rows = rowsOf(
        QStringLiteral("SELECT SOTK, MA_LH, MA_HQ, NAMDK, NGAY_THUC_XN FROM DTOKHAIMD WHERE MA_DV = ? "
                       "AND (PhienBan_TK = ? OR PhienBan_TK IS NULL) ORDER BY _DToKhaiMDID"),
        {enterprise, QStringLiteral("CT")});
    QHash<MaterialKey, QVariant> known;
    for (const SourceRow &r : rows) {
        const MaterialKey key
            = materialKey(r.value(QStringLiteral("SOTK")), r.value(QStringLiteral("MA_LH")),
                          r.value(QStringLiteral("NAMDK")), r.value(QStringLiteral("MA_HQ")), {});
        if (!known.contains(key)) {
            known.insert(key, r.value(QStringLiteral("NGAY_THUC_XN")));
        }
    }
    return known;
}

// The tax left on each import declaration after the batch, as BC929_05_THUETK gives it one
// declaration at a time: the total, and the import duty below 1 shown as 0. A declaration the
// batch has no figure for shows none.
QHash<MaterialKey, QString> taxesLeft(const DossierKey &dossier, bool duty)
{
    const SourceRows rows = rowsOf(QStringLiteral("SELECT SOTK, MA_LH, NAMDK, THUE_TONG_TON, TON_XNK FROM "
                                                  "DTLNPLTH_TH WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?"),
                                   {dossier.enterprise, dossier.office, dossier.number});
    QHash<MaterialKey, QString> known;
    known.reserve(rows.size());
    for (const SourceRow &r : rows) {
        const QVariant figure
            = numberValue(r.value(duty ? QStringLiteral("TON_XNK") : QStringLiteral("THUE_TONG_TON")));
        if (figure.isNull()) {
            continue;
        }
        const double value = figure.toDouble();
        known.insert(materialKey(r.value(QStringLiteral("SOTK")), r.value(QStringLiteral("MA_LH")),
                                 r.value(QStringLiteral("NAMDK")), {}, {}),
                     QString::number(duty && value < 1 ? 0.0 : value, 'g', 15));
    }
    return known;
}

// The batch's selection; `batchUses` the whole report's main rows, which are the batch's use keys.
Selection selectionOf(const DossierKey &dossier, const SourceRows *batchUses);

Form baseForm(const Variant &variant)
{
    Form form;
    form.module = QStringLiteral("ThanhLyBCTT79_V2");
    form.operation = variant.operation;
    form.procedure = QStringLiteral("BCTT79_19_MAIN");
    form.templateName = QStringLiteral("BCTT194_17.xls");
    form.bookName = variant.bookName;
    form.header = {{QStringLiteral("B3"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName},
                   {QStringLiteral("B4"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode}};
    form.firstRow = kFirstRow;
    form.lastColumn = QStringLiteral("Q");
    form.leastLastRow = kLeastLastRow;
    form.rightFooter = QStringLiteral("I%1:L%1");
    form.preview = false;
    // The re-export passes make a report without use rows.
    form.whenEmpty = WhenEmpty::WriteAnyway;
    return form;
}

Outcome writeReport(const Variant &variant, const DossierKey &dossier, qint32 id)
{
    Form form = baseForm(variant);
    const auto part = std::make_shared<PagedPlan::Range>();
    if (id > 0) {
        form.mainRows = [part, id](const DossierKey &dossier) {
            *part = PagedPlan::partOf(id, dossier);
            return SettlementReport::batchRows(
                QStringLiteral("BCTT79_19_V2"), dossier,
                {{QStringLiteral("@STT1"), part->from}, {QStringLiteral("@STT2"), part->to}});
        };
        // A part's lines are those of its import declarations.
        form.scopeParameter = QStringLiteral("@SOTK");
        form.scopeField = QStringLiteral("SOTKN");
    }
    return SettlementReport::write(
        form, dossier, [&variant, part, id](const SettlementReport::Source &source) {
            QVariantList numbers;
            if (id > 0) {
                // A part's lines open from its own declarations.
                QSet<qint64> seen;
                for (const SourceRow &row : source.main) {
                    const QVariant number = row.value(QStringLiteral("SOTKN"));
                    if (!number.isNull() && !seen.contains(number.toLongLong())) {
                        seen.insert(number.toLongLong());
                        numbers.append(number);
                    }
                }
            }
            // A whole report of more rows than the frame asks one by one reads its export rows
            // with the openings at once.
            const bool wholeUses
                = id <= 0 && source.main.size() > SettlementReport::DetailReader::kCallsBeforeWhole;
            const Lookups lookups = Lookups::of(source.dossier, variant, numbers, wholeUses);
            return planReport(source, selectionOf(source.dossier, id > 0 ? nullptr : &source.main), lookups,
                              variant, part->number);
        });
}

} // namespace

Lookups Lookups::of(const DossierKey &dossier, const Variant &variant, const QVariantList &numbers,
                    bool wholeUses)
{
    struct Known
    {
        DossierKey dossier;
        const Variant *variant = nullptr;
        QVariantList numbers;
        std::optional<UseRows> uses;
        QHash<QString, QString> types;
        std::optional<QHash<MaterialKey, QVariant>> used;
        std::optional<QHash<MaterialKey, QVariant>> reexported;
        std::optional<QHash<MaterialKey, QVariant>> exports;
        std::optional<QHash<MaterialKey, QString>> taxes;
        // SOTKN, MA_LHN, NAMDKN and MA_NPL of the use lines and of the re-export lines.
        Fields useKeys{kLineKeys};
        Fields reexportKeys{kLineKeys};
        Fields taxKeys{kLineKeys};
    };
    const auto known = std::make_shared<Known>();
    known->dossier = dossier;
    known->variant = &variant;
    known->numbers = numbers;
    // The use openings and the export rows of a whole report come of one reading.
    const auto readUsed = [](Known &k) {
        k.uses.emplace();
        k.used.emplace();
        readUses(k.dossier, *k.variant, *k.uses, *k.used);
    };
    Lookups l;
    l.typeName = [known](const QVariant &type) {
        const QString code = text(type);
        auto found = known->types.constFind(code);
        return found != known->types.constEnd() ? *found : *known->types.insert(code, GetTenVTLHByMa(code));
    };
    l.opening = [known, wholeUses, readUsed](const SourceRow &row, const QVariant &office, bool reexport) {
        std::optional<QHash<MaterialKey, QVariant>> &map = reexport ? known->reexported : known->used;
        if (!map && !reexport && wholeUses) {
            readUsed(*known);
        } else if (!map) {
            map = reexport ? reexportOpenings(known->dossier) : useOpenings(known->dossier, known->numbers);
        }
        const Fields &f = reexport ? known->reexportKeys : known->useKeys;
        return map->value(
            materialKey(f.value(row, 0), f.value(row, 1), f.value(row, 2), office, f.value(row, 3)));
    };
    l.exportDate
        = [known](const QVariant &sotk, const QVariant &type, const QVariant &office, const QVariant &year) {
              if (!known->exports) {
                  known->exports = exportDates(known->dossier.enterprise);
              }
              return known->exports->value(materialKey(sotk, type, year, office, {}));
          };
    if (wholeUses) {
        l.exportRows = [known, readUsed](const SourceRow &row, const Fields &fields, SourceRows &rows) {
            if (!known->uses) {
                readUsed(*known);
            }
            return known->uses->take(row, fields, rows);
        };
    }
    const bool duty = variant.dutyLeft;
    l.taxLeft = [known, duty](const SourceRow &row) {
        if (!known->taxes) {
            known->taxes = taxesLeft(known->dossier, duty);
        }
        const Fields &f = known->taxKeys;
        return known->taxes->value(materialKey(f.value(row, 0), f.value(row, 1), f.value(row, 2), {}, {}));
    };
    return l;
}

Selection Selection::of(const SourceRows &rows)
{
    Selection s;
    for (const SourceRow &row : rows) {
        const bool material = row.number(QStringLiteral("USED_NPL")) != 0;
        const bool declaration = row.number(QStringLiteral("USED_TK")) != 0;
        if (!declaration) {
            (material ? s.usedElsewhere : s.onlyReexported).append(row);
        } else if (row.number(QStringLiteral("USED_TK_NPL")) == 0) {
            s.notUsedFrom[declarationKey(row)].append(row);
        }
    }
    return s;
}

Selection Selection::read(const DossierKey &dossier)
{
    return selectionOf(dossier, nullptr);
}

namespace {

Selection selectionOf(const DossierKey &dossier, const SourceRows *batchUses)
{
    const QVariantList key{dossier.enterprise, dossier.number, dossier.office};
    // What the batch used, read once and matched here: joined in the statement, the fresh
    // result tables could be planned as loops over one another. Consecutive rows of one
    // declaration share a totals line, so the rows come by declaration.
    // Used means the use rows the main rows list: the usage summary also holds the allocation's
    // copies of the re-exports (noted "TX") and the stock no export took, and a raw material only
    // re-exported would then count as used and its re-exports be written nowhere. The whole
    // report's main rows are those keys already, one row each: the allocation is not read again.
    const SourceRows used
        = batchUses
              ? *batchUses
              : rowsOf(QStringLiteral("SELECT DISTINCT SOTKN, MA_LHN, NAMDKN, MA_NPL FROM DTLNPLSD "
                                      "WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ? AND SOTKN IS NOT NULL "
                                      "AND SOTKX IS NOT NULL AND COALESCE(GHI_CHU, '') <> ?"),
                       key + QVariantList{QStringLiteral("TX")});
    QSet<QString> materials;
    QSet<MaterialKey> declarations;
    QSet<MaterialKey> declarationMaterials;
    const QVariant none;
    for (const SourceRow &u : used) {
        const QVariant sotk = u.value(QStringLiteral("SOTKN"));
        const QVariant type = u.value(QStringLiteral("MA_LHN"));
        const QVariant year = u.value(QStringLiteral("NAMDKN"));
        const QVariant material = u.value(QStringLiteral("MA_NPL"));
        materials.insert(text(material));
        declarations.insert(materialKey(sotk, type, year, none, none));
        declarationMaterials.insert(materialKey(sotk, type, year, none, material));
    }
    SourceRows rows
        = rowsOf(QStringLiteral(
                     "SELECT LAN_TL, MA_DV, MA_NPL, SOTKN, MA_LHN, MA_HQ, NAMDKN, MIN(NGAY_DKN) AS NGAY_DKN "
                     "FROM DTLNPLTX_TH WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ? "
                     "GROUP BY LAN_TL, MA_DV, MA_NPL, SOTKN, MA_LHN, MA_HQ, NAMDKN "
                     "ORDER BY NAMDKN, SOTKN, MA_LHN, MA_HQ, MA_NPL"),
                 key);
    for (SourceRow &row : rows) {
        const QVariant sotk = row.value(QStringLiteral("SOTKN"));
        const QVariant type = row.value(QStringLiteral("MA_LHN"));
        const QVariant year = row.value(QStringLiteral("NAMDKN"));
        const QVariant material = row.value(QStringLiteral("MA_NPL"));
        // A declaration without a number matches none.
        const bool numbered = !sotk.isNull();
        row.set(QStringLiteral("USED_NPL"), materials.contains(text(material)) ? 1 : 0);
        row.set(QStringLiteral("USED_TK"),
                numbered && declarations.contains(materialKey(sotk, type, year, none, none)) ? 1 : 0);
        row.set(QStringLiteral("USED_TK_NPL"),
                numbered && declarationMaterials.contains(materialKey(sotk, type, year, none, material)) ? 1
                                                                                                         : 0);
    }
    return Selection::of(rows);
}

} // namespace

PagedPlan::Planned InBCTT79_19_V2_KHOITAO(const DossierKey &dossier, int pages)
{
    return PagedPlan::build(kCode19, dossier, pages);
}

PagedPlan::Planned InBCTT79_19A_V2_KHOITAO(const DossierKey &dossier, int pages)
{
    return PagedPlan::build(kCode19A, dossier, pages);
}

Outcome InBCTT79_19_V2(const DossierKey &dossier, qint32 ID)
{
    return writeReport(form19(), dossier, ID);
}

Outcome InBCTT79_19A_V2(const DossierKey &dossier, qint32 ID)
{
    return writeReport(form19A(), dossier, ID);
}

} // namespace Form19
