#include "EngineRunner.h"
#include "GoldenFile.h"
#include "RunDossier.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "common/core/ProgramConnections.h"
#include "reports/circular79/EBcPlans.h"
#include "reports/circular79/ThanhLyE_BC.h"
#include "reports/frame/PagedPlan.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_secondenginefixture.h"

#include <QApplication>
#include <QTest>

using namespace ReportSheet;
using SettlementReport::Outcome;

namespace {

QHash<QString, QVariant> line(int sotkn, const char *type, int sttTk, const char *material,
                              const QVariant &sotkx, const QVariant &exported)
{
    return {{QStringLiteral("SOTKN"), sotkn},
            {QStringLiteral("MA_LHN"), QLatin1String(type)},
            {QStringLiteral("NAMDKN"), 2024},
            {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
            {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
            {QStringLiteral("LAN_TL"), 3},
            {QStringLiteral("STT_TK"), sttTk},
            {QStringLiteral("NGAY_DKN"), ebcDay(2)},
            {QStringLiteral("NGAY_THN"), ebcDay(3)},
            {QStringLiteral("MA_NPL"), QLatin1String(material)},
            {QStringLiteral("NHAP"), 100},
            {QStringLiteral("DGIA_TT"), 46000},
            {QStringLiteral("TYGIA_VND"), 23000},
            {QStringLiteral("TS_XNK"), 10},
            {QStringLiteral("SOTKX"), sotkx},
            {QStringLiteral("MA_LHX"), QStringLiteral("XT79")},
            {QStringLiteral("MA_HQX"), QStringLiteral("HQ1")},
            {QStringLiteral("NAMDKX"), 2024},
            {QStringLiteral("NGAY_DKX"), ebcDay(5, 2)},
            {QStringLiteral("NGAY_THX"), exported},
            {QStringLiteral("LUONG_SD"), 20},
            {QStringLiteral("NPL_TON"), 80},
            {QStringLiteral("THUE_XNK"), 12.5},
            {QStringLiteral("THUE_XNK_TON"), 50}};
}

// Declaration 201/NT79: C1 used by export 901 (held, exported on 7/2), C1 used by 902 (not held,
// used on 8/2) with its duty halves and stocks at their edges, K1 without an export or figures,
// a row of the other set; 201/XT79 of the same day between them; 202 without a rate or a tax
// left.
void batch(EBcFixture &fx)
{
    fx.insert(QStringLiteral("ETLNPLSD_TH"), line(201, "NT79", 1, "C1", 901, ebcDay(6, 2)));
    QHash<QString, QVariant> r = line(201, "NT79", 1, "C1", 902, ebcDay(8, 2));
    r.insert(QStringLiteral("LUONG_SD"), QVariant());
    r.insert(QStringLiteral("NPL_TON"), 30);
    r.insert(QStringLiteral("THUE_XNK"), 13.5);
    r.insert(QStringLiteral("THUE_XNK_TON"), -3);
    fx.insert(QStringLiteral("ETLNPLSD_TH"), r);
    r = line(201, "NT79", 1, "K1", QVariant(), QVariant());
    for (const char *empty : {"LUONG_SD", "TS_XNK", "THUE_XNK", "THUE_XNK_TON", "MA_LHX", "NGAY_DKX"}) {
        r.insert(QLatin1String(empty), QVariant());
    }
    r.insert(QStringLiteral("NPL_TON"), 0);
    fx.insert(QStringLiteral("ETLNPLSD_TH"), r);
    r = line(201, "NT79", 1, "K1", 903, ebcDay(9, 2));
    r.insert(QStringLiteral("GHI_CHU"), QStringLiteral("DT"));
    fx.insert(QStringLiteral("ETLNPLSD_TH"), r);
    fx.insert(QStringLiteral("ETLNPLSD_TH"), line(201, "XT79", 2, "C1", 904, ebcDay(7, 2)));
    r = line(202, "NT79", 3, "C1", 905, ebcDay(6, 2));
    r.insert(QStringLiteral("TYGIA_VND"), 0);
    r.insert(QStringLiteral("NGAY_DKN"), ebcDay(4));
    fx.insert(QStringLiteral("ETLNPLSD_TH"), r);
    r = line(206, "NT79", 4, "C1", 905, ebcDay(6, 2));
    r.insert(QStringLiteral("MA_DV"), QStringLiteral("DN2"));
    fx.insert(QStringLiteral("ETLNPLSD_TH"), r);
    fx.insert(QStringLiteral("DTOKHAIMD"), {{QStringLiteral("SOTK"), 901},
                                            {QStringLiteral("MA_LH"), QStringLiteral("XT79")},
                                            {QStringLiteral("NAMDK"), 2024},
                                            {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                            {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                            {QStringLiteral("NGAY_THUC_XN"), ebcDay(7, 2)}});
    // Another enterprise's declaration of the same number, later, dates nothing here.
    fx.insert(QStringLiteral("DTOKHAIMD"), {{QStringLiteral("SOTK"), 901},
                                            {QStringLiteral("MA_LH"), QStringLiteral("XT79")},
                                            {QStringLiteral("NAMDK"), 2024},
                                            {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                            {QStringLiteral("MA_DV"), QStringLiteral("DN2")},
                                            {QStringLiteral("PhienBan_TK"), QStringLiteral("SD")},
                                            {QStringLiteral("NGAY_THUC_XN"), ebcDay(9, 3)}});
    for (const auto &[type, tax, dv] : {std::tuple{"NT79", 1234.5, "DN1"}, std::tuple{"NT79", 99.0, "DN2"}}) {
        fx.insert(QStringLiteral("ETHUE_TL"), {{QStringLiteral("LAN_TL"), 3},
                                               {QStringLiteral("SOTK"), 201},
                                               {QStringLiteral("MA_LH"), QLatin1String(type)},
                                               {QStringLiteral("NAMDK"), 2024},
                                               {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                               {QStringLiteral("MA_DV"), QLatin1String(dv)},
                                               {QStringLiteral("THUE_TONG_TON"), tax}});
    }
}

QString shownDump(const ScriptedDialogs &dialogs, int index = 0)
{
    return dialogs.openedDocuments().size() <= index
               ? QString()
               : ShownWorkbook::dump(dialogs.openedDocuments().at(index));
}

Plan planOf(const DossierKey &dossier, const ThanhLyE_BC::Plans::Part &part = std::nullopt)
{
    return ThanhLyE_BC::Plans::planBC19(dossier, ThanhLyE_BC::Plans::bc19Lines(dossier, part));
}

// Every cell of a plan in the order put, with its type and marks, and every merge.
QStringList cellsOf(const Plan &plan)
{
    QStringList all;
    for (const Cell &c : plan.cells()) {
        all << QStringLiteral("%1:%2:%3 %4 %5 %6%7%8%9")
                   .arg(c.sheet)
                   .arg(c.row)
                   .arg(c.column)
                   .arg(QLatin1String(c.value.metaType().name()), c.value.toString())
                   .arg(c.formula)
                   .arg(c.unicode)
                   .arg(c.bold)
                   .arg(int(c.horizontal));
    }
    for (const Merge &m : plan.merges()) {
        all << QStringLiteral("merge %1:%2:%3:%4:%5")
                   .arg(m.sheet)
                   .arg(m.firstRow)
                   .arg(m.firstColumn)
                   .arg(m.lastRow)
                   .arg(m.lastColumn);
    }
    all << QStringLiteral("end %1").arg(plan.row());
    return all;
}

// The plan of lines planned as they are read, as the report writes it.
Plan streamedPlanOf(const DossierKey &dossier, const ThanhLyE_BC::Plans::Part &part = std::nullopt)
{
    return ThanhLyE_BC::Plans::planBC19(dossier, part, ThanhLyE_BC::Plans::bc19Keys(dossier, part));
}

// The planned lines of `lines` (line()'s fields), read from no table.
Plan planOfLines(const QList<QHash<QString, QVariant>> &lines)
{
    SourceRows rows;
    for (const QHash<QString, QVariant> &fields : lines) {
        SourceRow row;
        for (auto f = fields.cbegin(); f != fields.cend(); ++f) {
            row.set(f.key(), f.value());
        }
        rows << row;
    }
    return ThanhLyE_BC::Plans::planBC19(EBcFixture::dossier(3), rows);
}

} // namespace

// BC19 on second-engine results.
class EBc19Test : public QObject
{
    Q_OBJECT

private slots:
    void written_data() { TestDatabase::addKindRows(); }
    // The lines, the declarations' totals, the frame and the footer as the clerk gets them.
    void written()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        batch(fx);
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC::InBCTT79_19_E(EBcFixture::dossier(3), 0), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = shownDump(dialogs);
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("reports/ebc19-whole.txt"), dump));
    }

    void parts_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("labels"); // B of each row
        QTest::newRow("the last declaration") << 3 << 3 << QStringLiteral("202/NSXXK 04/01/2024|total");
        QTest::newRow("the first two")
            << 1 << 2
            << QStringLiteral("201/NSXXK 02/01/2024|total|201/XSXXK 02/01/2024|total|"
                              "201/NSXXK 02/01/2024|201/NSXXK 02/01/2024|total");
        QTest::newRow("no declaration") << 7 << 9 << QString();
    }
    // A part takes the lines of its declarations, numbered from 1.
    void parts()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, labels);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        batch(fx);
        ScriptedDialogs dialogs;
        const Plan plan = planOf(EBcFixture::dossier(3), PagedPlan::Range{1, from, to});
        QStringList shown;
        for (int row = 10; row < plan.row(); ++row) {
            const Cell *b = plan.at(0, row, 2);
            shown << (b && b->bold ? QStringLiteral("total") : b ? b->value.toString() : QString());
        }
        QCOMPARE(shown.join(QLatin1Char('|')), labels);
        if (!labels.isEmpty()) {
            QCOMPARE(plan.at(0, 10, 1)->value.toInt(), 1);
        }
    }

