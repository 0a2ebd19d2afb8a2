#include "../tst_stagesfixture.h"

#include "TestRegistry.h"
#include "database/procedures/Procedures.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiPro.h"
#include "declarations/forms/frmToKhaiNhap.h"
#include "declarations/stages/AdjustmentRules.h"
#include "declarations/stages/AdjustmentStore.h"
#include "declarations/stages/frmDieuChinhThue.h"
#include "declarations/stages/frmQuaTrinhDC.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using AdjustmentRules::Refusal;

// The standard question when a window with unsaved changes closes.
const QString changedQuestion = QStringLiteral("D÷ liÖu ®· thay ®æi");

// "COLUMN=value;..." of a computation's writes, and the column it stopped at.
QString writesOf(const AdjustmentRules::LineComputation &c)
{
    QStringList parts;
    for (const auto &[column, value] : c.writes) {
        parts << column + QLatin1Char('=') + QString::number(value, 'g', 15);
    }
    return parts.join(QLatin1Char(';'));
}

QVariantMap cellsOf(const QString &text)
{
    QVariantMap cells;
    for (const QString &pair : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        cells.insert(pair.left(eq), pair.mid(eq + 1));
    }
    return cells;
}

// A registered and taxed declaration ("S") with `lines` goods lines, its set 0 written.
qint32 taxedDeclaration(StageSandbox &s, int lines)
{
    const qint32 key = s.declaration(lines);
    clsToKhaiPro pro;
    if (!pro.DangKy(key, 123, QDate(2007, 3, 5)) || !pro.TinhThue(key)) {
        return 0;
    }
    // The fixture's lines carry sub-codes 1 to `lines`; the counter stands at the last.
    s.exec(QStringLiteral("UPDATE DTOKHAIMD SET _MA_PHU_Max = ? WHERE _DToKhaiMDID = ?"), {lines, key});
    return key;
}

// Adjustment set `number` of the declaration registered by taxedDeclaration, copied from set 0.
void copySet(StageSandbox &s, int number)
{
    s.exec(QStringLiteral("INSERT INTO DDIEUCHINH (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, SO_CT, SNAHAN) "
                          "VALUES (123, 'NSX01', 'C34C', 2007, ?, ?, 10)"),
           {number, QStringLiteral("QD%1").arg(number)});
    s.exec(QStringLiteral(
               "INSERT INTO DHANGMDDC (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, MA_PHU, MA_NPL_SP, TEN_HANG, "
               "LUONG, TRIGIA_TT) SELECT SOTK, MA_LH, MA_HQ, NAMDK, ?, MA_PHU, MA_NPL_SP, TEN_HANG, "
               "LUONG, TRIGIA_TT FROM DHANGMDDC WHERE LAN_DC = 0"),
           {number});
}

AdjustmentStore::Set setOf(StageSandbox &s, qint32 key, int number)
{
    AdjustmentStore::Set set;
    set.key = key;
    set.SoTK = QStringLiteral("123");
    set.MaLH = QString::fromLatin1(StageSandbox::kType);
    set.MaHQ = QString::fromLatin1(StageSandbox::kOffice);
    set.NamDK = QStringLiteral("2007");
    set.lanDC = number;
    set.soCT = QStringLiteral("12/QD'A");
    set.ngayHL = QStringLiteral("05/03/2010");
    set.snahan = QStringLiteral("30");
    set.lines = Recordset::open(
        s.connection(), QStringLiteral("SELECT * FROM DHANGMDDC WHERE LAN_DC = ? ORDER BY DHangMDDCID"),
        {number});
    set.deleted = Recordset::open(
        s.connection(),
        QStringLiteral("SELECT SOTK, MA_LH, MA_HQ, NAMDK, MA_PHU, LAN_DC FROM DHANGMDDC WHERE 0 = 1"));
    return set;
}

// A line typed in the editor: no key yet.
void addTypedLine(const RecordsetPtr &lines)
{
    lines->addNew({QStringLiteral("MA_NPL_SP"), QStringLiteral("TEN_HANG"), QStringLiteral("LUONG"),
                   QStringLiteral("TRIGIA_TT")},
                  {QStringLiteral("NPL9"), QStringLiteral("ChØ"), 4.0, 100.0});
}

