#include "../tst_enginemessages.h"
#include "../tst_settlementfixture.h"
#include "OtherWorkstation.h"
#include "TestRegistry.h"
#include "common/TableWait.h"
#include "platform/forms/Forms.h"
#include "settlement/dossier/EngineNotices.h"
#include "settlement/dossier/frmThanhlyMoi.h"
#include "settlement/engine/EngineCompare.h"
#include "settlement/engine/EngineRun.h"

#include <QFrame>
#include <QObject>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>

using namespace ThanhLyE;

namespace {

QString code(const char *text)
{
    return QString::fromLatin1(text);
}

QString counted(int n)
{
    return QStringLiteral("Cã %1 kh¸c nhau").arg(n);
}

// The norm P -> M1 (2 a unit, no loss) and dossier `number`, ready to run: import 100 + number
// of 100 units, export 200 + number of 10.
qint32 normAndDossier(SettlementSandbox &box, int number = 1)
{
    box.normWithLoss(code("P"), code("M1"), 2, 0);
    return box.runnableDossier(number, 100 + number, 100, 200 + number, 10);
}

// The rows a returned comparison text lists, run as it stands.
QString listed(SettlementSandbox &box, const QString &query)
{
    const RecordsetPtr rs = Recordset::open(box.connection(), query);
    if (!rs) {
        return QStringLiteral("not run: ") + TestDatabase::errorsOf(box.connection());
    }
    QStringList lines;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList values;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QVariant v = rs->value(i);
            values << (v.typeId() == QMetaType::QString ? v.toString()
                                                        : QString::number(v.toDouble(), 'g', 12));
        }
        lines << values.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n'));
}

// A row of the check per raw material; numbers as numbers whatever the driver's types.
QString materialRow(const QString &material, int number, double difference, double second, double first)
{
    return QStringLiteral("%1|%2|NSX01|2024|%1|%3|%4|%5")
        .arg(material)
        .arg(number)
        .arg(QString::number(difference, 'g', 12), QString::number(second, 'g', 12),
             QString::number(first, 'g', 12));
}

QString stamps(const QString &log)
{
    static const QRegularExpression time(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    return QString(log).replace(time, QStringLiteral("T"));
}

QString states(SettlementSandbox &box, qint32 key)
{
    return box.rows(QStringLiteral("DLANTHANHLY"), QStringLiteral("TRANG_THAI_V2"),
                    QStringLiteral("_DLanThanhLyID = ?"), {key});
}

frmThanhlyMoi *openWindow(qint32 key, qint32 number)
{
    auto *window = Forms::instance<frmThanhlyMoi>();
    window->Key_DLanThanhLyID = key;
    window->Key_LAN_TL = number;
    window->showForm();
    return window;
}

// Which of run, delete, check and the two report frames can be used, as "11100".
QString usable(frmThanhlyMoi *w)
{
    QString flags;
    for (QWidget *c :
         {static_cast<QWidget *>(w->cmdChayThanhLy()), static_cast<QWidget *>(w->cmdXoaKQCHayTL()),
          static_cast<QWidget *>(w->cmdKiemTra()), static_cast<QWidget *>(w->fraBaoCaoTT79()),
          static_cast<QWidget *>(w->fraBaoCaoDN())}) {
        flags += c->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return flags;
}

const QString kRunStart = QStringLiteral("B¾t ®Çu ch¹y thanh lý:T");
const QString kRunEnd = QStringLiteral("KÕt thóc ch¹y thanh lý:T");
const QString kDeleteStart = QStringLiteral("B¾t ®Çu xo¸ ch¹y thanh lý:T");
const QString kDeleteEnd = QStringLiteral("KÕt thóc xo¸ ch¹y thanh lý:T");
const QString kCrlf = QStringLiteral("\r\n");

} // namespace

// The second engine's stock of a dossier against the first engine's.
class EngineCompareTest : public QObject
{
    Q_OBJECT

private slots:
    void comparisons_data();
    void comparisons();
    void missingDossierIsReported_data() { TestDatabase::addKindRows(); }
    void missingDossierIsReported();
    void shownTextQuotesItsValues();
};

void EngineCompareTest::comparisons_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<double>("second");    // TON of the second engine's line 101/M1/1, < 0 for none
    QTest::addColumn<QVariant>("opening"); // its TON_DAU
    QTest::addColumn<double>("first");     // TON of the first engine's line, < 0 for none
    QTest::addColumn<QString>("firstOwner");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("materials");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&name](const char *what) { return (name + QStringLiteral(": ") + code(what)).toLatin1(); };
        const QVariant filled(10.0);
        const QString mine = code(SettlementSandbox::kEnterprise);
        QTest::newRow(row("engines agree")) << kind << 8.0 << filled << 8.0 << mine << 0 << 0;
        QTest::newRow(row("a hair apart")) << kind << 8.000000001 << filled << 8.0 << mine << 1 << 0;
        QTest::newRow(row("apart")) << kind << 8.0 << filled << 5.0 << mine << 1 << 1;
        QTest::newRow(row("first engine only")) << kind << -1.0 << filled << 5.0 << mine << 0 << 0;
        QTest::newRow(row("second engine only")) << kind << 8.0 << filled << -1.0 << mine << 1 << 0;
        QTest::newRow(row("no opening stock")) << kind << 8.0 << QVariant() << 8.0 << mine << 1 << 0;
        QTest::newRow(row("first engine of another enterprise"))
            << kind << 8.0 << filled << 8.0 << code("0300300300") << 1 << 0;
    }
}

