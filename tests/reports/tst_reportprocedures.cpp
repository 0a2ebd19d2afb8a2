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
#include "platform/data/ProcedureRegistry.h"
#include "platform/data/Recordset.h"
#include "reports/circular79/Form18.h"
#include "reports/frame/SettlementReport.h"
#include "reports/frame/UseTexts.h"
#include "settlement/engine/FirstEngine.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

using Parameters = QList<std::pair<QString, QVariant>>;

namespace {

RecordsetPtr run(const QString &name, const Parameters &parameters)
{
    const std::unique_ptr<Command> command = CreateCommand(name, true);
    for (const auto &[parameter, value] : parameters) {
        command->setValue(parameter, value);
    }
    return command->execute();
}

QStringList fieldNames(const Recordset &rs)
{
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        names << rs.fieldName(i).toUpper();
    }
    return names;
}

// Every row of a query, read before other statements run on the connection.
QList<QVariantList> allRows(Connection &c, const QString &sql, const QVariantList &params)
{
    QList<QVariantList> rows;
    std::optional<QSqlQuery> q = c.select(sql, params);
    if (!q) {
        return rows;
    }
    const int columns = q->record().count();
    while (q->next()) {
        QVariantList row;
        for (int i = 0; i < columns; ++i) {
            row << q->value(i);
        }
        rows << row;
    }
    return rows;
}

// The rows of `columns`, "|" between values, one line a row.
QString rowsOf(Recordset &rs, const QStringList &columns)
{
    QStringList lines;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList values;
        for (const QString &column : columns) {
            const QVariant v = rs.value(column);
            values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        lines << values.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n'));
}

Parameters batchOf(const QString &enterprise, const QString &office, int batch)
{
    return {{QStringLiteral("@MADV"), enterprise},
            {QStringLiteral("@MAHQ"), office},
            {QStringLiteral("@LANTL"), batch}};
}

// The detail keys of the decision-929 and circular-59 detail procedures.
Parameters detailOf(const QString &enterprise, int batch, const QString &material, int number,
                    const QString &type, int year, const QString &office)
{
    return {{QStringLiteral("@MADV"), enterprise}, {QStringLiteral("@LANTL"), batch},
            {QStringLiteral("@MANPL"), material},  {QStringLiteral("@SOTK"), number},
            {QStringLiteral("@MALH"), type},       {QStringLiteral("@NAMDK"), year},
            {QStringLiteral("@MAHQ"), office}};
}

bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-6 * std::max({1.0, std::abs(a), std::abs(b)});
}

// A first-engine batch written row by row: enterprise DN1 at office HQ1, batch 5, and the same
// declaration and raw material in another enterprise's, another office's and another batch's
// results, which no procedure may show.
class ResultsFixture : public Sandbox
{
public:
    explicit ResultsFixture(TestDatabase &db)
        : Sandbox(db)
    {
        Global::state().Key_MADNCurr = QStringLiteral("DN1");
        Global::state().MaHQ = QStringLiteral("HQ1");
    }

    bool seed()
    {
        bool ok
            = exec(QStringLiteral("DELETE FROM SDVT WHERE MA_DVT IN ('KG', 'CAI')"))
              && exec(
                  QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('KG', 'Kg'), ('CAI', 'Cai')"))
              && exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT) VALUES "
                                     "('DN1', 'HQ1', 'M1', 'Vai', 'KG'), ('DN1', 'HQ1', 'M2', 'Chi', 'KG')"))
              && exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, MA_DVT) VALUES "
                                     "('DN1', 'HQ1', 'P1', 'Ao', 'CAI')"))
              && exec(
                  QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, DM_SD, TL_HH, DM_CHUNG) "
                                 "VALUES ('DN1', 'HQ1', 'P1', 'M1', 2, 5, 2.1)"))
              && exec(
                  QStringLiteral("INSERT INTO DTOKHAIMD (SOTK, MA_LH, NAMDK, MA_HQ, MA_DV, _XorN, TyGia_USD) "
                                 "VALUES (11, 'NSX01', 2024, 'HQ1', 'DN1', 'N', 25000)"));
        // The stock is written out of the allocation's order: 11 before 10.
        for (const auto &[number, material, start, left] : {std::tuple{20, "M2", 50.0, 40.0},
                                                            {11, "M1", 100.0, 45.0},
                                                            {10, "M1", 80.0, 0.0},
                                                            {12, "M1", 30.0, 30.0}}) {
            ok = ok && stock("DN1", "HQ1", 5, number, material, start, left);
        }
        // STT, material, import, export, used, left, within and after the term, tax.
        ok = ok && allocation("DN1", "HQ1", 5, 1, "M1", 10, 40, 80, 0, 80, 0, 800)
             && allocation("DN1", "HQ1", 5, 2, "M1", 11, 40, 20, 80, 20, 0, 200)
             && allocation("DN1", "HQ1", 5, 3, "M2", 20, 41, 10, 40, 4, 6, 100)
             && allocation("DN1", "HQ1", 5, 4, "M1", 11, 41, 30, 50, 30, 0, 300)
             // The allocation's copy of the re-export and a row of stock no export took.
             && allocation("DN1", "HQ1", 5, 5, "M1", 11, 90, 5, 45, 5, 0, 55)
             // Its line had 52 before it; the copy's stock is the remainder the allocation carries.
             && exec(
                 QStringLiteral("UPDATE DTLNPLSD SET GHI_CHU = 'TX', MA_SP = NULL, NHAP = 52 WHERE STT = 5"))
             && allocation("DN1", "HQ1", 5, 6, "M1", 12, 0, 0, 30, 0, 0, 0)
             && exec(QStringLiteral("UPDATE DTLNPLSD SET SOTKX = NULL, LUONG_SD = NULL WHERE STT = 6"))
             // A declaration's raw material only re-exported.
             && allocation("DN1", "HQ1", 5, 8, "M1", 12, 91, 3, 99, 3, 0, 33)
             && exec(
                 QStringLiteral("UPDATE DTLNPLSD SET GHI_CHU = 'TX', MA_SP = NULL, NHAP = 30 WHERE STT = 8"))
             && reexport("DN1", "HQ1", 5, 11, 5, 55) && taxSummary("DN1", "HQ1", 5, 11, 123.5, 100);
        // The same declaration in other results.
        for (const auto &[enterprise, office, batch] :
             {std::tuple{"DN2", "HQ1", 5}, {"DN1", "HQ2", 5}, {"DN1", "HQ1", 6}}) {
            ok = ok && stock(enterprise, office, batch, 11, "M1", 7, 7)
                 && allocation(enterprise, office, batch, 1, "M1", 11, 40, 7, 0, 7, 0, 70)
                 && reexport(enterprise, office, batch, 11, 1, 9)
                 && taxSummary(enterprise, office, batch, 11, 1, 1);
        }
        return ok;
    }

    // The catalogues' look-ups: the same raw material and product codes in another enterprise's
    // and another office's catalogues under names and units that sort after this one's, and a raw
    // material of the batch, with its product, that neither the catalogues nor the declaration
    // types know.
    bool seedLookUps()
    {
        return exec(QStringLiteral(
                   "INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT) VALUES "
                   "('DN2', 'HQ1', 'M1', 'Zz khac', 'CAI'), ('DN1', 'HQ2', 'M1', 'Zz noi', 'CAI')"))
               && exec(QStringLiteral(
                   "INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, MA_DVT) VALUES "
                   "('DN2', 'HQ1', 'P1', 'Zz khac', 'KG'), ('DN1', 'HQ2', 'P1', 'Zz noi', 'KG')"))
               && stock("DN1", "HQ1", 5, 13, "M3", 9, 4)
               && allocation("DN1", "HQ1", 5, 7, "M3", 13, 42, 5, 4, 5, 0, 50)
               && exec(QStringLiteral("UPDATE DNPLNHAP_TL SET MA_LH = 'ZZ99' WHERE SOTK = 13"))
               && exec(QStringLiteral("UPDATE DTLNPLTH SET MA_LH = 'ZZ99' WHERE SOTK = 13"))
               && exec(QStringLiteral("UPDATE DTLNPLSD SET MA_LHN = 'ZZ99', MA_SP = 'P9' WHERE SOTKN = 13"));
    }

