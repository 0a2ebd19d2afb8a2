#include "../tst_settlementfixture.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/frmViewReport.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "reports/exportprocessing/ThanhLyBC_CX.h"
#include "reports/windows/frmChonBCTL.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/dossier/frmDongHSTL.h"
#include "settlement/dossier/frmThanhly.h"
#include "settlement/dossier/frmXulyTrangThaiThanhLy.h"
#include "shell/MainMenu.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QString kNoBatchNumber = QStringLiteral("B¹n ph¶i nhËp lÇn  thanh lý lµ sè lín h¬n 0");
const QString kNoBatch = QStringLiteral("LÇn thanh lý nµy kh«ng cã");
const QString kNotRun = QStringLiteral("Ch\u00ada ch¹y thanh lý");
const QString kClosed = QStringLiteral("LÇn thanh lý nµy ®· ®ãng");
const QString kQuestion = QStringLiteral("B¹n cã ch¾c ch¾n ®ãng thanh lý nµy kh«ng?");
const QString kDone = QStringLiteral("§ãng hå s¬ thanh lý thµnh c«ng");
const QString kNotAvailable = QStringLiteral("Chøc n¨ng nµy ch\u00ada cã trong phiªn b¶n nµy");

template<typename Form>
Form *openWindow(const char *name)
{
    auto *w = qobject_cast<Form *>(WindowCatalog::create(QString::fromLatin1(name)));
    if (w) {
        w->showForm();
    }
    return w;
}

/// A dossier of another office and of another enterprise, both numbered 3 and run.
void strangers(SettlementSandbox &box)
{
    box.exec(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI) VALUES (?, ?, 3, 1)"),
             {QString::fromLatin1(SettlementSandbox::kEnterprise), QStringLiteral("C01B")});
    box.exec(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI) VALUES (?, ?, 3, 1)"),
             {QStringLiteral("0300300300"), QString::fromLatin1(SettlementSandbox::kOffice)});
}

} // namespace

// The stand-alone closing window: the dossier named by its number, judged by its first-engine
// state, closed through the dossier's own closing.
class ClosingWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void closes_data() { TestDatabase::addKindRows(); }
    void closes();
    void refused_data();
    void refused();
    void failedCloseKeepsTheWindow_data() { TestDatabase::addKindRows(); }
    void failedCloseKeepsTheWindow();
};

void ClosingWindowTest::closes()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    Global::state().TenHQ = QStringLiteral("Chi côc mÉu");
    strangers(box);
    box.batch(3, 1);
    auto *w = openWindow<frmDongHSTL>("frmDongHSTL");
    QVERIFY(w);
    QCOMPARE(w->txtMa_HQ()->text(), QString::fromLatin1(SettlementSandbox::kOffice));
    QCOMPARE(VnText::text(w->txtTenHQ()), QStringLiteral("Chi côc mÉu"));
    w->txtLAN_TL()->setText(QStringLiteral("3"));
    w->txtSoHSTLNew()->setText(QStringLiteral("25"));
    w->txtSoQDTLNew()->setText(QStringLiteral("QD/25"));
    w->txtNgayKTTLNew()->setDate(QDate(2024, 12, 31));
    w->txtNgayQDTLNew()->setDate(QDate(2025, 1, 10));

    ScriptedDialogs dialogs;
    dialogs.expectMessage(kQuestion, MsgResult::Yes);
    dialogs.expectMessage(kDone, MsgResult::Ok);
    w->cmDDongHSTL()->click();
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(!w->isVisible());
    const QString own = QStringLiteral("MA_DV = ? AND MA_HQ = ?");
    const QVariantList ownParams{QString::fromLatin1(SettlementSandbox::kEnterprise),
                                 QString::fromLatin1(SettlementSandbox::kOffice)};
    QCOMPARE(box.rows(QStringLiteral("DLANTHANHLY"), QStringLiteral("LAN_TL, TRANG_THAI, SO_HS_TL, SO_QDTL"),
                      own, ownParams),
             QStringLiteral("3|401|25|QD/25"));
    QCOMPARE(box.scalar(QStringLiteral("SELECT NGAY_KT_TL FROM DLANTHANHLY WHERE TRANG_THAI = 401")).toDate(),
             QDate(2024, 12, 31));
    QCOMPARE(box.scalar(QStringLiteral("SELECT NGAY_QDTL FROM DLANTHANHLY WHERE TRANG_THAI = 401")).toDate(),
             QDate(2025, 1, 10));
    // The other office's and the other enterprise's dossiers 3 are still open.
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DLANTHANHLY WHERE TRANG_THAI = 1")).toInt(), 2);

    // Opened again: a new close, and the same dossier is closed already.
    w->showForm();
    QVERIFY(w->txtLAN_TL()->text().isEmpty());
    QVERIFY(w->txtSoHSTLNew()->text().isEmpty());
    QVERIFY(w->txtNgayKTTLNew()->isEmpty());
    w->txtLAN_TL()->setText(QStringLiteral("3"));
    dialogs.expectMessage(kClosed, MsgResult::Ok);
    QVERIFY(!w->isTTDongTLValid());
    QCOMPARE(dialogs.pending(), 0);
}

