#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "tst_planfixture.h"

#include "common/TablePro.h"
#include "platform/grid/DataGrid.h"
#include "tracking/prints/CopyPrint.h"

#include <QTest>

namespace {

/// A grid as the monthly windows show it: the row number, then the bound columns, quantities in
/// the "Standard" format.
void setUp(DataGrid &grid, const QStringList &texts, const QStringList &figures, const QString &note,
           const QString &sql)
{
    QList<GridColumn> columns{GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true}};
    for (const QString &field : texts) {
        columns.append(GridColumn{.caption = field, .dataField = field, .width = 80});
    }
    for (const QString &field : figures) {
        columns.append(GridColumn{
            .caption = field, .dataField = field, .width = 80, .format = QStringLiteral("Standard")});
    }
    columns.append(GridColumn{.caption = note, .dataField = note, .width = 80});
    grid.setColumns(columns);
    grid.setFetchCallback(
        [](int bookmark, int column) { return column == 0 ? QVariant(bookmark) : QVariant(); });
    grid.setRecordset(OpenRs(sql));
}

void checkGolden(const QString &name, const ScriptedDialogs &dialogs)
{
    QCOMPARE(dialogs.openedDocuments().size(), 1);
    const QString actual = ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
    QVERIFY(!actual.isEmpty());
    QCOMPARE(actual, GoldenFile::expected(QStringLiteral("tracking/") + name, actual));
}

} // namespace

/// The two monthly plan prints against their golden workbooks: header cells in Unicode, names
/// and notes as text, quantities as numbers, a text beginning with "=" never a formula.
class MonthlyPlanPrintTest : public QObject
{
    Q_OBJECT

private slots:
    void productPlan_data() { TestDatabase::addKindRows(); }
    void productPlan();
    void materialPlan_data() { TestDatabase::addKindRows(); }
    void materialPlan();
};

void MonthlyPlanPrintTest::productPlan()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    s.copyTemplates();
    const qint32 key = s.monthlyPlan(QStringLiteral("P1:1234.5:10:20,P2:20::"));
    s.exec(QStringLiteral("UPDATE DKEHOACHSPThang SET TEN_SP = ?, SL_NOI = 1000, SL_XK = 234.5, GHI_CHU = "
                          "'=1+1' WHERE MA_SP = 'P1'"),
           {QStringLiteral("\u00b8o s\u00ac mi")});
    DataGrid grid;
    setUp(
        grid, {QStringLiteral("MA_SP"), QStringLiteral("TEN_SP"), QStringLiteral("MA_DVT")},
        PlanKinds::monthly().partQuantities + QStringList{QStringLiteral("SL_TONG")},
        QStringLiteral("GHI_CHU"),
        QStringLiteral("SELECT MA_SP, TEN_SP, MA_DVT, SL_NOI, SL_XK, SL_XK_1, SL_XK_2, SL_TONG, GHI_CHU FROM "
                       "DKEHOACHSPThang WHERE KehoachID = %1 ORDER BY MA_SP")
            .arg(key));
    ScriptedDialogs dialogs;
    QVERIFY(CopyPrints::print(CopyPrints::layout(QStringLiteral("DanSachSPKHNew.xlsx")),
                              {QStringLiteral("KH-05"), QStringLiteral("28/04/2024"),
                               QStringLiteral("Nguy\u00d4n V\u00a8n A"), QStringLiteral("01/05/2024"),
                               QStringLiteral("31/05/2024"), QStringLiteral("=Ghi ch\u00f3")},
                              grid, QStringLiteral("Class:clsKehoachSPDetailThangForm\\Sub:InAsEXCEL()\\")));
    checkGolden(QStringLiteral("monthlyproductplan.txt"), dialogs);
}

void MonthlyPlanPrintTest::materialPlan()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    s.copyTemplates();
    const qint32 key = s.monthlyPlan(QStringLiteral("P1:100"));
    for (const auto &[material, held, still] :
         {std::tuple{"M1", 100.0, 130.0}, std::tuple{"M2", 250.0, 0.0}}) {
        s.exec(
            QStringLiteral("INSERT INTO DKEHOACHNPLThang (KehoachID, MA_DV, MA_HQ, MA_NPL, TEN_NPL, MA_DVT, "
                           "SL_TON_DN, SL_TON, SL_SX, SL_CAN_NHAP, SL_TON_TT, SL_DA_NHAP, SL_DA_XUAT, "
                           "SL_CON_NHAP, GHI_CHU) VALUES (?, ?, ?, ?, ?, 'MET', ?, 40, 300, 200, 50, 120, "
                           "27, ?, '=A1')"),
            {key, QString::fromLatin1(PlanSandbox::kEnterprise), QString::fromLatin1(PlanSandbox::kOffice),
             QString::fromLatin1(material), QString(QStringLiteral("V\u00b6i ") + QLatin1String(material)),
             held, still});
    }
    DataGrid grid;
    setUp(
        grid, {QStringLiteral("MA_NPL"), QStringLiteral("TEN_NPL"), QStringLiteral("MA_DVT")},
        {QStringLiteral("SL_TON_DN"), QStringLiteral("SL_TON"), QStringLiteral("SL_SX"),
         QStringLiteral("SL_CAN_NHAP"), QStringLiteral("SL_TON_TT"), QStringLiteral("SL_DA_NHAP"),
         QStringLiteral("SL_DA_XUAT"), QStringLiteral("SL_CON_NHAP")},
        QStringLiteral("GHI_CHU"),
        QStringLiteral("SELECT MA_NPL, TEN_NPL, MA_DVT, SL_TON_DN, SL_TON, SL_SX, SL_CAN_NHAP, SL_TON_TT, "
                       "SL_DA_NHAP, SL_DA_XUAT, SL_CON_NHAP, GHI_CHU FROM DKEHOACHNPLThang WHERE KehoachID = "
                       "%1 ORDER BY MA_NPL")
            .arg(key));
    ScriptedDialogs dialogs;
    // The plan number and start date go with their labels; who registered and the note in Unicode too.
    QVERIFY(CopyPrints::print(CopyPrints::layout(QStringLiteral("KeHoachNPL01New.xlsx")),
                              {QStringLiteral("S\u00e8 k\u00d5 ho\u00b9ch: KH-05"),
                               QStringLiteral("28/04/2024"), QStringLiteral("Nguy\u00d4n V\u00a8n A"),
                               QStringLiteral("Ng\u00b5y b\u00bet \u00ae\u00c7u: 01/05/2024"),
                               QStringLiteral("31/05/2024"), QStringLiteral("=Ghi ch\u00f3")},
                              grid,
                              QStringLiteral("Class:clsKeHoachNPLThangForm\\Sub:InAsEXCELTemplate()\\")));
    checkGolden(QStringLiteral("monthlymaterialplan.txt"), dialogs);
}

PARV_TEST(MonthlyPlanPrintTest)
#include "tst_monthlyplanprints.moc"