private:
    bool stock(const char *enterprise, const char *office, int batch, int number, const char *material,
               double start, double left)
    {
        const QVariantList key{QLatin1String(enterprise), batch, number, QLatin1String(office),
                               QLatin1String(material)};
        return exec(QStringLiteral(
                        "INSERT INTO DNPLNHAP_TL (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, TON, "
                        "TON_DAU) VALUES (?, ?, ?, 'NSX01', ?, 2024, ?, ?, ?)"),
                    key + QVariantList{left, start})
               && exec(QStringLiteral(
                           "INSERT INTO DTLNPLTH (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, TON, "
                           "NGAY_THN) VALUES (?, ?, ?, 'NSX01', ?, 2024, ?, ?, ?)"),
                       key + QVariantList{left, QDate(2024, 1, number)});
    }

    bool allocation(const char *enterprise, const char *office, int batch, int stt, const char *material,
                    int number, int exportNumber, double used, double left, double within, double after,
                    double tax)
    {
        return exec(
            QStringLiteral(
                "INSERT INTO DTLNPLSD (MA_DV, LAN_TL, MA_HQ, MA_HQN, MA_NPL, MA_SP, SOTKN, MA_LHN, NAMDKN, "
                "NGAY_DKN, NGAY_THN, SOTKX, MA_LHX, NAMDKX, MA_HQX, NGAY_DKX, NGAY_THX, STT, LUONG_SD, TON, "
                "XUAT_TR275, XUAT_NG275, LUONG_SP, DM_CHUNG, DGIA_TT, TYGIA_VND, TS_XNK, THUE_XNK, "
                "TONG_THUE_HKT, THUE_PHAI_THU, THUE_PHAI_THU_NK) VALUES (?, ?, ?, ?, ?, 'P1', ?, 'NSX01', "
                "2024, ?, ?, ?, 'XSX01', 2024, 'HQX', ?, ?, ?, ?, ?, ?, ?, ?, 2.1, 50000, 25000, 10, ?, ?, "
                "?, "
                "?)"),
            {QLatin1String(enterprise),
             batch,
             QLatin1String(office),
             QLatin1String(office),
             QLatin1String(material),
             number,
             QDate(2024, 1, number),
             QDate(2024, 1, number + 1),
             exportNumber,
             QDate(2024, 3, exportNumber - 30),
             QDate(2024, 3, exportNumber - 29),
             stt,
             used,
             left,
             within,
             after,
             used / 2.1,
             tax / 2,
             tax,
             after * 10,
             after});
    }

    bool reexport(const char *enterprise, const char *office, int batch, int number, double quantity,
                  double tax)
    {
        return exec(
            QStringLiteral(
                "INSERT INTO DTLNPLTX (MA_DV, LAN_TL, MA_HQ, MA_HQN, MA_NPL, SOTKN, MA_LHN, NAMDKN, "
                "NGAY_DKN, "
                "NGAY_THN, SOTKX, MA_LHX, NAMDKX, MA_HQX, NGAY_DKX, NGAY_THX, XUAT, LUONG_SD, STT, DGIA_TT, "
                "TYGIA_VND, TS_XNK, THUE_XNK, TONG_THUE) VALUES (?, ?, ?, ?, 'M1', ?, 'NSX01', 2024, ?, ?, "
                "90, "
                "'XSX01', 2024, 'HQX', ?, ?, ?, ?, 1, 50000, 25000, 10, ?, ?)"),
            {QLatin1String(enterprise), batch, QLatin1String(office), QLatin1String(office), number,
             QDate(2024, 1, number), QDate(2024, 1, number + 1), QDate(2024, 4, 1), QDate(2024, 4, 2),
             quantity, quantity, tax / 2, tax});
    }

    bool taxSummary(const char *enterprise, const char *office, int batch, int number, double left,
                    double dutyLeft)
    {
        return exec(
            QStringLiteral("INSERT INTO DTLNPLTH_TH (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, NGAY_DK, "
                           "THUE_TONG_TON, TON_XNK) VALUES (?, ?, ?, 'NSX01', ?, 2024, ?, ?, ?)"),
            {QLatin1String(enterprise), batch, number, QLatin1String(office), QDate(2024, 1, number), left,
             dutyLeft});
    }
};

// The synthetic year's dossier run by the first engine: every kind of line, few enough for
// both databases.
// A sub-report and the main procedure whose rows give its parameters: parameter name, main
// row field.
struct SubReport
{
    const char *name;
    const char *main;
    QList<QPair<const char *, const char *>> fields;
};

const QList<SubReport> &subReports()
{
    static const QList<QPair<const char *, const char *>> bc929{
        {"@MADV", "MA_DV"},  {"@LANTL", "LAN_TL"}, {"@MANPL", "MA_NPL"}, {"@SOTK", "SOTKN"},
        {"@MALH", "MA_LHN"}, {"@NAMDK", "NAMDKN"}, {"@MAHQ", "MA_HQ"}};
    static const QList<QPair<const char *, const char *>> bc01{
        {"@MA_DV", "MA_DV"},   {"@LAN_TL", "LAN_TL"}, {"@MA_NPL", "MA_NPL"}, {"@SOTK", "SOTK"},
        {"@MA_LHN", "MA_LHN"}, {"@NAMDKN", "NAMDKN"}, {"@MA_HQ", "MA_HQ"}};
    static const QList<SubReport> all{
        {"BC01_SUBREPORT", "BC01", bc01},
        {"BC929_05_SUBREPORT", "BC929_05", bc929},
        {"BCTT79_19_SUB", "BCTT59_05", bc929},
        {"BCTT79_19A_SUB", "BCTT59_05", bc929},
        {"BC929_05_SUB", "BC929_05", bc929},
        {"BC929_05_CT_SUB", "BC929_05", bc929},
        {"BC929_03_SUB", "BC01", bc01},
        {"BC929_05_USD_SUBREPORT", "BC929_05_USD", bc929},
        {"BCTT59_05_TX", "BCTT59_05", bc929},
        {"BC929_05_THUETK",
         "BC929_05",
         {{"@MADV", "MA_DV"},
          {"@MAHQ", "MA_HQ"},
          {"@LANTL", "LAN_TL"},
          {"@SOTK", "SOTKN"},
          {"@MALH", "MA_LHN"},
          {"@NAMDK", "NAMDKN"}}},
    };
    return all;
}

// A procedure whose own call gives 'own' in T and whose rows for all calls, keyed by `keys` of
// `parameters`, are those of `whole`.
bool addWholeProbe(const QString &name, const QList<CommandParameter> &parameters, const QStringList &keys,
                   const QString &whole)
{
    ProcedureRegistry::add(
        {name, parameters, [](ProcedureCall &call) { call.setResult(QStringLiteral("SELECT 'own' AS T")); }});
    return ProcedureRegistry::setWholeBody(name, keys,
                                           [whole](ProcedureCall &call) { call.setResult(whole); });
}

QString textOf(const ReportSheet::SourceRows &rows, const QStringList &columns)
{
    QStringList lines;
    for (const ReportSheet::SourceRow &row : rows) {
        QStringList values;
        for (const QString &column : columns) {
            const QVariant v = row.value(column);
            values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        lines << values.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n'));
}

// The texts forms 03 make of the narrower read's rows (BC929_03_SUB) of a call, as
// BC01_SUBREPORT's TEN_MA_SP, SO_LH_TKX and DVT_SP: the catalogues asked as the report asks them.
QString useTextsOf(const Parameters &call)
{
    SettlementReport::Source source;
    source.fetch = [](const QString &procedure, const SettlementReport::Parameters &parameters) {
        const RecordsetPtr rows = run(procedure, parameters);
        return rows ? ReportSheet::readAll(*rows) : ReportSheet::SourceRows{};
    };
    SettlementReport::UseTexts texts(source);
    QVariant enterprise;
    QVariant office;
    for (const auto &[name, value] : call) {
        if (name == QLatin1String("@MA_DV")) {
            enterprise = value;
        } else if (name == QLatin1String("@MA_HQ")) {
            office = value;
        }
    }
    const auto shown = [](const QVariant &v) { return v.isNull() ? QStringLiteral("NULL") : v.toString(); };
    QStringList lines;
    for (const ReportSheet::SourceRow &row : source.details(QStringLiteral("BC929_03_SUB"), call)) {
        const SettlementReport::UseTexts::Product &product
            = texts.product(enterprise, office, row.value(QStringLiteral("MA_SP")));
        lines << shown(product.TEN_MA_SP) + QLatin1Char('|')
                     + shown(texts.exportText(row.value(QStringLiteral("SOTKX")),
                                              row.value(QStringLiteral("MA_LHX"))))
                     + QLatin1Char('|') + shown(product.DVT_SP);
    }
    return lines.join(QLatin1Char('\n'));
}

// Form 18's product texts (H, I and L) and norm with its loss (M) of a declaration row with the
// call's keys, its products read as `layout` reads them.
QString form18TextsOf(const Parameters &call, const Form18::Layout &layout)
{
    SettlementReport::Source source;
    source.fetch = [](const QString &procedure, const SettlementReport::Parameters &parameters) {
        const RecordsetPtr rows = run(procedure, parameters);
        return rows ? ReportSheet::readAll(*rows) : ReportSheet::SourceRows{};
    };
    ReportSheet::SourceRow declaration{{QStringLiteral("TEN_MA_NPL"), QStringLiteral("M1")},
                                       {QStringLiteral("NHAP"), 1}};
    for (const auto &[name, value] : call) {
        declaration.set(name.mid(1), value);
    }
    source.main = {declaration};
    ThanhLyBCTT59::Lookups lookups;
    lookups.inspected = [](const QVariant &, const QVariant &, const QVariant &, const QVariant &,
                           const QVariant &) { return 0.0; };
    const ReportSheet::Plan plan = Form18::planReport(source, lookups, layout, 0);
    QStringList lines;
    for (int row = plan.firstRow(); row < plan.row(); ++row) {
        QStringList texts;
        for (const char *column : {"H", "I", "L", "M"}) {
            const ReportSheet::Cell *cell = plan.at(row, column);
            texts << (cell ? cell->value.toString() : QStringLiteral("-"));
        }
        lines << texts.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n'));
}

// Where a report's detail reader, which reads a sub-report once for all its calls, gives other
// rows than the sub-report's own call for each `step`th main row of the batch (each row asked
// twice, as a report may); the number of rows compared in `compared`. `limited`: the reader is
// limited, as a part's is, to the declaration numbers of every other main row.
QStringList differencesFromEachCall(const SubReport &sub, const Parameters &batch, int *compared,
                                    int step = 1, bool limited = false)
{
    QStringList differences;
    const RecordsetPtr main = run(QLatin1String(sub.main), batch);
    if (!main) {
        return {QStringLiteral("%1 failed").arg(QLatin1String(sub.main))};
    }
    // Read for all calls from the first, as a large report reads it.
    SettlementReport::DetailReader reader(0);
    if (limited) {
        const auto &[parameter, field] = sub.fields.at(3);
        QVariantList numbers;
        int at = 0;
        for (main->moveFirst(); !main->eof(); main->moveNext()) {
            if (at++ % 2 == 0) {
                numbers.append(main->value(QLatin1String(field)));
            }
        }
        reader.limitTo(QLatin1String(parameter), numbers);
    }
    int row = 0;
    for (main->moveFirst(); !main->eof(); main->moveNext()) {
        if (row++ % step != 0) {
            continue;
        }
        Parameters parameters;
        for (const auto &[parameter, field] : sub.fields) {
            parameters.append({QLatin1String(parameter), main->value(QLatin1String(field))});
        }
        const RecordsetPtr own = run(QLatin1String(sub.name), parameters);
        if (!own) {
            return {QStringLiteral("%1 failed").arg(QLatin1String(sub.name))};
        }
        const QStringList columns = fieldNames(*own);
        const QString expected = textOf(ReportSheet::readAll(*own), columns);
        for (int ask = 0; ask < 2; ++ask) {
            const QString read = textOf(reader.rows(QLatin1String(sub.name), parameters), columns);
            if (read != expected) {
                differences << QStringLiteral("%1 at %2/%3 (ask %4): %5 instead of %6")
                                   .arg(QLatin1String(sub.name),
                                        main->value(QStringLiteral("MA_NPL")).toString(),
                                        parameters.at(3).second.toString())
                                   .arg(ask + 1)
                                   .arg(read, expected);
            }
        }
        *compared += int(own->recordCount());
    }
    return differences;
}

SampleSettings tiesYear()
{
    return SmallYear::settings(1, true);
}

} // namespace

Q_DECLARE_METATYPE(Parameters)

/// The procedures the settlement reports read: their columns in the order the report writers
/// take them, their rows' order and scope on a batch written row by row, and on the synthetic
/// year's first-engine batch that their figures agree with the engine's own results.
class ReportProceduresTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Procedures::registerAll();
        FirstEngine::installBodies();
    }
    void columnsAndOrder_data();
    void columnsAndOrder();
    void catalogueLookUps_data();
    void catalogueLookUps();
    void formsMakeTheUseTextsAsTheStatement_data();
    void formsMakeTheUseTextsAsTheStatement();
    void tiesWithTheEngine_data();
    void tiesWithTheEngine();
    void readerGivesEachCallsRows_data();
    void readerGivesEachCallsRows();
    void readerReadsAllCallsAtOnceWhenManyAreExpected_data();
    void readerReadsAllCallsAtOnceWhenManyAreExpected();
    void readerGivesTheRowsAsTheirRecordset_data();
    void readerGivesTheRowsAsTheirRecordset();
    void readerKeepsEachRowsValuesDownRepeats_data();
    void readerKeepsEachRowsValuesDownRepeats();
    void readerGathersEachKeysRowsWhateverTheirValuesType_data();
    void readerGathersEachKeysRowsWhateverTheirValuesType();
    void batchRowsAreTheRowsOfTheirCommand_data();
    void batchRowsAreTheRowsOfTheirCommand();
};

