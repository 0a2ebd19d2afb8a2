#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "reports/frame/ReportRange.h"
#include "reports/windows/frmInBCTKPgToPg.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using Focus = frmInBCTKPgToPg::Focus;

namespace {

const QString kNotNumberFrom
    = QStringLiteral("Ph\u00b6i nh\u00cbp t\u00f5 t\u00ea s\u00e8 l\u00b5 m\u00e9t s\u00e8");
const QString kToBelowFrom = QStringLiteral(
    "Ph\u00b6i nh\u00cbp \u00ae\u00d5n t\u00ea s\u00e8 l\u00edn h\u00acn t\u00f5 t\u00ea s\u00e8");
const QString kPastTotal
    = QStringLiteral("Kh\u00abng \u00ae\u00ad\u00eec nh\u00cbp qu\u00b8 t\u00e6ng s\u00e8 t\u00ea");

frmInBCTKPgToPg *dialogOf(QWidget *window)
{
    auto *dialog = qobject_cast<frmInBCTKPgToPg *>(window);
    if (!dialog) {
        qWarning("the modal window is no report range dialog");
    }
    return dialog;
}

// The control Tab moves to from `from`.
QWidget *nextTab(QWidget *from)
{
    QWidget *next = from->nextInFocusChain();
    while (next != from && !(next->focusPolicy() & Qt::TabFocus)) {
        next = next->nextInFocusChain();
    }
    return next;
}

void type(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, text);
}

} // namespace

Q_DECLARE_METATYPE(frmInBCTKPgToPg::Focus)

