#include "../tst_dossierhost.h"
#include "../tst_settlementfixture.h"
#include "OtherWorkstation.h"
#include "TestRegistry.h"
#include "common/TableWait.h"
#include "common/frmShowError.h"
#include "platform/core/Error.h"
#include "platform/data/Command.h"
#include "platform/data/ProcedureRegistry.h"
#include "platform/forms/WindowCatalog.h"
#include "settlement/dossier/DossierRuns.h"
#include "settlement/engine/EngineRun.h"

#include <QDialog>
#include <QObject>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>

using namespace DossierRuns;

namespace {

QString code(const char *text)
{
    return QString::fromLatin1(text);
}

const QString kChanged
    = QStringLiteral("LÇn thanh lý nµy ®· bÞ thay ®æi bëi ng\u00adêi kh¸c b¹n kh«ng thÓ thùc hiÖn");
const QString kNotAvailable = QStringLiteral("Chøc n¨ng nµy ch\u00ada cã trong phiªn b¶n nµy");



// Stand-ins of the first engine's procedures for one test: each records its call and marks the
// letters of the enterprise's declarations "H" (so a rollback shows); `failing` answers `error`,
// or raises when `raises`; the names in `missing` have no body meanwhile. The real bodies come back
// afterwards.
class FakeProcedures
{
public:
    explicit FakeProcedures(QStringList names, const QString &failing = {}, const QString &error = {},
                            bool raises = false, const QStringList &missing = {})
        : m_names(std::move(names))
    {
        for (const QString &name : std::as_const(m_names)) {
            const std::optional<Procedure> built = ProcedureRegistry::find(name);
            m_built.insert(name, built ? built->body : Procedure::Body());
            if (missing.contains(name)) {
                ProcedureRegistry::setBody(name, {});
                continue;
            }
            ProcedureRegistry::setBody(name, [this, name, failing, error, raises](ProcedureCall &call) {
                QString entry = name + QLatin1Char('@') + call.value(QStringLiteral("@LANTL")).toString();
                if (name == QLatin1String("TL_CapNhat_TRANGTHAI")) {
                    entry += QLatin1Char('/') + call.value(QStringLiteral("@DELTA")).toString();
                }
                calls << entry;
                call.connection().execute(
                    QStringLiteral("UPDATE DTOKHAIMD SET THANH_LY = 'H' WHERE MA_DV = ?"),
                    {call.value(QStringLiteral("@MADV"))});
                if (name == failing && raises) {
                    throw Error(-2147217871, QStringLiteral("Server"),
                                QStringLiteral("Query timeout expired"));
                }
                call.setValue(QStringLiteral("@ERRORSTRING"), name == failing ? error : QString());
            });
        }
    }
    ~FakeProcedures()
    {
        for (const QString &name : std::as_const(m_names)) {
            ProcedureRegistry::setBody(name, m_built.value(name));
        }
    }
    FakeProcedures(const FakeProcedures &) = delete;
    FakeProcedures &operator=(const FakeProcedures &) = delete;

    /// Procedure names only, in calling order.
    QStringList names() const
    {
        QStringList out;
        for (const QString &c : calls) {
            out << c.section(QLatin1Char('@'), 0, 0);
        }
        return out;
    }
    QStringList calls;

private:
    QStringList m_names;
    QHash<QString, Procedure::Body> m_built; // the real bodies, given back afterwards
};

QString dossierRow(SettlementSandbox &box, qint32 key)
{
    return box.rows(
        QStringLiteral("DLANTHANHLY"),
        QStringLiteral("COALESCE(TRANG_THAI, 0), COALESCE(TRANG_THAI_V2, 0), COALESCE(TL_VERSION, ''), "
                       "COALESCE(_IsRemoveTKSDN, 0), COALESCE(_ErrLog, '')"),
        QStringLiteral("_DLanThanhLyID = ?"), {key});
}

QString letters(SettlementSandbox &box)
{
    return box.rows(QStringLiteral("DTOKHAIMD"),
                    QStringLiteral("SOTK, COALESCE(THANH_LY, 'null'), COALESCE(_THANH_LY_BackUp, 'null')"));
}

// A dossier of number 3 that the pre-run checks let through, its letters "L" (import) and none
// (export), and the host loaded on it.
qint32 runnable(SettlementSandbox &box, TestHost &host)
{
    box.normWithLoss(code("P"), code("M1"), 2, 0);
    const qint32 key = box.runnableDossier(3, 103, 100, 203, 10);
    box.exec(QStringLiteral("UPDATE DTOKHAIMD SET THANH_LY = 'L' WHERE SOTK = 103"));
    host.key = key;
    host.number = 3;
    return key;
}

QStringList chainWith(bool small, bool noTax, bool noNegatives)
{
    QStringList chain = kFirstEngineChain;
    if (small) {
        chain.replace(chain.indexOf(code("TL_KhoiTao_NPLXUAT")), code("TL_KhoiTao_NPLXUAT_SONHO"));
    }
    if (noTax) {
        chain.removeAll(code("TL_ThucHien_TLNPLTX_TH"));
        chain.removeAll(code("TL_ThucHien_TLNPLSD_TH"));
    }
    if (noNegatives) {
        chain.removeAll(code("TL_ThucHien_TLNPLSD_NPLAM"));
    }
    return chain;
}

QStringList everyChainName()
{
    return kFirstEngineChain + QStringList{code("TL_KhoiTao_NPLXUAT_SONHO")};
}

// A window of another subsystem that records the keys it was opened with.
class StandInWindow
{
public:
    explicit StandInWindow(const char *name)
        : m_name(QLatin1String(name))
    {
        WindowCatalog::add(m_name, [this] {
            m_window = std::make_unique<QDialog>();
            m_window->setObjectName(m_name);
            return m_window.get();
        });
    }
    ~StandInWindow() { WindowCatalog::remove(m_name); }
    StandInWindow(const StandInWindow &) = delete;
    StandInWindow &operator=(const StandInWindow &) = delete;

private:
    QString m_name;
    std::unique_ptr<QDialog> m_window;
};

// Expects the stand-in window next and keeps its keys, "name=value" in the given order.
void expectWindow(ScriptedDialogs &dialogs, const QString &name, const QStringList &keys, QStringList *seen)
{
    dialogs.expectModal(
        [keys, seen](QWidget *window) {
            for (const QString &key : keys) {
                *seen << key + QLatin1Char('=') + window->property(key.toLatin1().constData()).toString();
            }
            return 0;
        },
        name);
}

// A data row's name: the database kind, then what the row tries.
QByteArray rowName(const QString &kindName, const char *what)
{
    return (kindName + QStringLiteral(": ") + code(what)).toLatin1();
}

} // namespace

