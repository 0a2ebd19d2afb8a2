#include "EngineRunner.h"
#include "RunDossier.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "SmallYear.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "database/procedures/Procedures.h"
#include "platform/data/Command.h"
#include "platform/data/Recordset.h"
#include "reports/frame/ReportSheet.h"
#include "settlement/engine/FirstEngine.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <cmath>
#include <optional>

using Parameters = QList<std::pair<QString, QVariant>>;
using ReportSheet::SourceRow;
using ReportSheet::SourceRows;

namespace {

RecordsetPtr run(const QString &name, const Parameters &parameters)
{
    const std::unique_ptr<Command> command = CreateCommand(name, true);
    for (const auto &[parameter, value] : parameters) {
        command->setValue(parameter, value);
    }
    return command->execute();
}

Parameters batchOf(const QString &enterprise, const QString &office, int batch)
{
    return {{QStringLiteral("@MADV"), enterprise},
            {QStringLiteral("@MAHQ"), office},
            {QStringLiteral("@LANTL"), batch}};
}

Parameters partOf(const Parameters &batch, int from, int to)
{
    return batch + Parameters{{QStringLiteral("@STT1"), from}, {QStringLiteral("@STT2"), to}};
}

bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-6 * std::max({1.0, std::abs(a), std::abs(b)});
}

// "NAME:kind" with kind t (text), d (date) or n (number).
struct Column
{
    QString name;
    char kind;
};

QList<Column> columnsOf(const char *description)
{
    QList<Column> columns;
    for (const QString &item : QString::fromLatin1(description).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        columns.append(
            {item.section(QLatin1Char(':'), 0, 0), item.section(QLatin1Char(':'), 1).at(0).toLatin1()});
    }
    return columns;
}

// Where a value is not of its column's kind (a Null is any kind).
QString kindFault(const QVariant &value, char kind)
{
    if (value.isNull()) {
        return {};
    }
    const int type
        = kind == 'd' ? ReportSheet::dateValue(value).typeId() : ReportSheet::numberValue(value).typeId();
    bool ok = false;
    switch (kind) {
    case 't':
        ok = value.typeId() == QMetaType::QString;
        break;
    case 'd':
        ok = type == QMetaType::QDate || type == QMetaType::QDateTime;
        break;
    default:
        ok = type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong;
    }
    return ok ? QString() : QStringLiteral("%1 (%2)").arg(value.toString(), QLatin1String(value.typeName()));
}

QString text(const QVariant &v)
{
    if (v.isNull()) {
        return QStringLiteral("NULL");
    }
    const QVariant day = ReportSheet::dateValue(v);
    if (day.typeId() == QMetaType::QDate || day.typeId() == QMetaType::QDateTime) {
        return day.toDate().toString(Qt::ISODate);
    }
    const QVariant n = ReportSheet::numberValue(v);
    if (n.typeId() == QMetaType::Double || n.typeId() == QMetaType::Int
        || n.typeId() == QMetaType::LongLong) {
        return QString::number(n.toDouble());
    }
    return v.toString();
}

QString lines(const SourceRows &rows, const QStringList &columns)
{
    QStringList all;
    for (const SourceRow &row : rows) {
        QStringList values;
        for (const QString &c : columns) {
            values << text(row.value(c));
        }
        all << values.join(QLatin1Char('|'));
    }
    return all.join(QLatin1Char('\n'));
}

SourceRows rowsOf(const QString &procedure, const Parameters &parameters)
{
    const RecordsetPtr rs = run(procedure, parameters);
    return rs ? ReportSheet::readAll(*rs) : SourceRows{};
}

QStringList declaration()
{
    return {QStringLiteral("SOTKN"), QStringLiteral("MA_LHN"), QStringLiteral("NAMDKN")};
}

QString keyOf(const SourceRow &row, const QStringList &fields)
{
    QStringList values;
    for (const QString &f : fields) {
        values << row.value(f).toString();
    }
    return values.join(QLatin1Char('/'));
}