/// The report range dialog: its four checks and the choice the paged reports get from it.
class ReportRangeTest : public QObject
{
    Q_OBJECT

private slots:
    void rangeChecks_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("failed");
        QTest::addColumn<Focus>("focus");
        QTest::addColumn<int>("chosenFrom");
        QTest::addColumn<int>("chosenTo");
        const auto pass
            = [](const char *name, const char *from, const char *to, const char *total, int f, int t) {
                  QTest::newRow(name) << QString::fromLatin1(from) << QString::fromLatin1(to)
                                      << QString::fromLatin1(total) << 0 << Focus::None << f << t;
              };
        const auto refuse = [](const char *name, const char *from, const char *to, const char *total,
                               int check, Focus focus) {
            QTest::newRow(name) << QString::fromLatin1(from) << QString::fromLatin1(to)
                                << QString::fromLatin1(total) << check << focus << 0 << 0;
        };
        pass("one group", "4", "4", "9", 4, 4);
        pass("to equal to the total", "1", "9", "9", 1, 9);
        refuse("to past the total", "1", "10", "9", 4, Focus::ToPage);
        refuse("both empty: the from box first", "", "", "9", 1, Focus::FromPage);
        refuse("from valid, to empty", "2", "", "9", 2, Focus::ToPage);
        refuse("blanks are no number", "  ", "3", "9", 1, Focus::FromPage);
        refuse("from no number", "abc", "3", "9", 1, Focus::FromPage);
        refuse("to no number", "1", "3x", "9", 2, Focus::ToPage);
        refuse("to below from", "3", "2", "9", 3, Focus::ToPage);
        pass("halves go to the even neighbour", "1.5", "2.5", "3", 2, 2);
        pass("3.5 goes up to 4", "3.5", "3.5", "4", 4, 4);
        refuse("compared before rounding", "2.4", "2.3", "3", 3, Focus::ToPage);
        refuse("to past the total before rounding", "1", "3.2", "3", 4, Focus::ToPage);
        pass("from 0", "0", "2", "3", 0, 2);
        pass("from below 0", "-5", "1", "3", -5, 1);
        pass("blanks and a sign around the digits", " +2 ", " 3", "3", 2, 3);
        pass("a total of 0 takes a range ending at 0", "0", "0", "0", 0, 0);
        pass("a total of 0 takes a range below 0", "-2", "-1", "0", -2, -1);
        refuse("a total of 0 refuses group 1", "1", "1", "0", 4, Focus::ToPage);
        refuse("from past 32 bits", "-3000000000", "1", "3", 1, Focus::FromPage);
        refuse("both past 32 bits", "-3000000001", "-3000000000", "3", 1, Focus::FromPage);
        refuse("to past 32 bits with from valid", "1", "-3000000000", "3", 2, Focus::ToPage);
        refuse("rounding past 32 bits", "2147483647.5", "2147483648", "3", 1, Focus::FromPage);
        pass("the lowest 32-bit number", "-2147483648", "1", "3", std::numeric_limits<qint32>::min(), 1);
        refuse("not a finite number", "inf", "1", "3", 1, Focus::FromPage);
    }
    void rangeChecks()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, total);
        QFETCH(int, failed);
        QFETCH(Focus, focus);
        const frmInBCTKPgToPg::RangeCheck check = frmInBCTKPgToPg::checkRange(from, to, total);
        QCOMPARE(check.failed, failed);
        QCOMPARE(check.focus, focus);
        if (failed == 0) {
            QFETCH(int, chosenFrom);
            QFETCH(int, chosenTo);
            QCOMPARE(check.from, chosenFrom);
            QCOMPARE(check.to, chosenTo);
            QVERIFY(check.message.isEmpty());
        } else {
            QVERIFY(!check.message.isEmpty());
        }
    }

    void theFourMessages()
    {
        QCOMPARE(frmInBCTKPgToPg::checkRange({}, {}, QStringLiteral("3")).message, kNotNumberFrom);
        QCOMPARE(
            frmInBCTKPgToPg::checkRange(QStringLiteral("1"), {}, QStringLiteral("3")).message,
            QStringLiteral("Ph\u00b6i nh\u00cbp \u00ae\u00d5n t\u00ea s\u00e8 l\u00b5 m\u00e9t s\u00e8"));
        QCOMPARE(frmInBCTKPgToPg::checkRange(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3"))
                     .message,
                 kToBelowFrom);
        QCOMPARE(frmInBCTKPgToPg::checkRange(QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("3"))
                     .message,
                 kPastTotal);
    }

    void theWindow()
    {
        QVERIFY(WindowCatalog::contains(QStringLiteral("frmInBCTKPgToPg")));
        auto *dialog = Forms::instance<frmInBCTKPgToPg>();
        QCOMPARE(dialog->size(), QSize(370, 147));
        QVERIFY(dialog->txtTongSoTo()->isReadOnly());
        QVERIFY(dialog->txtTongSoTo()->font().bold());
        QCOMPARE(dialog->txtFromPage()->geometry(), QRect(84, 50, 83, 21));
        QCOMPARE(dialog->cmdIn()->geometry(), QRect(184, 118, 87, 25));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!dialog->cmdIn()->isDefault() && !dialog->cmdIn()->autoDefault());
        QVERIFY(!dialog->cmDDong()->isDefault() && !dialog->cmDDong()->autoDefault());
        // Tab order: the total, from, to, close, view.
        QCOMPARE(nextTab(dialog->txtTongSoTo()), dialog->txtFromPage());
        QCOMPARE(nextTab(dialog->txtFromPage()), dialog->txtToPage());
        QCOMPARE(nextTab(dialog->txtToPage()), dialog->cmDDong());
        QCOMPARE(nextTab(dialog->cmDDong()), dialog->cmdIn());
    }

    void aConfirmedRange()
    {
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [](QWidget *window) {
                frmInBCTKPgToPg *dialog = dialogOf(window);
                if (!dialog) {
                    return 0;
                }
                if (dialog->txtTongSoTo()->text() != QLatin1String("3")
                    || dialog->focusWidget() != dialog->txtTongSoTo()) {
                    qWarning("the total is not shown with the focus");
                    return 0;
                }
                type(dialog->txtFromPage(), QStringLiteral("1.5"));
                type(dialog->txtToPage(), QStringLiteral("2.5"));
                // Enter presses neither button.
                QTest::keyClick(dialog->txtToPage(), Qt::Key_Return);
                if (!dialog->isVisible()) {
                    qWarning("Enter closed the dialog");
                }
                QTest::mouseClick(dialog->cmdIn(), Qt::LeftButton);
                return 0;
            },
            QStringLiteral("frmInBCTKPgToPg"));
        const ReportRange::Choice choice = ReportRange::ask(3);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.messages().isEmpty());
        QVERIFY(choice.chosen);
        QCOMPARE(choice.from, 2);
        QCOMPARE(choice.to, 2);
        QVERIFY(!Forms::instance<frmInBCTKPgToPg>()->isVisible());
    }

    void aRefusedRangeKeepsTheWindowOpen()
    {
        ScriptedDialogs dialogs;
        bool focusedTo = false;
        bool stayedOpen = false;
        dialogs.expectModal(
            [&](QWidget *window) {
                frmInBCTKPgToPg *dialog = dialogOf(window);
                if (!dialog) {
                    return 0;
                }
                type(dialog->txtFromPage(), QStringLiteral("3"));
                type(dialog->txtToPage(), QStringLiteral("2"));
                QTest::mouseClick(dialog->cmdIn(), Qt::LeftButton);
                stayedOpen = dialog->isVisible();
                focusedTo = dialog->focusWidget() == dialog->txtToPage();
                type(dialog->txtToPage(), QStringLiteral("3"));
                QTest::mouseClick(dialog->cmdIn(), Qt::LeftButton);
                return 0;
            },
            QStringLiteral("frmInBCTKPgToPg"));
        dialogs.expectMessage(kToBelowFrom, MsgResult::Ok);
        const ReportRange::Choice choice = ReportRange::ask(5);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(stayedOpen);
        QVERIFY(focusedTo);
        QCOMPARE(dialogs.shown().at(1).title, QStringLiteral("Th\u00abng b\u00b8o"));
        QCOMPARE(dialogs.shown().at(1).style, int(MsgStyle::Information));
        QVERIFY(choice.chosen);
        QCOMPARE(choice.from, 3);
        QCOMPARE(choice.to, 3);
    }

    void leavingWithoutAChoice_data()
    {
        QTest::addColumn<bool>("closeButton");
        QTest::newRow("cmDDong") << true;
        QTest::newRow("the close box") << false;
    }
    void leavingWithoutAChoice()
    {
        QFETCH(bool, closeButton);
        ScriptedDialogs dialogs;
        // A confirmed range first: leaving afterwards answers no choice all the same.
        dialogs.expectModal(
            [](QWidget *window) {
                frmInBCTKPgToPg *dialog = dialogOf(window);
                if (dialog) {
                    type(dialog->txtFromPage(), QStringLiteral("1"));
                    type(dialog->txtToPage(), QStringLiteral("2"));
                    QTest::mouseClick(dialog->cmdIn(), Qt::LeftButton);
                }
                return 0;
            },
            QStringLiteral("frmInBCTKPgToPg"));
        QString fromShown;
        QString toShown;
        bool selectedShown = true;
        dialogs.expectModal(
            [&](QWidget *window) {
                frmInBCTKPgToPg *dialog = dialogOf(window);
                if (!dialog) {
                    return 0;
                }
                // A second use starts empty.
                fromShown = dialog->txtFromPage()->text();
                toShown = dialog->txtToPage()->text();
                selectedShown = dialog->isSelect;
                type(dialog->txtFromPage(), QStringLiteral("1"));
                type(dialog->txtToPage(), QStringLiteral("1"));
                if (closeButton) {
                    QTest::mouseClick(dialog->cmDDong(), Qt::LeftButton);
                } else {
                    dialog->close();
                }
                return 0;
            },
            QStringLiteral("frmInBCTKPgToPg"));
        QVERIFY(ReportRange::ask(4).chosen);
        const ReportRange::Choice choice = ReportRange::ask(4);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.messages().isEmpty());
        QVERIFY(fromShown.isEmpty());
        QVERIFY(toShown.isEmpty());
        QVERIFY(!selectedShown);
        QVERIFY(!choice.chosen);
        QVERIFY(!choice.contains(1));
        // The last confirmed range stays, meaning nothing without isSelect.
        QCOMPARE(Forms::instance<frmInBCTKPgToPg>()->fromPage, 1);
        QCOMPARE(Forms::instance<frmInBCTKPgToPg>()->toPage, 2);
    }
};

PARV_TEST(ReportRangeTest)
#include "tst_reportrange.moc"