QString counterOf(StageSandbox &s, qint32 key)
{
    return s.scalar(QStringLiteral("SELECT _MA_PHU_Max FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key})
        .toString();
}

/// The sandbox with a declaration of taxedDeclaration and the sets `copies` copied from its set 0.
class TaxedSandbox : public StageSandbox
{
public:
    TaxedSandbox(TestDatabase &db, int lines, std::initializer_list<int> copies = {})
        : StageSandbox(db)
        , key(taxedDeclaration(*this, lines))
    {
        for (const int number : copies) {
            copySet(*this, number);
        }
    }

    /// Adjustment set `number` as the editor hands it to the store.
    AdjustmentStore::Set set(int number) { return setOf(*this, key, number); }

    /// Every table and the declaration's line counter, for a store that must leave both alone.
    QString state() { return everything() + QLatin1Char('|') + counterOf(*this, key); }

    const qint32 key;
};

/// A modal window's handler that drives it when it is a T, answering 0; another window is left
/// alone.
template<typename T>
std::function<int(QWidget *)> driving(std::function<void(T *)> drive)
{
    return [drive](QWidget *window) {
        if (auto *shown = qobject_cast<T *>(window)) {
            drive(shown);
        }
        return 0;
    };
}

} // namespace

// The line computation and the checks of the adjustment editor.
class AdjustmentRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void computeLine_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("writes");
        QTest::addColumn<QString>("overflow");
        QTest::newRow("quantity and price give the value and every tax")
            << "LUONG"
            << "LUONG=10;DGIA_KB=2.5;TS_XNK=10;TS_TTDB=5;TS_VAT=10;TYLE_THUKHAC=2"
            << "16000"
            << "TRIGIA_KB=25;TRIGIA_TT=400000;THUE_XNK=40000;THUE_TTDB=22000;THUE_VAT=46200;TRIGIA_THUKHAC="
               "8000"
            << "";
        QTest::newRow("later steps read the rounded value")
            << "DGIA_KB"
            << "LUONG=1;DGIA_KB=1.123456;TS_XNK=10"
            << "1"
            << "TRIGIA_KB=1.1235;TRIGIA_TT=1.1235;THUE_XNK=0.1124;THUE_TTDB=0;THUE_VAT=0;TRIGIA_THUKHAC=0"
            << "";
        QTest::newRow("no quantity divides by 1")
            << "TRIGIA_KB"
            << "LUONG=;TRIGIA_KB=500"
            << "2"
            << "DGIA_KB=500;TRIGIA_TT=1000;THUE_XNK=0;THUE_TTDB=0;THUE_VAT=0;TRIGIA_THUKHAC=0"
            << "";
        QTest::newRow("quantity 0 keeps the unit price")
            << "TRIGIA_KB"
            << "LUONG=0;DGIA_KB=7;TRIGIA_KB=500"
            << "2"
            << "TRIGIA_TT=1000;THUE_XNK=0;THUE_TTDB=0;THUE_VAT=0;TRIGIA_THUKHAC=0"
            << "";
        QTest::newRow("empty unit price")
            << "DGIA_KB"
            << "LUONG=3;DGIA_KB="
            << "abc"
            << "TRIGIA_KB=0;TRIGIA_TT=0;THUE_XNK=0;THUE_TTDB=0;THUE_VAT=0;TRIGIA_THUKHAC=0"
            << "";
        QTest::newRow("limit in step A") << "DGIA_KB"
                                         << "LUONG=1000000;DGIA_KB=100000"
                                         << "1"
                                         << ""
                                         << "TRIGIA_KB";
        QTest::newRow("limit in step B is shown at the value") << "TRIGIA_KB"
                                                               << "LUONG=0.5;TRIGIA_KB=50000000000"
                                                               << "1"
                                                               << ""
                                                               << "TRIGIA_KB";
        QTest::newRow("limit exactly reached in step C") << "TRIGIA_KB"
                                                         << "LUONG=10;TRIGIA_KB=99999999999.9999"
                                                         << "1"
                                                         << "DGIA_KB=10000000000"
                                                         << "TRIGIA_TT";
        QTest::newRow("just below the limit") << "TRIGIA_TT"
                                              << "TRIGIA_TT=99999999999.9998"
                                              << "1"
                                              << "THUE_XNK=0;THUE_TTDB=0;THUE_VAT=0;TRIGIA_THUKHAC=0"
                                              << "";
        QTest::newRow("negative quantity is written")
            << "LUONG"
            << "LUONG=-2;DGIA_KB=3;TS_XNK=10"
            << "10"
            << "TRIGIA_KB=-6;TRIGIA_TT=-60;THUE_XNK=-6;THUE_TTDB=0;THUE_VAT=0;TRIGIA_THUKHAC=0"
            << "";
        QTest::newRow("duty rate leaves the special tax alone")
            << "TS_XNK"
            << "TRIGIA_TT=1000;TS_XNK=20;THUE_XNK=100;TS_TTDB=10;THUE_TTDB=50;TS_VAT=10"
            << "1"
            << "THUE_XNK=200;THUE_VAT=125"
            << "";
        QTest::newRow("special tax rate") << "TS_TTDB"
                                          << "TRIGIA_TT=1000;THUE_XNK=100;TS_TTDB=10;TS_VAT=10"
                                          << "1"
                                          << "THUE_TTDB=110;THUE_VAT=121"
                                          << "";
        QTest::newRow("other charge rate") << "TYLE_THUKHAC"
                                           << "TRIGIA_TT=1000;TYLE_THUKHAC=3"
                                           << "1"
                                           << "TRIGIA_THUKHAC=30"
                                           << "";
        QTest::newRow("VAT by hand changes nothing") << "THUE_VAT"
                                                     << "TRIGIA_TT=1000;TS_VAT=10"
                                                     << "1"
                                                     << ""
                                                     << "";
        QTest::newRow("exemption takes no part") << "MIENTHUE"
                                                 << "TRIGIA_TT=1000;TS_VAT=10"
                                                 << "1"
                                                 << ""
                                                 << "";
    }
    void computeLine()
    {
        QFETCH(QString, edited);
        QFETCH(QString, cells);
        QFETCH(QString, rate);
        QFETCH(QString, writes);
        QFETCH(QString, overflow);
        const AdjustmentRules::LineComputation c = AdjustmentRules::computeLine(cellsOf(cells), edited, rate);
        QCOMPARE(writesOf(c), writes);
        QCOMPARE(c.overflowColumn, overflow);
    }

    void checkHeader_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("box");
        QTest::newRow("no document number, nothing else looked at") << ""
                                                                    << ""
                                                                    << ""
                                                                    << "txtSoCT";
        QTest::newRow("empty date mask") << "12/QD"
                                         << "__/__/____"
                                         << "15"
                                         << "txtNgayHL";
        QTest::newRow("no date") << "12/QD"
                                 << "31/02/2010"
                                 << "15"
                                 << "txtNgayHL";
        QTest::newRow("grace days 0") << "12/QD"
                                      << "05/03/2010"
                                      << "0"
                                      << "txtSNAHAN";
        QTest::newRow("grace days negative") << "12/QD"
                                             << "05/03/2010"
                                             << "-3"
                                             << "txtSNAHAN";
        QTest::newRow("grace days letters") << "12/QD"
                                            << "05/03/2010"
                                            << "abc"
                                            << "txtSNAHAN";
        QTest::newRow("all good") << "12/QD"
                                  << "05/03/2010"
                                  << "15"
                                  << "";
    }
    void checkHeader()
    {
        QFETCH(QString, number);
        QFETCH(QString, date);
        QFETCH(QString, days);
        QFETCH(QString, box);
        const std::optional<Refusal> r = AdjustmentRules::checkHeader(number, date, days);
        QCOMPARE(r ? r->box : QString(), box);
    }

    void checkLine_data()
    {
        QTest::addColumn<QString>("change"); // column=value, "column=NULL" for a missing value
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("split");
        QTest::addColumn<int>("column");
        QTest::newRow("good line") << ""
                                   << "" << 0 << 0;
        QTest::newRow("unknown code")
            << "MA_NPL_SP=ZZ" << QStringLiteral("Nguyªn phô liÖu cã m·:ZZ ch\u00ada") << 0 << 1;
        QTest::newRow("no code is not looked up") << "MA_NPL_SP=NULL"
                                                  << "" << 0 << 0;
        QTest::newRow("missing name") << "TEN_HANG=NULL" << QStringLiteral("tªn hµng") << 0 << 2;
        QTest::newRow("empty HS code") << "MA_HANGKB=" << QStringLiteral("m· HS") << 1 << 3;
        QTest::newRow("missing HS code passes") << "MA_HANGKB=NULL"
                                                << "" << 0 << 0;
        QTest::newRow("empty origin") << "NUOC_XX=" << QStringLiteral("xuÊt xø") << 1 << 4;
        QTest::newRow("quantity 0") << "LUONG=0" << QStringLiteral("Sè l\u00adîng") << 1 << 5;
        QTest::newRow("missing quantity passes") << "LUONG=NULL"
                                                 << "" << 0 << 0;
        QTest::newRow("empty unit") << "MA_DVT= " << QStringLiteral("®¬n vÞ tÝnh") << 1 << 6;
        QTest::newRow("value not above 0") << "TRIGIA_KB=-1" << QStringLiteral("TrÞ gi¸ NT") << 1 << 8;
    }
    void checkLine()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(int, split);
        QFETCH(int, column);
        QVariantMap line{{QStringLiteral("MA_NPL_SP"), QStringLiteral("NPL1")},
                         {QStringLiteral("TEN_HANG"), QStringLiteral("V¶i")},
                         {QStringLiteral("MA_HANGKB"), QStringLiteral("5208")},
                         {QStringLiteral("NUOC_XX"), QStringLiteral("CN")},
                         {QStringLiteral("LUONG"), 10.0},
                         {QStringLiteral("MA_DVT"), QStringLiteral("MET")},
                         {QStringLiteral("TRIGIA_KB"), 25.0}};
        if (!change.isEmpty()) {
            const QString field = change.section(QLatin1Char('='), 0, 0);
            const QString value = change.section(QLatin1Char('='), 1);
            line.insert(field, value == QLatin1String("NULL") ? QVariant(QMetaType::fromType<QString>())
                                                              : QVariant(value));
        }
        QStringList looked;
        const std::optional<Refusal> r = AdjustmentRules::checkLine(line, [&looked](const QString &code) {
            looked << code;
            return code == QLatin1String("NPL1");
        });
        QCOMPARE(bool(r), !message.isEmpty());
        if (r) {
            QVERIFY2(r->message.contains(message), qPrintable(r->message));
            QCOMPARE(r->split, split);
            QCOMPARE(r->column, column);
        }
        QVERIFY(looked.size() <= 1);
    }
};

