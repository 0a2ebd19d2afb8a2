#include "EngineRunner.h"
#include "GoldenFile.h"
#include "ProgressWatch.h"
#include "RunDossier.h"
#include "SmallYear.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "tst_ett194fixture.h"

#include "common/WorkProgress.h"
#include "platform/data/Recordset.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "reports/circular194/ThanhLyE_BC_TT194.h"
#include "reports/exportprocessing/ThanhLyE_BC_CX.h"
#include "reports/frame/PagedPlan.h"
#include "settlement/dossier/DossierCommands.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace Ett194;
using SettlementReport::Outcome;

namespace {

const QString kTotal = QStringLiteral("T\u00e6ng c\u00e9ng:");

struct Summary
{
    int sotkn;
    int thn; // day of January
    const char *material;
    QVariant NHAP;
    QVariant SOTKX;
    QVariant LUONG_SD;
    QVariant NPL_TON;
    QVariant THUE_XNK;
    QVariant THUE_XNK_TON;
    QVariant GHI_CHU{};
};

void summary(Fixture &fx, int batch, const Summary &s)
{
    fx.exec(
        QStringLiteral(
            "INSERT INTO ETLNPLSD_TH (MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, NGAY_DKN, NGAY_THN, "
            "MA_NPL, NHAP, DGIA_TT, TYGIA_VND, TS_XNK, SOTKX, MA_LHX, MA_HQX, NAMDKX, NGAY_DKX, NGAY_THX, "
            "LUONG_SD, NPL_TON, THUE_XNK, THUE_XNK_TON, GHI_CHU) VALUES ('DN1', ?, 'HQ1', ?, 'NT59', 2024, "
            "?, ?, ?, ?, 50000, 25000, 10, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {batch, s.sotkn, day(2), day(s.thn), QLatin1String(s.material), s.NHAP, s.SOTKX,
         s.SOTKX.isNull() ? QVariant() : QVariant(QStringLiteral("XT59")),
         s.SOTKX.isNull() ? QVariant() : QVariant(QStringLiteral("HQ1")),
         s.SOTKX.isNull() ? QVariant() : QVariant(2024), s.SOTKX.isNull() ? QVariant() : QVariant(day(5, 2)),
         s.SOTKX.isNull() ? QVariant() : QVariant(day(6, 2)), s.LUONG_SD, s.NPL_TON, s.THUE_XNK,
         s.THUE_XNK_TON, s.GHI_CHU});
}

void taxLeft(Fixture &fx, int batch, int sotk, double left)
{
    fx.exec(QStringLiteral("INSERT INTO ETHUE_TL (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, THUE_TONG_TON) "
                           "VALUES ('DN1', ?, ?, 'NT59', 'HQ1', 2024, ?)"),
            {batch, sotk, left});
}

// Batch 3: declaration 101 with an export the program holds (its own export date; an amended
// copy of it, written first, has another), one it does not hold (another enterprise does), a line
// no export used and a row of the other set; declaration 102 without a tax result. Batch 7: one
// declaration of 30 rows. Batch 8: the other set's rows only.
void batch(Fixture &fx)
{
    fx.exec(
        QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, NGAY_THUC_XN, PhienBan_TK) "
                       "VALUES ('DN1', 201, 'XT59', 2024, 'HQ1', ?, 'SD')"),
        {day(20, 2)});
    fx.exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, NGAY_THUC_XN) "
                           "VALUES ('DN2', 202, 'XT59', 2024, 'HQ1', ?)"),
            {day(21, 2)});
    fx.exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, NGAY_THUC_XN) "
                           "VALUES ('DN1', 201, 'XT59', 2024, 'HQ1', ?)"),
            {day(10, 2)});
    summary(fx, 3, {101, 3, "C1", 100, 201, 30, 70, 12.5, 7});
    summary(fx, 3, {101, 3, "C1", 100, 202, 50, -5, 13.5, -2});
    summary(fx, 3, {101, 3, "K1", 9, QVariant(), QVariant(), 9, QVariant(), 4});
    summary(fx, 3, {101, 3, "K1", 9, 203, 9, 0, 100, 0, QStringLiteral("DT")});
    summary(fx, 3, {102, 4, "L1", 5, 201, 5, 0, 2.5, 0});
    taxLeft(fx, 3, 101, 33);
    for (int k = 0; k < 30; ++k) {
        summary(fx, 7, {301, 3, "C1", 10, 201, 1, 9, 1.5, 3});
    }
    taxLeft(fx, 7, 301, 10);
    summary(fx, 8, {401, 3, "C1", 10, 201, 1, 9, 1.5, 3, QStringLiteral("DT")});
}

