#include "TestRegistry.h"
#include "tst_othersystemfixture.h"

#include "common/Key.h"
#include "common/core/ErrorText.h"
#include "common/core/constants.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/RegPrg.h"
#include "platform/settings/Registry.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

const QString kLink = QStringLiteral("frmNhapToKhaiTuHeThongKhac");
const QString kConnectFailed
    = QStringLiteral("\u00a7\u00b7 c\u00e3 l\u00e7i khi k\u00d5t n\u00e8i CSDL!\r\n");
// "Không kết nối được tới cơ sở dữ liệu của hệ thống khác. Hãy kiểm tra ..."
const QString kNotConnected
    = QStringLiteral("Kh\u00abng k\u00d5t n\u00e8i \u00ae\u00ad\u00eec t\u00edi c\u00ac s\u00eb d\u00f7 "
                     "li\u00d6u c\u00f1a h\u00d6 th\u00e8ng kh\u00b8c. H\u00b7y ki\u00d3m tra");
// "Chưa thiết lập cơ sở dữ liệu của hệ thống khác. Hãy nhập tên máy chủ, ..."
const QString kNotSet = QStringLiteral("Ch\u00ada thi\u00d5t l\u00cbp c\u00ac s\u00eb d\u00f7 li\u00d6u "
                                       "c\u00f1a h\u00d6 th\u00e8ng kh\u00b8c. H\u00b7y nh\u00cbp t\u00aan "
                                       "m\u00b8y ch\u00f1");

/// The window as the import declaration window opens it; `drive` acts as the user.
void openFromImport(ScriptedDialogs &dialogs, frmToKhaiNhap *w,
                    const std::function<void(frmNhapToKhaiTuHeThongKhac *)> &drive)
{
    dialogs.expectModal(
        [&drive](QWidget *window) {
            drive(qobject_cast<frmNhapToKhaiTuHeThongKhac *>(window));
            return 0;
        },
        kLink);
    QVERIFY(ImportDeclarationLinks::run(kLink, w->objForm.get()));
}

QList<qint32> listed(const frmNhapToKhaiTuHeThongKhac *window)
{
    QList<qint32> keys;
    if (!window->oRs) {
        return keys;
    }
    const RecordsetPtr walk = window->oRs->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        keys << walk->value(QStringLiteral("_DToKhaiMDID")).toInt();
    }
    return keys;
}

void refuseMachineWrites(bool refuse)
{
    const QString path = Registry::storageFile(Registry::Hive::LocalMachine);
    if (refuse) {
        QFile::remove(path);
        QDir().mkpath(path); // a folder where the machine's settings file would go
    } else {
        QDir(path).removeRecursively();
    }
}

} // namespace

