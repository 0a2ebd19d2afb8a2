#include "../tst_settlementfixture.h"
#include "StaleSaves.h"
#include "TestRegistry.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/dossier/frmThanhly.h"
#include "settlement/schedules/frmBK01.h"
#include "shell/MainMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

const QString kSaved = QStringLiteral("§· ghi xong");
const QString kDesignText = QStringLiteral(
    "Ch\u00ada ghi th«ng tin thanh lý:H·y ghi th«ng tin thanh lý vµ thùc hiÖn theo c¸c b\u00adíc 1.2.3.4.5 ");

/// The sandbox with the current office among the displayed ones.
void prepare(SettlementSandbox &box)
{
    box.displayedOffice(QString::fromLatin1(SettlementSandbox::kOffice), QStringLiteral("Chi côc mÉu"));
}

frmThanhly *openNew()
{
    frmThanhly *w = Forms::instance<frmThanhly>();
    w->objForm->Key_LanThanhLyID = 0;
    w->showForm();
    return w;
}

// A control's own enabled flag, whatever its tab or panel shows.
bool on(QWidget *w)
{
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

QString shown(const QWidget *w)
{
    return VnText::text(w);
}

QStringList items(std::initializer_list<const char *> list)
{
    QStringList all;
    for (const char *item : list) {
        all << QLatin1String(item);
    }
    return all;
}

void fillHeader(frmThanhly *w, const QString &number, const QDate &start)
{
    w->txtLAN_TL()->setText(number);
    w->txtNGAY_BD_TL()->setDate(start);
}

/// Dossier 3 being entered, begun on 1 January 2024, shown in its window; `key` its key.
frmThanhly *openEntering(SettlementSandbox &box, qint32 &key)
{
    prepare(box);
    key = box.batch(3);
    box.startDate(key, QDate(2024, 1, 1));
    OpenThanhLyDossier(key);
    return Forms::instance<frmThanhly>();
}

} // namespace

/// Saving a dossier's header: the new row with its schedule list, the refusal while another
/// dossier is open, the checks in their order, the rewrite of a stored header.
class DossierSaveTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void saveNew_data() { TestDatabase::addKindRows(); }
    void saveNew();
    void openDossierRefuses_data();
    void openDossierRefuses();
    void validation_data();
    void validation();
    void insertProcedureHoldsTheRule_data() { TestDatabase::addKindRows(); }
    void insertProcedureHoldsTheRule();
    void update_data() { TestDatabase::addKindRows(); }
    void update();
    void otherWorkstation_data();
    void otherWorkstation();
};

void DossierSaveTest::saveNew()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    prepare(box);
    for (int n = 1; n <= 3; ++n) {
        box.batch(n, 401);
    }
    frmThanhly *w = openNew();
    QCOMPARE(w->txtLAN_TL()->text(), QStringLiteral("4"));
    QCOMPARE(w->txtMa_HQ()->text(), QString::fromLatin1(SettlementSandbox::kOffice));
    QCOMPARE(shown(w->LabTrangThaiTL()), kDesignText);
    QVERIFY(!on(w->SSTabThanhLy()));
    QVERIFY(!on(w->button(QStringLiteral("cmdXoa"))));
    QVERIFY(on(w->button(QStringLiteral("cmdGhiThongTinHoSoTL"))));
    QVERIFY(w->windowTitle().endsWith(VnText::toScreen(QStringLiteral(" (Phiªn b¶n 1)"))));

    // The number typed is the number saved; the year is the start date's.
    fillHeader(w, QStringLiteral("7"), QDate(2024, 2, 1));
    w->txtNAM_TL()->setText(QStringLiteral("1999"));
    ScriptedDialogs dialogs;
    dialogs.expectMessage(kSaved, MsgResult::Ok);
    w->button(QStringLiteral("cmdGhiThongTinHoSoTL"))->click();
    QCOMPARE(dialogs.pending(), 0);

    const qint32 key = w->objForm->Key_LanThanhLyID;
    QVERIFY(key > 0);
    QCOMPARE(w->objForm->LAN_TL, 7);
    QCOMPARE(box.rows(QStringLiteral("DLANTHANHLY"),
                      QStringLiteral("LAN_TL, MA_HQ, NAM_TL, TRANG_THAI, _TrangThai, NGAY_BD_TL"),
                      QStringLiteral("_DLanThanhLyID = ?"), {key})
                 .section(QLatin1Char('|'), 0, 4),
             QStringLiteral("7|C34C|2024|0|0"));
    QCOMPARE(
        box.scalar(QStringLiteral("SELECT COUNT(*) FROM KBTL WHERE _DLanThanhLyID = ? AND TrangThai = 0"),
                   {key})
            .toInt(),
        9);
    QCOMPARE(w->grdBangKeKB()->model()->rowCount(), 9);
    QCOMPARE(w->grdBangKeKB()->model()->index(2, 2).data().toString(),
             VnText::toScreen(QStringLiteral("B¶ng kª NPL ch\u00ada thanh lý")));
    // The saved state: step 1, run offered, work tabs open, save off.
    QCOMPARE(shown(w->LabTrangThaiTL()), QStringLiteral("B\u00adíc 1: §ang nhËp b¶ng kª."));
    QVERIFY(on(w->SSTabThanhLy()));
    QVERIFY(!on(w->button(QStringLiteral("cmdGhiThongTinHoSoTL"))));
    QVERIFY(on(w->button(QStringLiteral("cmdChayThanhLy"))));
    QVERIFY(!on(w->button(QStringLiteral("cmdXoaKQCHayTL"))));
    QVERIFY(!on(w->button(QStringLiteral("cmDDongHSTL"))));
    QVERIFY(!on(w->SSTabKieuBC()));
    QCOMPARE(w->LabPer()->text(), QStringLiteral("0%"));

    // The next new dossier follows the largest number.
    w->close();
    frmThanhly *again = openNew();
    QCOMPARE(again->txtLAN_TL()->text(), QStringLiteral("8"));
}

void DossierSaveTest::openDossierRefuses_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("refused");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&](const char *what) -> QTestData & { return QTest::addRow("%s %s", qPrintable(name), what); };
        row("engine 1 run") << kind << 1 << QString() << true;
        row("engine 1 entering") << kind << 0 << QString() << true;
        row("engine 1 closed") << kind << 401 << QString() << false;
        row("engine 2 run") << kind << 1 << QStringLiteral("V2") << true;
        row("engine 2 closed") << kind << 401 << QStringLiteral("V2") << false;
    }
}