void ReportProceduresTest::columnsAndOrder_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<Parameters>("parameters");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("rows");

    const Parameters batch = batchOf(QStringLiteral("DN1"), QStringLiteral("HQ1"), 5);
    const Parameters bc01Keys{
        {QStringLiteral("@MA_DV"), QStringLiteral("DN1")},    {QStringLiteral("@LAN_TL"), 5},
        {QStringLiteral("@MA_NPL"), QStringLiteral("M1")},    {QStringLiteral("@SOTK"), 11},
        {QStringLiteral("@MA_LHN"), QStringLiteral("NSX01")}, {QStringLiteral("@NAMDKN"), 2024},
        {QStringLiteral("@MA_HQ"), QStringLiteral("HQ1")}};
    const Parameters detail = detailOf(QStringLiteral("DN1"), 5, QStringLiteral("M1"), 11,
                                       QStringLiteral("NSX01"), 2024, QStringLiteral("HQ1"));
    const QStringList keys{QStringLiteral("MA_DV"), QStringLiteral("LAN_TL"), QStringLiteral("MA_NPL"),
                           QStringLiteral("SOTKN"), QStringLiteral("MA_LHN"), QStringLiteral("NAMDKN"),
                           QStringLiteral("MA_HQ")};
    // Forms 19 and 19A read the same columns of each export besides those of their own tax.
    const QStringList exportColumns{
        QStringLiteral("CIF"),      QStringLiteral("TYGIA_VND"), QStringLiteral("SOTKX"),
        QStringLiteral("MA_LHX"),   QStringLiteral("NAMDKX"),    QStringLiteral("NGAY_DKX"),
        QStringLiteral("NGAY_THX"), QStringLiteral("LUONG_SD"),  QStringLiteral("TON"),
        QStringLiteral("TS_XNK"),   QStringLiteral("MAHQ_INPUT")};
    struct Case
    {
        const char *name;
        QString procedure;
        Parameters parameters;
        QStringList columns;
        QStringList shown;
        QString rows;
    };
    const QList<Case> cases{
        {"BC01 by material, then declaration as allocated",
         QStringLiteral("BC01"),
         batch,
         {QStringLiteral("NHAP"), QStringLiteral("TEN_MA_NPL"), QStringLiteral("SO_LH_TKN"),
          QStringLiteral("NGAY_DKN"), QStringLiteral("NGAY_THN"), QStringLiteral("DVT_NPL"),
          QStringLiteral("MA_DV"), QStringLiteral("LAN_TL"), QStringLiteral("MA_NPL"), QStringLiteral("SOTK"),
          QStringLiteral("MA_LHN"), QStringLiteral("NAMDKN"), QStringLiteral("MA_HQ")},
         {QStringLiteral("TEN_MA_NPL"), QStringLiteral("SO_LH_TKN"), QStringLiteral("NHAP"),
          QStringLiteral("DVT_NPL")},
         QStringLiteral(
             "Vai/M1|10/NSXXK|80|Kg\nVai/M1|11/NSXXK|100|Kg\nVai/M1|12/NSXXK|30|Kg\nChi/M2|20/NSXXK|50|Kg")},
        {"BC01_SUBREPORT by STT",
         QStringLiteral("BC01_SUBREPORT"),
         bc01Keys,
         {QStringLiteral("TEN_MA_SP"), QStringLiteral("SO_LH_TKX"), QStringLiteral("NGAY_DKX"),
          QStringLiteral("NGAY_THX"), QStringLiteral("LUONG_SP"), QStringLiteral("DVT_SP"),
          QStringLiteral("DM_DON_VI"), QStringLiteral("TL_HH"), QStringLiteral("XUAT_TR275"),
          QStringLiteral("XUAT_NG275"), QStringLiteral("TON"), QStringLiteral("MA_SP"),
          QStringLiteral("SOTKX"), QStringLiteral("MA_LHX"), QStringLiteral("NAMDKX"),
          QStringLiteral("MA_HQX"), QStringLiteral("LUONG_SD"), QStringLiteral("DM_CHUNG"),
          QStringLiteral("STT")},
         {QStringLiteral("TEN_MA_SP"), QStringLiteral("SO_LH_TKX"), QStringLiteral("DVT_SP"),
          QStringLiteral("DM_DON_VI"), QStringLiteral("TL_HH"), QStringLiteral("XUAT_TR275"),
          QStringLiteral("TON")},
         QStringLiteral("Ao/P1|40/XSXXK|Cai|2|5|20|80\nAo/P1|41/XSXXK|Cai|2|5|30|50")},
        {"BC05 with what the run took off",
         QStringLiteral("BC05"),
         batch,
         {QStringLiteral("TEN_MA_NPL"), QStringLiteral("SOTK"), QStringLiteral("NGAY_DK"),
          QStringLiteral("NHAP"), QStringLiteral("DVT_NPL"), QStringLiteral("LUONG_SD"),
          QStringLiteral("LUONG_TX"), QStringLiteral("TON"), QStringLiteral("LUONG_XH"),
          QStringLiteral("LUONG_NT"), QStringLiteral("MA_DV"), QStringLiteral("LAN_TL"),
          QStringLiteral("MA_NPL"), QStringLiteral("MA_LH"), QStringLiteral("NAMDK"),
          QStringLiteral("MA_HQ")},
         {QStringLiteral("SOTK"), QStringLiteral("NHAP"), QStringLiteral("LUONG_SD"),
          QStringLiteral("LUONG_TX"), QStringLiteral("TON")},
         QStringLiteral("10|80|80|0|0\n11|100|50|5|45\n12|30|0|0|30\n20|50|10|0|40")},
        {"BC929_05 by declaration, then material",
         QStringLiteral("BC929_05"),
         batch,
         QStringList{QStringLiteral("SO_NGAY_TKN"), QStringLiteral("TEN_MA_NPL"), QStringLiteral("DVT_NPL")}
             + keys + QStringList{QStringLiteral("NGAY_DKN"), QStringLiteral("NGAY_THN")},
         {QStringLiteral("SO_NGAY_TKN"), QStringLiteral("TEN_MA_NPL"), QStringLiteral("MA_HQ")},
         QStringLiteral("10/NSXXK 10/01/2024|Vai/M1|HQ1\n11/NSXXK 11/01/2024|Vai/M1|HQ1\n"
                        "12/NSXXK 12/01/2024|Vai/M1|HQ1\n20/NSXXK 20/01/2024|Chi/M2|HQ1")},
        {"BC929_05_SUBREPORT by STT",
         QStringLiteral("BC929_05_SUBREPORT"),
         detail,
         {QStringLiteral("CIF"),           QStringLiteral("TYGIA_VND"),
          QStringLiteral("SO_NGAY_TKX"),   QStringLiteral("SOTKX"),
          QStringLiteral("MA_LHX"),        QStringLiteral("NAMDKX"),
          QStringLiteral("NGAY_THX"),      QStringLiteral("LUONG_SD"),
          QStringLiteral("TON"),           QStringLiteral("TONG_THUE_HKT"),
          QStringLiteral("TS_XNK"),        QStringLiteral("NGAY_DKX"),
          QStringLiteral("THUE_PHAI_THU"), QStringLiteral("MAHQ_INPUT"),
          QStringLiteral("THUE_XNK"),      QStringLiteral("THUE_PHAI_THU_NK"),
          QStringLiteral("MA_NPL"),        QStringLiteral("SOTKN"),
          QStringLiteral("MA_LHN"),        QStringLiteral("NAMDKN"),
          QStringLiteral("MA_HQ"),         QStringLiteral("STT")},
         {QStringLiteral("CIF"), QStringLiteral("SO_NGAY_TKX"), QStringLiteral("LUONG_SD"),
          QStringLiteral("TON"), QStringLiteral("TONG_THUE_HKT"), QStringLiteral("MAHQ_INPUT")},
         QStringLiteral("2|40/XSXXK 10/03/2024|20|80|200|HQX\n2|41/XSXXK 11/03/2024|30|50|300|HQX")},
        {"BCTT79_19_SUB by STT, form 19's columns alone",
         QStringLiteral("BCTT79_19_SUB"),
         detail,
         exportColumns + QStringList{QStringLiteral("TONG_THUE_HKT"), QStringLiteral("THUE_PHAI_THU")},
         {QStringLiteral("CIF"), QStringLiteral("SOTKX"), QStringLiteral("LUONG_SD"), QStringLiteral("TON"),
          QStringLiteral("TONG_THUE_HKT"), QStringLiteral("MAHQ_INPUT")},
         QStringLiteral("2|40|20|80|200|HQX\n2|41|30|50|300|HQX")},
        {"BCTT79_19A_SUB by STT, form 19A's columns alone",
         QStringLiteral("BCTT79_19A_SUB"),
         detail,
         exportColumns + QStringList{QStringLiteral("THUE_XNK"), QStringLiteral("THUE_PHAI_THU_NK")},
         {QStringLiteral("CIF"), QStringLiteral("SOTKX"), QStringLiteral("LUONG_SD"), QStringLiteral("TON"),
          QStringLiteral("MAHQ_INPUT")},
         QStringLiteral("2|40|20|80|HQX\n2|41|30|50|HQX")},
        {"BC929_05_USD with the declaration's dollar rate",
         QStringLiteral("BC929_05_USD"),
         batch,
         QStringList{QStringLiteral("SO_NGAY_TKN"), QStringLiteral("TEN_MA_NPL"), QStringLiteral("DVT_NPL"),
                     QStringLiteral("CIF"), QStringLiteral("TYGIA_USD")}
             + keys,
         {QStringLiteral("SOTKN"), QStringLiteral("CIF"), QStringLiteral("TYGIA_USD")},
         QStringLiteral("10|NULL|NULL\n11|2|25000\n12|NULL|NULL\n20|NULL|NULL")},
        {"BC929_05_USD_SUBREPORT in dollars, the re-export a row of its own",
         QStringLiteral("BC929_05_USD_SUBREPORT"),
         detail,
         {QStringLiteral("SO_NGAY_TKX"), QStringLiteral("SOTKX"), QStringLiteral("MA_LHX"),
          QStringLiteral("NAMDKX"), QStringLiteral("NGAY_THX"), QStringLiteral("LUONG_SD"),
          QStringLiteral("TON"), QStringLiteral("TONG_THUE_HKT"), QStringLiteral("STT"),
          QStringLiteral("LUONG_TX")},
         {QStringLiteral("SOTKX"), QStringLiteral("LUONG_SD"), QStringLiteral("LUONG_TX"),
          QStringLiteral("TONG_THUE_HKT")},
         QStringLiteral("40|20|NULL|0.008\n41|30|NULL|0.012\n90|NULL|5|0.0022")},
        {"BC929_05_SUB by STT, the re-export a row of its own",
         QStringLiteral("BC929_05_SUB"),
         detail,
         {QStringLiteral("CIF"), QStringLiteral("TYGIA_VND"), QStringLiteral("SO_NGAY_TKX"),
          QStringLiteral("SOTKX"), QStringLiteral("MA_LHX"), QStringLiteral("NAMDKX"),
          QStringLiteral("NGAY_THX"), QStringLiteral("LUONG_SD"), QStringLiteral("TON"),
          QStringLiteral("TONG_THUE_HKT"), QStringLiteral("LUONG_TX")},
         {QStringLiteral("SO_NGAY_TKX"), QStringLiteral("LUONG_SD"), QStringLiteral("LUONG_TX"),
          QStringLiteral("TON"), QStringLiteral("TONG_THUE_HKT")},
         QStringLiteral("40/XSXXK 10/03/2024|20|NULL|80|200\n41/XSXXK 11/03/2024|30|NULL|50|300\n"
                        "90/XSXXK |NULL|5|47|55")},
        {"BC929_05_CT_SUB of a raw material only re-exported",
         QStringLiteral("BC929_05_CT_SUB"),
         detailOf(QStringLiteral("DN1"), 5, QStringLiteral("M1"), 12, QStringLiteral("NSX01"), 2024,
                  QStringLiteral("HQ1")),
         {QStringLiteral("CIF"), QStringLiteral("TYGIA_VND"), QStringLiteral("SO_NGAY_TKX"),
          QStringLiteral("SOTKX"), QStringLiteral("MA_LHX"), QStringLiteral("NAMDKX"),
          QStringLiteral("NGAY_THX"), QStringLiteral("LUONG_SD"), QStringLiteral("TON"),
          QStringLiteral("TONG_THUE_HKT"), QStringLiteral("LUONG_TX"), QStringLiteral("TS_XNK"),
          QStringLiteral("NGAY_DKX")},
         {QStringLiteral("SOTKX"), QStringLiteral("LUONG_SD"), QStringLiteral("LUONG_TX"),
          QStringLiteral("TON"), QStringLiteral("TONG_THUE_HKT")},
         QStringLiteral("91|NULL|3|27|33")},
        {"BC929_05_THUETK of the batch's declaration",
         QStringLiteral("BC929_05_THUETK"),
         batch
             + Parameters{{QStringLiteral("@SOTK"), 11},
                          {QStringLiteral("@MALH"), QStringLiteral("NSX01")},
                          {QStringLiteral("@NAMDK"), 2024}},
         {QStringLiteral("TONGTHUETON"), QStringLiteral("TON_XNK")},
         {QStringLiteral("TONGTHUETON"), QStringLiteral("TON_XNK")},
         QStringLiteral("123.5|100")},
        {"BC929_05_THUETK of a declaration the batch lacks",
         QStringLiteral("BC929_05_THUETK"),
         batch
             + Parameters{{QStringLiteral("@SOTK"), 10},
                          {QStringLiteral("@MALH"), QStringLiteral("NSX01")},
                          {QStringLiteral("@NAMDK"), 2024}},
         {QStringLiteral("TONGTHUETON"), QStringLiteral("TON_XNK")},
         {QStringLiteral("TONGTHUETON")},
         QString()},
        {"BCTT59_05 as BC929_05",
         QStringLiteral("BCTT59_05"),
         batch,
         {QStringLiteral("SO_NGAY_TKN"), QStringLiteral("MA_LHN"), QStringLiteral("MA_HQ"),
          QStringLiteral("MA_NPL"), QStringLiteral("MA_DV"), QStringLiteral("LAN_TL"),
          QStringLiteral("SOTKN"), QStringLiteral("NAMDKN"), QStringLiteral("NGAY_DKN"),
          QStringLiteral("NGAY_THN"), QStringLiteral("TEN_MA_NPL"), QStringLiteral("DVT_NPL")},
         {QStringLiteral("SOTKN"), QStringLiteral("MA_NPL")},
         QStringLiteral("10|M1\n11|M1\n20|M2")},
        {"BCTT59_05_TX of one declaration and material",
         QStringLiteral("BCTT59_05_TX"),
         detail,
         {QStringLiteral("SOTKN"),     QStringLiteral("MA_LHN"),     QStringLiteral("NGAY_DKN"),
          QStringLiteral("NGAY_THN"),  QStringLiteral("TEN_MA_NPL"), QStringLiteral("DVT_NPL"),
          QStringLiteral("CIF"),       QStringLiteral("TYGIA_VND"),  QStringLiteral("TS_XNK"),
          QStringLiteral("SOTKX"),     QStringLiteral("MA_LHX"),     QStringLiteral("NGAY_DKX"),
          QStringLiteral("TONG_THUE"), QStringLiteral("NGAY_THX"),   QStringLiteral("LUONG_TX"),
          QStringLiteral("LAN_TL"),    QStringLiteral("MA_NPL"),     QStringLiteral("MA_HQ"),
          QStringLiteral("NAMDKN"),    QStringLiteral("MA_HQX"),     QStringLiteral("NAMDKX"),
          QStringLiteral("THUE_XNK"),  QStringLiteral("MA_DV"),      QStringLiteral("STT")},
         {QStringLiteral("TEN_MA_NPL"), QStringLiteral("SOTKX"), QStringLiteral("LUONG_TX"),
          QStringLiteral("TONG_THUE"), QStringLiteral("MA_DV")},
         QStringLiteral("Vai/M1|90|5|55|DN1")},
    };
    for (const auto &[kindName, kind] : TestDatabase::kinds()) {
        for (const Case &c : cases) {
            QTest::addRow("%s on %s", c.name, qPrintable(kindName))
                << kind << c.procedure << c.parameters << c.columns << c.shown << c.rows;
        }
    }
}

