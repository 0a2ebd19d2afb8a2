#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
#include "settlement/pickers/ScheduleLinks.h"
#include "settlement/schedules/ScheduleProposals.h"
#include "settlement/schedules/frmBK01_Auto.h"
#include "settlement/schedules/frmBK02_Auto.h"

#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/VnText.h"

#include <QLabel>
#include <QMap>
#include <QObject>
#include <QPushButton>
#include <QTest>

namespace {

const QString kOtherOffice = QStringLiteral("C01B");
const QString kOtherEnterprise = QStringLiteral("0200200200");
const QDate kCutOff(2024, 6, 1);

QVariant nullText()
{
    return QVariant(QMetaType::fromType<QString>());
}

/// A batch whose saved BK02 holds a raw-material export without XUAT_NPL_SP (goods V1), one
/// marked "N" (V4) and a product export (SP1, registered on the cut-off day; its norm here uses
/// V2, the norms of another office and enterprise V3 and V6); an export outside the batch
/// carries V5.
struct Batch
{
    qint32 key = 0;
    QList<qint32> exports;
};

Batch savedBatch(SettlementSandbox &box)
{
    Batch batch;
    batch.key = box.batch(1);
    const auto exportOf
        = [&box](int number, const QDate &registered, const QString &carries, const QString &code) {
              const qint32 key = box.declaration({.import = false,
                                                  .number = number,
                                                  .registered = registered,
                                                  .goods = registered.addDays(1),
                                                  .carries = carries});
              box.goods(key, code);
              return key;
          };
    batch.exports << exportOf(501, QDate(2024, 5, 1), {}, QStringLiteral("V1"))
                  << exportOf(502, QDate(2024, 5, 15), QStringLiteral("N"), QStringLiteral("V4"))
                  << exportOf(503, kCutOff, QStringLiteral("S"), QStringLiteral("SP1"));
    exportOf(504, QDate(2024, 7, 1), QStringLiteral("N"), QStringLiteral("V5"));
    box.norm(QStringLiteral("SP1"), QStringLiteral("V2"));
    const QString norm = QStringLiteral(
        "INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, DM_SD, DM_CHUNG) VALUES (?, ?, 'SP1', ?, 1, 1)");
    box.exec(norm, {QString::fromLatin1(SettlementSandbox::kEnterprise), kOtherOffice, QStringLiteral("V3")});
    box.exec(norm, {kOtherEnterprise, QString::fromLatin1(SettlementSandbox::kOffice), QStringLiteral("V6")});
    for (const qint32 e : batch.exports) {
        box.bk02(batch.key, e);
    }
    return batch;
}

/// An import declaration carrying `code`, with its letter (a null variant for none) and the
/// registration time as given.
qint32 importOf(SettlementSandbox &box, int number, const QString &code, const QVariant &letter,
                const QDateTime &registered = QDateTime(QDate(2024, 4, 1), QTime(9, 0)), bool arrived = true,
                const QString &office = {}, const QString &enterprise = {})
{
    const qint32 key = box.declaration({.import = true,
                                        .number = number,
                                        .registered = registered.date(),
                                        .goods = arrived ? registered.date() : QDate(),
                                        .office = office,
                                        .enterprise = enterprise});
    box.exec(QStringLiteral("UPDATE DTOKHAIMD SET THANH_LY = ?, NGAY_DK = ? WHERE _DToKhaiMDID = ?"),
             {letter, registered, key});
    box.goods(key, code);
    return key;
}

QList<qint32> keysOf(const RecordsetPtr &rs)
{
    QList<qint32> keys;
    if (!rs) {
        return keys;
    }
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        keys << rs->value(QStringLiteral("_DTokhaiMDID")).toInt();
    }
    return keys;
}

QString labelText(QLabel *label)
{
    return VnText::text(label);
}

/// The takers the schedule windows registered when the program started.
QMap<int, AutoFillTaker> &realTakers()
{
    static QMap<int, AutoFillTaker> takers = [] {
        QMap<int, AutoFillTaker> kept;
        for (const int schedule : {1, 2}) {
            if (const AutoFillTaker *t = AutoFillLinks::taker(schedule)) {
                kept.insert(schedule, *t);
            }
        }
        return kept;
    }();
    return takers;
}