void DossierSaveTest::openDossierRefuses()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, state);
    QFETCH(QString, version);
    QFETCH(bool, refused);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    prepare(box);
    box.batch(3, state, version);
    frmThanhly *w = openNew();
    fillHeader(w, QStringLiteral("4"), QDate(2024, 5, 1));
    ScriptedDialogs dialogs;
    dialogs.expectMessage(refused ? QStringLiteral("LÇn thanh lý:3 ch\u00ada ®ãng") + QChar(13)
                                        + QStringLiteral("Kh«ng thÓ më hå s¬ thanh lý míi")
                                  : kSaved,
                          MsgResult::Ok);
    w->button(QStringLiteral("cmdGhiThongTinHoSoTL"))->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DLANTHANHLY")).toInt(), refused ? 1 : 2);
    QCOMPARE(w->objForm->Key_LanThanhLyID > 0, !refused);
    if (refused) {
        QCOMPARE(dialogs.shown().first().title, QStringLiteral("Thèng b¸o"));
    }
}

void DossierSaveTest::validation_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("office");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&](const char *what) -> QTestData & { return QTest::addRow("%s %s", qPrintable(name), what); };
        const QString numberMessage = QStringLiteral("B¹n ph¶i nhËp ®óng sè lÇn khai b¸o");
        row("letters in the number") << kind << QStringLiteral("abc") << QStringLiteral("C34C")
                                     << QDate(2024, 1, 1) << numberMessage << QStringLiteral("txtLAN_TL");
        row("number checked before office") << kind << QStringLiteral("x") << QString() << QDate()
                                            << numberMessage << QStringLiteral("txtLAN_TL");
        row("empty office") << kind << QStringLiteral("4") << QStringLiteral("  ") << QDate(2024, 1, 1)
                            << QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng m· h¶i quan")
                            << QStringLiteral("txtMa_HQ");
        row("no start date") << kind << QStringLiteral("4") << QStringLiteral("C34C") << QDate()
                             << QStringLiteral("B¹n ph¶i nhËp ngµy b¾t ®Çu thanh lý theo d¹ng:dd/mm/yyy")
                             << QStringLiteral("txtNGAY_BD_TL");
    }
}

void DossierSaveTest::validation()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, number);
    QFETCH(QString, office);
    QFETCH(QDate, start);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    prepare(box);
    frmThanhly *w = openNew();
    w->activateWindow();
    w->txtMa_HQ()->setText(office);
    fillHeader(w, number, start);
    ScriptedDialogs dialogs;
    dialogs.expectMessage(message, MsgResult::Ok);
    w->button(QStringLiteral("cmdGhiThongTinHoSoTL"))->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(dialogs.messages(), QStringList{message});
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DLANTHANHLY")).toInt(), 0);
    QCOMPARE(w->objForm->Key_LanThanhLyID, 0);
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : focus, focus);
}

void DossierSaveTest::insertProcedureHoldsTheRule()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    prepare(box);
    const auto insert = [](int number) {
        const std::unique_ptr<Command> cmd = CreateCommand(QStringLiteral("insert_DLANTHANHLY_1"), true);
        cmd->setValue(QStringLiteral("@MA_DV_1"), QString::fromLatin1(SettlementSandbox::kEnterprise));
        cmd->setValue(QStringLiteral("@LAN_TL_2"), number);
        cmd->setValue(QStringLiteral("@MA_HQ_3"), QString::fromLatin1(SettlementSandbox::kOffice));
        cmd->setValue(QStringLiteral("@NGAY_BD_TL_4"), QDate(2024, 1, 1));
        cmd->setValue(QStringLiteral("@NAM_TL_5"), 2024);
        cmd->setValue(QStringLiteral("@SO_HS_TL_6"), 12);
        cmd->execute();
        return cmd->value(QStringLiteral("@ID")).toInt();
    };
    const qint32 first = insert(1);
    QVERIFY(first > 0);
    QCOMPARE(box.rows(QStringLiteral("DLANTHANHLY"), QStringLiteral("LAN_TL, SO_HS_TL, NAM_TL, TRANG_THAI")),
             QStringLiteral("1|12|2024|0"));
    // A second open dossier is refused by the procedure itself, with nothing left behind.
    try {
        insert(2);
        QFAIL("a second open dossier was inserted");
    } catch (const Error &error) {
        QVERIFY(error.description().startsWith(QStringLiteral("LÇn thanh lý:1 ch\u00ada ®ãng")));
    }
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DLANTHANHLY")).toInt(), 1);
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM KBTL")).toInt(), 9);
    // Closed, it lets the next one in.
    const std::unique_ptr<Command> close = CreateCommand(QStringLiteral("TL_DongThanhLy"), true);
    close->setValue(QStringLiteral("@MADV"), QString::fromLatin1(SettlementSandbox::kEnterprise));
    close->setValue(QStringLiteral("@LANTL"), 1);
    close->setValue(QStringLiteral("@MAHQ"), QString::fromLatin1(SettlementSandbox::kOffice));
    close->setValue(QStringLiteral("@SOHSTL"), QStringLiteral("15"));
    close->setValue(QStringLiteral("@NGAYKT"), QDate(2024, 6, 30));
    close->setValue(QStringLiteral("@SOQD"), QStringLiteral("QD1"));
    close->setValue(QStringLiteral("@NGAYQD"), QDate(2024, 7, 2));
    close->execute();
    QVERIFY(insert(2) > first);
    // Closing a dossier that is not there fails.
    close->setValue(QStringLiteral("@LANTL"), 9);
    QVERIFY_THROWS_EXCEPTION(Error, close->execute());
}

void DossierSaveTest::update()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    qint32 key = 0;
    frmThanhly *w = openEntering(box, key);
    QCOMPARE(w->txtLAN_TL()->text(), QStringLiteral("3"));
    QVERIFY(!on(w->button(QStringLiteral("cmdGhiThongTinHoSoTL"))));
    // An edit of a header in state 0 asks for a save and closes the work tabs.
    w->txtNAM_TL()->setText(QStringLiteral("2023"));
    QVERIFY(on(w->button(QStringLiteral("cmdGhiThongTinHoSoTL"))));
    QVERIFY(!on(w->SSTabThanhLy()));
    QVERIFY(on(w->button(QStringLiteral("cmdXoa"))));
    w->txtSO_HS_TL()->setText(QStringLiteral("55"));
    w->txtNGAY_KT_TL()->setDate(QDate(2024, 6, 30));
    w->txtSO_QDTL()->setText(QStringLiteral("QD-9"));
    w->txtNGAY_QDTL()->setDate(QDate(2024, 7, 15));
    ScriptedDialogs dialogs;
    dialogs.expectMessage(kSaved, MsgResult::Ok);
    w->button(QStringLiteral("cmdGhiThongTinHoSoTL"))->click();
    QCOMPARE(dialogs.pending(), 0);
    const RecordsetPtr row = Recordset::open(
        box.connection(),
        QStringLiteral("SELECT NAM_TL, SO_HS_TL, NGAY_KT_TL, SO_QDTL, NGAY_QDTL, TRANG_THAI FROM DLANTHANHLY "
                       "WHERE _DLanThanhLyID = ?"),
        {key});
    QCOMPARE(row->value(0).toInt(), 2023);
    QCOMPARE(row->value(1).toString(), QStringLiteral("55"));
    QCOMPARE(row->value(2).toDate(), QDate(2024, 6, 30));
    QCOMPARE(row->value(3).toString(), QStringLiteral("QD-9"));
    QCOMPARE(row->value(4).toDate(), QDate(2024, 7, 15));
    QCOMPARE(row->value(5).toInt(), 0);
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM KBTL")).toInt(), 0);
    QVERIFY(on(w->SSTabThanhLy()));
    // A dossier number is recorded: registering it is off, cancelling on (when the members exist).
    QVERIFY(!on(w->button(QStringLiteral("cmDDangKySHS"))));
}