// A first-engine batch's tax summary and stock written row by row: enterprise DN1 at office HQ1,
// batch 5; declaration 10 of 2023 with duty not collected, 11 with taxes refunded and paid (in
// BK09), 12 with none of either and its amounts left empty; and declaration 11 again in another
// enterprise's, office's and batch's results, which no procedure may show.
class TaxFixture : public Sandbox
{
public:
    explicit TaxFixture(TestDatabase &db)
        : Sandbox(db)
    {
        Global::state().Key_MADNCurr = QStringLiteral("DN1");
        Global::state().MaHQ = QStringLiteral("HQ1");
    }

    bool seed()
    {
        bool ok
            = exec(QStringLiteral("DELETE FROM SLHINHMD WHERE MA_LH IN ('NSX01', 'NKD01')"))
              && exec(QStringLiteral("INSERT INTO SLHINHMD (MA_LH, Ten_VT, Ten_LH) VALUES "
                                     "('NSX01', 'NSXXK', 'Nhap SXXK')"))
              && exec(QStringLiteral("DELETE FROM SDVT WHERE MA_DVT = 'KG'"))
              && exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('KG', 'Kg')"))
              && exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT) VALUES "
                                     "('DN1', 'HQ1', 'M1', 'Vai', 'KG'), ('DN1', 'HQ1', 'M2', 'Chi', 'KG'), "
                                     "('DN2', 'HQ1', 'M1', 'Khac', 'KG')"))
              && exec(QStringLiteral(
                  "INSERT INTO DTOKHAIMD (SOTK, MA_LH, NAMDK, MA_HQ, MA_DV, _XorN, MA_NT, TyGia_VND, "
                  "TyGia_USD) VALUES (11, 'NSX01', 2024, 'HQ1', 'DN1', 'N', 'USD', 24000, 24000), "
                  "(10, 'NKD01', 2023, 'HQ1', 'DN1', 'N', 'EUR', 26000, 24500)"))
              // A version of declaration 11 other than its current one, whose rates no report takes.
              && exec(QStringLiteral(
                  "INSERT INTO DTOKHAIMD (SOTK, MA_LH, NAMDK, MA_HQ, MA_DV, _XorN, MA_NT, TyGia_VND, "
                  "TyGia_USD, PhienBan_TK) VALUES (11, 'NSX01', 2024, 'HQ1', 'DN1', 'N', 'VND', 99999, "
                  "99999, "
                  "'SD')"));
        // Declaration, type, year, left before (duty, VAT), refunded (duty, VAT), not collected
        // (duty), left (duty).
        ok = ok && summary("DN1", "HQ1", 5, 11, "NSX01", 2024, 30, 20, 10, 5, 0, 15)
             && summary("DN1", "HQ1", 5, 10, "NKD01", 2023, 7, 0, 0, 0, 7, 0)
             && exec(
                 QStringLiteral("INSERT INTO DTLNPLTH_TH (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, NGAY_DK) "
                                "VALUES ('DN1', 5, 12, 'NSX01', 'HQ1', 2024, ?)"),
                 {QDate(2024, 2, 12)});
        for (const auto &[enterprise, office, batch] :
             {std::tuple{"DN2", "HQ1", 5}, {"DN1", "HQ2", 5}, {"DN1", "HQ1", 6}}) {
            ok = ok && summary(enterprise, office, batch, 11, "NSX01", 2024, 1, 1, 1, 1, 1, 1)
                 && paid(enterprise, office, batch, 11, 100)
                 && stock(enterprise, office, batch, 11, "M1", 9, 9);
        }
        // BK09 pays declaration 11 twice; the stock of declarations 10 and 11 with what the
        // allocation used of it (one re-export copied among its rows, one row of stock no export
        // took).
        return ok && paid("DN1", "HQ1", 5, 11, 3) && paid("DN1", "HQ1", 5, 11, 4)
               && stock("DN1", "HQ1", 5, 11, "M1", 100, 45, QDate(2024, 2, 20))
               && stock("DN1", "HQ1", 5, 11, "M2", 50, 50, QDate(2024, 2, 15))
               && stock("DN1", "HQ1", 5, 10, "M1", 80, 0, QDate(2023, 12, 30)) && use(11, "M1", 40, 30)
               && use(11, "M1", 41, 20) && use(11, "M1", 90, 5, QStringLiteral("TX")) && use(10, "M1", 40, 80)
               && exec(QStringLiteral(
                   "INSERT INTO DTLNPLSD (MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, NAMDKN, "
                   "STT, TON) VALUES ('DN1', 5, 'HQ1', 'M2', 11, 'NSX01', 2024, 9, 50)"))
               && exec(
                   QStringLiteral("UPDATE DTLNPLSD SET MA_LHN = 'NKD01', NAMDKN = 2023 WHERE SOTKN = 10"));
    }

