#include "TestRegistry.h"

#include "reports/frame/KeptCells.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

using ReportSheet::KeptCells;
using ReportSheet::PackedValues;
using ReportSheet::SourceRow;

namespace KeptCellsCases {

// A row of the fields NUMBER and DAY: packed in the store given, or kept as values (no store).
struct Row
{
    int store = 0; // -1: kept as values
    QVariant number;
    QVariant day;
};

const SourceRow::Names &names()
{
    static const SourceRow::Names n{{QStringLiteral("NUMBER"), 0}, {QStringLiteral("DAY"), 1}};
    return n;
}

// What the report would make of the row: the very text the cache must give back.
QString made(const SourceRow &row)
{
    return row.valueAt(0).toString() + QLatin1Char('|') + QString::fromLatin1(row.valueAt(0).typeName())
           + QLatin1Char('|') + row.valueAt(1).toString();
}

} // namespace KeptCellsCases

using KeptCellsCases::made;
using KeptCellsCases::names;
using KeptRow = KeptCellsCases::Row;

/// Texts and days made of a row's few fields, kept by the fields' packed values.
class KeptCellsTest : public QObject
{
    Q_OBJECT

private slots:
    void asMade_data()
    {
        QTest::addColumn<QList<KeptRow>>("rows");
        QTest::addColumn<int>("makes");
        const QDate d(2026, 3, 1);
        const QDateTime moment(d, QTime(8, 30), QTimeZone::utc());
        QTest::newRow("one export twice") << QList<KeptRow>{{0, 101, d}, {0, 101, d}} << 1;
        QTest::newRow("another day") << QList<KeptRow>{{0, 101, d}, {0, 101, d.addDays(1)}, {0, 101, d}} << 2;
        QTest::newRow("another number") << QList<KeptRow>{{0, 101, d}, {0, 102, d}, {0, 101, d}} << 2;
        QTest::newRow("a whole number and the same real")
            << QList<KeptRow>{{0, 101, d}, {0, 101.0, d}, {0, 101, d}} << 2;
        QTest::newRow("a Null day") << QList<KeptRow>{{0, 101, QVariant(QMetaType::fromType<QDate>())},
                                                  {0, 101, QVariant(QMetaType::fromType<QDate>())},
                                                  {0, 101, d}}
                                    << 2;
        QTest::newRow("one moment read twice") << QList<KeptRow>{{0, 101, moment}, {0, 101, moment}} << 1;
        QTest::newRow("another result's store") << QList<KeptRow>{{0, 101, d}, {1, 101, d}, {1, 101, d}} << 2;
        QTest::newRow("rows kept as values") << QList<KeptRow>{{-1, 101, d}, {-1, 101, d}} << 2;
        QTest::newRow("a text number") << QList<KeptRow>{{0, QStringLiteral("101"), d}, {0, QStringLiteral("101"), d}}
                                       << 1;
    }

    // Each row gets what making it gives, and is made only when its values were not met: two
    // exports told apart are both kept.
    void asMade()
    {
        QFETCH(const QList<KeptRow>, rows);
        QFETCH(const int, makes);
        const std::array<std::shared_ptr<PackedValues>, 2> stores{std::make_shared<PackedValues>(),
                                                                  std::make_shared<PackedValues>()};
        KeptCells<2> kept;
        int calls = 0;
        for (const KeptRow &r : rows) {
            const SourceRow row = r.store < 0 ? SourceRow(names(), QVariantList{r.number, r.day})
                                              : SourceRow(names(), stores[size_t(r.store)],
                                                          {stores[size_t(r.store)]->pack(r.number),
                                                           stores[size_t(r.store)]->pack(r.day)});
            const auto &shown = kept.of(row, {0, 1}, [&] {
                ++calls;
                return ReportSheet::TextAndDay{made(row), row.valueAt(1)};
            });
            QCOMPARE(shown.text, made(row));
            QCOMPARE(shown.day, row.valueAt(1));
        }
        QCOMPARE(calls, makes);
    }

    // A field the row lacks is made every time; a year of exports, more than the places kept,
    // meets other exports in its places and still gives each row its own text.
    void placesShared()
    {
        const auto store = std::make_shared<PackedValues>();
        KeptCells<2> kept;
        int calls = 0;
        const auto make = [&](const SourceRow &row) {
            ++calls;
            return ReportSheet::TextAndDay{made(row), row.valueAt(1)};
        };
        const SourceRow lacking(names(), store, {store->pack(7), store->pack(QDate(2026, 1, 2))});
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(kept.of(lacking, {0, -1}, [&] { return make(lacking); }).text, made(lacking));
        }
        QCOMPARE(calls, 2);
        calls = 0;
        const QDate day(2026, 1, 1);
        constexpr int kExports = 50000;
        for (int round = 0; round < 2; ++round) {
            for (int n = 0; n < kExports; ++n) {
                const SourceRow row(names(), store, {store->pack(n), store->pack(day.addDays(n % 300))});
                QCOMPARE(kept.of(row, {0, 1}, [&] { return make(row); }).text, made(row));
            }
        }
        QVERIFY(calls < 2 * kExports);
    }
};

PARV_TEST(KeptCellsTest)
#include "tst_keptcells.moc"