void ReportProceduresTest::columnsAndOrder()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, procedure);
    QFETCH(Parameters, parameters);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, shown);
    QFETCH(QString, rows);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    ResultsFixture f(db);
    QVERIFY(f.seed());

    const RecordsetPtr rs = run(procedure, parameters);
    QVERIFY(rs);
    QStringList expected;
    for (const QString &c : std::as_const(columns)) {
        expected << c.toUpper();
    }
    QCOMPARE(fieldNames(*rs), expected);
    QCOMPARE(rowsOf(*rs, shown), rows);
}

void ReportProceduresTest::catalogueLookUps_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<Parameters>("parameters");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("rows");
    const Parameters batch = batchOf(QStringLiteral("DN1"), QStringLiteral("HQ1"), 5);
    const auto products = [](const char *material, int number, const char *type) {
        return Parameters{
            {QStringLiteral("@MA_DV"), QStringLiteral("DN1")},    {QStringLiteral("@LAN_TL"), 5},
            {QStringLiteral("@MA_NPL"), QLatin1String(material)}, {QStringLiteral("@SOTK"), number},
            {QStringLiteral("@MA_LHN"), QLatin1String(type)},     {QStringLiteral("@NAMDKN"), 2024},
            {QStringLiteral("@MA_HQ"), QStringLiteral("HQ1")}};
    };
    const QStringList productColumns{QStringLiteral("TEN_MA_SP"), QStringLiteral("SO_LH_TKX"),
                                     QStringLiteral("DVT_SP"), QStringLiteral("DM_DON_VI")};
    for (const auto &[kindName, kind] : TestDatabase::kinds()) {
        QTest::addRow("BC01 on %s", qPrintable(kindName))
            << kind << QStringLiteral("BC01") << batch
            << QStringList{QStringLiteral("TEN_MA_NPL"), QStringLiteral("SO_LH_TKN"),
                           QStringLiteral("DVT_NPL")}
            << QStringLiteral(
                   "Vai/M1|10/NSXXK|Kg\nVai/M1|11/NSXXK|Kg\nVai/M1|12/NSXXK|Kg\nChi/M2|20/NSXXK|Kg\n"
                   "/M3|13/|NULL");
        QTest::addRow("BC929_05 on %s", qPrintable(kindName))
            << kind << QStringLiteral("BC929_05") << batch
            << QStringList{QStringLiteral("SO_NGAY_TKN"), QStringLiteral("TEN_MA_NPL"),
                           QStringLiteral("DVT_NPL")}
            << QStringLiteral("10/NSXXK 10/01/2024|Vai/M1|Kg\n11/NSXXK 11/01/2024|Vai/M1|Kg\n"
                              "12/NSXXK 12/01/2024|Vai/M1|Kg\n13/ 13/01/2024|/M3|NULL\n"
                              "20/NSXXK 20/01/2024|Chi/M2|Kg");
        QTest::addRow("BC01_SUBREPORT of a known product on %s", qPrintable(kindName))
            << kind << QStringLiteral("BC01_SUBREPORT") << products("M1", 11, "NSX01") << productColumns
            << QStringLiteral("Ao/P1|40/XSXXK|Cai|2\nAo/P1|41/XSXXK|Cai|2");
        QTest::addRow("BC01_SUBREPORT of an unknown product on %s", qPrintable(kindName))
            << kind << QStringLiteral("BC01_SUBREPORT") << products("M3", 13, "ZZ99") << productColumns
            << QStringLiteral("/P9|42/XSXXK|NULL|2.1");
    }
}