void DossierSaveTest::otherWorkstation_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("other");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const char *other : {"changes", "deletes", "locks"}) {
            QTest::addRow("%s B %s", qPrintable(name), other) << kind << QString::fromLatin1(other);
        }
    }
}

// A second workstation changes, deletes or holds the dossier the window shows: the header's save,
// which writes every field of it, refuses in words instead of storing the window's stale fields
// over it, and keeps what was typed; opened again, it saves.
void DossierSaveTest::otherWorkstation()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, other);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    qint32 key = 0;
    frmThanhly *w = openEntering(box, key);
    const auto stored
        = [&box] { return box.rows(QStringLiteral("DLANTHANHLY"), QStringLiteral("SO_HS_TL, SO_QDTL")); };
    const QString before = stored();
    w->txtSO_HS_TL()->setText(QStringLiteral("55"));

    Connection b;
    QVERIFY2(OtherWorkstation::open(db, b), qPrintable(TestDatabase::errorsOf(b)));
    const auto run = [&b, key](const QString &sql) {
        QVERIFY2(b.execute(sql, {key}), qPrintable(TestDatabase::errorsOf(b)));
    };
    if (other == QLatin1String("changes")) {
        run(QStringLiteral("UPDATE DLANTHANHLY SET SO_QDTL = 'QD-B' WHERE _DLanThanhLyID = ?"));
    } else if (other == QLatin1String("deletes")) {
        run(QStringLiteral("DELETE FROM KBTL WHERE _DLanThanhLyID = ?"));
        run(QStringLiteral("DELETE FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"));
    } else {
        QVERIFY(StaleSaves::waitBriefly(db));
        QVERIFY(b.beginTransaction());
        run(QStringLiteral("UPDATE DLANTHANHLY SET SO_QDTL = SO_QDTL WHERE _DLanThanhLyID = ?"));
    }

    ScriptedDialogs dialogs;
    QString told;
    StaleSaves::expect(dialogs, other, told);
    w->button(QStringLiteral("cmdGhiThongTinHoSoTL"))->click();
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(!dialogs.messages().contains(kSaved));
    if (other == QLatin1String("locks")) {
        QVERIFY2(StaleSaves::tellsTheLock(told, kind), qPrintable(told));
        QVERIFY(b.rollback());
    }
    QCOMPARE(w->txtSO_HS_TL()->text(), QStringLiteral("55"));
    QVERIFY(w->objForm->headerChanged());
    if (other == QLatin1String("deletes")) {
        QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DLANTHANHLY")).toInt(), 0);
        return;
    }
    const bool changed = other == QLatin1String("changes");
    QCOMPARE(stored(), changed ? before.section(QLatin1Char('|'), 0, 0) + QStringLiteral("|QD-B") : before);

    // Opened again, the window shows B's work, and A's change goes in.
    OpenThanhLyDossier(key);
    if (changed) {
        QCOMPARE(w->txtSO_QDTL()->text(), QStringLiteral("QD-B"));
    }
    w->txtSO_HS_TL()->setText(QStringLiteral("55"));
    dialogs.expectMessage(kSaved, MsgResult::Ok);
    w->button(QStringLiteral("cmdGhiThongTinHoSoTL"))->click();
    QCOMPARE(stored(), changed ? QStringLiteral("55|QD-B")
                               : QStringLiteral("55|") + before.section(QLatin1Char('|'), 1));
    // The next save starts from what this one stored.
    w->txtSO_HS_TL()->setText(QStringLiteral("56"));
    dialogs.expectMessage(kSaved, MsgResult::Ok);
    w->button(QStringLiteral("cmdGhiThongTinHoSoTL"))->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(stored().section(QLatin1Char('|'), 0, 0), QStringLiteral("56"));
}

/// The engine version of a dossier: the enterprise's row, and the dossier's own run.
class DossierVersionTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void version_data();
    void version();
};

void DossierVersionTest::version_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QVariant>("enterprise"); ///< ORIMNumber, invalid for no row
    QTest::addColumn<QVariant>("carried");    ///< DNCODE
    QTest::addColumn<int>("dossierState");    ///< -1: a new dossier
    QTest::addColumn<QString>("tlVersion");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("carriedAt");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&](const char *what) -> QTestData & { return QTest::addRow("%s %s", qPrintable(name), what); };
        row("no row") << kind << QVariant() << QVariant() << -1 << QString() << 1 << 0;
        row("engine 2 carried at 12")
            << kind << QVariant(2) << QVariant(QStringLiteral("12")) << -1 << QString() << 2 << 12;
        row("carried 0") << kind << QVariant(2) << QVariant(QStringLiteral("0")) << -1 << QString() << 2 << 0;
        row("carried -3") << kind << QVariant(2) << QVariant(QStringLiteral("-3")) << -1 << QString() << 2
                          << 0;
        row("carried null") << kind << QVariant(2) << QVariant() << -1 << QString() << 2 << 0;
        row("run by engine 1 stays 1")
            << kind << QVariant(2) << QVariant(QStringLiteral("12")) << 1 << QString() << 1 << 12;
        row("closed by engine 1 stays 1") << kind << QVariant(2) << QVariant() << 401 << QString() << 1 << 0;
        row("entering follows the enterprise")
            << kind << QVariant(2) << QVariant() << 0 << QString() << 2 << 0;
        row("run by engine 2 without a row")
            << kind << QVariant() << QVariant() << 1 << QStringLiteral("V2") << 2 << 0;
    }
}

