#include "../tst_stagesfixture.h"

#include "TestRegistry.h"
#include "declarations/forms/clsToKhaiPro.h"
#include "declarations/forms/frmToKhaiNhap.h"
#include "declarations/management/ManualDialogLinks.h"
#include "declarations/management/frmXuLyDangKy.h"
#include "declarations/management/frmXulyKhaiDienTu.h"
#include "platform/data/SqlDialect.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/VnText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlDriver>

#include <chrono>
#include <future>
#include <sqlite3.h>
#include <thread>

namespace {

const QString kOfKey = QStringLiteral("_DToKhaiMDID = ?");
const QString kReceipt = QStringLiteral("_SoTN, _NamTN, _MaHQTN, TTTK");
const QString kRegistration = QStringLiteral("SOTK, NAMDK, MA_LH, MA_HQ, TTTK");

using Written = clsXulyKhaiDienTuForm::Written;
using Registered = clsXuLyDangKyForm::Registered;

/// What the clerk types into a dialog and whether it was still open after Thực hiện.
struct Typed
{
    QString number;
    QString date;
    bool transmitted = true;
};

struct Outcome
{
    bool stayedOpen = false;
    QString shownOffice; // the office name the receipt dialog showed
    QString shownYear;   // its year box
    QString shown;       // the registration dialog's boxes as it opened: key|number|date
};

// Opens the receipt dialog, types, clicks Thực hiện (after which `messages` are expected, each
// answered OK) and leaves with Bỏ qua when it is still open.
std::optional<Written> receipt(ScriptedDialogs &dialogs, const clsXulyKhaiDienTuForm::Opening &opening,
                               const Typed &typed, const QStringList &messages, Outcome &outcome,
                               QList<Written> &refreshed)
{
    dialogs.expectModal(
        [&](QWidget *window) {
            auto *w = qobject_cast<frmXulyKhaiDienTu *>(window);
            if (!w) {
                return 0;
            }
            outcome.shownOffice = VnText::text(w->txtTenDonViHQ());
            VnText::setText(w->txtSoTiepNhan(), typed.number);
            w->txtNgayTN()->setText(typed.date);
            outcome.shownYear = w->txtNamTN()->text();
            (typed.transmitted ? w->OptDaTruyen() : w->OptChuaTruyen())->setChecked(true);
            for (const QString &message : messages) {
                dialogs.expectMessage(message, MsgResult::Ok);
            }
            w->cmdThucHien()->click();
            outcome.stayedOpen = w->isVisible();
            if (outcome.stayedOpen) {
                w->cmdBoQua()->click();
            }
            return 0;
        },
        QStringLiteral("frmXulyKhaiDienTu"));
    return frmXulyKhaiDienTu::open(opening, [&refreshed](const Written &w) { refreshed << w; });
}

// The same for the registration dialog; `beforeClick` runs once the values are typed.
std::optional<Registered> registration(ScriptedDialogs &dialogs, const clsXuLyDangKyForm::Opening &opening,
                                       const Typed &typed, const std::function<void()> &beforeClick,
                                       Outcome &outcome, QList<Registered> &refreshed)
{
    dialogs.expectModal(
        [&](QWidget *window) {
            auto *w = qobject_cast<frmXuLyDangKy *>(window);
            if (!w) {
                return 0;
            }
            outcome.shown = w->txtSoTT()->text() + QLatin1Char('|') + w->txtSoTK()->text() + QLatin1Char('|')
                            + w->txtNgayDK()->text();
            VnText::setText(w->txtSoTK(), typed.number);
            w->txtNgayDK()->setText(typed.date);
            if (beforeClick) {
                beforeClick();
            }
            w->cmdThucHien()->click();
            outcome.stayedOpen = w->isVisible();
            if (outcome.stayedOpen) {
                w->cmdBoQua()->click();
            }
            return 0;
        },
        QStringLiteral("frmXuLyDangKy"));
    return frmXuLyDangKy::open(opening, [&refreshed](const Registered &r) { refreshed << r; });
}

// The stage sandbox with the clerk working for the declarations' enterprise.
class ManualSandbox : public StageSandbox
{
public:
    explicit ManualSandbox(TestDatabase &db)
        : StageSandbox(db)
    {
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = QStringLiteral("0100100100");
    }
};

// An import ("N") or export ("X") declaration received by customs, with goods lines.
qint32 declaration(StageSandbox &s, const QString &direction, int lines = 2)
{
    const qint32 key = s.declaration(lines);
    s.exec(QStringLiteral("UPDATE DTOKHAIMD SET _XorN = ? WHERE _DToKhaiMDID = ?"), {direction, key});
    return key;
}

clsXulyKhaiDienTuForm::Opening receiptOpening(const QString &direction, qint32 key, const QString &state)
{
    return {direction, QStringLiteral("C34C"),       QStringLiteral("Chi côc H¶i quan 34"),
            key,       QStringLiteral("__/__/____"), QString(),
            state};
}

} // namespace

