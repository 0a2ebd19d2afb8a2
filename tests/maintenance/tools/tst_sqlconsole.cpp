#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "maintenance/tools/frmT_SQL.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "shell/MDIFrmPLOV.h"
#include "shell/PhanQuyenMenu.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

namespace {

bool makeTable(Sandbox &box)
{
    return box.exec(QStringLiteral("CREATE TABLE T_CONSOLE (MA varchar(10) PRIMARY KEY, SL integer)"))
           && box.exec(QStringLiteral("INSERT INTO T_CONSOLE (MA, SL) VALUES ('A', 1), ('B', 2), ('C', 3)"));
}

frmT_SQL *openConsole()
{
    auto *console = qobject_cast<frmT_SQL *>(WindowCatalog::create(QStringLiteral("frmT_SQL")));
    if (console) {
        console->showForm();
    }
    return console;
}

QString cells(const DataGrid &grid)
{
    QStringList lines;
    const int rows = grid.model() ? grid.model()->rowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        QStringList line;
        for (int c = 0; c < grid.columnCount(); ++c) {
            line.append(grid.cellText(r, c));
        }
        lines.append(line.join(QLatin1Char('|')));
    }
    return lines.join(QLatin1Char(';'));
}

} // namespace

class SqlConsoleTest : public QObject
{
    Q_OBJECT

private slots:
    void statementsGiveTheirResult_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("after");
        // What the console answers for a statement that did not run (its words, in any case).
        QTest::addColumn<QString>("answer");
        const QString refused = QStringLiteral("Cơ sở dữ liệu không thực hiện được câu lệnh. Cơ sở dữ liệu "
                                               "trả lời:\n");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const QByteArray k = name.toLatin1() + ": ";
            QTest::newRow(QByteArray(k + "rows").constData())
                << kind << QStringLiteral("SELECT MA, SL FROM T_CONSOLE ORDER BY MA") << false
                << QStringLiteral("3") << QStringLiteral("1|A|1;2|B|2;3|C|3")
                << QStringLiteral("A|1\nB|2\nC|3") << QString();
            QTest::newRow(QByteArray(k + "no rows").constData())
                << kind << QStringLiteral("SELECT MA FROM T_CONSOLE WHERE SL > 9") << false
                << QStringLiteral("0") << QString() << QStringLiteral("A|1\nB|2\nC|3") << QString();
            QTest::newRow(QByteArray(k + "update").constData())
                << kind << QStringLiteral("UPDATE T_CONSOLE SET SL = SL + 10 WHERE SL < 3") << false
                << QStringLiteral("2") << QString() << QStringLiteral("A|11\nB|12\nC|3") << QString();
            QTest::newRow(QByteArray(k + "delete").constData())
                << kind << QStringLiteral("DELETE FROM T_CONSOLE WHERE MA = 'C'") << false
                << QStringLiteral("1") << QString() << QStringLiteral("A|1\nB|2") << QString();
            QTest::newRow(QByteArray(k + "refused").constData())
                << kind << QStringLiteral("SELECT NOTHING FROM NO_SUCH_TABLE") << true << QString()
                << QString() << QStringLiteral("A|1\nB|2\nC|3")
                << refused + QLatin1Char('|')
                       + (kind == DatabaseKind::SQLite
                              ? QStringLiteral("near \"NOTHING\": syntax error")
                              : QStringLiteral("relation \"no_such_table\" does not exist"));
            QTest::newRow(QByteArray(k + "line breaks only").constData())
                << kind << QStringLiteral("\n\t\n") << true << QString() << QString()
                << QStringLiteral("A|1\nB|2\nC|3")
                << QStringLiteral("Câu lệnh chỉ có dấu xuống dòng hoặc dấu tab, không có gì để thực hiện.");
        }
    }
    void statementsGiveTheirResult()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, statement);
        QFETCH(bool, fails);
        QFETCH(QString, count);
        QFETCH(QString, shown);
        QFETCH(QString, after);
        QFETCH(QString, answer);
        PARV_TEST_DATABASE(db, kind);
        Sandbox box(db);
        QVERIFY(makeTable(box));
        frmT_SQL *console = openConsole();
        QVERIFY(console);
        QCOMPARE(console->txtSQL()->toPlainText(), QStringLiteral("SELECT * FROM "));
        // A result from before must not survive a failure.
        console->txtSQL()->setPlainText(QStringLiteral("SELECT MA FROM T_CONSOLE"));
        console->Execute();
        QVERIFY(console->result());

        // A refusal is the console's own result: no error window, nothing to send to the maker.
        ScriptedDialogs dialogs;
        console->txtSQL()->setPlainText(statement);
        QTest::keyClick(console->txtSQL(), Qt::Key_F5);
        QCOMPARE(console->lblResult()->text(),
                 fails ? QStringLiteral("Kết quả: có lỗi!") : QStringLiteral("Kết quả: thành công!"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(console->txtAnswer()->isVisible(), fails);
        // The framing first, then the database's own words ("framing|words").
        const QString shownAnswer = console->txtAnswer()->toPlainText();
        QVERIFY2(shownAnswer.startsWith(answer.section(QLatin1Char('|'), 0, 0)), qPrintable(shownAnswer));
        QVERIFY2(shownAnswer.contains(answer.section(QLatin1Char('|'), -1), Qt::CaseInsensitive),
                 qPrintable(shownAnswer));
        QVERIFY(!console->txtAnswer()->toPlainText().contains(QStringLiteral("SQL:") + statement));
        if (fails) {
            QVERIFY(!console->result());
            QCOMPARE(console->grdData()->recordset(), RecordsetPtr());
            // The next statement that runs takes the answer away.
            console->txtSQL()->setPlainText(QStringLiteral("SELECT MA FROM T_CONSOLE"));
            console->Execute();
            QVERIFY(!console->txtAnswer()->isVisible());
        } else {
            QCOMPARE(VnText::text(console->lblSoDong()), QStringLiteral("Sè dßng: ") + count);
            QCOMPARE(cells(*console->grdData()), shown);
        }
        QCOMPARE(box.rows(QStringLiteral("T_CONSOLE"), QStringLiteral("MA, SL")), after);
        console->close();
    }

    void blanksRunNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Sandbox box(db);
        QVERIFY(makeTable(box));
        frmT_SQL *console = openConsole();
        QVERIFY(console);
        console->txtSQL()->setPlainText(QStringLiteral("SELECT MA FROM T_CONSOLE"));
        console->Execute();
        console->txtSQL()->setPlainText(QStringLiteral("    "));
        console->cmdExecute()->click();
        QCOMPARE(console->lblResult()->text(), QStringLiteral("Kết quả: thành công!"));
        // Nothing ran: the last result and its count stay.
        QCOMPARE(VnText::text(console->lblSoDong()), QStringLiteral("Sè dßng: 3"));
        QVERIFY(console->result());
        console->cmdReset()->click();
        QCOMPARE(console->txtSQL()->toPlainText(), QString());
        QVERIFY(console->result());
        console->close();
    }

    void onlyTheSelectionRuns()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Sandbox box(db);
        QVERIFY(makeTable(box));
        frmT_SQL *console = openConsole();
        QVERIFY(console);
        const QString first = QStringLiteral("DELETE FROM T_CONSOLE");
        const QString second = QStringLiteral("SELECT MA\nFROM T_CONSOLE WHERE SL = 2");
        console->txtSQL()->setPlainText(first + QStringLiteral(";\n") + second);
        QTextCursor cursor = console->txtSQL()->textCursor();
        cursor.setPosition(int(first.size() + 2));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        console->txtSQL()->setTextCursor(cursor);
        QTest::keyClick(console->grdData(), Qt::Key_F5);
        QCOMPARE(console->lblResult()->text(), QStringLiteral("Kết quả: thành công!"));
        QCOMPARE(cells(*console->grdData()), QStringLiteral("1|B"));
        QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM T_CONSOLE")).toInt(), 3);
        console->close();
    }

    void theMenuOpensOneChildWindow()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Sandbox box(db);
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        Global::state().LoggedOn = true;
        PhanQuyenMenu::SetMenuRights(QStringLiteral("C0"));
        main->show();
        QVERIFY(main->entryReachable(QStringLiteral("mnuT_SQL")));
        main->runEntry(QStringLiteral("mnuT_SQL"));
        auto *console = Forms::instance<frmT_SQL>();
        QVERIFY(console->isLoaded());
        QVERIFY(console->isVisible());
        auto *frame = qobject_cast<QMdiSubWindow *>(console->parentWidget());
        QVERIFY(frame);
        // Chosen again, the same window comes forward.
        main->runEntry(QStringLiteral("mnuT_SQL"));
        QCOMPARE(console->parentWidget(), frame);
        QCOMPARE(frame->mdiArea()->subWindowList().count(frame), 1);
        console->close();
        main->hide();
    }
};

PARV_TEST(SqlConsoleTest)
#include "tst_sqlconsole.moc"
