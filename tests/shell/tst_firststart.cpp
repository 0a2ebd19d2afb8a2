#include "ScriptedDialogs.h"
#include "StartupSandbox.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "catalogues/ReferenceCatalogueForms.h"
#include "common/ConnectionPro.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "declarations/forms/frmToKhaiNhap.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/RecordsetModel.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "shell/MDIFrmPLOV.h"
#include "shell/frmAdminPassword.h"
#include "shell/frmChonDNKB.h"
#include "shell/frmChonDVHQ.h"
#include "shell/frmLogon.h"
#include "shell/frmOPBkGround.h"
#include "shell/frmUserInfo.h"
#include "shell/mdMain.h"

#include "common/core/constants.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString NewOffice = QStringLiteral("01B1");
const QString NewOfficeName = QStringLiteral("Chi cuc Bac Phan");
const QString NewEnterprise = QStringLiteral("0100100100");
const QString NewEnterpriseName = QStringLiteral("C\u00abng ty May A"); // TCVN3
const QString NewAddress = QStringLiteral("H\u00b5 N\u00e9i");

void typeCell(DataGrid *grid, int column, const QString &text)
{
    const int row = grid->recordsetModel()->rowOf(grid->currentBookmark());
    grid->model()->setData(grid->model()->index(row, column), text, Qt::EditRole);
}

QString machineSetting(const char *section, const char *name)
{
    return GetSettingHKLM(QStringLiteral("PARV_SX"), QString::fromLatin1(section), QString::fromLatin1(name));
}

} // namespace

class FirstStartTest : public QObject
{
    Q_OBJECT

private slots:
    // A new machine with nothing in its database: the administrator's password, the log-on, the
    // customs office and the enterprise are each asked for and entered on the way, in the windows
    // the program opens itself; then the program works, a declaration window opens, and no
    // window is left holding the program's input.
    void firstStartLeadsToAWorkingProgram_data() { TestDatabase::addKindRows(); }
    void firstStartLeadsToAWorkingProgram()
    {
        QFETCH(DatabaseKind, kind);
        StartupSandbox sandbox;
        mdMain::LoadSettings();
        QVERIFY(machineSetting("UserInfo", "Key_MADN").isEmpty());
        ScriptedDialogs dialogs;
        QStringList problems;

        const auto setPassword = [](QWidget *window) {
            auto *form = static_cast<frmAdminPassword *>(window);
            VnText::setText(form->txtPassWord(), QStringLiteral("s3cret"));
            VnText::setText(form->txtRepeat(), QStringLiteral("s3cret"));
            form->cmdChapNhan()->click();
            return 0;
        };
        // The embedded database is made by the first start; a server's, by its administrator
        // with the same window.
        std::unique_ptr<ProgramDatabase> server;
        if (kind == DatabaseKind::PostgreSQL) {
            server = std::make_unique<ProgramDatabase>(kind);
            if (server->skipped()) {
                QSKIP("PostgreSQL tests need PARV_TEST_PG (see scripts/test-postgres)");
            }
            QVERIFY2(server->isOpen(), qPrintable(server->errorText()));
            QVERIFY(mdMain::PrepareEmbeddedDatabase());
            dialogs.expectModal(setPassword, QStringLiteral("frmAdminPassword"));
            QVERIFY(mdMain::EnsureAdministrator(server->connection()));
        } else {
            dialogs.expectModal(setPassword, QStringLiteral("frmAdminPassword"));
            QVERIFY(mdMain::PrepareEmbeddedDatabase());
        }
        QCOMPARE(dialogs.pending(), 0);

        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        main->show();
        dialogs.expectModal(
            [](QWidget *window) {
                auto *logon = static_cast<frmLogon *>(window);
                VnText::setText(logon->txtUserName(), QStringLiteral("Root"));
                VnText::setText(logon->txtPassWord(), QStringLiteral("s3cret"));
                logon->cmdChapNhan()->click();
                return 0;
            },
            QStringLiteral("frmLogon"));
        // No office: the clerk is told to add one in the office catalogue and choose it there.
        dialogs.expectModal(
            [&problems](QWidget *window) {
                auto *choice = static_cast<frmChonDVHQ *>(window);
                if (VnText::text(choice->txtMa_HQ()) != NewOffice) {
                    problems << QStringLiteral("the office added is not shown for choosing");
                }
                choice->cmdChon()->click();
                return 0;
            },
            QStringLiteral("frmChonDVHQ"));
        dialogs.expectMessage(QStringLiteral("bÊm \"Thªm míi\""), MsgResult::Ok);
        dialogs.expectModal(
            [](QWidget *window) {
                auto *catalogue = static_cast<frmS_DonViHQ *>(window);
                catalogue->cmdAddnew()->click();
                typeCell(catalogue->grid(), 1, NewOffice);
                typeCell(catalogue->grid(), 2, NewOfficeName);
                catalogue->cmdGhi()->click();
                catalogue->cmdSelect()->click();
                return 0;
            },
            QStringLiteral("frmS_DonViHQ"));
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        // No enterprise: the clerk is told to enter it (code, name, address), then chooses it.
        dialogs.expectModal(
            [&problems](QWidget *window) {
                auto *choice = static_cast<frmChonDNKB *>(window);
                if (VnText::text(choice->txtMaDN()) != NewEnterprise
                    || VnText::text(choice->txtDCDN()) != NewAddress) {
                    problems << QStringLiteral("the enterprise entered is not shown for choosing");
                }
                choice->cmdChon()->click();
                return 0;
            },
            QStringLiteral("frmChonDNKB"));
        dialogs.expectMessage(
            QStringLiteral("g\u00e2 m\u00b7 s\u00e8, t\u00aan v\u00b5 \u00ae\u00dea ch\u00d8"),
            MsgResult::Ok);
        dialogs.expectModal(
            [&problems](QWidget *window) {
                auto *info = static_cast<frmUserInfo *>(window);
                if (info->txtMaDN()->isReadOnly()) {
                    problems << QStringLiteral("the enterprise's code cannot be typed");
                }
                // Without a name nothing is stored.
                VnText::setText(info->txtMaDN(), NewEnterprise);
                info->findChild<QPushButton *>(QStringLiteral("cmdGhi"))->click();
                VnText::setText(info->txtTenDN(), NewEnterpriseName);
                VnText::setText(info->txtDCDN(), NewAddress);
                info->findChild<QPushButton *>(QStringLiteral("cmdGhi"))->click();
                if (!info->txtMaDN()->isReadOnly()) {
                    problems << QStringLiteral("the code stays open after it was stored");
                }
                info->findChild<QPushButton *>(QStringLiteral("cmddong"))->click();
                return 0;
            },
            QStringLiteral("frmUserInfo"));
        dialogs.expectMessage(QStringLiteral("H\u00b7y nh\u00cbp m\u00b7 s\u00e8 v\u00b5 t\u00aan"),
                              MsgResult::Ok);
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        // Then the notices of a first start, each once.
        for (const char *notice : {"frmThongBaoTT", "frmThongBao4", "frmThongBao5", "frmThongBao6"}) {
            dialogs.expectModal([](QWidget *) { return 0; }, QString::fromLatin1(notice));
        }
        main->Form_Load();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.pending(), 0);