// Every test's scene: the row's database with the schema, the sandbox on it, scripted dialogs and
// a plain host. A macro, since an unreachable server skips the test from its own body.
#define DOSSIER_SCENE()                                                                                      \
    QFETCH(DatabaseKind, kind);                                                                              \
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);                                            \
    SettlementSandbox box(db);                                                                               \
    ScriptedDialogs dialogs;                                                                                 \
    TestHost host

// The run, deletion and correction operations of a dossier, over a plain host.
class DossierRunsTest : public QObject
{
    Q_OBJECT

private slots:
    void firstEngineRunsTheChainInOrder_data();
    void firstEngineRunsTheChainInOrder();
    void firstEngineStopsAtTheFirstError_data();
    void firstEngineStopsAtTheFirstError();
    void firstEngineStopped_data() { TestDatabase::addKindRows(); }
    void firstEngineStopped();
    void firstEngineKeepsNoRunItCannotRecord_data() { TestDatabase::addKindRows(); }
    void firstEngineKeepsNoRunItCannotRecord();
    void deletingTheRunRestoresTheLetters_data() { TestDatabase::addKindRows(); }
    void deletingTheRunRestoresTheLetters();
    void guardRefusals_data();
    void guardRefusals();
    void deletingADossier_data() { TestDatabase::addKindRows(); }
    void deletingADossier();
    void secondEngineHandOff_data() { TestDatabase::addKindRows(); }
    void secondEngineHandOff();
    void secondEngineRefusalsShown_data() { TestDatabase::addKindRows(); }
    void secondEngineRefusalsShown();
    void secondEngineStopped_data() { TestDatabase::addKindRows(); }
    void secondEngineStopped();
    void secondEngineStoppedWhileChecking_data() { TestDatabase::addKindRows(); }
    void secondEngineStoppedWhileChecking();
    void correctionEntries_data();
    void correctionEntries();
    void runMessages_data() { TestDatabase::addKindRows(); }
    void runMessages();
    void runsWaitForAnotherWorkstation_data();
    void runsWaitForAnotherWorkstation();
    void lockTimeOutNamesTheHolder_data();
    void lockTimeOutNamesTheHolder();
};

namespace {

const QString kOtherWorkstation = OtherWorkstation::name();

// Another workstation on the test's database, in a transaction that wrote the dossier's row (or
// what `sql` writes).
void holdDossier(TestDatabase &db, Connection &other, qint32 key,
                 const QString &sql = QStringLiteral("UPDATE DLANTHANHLY SET _ErrLog = 'other' "
                                                     "WHERE _DLanThanhLyID = ?"))
{
    if (!other.isOpen()) {
        QVERIFY2(OtherWorkstation::open(db, other), qPrintable(TestDatabase::errorsOf(other)));
    }
    QVERIFY(other.beginTransaction());
    QVERIFY2(other.execute(sql, sql.contains(QLatin1Char('?')) ? QVariantList{key} : QVariantList{}),
             qPrintable(TestDatabase::errorsOf(other)));
}

} // namespace

void DossierRunsTest::firstEngineRunsTheChainInOrder_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<bool>("small");
    QTest::addColumn<bool>("noTax");
    QTest::addColumn<bool>("noNegatives");
    QTest::addColumn<int>("count");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row = [&name](const char *what) { return rowName(name, what); };
        QTest::newRow(row("all unticked")) << kind << false << false << false << 46;
        QTest::newRow(row("small norms")) << kind << true << false << false << 46;
        QTest::newRow(row("no tax, no negatives")) << kind << false << true << true << 43;
    }
}

void DossierRunsTest::firstEngineRunsTheChainInOrder()
{
    QFETCH(bool, small);
    QFETCH(bool, noTax);
    QFETCH(bool, noNegatives);
    QFETCH(int, count);
    // nothing scripted: a run that goes through asks nothing
    DOSSIER_SCENE();
    const qint32 key = runnable(box, host);
    host.number = 99; // the chain takes the number as stored
    host.small = small;
    host.noTax = noTax;
    host.noNegatives = noNegatives;
    FakeProcedures chain(everyChainName());
    const QString before = letters(box);

    QVERIFY(ChayThanhLy(host));
    const QStringList expected = chainWith(small, noTax, noNegatives);
    QCOMPARE(expected.size(), count);
    QCOMPARE(chain.names(), expected);
    // The checks get the window's number; from the initialisation on, the number as stored.
    for (int i = 0; i < chain.calls.size(); ++i) {
        const QString &call = chain.calls.at(i);
        const QString tail = call.section(QLatin1Char('@'), 1);
        QCOMPARE(tail, i < 14                                                   ? code("99")
                       : call.startsWith(QLatin1String("TL_CapNhat_TRANGTHAI")) ? code("3/1")
                                                                                : code("3"));
    }
    QCOMPARE(dossierRow(box, key), QStringLiteral("1|0||0|Ch¹y thanh lý thµnh c«ng"));
    // The letters the run found are backed up; the chain set the new ones.
    QCOMPARE(before, code("103|L|null\n203|null|null"));
    QCOMPARE(letters(box), code("103|H|L\n203|H|null"));
    QCOMPARE(host.state, 1);
    QCOMPARE(host.applied, 1);
    QCOMPARE(host.number, 3);
    QCOMPARE(host.stateText, QStringLiteral("KÕt thóc:Ch¹y thanh lý thµnh c«ng"));
    // One stage caption per procedure, none for the state update, then the end.
    QCOMPARE(host.stateTexts.size(), count);
    QCOMPARE(host.stateTexts.at(0), QStringLiteral("KiÓm tra:TL_KiemTra_DKCAN"));
    QCOMPARE(host.stateTexts.at(14), QStringLiteral("Khëi t¹o:TL_KhoiTao_NPLNHAP"));
    QCOMPARE(host.stateTexts.at(21), QStringLiteral("KiÓm tra:TL_KiemTra_NPLNKD"));
    QCOMPARE(host.stateTexts.at(29), QStringLiteral("Thanh lý:TL_ThucHien_TLNPLXH"));
    QCOMPARE(host.bar.size(), count);
    QCOMPARE(host.bar.last(), 2 * count);
    QVERIFY(host.info.startsWith(QStringLiteral("B¾t ®Çu ch¹y:")));
    QVERIFY(host.info.contains(QStringLiteral("\r\nHoµn thµnh ch¹y:")));
    QCOMPARE(dialogs.messages(), QStringList());
}

