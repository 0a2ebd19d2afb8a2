#include "StartupSandbox.h"
#include "TestRegistry.h"
#include "TestWait.h"
#include "common/core/GlobalState.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MdiHost.h"
#include "platform/widgets/VnText.h"
#include "shell/MDIFrmPLOV.h"
#include "shell/PhanQuyenMenu.h"
#include "shell/constants.h"
#include "shell/frmOPBkGround.h"

#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

namespace {

class ChildProbe : public FormBase
{
public:
    ChildProbe()
    {
        setMdiChild(true);
        resize(300, 200);
    }
    bool allowClose = true;

protected:
    bool queryUnload() override { return allowClose; }
};

// A window of its own, as most feature windows are.
class OwnWindowProbe : public FormBase
{
public:
    OwnWindowProbe() { resize(300, 200); }
};

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    void showsOffscreenWithItsParts()
    {
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QCOMPARE(main->windowTitle(), QStringLiteral("ORIM-X"));
        QVERIFY(main->menuBar());
        QVERIFY(main->toolbarMain());
        QCOMPARE(MdiHost::area(), main->mdiArea());
        QCOMPARE(main->statusBar()->findChildren<QLabel *>().size(), MDIFrmPLOV::PanelCount);
        QVERIFY(VnText::tcvn3Leftovers(main).isEmpty());
    }

    void panelsShowTheirTexts()
    {
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        const QString database = QStringLiteral("C¬ së d÷ liÖu: parv.db");
        main->setPanelText(MDIFrmPLOV::PanelDatabase, database);
        QCOMPARE(main->panelText(MDIFrmPLOV::PanelDatabase), database);
        QCOMPARE(main->panelText(MDIFrmPLOV::PanelUser), QString());
        auto *label = main->statusBar()->findChild<QLabel *>(QStringLiteral("panel2"));
        QVERIFY(label);
        QCOMPARE(label->text(), VnText::toScreen(database));

        main->setPanelText(0, QStringLiteral("nowhere"));
        main->setPanelText(MDIFrmPLOV::PanelCount + 1, QStringLiteral("nowhere"));
        QCOMPARE(main->panelText(0), QString());
        for (int panel = 1; panel <= MDIFrmPLOV::PanelCount; ++panel) {
            QVERIFY(main->panelText(panel) != QStringLiteral("nowhere"));
        }
    }

    // The user and the log-on date are shown whole, however long the name.
    void statusPanelsShowUserAndDateWhole_data()
    {
        QTest::addColumn<QString>("user");
        QTest::newRow("short name") << QStringLiteral("an");
        QTest::newRow("long name") << QStringLiteral("nguyenvanthanh.kehoach");
    }
    void statusPanelsShowUserAndDateWhole()
    {
        QFETCH(QString, user);
        StartupSandbox sandbox;
        GlobalState &g = Global::state();
        g.gsUserName = user;
        g.Key_MADN = QStringLiteral("0100100100");
        g.Key_TenDN = QStringLiteral("C\u00abng ty May A");
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        main->resize(1024, 720);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        PhanQuyenMenu::ShowStatusInfo();
        main->statusBar()->layout()->activate();
        for (const int panel : {int(MDIFrmPLOV::PanelUser), int(MDIFrmPLOV::PanelLogonDate)}) {
            const auto *label = main->statusBar()->findChild<QLabel *>(QStringLiteral("panel%1").arg(panel));
            QVERIFY(label);
            QVERIFY2(label->width() >= label->sizeHint().width(),
                     qPrintable(QStringLiteral("panel %1 is %2 pixels for \"%3\", which needs %4")
                                    .arg(panel)
                                    .arg(label->width())
                                    .arg(label->text())
                                    .arg(label->sizeHint().width())));
        }
        QCOMPARE(main->panelText(MDIFrmPLOV::PanelUser), Shell::Text::statusUser + user);
    }

    void childWindowsOpenInsideAndAreAskedAtExit()
    {
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        main->show();
        ChildProbe *child = Forms::instance<ChildProbe>();
        child->showForm();
        QVERIFY(MdiHost::frameOf(child));
        QCOMPARE(MdiHost::frameOf(child)->mdiArea(), main->mdiArea());
        QCOMPARE(child->size(), QSize(300, 200)); // the frame fits the form, not the other way round

        child->allowClose = false;
        QVERIFY(!main->close());
        QVERIFY(main->isVisible());
        QVERIFY(child->isLoaded());

        child->allowClose = true;
        QVERIFY(main->close());
        QVERIFY(!child->isLoaded());
        QCOMPARE(Forms::existing<ChildProbe>(), child);
    }

    // The background stays at the back whichever window the area activates.
    void backgroundStaysBehindFeatureWindows()
    {
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        frmOPBkGround *background = Forms::instance<frmOPBkGround>();
        background->showForm();
        ChildProbe *child = Forms::instance<ChildProbe>();
        child->showForm();
        QMdiArea *area = main->mdiArea();
        area->setActiveSubWindow(MdiHost::frameOf(background)); // as after the window on top closed
        const QList<QMdiSubWindow *> stack = area->subWindowList(QMdiArea::StackingOrder);
        QCOMPARE(stack.size(), 2);
        QCOMPARE(stack.first(), MdiHost::frameOf(background));
    }

    // The window list names the open windows, children and windows of their own, and brings
    // the chosen one forward.
    void windowListBringsTheChosenWindowForward()
    {
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        ChildProbe *child = Forms::instance<ChildProbe>();
        child->setWindowTitle(QStringLiteral("Child"));
        child->showForm();
        OwnWindowProbe *own = Forms::instance<OwnWindowProbe>();
        own->setWindowTitle(QStringLiteral("Own"));
        own->showForm();
        QCOMPARE(own->parentWidget(), main);

        QMenu *list = main->menu(QStringLiteral("mnuCuaSo"));
        QVERIFY(list);
        const auto entries = [list] {
            Q_EMIT list->aboutToShow();
            QStringList titles;
            for (const QAction *a : list->actions()) {
                titles << a->text();
            }
            return titles;
        };
        QCOMPARE(entries(), (QStringList{QStringLiteral("Child"), QStringLiteral("Own")}));

        own->showMinimized();
        PARV_TRY_VERIFY(own->isMinimized());
        entries();
        list->actions().at(1)->trigger();
        PARV_TRY_VERIFY(!own->isMinimized());

        own->close();
        QCOMPARE(entries(), QStringList{QStringLiteral("Child")});
    }

    void childWindowSurvivesTheMainWindow()
    {
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        main->show();
        ChildProbe *child = Forms::instance<ChildProbe>();
        child->showForm();
        QPointer<ChildProbe> guard(child);
        delete main; // as when the main window goes first at the program's end
        QVERIFY(guard);
        QVERIFY(!MdiHost::area());
        QVERIFY(child->isHidden());
    }
};

PARV_TEST(MainWindowTest)

#include "tst_mainwindow.moc"
