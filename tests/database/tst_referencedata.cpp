#include "TestDatabase.h"
#include "TestRegistry.h"
#include "database/ReferenceData.h"
#include "platform/data/SqlDialect.h"

#include <QMap>
#include <QTest>

namespace {

QString tableOf(const ReferenceData::Catalogue &catalogue)
{
    return QString::fromLatin1(catalogue.table);
}

QStringList columnsOf(const ReferenceData::Catalogue &catalogue)
{
    QStringList names;
    for (const ReferenceData::Column &column : catalogue.columns) {
        names.append(QString::fromLatin1(column.name));
    }
    return names;
}

// Stored rows by code, each value as text (Null as the empty text, as the files write it).
QMap<QString, QStringList> storedRows(Connection &c, const ReferenceData::Catalogue &catalogue)
{
    QMap<QString, QStringList> rows;
    std::optional<QSqlQuery> q
        = c.select(QStringLiteral("SELECT ") + columnsOf(catalogue).join(QLatin1Char(','))
                   + QStringLiteral(" FROM ") + tableOf(catalogue));
    if (!q) {
        return rows;
    }
    while (q->next()) {
        QStringList values;
        for (qsizetype i = 0; i < catalogue.columns.size(); ++i) {
            const QVariant v = c.dialect().readColumn(*q, int(i));
            values.append(v.isNull() ? QString() : v.toString());
        }
        rows.insert(values.first(), values);
    }
    return rows;
}

const ReferenceData::Catalogue sample{"SAMPLE",
                                      {{"CODE"}, {"NAME"}, {"SHOWN", ReferenceData::ColumnType::Integer}}};

} // namespace

