#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/RegPrg.h"
#include "platform/settings/Registry.h"
#include "platform/widgets/VnText.h"
#include "reports/windows/PagedReports.h"
#include "reports/windows/frmEInBC_TL_NPL.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using SettlementReport::Outcome;

namespace {

const QString kCode = QStringLiteral("BCTT79_18_E1");
constexpr qint32 kBatch = 5;
const QString kNotEntered = QStringLiteral("Ch\u00ada nh\u00cbp s\u00e8 trang m\u00e7i l\u00c7n in");
const QString kTooMany = QStringLiteral("M\u00e7i l\u00c7n in kh\u00abng v\u00ad\u00eet qu\u00b8 1000 trang");
const QString kNoGroups = QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o");
const QString kPrinted = QStringLiteral("\u00a7\u00b7 in");
const QString kNotPrinted = QStringLiteral("Ch\u00ada in");

// Batch 5 of "DN1" at "HQ1": six raw materials of 55 rows each, so a part of one page holds
// one of them, of two pages two; another office's batch 5 and another enterprise's beside it.
class WindowFixture : public Sandbox
{
public:
    explicit WindowFixture(TestDatabase &db)
        : Sandbox(db)
    {
        GlobalState &state = Global::state();
        state.Key_MADNCurr = QStringLiteral("DN1");
        state.MaHQ = QStringLiteral("HQ1");
        exec(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI) VALUES "
                            "('DN1', 'HQ1', ?, 0), ('DN1', 'HQ2', ?, 0), ('DN2', 'HQ1', ?, 0)"),
             {kBatch, kBatch, kBatch});
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 330) "
                            "INSERT INTO ETLNPLSD (MA_DV, MA_HQ, LAN_TL, MA_NPL, STT) "
                            "SELECT 'DN1', 'HQ1', 5, 'M' || CAST((i - 1) / 55 + 1 AS VARCHAR(5)), i FROM n"));
        exec(QStringLiteral("INSERT INTO ETLNPLSD (MA_DV, MA_HQ, LAN_TL, MA_NPL, STT) VALUES "
                            "('DN1', 'HQ2', ?, 'X1', 1), ('DN2', 'HQ1', ?, 'X1', 1)"),
             {kBatch, kBatch});
        PagedReports::overrideWriter(kCode, [this](const DossierKey &dossier, qint32 id, bool option) {
            calls << QStringLiteral("%1 %2 %3").arg(dossier.number).arg(id).arg(option ? 1 : 0);
            return answer;
        });
    }
    ~WindowFixture() { PagedReports::overrideWriter(kCode, {}); }

    void pagesRow(const QString &code, const QVariant &dncode, const QVariant &pages)
    {
        exec(QStringLiteral("INSERT INTO SYSPARA (Code, DNCODE, ORIMNumber) VALUES (?, ?, ?)"),
             {code, dncode, pages});
    }
    QString pageRows()
    {
        return rows(QStringLiteral("SYSPARA"), QStringLiteral("Code, DNCODE, ORIMNumber"),
                    QStringLiteral("Code LIKE 'PagePerPrint%'"));
    }
    // STT, range, pages and mark of each part of the window's plan.
    QString plan(qint32 batch = kBatch)
    {
        return rows(QStringLiteral("EINBC_TL_NPL"),
                    QStringLiteral("STT, FROM_MA_NPL_TEN, TO_MA_NPL_TEN, SO_TRANG, TRANG_THAI"),
                    QStringLiteral("LAN_TL = ? AND MA_DV = 'DN1' AND MA_HQ = 'HQ1' AND MA_BC = ?"),
                    {batch, kCode});
    }
    QString ids() { return rows(QStringLiteral("EINBC_TL_NPL"), QStringLiteral("ID")); }
    qint32 idOf(int part)
    {
        return scalar(QStringLiteral("SELECT ID FROM EINBC_TL_NPL WHERE STT = ? AND MA_BC = ?"),
                      {part, kCode})
            .toInt();
    }

    QStringList calls;
    Outcome answer = Outcome::Written;
};

