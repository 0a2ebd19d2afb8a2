#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/Global.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/VnText.h"
#include "reports/extended/frmThanhLyBCMoRong.h"
#include "settlement/dossier/DossierRuns.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using Outcome = clsThanhLyBCMoRongForm::Outcome;

namespace {

// Stands in for the report members: records each press with the controller's batch.
class Recorder
{
public:
    Recorder()
    {
        frmThanhLyBCMoRong::runner() = [this](clsThanhLyBCMoRongForm &c, const MoRongButton &b) {
            calls << QStringLiteral("%1 %2 batch %3").arg(b.member).arg(b.NPLorTK).arg(c.Key_LAN_TL);
            return Outcome::Written;
        };
    }
    ~Recorder() { frmThanhLyBCMoRong::runner() = {}; }
    QStringList calls;
};

// Another window coming forward over ours, as a workbook's does, and going again.
class OtherWindow : public FormBase
{
};

frmThanhLyBCMoRong *opened(int lanTL)
{
    frmThanhLyBCMoRong *w = Forms::instance<frmThanhLyBCMoRong>();
    w->setProperty("Key_LAN_TL", lanTL);
    w->showForm();
    return w;
}

const QString kCaption = QStringLiteral("C\u00b8c b\u00b8o c\u00b8o thanh l\u00fd m\u00eb r\u00e9ng");

} // namespace