/// The open schedule window as the dialogs see it: what they handed over, in order.
struct FakeTaker
{
    QStringList calls;
    QList<QList<qint32>> given;

    void install(int schedule, qint32 batchKey)
    {
        realTakers();
        AutoFillLinks::setTaker(schedule, {[batchKey] { return batchKey; },
                                           [this](const RecordsetPtr &rs, bool remove) {
                                               calls << (remove ? QStringLiteral("take remove")
                                                                : QStringLiteral("take keep"));
                                               given << keysOf(rs);
                                           },
                                           [this] { calls << QStringLiteral("dataChange"); }});
    }
};

} // namespace

/// The proposal queries, on both databases.
class ScheduleProposalsTest : public QObject
{
    Q_OBJECT

private slots:
    void materialsAndCutOff_data() { TestDatabase::addKindRows(); }
    void materialsAndCutOff();
    void importProposals_data();
    void importProposals();
    void exportProposal_data();
    void exportProposal();
};

void ScheduleProposalsTest::materialsAndCutOff()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Batch batch = savedBatch(box);
    const RecordsetPtr exports = ScheduleProposals::batchExports(batch.key);
    QVERIFY(exports);
    QCOMPARE(keysOf(exports), batch.exports);
    QCOMPARE(ScheduleProposals::cutOffDate(exports), kCutOff);
    // Only the exports' own codes and the norms of the current enterprise and office count.
    const RecordsetPtr materials = ScheduleProposals::batchMaterials(batch.key);
    QVERIFY(materials);
    QStringList codes;
    for (; !materials->eof(); materials->moveNext()) {
        codes << materials->value(0).toString();
    }
    QCOMPARE(codes, (QStringList{QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral("V4")}));
    // Another batch's BK02 and another enterprise's rows are not this batch's.
    const qint32 empty = box.batch(2);
    box.exec(QStringLiteral("UPDATE DDSTKXFIFO SET MA_DV = ? WHERE _DToKhaiMDID = ?"),
             {kOtherEnterprise, batch.exports.first()});
    QCOMPARE(ScheduleProposals::batchExports(empty)->recordCount(), 0);
    QCOMPARE(ScheduleProposals::cutOffDate(ScheduleProposals::batchExports(empty)), QDate());
    QCOMPARE(ScheduleProposals::batchExports(batch.key)->recordCount(), 2);
}

void ScheduleProposalsTest::importProposals_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QVariant>("letter");
    QTest::addColumn<QDateTime>("registered");
    QTest::addColumn<bool>("arrived");
    QTest::addColumn<QString>("office");
    QTest::addColumn<QString>("enterprise");
    QTest::addColumn<QString>("expected"); // "never", "stock" or "none"
    const QDateTime april(QDate(2024, 4, 1), QTime(9, 0));
    const QString v1 = QStringLiteral("V1");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row = [&name](const char *what) { return QByteArray(name.toLatin1() + '/' + what); };
        const QString none = QStringLiteral("none");
        const QString never = QStringLiteral("never");
        QTest::newRow(row("no letter").constData())
            << kind << v1 << nullText() << april << true << QString() << QString() << never;
        QTest::newRow(row("empty letter").constData())
            << kind << v1 << QVariant(QStringLiteral("")) << april << true << QString() << QString() << never;
        QTest::newRow(row("letter L: stock").constData())
            << kind << v1 << QVariant(QStringLiteral("L")) << april << true << QString() << QString()
            << QStringLiteral("stock");
        QTest::newRow(row("letter H").constData())
            << kind << v1 << QVariant(QStringLiteral("H")) << april << true << QString() << QString() << none;
        QTest::newRow(row("cut-off day, last minute").constData())
            << kind << v1 << nullText() << QDateTime(kCutOff, QTime(23, 59)) << true << QString() << QString()
            << never;
        QTest::newRow(row("day after the cut-off").constData())
            << kind << v1 << nullText() << QDateTime(kCutOff.addDays(1), QTime(0, 0)) << true << QString()
            << QString() << none;
        QTest::newRow(row("without actual date").constData())
            << kind << v1 << nullText() << april << false << QString() << QString() << none;
        QTest::newRow(row("other office").constData())
            << kind << v1 << nullText() << april << true << kOtherOffice << QString() << none;
        QTest::newRow(row("other enterprise").constData())
            << kind << v1 << nullText() << april << true << QString() << kOtherEnterprise << none;
        QTest::newRow(row("export marked N").constData())
            << kind << QStringLiteral("V4") << nullText() << april << true << QString() << QString() << never;
        QTest::newRow(row("through the norm").constData())
            << kind << QStringLiteral("V2") << QVariant(QStringLiteral("L")) << april << true << QString()
            << QString() << QStringLiteral("stock");
        QTest::newRow(row("norm of another office").constData())
            << kind << QStringLiteral("V3") << nullText() << april << true << QString() << QString() << none;
        QTest::newRow(row("norm of another enterprise").constData())
            << kind << QStringLiteral("V6") << nullText() << april << true << QString() << QString() << none;
        QTest::newRow(row("product code itself").constData())
            << kind << QStringLiteral("SP1") << nullText() << april << true << QString() << QString() << none;
        QTest::newRow(row("export outside the batch").constData())
            << kind << QStringLiteral("V5") << nullText() << april << true << QString() << QString() << none;
        // "A+B": a line of A, then one of B; any line of a material counts, whichever comes first.
        QTest::newRow(row("material on the second line").constData())
            << kind << QStringLiteral("V5+V1") << nullText() << april << true << QString() << QString()
            << never;
        QTest::newRow(row("material on the first line").constData())
            << kind << QStringLiteral("V1+V5") << nullText() << april << true << QString() << QString()
            << never;
    }
}

