#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/CodeLists.h"
#include "common/ConnectionPro.h"
#include "platform/core/Error.h"

#include <QTest>

using CodeLists::List;

Q_DECLARE_METATYPE(CodeLists::List)

namespace {

// A few rows in each catalogue, stored out of every order a list asks for.
bool fill(Connection &c)
{
    for (const char *table : {"SHAIQUAN", "SNUOC", "SNGTE", "SLHINHMD", "SDKGH", "SDVT"}) {
        if (!c.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table))) {
            return false;
        }
    }
    const QList<std::pair<QString, QVariantList>> rows{
        {QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES (?, ?, ?)"),
         {QStringLiteral("C01B"), QStringLiteral("Bac"), -1}},
        {QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES (?, ?, ?)"),
         {QStringLiteral("C02H"), QStringLiteral("Ann"), 0}},
        {QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES (?, ?, ?)"),
         {QStringLiteral("C01A"), QStringLiteral("Anh"), -1}},
        {QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC, HienThi) VALUES (?, ?, ?)"),
         {QStringLiteral("ZA"), QStringLiteral("Gamma"), -1}},
        {QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC, HienThi) VALUES (?, ?, ?)"),
         {QStringLiteral("ZH"), QStringLiteral("Alpha"), 0}},
        {QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC, HienThi) VALUES (?, ?, ?)"),
         {QStringLiteral("ZB"), QStringLiteral("Beta"), -1}},
        {QStringLiteral("INSERT INTO SNGTE (MA_NT, TEN_NT) VALUES (?, ?)"),
         {QStringLiteral("USD"), QStringLiteral("Dola")}},
        {QStringLiteral("INSERT INTO SNGTE (MA_NT, TEN_NT) VALUES (?, ?)"),
         {QStringLiteral("EUR"), QStringLiteral("Euro")}},
        {QStringLiteral("INSERT INTO SNGTE (MA_NT, TEN_NT) VALUES (?, ?)"),
         {QStringLiteral("AUD"), QStringLiteral("Aus")}},
        {QStringLiteral("INSERT INTO SLHINHMD (MA_LH, Ten_LH) VALUES (?, ?)"),
         {QStringLiteral("NSX01"), QStringLiteral("Nhap SX")}},
        {QStringLiteral("INSERT INTO SLHINHMD (MA_LH, Ten_LH) VALUES (?, ?)"),
         {QStringLiteral("XSX01"), QStringLiteral("Xuat SX")}},
        {QStringLiteral("INSERT INTO SLHINHMD (MA_LH, Ten_LH) VALUES (?, ?)"),
         {QStringLiteral("NKD01"), QStringLiteral("Nhap KD")}},
        {QStringLiteral("INSERT INTO SDKGH (Ma_GH) VALUES (?)"), {QStringLiteral("FOB")}},
        {QStringLiteral("INSERT INTO SDKGH (Ma_GH) VALUES (?)"), {QStringLiteral("CIF")}},
        {QStringLiteral("INSERT INTO SDKGH (Ma_GH) VALUES (?)"), {QStringLiteral("EXW")}},
        {QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES (?, ?)"),
         {QStringLiteral("KG"), QStringLiteral("Kilo")}},
        {QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES (?, ?)"),
         {QStringLiteral("CAI"), QStringLiteral("Cai")}},
        {QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES (?, ?)"),
         {QStringLiteral("M"), QStringLiteral("Met")}},
    };
    for (const auto &[sql, params] : rows) {
        if (!c.execute(sql, params)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(TestDatabase::errorsOf(c)));
            return false;
        }
    }
    return true;
}

QStringList codesOf(const RecordsetPtr &rows)
{
    QStringList codes;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        codes << rows->value(0).toString();
    }
    return codes;
}

// A name the working connection's list gives a code, or `none`.
const QString none = QStringLiteral("(none)");
QString nameIn(List list, const QString &code)
{
    return CodeLists::nameOf(list, code).value_or(none);
}

