#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
#include "platform/settings/RegPrg.h"
#include "settlement/engine/FirstEngineSummaries.h"

#include <QObject>
#include <QTest>

namespace {

QString code(const char *text)
{
    return QString::fromLatin1(text);
}

const QDate kImported(2024, 3, 2);

// Rows of a query, one line each, sorted: days as yyyy-MM-dd, numbers to 12 digits.
QString lines(SettlementSandbox &box, const QString &sql, const QVariantList &params = {})
{
    const RecordsetPtr rs = Recordset::open(box.connection(), sql, params);
    if (!rs) {
        return QStringLiteral("query failed: ") + sql;
    }
    QStringList all;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList values;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QVariant v = rs->value(i);
            if (v.isNull()) {
                values << QStringLiteral("NULL");
            } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
                values << v.toDate().toString(Qt::ISODate);
            } else if (v.typeId() == QMetaType::Double) {
                values << QString::number(v.toDouble(), 'g', 12);
            } else {
                values << v.toString();
            }
        }
        all << values.join(QLatin1Char('|'));
    }
    all.sort();
    return all.join(QLatin1Char('\n'));
}

QVariant day(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

// A deduction detail row as the first engine's deduction steps leave it: `quantity` of the line of
// import `importNumber` (actual import day `imported`) at `price` and the rates.
struct Deduction
{
    int importNumber = 101;
    QString material = QStringLiteral("M1");
    QDate imported = kImported;
    double quantity = 10;
    double price = 100;
    QVariant duty = 10.0, special = 0.0, vat = 0.0, other = 0.0;
    // re-exports only
    int exportNumber = 901;
    QDate exportRegistered{};
    QDate exportActual{};
};

void deduction(SettlementSandbox &box, const char *table, qint32 batchKey, const Deduction &d)
{
    const bool reExport = QLatin1String(table) == QLatin1String("DTLNPLTX");
    QVariantList params{d.importNumber,
                        d.imported.year(),
                        day(d.imported.addDays(-1)),
                        day(d.imported),
                        d.material,
                        d.quantity,
                        d.quantity,
                        d.price,
                        SettlementSandbox::rate(d.duty),
                        SettlementSandbox::rate(d.special),
                        SettlementSandbox::rate(d.vat),
                        SettlementSandbox::rate(d.other)};
    if (reExport) {
        params << d.exportNumber << day(d.exportRegistered) << day(d.exportActual) << d.quantity;
    }
    params << batchKey;
    box.exec(
        QStringLiteral("INSERT INTO %1 (_DLanThanhLyID, MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, "
                       "NGAY_DKN, NGAY_THN, MA_NPL, MA_PHU, NHAP, LUONG_SD, XUAT_TR275, XUAT_NG275, "
                       "SO_NGAY_QH, TON, DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, TS_CLGIA%2) "
                       "SELECT _DLanThanhLyID, MA_DV, LAN_TL, MA_HQ, ?, 'NSX01', ?, ?, ?, ?, '1', 100, ?, "
                       "?, 0, 0, 0, ?, 1, ?, ?, ?, ?%3 FROM DLANTHANHLY WHERE _DLanThanhLyID = ?")
            .arg(QLatin1String(table),
                 reExport ? code(", SOTKX, MA_LHX, MA_HQX, NAMDKX, NGAY_DKX, NGAY_THX, MA_HQN, XUAT")
                          : QString(),
                 reExport ? code(", ?, 'XSX01', MA_HQ, 2025, ?, ?, MA_HQ, ?") : QString()),
        params);
}

// An allocation row: `used` of import `importNumber` went to export `exportNumber`, split at the
// term as the allocation splits it; `ton` left on the line after it.
struct Use
{
    QString material = QStringLiteral("M1");
    int importNumber = 101;
    QDate imported = kImported;
    int exportNumber = 201; // 0: a row without export (stock left)
    QDate exported = kImported.addDays(30);
    double used = 10;
    double ton = 0;
    int stt = 1;
};

void use(SettlementSandbox &box, qint32 batchKey, const Use &u)
{
    const qint64 days = u.imported.daysTo(u.exported);
    const bool late = u.exportNumber != 0 && days > 275;
    const QVariant none(QMetaType::fromType<int>());
    box.exec(
        QStringLiteral(
            "INSERT INTO DTLNPLSD (MA_DV, LAN_TL, MA_HQ, MA_NPL, MA_PHU, SOTKN, MA_LHN, NAMDKN, NGAY_DKN, "
            "NGAY_THN, NHAP, MA_SP, SOTKX, MA_LHX, MA_HQX, NAMDKX, NGAY_DKX, NGAY_THX, LUONG_SD, "
            "XUAT_TR275, XUAT_NG275, SO_NGAY_QH, TON, STT, DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, "
            "TS_CLGIA) SELECT MA_DV, LAN_TL, MA_HQ, ?, '1', ?, 'NSX01', ?, ?, ?, 100, 'P', ?, 'XSX01', "
            "MA_HQ, ?, ?, ?, ?, ?, ?, ?, ?, ?, 100, 1, 10, 0, 0, 0 FROM DLANTHANHLY "
            "WHERE _DLanThanhLyID = ?"),
        {u.material, u.importNumber, u.imported.year(), day(u.imported.addDays(-1)), day(u.imported),
         u.exportNumber ? QVariant(u.exportNumber) : none, u.exported.year(), day(u.exported.addDays(-1)),
         day(u.exported), u.exportNumber ? QVariant(u.used) : QVariant(QMetaType::fromType<double>()),
         late ? 0.0 : u.used, late ? u.used : 0.0, late ? int(days - 275) : 0, u.ton, u.stt, batchKey});
}

// The stock left of a declaration's raw material after the settlement (DTLNPLTH).
void stockLeft(SettlementSandbox &box, int number, int importNumber, const QString &material, double ton,
               const QString &enterprise = code(SettlementSandbox::kEnterprise),
               const QString &office = code(SettlementSandbox::kOffice))
{
    box.exec(QStringLiteral("INSERT INTO DTLNPLTH (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, TON) "
                            "VALUES (?, ?, ?, 'NSX01', ?, 2024, ?, ?)"),
             {enterprise, number, importNumber, office, material, ton});
}

// A dossier of another enterprise or office.
qint32 foreignBatch(SettlementSandbox &box, int number, const QString &enterprise, const QString &office)
{
    box.exec(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI) VALUES (?, ?, ?, 0)"),
             {enterprise, office, number});
    return box.lastKey("DLANTHANHLY", "_DLanThanhLyID");
}

