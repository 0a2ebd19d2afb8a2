#include "../tst_directionfixture.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/constants.h"
#include "platform/grid/DataGrid.h"

#include <QComboBox>

#include <QTest>

/// What storing does alike in the import and the export window, on both databases.
class DeclarationStorageTest : public QObject
{
    Q_OBJECT

private slots:
    /// What is typed into a coded column of the goods lines is its code or its name exactly,
    /// never the nearest entry ("CN" was stored as Cabo Verde's "CV" and sent so).
    void typedCodes_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused, the line keeps its value
        for (const auto &[name, direction] :
             {std::pair{"import", Direction::Import}, std::pair{"export", Direction::Export}}) {
            const bool imports = direction == Direction::Import;
            QTest::addRow("%s origin by code", name) << direction << "NUOC_XX"
                                                     << "CN"
                                                     << "CN";
            QTest::addRow("%s origin by code, small letters", name) << direction << "NUOC_XX"
                                                                    << "cn"
                                                                    << "CN";
            QTest::addRow("%s origin by name", name) << direction << "NUOC_XX"
                                                     << "cabo verde"
                                                     << "CV";
            QTest::addRow("%s origin unknown", name) << direction << "NUOC_XX"
                                                     << "C"
                                                     << "";
            QTest::addRow("%s unit by code", name) << direction << "MA_DVT"
                                                   << "kg"
                                                   << "KG";
            QTest::addRow("%s unit by name", name) << direction << "MA_DVT"
                                                   << "Chiec"
                                                   << "CAI";
            QTest::addRow("%s unit unknown", name) << direction << "MA_DVT"
                                                   << "KGS"
                                                   << "";
            QTest::addRow("%s goods by code", name)
                << direction << "MA_NPL_SP" << (imports ? "b" : "p2") << (imports ? "B" : "P2");
            QTest::addRow("%s goods unknown", name) << direction << "MA_NPL_SP"
                                                    << "Z"
                                                    << "";
        }
    }
    void typedCodes()
    {
        QFETCH(Direction, direction);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const DirectionDriver &d = driverOf(direction);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        QVERIFY(f.exec(QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC, HienThi) VALUES "
                                      "('CV', 'CABO VERDE', -1)")));
        ScriptedDialogs dialogs;
        DeclarationFormWindow *w = d.openNew();
        DeclarationFormController &c = d.controller(w);
        d.fillHeader(w);
        d.addLine(w, d.goods.at(0), 1, 1);
        const QVariant before = c.oRsDHangMDDK->value(field);
        DataGrid *grid = w->grdHangKB();
        int column = -1;
        for (int i = 0; i < grid->columnCount() && column < 0; ++i) {
            if (grid->column(i).dataField == field) {
                column = i;
            }
        }
        QVERIFY(column >= 0);
        GridColumn shown = grid->column(column);
        shown.visible = true;
        grid->setColumn(column, shown);
        const QModelIndex cell = grid->model()->index(0, column);
        grid->setFocus();
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto *combo = qobject_cast<QComboBox *>(grid->indexWidget(cell));
        QVERIFY(combo);
        if (stored.isEmpty()) {
            dialogs.expectMessage(QStringLiteral("kh«ng cã trong danh môc"), MsgResult::Ok);
        }
        combo->setEditText(typed);
        QCOMPARE(grid->commitPendingEdit(), !stored.isEmpty());
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(c.oRsDHangMDDK->value(field), stored.isEmpty() ? before : QVariant(stored));
    }

    /// A save that fails inside the transaction leaves nothing stored and the window as typed.
    void failedSave_data() { addDirectionRows(); }
    void failedSave()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Direction, direction);
        const DirectionDriver &d = driverOf(direction);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        DeclarationFormWindow *w = d.openNew();
        DeclarationFormController &c = d.controller(w);
        d.fillHeader(w);
        d.addLine(w, d.goods.at(0), 1, 1);
        d.addLine(w, d.goods.at(1), 1, 1);
        // Two lines with one sub-code break the table's unique index when the lines are written.
        c.oRsDHangMDDK->moveFirst();
        const QVariant origin = c.oRsDHangMDDK->value(QStringLiteral("NUOC_XX"));
        c.oRsDHangMDDK->setValue(QStringLiteral("MA_PHU"), QStringLiteral("X"));
        c.oRsDHangMDDK->moveNext();
        c.oRsDHangMDDK->setValue(QStringLiteral("MA_PHU"), QStringLiteral("X"));
        const int before = f.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD")).toInt();
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmShowError"));
        QVERIFY(!c.save());
        QVERIFY(!dialogs.messages().join(QLatin1Char('|')).contains(CommonText::saved));
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD")).toInt(), before);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDK")).toInt(), 0);
        QCOMPARE(c.key_ToKhaiID, 0);
        QVERIFY(c.isDataChanged);
        QCOMPARE(w->text(QStringLiteral("txtSoTT")), QString());
        QCOMPARE(w->text(QStringLiteral("txtDV_DT")), d.partner);
        QCOMPARE(c.oRsDHangMDDK->recordCount(), 2);
        // What storing wrote into the lines is taken back with them.
        c.oRsDHangMDDK->moveFirst();
        QCOMPARE(c.oRsDHangMDDK->value(QStringLiteral("_DToKhaiMDID")).toInt(), 0);
        QCOMPARE(c.oRsDHangMDDK->value(QStringLiteral("NUOC_XX")), origin);
        // Mended, the same window stores it.
        c.oRsDHangMDDK->setValue(QStringLiteral("MA_PHU"), QString());
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        QVERIFY(c.save());
        QCOMPARE(f.count(QStringLiteral("DHANGMDDK"), c.key_ToKhaiID), 2);
    }

    /// Deleting takes the header and its lines together: a failure on the header takes the
    /// deleted lines back with it.
    void deletion_data() { addDirectionRows(); }
    void deletion()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Direction, direction);
        const DirectionDriver &d = driverOf(direction);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        DeclarationFormWindow *w = d.openNew();
        DeclarationFormController &c = d.controller(w);
        d.fillHeader(w);
        d.addLine(w, d.goods.at(0), 10, 2.5);
        d.addLine(w, d.goods.at(1), 4, 10);
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        QVERIFY(c.save());
        const qint32 key = c.key_ToKhaiID;
        QVERIFY(key > 0);

        QVERIFY(f.blockHeaderDeletes(kind, true));
        dialogs.expectMessage(QStringLiteral("xo¸ tê khai"), MsgResult::Yes);
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmShowError"));
        QVERIFY(!c.XoaToKhai());
        QCOMPARE(f.count(QStringLiteral("DTOKHAIMD"), key), 1);
        QCOMPARE(f.count(QStringLiteral("DHANGMDDK"), key), 2);
        QCOMPARE(c.key_ToKhaiID, key);
        QVERIFY(f.blockHeaderDeletes(kind, false));
        dialogs.expectMessage(QStringLiteral("xo¸ tê khai"), MsgResult::Yes);
        QVERIFY(c.XoaToKhai());
        QCOMPARE(f.count(QStringLiteral("DTOKHAIMD"), key), 0);
        QCOMPARE(f.count(QStringLiteral("DHANGMDDK"), key), 0);
        QCOMPARE(c.key_ToKhaiID, 0);
        QCOMPARE(dialogs.pending(), 0);
    }
};

PARV_TEST(DeclarationStorageTest)
#include "tst_declarationstorage.moc"