void ClosingWindowTest::refused_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("batch");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("decision");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QDate>("decided");
    QTest::addColumn<QString>("message"); // empty: the question, answered No
    QTest::addColumn<QString>("focus");
    const QDate day(2024, 12, 31);
    const QString numberMessage = QStringLiteral("B¹n ph¶i nhËp sè hå s¬ thanh lý lµ sè lín h¬n 0");
    const QString lan = QStringLiteral("txtLAN_TL");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::addRow("%s %s", qPrintable(name), what) << kind;
        };
        const QString qd = QStringLiteral("QD");
        row("batch 0") << QStringLiteral("0") << QStringLiteral("5") << qd << day << day << kNoBatchNumber
                       << lan;
        row("batch -2") << QStringLiteral("-2") << QStringLiteral("5") << qd << day << day << kNoBatchNumber
                        << lan;
        row("batch in letters") << QStringLiteral("ba") << QStringLiteral("5") << qd << day << day
                                << kNoBatchNumber << lan;
        row("no such batch") << QStringLiteral("9") << QStringLiteral("5") << qd << day << day << kNoBatch
                             << lan;
        row("batch of another office only")
            << QStringLiteral("3") << QStringLiteral("5") << qd << day << day << kNoBatch << lan;
        row("schedules being entered")
            << QStringLiteral("4") << QStringLiteral("5") << qd << day << day << kNotRun << lan;
        row("run by the second engine only")
            << QStringLiteral("6") << QStringLiteral("5") << qd << day << day << kNotRun << lan;
        row("closed") << QStringLiteral("5") << QStringLiteral("5") << qd << day << day << kClosed << lan;
        row("dossier number 0") << QStringLiteral("7") << QStringLiteral("0") << qd << day << day
                                << numberMessage << QStringLiteral("txtSoHSTLNew");
        row("dossier number 12a") << QStringLiteral("7") << QStringLiteral("12a") << qd << day << day
                                  << numberMessage << QStringLiteral("txtSoHSTLNew");
        // Blanks are no decision number: the dossier window refuses them alike.
        row("decision of blanks") << QStringLiteral("7") << QStringLiteral("5") << QStringLiteral("   ")
                                  << day << day
                                  << QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng sè quyÕt ®Þnh thanh lý")
                                  << QStringLiteral("txtSoQDTLNew");
        row("both dates empty") << QStringLiteral("7") << QStringLiteral("5") << qd << QDate() << QDate()
                                << QStringLiteral("B¹n ph¶i nhËp ngµy kÕt thóc thanh lý theo d¹ng:dd/mm/yyy")
                                << QStringLiteral("txtNgayKTTLNew");
        row("no decision date") << QStringLiteral("7") << QStringLiteral("5") << qd << day << QDate()
                                << QStringLiteral(
                                       "B¹n ph¶i nhËp ngµy quyÕt ®Þnh thanh lý theo d¹ng:dd/mm/yyy")
                                << QStringLiteral("txtNgayQDTLNew");
        row("answered No") << QStringLiteral("7") << QStringLiteral("5") << qd << day << day << QString()
                           << QString();
    }
}