void EngineCompareTest::comparisons()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(double, second);
    QFETCH(QVariant, opening);
    QFETCH(double, first);
    QFETCH(QString, firstOwner);
    QFETCH(int, lines);
    QFETCH(int, materials);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = box.batch(3, 1, code("V2"));
    const QDate imported(2024, 3, 2);
    // A raw material the engines agree on, and one split over two lines that only agree summed.
    box.stockLine(key, {.material = code("M2"), .declaration = 102, .imported = imported, .stock = 4});
    box.firstEngineLine(key, 102, code("M2"), code("1"), 4.0, 4);
    box.stockLine(key, {.material = code("M3"), .declaration = 103, .imported = imported, .stock = 6});
    box.stockLine(
        key,
        {.material = code("M3"), .declaration = 103, .imported = imported, .stock = 1, .subCode = code("2")});
    box.firstEngineLine(key, 103, code("M3"), code("1"), 7.0, 7);
    if (second >= 0) {
        box.stockLine(key, {.material = code("M1"),
                            .declaration = 101,
                            .imported = imported,
                            .stock = second,
                            .opening = opening.isValid() ? opening.toDouble() : -1});
        if (!opening.isValid()) {
            box.exec(QStringLiteral("UPDATE ENPLNHAP_TL SET TON_DAU = NULL WHERE MA_NPL = 'M1'"));
        }
    }
    if (first >= 0) {
        box.firstEngineLine(key, 101, code("M1"), code("1"), 10.0, first, firstOwner);
    }
    // Another dossier's differences never count.
    const qint32 other = box.batch(4, 1, code("V2"));
    box.stockLine(other, {.material = code("M1"), .declaration = 101, .imported = imported, .stock = 99});

    EngineMessages told;
    const QString perLine = E_DoiChieu_TL(key, &told);
    // M3's two lines differ one by one.
    QCOMPARE(toldLines(told), QStringList{QStringLiteral("notice: ") + counted(lines + 2)});
    QVERIFY(
        perLine.contains(QStringLiteral("'") + code(SettlementSandbox::kEnterprise) + QStringLiteral("'")));
    QCOMPARE(listed(box, QStringLiteral("SELECT COUNT(*) FROM (") + perLine + QStringLiteral(") X")),
             QString::number(lines + 2));

    told.clear();
    const QString perMaterial = E_DoiChieu_TL_TheoNPL(key, &told);
    QCOMPARE(toldLines(told), QStringList{QStringLiteral("notice: ") + counted(materials)});
    // MA_NPL twice, the difference, then both closing stocks.
    const QString rows = listed(box, perMaterial);
    QCOMPARE(rows, materials ? materialRow(code("M1"), 101, second - first, second, first) : QString());
    QCOMPARE(dialogs.shown().size(), 0);
}