    void partsMakeTheWhole_data() { TestDatabase::addKindRows(); }
    // On the small year after a second-engine run: every part of a one-page plan written one by
    // one gives exactly the whole report's rows; the whole report and a part are written.
    void partsMakeTheWhole()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, RunDossier::database(SmallYear::settings(1, true), 2));
        Sandbox box(db, {.templates = true});
        ScriptedDialogs dialogs;
        SmallYear::logOn();
        Connection &c = box.connection();
        const qint32 dossier = EngineRunner::lastDossier(c);
        QVERIFY(dossier > 0);
        const qint32 lanTL
            = box.scalar(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {dossier})
                  .toInt();
        // The year's enterprise is the one logged on.
        const DossierKey year = DossierCommands::currentDossier(lanTL);
        QCOMPARE(PagedPlan::build(QStringLiteral("BCTT79_19_E"), year, 1), PagedPlan::Planned::Written);
        QList<qint32> ids;
        const RecordsetPtr rows = Recordset::open(
            c,
            QStringLiteral(
                "SELECT ID FROM EINBC_TL_NPL WHERE MA_BC = 'BCTT79_19_E' AND LAN_TL = ? ORDER BY STT"),
            {lanTL});
        for (; !rows->eof(); rows->moveNext()) {
            ids << rows->value(0).toInt();
        }
        QVERIFY(ids.size() >= 2);
        QStringList fromParts;
        for (const qint32 id : ids) {
            const Plan part = planOf(year, PagedPlan::partOf(id, year));
            // Lines planned as they are read give the very cells of lines read first.
            QCOMPARE(cellsOf(streamedPlanOf(year, PagedPlan::partOf(id, year))), cellsOf(part));
            fromParts += ebcRows(part);
        }
        fromParts.sort();
        const Plan wholePlan = planOf(year);
        const QStringList whole = ebcRows(wholePlan);
        QVERIFY(!whole.isEmpty());
        QCOMPARE(fromParts, whole);
        QCOMPARE(cellsOf(streamedPlanOf(year)), cellsOf(wholePlan));
        QCOMPARE(ThanhLyE_BC::InBCTT79_19_E(year, ids.constLast()), Outcome::Written);
        QCOMPARE(ThanhLyE_BC::InBCTT79_19_E(year, 0), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 2);
        QVERIFY(shownDump(dialogs, 1).contains(QStringLiteral("T\u1ed5ng ti\u1ec1n thu\u1ebf")));
    }

    void exportTexts_data()
    {
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<bool>("same"); // as export 901/XT79 of 5/2
        const QVariant xt = QStringLiteral("XT79");
        QTest::newRow("the same") << QVariant(901) << xt << QVariant(ebcDay(5, 2)) << true;
        QTest::newRow("number as a real") << QVariant(901.0) << xt << QVariant(ebcDay(5, 2)) << true;
        QTest::newRow("number as text")
            << QVariant(QStringLiteral(" 901")) << xt << QVariant(ebcDay(5, 2)) << true;
        QTest::newRow("type untrimmed")
            << QVariant(901) << QVariant(QStringLiteral("XT79 ")) << QVariant(ebcDay(5, 2)) << true;
        QTest::newRow("day as a moment")
            << QVariant(901) << xt << QVariant(ebcDay(5, 2).startOfDay()) << true;
        QTest::newRow("day as text") << QVariant(901) << xt << QVariant(ebcDay(5, 2).toString(Qt::ISODate))
                                     << true;
        QTest::newRow("another day") << QVariant(901) << xt << QVariant(ebcDay(6, 2)) << false;
        QTest::newRow("no day") << QVariant(901) << xt << QVariant(QMetaType(QMetaType::QDate)) << false;
        QTest::newRow("another number") << QVariant(9010) << xt << QVariant(ebcDay(5, 2)) << false;
        QTest::newRow("another type")
            << QVariant(901) << QVariant(QStringLiteral("NT79")) << QVariant(ebcDay(5, 2)) << false;
    }
    // An export's K is made once for its number, type and day and given again after: an export
    // given in other values has the K it has on its own, after another export or alone.
    void exportTexts()
    {
        QFETCH(QVariant, number);
        QFETCH(QVariant, type);
        QFETCH(QVariant, date);
        QFETCH(bool, same);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        batch(fx);
        QHash<QString, QVariant> other = line(201, "NT79", 1, "C1", number, ebcDay(6, 2));
        other.insert(QStringLiteral("MA_LHX"), type);
        other.insert(QStringLiteral("NGAY_DKX"), date);
        const QHash<QString, QVariant> first = line(201, "NT79", 1, "C1", 901, ebcDay(6, 2));
        const Plan after = planOfLines({first, other, first});
        const Plan alone = planOfLines({other});
        const QString shown = alone.at(0, 10, 11)->value.toString();
        QVERIFY(shown.startsWith(QStringLiteral("901/")) || !same);
        QCOMPARE(after.at(0, 11, 11)->value.toString(), shown);
        QCOMPARE(after.at(0, 10, 11)->value.toString() == shown, same);
        // The one met first is still given as it was.
        QCOMPARE(after.at(0, 12, 11)->value.toString(), after.at(0, 10, 11)->value.toString());
    }

    void manyExports_data()
    {
        QTest::addColumn<bool>("byDay");
        QTest::newRow("exports of one number on many days") << true;
        QTest::newRow("exports of many numbers on one day") << false;
    }
    // More exports than K is kept for, each met twice: every line shows its own export.
    void manyExports()
    {
        QFETCH(bool, byDay);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        batch(fx);
        constexpr int kExports = 20000;
        QList<QHash<QString, QVariant>> lines;
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < kExports; ++i) {
                QHash<QString, QVariant> l = line(201, "NT79", 1, "C1", byDay ? 901 : 1000 + i, ebcDay(6, 2));
                l.insert(QStringLiteral("NGAY_DKX"), byDay ? ebcDay(5, 2).addDays(i) : ebcDay(5, 2));
                lines << l;
            }
        }
        const Plan plan = planOfLines(lines);
        for (int at = 0; at < lines.size(); ++at) {
            const QString k = plan.at(0, 10 + at, 11)->value.toString();
            const QHash<QString, QVariant> &l = lines.at(at);
            QVERIFY2(
                k.startsWith(l.value(QStringLiteral("SOTKX")).toString() + QLatin1Char('/'))
                    && k.endsWith(
                        l.value(QStringLiteral("NGAY_DKX")).toDate().toString(QStringLiteral("dd/MM/yyyy"))),
                qPrintable(k));
        }
    }

    // Without lines, or with a part of no lines, the clerk is told and nothing opens.
    void refusals()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        batch(fx);
        fx.exec(
            QStringLiteral("INSERT INTO EINBC_TL_NPL (MA_DV, MA_HQ, MA_BC, LAN_TL, STT, FROM_STT, TO_STT, "
                           "TRANG_THAI, TT_TRANG) VALUES ('DN1', 'HQ1', 'BCTT79_19_E', 3, 1, 7, 9, 0, 3)"));
        ScriptedDialogs dialogs;
        for (const qint32 id : {0, fx.partKey(QStringLiteral("BCTT79_19_E"), 3, 1)}) {
            dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"), MsgResult::Ok);
            QCOMPARE(ThanhLyE_BC::InBCTT79_19_E(EBcFixture::dossier(id == 0 ? 9 : 3), id), Outcome::Empty);
        }
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }
};

PARV_TEST(EBc19Test)
#include "tst_bc19.moc"
