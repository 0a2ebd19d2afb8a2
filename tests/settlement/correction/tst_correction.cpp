#include "../tst_settlementfixture.h"
#include "EngineRunner.h"
#include "RunResults.h"
#include "TestRegistry.h"
#include "platform/data/Command.h"
#include "platform/data/ProcedureRegistry.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "settlement/correction/CorrectionController.h"
#include "settlement/correction/clsSuaThanhLyForm.h"
#include "settlement/correction/clsSuaThanhLyV2Form.h"
#include "settlement/correction/frmSuaThanhLy.h"
#include "settlement/correction/frmSuaThanhLyV2.h"
#include "settlement/dossier/frmThanhly.h"

#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

QString code(const char *text)
{
    return QString::fromLatin1(text);
}

const QString kUndoQuestion = QStringLiteral("muèn xo¸ kÕt qu¶ ch¹y thanh lý cña c¸c lÇn");
const QString kAgainQuestion = QStringLiteral("muèn xo¸ l¹i d÷ liÖu thanh lý");
const QString kRerunQuestion = QStringLiteral("muèn ch¹y l¹i c¸c lÇn thanh lý trªn");
const QString kDone = QStringLiteral("§· thùc hiÖn xong");
const QString kFailed = QStringLiteral("Thùc hiÖn cã lçi");

// The dossier window as a correction sees it: what it was told.
class WatchedDossier : public CorrectionDossier
{
public:
    QStringList views;
    QStringList logs;

    void show(const CorrectionWalk::DossierView &view) override
    {
        views << (view.state ? QString::number(*view.state) : code("-")) + QLatin1Char('/')
                     + QString::number(view.correction);
    }
    void showLog(const QString &text) override { logs << text; }
    bool smallNorms() const override { return false; }
    bool skipNegativeMaterials() const override { return false; }
    bool exportProcessingNoTax() const override { return false; }
};

// Three dossiers of the enterprise, each of its own import and export, run in order by `engine`.
QList<qint32> threeRunDossiers(SettlementSandbox &box, int engine)
{
    box.normWithLoss(code("P"), code("M1"), 2, 0);
    QList<qint32> keys;
    for (int n = 1; n <= 3; ++n) {
        keys << box.runnableDossier(n, 100 + n, 100 * n, 200 + n, 10 * n);
    }
    // What the first engine's checks ask of an export: its commercial invoice.
    box.exec(code("UPDATE DTOKHAIMD SET SO_HDTM = 'HD01' WHERE _XorN = 'X'"));
    box.material(code("M1"), code("Vai"));
    box.product(code("P"), code("Ao"), code("CAI"));
    declaredCatalogues(box);
    for (const qint32 key : std::as_const(keys)) {
        scheduleStates(box, key, 1);
    }
    for (const qint32 key : std::as_const(keys)) {
        const QString answer = EngineRunner::run(box.connection(), engine, key);
        if (!answer.isEmpty()) {
            qWarning("run: %s", qPrintable(answer));
            return {};
        }
    }
    return keys;
}

// What the engine's runs left for the dossiers, whatever keys the rows were given.
QString results(SettlementSandbox &box, int engine, const QList<qint32> &keys)
{
    QString all;
    for (const qint32 key : keys) {
        QString error;
        const std::optional<RunResults> r = RunResults::read(box.connection(), engine, key, &error);
        all += r ? r->text() : error;
    }
    return all;
}

// The result rows of the dossiers' own numbers (the tables with LAN_TL): what an undo of other
// dossiers leaves alone.
QString ownResults(SettlementSandbox &box, int engine, qint32 key)
{
    QString error;
    const std::optional<RunResults> r = RunResults::read(box.connection(), engine, key, &error);
    if (!r) {
        return error;
    }
    QString all;
    for (const RunResults::Table &t : r->tables()) {
        if (t.columns.contains(code("LAN_TL"))) {
            all += t.header() + QLatin1Char('\n') + t.rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
        }
    }
    return all;
}

// The correction columns of the dossiers, "state/kept/flag" each.
QString columns(SettlementSandbox &box, const CorrectionKind &kind)
{
    return box
        .rows(code("DLANTHANHLY"),
              QStringLiteral(
                  "LAN_TL, COALESCE(CAST(%1 AS VARCHAR(10)), '-'), COALESCE(CAST(%2 AS VARCHAR(10)), '-'), "
                  "COALESCE(CAST(%3 AS VARCHAR(10)), '-')")
                  .arg(QLatin1String(kind.stateColumn), QLatin1String(kind.keptColumn),
                       QLatin1String(kind.flagColumn)),
              QStringLiteral("MA_DV = ?"), {code(SettlementSandbox::kEnterprise)})
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('|'), QLatin1Char('/'))
        .replace(QRegularExpression(QStringLiteral("(^| )\\d+/")), QStringLiteral("\\1"));
}