// The names, units and declaration types come from this enterprise's and office's catalogues
// alone, and a row whose raw material or type they lack keeps its place with those parts empty.
void ReportProceduresTest::catalogueLookUps()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, procedure);
    QFETCH(Parameters, parameters);
    QFETCH(QStringList, shown);
    QFETCH(QString, rows);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    ResultsFixture f(db);
    QVERIFY(f.seed());
    QVERIFY(f.seedLookUps());

    const RecordsetPtr rs = run(procedure, parameters);
    QVERIFY(rs);
    QCOMPARE(rowsOf(*rs, shown), rows);
}

void ReportProceduresTest::formsMakeTheUseTextsAsTheStatement_data()
{
    TestDatabase::addKindRows();
}

// Forms 03 and form 18 make the product's and the export's texts the wide read joins in SQL: a
// product without a name, one whose unit or code the catalogues lack, an empty code, a Null code,
// a code with a trailing blank, an export type without a catalogue row, one with a trailing blank,
// a Null one, and export numbers of every sign and size. Form 18 makes the norm with its loss too:
// a norm line's, one without a norm (the allocation's own, no loss), one without a loss, none
// (another enterprise's and another raw material's lines apart), and an allocation without a norm.
void ReportProceduresTest::formsMakeTheUseTextsAsTheStatement()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    ResultsFixture f(db);
    QVERIFY(f.seed());
    QVERIFY(f.seedLookUps());
    QVERIFY(f.exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, MA_DVT) VALUES "
                                  "('DN1', 'HQ1', 'P7', NULL, 'KG'), ('DN1', 'HQ1', 'P8', 'Quan', 'ZZ'), "
                                  "('DN1', 'HQ1', '', 'Trong', 'KG'), ('DN1', 'HQ1', 'P6', '', NULL)")));
    // STT, product, export number and type; after the seed's uses of M1 on declaration 11.
    for (const auto &[stt, product, number, type] :
         {std::tuple{20, QVariant(QStringLiteral("P7")), 0, QVariant(QStringLiteral("XSX01"))},
          {21, QVariant(QStringLiteral("P8")), -5, QVariant(QStringLiteral("ZZX1"))},
          {22, QVariant(QStringLiteral("")), 2147483647, QVariant(QStringLiteral("XSX01"))},
          {23, QVariant(), 123456789, QVariant(QStringLiteral("XSX01"))},
          {24, QVariant(QStringLiteral("P6")), 7, QVariant(QStringLiteral("NSX01"))},
          {25, QVariant(QStringLiteral("P1 ")), 8, QVariant(QStringLiteral("XSX01"))},
          {26, QVariant(QStringLiteral("P7")), 9, QVariant(QStringLiteral("XSX01 "))},
          {27, QVariant(QStringLiteral("P7")), 10, QVariant(QMetaType::fromType<QString>())}}) {
        QVERIFY(
            f.exec(QStringLiteral(
                       "INSERT INTO DTLNPLSD (MA_DV, LAN_TL, MA_HQ, MA_NPL, MA_SP, SOTKN, MA_LHN, NAMDKN, "
                       "SOTKX, MA_LHX, NAMDKX, NGAY_DKX, STT, LUONG_SD, TON) VALUES ('DN1', 5, 'HQ1', 'M1', "
                       "?, 11, 'NSX01', 2024, ?, ?, 2024, NULL, ?, 1, 1)"),
                   {product, number, type, stt}));
    }
    QVERIFY(f.exec(QStringLiteral("UPDATE DTLNPLSD SET DM_CHUNG = 1.5 WHERE STT BETWEEN 20 AND 26")));
    QVERIFY(f.exec(
        QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, DM_SD, TL_HH, DM_CHUNG) VALUES "
                       "('DN1', 'HQ1', 'P8', 'M1', NULL, 5, 3), ('DN1', 'HQ1', 'P6', 'M1', 4, NULL, 3), "
                       "('DN2', 'HQ1', 'P7', 'M1', 7, 5, 7), ('DN1', 'HQ1', 'P7', 'M2', 7, 5, 7)")));
    const Parameters call{
        {QStringLiteral("@MA_DV"), QStringLiteral("DN1")},    {QStringLiteral("@LAN_TL"), 5},
        {QStringLiteral("@MA_NPL"), QStringLiteral("M1")},    {QStringLiteral("@SOTK"), 11},
        {QStringLiteral("@MA_LHN"), QStringLiteral("NSX01")}, {QStringLiteral("@NAMDKN"), 2024},
        {QStringLiteral("@MA_HQ"), QStringLiteral("HQ1")}};
    const RecordsetPtr wide = run(QStringLiteral("BC01_SUBREPORT"), call);
    QVERIFY(wide);
    const QString statement
        = rowsOf(*wide, {QStringLiteral("TEN_MA_SP"), QStringLiteral("SO_LH_TKX"), QStringLiteral("DVT_SP")});
    QCOMPARE(statement,
             QStringLiteral("Ao/P1|40/XSXXK|Cai\nAo/P1|41/XSXXK|Cai\n/P7|0/XSXXK|Kg\n"
                            "Quan/P8|-5/|NULL\nTrong/|2147483647/XSXXK|Kg\nNULL|123456789/XSXXK|NULL\n"
                            "/P6|7/NSXXK|NULL\n/P1 |8/XSXXK|NULL\n/P7|9/|Kg\n/P7|10/|Kg"));
    QCOMPARE(useTextsOf(call), statement);
    // Form 18 trims the texts and puts the export's day after its number; M is its own.
    Form18::Layout joined = Form18::layoutForm18();
    joined.subProcedure = QStringLiteral("BC01_SUBREPORT");
    joined.plainProducts = false;
    const QString form18 = form18TextsOf(call, joined);
    QCOMPARE(form18,
             QStringLiteral("Ao/P1|40/XSXXK 10/03/2024|Cai|2.1\nAo/P1|41/XSXXK 11/03/2024|Cai|2.1\n"
                            "/P7|0/XSXXK |Kg|1.5\nQuan/P8|-5/ ||1.5\nTrong/|2147483647/XSXXK |Kg|1.5\n"
                            "|123456789/XSXXK ||1.5\n/P6|7/NSXXK ||4\n/P1|8/XSXXK ||1.5\n"
                            "/P7|9/ |Kg|1.5\n/P7|10/ |Kg|0\n-|-|-|-"));
    QCOMPARE(form18TextsOf(call, Form18::layoutForm18()), form18);
}

void ReportProceduresTest::tiesWithTheEngine_data()
{
    TestDatabase::addKindRows();
}