void DossierVersionTest::version()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QVariant, enterprise);
    QFETCH(QVariant, carried);
    QFETCH(int, dossierState);
    QFETCH(QString, tlVersion);
    QFETCH(int, version);
    QFETCH(int, carriedAt);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    prepare(box);
    box.engineVersion(enterprise, carried);
    frmThanhly *w = Forms::instance<frmThanhly>();
    if (dossierState < 0) {
        openNew();
    } else {
        OpenThanhLyDossier(box.batch(10, dossierState, tlVersion));
    }
    QCOMPARE(int(w->objForm->THANH_LY_VER), version);
    QCOMPARE(int(w->objForm->IS_CHTON_VER2), carriedAt);
    QCOMPARE(w->PictureChayTL2()->isHidden(), version == 1);
    // The first engine's run controls do not linger, reachable by keys, under the second one's panel.
    w->SSTabThanhLy()->setCurrentWidget(w->PictureChayTL1()->parentWidget());
    const QList<QWidget *> firstEngine{w->button(QStringLiteral("cmdChayThanhLy")),
                                       w->button(QStringLiteral("cmdXoaKQCHayTL")),
                                       w->button(QStringLiteral("cmdSuaLanTL")),
                                       w->button(QStringLiteral("cmdChayLaiLanTL")),
                                       w->chkDMNho(),
                                       w->chkTinhNPLAM(),
                                       w->chkIsCheXuat()};
    for (QWidget *control : firstEngine) {
        QVERIFY2(!(version == 2 && control->isVisibleTo(w)), qPrintable(control->objectName()));
    }
    QCOMPARE(w->button(QStringLiteral("cmdChayThanhLy"))->isVisible(), version == 1);
    QCOMPARE(w->button(QStringLiteral("cmdChayThanhLyV2"))->isVisible(), version == 2);
    QCOMPARE(w->SSTabKieuBC2()->isHidden(), version == 1);
    QCOMPARE(w->SSTabKieuBC()->isHidden(), version == 2);
    QCOMPARE(w->windowTitle(), VnText::toScreen(frmThanhly::baseCaption()
                                                + (version == 1 ? QStringLiteral(" (Phiªn b¶n 1)")
                                                                : QStringLiteral(" (Phiªn b¶n 2)"))));
}

/// Closing a run dossier and writing its closing data again, under either engine.
class DossierCloseTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void close_data();
    void close();
    void refused_data();
    void refused();
};

void DossierCloseTest::close_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("tlVersion");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s engine 1", qPrintable(name)) << kind << QString();
        QTest::addRow("%s engine 2", qPrintable(name)) << kind << QStringLiteral("V2");
    }
}

void DossierCloseTest::close()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, tlVersion);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    prepare(box);
    const bool second = !tlVersion.isEmpty();
    const qint32 key = box.batch(3, 1, tlVersion);
    OpenThanhLyDossier(key);
    frmThanhly *w = Forms::instance<frmThanhly>();
    QVERIFY(on(w->button(QStringLiteral("cmDDongHSTL"))));
    w->txtSoHSTLNew()->setText(QStringLiteral("25"));
    w->txtSoQDTLNew()->setText(QStringLiteral("QD/25"));
    w->txtNgayKTTLNew()->setDate(QDate(2024, 12, 31));
    w->txtNgayQDTLNew()->setDate(QDate(2025, 1, 10));

    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n ®ãng thanh lý nµy kh«ng?"), MsgResult::Yes);
    dialogs.expectMessage(QStringLiteral("§ãng hå s¬ thanh lý thµnh c«ng"), MsgResult::Ok);
    w->button(QStringLiteral("cmDDongHSTL"))->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(box.rows(QStringLiteral("DLANTHANHLY"),
                      QStringLiteral("TRANG_THAI, TRANG_THAI_V2, SO_HS_TL, SO_QDTL")),
             second ? QStringLiteral("0|401|25|QD/25") : QStringLiteral("401|NULL|25|QD/25"));
    QCOMPARE(box.scalar(QStringLiteral("SELECT NGAY_KT_TL FROM DLANTHANHLY")).toDate(), QDate(2024, 12, 31));
    QCOMPARE(box.scalar(QStringLiteral("SELECT NGAY_QDTL FROM DLANTHANHLY")).toDate(), QDate(2025, 1, 10));
    QCOMPARE(w->txtSO_HS_TL()->text(), QStringLiteral("25"));
    QCOMPARE(w->txtNGAY_KT_TL()->date(), QDate(2024, 12, 31));
    QCOMPARE(w->objForm->Key_TrangThaiTL, qint16(401));
    QCOMPARE(shown(w->LabTrangThaiTL()), QStringLiteral("B\u00adíc 5: §· ®ãng hå s¬ thanh lý"));
    QVERIFY(!on(w->button(QStringLiteral("cmDDongHSTL"))));
    QVERIFY(on(w->button(QStringLiteral("cmDDongHSTLSua"))));

    // Written again: the same columns, still closed.
    w->txtSoQDTLNew()->setText(QStringLiteral("QD/26"));
    dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n söa th«ng tin ®ãng thanh lý nµy kh«ng?"),
                          MsgResult::Yes);
    dialogs.expectMessage(QStringLiteral("Söa ®ãng hå s¬ thanh lý thµnh c«ng"), MsgResult::Ok);
    w->button(QStringLiteral("cmDDongHSTLSua"))->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(box.scalar(QStringLiteral("SELECT SO_QDTL FROM DLANTHANHLY")).toString(),
             QStringLiteral("QD/26"));

    // Closed, it no longer stops the next dossier.
    w->startNew();
    fillHeader(w, QStringLiteral("4"), QDate(2025, 1, 1));
    dialogs.expectMessage(kSaved, MsgResult::Ok);
    w->button(QStringLiteral("cmdGhiThongTinHoSoTL"))->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DLANTHANHLY")).toInt(), 2);
}

void DossierCloseTest::refused_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("decision");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QDate>("decided");
    QTest::addColumn<QString>("message");
    const QString numberMessage = QStringLiteral("B¹n ph¶i nhËp sè hå s¬ thanh lý lµ sè lín h¬n 0");
    const QDate day(2024, 12, 31);
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&](const char *what) -> QTestData & { return QTest::addRow("%s %s", qPrintable(name), what); };
        row("number 0") << kind << QStringLiteral("0") << QStringLiteral("QD") << day << day << numberMessage;
        row("negative number") << kind << QStringLiteral("-2") << QStringLiteral("QD") << day << day
                               << numberMessage;
        row("letters") << kind << QStringLiteral("ab") << QStringLiteral("QD") << day << day << numberMessage;
        row("no decision") << kind << QStringLiteral("5") << QString() << day << day
                           << QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng sè quyÕt ®Þnh thanh lý");
        row("no end date") << kind << QStringLiteral("5") << QStringLiteral("QD") << QDate() << day
                           << QStringLiteral("B¹n ph¶i nhËp ngµy kÕt thóc thanh lý theo d¹ng:dd/mm/yyy");
        row("no decision date") << kind << QStringLiteral("5") << QStringLiteral("QD") << day << QDate()
                                << QStringLiteral(
                                       "B¹n ph¶i nhËp ngµy quyÕt ®Þnh thanh lý theo d¹ng:dd/mm/yyy");
        row("answered No") << kind << QStringLiteral("5") << QStringLiteral("QD") << day << day << QString();
    }
}