void ClosingWindowTest::refused()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, batch);
    QFETCH(QString, number);
    QFETCH(QString, decision);
    QFETCH(QDate, end);
    QFETCH(QDate, decided);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    strangers(box);
    box.batch(4, 0);
    box.batch(5, 401);
    box.batch(6, 1, QStringLiteral("V2"));
    box.batch(7, 1);
    const QString before
        = box.rows(QStringLiteral("DLANTHANHLY"), QStringLiteral("MA_DV, MA_HQ, LAN_TL, TRANG_THAI, "
                                                                 "TRANG_THAI_V2, SO_HS_TL"));
    auto *w = openWindow<frmDongHSTL>("frmDongHSTL");
    w->txtLAN_TL()->setText(batch);
    w->txtSoHSTLNew()->setText(number);
    w->txtSoQDTLNew()->setText(decision);
    w->txtNgayKTTLNew()->setDate(end);
    w->txtNgayQDTLNew()->setDate(decided);

    ScriptedDialogs dialogs;
    if (message.isEmpty()) {
        dialogs.expectMessage(kQuestion, MsgResult::No);
    } else {
        dialogs.expectMessage(message, MsgResult::Ok);
    }
    w->cmDDongHSTL()->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(dialogs.messages().size(), 1);
    if (!message.isEmpty()) {
        QCOMPARE(dialogs.shown().constFirst().title, QStringLiteral("Thèng b¸o"));
        QVERIFY(w->focusWidget());
        QCOMPARE(w->focusWidget()->objectName(), focus);
    }
    // Nothing written, and the window keeps what was typed.
    QCOMPARE(box.rows(QStringLiteral("DLANTHANHLY"),
                      QStringLiteral("MA_DV, MA_HQ, LAN_TL, TRANG_THAI, TRANG_THAI_V2, SO_HS_TL")),
             before);
    QVERIFY(w->isVisible());
    QCOMPARE(w->txtLAN_TL()->text(), batch);
}

// A failing closing procedure is reported, and no success follows.
void ClosingWindowTest::failedCloseKeepsTheWindow()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    box.batch(3, 1);
    QVERIFY(box.exec(QStringLiteral("ALTER TABLE DLANTHANHLY RENAME COLUMN SO_QDTL TO SoQDGone")));
    auto *w = openWindow<frmDongHSTL>("frmDongHSTL");
    w->txtLAN_TL()->setText(QStringLiteral("3"));
    w->txtSoHSTLNew()->setText(QStringLiteral("25"));
    w->txtSoQDTLNew()->setText(QStringLiteral("QD/25"));
    w->txtNgayKTTLNew()->setDate(QDate(2024, 12, 31));
    w->txtNgayQDTLNew()->setDate(QDate(2025, 1, 10));
    ScriptedDialogs dialogs;
    dialogs.expectMessage(kQuestion, MsgResult::Yes);
    QString shownText;
    expectErrorWindow(dialogs, &shownText);
    w->cmDDongHSTL()->click();
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(!dialogs.messages().contains(kDone));
    QVERIFY2(shownText.contains(QStringLiteral("DongThanhLy()")), qPrintable(shownText));
    QVERIFY(w->isVisible());
    QCOMPARE(box.scalar(QStringLiteral("SELECT TRANG_THAI FROM DLANTHANHLY")).toInt(), 1);
}

// The support tool that empties the first engine's correction flags, behind the typed sentence.
class StateResetTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void actions_data();
    void actions();
    void refused_data();
    void refused();
    void sentenceIsASetting();
    void failedUpdateSaysNoDone_data() { TestDatabase::addKindRows(); }
    void failedUpdateSaysNoDone();
};