void EngineCompareTest::missingDossierIsReported()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    using Check = QString (*)(qint32, EngineMessages *);
    for (const Check check : {Check(&E_DoiChieu_TL), Check(&E_DoiChieu_TL_TheoNPL)}) {
        EngineMessages told;
        QCOMPARE(check(999, &told), QStringLiteral("LÇn thanh lý nµy kh«ng cã"));
        // The failure only, no count, for the error reporter: the window shows it there.
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.at(0).kind, EngineMessage::Kind::Failure);
        QVERIFY(told.at(0).error);
        QVERIFY(told.at(0).text.startsWith(QStringLiteral("Module:ThanhLy\\Sub:E_DoiChieu_TL")));
        QString shown;
        expectErrorWindow(dialogs, &shown);
        EngineNotices::show(told);
        QVERIFY(shown.contains(QStringLiteral("LÇn thanh lý nµy kh«ng cã")));
    }
    QCOMPARE(dialogs.messages(), QStringList()); // no count shown
}

void EngineCompareTest::shownTextQuotesItsValues()
{
    QCOMPARE(
        statementWithValues(QStringLiteral("SELECT * FROM T WHERE A = ? AND B = ? AND C = ? AND D = ?"),
                            {7, QStringLiteral("O'Hara"), QVariant(QMetaType::fromType<QString>()), 1.5}),
        QStringLiteral("SELECT * FROM T WHERE A = 7 AND B = 'O''Hara' AND C = NULL AND D = 1.5"));
}

// The run window over one dossier.
class RunWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void buttonsFollowTheState_data();
    void buttonsFollowTheState();
    void runAndDeleteDriveTheEngine_data() { TestDatabase::addKindRows(); }
    void runAndDeleteDriveTheEngine();
    void runShowsItsProgress();
    void stoppedRunWritesNothing_data() { TestDatabase::addKindRows(); }
    void stoppedRunWritesNothing();
    void runWaitsForAnotherWorkstation();
    void closedDossierIsRefused_data() { TestDatabase::addKindRows(); }
    void closedDossierIsRefused();
    void checksAndReset_data() { TestDatabase::addKindRows(); }
    void checksAndReset();
    void carryOver();
};

void RunWindowTest::buttonsFollowTheState_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QString>("usable");
    QTest::newRow("empty") << QVariant() << code("10000");
    QTest::newRow("not run") << QVariant(0) << code("10000");
    QTest::newRow("run") << QVariant(1) << code("01111");
    QTest::newRow("closed") << QVariant(401) << code("11111");
}

void RunWindowTest::buttonsFollowTheState()
{
    QFETCH(QVariant, state);
    QFETCH(QString, usable);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = box.batch(3);
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI_V2 = ? WHERE _DLanThanhLyID = ?"),
             {state.isValid() ? state : QVariant(QMetaType::fromType<int>()), key});
    frmThanhlyMoi *w = openWindow(key, 3);
    QCOMPARE(::usable(w), usable);
    QCOMPARE(w->SSTab1()->currentIndex(), 0);
    QCOMPARE(w->SSTab1()->count(), 3);
    for (QPushButton *b : {w->cmdKiemTraMA_PHU(), w->cmdChuyenTon(), w->cmdReset(), w->cmDDong()}) {
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    }
    // The report buttons have no action, whichever tab they are on.
    QCOMPARE(w->reportButtons().size(), 8);
    for (QPushButton *b : w->reportButtons()) {
        b->click();
    }
    QCOMPARE(dialogs.shown().size(), 0);
    QCOMPARE(w->logText(), QString());
    w->cmDDong()->click();
    QVERIFY(!w->isVisible());
}

void RunWindowTest::runAndDeleteDriveTheEngine()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = normAndDossier(box);
    const QString before = box.engineTables();
    frmThanhlyMoi *w = openWindow(key, 1);

    w->cmdChayThanhLy()->click();
    QCOMPARE(states(box, key), code("1"));
    QCOMPARE(stamps(w->logText()), kRunStart + kCrlf + kCrlf + kRunEnd);
    QCOMPARE(usable(w), code("01111"));
    QVERIFY(box.engineTables() != before);

    w->cmdXoaKQCHayTL()->click();
    QCOMPARE(states(box, key), code("0"));
    QCOMPARE(stamps(w->logText()), kDeleteStart + kCrlf + kDeleteEnd);
    QCOMPARE(usable(w), code("10000"));
    QCOMPARE(box.engineTables(), before);
    QCOMPARE(dialogs.shown().size(), 0);
}

