#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "settlement/dossier/frmNPLXuatNoNhap.h"
#include "settlement/dossier/frmThanhLyListToKhai.h"
#include "settlement/schedules/SettlementState.h"
#include "settlement/schedules/ThanhLyPro.h"
#include "shell/MainMenu.h"

#include <QObject>
#include <QTest>

namespace {

const QString kOtherOffice = QStringLiteral("C02C");
const QString kOtherEnterprise = QStringLiteral("0200200200");

qint32 batchAt(SettlementSandbox &box, int number, const QString &office)
{
    box.exec(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI) VALUES (?, ?, ?, 0)"),
             {QString::fromLatin1(SettlementSandbox::kEnterprise), office, number});
    return box.lastKey("DLANTHANHLY", "_DLanThanhLyID");
}

/// The sorted values of one column of a recordset, joined by commas.
QString column(const RecordsetPtr &rs, const QString &name)
{
    QStringList values;
    if (rs && !(rs->bof() && rs->eof())) {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            values << rs->value(name).toString();
        }
    }
    values.sort();
    return values.join(QLatin1Char(','));
}

} // namespace

class ThanhLyProTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void stateReaders_data();
    void stateReaders();
    void batchNumber_data() { TestDatabase::addKindRows(); }
    void batchNumber();
    void resetMarks_data();
    void resetMarks();
    void priceAlignment_data() { TestDatabase::addKindRows(); }
    void priceAlignment();
    void priceAlignmentIsAllOrNothing_data() { TestDatabase::addKindRows(); }
    void priceAlignmentIsAllOrNothing();
    void materialsNeverImported_data();
    void materialsNeverImported();
    void dossiersOfADeclaration_data();
    void dossiersOfADeclaration();
    void dossierWindowFromTheDeclaration_data() { TestDatabase::addKindRows(); }
    void dossierWindowFromTheDeclaration();
};

void ThanhLyProTest::stateReaders_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QVariant>("version");
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("second");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("expectedV2");
    const QVariant noText(QMetaType::fromType<QString>());
    const QVariant noNumber(QMetaType::fromType<int>());
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const QByteArray n = name.toLatin1();
        QTest::newRow(QByteArray(n + "/second engine closed").constData())
            << kind << QVariant(QStringLiteral("V2")) << QVariant(1) << QVariant(401) << true << 401 << 401;
        QTest::newRow(QByteArray(n + "/first engine, second state set").constData())
            << kind << QVariant(QString()) << QVariant(0) << QVariant(1) << true << 0 << 1;
        QTest::newRow(QByteArray(n + "/null version").constData())
            << kind << noText << QVariant(1) << QVariant(0) << true << 1 << 0;
        QTest::newRow(QByteArray(n + "/second state null").constData())
            << kind << QVariant(QStringLiteral("V2")) << QVariant(1) << noNumber << true << 0 << 0;
        QTest::newRow(QByteArray(n + "/no such dossier").constData())
            << kind << noText << QVariant(0) << QVariant(0) << false << int(SettlementState::kNoBatch)
            << int(SettlementState::kNoBatch);
    }
}

void ThanhLyProTest::stateReaders()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QVariant, version);
    QFETCH(QVariant, first);
    QFETCH(QVariant, second);
    QFETCH(bool, exists);
    QFETCH(int, expected);
    QFETCH(int, expectedV2);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs; // no reader shows anything
    qint32 key = box.batch(4);
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TL_VERSION = ?, TRANG_THAI = ?, TRANG_THAI_V2 = ?"),
             {version, first, second});
    if (!exists) {
        key += 500;
    }
    QCOMPARE(GetTrangThaiTL(key), expected);
    QCOMPARE(GetTrangThaiTLV2(key), expectedV2);
}

void ThanhLyProTest::batchNumber()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = box.batch(17);
    QCOMPARE(GetLanTLByID(key), 17);
    // A missing row is an error the user is told about, and the number reads 0.
    expectErrorWindow(dialogs);
    QCOMPARE(GetLanTLByID(key + 500), 0);
    QCOMPARE(dialogs.pending(), 0);
}