private:
    bool summary(const char *enterprise, const char *office, int batch, int number, const char *type,
                 int year, double dutyBefore, double vatBefore, double dutyRefunded, double vatRefunded,
                 double dutyNotCollected, double dutyLeft)
    {
        return exec(
            QStringLiteral(
                "INSERT INTO DTLNPLTH_TH (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, NGAY_DK, "
                "THUE_XNK_TON_DAU, "
                "THUE_TTDB_TON_DAU, THUE_VAT_TON_DAU, THUE_CLGIA_TON_DAU, THUE_XNK_HOAN, THUE_TTDB_HOAN, "
                "THUE_VAT_HOAN, THUE_CLGIA_HOAN, THUE_XNK_KHONGTHU, THUE_TTDB_KHONGTHU, THUE_VAT_KHONGTHU, "
                "THUE_CLGIA_KHONGTHU, TON_XNK, TON_TTDB, TON_VAT, TON_CLGIA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                "0, ?, "
                "1, ?, 0, ?, 0, ?, 0, 0, 0, ?, 0, ?, 1)"),
            {QLatin1String(enterprise), batch, number, QLatin1String(type), QLatin1String(office), year,
             QDate(year, 2, number), dutyBefore, vatBefore, dutyRefunded, vatRefunded, dutyNotCollected,
             dutyLeft, vatBefore - vatRefunded});
    }

    bool paid(const char *enterprise, const char *office, int batch, int number, double duty)
    {
        QVariant key
            = scalar(QStringLiteral("SELECT _DLanThanhLyID FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ? "
                                    "AND LAN_TL = ?"),
                     {QLatin1String(enterprise), QLatin1String(office), batch});
        if (key.isNull()) {
            if (!exec(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL) VALUES (?, ?, ?)"),
                      {QLatin1String(enterprise), QLatin1String(office), batch})) {
                return false;
            }
            key = scalar(
                QStringLiteral("SELECT _DLanThanhLyID FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ? "
                               "AND LAN_TL = ?"),
                {QLatin1String(enterprise), QLatin1String(office), batch});
        }
        return exec(
            QStringLiteral("INSERT INTO DCHITIETNT (_DLanThanhLyID, MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, "
                           "NAMDK, MA_NPL, NOP_NK, NOP_TTDB, NOP_VAT, NOP_CLGIA) VALUES (?, ?, ?, ?, "
                           "'NSX01', ?, 2024, 'M1', ?, 0, 1, NULL)"),
            {key, QLatin1String(enterprise), batch, number, QLatin1String(office), duty});
    }

    bool stock(const char *enterprise, const char *office, int batch, int number, const char *material,
               double start, double left, const QDate &completed = QDate(2024, 3, 1))
    {
        const char *type = number == 10 ? "NKD01" : "NSX01";
        const int year = number == 10 ? 2023 : 2024;
        const QVariantList key{
            QLatin1String(enterprise), batch, number, QLatin1String(type), QLatin1String(office), year,
            QLatin1String(material)};
        return exec(QStringLiteral(
                        "INSERT INTO DNPLNHAP_TL (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, TON, "
                        "TON_DAU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    key + QVariantList{left, start})
               && exec(QStringLiteral(
                           "INSERT INTO DTLNPLTH (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, TON, "
                           "NGAY_THN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       key + QVariantList{left, completed});
    }

    bool use(int number, const char *material, int exportNumber, double used, const QString &note = {})
    {
        return exec(
            QStringLiteral("INSERT INTO DTLNPLSD (MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, NAMDKN, "
                           "SOTKX, MA_LHX, NAMDKX, STT, LUONG_SD, GHI_CHU) VALUES ('DN1', 5, 'HQ1', ?, ?, "
                           "'NSX01', 2024, ?, 'XSX01', 2024, ?, ?, ?)"),
            {QLatin1String(material), number, exportNumber, exportNumber, used,
             note.isEmpty() ? QVariant() : QVariant(note)});
    }
};

SampleSettings year()
{
    return SmallYear::settings(1, true);
}

} // namespace

Q_DECLARE_METATYPE(Parameters)

/// The procedures the first engine's forms 19 and extended reports read: their columns, kinds and
/// rows on a batch written row by row, and on the synthetic year's first-engine run the usage
/// summary's numbering, the parts of form 19 and the tax figures against the engine's summary.
class FirstEngineProceduresTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Procedures::registerAll();
        FirstEngine::installBodies();
    }
    void columnsKindsAndRows_data();
    void columnsKindsAndRows();
    void partOfABatchAbove16Bits_data() { TestDatabase::addKindRows(); }
    void partOfABatchAbove16Bits();
    void engineRun_data() { TestDatabase::addKindRows(); }
    void engineRun();
};

