#include "GoldenFile.h"
#include "OtherWorkstation.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "catalogues/GoodsFindBox.h"
#include "catalogues/frmNPLFind.h"
#include "catalogues/frmSPFind.h"
#include "common/GetDetailByKeyPro.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ComboList.h"
#include "platform/grid/DataGrid.h"
#include "platform/text/Tcvn3.h"
#include "platform/widgets/VnText.h"
#include "tst_goodsfixture.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDriver>
#include <QTest>
#include <sqlite3.h>

namespace {

const QString changedQuestion = QStringLiteral("D÷ liÖu ®· thay ®æi");

// Appends an item to the unsaved list as the workbook import does.
void appendItem(GoodsCatalogueController &ctl, const QString &code, const QString &name,
                const QString &unit = QStringLiteral("CAI"))
{
    ctl.addOne(code, name, QString(), unit, 0, 0, 0);
}

// Counts the statements an SQLite connection runs while it lives.
class StatementCounter
{
public:
    explicit StatementCounter(Connection &connection)
    {
        const QVariant handle = connection.database().driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0) {
            m_db = *static_cast<sqlite3 *const *>(handle.constData());
            sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementCounter::traced, this);
        }
    }
    ~StatementCounter()
    {
        if (m_db) {
            sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
        }
    }
    StatementCounter(const StatementCounter &) = delete;
    StatementCounter &operator=(const StatementCounter &) = delete;
    int count() const { return m_count; }

private:
    static int traced(unsigned, void *self, void *, void *)
    {
        ++static_cast<StatementCounter *>(self)->m_count;
        return 0;
    }

    sqlite3 *m_db = nullptr;
    int m_count = 0;
};

} // namespace