void DossierCloseTest::refused()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, number);
    QFETCH(QString, decision);
    QFETCH(QDate, end);
    QFETCH(QDate, decided);
    QFETCH(QString, message);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    prepare(box);
    OpenThanhLyDossier(box.batch(3, 1));
    frmThanhly *w = Forms::instance<frmThanhly>();
    w->txtSoHSTLNew()->setText(number);
    w->txtSoQDTLNew()->setText(decision);
    w->txtNgayKTTLNew()->setDate(end);
    w->txtNgayQDTLNew()->setDate(decided);
    ScriptedDialogs dialogs;
    if (message.isEmpty()) {
        dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n ®ãng thanh lý nµy kh«ng?"), MsgResult::No);
    } else {
        dialogs.expectMessage(message, MsgResult::Ok);
    }
    w->button(QStringLiteral("cmDDongHSTL"))->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(box.rows(QStringLiteral("DLANTHANHLY"), QStringLiteral("TRANG_THAI, SO_HS_TL, SO_QDTL")),
             QStringLiteral("1|NULL|NULL"));
    QCOMPARE(w->objForm->Key_TrangThaiTL, qint16(1));
}

/// The window's look by state, correction state, dossier number and engine.
class DossierStatesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void states_data();
    void states();
    void missingTargetsStayOff_data() { TestDatabase::addKindRows(); }
    void missingTargetsStayOff();
    void hostByEngine_data();
    void hostByEngine();
};

void DossierStatesTest::init()
{
    // The exchange members of the dossier number, as their subsystem registers them.
    for (const char *name : {"DangKySo_HS_TL", "HuySo_HS_TL"}) {
        DossierHooks::set(QLatin1String(name),
                          [](const DossierKey &, const DossierReportOptions &) { return true; });
    }
}

void DossierStatesTest::cleanup()
{
    Forms::reset();
    for (const char *name : {"DangKySo_HS_TL", "HuySo_HS_TL", "InBC929_01"}) {
        DossierHooks::set(QLatin1String(name), {});
    }
}

void DossierStatesTest::states_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("correction");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<QString>("label");
    /// "name:on", "name:off", "name:shown", "name:hidden", "name:locked", "name:open", "name=text"
    QTest::addColumn<QStringList>("expected");
    const QString run = QStringLiteral("B\u00adíc 2: §· ch¹y thanh lý");
    const QString closed = QStringLiteral("B\u00adíc 5: §· ®ãng hå s¬ thanh lý");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&](const char *what) -> QTestData & { return QTest::addRow("%s %s", qPrintable(name), what); };
        row("entering") << kind << 1 << 0 << 0 << QString() << false
                        << QStringLiteral("B\u00adíc 1: §ang nhËp b¶ng kª.")
                        << items({"cmdChayThanhLy:on", "cmdXoaKQCHayTL:off", "cmDDongHSTL:off",
                                  "cmDDongHSTLSua:off", "txtLAN_TL:open", "cmdSuaLanTL:hidden",
                                  "cmdChayLaiLanTL:hidden", "SSTabKieuBC:off", "LabPer=0%",
                                  "prgThucHienTL=0"});
        row("run without a number") << kind << 1 << 1 << 0 << QString() << false << run
                                    << items({"cmDDangKySHS:on", "cmDHuySHS:off", "cmDDongHSTL:on",
                                              "cmdChayThanhLy:off", "cmdXoaKQCHayTL:on", "txtLAN_TL:locked",
                                              "LabPer=100%", "prgThucHienTL=100", "SSTabKieuBC:on",
                                              "cmdBK16:on"});
        row("run with a number") << kind << 1 << 1 << 0 << QStringLiteral("12") << false << run
                                 << items({"cmDDangKySHS:off", "cmDHuySHS:on"});
        row("waiting for customs") << kind << 1 << 1 << 0 << QStringLiteral("12") << true << run
                                   << items({"cmDDangKySHS:off", "cmDHuySHS:off"});
        row("closed") << kind << 1 << 401 << 0 << QStringLiteral("12") << false << closed
                      << items({"cmdChayThanhLy:off", "cmdXoaKQCHayTL:off", "cmDDongHSTL:off", "cmdXoa:off",
                                "cmDDongHSTLSua:on", "cmdSuaLanTL:shown", "cmdChayLaiLanTL:hidden"});
        row("closed, being corrected")
            << kind << 1 << 401 << 1 << QStringLiteral("12") << false << closed
            << items({"cmdChayLaiLanTL:shown", "cmdSuaLanTL:hidden", "cmdChayThanhLy:off", "cmdXoa:off"});
        row("run, correction failed")
            << kind << 1 << 1 << 3 << QString() << false << run
            << items({"cmdChayLaiLanTL:hidden", "cmdChayThanhLy:off", "cmdXoa:off", "cmdXoaKQCHayTL:on"});
        row("other state") << kind << 1 << 7 << 2 << QString() << false << kDesignText
                           << items({"cmDDangKySHS:on", "cmDHuySHS:off", "txtLAN_TL:open",
                                     "cmdChayThanhLy:off", "cmdXoa:off", "cmdChayLaiLanTL:hidden"});
        row("engine 2 run") << kind << 2 << 1 << 0 << QString() << false << run
                            << items({"cmdChayThanhLyV2:off", "cmdXoaKQCHayTLV2:on", "cmDDongHSTL:on",
                                      "txtLAN_TL:locked", "SSTabKieuBC2:on", "prgThucHienTL=0", "LabPer=0",
                                      "cmdChayLaiLanTLV2:hidden"});
        row("engine 2 closed, being corrected")
            << kind << 2 << 401 << 1 << QString() << false << closed
            << items({"cmdChayThanhLyV2:off", "cmdXoaKQCHayTLV2:off", "cmDDongHSTLSua:on",
                      "cmdChayLaiLanTLV2:shown", "cmdSuaLanTLV2:hidden", "cmdXoa:off"});
    }
}