void ThanhLyProTest::resetMarks_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("firstState");
    QTest::addColumn<int>("secondState");
    QTest::addColumn<int>("answer"); // 0: no question is asked
    QTest::addColumn<bool>("reset");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const QByteArray n = name.toLatin1();
        QTest::newRow(QByteArray(n + "/first engine run stands").constData()) << kind << 1 << 0 << 0 << false;
        QTest::newRow(QByteArray(n + "/first engine closed").constData()) << kind << 401 << 0 << 0 << false;
        QTest::newRow(QByteArray(n + "/second engine run stands").constData())
            << kind << 0 << 1 << 0 << false;
        QTest::newRow(QByteArray(n + "/no runs, answered No").constData())
            << kind << 0 << 0 << MsgResult::No << false;
        QTest::newRow(QByteArray(n + "/no runs, answered Yes").constData())
            << kind << 0 << 0 << MsgResult::Yes << true;
    }
}

void ThanhLyProTest::resetMarks()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, firstState);
    QFETCH(int, secondState);
    QFETCH(int, answer);
    QFETCH(bool, reset);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    box.batch(1);
    const qint32 last = box.batch(2);
    box.exec(
        QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = ?, TRANG_THAI_V2 = ? WHERE _DLanThanhLyID = ?"),
        {firstState, secondState, last});
    // A dossier of another office holding a run does not block this office's reset.
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 1 WHERE _DLanThanhLyID = ?"),
             {batchAt(box, 9, kOtherOffice)});
    box.declaration({.number = 1, .settled = QStringLiteral("A")});
    box.declaration({.number = 2, .settled = QStringLiteral("T")}); // taken out of tracking
    box.declaration({.number = 3, .settled = QStringLiteral("A"), .office = kOtherOffice});
    box.declaration({.number = 4, .settled = QStringLiteral("A"), .enterprise = kOtherEnterprise});
    box.exec(QStringLiteral("UPDATE DTOKHAIMD SET _THANH_LY_BackUp = 'B'"));
    for (const auto &[enterprise, office] :
         {std::pair{QString::fromLatin1(SettlementSandbox::kEnterprise),
                    QString::fromLatin1(SettlementSandbox::kOffice)},
          std::pair{QString::fromLatin1(SettlementSandbox::kEnterprise), kOtherOffice},
          std::pair{kOtherEnterprise, QString::fromLatin1(SettlementSandbox::kOffice)}}) {
        box.exec(
            QStringLiteral("INSERT INTO DDINHMUC_TT (MA_DV, MA_HQ, MA_SP, THANH_LY) VALUES (?, ?, 'SP1', 1)"),
            {enterprise, office});
    }
    const QString lettersBefore
        = box.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("SOTK, THANH_LY, _THANH_LY_BackUp"));
    const QString marksBefore
        = box.rows(QStringLiteral("DDINHMUC_TT"), QStringLiteral("MA_DV, MA_HQ, THANH_LY"));

    if (answer == 0) {
        dialogs.expectMessage(
            QStringLiteral("Ph¶i xo¸ hÕt kÕt qu¶ ch¹y thanh lý cña c¸c lÇn thanh lý tr\u00adíc"),
            MsgResult::Ok);
    } else {
        dialogs.expectMessage(
            QStringLiteral("B¹n cã ch¾c ch¾n muèn ®Æt l¹i tr¹ng th¸i thanh lý cña c¸c tê khai "
                           "kh«ng?\rChän [Yes] §Ó thùc hiÖn\rChän [No] Kh«ng thùc hiÖn"),
            answer);
        if (reset) {
            dialogs.expectMessage(QStringLiteral("§· thùc hiÖn xong"), MsgResult::Ok);
        }
    }
    // Through the main menu's entry, as a user starts it.
    const MenuCommands::Command command = MenuCommands::get(QStringLiteral("mnuResetTTTK_TL"));
    QVERIFY(command);
    command({.entry = QStringLiteral("mnuResetTTTK_TL"), .caption = QString(), .args = {}});
    QCOMPARE(dialogs.pending(), 0);

    if (!reset) {
        QCOMPARE(box.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("SOTK, THANH_LY, _THANH_LY_BackUp")),
                 lettersBefore);
        QCOMPARE(box.rows(QStringLiteral("DDINHMUC_TT"), QStringLiteral("MA_DV, MA_HQ, THANH_LY")),
                 marksBefore);
        return;
    }
    QCOMPARE(box.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("SOTK, THANH_LY, _THANH_LY_BackUp")),
             QStringLiteral("1||\n2||\n3|A|B\n4|A|B"));
    QCOMPARE(box.rows(QStringLiteral("DDINHMUC_TT"), QStringLiteral("MA_DV, MA_HQ, THANH_LY")),
             QStringLiteral("0100100100|C02C|1\n0100100100|C34C|0\n0200200200|C34C|1"));
}

