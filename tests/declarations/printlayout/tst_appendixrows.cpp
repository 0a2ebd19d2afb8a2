#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "declarations/printlayout/clsPrintTK.h"
#include "platform/dialogs/Dialogs.h"
#include "tst_appendixfixture.h"

#include <QApplication>
#include <QTest>

namespace {

const QString notSet
    = QStringLiteral("Ch\u00ada thi\u00d5t  l\u00cbp s\u00e8 h\u00b5ng tr\u00aan m\u00e9t ph\u00f4 l\u00f4c");

enum class Appendix { Import, Export };

RecordsetPtr build(Appendix appendix, qint32 id = AppendixSandbox::declaration,
                   const QString &tt = QStringLiteral("KB"))
{
    clsPrintTK print;
    return appendix == Appendix::Import ? print.GetRsPhuLucHHNhap(id, tt) : print.GetRsPhuLucHHXuat(id, tt);
}

void addAppendixRows(const std::function<void(const QByteArray &, DatabaseKind, Appendix)> &add)
{
    for (const auto &[kindName, kind] : TestDatabase::kinds()) {
        for (const auto &[appendixName, appendix] :
             {std::pair{"import", Appendix::Import}, std::pair{"export", Appendix::Export}}) {
            add(kindName.toLatin1() + ' ' + appendixName, kind, appendix);
        }
    }
}

} // namespace

Q_DECLARE_METATYPE(Appendix)