// The receipt data recorded by hand, for either direction.
class ManualReceiptTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    // Writes number, year, date, receiving office and the chosen state in one statement, hands
    // the opener what was written and closes; an opener of no known direction is not refreshed.
    void writesWhatWasTyped_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("openedIn");
        QTest::addColumn<bool>("transmitted");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expected");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (const char *direction : {"N", "X"}) {
                const QString d = QString::fromLatin1(direction);
                QTest::newRow(qPrintable(name + QStringLiteral(" ") + d + QStringLiteral(" transmitted")))
                    << kind << d << QStringLiteral("N") << true << QStringLiteral(" 4711 ")
                    << QStringLiteral("4711|2007|C34C|E");
                QTest::newRow(qPrintable(name + QStringLiteral(" ") + d + QStringLiteral(" not transmitted")))
                    << kind << d << QStringLiteral("E") << false << QStringLiteral("0")
                    << QStringLiteral("0|2007|C34C|N");
            }
            QTest::newRow(qPrintable(name + QStringLiteral(" unknown opener")))
                << kind << QStringLiteral("?") << QStringLiteral("N") << true << QStringLiteral("12")
                << QStringLiteral("12|2007|C34C|E");
        }
    }
    void writesWhatWasTyped()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, direction);
        QFETCH(QString, openedIn);
        QFETCH(bool, transmitted);
        QFETCH(QString, number);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ManualSandbox s(db);
        const qint32 key = declaration(s, direction == QLatin1String("X") ? direction : QStringLiteral("N"));
        declaration(s, QStringLiteral("N")); // another one, not to be touched
        QVERIFY(s.exec(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = ?"), {openedIn}));
        const QString before = s.everything();
        ScriptedDialogs dialogs;
        Outcome outcome;
        QList<Written> refreshed;
        const std::optional<Written> written
            = receipt(dialogs, receiptOpening(direction, key, openedIn),
                      {number, QStringLiteral("05/03/2007"), transmitted}, {}, outcome, refreshed);
        QVERIFY(!outcome.stayedOpen);
        QCOMPARE(outcome.shownOffice, QStringLiteral("Chi côc H¶i quan 34"));
        QCOMPARE(outcome.shownYear, QStringLiteral("2007"));
        QCOMPARE(s.rows(QStringLiteral("DTOKHAIMD"), kReceipt, kOfKey, {key}), expected);
        QCOMPARE(
            s.scalar(QStringLiteral("SELECT _NgayTN FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key}).toDate(),
            QDate(2007, 3, 5));
        // Nothing else was written: with the five columns put back, everything is as before.
        QVERIFY(s.exec(QStringLiteral("UPDATE DTOKHAIMD SET _SoTN = NULL, _NamTN = NULL, _NgayTN = NULL, "
                                      "_MaHQTN = NULL, TTTK = ? WHERE _DToKhaiMDID = ?"),
                       {openedIn, key}));
        QCOMPARE(s.everything(), before);
        QVERIFY(written);
        QCOMPARE(written->SoTN, expected.section(QLatin1Char('|'), 0, 0));
        QCOMPARE(written->NgayTN, QStringLiteral("05/03/2007"));
        QCOMPARE(written->TTTK, expected.section(QLatin1Char('|'), 3, 3));
        QCOMPARE(Forms::instance<frmXulyKhaiDienTu>()->objForm->Key_TTTK, written->TTTK);
        if (direction == QLatin1String("?")) {
            QVERIFY(refreshed.isEmpty());
        } else {
            QCOMPARE(refreshed.size(), 1);
            QCOMPARE(refreshed.first().SoTN, written->SoTN);
            QCOMPARE(refreshed.first().TTTK, written->TTTK);
        }
    }

    // What the dialog proposes: the opener's date and its year, today without one; the state
    // option by the opener's letter.
    void proposes_data()
    {
        QTest::addColumn<QString>("givenDate");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("shownDate");
        QTest::addColumn<QString>("shownYear");
        QTest::addColumn<bool>("transmitted");
        const QDate today = QDate::currentDate();
        QTest::newRow("no date, new") << QStringLiteral("__/__/____") << QStringLiteral("N")
                                      << DateInput::format(today) << QString::number(today.year()) << false;
        QTest::newRow("empty date, received") << QString() << QStringLiteral("E") << DateInput::format(today)
                                              << QString::number(today.year()) << true;
        QTest::newRow("opener's date, registered")
            << QStringLiteral("09/12/2006") << QStringLiteral("D") << QStringLiteral("09/12/2006")
            << QStringLiteral("2006") << true;
    }
    void proposes()
    {
        QFETCH(QString, givenDate);
        QFETCH(QString, state);
        QFETCH(QString, shownDate);
        QFETCH(QString, shownYear);
        QFETCH(bool, transmitted);
        ScriptedDialogs dialogs;
        clsXulyKhaiDienTuForm::Opening opening = receiptOpening(QStringLiteral("X"), 5, state);
        opening.NgayTN = givenDate;
        opening.SoTN = QStringLiteral("88");
        QString date, year, number, key;
        bool daTruyen = false, chuaTruyen = false;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *w = qobject_cast<frmXulyKhaiDienTu *>(window);
                date = w->txtNgayTN()->text();
                year = w->txtNamTN()->text();
                number = w->txtSoTiepNhan()->text();
                key = w->txtSoTT()->text();
                daTruyen = w->OptDaTruyen()->isChecked();
                chuaTruyen = w->OptChuaTruyen()->isChecked();
                // The year follows a date the clerk chooses.
                w->txtNgayTN()->setDate(QDate(2011, 1, 2));
                year += QLatin1Char('>') + w->txtNamTN()->text();
                w->cmdBoQua()->click();
                return 0;
            },
            QStringLiteral("frmXulyKhaiDienTu"));
        QList<Written> refreshed;
        QVERIFY(!frmXulyKhaiDienTu::open(opening, [&refreshed](const Written &w) { refreshed << w; }));
        QVERIFY(refreshed.isEmpty());
        QCOMPARE(date, shownDate);
        QCOMPARE(year, shownYear + QStringLiteral(">2011"));
        QCOMPARE(number, QStringLiteral("88"));
        QCOMPARE(key, QStringLiteral("5"));
        QCOMPARE(daTruyen, transmitted);
        QCOMPARE(chuaTruyen, !transmitted);
    }

    // A receipt number that is no whole number or a date that is no date is refused with a
    // message; nothing is written, the opener is not refreshed and the dialog stays open.
    void refusesWithoutWriting_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        const QString notANumber = QStringLiteral("Sè tiÕp nhËn ph¶i lµ sè nguyªn");
        const QString notADate = QStringLiteral("NhËp ngµy tiÕp nhËn ®óng theo d¹ng:dd/mm/yyyy");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (const char *direction : {"N", "X"}) {
                const QString row = name + QLatin1Char(' ') + QLatin1String(direction);
                const QString d = QString::fromLatin1(direction);
                QTest::newRow(qPrintable(row + QStringLiteral(" letters")))
                    << kind << d << QStringLiteral("12a") << QStringLiteral("05/03/2007") << notANumber;
                QTest::newRow(qPrintable(row + QStringLiteral(" decimal")))
                    << kind << d << QStringLiteral("1.5") << QStringLiteral("05/03/2007") << notANumber;
                QTest::newRow(qPrintable(row + QStringLiteral(" empty number")))
                    << kind << d << QString() << QStringLiteral("05/03/2007") << notANumber;
                QTest::newRow(qPrintable(row + QStringLiteral(" no such day")))
                    << kind << d << QStringLiteral("12") << QStringLiteral("31/02/2007") << notADate;
                QTest::newRow(qPrintable(row + QStringLiteral(" empty date")))
                    << kind << d << QStringLiteral("12") << QString() << notADate;
            }
        }
    }
    void refusesWithoutWriting()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, direction);
        QFETCH(QString, number);
        QFETCH(QString, date);
        QFETCH(QString, message);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ManualSandbox s(db);
        const qint32 key = declaration(s, direction);
        QVERIFY(s.exec(QStringLiteral("UPDATE DTOKHAIMD SET _SoTN = 3, _NamTN = 2006, _MaHQTN = 'OLD'")));
        const QString before = s.everything();
        ScriptedDialogs dialogs;
        Outcome outcome;
        QList<Written> refreshed;
        QVERIFY(!receipt(dialogs, receiptOpening(direction, key, QStringLiteral("E")), {number, date, false},
                         {message}, outcome, refreshed));
        QVERIFY(outcome.stayedOpen);
        QVERIFY(refreshed.isEmpty());
        QCOMPARE(Forms::instance<frmXulyKhaiDienTu>()->objForm->Key_TTTK, QStringLiteral("E"));
        QCOMPARE(s.everything(), before);
    }

    // A write that fails (no such declaration, one of another enterprise, a refused statement) is
    // reported; nothing is written, no state changes and the dialog stays open.
    void aFailedWriteChangesNothing_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("failure");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (const char *failure : {"missing declaration", "other enterprise", "refused statement"}) {
                QTest::newRow(qPrintable(name + QLatin1Char(' ') + QLatin1String(failure)))
                    << kind << QString::fromLatin1(failure);
            }
        }
    }
    void aFailedWriteChangesNothing()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, failure);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ManualSandbox s(db);
        qint32 key = declaration(s, QStringLiteral("X"));
        if (failure == QLatin1String("missing declaration")) {
            key += 100;
        } else if (failure == QLatin1String("other enterprise")) {
            QVERIFY(s.exec(QStringLiteral("UPDATE DTOKHAIMD SET MA_DV = '0200200200'")));
        } else {
            QVERIFY(s.exec(QStringLiteral("ALTER TABLE DTOKHAIMD RENAME COLUMN _MaHQTN TO MaHQTN_cu")));
        }
        const QString before = s.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("*"));
        ScriptedDialogs dialogs;
        Outcome outcome;
        QList<Written> refreshed;
        QString shown;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *w = qobject_cast<frmXulyKhaiDienTu *>(window);
                VnText::setText(w->txtSoTiepNhan(), QStringLiteral("9"));
                expectErrorWindow(dialogs, &shown);
                w->cmdThucHien()->click();
                outcome.stayedOpen = w->isVisible();
                w->cmdBoQua()->click();
                return 0;
            },
            QStringLiteral("frmXulyKhaiDienTu"));
        QVERIFY(!frmXulyKhaiDienTu::open(receiptOpening(QStringLiteral("X"), key, QStringLiteral("N")),
                                         [&refreshed](const Written &w) { refreshed << w; }));
        QVERIFY(outcome.stayedOpen);
        QVERIFY(refreshed.isEmpty());
        QVERIFY2(shown.contains(QStringLiteral("Class:clsXulyKhaiDienTuForm\\Sub:SaveTiepNhan()\\")),
                 qPrintable(shown));
        QCOMPARE(Forms::instance<frmXulyKhaiDienTu>()->objForm->Key_TTTK, QStringLiteral("N"));
        QCOMPARE(s.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("*")), before);
    }
};