// A failure of dossier `number`'s undo or run after the engine has written part of it: the first
// engine's procedure answers an error after its body ran; the second engine's statements on its
// allocation rows raise. The walk must roll the whole dossier back.
class InjectedFailure
{
public:
    InjectedFailure(SettlementSandbox &box, DatabaseKind kind, int engine, bool undo, int number)
        : m_box(box)
        , m_kind(kind)
        , m_procedure(undo ? code("TL_XoaThanhLy") : code("TL_ThucHien_TLNPLSD"))
    {
        if (engine == 1) {
            const std::optional<Procedure> built = ProcedureRegistry::find(m_procedure);
            m_body = built ? built->body : Procedure::Body();
            const Procedure::Body body = m_body;
            ProcedureRegistry::setBody(m_procedure, [body, number](ProcedureCall &call) {
                body(call);
                if (call.value(QStringLiteral("@LANTL")).toInt() == number) {
                    call.setValue(QStringLiteral("@ERRORSTRING"), QStringLiteral("injected failure"));
                }
            });
            return;
        }
        m_trigger = true;
        const QString event = undo ? code("DELETE") : code("INSERT");
        const QString row = undo ? code("OLD") : code("NEW");
        if (kind == DatabaseKind::PostgreSQL) {
            box.exec(code("CREATE FUNCTION parv_test_fail() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                          "'injected failure'; END $$ LANGUAGE plpgsql"));
            box.exec(QStringLiteral("CREATE TRIGGER parv_test_fail BEFORE %1 ON ETLNPLSD FOR EACH ROW "
                                    "WHEN (%2.LAN_TL = %3) EXECUTE FUNCTION parv_test_fail()")
                         .arg(event, row)
                         .arg(number));
        } else {
            box.exec(QStringLiteral("CREATE TRIGGER parv_test_fail BEFORE %1 ON ETLNPLSD WHEN %2.LAN_TL = %3 "
                                    "BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                         .arg(event, row)
                         .arg(number));
        }
    }
    ~InjectedFailure()
    {
        if (!m_trigger) {
            ProcedureRegistry::setBody(m_procedure, m_body);
            return;
        }
        m_box.exec(m_kind == DatabaseKind::PostgreSQL ? code("DROP TRIGGER parv_test_fail ON ETLNPLSD")
                                                      : code("DROP TRIGGER parv_test_fail"));
    }
    InjectedFailure(const InjectedFailure &) = delete;
    InjectedFailure &operator=(const InjectedFailure &) = delete;

private:
    SettlementSandbox &m_box;
    DatabaseKind m_kind;
    QString m_procedure;
    Procedure::Body m_body;
    bool m_trigger = false;
};

std::unique_ptr<CorrectionController> controllerFor(int engine, WatchedDossier **watched)
{
    std::unique_ptr<CorrectionController> c;
    if (engine == 2) {
        c = std::make_unique<clsSuaThanhLyV2Form>();
    } else {
        c = std::make_unique<clsSuaThanhLyForm>();
    }
    auto dossier = std::make_unique<WatchedDossier>();
    *watched = dossier.get();
    c->setDossier(std::move(dossier));
    return c;
}

// One walk as the clerk starts it: the question answered Yes, the closing message acknowledged
// (the re-run's failure box included).
void walk(CorrectionController &c, ScriptedDialogs &dialogs, const QString &mode, bool again = false,
          bool fails = false)
{
    c.Key_CorX = mode;
    c.LoadLTL();
    dialogs.expectMessage(again ? kAgainQuestion
                                : (mode == QLatin1String("X") ? kUndoQuestion : kRerunQuestion),
                          MsgResult::Yes);
    if (fails) {
        dialogs.expectMessage(QString(), MsgResult::Ok); // the failing step's own message
    }
    dialogs.expectMessage(fails ? kFailed : kDone, MsgResult::Ok);
    if (again) {
        c.keyF8();
    } else {
        c.ThucHien();
    }
}

void addRows(const char *what)
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("failing"); // the dossier whose writes fail; 0 none
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const int engine : {1, 2}) {
            for (int failing = 1; failing <= 3; ++failing) {
                QTest::addRow("%s: engine %d, %s at dossier %d", qPrintable(name), engine, what, failing)
                    << kind << engine << failing;
            }
        }
    }
}

} // namespace