void ScheduleProposalsTest::importProposals()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, code);
    QFETCH(QVariant, letter);
    QFETCH(QDateTime, registered);
    QFETCH(bool, arrived);
    QFETCH(QString, office);
    QFETCH(QString, enterprise);
    QFETCH(QString, expected);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Batch batch = savedBatch(box);
    const QStringList codes = code.split(QLatin1Char('+'));
    const qint32 key = importOf(box, 10, codes.first(), letter, registered, arrived, office, enterprise);
    // A second goods line of the same material does not repeat the declaration.
    box.goods(key, codes.last());
    const QDate cutOff = ScheduleProposals::cutOffDate(ScheduleProposals::batchExports(batch.key));
    const RecordsetPtr never = ScheduleProposals::importsNeverSettled(batch.key, cutOff);
    const RecordsetPtr stock = ScheduleProposals::importsWithStock(batch.key, cutOff);
    QVERIFY(never && stock);
    QCOMPARE(keysOf(never), expected == QLatin1String("never") ? QList<qint32>{key} : QList<qint32>{});
    QCOMPARE(keysOf(stock), expected == QLatin1String("stock") ? QList<qint32>{key} : QList<qint32>{});
    QVERIFY(dialogs.shown().isEmpty());
}

void ScheduleProposalsTest::exportProposal_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QVariant>("letter");
    QTest::addColumn<bool>("exported");
    QTest::addColumn<QString>("office");
    QTest::addColumn<QString>("enterprise");
    QTest::addColumn<bool>("proposed");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row = [&name](const char *what) { return QByteArray(name.toLatin1() + '/' + what); };
        QTest::newRow(row("no letter").constData())
            << kind << nullText() << true << QString() << QString() << true;
        QTest::newRow(row("empty letter").constData())
            << kind << QVariant(QStringLiteral("")) << true << QString() << QString() << true;
        QTest::newRow(row("letter L").constData())
            << kind << QVariant(QStringLiteral("L")) << true << QString() << QString() << false;
        QTest::newRow(row("letter H").constData())
            << kind << QVariant(QStringLiteral("H")) << true << QString() << QString() << false;
        QTest::newRow(row("without actual date").constData())
            << kind << nullText() << false << QString() << QString() << false;
        // The exports of a batch may be of any office of the enterprise.
        QTest::newRow(row("other office").constData())
            << kind << nullText() << true << kOtherOffice << QString() << true;
        QTest::newRow(row("other enterprise").constData())
            << kind << nullText() << true << QString() << kOtherEnterprise << false;
    }
}