// The rows of the goods appendices: the goods of one declaration's set, in number order, with
// running totals that start again on every page.
class AppendixRowsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(!QApplication::overrideCursor()); }

    void rowsOfEachKindOfGoods_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Appendix>("appendix");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("rows");
        const QStringList importFields{QStringLiteral("STT"),           QStringLiteral("TenHang"),
                                       QStringLiteral("Ma_HS"),         QStringLiteral("XuatXu"),
                                       QStringLiteral("Luong"),         QStringLiteral("DonViTinh"),
                                       QStringLiteral("DonGiaNguenTe"), QStringLiteral("TriGiaNguyenTe"),
                                       QStringLiteral("SumLuong"),      QStringLiteral("SumTriGia")};
        const QStringList importRows{
            QStringLiteral("1|\u00b8o  AO1| 6109 |Vi\u00d6t Nam|4|c\u00b8i|3|12|4|12"),
            QStringLiteral("2|V\u00b6i|5208|CN|2.5|kg|2|5|6.5|17"),
            QStringLiteral("4|Ch\u00ac|5201||1|kg|1.25|1.25|7.5|18.25"),
            QStringLiteral("5|M\u00b8y may|8452||1|c\u00b8i|100|100|8.5|118.25"),
            QStringLiteral("6|Qu\u00c7n  |6203|Vi\u00d6t Nam|2|c\u00b8i|0.5|1|10.5|119.25"),
        };
        // The export appendix is the same without the origin.
        QStringList exportFields = importFields;
        exportFields.removeAt(3);
        QStringList exportRows;
        for (const QString &row : importRows) {
            QStringList values = row.split(QLatin1Char('|'));
            values.removeAt(3);
            exportRows << values.join(QLatin1Char('|'));
        }
        addAppendixRows([&](const QByteArray &name, DatabaseKind kind, Appendix appendix) {
            const bool import = appendix == Appendix::Import;
            QTest::newRow(name.constData()) << kind << appendix << (import ? importFields : exportFields)
                                            << (import ? importRows : exportRows);
        });
    }
    void rowsOfEachKindOfGoods()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Appendix, appendix);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, rows);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        AppendixSandbox s(db);
        QVERIFY(s.ready() && s.mixedGoods());
        ScriptedDialogs dialogs;
        const RecordsetPtr result = build(appendix);
        QVERIFY(result);
        QCOMPARE(AppendixSandbox::fieldsOf(result), fields.join(u' ').toLower().split(u' '));
        QCOMPARE(AppendixSandbox::rowsOf(result), rows);
        QVERIFY(dialogs.messages().isEmpty());
        // Nothing of the appendix reaches the template table.
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM S_HangToKhaiTemplate")).toInt(), 1);
    }

    // The import appendix takes its raw materials by code, the export one as they come; lines
    // without a number are numbered by their place from 1 in both.
    void linesWithoutNumber_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Appendix>("appendix");
        addAppendixRows([](const QByteArray &name, DatabaseKind kind, Appendix appendix) {
            QTest::newRow(name.constData()) << kind << appendix;
        });
    }
    void linesWithoutNumber()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Appendix, appendix);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        AppendixSandbox s(db);
        const QVariant none{QMetaType::fromType<int>()};
        const QVariant noText{QMetaType::fromType<QString>()};
        QVERIFY(s.ready());
        QVERIFY(s.material(none, QStringLiteral("B"), QStringLiteral("second"), QStringLiteral("1"), noText,
                           1.0, 1.0, 1.0));
        QVERIFY(s.material(none, QStringLiteral("A"), QStringLiteral("first"), QStringLiteral("1"), noText,
                           2.0, 1.0, 2.0));
        QVERIFY(s.equipment(none, QStringLiteral("third"), QStringLiteral("1"), 4.0, 1.0, 4.0));
        const RecordsetPtr result = build(appendix);
        QVERIFY(result);
        QStringList numbered;
        for (result->moveFirst(); !result->eof(); result->moveNext()) {
            numbered << result->value(QStringLiteral("STT")).toString() + QLatin1Char(' ')
                            + result->value(QStringLiteral("TenHang")).toString();
        }
        if (appendix == Appendix::Import) {
            QCOMPARE(numbered, QStringList({QStringLiteral("1 first"), QStringLiteral("2 second"),
                                            QStringLiteral("3 third")}));
        } else {
            numbered.sort();
            QCOMPARE(numbered.size(), 3);
            QCOMPARE(numbered.first().left(2), QStringLiteral("1 "));
            QCOMPARE(numbered.last(), QStringLiteral("3 third"));
        }
    }

    // Rows (STT) and their page totals, quantity / value, for 30 lines of quantity k and value k / 2.
    void pageTotals_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("perPage");
        QTest::addColumn<QStringList>("totals");
        const struct
        {
            const char *name;
            const char *perPage;
            QStringList totals;
        } cases[] = {
            {"26 a page",
             "26",
             {QStringLiteral("1: 1/0.5"), QStringLiteral("26: 351/175.5"), QStringLiteral("27: 27/13.5"),
              QStringLiteral("30: 114/57")}},
            {"one a page",
             "1",
             {QStringLiteral("1: 1/0.5"), QStringLiteral("26: 26/13"), QStringLiteral("27: 27/13.5"),
              QStringLiteral("30: 30/15")}},
            {"no pages",
             "0",
             {QStringLiteral("1: 1/0.5"), QStringLiteral("26: 351/175.5"), QStringLiteral("27: 378/189"),
              QStringLiteral("30: 465/232.5")}},
            {"a half to even",
             "26.5",
             {QStringLiteral("1: 1/0.5"), QStringLiteral("26: 351/175.5"), QStringLiteral("27: 27/13.5"),
              QStringLiteral("30: 114/57")}},
            {"spaces around",
             " 27.5 ",
             {QStringLiteral("1: 1/0.5"), QStringLiteral("26: 351/175.5"), QStringLiteral("27: 378/189"),
              QStringLiteral("30: 59/29.5")}},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &c : cases) {
                QTest::addRow("%s %s", qPrintable(kindName), c.name)
                    << kind << QString::fromLatin1(c.perPage) << c.totals;
            }
        }
    }
    void pageTotals()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, perPage);
        QFETCH(QStringList, totals);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        AppendixSandbox s(db);
        QVERIFY(s.ready() && s.numberedGoods(30));
        AppendixSandbox::rowsPerPage(perPage);
        for (const Appendix appendix : {Appendix::Import, Appendix::Export}) {
            const RecordsetPtr result = build(appendix);
            QVERIFY(result);
            QCOMPARE(result->recordCount(), 30);
            QStringList shown;
            int row = 0;
            for (result->moveFirst(); !result->eof(); result->moveNext()) {
                ++row;
                QCOMPARE(result->value(QStringLiteral("STT")).toInt(), row);
                if (row == 1 || row == 26 || row == 27 || row == 30) {
                    shown << QStringLiteral("%1: %2/%3")
                                 .arg(row)
                                 .arg(result->value(QStringLiteral("SumLuong")).toDouble())
                                 .arg(result->value(QStringLiteral("SumTriGia")).toDouble());
                }
            }
            QCOMPARE(shown, totals);
        }
    }

    void rowsPerPageNotSet_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("perPage");
        QTest::newRow("absent") << false << QString();
        QTest::newRow("empty") << true << QStringLiteral("");
        QTest::newRow("blank") << true << QStringLiteral("  ");
        QTest::newRow("not a number") << true << QStringLiteral("hai s\u00b8u");
    }
    void rowsPerPageNotSet()
    {
        QFETCH(bool, stored);
        QFETCH(QString, perPage);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        AppendixSandbox s(db, stored ? perPage : QString());
        QVERIFY(s.ready() && s.mixedGoods());
        for (const Appendix appendix : {Appendix::Import, Appendix::Export}) {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(notSet, MsgResult::Ok);
            QVERIFY(!build(appendix));
            QCOMPARE(dialogs.shown().size(), 1);
            QCOMPARE(dialogs.shown().first().title, QStringLiteral("Th\u00abng b\u00b8o"));
            QCOMPARE(dialogs.shown().first().style & MsgStyle::Critical, MsgStyle::Critical);
        }
    }

    // A page size no counter can hold is an error, reported, and no rows.
    void rowsPerPageBeyondRange()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        AppendixSandbox s(db, QStringLiteral("99999999999"));
        QVERIFY(s.ready() && s.mixedGoods());
        ScriptedDialogs dialogs;
        QString shownText;
        expectErrorWindow(dialogs, &shownText);
        QVERIFY(!build(Appendix::Export));
        QVERIFY2(shownText.contains(QStringLiteral("Overflow")), qPrintable(shownText));
    }

    // No goods in the declaration's set: one empty row.
    void noGoods_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Appendix>("appendix");
        addAppendixRows([](const QByteArray &name, DatabaseKind kind, Appendix appendix) {
            QTest::newRow(name.constData()) << kind << appendix;
        });
    }
    void noGoods()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Appendix, appendix);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        AppendixSandbox s(db);
        QVERIFY(s.ready() && s.mixedGoods());
        ScriptedDialogs dialogs;
        const RecordsetPtr result = build(appendix, AppendixSandbox::declaration + 5);
        QVERIFY(result);
        const int columns = appendix == Appendix::Import ? 10 : 9;
        QCOMPARE(AppendixSandbox::rowsOf(result),
                 QStringList(QStringList(columns, QStringLiteral("-")).join(u'|')));
        QVERIFY(dialogs.messages().isEmpty());
    }

    // A line without a value the appendix needs stops the build with the error reported.
    void missingValueStops_data()
    {
        QTest::addColumn<int>("goods");
        QTest::addColumn<QString>("column");
        QTest::newRow("raw material quantity") << 0 << QStringLiteral("LUONG");
        QTest::newRow("raw material price") << 0 << QStringLiteral("DGNT");
        QTest::newRow("raw material value") << 0 << QStringLiteral("TGNT");
        QTest::newRow("raw material tariff code") << 0 << QStringLiteral("HS");
        QTest::newRow("product quantity") << 1 << QStringLiteral("Luong");
        QTest::newRow("equipment tariff code") << 2 << QStringLiteral("HS");
    }
    void missingValueStops()
    {
        QFETCH(int, goods);
        QFETCH(QString, column);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        AppendixSandbox s(db);
        QVERIFY(s.ready() && s.mixedGoods());
        const QString table
            = QStringList{QStringLiteral("NPLHD_TK"), QStringLiteral("SPCTHD_TK"), QStringLiteral("TBHD_TK")}
                  .at(goods);
        QVERIFY(s.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column
                           + QStringLiteral(" = NULL WHERE TK_TTID = ?"),
                       {AppendixSandbox::shown}));
        for (const Appendix appendix : {Appendix::Import, Appendix::Export}) {
            ScriptedDialogs dialogs;
            QString shownText;
            expectErrorWindow(dialogs, &shownText);
            QVERIFY(!build(appendix));
            QVERIFY2(shownText.contains(QStringLiteral("Invalid use of Null")), qPrintable(shownText));
        }
    }

    // A product keeps its tariff code as stored, even without one.
    void productWithoutTariffCode()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        AppendixSandbox s(db);
        QVERIFY(s.ready());
        QVERIFY(s.product(1, QStringLiteral("P"), QStringLiteral("Ao"),
                          QVariant(QMetaType::fromType<QString>()), 1.0, 2.0, 2.0));
        ScriptedDialogs dialogs;
        const RecordsetPtr result = build(Appendix::Export);
        QVERIFY(result);
        QCOMPARE(AppendixSandbox::rowsOf(result),
                 QStringList(QStringLiteral("1|Ao  P|-|1|c\u00b8i|2|2|1|2")));
    }
};

PARV_TEST(AppendixRowsTest)
#include "tst_appendixrows.moc"