// Runs the procedures in one transaction, as the dossier window's run does; the first error text.
QString runAll(SettlementSandbox &box, int number, std::initializer_list<const char *> names)
{
    Transaction transaction(box.connection());
    for (const char *name : names) {
        const QString text = runChainProcedure(name, number);
        if (!text.isEmpty()) {
            return code(name) + QStringLiteral(": ") + text;
        }
    }
    transaction.commit();
    return {};
}

void setRate(const QString &text)
{
    SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ThanhLy"), QStringLiteral("TyLePhatChamNop"),
                    text);
}

} // namespace

// The first engine's taxes on deducted quantities, late-payment penalties, tax summary per
// import declaration and negative stock.
class FirstEngineSummariesTest : public QObject
{
    Q_OBJECT

private slots:
    void deductedTaxes_data();
    void deductedTaxes();
    void reexportWithinAYear_data();
    void reexportWithinAYear();
    void penaltiesAfterTheTerm_data();
    void penaltiesAfterTheTerm();
    void penaltyRateSetting_data();
    void penaltyRateSetting();
    void taxSummaryPerDeclaration_data();
    void taxSummaryPerDeclaration();
    void negativeStock_data();
    void negativeStock();
    void chainFromSetUpToNegativeStock_data();
    void chainFromSetUpToNegativeStock();
    void otherDossiersUntouched_data() { TestDatabase::addKindRows(); }
    void otherDossiersUntouched();
};