void ScheduleProposalsTest::exportProposal()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QVariant, letter);
    QFETCH(bool, exported);
    QFETCH(QString, office);
    QFETCH(QString, enterprise);
    QFETCH(bool, proposed);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    // Two plain ones around the case, registered later and earlier: the proposal runs by date.
    const qint32 later = box.exportDeclaration(1, QDate(2024, 9, 1));
    const qint32 earlier = box.exportDeclaration(2, QDate(2024, 1, 1));
    box.importDeclaration(3);
    const qint32 key = box.declaration({.import = false,
                                        .number = 4,
                                        .registered = QDate(2024, 5, 1),
                                        .goods = exported ? QDate(2024, 5, 2) : QDate(),
                                        .office = office,
                                        .enterprise = enterprise});
    box.exec(QStringLiteral("UPDATE DTOKHAIMD SET THANH_LY = ? WHERE _DToKhaiMDID = ?"), {letter, key});
    const RecordsetPtr proposal = ScheduleProposals::exportProposal();
    QVERIFY(proposal);
    QCOMPARE(keysOf(proposal),
             proposed ? (QList<qint32>{earlier, key, later}) : (QList<qint32>{earlier, later}));
}

/// The two dialogs, over a fake schedule window.
class AutoFillDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void bk01Counts_data() { TestDatabase::addKindRows(); }
    void bk01Counts();
    void bk01Answers_data();
    void bk01Answers();
    void bk01WithoutSavedExports_data() { TestDatabase::addKindRows(); }
    void bk01WithoutSavedExports();
    void failedReadCloses_data();
    void failedReadCloses();
    void bk02Caption_data();
    void bk02Caption();
    void bk02Answers_data();
    void bk02Answers();
};

void AutoFillDialogsTest::cleanup()
{
    // The schedule windows' own takers, as the program registered them, for the tests after these.
    for (const int schedule : {1, 2}) {
        AutoFillLinks::setTaker(schedule, realTakers().value(schedule));
    }
    ScheduleLinks::clearOwners();
    Forms::reset();
    WaitCursor::restore();
}

void AutoFillDialogsTest::bk01Counts()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Batch batch = savedBatch(box);
    importOf(box, 10, QStringLiteral("V1"), nullText());
    importOf(box, 11, QStringLiteral("V2"), QStringLiteral(""));
    importOf(box, 12, QStringLiteral("V4"), QStringLiteral("L"));
    importOf(box, 13, QStringLiteral("V1"), QStringLiteral("H"));
    FakeTaker taker;
    taker.install(1, batch.key);
    QStringList shown;
    dialogs.expectModal(
        [&shown](QWidget *window) {
            auto *form = qobject_cast<frmBK01_Auto *>(window);
            if (form) {
                shown << labelText(form->lblLanTL()) << labelText(form->lblSoTKX())
                      << labelText(form->lblTKN()) << labelText(form->lblTKNTon())
                      << VnText::windowTitle(form);
            }
            return 0;
        },
        QStringLiteral("frmBK01_Auto"));
    // The opener's batch key is not the one read: the open BK01 window's is.
    QVERIFY(AutoFillLinks::open(1, 7, batch.key + 100));
    QCOMPARE(shown, (QStringList{QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("2"),
                                 QStringLiteral("1"), QStringLiteral("Th«ng b¸o")}));
    QVERIFY(taker.calls.isEmpty());
}

void AutoFillDialogsTest::bk01Answers_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<bool>("accept");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::newRow(QByteArray(name.toLatin1() + "/accept").constData()) << kind << true;
        QTest::newRow(QByteArray(name.toLatin1() + "/decline").constData()) << kind << false;
    }
}

void AutoFillDialogsTest::bk01Answers()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(bool, accept);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Batch batch = savedBatch(box);
    const qint32 never = importOf(box, 10, QStringLiteral("V1"), nullText());
    const qint32 stock = importOf(box, 12, QStringLiteral("V4"), QStringLiteral("L"));
    FakeTaker taker;
    taker.install(1, batch.key);
    bool closed = false;
    dialogs.expectModal(
        [accept, &closed](QWidget *window) {
            auto *form = qobject_cast<frmBK01_Auto *>(window);
            if (form) {
                (accept ? form->cmdYes() : form->cmdNo())->click();
                closed = !form->isVisible();
            }
            return 0;
        },
        QStringLiteral("frmBK01_Auto"));
    QVERIFY(AutoFillLinks::open(1, 1, batch.key));
    QVERIFY(closed);
    if (accept) {
        QCOMPARE(taker.calls, (QStringList{QStringLiteral("take remove"), QStringLiteral("take keep"),
                                           QStringLiteral("dataChange")}));
        QCOMPARE(taker.given, (QList<QList<qint32>>{{never}, {stock}}));
        QVERIFY(!WaitCursor::isWaiting());
    } else {
        QVERIFY(taker.calls.isEmpty());
    }
}