// The official number recorded by hand, for either direction.
class ManualRegistrationTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    // Registers through the stage step: number, date, year, state "D" and the stage copies; the
    // declaration's own number again is accepted; the opener gets what was registered.
    void registers_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<bool>("again");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (const char *direction : {"N", "X"}) {
                const QString row = name + QLatin1Char(' ') + QLatin1String(direction);
                QTest::newRow(qPrintable(row + QStringLiteral(" received")))
                    << kind << QString::fromLatin1(direction) << false;
                QTest::newRow(qPrintable(row + QStringLiteral(" own number again")))
                    << kind << QString::fromLatin1(direction) << true;
            }
        }
    }
    void registers()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, direction);
        QFETCH(bool, again);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ManualSandbox s(db);
        const qint32 key = declaration(s, direction);
        if (again) {
            QVERIFY(clsToKhaiPro().DangKy(key, 123, QDate(2007, 1, 2)));
        }
        ScriptedDialogs dialogs;
        Outcome outcome;
        QList<Registered> refreshed;
        const std::optional<Registered> registered
            = registration(dialogs,
                           {key, direction, again ? QStringLiteral("123") : QString(),
                            again ? QStringLiteral("02/01/2007") : QString()},
                           {QStringLiteral(" 123"), QStringLiteral("05/03/2007")}, {}, outcome, refreshed);
        // The opener's number and date as they were; no date is proposed.
        QCOMPARE(outcome.shown,
                 QString::number(key) + (again ? QStringLiteral("|123|02/01/2007") : QStringLiteral("||")));
        QVERIFY(!outcome.stayedOpen);
        QVERIFY(registered);
        QCOMPARE(registered->SoTK, QStringLiteral("123"));
        QCOMPARE(registered->NgayDK, QStringLiteral("05/03/2007"));
        QCOMPARE(refreshed.size(), 1);
        QCOMPARE(refreshed.first().SoTK, QStringLiteral("123"));
        QCOMPARE(s.rows(QStringLiteral("DTOKHAIMD"), kRegistration, kOfKey, {key}),
                 QStringLiteral("123|2007|NSX01|C34C|D"));
        QCOMPARE(
            s.scalar(QStringLiteral("SELECT NGAY_DK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key}).toDate(),
            QDate(2007, 3, 5));
        QCOMPARE(
            s.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDKH WHERE _DToKhaiMDID = ? AND SOTK = 123"),
                     {key})
                .toInt(),
            2);
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DDIEUCHINH WHERE LAN_DC = 0")).toInt(), 1);
    }

    // Refused before anything is written: a number not above 0, no whole number (the general
    // message with the reason), a date that is no date.
    void refusesWithoutWriting_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        const QString notPositive = QStringLiteral("Sè tê khai ph¶i lµ sè lín h¬n 0");
        const QString general = QStringLiteral("Thùc hiÖn kh«ng thµnh c«ng\rSè tê khai ph¶i lµ sè nguyªn");
        const QString notADate = QStringLiteral("NhËp ngµy ®¨ng ký ®óng theo d¹ng:dd/mm/yyyy");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (const char *direction : {"N", "X"}) {
                const QString row = name + QLatin1Char(' ') + QLatin1String(direction);
                const QString d = QString::fromLatin1(direction);
                QTest::newRow(qPrintable(row + QStringLiteral(" zero")))
                    << kind << d << QStringLiteral("0") << QStringLiteral("05/03/2007") << notPositive;
                QTest::newRow(qPrintable(row + QStringLiteral(" negative")))
                    << kind << d << QStringLiteral("-5") << QStringLiteral("05/03/2007") << notPositive;
                QTest::newRow(qPrintable(row + QStringLiteral(" empty")))
                    << kind << d << QString() << QStringLiteral("05/03/2007") << general;
                QTest::newRow(qPrintable(row + QStringLiteral(" letters")))
                    << kind << d << QStringLiteral("12x") << QStringLiteral("05/03/2007") << general;
                QTest::newRow(qPrintable(row + QStringLiteral(" beyond 32 bits")))
                    << kind << d << QStringLiteral("2147483648") << QStringLiteral("05/03/2007") << general;
                QTest::newRow(qPrintable(row + QStringLiteral(" no such day")))
                    << kind << d << QStringLiteral("12") << QStringLiteral("30/02/2007") << notADate;
                QTest::newRow(qPrintable(row + QStringLiteral(" no date")))
                    << kind << d << QStringLiteral("12") << QString() << notADate;
            }
        }
    }
    void refusesWithoutWriting()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, direction);
        QFETCH(QString, number);
        QFETCH(QString, date);
        QFETCH(QString, message);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ManualSandbox s(db);
        const qint32 key = declaration(s, direction);
        const QString before = s.everything();
        ScriptedDialogs dialogs;
        Outcome outcome;
        QList<Registered> refreshed;
        QVERIFY(!registration(
            dialogs, {key, direction, QString(), QString()}, {number, date},
            [&] { dialogs.expectMessage(message, MsgResult::Ok); }, outcome, refreshed));
        QVERIFY(outcome.stayedOpen);
        QVERIFY(refreshed.isEmpty());
        QCOMPARE(dialogs.messages().constLast(), message);
        QCOMPARE(s.everything(), before);
    }

    // The customs key is unique across directions: a number that a declaration of the other
    // direction holds for the same type, office and year is refused; another year is free.
    void duplicateNumber_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("refused");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" import holds, export refused")))
                << kind << QStringLiteral("N") << QStringLiteral("X") << QStringLiteral("05/03/2007") << true;
            QTest::newRow(qPrintable(name + QStringLiteral(" export holds, import refused")))
                << kind << QStringLiteral("X") << QStringLiteral("N") << QStringLiteral("05/03/2007") << true;
            QTest::newRow(qPrintable(name + QStringLiteral(" same direction refused")))
                << kind << QStringLiteral("X") << QStringLiteral("X") << QStringLiteral("31/12/2007") << true;
            QTest::newRow(qPrintable(name + QStringLiteral(" other year free")))
                << kind << QStringLiteral("N") << QStringLiteral("X") << QStringLiteral("01/01/2008")
                << false;
        }
    }
    void duplicateNumber()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, holder);
        QFETCH(QString, direction);
        QFETCH(QString, date);
        QFETCH(bool, refused);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ManualSandbox s(db);
        const qint32 held = declaration(s, holder);
        QVERIFY(clsToKhaiPro().DangKy(held, 123, QDate(2007, 1, 2)));
        const qint32 key = declaration(s, direction);
        const QString before = s.everything();
        ScriptedDialogs dialogs;
        Outcome outcome;
        QList<Registered> refreshed;
        const auto expectRefusal = [&] {
            if (refused) {
                dialogs.expectMessage(QStringLiteral("Sè tê khai nµy ®· cã"), MsgResult::Ok);
            }
        };
        const std::optional<Registered> registered
            = registration(dialogs, {key, direction, QString(), QString()}, {QStringLiteral("123"), date},
                           expectRefusal, outcome, refreshed);
        QCOMPARE(outcome.stayedOpen, refused);
        QCOMPARE(registered.has_value(), !refused);
        QVERIFY(!s.connection().inTransaction());
        if (refused) {
            QVERIFY(refreshed.isEmpty());
            QCOMPARE(s.everything(), before);
        } else {
            QCOMPARE(s.rows(QStringLiteral("DTOKHAIMD"), kRegistration, kOfKey, {key}),
                     QStringLiteral("123|2008|NSX01|C34C|D"));
        }
    }

    // A second workstation registering a declaration of the same type and office at the same
    // time: the check waits for it and then finds its number taken.
    void aSecondWorkstationIsWaitedFor_data() { TestDatabase::addKindRows(); }
    void aSecondWorkstationIsWaitedFor()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ManualSandbox s(db);
        const qint32 other = declaration(s, QStringLiteral("N"));
        const qint32 key = declaration(s, QStringLiteral("X"));
        const ConnectionSettings settings = db.settings();
        std::promise<void> holding;
        QString failure;
        // SQLite shows no waiter to another connection: the dialog's connection tells when it
        // first meets the lock, then waits as its busy time-out would.
        struct LockMet
        {
            std::promise<void> met;
            bool told = false;
        } lockMet;
        std::future<void> metLock = lockMet.met.get_future();
        sqlite3 *handle = nullptr;
        if (kind == DatabaseKind::SQLite) {
            const QVariant driverHandle = db.connection().database().driver()->handle();
            QVERIFY(driverHandle.isValid() && qstrcmp(driverHandle.typeName(), "sqlite3*") == 0);
            handle = *static_cast<sqlite3 *const *>(driverHandle.constData());
            QVERIFY(handle);
            sqlite3_busy_handler(
                handle,
                [](void *data, int) {
                    auto *lock = static_cast<LockMet *>(data);
                    if (!lock->told) {
                        lock->told = true;
                        lock->met.set_value();
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    return 1;
                },
                &lockMet);
        }
        const auto restoreTimeout = qScopeGuard([handle, &settings] {
            if (handle) {
                sqlite3_busy_timeout(handle, settings.lockTimeoutMs);
            }
        });
        // The other workstation registers 123 as this dialog would, and commits once the dialog's
        // check waits for it.
        std::thread workstation([&] {
            Connection own;
            bool ok = own.open(settings) && own.beginTransaction();
            ok = ok
                 && own.select(
                           QStringLiteral("SELECT _DToKhaiMDID FROM DTOKHAIMD WHERE MA_LH = ? AND MA_HQ = ?")
                               + own.dialect().forUpdate(),
                           {QString::fromLatin1(StageSandbox::kType),
                            QString::fromLatin1(StageSandbox::kOffice)})
                        .has_value()
                 && own.execute(QStringLiteral("UPDATE DTOKHAIMD SET SOTK = 123, NAMDK = 2007, TTTK = 'D' "
                                               "WHERE _DToKhaiMDID = ?"),
                                {other});
            if (!ok) {
                failure = TestDatabase::errorsOf(own);
            }
            holding.set_value();
            if (ok && own.kind() == DatabaseKind::PostgreSQL) {
                // Commits once the dialog's check waits on this lock; the bound only ends a check
                // that never comes to wait.
                const QString waiting = QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE "
                                                       "pg_backend_pid() = ANY (pg_blocking_pids(pid))");
                for (int look = 0; look < 2000 && own.scalar(waiting).toInt() == 0; ++look) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            } else if (ok) {
                // The bound only ends a check that never comes to wait.
                metLock.wait_for(std::chrono::seconds(60));
            }
            if (ok && !own.commit()) {
                failure = TestDatabase::errorsOf(own);
            }
        });
        holding.get_future().wait();
        ScriptedDialogs dialogs;
        Outcome outcome;
        QList<Registered> refreshed;
        const std::optional<Registered> registered = registration(
            dialogs, {key, QStringLiteral("X"), QString(), QString()},
            {QStringLiteral("123"), QStringLiteral("05/03/2007")},
            [&] { dialogs.expectMessage(QStringLiteral("Sè tê khai nµy ®· cã"), MsgResult::Ok); }, outcome,
            refreshed);
        workstation.join();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(!registered);
        QVERIFY(outcome.stayedOpen);
        QCOMPARE(s.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("SOTK, TTTK"), kOfKey, {key}),
                 QStringLiteral("NULL|E"));
    }

    // A declaration that is not there, or is another enterprise's, is not registered: the failure
    // is reported and nothing is written.
    void anUnknownDeclarationIsNotRegistered_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("otherEnterprise");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" missing"))) << kind << false;
            QTest::newRow(qPrintable(name + QStringLiteral(" other enterprise"))) << kind << true;
        }
    }
    void anUnknownDeclarationIsNotRegistered()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, otherEnterprise);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ManualSandbox s(db);
        qint32 key = declaration(s, QStringLiteral("X"));
        if (otherEnterprise) {
            QVERIFY(s.exec(QStringLiteral("UPDATE DTOKHAIMD SET MA_DV = '0200200200'")));
        } else {
            key += 100;
        }
        const QString before = s.everything();
        ScriptedDialogs dialogs;
        Outcome outcome;
        QList<Registered> refreshed;
        QString shown;
        QVERIFY(!registration(
            dialogs, {key, QStringLiteral("X"), QString(), QString()},
            {QStringLiteral("456"), QStringLiteral("01/04/2007")},
            [&] { expectErrorWindow(dialogs, &shown); }, outcome, refreshed));
        QVERIFY(outcome.stayedOpen);
        QVERIFY(refreshed.isEmpty());
        QVERIFY2(shown.contains(QStringLiteral("Class:clsXuLyDangKyForm\\Sub:SaveDangKy()\\")),
                 qPrintable(shown));
        QVERIFY(!s.connection().inTransaction());
        QCOMPARE(s.everything(), before);
    }

    // A failure inside DangKy is reported by it; number, state and stage rows stay as they were
    // and the dialog stays open.
    void aFailureInsideDangKyChangesNothing_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("direction");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" N"))) << kind << QStringLiteral("N");
            QTest::newRow(qPrintable(name + QStringLiteral(" X"))) << kind << QStringLiteral("X");
        }
    }
    void aFailureInsideDangKyChangesNothing()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, direction);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ManualSandbox s(db);
        const qint32 key = declaration(s, direction);
        // The last statement of the registration writes the tax detail of set 0: make it fail.
        QVERIFY(
            s.exec(QStringLiteral("ALTER TABLE DHANGMDDC_CT RENAME COLUMN TRIGIA_THUKHAC TO TRIGIA_KHAC")));
        const QString before = s.everything();
        ScriptedDialogs dialogs;
        Outcome outcome;
        QList<Registered> refreshed;
        QString shown;
        QVERIFY(!registration(
            dialogs, {key, direction, QString(), QString()},
            {QStringLiteral("456"), QStringLiteral("01/04/2007")},
            [&] { expectErrorWindow(dialogs, &shown); }, outcome, refreshed));
        QVERIFY(outcome.stayedOpen);
        QVERIFY(refreshed.isEmpty());
        QVERIFY2(shown.contains(QStringLiteral("Class:clsToKhaiPro\\Sub:DangKy()\\")), qPrintable(shown));
        QVERIFY(!s.connection().inTransaction());
        QCOMPARE(s.everything(), before);
        QCOMPARE(s.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("SOTK, TTTK"), kOfKey, {key}),
                 QStringLiteral("NULL|E"));
    }
};