void FirstEngineProceduresTest::columnsKindsAndRows_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("rows");

    struct Case
    {
        const char *name;
        const char *procedure;
        const char *columns;
        const char *rows;
    };
    const Case cases[] = {
        {"BC17 every declaration, BK09 paid per tax", "BC17",
         "TKN_LH:t NGAY_DK:d TON_DAU_XNK:n TON_DAU_TTDB:n TON_DAU_VAT:n TON_DAU_CLGIA:n THUE_XNK_NOP:n "
         "THUE_TTDB_NOP:n THUE_VAT_NOP:n THUE_CLGIA_NOP:n THUE_XNK_HOAN:n THUE_TTDB_HOAN:n THUE_VAT_HOAN:n "
         "THUE_CLGIA_HOAN:n THUE_XNK_KHONGTHU:n THUE_TTDB_KHONGTHU:n THUE_VAT_KHONGTHU:n "
         "THUE_CLGIA_KHONGTHU:n "
         "TON_XNK:n TON_TTDB:n TON_VAT:n TON_CLGIA:n",
         "10/NKD01|2023-02-10|7|0|0|1|0|0|0|0|0|0|0|0|7|0|0|0|0|0|0|1\n"
         "11/NSXXK|2024-02-11|30|0|20|1|7|0|2|0|10|0|5|0|0|0|0|0|15|0|15|1\n"
         "12/NSXXK|2024-02-12|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"},
        {"BC18 those not collected", "BC18",
         "TKN_LH:t NGAY_DK:d TON_DAU_XNK:n TON_DAU_TTDB:n TON_DAU_VAT:n TON_DAU_CLGIA:n TON_XNK:n TON_TTDB:n "
         "TON_VAT:n TON_CLGIA:n THUE_XNK_KHONGTHU:n THUE_TTDB_KHONGTHU:n THUE_VAT_KHONGTHU:n "
         "THUE_CLGIA_KHONGTHU:n",
         "10/NKD01|2023-02-10|7|0|0|1|0|0|0|1|7|0|0|0"},
        {"BC19 those refunded", "BC19", "TKN_LH:t NGAY_DK:d NGAY_THN:d", "11/NSXXK|2024-02-11|2024-02-15"},
        {"BCMR6 all, with number, short type name and year", "BCMR6",
         "TKN_LH:t NGAY_DK:d NGAY_THN:d SOTK:n Ten_VT:t NAMDK:n",
         "10/NKD01|2023-02-10|2023-12-30|10|NULL|2023\n11/NSXXK|2024-02-11|2024-02-15|11|NSXXK|2024\n"
         "12/NSXXK|2024-02-12|NULL|12|NSXXK|2024"},
        {"BCMR7 refunded or not collected, four taxes summed, the declaration's rates", "BCMR7",
         "TKN_LH:t NGAY_DK:d TON_DAU:n HOAN:n Ma_NT:t TyGia_VND:n TYGIA_USD:n KHONG_THU:n TON_CUOI:n",
         "10/NKD01|2023-02-10|8|0|EUR|26000|24500|7|1\n11/NSXXK|2024-02-11|51|15|USD|24000|24000|0|31"},
        {"BCMR10 by raw material, then declaration", "BCMR10",
         "SO_LH_NAMDK:t NGAY_DK:d NGAY_THN:d MA_NPL:t Ten_NPL:t DVT_NPL:t NHAP:n LuongKTH:n Ton:n Ma_DV:t "
         "LAN_TL:n "
         "SOTK:n MA_LH:t NAMDK:n MA_HQ:t",
         "10/NKD01/2023|2023-02-10|2023-12-30|M1|Vai|Kg|80|80|0|DN1|5|10|NKD01|2023|HQ1\n"
         "11/NSXXK/2024|2024-02-11|2024-02-20|M1|Vai|Kg|100|50|45|DN1|5|11|NSX01|2024|HQ1\n"
         "11/NSXXK/2024|2024-02-11|2024-02-15|M2|Chi|Kg|50|0|50|DN1|5|11|NSX01|2024|HQ1"},
        {"BCMR10A by declaration, then raw material", "BCMR10A",
         "SO_LH_NAMDK:t NGAY_DK:d NGAY_THN:d MA_NPL:t Ten_NPL:t DVT_NPL:t NHAP:n LuongKTH:n Ton:n Ma_DV:t "
         "LAN_TL:n "
         "SOTK:n MA_LH:t NAMDK:n MA_HQ:t",
         "10/NKD01/2023|2023-02-10|2023-12-30|M1|Vai|Kg|80|80|0|DN1|5|10|NKD01|2023|HQ1\n"
         "11/NSXXK/2024|2024-02-11|2024-02-20|M1|Vai|Kg|100|50|45|DN1|5|11|NSX01|2024|HQ1\n"
         "11/NSXXK/2024|2024-02-11|2024-02-15|M2|Chi|Kg|50|0|50|DN1|5|11|NSX01|2024|HQ1"},
    };
    for (const auto &[kindName, kind] : TestDatabase::kinds()) {
        for (const Case &c : cases) {
            QTest::newRow(qPrintable(kindName + QStringLiteral(": ") + QLatin1String(c.name)))
                << kind << QString::fromLatin1(c.procedure) << QString::fromLatin1(c.columns)
                << QString::fromLatin1(c.rows);
        }
    }
}