// What the procedures print is what the engine left: per import declaration and raw material the
// stock taken in less what was used, re-exported, destroyed and tax-paid is the stock left, and the
// last export shows it; the 275-day split adds up to the quantity used; per declaration the tax
// of the uses and re-exports is what the tax summary refunds or does not collect; the tax-left
// lookup gives the summary's figure.
void ReportProceduresTest::tiesWithTheEngine()
{
    QFETCH(DatabaseKind, kind);
    // The year as the first engine's run left it, run once for every test program that reads it.
    PARV_TEST_DATABASE(db, kind, RunDossier::database(tiesYear(), 1));
    Sandbox box(db);
    ScriptedDialogs dialogs;
    SmallYear::logOn();
    Connection &c = box.connection();
    const qint32 dossier = EngineRunner::lastDossier(c);
    QVERIFY(dossier > 0);
    const QString enterprise = SampleYear::enterpriseCode();
    const QString office = SampleYear::officeCode();
    const int batch
        = box.scalar(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {dossier})
              .toInt();

    const RecordsetPtr stock = run(QStringLiteral("BC05"), batchOf(enterprise, office, batch));
    QVERIFY(stock && stock->recordCount() > 0);
    int withExports = 0;
    QStringList stockDifferences;
    for (stock->moveFirst(); !stock->eof(); stock->moveNext()) {
        const QString where = stock->value(QStringLiteral("SOTK")).toString() + QLatin1Char('/')
                              + stock->value(QStringLiteral("MA_NPL")).toString();
        const double left = stock->value(QStringLiteral("TON")).toDouble();
        const double used = stock->value(QStringLiteral("LUONG_SD")).toDouble();
        const double taken = stock->value(QStringLiteral("NHAP")).toDouble() - used
                             - stock->value(QStringLiteral("LUONG_TX")).toDouble()
                             - stock->value(QStringLiteral("LUONG_XH")).toDouble()
                             - stock->value(QStringLiteral("LUONG_NT")).toDouble();
        // A shortage the run could not cover leaves an empty declaration; the allocation rows
        // (ORIM_NPL_AM) show it.
        if (!near(taken < 0 ? 0.0 : taken, left)) {
            stockDifferences << QStringLiteral("%1: %2 left, %3 by the rows").arg(where).arg(left).arg(taken);
        }
        const Parameters products{{QStringLiteral("@MA_DV"), stock->value(QStringLiteral("MA_DV"))},
                                  {QStringLiteral("@LAN_TL"), stock->value(QStringLiteral("LAN_TL"))},
                                  {QStringLiteral("@MA_NPL"), stock->value(QStringLiteral("MA_NPL"))},
                                  {QStringLiteral("@SOTK"), stock->value(QStringLiteral("SOTK"))},
                                  {QStringLiteral("@MA_LHN"), stock->value(QStringLiteral("MA_LH"))},
                                  {QStringLiteral("@NAMDKN"), stock->value(QStringLiteral("NAMDK"))},
                                  {QStringLiteral("@MA_HQ"), stock->value(QStringLiteral("MA_HQ"))}};
        const RecordsetPtr uses = run(QStringLiteral("BC01_SUBREPORT"), products);
        QVERIFY(uses);
        // Forms 03's narrower read gives the same rows, alike in every column it has.
        const RecordsetPtr printed = run(QStringLiteral("BC929_03_SUB"), products);
        QVERIFY(printed);
        QCOMPARE(textOf(ReportSheet::readAll(*printed), fieldNames(*printed)),
                 textOf(ReportSheet::readAll(*uses), fieldNames(*printed)));
        // And the texts the forms make of it are those the wide read joins.
        QCOMPARE(useTextsOf(products),
                 rowsOf(*uses, {QStringLiteral("TEN_MA_SP"), QStringLiteral("SO_LH_TKX"),
                                QStringLiteral("DVT_SP")}));
        double split = 0;
        double lastLeft = 0;
        QVariant lastStt;
        bool any = false;
        for (uses->moveFirst(); !uses->eof(); uses->moveNext()) {
            split += uses->value(QStringLiteral("XUAT_TR275")).toDouble()
                     + uses->value(QStringLiteral("XUAT_NG275")).toDouble();
            if (!uses->value(QStringLiteral("SOTKX")).isNull()) {
                lastLeft = uses->value(QStringLiteral("TON")).toDouble();
                lastStt = uses->value(QStringLiteral("STT"));
                any = true;
            }
        }
        QVERIFY2(near(split, used),
                 qPrintable(QStringLiteral("%1: split %2, used %3").arg(where).arg(split).arg(used)));
        // An export the declaration could not cover keeps as its stock left the shortfall it
        // moved on to the next declaration (GHI_CHU_AM): the declaration itself is empty.
        if (any && lastLeft < 0
            && box.scalar(QStringLiteral("SELECT GHI_CHU_AM FROM DTLNPLSD WHERE MA_DV = ? AND MA_HQ = ? "
                                         "AND LAN_TL = ? AND STT = ?"),
                          {enterprise, office, batch, lastStt})
                       .toString()
                   == QLatin1String("ORIM_NPL_SD_AM")) {
            lastLeft = 0;
        }
        // The quantity held back (BK03) is out of the allocation's reach and back in stock after it.
        lastLeft += box.scalar(QStringLiteral(
                                   "SELECT COALESCE(SUM(LUONG_CTL), 0) FROM DNPLNHAP_TL_CT WHERE MA_DV = ? "
                                   "AND MA_HQ = ? AND LAN_TL = ? AND SOTK = ? AND MA_LH = ? AND NAMDK = ? "
                                   "AND MA_NPL = ?"),
                               {enterprise, office, batch, stock->value(QStringLiteral("SOTK")),
                                stock->value(QStringLiteral("MA_LH")), stock->value(QStringLiteral("NAMDK")),
                                stock->value(QStringLiteral("MA_NPL"))})
                        .toDouble();
        if (any) {
            ++withExports;
            QVERIFY2(near(lastLeft, left),
                     qPrintable(QStringLiteral("%1: the last export leaves %2, the run %3")
                                    .arg(where)
                                    .arg(lastLeft)
                                    .arg(left)));
        }
    }
    QVERIFY(withExports > 0);
    QVERIFY2(stockDifferences.isEmpty(), qPrintable(stockDifferences.mid(0, 5).join(QLatin1Char('\n'))));

    // Per declaration: the tax of its uses and re-exports.
    std::map<QString, double> taxes;
    const RecordsetPtr materials = run(QStringLiteral("BCTT59_05"), batchOf(enterprise, office, batch));
    QVERIFY(materials && materials->recordCount() > 0);
    const auto keyOf = [](Recordset &rs, const char *number, const char *type, const char *year) -> QString {
        return rs.value(QLatin1String(number)).toString() + QLatin1Char('/')
               + rs.value(QLatin1String(type)).toString() + QLatin1Char('/')
               + rs.value(QLatin1String(year)).toString();
    };
    for (materials->moveFirst(); !materials->eof(); materials->moveNext()) {
        const Parameters detail = detailOf(materials->value(QStringLiteral("MA_DV")).toString(),
                                           materials->value(QStringLiteral("LAN_TL")).toInt(),
                                           materials->value(QStringLiteral("MA_NPL")).toString(),
                                           materials->value(QStringLiteral("SOTKN")).toInt(),
                                           materials->value(QStringLiteral("MA_LHN")).toString(),
                                           materials->value(QStringLiteral("NAMDKN")).toInt(),
                                           materials->value(QStringLiteral("MA_HQ")).toString());
        const RecordsetPtr uses = run(QStringLiteral("BC929_05_SUBREPORT"), detail);
        QVERIFY(uses);
        // Form 19's narrower read gives the same rows, alike in every column it has.
        for (const QString &name : {QStringLiteral("BCTT79_19_SUB"), QStringLiteral("BCTT79_19A_SUB")}) {
            const RecordsetPtr narrow = run(name, detail);
            QVERIFY(narrow);
            const QStringList narrowColumns = fieldNames(*narrow);
            QCOMPARE(textOf(ReportSheet::readAll(*narrow), narrowColumns),
                     textOf(ReportSheet::readAll(*uses), narrowColumns));
        }
        // Likewise the 05 forms' use rows; their re-export rows are told apart by LUONG_TX.
        const RecordsetPtr taxed = run(QStringLiteral("BC929_05_SUB"), detail);
        QVERIFY(taxed);
        ReportSheet::SourceRows taxedUses;
        for (const ReportSheet::SourceRow &row : ReportSheet::readAll(*taxed)) {
            if (row.isNull(QStringLiteral("LUONG_TX"))) {
                taxedUses << row;
            }
        }
        QStringList useColumns = fieldNames(*taxed);
        useColumns.removeAll(QStringLiteral("LUONG_TX"));
        QCOMPARE(textOf(taxedUses, useColumns), textOf(ReportSheet::readAll(*uses), useColumns));
        // The enterprise's layout reads the same rows with two columns more.
        const RecordsetPtr wider = run(QStringLiteral("BC929_05_CT_SUB"), detail);
        QVERIFY(wider);
        QCOMPARE(textOf(ReportSheet::readAll(*wider), fieldNames(*taxed)),
                 textOf(ReportSheet::readAll(*taxed), fieldNames(*taxed)));
        double &sum = taxes[keyOf(*materials, "SOTKN", "MA_LHN", "NAMDKN")];
        for (uses->moveFirst(); !uses->eof(); uses->moveNext()) {
            sum += uses->value(QStringLiteral("TONG_THUE_HKT")).toDouble();
        }
    }
    // Re-exports, of declarations and materials used or not.
    int reexports = 0;
    for (const QVariantList &r :
         allRows(c,
                 QStringLiteral("SELECT DISTINCT MA_NPL, SOTKN, MA_LHN, NAMDKN FROM DTLNPLTX WHERE MA_DV = ? "
                                "AND MA_HQ = ? AND LAN_TL = ?"),
                 {enterprise, office, batch})) {
        const RecordsetPtr rows = run(QStringLiteral("BCTT59_05_TX"),
                                      detailOf(enterprise, batch, r.at(0).toString(), r.at(1).toInt(),
                                               r.at(2).toString(), r.at(3).toInt(), office));
        QVERIFY(rows);
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            taxes[keyOf(*rows, "SOTKN", "MA_LHN", "NAMDKN")]
                += rows->value(QStringLiteral("TONG_THUE")).toDouble();
            ++reexports;
        }
    }
    QVERIFY(reexports > 0);

    // The 05 forms read every declaration's whole tax from their own rows, those only
    // re-exported included, and each re-export's quantity apart from the quantity used.
    std::map<QString, double> formTaxes;
    std::map<QString, double> formReexported;
    const RecordsetPtr formRows = run(QStringLiteral("BC929_05"), batchOf(enterprise, office, batch));
    QVERIFY(formRows && formRows->recordCount() > 0);
    for (formRows->moveFirst(); !formRows->eof(); formRows->moveNext()) {
        const QString key = keyOf(*formRows, "SOTKN", "MA_LHN", "NAMDKN");
        const RecordsetPtr rows
            = run(QStringLiteral("BC929_05_SUB"),
                  detailOf(enterprise, batch, formRows->value(QStringLiteral("MA_NPL")).toString(),
                           formRows->value(QStringLiteral("SOTKN")).toInt(),
                           formRows->value(QStringLiteral("MA_LHN")).toString(),
                           formRows->value(QStringLiteral("NAMDKN")).toInt(), office));
        QVERIFY(rows);
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            formTaxes[key] += rows->value(QStringLiteral("TONG_THUE_HKT")).toDouble();
            const bool reexport = !rows->value(QStringLiteral("LUONG_TX")).isNull();
            QVERIFY(!reexport || rows->value(QStringLiteral("LUONG_SD")).isNull());
            formReexported[key + QLatin1Char('/') + formRows->value(QStringLiteral("MA_NPL")).toString()]
                += rows->value(QStringLiteral("LUONG_TX")).toDouble();
        }
    }
    for (const QVariantList &r : allRows(
             c,
             QStringLiteral("SELECT SOTKN, MA_LHN, NAMDKN, MA_NPL, SUM(XUAT) FROM DTLNPLTX WHERE MA_DV = ? "
                            "AND MA_HQ = ? AND LAN_TL = ? GROUP BY SOTKN, MA_LHN, NAMDKN, MA_NPL"),
             {enterprise, office, batch})) {
        const QString key = r.at(0).toString() + QLatin1Char('/') + r.at(1).toString() + QLatin1Char('/')
                            + r.at(2).toString() + QLatin1Char('/') + r.at(3).toString();
        QVERIFY2(near(formReexported[key], r.at(4).toDouble()),
                 qPrintable(QStringLiteral("%1: re-exported %2, the run %3")
                                .arg(key)
                                .arg(formReexported[key])
                                .arg(r.at(4).toDouble())));
    }

    const QList<QVariantList> summaries = allRows(
        c,
        QStringLiteral("SELECT SOTK, MA_LH, NAMDK, THUE_XNK_HOAN + THUE_XNK_KHONGTHU + THUE_TTDB_HOAN + "
                       "THUE_TTDB_KHONGTHU + THUE_VAT_HOAN + THUE_VAT_KHONGTHU + THUE_CLGIA_HOAN + "
                       "THUE_CLGIA_KHONGTHU, THUE_TONG_TON FROM DTLNPLTH_TH WHERE MA_DV = ? AND MA_HQ = ? "
                       "AND LAN_TL = ?"),
        {enterprise, office, batch});
    int declarations = 0;
    QStringList taxDifferences;
    for (const QVariantList &summary : summaries) {
        ++declarations;
        const QString key = summary.at(0).toString() + QLatin1Char('/') + summary.at(1).toString()
                            + QLatin1Char('/') + summary.at(2).toString();
        const double cleared = summary.at(3).toDouble();
        const auto printed = taxes.find(key);
        const double shown = printed == taxes.end() ? 0.0 : printed->second;
        if (!near(shown, cleared)) {
            taxDifferences
                << QStringLiteral("%1: printed %2, the summary %3").arg(key).arg(shown).arg(cleared);
        }
        if (!near(formTaxes[key], cleared)) {
            taxDifferences
                << QStringLiteral("%1: form 05 %2, the summary %3").arg(key).arg(formTaxes[key]).arg(cleared);
        }
        if (printed != taxes.end()) {
            taxes.erase(printed);
        }
        const RecordsetPtr left = run(QStringLiteral("BC929_05_THUETK"),
                                      batchOf(enterprise, office, batch)
                                          + Parameters{{QStringLiteral("@SOTK"), summary.at(0)},
                                                       {QStringLiteral("@MALH"), summary.at(1)},
                                                       {QStringLiteral("@NAMDK"), summary.at(2)}});
        QVERIFY(left && left->recordCount() == 1);
        left->moveFirst();
        QVERIFY(near(left->value(QStringLiteral("TONGTHUETON")).toDouble(), summary.at(4).toDouble()));
    }
    QVERIFY(declarations > 0);
    QVERIFY2(taxDifferences.isEmpty(), qPrintable(taxDifferences.mid(0, 5).join(QLatin1Char('\n'))));
    // No printed tax belongs to a declaration the summary lacks.
    for (const auto &[key, tax] : taxes) {
        QVERIFY2(near(tax, 0), qPrintable(key));
    }
    QCOMPARE(dialogs.messages(), QStringList());

    // A report reads each sub-report once for the batch: every call's rows as the call gives them.
    // Limited to a part's declarations, the others asked alone, likewise.
    for (const SubReport &sub : subReports()) {
        for (const bool limited : {false, true}) {
            int compared = 0;
            const QStringList differences
                = differencesFromEachCall(sub, batchOf(enterprise, office, batch), &compared, 29, limited);
            QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 3).join(QLatin1Char('\n'))));
            QVERIFY2(compared > 0 || QLatin1String(sub.name) == QLatin1String("BCTT59_05_TX"), sub.name);
        }
    }

    // Form 19's narrower main rows are BCTT59_05's, in its order and alike in every column they
    // have, also for a raw material the catalogue lacks and one whose unit it lacks.
    const QList<QVariantList> used = allRows(
        c,
        QStringLiteral("SELECT DISTINCT MA_NPL FROM DTLNPLSD WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? "
                       "AND SOTKX IS NOT NULL ORDER BY MA_NPL"),
        {enterprise, office, batch});
    QVERIFY(used.size() >= 3);
    QVERIFY(box.exec(QStringLiteral("DELETE FROM SNPL WHERE MA_DV = ? AND MA_HQ = ? AND MA_NPL = ?"),
                     {enterprise, office, used.at(0).at(0)}));
    QVERIFY(
        box.exec(QStringLiteral("UPDATE SNPL SET MA_DVT = ? WHERE MA_DV = ? AND MA_HQ = ? AND MA_NPL = ?"),
                 {QStringLiteral("#NONE"), enterprise, office, used.at(1).at(0)}));
    const RecordsetPtr wide = run(QStringLiteral("BCTT59_05"), batchOf(enterprise, office, batch));
    const RecordsetPtr narrow = run(QStringLiteral("BCTT79_19_MAIN"), batchOf(enterprise, office, batch));
    QVERIFY(wide && narrow && narrow->recordCount() > 0);
    const QStringList narrowColumns = fieldNames(*narrow);
    QVERIFY(!narrowColumns.contains(QStringLiteral("SO_NGAY_TKN")));
    QCOMPARE(textOf(ReportSheet::readAll(*narrow), narrowColumns),
             textOf(ReportSheet::readAll(*wide), narrowColumns));
}