/// The correction of the first of three run dossiers with either engine, on the real engines: the
/// undo, the re-run, a failure at each dossier rolled back whole, the stop and its resumption, and
/// the undo again after a stop; a correction that changes no schedule leaves the results as they
/// were. And the correction windows as the dossier window's commands open them.
class CorrectionRunTest : public QObject
{
    Q_OBJECT

private slots:
    void rerunStopsAndResumes_data() { addRows("re-run fails"); }
    void rerunStopsAndResumes();
    void undoFailureRollsBack_data() { addRows("undo fails"); }
    void undoFailureRollsBack();
    void undoAgainAfterAStop_data();
    void undoAgainAfterAStop();
    void closedDossierIsClosedAgain_data() { undoAgainAfterAStop_data(); }
    void closedDossierIsClosedAgain();
    void dossierCommandsOpenTheirWindow_data();
    void dossierCommandsOpenTheirWindow();
    void cleanup() { Forms::reset(); }
};

void CorrectionRunTest::rerunStopsAndResumes()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, engine);
    QFETCH(int, failing);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const QList<qint32> keys = threeRunDossiers(box, engine);
    QCOMPARE(keys.size(), 3);
    const QString ran = results(box, engine, keys);
    WatchedDossier *dossier = nullptr;
    const std::unique_ptr<CorrectionController> c = controllerFor(engine, &dossier);
    const CorrectionKind &k = c->kind();
    c->Key_LanThanhLyIDSUA = keys.first();
    c->LAN_TLSua = 1;

    walk(*c, dialogs, code("X"));
    QCOMPARE(columns(box, k), code("0/1/1 0/1/2 0/1/2"));
    QCOMPARE(dossier->views, QStringList{code("0/1")});
    QVERIFY(results(box, engine, keys) != ran);

    {
        const InjectedFailure fails(box, kind, engine, false, failing);
        walk(*c, dialogs, code("C"), false, true);
    }
    QStringList expected;
    for (int n = 1; n <= 3; ++n) {
        expected << (n < failing ? code("1/-/") : code("0/1/"))
                        + (n == 1        ? code("1")
                           : n < failing ? code("-")
                                         : code("2"));
    }
    QCOMPARE(columns(box, k), expected.join(QLatin1Char(' ')));
    QCOMPARE(dossier->views.last(), failing == 1 ? code("0/1") : code("1/1"));
    QVERIFY2(dossier->logs.last().contains(QStringLiteral("lçi xÈy ra ë lÇn thanh lý thø: ")
                                           + QString::number(failing)),
             qPrintable(dossier->logs.last()));
    if (failing > 1) {
        // Dossier N's row keeps why the walk stopped.
        QVERIFY(box.scalar(QStringLiteral("SELECT %1 FROM DLANTHANHLY WHERE _DLanThanhLyID = ?")
                               .arg(QLatin1String(k.logColumn)),
                           {keys.first()})
                    .toString()
                    .contains(QStringLiteral("lçi xÈy ra ë lÇn thanh lý thø: ") + QString::number(failing)));
    }

    walk(*c, dialogs, code("C"));
    QCOMPARE(columns(box, k), code("1/-/- 1/-/- 1/-/-"));
    // Only a dossier run again in this walk tells its state; the correction ends either way.
    QCOMPARE(dossier->views.last(), failing == 1 ? code("1/0") : code("-/0"));
    QCOMPARE(results(box, engine, keys), ran);
    QCOMPARE(box.scalar(QStringLiteral("SELECT %1 FROM DLANTHANHLY WHERE _DLanThanhLyID = ?")
                            .arg(QLatin1String(k.logColumn)),
                        {keys.first()})
                 .toString(),
             QStringLiteral("Thùc hiÖn thµnh c«ng (Hoµn thµnh viÖc söa lÇn thanh lý ®· ®ãng)"));
}