namespace {

const QString kSentence = QStringLiteral("P«f lphd grxf phdk gazm myGp ryal x¨jl opv");
const QString kColumns
    = QStringLiteral("MA_DV, MA_HQ, LAN_TL, TRANG_THAI, _TRANG_THAI_BAK, _ISSUATL, TRANG_THAI_V2, "
                     "TRANG_THAI_BAK_V2, ISSUATL_V2");

/// A correction of dossier 2 stopped half way: 1 and 2 of the office, 2 and 3 flagged and undone,
/// both engines' columns set; and a flagged dossier of another office.
void interruptedCorrection(SettlementSandbox &box)
{
    const QString sql = QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI, "
                                       "_TRANG_THAI_BAK, _ISSUATL, TRANG_THAI_V2, "
                                       "TRANG_THAI_BAK_V2, ISSUATL_V2) VALUES (?, ?, ?, ?, ?, ?, 1, 1, 2)");
    const QVariant none(QMetaType::fromType<int>());
    const QString dv = QString::fromLatin1(SettlementSandbox::kEnterprise);
    const QString hq = QString::fromLatin1(SettlementSandbox::kOffice);
    box.exec(sql, {dv, hq, 1, 1, none, none});
    box.exec(sql, {dv, hq, 2, 0, 1, 1});
    box.exec(sql, {dv, hq, 3, 0, 401, 2});
    box.exec(sql, {dv, QStringLiteral("C01B"), 1, 0, 1, 1});
}

frmXulyTrangThaiThanhLy *openReset()
{
    return openWindow<frmXulyTrangThaiThanhLy>("frmXulyTrangThaiThanhLy");
}

} // namespace

void StateResetTest::actions_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QString>("after");
    // The other office's row and the second engine's columns stay as they were.
    const QString other = QStringLiteral("0100100100|C01B|1|0|1|1|1|1|2\n");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s restore", qPrintable(name))
            << kind << true
            << other
                   + QStringLiteral("0100100100|C34C|1|1|NULL|NULL|1|1|2\n0100100100|C34C|2|1|1|NULL|1|1|2\n"
                                    "0100100100|C34C|3|401|401|NULL|1|1|2");
        QTest::addRow("%s flags only", qPrintable(name))
            << kind << false
            << other
                   + QStringLiteral("0100100100|C34C|1|1|NULL|NULL|1|1|2\n0100100100|C34C|2|0|1|NULL|1|1|2\n"
                                    "0100100100|C34C|3|0|401|NULL|1|1|2");
    }
}

void StateResetTest::actions()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(bool, restore);
    QFETCH(QString, after);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    Global::state().gsUserName = QStringLiteral("admin");
    interruptedCorrection(box);
    frmXulyTrangThaiThanhLy *w = openReset();
    QVERIFY(w);
    QCOMPARE(VnText::text(w->Label4()), QStringLiteral("(admin)"));
    QVERIFY(VnText::text(w->Label2()).contains(QStringLiteral("\"") + kSentence + QStringLiteral("\"")));
    (restore ? w->Option1() : w->Option2())->click();
    w->txtXacNhanSua()->setText(VnText::toScreen(kSentence));
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("§· thùc hiÖn xong"), MsgResult::Ok);
    w->cmdThucHien()->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(box.rows(QStringLiteral("DLANTHANHLY"), kColumns), after);
    // Reset for the next action: a new choice and the sentence again.
    QVERIFY(!w->Option1()->isChecked() && !w->Option2()->isChecked());
    QVERIFY(w->txtXacNhanSua()->text().isEmpty());
    dialogs.expectMessage(QStringLiteral("B¹n ch\u00ada chän chøc n¨ng"), MsgResult::Ok);
    w->cmdThucHien()->click();
    QCOMPARE(dialogs.pending(), 0);
}