// One summary row of batch 5 keyed as the report orders them; NHAP tells the rows apart.
struct Keyed
{
    QVariant NGAY_THN;
    int sotkn;
    const char *type;
    QVariant NAMDKN;
    const char *material;
    QVariant NGAY_THX;
    QVariant SOTKX;
    int NHAP;
};

void keyed(Fixture &fx, const Keyed &k)
{
    fx.exec(
        QStringLiteral("INSERT INTO ETLNPLSD_TH (MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, NGAY_DKN, "
                       "NGAY_THN, MA_NPL, NHAP, SOTKX, MA_LHX, MA_HQX, NAMDKX, NGAY_THX) VALUES ('DN1', 5, "
                       "'HQ1', ?, ?, ?, ?, ?, ?, ?, ?, 'XT59', 'HQ1', 2024, ?)"),
        {k.sotkn, QLatin1String(k.type), k.NAMDKN, day(2), k.NGAY_THN, QLatin1String(k.material), k.NHAP,
         k.SOTKX, k.NGAY_THX});
}

// Rows written out of their order: ties broken by the row's key, Null days and exports first,
// codes whose order by characters differs from a dictionary's (C10 before C2, NSX before NT59).
void unordered(Fixture &fx)
{
    const QVariant none;
    keyed(fx, {day(4), 102, "NT59", 2024, "C2", day(9), 7, 1});
    keyed(fx, {day(3), 101, "NT59", 2024, "C2", day(9), 7, 2});
    keyed(fx, {day(3), 101, "NT59", 2024, "C10", day(9), 7, 3});
    keyed(fx, {day(3), 101, "NSX", 2024, "C2", day(8), 7, 4});
    keyed(fx, {day(3), 101, "NT59", 2024, "C10", day(9), 7, 5});
    keyed(fx, {none, 103, "NT59", 2024, "C1", day(9), 7, 6});
    keyed(fx, {day(3), 101, "NT59", 2024, "C10", none, 7, 7});
    keyed(fx, {day(3), 101, "NT59", 2024, "C10", day(9), none, 8});
    keyed(fx, {day(3), 101, "NT59", 2023, "C10", day(9), 6, 9});
    keyed(fx, {day(3), 100, "NT59", 2024, "C10", day(10), 5, 10});
}

void setFormulaEnterprise(const QString &code)
{
    SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ThanhLyV2"),
                    QStringLiteral("BC17TaxLeftFormulaEnterprise"), code);
}

// The rows of one of the three reports, from the plan part `id` (0 the whole).
ReportSheet::Plan planned(const QString &code, const DossierKey &dossier, qint32 id)
{
    AllocationRows::Names names(dossier);
    if (code == QLatin1String("BCTT194_17_E")) {
        return ThanhLyE_BC_TT194::planInBCTT194_17_E(ThanhLyE_BC_TT194::rowsInBCTT194_17_E(dossier, id),
                                                     ThanhLyE_BC_TT194::Lookups17::of(dossier, names));
    }
    AllocationRows::Query query;
    if (id > 0) {
        query.part = PagedPlan::partOf(id, dossier);
    }
    if (code == QLatin1String("BCE_CX_04")) {
        return ThanhLyE_BC_CX::planInBCE_CX_04(AllocationRows::read(dossier, query),
                                               ThanhLyE_BC_CX::Lookups::of(dossier, names));
    }
    query.byMaterial = true;
    return ThanhLyE_BC_TT194::planInBCTT194_16_E1(AllocationRows::read(dossier, query),
                                                  ThanhLyE_BC_TT194::Lookups16::of(dossier, names));
}

Outcome writeReport(const QString &code, const DossierKey &dossier, qint32 id)
{
    if (code == QLatin1String("BCE_CX_04")) {
        return ThanhLyE_BC_CX::InBCE_CX_04(dossier, id);
    }
    if (code == QLatin1String("BCTT194_16_E1")) {
        return ThanhLyE_BC_TT194::InBCTT194_16_E1(dossier, id, false);
    }
    return ThanhLyE_BC_TT194::InBCTT194_17_E(dossier, id);
}