namespace {

/// A goods line of `table` for the declaration: sub-code, quantity, declared and taxable prices.
void priceLine(SettlementSandbox &box, const QString &table, qint32 declaration, const QString &subCode,
               double quantity, double declared, double taxable)
{
    const bool keyed = table != QLatin1String("DHANGMDDC");
    box.exec(QStringLiteral(
                 "INSERT INTO %1 (%2SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL_SP, MA_PHU, LUONG, DGIA_KB, DGIA_TT) "
                 "SELECT %2SOTK, MA_LH, MA_HQ, NAMDK, 'NPL1', ?, ?, ?, ? FROM DTOKHAIMD "
                 "WHERE _DToKhaiMDID = ?")
                 .arg(table, keyed ? QStringLiteral("_DToKhaiMDID, ") : QString()),
             {subCode, quantity, declared, taxable, declaration});
}

const QStringList kStages{QStringLiteral("DHANGMDDC"), QStringLiteral("DHANGMDKH"),
                          QStringLiteral("DHANGMDTH")};

QString stagePrices(SettlementSandbox &box)
{
    QStringList all;
    for (const QString &table : kStages) {
        all << table + QLatin1Char(':')
                   + box.rows(table, QStringLiteral("MA_HQ, SOTK, MA_PHU, LUONG, DGIA_TT"))
                         .replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return all.join(QLatin1Char('\n'));
}

} // namespace

void ThanhLyProTest::priceAlignment()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = box.batch(1);
    const qint32 held = box.importDeclaration(10);
    const qint32 elsewhere = box.declaration({.number = 10, .office = kOtherOffice});
    const qint32 outside = box.importDeclaration(11);
    box.bk01(key, held);
    box.bk01(key, elsewhere); // in BK01 too: its own lines still follow only its own declared lines
    priceLine(box, QStringLiteral("DHANGMDDK"), held, QStringLiteral("1"), 5, 2, 100);
    priceLine(box, QStringLiteral("DHANGMDDK"), held, QStringLiteral("2"), 7, 3, 200);
    priceLine(box, QStringLiteral("DHANGMDDK"), elsewhere, QStringLiteral("1"), 5, 2, 900);
    priceLine(box, QStringLiteral("DHANGMDDK"), outside, QStringLiteral("1"), 5, 2, 100);
    for (const QString &table : kStages) {
        priceLine(box, table, held, QStringLiteral("1"), 5, 2, 90);      // aligned to 100
        priceLine(box, table, held, QStringLiteral("2"), 8, 3, 150);     // another quantity: kept
        priceLine(box, table, elsewhere, QStringLiteral("1"), 5, 2, 80); // its own line: 900
        priceLine(box, table, outside, QStringLiteral("1"), 5, 2, 70);   // not in the dossier: kept
    }
    QVERIFY(KiemTraDonGiaTT(key));
    const QString line = QStringLiteral("C02C|10|1|5|900 C34C|10|1|5|100 C34C|10|2|8|150 C34C|11|1|5|70");
    QCOMPARE(stagePrices(box), QStringLiteral("DHANGMDDC:%1\nDHANGMDKH:%1\nDHANGMDTH:%1").arg(line));
    QCOMPARE(dialogs.shown().size(), 0);
}