frmEInBC_TL_NPL *opened(const QString &code = kCode, qint32 batch = kBatch,
                        const QString &from = QStringLiteral("NPL"))
{
    frmEInBC_TL_NPL *w = Forms::instance<frmEInBC_TL_NPL>();
    w->Key_LAN_TL = batch;
    w->Key_MA_BC = code;
    w->Key_From = from;
    w->Key_TEN_BC = QStringLiteral("B\u00b8o c\u00b8o BC18");
    w->show();
    return w;
}

void resetPages(frmEInBC_TL_NPL *w, const QString &typed)
{
    w->txtSO_TRANG_IN()->setText(typed);
    w->cmdSetTRANG_IN()->click();
}

// The grid's state column, row by row, as the clerk reads it.
QStringList marks(frmEInBC_TL_NPL *w)
{
    QStringList shown;
    for (int row = 0; row < w->grdLAN_IN()->model()->rowCount(); ++row) {
        shown << VnText::fromScreen(w->grdLAN_IN()->cellText(row, 4));
    }
    return shown;
}

// Rows for each database; the data's first column is the database.
void addKinds(const std::function<void(const QString &name)> &rows)
{
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        Q_UNUSED(kind);
        rows(name);
    }
}

DatabaseKind kindNamed(const QString &name)
{
    for (const auto &[n, kind] : TestDatabase::kinds()) {
        if (n == name) {
            return kind;
        }
    }
    return DatabaseKind::SQLite;
}

// The option's stored texts, machine-wide and the user's.
const QString kApp = QStringLiteral("PARV_SX");
const QString kSection = QStringLiteral("ThanhLyV2");
const QString kOption = QStringLiteral("KhongInLuongAm");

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