void FirstEngineSummariesTest::deductedTaxes_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QVariant>("special");
    QTest::addColumn<QVariant>("vat");
    QTest::addColumn<QString>("onTen");  // XNK|TTDB|VAT|CLGIA on 10 at 100, duty 10 %, other 5 %
    QTest::addColumn<QString>("onFour"); // the same on 4
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&name](const char *what) { return (name + QStringLiteral(": ") + code(what)).toLatin1(); };
        // 1000 * 10 % = 100; 1100 * 20 % = 220; (1100 + 220) * 10 % = 132; 1000 * 5 % = 50
        QTest::newRow(row("destroyed, every tax"))
            << kind << code("DTLNPLXH") << code("TL_ThucHien_TLNPLXH_TH") << QVariant(20.0) << QVariant(10.0)
            << code("100|220|132|50") << code("40|88|52.8|20");
        QTest::newRow(row("tax-paid, empty rates count 0"))
            << kind << code("DTLNPLNT") << code("TL_ThucHien_TLNPLNT_TH") << QVariant() << QVariant()
            << code("100|0|0|50") << code("40|0|0|20");
        // 1100 * 10 % = 110
        QTest::newRow(row("re-exported, no special tax"))
            << kind << code("DTLNPLTX") << code("TL_ThucHien_TLNPLTX_TH") << QVariant() << QVariant(10.0)
            << code("100|0|110|50") << code("40|0|44|20");
    }
}

void FirstEngineSummariesTest::deductedTaxes()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, table);
    QFETCH(QString, procedure);
    QFETCH(QVariant, special);
    QFETCH(QVariant, vat);
    QFETCH(QString, onTen);
    QFETCH(QString, onFour);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const qint32 key = box.batch(1);
    Deduction d;
    d.special = special;
    d.vat = vat;
    d.other = 5.0;
    d.exportActual = kImported.addDays(40);
    deduction(box, table.toLatin1().constData(), key, d);
    // A second deduction, of another declaration, gets its own row.
    d.importNumber = 102;
    d.quantity = 4;
    deduction(box, table.toLatin1().constData(), key, d);

    QCOMPARE(runAll(box, 1, {procedure.toLatin1().constData()}), QString());
    QCOMPARE(
        lines(box, QStringLiteral(
                       "SELECT MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, NGAY_DKN, MA_NPL, MA_PHU, "
                       "LUONG, DGIA_TT, TS_XNK, TS_CLGIA, THUE_XNK, THUE_TTDB, THUE_VAT, THUE_CLGIA FROM ")
                       + table + QStringLiteral("_TH")),
        code("0100100100|1|C34C|101|NSX01|2024|2024-03-01|M1|1|10|100|10|5|") + onTen + QLatin1Char('\n')
            + code("0100100100|1|C34C|102|NSX01|2024|2024-03-01|M1|1|4|100|10|5|") + onFour);
}

void FirstEngineSummariesTest::reexportWithinAYear_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QDate>("imported");
    QTest::addColumn<QDate>("registered"); // NGAY_DKX
    QTest::addColumn<QDate>("exported");   // NGAY_THX
    QTest::addColumn<int>("withinAYear");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&name](const char *what) { return (name + QStringLiteral(": ") + code(what)).toLatin1(); };
        QTest::newRow(row("a year to the day"))
            << kind << QDate(2024, 3, 10) << QDate(2025, 3, 1) << QDate(2025, 3, 10) << 1;
        QTest::newRow(row("a day over the year"))
            << kind << QDate(2024, 3, 10) << QDate(2025, 3, 1) << QDate(2025, 3, 11) << 0;
        QTest::newRow(row("a year over a leap day"))
            << kind << QDate(2023, 3, 10) << QDate(2024, 3, 1) << QDate(2024, 3, 10) << 1;
        QTest::newRow(row("leap day: the 28th of February"))
            << kind << QDate(2024, 2, 29) << QDate(2025, 2, 1) << QDate(2025, 2, 28) << 1;
        QTest::newRow(row("leap day: the 1st of March"))
            << kind << QDate(2024, 2, 29) << QDate(2025, 2, 1) << QDate(2025, 3, 1) << 0;
        QTest::newRow(row("no export day: the declaration's day"))
            << kind << QDate(2024, 3, 10) << QDate(2025, 3, 9) << QDate() << 1;
        QTest::newRow(row("no import day")) << kind << QDate() << QDate(2024, 4, 1) << QDate(2024, 4, 2) << 0;
    }
}