void StateResetTest::refused_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("option");    // 0 none, 1, 2
    QTest::addColumn<QString>("typed"); // TCVN3
    QTest::addColumn<QString>("message");
    const QString wrong = QStringLiteral("B¹n ch\u00ada nhËp ®óng th«ng tin x¸c nhËn");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::addRow("%s %s", qPrintable(name), what) << kind;
        };
        row("no option, right sentence") << 0 << kSentence << QStringLiteral("B¹n ch\u00ada chän chøc n¨ng");
        row("trailing blank") << 1 << kSentence + QLatin1Char(' ') << wrong;
        row("capitals") << 2 << kSentence.toUpper() << wrong;
        row("without marks") << 1 << QStringLiteral("Pof lphd grxf phdk gazm myGp ryal xajl opv") << wrong;
        row("nothing typed") << 2 << QString() << wrong;
    }
}

void StateResetTest::refused()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, option);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    interruptedCorrection(box);
    const QString before = box.rows(QStringLiteral("DLANTHANHLY"), kColumns);
    frmXulyTrangThaiThanhLy *w = openReset();
    if (option == 1) {
        w->Option1()->click();
    } else if (option == 2) {
        w->Option2()->click();
    }
    w->txtXacNhanSua()->setText(VnText::toScreen(typed));
    ScriptedDialogs dialogs;
    dialogs.expectMessage(message, MsgResult::Ok);
    w->cmdThucHien()->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(box.rows(QStringLiteral("DLANTHANHLY"), kColumns), before);
    // The form keeps its content.
    QCOMPARE(VnText::text(w->txtXacNhanSua()), typed);
    QCOMPARE(w->Option1()->isChecked(), option == 1);
    if (option != 0) {
        QCOMPARE(w->focusWidget(), w->txtXacNhanSua());
    }
}

// Another sentence set for the machine replaces the built-in one, here and on the label.
void StateResetTest::sentenceIsASetting()
{
    Sandbox box;
    const QString own = QStringLiteral("xac nhan rieng");
    SaveSettingHKLM(CommonSettings::appKey(), QStringLiteral("ThanhLy"),
                    QStringLiteral("CauXacNhanTrangThaiTL"), own);
    QCOMPARE(frmXulyTrangThaiThanhLy::confirmationSentence(), own);
    frmXulyTrangThaiThanhLy *w = openReset();
    QVERIFY(VnText::text(w->Label2()).contains(own));
}

void StateResetTest::failedUpdateSaysNoDone()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    interruptedCorrection(box);
    QVERIFY(box.exec(QStringLiteral("ALTER TABLE DLANTHANHLY RENAME COLUMN _ISSUATL TO IssuaGone")));
    frmXulyTrangThaiThanhLy *w = openReset();
    w->Option1()->click();
    w->txtXacNhanSua()->setText(VnText::toScreen(kSentence));
    ScriptedDialogs dialogs;
    expectErrorWindow(dialogs);
    w->cmdThucHien()->click();
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(!dialogs.messages().contains(QStringLiteral("§· thùc hiÖn xong")));
    QCOMPARE(box.scalar(QStringLiteral("SELECT TRANG_THAI FROM DLANTHANHLY WHERE LAN_TL = 3 AND MA_HQ = ?"),
                        {QString::fromLatin1(SettlementSandbox::kOffice)})
                 .toInt(),
             0);
    // Nothing was reset: the choice and the sentence are still there.
    QVERIFY(w->Option1()->isChecked());
    QCOMPARE(VnText::text(w->txtXacNhanSua()), kSentence);
}

// The report chooser of the seventeen report entries.
class ReportChooserTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void batchChecks_data();
    void batchChecks();
    void fixedReportFromTheMenu_data() { TestDatabase::addKindRows(); }
    void fixedReportFromTheMenu();
    void windowsByName_data();
    void windowsByName();
    void reportFailureNamesTheChooser_data() { TestDatabase::addKindRows(); }
    void reportFailureNamesTheChooser();
};