void AutoFillDialogsTest::bk01WithoutSavedExports()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    // The exports of another batch, and proposals that would exist: BK01 is still not touched.
    savedBatch(box);
    importOf(box, 10, QStringLiteral("V1"), nullText());
    const qint32 key = box.batch(2);
    FakeTaker taker;
    taker.install(1, key);
    bool closed = false;
    dialogs.expectModal(
        [&closed](QWidget *window) {
            closed = !window->isVisible();
            return 0;
        },
        QStringLiteral("frmBK01_Auto"));
    dialogs.expectMessage(
        QStringLiteral("B¹n cÇn chän danh s¸ch tê khai xuÊt tr\u00adíc khi sö dông tÝnh n¨ng nµy"),
        MsgResult::Ok);
    QVERIFY(AutoFillLinks::open(1, 2, key));
    QVERIFY(closed);
    QVERIFY(taker.calls.isEmpty());
    QCOMPARE(dialogs.shown().last().title, QStringLiteral("Th«ng b¸o"));
}

void AutoFillDialogsTest::failedReadCloses_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("schedule");
    QTest::addColumn<QString>("table");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::newRow(QByteArray(name.toLatin1() + "/BK01").constData())
            << kind << 1 << QStringLiteral("DDSTKXFIFO");
        QTest::newRow(QByteArray(name.toLatin1() + "/BK02").constData())
            << kind << 2 << QStringLiteral("DTOKHAIMD");
    }
}

void AutoFillDialogsTest::failedReadCloses()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, schedule);
    QFETCH(QString, table);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = box.batch(1);
    QVERIFY(box.exec(QStringLiteral("DROP TABLE ") + table));
    FakeTaker taker;
    taker.install(schedule, key);
    bool closed = false;
    dialogs.expectModal(
        [&closed](QWidget *window) {
            closed = !window->isVisible();
            return 0;
        },
        schedule == 1 ? QStringLiteral("frmBK01_Auto") : QStringLiteral("frmBK02_Auto"));
    expectErrorWindow(dialogs);
    dialogs.expectMessage({}, MsgResult::Ok);
    QVERIFY(AutoFillLinks::open(schedule, 1, key));
    QVERIFY(closed);
    QVERIFY(taker.calls.isEmpty());
}

void AutoFillDialogsTest::bk02Caption_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QList<QDate>>("dates");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("count");
    const QString designed = QStringLiteral("Sè l\u00adîng tê khai xuÊt cã thÓ thanh lý lÇn :");
    const QString stem = QStringLiteral("Sè l\u00adîng tê khai xuÊt cã thÓ thanh lý lÇn  (Tõ ngµy ");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row = [&name](const char *what) { return QByteArray(name.toLatin1() + '/' + what); };
        QTest::newRow(row("none").constData()) << kind << QList<QDate>{} << designed << QStringLiteral("0");
        QTest::newRow(row("one").constData())
            << kind << QList<QDate>{QDate(2024, 3, 5)} << stem + QStringLiteral("05/03/2024 ®Õn 05/03/2024):")
            << QStringLiteral("1");
        QTest::newRow(row("three").constData())
            << kind << QList<QDate>{QDate(2024, 11, 20), QDate(2024, 2, 9), QDate(2024, 7, 1)}
            << stem + QStringLiteral("09/02/2024 ®Õn 20/11/2024):") << QStringLiteral("3");
    }
}

