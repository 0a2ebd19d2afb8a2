#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/WorkbookOutput.h"
#include "common/core/CommonHooks.h"
#include "common/core/GlobalState.h"
#include "common/frmShowError.h"
#include "platform/core/Error.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/ErrorLog.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <stdexcept>

namespace {
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}
} // namespace

// A window whose every activation fails, as a list whose query cannot run.
class FailingWindow : public FormBase
{
    Q_OBJECT

public:
    int activations = 0;

protected:
    void activateForm() override
    {
        ++activations;
        ReportError(QStringLiteral("1"), QString(),
                    QStringLiteral("Class:clsFailing\\Sub:InitForm()\\no table"));
    }
};

class ErrorReportTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    void logLineLayout()
    {
        Sandbox state;
        ErrorLog log;
        ErrorLog::InitArgs args;
        args.sLogFile = state.folder() + QStringLiteral("/a.log");
        args.sProg = QStringLiteral("PARV_SX");
        args.sVer = QStringLiteral("1.6");
        log.Init(args);
        QVERIFY(log.LogIt(0, {QStringLiteral("first"), 42}));

        const QStringList lines = readAll(log.LogFile).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(2).isEmpty());
        const QRegularExpression stamp(QStringLiteral("^\\d\\d-\\w{3}-\\d\\d \\d\\d:\\d\\d:\\d\\d\\t"));
        QVERIFY2(stamp.match(lines.at(0)).hasMatch(), qPrintable(lines.at(0)));
        QVERIFY(lines.at(0).endsWith(
            QStringLiteral("\tPARV_SX\tV1.6\tAnonymous\tInit\t...Logging Initialized...\t")));
        QVERIFY(lines.at(1).endsWith(QStringLiteral("\tPARV_SX\tV1.6\tAnonymous\tfirst\t42\t")));
        // Others may not read what the log tells.
        QCOMPARE(QFile::permissions(log.LogFile)
                     & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
    }

    void logLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("written");
        QTest::newRow("below") << 8 << 3 << true;
        QTest::newRow("equal") << 8 << 8 << true;
        QTest::newRow("above") << 8 << 9 << false;
        QTest::newRow("flags do not count as level") << 2 << 0x12 << true;
        QTest::newRow("level zero") << 0 << 1 << false;
    }
    void logLevel()
    {
        QFETCH(int, level);
        QFETCH(int, type);
        QFETCH(bool, written);
        Sandbox state;
        ErrorLog log;
        ErrorLog::InitArgs args;
        args.sLogFile = state.folder() + QStringLiteral("/b.log");
        args.iLogLevel = qint16(level);
        args.bCreate = false; // no init line
        log.Init(args);
        log.CreateFile = true;
        QCOMPARE(log.LogIt(quint8(type), {QStringLiteral("x")}), written);
        QCOMPARE(QFile::exists(log.LogFile), written);
    }

    void initWithoutAppendStartsAfresh()
    {
        Sandbox state;
        const QString path = state.folder() + QStringLiteral("/c.log");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old entry\r\n");
        }
        ErrorLog appending;
        ErrorLog::InitArgs args;
        args.sLogFile = path;
        appending.Init(args);
        QVERIFY(readAll(path).startsWith(QStringLiteral("old entry")));

        ErrorLog fresh;
        args.bAppend = false;
        fresh.Init(args);
        QVERIFY(!readAll(path).contains(QStringLiteral("old entry")));
        QCOMPARE(readAll(path).count(QStringLiteral("\r\n")), 1);
        QCOMPARE(fresh.Display(), readAll(path));
    }

    void buildErrorLogText()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        Sandbox state(db);
        Global::state().gsLastSQL = QStringLiteral("SELECT * FROM NOWHERE WHERE A = ?");
        QVERIFY(!db.connection().execute(QStringLiteral("SELECT * FROM NOWHERE")));
        QVERIFY(!db.connection().errors().isEmpty());

        const QString description = QStringLiteral("line one\r\nline two");
        const QString text = BuildErrorLog(QStringLiteral("TablePro"), QStringLiteral("OpenRs"),
                                           &db.connection(), description);
        QVERIFY(
            text.startsWith(QStringLiteral("Class Module Name: TablePro\r\nSub/Function: OpenRs\r\n"
                                           "line one\r\nline two. SQL:SELECT * FROM NOWHERE WHERE A = ?\r\n"
                                           "ADO Errors Follow:\r\n")));
        QVERIFY(text.contains(QString(43, QLatin1Char('-')) + QStringLiteral("\r\nADO Error #: ")));
        QVERIFY(text.contains(QStringLiteral("ADO Description: ")));
        QVERIFY(text.contains(QStringLiteral("ADO SQL State: ")));
        QVERIFY(text.endsWith(QStringLiteral("\r\nLogfile:") + QDir::toNativeSeparators(ErrorLogFilePath())));
        QVERIFY(db.connection().errors().isEmpty());

        // Two entries per report: the log's own start line and the text, line breaks kept.
        const QString log = readAll(ErrorLogFilePath());
        QCOMPARE(log.count(QStringLiteral("...Logging Initialized...")), 1);
        QVERIFY(log.contains(QStringLiteral("line one\r\nline two. SQL:")));

        // The next report lists no provider errors already logged; an empty description still logs.
        const QString second = BuildErrorLog(QString(), QString(), &db.connection(), QString());
        QVERIFY(second.startsWith(QStringLiteral(". SQL:SELECT")));
        QVERIFY(!second.contains(QStringLiteral("ADO Errors Follow")));
    }

    void logFileRecreatedWhenDeleted()
    {
        Sandbox state;
        BuildErrorLog(QString(), QString(), nullptr, QStringLiteral("first"));
        QVERIFY(QFile::remove(ErrorLogFilePath()));
        BuildErrorLog(QString(), QString(), nullptr, QStringLiteral("second"));
        const QString log = readAll(ErrorLogFilePath());
        QVERIFY(log.contains(QStringLiteral("second. SQL:")));
        QVERIFY(!log.contains(QStringLiteral("first")));
    }

    void secretsNeverLogged_data()
    {
        QTest::addColumn<QString>("description");
        QTest::newRow("connection text") << QStringLiteral("User ID= sa;Password =topsecret;Data Source=x");
        QTest::newRow("password setting") << QStringLiteral("login failed for topsecret");
        QTest::newRow("lower case key") << QStringLiteral("host=a password=topsecret user=b");
    }
    void secretsNeverLogged()
    {
        QFETCH(QString, description);
        Sandbox state;
        Global::state().gsPassWord = QStringLiteral("topsecret");
        const QString text = BuildErrorLog(QStringLiteral("M"), QStringLiteral("P"), nullptr, description);
        QVERIFY(!text.contains(QStringLiteral("topsecret")));
        QVERIFY(!readAll(ErrorLogFilePath()).contains(QStringLiteral("topsecret")));
        QVERIFY(text.contains(QStringLiteral("****")));
    }

    void reportShowsWindowAndOffersReport_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("sent");
        QTest::newRow("declined") << 7 << false;
        QTest::newRow("agreed") << 6 << true;
    }
    void reportShowsWindowAndOffersReport()
    {
        QFETCH(int, answer);
        QFETCH(bool, sent);
        Sandbox state;
        QString reportText;
        CommonHooks::sendErrorReport() = [&reportText](const QString &text) { reportText = text; };
        WaitCursor::set();
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown, answer);
        ReportError(QStringLiteral("5"), QStringLiteral("src"),
                    QStringLiteral("Class:X\\Sub:Y()\\went wrong"));
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!WaitCursor::isWaiting());
        QCOMPARE(shown, QStringLiteral("ErrorNumber:5\r\nClass:X\\Sub:Y()\\went wrong"));
        QCOMPARE(reportText.isEmpty(), !sent);
        if (sent) {
            QCOMPARE(reportText,
                     QStringLiteral("ErrorNumber: 5; \r\nErrorDescription: Class:X\\Sub:Y()\\went wrong"));
        }
        QVERIFY(readAll(ErrorLogFilePath())
                    .contains(QStringLiteral("Class Module Name: ORIM\r\nSub/Function: Err")));
    }

    void errorWindowAnswers()
    {
        Sandbox state;
        CommonHooks::sendErrorReport() = [](const QString &) {}; // sending is offered
        frmShowError *window = Forms::instance<frmShowError>();
        ScriptedDialogs dialogs;
        // Agreed first; the next display starts at 7 again and Escape declines.
        expectErrorWindow(dialogs, nullptr, MsgResult::Yes);
        dialogs.expectModal(
            [](QWidget *w) {
                auto *form = static_cast<frmShowError *>(w);
                if (form->result != 7
                    || form->txtError()->toPlainText() != QStringLiteral("ErrorNumber:9\n")) {
                    return -1;
                }
                QTest::keyClick(form->txtError(), Qt::Key_Escape);
                return int(form->result);
            },
            QStringLiteral("frmShowError"));
        window->ErrorDescription = QStringLiteral("ErrorNumber:1\r\nfirst");
        window->showModal();
        QCOMPARE(window->result, qint16(6));
        window->ErrorDescription = QStringLiteral("ErrorNumber:9\r\n");
        window->showModal();
        QCOMPARE(window->result, qint16(7));
        QVERIFY(!window->isVisible());
        QCOMPARE(dialogs.shown().last().answer, QStringLiteral("7"));
    }

    void titleBarCloseDeclines()
    {
        Sandbox state;
        frmShowError *window = Forms::instance<frmShowError>();
        ScriptedDialogs dialogs;
        dialogs.expectModal([](QWidget *w) {
            w->close();
            return 0;
        });
        window->showModal();
        QCOMPARE(window->result, qint16(7));
    }

    void failingActivationShownOnce()
    {
        Sandbox state;
        ScriptedDialogs dialogs;
        expectErrorWindow(dialogs);
        FailingWindow window;
        window.showForm();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shown().size(), 1);
        // Both failures are in the log, the second only there.
        QCOMPARE(readAll(ErrorLogFilePath()).count(QStringLiteral("no table")), window.activations);
        QVERIFY(window.activations >= 1);
    }

    void currentErrorCarriesLocation()
    {
        Sandbox state;
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        try {
            throw Error(3021, QStringLiteral("Recordset"), QStringLiteral("No current record"));
        } catch (...) {
            ReportCurrentError(QStringLiteral("Class:clsUserListForm\\Sub:LoadData()\\"));
        }
        QCOMPARE(shown, QStringLiteral(
                            "ErrorNumber:3021\r\nClass:clsUserListForm\\Sub:LoadData()\\No current record"));
    }

    // The shared guard reports whatever the work raises once, after the location, and stops it
    // there; a work that runs through shows nothing.
    void guardedReportsWithLocation_data()
    {
        QTest::addColumn<int>("raised"); // 0 nothing, 1 Error, 2 std::exception, 3 anything else
        QTest::addColumn<QString>("shown");
        const QString at = QStringLiteral("Class:X\\Sub:Y()\\");
        QTest::newRow("runs through") << 0 << QString();
        QTest::newRow("error") << 1
                               << QStringLiteral("ErrorNumber:3021\r\n") + at
                                      + QStringLiteral("No current record");
        QTest::newRow("standard exception")
            << 2 << QStringLiteral("ErrorNumber:0\r\n") + at + QStringLiteral("bad index");
        QTest::newRow("anything else")
            << 3 << QStringLiteral("ErrorNumber:0\r\n") + at + QStringLiteral("Unknown error");
    }
    void guardedReportsWithLocation()
    {
        QFETCH(int, raised);
        QFETCH(QString, shown);
        Sandbox state;
        ScriptedDialogs dialogs;
        QString text;
        if (raised != 0) {
            expectErrorWindow(dialogs, &text);
        }
        bool finished = false;
        const bool ran = guarded(QStringLiteral("Class:X\\Sub:Y()\\"), [&] {
            switch (raised) {
            case 1:
                throw Error(3021, QStringLiteral("Recordset"), QStringLiteral("No current record"));
            case 2:
                throw std::out_of_range("bad index");
            case 3:
                throw 42;
            }
            finished = true;
        });
        QCOMPARE(ran, raised == 0);
        QCOMPARE(finished, raised == 0);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shown().size(), raised == 0 ? 0 : 1);
        QCOMPARE(text, shown);
    }

    // Refusals recognised from the SQL state where PostgreSQL gives one, as its native code where
    // the state was not kept, and from SQLite's text; anything else has no words of its own.
    void providerRefusals_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("native");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words"); // Unicode; empty: no refusal recognised
        const QString pg = QStringLiteral("PostgreSQL");
        const QString lite = QStringLiteral("SQLite");
        QTest::newRow("postgresql duplicate, state kept")
            << pg << QStringLiteral("23505") << QStringLiteral("23505") << QStringLiteral("duplicate key")
            << QStringLiteral("mã này đã có");
        QTest::newRow("postgresql duplicate, native code only")
            << pg << QStringLiteral("23505") << QString() << QStringLiteral("duplicate key")
            << QStringLiteral("mã này đã có");
        QTest::newRow("postgresql too long")
            << pg << QStringLiteral("22001") << QStringLiteral("22001") << QStringLiteral("value too long")
            << QStringLiteral("quá số ký tự");
        QTest::newRow("postgresql missing") << pg << QString() << QStringLiteral("23502")
                                            << QStringLiteral("null value") << QStringLiteral("chưa nhập");
        QTest::newRow("postgresql not a number")
            << pg << QString() << QStringLiteral("22P02") << QStringLiteral("invalid input")
            << QStringLiteral("không hợp lệ");
        QTest::newRow("postgresql deadlock") << pg << QString() << QStringLiteral("40P01")
                                             << QStringLiteral("deadlock") << QStringLiteral("máy khác");
        QTest::newRow("postgresql lock time-out")
            << pg << QStringLiteral("55P03") << QStringLiteral("55P03")
            << QStringLiteral("canceling statement due to lock timeout") << QStringLiteral("máy khác");
        QTest::newRow("postgresql syntax")
            << pg << QString() << QStringLiteral("42601") << QStringLiteral("syntax error") << QString();
        QTest::newRow("sqlite duplicate")
            << lite << QStringLiteral("19") << QString()
            << QStringLiteral("UNIQUE constraint failed: SNUOC.MA_NUOC") << QStringLiteral("mã này đã có");
        QTest::newRow("sqlite missing")
            << lite << QStringLiteral("19") << QString()
            << QStringLiteral("NOT NULL constraint failed: SDVT.MA_DVT") << QStringLiteral("chưa nhập");
        QTest::newRow("sqlite locked") << lite << QStringLiteral("5") << QString()
                                       << QStringLiteral("database is locked") << QStringLiteral("máy khác");
        // An SQLite code of five digits is no SQL state.
        QTest::newRow("sqlite other") << lite << QStringLiteral("23505") << QString()
                                      << QStringLiteral("no such table: X") << QString();
    }
    void providerRefusals()
    {
        QFETCH(QString, source);
        QFETCH(QString, native);
        QFETCH(QString, state);
        QFETCH(QString, text);
        QFETCH(QString, words);
        const ProviderError error{-1, text, native, source, state};
        const QString shown = VnText::toScreen(ProviderRefusalText({error}));
        if (words.isEmpty()) {
            QCOMPARE(shown, QString());
            return;
        }
        QVERIFY2(shown.startsWith(QStringLiteral("Không ghi được dữ liệu: ")), qPrintable(shown));
        QVERIFY2(shown.contains(words), qPrintable(shown));
    }

    // A save behind another workstation's transaction gives up after the lock time-out with the
    // same message on both databases; on PostgreSQL it waited for ever.
    void lockTimeOut_data() { TestDatabase::addKindRows(); }
    void lockTimeOut()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        QVERIFY(db.connection().execute(QStringLiteral("CREATE TABLE T (A INTEGER)")));
        QVERIFY(db.connection().execute(QStringLiteral("INSERT INTO T (A) VALUES (1)")));
        ConnectionSettings settings = db.settings();
        settings.lockTimeoutMs = 300;
        Connection other;
        QVERIFY2(other.open(settings), qPrintable(TestDatabase::errorsOf(other)));
        QVERIFY(db.connection().beginTransaction());
        QVERIFY(db.connection().execute(QStringLiteral("UPDATE T SET A = 2")));

        const bool written = other.beginTransaction() && other.execute(QStringLiteral("UPDATE T SET A = 3"));
        QVERIFY(!written);
        const QString shown = VnText::toScreen(ProviderRefusalText(other.errors()));
        QVERIFY2(shown.contains(QStringLiteral("đang được máy khác cập nhật")),
                 qPrintable(TestDatabase::errorsOf(other)));
        other.rollback();
        QVERIFY(db.connection().rollback());
    }

    // A refusal is no fault of the program: the window says what happened and what to do, keeps
    // the provider's text behind its details button and offers nothing to send to the maker.
    void refusalOffersNothingToSend_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("native");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words"); // Unicode
        QTest::newRow("code there already")
            << QStringLiteral("SQLite") << QStringLiteral("2067")
            << QStringLiteral("UNIQUE constraint failed: SDVT.MA_DVT") << QStringLiteral("mã này đã có");
        QTest::newRow("lock time-out") << QStringLiteral("PostgreSQL") << QStringLiteral("55P03")
                                       << QStringLiteral("canceling statement due to lock timeout")
                                       << QStringLiteral("hãy ghi lại sau ít phút");
        QTest::newRow("server gone") << QStringLiteral("PostgreSQL") << QStringLiteral("57P01")
                                     << QStringLiteral("terminating connection due to administrator command")
                                     << QStringLiteral("Mất kết nối tới cơ sở dữ liệu: hãy kiểm tra mạng");
    }
    void refusalOffersNothingToSend()
    {
        QFETCH(QString, source);
        QFETCH(QString, native);
        QFETCH(QString, text);
        QFETCH(QString, words);
        Sandbox state;
        bool sent = false;
        CommonHooks::sendErrorReport() = [&sent](const QString &) { sent = true; };
        ScriptedDialogs dialogs;
        QString headline;
        bool offered = true;
        bool detailsAtFirst = true;
        bool detailsOnAsking = false;
        QString details;
        dialogs.expectModal(
            [&](QWidget *w) {
                auto *form = static_cast<frmShowError *>(w);
                headline = form->lblMessage()->isVisible() ? form->lblMessage()->text() : QString();
                offered = form->cmdOK()->isVisible()
                          || form->findChild<QLabel *>(QStringLiteral("Label2"))->isVisible();
                detailsAtFirst = form->txtError()->isVisible();
                form->cmdChiTiet()->click();
                detailsOnAsking = form->txtError()->isVisible();
                details = form->txtError()->toPlainText();
                form->cmdDong()->click();
                return int(form->result);
            },
            QStringLiteral("frmShowError"));
        const ProviderError refused{-1, text, native, source, QString()};
        ReportError(Error(ErrorNumber::DatabaseFailure, source, QStringLiteral("Saving: ") + text, {refused}),
                    QStringLiteral("Class:X\\Function:Save()\\"));
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(headline.contains(words), qPrintable(headline));
        QVERIFY2(!headline.contains(text), qPrintable(headline));
        QVERIFY(!offered);
        QVERIFY(!detailsAtFirst);
        QVERIFY(detailsOnAsking);
        QVERIFY(details.contains(text));
        QVERIFY(!sent);
        QVERIFY(readAll(ErrorLogFilePath()).contains(text));
    }

    // A failed statement's values never reach the error window, on either database, refusal or
    // not: PostgreSQL quotes the statement (a prepared one as an EXECUTE with every value) and
    // the row it refused. The error log keeps them.
    void statementValuesStayOffTheScreen_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("quantity");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" a required value missing")))
                << kind << QStringLiteral("INSERT INTO T (ID, NAME, CODE) VALUES (?, ?, NULL)") << QString();
            QTest::newRow(qPrintable(name + QStringLiteral(" a statement that does not parse")))
                << kind << QStringLiteral("INSERT INTO T (ID, NAME, CODE) VALUES (?, ?, 'x') x") << QString();
        }
        QTest::newRow("postgresql a number that is not one")
            << DatabaseKind::PostgreSQL
            << QStringLiteral("INSERT INTO T (ID, NAME, CODE, QTY) VALUES (?, ?, 'x', ?)")
            << QStringLiteral("abc");
    }
    void statementValuesStayOffTheScreen()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, sql);
        QFETCH(QString, quantity);
        PARV_TEST_DATABASE(db, kind);
        Sandbox state(db);
        Connection &c = db.connection();
        QVERIFY(c.execute(QStringLiteral(
            "CREATE TABLE T (ID INTEGER, NAME VARCHAR(40), CODE VARCHAR(10) NOT NULL, QTY NUMERIC(18,4))")));
        const QString hidden = QStringLiteral("SECRET-PARTNER-42");
        QVariantList values{7, hidden};
        if (!quantity.isEmpty()) {
            values << quantity;
        }
        QVERIFY(!c.execute(sql, values));
        const Error failure = c.lastError(QStringLiteral("Saving the partner"));
        ScriptedDialogs dialogs;
        QString shown;
        dialogs.expectModal(
            [&shown](QWidget *w) {
                auto *form = static_cast<frmShowError *>(w);
                if (form->cmdChiTiet()->isVisible()) {
                    form->cmdChiTiet()->click();
                }
                shown = form->lblMessage()->text() + u'\n' + form->txtError()->toPlainText();
                form->cmdDong()->click();
                return int(form->result);
            },
            QStringLiteral("frmShowError"));
        ReportError(failure, QStringLiteral("Class:X\\Function:Save()\\"));
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shown.contains(QStringLiteral("Saving the partner")), qPrintable(shown));
        for (const QString &value : {hidden, QStringLiteral("EXECUTE"), QStringLiteral("LINE 1")}) {
            QVERIFY2(!shown.contains(value), qPrintable(shown));
        }
        const QString log = readAll(ErrorLogFilePath());
        QVERIFY2(log.contains(QStringLiteral("Saving the partner")), qPrintable(log));
        QVERIFY2(!failure.description().contains(hidden) || log.contains(hidden), qPrintable(log));
    }

    // A report whose workbook no program on the desktop opens: one plain message that says so
    // and where the file is, no error window and nothing offered to send.
    void workbookNoProgramToldPlainly()
    {
        Sandbox state;
        CommonHooks::sendErrorReport() = [](const QString &) {};
        const WorkbookApplication::DocumentOpener previous
            = WorkbookApplication::setDocumentOpener([](const QString &) { return false; });
        ScriptedDialogs dialogs;
        // "Không tìm thấy chương trình nào mở được bảng tính trên máy này. Bảng tính đã được ghi vào tệp "
        dialogs.expectMessage(
            QStringLiteral("Kh\u00abng t\u00d7m th\u00cay ch\u00ad\u00acng tr\u00d7nh n\u00b5o "
                           "m\u00eb \u00ae\u00ad\u00eec b\u00b6ng t\u00ddnh tr\u00aan m\u00b8y "
                           "n\u00b5y. B\u00b6ng t\u00ddnh \u00ae\u00b7 \u00ae\u00ad\u00eec ghi "
                           "v\u00b5o t\u00d6p "),
            MsgResult::Ok);
        const bool shown
            = RunWorkbookOutput(QStringLiteral("Class:X\\Sub:Report()\\"), [](WorkbookApplication &excel) {
                  excel.Workbooks().Add();
                  excel.setVisible(true);
              });
        WorkbookApplication::setDocumentOpener(previous);
        QVERIFY(!shown);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shown().size(), 1);
        const QString written
            = QDir(AppPaths::folder(AppPaths::Folder::Tempts)).filePath(QStringLiteral("Book1.xlsx"));
        QVERIFY(QFileInfo::exists(written));
        QVERIFY2(dialogs.messages().constFirst().contains(QDir::toNativeSeparators(written)),
                 qPrintable(dialogs.messages().constFirst()));
    }

    // The error window shows the refusal above the details, for that report only.
    void refusalShownAboveTheDetails()
    {
        Sandbox state;
        ScriptedDialogs dialogs;
        QStringList headlines;
        const auto read = [&headlines](QWidget *w) {
            auto *form = static_cast<frmShowError *>(w);
            headlines << (form->lblMessage()->isVisible() ? form->lblMessage()->text() : QString());
            return 7;
        };
        dialogs.expectModal(read, QStringLiteral("frmShowError"));
        dialogs.expectModal(read, QStringLiteral("frmShowError"));
        const ProviderError refused{19, QStringLiteral("UNIQUE constraint failed: SDVT.MA_DVT"),
                                    QStringLiteral("19"), QStringLiteral("SQLite"), QString()};
        ReportError(Error(ErrorNumber::DatabaseFailure, QStringLiteral("SQLite"),
                          QStringLiteral("Saving: UNIQUE constraint failed: SDVT.MA_DVT"), {refused}),
                    QStringLiteral("Class:X\\Function:Save()\\"));
        ReportError(Error(3021, QStringLiteral("Recordset"), QStringLiteral("No current record")));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(headlines.size(), 2);
        QVERIFY2(headlines.first().contains(QStringLiteral("mã này đã có")), qPrintable(headlines.first()));
        QCOMPARE(headlines.last(), QString());
    }
};

PARV_TEST(ErrorReportTest)
#include "tst_errorreport.moc"
