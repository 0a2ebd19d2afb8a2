#include "../tst_directionfixture.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/constants.h"

#include <QTest>

/// What storing does alike in the import and the export window, on both databases.
class DeclarationStorageTest : public QObject
{
    Q_OBJECT

private slots:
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