void DossierStatesTest::states()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, version);
    QFETCH(int, state);
    QFETCH(int, correction);
    QFETCH(QString, number);
    QFETCH(bool, waiting);
    QFETCH(QString, label);
    QFETCH(QStringList, expected);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    prepare(box);
    const qint32 key = box.batch(3);
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET KDT_WAITING = ? WHERE _DLanThanhLyID = ?"),
             {waiting ? QStringLiteral("Yes") : QStringLiteral("No"), key});
    frmThanhly *w = openNew();
    clsThanhLyForm &c = w->objForm.get();
    c.Key_LanThanhLyID = key;
    c.THANH_LY_VER = qint16(version);
    w->txtSO_HS_TL()->setText(number);
    c.Key_TrangThaiTL = qint16(state);
    c.Key_TrangThaiSuaTL = qint16(correction);
    if (version == 1) {
        c.SetTTForm();
    } else {
        c.SetTTFormV2();
    }
    QCOMPARE(shown(w->LabTrangThaiTL()), label);
    for (const QString &item : expected) {
        if (item.contains(QLatin1Char('='))) {
            const QString name = item.section(QLatin1Char('='), 0, 0);
            const QString value = item.section(QLatin1Char('='), 1);
            QWidget *widget = w->control(name);
            QVERIFY2(widget, qPrintable(name));
            const QString actual = qobject_cast<QProgressBar *>(widget)
                                       ? QString::number(qobject_cast<QProgressBar *>(widget)->value())
                                       : shown(widget);
            QVERIFY2(actual == value, qPrintable(item + QStringLiteral(" is ") + actual));
            continue;
        }
        const QString name = item.section(QLatin1Char(':'), 0, 0);
        const QString what = item.section(QLatin1Char(':'), 1);
        QWidget *widget = w->control(name);
        QVERIFY2(widget, qPrintable(name));
        bool holds = false;
        if (what == QLatin1String("on") || what == QLatin1String("off")) {
            holds = on(widget) == (what == QLatin1String("on"));
        } else if (what == QLatin1String("shown") || what == QLatin1String("hidden")) {
            holds = widget->isHidden() == (what == QLatin1String("hidden"));
        } else {
            holds = qobject_cast<QLineEdit *>(widget)->isReadOnly() == (what == QLatin1String("locked"));
        }
        QVERIFY2(holds, qPrintable(item));
    }
}

void DossierStatesTest::missingTargetsStayOff()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    prepare(box);
    // The declare button's members are built: taken away, the button stays off too.
    const QString direct = QStringLiteral("DangKy");
    const QString queue = QStringLiteral("KDT_DangKy");
    const DossierHooks::MemberHook directMember = DossierHooks::getMember(direct);
    const DossierHooks::MemberHook queueMember = DossierHooks::getMember(queue);
    DossierHooks::setMember(direct, {});
    DossierHooks::setMember(queue, {});
    const auto restore = qScopeGuard([&] {
        DossierHooks::setMember(direct, directMember);
        DossierHooks::setMember(queue, queueMember);
    });
    OpenThanhLyDossier(box.batch(3, 1));
    frmThanhly *w = Forms::instance<frmThanhly>();
    QPushButton *report = w->button(QStringLiteral("cmdBC92901"));
    QLabel *notice = qobject_cast<QLabel *>(w->control(QStringLiteral("LabThongBao")));
    // No writer yet: the button stays off whatever the state offers.
    QVERIFY(!on(report));
    QVERIFY(!on(w->button(QStringLiteral("cmdKhaiBao"))));
    QVERIFY(!on(w->button(QStringLiteral("cmdThanhLyV2")))
            || WindowCatalog::contains(QStringLiteral("frmThanhlyMoi")));

    // Registered, it runs with the dossier number; "done" only when it made its report.
    bool succeed = false;
    QList<qint32> numbers;
    DossierHooks::set(QStringLiteral("InBC929_01"),
                      [&](const DossierKey &dossier, const DossierReportOptions &) {
                          numbers << dossier.number;
                          return succeed;
                      });
    w->objForm->SetTTForm();
    QVERIFY(on(report));
    report->click();
    QCOMPARE(shown(notice), QStringLiteral("Th«ng b¸o:"));
    succeed = true;
    report->click();
    QCOMPARE(shown(notice), QStringLiteral("§· thùc hiÖn xong b¸o c¸o 01"));
    QCOMPARE(numbers, (QList<qint32>{3, 3}));
}

void DossierStatesTest::hostByEngine_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("version");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s engine 1", qPrintable(name)) << kind << 1;
        QTest::addRow("%s engine 2", qPrintable(name)) << kind << 2;
    }
}

void DossierStatesTest::hostByEngine()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, version);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    prepare(box);
    box.engineVersion(version);
    OpenThanhLyDossier(box.batch(3));
    frmThanhly *w = Forms::instance<frmThanhly>();
    DossierRunHost &host = w->objForm.get();
    QCOMPARE(host.engineVersion(), version);
    QCOMPARE(host.dossierKey(), w->objForm->Key_LanThanhLyID);
    QCOMPARE(host.dossierNumber(), 3);
    // The run's progress and text go to the panel of the dossier's engine only. A run holds the
    // window's thread, so each step of the bar lets the windows handle their events.
    bool handled = false;
    QTimer::singleShot(0, this, [&handled] { handled = true; });
    host.setProgress(40);
    QVERIFY(handled);
    host.setRunInfo(QStringLiteral("Thùc hiÖn"));
    QCOMPARE(w->prgTLV2()->value(), version == 2 ? 40 : 0);
    QCOMPARE(w->prgThucHienTL()->value(), version == 1 ? 40 : 0);
    QCOMPARE(w->LabPer()->text(), version == 1 ? QStringLiteral("40%") : QStringLiteral("0"));
    QCOMPARE(VnText::fromScreen((version == 2 ? w->txtThongTin2() : w->txtThongTin())->toPlainText()),
             QStringLiteral("Thùc hiÖn"));
    QVERIFY((version == 2 ? w->txtThongTin() : w->txtThongTin2())->toPlainText().isEmpty());
    QCOMPARE(host.runInfo(), QStringLiteral("Thùc hiÖn"));
    // The run options come from the first engine's check boxes.
    w->chkTinhNPLAM()->setChecked(true);
    QVERIFY(host.skipNegativeMaterials());
    QVERIFY(!host.smallNorms());
    QCOMPARE(host.window(), static_cast<QWidget *>(w));
}

/// The window as a clerk uses it: a new dossier saved, BK01 opened from it and its mark shown.
class DossierWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void newDossierToSchedule_data() { TestDatabase::addKindRows(); }
    void newDossierToSchedule();
    void closingAsksForUnsavedHeader_data() { TestDatabase::addKindRows(); }
    void closingAsksForUnsavedHeader();
};

