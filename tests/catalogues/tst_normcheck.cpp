#include "Sandbox.h"
#include "platform/forms/Forms.h"

#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "catalogues/frmKiemTraNPLKiemHoaTL.h"
#include "platform/data/SqlDialect.h"
#include "platform/grid/DataGrid.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Goods lines as the settlement check hands them over: side 1 declared only, side 2 inspected only.
void createLines(Connection &c)
{
    const QList<SqlColumn> columns{
        {QStringLiteral("ID"), SqlType::Int32, 0, 0, false, true, {}},
        {QStringLiteral("SIDE"), SqlType::Int32, 0, 0, false, false, {}},
        {QStringLiteral("MA_NPL_SP"), SqlType::Text, 30, 0, false, false, {}},
        {QStringLiteral("TEN_HANG"), SqlType::Text, 100, 0, false, false, {}},
        {QStringLiteral("SOTK"), SqlType::Int32, 0, 0, false, false, {}},
        {QStringLiteral("MA_LH"), SqlType::Text, 10, 0, false, false, {}},
        {QStringLiteral("NamDK"), SqlType::Int32, 0, 0, false, false, {}},
    };
    QVERIFY2(c.execute(c.dialect().createTable(QStringLiteral("LINES"), columns)),
             qPrintable(TestDatabase::errorsOf(c)));
}

void addLine(Connection &c, int side, const QString &code, int declaration)
{
    QVERIFY2(c.execute(QStringLiteral("INSERT INTO LINES (SIDE, MA_NPL_SP, TEN_HANG, SOTK, MA_LH, NamDK) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       QVariantList{side, code, QString(QStringLiteral("V¶i ") + code), declaration,
                                    QStringLiteral("NSX01"), 2024}),
             qPrintable(TestDatabase::errorsOf(c)));
}

RecordsetPtr side(Connection &c, int which)
{
    return Recordset::open(c,
                           QStringLiteral("SELECT MA_NPL_SP, TEN_HANG, SOTK, MA_LH, NamDK FROM LINES "
                                          "WHERE SIDE = ? ORDER BY ID"),
                           {which});
}

// What a grid shows: "STT|SOTK|code" per row.
QStringList shownRows(const DataGrid *grid)
{
    QStringList rows;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        rows << grid->cellText(row, 0) + QLatin1Char('|') + grid->cellText(row, 1) + QLatin1Char('|')
                    + grid->cellText(row, 4);
    }
    return rows;
}

} // namespace

class NormCheckWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // The caller's two lists, one of them possibly empty: each grid shows its own list numbered
    // 1, 2, 3 in the order handed over, and the window changes neither.
    void showsBothLists_data()
    {
        QTest::addColumn<QStringList>("declaredOnly");
        QTest::addColumn<QStringList>("inspectedOnly");
        QTest::addColumn<QStringList>("upper");
        QTest::addColumn<QStringList>("lower");
        const QStringList three{QStringLiteral("Z9"), QStringLiteral("A1"), QStringLiteral("M5")};
        const QStringList threeShown{QStringLiteral("1|101|Z9"), QStringLiteral("2|102|A1"),
                                     QStringLiteral("3|103|M5")};
        QTest::newRow("both") << three << QStringList{QStringLiteral("K1")} << threeShown
                              << QStringList{QStringLiteral("1|101|K1")};
        QTest::newRow("upper empty") << QStringList() << three << QStringList() << threeShown;
        QTest::newRow("lower empty") << three << QStringList() << threeShown << QStringList();
    }
    void showsBothLists()
    {
        QFETCH(QStringList, declaredOnly);
        QFETCH(QStringList, inspectedOnly);
        QFETCH(QStringList, upper);
        QFETCH(QStringList, lower);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Sandbox fx(db, {.templates = true});
        createLines(db.connection());
        for (int i = 0; i < declaredOnly.size(); ++i) {
            addLine(db.connection(), 1, declaredOnly.at(i), 101 + i);
        }
        for (int i = 0; i < inspectedOnly.size(); ++i) {
            addLine(db.connection(), 2, inspectedOnly.at(i), 101 + i);
        }
        const RecordsetPtr first = side(db.connection(), 1);
        const RecordsetPtr second = side(db.connection(), 2);
        ScriptedDialogs dialogs;
        QStringList seenUpper;
        QStringList seenLower;
        QString caption;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *w = qobject_cast<frmKiemTraNPLKiemHoaTL *>(window);
                caption = w->windowTitle();
                seenUpper = shownRows(w->grdMaSP());
                seenLower = shownRows(w->grdMaSP1());
                w->cmDDong()->click();
                return 0;
            },
            QStringLiteral("frmKiemTraNPLKiemHoaTL"));
        frmKiemTraNPLKiemHoaTL::showLists(first, second);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(seenUpper, upper);
        QCOMPARE(seenLower, lower);
        QCOMPARE(caption,
                 QStringLiteral("Danh danh sách các mã NPL cần kiểm tra trước khi chạy thanh khoản"));
        QVERIFY(!Forms::instance<frmKiemTraNPLKiemHoaTL>()->isVisible());
        // The lists stay the opener's, whole.
        QCOMPARE(first->recordCount(), declaredOnly.size());
        QCOMPARE(second->recordCount(), inspectedOnly.size());
        QVERIFY(!Forms::instance<frmKiemTraNPLKiemHoaTL>()->oRsNPL1);
    }

    // The copy button over each grid writes that grid's list, whatever the buttons are called.
    void copyButtonsWriteTheirOwnList_data()
    {
        QTest::addColumn<bool>("upperButton");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("notWritten");
        QTest::newRow("upper button") << true << QStringLiteral("DECL-1") << QStringLiteral("INSP-1");
        QTest::newRow("lower button") << false << QStringLiteral("INSP-1") << QStringLiteral("DECL-1");
    }
    void copyButtonsWriteTheirOwnList()
    {
        QFETCH(bool, upperButton);
        QFETCH(QString, written);
        QFETCH(QString, notWritten);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Sandbox fx(db, {.templates = true});
        createLines(db.connection());
        addLine(db.connection(), 1, QStringLiteral("DECL-1"), 7);
        addLine(db.connection(), 1, QStringLiteral("DECL-2"), 8);
        addLine(db.connection(), 2, QStringLiteral("INSP-1"), 9);
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *w = qobject_cast<frmKiemTraNPLKiemHoaTL *>(window);
                (upperButton ? w->cmdExportExcel2() : w->cmdExportExcel1())->click();
                return 0;
            },
            QStringLiteral("frmKiemTraNPLKiemHoaTL"));
        frmKiemTraNPLKiemHoaTL::showLists(side(db.connection(), 1), side(db.connection(), 2));
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString dump = ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
        QVERIFY(!dump.isEmpty());
        QVERIFY2(dump.contains(QStringLiteral("\"") + written + QStringLiteral("\"")), qPrintable(dump));
        QVERIFY2(!dump.contains(notWritten), qPrintable(dump));
        QVERIFY(dump.contains(QStringLiteral("\"Tên NPL\"")));
        QCOMPARE(dump.contains(QStringLiteral("\"DECL-2\"")), upperButton);
    }

    // A second run of the check hands over new lists: the window shows those, not the last ones.
    void reopensWithNewLists()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Sandbox fx(db, {.templates = true});
        createLines(db.connection());
        addLine(db.connection(), 1, QStringLiteral("OLD"), 1);
        addLine(db.connection(), 2, QStringLiteral("NEW"), 2);
        ScriptedDialogs dialogs;
        QStringList seen;
        const auto look = [&seen](QWidget *window) {
            seen << shownRows(qobject_cast<frmKiemTraNPLKiemHoaTL *>(window)->grdMaSP());
            return 0;
        };
        dialogs.expectModal(look, QStringLiteral("frmKiemTraNPLKiemHoaTL"));
        dialogs.expectModal(look, QStringLiteral("frmKiemTraNPLKiemHoaTL"));
        frmKiemTraNPLKiemHoaTL::showLists(side(db.connection(), 1), side(db.connection(), 3));
        frmKiemTraNPLKiemHoaTL::showLists(side(db.connection(), 2), side(db.connection(), 3));
        QCOMPARE(seen, (QStringList{QStringLiteral("1|1|OLD"), QStringLiteral("1|2|NEW")}));
    }
};

PARV_TEST(NormCheckWindowTest)
#include "tst_normcheck.moc"
