#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/PrintKit.h"
#include "common/core/GlobalState.h"
#include "reports/enterpriselayout/EDtCells.h"
#include "reports/enterpriselayout/ThanhLyE_BC_DT.h"
#include "reports/frame/PagedPlan.h"
#include "reports/frame/SignatureFooter.h"
#include "tst_enterprisefixture.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheetData.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <limits>

using namespace ReportSheet;
using namespace EdtTest;
using SettlementReport::Outcome;

Q_DECLARE_METATYPE(ReportSheet::SourceRows)

namespace {

// One ETLNPLSD row: a use of material `material` on line `phu` of import declaration `sotkn`
// (imported on day sotkn - 98 of January); a product's use when `sp` is given.
struct Use
{
    int stt;
    const char *material;
    int sotkn;
    const char *phu;
    QVariant nhap;
    const char *sp;
    QVariant sotkx;
    QVariant luongSd;
    QVariant ton;
    QVariant ghiChu{};
    QVariant ghiChuAm{};
    QVariant luongSdAm{};

    operator SourceRow() const
    {
        const auto text = [](const char *t) { return t ? QVariant(QString::fromLatin1(t)) : QVariant(); };
        return {{QStringLiteral("STT"), stt},
                {QStringLiteral("MA_NPL"), text(material)},
                {QStringLiteral("SOTKN"), sotkn},
                {QStringLiteral("MA_LHN"), QStringLiteral("NSX")},
                {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                {QStringLiteral("NAMDKN"), 2024},
                {QStringLiteral("NGAY_DKN"), day(2)},
                {QStringLiteral("NGAY_THN"), day(sotkn - 98)},
                {QStringLiteral("MA_PHU"), text(phu)},
                {QStringLiteral("NHAP"), nhap},
                {QStringLiteral("MA_SP"), text(sp)},
                {QStringLiteral("SOTKX"), sotkx},
                {QStringLiteral("MA_LHX"), sotkx.isNull() ? QVariant() : QVariant(QStringLiteral("XSX"))},
                {QStringLiteral("MA_HQX"), QStringLiteral("HQ1")},
                {QStringLiteral("NAMDKX"), 2024},
                {QStringLiteral("NGAY_DKX"), day(5, 2)},
                {QStringLiteral("NGAY_THX"), day(6, 2)},
                {QStringLiteral("LUONG_SP"), sp ? QVariant(50) : QVariant()},
                {QStringLiteral("DM_CHUNG"), sp ? QVariant(2) : QVariant()},
                {QStringLiteral("LUONG_SD"), luongSd},
                {QStringLiteral("LUONG_SD_AM"), luongSdAm},
                {QStringLiteral("TON"), ton},
                {QStringLiteral("GHI_CHU"), ghiChu},
                {QStringLiteral("GHI_CHU_AM"), ghiChuAm}};
    }
};

// Names plainly: "Vải V1", unit "kg", types by their code, product "Áo" in "cái"; the inspected
// quantity of a line ("101/P1") and the stock left of a declaration ("101") from the case.
ThanhLyE_BC_DT::Bc18Lookups lookups(const QVariantHash &declared, const QVariantHash &stock)
{
    ThanhLyE_BC_DT::Bc18Lookups l;
    l.materialName
        = [](const QVariant &code) { return QString(QStringLiteral("V\u1ea3i ") + code.toString()); };
    l.materialUnit = [](const QVariant &) { return QStringLiteral("kg"); };
    l.typeName = [](const QVariant &code) { return code.toString(); };
    l.productName = [](const QVariant &) { return QStringLiteral("\u00c1o"); };
    l.productUnit = [](const QVariant &) { return QStringLiteral("c\u00b8i"); };
    l.declared = [declared](const SourceRow &line) {
        return declared
            .value(line.value(QStringLiteral("SOTKN")).toString() + QLatin1Char('/')
                   + line.value(QStringLiteral("MA_PHU")).toString())
            .toDouble();
    };
    l.stockLeft = [stock](const SourceRow &row) {
        return stock.value(row.value(QStringLiteral("SOTKN")).toString()).toString();
    };
    return l;
}

SourceRows rowsOf(std::initializer_list<Use> uses)
{
    SourceRows rows;
    for (const Use &u : uses) {
        rows << SourceRow(u);
    }
    return rows;
}

// The same rows kept packed in one store, as rows read from the database are: the grouping
// then compares their packed values before it makes values of them.
SourceRows packedRows(const SourceRows &rows)
{
    if (rows.isEmpty()) {
        return {};
    }
    const SourceRow::Names names = rows.first().names();
    const auto store = std::make_shared<PackedValues>();
    SourceRows packed;
    for (const SourceRow &row : rows) {
        SourceRow::Packed values(size_t(names.size()));
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            values[size_t(it.value())] = store->pack(row.value(it.key()));
        }
        packed << SourceRow(names, store, std::move(values));
    }
    return packed;
}

// Raw materials M01.. of batch 3, five allocation rows each on one import line: four uses by
// a product, the last of them marked negative, and one use without product.
void materials(Fixture &fx, int count)
{
    int stt = 0;
    for (int k = 1; k <= count; ++k) {
        const QString code = QStringLiteral("M%1").arg(k, 2, 10, QLatin1Char('0'));
        const int sotkn = 1000 + k % 3;
        for (int i = 1; i <= 5; ++i) {
            const bool product = i < 5;
            fx.exec(QStringLiteral("INSERT INTO ETLNPLSD (MA_DV, LAN_TL, MA_HQ, STT, MA_NPL, SOTKN, MA_LHN, "
                                   "NAMDKN, NGAY_DKN, "
                                   "NGAY_THN, MA_PHU, NHAP, MA_SP, SOTKX, MA_LHX, MA_HQX, NAMDKX, NGAY_DKX, "
                                   "NGAY_THX, LUONG_SP, "
                                   "DM_CHUNG, LUONG_SD, TON, GHI_CHU) VALUES ('DN1', 3, 'HQ1', ?, ?, ?, "
                                   "'NSX01', 2024, ?, ?, "
                                   "'P1', 10, ?, ?, 'XSX01', 'HQ1', 2024, ?, ?, ?, ?, ?, ?, ?)"),
                    {++stt, code, sotkn, day(2), day(3 + k % 3),
                     product ? QVariant(QStringLiteral("A1")) : QVariant(), 90 + i, day(5, 2), day(6, 2),
                     product ? QVariant(50) : QVariant(), product ? QVariant(2) : QVariant(), 2, 10 - 2 * i,
                     i == 4 ? QVariant(QStringLiteral("ORIM_NPL_AM")) : QVariant()});
        }
    }
}

} // namespace