void FirstEngineSummariesTest::reexportWithinAYear()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QDate, imported);
    QFETCH(QDate, registered);
    QFETCH(QDate, exported);
    QFETCH(int, withinAYear);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const qint32 key = box.batch(1);
    Deduction d;
    d.imported = imported;
    d.exportRegistered = registered;
    d.exportActual = exported;
    if (!imported.isValid()) {
        d.imported = QDate(2024, 1, 1);
    }
    deduction(box, "DTLNPLTX", key, d);
    if (!imported.isValid()) {
        box.exec(QStringLiteral("UPDATE DTLNPLTX SET NGAY_THN = NULL"));
    }

    QCOMPARE(runAll(box, 1, {"TL_ThucHien_TLNPLTX_TH"}), QString());
    QCOMPARE(lines(box, QStringLiteral(
                            "SELECT SOTKX, MA_LHX, MA_HQX, NAMDKX, NGAY_DKX, TRONG_HAN FROM DTLNPLTX_TH")),
             QStringLiteral("901|XSX01|C34C|2025|") + registered.toString(Qt::ISODate) + QLatin1Char('|')
                 + QString::number(withinAYear));
}

void FirstEngineSummariesTest::penaltiesAfterTheTerm_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("source"); // the detail table
    QTest::addColumn<int>("days");       // from the import to the day settled
    QTest::addColumn<QString>("penalty");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const char *source : {"DTLNPLSD", "DTLNPLXH", "DTLNPLTX", "DTLNPLNT"}) {
            const auto row = [&name, source](const char *what) {
                return (name + QStringLiteral(": ") + code(source) + QStringLiteral(", ") + code(what))
                    .toLatin1();
            };
            QTest::newRow(row("last day of the term")) << kind << code(source) << 275 << QString();
            // tax 10 * 100 * 10 % = 100, at 0.05 % a day
            QTest::newRow(row("a day late"))
                << kind << code(source) << 276 << code("10|100|2024-12-02|2024-12-03|1|0.05|0.05");
            QTest::newRow(row("25 days late"))
                << kind << code(source) << 300 << code("10|100|2024-12-02|2024-12-27|25|0.05|1.25");
        }
    }
}

void FirstEngineSummariesTest::penaltiesAfterTheTerm()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, source);
    QFETCH(int, days);
    QFETCH(QString, penalty);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const qint32 key = box.batch(1);
    const QDate settled = kImported.addDays(days);
    // Another day that a row of that table does not count on: the start or the declaration's day.
    box.startDate(key, source == QLatin1String("DTLNPLNT") ? settled : kImported.addDays(500));
    const char *procedure = nullptr;
    QString exportColumns = code("NULL|NULL|NULL|");
    if (source == QLatin1String("DTLNPLSD")) {
        use(box, key, {.exported = settled});
        procedure = "TL_ThucHien_TLNPLSD_PH";
        exportColumns = code("201|XSX01|") + QString::number(settled.year()) + QLatin1Char('|');
    } else if (source == QLatin1String("DTLNPLTX")) {
        deduction(box, "DTLNPLTX", key, {.exportRegistered = kImported.addDays(2), .exportActual = settled});
        procedure = "TL_ThucHien_TLNPLTX_PH";
        exportColumns = code("901|XSX01|2025|");
    } else if (source == QLatin1String("DTLNPLXH")) {
        deduction(box, "DTLNPLXH", key, {});
        // The latest destruction of the declaration's raw material counts, whatever the case of its code.
        const qint32 import = box.importDeclaration(101);
        box.scheduleRow("DNPLXHMAN", "LUONG_HUY", key, import, code("m1"), 4);
        box.scheduleRow("DNPLXHMAN", "LUONG_HUY", key, import, code("M1"), 6);
        box.exec(QStringLiteral("UPDATE DNPLXHMAN SET NGAY_HUY = ? WHERE LUONG_HUY = 4"), {settled});
        box.exec(QStringLiteral("UPDATE DNPLXHMAN SET NGAY_HUY = ? WHERE LUONG_HUY = 6"),
                 {kImported.addDays(10)});
        procedure = "TL_ThucHien_TLNPLXH_PH";
    } else {
        deduction(box, "DTLNPLNT", key, {});
        procedure = "TL_ThucHien_TLNPLNT_PH";
    }

    QCOMPARE(runAll(box, 1, {procedure}), QString());
    const QString table = source + QStringLiteral("_PH");
    QCOMPARE(lines(box, QStringLiteral(
                            "SELECT MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, NGAY_DKN, MA_NPL, MA_PHU, "
                            "SOTKX, MA_LHX, NAMDKX, LUONG, THUE, NGAY_HH, NGAY_TINH, SO_NGAY_QH, TY_LE_PHAT, "
                            "TIEN_PHAT FROM ")
                            + table),
             penalty.isEmpty()
                 ? QString()
                 : code("0100100100|1|C34C|101|NSX01|2024|2024-03-01|M1|1|") + exportColumns + penalty);
}