void DossierWindowTest::newDossierToSchedule()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    prepare(box);
    const qint32 import = box.importDeclaration(101);

    QVERIFY(MenuCommands::has(QStringLiteral("mnuTaoHoSoThanhLyMoi")));
    MenuCommands::get(QStringLiteral("mnuTaoHoSoThanhLyMoi"))({});
    frmThanhly *w = Forms::instance<frmThanhly>();
    QVERIFY(w->isVisible());
    fillHeader(w, QStringLiteral("1"), QDate(2024, 1, 1));
    ScriptedDialogs dialogs;
    dialogs.expectMessage(kSaved, MsgResult::Ok);
    w->button(QStringLiteral("cmdGhiThongTinHoSoTL"))->click();
    const qint32 key = w->objForm->Key_LanThanhLyID;
    QVERIFY(key > 0);
    QVERIFY(w->pic1(0)->isHidden());

    // BK01 gets the dossier's keys; a row stored while it is open shows the mark once it closes.
    dialogs.expectModal(
        [&](QWidget *window) {
            auto *bk01 = qobject_cast<frmBK01 *>(window);
            if (!bk01) {
                return 0;
            }
            const auto &c = bk01->objForm.get();
            if (c.Key_LanThanhLyID != key || c.Key_LAN_TL != 1 || c.Key_TrangThaiTL != 0) {
                qWarning("BK01 opened with the wrong keys");
                return 0;
            }
            box.bk01(key, import);
            bk01->cmdDong()->click();
            return 0;
        },
        QStringLiteral("frmBK01"));
    w->button(QStringLiteral("cmd01"))->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(box.scalar(QStringLiteral("SELECT _PassBK01 FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {key})
                 .toInt(),
             1);
    QVERIFY(!w->pic1(0)->isHidden());
    QVERIFY(w->pic1(1)->isHidden());

    // Opened again from the history, the stored flags give the marks.
    w->close();
    OpenThanhLyDossier(key);
    QVERIFY(!w->pic1(0)->isHidden());
    QCOMPARE(w->txtLAN_TL()->text(), QStringLiteral("1"));
}

void DossierWindowTest::closingAsksForUnsavedHeader()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    prepare(box);
    frmThanhly *w = openNew();
    ScriptedDialogs dialogs;
    // Nothing typed: it closes at once.
    w->button(QStringLiteral("cmDDong"))->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(dialogs.shown().size(), 0);

    w = openNew();
    fillHeader(w, QStringLiteral("5"), QDate(2024, 3, 1));
    const QString question = QStringLiteral("D÷ liÖu ®· thay ®æi");
    dialogs.expectMessage(question, MsgResult::Cancel);
    w->button(QStringLiteral("cmDDong"))->click();
    QVERIFY(w->isVisible());
    // Yes saves first, then closes.
    dialogs.expectMessage(question, MsgResult::Yes);
    dialogs.expectMessage(kSaved, MsgResult::Ok);
    w->close();
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(!w->isVisible());
    QCOMPARE(box.scalar(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY")).toInt(), 5);
}

/// The window's commands that lead elsewhere: the exchange model chosen at each click, the
/// question before deleting a second-engine run, the header's office field.
class DossierCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void exchangeModel_data();
    void exchangeModel();
    void deleteRunAnsweredNo_data() { TestDatabase::addKindRows(); }
    void deleteRunAnsweredNo();
    void officeField_data() { TestDatabase::addKindRows(); }
    void officeField();
    void secondEngineWindowChangeIsTheWindowsOwn_data();
    void secondEngineWindowChangeIsTheWindowsOwn();
    void mergeBoxReachesCombinedReport_data();
    void mergeBoxReachesCombinedReport();
    void reportsGetTheDossierShown_data();
    void reportsGetTheDossierShown();
};

namespace {
const char *const kExchangeMembers[]
    = {"DangKySo_HS_TL", "KDT_DangKy_SO_HS", "DangKy", "KDT_DangKy", "KDT_XNKB_LPH"};
}

void DossierCommandsTest::cleanup()
{
    Forms::reset();
    for (const char *name : kExchangeMembers) {
        DossierHooks::set(QLatin1String(name), {});
    }
}

void DossierCommandsTest::exchangeModel_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("called");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&](const char *what) -> QTestData & { return QTest::addRow("%s %s", qPrintable(name), what); };
        row("Mode1 is direct") << kind << QStringLiteral("Mode1") << QStringLiteral("DangKySo_HS_TL DangKy");
        row("empty is the queue") << kind << QString()
                                  << QStringLiteral("KDT_DangKy_SO_HS KDT_DangKy KDT_XNKB_LPH");
        row("other is the queue") << kind << QStringLiteral("Mode2")
                                  << QStringLiteral("KDT_DangKy_SO_HS KDT_DangKy KDT_XNKB_LPH");
    }
}

void DossierCommandsTest::exchangeModel()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, mode);
    QFETCH(QString, called);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    prepare(box);
    QStringList calls;
    for (const char *name : kExchangeMembers) {
        const QString member = QLatin1String(name);
        DossierHooks::set(member, [&calls, member](const DossierKey &dossier, const DossierReportOptions &) {
            calls << member + QLatin1Char(':') + QString::number(dossier.number);
            return true;
        });
    }
    OpenThanhLyDossier(box.batch(3));
    frmThanhly *w = Forms::instance<frmThanhly>();
    Global::state().gsKDTMode = mode;
    w->objForm->SetTTForm();
    for (const char *button : {"cmDDangKySHS", "cmdKhaiBao", "cmdXNKB"}) {
        w->button(QLatin1String(button))->click();
    }
    QStringList expected;
    for (const QString &member : called.split(QLatin1Char(' '))) {
        expected << member + QStringLiteral(":3");
    }
    QCOMPARE(calls, expected);
}

void DossierCommandsTest::deleteRunAnsweredNo()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    prepare(box);
    box.engineVersion(2);
    OpenThanhLyDossier(box.batch(3, 1, QStringLiteral("V2")));
    frmThanhly *w = Forms::instance<frmThanhly>();
    w->txtThongTin2()->setPlainText(QStringLiteral("log"));
    QVERIFY(on(w->button(QStringLiteral("cmdXoaKQCHayTLV2"))));
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ kÕt qu¶ ch¹y thanh lý kh«ng?") + QChar(13)
                              + QStringLiteral("Chän [Yes] §Ó thùc hiÖn"),
                          MsgResult::No);
    w->button(QStringLiteral("cmdXoaKQCHayTLV2"))->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(dialogs.shown().first().style, MsgStyle::YesNo | MsgStyle::Exclamation);
    QCOMPARE(w->txtThongTin2()->toPlainText(), QStringLiteral("log"));
    QCOMPARE(box.scalar(QStringLiteral("SELECT TRANG_THAI_V2 FROM DLANTHANHLY")).toInt(), 1);
}

void DossierCommandsTest::secondEngineWindowChangeIsTheWindowsOwn_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("stateBefore");
    QTest::addColumn<int>("stateLeft");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s run there", qPrintable(name)) << kind << 0 << 1;
        QTest::addRow("%s run deleted there", qPrintable(name)) << kind << 1 << 0;
    }
}