// Storing and deleting adjustment sets through their procedures.
class AdjustmentStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Procedures::registerAll(); }

    // A new set comes above every existing set (0, 1 and 3 here), copies the latest set's lines,
    // gives a typed line a key, "HD" and the set's keys, and marks the declaration adjusted.
    void newSetIsNumberedAboveTheOthers_data() { TestDatabase::addKindRows(); }
    void newSetIsNumberedAboveTheOthers()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TaxedSandbox s(db, 2, {1, 3});
        QVERIFY(s.key > 0);
        AdjustmentStore::Set set = s.set(3);
        addTypedLine(set.lines);
        const QString counter = counterOf(s, s.key);
        const AdjustmentStore::Outcome outcome
            = AdjustmentStore::store(s.connection(), AdjustmentStore::Mode::New, set);
        QVERIFY(outcome.stored);
        QCOMPARE(set.lanDC, 4);
        QCOMPARE(s.rows(QStringLiteral("DDIEUCHINH"), QStringLiteral("SO_CT, SNAHAN"),
                        QStringLiteral("LAN_DC = 4")),
                 QStringLiteral("12/QD'A|30"));
        QCOMPARE(s.scalar(QStringLiteral("SELECT NGAY_HL FROM DDIEUCHINH WHERE LAN_DC = 4")).toDate(),
                 QDate(2010, 3, 5));
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDC WHERE LAN_DC = 4")).toInt(), 3);
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDC_CT WHERE LAN_DC = 4")).toInt(), 3);
        const QString newKey = QString::number(s.key) + QString::number(counter.toInt() + 1);
        QCOMPARE(s.rows(QStringLiteral("DHANGMDDC"), QStringLiteral("MA_DG, SOTK, STTHANG, DGIA_TT"),
                        QStringLiteral("LAN_DC = 4 AND MA_PHU = ?"), {newKey}),
                 QStringLiteral("HD|123|0|25"));
        QCOMPARE(
            s.scalar(QStringLiteral("SELECT TTTK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {s.key}).toString(),
            QStringLiteral("C"));
        // The editor's list now holds what was stored.
        set.lines->moveLast();
        QCOMPARE(set.lines->value(QStringLiteral("MA_PHU")).toString(), newKey);
        QCOMPARE(set.lines->value(QStringLiteral("MA_DG")).toString(), QStringLiteral("HD"));
        // Sets 1 and 3 are as they were.
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDC WHERE LAN_DC IN (1, 3)")).toInt(),
                 4);
    }

    // A failing store leaves nothing: no set, no key taken from the counter, the state as it was,
    // the editor's lines without the key they would have had.
    void failureUndoesEverything_data() { TestDatabase::addKindRows(); }
    void failureUndoesEverything()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TaxedSandbox s(db, 2, {1});
        QVERIFY(s.key > 0);
        AdjustmentStore::Set set = s.set(1);
        // The first line was typed (it takes a key first); the last one repeats the second's key,
        // which the new set cannot hold twice.
        set.lines->moveFirst();
        set.lines->setValue(QStringLiteral("MA_PHU"), QVariant(QMetaType::fromType<QString>()));
        set.lines->moveNext();
        const QString repeated = set.lines->value(QStringLiteral("MA_PHU")).toString();
        addTypedLine(set.lines);
        set.lines->moveLast();
        for (const char *field : {"SOTK", "MA_LH", "MA_HQ", "NAMDK"}) {
            const QString name = QString::fromLatin1(field);
            set.lines->setValue(name,
                                set.lines->valueAt(set.lines->bookmarkAt(2), set.lines->fieldIndex(name)));
        }
        set.lines->setValue(QStringLiteral("MA_PHU"), repeated);
        const QString before = s.state();
        QVERIFY_THROWS_EXCEPTION(Error,
                                 AdjustmentStore::store(s.connection(), AdjustmentStore::Mode::New, set));
        QVERIFY(!s.connection().inTransaction());
        QCOMPARE(s.state(), before);
        set.lines->moveFirst();
        QVERIFY(set.lines->value(QStringLiteral("MA_PHU")).toString().isEmpty());
        QCOMPARE(set.lanDC, 1);
    }

    // A line the update procedure refuses (@ERRORSTRING) stops the store and undoes it.
    void refusedLineUndoesTheStore_data() { TestDatabase::addKindRows(); }
    void refusedLineUndoesTheStore()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TaxedSandbox s(db, 2, {1});
        QVERIFY(s.key > 0);
        AdjustmentStore::Set set = s.set(1);
        addTypedLine(set.lines);
        // Someone removed line 2 from the set since it was read.
        set.lines->moveFirst();
        set.lines->moveNext();
        QVERIFY(s.exec(QStringLiteral("DELETE FROM DHANGMDDC WHERE LAN_DC = 1 AND MA_PHU = ?"),
                       {set.lines->value(QStringLiteral("MA_PHU"))}));
        const QString before = s.state();
        const AdjustmentStore::Outcome outcome
            = AdjustmentStore::store(s.connection(), AdjustmentStore::Mode::Update, set);
        QVERIFY(!outcome.stored);
        QVERIFY(outcome.refusal.contains(set.lines->value(QStringLiteral("MA_PHU")).toString()));
        QVERIFY(!s.connection().inTransaction());
        QCOMPARE(s.state(), before);
    }

    // The update store keeps the document number as text and stores the grace days; removed lines
    // go with their own set number.
    void updateStoresTheHeaderAndRemovals_data() { TestDatabase::addKindRows(); }
    void updateStoresTheHeaderAndRemovals()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TaxedSandbox s(db, 2, {1});
        QVERIFY(s.key > 0);
        AdjustmentStore::Set set = s.set(1);
        set.lines->moveFirst();
        const QString removed = set.lines->value(QStringLiteral("MA_PHU")).toString();
        set.deleted->addNew({QStringLiteral("SOTK"), QStringLiteral("MA_LH"), QStringLiteral("MA_HQ"),
                             QStringLiteral("NAMDK"), QStringLiteral("MA_PHU"), QStringLiteral("LAN_DC")},
                            {123, QStringLiteral("NSX01"), QStringLiteral("C34C"), 2007, removed, 1});
        set.lines->deleteCurrent();
        QVERIFY(AdjustmentStore::store(s.connection(), AdjustmentStore::Mode::Update, set).stored);
        QCOMPARE(s.rows(QStringLiteral("DDIEUCHINH"), QStringLiteral("SO_CT, SNAHAN"),
                        QStringLiteral("LAN_DC = 1")),
                 QStringLiteral("12/QD'A|30"));
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDC WHERE LAN_DC = 1 AND MA_PHU = ?"),
                          {removed})
                     .toInt(),
                 0);
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDC WHERE LAN_DC = 0 AND MA_PHU = ?"),
                          {removed})
                     .toInt(),
                 1);
    }

    // Deleting a set takes its lines and tax details with it; set 0 cannot be deleted.
    void deleteTakesTheLines_data() { TestDatabase::addKindRows(); }
    void deleteTakesTheLines()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TaxedSandbox s(db, 2);
        QVERIFY(s.key > 0);
        AdjustmentStore::Set set = s.set(0);
        QVERIFY(AdjustmentStore::store(s.connection(), AdjustmentStore::Mode::New, set).stored);
        QCOMPARE(set.lanDC, 1);
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDC_CT WHERE LAN_DC = 1")).toInt(), 2);
        AdjustmentStore::remove(s.connection(), set);
        for (const char *table : {"DDIEUCHINH", "DHANGMDDC", "DHANGMDDC_CT"}) {
            QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)
                              + QStringLiteral(" WHERE LAN_DC = 1"))
                         .toInt(),
                     0);
        }
        set.lanDC = 0;
        const QString before = s.everything();
        QVERIFY_THROWS_EXCEPTION(Error, AdjustmentStore::remove(s.connection(), set));
        QCOMPARE(s.everything(), before);
    }
};

