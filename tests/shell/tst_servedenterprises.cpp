#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "shell/frmKhachHangDetail.h"
#include "shell/frmKhachHangList.h"
#include "tst_usersfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class ServedEnterprisesTest : public QObject
{
    Q_OBJECT

private slots:
    void listShowsServedEnterprisesOfTheCatalogue()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        fx.addEnterprise(QStringLiteral("A01"), QStringLiteral("C«ng ty A"), true);
        fx.addEnterprise(QStringLiteral("B02"), QStringLiteral("Cong ty B"), false);
        fx.exec(QStringLiteral("INSERT INTO SYSDNUSER (Ma_DN) VALUES ('GONE')")); // its catalogue row is gone
        ScriptedDialogs dialogs;
        frmKhachHangList *list = Forms::instance<frmKhachHangList>();
        list->showForm();
        QCOMPARE(list->objForm->list()->recordCount(), 1);
        QCOMPARE(list->grdKhachHang()->cellText(0, 0), QStringLiteral("1"));
        QCOMPARE(list->grdKhachHang()->cellText(0, 1), QStringLiteral("A01"));
        QCOMPARE(list->grdKhachHang()->cellText(0, 2), QStringLiteral("Công ty A"));
    }

    // The print: headings, numbered rows, codes kept as text, names in Unicode.
    void printWritesTheListIntoAWorkbook()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        fx.addEnterprise(QStringLiteral("0100101"), QStringLiteral("C\u00abng ty A"), true);
        fx.addEnterprise(QStringLiteral("=B02"), QStringLiteral("Cong ty B"), true);
        ScriptedDialogs dialogs;
        frmKhachHangList *list = Forms::instance<frmKhachHangList>();
        list->showForm();
        list->objForm->list()->moveLast();
        QTest::mouseClick(list->cmdIN(), Qt::LeftButton);
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString dump = ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
        QVERIFY(!dump.isEmpty());
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("shell/served-enterprises.txt"), dump));
        // The grid keeps its row.
        QCOMPARE(list->objForm->list()->absolutePosition(), 2);
    }

    void printOfAnEmptyListShowsNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        ScriptedDialogs dialogs;
        frmKhachHangList *list = Forms::instance<frmKhachHangList>();
        list->showForm();
        QTest::mouseClick(list->cmdIN(), Qt::LeftButton);
        QVERIFY(dialogs.openedDocuments().isEmpty());
    }

    void addingByCode_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: nothing is shown
        QTest::addColumn<QString>("stored");  // empty: nothing is stored
        const std::tuple<const char *, QString, QString, QString> rows[] = {
            {"empty code", QString(), QString(), QString()},
            {"already served", QStringLiteral("A01"), QStringLiteral("M· doanh nghiÖp ®· ®¨ng ký"),
             QString()},
            {"not in the catalogue", QStringLiteral("X99"), QStringLiteral("M· doanh nghiÖp kh«ng tån t¹i"),
             QString()},
            {"new code", QStringLiteral("B02"), QStringLiteral("§· ghi xong"), QStringLiteral("B02")},
            {"blanks around", QStringLiteral(" B02 "), QStringLiteral("§· ghi xong"), QStringLiteral("B02")},
            {"served code with blanks", QStringLiteral(" A01"), QStringLiteral("M· doanh nghiÖp ®· ®¨ng ký"),
             QString()},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &[name, typed, message, stored] : rows) {
                QTest::addRow("%s %s", qPrintable(kindName), name) << kind << typed << message << stored;
            }
        }
    }
    void addingByCode()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        fx.addEnterprise(QStringLiteral("A01"), QStringLiteral("Cong ty A"), true);
        fx.addEnterprise(QStringLiteral("B02"), QStringLiteral("Cong ty B"), false, QStringLiteral("Ha Noi"),
                         QStringLiteral("0123"));
        ScriptedDialogs dialogs;
        frmKhachHangList *list = Forms::instance<frmKhachHangList>();
        list->showForm();
        frmKhachHangDetail *detail = Forms::instance<frmKhachHangDetail>();
        detail->objForm->Key_MaDNUser.clear();
        detail->showForm();
        QVERIFY(!detail->txtMaDN()->isReadOnly());
        QTest::keyClicks(detail->txtMaDN(), typed);

        if (!message.isEmpty()) {
            dialogs.expectMessage(message, MsgResult::Ok);
        }
        detail->cmdGhiTN()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shown().size(), message.isEmpty() ? 0 : 1);
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM SYSDNUSER")), stored.isEmpty() ? 1 : 2);
        QCOMPARE(detail->txtMaDN()->isReadOnly(), !stored.isEmpty());
        QCOMPARE(detail->cmdGhiTN()->isEnabled(), stored.isEmpty());
        if (!stored.isEmpty()) {
            QCOMPARE(fx.count(QStringLiteral(
                                  "SELECT COUNT(*) FROM SYSDNUSER WHERE Ma_DN = ? AND DateReg IS NOT NULL"),
                              {stored}),
                     1);
            QCOMPARE(detail->objForm->Key_MaDNUser, stored);
            QCOMPARE(list->objForm->list()->recordCount(), 2);
            // The look-up's values are shown; the save stores none of them.
            detail->close();
            detail->objForm->Key_MaDNUser = stored;
            detail->showForm();
            QCOMPARE(detail->txtDCDN()->text(), QStringLiteral("Ha Noi"));
            QCOMPARE(detail->txtDT()->text(), QStringLiteral("0123"));
            QVERIFY(detail->cmdThemDNTheoMa()->isHidden());
        }
    }

    void lookupShowsTheCatalogueData()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        fx.addEnterprise(QStringLiteral("B02"), QStringLiteral("Cong ty B"), false, QStringLiteral("Ha Noi"));
        ScriptedDialogs dialogs;
        frmKhachHangDetail *detail = Forms::instance<frmKhachHangDetail>();
        detail->showForm();
        QTest::keyClicks(detail->txtMaDN(), QStringLiteral("B02"));
        detail->cmdThemDNTheoMa()->click();
        QCOMPARE(detail->txtTenDN()->text(), QStringLiteral("Cong ty B"));
        QCOMPARE(detail->txtDCDN()->text(), QStringLiteral("Ha Noi"));
        QCOMPARE(detail->txtDT()->text(), QString()); // Null as the empty text
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM SYSDNUSER")), 0);

        // A code typed and not saved is asked about when the window closes.
        dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::No);
        detail->close();
        QVERIFY(!detail->isVisible());
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM SYSDNUSER")), 0);
    }

    void detailOnAnEmptyListOpensNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        ScriptedDialogs dialogs;
        frmKhachHangList *list = Forms::instance<frmKhachHangList>();
        list->showForm();
        list->findChild<QPushButton *>(QStringLiteral("cmDDetail"))->click();
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(list->grdKhachHang()->model()->rowCount(), 0);
    }
};

PARV_TEST(ServedEnterprisesTest)
#include "tst_servedenterprises.moc"