class tst_ReferenceData : public QObject
{
    Q_OBJECT

private slots:
    // The codes and texts other parts of the program rely on.
    void newDatabaseHoldsTheRowsTheProgramUses_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("codeColumn");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        struct Row
        {
            const char *name, *table, *codeColumn, *code, *column;
            QString expected;
        };
        const QList<Row> rows{
            {"country VN", "SNUOC", "MA_NUOC", "VN", "TEN_NUOC", QStringLiteral("VIET NAM")},
            {"country shown in pickers", "SNUOC", "MA_NUOC", "US", "HienThi", QStringLiteral("-1")},
            {"country with apostrophe", "SNUOC", "MA_NUOC", "CI", "TEN_NUOC",
             QStringLiteral("COTE D'IVOIRE")},
            {"currency VND", "SNGTE", "MA_NT", "VND", "TEN_NT", QStringLiteral("DONG")},
            {"currency USD", "SNGTE", "MA_NT", "USD", "TEN_NT", QStringLiteral("US DOLLAR")},
            {"import type NSX01", "SLHINHMD", "MA_LH", "NSX01", "Ten_VT", QStringLiteral("NSXXK")},
            {"export type XSX01", "SLHINHMD", "MA_LH", "XSX01", "Ten_VT", QStringLiteral("XSXXK")},
            {"type group", "SLHINHMD", "MA_LH", "NKD01", "Nhom_LH", QStringLiteral("KD")},
            {"type LH_ND", "SLHINHMD", "MA_LH", "XKD01", "LH_ND", QStringLiteral("0")},
            {"type name in TCVN3", "SLHINHMD", "MA_LH", "NKD01", "TEN_LH", QStringLiteral("NhËp kinh doanh")},
            {"unit name in TCVN3", "SDVT", "MA_DVT", "CHIEC", "TEN_DVT", QStringLiteral("ChiÕc")},
            {"transport of exports", "SPTVT", "MA_PTVT", "099", "TEN_PTVT", QStringLiteral("Kh¸c")},
            {"delivery CIF", "SDKGH", "MA_GH", "CIF", "MA_GH", QStringLiteral("CIF")},
            {"delivery FOB", "SDKGH", "MA_GH", "FOB", "MA_GH", QStringLiteral("FOB")},
            {"payment TTR", "SPTTT", "MA_PTTT", "TTR", "MA_PTTT", QStringLiteral("TTR")},
            {"payment LC", "SPTTT", "MA_PTTT", "LC", "MA_PTTT", QStringLiteral("LC")},
        };
        // Every declaration type a window or a report names by its code.
        for (const char *type : {"NKD01", "NDT01", "NGC01", "NTA01", "NTA02", "NSX05", "XKD01", "XDT01",
                                 "XGC01", "XGC05", "XGC06", "XTA01", "XTA02", "XSX05"}) {
            for (const auto &[kindName, kind] : TestDatabase::kinds()) {
                QTest::newRow(qPrintable(kindName + QStringLiteral(" type ") + QLatin1String(type)))
                    << kind << QStringLiteral("SLHINHMD") << QStringLiteral("MA_LH")
                    << QString::fromLatin1(type) << QStringLiteral("MA_LH") << QString::fromLatin1(type);
            }
        }
        for (const Row &row : rows) {
            for (const auto &[kindName, kind] : TestDatabase::kinds()) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(row.name)))
                    << kind << QString::fromLatin1(row.table) << QString::fromLatin1(row.codeColumn)
                    << QString::fromLatin1(row.code) << QString::fromLatin1(row.column) << row.expected;
            }
        }
    }
    void newDatabaseHoldsTheRowsTheProgramUses()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, table);
        QFETCH(QString, codeColumn);
        QFETCH(QString, code);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Connection &c = db.connection();
        const QString sql = QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table
                            + QStringLiteral(" WHERE ") + codeColumn + QStringLiteral(" = ?");
        std::optional<QSqlQuery> q = c.select(sql, {code});
        QVERIFY2(q, qPrintable(sql + QLatin1Char('\n') + TestDatabase::errorsOf(c)));
        QVERIFY2(q->next(), qPrintable(code + QStringLiteral(" is missing from ") + table));
        QCOMPARE(c.dialect().readColumn(*q, 0).toString(), expected);
    }

    // Each catalogue holds exactly its compiled-in rows, texts unchanged, each code once; where
    // the program also looks rows up by name (countries, units), each name once.
    void everyCatalogueIsStoredWhole_data() { TestDatabase::addKindRows(); }
    void everyCatalogueIsStoredWhole()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Connection &c = db.connection();
        for (const ReferenceData::Catalogue &catalogue : ReferenceData::catalogues()) {
            const QString table = tableOf(catalogue);
            QString error;
            const std::optional<ReferenceData::Rows> expected = ReferenceData::rows(catalogue, &error);
            QVERIFY2(expected, qPrintable(error));
            QVERIFY2(!expected->isEmpty(), qPrintable(table));

            const QString code = QString::fromLatin1(catalogue.columns.first().name);
            const QVariant repeated = c.scalar(
                QStringLiteral("SELECT count(*) FROM (SELECT ") + code + QStringLiteral(" FROM ") + table
                + QStringLiteral(" GROUP BY ") + code + QStringLiteral(" HAVING count(*) > 1) r"));
            QVERIFY2(repeated.isValid(), qPrintable(TestDatabase::errorsOf(c)));
            QVERIFY2(repeated.toInt() == 0, qPrintable(table + QStringLiteral(" repeats a code")));

            const QMap<QString, QStringList> stored = storedRows(c, catalogue);
            QCOMPARE(stored.size(), expected->size());
            for (const QStringList &row : *expected) {
                QCOMPARE(stored.value(row.first()), row);
            }
        }
        for (const char *lookup : {"SELECT TEN_NUOC FROM SNUOC GROUP BY TEN_NUOC HAVING count(*) > 1",
                                   "SELECT TEN_DVT FROM SDVT GROUP BY TEN_DVT HAVING count(*) > 1"}) {
            std::optional<QSqlQuery> q = c.select(QString::fromLatin1(lookup));
            QVERIFY2(q, qPrintable(TestDatabase::errorsOf(c)));
            QVERIFY2(!q->next(), qPrintable(QStringLiteral("repeated name ") + q->value(0).toString()));
        }
    }

    void parseReadsCommentsBlankLinesAndNulls()
    {
        QString error;
        const std::optional<ReferenceData::Rows> rows
            = ReferenceData::parse("# a note\r\nCODE\tNAME\tSHOWN\r\n\r\nA\tTh\xc2\xab"
                                   "ng b\xc2\xb8o\t-1\r\nB\t\t\n",
                                   sample, &error);
        QVERIFY2(rows, qPrintable(error));
        QCOMPARE(rows->size(), 2);
        QCOMPARE(rows->at(0),
                 (QStringList{QStringLiteral("A"), QStringLiteral("Th«ng b¸o"), QStringLiteral("-1")}));
        QCOMPARE(rows->at(1), (QStringList{QStringLiteral("B"), QString(), QString()}));
    }

    void parseRejectsDamagedData_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("wrong columns") << QByteArray("CODE\tNAME\n") << QStringLiteral("line 1: the columns");
        QTest::newRow("no column line") << QByteArray("# only a note\n") << QStringLiteral("no column line");
        QTest::newRow("value missing")
            << QByteArray("CODE\tNAME\tSHOWN\nA\tx\n") << QStringLiteral("line 2: 2 values");
        QTest::newRow("value too many")
            << QByteArray("CODE\tNAME\tSHOWN\nA\tx\t0\t1\n") << QStringLiteral("line 2: 4 values");
        QTest::newRow("empty code") << QByteArray("CODE\tNAME\tSHOWN\n\tx\t0\n")
                                    << QStringLiteral("line 2: the code is empty");
        QTest::newRow("repeated code") << QByteArray("CODE\tNAME\tSHOWN\nA\tx\t0\nB\ty\t0\nA\tz\t0\n")
                                       << QStringLiteral("line 4: the code A is repeated");
        QTest::newRow("not a number") << QByteArray("CODE\tNAME\tSHOWN\nA\tx\tyes\n")
                                      << QStringLiteral("line 2: SHOWN is not a whole number");
        // "Chiếc" typed in Unicode instead of TCVN3.
        QTest::newRow("unicode letter") << QByteArray("CODE\tNAME\tSHOWN\nA\tChi\xe1\xba\xbf"
                                                      "c\t0\n")
                                        << QStringLiteral("line 2: a character outside TCVN3");
    }
    void parseRejectsDamagedData()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(!ReferenceData::parse(text, sample, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY2(error.contains(QLatin1String("SAMPLE")), qPrintable(error));
    }
};

PARV_TEST(tst_ReferenceData)
#include "tst_referencedata.moc"