// Each procedure gives its reader's columns in order, each of its kind, and the batch's rows only.
void FirstEngineProceduresTest::columnsKindsAndRows()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, procedure);
    QFETCH(QString, columns);
    QFETCH(QString, rows);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    TaxFixture f(db);
    QVERIFY(f.seed());

    const RecordsetPtr rs = run(procedure, batchOf(QStringLiteral("DN1"), QStringLiteral("HQ1"), 5));
    QVERIFY(rs);
    const QList<Column> expected = columnsOf(columns.toLatin1().constData());
    QStringList names;
    QStringList expectedNames;
    for (int i = 0; i < rs->fieldCount(); ++i) {
        names << rs->fieldName(i).toUpper();
    }
    for (const Column &c : expected) {
        expectedNames << c.name.toUpper();
    }
    QCOMPARE(names, expectedNames);
    const SourceRows all = ReportSheet::readAll(*rs);
    for (const SourceRow &row : all) {
        for (const Column &c : expected) {
            const QString fault = kindFault(row.value(c.name), c.kind);
            QVERIFY2(fault.isEmpty(), qPrintable(c.name + QStringLiteral(": ") + fault));
        }
    }
    QStringList shown;
    for (const Column &c : expected) {
        shown << c.name;
    }
    QCOMPARE(lines(all, shown), rows);
}