void ReportProceduresTest::readerGivesEachCallsRows_data()
{
    TestDatabase::addKindRows();
}

// The detail reader on a batch beside other enterprises', offices' and batches' rows of the same
// keys: each call gets its own rows, the other batch its own; a body set in place of a
// procedure's (as a test does) answers for itself.
void ReportProceduresTest::readerGivesEachCallsRows()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    ResultsFixture f(db);
    QVERIFY(f.seed());
    for (const int batch : {5, 6}) {
        for (const SubReport &sub : subReports()) {
            for (const bool limited : {false, true}) {
                int compared = 0;
                const QStringList differences = differencesFromEachCall(
                    sub, batchOf(QStringLiteral("DN1"), QStringLiteral("HQ1"), batch), &compared, 1, limited);
                QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
                if (batch == 5) {
                    QVERIFY2(compared > 0, sub.name);
                }
            }
        }
    }

    const std::optional<Procedure> own = ProcedureRegistry::find(QStringLiteral("BCTT59_05_TX"));
    QVERIFY(own && own->wholeBody);
    ProcedureRegistry::setBody(QStringLiteral("BCTT59_05_TX"), [](ProcedureCall &call) {
        call.setResult(QStringLiteral("SELECT 'mine' AS WHOSE"));
    });
    SettlementReport::DetailReader reader(0);
    const ReportSheet::SourceRows rows = reader.rows(
        QStringLiteral("BCTT59_05_TX"), detailOf(QStringLiteral("DN1"), 5, QStringLiteral("M1"), 11,
                                                 QStringLiteral("NSX01"), 2024, QStringLiteral("HQ1")));
    ProcedureRegistry::setBody(QStringLiteral("BCTT59_05_TX"), own->body);
    ProcedureRegistry::setWholeBody(QStringLiteral("BCTT59_05_TX"), own->wholeKeys, own->wholeBody);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value(QStringLiteral("WHOSE")).toString(), QStringLiteral("mine"));
}

void ReportProceduresTest::readerReadsAllCallsAtOnceWhenManyAreExpected_data()
{
    QTest::addColumn<bool>("limited");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("whose");
    using SettlementReport::DetailReader;
    QTest::newRow("few calls, one by one") << false << DetailReader::kCallsBeforeWhole << "own";
    QTest::newRow("many calls, all at once") << false << DetailReader::kCallsBeforeWhole + 1 << "whole";
    QTest::newRow("a part's few calls") << true << DetailReader::kCallsBeforeLimitedWhole << "own";
    QTest::newRow("a part's many calls") << true << DetailReader::kCallsBeforeLimitedWhole + 1 << "whole";
}

// A report that will ask more calls than are asked one by one reads them all from its first.
void ReportProceduresTest::readerReadsAllCallsAtOnceWhenManyAreExpected()
{
    QFETCH(bool, limited);
    QFETCH(int, expected);
    QFETCH(QString, whose);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    ResultsFixture f(db);
    const QString name = QStringLiteral("test_ReaderProbe");
    ProcedureRegistry::add(
        {name,
         {{QStringLiteral("@K"), ParameterDirection::Input, QMetaType::fromType<int>(), {}}},
         [](ProcedureCall &call) { call.setResult(QStringLiteral("SELECT 'own' AS WHOSE")); }});
    QVERIFY(ProcedureRegistry::setWholeBody(name, {QStringLiteral("@K")}, [](ProcedureCall &call) {
        call.setResult(QStringLiteral("SELECT 'whole' AS WHOSE, 7 AS KEY_K"));
    }));
    SettlementReport::DetailReader reader;
    if (limited) {
        reader.limitTo(QStringLiteral("@K"), {7, 8});
    }
    reader.expectCalls(expected);
    const ReportSheet::SourceRows rows = reader.rows(name, {{QStringLiteral("@K"), 7}});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value(QStringLiteral("WHOSE")).toString(), whose);
}

void ReportProceduresTest::readerGivesTheRowsAsTheirRecordset_data()
{
    TestDatabase::addKindRows();
}