void ReportChooserTest::batchChecks_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: accepted
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::addRow("%s %s", qPrintable(name), what) << kind;
        };
        row("0") << QStringLiteral("0") << kNoBatchNumber;
        row("-3") << QStringLiteral("-3") << kNoBatchNumber;
        row("abc") << QStringLiteral("abc") << kNoBatchNumber;
        row("nothing") << QString() << kNoBatchNumber;
        row("no such batch") << QStringLiteral("9") << kNoBatch;
        row("another office's and enterprise's batch") << QStringLiteral("3") << kNoBatch;
        row("schedules being entered") << QStringLiteral("4") << kNotRun;
        row("state 400") << QStringLiteral("5") << kNotRun;
        row("run by the second engine only") << QStringLiteral("6") << kNotRun;
        row("run") << QStringLiteral("7") << QString();
        row("closed") << QStringLiteral("8") << QString();
    }
}

void ReportChooserTest::batchChecks()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    strangers(box);
    box.batch(4, 0);
    box.batch(5, 400);
    box.batch(6, 1, QStringLiteral("V2"));
    const qint32 run = box.batch(7, 1);
    const qint32 closed = box.batch(8, 401);
    auto *w = openWindow<frmChonBCTL>("frmChonBCTL");
    QVERIFY(w);
    w->txtLAN_TL()->setText(typed);
    ScriptedDialogs dialogs;
    if (!message.isEmpty()) {
        dialogs.expectMessage(message, MsgResult::Ok);
    }
    QCOMPARE(w->isTTDongTLValid(), message.isEmpty());
    QCOMPARE(dialogs.pending(), 0);
    if (message.isEmpty()) {
        QVERIFY(dialogs.messages().isEmpty());
        const bool isClosed = typed == QLatin1String("8");
        QCOMPARE(w->Key_LanThanhLyID, isClosed ? closed : run);
        QCOMPARE(w->Key_LAN_TL, typed.toInt());
        QCOMPARE(w->Key_TrangThaiTL, qint16(isClosed ? 401 : 1));
    } else {
        QCOMPARE(dialogs.shown().constFirst().title, QStringLiteral("Thèng b¸o"));
        QCOMPARE(w->focusWidget(), w->txtLAN_TL());
    }
}

namespace {

ReportPtr shownReport()
{
    frmViewReport *viewer = Forms::existing<frmViewReport>();
    return viewer && viewer->isVisible() ? viewer->crViewer->reportSource() : nullptr;
}

/// Runs a report entry of the menu; `drive` works the chooser while it is shown.
void runEntry(ScriptedDialogs &dialogs, const char *entry, const std::function<void(frmChonBCTL *)> &drive)
{
    const MainMenu::Entry *e = MainMenu::entry(QString::fromLatin1(entry));
    QVERIFY(e);
    QCOMPARE(e->target, QString::fromLatin1(MainMenu::ReportChoice));
    dialogs.expectModal(
        [&drive](QWidget *window) {
            drive(qobject_cast<frmChonBCTL *>(window));
            return 0;
        },
        QStringLiteral("frmChonBCTL"));
    MenuCommands::get(QString::fromLatin1(MainMenu::ReportChoice))({e->name, e->caption, e->args});
}

} // namespace

// An entry's report for the typed dossier; the chooser hides and keeps the number for the next.
void ReportChooserTest::fixedReportFromTheMenu()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    box.batch(7, 1);
    ScriptedDialogs dialogs;
    runEntry(dialogs, "mnuBC05", [](frmChonBCTL *w) {
        QCOMPARE(VnText::text(w->txtMa_HQ()), QString::fromLatin1(SettlementSandbox::kOffice));
        QCOMPARE(w->windowTitle(),
                 VnText::toScreen(QStringLiteral("5.BC t\u00e6ng h\u00eep NPL thanh l\u00fd")));
        QCOMPARE(w->Key_ReportFile, QStringLiteral("BC05.rpt"));
        w->txtLAN_TL()->setText(QStringLiteral(" 7"));
        w->cmdXemBC()->click();
        QVERIFY(!w->isVisible());
    });
    QCOMPARE(dialogs.pending(), 0);
    ReportPtr report = shownReport();
    QVERIFY(report);
    QCOMPARE(report->parameterValue(QStringLiteral("@LANTL")).toInt(), 7);
    QCOMPARE(report->parameterValue(QStringLiteral("SO_HS_TL")).toString(), QStringLiteral("7"));
    QCOMPARE(report->parameterValue(QStringLiteral("@MADV")).toString(),
             QString::fromLatin1(SettlementSandbox::kEnterprise));

    // The next entry finds the window loaded with the number typed before.
    runEntry(dialogs, "mnuBC15", [](frmChonBCTL *w) {
        QCOMPARE(w->txtLAN_TL()->text(), QStringLiteral(" 7"));
        QCOMPARE(w->Key_ReportFile, QStringLiteral("BC15.rpt"));
        w->cmdXemBC()->click();
    });
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(shownReport() != report);
}