// A part of batch 40000 takes the declarations whose summary lines lie in its STT range, whatever
// their own lines' order.
void FirstEngineProceduresTest::partOfABatchAbove16Bits()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    Sandbox box(db);
    const int batch = 40000;
    for (const auto &[number, material, stt] : {std::tuple{10, "M1", 1}, {11, "M2", 2}, {11, "M1", 3}}) {
        QVERIFY(box.exec(
            QStringLiteral("INSERT INTO DTLNPLSD (MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, NAMDKN, "
                           "SOTKX, MA_LHX, NAMDKX, STT, LUONG_SD) VALUES ('DN1', ?, 'HQ1', ?, ?, "
                           "'NSX01', 2024, 40, 'XSX01', 2024, ?, 1)"),
            {batch, QLatin1String(material), number, 4 - stt}));
        QVERIFY(
            box.exec(QStringLiteral("INSERT INTO DTLNPLSD_TH (MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, "
                                    "NAMDKN, STT) VALUES ('DN1', ?, 'HQ1', ?, ?, 'NSX01', 2024, ?)"),
                     {batch, QLatin1String(material), number, stt}));
    }
    const Parameters key = batchOf(QStringLiteral("DN1"), QStringLiteral("HQ1"), batch);
    const QStringList shown{QStringLiteral("SOTKN"), QStringLiteral("MA_NPL")};
    QCOMPARE(lines(rowsOf(QStringLiteral("BCTT79_19_V2"), partOf(key, 1, 1)), shown),
             QStringLiteral("10|M1"));
    QCOMPARE(lines(rowsOf(QStringLiteral("BCTT79_19_V2"), partOf(key, 2, 3)), shown),
             QStringLiteral("11|M1\n11|M2"));
    QCOMPARE(lines(rowsOf(QStringLiteral("BCTT79_19_V2"), partOf(key, 1, 3)), shown),
             lines(rowsOf(QStringLiteral("BCTT59_05"), key), shown));
}