void DossierRunsTest::firstEngineStopsAtTheFirstError_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("how"); // 0 error text, 1 the call fails, 2 no such procedure built
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row = [&name](const char *what) { return rowName(name, what); };
        QTest::newRow(row("first check")) << kind << code("TL_KiemTra_DKCAN") << 0;
        QTest::newRow(row("state update")) << kind << code("TL_CapNhat_TRANGTHAI") << 0;
        QTest::newRow(row("last step")) << kind << code("TL_CapNhat_TOKHAIMD") << 0;
        QTest::newRow(row("call fails")) << kind << code("TL_KhoiTao_NPLXUAT_TL") << 1;
        QTest::newRow(row("not built")) << kind << code("TL_ThucHien_TLNPLSD") << 2;
    }
}

void DossierRunsTest::firstEngineStopsAtTheFirstError()
{
    QFETCH(QString, failing);
    QFETCH(int, how);
    DOSSIER_SCENE();
    const qint32 key = runnable(box, host);
    const QString refusal = QStringLiteral("Ch\u00ada khai b¸o ®ñ chøng tõ");
    FakeProcedures chain(everyChainName(), failing, refusal, how == 1,
                         how == 2 ? QStringList{failing} : QStringList{});
    if (how == 1) {
        expectErrorWindow(dialogs);
    }
    dialogs.expectMessage(how == 0 ? refusal : failing, MsgResult::Ok);
    QVERIFY(!ChayThanhLy(host));

    QStringList expected = kFirstEngineChain.mid(0, kFirstEngineChain.indexOf(failing) + 1);
    if (how == 2) {
        expected.removeLast();
    }
    QCOMPARE(chain.names(), expected);
    QCOMPARE(dialogs.pending(), 0);
    const QString shown = dialogs.messages().constLast();
    QCOMPARE(dialogs.shown().constLast().title, QStringLiteral("Th«ng b¸o"));
    QCOMPARE(dialogs.shown().constLast().style, MsgStyle::Information);
    // Nothing of the run stays but why it failed.
    QCOMPARE(letters(box), code("103|L|null\n203|null|null"));
    const QString logged = how == 0 ? refusal : QStringLiteral("Thùc hiÖn cã lçi:") + shown;
    QCOMPARE(dossierRow(box, key), code("0|0||0|") + logged);
    QCOMPARE(host.state, 0);
    QCOMPARE(host.applied, 0);
    if (how != 0) {
        // date and time, office/enterprise/number/procedure, then what went wrong
        const QStringList parts = shown.section(QLatin1Char(':'), 3).split(QLatin1Char('/'));
        QCOMPARE(parts.mid(0, 3), (QStringList{code(SettlementSandbox::kOffice),
                                               code(SettlementSandbox::kEnterprise), code("3")}));
        QVERIFY(parts.at(3).startsWith(failing + QLatin1Char(':')));
        QCOMPARE(host.stateText, logged);
        QCOMPARE(host.bar.constLast(), 0);
        QVERIFY(QDateTime::fromString(shown.left(19), QStringLiteral("dd/MM/yyyy HH:mm:ss")).isValid());
    }
}

void DossierRunsTest::firstEngineKeepsNoRunItCannotRecord()
{
    DOSSIER_SCENE();
    const qint32 key = runnable(box, host);
    FakeProcedures chain(everyChainName());
    // The chain goes through, but the run message can no longer be written.
    ProcedureRegistry::setBody(QStringLiteral("TL_CapNhat_TOKHAIMD"), [](ProcedureCall &call) {
        if (!call.connection().execute(
                QStringLiteral("ALTER TABLE DLANTHANHLY RENAME COLUMN _ErrLog TO ErrLogGone"))) {
            throw call.connection().lastError(QStringLiteral("renaming"));
        }
        call.setValue(QStringLiteral("@ERRORSTRING"), QString());
    });

    expectErrorWindow(dialogs);
    QVERIFY(!ChayThanhLy(host));
    const QString failed = QStringLiteral("Thùc hiÖn cã lçi:kh«ng ghi ®\u00adîc kÕt qu¶ ch¹y thanh lý");
    QCOMPARE(dossierRow(box, key), code("0|0||0|") + failed);
    QCOMPARE(letters(box), code("103|L|null\n203|null|null"));
    QCOMPARE(host.state, 0);
    QCOMPARE(host.stateText, failed);
}