/// The first engine's extended report window: a member per button with the batch the caller set,
/// the caption and the tab of each showing.
class ExtWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void eachButtonRunsItsMember_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("call");
        const auto L = [](const char *text) { return QString::fromLatin1(text); };
        QTest::newRow("1") << L("cmdBCMR01") << L("Label38") << 0 << L("InBCNPLAM_A -1 batch 7");
        QTest::newRow("2") << L("cmdBCMR02") << L("Label1") << 0 << L("InBC17 -1 batch 7");
        QTest::newRow("3") << L("cmdBCMR03") << L("Label2") << 0 << L("InBC18 -1 batch 7");
        QTest::newRow("4") << L("cmdBCMR04") << L("Label3") << 0 << L("InBC19 -1 batch 7");
        QTest::newRow("5") << L("cmdBCMR05") << L("Label4") << 0 << L("InTKXTLByExcel -1 batch 7");
        QTest::newRow("6") << L("cmdBCMR06") << L("Label6") << 0 << L("InBCMR6 -1 batch 7");
        QTest::newRow("6'") << L("cmdBCMR06_EX") << L("Label12") << 0 << L("inBCMR6_EX -1 batch 7");
        QTest::newRow("7") << L("cmdBCMR07") << L("Label7") << 0 << L("InBCMR7 -1 batch 7");
        QTest::newRow("8") << L("cmdBCMR08") << L("Label8") << 0 << L("InBCMR08 -1 batch 7");
        QTest::newRow("9") << L("cmdBCMR09") << L("Label9") << 0 << L("InBCMR09 -1 batch 7");
        QTest::newRow("10 per material") << L("cmdBCMR10") << L("Label10") << 0 << L("InBCMR10 1 batch 7");
        QTest::newRow("11 per declaration") << L("cmdBCMR11") << L("Label11") << 0 << L("InBCMR10 0 batch 7");
        QTest::newRow("12") << L("cmdBCMR12") << L("Label13") << 0 << L("InBCMR12 -1 batch 7");
        QTest::newRow("letter") << L("cmdCVDL1") << L("Label5") << 1 << L("InCVNPLAM -1 batch 7");
    }
    // A press runs its member, one the controller knows, and the window stays open for the next.
    void eachButtonRunsItsMember()
    {
        QFETCH(QString, control);
        QFETCH(QString, label);
        QFETCH(int, tab);
        QFETCH(QString, call);
        Sandbox sandbox;
        Recorder recorder;
        frmThanhLyBCMoRong *w = opened(7);
        QPushButton *button = w->button(control);
        QVERIFY(button);
        QCOMPARE(button->parentWidget(), tab == 0 ? w->Frame1() : w->Frame2());
        QVERIFY(w->label(label));
        QCOMPARE(w->label(label)->parentWidget(), button->parentWidget());
        QVERIFY(clsThanhLyBCMoRongForm::has(call.section(QLatin1Char(' '), 0, 0)));
        button->click();
        QCOMPARE(recorder.calls, QStringList{call});
        QVERIFY(w->isVisible());
        w->close();
    }

    // As the dossier opens it: by name, the keys set, modally. Each showing's caption carries only
    // its own batch, the reports' tab comes first and the pointer is normal whatever the last
    // showing left; the close button and the close box both end it.
    void openedByName()
    {
        Sandbox sandbox;
        Recorder recorder;
        ScriptedDialogs dialogs;
        QStringList captions;
        for (const int lanTL : {5, 6}) {
            dialogs.expectModal(
                [&captions, lanTL](QWidget *window) {
                    auto *w = qobject_cast<frmThanhLyBCMoRong *>(window);
                    captions << VnText::windowTitle(w);
                    if (w->SSTab1()->currentIndex() != 0 || QApplication::overrideCursor()) {
                        captions << QStringLiteral("not reset");
                    }
                    if (w->objForm->Key_LanThanhLyID != lanTL * 10 || w->objForm->Key_TrangThaiTL != 2) {
                        captions << QStringLiteral("keys lost");
                    }
                    w->SSTab1()->setCurrentIndex(1);
                    w->button(QStringLiteral("cmdCVDL1"))->click();
                    if (lanTL == 5) {
                        w->cmDDong()->click();
                    } else {
                        w->close();
                    }
                    return 0;
                },
                QStringLiteral("frmThanhLyBCMoRong"));
            SetMouseWait();
            QVERIFY(DossierRuns::openByName(
                "frmThanhLyBCMoRong",
                {{"Key_LanThanhLyID", lanTL * 10}, {"Key_TrangThaiTL", 2}, {"Key_LAN_TL", lanTL}}));
            SetMouseDefault();
            QVERIFY(!Forms::instance<frmThanhLyBCMoRong>()->isVisible());
        }
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(captions, QStringList({kCaption + QStringLiteral(": L\u00c7n thanh l\u00fd th\u00f8 5"),
                                        kCaption + QStringLiteral(": L\u00c7n thanh l\u00fd th\u00f8 6")}));
        QCOMPARE(recorder.calls, QStringList({QStringLiteral("InCVNPLAM -1 batch 5"),
                                              QStringLiteral("InCVNPLAM -1 batch 6")}));
    }

    // Back from another window (a workbook's) the tab the user chose stays; the next load shows
    // the reports' tab again.
    void tabKeptOnReturn()
    {
        Sandbox sandbox;
        frmThanhLyBCMoRong *w = opened(3);
        QVERIFY(w->objForm->initialised());
        w->SSTab1()->setCurrentIndex(1);
        OtherWindow other;
        other.showForm();
        other.close();
        QEvent back(QEvent::WindowActivate);
        QApplication::sendEvent(w, &back);
        QCOMPARE(w->SSTab1()->currentIndex(), 1);
        w->close();
        opened(3);
        QCOMPARE(w->SSTab1()->currentIndex(), 0);
        w->close();
    }

    // A member the controller does not have is an error told to the user, nothing written.
    void unknownMember()
    {
        Sandbox sandbox;
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QCOMPARE(Forms::instance<frmThanhLyBCMoRong>()->objForm->run(QStringLiteral("InBCMR99")),
                 Outcome::Failed);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shown.contains(QStringLiteral("clsThanhLyBCMoRongForm")), qPrintable(shown));
    }

    // Every title whole beside its button, inside its tab; the close button under the tabs.
    void laidOut()
    {
        Sandbox sandbox;
        frmThanhLyBCMoRong *w = opened(3);
        QCOMPARE(VnText::tabText(w->SSTab1(), 0),
                 QStringLiteral("C\u00b8c b\u00b8o c\u00b8o m\u00eb r\u00e9ng"));
        QCOMPARE(VnText::text(w->cmDDong()), QStringLiteral("\u00a7\u00e3ng"));
        QVERIFY(w->cmDDong()->geometry().top() > w->SSTab1()->geometry().bottom());
        QVERIFY(w->rect().contains(w->cmDDong()->geometry()));
        for (const MoRongButton &b : frmThanhLyBCMoRong::buttons()) {
            QLabel *label = w->label(b.labelName);
            QPushButton *button = w->button(b.control);
            QCOMPARE(VnText::text(label), b.label);
            QCOMPARE(VnText::text(button), b.caption);
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(b.labelName));
            QVERIFY2(label->geometry().right() < label->parentWidget()->width(), qPrintable(b.labelName));
            QVERIFY2(button->geometry().bottom() < button->parentWidget()->height(), qPrintable(b.control));
        }
        w->close();
    }
};

PARV_TEST(ExtWindowTest)
#include "tst_extendedwindow.moc"