/// BC18 for offices without machine settlement: its rows from the settlement's allocation rows,
/// the parts of its plan, and the workbook.
class EdtBc18Test : public QObject
{
    Q_OBJECT

private slots:
    // Dates are written by hand where the calendar's own text is plain: the same text either way.
    void datesAsTheCalendarWritesThem_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("a day") << QVariant(QDate(2024, 3, 7)) << QStringLiteral("07/03/2024");
        QTest::newRow("a moment late in the day")
            << QVariant(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)))
            << QStringLiteral("31/12/2023");
        QTest::newRow("the first year written by hand")
            << QVariant(QDate(1000, 1, 1)) << QStringLiteral("01/01/1000");
        QTest::newRow("the last") << QVariant(QDate(9999, 12, 31)) << QStringLiteral("31/12/9999");
        QTest::newRow("a year of three digits")
            << QVariant(QDate(999, 10, 20)) << QDate(999, 10, 20).toString(QStringLiteral("dd/MM/yyyy"));
        QTest::newRow("a year of five digits")
            << QVariant(QDate(10000, 1, 2)) << QDate(10000, 1, 2).toString(QStringLiteral("dd/MM/yyyy"));
        QTest::newRow("none") << QVariant() << QString();
        QTest::newRow("no valid day") << QVariant(QDate()) << QString();
    }
    void datesAsTheCalendarWritesThem()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(ThanhLyE_BC_DT::Cells::dateText(value), text);
    }

    void stateMachine_data()
    {
        QTest::addColumn<SourceRows>("rows");
        QTest::addColumn<QVariantHash>("declared");
        QTest::addColumn<QVariantHash>("stock");
        QTest::addColumn<bool>("leaveOut");
        QTest::addColumn<QStringList>("expected");
        // A line whose NHAP is the inspected quantity shows it in E, any other in F; a line
        // without an inspected line has 0. Stock 0 at the end: J 0 and P to S 0.
        QTest::newRow("imported or carried")
            << rowsOf({{1, "V1", 101, "P1", 10, "A1", 90, 4, 6}, {2, "V1", 101, "P2", 8, "A1", 90, 14, 0}})
            << QVariantHash{{QStringLiteral("101/P1"), 10}} << QVariantHash{} << false
            << QStringList{QStringLiteral("13: 1|Vải V1 (V1)"),
                           QStringLiteral("14: 1|Vải V1 (V1)|101/NSX 02/01/2024|03/01/2024|10||kg"),
                           QStringLiteral("15: 2|||||||A1 (Áo)|90/XSX 05/02/2024|06/02/2024|50|cái|2|4"),
                           QStringLiteral("16: 3|Vải V1 (V1)|101/NSX 02/01/2024|03/01/2024||8|kg"),
                           QStringLiteral("17: 4|||||||A1 (Áo)|90/XSX 05/02/2024|06/02/2024|50|cái|2|14"),
                           QStringLiteral("18: 1|Tổng cho TK 101/NSX     Tổng NL, VT NK:|||10|8||Cân đối NVL "
                                          "nhập xuất:||0||||18||0|0|0|0"),
                           QStringLiteral("19: TỔNG CỘNG||||10|8")};
        // A line ending below zero hands its excess to the declaration's next line: the first
        // product use there shows it in C and its second use quantity with a minus.
        QTest::newRow("line carried to the next line")
            << rowsOf({{1, "V1", 101, "P1", 10, "A1", 90, 15, -5},
                       {2, "V1", 101, "P2", 20, "A1", 90, 5, 10, {}, QStringLiteral("ORIM_NPL_SD_AM"), 5}})
            << QVariantHash{{QStringLiteral("101/P1"), 10}, {QStringLiteral("101/P2"), 20}}
            << QVariantHash{{QStringLiteral("101"), QStringLiteral("10")}} << false
            << QStringList{
                   QStringLiteral("13: 1|Vải V1 (V1)"),
                   QStringLiteral("14: 1|Vải V1 (V1)|101/NSX 02/01/2024|03/01/2024|10||kg"),
                   QStringLiteral("15: 2|||||||A1 (Áo)|90/XSX 05/02/2024|06/02/2024|50|cái|2|15"),
                   QStringLiteral("16: 3|Vải V1 (V1)|101/NSX 02/01/2024|03/01/2024|20||kg"),
                   QStringLiteral("17: 4||(-5) =><|||||A1 (Áo)|90/XSX 05/02/2024|06/02/2024|50|cái|2|-5"),
                   QStringLiteral("18: 1|Tổng cho TK 101/NSX     Tổng NL, VT NK:|||30|0||Cân đối NVL nhập "
                                  "xuất:||10||||20||0|=J18|=J18"),
                   QStringLiteral("19: TỔNG CỘNG||||30|0")};
        // A declaration ending below zero before another of the raw material: its last row
        // names the next declaration and loses its minus signs; the next declaration's first
        // product use of the same export shows where the excess came from.
        QTest::newRow("declaration carried on, same export")
            << rowsOf({{1, "V1", 101, "P1", 10, "A1", 90, 12, 2},
                       {2, "V1", 101, "P1", 10, "A1", 90, -2, -2, QStringLiteral("ORIM_NPL_AM")},
                       {3, "V1", 102, "P1", 10, "A1", 90, 2, 8}})
            << QVariantHash{{QStringLiteral("101/P1"), 10}, {QStringLiteral("102/P1"), 10}}
            << QVariantHash{{QStringLiteral("102"), QStringLiteral("8")}} << false
            << QStringList{
                   QStringLiteral("13: 1|Vải V1 (V1)"),
                   QStringLiteral("14: 1|Vải V1 (V1)|101/NSX 02/01/2024|03/01/2024|10||kg"),
                   QStringLiteral("15: 2|||||||A1 (Áo)|90/XSX 05/02/2024|06/02/2024|50|cái|2|12"),
                   QStringLiteral("16: 3|NPL âm chuyển sang TK 102 02/01/2024||||||A1 (Áo)|90/XSX "
                                  "05/02/2024|06/02/2024|50|cái|2|2"),
                   QStringLiteral("17: 1|Tổng cho TK 101/NSX     Tổng NL, VT NK:|||10|0||Cân đối NVL nhập "
                                  "xuất:||-2||||10||0|0|0|0"),
                   QStringLiteral("18: 1|Vải V1 (V1)|102/NSX 02/01/2024|04/01/2024|10||kg"),
                   QStringLiteral("19: 2||101 =><|||||A1 (Áo)|90/XSX 05/02/2024|06/02/2024|50|cái|2|2"),
                   QStringLiteral("20: 2|Tổng cho TK 102/NSX     Tổng NL, VT NK:|||10|0||Cân đối NVL nhập "
                                  "xuất:||8||||2||0|=J20|=J20"),
                   QStringLiteral("21: TỔNG CỘNG||||20|0")};
        // The next declaration goes on with another export: the note is taken back, nothing
        // is carried.
        QTest::newRow("declaration carried on, another export")
            << rowsOf({{1, "V1", 101, "P1", 10, "A1", 90, 12, -2}, {3, "V1", 102, "P1", 10, "A1", 91, 2, 8}})
            << QVariantHash{{QStringLiteral("101/P1"), 10}, {QStringLiteral("102/P1"), 10}}
            << QVariantHash{{QStringLiteral("102"), QStringLiteral("8")}} << false
            << QStringList{QStringLiteral("13: 1|Vải V1 (V1)"),
                           QStringLiteral("14: 1|Vải V1 (V1)|101/NSX 02/01/2024|03/01/2024|10||kg"),
                           QStringLiteral("15: 2|||||||A1 (Áo)|90/XSX 05/02/2024|06/02/2024|50|cái|2|12"),
                           QStringLiteral("16: 1|Tổng cho TK 101/NSX     Tổng NL, VT NK:|||10|0||Cân đối NVL "
                                          "nhập xuất:||-2||||12||0|0|0|0"),
                           QStringLiteral("17: 1|Vải V1 (V1)|102/NSX 02/01/2024|04/01/2024|10||kg"),
                           QStringLiteral("18: 2|||||||A1 (Áo)|91/XSX 05/02/2024|06/02/2024|50|cái|2|2"),
                           QStringLiteral("19: 2|Tổng cho TK 102/NSX     Tổng NL, VT NK:|||10|0||Cân đối NVL "
                                          "nhập xuất:||8||||2||0|=J19|=J19"),
                           QStringLiteral("20: TỔNG CỘNG||||20|0")};
        // Three declarations of one export in a row: the second's last row also names the first.
        QTest::newRow("declarations carried on twice")
            << rowsOf({{1, "V1", 101, "P1", 10, "A1", 90, 12, -2},
                       {2, "V1", 102, "P1", 10, "A1", 90, 12, -4},
                       {3, "V1", 103, "P1", 10, "A1", 90, 4, 6}})
            << QVariantHash{{QStringLiteral("101/P1"), 10},
                            {QStringLiteral("102/P1"), 10},
                            {QStringLiteral("103/P1"), 10}}
            << QVariantHash{{QStringLiteral("103"), QStringLiteral("6")}} << false
            << QStringList{
                   QStringLiteral("13: 1|Vải V1 (V1)"),
                   QStringLiteral("14: 1|Vải V1 (V1)|101/NSX 02/01/2024|03/01/2024|10||kg"),
                   QStringLiteral("15: 2|NPL âm chuyển sang TK 102 02/01/2024||||||A1 (Áo)|90/XSX "
                                  "05/02/2024|06/02/2024|50|cái|2|12"),
                   QStringLiteral("16: 1|Tổng cho TK 101/NSX     Tổng NL, VT NK:|||10|0||Cân đối NVL nhập "
                                  "xuất:||-2||||12||0|0|0|0"),
                   QStringLiteral("17: 1|Vải V1 (V1)|102/NSX 02/01/2024|04/01/2024|10||kg"),
                   QStringLiteral("18: 2|NPL âm chuyển sang TK 103 02/01/2024|101 =>|||||A1 (Áo)|90/XSX "
                                  "05/02/2024|06/02/2024|50|cái|2|12"),
                   QStringLiteral("19: 2|Tổng cho TK 102/NSX     Tổng NL, VT NK:|||10|0||Cân đối NVL nhập "
                                  "xuất:||-4||||12||0|0|0|0"),
                   QStringLiteral("20: 1|Vải V1 (V1)|103/NSX 02/01/2024|05/01/2024|10||kg"),
                   QStringLiteral("21: 2||102 =><|||||A1 (Áo)|90/XSX 05/02/2024|06/02/2024|50|cái|2|4"),
                   QStringLiteral("22: 3|Tổng cho TK 103/NSX     Tổng NL, VT NK:|||10|0||Cân đối NVL nhập "
                                  "xuất:||6||||4||0|=J22|=J22"),
                   QStringLiteral("23: TỔNG CỘNG||||30|0")};
        // The raw material's last declaration ending below zero gets no note; a use without a
        // product shows its declaration in O and its quantity in P and adds nothing to N.
        QTest::newRow("last declaration below zero, a use without product")
            << rowsOf(
                   {{1, "V1", 101, "P1", 10, nullptr, 95, 3, 7}, {2, "V1", 101, "P1", 10, "A1", 90, 12, -5}})
            << QVariantHash{{QStringLiteral("101/P1"), 10}} << QVariantHash{} << false
            << QStringList{QStringLiteral("13: 1|Vải V1 (V1)"),
                           QStringLiteral("14: 1|Vải V1 (V1)|101/NSX 02/01/2024|03/01/2024|10||kg"),
                           QStringLiteral("15: 2||||||||||||||95/XSX 05/02/2024|3"),
                           QStringLiteral("16: 3|||||||A1 (Áo)|90/XSX 05/02/2024|06/02/2024|50|cái|2|12"),
                           QStringLiteral("17: 1|Tổng cho TK 101/NSX     Tổng NL, VT NK:|||10|0||Cân đối NVL "
                                          "nhập xuất:||-5||||12||0|0|0|0"),
                           QStringLiteral("18: TỔNG CỘNG||||10|0")};
        // Nothing carries into the next raw material: V2's line, its only use left out, keeps
        // V2's own stock of 0, not V1's last one.
        QTest::newRow("carries stay within a raw material")
            << rowsOf({{1, "V1", 101, "P1", 10, "A1", 90, 15, -5},
                       {2, "V2", 101, "P2", 0, "A1", 90, -1, -7, QStringLiteral("ORIM_NPL_AM")}})
            << QVariantHash{{QStringLiteral("101/P1"), 10}} << QVariantHash{} << true
            << QStringList{QStringLiteral("13: 1|Vải V1 (V1)"),
                           QStringLiteral("14: 1|Vải V1 (V1)|101/NSX 02/01/2024|03/01/2024|10||kg"),
                           QStringLiteral("15: 2|||||||A1 (Áo)|90/XSX 05/02/2024|06/02/2024|50|cái|2|15"),
                           QStringLiteral("16: 1|Tổng cho TK 101/NSX     Tổng NL, VT NK:|||10|0||Cân đối NVL "
                                          "nhập xuất:||-5||||15||0|0|0|0"),
                           QStringLiteral("17: TỔNG CỘNG||||10|0"),
                           QStringLiteral("28: 2|Vải V2 (V2)"),
                           QStringLiteral("29: 1|Vải V2 (V2)|101/NSX 02/01/2024|03/01/2024|0||kg"),
                           QStringLiteral("30: 1|Tổng cho TK 101/NSX     Tổng NL, VT NK:|||0|0||Cân đối NVL "
                                          "nhập xuất:||0||||0||0|0|0|0"),
                           QStringLiteral("31: TỔNG CỘNG||||0|0")};
        // With the option only the uses marked negative go; a Null mark or another is no mark.
        QTest::newRow("option leaves out the marked uses only")
            << rowsOf({{1, "V1", 101, "P1", 10, "A1", 90, 4, 6},
                       {2, "V1", 101, "P1", 10, "A1", 90, -3, 9, QStringLiteral("ORIM_NPL_AM")},
                       {3, "V1", 101, "P1", 10, "A1", 90, 1, 8, QStringLiteral("DT")},
                       {4, "V1", 101, "P1", 10, "A1", 90, 2, 6, QString()}})
            << QVariantHash{{QStringLiteral("101/P1"), 10}}
            << QVariantHash{{QStringLiteral("101"), QStringLiteral("6")}} << true
            << QStringList{QStringLiteral("13: 1|Vải V1 (V1)"),
                           QStringLiteral("14: 1|Vải V1 (V1)|101/NSX 02/01/2024|03/01/2024|10||kg"),
                           QStringLiteral("15: 2|||||||A1 (Áo)|90/XSX 05/02/2024|06/02/2024|50|cái|2|4"),
                           QStringLiteral("16: 3|||||||A1 (Áo)|90/XSX 05/02/2024|06/02/2024|50|cái|2|1"),
                           QStringLiteral("17: 4|||||||A1 (Áo)|90/XSX 05/02/2024|06/02/2024|50|cái|2|2"),
                           QStringLiteral("18: 1|Tổng cho TK 101/NSX     Tổng NL, VT NK:|||10|0||Cân đối NVL "
                                          "nhập xuất:||6||||7||0|=J18|=J18"),
                           QStringLiteral("19: TỔNG CỘNG||||10|0")};
    }
    // The rows as the clerk reads them, from the block's first row down.
    void stateMachine()
    {
        QFETCH(SourceRows, rows);
        QFETCH(QVariantHash, declared);
        QFETCH(QVariantHash, stock);
        QFETCH(bool, leaveOut);
        QFETCH(QStringList, expected);
        const ThanhLyE_BC_DT::Bc18Sheet sheet
            = ThanhLyE_BC_DT::planBc18(rows, lookups(declared, stock), leaveOut);
        const QStringList actual = planRows(sheet.plan, 12, 19);
        if (actual != expected) {
            qInfo().noquote() << actual.join(QLatin1Char('\n'));
        }
        QCOMPARE(actual.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
        const ThanhLyE_BC_DT::Bc18Sheet packed
            = ThanhLyE_BC_DT::planBc18(packedRows(rows), lookups(declared, stock), leaveOut);
        QCOMPARE(planRows(packed.plan, 12, 19).join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
        // Each row let go as soon as it is told planned: none is read after, and each is told once.
        SourceRows held = rows;
        // Its own rows, as the report's are: what is let go is what the plan is made from.
        held.detach();
        QList<int> told(rows.size(), 0);
        const ThanhLyE_BC_DT::Bc18Sheet released
            = ThanhLyE_BC_DT::planBc18(held, lookups(declared, stock), leaveOut, [&](qsizetype row) {
                  ++told[row];
                  held[row] = {};
              });
        QCOMPARE(planRows(released.plan, 12, 19).join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
        QCOMPARE(told, QList<int>(rows.size(), 1));
        // The rows handed over a raw material at a time, in the order of the blocks, each raw
        // material's last row first: the same plan, the same blocks.
        const ThanhLyE_BC_DT::Bc18Sheet streamed = ThanhLyE_BC_DT::planBc18(
            [&rows](const ThanhLyE_BC_DT::MaterialRows &block) {
                SourceRows material;
                for (qsizetype i = 0; i < rows.size(); ++i) {
                    material.prepend(rows.at(i));
                    const QString code = rows.at(i).value(QStringLiteral("MA_NPL")).toString();
                    if (i + 1 == rows.size()
                        || rows.at(i + 1).value(QStringLiteral("MA_NPL")).toString() != code) {
                        block(code, material);
                        material.clear();
                    }
                }
            },
            lookups(declared, stock), leaveOut);
        QCOMPARE(planRows(streamed.plan, 12, 19).join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
        QCOMPARE(streamed.blocks.size(), sheet.blocks.size());
        for (qsizetype b = 0; b < sheet.blocks.size(); ++b) {
            QCOMPARE(streamed.blocks.at(b).start, sheet.blocks.at(b).start);
            QCOMPARE(streamed.blocks.at(b).total, sheet.blocks.at(b).total);
        }
    }

    // A use goes to its own line wherever it comes in STT order, and rows of one number imported
    // at another moment are another declaration, even when they follow one another.
    void linesGatherTheirUses_data()
    {
        QTest::addColumn<SourceRows>("rows");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("back to the first line")
            << rowsOf({{1, "V1", 101, "P1", 10, "A1", 90, 1, 9},
                       {2, "V1", 101, "P2", 8, "A1", 90, 2, 15},
                       {3, "V1", 101, "P1", 10, "A1", 90, 3, 12}})
            << QStringList{QStringLiteral("13: 1|Vải V1 (V1)"),
                           QStringLiteral("14: 1|Vải V1 (V1)|101/NSX 02/01/2024|03/01/2024||8|kg"),
                           QStringLiteral("15: 2|||||||A1 (Áo)|90/XSX 05/02/2024|06/02/2024|50|cái|2|2"),
                           QStringLiteral("16: 3|Vải V1 (V1)|101/NSX 02/01/2024|03/01/2024||10|kg"),
                           QStringLiteral("17: 4|||||||A1 (Áo)|90/XSX 05/02/2024|06/02/2024|50|cái|2|1"),
                           QStringLiteral("18: 5|||||||A1 (Áo)|90/XSX 05/02/2024|06/02/2024|50|cái|2|3"),
                           QStringLiteral("19: 1|Tổng cho TK 101/NSX     Tổng NL, VT NK:|||0|18||Cân đối NVL "
                                          "nhập xuất:||||||6||0|=J19|=J19"),
                           QStringLiteral("20: TỔNG CỘNG||||0|18")};
        SourceRows later
            = rowsOf({{1, "V1", 101, "P1", 10, "A1", 90, 1, 9}, {2, "V1", 101, "P1", 10, "A1", 90, 2, 7}});
        later[1].set(QStringLiteral("NGAY_THN"), QDateTime(QDate(2024, 1, 3), QTime(8, 0)));
        later[0].set(QStringLiteral("NGAY_THN"), QDateTime(QDate(2024, 1, 3), QTime(0, 0)));
        QTest::newRow("one number imported twice")
            << later
            << QStringList{QStringLiteral("13: 1|Vải V1 (V1)"),
                           QStringLiteral("14: 1|Vải V1 (V1)|101/NSX 02/01/2024|03/01/2024||10|kg"),
                           QStringLiteral("15: 2|||||||A1 (Áo)|90/XSX 05/02/2024|06/02/2024|50|cái|2|1"),
                           QStringLiteral("16: 1|Tổng cho TK 101/NSX     Tổng NL, VT NK:|||0|10||Cân đối NVL "
                                          "nhập xuất:||||||1||0|=J16|=J16"),
                           QStringLiteral("17: 1|Vải V1 (V1)|101/NSX 02/01/2024|03/01/2024||10|kg"),
                           QStringLiteral("18: 2|||||||A1 (Áo)|90/XSX 05/02/2024|06/02/2024|50|cái|2|2"),
                           QStringLiteral("19: 2|Tổng cho TK 101/NSX     Tổng NL, VT NK:|||0|10||Cân đối NVL "
                                          "nhập xuất:||||||2||0|=J19|=J19"),
                           QStringLiteral("20: TỔNG CỘNG||||0|20")};
    }
    void linesGatherTheirUses()
    {
        QFETCH(SourceRows, rows);
        QFETCH(QStringList, expected);
        const ThanhLyE_BC_DT::Bc18Sheet sheet = ThanhLyE_BC_DT::planBc18(rows, lookups({}, {}), false);
        const QStringList actual = planRows(sheet.plan, 12, 22);
        if (actual != expected) {
            qInfo().noquote() << actual.join(QLatin1Char('\n'));
        }
        QCOMPARE(actual.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
        // Rows kept packed, as read, are grouped alike.
        const ThanhLyE_BC_DT::Bc18Sheet packed
            = ThanhLyE_BC_DT::planBc18(packedRows(rows), lookups({}, {}), false);
        QCOMPARE(planRows(packed.plan, 12, 22).join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
    }

    // A use's export declaration is shown by its number, type and date, whichever rows showed
    // the same before: rows kept packed give the texts rows kept as values give, a date read
    // again as another moment included, and a store let go leaves nothing to the next one.
    void outgoingTextsByTheirValues()
    {
        const QDateTime moment(day(5, 2), QTime(0, 0));
        SourceRows rows = rowsOf({{1, "V1", 101, "P1", 10, "A1", 90, 1, 9},
                                  {2, "V1", 101, "P1", 10, "A1", 90, 1, 8},
                                  {3, "V1", 101, "P1", 10, "A1", 90, 1, 7},
                                  {4, "V1", 101, "P1", 10, "A1", 91, 1, 6},
                                  {5, "V1", 101, "P1", 10, "A1", 90, 1, 5},
                                  {6, "V1", 101, "P1", 10, "A1", 90, 1, 4}});
        rows[0].set(QStringLiteral("NGAY_DKX"), moment);
        rows[1].set(QStringLiteral("NGAY_DKX"), moment);
        rows[2].set(QStringLiteral("MA_LHX"), QStringLiteral("XSY"));
        rows[4].set(QStringLiteral("NGAY_DKX"), day(7, 2));
        rows[5].set(QStringLiteral("NGAY_DKX"), QDateTime(day(5, 2), QTime(8, 0)));
        const auto shown = [](const Plan &plan) {
            QStringList texts;
            for (const Cell &c : plan.cells()) {
                if (c.column == columnNumber(QStringLiteral("I"))) {
                    texts << QStringLiteral("%1:%2").arg(c.row).arg(c.value.toString());
                }
            }
            return texts.join(QLatin1Char('\n'));
        };
        const QString expected
            = QStringList{QStringLiteral("15:90/XSX 05/02/2024"), QStringLiteral("16:90/XSX 05/02/2024"),
                          QStringLiteral("17:90/XSY 05/02/2024"), QStringLiteral("18:91/XSX 05/02/2024"),
                          QStringLiteral("19:90/XSX 07/02/2024"), QStringLiteral("20:90/XSX 05/02/2024")}
                  .join(QLatin1Char('\n'));
        QCOMPARE(shown(ThanhLyE_BC_DT::planBc18(rows, lookups({}, {}), false).plan), expected);
        QCOMPARE(shown(ThanhLyE_BC_DT::planBc18(packedRows(rows), lookups({}, {}), false).plan), expected);
        // Two raw materials each in a store of its own, the first let go before the second is
        // read: the second's type, packed where the first's was, is its own.
        SourceRows second = rowsOf({{1, "V2", 101, "P1", 10, "A1", 90, 1, 9}});
        second[0].set(QStringLiteral("MA_LHX"), QStringLiteral("XSY"));
        const ThanhLyE_BC_DT::Bc18Sheet streamed = ThanhLyE_BC_DT::planBc18(
            [&](const ThanhLyE_BC_DT::MaterialRows &block) {
                block(QStringLiteral("V1"), packedRows(rowsOf({{1, "V1", 101, "P1", 10, "A1", 90, 1, 9}})));
                block(QStringLiteral("V2"), packedRows(second));
            },
            lookups({}, {}), false);
        QCOMPARE(shown(streamed.plan), QStringLiteral("15:90/XSX 05/02/2024\n30:90/XSY 05/02/2024"));
    }

    void partsMakeTheWhole_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("leaveOut");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s", qPrintable(name)) << kind << false;
            QTest::addRow("%s without negative uses", qPrintable(name)) << kind << true;
        }
    }
    // Twelve raw materials of five rows at one page a part make parts of 11 and 1: the parts one
    // after the other hold the whole report's rows, with the option as without it.
    void partsMakeTheWhole()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, leaveOut);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        materials(fx, 12);
        const PartsAndWhole r
            = partsAndWhole(fx, QStringLiteral("BCTT79_18_E1_DT"), 3, 1, 12, [leaveOut](qint32 id) {
                  return ThanhLyE_BC::InBCTT79_18_E1_DT(Fixture::dossier(3), id, leaveOut);
              });
        QCOMPARE(r.failure, QString());
        QCOMPARE(r.partCount, 2);
        QCOMPARE(r.whole.size() > 12 * 8, true);
        QCOMPARE(r.parts, r.whole);
        QVERIFY(!QApplication::overrideCursor());
    }

    void blocksInTheirOrder_data() { TestDatabase::addKindRows(); }
    // The blocks go by their raw material's largest STT, a Null counting 0 and a tie by code,
    // whatever order the codes or the rows come in; within a block the uses go by STT.
    void blocksInTheirOrder()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        const struct
        {
            const char *material;
            QVariant stt;
            int sotkx;
        } uses[] = {{"M01", 5, 91},          {"M01", QVariant(), 92}, {"M02", 5, 93}, {"M03", 1, 94},
                    {"M00", QVariant(), 95}, {"M03", QVariant(), 96}, {"M02", 2, 97}};
        for (const auto &u : uses) {
            fx.exec(QStringLiteral("INSERT INTO ETLNPLSD (MA_DV, LAN_TL, MA_HQ, STT, MA_NPL, SOTKN, MA_LHN, "
                                   "NAMDKN, NGAY_DKN, NGAY_THN, MA_PHU, NHAP, MA_SP, SOTKX, MA_LHX, MA_HQX, "
                                   "NAMDKX, NGAY_DKX, NGAY_THX, LUONG_SP, DM_CHUNG, LUONG_SD, TON) VALUES "
                                   "('DN1', 3, 'HQ1', ?, ?, 1001, 'NSX01', 2024, ?, ?, 'P1', 10, 'A1', ?, "
                                   "'XSX01', 'HQ1', 2024, ?, ?, 50, 2, 1, 5)"),
                    {u.stt.isNull() ? QVariant(QMetaType(QMetaType::Int)) : u.stt,
                     QString::fromLatin1(u.material), day(2), day(3), u.sotkx, day(5, 2), day(6, 2)});
        }
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC::InBCTT79_18_E1_DT(Fixture::dossier(3), 0, false), Outcome::Written);
        const QString whole = lastShown(dialogs);
        QCOMPARE(dialogs.messages(), QStringList());
        const auto at = [&whole](const QString &text) {
            const qsizetype found = whole.indexOf(text);
            return found < 0 ? std::numeric_limits<qsizetype>::max() : found;
        };
        QStringList order;
        for (const char *m : {"M00", "M01", "M02", "M03"}) {
            order << QString::fromLatin1(m);
        }
        std::sort(order.begin(), order.end(), [&](const QString &a, const QString &b) {
            return at(QLatin1Char('(') + a + QLatin1Char(')')) < at(QLatin1Char('(') + b + QLatin1Char(')'));
        });
        QCOMPARE(order, (QStringList{QStringLiteral("M00"), QStringLiteral("M03"), QStringLiteral("M01"),
                                     QStringLiteral("M02")}));
        QStringList exports;
        for (const int x : {95, 96, 94, 92, 91, 97, 93}) {
            exports << QString::number(x);
        }
        QStringList shown = exports;
        std::sort(shown.begin(), shown.end(), [&](const QString &a, const QString &b) {
            return at(QLatin1Char('"') + a + QStringLiteral("/XSXXK"))
                   < at(QLatin1Char('"') + b + QStringLiteral("/XSXXK"));
        });
        QCOMPARE(shown, exports);
    }

    void workbook_data() { TestDatabase::addKindRows(); }
    // The enterprise in the header; each block opens with the template's row 12 and closes with
    // its signature footer, the next starting six rows below after a page break; with the option
    // the marked uses are gone and nothing else.
    void workbook()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        materials(fx, 2);
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC::InBCTT79_18_E1_DT(Fixture::dossier(3), 0, false), Outcome::Written);
        const QString whole = lastShown(dialogs);
        QCOMPARE(ThanhLyE_BC::InBCTT79_18_E1_DT(Fixture::dossier(3), 0, true), Outcome::Written);
        const QString without = lastShown(dialogs);
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(dumpLine(whole, QStringLiteral("A5")).section(QStringLiteral(" | "), 0, 0),
                 QStringLiteral("text \"T\u00ean doanh nghi\u1ec7p: C\u00f4ng ty May\""));
        QCOMPARE(dumpLine(whole, QStringLiteral("I5")).section(QStringLiteral(" | "), 0, 0),
                 QStringLiteral("text \"B\u1eafc Ninh\""));
        // M01's block: rows 12 to 21, the footer in 23 to 25; M02's from row 31.
        QVERIFY(dumpLine(whole, QStringLiteral("S21")).contains(QStringLiteral("bottom thin")));
        QVERIFY(!dumpLine(whole, QStringLiteral("S22")).contains(QStringLiteral("border")));
        QVERIFY(dumpLine(whole, QStringLiteral("N23"))
                    .contains(QStringLiteral("ng\u00e0y 5 th\u00e1ng 3 n\u0103m 2024")));
        QVERIFY(dumpLine(whole, QStringLiteral("B24"))
                    .contains(QStringLiteral("C\u00f4ng ch\u1ee9c H\u1ea3i quan")));
        QVERIFY(dumpLine(whole, QStringLiteral("B31")).startsWith(QStringLiteral("text \"(2)\"")));
        QVERIFY(dumpLine(whole, QStringLiteral("B32")).startsWith(QStringLiteral("text \"(M02)\"")));
        QVERIFY(whole.contains(QStringLiteral("breaks row 31, row 50, column T")));
        // The marked use of each raw material (to declaration 94) is gone, the others stay.
        QCOMPARE(whole.count(QStringLiteral("\"94/XSXXK 05/02/2024\"")), 2);
        QCOMPARE(without.count(QStringLiteral("\"94/XSXXK 05/02/2024\"")), 0);
        for (const char *other : {"91", "92", "93", "95"}) {
            const QString text
                = QLatin1Char('"') + QLatin1String(other) + QStringLiteral("/XSXXK 05/02/2024\"");
            QCOMPARE(without.count(text), whole.count(text));
        }
    }

    void blocksOverSheets_data() { TestDatabase::addKindRows(); }
    // Blocks that go on to another sheet: on the earlier one the gaps between blocks and the
    // side facing the ruled rows from above stay bare, as on the last only the gaps do.
    void blocksOverSheets()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        materials(fx, 3);
        // M01 in rows 12 to 21 and M02 in 31 to 40 of the first sheet, M03 on the second.
        setRowLimit(35);
        const auto restore = qScopeGuard([] { setRowLimit(50000); });
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC::InBCTT79_18_E1_DT(Fixture::dossier(3), 0, false), Outcome::Written);
        const QStringList sheets = lastShown(dialogs).split(QStringLiteral("\nsheet \""));
        QCOMPARE(sheets.size(), 3); // the workbook's lines, then each sheet's
        const struct
        {
            int sheet;
            const char *cell;
            const char *border;
            bool shown;
        } cases[] = {
            {1, "A11", "bottom thin", false},
            {1, "S12", "top thin", true},
            {1, "S21", "bottom thin", true},
            {1, "A22", "border", false},
            {1, "S30", "border", false},
            {1, "A31", "top thin", true},
            {1, "S40", "bottom thin", true},
            {1, "A41", "border", false},
            {2, "A11", "bottom thin", true},
            {2, "S21", "bottom thin", true},
            {2, "A22", "border", false},
            // Inside the blocks every line is ruled, on the sheet ruled whole first as on the last.
            {1, "S16", "right thin", true},
            {1, "A35", "top thin", true},
            {2, "S16", "right thin", true},
            {2, "A16", "left thin", true},
        };
        for (const auto &c : cases) {
            const QString line = dumpLine(sheets.at(c.sheet), QLatin1String(c.cell));
            QVERIFY2(
                line.contains(QLatin1String(c.border)) == c.shown,
                qPrintable(QStringLiteral("sheet %1 %2: %3").arg(c.sheet).arg(QLatin1String(c.cell), line)));
        }
        QCOMPARE(dialogs.messages(), QStringList());
    }

    // Rows settled as they are finished, and sheets closed as the next begins, give the plan the
    // rows held to the end give: every cell in its order, the merges and each sheet's end.
    void settledRowsMakeTheSamePlan()
    {
        using ThanhLyE_BC_DT::Cells::Sheet;
        const auto write = [](Sheet &sheet, bool settling) {
            for (int s = 0; s < 3; ++s) {
                if (settling && s > 0) {
                    sheet.closeSheet(10 + 4 * s);
                }
                for (int row = 12; row < 12 + 4 * (s + 1); ++row) {
                    if (settling) {
                        // The row before stays open: it takes a note back below.
                        sheet.settle(s, row - 1);
                    }
                    sheet.put(s, row, "C", QStringLiteral("c%1.%2").arg(s).arg(row));
                    sheet.put(s, row, "A", row).bold = true;
                    if (row > 12) {
                        sheet.remove(s, row - 1, 3);
                        sheet.put(s, row - 1, "C", QStringLiteral("note %1").arg(row)).formula = row % 2;
                    }
                    sheet.put(s, row, "A", -row);
                    sheet.merge(s, row, "D", "F");
                }
            }
            // A cell of the last sheet put past its rows' end, as a report's closing total is.
            sheet.put(2, 30, "B", 1.5);
        };
        const auto dump = [](const Plan &plan) {
            QStringList out;
            for (const Cell &c : plan.cells()) {
                out << QStringLiteral("%1:%2:%3=%4%5%6")
                           .arg(c.sheet)
                           .arg(c.row)
                           .arg(c.column)
                           .arg(c.value.toString())
                           .arg(c.bold ? QStringLiteral(" bold") : QString())
                           .arg(c.formula ? QStringLiteral(" formula") : QString());
            }
            for (const Merge &m : plan.merges()) {
                out << QStringLiteral("merge %1:%2:%3-%4")
                           .arg(m.sheet)
                           .arg(m.firstRow)
                           .arg(m.firstColumn)
                           .arg(m.lastColumn);
            }
            for (const SheetEnd &e : plan.ends()) {
                out << QStringLiteral("end %1:%2").arg(e.sheet).arg(e.end);
            }
            out << QStringLiteral("sheets %1 cursor %2").arg(plan.sheets()).arg(plan.row());
            return out;
        };
        const QList<int> ends{14, 18, 30};
        Sheet held(12);
        write(held, false);
        Sheet settled(12);
        write(settled, true);
        const QStringList expected = dump(std::move(held).plan(ends));
        QCOMPARE(expected.count(QStringLiteral("end 0:14")), 1);
        QCOMPARE(dump(std::move(settled).plan(ends)).join(QLatin1Char('\n')),
                 expected.join(QLatin1Char('\n')));
    }

    // A cell put again at its address is a new cell, its value without the marks of the one
    // before: a note over a line's Unicode material name is TCVN3 text. The row's other cells stay.
    void cellPutAgainStartsAfresh()
    {
        using ThanhLyE_BC_DT::Cells::Sheet;
        Sheet sheet(12);
        Cell &first = sheet.put(0, 12, "B", QStringLiteral("first"));
        first.bold = true;
        first.unicode = true;
        first.horizontal = Align::Left;
        sheet.put(0, 12, "C", 7).formula = true;
        const QVariant again(2.5);
        sheet.put(0, 12, 2, again);
        const Cell *b = sheet.at(0, 12, 2);
        QVERIFY(b);
        QCOMPARE(b->value, again);
        QVERIFY(!b->bold && !b->unicode && !b->formula);
        QVERIFY(b->horizontal == Align::Template);
        QVERIFY(b->sheet == 0 && b->row == 12 && b->column == 2);
        const Cell *c = sheet.at(0, 12, 3);
        QVERIFY(c && c->formula);
        QCOMPARE(c->value, QVariant(7));
        QVERIFY(!sheet.at(0, 12, 1));
        QVERIFY(!sheet.at(0, 13, 2));
    }

    void rightEdgeClearedAsOneWalk_data()
    {
        QTest::addColumn<QString>("bold");
        QTest::addColumn<QString>("facing");
        QTest::newRow("blocks alike") << QString() << QString();
        // Met first inside a block, which the quick route does not walk: its cleared format still
        // comes where the walk made it.
        QTest::newRow("another format inside a block") << QStringLiteral("S16") << QString();
        QTest::newRow("a line facing inside a block") << QString() << QStringLiteral("T15");
        QTest::newRow("a line facing at the top") << QString() << QStringLiteral("T12");
        QTest::newRow("a line facing at the end") << QStringLiteral("S35") << QStringLiteral("T40");
    }
    // The right edge taken off a ruled column whose blocks are then ruled again: walking only the
    // rows outside the blocks leaves every cell and the format table as the walk down the whole
    // column does, and so does the walk it falls back to where a line faces the column.
    void rightEdgeClearedAsOneWalk()
    {
        QFETCH(QString, bold);
        QFETCH(QString, facing);
        const QList<std::pair<int, int>> blocks{{12, 21}, {31, 40}};
        struct Result
        {
            QList<WorkbookCellStyle> styles;
            QList<int> cells;
        };
        const auto write = [&](bool quick) {
            WorkbookApplication app;
            WorkbookSheet &sheet = app.Workbooks().Add().Worksheets(1);
            sheet.Range(QStringLiteral("A12:S12")).setValue(QStringLiteral("x"));
            sheet.Range(QStringLiteral("S20")).setValue(3);
            if (!bold.isEmpty()) {
                sheet.Range(bold).Font().setBold(true);
            }
            PrintKit::frame(sheet.Range(QStringLiteral("A12:S40")), xl::Continuous, xl::Thin);
            if (!facing.isEmpty()) {
                sheet.Range(facing).Borders(xl::EdgeLeft).set(xl::Continuous, xl::Medium);
            }
            if (quick) {
                ThanhLyE_BC_DT::Cells::clearRightEdge(sheet, 19, 12, 40, {{13, 20}, {32, 39}});
            } else {
                sheet.Range(QStringLiteral("S12:S40"))
                    .Borders(xl::EdgeRight)
                    .set(xl::LineStyleNone, xl::Thin);
            }
            for (const auto &[top, bottom] : blocks) {
                PrintKit::frame(sheet.Range(QStringLiteral("A%1:S%2").arg(top).arg(bottom)), xl::Continuous,
                                xl::Thin);
            }
            Result result;
            const WorkbookStyles &styles = sheet.Parent().data().styles;
            for (int i = 0; i < styles.count(); ++i) {
                result.styles << styles.at(i);
            }
            for (int r = 1; r <= 42; ++r) {
                for (int c = 1; c <= 21; ++c) {
                    result.cells << sheet.data().styleAt(r, c);
                }
            }
            return result;
        };
        const Result walked = write(false);
        const Result quick = write(true);
        QCOMPARE(quick.styles.size(), walked.styles.size());
        QVERIFY(quick.styles == walked.styles);
        QCOMPARE(quick.cells, walked.cells);
    }

    // Nothing to write: the clerk is told and no workbook opens; a part that is none of this
    // office's is an error with the writer's location.
    void refusals()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Fixture fx(db);
        materials(fx, 1);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"), MsgResult::Ok);
        QCOMPARE(ThanhLyE_BC::InBCTT79_18_E1_DT(Fixture::dossier(9), 0, false), Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QCOMPARE(ThanhLyE_BC::InBCTT79_18_E1_DT(Fixture::dossier(3), 999, false), Outcome::Failed);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY2(shown.contains(QStringLiteral("Module:ThanhLyE_BC\\Sub:InBCTT79_18_E1_DT()\\")),
                 qPrintable(shown));
        QVERIFY(!QApplication::overrideCursor());
    }
};

PARV_TEST(EdtBc18Test)
#include "tst_enterprisebc18.moc"