/// The window on the other system's declarations: the first list and the filters, the choice
/// that copies and only then marks the source "E", the deletion of both tables or neither, the
/// settings saved enciphered with "§· ghi xong" only when stored, and no password in sight.
class ERPWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void searches_data() { TestDatabase::addKindRows(); }
    void searches()
    {
        QFETCH(DatabaseKind, kind);
        PARV_OTHER_SYSTEM(DeclarationFixture, kind);
        QVERIFY(other.storeSettings());
        const qint32 k1 = other.declaration(QStringLiteral("N"), QStringLiteral("N"),
                                            {{QStringLiteral("VAN_DON"), QStringLiteral("BL-1")}});
        const qint32 k2 = other.declaration(QStringLiteral("N"), QStringLiteral("N"),
                                            {{QStringLiteral("VAN_DON"), QStringLiteral("BL'2")},
                                             {QStringLiteral("SoHSTK"), QStringLiteral("HS-9")}});
        const qint32 k3 = other.declaration(QStringLiteral("N"), QStringLiteral("E"));
        other.declaration(QStringLiteral("X"), QStringLiteral("N"));
        const qint32 k5
            = other.declaration(QStringLiteral("N"), QStringLiteral("D"), {{QStringLiteral("NAMDK"), 2025}});

        frmToKhaiNhap *w = DeclarationFixture::openNew();
        ScriptedDialogs dialogs;
        bool driven = false;
        openFromImport(dialogs, w, [&](frmNhapToKhaiTuHeThongKhac *window) {
            QVERIFY(window);
            // The first list: this direction's declarations not yet transferred, newest first.
            QCOMPARE(listed(window), (QList<qint32>{k2, k1}));
            QVERIFY(window->cmdChon->isEnabled());
            QVERIFY(!window->windowTitle().isEmpty());

            // Every change of the bill-of-lading box searches; the apostrophe is a letter like any.
            window->txtSoVanDon->setText(QStringLiteral("BL'"));
            QCOMPARE(listed(window), QList<qint32>{k2});
            window->txtSoVanDon->setText(QStringLiteral("ZZ"));
            QCOMPARE(listed(window), QList<qint32>{});
            QVERIFY(!window->cmdChon->isEnabled());
            window->txtSoVanDon->clear();
            window->txtSoHSTK->setText(QStringLiteral("HS-9"));
            QCOMPARE(listed(window), QList<qint32>{k2});
            window->txtSoHSTK->clear();

            window->Option2->click();
            QCOMPARE(listed(window), QList<qint32>{k3});

            // "Tất cả": every state from the next search on, the options off meanwhile.
            window->CheckAll->click();
            QVERIFY(!window->Option1->isEnabled() && !window->Option2->isEnabled());
            QCOMPARE(listed(window), QList<qint32>{k3});
            window->cmdTim->click();
            QCOMPARE(listed(window), (QList<qint32>{k5, k3, k2, k1}));
            // The sequence and year boxes count at the next search only.
            window->txtNamDangKy->setText(QStringLiteral("2025"));
            QCOMPARE(listed(window), (QList<qint32>{k5, k3, k2, k1}));
            window->cmdTim->click();
            QCOMPARE(listed(window), QList<qint32>{k5});
            window->txtNamDangKy->setText(QStringLiteral("abc"));
            window->txtSoTKTuSinh->setText(QString::number(k1));
            window->cmdTim->click();
            QCOMPARE(listed(window), QList<qint32>{k1});
            window->CheckAll->click();
            QVERIFY(window->Option1->isEnabled() && window->Option2->isEnabled());
            // Left so for the next opening.
            window->Option2->click();
            window->CheckAll->click();
            window->txtSoHSTK->setText(QStringLiteral("HS-9"));
            driven = true;
        });
        QVERIFY(driven);
        // Each opening starts afresh.
        bool reopened = false;
        openFromImport(dialogs, w, [&](frmNhapToKhaiTuHeThongKhac *window) {
            QVERIFY(window->Option1->isChecked() && window->Option1->isEnabled());
            QVERIFY(!window->CheckAll->isChecked());
            QVERIFY(window->txtSoHSTK->text().isEmpty() && window->txtSoTKTuSinh->text().isEmpty());
            QCOMPARE(listed(window), (QList<qint32>{k2, k1}));
            reopened = true;
        });
        QVERIFY(reopened);
        QCOMPARE(dialogs.pending(), 0);
    }

    void chooseCopiesThenMarks_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("XorN");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s import", qPrintable(name)) << kind << QStringLiteral("N");
            QTest::addRow("%s export", qPrintable(name)) << kind << QStringLiteral("X");
        }
    }
    void chooseCopiesThenMarks()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, XorN);
        PARV_OTHER_SYSTEM(DeclarationFixture, kind);
        QVERIFY(other.storeSettings());
        const qint32 key = other.declaration(XorN, QStringLiteral("N"));
        // The other direction's declaration is never listed.
        other.declaration(XorN == QLatin1String("N") ? QStringLiteral("X") : QStringLiteral("N"),
                          QStringLiteral("N"));
        QVERIFY(other.line(key, 1));
        QVERIFY(other.line(key, 2));

        const bool import = XorN == QLatin1String("N");
        DeclarationFormWindow *w = import
                                       ? static_cast<DeclarationFormWindow *>(DeclarationFixture::openNew())
                                       : static_cast<DeclarationFormWindow *>(ExportFixture::openNew());
        w->tabs()->setCurrentIndex(1);
        ScriptedDialogs dialogs;
        bool closed = false;
        QString direction;
        dialogs.expectModal(
            [&](QWidget *window) -> int {
                auto *form = qobject_cast<frmNhapToKhaiTuHeThongKhac *>(window);
                direction = form->XorN;
                if (listed(form) == QList<qint32>{key}) {
                    form->cmdChon->click();
                    closed = !form->isVisible();
                }
                return 0;
            },
            kLink);
        if (import) {
            QVERIFY(ImportDeclarationLinks::run(kLink, Forms::instance<frmToKhaiNhap>()->objForm.get()));
        } else {
            QVERIFY(ExportDeclarationLinks::run(kLink, Forms::instance<frmToKhaiXuat>()->objForm.get()));
        }
        QCOMPARE(direction, XorN);
        QVERIFY(closed);
        QCOMPARE(other.state(key), QStringLiteral("E"));
        const RecordsetPtr lines = import ? Forms::instance<frmToKhaiNhap>()->objForm->oRsDHangMDDK
                                          : Forms::instance<frmToKhaiXuat>()->objForm->oRsDHangMDDK;
        QCOMPARE(lines->recordCount(), 2);
        QCOMPARE(w->text(QStringLiteral("txtSoHSTK")), QStringLiteral("HS-7"));
        QCOMPARE(w->tabs()->currentIndex(), 0);
        // The connection went with the window.
        QVERIFY(!mdERP::connection().isOpen());
    }

    void failedCopyLeavesSourceUnmarked_data() { TestDatabase::addKindRows(); }
    void failedCopyLeavesSourceUnmarked()
    {
        QFETCH(DatabaseKind, kind);
        PARV_OTHER_SYSTEM(DeclarationFixture, kind);
        QVERIFY(other.storeSettings());
        const qint32 key = other.declaration(QStringLiteral("N"), QStringLiteral("N"));
        QVERIFY(other.line(key, 1, {{QStringLiteral("TEN_HANG"), QVariant()}}));

        frmToKhaiNhap *w = DeclarationFixture::openNew();
        const int before = w->objForm->oRsDHangMDDK->recordCount();
        ScriptedDialogs dialogs;
        bool open = false;
        openFromImport(dialogs, w, [&](frmNhapToKhaiTuHeThongKhac *window) {
            QString shown;
            expectErrorWindow(dialogs, &shown);
            window->cmdChon->click();
            QVERIFY2(shown.contains(QStringLiteral("TEN_HANG")), qPrintable(shown));
            open = window->isVisible();
        });
        QVERIFY(open);
        QCOMPARE(other.state(key), QStringLiteral("N"));
        QCOMPARE(w->objForm->oRsDHangMDDK->recordCount(), before);
    }

    // The copy shows its progress with a stop. Stopped while the lines are read, or while they are
    // taken one by one, the declaration window stays as it was, the source unmarked, the chooser
    // open, and the clerk is told.
    void stoppedCopyLeavesTheWindowAsItWas_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("stopAt");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s reading", qPrintable(name)) << kind << 1;
            QTest::addRow("%s taking the lines", qPrintable(name)) << kind << 3;
        }
    }
    void stoppedCopyLeavesTheWindowAsItWas()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, stopAt);
        PARV_OTHER_SYSTEM(DeclarationFixture, kind);
        QVERIFY(other.storeSettings());
        const qint32 key = other.declaration(QStringLiteral("N"), QStringLiteral("N"));
        for (int line = 1; line <= 5; ++line) {
            QVERIFY(other.line(key, line));
        }
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        const int before = w->objForm->oRsDHangMDDK->recordCount();
        const QString header = w->text(QStringLiteral("txtSoHSTK"));
        ScriptedDialogs dialogs;
        bool open = false;
        openFromImport(dialogs, w, [&](frmNhapToKhaiTuHeThongKhac *window) {
            dialogs.stopProgressAfter(stopAt, QStringLiteral("dlgImportProgress"));
            dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 d\u00f5ng; t\u00ea khai ch\u00ada"),
                                  MsgResult::Ok);
            window->cmdChon->click();
            open = window->isVisible();
        });
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.progresses().constLast().stopped);
        QVERIFY(open);
        QCOMPARE(other.state(key), QStringLiteral("N"));
        QCOMPARE(w->objForm->oRsDHangMDDK->recordCount(), before);
        QCOMPARE(w->text(QStringLiteral("txtSoHSTK")), header);
    }

    // A mark the other system refuses is told; the copy stays in the declaration window, unsaved.
    void refusedMark()
    {
        PARV_OTHER_SYSTEM(DeclarationFixture, DatabaseKind::SQLite);
        QVERIFY(other.storeSettings());
        const qint32 key = other.declaration(QStringLiteral("N"), QStringLiteral("N"));
        QVERIFY(other.line(key, 1));
        QVERIFY(other.exec(QStringLiteral("CREATE TRIGGER no_update BEFORE UPDATE ON DTOKHAIMD "
                                          "BEGIN SELECT RAISE(ABORT, 'blocked'); END")));

        frmToKhaiNhap *w = DeclarationFixture::openNew();
        ScriptedDialogs dialogs;
        bool closed = false;
        openFromImport(dialogs, w, [&](frmNhapToKhaiTuHeThongKhac *window) {
            expectErrorWindow(dialogs);
            window->cmdChon->click();
            closed = !window->isVisible();
        });
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(closed);
        QCOMPARE(other.state(key), QStringLiteral("N"));
        QCOMPARE(w->objForm->oRsDHangMDDK->recordCount(), 1);
        QCOMPARE(w->text(QStringLiteral("txtSoHSTK")), QStringLiteral("HS-7"));
    }

    void deletion_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<bool>("gone");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s no", qPrintable(name)) << kind << MsgResult::No << false << false;
            QTest::addRow("%s yes", qPrintable(name)) << kind << MsgResult::Yes << false << true;
            QTest::addRow("%s header refused", qPrintable(name)) << kind << MsgResult::Yes << true << false;
        }
    }
    void deletion()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, answer);
        QFETCH(bool, blocked);
        QFETCH(bool, gone);
        PARV_OTHER_SYSTEM(DeclarationFixture, kind);
        QVERIFY(other.storeSettings());
        const qint32 key = other.declaration(QStringLiteral("N"), QStringLiteral("N"));
        QVERIFY(other.line(key, 1));
        QVERIFY(other.line(key, 2));
        if (blocked) {
            QVERIFY(other.blockHeaderDeletes(kind));
        }

        frmToKhaiNhap *w = DeclarationFixture::openNew();
        ScriptedDialogs dialogs;
        QList<qint32> after{-1};
        openFromImport(dialogs, w, [&](frmNhapToKhaiTuHeThongKhac *window) {
            dialogs.expectMessage(QStringLiteral("B\u00b9n c\u00e3 ch\u00bec ch\u00ben mu\u00e8n xo\u00b8 "
                                                 "t\u00ea khai n\u00b5y kh\u00abng?\r"),
                                  answer);
            if (blocked) {
                expectErrorWindow(dialogs);
            }
            window->cmdXoa->click();
            after = listed(window);
        });
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(other.lines(key), gone ? 0 : 2);
        QCOMPARE(other.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key})
                     .toInt(),
                 gone ? 0 : 1);
        QCOMPARE(after, gone ? QList<qint32>{} : QList<qint32>{key});
    }

    void savedSettings()
    {
        PARV_OTHER_SYSTEM(DeclarationFixture, DatabaseKind::SQLite);
        QVERIFY(other.storeSettings());
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        ScriptedDialogs dialogs;
        const QString secret = QStringLiteral("Kh0a-bi-mat");
        openFromImport(dialogs, w, [&](frmNhapToKhaiTuHeThongKhac *window) {
            QCOMPARE(window->txtPassWord->echoMode(), QLineEdit::Password);
            window->txtUserName->setText(QStringLiteral("clerk"));
            window->txtPassWord->setText(secret);
            window->txtDataBaseName->setText(QStringLiteral("erp"));
            window->txtServerName->setText(QStringLiteral("dbhost,5433"));
            dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
            window->cmdGhi->click();
            // The open connection is not rebuilt.
            QVERIFY(mdERP::connection().isOpen());

            // A store that refuses the values: no "saved".
            refuseMachineWrites(true);
            dialogs.expectMessage(QStringLiteral("Kh\u00abng ghi"), MsgResult::Ok);
            window->cmdGhi->click();
            refuseMachineWrites(false);
        });
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().count(CommonText::saved), 1);
        for (const QString &m : dialogs.messages()) {
            QVERIFY2(!m.contains(secret), qPrintable(m));
        }
        const QString stored = GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("LoginERP"),
                                              QStringLiteral("ERPPassWord"));
        QVERIFY(!stored.contains(secret));
        QCOMPARE(DecryptByKey(cipherKeyFromSettings(), stored), secret);
        QCOMPARE(GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("LoginERP"),
                                QStringLiteral("ERPDBServerName")),
                 QStringLiteral("dbhost,5433"));
    }

    void connectionFailureHidesPassword_data() { TestDatabase::addKindRows(); }
    void connectionFailureHidesPassword()
    {
        QFETCH(DatabaseKind, kind);
        PARV_OTHER_SYSTEM(DeclarationFixture, kind);
        const QString secret = QStringLiteral("Wr0ng-Secret-42");
        QVERIFY(other.storeSettings(secret));
        if (kind == DatabaseKind::PostgreSQL) {
            // The test server may take any password: a database it has not fails all the same.
            mdERP::ERPSettings e = mdERP::settings();
            e.databaseName = QStringLiteral("parv_no_such_database");
            QVERIFY(mdERP::SaveERPSettings(e));
        } else {
            // A file the other system's connection cannot open.
            ConnectionSettings s;
            s.file = QStringLiteral("/nonexistent-folder/erp.db");
            mdERP::connectionSettingsHook() = [s](const mdERP::ERPSettings &) { return s; };
        }

        frmToKhaiNhap *w = DeclarationFixture::openNew();
        ScriptedDialogs dialogs;
        // The load tells of the failure before the window shows, in words: what to check and where.
        dialogs.expectMessage(kConnectFailed + kNotConnected, MsgResult::Ok);
        bool choseNothing = false;
        dialogs.expectModal(
            [&](QWidget *window) -> int {
                auto *form = qobject_cast<frmNhapToKhaiTuHeThongKhac *>(window);
                if (form && !form->oRs && form->SSTab1->currentIndex() == 1) {
                    form->cmdChon->click(); // no list: nothing happens
                    choseNothing = true;
                }
                return 0;
            },
            kLink);
        // No search runs on the closed connection: nothing more is shown.
        QVERIFY(ImportDeclarationLinks::run(kLink, w->objForm.get()));
        QVERIFY(choseNothing);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shown().size(), 2);
        for (const ScriptedDialogs::Shown &shown : dialogs.shown()) {
            QVERIFY2(!shown.text.contains(secret), qPrintable(shown.text));
        }
        // The provider's own words went to the log only.
        const QString providerWords = kind == DatabaseKind::PostgreSQL
                                          ? QStringLiteral("parv_no_such_database")
                                          : QStringLiteral("does not exist");
        QVERIFY2(!dialogs.messages().constFirst().contains(providerWords),
                 qPrintable(dialogs.messages().constFirst()));
        QFile log(ErrorLogFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray logged = log.readAll();
        QVERIFY(!logged.contains(secret.toLatin1()));
        QVERIFY(logged.contains(providerWords.toLatin1()));
    }

    // No other system set: F12 in the declaration window brings one message that says so and
    // where to set it, with the connection page shown; a search asked for tells it again, one
    // typed into the search boxes does not.
    void notSetTellsWhereToSetIt()
    {
        PARV_OTHER_SYSTEM(DeclarationFixture, DatabaseKind::SQLite);
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(kNotSet, MsgResult::Ok);
        QList<int> pages; // the page shown at the start and after the search asked for
        bool listed = true;
        dialogs.expectModal(
            [&](QWidget *window) -> int {
                auto *form = qobject_cast<frmNhapToKhaiTuHeThongKhac *>(window);
                if (!form) {
                    return 0;
                }
                pages << form->SSTab1->currentIndex();
                listed = bool(form->oRs);
                form->SSTab1->setCurrentIndex(0);
                form->txtSoVanDon->setText(QStringLiteral("BL"));
                dialogs.expectMessage(kNotSet, MsgResult::Ok);
                form->cmdTim->click();
                pages << form->SSTab1->currentIndex();
                return 0;
            },
            kLink);
        QTest::keyClick(w->txtSoHSTK, Qt::Key_F12);
        QCOMPARE(pages, (QList<int>{1, 1}));
        QVERIFY(!listed);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shown().size(), 3);
        QCOMPARE(dialogs.messages().size(), 2);
    }
};

PARV_TEST(ERPWindowTest)
#include "tst_erpwindow.moc"