void ReportChooserTest::windowsByName_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("keys");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s extended reports", qPrintable(name))
            << kind << QStringLiteral("mnuBCthanhlymorong") << QStringLiteral("frmThanhLyBCMoRong")
            << QStringList{QStringLiteral("Key_LanThanhLyID"), QStringLiteral("Key_LAN_TL"),
                           QStringLiteral("Key_TrangThaiTL")};
        QTest::addRow("%s decision 929", qPrintable(name))
            << kind << QStringLiteral("mnuBCTL929") << QStringLiteral("frmBaoCaoTL_929")
            << QStringList{QStringLiteral("Key_LAN_TL")};
    }
}

// "BCMR" and "BC929" open their windows for the dossier and touch no report; while a window is
// missing the clerk is told the function is not there.
void ReportChooserTest::windowsByName()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, entry);
    QFETCH(QString, window);
    QFETCH(QStringList, keys);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const qint32 key = box.batch(7, 401);
    const QByteArray entryName = entry.toLatin1();
    ScriptedDialogs dialogs;
    const bool registered = WindowCatalog::contains(window);
    if (!registered) {
        runEntry(dialogs, entryName.constData(), [&dialogs](frmChonBCTL *w) {
            w->txtLAN_TL()->setText(QStringLiteral("7"));
            dialogs.expectMessage(kNotAvailable, MsgResult::Ok);
            w->cmdXemBC()->click();
        });
        QCOMPARE(dialogs.pending(), 0);
    }

    // A window of that name gets the dossier's keys and is shown modally.
    QWidget stand;
    WindowCatalog::add(window, [&stand] { return &stand; });
    runEntry(dialogs, entryName.constData(), [&](frmChonBCTL *w) {
        w->txtLAN_TL()->setText(QStringLiteral("7"));
        dialogs.expectModal([](QWidget *) { return 0; }, QString());
        w->cmdXemBC()->click();
        QVERIFY(!w->isVisible());
    });
    QCOMPARE(dialogs.pending(), 0);
    if (!registered) {
        WindowCatalog::remove(window);
    }
    const QVariantMap expected{{QStringLiteral("Key_LanThanhLyID"), key},
                               {QStringLiteral("Key_LAN_TL"), 7},
                               {QStringLiteral("Key_TrangThaiTL"), 401}};
    for (const QString &name : keys) {
        QCOMPARE(stand.property(name.toLatin1().constData()).toInt(), expected.value(name).toInt());
    }
    QVERIFY(!shownReport());
}

// The clerk's path over the synthetic year: the dossier run by the first engine, its two
// export-processing lists, closed from the menu's window, then its report from the chooser.
class ClosingYearTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void runListCloseAndReport_data() { TestDatabase::addKindRows(); }
    void runListCloseAndReport();
};