// A year's run shows the window of long work with its stop; stopped, the run writes nothing, the
// log says so, and the dossier can be run afterwards.
void RunWindowTest::stoppedRunWritesNothing()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = normAndDossier(box);
    const QString before = box.engineTables() + states(box, key);
    frmThanhlyMoi *w = openWindow(key, 1);

    dialogs.stopProgressAfter(5, QStringLiteral("dlgSettlementRun"));
    dialogs.expectMessage(ThanhLyE::runStopped(), MsgResult::Ok);
    w->cmdChayThanhLy()->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(dialogs.progresses().size(), 1);
    QVERIFY(dialogs.progresses().constFirst().stopped);
    QCOMPARE(box.engineTables() + states(box, key), before);
    QCOMPARE(stamps(w->logText()), kRunStart + kCrlf + ThanhLyE::runStopped() + kCrlf + kRunEnd);
    QCOMPARE(usable(w), code("10000"));
    // The window's own bar is back at rest, not left where the stop found the run.
    QCOMPARE(w->prgThanhLy()->value(), 0);

    w->cmdChayThanhLy()->click();
    QCOMPARE(states(box, key), code("1"));
    QCOMPARE(dialogs.progresses().size(), 2);
    QVERIFY(!dialogs.progresses().constLast().stopped);
}

// Behind another workstation's transaction on the dossier the run waits, naming it: stopped, it
// writes nothing and the log says so; once the other commits, it runs.
void RunWindowTest::runWaitsForAnotherWorkstation()
{
    PARV_TEST_DATABASE(db, DatabaseKind::PostgreSQL, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = normAndDossier(box);
    const QString before = box.engineTables() + states(box, key);
    frmThanhlyMoi *w = openWindow(key, 1);
    Connection other;
    QVERIFY2(OtherWorkstation::open(db, other), qPrintable(TestDatabase::errorsOf(other)));
    WaitingWindowScript script(other);
    const QStringList &shown = script.shown;
    const auto hold = [&] {
        QVERIFY(other.beginTransaction());
        QVERIFY(other.execute(
            QStringLiteral("UPDATE DLANTHANHLY SET _ErrLog = 'other' WHERE _DLanThanhLyID = ?"), {key}));
    };

    hold();
    w->cmdChayThanhLy()->click();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(OtherWorkstation::name())
                 && shown.first().contains(QStringLiteral("bảng DLANTHANHLY")),
             qPrintable(shown.first()));
    QVERIFY2(w->logText().contains(QStringLiteral("§· dõng, ch\u00ada ghi g×.")), qPrintable(w->logText()));
    QCOMPARE(box.engineTables() + states(box, key), before);
    QVERIFY(other.rollback());

    script.stop = false;
    hold();
    w->cmdChayThanhLy()->click();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(states(box, key), code("1"));
    QCOMPARE(stamps(w->logText()), kRunStart + kCrlf + kCrlf + kRunEnd);
    QCOMPARE(dialogs.shown().size(), 0);
}

// The run holds the window's thread: its bar must still move, and the windows' own events (paints,
// timers) be handled while it runs, not only after it.
void RunWindowTest::runShowsItsProgress()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = normAndDossier(box);
    frmThanhlyMoi *w = openWindow(key, 1);
    QList<int> values;
    connect(w->prgThanhLy(), &QProgressBar::valueChanged, this, [&values](int value) { values << value; });
    qsizetype handledAt = -1;
    QTimer::singleShot(0, this, [&] { handledAt = values.size(); });

    w->cmdChayThanhLy()->click();
    QCOMPARE(states(box, key), code("1"));
    QVERIFY2(values.size() >= 5, qPrintable(QString::number(values.size())));
    QVERIFY(std::is_sorted(values.cbegin(), values.cend()));
    QCOMPARE(values.constLast(), 100);
    QVERIFY2(handledAt > 0 && handledAt < values.size(), qPrintable(QString::number(handledAt)));

    w->cmdXoaKQCHayTL()->click();
    QCOMPARE(states(box, key), code("0"));
    QCOMPARE(w->prgThanhLy()->value(), 0);
}