bool addUnit(Connection &c, const QString &code)
{
    return c.execute(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES (?, ?)"), {code, code});
}

} // namespace

class CodeListsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each list keeps the filter and order its windows read it with; a list read as stored is
    // compared without its order.
    void listsKeepTheirFilterAndOrder_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<List>("list");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("ordered");
        // The codes as the list gives them, blank-separated.
        const QList<std::tuple<const char *, List, const char *, bool>> lists{
            {"shown offices", List::ShownOffices, "C01A C01B", true},
            {"all offices", List::AllOffices, "C01A C02H C01B", true},
            {"shown countries", List::ShownCountries, "ZB ZA", true},
            {"currencies", List::Currencies, "AUD EUR USD", false},
            {"currencies by name", List::CurrenciesByName, "AUD USD EUR", true},
            {"declaration types", List::DeclarationTypes, "NKD01 NSX01 XSX01", false},
            {"import types", List::ImportTypes, "NKD01 NSX01", false},
            {"export types", List::ExportTypes, "XSX01", false},
            {"delivery terms", List::DeliveryTerms, "CIF EXW FOB", false},
            {"delivery terms by code", List::DeliveryTermsByCode, "CIF EXW FOB", true},
            {"units", List::Units, "CAI KG M", false},
            {"units by code", List::UnitsByCode, "CAI KG M", true},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &[name, list, codes, ordered] : lists) {
                QTest::addRow("%s, %s", qPrintable(kindName), name)
                    << kind << list << QString::fromLatin1(codes).split(QLatin1Char(' ')) << ordered;
            }
        }
    }
    void listsKeepTheirFilterAndOrder()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(List, list);
        QFETCH(QStringList, codes);
        QFETCH(bool, ordered);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Sandbox state(db);
        QVERIFY(fill(db.connection()));
        QStringList read = codesOf(CodeLists::rows(list, db.connection()));
        if (!ordered) {
            read.sort();
        }
        QCOMPARE(read, codes);
    }

    // The second use of a list runs no query, through either door, until its table's catalogue
    // is saved; saving another catalogue leaves it alone.
    void secondUseServedFromTheList_data() { TestDatabase::addKindRows(); }
    void secondUseServedFromTheList()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Sandbox state(db);
        Connection &c = db.connection();
        QVERIFY(fill(c));
        QCOMPARE(codesOf(CodeLists::rows(List::Units, c)).size(), 3);

        QVERIFY(addUnit(c, QStringLiteral("T")));
        const QString marker = QStringLiteral("-- nothing ran since");
        c.setLastSql(marker);
        QCOMPARE(codesOf(CodeLists::rows(List::Units, c)).size(), 3);
        QCOMPARE(codesOf(CodeLists::openRs(List::Units)).size(), 3);
        QCOMPARE(nameIn(List::Units, QStringLiteral("KG")), QStringLiteral("Kilo"));
        QCOMPARE(nameIn(List::Units, QStringLiteral("T")), none);
        CodeLists::refresh(QStringLiteral("SNUOC"));
        QCOMPARE(codesOf(CodeLists::rows(List::Units, c)).size(), 3);
        QCOMPARE(c.lastSql(), marker);

        // Every form of the list goes, whatever case the table is named in.
        QCOMPARE(codesOf(CodeLists::rows(List::UnitsByCode, c)).size(), 4);
        CodeLists::refresh(QStringLiteral("sdvt"));
        QCOMPARE(codesOf(CodeLists::openRs(List::Units)).size(), 4);
        QCOMPARE(nameIn(List::Units, QStringLiteral("T")), QStringLiteral("T"));
        QVERIFY(addUnit(c, QStringLiteral("U")));
        CodeLists::refresh(QStringLiteral("SDVT"));
        QCOMPARE(codesOf(CodeLists::rows(List::UnitsByCode, c)).size(), 5);
    }

    // Another connection, or the same one opened again, never sees a list read before.
    void eachConnectionReadsItsOwn_data() { TestDatabase::addKindRows(); }
    void eachConnectionReadsItsOwn()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Sandbox state(db);
        Connection &first = db.connection();
        QVERIFY(fill(first));
        QCOMPARE(codesOf(CodeLists::rows(List::Units, first)).size(), 3);

        Connection second;
        QVERIFY2(second.open(db.settings()), qPrintable(TestDatabase::errorsOf(second)));
        QVERIFY(addUnit(second, QStringLiteral("T")));
        QCOMPARE(codesOf(CodeLists::rows(List::Units, second)).size(), 4);
        QCOMPARE(codesOf(CodeLists::rows(List::Units, first)).size(), 3);

        QVERIFY(first.open(db.settings()));
        QCOMPARE(codesOf(CodeLists::rows(List::Units, first)).size(), 4);
        second.close();
        QVERIFY(second.open(db.settings()));
        QVERIFY(addUnit(first, QStringLiteral("U")));
        QCOMPARE(codesOf(CodeLists::rows(List::Units, second)).size(), 5);
    }

    // A window's rows are its own to walk: moving them moves no other window's.
    void windowsWalkTheirOwnRows()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Sandbox state(db);
        QVERIFY(fill(db.connection()));
        const RecordsetPtr one = CodeLists::openRs(List::UnitsByCode);
        one->moveLast();
        const RecordsetPtr other = CodeLists::openRs(List::UnitsByCode);
        QCOMPARE(other->value(0).toString(), QStringLiteral("CAI"));
        QCOMPARE(one->value(0).toString(), QStringLiteral("M"));
    }

    // Codes are looked up exactly, the first row of a code answering; a list of codes alone
    // names a code by itself.
    void nameOfACode_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<List>("list");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("name");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s, %s", qPrintable(kindName), name);
            };
            row("unit") << kind << List::Units << QStringLiteral("KG") << true << QStringLiteral("Kilo");
            row("other case") << kind << List::Units << QStringLiteral("kg") << false << QString();
            row("blank after") << kind << List::Units << QStringLiteral("KG ") << false << QString();
            row("hidden office") << kind << List::ShownOffices << QStringLiteral("C02H") << false
                                 << QString();
            row("office") << kind << List::AllOffices << QStringLiteral("C02H") << true
                          << QStringLiteral("Ann");
            row("term") << kind << List::DeliveryTerms << QStringLiteral("FOB") << true
                        << QStringLiteral("FOB");
        }
    }
    void nameOfACode()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(List, list);
        QFETCH(QString, code);
        QFETCH(bool, found);
        QFETCH(QString, name);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Sandbox state(db);
        QVERIFY(fill(db.connection()));
        const std::optional<QString> answer = CodeLists::nameOf(list, code, db.connection());
        QCOMPARE(answer.has_value(), found);
        QCOMPARE(answer.value_or(QString()), name);
    }

    // A list that cannot be read is reported by the door that reports, raised by the other, and
    // nothing is kept: the next use reads again.
    void unreadableListKeepsNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Sandbox state(db);
        Connection &c = db.connection();
        QVERIFY(c.execute(QStringLiteral("ALTER TABLE SDKGH RENAME TO SDKGH_AWAY")));
        QVERIFY_THROWS_EXCEPTION(Error, CodeLists::rows(List::DeliveryTerms, c));
        {
            ScriptedDialogs dialogs;
            expectErrorWindow(dialogs);
            dialogs.expectMessage(QString(), MsgResult::Ok);
            QVERIFY(!CodeLists::openRs(List::DeliveryTerms));
            QCOMPARE(dialogs.pending(), 0);
        }
        QVERIFY(c.execute(QStringLiteral("ALTER TABLE SDKGH_AWAY RENAME TO SDKGH")));
        QVERIFY(c.execute(QStringLiteral("DELETE FROM SDKGH")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO SDKGH (Ma_GH) VALUES (?)"), {QStringLiteral("FOB")}));
        QCOMPARE(codesOf(CodeLists::openRs(List::DeliveryTerms)), QStringList{QStringLiteral("FOB")});
    }
};

PARV_TEST(CodeListsTest)
#include "tst_codelists.moc"