void ClosingYearTest::runListCloseAndReport()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(11, true)));
    SettlementSandbox box(db);
    SmallYear::logOn();
    box.copyTemplates();
    box.exec(QStringLiteral("DELETE FROM SYSPARA WHERE Code = 'THANH_LY_VER'"));
    carriedStockForFirstEngine(box);
    const qint32 key = box.lastKey("DLANTHANHLY", "_DLanThanhLyID");
    const qint32 number
        = box.scalar(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {key})
              .toInt();
    OpenThanhLyDossier(key);
    ScriptedDialogs dialogs;
    Forms::instance<frmThanhly>()->button(QStringLiteral("cmdChayThanhLy"))->click();
    QCOMPARE(dialogs.messages(), QStringList());
    Forms::reset();

    // Each list has a row per declaration of its schedule.
    for (const auto &[list, schedule] : {std::pair{&ThanhLyBC_CX::InBC_CX_01, "DDSTKNFIFO"},
                                         std::pair{&ThanhLyBC_CX::InBC_CX_02, "DDSTKXFIFO"}}) {
        const int rows = box.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE _DLanThanhLyID = ?")
                                        .arg(QLatin1String(schedule)),
                                    {key})
                             .toInt();
        QVERIFY(rows > 0);
        QVERIFY(list(DossierCommands::currentDossier(number)));
    }
    QCOMPARE(dialogs.openedDocuments().size(), 2);

    auto *w = openWindow<frmDongHSTL>("frmDongHSTL");
    w->txtLAN_TL()->setText(QString::number(number));
    w->txtSoHSTLNew()->setText(QStringLiteral("12"));
    w->txtSoQDTLNew()->setText(QStringLiteral("88/Q§-HQ"));
    w->txtNgayKTTLNew()->setDate(QDate(2025, 1, 31));
    w->txtNgayQDTLNew()->setDate(QDate(2025, 2, 10));
    dialogs.expectMessage(kQuestion, MsgResult::Yes);
    dialogs.expectMessage(kDone, MsgResult::Ok);
    w->cmDDongHSTL()->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(box.rows(QStringLiteral("DLANTHANHLY"), QStringLiteral("TRANG_THAI, SO_HS_TL, SO_QDTL"),
                      QStringLiteral("_DLanThanhLyID = ?"), {key}),
             QStringLiteral("401|12|88/Q§-HQ"));

    // A closed dossier still has its reports.
    dialogs.expectModal(
        [number](QWidget *window) {
            auto *chooser = qobject_cast<frmChonBCTL *>(window);
            chooser->txtLAN_TL()->setText(QString::number(number));
            chooser->cmdXemBC()->click();
            return 0;
        },
        QStringLiteral("frmChonBCTL"));
    MenuCommands::get(QString::fromLatin1(MainMenu::ReportChoice))(
        {QStringLiteral("mnuBC01"), QString(), {QStringLiteral("BC01.rpt")}});
    QCOMPARE(dialogs.pending(), 0);
    frmViewReport *viewer = Forms::existing<frmViewReport>();
    QVERIFY(viewer && viewer->isVisible());
    QVERIFY(viewer->crViewer->reportSource()->render().pageCount() > 0);
}

// A report that cannot be made is reported as the chooser's; the chooser hides as after a report.
void ReportChooserTest::reportFailureNamesTheChooser()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    box.batch(7, 1);
    const QDir reports(AppPaths::folder(AppPaths::Folder::Reports));
    QVERIFY(QDir().mkpath(reports.path()));
    QFile layout(reports.filePath(QStringLiteral("BC03.xml")));
    QVERIFY(layout.open(QIODevice::WriteOnly));
    layout.write("<report>");
    layout.close();
    ScriptedDialogs dialogs;
    QString text;
    runEntry(dialogs, "mnuBC03", [&](frmChonBCTL *w) {
        w->txtLAN_TL()->setText(QStringLiteral("7"));
        expectErrorWindow(dialogs, &text);
        w->cmdXemBC()->click();
        QVERIFY(!w->isVisible());
    });
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY2(text.contains(QStringLiteral("Class:frmChonBCTL\\Sub:BCTL()")), qPrintable(text));
    QVERIFY(!shownReport());
}

PARV_TEST(ClosingWindowTest)
PARV_TEST(ClosingYearTest)
PARV_TEST(StateResetTest)
PARV_TEST(ReportChooserTest)
#include "tst_closingwindows.moc"