        GlobalState &g = Global::state();
        QVERIFY(g.LoggedOn);
        QCOMPARE(g.MaHQ, NewOffice);
        QCOMPARE(g.Key_MADN, NewEnterprise);
        QCOMPARE(g.Key_MADNCurr, NewEnterprise);
        QCOMPARE(g.Key_TenDNCurr, NewEnterpriseName);
        QCOMPARE(machineSetting("UserInfo", "Key_MADN"), NewEnterprise);
        QCOMPARE(machineSetting("UserInfo", "Key_MADNCurr"), NewEnterprise);
        QCOMPARE(VnText::text(Forms::instance<frmOPBkGround>()->txtTenDN()), NewEnterpriseName);
        RecordsetPtr row
            = OpenRs(QStringLiteral("SELECT TEN_DV, DiaChi FROM SDONVI WHERE MA_DV = ?"), {NewEnterprise});
        QVERIFY(row && !row->eof());
        QCOMPARE(row->value(QStringLiteral("TEN_DV")).toString(), NewEnterpriseName);
        QCOMPARE(row->value(QStringLiteral("DiaChi")).toString(), NewAddress);

        // The program works: a new import declaration opens in the main window.
        QVERIFY(main->entryAllowed(QStringLiteral("mnuDangKyMoiToKhaiNhapKhai")));
        main->runEntry(QStringLiteral("mnuDangKyMoiToKhaiNhapKhai"));
        QCOMPARE(dialogs.pending(), 0);
        frmToKhaiNhap *declaration = Forms::instance<frmToKhaiNhap>();
        QVERIFY(declaration->isLoaded());
        QVERIFY(declaration->isVisible());
        QCOMPARE(QGuiApplication::modalWindow(), nullptr);
        declaration->close();
    }
};

PARV_TEST(FirstStartTest)

#include "tst_firststart.moc"