void DossierRunsTest::deletingTheRunRestoresTheLetters()
{
    DOSSIER_SCENE();
    const qint32 key = runnable(box, host);
    const QString before = letters(box);
    FakeProcedures chain(everyChainName());
    QVERIFY(ChayThanhLy(host));
    box.exec(QStringLiteral(
                 "INSERT INTO EINBC_TL_NPL (MA_DV, MA_HQ, LAN_TL, MA_BC) VALUES (?, 'C34C', 3, 'BC01')"),
             {code(SettlementSandbox::kEnterprise)});
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET _IsRemoveTKSDN = 1 WHERE _DLanThanhLyID = ?"), {key});

    // No: nothing is called.
    dialogs.expectMessage(QStringLiteral("xo¸ kÕt qu¶ ch¹y thanh lý nµy"), MsgResult::No);
    XoaChayThanhLy(host);
    QCOMPARE(chain.names().size(), 46);
    QCOMPARE(host.state, 1);

    // The deletion procedure missing or refusing: its text in the status box, nothing undone.
    const QString run = letters(box) + dossierRow(box, key);
    {
        FakeProcedures missing({code("TL_XoaThanhLy")}, {}, {}, false, {code("TL_XoaThanhLy")});
        dialogs.expectMessage(QStringLiteral("xo¸ kÕt qu¶ ch¹y thanh lý nµy"), MsgResult::Yes);
        XoaChayThanhLy(host);
        QVERIFY(host.stateText.startsWith(QStringLiteral("Lçi::")));
        QVERIFY(host.stateText.contains(QStringLiteral("/3/TL_XoaThanhLy:")));
    }
    {
        FakeProcedures refusing({code("TL_XoaThanhLy")}, code("TL_XoaThanhLy"),
                                QStringLiteral("Kh«ng xo¸ ®\u00adîc"));
        dialogs.expectMessage(QStringLiteral("xo¸ kÕt qu¶ ch¹y thanh lý nµy"), MsgResult::Yes);
        XoaChayThanhLy(host);
        QCOMPARE(host.stateText, QStringLiteral("Lçi::Kh«ng xo¸ ®\u00adîc"));
    }
    QCOMPARE(letters(box) + dossierRow(box, key), run);
    QCOMPARE(host.state, 1);
    QCOMPARE(host.applied, 1);

    FakeProcedures deletion({code("TL_XoaThanhLy")});
    dialogs.expectMessage(QStringLiteral("xo¸ kÕt qu¶ ch¹y thanh lý nµy"), MsgResult::Yes);
    XoaChayThanhLy(host);
    QCOMPARE(deletion.calls, QStringList{code("TL_XoaThanhLy@3")});
    // The letters are back as they were before the run, whatever the deletion itself wrote.
    QCOMPARE(box.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("SOTK, COALESCE(THANH_LY, 'null')")),
             code("103|L\n203|null"));
    QCOMPARE(before, code("103|L|null\n203|null|null"));
    QCOMPARE(dossierRow(box, key), QStringLiteral("0|0||0|Xo¸ ch¹y thanh lý thµnh c«ng"));
    QCOMPARE(box.rows(QStringLiteral("EINBC_TL_NPL"), QStringLiteral("LAN_TL")), QString());
    QCOMPARE(host.state, 0);
    QCOMPARE(host.applied, 2);
    QCOMPARE(host.stateText, QStringLiteral("KÕt thóc:Xo¸ ch¹y thanh lý thµnh c«ng"));
}

void DossierRunsTest::guardRefusals_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<int>("stored"); // -1: the row was deleted by another user
    QTest::addColumn<QString>("version");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row = [&name](const char *what) { return rowName(name, what); };
        QTest::newRow(row("run, run meanwhile")) << kind << code("run") << 0 << 1 << QString();
        QTest::newRow(row("run, dossier gone")) << kind << code("run") << 0 << -1 << QString();
        QTest::newRow(row("delete run, deleted meanwhile"))
            << kind << code("deleteRun") << 1 << 0 << QString();
        QTest::newRow(row("delete dossier, run meanwhile"))
            << kind << code("deleteDossier") << 0 << 1 << QString();
        QTest::newRow(row("run V2, run meanwhile")) << kind << code("runV2") << 0 << 1 << code("V2");
        QTest::newRow(row("delete run V2, deleted meanwhile"))
            << kind << code("deleteRunV2") << 1 << 0 << code("V2");
        QTest::newRow(row("run again, closed meanwhile")) << kind << code("rerun") << 1 << 401 << QString();
        QTest::newRow(row("run again V2, gone")) << kind << code("rerunV2") << 1 << -1 << code("V2");
    }
}

void DossierRunsTest::guardRefusals()
{
    QFETCH(QString, operation);
    QFETCH(int, loaded);
    QFETCH(int, stored);
    QFETCH(QString, version);
    DOSSIER_SCENE();
    runnable(box, host);
    host.state = loaded;
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = ?, TRANG_THAI_V2 = ?, TL_VERSION = ?"),
             {version.isEmpty() ? stored : 0, version.isEmpty() ? 0 : stored,
              version.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(version)});
    if (stored < 0) {
        host.key += 100;
    }
    FakeProcedures chain(everyChainName() << code("TL_XoaThanhLy"));
    StandInWindow edit("frmSuaThanhLy");
    StandInWindow editV2("frmSuaThanhLyV2");
    const QString before = box.engineTables() + letters(box) + dossierRow(box, host.key);

    dialogs.expectMessage(kChanged, MsgResult::Ok);
    if (operation == QLatin1String("run")) {
        QVERIFY(!ChayThanhLy(host));
    } else if (operation == QLatin1String("deleteRun")) {
        XoaChayThanhLy(host);
    } else if (operation == QLatin1String("deleteDossier")) {
        QVERIFY(!XoaThanhLy(host));
    } else if (operation == QLatin1String("runV2")) {
        ChayThanhLyV2(host);
    } else if (operation == QLatin1String("deleteRunV2")) {
        XoaChayThanhLyV2(host);
    } else if (operation == QLatin1String("rerun")) {
        ChaySuaLanTL(host);
    } else {
        ChaySuaLanTLV2(host);
    }
    QCOMPARE(dialogs.messages(), QStringList{kChanged});
    QCOMPARE(chain.calls, QStringList());
    QCOMPARE(box.engineTables() + letters(box) + dossierRow(box, host.key), before);
    QCOMPARE(host.state, loaded);
}