void FirstEngineSummariesTest::penaltyRateSetting_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("setting"); // none when empty
    QTest::addColumn<QString>(
        "rate"); // TY_LE_PHAT|TIEN_PHAT on a tax of 100, 25 days late; refused when empty
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&name](const char *what) { return (name + QStringLiteral(": ") + code(what)).toLatin1(); };
        QTest::newRow(row("unset")) << kind << QString() << code("0.05|1.25");
        QTest::newRow(row("decimal comma")) << kind << code("0,1") << code("0.1|2.5");
        QTest::newRow(row("decimal point, blanks")) << kind << code(" 0.02 ") << code("0.02|0.5");
        QTest::newRow(row("none")) << kind << code("0") << code("0|0");
        QTest::newRow(row("not a number")) << kind << code("5%") << QString();
        QTest::newRow(row("negative")) << kind << code("-0.05") << QString();
    }
}

void FirstEngineSummariesTest::penaltyRateSetting()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, setting);
    QFETCH(QString, rate);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    if (!setting.isEmpty()) {
        setRate(setting);
    }
    const qint32 key = box.batch(1);
    box.startDate(key, kImported.addDays(300));
    deduction(box, "DTLNPLNT", key, {});
    use(box, key, {.exported = kImported.addDays(300)});

    const QString text = runAll(box, 1, {"TL_ThucHien_TLNPLNT_PH", "TL_ThucHien_TLNPLSD_PH"});
    const QString both = rate.isEmpty() ? QString() : rate + QLatin1Char('\n') + rate;
    QCOMPARE(lines(box, QStringLiteral("SELECT TY_LE_PHAT, TIEN_PHAT FROM DTLNPLNT_PH UNION ALL "
                                       "SELECT TY_LE_PHAT, TIEN_PHAT FROM DTLNPLSD_PH")),
             both);
    if (rate.isEmpty()) {
        QCOMPARE(text, QStringLiteral("TL_ThucHien_TLNPLNT_PH: Tû lÖ ph¹t chËm nép trong th«ng sè thanh lý "
                                      "kh«ng hîp lÖ: ")
                           + setting);
        QCOMPARE(FirstEngine::penaltyRate(), std::optional<double>());
    } else {
        QCOMPARE(text, QString());
    }
}

void FirstEngineSummariesTest::taxSummaryPerDeclaration_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QVariantList>("graceDays"); // SNAHAN of the adjustment sets 0, 1, ...
    QTest::addColumn<bool>("refunded");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&name](const char *what) { return (name + QStringLiteral(": ") + code(what)).toLatin1(); };
        QTest::newRow(row("grace days: not collected")) << kind << QVariantList{275} << false;
        QTest::newRow(row("no grace: paid, refunded")) << kind << QVariantList{0} << true;
        QTest::newRow(row("no assessment: not collected")) << kind << QVariantList{} << false;
        QTest::newRow(row("empty grace: not collected")) << kind << QVariantList{QVariant()} << false;
        QTest::newRow(row("the latest assessment counts")) << kind << QVariantList{0, 30} << false;
        QTest::newRow(row("the latest assessment counts, paid")) << kind << QVariantList{275, 0} << true;
    }
}