void ThanhLyProTest::priceAlignmentIsAllOrNothing()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = box.batch(1);
    const qint32 held = box.importDeclaration(10);
    box.bk01(key, held);
    priceLine(box, QStringLiteral("DHANGMDDK"), held, QStringLiteral("1"), 5, 2, 100);
    priceLine(box, QStringLiteral("DHANGMDDC"), held, QStringLiteral("1"), 5, 2, 90);
    priceLine(box, QStringLiteral("DHANGMDKH"), held, QStringLiteral("1"), 5, 2, 90);
    // The last stage cannot be written: the earlier two stay as they were and the run stops.
    box.exec(QStringLiteral("DROP TABLE DHANGMDTH"));
    expectErrorWindow(dialogs);
    QVERIFY(!KiemTraDonGiaTT(key));
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(box.rows(QStringLiteral("DHANGMDDC"), QStringLiteral("DGIA_TT")), QStringLiteral("90"));
    QCOMPARE(box.rows(QStringLiteral("DHANGMDKH"), QStringLiteral("DGIA_TT")), QStringLiteral("90"));
}

void ThanhLyProTest::materialsNeverImported_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<bool>("settled");
    QTest::addColumn<QString>("expected");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const QByteArray n = name.toLatin1();
        QTest::newRow(QByteArray(n + "/nothing settled here yet").constData()) << kind << false << QString();
        QTest::newRow(QByteArray(n + "/settled products").constData())
            << kind << true << QStringLiteral("A,D");
    }
}

void ThanhLyProTest::materialsNeverImported()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(bool, settled);
    QFETCH(QString, expected);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    // A: two settled products, never allocated (listed once); B: allocated once (never listed);
    // C: no catalogue row; D: allocated only at another office; E: its product never settled.
    for (const char *code : {"A", "B", "D", "E"}) {
        box.material(QString::fromLatin1(code), QStringLiteral("Tªn ") + QLatin1String(code));
    }
    for (const auto &[product, material] : {std::pair{"SP1", "A"},
                                            {"SP1", "B"},
                                            {"SP1", "C"},
                                            {"SP2", "A"},
                                            {"SP2", "D"},
                                            {"SP2", "B"},
                                            {"SP3", "E"}}) {
        box.norm(QString::fromLatin1(product), QString::fromLatin1(material));
    }
    const auto allocated = [&box](const QString &office, const char *product, const char *material) {
        box.exec(QStringLiteral("INSERT INTO DTLNPLSD (MA_DV, MA_HQ, MA_SP, MA_NPL) VALUES (?, ?, ?, ?)"),
                 {QString::fromLatin1(SettlementSandbox::kEnterprise), office, QString::fromLatin1(product),
                  QString::fromLatin1(material)});
    };
    allocated(kOtherOffice, "SP2", "D");
    if (settled) {
        allocated(QString::fromLatin1(SettlementSandbox::kOffice), "SP1", "B");
        allocated(QString::fromLatin1(SettlementSandbox::kOffice), "SP2", "X");
    }
    // The main menu opens the window by its name.
    frmNPLXuatNoNhap *window = Forms::instance<frmNPLXuatNoNhap>();
    window->showForm();
    const RecordsetPtr shown = window->grdNPL()->recordset();
    QVERIFY(shown);
    QCOMPARE(column(shown, QStringLiteral("MA_NPL")), expected);
    QCOMPARE(shown->recordCount(), expected.isEmpty() ? 0 : int(expected.count(QLatin1Char(',')) + 1));
    if (settled) {
        QCOMPARE(column(shown, QStringLiteral("TEN_NPL")), QStringLiteral("Tªn A,Tªn D"));
    }
    window->cmDDong()->click();
    QVERIFY(!window->isVisible());
}

