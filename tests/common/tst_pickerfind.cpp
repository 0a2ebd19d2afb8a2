#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/PickerFind.h"
#include "common/TablePro.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace {
const QString Found = QStringLiteral("\u00a7\u00b7 t\u00d7m th\u00cay");
const QString NotFound = QStringLiteral("Kh\u00abng t\u00d7m th\u00cay");

// A picker window with the controls the finds reach by name.
struct Picker
{
    QWidget window;
    DataGrid *grid;
    QLabel *status;
    QLabel *statusChosen;

    explicit Picker(const char *gridName)
    {
        auto *layout = new QVBoxLayout(&window);
        grid = new DataGrid(&window);
        grid->setObjectName(QString::fromLatin1(gridName));
        status = new QLabel(&window);
        status->setObjectName(QStringLiteral("lblTrangThaiTimKiem"));
        statusChosen = new QLabel(&window);
        statusChosen->setObjectName(QStringLiteral("lblTrangThaiTimKiemC"));
        layout->addWidget(grid);
        layout->addWidget(status);
        layout->addWidget(statusChosen);
    }
    QString statusText() const { return VnText::text(status); }
};

bool makeRows(Connection &c)
{
    if (!c.execute(QStringLiteral("CREATE TABLE P (MA_NPL VARCHAR(20), Ten_NPL VARCHAR(50), SoTK INTEGER, "
                                  "SoTKX INTEGER)"))) {
        return false;
    }
    const QList<QVariantList> rows{
        {QVariant(), QStringLiteral("no code"), 5, 50},
        {QStringLiteral("AB1"), QStringLiteral("V\u00ea cotton"), 12, 120},
        {QStringLiteral("O'B2"), QStringLiteral("Kh\u00f3a"), 7, 70},
        {QStringLiteral("ab3"), QStringLiteral("zipper"), 12, 121},
    };
    for (const QVariantList &row : rows) {
        if (!c.execute(QStringLiteral("INSERT INTO P VALUES (?, ?, ?, ?)"), row)) {
            return false;
        }
    }
    return true;
}
} // namespace

class PickerFindTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    void prefixFind_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("row");    // 1-based position afterwards
        QTest::addColumn<int>("column"); // grid column afterwards (-1: as it was)
        QTest::addColumn<QString>("status");
        QTest::newRow("code prefix, any case")
            << QStringLiteral("ab") << QString() << QStringLiteral("MA_NPL") << 2 << 0 << Found;
        QTest::newRow("longer prefix")
            << QStringLiteral("ab3") << QString() << QStringLiteral("MA_NPL") << 4 << 0 << Found;
        QTest::newRow("apostrophe") << QStringLiteral("O'") << QString() << QStringLiteral("MA_NPL") << 3 << 0
                                    << Found;
        QTest::newRow("blanks match every code")
            << QStringLiteral("  ") << QString() << QStringLiteral("MA_NPL") << 2 << 0 << Found;
        QTest::newRow("not found goes back")
            << QStringLiteral("X") << QString() << QStringLiteral("MA_NPL") << 3 << -1 << NotFound;
        QTest::newRow("empty box clears")
            << QString() << QStringLiteral("zip") << QStringLiteral("MA_NPL") << 1 << -1 << QString();
        QTest::newRow("name box") << QString() << QStringLiteral("V\u00ea") << QStringLiteral("TEN_NPL") << 2
                                  << 1 << Found;
        QTest::newRow("box name case counts") << QStringLiteral("ab") << QString() << QStringLiteral("ma_npl")
                                              << 1 << -1 << QStringLiteral("old");
    }
    void prefixFind()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, box);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, status);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        Sandbox state(db);
        QVERIFY(makeRows(db.connection()));
        RecordsetPtr rs = OpenRs(QStringLiteral("SELECT * FROM P"));
        QVERIFY(rs);
        Picker picker("grdNPLChuaChon");
        picker.grid->setRecordset(rs);
        picker.window.show();
        rs->setAbsolutePosition(3);
        picker.grid->setCurrentColumn(2);
        VnText::setText(picker.status, QStringLiteral("old"));

        ScriptedDialogs dialogs;
        FinSNPLChuaChonLIKE(&picker.window, *rs, code, name, box);
        QCOMPARE(rs->absolutePosition(), row);
        QCOMPARE(picker.grid->currentColumn(), column < 0 ? 2 : column);
        QCOMPARE(picker.statusText(), status);
        QCOMPARE(dialogs.shown().size(), 0);
    }

    void emptyListSaysSo()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        Sandbox state(db);
        QVERIFY(makeRows(db.connection()));
        RecordsetPtr rs
            = OpenRs(QStringLiteral("SELECT MA_NPL AS Ma_SP, Ten_NPL AS Ten_SP FROM P WHERE 1 = 0"));
        QVERIFY(rs);
        Picker picker("grdSPChuaChon");
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 d\u00f7 li\u00d6u \u00ae\u00d3 t\u00d7m"),
                              MsgResult::Ok);
        FinSSPChuaChonLIKE(&picker.window, *rs, QStringLiteral("a"), QString(), QStringLiteral("MA_SP"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shown().constFirst().style, MsgStyle::Exclamation);
        // The declaration finds stay quiet on an empty list.
        TimToKhaiChuaChon_ALL(&picker.window, *rs, 12);
        TimToKhaiChuaChonBySoTK(&picker.window, *rs, 12);
        QCOMPARE(dialogs.shown().size(), 1);
    }

    void numberFind_data()
    {
        QTest::addColumn<bool>("chosenGrid");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("status");
        QTest::newRow("first of two") << false << 12 << QString() << 2 << Found;
        QTest::newRow("export number") << false << 70 << QStringLiteral("X") << 3 << Found;
        QTest::newRow("not found goes back") << false << 99 << QString() << 4 << NotFound;
        QTest::newRow("chosen grid") << true << 7 << QString() << 3 << Found;
    }
    void numberFind()
    {
        QFETCH(bool, chosenGrid);
        QFETCH(int, number);
        QFETCH(QString, suffix);
        QFETCH(int, row);
        QFETCH(QString, status);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        Sandbox state(db);
        QVERIFY(makeRows(db.connection()));
        RecordsetPtr rs = OpenRs(QStringLiteral("SELECT * FROM P"));
        Picker picker(chosenGrid ? "grdTKDaChon" : "grdTKChuaChon");
        picker.grid->setRecordset(rs);
        picker.window.show();
        rs->setAbsolutePosition(4);
        picker.grid->setCurrentColumn(1);
        if (chosenGrid) {
            TimToKhaiDaChon_ALL(&picker.window, *rs, number, suffix);
        } else {
            TimToKhaiChuaChon_ALL(&picker.window, *rs, number, suffix);
        }
        QCOMPARE(rs->absolutePosition(), row);
        QCOMPARE(VnText::text(chosenGrid ? picker.statusChosen : picker.status), status);
        QCOMPARE(picker.grid->currentColumn(), status == Found ? 0 : 1);
    }

    void numberFindWithMessage()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        Sandbox state(db);
        QVERIFY(makeRows(db.connection()));
        RecordsetPtr rs = OpenRs(QStringLiteral("SELECT * FROM P"));
        Picker picker("grdTKDaChon");
        picker.grid->setRecordset(rs);
        rs->setAbsolutePosition(2);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh\u00abng t\u00d7m th\u00cay t\u00ea khai s\u00e8:4711"),
                              MsgResult::Ok);
        TimToKhaiDaChonBySoTK(&picker.window, *rs, 4711);
        QCOMPARE(rs->absolutePosition(), 2);
        TimToKhaiDaChonBySoTK(&picker.window, *rs, 7);
        QCOMPARE(rs->absolutePosition(), 3);
        QCOMPARE(dialogs.pending(), 0);
    }

    void missingControlReported()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        Sandbox state(db);
        QVERIFY(makeRows(db.connection()));
        RecordsetPtr rs = OpenRs(QStringLiteral("SELECT * FROM P"));
        Picker picker("somethingElse");
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        TimToKhaiChuaChon_ALL(&picker.window, *rs, 12);
        QVERIFY(shown.contains(QStringLiteral("Module:Function\\Sub:TimToKhaiChuaChon_ALL()\\")));
        QVERIFY(shown.contains(QStringLiteral("grdTKChuaChon")));
    }
};

PARV_TEST(PickerFindTest)
#include "tst_pickerfind.moc"