void FirstEngineSummariesTest::taxSummaryPerDeclaration()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QVariantList, graceDays);
    QFETCH(bool, refunded);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const qint32 key = box.batch(1);
    const qint32 import = box.importDeclaration(101, QDate(2024, 3, 1));
    for (int set = 0; set < graceDays.size(); ++set) {
        box.exec(
            QStringLiteral("INSERT INTO DDIEUCHINH (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, SNAHAN) "
                           "SELECT SOTK, MA_LH, MA_HQ, NAMDK, ?, ? FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
            {set, graceDays.at(set).isNull() ? QVariant(QMetaType::fromType<int>()) : graceDays.at(set),
             import});
    }
    box.firstEngineGoodsLine(1, import, code("M1"), code("1"), 100, 100, 60);
    box.exec(QStringLiteral("UPDATE DNPLNHAP_TL_CT SET NGAY_DK = ?"), {QDate(2024, 3, 1)});
    box.exec(
        QStringLiteral("INSERT INTO DTLNPLTH_TH (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, THUE_XNK_TON, "
                       "THUE_TTDB_TON, THUE_VAT_TON, THUE_CLGIA_TON) VALUES (?, 1, 101, 'NSX01', ?, 2024, "
                       "6, 7, 8, NULL)"),
        {code(SettlementSandbox::kEnterprise), code(SettlementSandbox::kOffice)});
    // Used 10 + 20 (at 100, duty 10 %: 300) and re-exported 5 (50); another declaration's use stays out.
    use(box, key, {.used = 10, .stt = 1});
    use(box, key, {.exportNumber = 202, .used = 20, .stt = 2});
    use(box, key, {.importNumber = 102, .exportNumber = 202, .used = 70, .stt = 3});
    deduction(box, "DTLNPLTX", key, {.quantity = 5, .exportActual = kImported.addDays(9)});

    QCOMPARE(runAll(box, 1, {"TL_ThucHien_TLNPLTH_TH"}), QString());
    const QString exported = code("350|0|0|0");
    const QString none = code("0|0|0|0");
    QCOMPARE(lines(box, QStringLiteral("SELECT SOTK, NGAY_DK, TON_XNK, TON_TTDB, TON_VAT, TON_CLGIA, "
                                       "THUE_XNK_HOAN, THUE_TTDB_HOAN, THUE_VAT_HOAN, THUE_CLGIA_HOAN, "
                                       "THUE_XNK_KHONGTHU, THUE_TTDB_KHONGTHU, THUE_VAT_KHONGTHU, "
                                       "THUE_CLGIA_KHONGTHU FROM DTLNPLTH_TH")),
             code("101|2024-03-01|6|7|8|0|") + (refunded ? exported : none) + QLatin1Char('|')
                 + (refunded ? none : exported));
}

void FirstEngineSummariesTest::negativeStock_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QVariantList>("rows"); // per row: import, export (0 none), stock left after it
    QTest::addColumn<QString>("stock");     // DTLNPLTH after: import|TON
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&name](const char *what) { return (name + QStringLiteral(": ") + code(what)).toLatin1(); };
        QTest::newRow(row("the last export leaves it negative"))
            << kind << QVariantList{101, 201, 5.0, 102, 202, -3.0} << code("101|2\n102|-3");
        QTest::newRow(row("negative before, covered at the last export"))
            << kind << QVariantList{101, 201, -3.0, 102, 202, 4.0} << code("101|2\n102|0");
        QTest::newRow(row("a row without export does not count"))
            << kind << QVariantList{101, 201, -3.0, 102, 0, 6.0} << code("101|-1\n102|0");
    }
}

void FirstEngineSummariesTest::negativeStock()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QVariantList, rows);
    QFETCH(QString, stock);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const qint32 key = box.batch(1);
    for (int i = 0; i + 2 < rows.size(); i += 3) {
        use(box, key,
            {.importNumber = rows.at(i).toInt(),
             .exportNumber = rows.at(i + 1).toInt(),
             .ton = rows.at(i + 2).toDouble(),
             .stt = i / 3 + 1});
    }
    // Declaration 101 still holds 2 (held back), 102 nothing; another raw material is not touched.
    stockLeft(box, 1, 101, code("M1"), 2);
    stockLeft(box, 1, 102, code("M1"), 0);
    stockLeft(box, 1, 102, code("M2"), 0);

    QCOMPARE(runAll(box, 1, {"TL_ThucHien_TLNPLSD_NPLAM"}), QString());
    QCOMPARE(lines(box, QStringLiteral("SELECT SOTK, TON FROM DTLNPLTH WHERE MA_NPL = 'M1'")), stock);
    QCOMPARE(lines(box, QStringLiteral("SELECT SOTK, TON FROM DTLNPLTH WHERE MA_NPL = 'M2'")), code("102|0"));
}