/// The shared design of the raw-material and product catalogues, over both instances.
class GoodsCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    void validation_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("raw");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("message"); // "code", "name", "unit", "duplicate" or "" (saved)
        QTest::addColumn<int>("column");      // cursor column on refusal
        QTest::addColumn<int>("refusedRow");  // 1 the stored row, 2 the new one
        const std::tuple<const char *, QString, QString, QString, QString, int, int> rows[] = {
            {"empty code", QString(), QStringLiteral("Ten"), QStringLiteral("CAI"), QStringLiteral("code"), 1,
             2},
            {"blank code", QStringLiteral("   "), QStringLiteral("Ten"), QStringLiteral("CAI"),
             QStringLiteral("code"), 1, 2},
            // The stored row finds the new one after it.
            {"duplicate of stored", QStringLiteral("A1"), QStringLiteral("Ten"), QStringLiteral("CAI"),
             QStringLiteral("duplicate"), 1, 1},
            {"duplicate with blanks", QStringLiteral(" A1 "), QStringLiteral("Ten"), QStringLiteral("CAI"),
             QStringLiteral("duplicate"), 1, 2},
            {"empty name", QStringLiteral("B1"), QString(), QStringLiteral("CAI"), QStringLiteral("name"), 2,
             2},
            {"no unit", QStringLiteral("B1"), QStringLiteral("Ten"), QString(), QStringLiteral("unit"), 3, 2},
            {"valid", QStringLiteral(" B1 "), QStringLiteral("Gi\u00b7y"), QStringLiteral("KG"), QString(), 0,
             0},
            {"apostrophe differs", QStringLiteral("A'1"), QStringLiteral("Ten"), QStringLiteral("KG"),
             QString(), 0, 0},
        };
        addGoodsRows([&](const QByteArray &prefix, DatabaseKind kind, bool raw) {
            for (const auto &[name, code, itemName, unit, message, column, refusedRow] : rows) {
                QTest::addRow("%s %s", prefix.constData(), name)
                    << kind << raw << code << itemName << unit << message << column << refusedRow;
            }
        });
    }
    void validation()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, raw);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, unit);
        QFETCH(QString, message);
        QFETCH(int, column);
        QFETCH(int, refusedRow);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        const GoodsCatalogue &c = goodsCatalogue(raw);
        QVERIFY(fx.addItem(c, QStringLiteral("A1"), QStringLiteral("Stored")));
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        GoodsCatalogueController &ctl = w->controller();
        appendItem(ctl, code, name, unit);
        QVERIFY(ctl.isChanged());

        QString expected = QStringLiteral("§· ghi xong");
        if (message == QLatin1String("code")) {
            expected = c.emptyCode;
        } else if (message == QLatin1String("name")) {
            expected = c.emptyName;
        } else if (message == QLatin1String("unit")) {
            expected = QStringLiteral("Ch­a nhËp ®¬n vÞ tÝnh!");
        } else if (message == QLatin1String("duplicate")) {
            expected = c.codeCheckPrefix + code + QStringLiteral(" ®· cã");
        }
        ctl.items()->moveFirst();
        dialogs.expectMessage(expected, MsgResult::Ok);
        w->saveButton()->click();
        QCOMPARE(dialogs.pending(), 0);
        if (message.isEmpty()) {
            QCOMPARE(fx.count(c), 2);
            QVERIFY(!ctl.isChanged());
            QVERIFY(!w->saveButton()->isEnabled());
            // Stored for the current enterprise and office, not declared, trimmed, named in Unicode.
            const QString trimmed = code.trimmed();
            QCOMPARE(fx.stored(c, trimmed, QStringLiteral("TrangThai")).toInt(), 0);
            QCOMPARE(fx.stored(c, trimmed, c.unicodeField).toString(), Tcvn3::toUnicode(name));
            QCOMPARE(fx.stored(c, trimmed, QStringLiteral("Ma_DVT")).toString(), unit);
            // The stored row was brought up to date as well.
            QCOMPARE(fx.stored(c, QStringLiteral("A1"), c.unicodeField).toString(), QStringLiteral("Stored"));
            return;
        }
        QCOMPARE(fx.count(c), 1);
        QVERIFY(ctl.isChanged());
        QVERIFY(w->saveButton()->isEnabled());
        QCOMPARE(w->itemGrid()->currentColumn(), column);
        QCOMPARE(ctl.items()->bookmark(), refusedRow);
    }

    // Two new rows with one code: the save stops at the first, on its code cell.
    void duplicateLaterInTheList_data() { TestDatabase::addKindRows(); }
    void duplicateLaterInTheList()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        const GoodsCatalogue &c = GoodsCatalogue::rawMaterialCatalogue();
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        GoodsCatalogueController &ctl = w->controller();
        appendItem(ctl, QStringLiteral("X"), QStringLiteral("One"));
        const int first = ctl.items()->bookmark();
        appendItem(ctl, QStringLiteral("X"), QStringLiteral("Two"));
        dialogs.expectMessage(QStringLiteral("Npl cã m· :X ®· cã"), MsgResult::Ok);
        QVERIFY(!ctl.save());
        QCOMPARE(ctl.items()->bookmark(), first);
        QCOMPARE(fx.count(c), 0);
    }

    // A save reads what its checks need once, not once per row: a list ten times as long costs
    // the database no more statements.
    void saveAsksOncePerList_data()
    {
        QTest::addColumn<bool>("raw");
        QTest::newRow("NPL") << true;
        QTest::newRow("SP") << false;
    }
    void saveAsksOncePerList()
    {
        QFETCH(bool, raw);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        const GoodsCatalogue &c = goodsCatalogue(raw);
        QList<int> statements;
        for (const int items : {4, 40}) {
            QVERIFY(fx.exec(QStringLiteral("DELETE FROM ") + c.table));
            for (int i = 1; i <= items; ++i) {
                QVERIFY(fx.addItem(c, QStringLiteral("C%1").arg(i), QStringLiteral("Item %1").arg(i)));
            }
            // Unicode names up to date: the save writes the one edited row.
            QVERIFY(
                fx.exec(QStringLiteral("UPDATE %1 SET %2 = %3").arg(c.table, c.unicodeField, c.nameField)));
            ScriptedDialogs dialogs;
            GoodsCatalogueWindow *w = GoodsFixture::open(c);
            GoodsCatalogueController &ctl = w->controller();
            ctl.items()->moveLast();
            ctl.items()->setValue(c.nameField, QStringLiteral("Edited"));
            ctl.DataChange();
            dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 ghi xong"), MsgResult::Ok);
            const StatementCounter counter(db.connection());
            QVERIFY(ctl.save());
            statements << counter.count();
            QCOMPARE(fx.stored(c, QStringLiteral("C%1").arg(items), c.nameField).toString(),
                     QStringLiteral("Edited"));
            Forms::reset();
        }
        QCOMPARE(statements.last(), statements.first());
    }

    void closePath_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("raw");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refusedSave");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("stored");
        addGoodsRows([](const QByteArray &prefix, DatabaseKind kind, bool raw) {
            QTest::addRow("%s no change", prefix.constData())
                << kind << raw << false << 0 << false << true << 1;
            QTest::addRow("%s cancel", prefix.constData())
                << kind << raw << true << int(MsgResult::Cancel) << false << false << 1;
            QTest::addRow("%s no", prefix.constData())
                << kind << raw << true << int(MsgResult::No) << false << true << 1;
            QTest::addRow("%s yes", prefix.constData())
                << kind << raw << true << int(MsgResult::Yes) << false << true << 2;
            QTest::addRow("%s yes refused", prefix.constData())
                << kind << raw << true << int(MsgResult::Yes) << true << false << 1;
        });
    }
    void closePath()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, raw);
        QFETCH(bool, edit);
        QFETCH(int, answer);
        QFETCH(bool, refusedSave);
        QFETCH(bool, closes);
        QFETCH(int, stored);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        const GoodsCatalogue &c = goodsCatalogue(raw);
        QVERIFY(fx.addItem(c, QStringLiteral("A1"), QStringLiteral("Stored")));
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        if (edit) {
            appendItem(w->controller(), QStringLiteral("B1"),
                       refusedSave ? QString() : QStringLiteral("New"));
            dialogs.expectMessage(changedQuestion, answer);
            if (answer == MsgResult::Yes) {
                dialogs.expectMessage(refusedSave ? c.emptyName : QStringLiteral("§· ghi xong"),
                                      MsgResult::Ok);
            }
        }
        // The title bar's close asks like the close button.
        w->close();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(w->isLoaded(), !closes);
        QCOMPARE(w->controller().isChanged(), !closes);
        QCOMPARE(fx.count(c), stored);
    }

    void autoCode_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("raw");
        QTest::addColumn<QStringList>("storedCodes");
        QTest::addColumn<QString>("unsavedCode");
        QTest::addColumn<QString>("expected");
        addGoodsRows([](const QByteArray &prefix, DatabaseKind kind, bool raw) {
            QTest::addRow("%s mixed", prefix.constData())
                << kind << raw
                << QStringList{QStringLiteral("A01"), QStringLiteral("12"), QStringLiteral("007")}
                << QStringLiteral("15") << QStringLiteral("16");
            QTest::addRow("%s none numeric", prefix.constData())
                << kind << raw << QStringList{QStringLiteral("A01")} << QString() << QStringLiteral("1");
            QTest::addRow("%s leading zeros and negatives", prefix.constData())
                << kind << raw << QStringList{QStringLiteral("0012"), QStringLiteral("-40")} << QString()
                << QStringLiteral("13");
        });
    }
    void autoCode()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, raw);
        QFETCH(QStringList, storedCodes);
        QFETCH(QString, unsavedCode);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        const GoodsCatalogue &c = goodsCatalogue(raw);
        for (const QString &code : storedCodes) {
            QVERIFY(fx.addItem(c, code, QStringLiteral("n")));
        }
        // Another enterprise's codes do not count.
        QVERIFY(fx.addItem(c, QStringLiteral("999"), QStringLiteral("n"), 0, QStringLiteral("CAI"),
                           QStringLiteral("DN2")));
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        if (!unsavedCode.isEmpty()) {
            appendItem(w->controller(), unsavedCode, QStringLiteral("u"));
        }
        // Typing the name of a new row whose code is empty gives it the next code.
        typeGoodsCell(w->itemGrid(), -1, 2, QStringLiteral("Name"));
        RecordsetPtr items = w->controller().items();
        QCOMPARE(items->value(c.codeField).toString(), expected);
        QCOMPARE(items->value(QStringLiteral("MA_DV")).toString(), QStringLiteral("DN1"));
        QCOMPARE(items->value(QStringLiteral("MA_HQ")).toString(), QStringLiteral("HQ1"));
        QVERIFY(w->controller().isChanged());
        QVERIFY(w->saveButton()->isEnabled());
    }

    // Leaving an edited code cell checks the code; a code that norms use cannot change.
    void codeChecks_data() { addGoodsKindRows(); }
    void codeChecks()
    {
        PARV_GOODS_CASE(db, fx, c);
        QVERIFY(fx.addItem(c, QStringLiteral("A1"), QStringLiteral("a")));
        QVERIFY(fx.addItem(c, QStringLiteral("B1"), QStringLiteral("b")));
        QVERIFY(fx.exec(
            QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL) VALUES ('DN1', 'HQ1', ?, ?)"),
            {QStringLiteral("B1"), QStringLiteral("B1")}));
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        GoodsCatalogueController &ctl = w->controller();
        DataGrid *grid = w->itemGrid();

        // Row 2 takes row 1's code: leaving the cell is refused, and stays refused.
        typeGoodsCell(grid, 1, 1, QStringLiteral("A1"));
        QVERIFY(ctl.codeEdited());
        dialogs.expectMessage(c.codeCheckPrefix + QStringLiteral("A1 ®· cã"), MsgResult::Ok);
        QVERIFY(!ctl.beforeRowColChange());
        QVERIFY(ctl.codeEdited());
        // A code otherwise unique still cannot replace a code that norms use.
        typeGoodsCell(grid, 1, 1, QStringLiteral("C1"));
        QVERIFY(ctl.beforeRowColChange());
        QVERIFY(!ctl.codeEdited());
        dialogs.expectMessage(c.codeCheckPrefix
                                  + QStringLiteral("B1 ®· cã trong ®Þnh møc kh«ng thÓ söa thµnh:C1"),
                              MsgResult::Ok);
        QVERIFY(!ctl.save());
        QCOMPARE(fx.count(c, QStringLiteral("%1 = 'C1'").arg(c.codeField)), 0);
        // Back to the stored code passes.
        typeGoodsCell(grid, 1, 1, QStringLiteral("B1"));
        QVERIFY(ctl.beforeRowColChange());
        QCOMPARE(dialogs.pending(), 0);
    }

    // HS codes of more than eight digits and rates that are not numbers are refused.
    void cellRefusals_data() { addGoodsKindRows(); }
    void cellRefusals()
    {
        PARV_GOODS_CASE(db, fx, c);
        QVERIFY(fx.addItem(c, QStringLiteral("A1"), QStringLiteral("a")));
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        DataGrid *grid = w->itemGrid();
        grid->setFocus();
        dialogs.expectMessage(QStringLiteral("M· HS kh«ng ®­îc qu¸ 8 sè!"), MsgResult::Ok);
        typeGoodsCell(grid, 0, 4, QStringLiteral("123456789"));
        QCOMPARE(w->controller().items()->value(QStringLiteral("Ma_HS")).toString(), QStringLiteral("1234"));
        typeGoodsCell(grid, 0, 4, QStringLiteral("87654321"));
        QCOMPARE(w->controller().items()->value(QStringLiteral("Ma_HS")).toString(),
                 QStringLiteral("87654321"));
        // An emptied HS cell stores no value.
        typeGoodsCell(grid, 0, 4, QString());
        QVERIFY(w->controller().items()->isNull(QStringLiteral("Ma_HS")));
        const int vatColumn = raw ? 7 : 6;
        dialogs.expectMessage(QStringLiteral("Ph¶i nhËp sè vµo cét nµy"), MsgResult::Ok);
        QVERIFY(w->controller().gridError(vatColumn, 6156));
        if (raw) {
            // The English name's column has no message.
            QVERIFY(w->controller().gridError(5, 6156));
        }
        QCOMPARE(dialogs.pending(), 0);
    }

    void deletionRefusals_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("raw");
        QTest::addColumn<QString>("use"); // statement with ? for the code
        QTest::addColumn<QString>("message");
        const QString declare = QStringLiteral(
            "INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, XUAT_NPL_SP) VALUES ('DN1', 'HQ1', '%1');"
            "INSERT INTO %2 (_DToKhaiMDID, MA_NPL_SP) SELECT MAX(_DToKhaiMDID), ? FROM DTOKHAIMD");
        addGoodsRows([&](const QByteArray &prefix, DatabaseKind kind, bool raw) {
            const QString own = raw ? QStringLiteral("N") : QStringLiteral("S");
            const QString other = raw ? QStringLiteral("S") : QStringLiteral("N");
            QTest::addRow("%s norm", prefix.constData())
                << kind << raw
                << QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, %1) VALUES ('DN1', 'HQ1', ?)")
                       .arg(raw ? QStringLiteral("MA_NPL") : QStringLiteral("MA_SP"))
                << QStringLiteral("®Þnh møc");
            QTest::addRow("%s norm of another enterprise", prefix.constData())
                << kind << raw
                << QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, %1) VALUES ('DN2', 'HQ1', ?)")
                       .arg(raw ? QStringLiteral("MA_NPL") : QStringLiteral("MA_SP"))
                << QString();
            QTest::addRow("%s declared goods", prefix.constData())
                << kind << raw << declare.arg(own, QStringLiteral("DHANGMDDK"))
                << QStringLiteral("tê khai ->");
            QTest::addRow("%s declared goods of the other kind", prefix.constData())
                << kind << raw << declare.arg(other, QStringLiteral("DHANGMDDK")) << QString();
            QTest::addRow("%s inspected goods", prefix.constData())
                << kind << raw << declare.arg(own, QStringLiteral("DHANGMDKH"))
                << Tcvn3::fromUnicode(QStringLiteral("hàng kiểm hoá"));
            QTest::addRow("%s settlement schedule", prefix.constData())
                << kind << raw
                << QStringLiteral("INSERT INTO DNPLSDMAN (MA_DV, MA_HQ, %1) VALUES ('DN1', 'HQ1', ?)")
                       .arg(raw ? QStringLiteral("MA_NPL") : QStringLiteral("MA_SP"))
                << Tcvn3::fromUnicode(QStringLiteral("bảng kê thanh lý"));
        });
    }
    void deletionRefusals()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, raw);
        QFETCH(QString, use);
        QFETCH(QString, message);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        const GoodsCatalogue &c = goodsCatalogue(raw);
        QVERIFY(fx.addItem(c, QStringLiteral("A'1"), QStringLiteral("a")));
        QVERIFY(fx.addItem(c, QStringLiteral("B1"), QStringLiteral("b")));
        const QStringList statements = use.split(QLatin1Char(';'));
        for (const QString &statement : statements) {
            QVERIFY(fx.exec(statement, statement.contains(QLatin1Char('?'))
                                           ? QVariantList{QStringLiteral("A'1")}
                                           : QVariantList{}));
        }
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        GoodsCatalogueController &ctl = w->controller();
        ctl.items()->moveFirst();
        if (!message.isEmpty()) {
            dialogs.expectMessage(c.deletePrefix + QStringLiteral("A'1"), MsgResult::Ok);
        }
        w->deleteButton()->setEnabled(true);
        QTest::keyClick(w->itemGrid(), Qt::Key_F8);
        QCOMPARE(dialogs.pending(), 0);
        if (!message.isEmpty()) {
            QVERIFY(dialogs.messages().constFirst().contains(message));
            QCOMPARE(ctl.items()->recordCount(), 2);
            QVERIFY(!ctl.isChanged());
            return;
        }
        QCOMPARE(ctl.items()->recordCount(), 1);
        QVERIFY(ctl.isChanged());
        // The deletion reaches the database with the save.
        dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
        QVERIFY(ctl.save());
        QCOMPARE(fx.count(c), 1);
    }

    void deleteAllAndKeys_data() { addGoodsKindRows(); }
    void deleteAllAndKeys()
    {
        PARV_GOODS_CASE(db, fx, c);
        for (const char *code : {"A1", "A2", "A3"}) {
            QVERIFY(fx.addItem(c, QString::fromLatin1(code), QStringLiteral("n")));
        }
        QVERIFY(
            fx.exec(QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_NPL, MA_SP) VALUES ('DN1', 'HQ1', "
                                   "'A3', 'A3')")));
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        GoodsCatalogueController &ctl = w->controller();
        // With the delete button disabled F8, F11 and F6 do nothing.
        w->deleteButton()->setEnabled(false);
        for (const Qt::Key key : {Qt::Key_F8, Qt::Key_F11, Qt::Key_F6}) {
            QTest::keyClick(w->itemGrid(), key);
        }
        QCOMPARE(ctl.items()->recordCount(), 3);
        QVERIFY(dialogs.shown().isEmpty());

        w->deleteButton()->setEnabled(true);
        if (!c.deleteAllQuestion.isEmpty()) {
            dialogs.expectMessage(c.deleteAllQuestion, MsgResult::Yes);
        }
        dialogs.expectMessage(c.deletePrefix + QStringLiteral("A3"), MsgResult::Ok);
        QTest::keyClick(w->itemGrid(), Qt::Key_F11);
        QCOMPARE(dialogs.pending(), 0);
        // The walk stopped at the third row; the two before it are pending deletions.
        QCOMPARE(ctl.items()->recordCount(), 1);
        QVERIFY(ctl.isChanged());
        QVERIFY(w->saveButton()->isEnabled());
    }

    void copy_data() { addGoodsKindRows(); }
    void copy()
    {
        PARV_GOODS_CASE(db, fx, c);
        QVERIFY(fx.addItem(c, QStringLiteral("A1"), QStringLiteral("Copied")));
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        GoodsCatalogueController &ctl = w->controller();
        w->deleteButton()->setEnabled(true);
        ctl.items()->moveFirst();
        QTest::keyClick(w->itemGrid(), Qt::Key_F6);
        QCOMPARE(ctl.items()->recordCount(), 2);
        QCOMPARE(ctl.items()->value(c.codeField).toString(), QStringLiteral("A1_"));
        QCOMPARE(ctl.items()->value(c.nameField).toString(), QStringLiteral("Copied"));
        QCOMPARE(ctl.items()->value(QStringLiteral("Ma_HS")).toString(), QStringLiteral("1234"));
        QVERIFY(ctl.items()->isNull(c.keyField));
        QVERIFY(ctl.isChanged());
        QTest::keyClick(w->itemGrid(), Qt::Key_F6);
        QCOMPARE(ctl.items()->value(c.codeField).toString(), QStringLiteral("A1__"));
        dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
        QVERIFY(ctl.save());
        QCOMPARE(fx.count(c), 3);
    }

    // The state filter reloads; unsaved edits are asked about first.
    void stateFilter_data() { addGoodsKindRows(); }
    void stateFilter()
    {
        PARV_GOODS_CASE(db, fx, c);
        QVERIFY(fx.addItem(c, QStringLiteral("N0"), QStringLiteral("n"), 0));
        QVERIFY(fx.addItem(c, QStringLiteral("D2"), QStringLiteral("d"), 2));
        QVERIFY(fx.addItem(c, QStringLiteral("E"), QStringLiteral("e"), QVariant()));
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        GoodsCatalogueController &ctl = w->controller();
        QCOMPARE(ctl.items()->recordCount(), 1);
        appendItem(ctl, QStringLiteral("NEW"), QStringLiteral("x"));
        dialogs.expectMessage(changedQuestion, MsgResult::Cancel);
        SetComboItemData(w->stateCombo(), 2);
        QCOMPARE(GetComboItemData(w->stateCombo()), 0);
        QCOMPARE(ctl.items()->recordCount(), 2);
        QVERIFY(ctl.isChanged());
        dialogs.expectMessage(changedQuestion, MsgResult::No);
        SetComboItemData(w->stateCombo(), 2);
        QCOMPARE(ctl.items()->recordCount(), 1);
        QVERIFY(!ctl.isChanged());
        QVERIFY(!w->itemGrid()->allowUpdate());
        QVERIFY(!w->saveButton()->isEnabled());
        SetComboItemData(w->stateCombo(), 3);
        QCOMPARE(ctl.items()->recordCount(), 3); // the empty state only under every state
        QCOMPARE(fx.count(c), 3);
        QCOMPARE(dialogs.pending(), 0);
    }

    void shownList_data() { addGoodsKindRows(); }
    void shownList()
    {
        PARV_GOODS_CASE(db, fx, c);
        QVERIFY(fx.addItem(c, QStringLiteral("A1"), QStringLiteral("a"), 0, QStringLiteral("CAI"),
                           QStringLiteral("DN1"), QStringLiteral("HQ1"), QVariant()));
        QVERIFY(fx.addItem(c, QStringLiteral("B1"), QStringLiteral("b"), 0, QStringLiteral("KG"),
                           QStringLiteral("DN1"), QStringLiteral("HQ1"), 0));
        QVERIFY(fx.addItem(c, QStringLiteral("C1"), QStringLiteral("c"), 0, QStringLiteral("CAI"),
                           QStringLiteral("DN2"), QStringLiteral("HQ1"), 0));
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        GoodsCatalogueController &ctl = w->controller();
        QCOMPARE(ctl.shownList()->recordCount(), 2);
        QCOMPARE(w->shownGrid()->cellText(0, 0), QStringLiteral("1"));
        QCOMPARE(w->shownGrid()->cellText(1, 4), QStringLiteral("Kilôgam"));
        // Shown items: the empty flag reads as shown and is written -1 by the next update.
        SetComboItemData(w->shownStateCombo(), 1);
        QCOMPARE(ctl.shownList()->recordCount(), 1);
        QVERIFY(!w->updateShownButton()->isEnabled());
        dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
        QVERIFY(ctl.saveShown());
        QCOMPARE(fx.stored(c, QStringLiteral("A1"), QStringLiteral("IS_HIENTHI")).toInt(), -1);
        // Hidden items; ticking one and updating takes it out of the list.
        SetComboItemData(w->shownStateCombo(), 2);
        QCOMPARE(ctl.shownList()->recordCount(), 1);
        w->checkAllBox()->click();
        QVERIFY(w->updateShownButton()->isEnabled());
        // Filtering now asks before the ticks would be dropped.
        dialogs.expectMessage(changedQuestion, MsgResult::Cancel);
        w->shownCode()->setText(QStringLiteral("B"));
        QVERIFY(w->updateShownButton()->isEnabled());
        dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
        w->updateShownButton()->click();
        QCOMPARE(ctl.shownList()->recordCount(), 0);
        QCOMPARE(fx.stored(c, QStringLiteral("B1"), QStringLiteral("IS_HIENTHI")).toInt(), -1);
        // Another enterprise's flag is untouched.
        QCOMPARE(fx.count(c, QStringLiteral("MA_DV = 'DN2' AND IS_HIENTHI = 0")), 1);
        QCOMPARE(dialogs.pending(), 0);
    }

    // An item's flag another workstation changed since the shown list was read: the update
    // refuses in words, stores nothing over it and keeps the ticks.
    void shownListOtherWorkstation_data() { addGoodsKindRows(); }
    void shownListOtherWorkstation()
    {
        PARV_GOODS_CASE(db, fx, c);
        QVERIFY(fx.addItem(c, QStringLiteral("B1"), QStringLiteral("b"), 0, QStringLiteral("KG"),
                           QStringLiteral("DN1"), QStringLiteral("HQ1"), 0));
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        GoodsCatalogueController &ctl = w->controller();
        SetComboItemData(w->shownStateCombo(), 2);
        QCOMPARE(ctl.shownList()->recordCount(), 1);
        Connection b;
        QVERIFY2(OtherWorkstation::open(db, b), qPrintable(TestDatabase::errorsOf(b)));
        // B shows the item in its own way (an empty flag reads as shown).
        QVERIFY2(
            b.execute(
                QStringLiteral("UPDATE %1 SET IS_HIENTHI = NULL WHERE %2 = 'B1'").arg(c.table, c.codeField)),
            qPrintable(TestDatabase::errorsOf(b)));
        w->checkAllBox()->click();
        dialogs.expectMessage(QStringLiteral("m¸y kh¸c söa"), MsgResult::Ok);
        QVERIFY(!ctl.saveShown());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(fx.stored(c, QStringLiteral("B1"), QStringLiteral("IS_HIENTHI")).isNull());
        QVERIFY(w->updateShownButton()->isEnabled());
        QVERIFY(ctl.shownList()->hasPendingChanges());
    }

    // Ticks pending while the filter changes: Yes writes them and the list is read once with the
    // new filter; No drops them and applies the filter; Cancel keeps list and ticks.
    void shownFilterWithPendingTicks_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("raw");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("listed");   // rows after the filter "B"
        QTest::addColumn<int>("hidden");   // stored rows still hidden
        QTest::addColumn<int>("reloads");  // readings of the list
        QTest::addColumn<bool>("pending"); // update button still enabled
        addGoodsRows([](const QByteArray &prefix, DatabaseKind kind, bool raw) {
            QTest::addRow("%s yes", prefix.constData())
                << kind << raw << int(MsgResult::Yes) << 1 << 0 << 1 << false;
            QTest::addRow("%s no", prefix.constData())
                << kind << raw << int(MsgResult::No) << 1 << 2 << 1 << false;
            QTest::addRow("%s cancel", prefix.constData())
                << kind << raw << int(MsgResult::Cancel) << 2 << 2 << 0 << true;
        });
    }
    void shownFilterWithPendingTicks()
    {
        QFETCH(int, answer);
        QFETCH(int, listed);
        QFETCH(int, hidden);
        QFETCH(int, reloads);
        QFETCH(bool, pending);
        PARV_GOODS_CASE(db, fx, c);
        QVERIFY(fx.addItem(c, QStringLiteral("A1"), QStringLiteral("a"), 0, QStringLiteral("CAI"),
                           QStringLiteral("DN1"), QStringLiteral("HQ1"), 0));
        QVERIFY(fx.addItem(c, QStringLiteral("B1"), QStringLiteral("b"), 0, QStringLiteral("CAI"),
                           QStringLiteral("DN1"), QStringLiteral("HQ1"), 0));
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        GoodsCatalogueController &ctl = w->controller();
        QCOMPARE(ctl.shownList()->recordCount(), 2);
        w->checkAllBox()->click();
        QVERIFY(w->updateShownButton()->isEnabled());
        const QSignalSpy readings(w->shownGrid()->model(), &QAbstractItemModel::modelReset);
        dialogs.expectMessage(changedQuestion, answer);
        if (answer == MsgResult::Yes) {
            dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 ghi xong"), MsgResult::Ok);
        }
        w->shownCode()->setText(QStringLiteral("B"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(readings.count(), reloads);
        QCOMPARE(ctl.shownList()->recordCount(), listed);
        QCOMPARE(w->updateShownButton()->isEnabled(), pending);
        QCOMPARE(fx.count(c, QStringLiteral("MA_DV = 'DN1' AND IS_HIENTHI = 0")), hidden);
        if (!pending) {
            // Nothing is pending any more: the next keystroke filters without a question.
            w->shownCode()->setText(QStringLiteral("A"));
            QCOMPARE(ctl.shownList()->recordCount(), 1);
            QCOMPARE(dialogs.pending(), 0);
            QVERIFY(dialogs.messages().size() == (answer == MsgResult::Yes ? 2 : 1));
        }
    }

    void findBoxes_data() { addGoodsKindRows(); }
    void findBoxes()
    {
        PARV_GOODS_CASE(db, fx, c);
        QVERIFY(fx.addItem(c, QStringLiteral("A1"), QStringLiteral("Bulong")));
        QVERIFY(fx.addItem(c, QStringLiteral("B'2"), QStringLiteral("Day dien")));
        QVERIFY(fx.addItem(c, QStringLiteral("C3"), QStringLiteral("Oc vit")));
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        GoodsCatalogueController &ctl = w->controller();
        QVERIFY(GoodsFindBox::hasRequest(
            raw ? GoodsFindBox::Kind::RawMaterials : GoodsFindBox::Kind::Products, c.findRequestKey));
        ctl.items()->moveLast();
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *box = qobject_cast<GoodsFindBox *>(window);
                [&] { QCOMPARE(box->Key_RequestType, c.findRequestKey); }();
                // A key in the wrong case addresses no window.
                box->Key_RequestType = c.findRequestKey.toLower();
                box->codeBox()->setText(QStringLiteral("A1"));
                box->findButton()->click();
                [&] { QCOMPARE(ctl.items()->bookmark(), 3); }();
                box->Key_RequestType = c.findRequestKey;
                // Not found: the message, the row as it was, the box open.
                box->codeBox()->setText(QStringLiteral("ZZ"));
                dialogs.expectMessage(c.findCodeMissing + QStringLiteral("ZZ"), MsgResult::Ok);
                box->findButton()->click();
                [&] { QCOMPARE(ctl.items()->bookmark(), 3); }();
                [&] { QVERIFY(box->isLoaded()); }();
                // Only the code is searched when both are given; apostrophes are matched.
                box->codeBox()->setText(QStringLiteral(" B'2 "));
                box->nameBox()->setText(QStringLiteral("vit"));
                box->findButton()->click();
                return MsgResult::Ok;
            },
            raw ? QStringLiteral("frmNPLFind") : QStringLiteral("frmSPFind"));
        QTest::keyClick(w->itemGrid(), Qt::Key_F5);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(ctl.items()->bookmark(), 2);
        QCOMPARE(w->itemGrid()->currentColumn(), 1);
        // By name: the first row whose name contains it.
        ctl.find(QString(), QStringLiteral("vit"));
        QCOMPARE(ctl.items()->bookmark(), 3);
        QCOMPARE(w->itemGrid()->currentColumn(), 2);
    }

    void findOnAnEmptyList()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(GoodsCatalogue::productCatalogue());
        dialogs.expectMessage(QStringLiteral("Kh«ng cã d÷ liÖu ®Ó t×m"), MsgResult::Ok);
        w->controller().find(QStringLiteral("X"), QString());
        QCOMPARE(dialogs.pending(), 0);
    }

    void lookup_data() { addGoodsKindRows(); }
    void lookup()
    {
        PARV_GOODS_CASE(db, fx, c);
        QVERIFY(fx.exec(QStringLiteral("INSERT INTO %1 (%2, MA_DV, MA_HQ, SoTN, NgayTN, TrangThai) "
                                       "VALUES (5, 'DN1', 'HQ1', 123, ?, 1)")
                            .arg(c.declListTable, c.declListKey),
                        {QDate(2024, 3, 9)}));
        QVERIFY(fx.addItem(c, QStringLiteral("A1"), QStringLiteral("Listed"), 1));
        QVERIFY(fx.exec(
            QStringLiteral("UPDATE %1 SET %2 = 5 WHERE %3 = 'A1'").arg(c.table, c.declListKey, c.codeField)));
        QVERIFY(fx.addItem(c, QStringLiteral("B1"), QStringLiteral("Free"), 0));
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        GoodsCatalogueController &ctl = w->controller();
        QCOMPARE(ctl.lookupList()->recordCount(), 2);
        DataGrid *grid = w->lookupGrid();
        QCOMPARE(grid->cellText(0, 3), QStringLiteral("Cái"));
        QCOMPARE(grid->cellText(0, 5), QStringLiteral("09/03/2024"));
        QCOMPARE(VnText::fromScreen(grid->cellText(0, 6)), QStringLiteral("§· khai b¸o"));
        SetComboItemData(w->lookupStateCombo(), 1);
        QCOMPARE(ctl.lookupList()->recordCount(), 1);
        SetComboItemData(w->lookupStateCombo(), 3);
        w->lookupReceipt()->setText(QStringLiteral("12"));
        QCOMPARE(ctl.lookupList()->recordCount(), 1);
        w->lookupReceipt()->clear();
        w->lookupCode()->setText(QStringLiteral("B"));
        QCOMPARE(ctl.lookupList()->recordCount(), 1);
        // An item in no list says so.
        ctl.lookupList()->moveFirst();
        dialogs.expectMessage(c.lookupNoList, MsgResult::Ok);
        ctl.lookupListSelected();
        QCOMPARE(dialogs.pending(), 0);
    }

    // The declaration-list tab by state, newest first; subsystem 17 refreshes both lists.
    void declarationListsAndRefresh_data() { addGoodsKindRows(); }
    void declarationListsAndRefresh()
    {
        PARV_GOODS_CASE(db, fx, c);
        for (const auto &[state, note] :
             {std::pair{0, "first"}, std::pair{0, "second"}, std::pair{2, "approved"}}) {
            QVERIFY(fx.exec(
                QStringLiteral("INSERT INTO %1 (MA_DV, MA_HQ, TrangThai, GhiChu) VALUES ('DN1', 'HQ1', ?, ?)")
                    .arg(c.declListTable),
                {state, QString::fromLatin1(note)}));
        }
        QVERIFY(fx.exec(QStringLiteral("INSERT INTO %1 (MA_DV, MA_HQ, TrangThai) VALUES ('DN2', 'HQ1', 0)")
                            .arg(c.declListTable)));
        QVERIFY(fx.addItem(c, QStringLiteral("A1"), QStringLiteral("a")));
        qint32 opened = -1;
        GoodsHooks::of(raw).openDeclarationList = [&opened](qint32 key) { opened = key; };
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        GoodsCatalogueController &ctl = w->controller();
        QCOMPARE(ctl.declarationLists()->recordCount(), 2);
        QCOMPARE(ctl.declarationLists()->value(QStringLiteral("GhiChu")).toString(),
                 QStringLiteral("second"));
        SetComboItemData(w->declarationStateCombo(), 3);
        QCOMPARE(ctl.declarationLists()->recordCount(), 3);
        ctl.declarationListSelected();
        QCOMPARE(opened, ctl.declarationLists()->value(c.declListKey).toInt());

        // Subsystem 17 declares the item and a new list: the refreshes show both.
        QVERIFY(fx.exec(QStringLiteral("UPDATE %1 SET TrangThai = 1").arg(c.table)));
        QVERIFY(fx.exec(QStringLiteral("INSERT INTO %1 (MA_DV, MA_HQ, TrangThai) VALUES ('DN1', 'HQ1', 1)")
                            .arg(c.declListTable)));
        ctl.refreshItems();
        ctl.refreshDeclarationLists();
        // The declared item leaves the list of new items.
        QCOMPARE(ctl.items()->recordCount(), 0);
        QCOMPARE(ctl.declarationLists()->recordCount(), 4);
        SetComboItemData(w->stateCombo(), 1);
        QCOMPARE(ctl.items()->recordCount(), 1);
        // Asked to reload for the state already shown, the list stays as it is.
        QVERIFY(fx.exec(QStringLiteral("UPDATE %1 SET TrangThai = 2").arg(c.table)));
        ctl.loadItemList();
        QCOMPARE(ctl.items()->recordCount(), 1);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void refreshOfAWindowNeverLoaded()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        auto *w
            = qobject_cast<GoodsCatalogueWindow *>(WindowCatalog::create(QStringLiteral("frmSPXuatKhau")));
        QVERIFY_THROWS_EXCEPTION(Error, w->controller().refreshItems());
        QVERIFY_THROWS_EXCEPTION(Error, w->controller().refreshDeclarationLists());
    }

    // Enter in the last entry column goes on to the next row; extended entry moves that column.
    void enterInTheLastColumn_data() { addGoodsKindRows(); }
    void enterInTheLastColumn()
    {
        PARV_GOODS_CASE(db, fx, c);
        QVERIFY(fx.addItem(c, QStringLiteral("A1"), QStringLiteral("a")));
        QVERIFY(fx.addItem(c, QStringLiteral("A2"), QStringLiteral("b")));
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        DataGrid *grid = w->itemGrid();
        grid->setCurrentIndex(grid->model()->index(0, 4));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentBookmark(), 2);
        QCOMPARE(grid->currentColumn(), 0);
        w->extendedEntry()->setChecked(true);
        grid->setCurrentIndex(grid->model()->index(0, 4));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentBookmark(), 1);
        grid->setCurrentIndex(grid->model()->index(0, c.lastEntryColumnExtended));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentBookmark(), 2);
        QCOMPARE(grid->currentColumn(), 0);
    }

    // The product lookup's norm choices: with norms, without, with norms in a declared list.
    void productLookupByNorms_data() { TestDatabase::addKindRows(); }
    void productLookupByNorms()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        const GoodsCatalogue &c = GoodsCatalogue::productCatalogue();
        QVERIFY(fx.addItem(c, QStringLiteral("P1"), QStringLiteral("with norms")));
        QVERIFY(fx.addItem(c, QStringLiteral("P2"), QStringLiteral("without")));
        QVERIFY(fx.addItem(c, QStringLiteral("P3"), QStringLiteral("norms not declared")));
        QVERIFY(fx.exec(
            QStringLiteral("INSERT INTO DDINHMUC_TT (MA_DV, MA_HQ, MA_SP) VALUES ('DN1', 'HQ1', 'P1'), "
                           "('DN1', 'HQ1', 'P3'), ('DN2', 'HQ1', 'P2')")));
        QVERIFY(fx.exec(QStringLiteral(
            "INSERT INTO KBDM (KBDMID, MA_DV, MA_HQ, TrangThai) VALUES (9, 'DN1', 'HQ1', 1)")));
        QVERIFY(fx.exec(QStringLiteral("UPDATE SSP SET KBDMID = 9 WHERE Ma_SP = 'P1'")));
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        GoodsCatalogueController &ctl = w->controller();
        const auto codes = [&] {
            QStringList found;
            RecordsetPtr rows = ctl.lookupList()->clone();
            for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
                found << rows->value(QStringLiteral("MA_SP")).toString();
            }
            return found;
        };
        QCOMPARE(codes(), (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}));
        SetComboItemData(w->lookupStateCombo(), 4);
        QCOMPARE(codes(), (QStringList{QStringLiteral("P1"), QStringLiteral("P3")}));
        SetComboItemData(w->lookupStateCombo(), 5);
        QCOMPARE(codes(), QStringList{QStringLiteral("P2")});
        SetComboItemData(w->lookupStateCombo(), 6);
        QCOMPARE(codes(), QStringList{QStringLiteral("P1")});
        QCOMPARE(VnText::fromScreen(w->lookupGrid()->cellText(0, 9)), QStringLiteral("§· khai b¸o"));
        // The first save fills the Unicode names; a second one has nothing to write and says nothing.
        dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
        QVERIFY(ctl.save());
        QVERIFY(ctl.save());
        QCOMPARE(dialogs.shown().size(), 1);
    }

    void workbookOutputs_data()
    {
        QTest::addColumn<bool>("raw");
        QTest::addColumn<QString>("output");
        QTest::newRow("raw-material list") << true << QStringLiteral("list");
        QTest::newRow("product list") << false << QStringLiteral("list");
        QTest::newRow("raw-material lookup") << true << QStringLiteral("lookup");
        QTest::newRow("product lookup") << false << QStringLiteral("lookup");
        QTest::newRow("products of a raw material") << true << QStringLiteral("material");
    }
    void workbookOutputs()
    {
        QFETCH(bool, raw);
        QFETCH(QString, output);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        const GoodsCatalogue &c = goodsCatalogue(raw);
        QVERIFY(fx.addItem(c, QStringLiteral("007"), QStringLiteral("V\u00b6i"), 0));
        QVERIFY(fx.addItem(c, QStringLiteral("=A1"), QStringLiteral("Ch\u00ac"), 0, QStringLiteral("KG")));
        // An HS code is text: its leading zero stays.
        QVERIFY(fx.exec(
            QStringLiteral("UPDATE %1 SET Ma_HS = '0101' WHERE %2 = '007'").arg(c.table, c.codeField)));
        if (output == QLatin1String("lookup")) {
            // One item in a declared list: its receipt number and date are written as shown.
            QVERIFY(fx.exec(QStringLiteral("INSERT INTO %1 (%2, MA_DV, MA_HQ, SoTN, NgayTN, TrangThai) "
                                           "VALUES (5, 'DN1', 'HQ1', 42, ?, 1)")
                                .arg(c.declListTable, c.declListKey),
                            {QDate(2024, 3, 9)}));
            QVERIFY(fx.exec(QStringLiteral("UPDATE %1 SET %2 = 5 WHERE %3 = '007'")
                                .arg(c.table, c.declListKey, c.codeField)));
        }
        if (output == QLatin1String("material")) {
            QVERIFY(fx.exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, Ma_DVT) VALUES "
                                           "('DN1', 'HQ1', 'SP1', '\u00c1o', 'CAI')")));
            QVERIFY(fx.exec(
                QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, DM_SD, TL_HH, DM_CHUNG) "
                               "VALUES ('DN1', 'HQ1', 'SP1', '007', 1.5, 2, 1.53)")));
        }
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        GoodsCatalogueController &ctl = w->controller();
        if (output == QLatin1String("list")) {
            ctl.listToWorkbook();
        } else if (output == QLatin1String("lookup")) {
            ctl.lookupToWorkbook();
        } else {
            // Nothing chosen yet: nothing to print.
            dialogs.expectMessage(QStringLiteral("B¹n kh«ng thÓ in khi kh«ng cã d÷ liÖu!!!"), MsgResult::Ok);
            ctl.productsOfMaterialToWorkbook();
            QVERIFY(dialogs.openedDocuments().isEmpty());
            w->materialCombo()->setCurrentIndex(0);
            QCOMPARE(ctl.productsByMaterial()->recordCount(), 1);
            ctl.productsOfMaterialToWorkbook();
        }
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString dump = ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
        QVERIFY(!dump.isEmpty());
        const QString golden = QStringLiteral("catalogues/goods-%1-%2.txt")
                                   .arg(raw ? QStringLiteral("npl") : QStringLiteral("sp"), output);
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    void workbookOfAnEmptyList()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(GoodsCatalogue::rawMaterialCatalogue());
        dialogs.expectMessage(QStringLiteral("B¹n kh«ng thÓ in khi kh«ng cã d÷ liÖu!!!"), MsgResult::Ok);
        w->excelButton()->click();
        QVERIFY(dialogs.openedDocuments().isEmpty());
    }
};

PARV_TEST(GoodsCatalogueTest)
#include "tst_goodscatalogue.moc"