void CorrectionRunTest::undoFailureRollsBack()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, engine);
    QFETCH(int, failing);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const QList<qint32> keys = threeRunDossiers(box, engine);
    QCOMPARE(keys.size(), 3);
    const QString ran = ownResults(box, engine, keys.at(failing - 1));
    QVERIFY(ran.count(QLatin1Char('\n')) > 20);
    WatchedDossier *dossier = nullptr;
    const std::unique_ptr<CorrectionController> c = controllerFor(engine, &dossier);
    c->Key_LanThanhLyIDSUA = keys.first();
    c->LAN_TLSua = 1;
    {
        const InjectedFailure fails(box, kind, engine, true, failing);
        walk(*c, dialogs, code("X"));
    }
    // The failing dossier is run as it was, its results too, with its state kept so the re-run
    // runs it again; the later ones are held, and the ones before it may not be undone while it
    // stands run.
    QStringList expected;
    for (int n = 1; n <= 3; ++n) {
        expected << (n > failing ? code("0/1/2") : code("1/1/-"));
    }
    QCOMPARE(columns(box, c->kind()), expected.join(QLatin1Char(' ')));
    QCOMPARE(ownResults(box, engine, keys.at(failing - 1)), ran);
    QCOMPARE(dossier->views, QStringList());
}

void CorrectionRunTest::undoAgainAfterAStop_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("engine");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const int engine : {1, 2}) {
            QTest::addRow("%s: engine %d", qPrintable(name), engine) << kind << engine;
        }
    }
}

// After a re-run stopped at dossier 2, F8 undoes dossier 1 again and holds it, so the next
// re-run runs all three and the correction ends with the results it began with.
void CorrectionRunTest::undoAgainAfterAStop()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, engine);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const QList<qint32> keys = threeRunDossiers(box, engine);
    QCOMPARE(keys.size(), 3);
    const QString ran = results(box, engine, keys);
    WatchedDossier *dossier = nullptr;
    const std::unique_ptr<CorrectionController> c = controllerFor(engine, &dossier);
    c->Key_LanThanhLyIDSUA = keys.first();
    c->LAN_TLSua = 1;
    walk(*c, dialogs, code("X"));
    {
        const InjectedFailure fails(box, kind, engine, false, 2);
        walk(*c, dialogs, code("C"), false, true);
    }
    QCOMPARE(columns(box, c->kind()), code("1/-/1 0/1/2 0/1/2"));
    walk(*c, dialogs, code("C"), true);
    QCOMPARE(columns(box, c->kind()), code("0/1/1 0/1/2 0/1/2"));
    QCOMPARE(dossier->views.last(), code("0/1"));
    walk(*c, dialogs, code("C"));
    QCOMPARE(columns(box, c->kind()), code("1/-/- 1/-/- 1/-/-"));
    QCOMPARE(results(box, engine, keys), ran);
}

// A closed later dossier is undone with the others and closed again by the re-run, its results as
// they were; the undo leaves other enterprises' stock alone.
void CorrectionRunTest::closedDossierIsClosedAgain()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, engine);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const QList<qint32> keys = threeRunDossiers(box, engine);
    QCOMPARE(keys.size(), 3);
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET %1 = 401 WHERE _DLanThanhLyID = ?")
                 .arg(code(engine == 2 ? "TRANG_THAI_V2" : "TRANG_THAI")),
             {keys.at(1)});
    const QString ran = results(box, engine, keys);
    // Another enterprise's stock line that no snapshot holds is none of this correction's business.
    box.exec(
        code("INSERT INTO ENPLNHAP (MA_DV, MA_HQ, SOTK, MA_LH, NAMDK, MA_NPL, TON) VALUES ('0200200200', "
             "?, 900, 'NSX01', 2024, 'M1', 5)"),
        {code(SettlementSandbox::kOffice)});
    WatchedDossier *dossier = nullptr;
    const std::unique_ptr<CorrectionController> c = controllerFor(engine, &dossier);
    c->Key_LanThanhLyIDSUA = keys.first();
    c->LAN_TLSua = 1;
    walk(*c, dialogs, code("X"));
    QCOMPARE(columns(box, c->kind()), code("0/1/1 0/401/2 0/1/2"));
    QCOMPARE(box.scalar(code("SELECT COUNT(*) FROM ENPLNHAP WHERE MA_DV = '0200200200'")).toInt(), 1);
    walk(*c, dialogs, code("C"));
    QCOMPARE(columns(box, c->kind()), code("1/-/- 401/-/- 1/-/-"));
    QCOMPARE(results(box, engine, keys), ran);
}