void FirstEngineSummariesTest::chainFromSetUpToNegativeStock_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<bool>("negatives"); // step 45 runs
    QTest::addColumn<QDate>("exported"); // the export's actual day
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("penalty"); // of the allocation
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&name](const char *what) { return (name + QStringLiteral(": ") + code(what)).toLatin1(); };
        QTest::newRow(row("with negative stock"))
            << kind << true << QDate(2024, 5, 2) << code("101|M1|-20") << QString();
        QTest::newRow(row("negative stock not counted: stays 0"))
            << kind << false << QDate(2024, 5, 2) << code("101|M1|0") << QString();
        // 278 days after the import of 2 March: the 100 used, taxed 20 + 11, three days late
        QTest::newRow(row("exported after the term"))
            << kind << true << QDate(2024, 12, 5) << code("101|M1|-20")
            << code("101|201|100|31|2024-12-02|2024-12-05|3|0.05|0.0465");
    }
}

void FirstEngineSummariesTest::chainFromSetUpToNegativeStock()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(bool, negatives);
    QFETCH(QDate, exported);
    QFETCH(QString, stock);
    QFETCH(QString, penalty);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    // Import 101 of 100 M1 at 2 (duty 10 %, VAT 5 %) on 2 March 2024, export 201 of 60 P using 2 M1
    // each: 20 short.
    box.normWithLoss(code("P"), code("M1"), 2, 0);
    box.runnableDossier(1, 101, 100, 201, 60);
    box.exec(QStringLiteral("UPDATE DTOKHAIMD SET NGAY_THN_THX = ? WHERE SOTK = 201"), {exported});
    box.exec(QStringLiteral("UPDATE DDSTKXFIFO SET NGAY_THX = ?"), {exported});

    QString text = runAll(box, 1,
                          {"TL_KhoiTao_NPLNHAP", "TL_KhoiTao_NPLNHAP_TL", "TL_KhoiTao_NPLXUAT",
                           "TL_KhoiTao_NPLXUAT_TL", "TL_ThucHien_TLNPLXH", "TL_ThucHien_TLNPLTX",
                           "TL_ThucHien_TLNPLNT", "TL_ThucHien_TLNPLSD", "TL_ThucHien_TLNPLTH",
                           "TL_ThucHien_TLNPLXH_TH", "TL_ThucHien_TLNPLXH_PH", "TL_ThucHien_TLNPLTX_TH",
                           "TL_ThucHien_TLNPLTX_PH", "TL_ThucHien_TLNPLNT_TH", "TL_ThucHien_TLNPLNT_PH",
                           "TL_ThucHien_TLNPLSD_TH", "TL_ThucHien_TLNPLSD_PH", "TL_ThucHien_TLNPLTH_TH"});
    QCOMPARE(text, QString());
    if (negatives) {
        QCOMPARE(runAll(box, 1, {"TL_ThucHien_TLNPLSD_NPLAM"}), QString());
    }
    QCOMPARE(lines(box, QStringLiteral("SELECT SOTK, MA_NPL, TON FROM DTLNPLTH")), stock);
    // All 100 went to the export: its duty, 100 * 2 * 10 %, is not collected (no assessment).
    QCOMPARE(
        lines(box, QStringLiteral("SELECT SOTK, TON_XNK, THUE_XNK_HOAN, THUE_XNK_KHONGTHU FROM DTLNPLTH_TH")),
        code("101|0|0|20"));
    QCOMPARE(lines(box, QStringLiteral("SELECT SOTKN, SOTKX, LUONG, THUE, NGAY_HH, NGAY_TINH, SO_NGAY_QH, "
                                       "TY_LE_PHAT, TIEN_PHAT FROM DTLNPLSD_PH")),
             penalty);
}