// On the year's first-engine batch: the usage summary is numbered 1 to n, each import declaration
// one run, the runs by the declarations' completion dates; BCTT79_19_V2 over parts bounded by
// their declarations' STT gives BCTT59_05's rows, each part in its order; BC17, BC18 and BCMR7 show
// the tax summary's figures; BCMR10 and BCMR10A the batch's stock.
void FirstEngineProceduresTest::engineRun()
{
    QFETCH(DatabaseKind, kind);
    // The year as the first engine's run left it, run once for every test program that reads it.
    PARV_TEST_DATABASE(db, kind, RunDossier::database(year(), 1));
    Sandbox box(db);
    ScriptedDialogs dialogs;
    SmallYear::logOn();
    const int batch = RunDossier::batch(box.connection());
    QVERIFY(batch > 0);
    const QString enterprise = Global::state().Key_MADNCurr;
    const QString office = Global::state().MaHQ;
    const Parameters key = batchOf(enterprise, office, batch);

    // The numbering.
    QList<std::tuple<QString, int, QDate>> summary; // declaration, STT, completion
    {
        std::optional<QSqlQuery> q = box.connection().select(
            QStringLiteral("SELECT SOTKN, MA_LHN, NAMDKN, STT, NGAY_THN FROM DTLNPLSD_TH WHERE MA_DV = ? AND "
                           "MA_HQ = ? AND LAN_TL = ? ORDER BY STT"),
            {enterprise, office, batch});
        QVERIFY(q);
        while (q->next()) {
            summary.append({q->value(0).toString() + QLatin1Char('/') + q->value(1).toString()
                                + QLatin1Char('/') + q->value(2).toString(),
                            q->value(3).isNull() ? -1 : q->value(3).toInt(),
                            ReportSheet::dateValue(q->value(4)).toDate()});
        }
    }
    QVERIFY(summary.size() > 1);
    QList<QString> runs;
    QList<std::pair<int, int>> bounds;
    QDate lastFirstDate;
    QDate runFirst;
    for (qsizetype i = 0; i < summary.size(); ++i) {
        const auto &[declaration, stt, completed] = summary.at(i);
        QCOMPARE(stt, int(i + 1));
        if (runs.isEmpty() || runs.last() != declaration) {
            QVERIFY2(!runs.contains(declaration), qPrintable(declaration + QStringLiteral(" comes back")));
            if (!runs.isEmpty()) {
                QVERIFY2(!runFirst.isValid() || !lastFirstDate.isValid() || lastFirstDate <= runFirst,
                         qPrintable(declaration));
                lastFirstDate = runFirst;
            }
            runs << declaration;
            bounds.append({stt, stt});
            runFirst = completed;
        }
        bounds.last().second = stt;
        if (completed.isValid() && (!runFirst.isValid() || completed < runFirst)) {
            runFirst = completed;
        }
    }
    QVERIFY(runs.size() > 3);

    // Form 19's parts: three declarations each.
    const SourceRows whole = rowsOf(QStringLiteral("BCTT59_05"), key);
    QVERIFY(!whole.isEmpty());
    const RecordsetPtr first = run(QStringLiteral("BCTT79_19_V2"), partOf(key, 1, 1));
    QVERIFY(first);
    QStringList columns;
    QStringList wholeColumns;
    for (int i = 0; i < first->fieldCount(); ++i) {
        columns << first->fieldName(i).toUpper();
    }
    {
        const RecordsetPtr w = run(QStringLiteral("BCTT59_05"), key);
        for (int i = 0; i < w->fieldCount(); ++i) {
            wholeColumns << w->fieldName(i).toUpper();
        }
    }
    QCOMPARE(columns, wholeColumns);
    int shown = 0;
    for (qsizetype p = 0; p < runs.size(); p += 3) {
        const qsizetype last = std::min(p + 2, runs.size() - 1);
        const QStringList partDeclarations = runs.mid(p, last - p + 1);
        SourceRows expected;
        for (const SourceRow &row : whole) {
            if (partDeclarations.contains(keyOf(row, declaration()))) {
                expected << row;
            }
        }
        const SourceRows part
            = rowsOf(QStringLiteral("BCTT79_19_V2"), partOf(key, bounds.at(p).first, bounds.at(last).second));
        QCOMPARE(lines(part, wholeColumns), lines(expected, wholeColumns));
        shown += int(part.size());
    }
    QCOMPARE(shown, int(whole.size()));

    // The tax figures.
    const SourceRows taxes = [&] {
        std::optional<QSqlQuery> q = box.connection().select(
            QStringLiteral("SELECT * FROM DTLNPLTH_TH WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? "
                           "ORDER BY NAMDK, SOTK, MA_LH, MA_HQ"),
            {enterprise, office, batch});
        SourceRows rows;
        ReportSheet::SourceRow::Names names;
        if (q) {
            for (int i = 0; i < q->record().count(); ++i) {
                names.insert(q->record().fieldName(i).toUpper(), i);
            }
            while (q->next()) {
                QVariantList values;
                for (int i = 0; i < q->record().count(); ++i) {
                    values << q->value(i);
                }
                rows << SourceRow(names, values);
            }
        }
        return rows;
    }();
    QVERIFY(!taxes.isEmpty());
    const char *const kinds[] = {"XNK", "TTDB", "VAT", "CLGIA"};
    const auto sum = [&](const SourceRow &row, const char *pattern) {
        double s = 0;
        for (const char *k : kinds) {
            s += row.number(QString::fromLatin1(pattern).arg(QLatin1String(k)));
        }
        return s;
    };
    const QStringList stages{QStringLiteral("THUE_%1_HOAN"), QStringLiteral("THUE_%1_KHONGTHU"),
                             QStringLiteral("TON_%1")};
    const SourceRows bc17 = rowsOf(QStringLiteral("BC17"), key);
    QCOMPARE(bc17.size(), taxes.size());
    SourceRows notCollected;
    SourceRows either;
    int refunded = 0;
    for (qsizetype i = 0; i < taxes.size(); ++i) {
        const SourceRow &t = taxes.at(i);
        QCOMPARE(bc17.at(i).value(QStringLiteral("TKN_LH")).toString().section(QLatin1Char('/'), 0, 0),
                 t.value(QStringLiteral("SOTK")).toString());
        for (const QString &stage : stages) {
            for (const char *k : kinds) {
                const QString column = stage.arg(QLatin1String(k));
                QVERIFY2(near(bc17.at(i).number(column), t.number(column)), qPrintable(column));
            }
        }
        if (sum(t, "THUE_%1_KHONGTHU") > 0) {
            notCollected << t;
        }
        if (sum(t, "THUE_%1_KHONGTHU") > 0 || sum(t, "THUE_%1_HOAN") > 0) {
            either << t;
        }
        refunded += sum(t, "THUE_%1_HOAN") > 0 ? 1 : 0;
    }
    QVERIFY(!either.isEmpty());
    const SourceRows bc18 = rowsOf(QStringLiteral("BC18"), key);
    QCOMPARE(bc18.size(), notCollected.size());
    for (qsizetype i = 0; i < bc18.size(); ++i) {
        for (const QString &stage : {stages.at(1), stages.at(2)}) {
            for (const char *k : kinds) {
                const QString column = stage.arg(QLatin1String(k));
                QVERIFY2(near(bc18.at(i).number(column), notCollected.at(i).number(column)),
                         qPrintable(column));
            }
        }
    }
    const SourceRows bcmr7 = rowsOf(QStringLiteral("BCMR7"), key);
    QCOMPARE(bcmr7.size(), either.size());
    for (qsizetype i = 0; i < bcmr7.size(); ++i) {
        QVERIFY(near(bcmr7.at(i).number(QStringLiteral("HOAN")), sum(either.at(i), "THUE_%1_HOAN")));
        QVERIFY(near(bcmr7.at(i).number(QStringLiteral("KHONG_THU")), sum(either.at(i), "THUE_%1_KHONGTHU")));
        QVERIFY(near(bcmr7.at(i).number(QStringLiteral("TON_CUOI")), sum(either.at(i), "TON_%1")));
    }
    QCOMPARE(rowsOf(QStringLiteral("BC19"), key).size(), refunded);
    QCOMPARE(rowsOf(QStringLiteral("BCMR6"), key).size(), taxes.size());

    // The use detail: the batch's stock both ways, the quantities used the allocation's.
    const SourceRows byMaterial = rowsOf(QStringLiteral("BCMR10"), key);
    const SourceRows byDeclaration = rowsOf(QStringLiteral("BCMR10A"), key);
    QCOMPARE(double(byMaterial.size()),
             box.scalar(QStringLiteral(
                            "SELECT COUNT(*) FROM DNPLNHAP_TL WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?"),
                        {enterprise, office, batch})
                 .toDouble());
    QCOMPARE(byDeclaration.size(), byMaterial.size());
    double used = 0;
    for (const SourceRow &row : byMaterial) {
        used += row.number(QStringLiteral("LuongKTH"));
    }
    const SourceRows bc05 = rowsOf(QStringLiteral("BC05"), key);
    double allocated = 0;
    for (const SourceRow &row : bc05) {
        allocated += row.number(QStringLiteral("LUONG_SD"));
    }
    QVERIFY(used > 0);
    QVERIFY2(near(used, allocated), qPrintable(QStringLiteral("%1 against %2").arg(used).arg(allocated)));
    QCOMPARE(dialogs.messages(), QStringList());
}

PARV_TEST(FirstEngineProceduresTest)
#include "tst_firstengineprocedures.moc"