void CorrectionRunTest::dossierCommandsOpenTheirWindow_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("entry");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const char *entry : {"cmdSuaLanTL", "cmdChayLaiLanTL", "cmdSuaLanTLV2", "cmdChayLaiLanTLV2"}) {
            QTest::addRow("%s: %s", qPrintable(name), entry) << kind << code(entry);
        }
    }
}

// Each of the dossier window's four correction buttons opens its own window, modally, on the
// dossier with its mode: the list from the dossier on, the instructions and the caption.
void CorrectionRunTest::dossierCommandsOpenTheirWindow()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, entry);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const bool second = entry.endsWith(QLatin1String("V2"));
    const bool edit = entry.startsWith(QLatin1String("cmdSua"));
    box.displayedOffice(code(SettlementSandbox::kOffice), QStringLiteral("Chi côc mÉu"));
    box.engineVersion(second ? 2 : 1);
    QList<qint32> keys;
    for (int n = 1; n <= 4; ++n) {
        keys << box.batch(n, 1, second ? code("V2") : QString());
    }
    if (edit) {
        // A closed dossier is what the dossier window offers to correct.
        box.exec(QStringLiteral("UPDATE DLANTHANHLY SET %1 = 401 WHERE _DLanThanhLyID = ?")
                     .arg(code(second ? "TRANG_THAI_V2" : "TRANG_THAI")),
                 {keys.at(2)});
    } else {
        // Dossier 3's run was undone for its correction: the dossier window offers the re-run.
        box.exec(QStringLiteral("UPDATE DLANTHANHLY SET %1 = 0, %2 = 1, %3 = 1 WHERE _DLanThanhLyID = ?")
                     .arg(code(second ? "TRANG_THAI_V2" : "TRANG_THAI"),
                          code(second ? "ISSUATL_V2" : "_ISSUATL"),
                          code(second ? "TRANG_THAI_BAK_V2" : "_TRANG_THAI_BAK")),
                 {keys.at(2)});
    }
    OpenThanhLyDossier(keys.at(2));
    frmThanhly *dossierWindow = Forms::instance<frmThanhly>();
    QPushButton *command = dossierWindow->button(entry);
    QVERIFY2(command, qPrintable(entry));
    QVERIFY2(command->isEnabled(), qPrintable(entry));
    QVERIFY2(!command->isHidden(), qPrintable(entry));
    if (edit) {
        dialogs.expectMessage(QStringLiteral("nªn sao l\u00adu l¹i CSDL"), MsgResult::Ok);
    }
    QString caption, message, thucHien;
    int rows = 0;
    dialogs.expectModal(
        [&](QWidget *window) {
            auto *w = qobject_cast<CorrectionWindow *>(window);
            if (!w) {
                return 0;
            }
            caption = w->windowTitle();
            message = w->txtMsg()->toPlainText();
            rows = w->grdQTTL()->model()->rowCount();
            // "Thùc hiÖn" asks first, and F8 in the list asks for the undo again in mode "C" only;
            // No leaves everything as it was, the command usable.
            w->cmdThucHien()->click();
            w->grdQTTL()->setFocus();
            QTest::keyClick(w->grdQTTL(), Qt::Key_F8);
            thucHien = w->cmdThucHien()->isEnabled() ? code("enabled") : code("disabled");
            return 0;
        },
        second ? code("frmSuaThanhLyV2") : code("frmSuaThanhLy"));
    dialogs.expectMessage(edit ? kUndoQuestion : kRerunQuestion, MsgResult::No);
    if (!edit) {
        dialogs.expectMessage(kAgainQuestion, MsgResult::No);
    }
    const QString before = columns(box, second ? CorrectionKind::second() : CorrectionKind::first());
    command->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(caption, VnText::toScreen((second ? QStringLiteral("Söa l¹i lÇn thanh lý v2")
                                               : QStringLiteral("Söa l¹i lÇn thanh lý"))
                                       + QStringLiteral(" sè 3")));
    QCOMPARE(rows, 2);
    QVERIFY2(message.startsWith(VnText::toScreen(edit ? QStringLiteral("§Ó söa lÇn thanh lý thø:3")
                                                      : QStringLiteral("Chän nót (Thùc hiÖn) ®Ó ch¹y l¹i"))),
             qPrintable(message));
    QCOMPARE(thucHien, code("enabled"));
    QCOMPARE(columns(box, second ? CorrectionKind::second() : CorrectionKind::first()), before);
}

PARV_TEST(CorrectionRunTest)
#include "tst_correction.moc"