void FirstEngineSummariesTest::otherDossiersUntouched()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const QString ours = code(SettlementSandbox::kEnterprise);
    const QString office = code(SettlementSandbox::kOffice);
    // The same rows, all late, in dossier 1, dossier 2, another enterprise's dossier 1 and dossier 1
    // of the enterprise at another office.
    const qint32 keys[] = {box.batch(1), box.batch(2), foreignBatch(box, 1, code("0300300300"), office),
                           foreignBatch(box, 1, ours, code("C02B"))};
    for (const qint32 key : keys) {
        box.startDate(key, kImported.addDays(400));
        const RecordsetPtr dossier = Recordset::open(
            box.connection(),
            QStringLiteral("SELECT MA_DV, MA_HQ, LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {key});
        const QString enterprise = dossier->value(0).toString();
        const QString at = dossier->value(1).toString();
        const int number = dossier->value(2).toInt();
        deduction(box, "DTLNPLXH", key, {});
        deduction(box, "DTLNPLNT", key, {});
        deduction(box, "DTLNPLTX", key, {.exportActual = kImported.addDays(400)});
        use(box, key, {.exported = kImported.addDays(400), .ton = -5});
        stockLeft(box, number, 101, code("M1"), 0, enterprise, at);
        box.exec(
            QStringLiteral("INSERT INTO DTLNPLTH_TH (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, THUE_XNK_TON) "
                           "VALUES (?, ?, 101, 'NSX01', ?, 2024, 9)"),
            {enterprise, number, at});
    }
    const auto results = [&box] {
        QString all;
        for (const char *table : {"DTLNPLXH_TH", "DTLNPLNT_TH", "DTLNPLTX_TH", "DTLNPLXH_PH", "DTLNPLNT_PH",
                                  "DTLNPLTX_PH", "DTLNPLSD_PH"}) {
            all += code(table) + QStringLiteral(":")
                   + lines(box, QStringLiteral("SELECT MA_DV, MA_HQ, LAN_TL, COUNT(*) FROM ") + code(table)
                                    + QStringLiteral(" GROUP BY MA_DV, MA_HQ, LAN_TL"))
                   + QLatin1Char('\n');
        }
        all += lines(box, QStringLiteral("SELECT MA_DV, MA_HQ, LAN_TL, TON FROM DTLNPLTH"))
               + QLatin1Char('\n');
        all += lines(
            box, QStringLiteral("SELECT MA_DV, MA_HQ, LAN_TL, TON_XNK, THUE_XNK_KHONGTHU FROM DTLNPLTH_TH"));
        return all;
    };

    QCOMPARE(runAll(box, 1,
                    {"TL_ThucHien_TLNPLXH_TH", "TL_ThucHien_TLNPLXH_PH", "TL_ThucHien_TLNPLTX_TH",
                     "TL_ThucHien_TLNPLTX_PH", "TL_ThucHien_TLNPLNT_TH", "TL_ThucHien_TLNPLNT_PH",
                     "TL_ThucHien_TLNPLSD_PH", "TL_ThucHien_TLNPLTH_TH", "TL_ThucHien_TLNPLSD_NPLAM"}),
             QString());
    QString expected;
    for (const char *table : {"DTLNPLXH_TH", "DTLNPLNT_TH", "DTLNPLTX_TH", "DTLNPLXH_PH", "DTLNPLNT_PH",
                              "DTLNPLTX_PH", "DTLNPLSD_PH"}) {
        expected += code(table) + QStringLiteral(":0100100100|C34C|1|1\n");
    }
    expected += code("0100100100|C02B|1|0\n0100100100|C34C|1|-5\n0100100100|C34C|2|0\n0300300300|C34C|1|0\n");
    expected += code("0100100100|C02B|1|NULL|NULL\n0100100100|C34C|1|9|200\n0100100100|C34C|2|NULL|NULL\n"
                     "0300300300|C34C|1|NULL|NULL");
    QCOMPARE(results(), expected);
}

PARV_TEST(FirstEngineSummariesTest)
#include "tst_firstsummaries.moc"