void DossierRunsTest::deletingADossier()
{
    DOSSIER_SCENE();
    const qint32 key = runnable(box, host);
    const qint32 other = box.runnableDossier(4, 104, 50, 204, 5);
    const char *const schedules[]
        = {"DNPLCHUATL", "DNPLXHMAN", "DNPLTXMAN", "DNPLSDMAN", "DNPLNTMAN", "DNPLXGC", "DCHITIETNT"};
    for (const qint32 dossier : {key, other}) {
        for (const char *table : schedules) {
            box.exec(QStringLiteral("INSERT INTO %1 (_DLanThanhLyID, MA_DV) VALUES (?, ?)")
                         .arg(QLatin1String(table)),
                     {dossier, code(SettlementSandbox::kEnterprise)});
        }
        box.exec(QStringLiteral("INSERT INTO KBTL (_DLanThanhLyID, MaBK) VALUES (?, 'BK01')"), {dossier});
    }
    const auto held = [&box](qint32 dossier) {
        QStringList counts;
        for (const char *table :
             {"DLANTHANHLY", "KBTL", "DDSTKNFIFO", "DDSTKXFIFO", "DNPLCHUATL", "DNPLXHMAN", "DNPLTXMAN",
              "DNPLSDMAN", "DNPLNTMAN", "DNPLXGC", "DCHITIETNT"}) {
            counts << box.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE _DLanThanhLyID = ?")
                                     .arg(QLatin1String(table)),
                                 {dossier})
                          .toString();
        }
        return counts.join(QLatin1Char(','));
    };
    const QString all = code("1,1,1,1,1,1,1,1,1,1,1");
    QCOMPARE(held(key), all);

    // A run dossier: refused before anything is read or asked.
    host.state = 1;
    dialogs.expectMessage(QStringLiteral("Ph¶i xo¸ kÕt qu¶ ch¹y thanh lý tr\u00adíc"), MsgResult::Ok);
    QVERIFY(!XoaThanhLy(host));
    QCOMPARE(held(key), all);

    // The procedure refuses a dossier that is run, whatever the window thought, and a number that
    // no dossier of the enterprise and office has.
    host.state = 0;
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI_V2 = 1 WHERE _DLanThanhLyID = ?"), {key});
    for (const auto &[number, refusal] :
         {std::pair{3, QStringLiteral("Ph¶i xo¸ kÕt qu¶ ch¹y thanh lý tr\u00adíc")},
          std::pair{42, QStringLiteral("Kh«ng t×m thÊy lÇn thanh lý nµy")}}) {
        auto command = CreateCommand(QStringLiteral("TL_HuyThanhLy"), true);
        command->setValue(QStringLiteral("@MADV"), code(SettlementSandbox::kEnterprise));
        command->setValue(QStringLiteral("@MAHQ"), code(SettlementSandbox::kOffice));
        command->setValue(QStringLiteral("@LANTL"), number);
        command->execute();
        QCOMPARE(command->value(QStringLiteral("@ERRORSTRING")).toString(), refusal);
        QCOMPARE(held(key), all);
    }
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI_V2 = 0 WHERE _DLanThanhLyID = ?"), {key});

    dialogs.expectMessage(QStringLiteral("xo¸ lÇn thanh lý nµy"), MsgResult::Yes);
    QVERIFY(XoaThanhLy(host));
    QCOMPARE(held(key), code("0,0,0,0,0,0,0,0,0,0,0"));
    QCOMPARE(held(other), all);
    QCOMPARE(host.stateText, QStringLiteral("KÕt thóc:Huû thanh lý thµnh c«ng"));
    // Letters stay as they are: the run that set them was deleted before.
    QCOMPARE(letters(box), code("103|L|null\n104|null|null\n203|null|null\n204|null|null"));

    // Gone already (another workstation): the guard finds no row.
    dialogs.expectMessage(kChanged, MsgResult::Ok);
    QVERIFY(!XoaThanhLy(host));
}

