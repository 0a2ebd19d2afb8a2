#include "../tst_declarationfixture.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"

#include "catalogues/PartnerHandOver.h"
#include "catalogues/clsSNhaNhapKhauForm.h"
#include "catalogues/frmS_NhaNhapKhau.h"
#include "declarations/forms/DeclarationFormWindow.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "shell/MainMenu.h"

#include <QPushButton>
#include <QTest>

/// "..." beside the partner box of both declaration windows: the trading-partner catalogue opens as
/// a picker for the window's direction, and the partner chosen there fills the box.
class PartnerChoiceTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        PartnerHandOver::clearReceivers();
        Forms::reset();
    }

    void choiceFillsThePartnerBox_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("key");
        QTest::newRow("import") << QStringLiteral("mnuDangKyMoiToKhaiNhapKhai") << QStringLiteral("N");
        QTest::newRow("export") << QStringLiteral("mnuDangKyMoiToKhaiKDXuatKhau") << QStringLiteral("X");
    }
    void choiceFillsThePartnerBox()
    {
        QFETCH(QString, menu);
        QFETCH(QString, key);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationSandbox box(db);
        QVERIFY(box.exec(QStringLiteral("INSERT INTO SNhaNhapKhau (MA, Ten, DiaChi, DienThoai, Fax) "
                                        "VALUES ('A', 'Cong ty A', NULL, NULL, NULL), "
                                        "('B', 'Cong ty B', 'Osaka', '081', '082')")));
        MenuCommands::get(menu)({});
        auto *window = qobject_cast<DeclarationFormWindow *>(WindowCatalog::create(
            key == QLatin1String("N") ? QStringLiteral("frmToKhaiNhap") : QStringLiteral("frmToKhaiXuat")));
        QVERIFY(window && window->isLoaded());
        QPushButton *choose = window->button(QStringLiteral("cmdAddDT"));
        QVERIFY(choose->isEnabled());

        QString askedWith;
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&askedWith](QWidget *shown) {
                auto *catalogue = static_cast<frmS_NhaNhapKhau *>(shown);
                askedWith = catalogue->objForm->Key_SelectDM;
                catalogue->objForm->list()->moveLast();
                catalogue->cmdSelect()->click();
                return 0;
            },
            QStringLiteral("frmS_NhaNhapKhau"));
        choose->click();
        QCOMPARE(askedWith, key);
        QCOMPARE(window->text(QStringLiteral("txtDV_DT")),
                 QStringLiteral("Cong ty B\nOsaka\nTel:081 Fax:082"));
    }
};

PARV_TEST(PartnerChoiceTest)

#include "tst_partnerchoice.moc"