// The history and the editor, driven as a clerk would.
class AdjustmentWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Procedures::registerAll(); }
    void cleanup() { Forms::reset(); }

    // History -> editor -> a new set stored -> the history lists it, opened again too.
    void historyEditorAndBack_data() { TestDatabase::addKindRows(); }
    void historyEditorAndBack()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        Global::state().Key_MADNCurr = QStringLiteral("0100100100");
        Global::state().gsMaHQCurr = QString::fromLatin1(StageSandbox::kOffice);
        const qint32 key = taxedDeclaration(s, 2);
        QVERIFY(key > 0);
        for (int i = 1; i <= 2; ++i) {
            QVERIFY(s.exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, TrangThai) "
                                          "VALUES ('0100100100', 'C34C', ?, 'V¶i', 2)"),
                           {QStringLiteral("NPL%1").arg(i)}));
        }
        ScriptedDialogs dialogs;
        bool editorSeen = false;
        dialogs.expectModal(
            driving<frmQuaTrinhDC>([&](frmQuaTrinhDC *history) {
                [&] {
                    QCOMPARE(history->grdDC()->recordset()->recordCount(), 0);
                    QVERIFY(!history->cmdSuaDC()->isEnabled());
                    QVERIFY(history->cmdThemDCmoi()->isEnabled());
                }();
                history->cmdThemDCmoi()->click();
                [&] {
                    QVERIFY(editorSeen);
                    QCOMPARE(history->grdDC()->recordset()->recordCount(), 1);
                    QVERIFY(history->cmdSuaDC()->isEnabled());
                }();
                history->cmDDong()->click();
            }),
            QStringLiteral("frmQuaTrinhDC"));
        dialogs.expectModal(
            driving<frmDieuChinhThue>([&](frmDieuChinhThue *editor) {
                editorSeen = true;
                [&] {
                    QCOMPARE(editor->objForm->TT, QStringLiteral("New"));
                    QCOMPARE(editor->grdHangKB()->recordset()->recordCount(), 2);
                    QVERIFY(!editor->cmdGhi()->isEnabled());
                    QVERIFY(!editor->cmdXoa()->isEnabled());
                    QVERIFY(editor->txtSoCT()->text().isEmpty());
                    QTest::keyClicks(editor->txtSoCT(), QStringLiteral("12/QD"));
                    editor->txtNgayHL()->setText(QStringLiteral("05/03/2010"));
                    QTest::keyClicks(editor->txtSNAHAN(), QStringLiteral("30"));
                    QVERIFY(editor->cmdGhi()->isEnabled());
                }();
                editor->cmdGhi()->click();
                [&] {
                    QCOMPARE(editor->txtLanDC()->text(), QStringLiteral("1"));
                    QVERIFY(!editor->cmdGhi()->isEnabled());
                }();
                editor->cmDDong()->click();
            }),
            QStringLiteral("frmDieuChinhThue"));
        dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
        frmQuaTrinhDC::open(key, QStringLiteral("N"), QStringLiteral("CHONTK"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(s.rows(QStringLiteral("DDIEUCHINH"), QStringLiteral("LAN_DC, SO_CT, SNAHAN"),
                        QStringLiteral("LAN_DC <> 0")),
                 QStringLiteral("1|12/QD|30"));
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDC WHERE LAN_DC = 1")).toInt(), 2);

        // Opened again, the history lists the set and edits the latest one.
        dialogs.expectModal(driving<frmQuaTrinhDC>([&](frmQuaTrinhDC *history) {
                                [&] {
                                    QCOMPARE(history->grdDC()->recordset()->recordCount(), 1);
                                    QCOMPARE(history->grdDC()->cellText(0, 1), QStringLiteral("12/QD"));
                                }();
                                history->cmdSuaDC()->click();
                                history->cmDDong()->click();
                            }),
                            QStringLiteral("frmQuaTrinhDC"));
        dialogs.expectModal(driving<frmDieuChinhThue>([&](frmDieuChinhThue *editor) {
                                [&] {
                                    QCOMPARE(editor->txtSoCT()->text(), QStringLiteral("12/QD"));
                                    QCOMPARE(editor->txtSNAHAN()->text(), QStringLiteral("30"));
                                    QCOMPARE(editor->txtLanDC()->text(), QStringLiteral("1"));
                                    QVERIFY(!editor->cmdGhi()->isEnabled());
                                    QVERIFY(editor->cmdXoa()->isEnabled());
                                }();
                                // A change, then closing: the standard question, Cancel keeps the window.
                                QTest::keyClicks(editor->txtSNAHAN(), QStringLiteral("5"));
                                editor->cmDDong()->click();
                                [&] { QVERIFY(editor->isVisible()); }();
                                editor->cmDDong()->click();
                            }),
                            QStringLiteral("frmDieuChinhThue"));
        dialogs.expectMessage(changedQuestion, MsgResult::Cancel);
        dialogs.expectMessage(changedQuestion, MsgResult::No);
        frmQuaTrinhDC::open(key, QStringLiteral("N"), QStringLiteral("TK"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(s.rows(QStringLiteral("DDIEUCHINH"), QStringLiteral("SNAHAN"), QStringLiteral("LAN_DC = 1")),
                 QStringLiteral("30"));
    }

    // From the import declaration window's button: a set stored there shows the window state "C",
    // and the declaration row holds it too.
    void fromTheDeclarationWindow_data() { TestDatabase::addKindRows(); }
    void fromTheDeclarationWindow()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TaxedSandbox s(db, 1);
        QVERIFY(s.key > 0);
        clsToKhaiNhapForm &declaration = Forms::instance<frmToKhaiNhap>()->objForm.get();
        declaration.key_ToKhaiID = s.key;
        declaration.TTTK = QStringLiteral("S");
        ScriptedDialogs dialogs;
        dialogs.expectModal(driving<frmQuaTrinhDC>([&](frmQuaTrinhDC *history) {
                                [&] { QCOMPARE(history->objForm->from, QStringLiteral("TK")); }();
                                history->cmdThemDCmoi()->click();
                                history->cmDDong()->click();
                            }),
                            QStringLiteral("frmQuaTrinhDC"));
        dialogs.expectModal(driving<frmDieuChinhThue>([&](frmDieuChinhThue *editor) {
                                // No goods lines: the set is stored with its header only.
                                editor->objForm->goodsLines()->moveFirst();
                                editor->objForm->OnDeleteOneHang();
                                QTest::keyClicks(editor->txtSoCT(), QStringLiteral("7"));
                                editor->txtNgayHL()->setText(QStringLiteral("01/04/2010"));
                                QTest::keyClicks(editor->txtSNAHAN(), QStringLiteral("15"));
                                editor->cmdGhi()->click();
                                editor->cmDDong()->click();
                            }),
                            QStringLiteral("frmDieuChinhThue"));
        dialogs.expectMessage(QStringLiteral("B¹n ch\u00ada nhËp danh s¸ch hµng"), MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
        QVERIFY(ImportDeclarationLinks::run(QStringLiteral("frmQuaTrinhDC"), declaration));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(declaration.TTTK, QStringLiteral("C"));
        QCOMPARE(
            s.scalar(QStringLiteral("SELECT TTTK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {s.key}).toString(),
            QStringLiteral("C"));
        QCOMPARE(s.rows(QStringLiteral("DDIEUCHINH"), QStringLiteral("SO_CT, SNAHAN"),
                        QStringLiteral("LAN_DC = 1")),
                 QStringLiteral("7|15"));
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDC WHERE LAN_DC = 1")).toInt(), 0);
    }

    // In the editor a typed quantity recomputes the line, a result too large is refused with the
    // clerk taken to its column, and the Delete key records a stored line's key for deletion.
    void editorComputesAndDeletes_data() { TestDatabase::addKindRows(); }
    void editorComputesAndDeletes()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TaxedSandbox s(db, 2);
        QVERIFY(s.key > 0);
        QVERIFY(s.exec(QStringLiteral("UPDATE DTOKHAIMD SET TYGIA_VND = 16000")));
        QVERIFY(ImportDeclarationLinks::has(QStringLiteral("frmQuaTrinhDC")));
        frmDieuChinhThue *editor = Forms::instance<frmDieuChinhThue>();
        editor->objForm->TT = QStringLiteral("Update");
        editor->objForm->key_ToKhaiID = s.key;
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&](QWidget *) {
                clsDieuChinhThueForm &c = editor->objForm.get();
                DataGrid *grid = editor->grdHangKB();
                const RecordsetPtr lines = c.goodsLines();
                [&] {
                    lines->moveFirst();
                    lines->setValue(QStringLiteral("DGIA_KB"), 2.5);
                    lines->setValue(QStringLiteral("LUONG"), 10.0);
                    grid->setCurrentColumn(5);
                    c.cellEdited(5);
                    QCOMPARE(lines->value(QStringLiteral("TRIGIA_KB")).toDouble(), 25.0);
                    QCOMPARE(lines->value(QStringLiteral("TRIGIA_TT")).toDouble(), 400000.0);
                    QCOMPARE(lines->value(QStringLiteral("THUE_XNK")).toDouble(), 40000.0);
                    QVERIFY(editor->cmdGhi()->isEnabled());
                    lines->setValue(QStringLiteral("LUONG"), 1e12);
                    c.cellEdited(5);
                    QCOMPARE(grid->currentColumn(), 8);
                    QCOMPARE(lines->value(QStringLiteral("TRIGIA_KB")).toDouble(), 25.0);
                    const QString stored = lines->value(QStringLiteral("MA_PHU")).toString();
                    grid->setFocus();
                    QTest::keyClick(grid, Qt::Key_Delete);
                    QCOMPARE(lines->recordCount(), 1);
                    QCOMPARE(c.deletedLines()->recordCount(), 1);
                    c.deletedLines()->moveFirst();
                    QCOMPARE(c.deletedLines()->value(QStringLiteral("MA_PHU")).toString(), stored);
                    QCOMPARE(c.deletedLines()->value(QStringLiteral("LAN_DC")).toInt(), 0);
                }();
                editor->cmDDong()->click();
                return 0;
            },
            QStringLiteral("frmDieuChinhThue"));
        dialogs.expectMessage(QStringLiteral("Sè qu¸ lín"), MsgResult::Ok);
        dialogs.expectMessage(changedQuestion, MsgResult::No);
        editor->showModal();
        QCOMPARE(dialogs.pending(), 0);
    }

    // Outside states C and S the editor can't be changed and closing asks nothing.
    void readOnlyOutsideTaxedStates_data() { TestDatabase::addKindRows(); }
    void readOnlyOutsideTaxedStates()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TaxedSandbox s(db, 1);
        QVERIFY(s.key > 0);
        QVERIFY(s.exec(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = 'K'")));
        frmDieuChinhThue *editor = Forms::instance<frmDieuChinhThue>();
        editor->objForm->TT = QStringLiteral("New");
        editor->objForm->key_ToKhaiID = s.key;
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&](QWidget *) {
                [&] {
                    QVERIFY(editor->txtSoCT()->isReadOnly());
                    QVERIFY(!editor->grdHangKB()->allowUpdate());
                    editor->objForm->DataChange();
                    QVERIFY(!editor->cmdGhi()->isEnabled());
                }();
                editor->cmDDong()->click();
                return 0;
            },
            QStringLiteral("frmDieuChinhThue"));
        editor->showModal();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.messages().isEmpty());
    }
};

PARV_TEST(AdjustmentRulesTest)
PARV_TEST(AdjustmentStoreTest)
PARV_TEST(AdjustmentWindowTest)
#include "tst_adjustment.moc"