/// The paged report window on one report of a batch: its plan built once and kept, the pages
/// per part refused, stored and re-planned, the option kept over every closing, the range
/// columns' captions, and parts marked printed only when their workbook was written.
class PagedWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void pagesResetRefused_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        addKinds([](const QString &db) {
            const auto row = [&](const char *name, const QString &typed, const QString &message) {
                QTest::newRow(qPrintable(db + QLatin1Char(' ') + QLatin1String(name)))
                    << kindNamed(db) << typed << message;
            };
            row("letters", QStringLiteral("abc"), kNotEntered);
            row("empty", QString(), kNotEntered);
            row("1001", QStringLiteral("1001"), kTooMany);
            row("1000.6 rounds to 1001", QStringLiteral("1000.6"), kTooMany);
        });
    }
    void pagesResetRefused()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        WindowFixture box(db);
        ScriptedDialogs dialogs;
        box.pagesRow(QStringLiteral("PagePerPrint"), QStringLiteral("DN1"), 2);
        frmEInBC_TL_NPL *w = opened();
        w->grdLAN_IN()->recordset()->moveLast();
        w->cmdINCUR()->click();
        const QString plan = box.plan();
        const QString ids = box.ids();
        QCOMPARE(marks(w), (QStringList{kNotPrinted, kNotPrinted, kPrinted}));

        dialogs.expectMessage(message, MsgResult::Ok);
        resetPages(w, typed);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shown().constLast().title, QStringLiteral("Thong bao"));
        QCOMPARE(dialogs.shown().constLast().style & MsgStyle::Information, MsgStyle::Information);
        QCOMPARE(box.pageRows(), QStringLiteral("PagePerPrint|DN1|2"));
        QCOMPARE(box.plan(), plan);
        QCOMPARE(box.ids(), ids);
        QCOMPARE(marks(w), (QStringList{kNotPrinted, kNotPrinted, kPrinted}));
        w->close();
    }

    void pagesResetStored_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("before"); // "": no row; "DN": by DNCODE; "joined": code and enterprise
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("plan");
        const QString one = QStringLiteral("1|M1|M6|%1|0");
        addKinds([&](const QString &db) {
            const auto row = [&](const char *name, const QString &typed, const QString &before,
                                 const QString &stored, const QString &plan) {
                QTest::newRow(qPrintable(db + QLatin1Char(' ') + QLatin1String(name)))
                    << kindNamed(db) << typed << before << stored << plan;
            };
            row("1000, new row", QStringLiteral("1000"), QString(),
                QStringLiteral("PagePerPrintDN1|DN1|1000"), one.arg(1000));
            row("0 over the enterprise's row", QStringLiteral("0"), QStringLiteral("DN"),
                QStringLiteral("PagePerPrint|DN1|0"), one.arg(0));
            row("-3 over the joined row", QStringLiteral("-3"), QStringLiteral("joined"),
                QStringLiteral("PagePerPrintDN1|NULL|-3"), one.arg(-3));
            row("the same value again", QStringLiteral("2"), QStringLiteral("DN"),
                QStringLiteral("PagePerPrint|DN1|2"),
                QStringLiteral("1|M1|M2|2|0\n2|M3|M4|2|0\n3|M5|M6|2|0"));
            row("1.5 halves to 2", QStringLiteral("1.5"), QString(), QStringLiteral("PagePerPrintDN1|DN1|2"),
                QStringLiteral("1|M1|M2|2|0\n2|M3|M4|2|0\n3|M5|M6|2|0"));
            row("2.5 halves to 2", QStringLiteral("2.5"), QString(), QStringLiteral("PagePerPrintDN1|DN1|2"),
                QStringLiteral("1|M1|M2|2|0\n2|M3|M4|2|0\n3|M5|M6|2|0"));
        });
    }
    void pagesResetStored()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, typed);
        QFETCH(QString, before);
        QFETCH(QString, stored);
        QFETCH(QString, plan);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        WindowFixture box(db);
        ScriptedDialogs dialogs;
        if (before == QLatin1String("DN")) {
            box.pagesRow(QStringLiteral("PagePerPrint"), QStringLiteral("DN1"), 2);
        } else if (before == QLatin1String("joined")) {
            box.pagesRow(QStringLiteral("PagePerPrintDN1"), QVariant(), 2);
        }
        frmEInBC_TL_NPL *w = opened();
        // A part printed before the reset starts again as not printed.
        w->cmdINCUR()->click();
        const QString ids = box.ids();

        resetPages(w, typed);
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(box.pageRows(), stored);
        QCOMPARE(box.plan(), plan);
        QVERIFY(box.ids() != ids);
        const int parts = int(plan.count(QLatin1Char('\n'))) + 1;
        QCOMPARE(w->grdLAN_IN()->model()->rowCount(), parts);
        QCOMPARE(marks(w), QStringList(parts, kNotPrinted));
        const QString perPart = plan.section(QLatin1Char('|'), 3, 3);
        QCOMPARE(w->txtSO_TRANG_IN()->text(), perPart);
        QCOMPARE(w->txtTONG_TRANG()->text(), QString::number(perPart.toInt() * parts));
        w->close();
    }

    void pagesLookUp_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QVariant>("byEnterprise"); // the row by DNCODE; invalid: none
        QTest::addColumn<QVariant>("joined");       // the row "PagePerPrintDN1"; invalid: none
        QTest::addColumn<QString>("pages");
        QTest::addColumn<QString>("total");
        addKinds([](const QString &db) {
            const auto row = [&](const char *name, const QVariant &byEnterprise, const QVariant &joined,
                                 const char *pages, const char *total) {
                QTest::newRow(qPrintable(db + QLatin1Char(' ') + QLatin1String(name)))
                    << kindNamed(db) << byEnterprise << joined << QString::fromLatin1(pages)
                    << QString::fromLatin1(total);
            };
            row("the enterprise's row wins", 2, 1, "2", "6");
            row("the joined code", QVariant(), 1, "1", "6");
            row("none", QVariant(), QVariant(), "200", "200");
            row("halves to even", 2.5, QVariant(), "2", "6");
        });
    }
    void pagesLookUp()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QVariant, byEnterprise);
        QFETCH(QVariant, joined);
        QFETCH(QString, pages);
        QFETCH(QString, total);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        WindowFixture box(db);
        ScriptedDialogs dialogs;
        // Another enterprise's row never counts.
        box.pagesRow(QStringLiteral("PagePerPrint"), QStringLiteral("DN2"), 3);
        if (byEnterprise.isValid()) {
            box.pagesRow(QStringLiteral("PagePerPrint"), QStringLiteral("DN1"), byEnterprise);
        }
        if (joined.isValid()) {
            box.pagesRow(QStringLiteral("PagePerPrintDN1"), QStringLiteral("DN1"), joined);
        }
        frmEInBC_TL_NPL *w = opened();
        QCOMPARE(w->txtSO_TRANG_IN()->text(), pages);
        QCOMPARE(w->txtTONG_TRANG()->text(), total);
        QCOMPARE(VnText::text(w->LblLAN_TL()), QString::number(kBatch));
        QCOMPARE(VnText::text(w->LblLOAI_BC()), QStringLiteral("B\u00b8o c\u00b8o BC18"));
        w->close();
    }

    // The option survives the window however it closes, machine-wide, or for the user where the
    // machine's settings refuse it; the machine's value counts again once it can be written.
    void optionKeptOverEveryClose_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("refused");
        for (const char *way : {"cmDDong", "close box"}) {
            for (const bool ticked : {true, false}) {
                for (const bool refused : {false, true}) {
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2%3")
                                                 .arg(QLatin1String(way), ticked ? u"ticked" : u"cleared",
                                                      refused ? u", machine refused" : u"")))
                        << QString::fromLatin1(way) << ticked << refused;
                }
            }
        }
    }
    void optionKeptOverEveryClose()
    {
        QFETCH(QString, way);
        QFETCH(bool, ticked);
        QFETCH(bool, refused);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        WindowFixture box(db);
        ScriptedDialogs dialogs;
        QVERIFY(WriteRegValue(Registry::Hive::LocalMachine, Registry::keyPath(kApp, kSection), kOption,
                              ticked ? QStringLiteral("No") : QStringLiteral("Yes")));
        refuseMachineWrites(refused);
        const auto closeBy = [&](frmEInBC_TL_NPL *w) {
            if (way == QLatin1String("cmDDong")) {
                w->cmDDong()->click();
            } else {
                w->close();
            }
            QVERIFY(!w->isVisible());
        };
        frmEInBC_TL_NPL *w = opened();
        w->chkKhongInLuongAm()->setChecked(ticked);
        closeBy(w);
        const QString text = ticked ? QStringLiteral("Yes") : QStringLiteral("No");
        QCOMPARE(GetSettingHKCU(kApp, kSection, kOption), refused ? text : QString());
        w = opened();
        QCOMPARE(w->chkKhongInLuongAm()->isChecked(), ticked);

        // Writable again: the machine keeps the other state, and the user's value is gone.
        refuseMachineWrites(false);
        w->chkKhongInLuongAm()->setChecked(!ticked);
        closeBy(w);
        QCOMPARE(GetSettingHKLM(kApp, kSection, kOption),
                 ticked ? QStringLiteral("No") : QStringLiteral("Yes"));
        QCOMPARE(GetSettingHKCU(kApp, kSection, kOption), QString());
        QCOMPARE(opened()->chkKhongInLuongAm()->isChecked(), !ticked);
        opened()->close();
    }

    void optionRead_data()
    {
        QTest::addColumn<QVariant>("machine"); // invalid: never written
        QTest::addColumn<QVariant>("user");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("absent") << QVariant() << QVariant() << false;
        QTest::newRow("empty") << QVariant(QString()) << QVariant() << false;
        QTest::newRow("No") << QVariant(QStringLiteral("No")) << QVariant() << false;
        QTest::newRow("Yes") << QVariant(QStringLiteral("Yes")) << QVariant() << true;
        QTest::newRow("yes") << QVariant(QStringLiteral("yes")) << QVariant() << true;
        QTest::newRow("no in lower case") << QVariant(QStringLiteral("no")) << QVariant() << true;
        QTest::newRow("any text") << QVariant(QStringLiteral("0")) << QVariant() << true;
        QTest::newRow("the user's value wins")
            << QVariant(QStringLiteral("No")) << QVariant(QStringLiteral("Yes")) << true;
        QTest::newRow("the user's No wins")
            << QVariant(QStringLiteral("Yes")) << QVariant(QStringLiteral("No")) << false;
    }
    void optionRead()
    {
        QFETCH(QVariant, machine);
        QFETCH(QVariant, user);
        QFETCH(bool, ticked);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        WindowFixture box(db);
        ScriptedDialogs dialogs;
        if (machine.isValid()) {
            QVERIFY(WriteRegValue(Registry::Hive::LocalMachine, Registry::keyPath(kApp, kSection), kOption,
                                  machine.toString()));
        }
        if (user.isValid()) {
            SaveSettingHKCU(kApp, kSection, kOption, user);
        }
        frmEInBC_TL_NPL *w = opened();
        QCOMPARE(w->chkKhongInLuongAm()->isChecked(), ticked);
        w->close();
    }

    void captionsByKind_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        const QString npl1 = QStringLiteral("T\u00f5 NPL");
        const QString npl2 = QStringLiteral("\u00a7\u00d5n NPL");
        QTest::newRow("TK") << QStringLiteral("TK") << QStringLiteral("T\u00f5 TK")
                            << QStringLiteral("\u00a7\u00d5n TK");
        QTest::newRow("NPL") << QStringLiteral("NPL") << npl1 << npl2;
        QTest::newRow("tk in lower case") << QStringLiteral("tk") << npl1 << npl2;
        QTest::newRow("empty") << QString() << npl1 << npl2;
    }
    void captionsByKind()
    {
        QFETCH(QString, from);
        QFETCH(QString, first);
        QFETCH(QString, last);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        WindowFixture box(db);
        ScriptedDialogs dialogs;
        // After a declarations' report the window shows raw materials again, and the other way.
        opened(kCode, kBatch, from == QLatin1String("TK") ? QStringLiteral("NPL") : QStringLiteral("TK"))
            ->close();
        frmEInBC_TL_NPL *w = opened(kCode, kBatch, from);
        QCOMPARE(w->grdLAN_IN()->column(1).caption, first);
        QCOMPARE(w->grdLAN_IN()->column(2).caption, last);
        QCOMPARE(VnText::fromScreen(w->grdLAN_IN()->model()->headerData(1, Qt::Horizontal).toString()),
                 first);
        w->close();
    }

    // Part 2 printed (after the grid was copied out) is marked and stays so; the whole report marks nothing; the plan is built
    // once and read again at the next opening.
    void marksKeptAndPlanNotRebuilt_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        addKinds([](const QString &db) { QTest::newRow(qPrintable(db)) << kindNamed(db); });
    }
    void marksKeptAndPlanNotRebuilt()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        WindowFixture box(db);
        ScriptedDialogs dialogs;
        box.pagesRow(QStringLiteral("PagePerPrint"), QStringLiteral("DN1"), 2);
        frmEInBC_TL_NPL *w = opened();
        QCOMPARE(box.plan(), QStringLiteral("1|M1|M2|2|0\n2|M3|M4|2|0\n3|M5|M6|2|0"));
        QCOMPARE(marks(w), QStringList(3, kNotPrinted));
        w->chkKhongInLuongAm()->setChecked(true);
        w->grdLAN_IN()->recordset()->setAbsolutePosition(2);
        // Copying the grid to a workbook walks every part; the chosen one stays current.
        w->cmdExportExcel2()->click();
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        QCOMPARE(w->grdLAN_IN()->recordset()->absolutePosition(), 2);
        w->cmdINCUR()->click();
        QCOMPARE(box.calls, QStringList{QStringLiteral("5 %1 1").arg(box.idOf(2))});
        QCOMPARE(marks(w), (QStringList{kNotPrinted, kPrinted, kNotPrinted}));
        QCOMPARE(box.plan(), QStringLiteral("1|M1|M2|2|0\n2|M3|M4|2|1\n3|M5|M6|2|0"));
        w->close();

        // Reopened on a changed batch: the stored plan with its mark, not a new one.
        const QString ids = box.ids();
        box.exec(QStringLiteral("DELETE FROM ETLNPLSD"));
        box.exec(QStringLiteral("DELETE FROM SYSPARA WHERE Code LIKE 'PagePerPrint%'"));
        w = opened();
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(box.ids(), ids);
        QCOMPARE(marks(w), (QStringList{kNotPrinted, kPrinted, kNotPrinted}));
        QCOMPARE(w->txtSO_TRANG_IN()->text(), QStringLiteral("2"));
        QCOMPARE(w->txtTONG_TRANG()->text(), QStringLiteral("6"));

        box.calls.clear();
        w->chkKhongInLuongAm()->setChecked(false);
        w->cmdINALL()->click();
        QCOMPARE(box.calls, QStringList{QStringLiteral("5 0 0")});
        QCOMPARE(marks(w), (QStringList{kNotPrinted, kPrinted, kNotPrinted}));
        QCOMPARE(box.plan(), QStringLiteral("1|M1|M2|2|0\n2|M3|M4|2|1\n3|M5|M6|2|0"));
        w->close();
    }

    void nothingMarkedWithoutWorkbook_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Outcome>("answer");
        addKinds([](const QString &db) {
            QTest::newRow(qPrintable(db + QStringLiteral(" empty"))) << kindNamed(db) << Outcome::Empty;
            QTest::newRow(qPrintable(db + QStringLiteral(" failed"))) << kindNamed(db) << Outcome::Failed;
        });
    }
    void nothingMarkedWithoutWorkbook()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Outcome, answer);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        WindowFixture box(db);
        ScriptedDialogs dialogs;
        box.answer = answer;
        frmEInBC_TL_NPL *w = opened();
        w->cmdINCUR()->click();
        QCOMPARE(box.calls.size(), 1);
        QCOMPARE(marks(w), QStringList{kNotPrinted});
        QCOMPARE(box.plan(), QStringLiteral("1|M1|M6|200|0"));
        w->close();
        QCOMPARE(marks(opened()), QStringList{kNotPrinted});
        opened()->close();
    }

    // A batch the report has no rows for: the builder's message, no plan, the boxes as they
    // were; printing the current part does nothing, printing all asks the writer.
    void batchWithoutRows()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        WindowFixture box(db);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(kNoGroups, MsgResult::Ok);
        frmEInBC_TL_NPL *w = opened(kCode, 9);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(w->grdLAN_IN()->model()->rowCount(), 0);
        QCOMPARE(box.plan(9), QString());
        QCOMPARE(w->txtSO_TRANG_IN()->text(), QString());
        QCOMPARE(w->txtTONG_TRANG()->text(), QStringLiteral("20"));
        w->cmdINCUR()->click();
        QCOMPARE(box.calls, QStringList());
        w->cmdINALL()->click();
        QCOMPARE(box.calls, QStringList{QStringLiteral("9 0 0")});
        w->close();
    }

    // A code outside the dispatch table plans and writes nothing.
    void unknownCode()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        WindowFixture box(db);
        ScriptedDialogs dialogs;
        frmEInBC_TL_NPL *w = opened(QStringLiteral("bctt79_18_e1"));
        QCOMPARE(w->grdLAN_IN()->model()->rowCount(), 0);
        QCOMPARE(box.ids(), QString());
        w->cmdINCUR()->click();
        w->cmdINALL()->click();
        QCOMPARE(box.calls, QStringList());
        QCOMPARE(dialogs.messages(), QStringList());
        w->close();
    }

    // The opener's answer, which the dossier's notice follows: whether any workbook was
    // written while the window was open.
    void openerAnswersWritten_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Outcome>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("current part written") << QStringLiteral("cmdINCUR") << Outcome::Written << true;
        QTest::newRow("all written") << QStringLiteral("cmdINALL") << Outcome::Written << true;
        QTest::newRow("current part empty") << QStringLiteral("cmdINCUR") << Outcome::Empty << false;
        QTest::newRow("all failed") << QStringLiteral("cmdINALL") << Outcome::Failed << false;
        QTest::newRow("nothing printed") << QString() << Outcome::Written << false;
    }
    void openerAnswersWritten()
    {
        QFETCH(QString, button);
        QFETCH(Outcome, answer);
        QFETCH(bool, written);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        WindowFixture box(db);
        ScriptedDialogs dialogs;
        box.answer = answer;
        QString title;
        for (int opening = 0; opening < 2; ++opening) {
            // The second opening prints nothing and answers for itself.
            dialogs.expectModal(
                [&](QWidget *window) {
                    auto *w = qobject_cast<frmEInBC_TL_NPL *>(window);
                    if (w && opening == 0 && !button.isEmpty()) {
                        w->findChild<QPushButton *>(button)->click();
                    }
                    if (w) {
                        title = VnText::text(w->LblLOAI_BC());
                        w->cmDDong()->click();
                    }
                    return 0;
                },
                QStringLiteral("frmEInBC_TL_NPL"));
            QCOMPARE(PagedReports::open(kCode, kBatch), opening == 0 && written);
            QCOMPARE(dialogs.pending(), 0);
        }
        QCOMPARE(title, PagedReports::find(kCode)->title);
    }
};

PARV_TEST(PagedWindowTest)
#include "tst_pagedwindow.moc"