// BC17's grand total row out of its rows, its O and P added to `totals`.
QStringList withoutGrandTotal(const ReportSheet::Plan &plan, QStringList rows, double totals[2])
{
    for (const ReportSheet::Cell &c : plan.cells()) {
        if (c.column == 2 && c.value == QVariant(kTotal)) {
            totals[0] += plan.at(c.sheet, c.row, 15)->value.toDouble();
            totals[1] += plan.at(c.sheet, c.row, 16)->value.toDouble();
            QStringList values;
            for (int col = 2; col <= 16; ++col) {
                values << cellText(plan, c.sheet, c.row, col);
            }
            rows.removeOne(values.join(QLatin1Char('|')));
        }
    }
    return rows;
}

} // namespace

/// BC17 per circular 194 on the second engine's results, and the three reports of the paged
/// window on the small year's second-engine batch.
class Ebc17Test : public QObject
{
    Q_OBJECT

private slots:
    void written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("batch");
        QTest::addColumn<QString>("formulaFor");
        QTest::addColumn<QString>("golden");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s grand total on 37", k.constData())
                << kind << 3 << QStringLiteral("DN9") << QStringLiteral("ebc17-short");
            QTest::addRow("%s grand total on 41, tax left as formulas", k.constData())
                << kind << 7 << QStringLiteral("DN1") << QStringLiteral("ebc17-long");
        }
    }
    // Duties rounded half to even and summed rounded; no negative quantity or tax; a declaration
    // without tax result shows none and adds nothing; the export date of the declaration, or of
    // the row when the program does not hold the declaration.
    void written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, batch);
        QFETCH(QString, formulaFor);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        ::batch(fx);
        setFormulaEnterprise(formulaFor);
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC_TT194::InBCTT194_17_E(Fixture::dossier(batch), 0), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = shownDump(dialogs);
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("reports/%1.txt").arg(golden), dump));
    }

    // The workbook's save shows its rows with the report's stop: a clerk who stops it is told
    // that nothing was written, and no file of it is left.
    void stoppedSaveLeavesNoFile()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Fixture fx(db);
        ::batch(fx);
        ScriptedDialogs dialogs;
        QStringList labels;
        const ProgressWatch watch([&labels](QProgressDialog *progress) {
            labels << progress->labelText();
            if (progress->labelText().contains(QStringLiteral("ghi t\u1ec7p b\u00e1o c\u00e1o"))) {
                progress->cancel();
            }
        });
        dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 d\u00f5ng l\u00cbp b\u00b8o c\u00b8o"),
                              MsgResult::Ok);
        QCOMPARE(ThanhLyE_BC_TT194::InBCTT194_17_E(Fixture::dossier(7), 0), Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY2(labels.size() >= 2, qPrintable(labels.join(QLatin1Char('\n'))));
        QVERIFY(labels.last().contains(QStringLiteral("ghi t\u1ec7p b\u00e1o c\u00e1o")));
        const QDir tempts(AppPaths::folder(AppPaths::Folder::Tempts));
        QCOMPARE(tempts.entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(!QApplication::overrideCursor());
    }

    // The setting is empty at first and names no enterprise.
    void settingEmptyByDefault()
    {
        Sandbox box;
        QCOMPARE(ThanhLyE_BC_TT194::taxLeftFormulaEnterprise(), QString());
    }

    // Only rows of the other set: nothing is written and the clerk is told.
    void refusals()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Fixture fx(db);
        batch(fx);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"), MsgResult::Ok);
        QCOMPARE(ThanhLyE_BC_TT194::InBCTT194_17_E(Fixture::dossier(8), 0), Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
    }

    void programOrder_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("sorted");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            const bool pg = kind == DatabaseKind::PostgreSQL;
            QTest::addRow("%s capitals and digits", k.constData()) << kind << QString() << true;
            QTest::addRow("%s small letters", k.constData()) << kind << QStringLiteral("lower") << false;
            QTest::addRow("%s a Null year", k.constData()) << kind << QStringLiteral("null year") << false;
            // SQLite keeps the day as the text it was given; the server keeps the day.
            QTest::addRow("%s one day in two texts", k.constData()) << kind << QStringLiteral("texts") << pg;
        }
    }
    // The rows come in the statement's order whether the program or the statement sorts them;
    // the program leaves it to the statement where the database could order them otherwise.
    void programOrder()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, extra);
        QFETCH(bool, sorted);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        unordered(fx);
        if (extra == QLatin1String("lower")) {
            keyed(fx, {day(3), 101, "NT59", 2024, "c10", day(9), 7, 11});
        } else if (extra == QLatin1String("null year")) {
            keyed(fx, {day(3), 101, "NT59", QVariant(), "C10", day(9), 7, 11});
        } else if (extra == QLatin1String("texts")) {
            keyed(fx, {QStringLiteral("2024-01-03 00:00:00"), 101, "NT59", 2024, "C10", day(9), 7, 11});
            keyed(fx, {QStringLiteral("2024-01-03"), 101, "NT59", 2024, "C10", day(9), 7, 12});
        }
        const RecordsetPtr expected = Recordset::open(
            db.connection(),
            QStringLiteral(
                "SELECT NHAP FROM ETLNPLSD_TH WHERE LAN_TL = 5 ORDER BY CASE WHEN NGAY_THN IS NULL "
                "THEN 0 ELSE 1 END, NGAY_THN, SOTKN, MA_LHN, NAMDKN, MA_NPL, CASE WHEN NGAY_THX "
                "IS NULL THEN 0 ELSE 1 END, NGAY_THX, CASE WHEN SOTKX IS NULL THEN 0 ELSE 1 END, "
                "SOTKX, ETLNPLSD_THID"));
        QList<int> order;
        for (; !expected->eof(); expected->moveNext()) {
            order << expected->value(0).toInt();
        }
        const auto tags = [](const ReportSheet::SourceRows &rows) {
            QList<int> tags;
            for (const ReportSheet::SourceRow &r : rows) {
                tags << r.value(QStringLiteral("NHAP")).toInt();
            }
            return tags;
        };
        const std::optional<ReportSheet::SourceRows> inProgram
            = ThanhLyE_BC_TT194::sortedRowsInBCTT194_17_E(Fixture::dossier(5), 0);
        QCOMPARE(inProgram.has_value(), sorted);
        if (inProgram) {
            QCOMPARE(tags(*inProgram), order);
        }
        QCOMPARE(tags(ThanhLyE_BC_TT194::rowsInBCTT194_17_E(Fixture::dossier(5), 0)), order);
    }

    void exportsApart_data() { TestDatabase::addKindRows(); }
    // Exports of one number and day told apart only by their type (an empty one and a Null one
    // among them), office or year, each met again after the others: every row keeps its own
    // export's fields and date, in the statement's order.
    void exportsApart()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        struct Export
        {
            QVariant type;
            const char *office;
            int year;
            QVariant date;
        };
        const Export exports[] = {{QStringLiteral("XT59"), "HQ1", 2024, day(11, 2)},
                                  {QStringLiteral("XK"), "HQ1", 2024, day(12, 2)},
                                  {QStringLiteral("XT59"), "HQ2", 2024, day(13, 2)},
                                  {QStringLiteral("XT59"), "HQ1", 2023, day(14, 2)},
                                  {QStringLiteral(""), "HQ1", 2024, QVariant()},
                                  {QVariant(), "HQ1", 2024, QVariant()}};
        for (const Export &e : exports) {
            if (!e.date.isNull()) {
                fx.exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, "
                                       "NGAY_THUC_XN) VALUES ('DN1', 7, ?, ?, ?, ?)"),
                        {e.type, e.year, QLatin1String(e.office), e.date});
            }
        }
        // NHAP tags a row: its material's number times ten and its export's place.
        for (int material = 1; material <= 3; ++material) {
            for (int i = 0; i < int(std::size(exports)); ++i) {
                const Export &e = exports[(i + material) % std::size(exports)];
                fx.exec(
                    QStringLiteral("INSERT INTO ETLNPLSD_TH (MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, "
                                   "NGAY_DKN, NGAY_THN, MA_NPL, NHAP, SOTKX, MA_LHX, MA_HQX, NAMDKX, "
                                   "NGAY_THX) VALUES ('DN1', 5, 'HQ1', 101, 'NT59', 2024, ?, ?, ?, ?, 7, ?, "
                                   "?, ?, ?)"),
                    {day(2), day(3), QStringLiteral("C%1").arg(material),
                     material * 10 + int((i + material) % std::size(exports)), e.type,
                     QLatin1String(e.office), e.year, day(9)});
            }
        }
        const std::optional<ReportSheet::SourceRows> rows
            = ThanhLyE_BC_TT194::sortedRowsInBCTT194_17_E(Fixture::dossier(5), 0);
        QVERIFY(rows.has_value());
        QCOMPARE(rows->size(), qsizetype(3 * std::size(exports)));
        QList<int> tags;
        for (const ReportSheet::SourceRow &r : *rows) {
            const int tag = r.value(QStringLiteral("NHAP")).toInt();
            tags << tag;
            const Export &e = exports[tag % 10];
            QCOMPARE(r.value(QStringLiteral("MA_LHX")).isNull(), e.type.isNull());
            QCOMPARE(r.value(QStringLiteral("MA_LHX")).toString(), e.type.toString());
            QCOMPARE(r.value(QStringLiteral("MA_HQX")).toString(), QLatin1String(e.office));
            QCOMPARE(r.value(QStringLiteral("NAMDKX")).toInt(), e.year);
            QCOMPARE(r.value(QStringLiteral("NGAY_TK_XUAT")).isNull(), e.date.isNull());
            QCOMPARE(r.value(QStringLiteral("NGAY_TK_XUAT")).toDate(), e.date.toDate());
        }
        // Ties on the export's day and number keep the rows as they were written.
        QList<int> written;
        for (int material = 1; material <= 3; ++material) {
            for (int i = 0; i < int(std::size(exports)); ++i) {
                written << material * 10 + int((i + material) % std::size(exports));
            }
        }
        QCOMPARE(tags, written);
    }

    void yearReports_data() { TestDatabase::addKindRows(); }
    // After a second-engine run of the small year: each report planned in about three parts, every
    // part planned (the first written), the parts' rows together the whole report's, and the whole
    // written.
    void yearReports()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, RunDossier::database(SmallYear::settings(1, true), 2));
        Sandbox box(db, {.templates = true});
        ScriptedDialogs dialogs;
        SmallYear::logOn();
        Connection &c = box.connection();
        const qint32 dossier = EngineRunner::lastDossier(c);
        QVERIFY(dossier > 0);
        const qint32 batch
            = box.scalar(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {dossier})
                  .toInt();
        // The year's enterprise is the one logged on.
        const DossierKey year = DossierCommands::currentDossier(batch);
        int workbooks = 0;
        for (const QString &code :
             {QStringLiteral("BCE_CX_04"), QStringLiteral("BCTT194_16_E1"), QStringLiteral("BCTT194_17_E")}) {
            // About three parts.
            const QString table = code == QLatin1String("BCTT194_17_E") ? QStringLiteral("ETLNPLSD_TH")
                                                                        : QStringLiteral("ETLNPLSD");
            const qint64 lines
                = box.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table
                                 + QStringLiteral(" WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ?"),
                             {batch, Global::state().Key_MADNCurr, Global::state().MaHQ})
                      .toLongLong();
            const int pages = int(std::max<qint64>(1, lines / (3 * PagedPlan::kRowsPerPage)));
            QCOMPARE(PagedPlan::build(code, year, pages), PagedPlan::Planned::Written);
            const RecordsetPtr parts = Recordset::open(
                c, QStringLiteral("SELECT ID FROM EINBC_TL_NPL WHERE MA_BC = ? AND LAN_TL = ? ORDER BY STT"),
                {code, batch});
            QList<qint32> ids;
            for (; !parts->eof(); parts->moveNext()) {
                ids << parts->value(0).toInt();
            }
            QVERIFY2(ids.size() >= 2, qPrintable(code));
            const int last = code == QLatin1String("BCTT194_17_E") ? 16 : 18;
            double partTotals[2] = {0, 0};
            QStringList fromParts;
            for (const qint32 id : ids) {
                const ReportSheet::Plan plan = planned(code, year, id);
                fromParts += withoutGrandTotal(plan, rowsOf(plan, last), partTotals);
                // A part's workbook is the plan written; the first stands for the others.
                if (id == ids.constFirst()) {
                    QCOMPARE(writeReport(code, year, id), Outcome::Written);
                    ++workbooks;
                }
            }
            fromParts.sort();
            double wholeTotals[2] = {0, 0};
            const ReportSheet::Plan whole = planned(code, year, 0);
            QCOMPARE(fromParts, withoutGrandTotal(whole, rowsOf(whole, last), wholeTotals));
            QCOMPARE(partTotals[0], wholeTotals[0]);
            QVERIFY(qAbs(partTotals[1] - wholeTotals[1]) < 1e-6 * (1 + qAbs(wholeTotals[1])));
            QCOMPARE(writeReport(code, year, 0), Outcome::Written);
            ++workbooks;
        }
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), workbooks);
    }
};

PARV_TEST(Ebc17Test)
#include "tst_bc17.moc"