void AutoFillDialogsTest::bk02Caption()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QList<QDate>, dates);
    QFETCH(QString, caption);
    QFETCH(QString, count);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    for (int i = 0; i < dates.size(); ++i) {
        box.exportDeclaration(100 + i, dates.at(i));
    }
    FakeTaker taker;
    taker.install(2, box.batch(1));
    QStringList shown;
    const auto look = [&shown](QWidget *window) {
        if (auto *form = qobject_cast<frmBK02_Auto *>(window)) {
            shown << labelText(form->lblSLTKX()) << labelText(form->lblSoTKX())
                  << labelText(form->lblLanTL());
        }
        return 0;
    };
    // A second showing starts from the caption as designed again.
    dialogs.expectModal(look, QStringLiteral("frmBK02_Auto"))
        .expectModal(look, QStringLiteral("frmBK02_Auto"));
    QVERIFY(AutoFillLinks::open(2, 3, 0));
    QVERIFY(AutoFillLinks::open(2, 3, 0));
    QCOMPARE(shown, (QStringList{caption, count, QStringLiteral("3"), caption, count, QStringLiteral("3")}));
    QVERIFY(taker.calls.isEmpty());
}

void AutoFillDialogsTest::bk02Answers_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<bool>("proposal");    // one export to propose
    QTest::addColumn<int>("scheduleRows"); // rows of the open BK02 window's list
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("question"); // 0 none, else the answer given
    QTest::addColumn<bool>("taken");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row = [&name](const char *what) { return QByteArray(name.toLatin1() + '/' + what); };
        QTest::newRow(row("proposal accepted").constData()) << kind << true << 2 << true << 0 << true;
        QTest::newRow(row("proposal declined").constData()) << kind << true << 2 << false << 0 << false;
        QTest::newRow(row("empty proposal, empty schedule").constData())
            << kind << false << 0 << true << 0 << true;
        QTest::newRow(row("empty proposal over rows, Yes").constData())
            << kind << false << 2 << true << int(MsgResult::Yes) << true;
        QTest::newRow(row("empty proposal over rows, No").constData())
            << kind << false << 2 << true << int(MsgResult::No) << false;
    }
}

void AutoFillDialogsTest::bk02Answers()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(bool, proposal);
    QFETCH(int, scheduleRows);
    QFETCH(bool, accept);
    QFETCH(int, question);
    QFETCH(bool, taken);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 batchKey = box.batch(1);
    const qint32 offered = proposal ? box.exportDeclaration(1) : 0;
    // The open window's list: its pending rows, not the saved ones, are what an empty proposal
    // would clear.
    const qint32 listed = box.declaration({.import = false, .number = 2, .settled = QStringLiteral("L")});
    const RecordsetPtr list = Recordset::open(
        box.connection(), QStringLiteral("SELECT * FROM DDSTKXFIFO WHERE _DLanThanhLyID = ?"), {batchKey});
    for (int i = 0; i < scheduleRows; ++i) {
        list->addNew({QStringLiteral("_DLanThanhLyID"), QStringLiteral("_DToKhaiMDID")},
                     {batchKey, listed + i});
    }
    ScheduleLinks::setOwner(ScheduleList::BK02Declarations, {[list] { return list->clone(); }, {}});
    FakeTaker taker;
    taker.install(2, batchKey);
    bool closed = false;
    dialogs.expectModal(
        [accept, &closed](QWidget *window) {
            auto *form = qobject_cast<frmBK02_Auto *>(window);
            if (form) {
                (accept ? form->cmdYes() : form->cmdNo())->click();
                closed = !form->isVisible();
            }
            return 0;
        },
        QStringLiteral("frmBK02_Auto"));
    if (question != 0) {
        dialogs.expectMessage(QStringLiteral("Kh«ng cã tê khai xuÊt nµo ®Ó chän tù ®éng"), question);
    }
    QVERIFY(AutoFillLinks::open(2, 1, 0));
    QVERIFY(closed);
    if (taken) {
        QCOMPARE(taker.calls, (QStringList{QStringLiteral("take remove"), QStringLiteral("dataChange")}));
        QCOMPARE(taker.given, (QList<QList<qint32>>{proposal ? QList<qint32>{offered} : QList<qint32>{}}));
    } else {
        QVERIFY(taker.calls.isEmpty());
    }
    if (question != 0) {
        const ScriptedDialogs::Shown asked = dialogs.shown().last();
        QCOMPARE(asked.style, MsgStyle::YesNo | MsgStyle::Question);
        QCOMPARE(asked.title, QStringLiteral("Th«ng b¸o"));
    }
    QVERIFY(!WaitCursor::isWaiting());
}

PARV_TEST(ScheduleProposalsTest)
PARV_TEST(AutoFillDialogsTest)
#include "tst_autofill.moc"