// A run or a deletion made in the second engine's window opened from the dossier window is the
// dossier window's own change: its run and deletion go on with the state left, not with "changed
// by someone else".
void DossierCommandsTest::secondEngineWindowChangeIsTheWindowsOwn()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, stateBefore);
    QFETCH(int, stateLeft);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    prepare(box);
    const qint32 key = box.batch(3, stateBefore, stateBefore ? QStringLiteral("V2") : QString());
    OpenThanhLyDossier(key);
    frmThanhly *w = Forms::instance<frmThanhly>();
    QPushButton *v2 = w->button(QStringLiteral("cmdThanhLyV2"));
    QVERIFY(on(v2));
    ScriptedDialogs dialogs;
    dialogs.expectModal(
        [&](QWidget *) {
            // What the second engine's run or deletion leaves in the dossier's row.
            box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI_V2 = %1, TL_VERSION = 'V2' "
                                    "WHERE _DLanThanhLyID = %2")
                         .arg(stateLeft)
                         .arg(key));
            return 0;
        },
        QStringLiteral("frmThanhlyMoi"));
    v2->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(int(w->objForm->Key_TrangThaiTL), stateLeft);
    QCOMPARE(on(w->button(QStringLiteral("cmdChayThanhLy"))), stateLeft == 0);
    QVERIFY(dialogs.messages().isEmpty());
}

void DossierCommandsTest::mergeBoxReachesCombinedReport_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<bool>("bySold");
    QTest::addColumn<QString>("last");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s Merge ticked", qPrintable(name)) << kind << true << false << QStringLiteral("1");
        QTest::addRow("%s only the quantity box", qPrintable(name))
            << kind << false << true << QStringLiteral("0");
    }
}

// BC 18 + 19 gets its part and the Merge box's state, whatever the quantity box beside another
// report says.
void DossierCommandsTest::mergeBoxReachesCombinedReport()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(bool, merge);
    QFETCH(bool, bySold);
    QFETCH(QString, last);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    prepare(box);
    box.engineVersion(2);
    const QString writer = QStringLiteral("InBCTT79_18_19_E1_2");
    const DossierHooks::Hook installed = DossierHooks::get(writer);
    const auto restore = qScopeGuard([&] { DossierHooks::set(writer, installed); });
    QList<DossierReportOptions> calls;
    DossierHooks::set(writer, [&calls](const DossierKey &, const DossierReportOptions &options) {
        calls << options;
        return true;
    });
    OpenThanhLyDossier(box.batch(3, 1, QStringLiteral("V2")));
    frmThanhly *w = Forms::instance<frmThanhly>();
    w->objForm->SetTTForm();
    qobject_cast<QCheckBox *>(w->control(QStringLiteral("chkMerge1819")))->setChecked(merge);
    qobject_cast<QCheckBox *>(w->control(QStringLiteral("chkSLSPX")))->setChecked(bySold);
    QPushButton *report = w->button(QStringLiteral("cmdBCTT79_18_v2_2"));
    QVERIFY(on(report));
    report->click();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).part, 0);
    QCOMPARE(calls.at(0).merge, last == QLatin1String("1"));
    // The quantity box is not this report's.
    QVERIFY(!calls.at(0).bySoldQuantity);
}

void DossierCommandsTest::reportsGetTheDossierShown_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("bySold");
    QTest::addColumn<QString>("reportFile");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s 03 by quantity", qPrintable(name))
            << kind << QStringLiteral("cmdBC92903") << QStringLiteral("InBC929_03B1") << true << QString();
        QTest::addRow("%s 03 not by quantity", qPrintable(name))
            << kind << QStringLiteral("cmdBC92903") << QStringLiteral("InBC929_03B1") << false << QString();
        QTest::addRow("%s fixed report", qPrintable(name))
            << kind << QStringLiteral("cmdBC05") << QStringLiteral("BCTL") << true
            << QStringLiteral("BC05.RPT");
    }
}

// A report gets the dossier the window shows, whole, with its row's options and the quantity box.
void DossierCommandsTest::reportsGetTheDossierShown()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, control);
    QFETCH(QString, writer);
    QFETCH(bool, bySold);
    QFETCH(QString, reportFile);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    prepare(box);
    const DossierHooks::Hook installed = DossierHooks::get(writer);
    const auto restore = qScopeGuard([&] { DossierHooks::set(writer, installed); });
    QList<std::pair<DossierKey, DossierReportOptions>> calls;
    DossierHooks::set(writer, [&calls](const DossierKey &dossier, const DossierReportOptions &options) {
        calls.append({dossier, options});
        return true;
    });
    const qint32 key = box.batch(3, 1);
    OpenThanhLyDossier(key);
    frmThanhly *w = Forms::instance<frmThanhly>();
    w->objForm->SetTTForm();
    w->chkSLSPX()->setChecked(bySold);
    QPushButton *report = w->button(control);
    QVERIFY(on(report));
    report->click();
    QCOMPARE(calls.size(), 1);
    const auto &[dossier, options] = calls.at(0);
    QCOMPARE(dossier.id, key);
    QCOMPARE(dossier.enterprise, QString::fromLatin1(SettlementSandbox::kEnterprise));
    QCOMPARE(dossier.office, QString::fromLatin1(SettlementSandbox::kOffice));
    QCOMPARE(dossier.number, 3);
    QCOMPARE(options.bySoldQuantity, bySold);
    QCOMPARE(options.reportFile, reportFile);
    QVERIFY(!options.merge);
}

void DossierCommandsTest::officeField()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    prepare(box);
    box.displayedOffice(QStringLiteral("D02"), QStringLiteral("Chi côc kh¸c"));
    box.exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES ('H01', 'Èn', 0)"));
    frmThanhly *w = openNew();
    clsThanhLyForm &c = w->objForm.get();
    QCOMPARE(w->txtMa_HQ()->text(), QStringLiteral("C34C"));
    // A displayed office in any case: its stored code, upper case.
    w->txtMa_HQ()->setText(QStringLiteral("d02"));
    c.MA_HQ_LostFocus();
    QCOMPARE(w->txtMa_HQ()->text(), QStringLiteral("D02"));
    // An office that is not displayed, or none: back to the one shown before.
    for (const QString &typed : {QStringLiteral("H01"), QStringLiteral("ZZ9")}) {
        w->txtMa_HQ()->setText(typed);
        c.MA_HQ_LostFocus();
        QCOMPARE(w->txtMa_HQ()->text(), QStringLiteral("D02"));
    }

    // The header of a run dossier is no longer edited: its buttons stay.
    OpenThanhLyDossier(box.batch(3, 1));
    QVERIFY(!on(w->button(QStringLiteral("cmdGhiThongTinHoSoTL"))));
    w->txtNAM_TL()->setText(QStringLiteral("2030"));
    QVERIFY(!on(w->button(QStringLiteral("cmdGhiThongTinHoSoTL"))));
    QVERIFY(on(w->SSTabThanhLy()));
}

PARV_TEST(DossierSaveTest)
PARV_TEST(DossierVersionTest)
PARV_TEST(DossierCloseTest)
PARV_TEST(DossierStatesTest)
PARV_TEST(DossierWindowTest)
PARV_TEST(DossierCommandsTest)
#include "tst_dossier.moc"