void RunWindowTest::closedDossierIsRefused()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = normAndDossier(box);
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI_V2 = 401 WHERE _DLanThanhLyID = ?"), {key});
    const QString before = box.engineTables();
    frmThanhlyMoi *w = openWindow(key, 1);
    QCOMPARE(usable(w), code("11111"));

    const QString noRun = QStringLiteral("Hå s¬ thanh lý nµy ®· ®ãng, kh«ng thÓ ch¹y thanh lý");
    dialogs.expectMessage(noRun, MsgResult::Ok);
    w->cmdChayThanhLy()->click();
    QCOMPARE(stamps(w->logText()),
             kRunStart + kCrlf + QStringLiteral("Kh«ng ®ñ ®iÒu kiÖn ch¹y thanh lý") + kCrlf + kRunEnd);

    // Refused by the deletion, then shown again by the window.
    const QString noDelete = QStringLiteral("Hå s¬ thanh lý nµy ®· ®ãng, kh«ng thÓ xo¸ ch¹y thanh lý");
    dialogs.expectMessage(noDelete, MsgResult::Ok).expectMessage(noDelete, MsgResult::Ok);
    w->cmdXoaKQCHayTL()->click();
    QCOMPARE(stamps(w->logText()), kDeleteStart + kCrlf + kDeleteEnd);
    QCOMPARE(dialogs.messages(), (QStringList{noRun, noDelete, noDelete}));
    QCOMPARE(states(box, key), code("401"));
    QCOMPARE(box.engineTables(), before);
    QCOMPARE(usable(w), code("11111"));
}

void RunWindowTest::checksAndReset()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = normAndDossier(box);
    frmThanhlyMoi *w = openWindow(key, 1);
    w->cmdChayThanhLy()->click();
    // The first engine left 75 where the second left 80.
    box.exec(QStringLiteral("INSERT INTO DNPLNHAP_TL_CT (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, "
                            "MA_PHU, TON_DAU, TON) SELECT MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, "
                            "MA_PHU, TON_DAU, 75 FROM ENPLNHAP_TL WHERE _DLanThanhLyID = ?"),
             {key});

    dialogs.expectMessage(counted(1), MsgResult::Ok);
    w->cmdKiemTraMA_PHU()->click();
    QCOMPARE(dialogs.shown().at(0).title, QStringLiteral("Th«ng b¸o"));
    QCOMPARE(dialogs.shown().at(0).style, MsgStyle::Information);
    const QString perLine = w->logText();
    QVERIFY(perLine.startsWith(QStringLiteral("SELECT A.* FROM ENPLNHAP_TL")));
    dialogs.expectMessage(counted(1), MsgResult::Ok);
    w->cmdKiemTra()->click();
    const QString perMaterial = w->logText();
    QVERIFY(perMaterial.contains(QStringLiteral("0.00000002")));
    QCOMPARE(listed(box, QStringLiteral("SELECT COUNT(*) FROM (") + perMaterial + QStringLiteral(") X")),
             code("1"));

    // The reset shows the last text again and changes nothing.
    const QString tables = box.engineTables();
    dialogs.expectMessage(perMaterial, MsgResult::Ok);
    w->cmdReset()->click();
    QCOMPARE(stamps(w->logText()), kDeleteStart + kCrlf + kDeleteEnd);
    QCOMPARE(box.engineTables(), tables);
    QCOMPARE(states(box, key), code("1"));
    QCOMPARE(dialogs.pending(), 0);
}

void RunWindowTest::carryOver()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = box.batch(2);
    frmThanhlyMoi *w = openWindow(key, 2);
    const QString start = QStringLiteral("B¾t ®Çu xo¸ chuyÓn tån:T");
    const QString done = QStringLiteral("Hoµn thµnh chuyÓn tån:T");

    // Not wired: said so, never logged as done silently.
    frmThanhlyMoi::carryOverHook() = nullptr;
    w->cmdChuyenTon()->click();
    QCOMPARE(stamps(w->logText()),
             start + kCrlf + QStringLiteral("Ch\u00ada cã chøc n¨ng chuyÓn tån") + kCrlf + done);

    int calls = 0;
    frmThanhlyMoi::carryOverHook() = [&calls] {
        ++calls;
        return QString();
    };
    w->cmdChuyenTon()->click();
    QCOMPARE(calls, 1);
    QCOMPARE(stamps(w->logText()), start + kCrlf + done);
    frmThanhlyMoi::carryOverHook() = [] { return QStringLiteral("Kh«ng chuyÓn ®\u00adîc"); };
    w->cmdChuyenTon()->click();
    QCOMPARE(stamps(w->logText()), start + kCrlf + QStringLiteral("Kh«ng chuyÓn ®\u00adîc") + kCrlf + done);
    frmThanhlyMoi::carryOverHook() = nullptr;
    QCOMPARE(dialogs.shown().size(), 0);
}

PARV_TEST(EngineCompareTest)
PARV_TEST(RunWindowTest)
#include "tst_runwindow.moc"