// The rows read for all calls at once are read forward and let go once served: each call still
// gets its key's rows in the statement's order, typed as a recordset of the statement types them
// (a column that turns real past its first rows real from the first), and a key asked again
// runs its own call.
void ReportProceduresTest::readerGivesTheRowsAsTheirRecordset()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    ResultsFixture f(db);
    const QString name = QStringLiteral("test_ReaderForward");
    const QString whole = QStringLiteral(
        "SELECT * FROM (SELECT 1 AS N, 'a' AS T, 7 AS KEY_K, 1 AS O UNION ALL SELECT 2, 'b', 8, 2 "
        "UNION ALL SELECT 3, 'c', 7, 3 UNION ALL SELECT 4.5, NULL, 9, 4 UNION ALL SELECT 5, 'e', NULL, 5) X "
        "ORDER BY O");
    QVERIFY(addWholeProbe(name,
                          {{QStringLiteral("@K"), ParameterDirection::Input, QMetaType::fromType<int>(), {}}},
                          {QStringLiteral("@K")}, whole));
    const RecordsetPtr all = Recordset::open(gConn(), whole);
    QVERIFY(all);
    const auto expected = [&all](int key) {
        QList<QVariantList> rows;
        for (all->moveFirst(); !all->eof(); all->moveNext()) {
            if (!all->value(QStringLiteral("KEY_K")).isNull()
                && all->value(QStringLiteral("KEY_K")).toInt() == key) {
                rows.append({all->value(QStringLiteral("N")), all->value(QStringLiteral("T")),
                             all->value(QStringLiteral("O"))});
            }
        }
        return rows;
    };
    SettlementReport::DetailReader reader(0);
    for (const int key : {8, 7, 9, 6}) {
        QList<QVariantList> got;
        for (const ReportSheet::SourceRow &row : reader.rows(name, {{QStringLiteral("@K"), key}})) {
            QVERIFY(row.isNull(QStringLiteral("KEY_K")));
            got.append({row.value(QStringLiteral("N")), row.value(QStringLiteral("T")),
                        row.value(QStringLiteral("O"))});
        }
        const QList<QVariantList> want = expected(key);
        QCOMPARE(got.size(), want.size());
        for (qsizetype r = 0; r < want.size(); ++r) {
            for (qsizetype c = 0; c < want.at(r).size(); ++c) {
                QCOMPARE(got.at(r).at(c).typeId(), want.at(r).at(c).typeId());
                QCOMPARE(got.at(r).at(c), want.at(r).at(c));
            }
        }
    }
    const ReportSheet::SourceRows again = reader.rows(name, {{QStringLiteral("@K"), 7}});
    QCOMPARE(again.size(), 1);
    QCOMPARE(again.first().value(QStringLiteral("T")).toString(), QStringLiteral("own"));
}

void ReportProceduresTest::readerKeepsEachRowsValuesDownRepeats_data()
{
    TestDatabase::addKindRows();
}

// Texts and keys repeated down the rows read for all calls are each row's own: a text repeated
// from a row no call can ask (its key is Null) and a key coming back after another are the rows'
// as a recordset gives them.
void ReportProceduresTest::readerKeepsEachRowsValuesDownRepeats()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    ResultsFixture f(db);
    const QString name = QStringLiteral("test_ReaderRepeats");
    const QString whole = QStringLiteral(
        "SELECT * FROM (SELECT 'x' AS T, 'u' AS U, 'k' AS KEY_S, 7 AS KEY_K, 1 AS O UNION ALL "
        "SELECT 'x', 'v', 'k', 7, 2 UNION ALL SELECT 'y', 'v', 'k', NULL, 3 UNION ALL "
        "SELECT 'y', 'v', 'k', 8, 4 UNION ALL SELECT 'y', 'w', 'k', 8, 5 UNION ALL "
        "SELECT 'x', 'w', 'k', 7, 6 UNION ALL SELECT 'x', 'w', 'l', 7, 7) X ORDER BY O");
    QVERIFY(
        addWholeProbe(name,
                      {{QStringLiteral("@S"), ParameterDirection::Input, QMetaType::fromType<QString>(), {}},
                       {QStringLiteral("@K"), ParameterDirection::Input, QMetaType::fromType<int>(), {}}},
                      {QStringLiteral("@S"), QStringLiteral("@K")}, whole));
    SettlementReport::DetailReader reader(0);
    const auto rowsOf = [&](const char *s, int k) {
        QStringList got;
        for (const ReportSheet::SourceRow &row :
             reader.rows(name, {{QStringLiteral("@S"), QLatin1String(s)}, {QStringLiteral("@K"), k}})) {
            got << row.value(QStringLiteral("T")).toString() + row.value(QStringLiteral("U")).toString()
                       + row.value(QStringLiteral("O")).toString();
        }
        return got.join(QLatin1Char(' '));
    };
    QCOMPARE(rowsOf("k", 8), QStringLiteral("yv4 yw5"));
    QCOMPARE(rowsOf("k", 7), QStringLiteral("xu1 xv2 xw6"));
    QCOMPARE(rowsOf("l", 7), QStringLiteral("xw7"));
}

void ReportProceduresTest::readerGathersEachKeysRowsWhateverTheirValuesType_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("type");
    // The key column's values, a row each in this order (O counts the rows from 1).
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QVariantList>("calls");
    // The O of each call's rows.
    QTest::addColumn<QStringList>("expected");
    const int whole = QMetaType::Int;
    const int real = QMetaType::Double;
    const int text = QMetaType::QString;
    const auto t = [](const char *s) { return QVariant(QString::fromLatin1(s)); };
    // Keys and each call's rows apart by "|".
    const struct
    {
        const char *name;
        int type;
        const char *keys;
        QVariantList calls;
        const char *expected;
    } cases[] = {
        {"whole keys coming back", whole, "7|7|8|7", {7, 8, 9}, "1 2 4|3|"},
        {"a whole and a real of one value", whole, "7|7.0|8|7.0", {7, 8}, "1 2 4|3"},
        {"real keys", real, "1.5|1.5|2|1.5", {1.5, 2.0, 2}, "1 2 4|3|"},
        {"a text equal as a number", whole, "7|'07'|'7'|8", {7, 8}, "1 2 3|4"},
        {"texts equal as numbers, not as texts", text, "'7'|'07'|'7'", {t("7"), t("07")}, "1 3|2"},
        {"Null keys between", whole, "7|NULL|7|NULL|8", {7, 8}, "1 3|5"},
    };
    for (const auto &[kindName, kind] : TestDatabase::kinds()) {
        for (const auto &c : cases) {
            QTest::newRow(qPrintable(kindName + QStringLiteral(", ") + QLatin1String(c.name)))
                << kind << c.type << QString::fromLatin1(c.keys).split(QLatin1Char('|')) << c.calls
                << QString::fromLatin1(c.expected).split(QLatin1Char('|'));
        }
    }
}

// The rows read for all calls go to each call by the key their values make as the call's
// parameter: rows whose key values differ in type or text but make one key (7 and 7.0, 7 and
// '07' for a whole number) are that key's, in their order, however they come between others'.
void ReportProceduresTest::readerGathersEachKeysRowsWhateverTheirValuesType()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, type);
    QFETCH(QStringList, keys);
    QFETCH(QVariantList, calls);
    QFETCH(QStringList, expected);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    ResultsFixture f(db);
    const QString name = QStringLiteral("test_ReaderKeyTypes");
    QStringList rows;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        rows << QStringLiteral("SELECT %1 AS O, %2 AS KEY_K").arg(i + 1).arg(keys.at(i));
    }
    const QString whole = QStringLiteral("SELECT * FROM (") + rows.join(QStringLiteral(" UNION ALL "))
                          + QStringLiteral(") X ORDER BY O");
    QVERIFY(addWholeProbe(name, {{QStringLiteral("@K"), ParameterDirection::Input, QMetaType(type), {}}},
                          {QStringLiteral("@K")}, whole));
    SettlementReport::DetailReader reader(0);
    QStringList got;
    for (const QVariant &call : std::as_const(calls)) {
        QStringList numbers;
        for (const ReportSheet::SourceRow &row : reader.rows(name, {{QStringLiteral("@K"), call}})) {
            numbers << row.value(QStringLiteral("O")).toString();
        }
        got << numbers.join(QLatin1Char(' '));
    }
    QCOMPARE(got, expected);
}

void ReportProceduresTest::batchRowsAreTheRowsOfTheirCommand_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<bool>("inTransaction");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const char *procedure : {"BC01", "BC929_05", "BCTT59_05", "BCTT79_19_MAIN"}) {
            for (const bool inTransaction : {false, true}) {
                QTest::newRow(QStringLiteral("%1, %2%3")
                                  .arg(name, QLatin1String(procedure),
                                       inTransaction ? QStringLiteral(", in a transaction") : QString())
                                  .toLatin1()
                                  .constData())
                    << kind << QString::fromLatin1(procedure) << inTransaction;
            }
        }
    }
}

// A batch's main rows, read forward from the statement of the procedure's body (or through its
// command inside a caller's transaction), are the rows its command gives: the same fields, each
// value of the same type, in the same order.
void ReportProceduresTest::batchRowsAreTheRowsOfTheirCommand()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, procedure);
    QFETCH(bool, inTransaction);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    ResultsFixture f(db);
    QVERIFY(f.seed());
    const RecordsetPtr rs = run(procedure, batchOf(QStringLiteral("DN1"), QStringLiteral("HQ1"), 5));
    QVERIFY(rs);
    QVERIFY(rs->recordCount() > 0);
    const QStringList fields = fieldNames(*rs);
    std::optional<Transaction> transaction;
    if (inTransaction) {
        transaction.emplace(gConn());
        QVERIFY(transaction->isActive());
    }
    const ReportSheet::SourceRows rows = SettlementReport::batchRows(
        procedure,
        DossierKey{.enterprise = QStringLiteral("DN1"), .office = QStringLiteral("HQ1"), .number = 5});
    QCOMPARE(rows.size(), qsizetype(rs->recordCount()));
    qsizetype r = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++r) {
        for (const QString &field : fields) {
            const QVariant want = rs->value(field);
            const QVariant got = rows.at(r).value(field);
            QVERIFY2(got.typeId() == want.typeId() && got.isNull() == want.isNull() && got == want,
                     qPrintable(QStringLiteral("row %1, %2: %3 (%4) against %5 (%6)")
                                    .arg(r)
                                    .arg(field, got.toString(), QLatin1String(got.typeName()),
                                         want.toString(), QLatin1String(want.typeName()))));
        }
    }
}

PARV_TEST(ReportProceduresTest)
#include "tst_reportprocedures.moc"