// The import declaration window opens both dialogs through its links and shows what they wrote.
class ManualDialogsImportWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    void receiptThenRegistration_data() { TestDatabase::addKindRows(); }
    void receiptThenRegistration()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ManualSandbox s(db);
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = QStringLiteral("0100100100");
        g.MaHQ = QStringLiteral("C34C");
        QVERIFY(s.exec(QStringLiteral("DELETE FROM SHAIQUAN")));
        QVERIFY(s.exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES ('C34C', ?, -1)"),
                       {QStringLiteral("Chi côc 34")}));
        const qint32 key = declaration(s, QStringLiteral("N"));
        QVERIFY(s.exec(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = 'N'")));
        ManualDialogLinks::registerImportLinks();
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = Forms::instance<frmToKhaiNhap>();
        w->showForm();
        clsToKhaiNhapForm &c = w->objForm.get();
        c.MA_HQ_Init(QStringLiteral("C34C"));
        c.key_ToKhaiID = key;
        c.TTTK = QStringLiteral("N");
        c.isDataChanged = false;
        c.SetTTForm();
        QVERIFY(w->button(QStringLiteral("cmdXuLyKhaiDienTu"))->isEnabled());

        Outcome outcome;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *d = qobject_cast<frmXulyKhaiDienTu *>(window);
                const clsXulyKhaiDienTuForm &dc = d->objForm.get();
                outcome.shownOffice = dc.Key_XorN + QLatin1Char('|') + dc.Key_Ma_HQ + QLatin1Char('|')
                                      + VnText::text(d->txtTenDonViHQ());
                VnText::setText(d->txtSoTiepNhan(), QStringLiteral("77"));
                d->txtNgayTN()->setText(QStringLiteral("05/03/2007"));
                d->OptDaTruyen()->setChecked(true);
                d->cmdThucHien()->click();
                return 0;
            },
            QStringLiteral("frmXulyKhaiDienTu"));
        w->button(QStringLiteral("cmdXuLyKhaiDienTu"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(outcome.shownOffice, QStringLiteral("N|C34C|Chi côc 34"));
        QCOMPARE(w->text(QStringLiteral("txt_SoTN")), QStringLiteral("77"));
        QCOMPARE(w->dateBox(QStringLiteral("txt_NgayTN"))->date(), QDate(2007, 3, 5));
        QCOMPARE(c.TTTK, QStringLiteral("E"));
        QVERIFY(!c.isDataChanged);
        QCOMPARE(s.rows(QStringLiteral("DTOKHAIMD"), kReceipt, kOfKey, {key}),
                 QStringLiteral("77|2007|C34C|E"));
        QVERIFY(w->button(QStringLiteral("cmdXuLyDangKy"))->isEnabled());

        dialogs.expectModal(
            [&](QWidget *window) {
                auto *d = qobject_cast<frmXuLyDangKy *>(window);
                VnText::setText(d->txtSoTK(), QStringLiteral("321"));
                d->txtNgayDK()->setText(QStringLiteral("06/03/2007"));
                d->cmdThucHien()->click();
                return 0;
            },
            QStringLiteral("frmXuLyDangKy"));
        w->button(QStringLiteral("cmdXuLyDangKy"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(w->text(QStringLiteral("txtSoTK")), QStringLiteral("321"));
        QCOMPARE(w->dateBox(QStringLiteral("txtNgay_DK"))->date(), QDate(2007, 3, 6));
        QCOMPARE(c.TTTK, QStringLiteral("D"));
        QVERIFY(!c.isDataChanged);
        QVERIFY(!w->button(QStringLiteral("cmdXuLyKhaiDienTu"))->isEnabled());
        QCOMPARE(s.rows(QStringLiteral("DTOKHAIMD"), kRegistration, kOfKey, {key}),
                 QStringLiteral("321|2007|NSX01|C34C|D"));
    }

    // Both dialogs show every caption whole, also in a larger font.
    void captionsFit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("receipt") << QStringLiteral("frmXulyKhaiDienTu");
        QTest::newRow("registration") << QStringLiteral("frmXuLyDangKy");
    }
    void captionsFit()
    {
        QFETCH(QString, name);
        const QFont usual = QApplication::font();
        QFont larger = usual;
        larger.setPointSizeF(usual.pointSizeF() * 1.4);
        QApplication::setFont(larger);
        const auto restore = qScopeGuard([usual] { QApplication::setFont(usual); });
        ScriptedDialogs dialogs;
        QStringList cut;
        dialogs.expectModal(
            [&cut](QWidget *window) {
                for (const QWidget *control : window->findChildren<QWidget *>()) {
                    const bool captioned = qobject_cast<const QAbstractButton *>(control)
                                           || qobject_cast<const QLabel *>(control);
                    // The date boxes' calendar buttons carry no caption.
                    if (captioned && control->isVisible() && !VnText::text(control).isEmpty()
                        && control->width() < control->sizeHint().width()) {
                        cut << control->objectName() + QLatin1Char(':') + VnText::text(control);
                    }
                }
                if (window->width() < window->fontMetrics().horizontalAdvance(window->windowTitle())) {
                    cut << QStringLiteral("title");
                }
                return 0;
            },
            name);
        if (name == QLatin1String("frmXulyKhaiDienTu")) {
            frmXulyKhaiDienTu::open(receiptOpening(QStringLiteral("X"), 1, QStringLiteral("E")), {});
        } else {
            frmXuLyDangKy::open({1, QStringLiteral("X"), QString(), QString()}, {});
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }
};

PARV_TEST(ManualReceiptTest)
PARV_TEST(ManualRegistrationTest)
PARV_TEST(ManualDialogsImportWindowTest)

#include "tst_manualdialogs.moc"