void ThanhLyProTest::dossiersOfADeclaration_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("declaration"); // 1, 2 imports; 3 an export
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("expected"); // LAN_TL of the rows, sorted
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const QByteArray n = name.toLatin1();
        QTest::newRow(QByteArray(n + "/twice in one dossier, once in another, once elsewhere").constData())
            << kind << 1 << QStringLiteral("N") << QStringLiteral("1,1,2");
        QTest::newRow(QByteArray(n + "/one dossier").constData())
            << kind << 2 << QStringLiteral("N") << QStringLiteral("2");
        QTest::newRow(QByteArray(n + "/an export in BK02").constData())
            << kind << 3 << QStringLiteral("X") << QStringLiteral("2");
        QTest::newRow(QByteArray(n + "/an import read as export").constData())
            << kind << 1 << QStringLiteral("X") << QString();
        QTest::newRow(QByteArray(n + "/in no dossier").constData())
            << kind << 4 << QStringLiteral("N") << QString();
    }
}

void ThanhLyProTest::dossiersOfADeclaration()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, declaration);
    QFETCH(QString, direction);
    QFETCH(QString, expected);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 first = box.batch(1);
    const qint32 second = box.batch(2);
    const qint32 elsewhere = batchAt(box, 7, kOtherOffice);
    const QList<qint32> keys{0, box.importDeclaration(21), box.importDeclaration(22),
                             box.exportDeclaration(31), box.importDeclaration(23)};
    box.bk01(first, keys[1]);
    box.bk01(first, keys[1]);
    box.bk01(second, keys[1]);
    box.bk01(elsewhere, keys[1]);
    box.bk01(second, keys[2]);
    box.bk02(second, keys[3]);

    frmThanhLyListToKhai *window = Forms::instance<frmThanhLyListToKhai>();
    clsThanhLyListToKhaiForm &form = *window->objForm;
    form.Key_DTOKHAIMDID = keys[declaration];
    form.Key_TKXorN = direction;
    form.LoadForm();
    form.InitForm();
    QCOMPARE(column(form.list(), QStringLiteral("LAN_TL")), expected);
    QCOMPARE(window->grdThanhLy()->recordset(), form.list());

    // "STT" numbers the rows from 1 and is empty for an empty list; other columns are bound.
    QVariant value;
    form.UbcFetch(1, 0, value);
    QCOMPARE(value, expected.isEmpty() ? QVariant() : QVariant(1));
    value.clear();
    form.UbcFetch(1, 1, value);
    QVERIFY(value.isNull());
    QCOMPARE(dialogs.shown().size(), 0);
}

void ThanhLyProTest::dossierWindowFromTheDeclaration()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 first = box.batch(1);
    const qint32 second = box.batch(2);
    const qint32 one = box.importDeclaration(21);
    const qint32 other = box.importDeclaration(22);
    box.bk01(first, one);
    box.bk01(second, other);
    box.bk01(first, other);

    const auto shownFor = [&dialogs](qint32 key) {
        QString shown;
        dialogs.expectModal(
            [&shown](QWidget *w) {
                auto *window = qobject_cast<frmThanhLyListToKhai *>(w);
                shown = column(window->grdThanhLy()->recordset(), QStringLiteral("LAN_TL"));
                window->cmDDong()->click();
                return 0;
            },
            QStringLiteral("frmThanhLyListToKhai"));
        frmThanhLyListToKhai::open(key, QStringLiteral("N"));
        return shown;
    };
    QCOMPARE(shownFor(one), QStringLiteral("1"));
    // Opened again from another declaration, the list is that declaration's.
    QCOMPARE(shownFor(other), QStringLiteral("1,2"));
    QCOMPARE(dialogs.pending(), 0);
    // A declaration not saved yet opens nothing.
    frmThanhLyListToKhai::open(0, QStringLiteral("N"));
    QCOMPARE(dialogs.shown().size(), 2);
}

PARV_TEST(ThanhLyProTest)
#include "tst_thanhlypro.moc"