void DossierRunsTest::secondEngineHandOff()
{
    DOSSIER_SCENE();
    host.version = 2;
    const qint32 key = runnable(box, host);

    // A tax adjustment taking effect after the start date stops the run before the engine.
    const qint32 import
        = box.scalar(QStringLiteral("SELECT _DToKhaiMDID FROM DTOKHAIMD WHERE SOTK = 103")).toInt();
    box.adjustmentSet(import, 0, QDate(2025, 1, 5));
    const QString before = box.engineTables() + dossierRow(box, key);
    dialogs.expectMessage(QStringLiteral("ngµy hiÖu lùc thuÕ"), MsgResult::Ok);
    ChayThanhLyV2(host);
    QCOMPARE(box.engineTables() + dossierRow(box, key), before);
    QCOMPARE(host.state, 0);
    QCOMPARE(host.applied, 0);

    box.exec(QStringLiteral("DELETE FROM DDIEUCHINH"));
    ChayThanhLyV2(host);
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(
        box.scalar(QStringLiteral("SELECT TRANG_THAI_V2 FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {key})
            .toInt(),
        1);
    QCOMPARE(box.scalar(QStringLiteral("SELECT TL_VERSION FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {key})
                 .toString(),
             code("V2"));
    QCOMPARE(host.state, 1);
    QCOMPARE(host.applied, 1);
    QCOMPARE(host.bar.constLast(), 100);

    // And its deletion brings the dossier back to state 0.
    XoaChayThanhLyV2(host);
    QCOMPARE(
        box.scalar(QStringLiteral("SELECT TRANG_THAI_V2 FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {key})
            .toInt(),
        0);
    QCOMPARE(host.state, 0);
    QCOMPARE(host.applied, 2);
}

// The run's window stops it at the clerk's word: the dossier and every table stay as they were,
// the clerk is told, and the next run goes through.
// The run's window stops the first engine between two procedures of its chain: the rest never
// runs, the letters, the results and the dossier's row stay as they were, and the clerk is told.
void DossierRunsTest::firstEngineStopped()
{
    DOSSIER_SCENE();
    const qint32 key = runnable(box, host);
    FakeProcedures chain(everyChainName());
    const QString before = box.engineTables() + letters(box) + dossierRow(box, key);
    dialogs.stopProgressAfter(3, QStringLiteral("dlgSettlementRun"));
    dialogs.expectMessage(ThanhLyE::runStopped(), MsgResult::Ok);
    QVERIFY(!ChayThanhLy(host));
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(dialogs.progresses().constFirst().stopped);
    QVERIFY(chain.calls.size() < 3);
    QCOMPARE(box.engineTables() + letters(box) + dossierRow(box, key), before);
    QCOMPARE(host.state, 0);
    QCOMPARE(host.applied, 0);
    QCOMPARE(host.stateText, QStringLiteral("\u00a7\u00b7 d\u00f5ng, ch\u00ada ghi g\u00d7."));
}

void DossierRunsTest::secondEngineStopped()
{
    DOSSIER_SCENE();
    host.version = 2;
    const qint32 key = runnable(box, host);
    const QString before = box.engineTables() + letters(box) + dossierRow(box, key);
    // Stopped once the bar has moved: counted asks come by time, and a slow machine asks them all
    // before the first step ends.
    dialogs.stopProgressOnce(
        [&host] {
            return std::any_of(host.bar.cbegin(), host.bar.cend(), [](int percent) { return percent > 0; });
        },
        QStringLiteral("dlgSettlementRun"));
    dialogs.expectMessage(ThanhLyE::runStopped(), MsgResult::Ok);
    ChayThanhLyV2(host);
    QCOMPARE(dialogs.pending(), 0);
    // The checks' window first, not stopped; then the run's.
    QCOMPARE(dialogs.progresses().size(), 2);
    QVERIFY(!dialogs.progresses().constFirst().stopped);
    QCOMPARE(dialogs.progresses().constLast().name, QStringLiteral("dlgSettlementRun"));
    QVERIFY(dialogs.progresses().constLast().stopped);
    QCOMPARE(box.engineTables() + letters(box) + dossierRow(box, key), before);
    QCOMPARE(host.state, 0);
    QCOMPARE(host.applied, 0);
    // The bar had moved before the stop and is back at rest after it.
    QVERIFY(std::any_of(host.bar.cbegin(), host.bar.cend(), [](int percent) { return percent > 0; }));
    QCOMPARE(host.bar.constLast(), 0);

    ChayThanhLyV2(host);
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(host.state, 1);
}

// The checks before the run read the whole year: the run's window is up and stops them too, and a
// run stopped there never begins.
void DossierRunsTest::secondEngineStoppedWhileChecking()
{
    DOSSIER_SCENE();
    host.version = 2;
    const qint32 key = runnable(box, host);
    const QString before = box.engineTables() + letters(box) + dossierRow(box, key);
    dialogs.stopProgressAfter(1, QStringLiteral("dlgSettlementChecks"));
    dialogs.expectMessage(ThanhLyE::runStopped(), MsgResult::Ok);
    ChayThanhLyV2(host);
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(dialogs.progresses().size(), 1);
    QVERIFY(dialogs.progresses().constFirst().stopped);
    QCOMPARE(box.engineTables() + letters(box) + dossierRow(box, key), before);
    QCOMPARE(host.state, 0);
    QCOMPARE(host.applied, 0);
    QVERIFY(host.bar.isEmpty());
}

// The engine hands its refusals back; the dossier shows each as the notice it always was, in order,
// and the dossier stays as it was.
void DossierRunsTest::secondEngineRefusalsShown()
{
    DOSSIER_SCENE();
    host.version = 2;
    const qint32 key = runnable(box, host);
    box.batch(2); // the dossier before, not run
    const QString before = box.engineTables() + letters(box) + dossierRow(box, key);
    const QString earlierNotRun = QStringLiteral("LÇn thanh lý tr\u00adíc ch\u00ada ch¹y");
    dialogs.expectMessage(earlierNotRun, MsgResult::Ok);
    ChayThanhLyV2(host);
    QCOMPARE(box.engineTables() + letters(box) + dossierRow(box, key), before);
    QCOMPARE(host.state, 0);
    QCOMPARE(host.applied, 0);

    // Run, with the dossier after it run too: its run cannot be taken back first.
    box.exec(QStringLiteral(
                 "UPDATE DLANTHANHLY SET TRANG_THAI_V2 = 1, TL_VERSION = 'V2' WHERE _DLanThanhLyID = ?"),
             {key});
    box.batch(4, 1, code("V2"));
    host.state = 1;
    const QString runAfter = box.engineTables() + letters(box) + dossierRow(box, key);
    const QString laterNotDeleted = QStringLiteral("LÇn thanh lý tr\u00adíc ch\u00ada xo¸");
    dialogs.expectMessage(laterNotDeleted, MsgResult::Ok);
    XoaChayThanhLyV2(host);
    QCOMPARE(box.engineTables() + letters(box) + dossierRow(box, key), runAfter);
    QCOMPARE(host.state, 1);
    QCOMPARE(host.applied, 0);

    QCOMPARE(dialogs.messages(), (QStringList{earlierNotRun, laterNotDeleted}));
    for (const ScriptedDialogs::Shown &shown : dialogs.shown()) {
        QCOMPARE(shown.title, QStringLiteral("Th«ng b¸o"));
        QCOMPARE(shown.style, MsgStyle::Information);
    }
}

void DossierRunsTest::correctionEntries_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("carried");
    QTest::addColumn<QString>("flagColumn"); // set on dossier 7 of the same enterprise and office
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QStringList>("messages"); // parts, in order
    QTest::addColumn<QString>("mode");         // the window opens with it; empty: nothing opens
    const QString backUp = QStringLiteral("nªn sao l\u00adu l¹i CSDL");
    const QString editing = QStringLiteral("§ang söa lÇn thanh lý:7 kh«ng thÓ söa tiÕp");
    const QString failed = QStringLiteral("§ang cã lÇn thanh lý:7 bÞ lçi khi söa");
    const QString v1 = code("_ISSUATL"), v2 = code("ISSUATL_V2");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row = [&name](const char *what) { return rowName(name, what); };
        QTest::newRow(row("edit")) << kind << code("edit") << 0 << v1 << 0 << true << QStringList{backUp}
                                   << code("X");
        QTest::newRow(row("edit, carried over"))
            << kind << code("edit") << 3 << v1 << 0 << true
            << QStringList{QStringLiteral("chuyÓn tån ë lÇn thanh lý:3 ®Ó ch¹y thanh lý phiªn b¶n V2\r\nnªn")}
            << QString();
        QTest::newRow(row("edit, another being corrected"))
            << kind << code("edit") << 0 << v1 << 1 << true << QStringList{editing} << QString();
        QTest::newRow(row("edit, a failed correction"))
            << kind << code("edit") << 0 << v1 << 3 << true << QStringList{failed} << QString();
        QTest::newRow(row("edit, window not built")) << kind << code("edit") << 0 << v1 << 0 << false
                                                     << QStringList{backUp, kNotAvailable} << QString();
        QTest::newRow(row("edit V2, carried over"))
            << kind << code("editV2") << 3 << v1 << 1 << true << QStringList{backUp} << code("X");
        QTest::newRow(row("edit V2, failed correction"))
            << kind << code("editV2") << 0 << v2 << 2 << true << QStringList{failed} << QString();
        QTest::newRow(row("run again, another being corrected"))
            << kind << code("rerun") << 0 << v1 << 1 << true << QStringList() << code("C");
        QTest::newRow(row("run again V2"))
            << kind << code("rerunV2") << 0 << v2 << 1 << true << QStringList() << code("C");
    }
}

void DossierRunsTest::correctionEntries()
{
    QFETCH(QString, entry);
    QFETCH(int, carried);
    QFETCH(QString, flagColumn);
    QFETCH(int, flag);
    QFETCH(bool, registered);
    QFETCH(QStringList, messages);
    QFETCH(QString, mode);
    DOSSIER_SCENE();
    host.key = box.batch(5, 1);
    host.number = 5;
    host.state = 1;
    host.carried = carried;
    const bool second = entry.endsWith(QLatin1String("V2"));
    if (second) {
        box.exec(
            QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 0, TRANG_THAI_V2 = 1, TL_VERSION = 'V2'"));
    }
    const qint32 flagged = box.batch(7);
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET %1 = ? WHERE _DLanThanhLyID = ?").arg(flagColumn),
             {flag, flagged});
    // Another office's flags never stand in the way.
    box.exec(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, _ISSUATL, ISSUATL_V2) VALUES (?, "
                            "'Z99Z', 2, 1, 1)"),
             {code(SettlementSandbox::kEnterprise)});
    const char *window = second ? "frmSuaThanhLyV2" : "frmSuaThanhLy";
    std::unique_ptr<StandInWindow> standIn = registered ? std::make_unique<StandInWindow>(window) : nullptr;

    for (const QString &part : std::as_const(messages)) {
        dialogs.expectMessage(part, MsgResult::Ok);
    }
    QStringList seen;
    if (!mode.isEmpty()) {
        expectWindow(dialogs, QLatin1String(window),
                     {code("Key_LanThanhLyIDSUA"), code("LAN_TLSua"), code("Key_CorX")}, &seen);
    }
    if (entry == QLatin1String("edit")) {
        SuaLanTL(host);
    } else if (entry == QLatin1String("editV2")) {
        SuaLanTLV2(host);
    } else if (entry == QLatin1String("rerun")) {
        ChaySuaLanTL(host);
    } else {
        ChaySuaLanTLV2(host);
    }
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(dialogs.shown().size(), messages.size() + (mode.isEmpty() ? 0 : 1));
    if (messages.contains(QStringLiteral("nªn sao l\u00adu l¹i CSDL"))) {
        QCOMPARE(dialogs.shown().at(0).title, QStringLiteral("Chó ý"));
        QCOMPARE(dialogs.shown().at(0).style, MsgStyle::Exclamation);
    }
    if (!mode.isEmpty()) {
        QCOMPARE(seen, (QStringList{QStringLiteral("Key_LanThanhLyIDSUA=%1").arg(host.key),
                                    code("LAN_TLSua=5"), code("Key_CorX=") + mode}));
    }
}

void DossierRunsTest::runMessages()
{
    DOSSIER_SCENE();
    host.key = box.batch(2);
    host.number = 2;

    host.message = QStringLiteral("Thùc hiÖn cã lçi:'SP01' ch\u00ada cã ®Þnh møc");
    MsgLogTL(host);
    QCOMPARE(
        box.scalar(QStringLiteral("SELECT _ErrLog FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {host.key})
            .toString(),
        host.message);

    ErrShowTL(host, QStringLiteral("lçi"));
    QCOMPARE(host.message, QStringLiteral("Thùc hiÖn cã lçi:lçi"));
    QCOMPARE(host.stateText, host.message);
    QCOMPARE(host.bar, QList<int>{0});

    // The two lists of other subsystems: not before a run; afterwards opened when there.
    dialogs.expectMessage(QStringLiteral("Ch\u00ada ch¹y thanh lý"), MsgResult::Ok);
    ToKhaiTonNho(host);
    host.state = 401;
    {
        StandInWindow standIn("frmToKhaiTonNho");
        QStringList seen;
        expectWindow(
            dialogs, code("frmToKhaiTonNho"),
            {code("Key_LanThanhLyID"), code("Key_LAN_TL"), code("THANH_LY_VER"), code("Key_TrangThaiTL")},
            &seen);
        ToKhaiTonNho(host);
        QCOMPARE(seen, (QStringList{QStringLiteral("Key_LanThanhLyID=%1").arg(host.key), code("Key_LAN_TL=2"),
                                    code("THANH_LY_VER=1"), code("Key_TrangThaiTL=401")}));
    }
    // "16": the extended report window, given the batch's keys.
    QStringList keys;
    dialogs.expectModal(
        [&](QWidget *window) {
            for (const char *key : {"Key_LanThanhLyID", "Key_TrangThaiTL", "Key_LAN_TL"}) {
                keys << QLatin1String(key) + QLatin1Char('=') + window->property(key).toString();
            }
            window->close();
            return 0;
        },
        QStringLiteral("frmThanhLyBCMoRong"));
    InBC16(host);
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(keys, (QStringList{QStringLiteral("Key_LanThanhLyID=%1").arg(host.key),
                                QStringLiteral("Key_TrangThaiTL=401"), QStringLiteral("Key_LAN_TL=2")}));
}

// Behind another workstation's transaction a run (either engine) or its deletion waits, naming
// the holder, and goes on once it commits; stopped, it has written nothing.
void DossierRunsTest::runsWaitForAnotherWorkstation_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("engine");
    QTest::addColumn<bool>("stop");
    for (const int engine : {1, 2}) {
        for (const bool stop : {false, true}) {
            const QByteArray name = "engine " + QByteArray::number(engine) + (stop ? " stopped" : " goes on");
            QTest::newRow(name.constData()) << DatabaseKind::PostgreSQL << engine << stop;
        }
    }
}

void DossierRunsTest::runsWaitForAnotherWorkstation()
{
    QFETCH(int, engine);
    QFETCH(bool, stop);
    DOSSIER_SCENE();
    host.version = engine;
    const qint32 key = runnable(box, host);
    FakeProcedures chain(everyChainName());
    Connection other;
    WaitingWindowScript script(other);
    script.stop = stop;
    QStringList &shown = script.shown;
    const auto run = [&] {
        if (engine == 1) {
            ChayThanhLy(host);
        } else {
            ChayThanhLyV2(host);
        }
    };
    const auto stored = [&]() -> QString { return box.engineTables() + letters(box) + dossierRow(box, key); };

    holdDossier(db, other, key);
    const QString before = stored();
    run();
    QVERIFY(!shown.isEmpty());
    for (const QString &part :
         {kOtherWorkstation, QStringLiteral("bảng DLANTHANHLY"), QStringLiteral("Dừng")}) {
        QVERIFY2(shown.first().contains(part), qPrintable(shown.first()));
    }
    if (stop) {
        QCOMPARE(stored(), before);
        QVERIFY(chain.calls.isEmpty());
        QCOMPARE(host.state, 0);
        if (engine == 1) {
            QCOMPARE(host.stateText, QStringLiteral("§· dõng, ch\u00ada ghi g×."));
        }
        QVERIFY(other.rollback());
        return;
    }
    QCOMPARE(host.state, 1);
    QVERIFY(!other.inTransaction());

    // The deletion of the run waits alike.
    shown.clear();
    holdDossier(db, other, key);
    if (engine == 1) {
        FakeProcedures deletion({code("TL_XoaThanhLy")});
        dialogs.expectMessage(QStringLiteral("xo¸ kÕt qu¶ ch¹y thanh lý nµy"), MsgResult::Yes);
        XoaChayThanhLy(host);
    } else {
        XoaChayThanhLyV2(host);
    }
    QVERIFY(!shown.isEmpty());
    QVERIFY2(shown.first().contains(kOtherWorkstation), qPrintable(shown.first()));
    QCOMPARE(host.state, 0);
}

// A procedure that still meets another workstation's lock gives up after the time-out; the
// message and the run message name the holder, and nothing of the run stays.
void DossierRunsTest::lockTimeOutNamesTheHolder_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::newRow("postgresql") << DatabaseKind::PostgreSQL;
}

void DossierRunsTest::lockTimeOutNamesTheHolder()
{
    DOSSIER_SCENE();
    const qint32 key = runnable(box, host);
    FakeProcedures chain(everyChainName());
    Connection other;
    // The other workstation writes the norms once the run is under way; the run then wants them.
    const QString norms = QStringLiteral("UPDATE DDINHMUC SET MA_DV = MA_DV");
    ProcedureRegistry::setBody(QStringLiteral("TL_KiemTra_DKCAN"), [&](ProcedureCall &call) {
        holdDossier(db, other, key, norms);
        Connection &work = call.connection();
        work.execute(QStringLiteral("SELECT set_config('lock_timeout', '1000ms', true)"));
        if (!work.execute(norms)) {
            throw work.lastError(QStringLiteral("Writing the norms"));
        }
        call.setValue(QStringLiteral("@ERRORSTRING"), QString());
    });
    const QString before = letters(box);
    QString headline;
    dialogs.expectModal(
        [&headline](QWidget *window) {
            auto *form = qobject_cast<frmShowError *>(window);
            headline = form ? form->ErrorMessage : QString();
            return 0;
        },
        QStringLiteral("frmShowError"));
    dialogs.expectMessage(kOtherWorkstation, MsgResult::Ok);

    QVERIFY(!ChayThanhLy(host));
    QVERIFY2(headline.contains(QStringLiteral("D÷ liÖu ®ang bÞ gi÷ bëi: ") + kOtherWorkstation),
             qPrintable(headline));
    QVERIFY2(headline.contains(QStringLiteral("b¶ng DDINHMUC")), qPrintable(headline));
    QVERIFY2(host.stateText.contains(kOtherWorkstation), qPrintable(host.stateText));
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(other.rollback());
    QCOMPARE(letters(box), before);
    QCOMPARE(host.state, 0);
}

PARV_TEST(DossierRunsTest)
#include "tst_dossierruns.moc"
