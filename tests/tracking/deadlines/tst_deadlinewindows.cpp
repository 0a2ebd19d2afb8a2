#include "SmallYear.h"
#include "TestRegistry.h"
#include "TestWait.h"
#include "tst_deadlinefixture.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "shell/MDIFrmPLOV.h"
#include "shell/PhanQuyenMenu.h"
#include "tracking/deadlines/frmTheoDoiTK.h"
#include "tracking/deadlines/frmToKhaiTonNho.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

/// Where the deadline windows are entered: the tracking menu's entries and the dossier's
/// small-tax button, which hands the batch over as the window's properties.
class DeadlineWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void menuEntriesOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("notice");
        QTest::newRow("owing tax") << QStringLiteral("mnuToKhaiPhainopthue")
                                   << QStringLiteral("frmToKhaiPhaiNopThue") << QString();
        // The year's dossier has not been run: the stock window says there is no batch.
        QTest::newRow("stock after") << QStringLiteral("mnuNPLTon") << QStringLiteral("frmNPLTonTL")
                                     << QStringLiteral("Ch\u00ada cã lÇn thanh lý nµo");
        QTest::newRow("import deadlines")
            << QStringLiteral("mnuToKhaiNhapChuaThanhLy") << QStringLiteral("frmTheoDoiTKN") << QString();
        QTest::newRow("export deadlines")
            << QStringLiteral("mnuToKhaiXuatChuaThanhLy") << QStringLiteral("frmTheoDoiTKX") << QString();
    }
    void menuEntriesOpenTheirWindows()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        QFETCH(QString, notice);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, SmallYear::database(SmallYear::settings(7, true)));
        Sandbox box(db, {.templates = true});
        SmallYear::logOn();
        Global::state().LoggedOn = true;
        ScriptedDialogs dialogs;
        if (!notice.isEmpty()) {
            dialogs.expectMessage(notice, MsgResult::Ok);
        }
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        main->show();
        // A level that may follow deadlines.
        PhanQuyenMenu::SetMenuRights(QStringLiteral("C1"));
        QAction *action = main->menuEntry(entry);
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        QVERIFY(main->entryReachable(entry));
        main->runEntry(entry);
        QWidget *opened = WindowCatalog::create(window);
        QVERIFY(opened);
        auto *form = qobject_cast<FormBase *>(opened);
        QVERIFY(form);
        PARV_TRY_VERIFY(form->isLoaded());
        QVERIFY(form->isMdiChild());
        form->close();
        main->close();
        QCOMPARE(dialogs.pending(), 0);
    }

    // Both deadline windows from the menu on the synthetic year: each list prints one row per
    // declaration, numbered in the list's order.
    void deadlineWindowsPrintOnTheSmallYear_data() { TestDatabase::addKindRows(); }
    void deadlineWindowsPrintOnTheSmallYear()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(7, true)));
        Sandbox box(db, {.templates = true});
        FixedDatabaseDay day;
        SmallYear::logOn();
        Global::state().LoggedOn = true;
        ScriptedDialogs dialogs;
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        main->show();
        PhanQuyenMenu::SetMenuRights(QStringLiteral("C1"));
        for (const auto &[entry, name] : {std::pair{"mnuToKhaiNhapChuaThanhLy", "frmTheoDoiTKN"},
                                          {"mnuToKhaiXuatChuaThanhLy", "frmTheoDoiTKX"}}) {
            main->runEntry(QLatin1String(entry));
            auto *w = qobject_cast<frmTheoDoiTK *>(WindowCatalog::create(QLatin1String(name)));
            QVERIFY(w);
            PARV_TRY_VERIFY(w->isLoaded());
            clsTheoDoiTKForm &c = w->objForm();
            for (const auto &[button, list] :
                 {std::pair{w->In(), c.deadlineList()}, {w->cmdINTKTT(), c.stateList()}}) {
                QVERIFY(list);
                QVERIFY2(list->recordCount() > 0, name);
                const qsizetype before = dialogs.openedDocuments().size();
                button->click();
                QCOMPARE(dialogs.openedDocuments().size(), before + 1);
                const ShownPrint shown{dialogs.openedDocuments().constLast()};
                const int rows = int(list->recordCount());
                list->moveFirst();
                QCOMPARE(shown.cell(QStringLiteral("B7")), list->value(QStringLiteral("SOTK")).toString());
                QCOMPARE(shown.cell(QStringLiteral("A%1").arg(6 + rows)), QString::number(rows));
                QVERIFY(shown.cell(QStringLiteral("A%1").arg(7 + rows)).isEmpty());
            }
            w->cmdDong()->click();
            QVERIFY(!w->isLoaded());
        }
        main->close();
        QCOMPARE(dialogs.pending(), 0);
    }

    void dossierHandsOverTheBatch()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        const qint32 batch = fx.batch(6, 401);
        QWidget *window = WindowCatalog::create(QStringLiteral("frmToKhaiTonNho"));
        QVERIFY(window);
        for (const auto &[key, value] : QList<std::pair<const char *, QVariant>>{{"Key_LanThanhLyID", batch},
                                                                                 {"Key_LAN_TL", 6},
                                                                                 {"THANH_LY_VER", 2},
                                                                                 {"Key_TrangThaiTL", 401}}) {
            window->setProperty(key, value);
        }
        ScriptedDialogs dialogs;
        clsToKhaiTonNhoForm *seen = nullptr;
        dialogs.expectModal(
            [&seen](QWidget *shown) {
                seen = &static_cast<frmToKhaiTonNho *>(shown)->objForm();
                return 0;
            },
            QStringLiteral("frmToKhaiTonNho"));
        qobject_cast<FormBase *>(window)->showModal();
        QVERIFY(seen);
        QCOMPARE(seen->Key_LanThanhLyID, batch);
        QCOMPARE(seen->Key_LAN_TL, 6);
        QCOMPARE(seen->THANH_LY_VER, qint16(2));
        QCOMPARE(seen->Key_TrangThaiTL, qint16(401));
        QCOMPARE(dialogs.pending(), 0);
    }
};

PARV_TEST(DeadlineWindowsTest)
#include "tst_deadlinewindows.moc"
