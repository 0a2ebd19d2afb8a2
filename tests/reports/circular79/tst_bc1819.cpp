#include "EngineRunner.h"
#include "GoldenFile.h"
#include "RunDossier.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "common/core/ProgramConnections.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookFormula.h"
#include "platform/workbooks/WorkbookInterior.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheetData.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "reports/Install.h"
#include "reports/circular79/EBc1819.h"
#include "reports/frame/LayoutCells.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_secondenginefixture.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace ReportSheet;
using namespace ThanhLyE_BC::Combined1819;
using SettlementReport::Outcome;

namespace {

// The goods line's sub-code, which a declaration holds once: C1 "a", K1 "b", A'1 "c".
QString subCode(const char *material)
{
    const QString m = QString::fromLatin1(material);
    return m == QLatin1String("C1")   ? QStringLiteral("a")
           : m == QLatin1String("K1") ? QStringLiteral("b")
                                      : QStringLiteral("c");
}

// An allocation row of batch 3 of DN1 at HQ1: import declaration `sotkn` of type NT79 in 2024,
// registered on `registered` and imported the day after, raw material `material` (subCode());
// export `sotkx` (none: the line's row without an export) of P1, 2 a unit, registered 5 Feb and
// exported 6 Feb.
QHash<QString, QVariant> use(const char *material, int stt, int sotkn, const QDate &registered, double nhap,
                             const QVariant &sotkx, double sold, double left)
{
    const bool exported = !sotkx.isNull();
    return {{QStringLiteral("MA_NPL"), QString::fromLatin1(material)},
            {QStringLiteral("MA_PHU"), subCode(material)},
            {QStringLiteral("STT"), stt},
            {QStringLiteral("SOTKN"), sotkn},
            {QStringLiteral("MA_LHN"), QStringLiteral("NT79")},
            {QStringLiteral("NAMDKN"), 2024},
            {QStringLiteral("NGAY_DKN"), registered},
            {QStringLiteral("NGAY_THN"), registered.addDays(1)},
            {QStringLiteral("NHAP"), nhap},
            {QStringLiteral("MA_SP"), exported ? QVariant(QStringLiteral("P1")) : QVariant()},
            {QStringLiteral("SOTKX"), sotkx},
            {QStringLiteral("MA_LHX"), exported ? QVariant(QStringLiteral("XT79")) : QVariant()},
            {QStringLiteral("MA_HQX"), exported ? QVariant(QStringLiteral("HQ1")) : QVariant()},
            {QStringLiteral("NAMDKX"), exported ? QVariant(2024) : QVariant()},
            {QStringLiteral("NGAY_DKX"), exported ? QVariant(ebcDay(5, 2)) : QVariant()},
            {QStringLiteral("NGAY_THX"), exported ? QVariant(ebcDay(6, 2)) : QVariant()},
            {QStringLiteral("LUONG_SP"), exported ? QVariant(sold) : QVariant()},
            {QStringLiteral("DM_CHUNG"), exported ? QVariant(2) : QVariant()},
            {QStringLiteral("LUONG_SD"), exported ? QVariant(sold * 2) : QVariant()},
            {QStringLiteral("TON"), left}};
}

// The duty figures of a block: the taxable price in VND, the rate and the duty rate.
void duty(EBcFixture &fx, const char *material, int sotkn, double price, double rate, double ts)
{
    fx.insert(QStringLiteral("ETLNPLSD_TH"), {{QStringLiteral("LAN_TL"), 3},
                                              {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                              {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                              {QStringLiteral("MA_NPL"), QString::fromLatin1(material)},
                                              {QStringLiteral("MA_PHU"), subCode(material)},
                                              {QStringLiteral("SOTKN"), sotkn},
                                              {QStringLiteral("MA_LHN"), QStringLiteral("NT79")},
                                              {QStringLiteral("NAMDKN"), 2024},
                                              {QStringLiteral("DGIA_TT"), price},
                                              {QStringLiteral("TYGIA_VND"), rate},
                                              {QStringLiteral("TS_XNK"), ts}});
}

void declaration(EBcFixture &fx, int id, int sotk, const QString &type, const QVariant &actual)
{
    fx.insert(QStringLiteral("DTOKHAIMD"), {{QStringLiteral("_DToKhaiMDID"), id},
                                            {QStringLiteral("SOTK"), sotk},
                                            {QStringLiteral("MA_LH"), type},
                                            {QStringLiteral("NAMDK"), 2024},
                                            {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                            {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                            {QStringLiteral("NGAY_THUC_XN"), actual}});
}

void goodsLine(EBcFixture &fx, int declarationId, int sotk, const char *material, const QString &code,
               double quantity, const QString &type = QStringLiteral("NT79"))
{
    fx.insert(QStringLiteral("DHANGMDKH"), {{QStringLiteral("_DToKhaiMDID"), declarationId},
                                            {QStringLiteral("SOTK"), sotk},
                                            {QStringLiteral("MA_LH"), type},
                                            {QStringLiteral("NAMDK"), 2024},
                                            {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                            {QStringLiteral("MA_NPL_SP"), QString::fromLatin1(material)},
                                            {QStringLiteral("MA_PHU"), code},
                                            {QStringLiteral("LUONG"), quantity}});
}

// Declaration 101: C1 without exports (row 10, total 11), K1 with three exports on rows 12 to
// 14 (total 15): the first by its norm with an actual export date, the second without a norm and
// without a declaration the program holds, the third short of its need (25 of 30) without an
// export type and with a note "NPL..." that goes to the total; declaration total 16, grand total
// 17.
void firstRows(EBcFixture &fx)
{
    fx.use(use("C1", 1, 101, ebcDay(2), 50, QVariant(), 0, 50));
    fx.use(use("K1", 2, 101, ebcDay(2), 100, 901, 10, 80));
    QHash<QString, QVariant> r = use("K1", 3, 101, ebcDay(2), 100, 902, 7, 65);
    r.insert(QStringLiteral("DM_CHUNG"), QVariant());
    r.insert(QStringLiteral("LUONG_SD"), 15);
    fx.use(r);
    r = use("K1", 4, 101, ebcDay(2), 100, 903, 0, 60);
    r.insert(QStringLiteral("DM_CHUNG"), QVariant());
    r.insert(QStringLiteral("MA_LHX"), QVariant());
    r.insert(QStringLiteral("LUONG_SD"), 25);
    r.insert(QStringLiteral("LUONG_SD_AM"), 30);
    r.insert(QStringLiteral("GHI_CHU_AM"), QStringLiteral("ORIM_NPL_SD_AM"));
    r.insert(QStringLiteral("GHI_CHU"), QStringLiteral("NPL chuy\u00d3n sang l\u00c7n sau"));
    fx.use(r);
    duty(fx, "C1", 101, 30000, 20000, 10);
    duty(fx, "K1", 101, 45000, 20000, 5);
    declaration(fx, 1, 101, QStringLiteral("NT79"), QVariant());
    // The first goods line of K1's sub-code counts, not another sub-code's before it.
    goodsLine(fx, 1, 101, "K1", QStringLiteral("x"), 7);
    goodsLine(fx, 1, 101, "K1", subCode("K1"), 120);
    declaration(fx, 2, 901, QStringLiteral("XT79"), ebcDay(7, 2));
}

// Declaration 101: C1 on rows 10-11 (total 12), K1 on 13-15 left negative (total 16), its
// total 17. Declaration 102: A'1 on 18-22 with a note in lower case (total 23), C1 on 24-28
// without duty figures (total 29), its total 30; the grand total 31.
void twoDeclarations(EBcFixture &fx)
{
    int stt = 1;
    const auto exports = [&](const char *material, int sotkn, const QDate &day, double nhap, int count,
                             double last, const QVariant &note = {}) {
        for (int i = 1; i <= count; ++i) {
            QHash<QString, QVariant> r
                = use(material, stt, sotkn, day, nhap, 900 + stt, 3 + i, i == count ? last : nhap - i);
            if (i == count) {
                r.insert(QStringLiteral("GHI_CHU"), note);
            }
            fx.use(r);
            ++stt;
        }
    };
    exports("C1", 101, ebcDay(2), 40, 2, 20);
    exports("K1", 101, ebcDay(2), 33.3, 3, -3);
    exports("C1", 102, ebcDay(9), 70, 5, 10);
    exports("A'1", 102, ebcDay(9), 90, 5, 4, QStringLiteral("npl c\u00b7n"));
    duty(fx, "C1", 101, 30000, 20000, 10);
    duty(fx, "K1", 101, 21111, 23000, 15);
    duty(fx, "A'1", 102, 12345, 21000, 7.5);
    declaration(fx, 1, 101, QStringLiteral("NT79"), QVariant());
    declaration(fx, 2, 102, QStringLiteral("NT79"), QVariant());
    goodsLine(fx, 1, 101, "C1", subCode("C1"), 45);
    goodsLine(fx, 1, 101, "K1", subCode("K1"), 40);
    goodsLine(fx, 2, 102, "A'1", subCode("A'1"), 95.5);
}

// K1 on declaration 101 (30, 5 held back) used by 10, then short of a need of 20: it gives its
// last 15 and the 5 missing are carried to declaration 102 (40), which gives them. Rows 10-11,
// total 12, declaration 13; row 14, total 15, declaration 16.
void carriedNeed(EBcFixture &fx)
{
    const auto shortOf = [](QHash<QString, QVariant> r, double used, double need) {
        r.insert(QStringLiteral("LUONG_SD"), used);
        r.insert(QStringLiteral("LUONG_SD_AM"), need);
        r.insert(QStringLiteral("GHI_CHU_AM"), QStringLiteral("ORIM_NPL_SD_AM"));
        return r;
    };
    fx.use(use("K1", 1, 101, ebcDay(2), 30, 901, 5, 15));
    QHash<QString, QVariant> r = shortOf(use("K1", 2, 101, ebcDay(2), 30, 902, 10, -5), 15, 20);
    r.insert(QStringLiteral("GHI_CHU"), QStringLiteral("NPL ©m chuyÓn sang tê khai 102"));
    fx.use(r);
    // The carried rest shows no product quantity nor norm.
    r = shortOf(use("K1", 3, 102, ebcDay(3), 40, 902, 10, 35), 5, 5);
    r.insert(QStringLiteral("LUONG_SP"), QVariant());
    r.insert(QStringLiteral("DM_CHUNG"), QVariant());
    fx.use(r);
    duty(fx, "K1", 101, 30000, 20000, 10);
    duty(fx, "K1", 102, 30000, 20000, 10);
}

// One raw material of 38 exports on rows 10 to 47: total 48, declaration 49, grand total 50.
void longBlock(EBcFixture &fx)
{
    for (int i = 1; i <= 38; ++i) {
        fx.use(use("C1", i, 101, ebcDay(2), 500, 900 + i, 1, 500 - 2 * i));
    }
    duty(fx, "C1", 101, 30000, 20000, 10);
}

// Lines of several rows each, in an order every key of the order decides: a line without days
// first, then by number, raw material (A'1 with no quantity, B2, C1, K1) and the sub-codes' STT,
// a Null sub-code among them; C1's line from three rows with its largest quantity among them.
// Two blocks' duties of two rows each, a figure Null in one. `variant` adds what the rows cannot
// settle alike on both databases: 1 a Null number, 2 two lines level on the whole order, 3 two
// blocks' codes apart only by a trailing space; 4 adds a line registered on a day's morning.
void groupedRows(EBcFixture &fx, int variant)
{
    const auto row = [&fx](const char *material, const QVariant &subCode, int stt, int sotkn,
                           const QDate &registered, const QVariant &nhap, const QVariant &sotkx) {
        QHash<QString, QVariant> r = use(material, stt, sotkn, registered, 0, sotkx, 2, 10);
        r.insert(QStringLiteral("MA_PHU"), subCode);
        r.insert(QStringLiteral("NHAP"), nhap);
        if (!registered.isValid()) {
            r.insert(QStringLiteral("NGAY_DKN"), QVariant());
            r.insert(QStringLiteral("NGAY_THN"), QVariant());
        }
        fx.use(r);
    };
    row("C1", QStringLiteral("a"), 3, 101, ebcDay(2), 50, 901);
    row("C1", QStringLiteral("a"), 5, 101, ebcDay(2), 70, 902);
    row("C1", QStringLiteral("a"), 1, 101, ebcDay(2), 60, QVariant());
    row("K1", QVariant(), 2, 101, ebcDay(2), 40, 903);
    row("K1", QStringLiteral("b"), 4, 101, ebcDay(2), 30, 904);
    row("B2", QStringLiteral("a"), 6, 101, ebcDay(2), 10, 905);
    row("C1", QStringLiteral("a"), 7, 102, QDate(), 5, 906);
    row("C1", QStringLiteral("a"), 8, 100, ebcDay(2), 20, QVariant());
    row("C1", QStringLiteral("a"), 9, 101, ebcDay(3), 15, 907);
    row("A'1", QStringLiteral("c"), 10, 101, ebcDay(2), QVariant(), 908);
    if (variant == 1) {
        row("C1", QStringLiteral("a"), 11, 0, ebcDay(2), 9, 909);
        fx.exec(QStringLiteral("UPDATE ETLNPLSD SET SOTKN = NULL WHERE STT = 11"));
    } else if (variant == 2) {
        row("K1", QStringLiteral("z"), 4, 101, ebcDay(2), 35, 910);
    } else if (variant == 4) {
        row("C1", QStringLiteral("a"), 11, 101, ebcDay(2), 9, 909);
        fx.exec(QStringLiteral("UPDATE ETLNPLSD SET NGAY_DKN = ? WHERE STT = 11"),
                {QDateTime(ebcDay(2), QTime(8, 0))});
    }
    const auto dutyRow = [&fx](const QString &material, const QVariant &subCode, const QVariant &price,
                               const QVariant &rate, const QVariant &ts) {
        fx.insert(QStringLiteral("ETLNPLSD_TH"), {{QStringLiteral("LAN_TL"), 3},
                                                  {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                                  {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                                  {QStringLiteral("MA_NPL"), material},
                                                  {QStringLiteral("MA_PHU"), subCode},
                                                  {QStringLiteral("SOTKN"), 101},
                                                  {QStringLiteral("MA_LHN"), QStringLiteral("NT79")},
                                                  {QStringLiteral("NAMDKN"), 2024},
                                                  {QStringLiteral("DGIA_TT"), price},
                                                  {QStringLiteral("TYGIA_VND"), rate},
                                                  {QStringLiteral("TS_XNK"), ts}});
    };
    dutyRow(QStringLiteral("C1"), QStringLiteral("a"), 30000, 20000, 10);
    dutyRow(QStringLiteral("C1"), QStringLiteral("a"), 31000, QVariant(), 5);
    dutyRow(QStringLiteral("K1"), QVariant(), 12000, 21000, QVariant());
    dutyRow(QStringLiteral("K1"), QVariant(), 11000, 22000, QVariant());
    if (variant == 3) {
        dutyRow(QStringLiteral("C1 "), QStringLiteral("a"), 1, 2, 3);
    }
}

// The lines as the sheet takes them, each with its exports' quantities, and the duties by block.
QStringList readRows(const Sources &s)
{
    QStringList out;
    for (const ImportLine &l : s.lines) {
        QStringList sold;
        for (const ExportRow &e : s.exports.value(l.line)) {
            sold << QString::number(e.SOTKX.toDouble());
        }
        out << QStringList{l.MA_NPL,
                           l.SOTKN.toString(),
                           l.NGAY_DKN.toString(),
                           l.NGAY_THN.toString(),
                           l.NHAP.isNull() ? QStringLiteral("Null") : l.NHAP.toString(),
                           l.line,
                           l.block,
                           l.declaration,
                           sold.join(QLatin1Char(','))}
                   .join(QLatin1Char('|'));
    }
    QStringList duties;
    for (auto it = s.duties.cbegin(); it != s.duties.cend(); ++it) {
        duties << it.key() + QLatin1Char('=') + it->DGIA_TT.toString() + QLatin1Char(',')
                      + it->TYGIA_VND.toString() + QLatin1Char(',') + it->TS_XNK.toString();
    }
    duties.sort();
    return out + duties;
}

QString shownDump(const ScriptedDialogs &dialogs)
{
    return dialogs.openedDocuments().isEmpty() ? QString()
                                               : ShownWorkbook::dump(dialogs.openedDocuments().first());
}

// What the formulas of a raw-material total give, read by the sheet's own formula reader.
double sheetValue(const QString &column, const QHash<QString, QVariant> &cells)
{
    WorkbookFormula::CellReader reader;
    reader.value = [&cells](const QString &, int, int c) {
        const QVariant v = cells.value(columnLetters(c));
        if (v.typeId() == QMetaType::QString) {
            return WorkbookValue::fromNumber(sheetValue(columnLetters(c), cells));
        }
        return v.isNull() ? WorkbookValue{} : WorkbookValue::fromNumber(v.toDouble());
    };
    const std::optional<WorkbookValue> v
        = WorkbookFormula::evaluate(cells.value(column).toString().mid(1), reader);
    return v ? v->number : std::nan("");
}

// The shades through the range's own calls, one after another, a packed row packed again.
void shadeByRange(WorkbookSheet &sheet, const QList<ThanhLyE_BC_DT::Shade> &shades)
{
    for (const ThanhLyE_BC_DT::Shade &s : shades) {
        const auto held = sheet.data().rows.find(s.row);
        const bool packed = held != sheet.data().rows.end() && held->second.isPacked();
        WorkbookRange cells
            = sheet.Range(sheet.Cells(s.row, s.firstColumn), sheet.Cells(s.row, s.lastColumn));
        if (s.fontSize > 0) {
            cells.Font().setSize(s.fontSize);
        }
        if (s.fontColour != 0) {
            cells.Font().setColorIndex(s.fontColour);
        }
        if (s.bold) {
            cells.Font().setBold(true);
        }
        if (s.interior != 0) {
            cells.Interior().setColorIndex(s.interior);
            cells.Interior().setPattern(xl::PatternSolid);
        }
        if (s.horizontal != 0) {
            cells.setHorizontalAlignment(s.horizontal);
        }
        if (packed) {
            sheet.edit().packRows(s.row, s.row);
        }
    }
}

} // namespace

// BC18 and BC19 side by side on one sheet, on the second engine's results.
class EBc1819Test : public QObject
{
    Q_OBJECT

private slots:
    // A year's shaded rows mostly repeat the formats of a row shaded before: they take the
    // formats that row took, packed rows staying packed. The workbook is the one the range's own
    // calls give, formats and their numbering included: rows with cells missing under a ruled
    // block, a row's own format, a merged block, a row the sheet does not hold, one cell alone.
    void shadesAsTheRangeGivesThem_data()
    {
        QTest::addColumn<bool>("packed");
        QTest::newRow("rows as cells") << false;
        QTest::newRow("rows packed") << true;
    }
    void shadesAsTheRangeGivesThem()
    {
        QFETCH(bool, packed);
        using ThanhLyE_BC_DT::Shade;
        QList<Shade> shades;
        for (int r = 2; r <= 70; ++r) {
            if (r % 2 == 0) {
                shades.append({.row = r,
                               .firstColumn = 1,
                               .lastColumn = 8,
                               .fontColour = 5,
                               .interior = 6,
                               .bold = true});
            }
            if (r % 3 == 0) {
                shades.append({.row = r, .firstColumn = 4, .lastColumn = 4, .fontColour = 3});
            }
            if (r % 10 == 5) {
                shades.append(
                    {.row = r, .firstColumn = 2, .lastColumn = 6, .fontSize = 12, .horizontal = xl::Center});
            }
        }
        // Over a merged block; a row not held; a row shaded twice alike.
        shades.append(
            {.row = 41, .firstColumn = 1, .lastColumn = 8, .fontColour = 5, .interior = 6, .bold = true});
        shades.append(
            {.row = 300, .firstColumn = 1, .lastColumn = 8, .fontColour = 5, .interior = 6, .bold = true});
        shades.append(
            {.row = 12, .firstColumn = 1, .lastColumn = 8, .fontColour = 5, .interior = 6, .bold = true});
        QTemporaryDir dir;
        QByteArray files[2];
        for (const bool byRange : {false, true}) {
            WorkbookApplication app;
            Workbook &book = app.Workbooks().Add();
            WorkbookSheet &sheet = book.Worksheets(1);
            for (int r = 2; r <= 80; ++r) {
                for (int c = 1; c <= 8; ++c) {
                    // Every fourth row without D, every fifth without F and G.
                    if ((c == 4 && r % 4 == 0) || ((c == 6 || c == 7) && r % 5 == 0)) {
                        continue;
                    }
                    if (c == 8) {
                        sheet.Cells(r, c).setFormula(QStringLiteral("=A%1+C%1").arg(r));
                    } else if (c == 2) {
                        sheet.Cells(r, c).setValue(QStringLiteral("text %1").arg(r % 3));
                    } else {
                        sheet.Cells(r, c).setValue(r * 10 + c);
                    }
                }
                if (r % 7 == 0) {
                    sheet.Cells(r, 3).Font().setItalic(true);
                }
            }
            // A ruled block large enough to keep its missing cells as the block's formats.
            QList<WorkbookBorder::Line> lines;
            for (int index : {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight, xl::InsideVertical,
                              xl::InsideHorizontal}) {
                lines.append({index, xl::Continuous, xl::Thin});
            }
            WorkbookBorder::setAll(sheet.Range(QStringLiteral("A2:H80")), lines);
            sheet.Rows(QStringLiteral("50:50")).Font().setBold(true);
            sheet.Range(QStringLiteral("B40:B42")).Merge();
            if (packed) {
                sheet.edit().packRows(2, 80);
            }
            if (byRange) {
                shadeByRange(sheet, shades);
            } else {
                ThanhLyE_BC_DT::Cells::applyShades(sheet, shades);
                QCOMPARE(sheet.data().rows.at(30).isPacked(), packed);
            }
            const QString file
                = dir.filePath(byRange ? QStringLiteral("range.xlsx") : QStringLiteral("kept.xlsx"));
            book.SaveAs(file);
            QFile saved(file);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            files[byRange] = saved.readAll();
        }
        QVERIFY(!files[0].isEmpty());
        QVERIFY(files[0] == files[1]);
    }

    void written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("fixture");
        QTest::addColumn<bool>("merge");
        QTest::addColumn<QString>("golden");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: rows 10 and 12-14 merged", qPrintable(name))
                << kind << 0 << true << QStringLiteral("reports/ebc1819-rows-merged.txt");
            QTest::addRow("%s: rows 10 and 12-14 not merged", qPrintable(name))
                << kind << 0 << false << QStringLiteral("reports/ebc1819-rows.txt");
            QTest::addRow("%s: totals on 17, 30 and 31", qPrintable(name))
                << kind << 1 << true << QStringLiteral("reports/ebc1819-totals.txt");
            QTest::addRow("%s: grand total on 50", qPrintable(name))
                << kind << 2 << false << QStringLiteral("reports/ebc1819-50.txt");
        }
    }
    // The sheet as the clerk gets it: heading, blocks, totals, colours, merges, frame, footer.
    void written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, fixture);
        QFETCH(bool, merge);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        switch (fixture) {
        case 0:
            firstRows(fx);
            break;
        case 1:
            twoDeclarations(fx);
            break;
        default:
            longBlock(fx);
        }
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC::InBCTT79_18_19_E1_2(EBcFixture::dossier(3), 0, merge), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = shownDump(dialogs);
        QVERIFY(!dump.isEmpty());
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    // The grand total holds the program's sums of the declaration totals, which are what the
    // sheet works out for rows 17 and 30.
    void grandTotalIsTheSheetsSum()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        twoDeclarations(fx);
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC::InBCTT79_18_19_E1_2(EBcFixture::dossier(3), 0, false), Outcome::Written);
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        WorkbookApplication app;
        WorkbookSheet &sheet = app.Workbooks().Open(dialogs.openedDocuments().first(), 0, true).Worksheets(1);
        QCOMPARE(sheet.Range(QStringLiteral("B17")).Text(), QStringLiteral("TK 101"));
        QCOMPARE(sheet.Range(QStringLiteral("B30")).Text(), QStringLiteral("TK 102"));
        bool someDuty = false;
        for (const char *column : dutyColumns()) {
            const auto at
                = [&](int row) { return QStringLiteral("%1%2").arg(QLatin1String(column)).arg(row); };
            QVERIFY(!sheet.Range(at(31)).HasFormula());
            const double sum
                = sheet.Range(at(17)).Value().toDouble() + sheet.Range(at(30)).Value().toDouble();
            QCOMPARE(sheet.Range(at(31)).Value().toDouble(), sum);
            someDuty = someDuty || sum != 0;
        }
        QVERIFY(someDuty);
    }

    // Past the sheet's last row (17 here) the blocks go on onto copies of the sheet, shaded
    // where their rows went, and the grand total still holds both declarations' totals, which
    // now sum rows on several sheets.
    void blocksGoOnOntoContinuationSheets_data() { TestDatabase::addKindRows(); }
    void blocksGoOnOntoContinuationSheets()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        twoDeclarations(fx);
        setSheetRows(27);
        ScriptedDialogs dialogs;
        const Outcome outcome = ThanhLyE_BC::InBCTT79_18_19_E1_2(EBcFixture::dossier(3), 0, true);
        setSheetRows(0);
        QCOMPARE(outcome, Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(dialogs.openedDocuments().first(), 0, true);
        QVERIFY(book.Worksheets().Count() >= 2);
        QCOMPARE(book.Worksheets(2).Name(), book.Worksheets(1).Name() + QStringLiteral(" (2)"));
        // The sheet and row where column B or A first says `text`.
        const auto find = [&book](const QString &text, const char *column) -> std::pair<int, int> {
            for (int s = 1; s <= book.Worksheets().Count(); ++s) {
                WorkbookSheet &sheet = book.Worksheets(s);
                for (int r = 10; r <= 40; ++r) {
                    if (sheet.Range(QStringLiteral("%1%2").arg(QLatin1String(column)).arg(r)).Text()
                        == text) {
                        return {s, r};
                    }
                }
            }
            return {0, 0};
        };
        const auto first = find(QStringLiteral("TK 101"), "B");
        const auto second = find(QStringLiteral("TK 102"), "B");
        const auto grand = find(Tcvn3::toUnicode(QStringLiteral("T\u00e6ng:")), "A");
        QCOMPARE(first, std::make_pair(1, 17));
        QVERIFY(second.first > 1);
        QCOMPARE(grand.first, book.Worksheets().Count());
        QVERIFY(grand.second <= 17);
        WorkbookSheet &secondSheet = book.Worksheets(second.first);
        QCOMPARE(secondSheet.Range(QStringLiteral("AE%1").arg(second.second)).Interior().ColorIndex(), 15);
        QCOMPARE(secondSheet.Range(QStringLiteral("B4")).Text(),
                 book.Worksheets(1).Range(QStringLiteral("B4")).Text());
        bool someDuty = false;
        for (const char *column : dutyColumns()) {
            const auto at = [&](std::pair<int, int> place) {
                return book.Worksheets(place.first)
                    .Range(QStringLiteral("%1%2").arg(QLatin1String(column)).arg(place.second))
                    .Value()
                    .toDouble();
            };
            QCOMPARE(at(grand), at(first) + at(second));
            someDuty = someDuty || at(grand) != 0;
        }
        QVERIFY(someDuty);
    }

    void carriedNeed_data() { TestDatabase::addKindRows(); }
    // A line short of a use's need shows what it gave: the rest carried to the next declaration
    // is used, and its duty not collected, there.
    void carriedNeed()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        ::carriedNeed(fx);
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC::InBCTT79_18_19_E1_2(EBcFixture::dossier(3), 0, false), Outcome::Written);
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        WorkbookApplication app;
        WorkbookSheet &sheet = app.Workbooks().Open(dialogs.openedDocuments().first(), 0, true).Worksheets(1);
        QStringList figures;
        for (const char *cell : {"V11", "V12", "W12", "Z12", "V14", "V15", "Z15", "Z17"}) {
            figures << QStringLiteral("%1 %2")
                           .arg(QLatin1String(cell))
                           .arg(sheet.Range(QLatin1String(cell)).Value().toDouble(), 0, 'f', 0);
        }
        // 1.5 a unit at 20000, duty 10%: 3000 a unit.
        QCOMPARE(figures,
                 QStringList({QStringLiteral("V11 15"), QStringLiteral("V12 25"), QStringLiteral("W12 5"),
                              QStringLiteral("Z12 75000"), QStringLiteral("V14 5"), QStringLiteral("V15 5"),
                              QStringLiteral("Z15 15000"), QStringLiteral("Z17 90000")}));
    }

    void dutyFigures_data()
    {
        QTest::addColumn<double>("F");
        QTest::addColumn<double>("G");
        QTest::addColumn<double>("V");
        QTest::addColumn<double>("L");
        QTest::addColumn<double>("M");
        QTest::addColumn<double>("N");
        QTest::newRow("some left") << 120.0 << 100.0 << 40.0 << 2.25 << 20000.0 << 5.0;
        QTest::newRow("all used") << 45.0 << 40.0 << 40.0 << 1.5 << 20000.0 << 10.0;
        QTest::newRow("used past the stock") << 40.0 << 33.3 << 36.3 << 0.917869 << 23000.0 << 15.0;
        QTest::newRow("halves") << 3.0 << 5.0 << 4.0 << 0.5 << 1.0 << 100.0;
        QTest::newRow("half of a ten per cent") << 1.0 << 25.0 << 0.0 << 1.0 << 1.0 << 0.0;
        QTest::newRow("no duty figures") << 10.0 << 10.0 << 3.0 << 0.0 << 0.0 << 0.0;
    }
    // The program's figures of a raw-material total are what the sheet's formulas give.
    void dutyFigures()
    {
        QFETCH(double, F);
        QFETCH(double, G);
        QFETCH(double, V);
        QFETCH(double, L);
        QFETCH(double, M);
        QFETCH(double, N);
        const int r = 13;
        QHash<QString, QVariant> cells{{QStringLiteral("F"), F}, {QStringLiteral("G"), G},
                                       {QStringLiteral("V"), V}, {QStringLiteral("L"), L},
                                       {QStringLiteral("M"), M}, {QStringLiteral("N"), N}};
        for (const ColumnFormula &f : formulas(RowKind::MaterialTotal)) {
            if (QLatin1String(f.column) == QLatin1String("W")) {
                cells.insert(QStringLiteral("W"), formulaAt(f.formula, r, 10, 10));
            }
        }
        for (const ColumnFormula &f : dutyFormulas()) {
            cells.insert(QLatin1String(f.column), formulaAt(f.formula, r, 10, 10));
        }
        const DutyFigures figures = ThanhLyE_BC::Combined1819::dutyFigures(F, G, V, L, M, N);
        for (int i = 0; i < kDutyColumns; ++i) {
            const QString column = QLatin1String(dutyColumns()[i]);
            QVERIFY2(figures[i] == sheetValue(column, cells),
                     qPrintable(QStringLiteral("%1: %2 against %3")
                                    .arg(column)
                                    .arg(figures[i])
                                    .arg(sheetValue(column, cells))));
        }
    }

    void merges_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("merge");
        QTest::addColumn<int>("lastMerged"); // 0: nothing merged
        QTest::newRow("three rows 12-14") << 12 << 15 << true << 14;
        QTest::newRow("two rows") << 10 << 12 << true << 11;
        QTest::newRow("one row") << 10 << 11 << true << 0;
        QTest::newRow("not ticked") << 12 << 15 << false << 0;
    }
    // Each of the 23 columns on its own over the block's rows, never O to V nor the total.
    void merges()
    {
        QFETCH(int, first);
        QFETCH(int, total);
        QFETCH(bool, merge);
        QFETCH(int, lastMerged);
        const QList<Merge> merges = blockMerges(first, total, merge);
        if (lastMerged == 0) {
            QVERIFY(merges.isEmpty());
            return;
        }
        QStringList columns;
        for (const Merge &m : merges) {
            QCOMPARE(m.firstColumn, m.lastColumn);
            QCOMPARE(m.firstRow, first);
            QCOMPARE(m.lastRow, lastMerged);
            columns << columnLetters(m.firstColumn);
        }
        QCOMPARE(columns.join(QLatin1Char(' ')),
                 QStringLiteral("A B C D E F G H I J K L M N W X Y Z AA AB AC AD AE"));
    }

    // Two lines of one block (their dates differ), the first without exports: each keeps its
    // row and its own exports, and the total comes below them.
    void linesOfOneBlock()
    {
        Sources s;
        const auto line = [](const QDate &registered) {
            ImportLine l;
            l.MA_NPL = QStringLiteral("C1");
            l.SOTKN = 101;
            l.NGAY_DKN = registered;
            l.NGAY_THN = registered;
            l.NHAP = 10;
            l.line = QStringLiteral("C1 101 ") + registered.toString(Qt::ISODate);
            l.block = QStringLiteral("C1 101");
            l.declaration = QStringLiteral("101");
            return l;
        };
        s.lines = {line(ebcDay(2)), line(ebcDay(3))};
        ExportRow e;
        e.SOTKX = 901;
        e.typed = true;
        e.used = 4;
        e.TON = 6;
        s.exports.insert(s.lines.at(1).line, {e, e});
        const Sheet sheet = plan(s, true);
        QCOMPARE(sheet.plan.at(10, "C")->value.toDate(), ebcDay(2));
        QCOMPARE(sheet.plan.at(11, "C")->value.toDate(), ebcDay(3));
        QCOMPARE(sheet.plan.at(11, "P")->value.toInt(), 901);
        QCOMPARE(sheet.plan.at(12, "P")->value.toInt(), 901);
        QVERIFY(!sheet.plan.at(10, "P"));
        QCOMPARE(sheet.plan.at(13, "V")->value.toString(), QStringLiteral("=SUM(V10:V12)"));
        QCOMPARE(sheet.plan.at(14, "I")->value.toString(), QStringLiteral("=SUM(I10:I13)"));
        QCOMPARE(sheet.grandRow, 15);
    }

    void inspectedOfEachType_data() { TestDatabase::addKindRows(); }
    // Each block takes the first goods line of its own declaration's type, a batch of two types
    // alike: a line of the same number and raw material of another type, or of its type with a
    // trailing space, counts not even when it comes first.
    void inspectedOfEachType()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        fx.use(use("C1", 1, 101, ebcDay(2), 50, 901, 2, 40));
        QHash<QString, QVariant> r = use("C1", 2, 102, ebcDay(3), 60, 902, 2, 50);
        r.insert(QStringLiteral("MA_LHN"), QStringLiteral("NK79"));
        fx.use(r);
        declaration(fx, 1, 101, QStringLiteral("XT79"), QVariant());
        goodsLine(fx, 1, 101, "C1", subCode("C1"), 7, QStringLiteral("XT79"));
        declaration(fx, 2, 101, QStringLiteral("NT79 "), QVariant());
        goodsLine(fx, 2, 101, "C1", subCode("C1"), 8, QStringLiteral("NT79 "));
        declaration(fx, 3, 101, QStringLiteral("NT79"), QVariant());
        goodsLine(fx, 3, 101, "C1", subCode("C1"), 45);
        declaration(fx, 4, 102, QStringLiteral("NK79"), QVariant());
        goodsLine(fx, 4, 102, "C1", subCode("C1"), 55, QStringLiteral("NK79"));
        declaration(fx, 5, 102, QStringLiteral("NT79"), QVariant());
        goodsLine(fx, 5, 102, "C1", subCode("C1"), 66);
        const Sources s = Sources::read(EBcFixture::dossier(3));
        QStringList inspected;
        for (const ImportLine &line : s.lines) {
            inspected << line.SOTKN.toString() + QLatin1Char('=')
                             + (s.inspected.contains(line.block)
                                    ? QString::number(s.inspected.value(line.block))
                                    : QStringLiteral("none"));
        }
        QCOMPARE(inspected.join(QLatin1Char(' ')), QStringLiteral("101=45 102=55"));
    }

    void exportsOfOneNumber_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        // Each row "material STT identifier LUONG_SP", in the order they are written.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("K1");
        QTest::addColumn<QString>("C1");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: a tie within a line", qPrintable(name))
                << kind
                << QStringList{QStringLiteral("K1 2 20 7"), QStringLiteral("K1 2 10 3"),
                               QStringLiteral("K1 1 30 5"), QStringLiteral("C1 3 5 4")}
                << QStringLiteral("5 3 7") << QStringLiteral("4");
            QTest::addRow("%s: a tie across lines", qPrintable(name))
                << kind
                << QStringList{QStringLiteral("K1 2 20 7"), QStringLiteral("C1 2 15 4"),
                               QStringLiteral("K1 2 10 3"), QStringLiteral("C1 2 12 6")}
                << QStringLiteral("3 7") << QStringLiteral("6 4");
        }
    }
    // A line's exports come by STT and, within one STT, by their rows' identifiers, whatever
    // order the rows were written in.
    void exportsOfOneNumber()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QStringList, rows);
        QFETCH(QString, K1);
        QFETCH(QString, C1);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        for (const QString &row : std::as_const(rows)) {
            const QStringList f = row.split(QLatin1Char(' '));
            QHash<QString, QVariant> r
                = use(qPrintable(f.at(0)), f.at(1).toInt(), 101, ebcDay(2), 100, 901, f.at(3).toDouble(), 50);
            r.insert(QStringLiteral("ETLNPLSDID"), f.at(2).toInt());
            fx.use(r);
        }
        const Sources s = Sources::read(EBcFixture::dossier(3));
        QHash<QString, QString> sold;
        for (const ImportLine &line : s.lines) {
            QStringList figures;
            for (const ExportRow &e : s.exports.value(line.line)) {
                figures << QString::number(e.LUONG_SP.toDouble());
            }
            sold.insert(line.MA_NPL, figures.join(QLatin1Char(' ')));
        }
        QCOMPARE(sold.value(QStringLiteral("K1")), K1);
        QCOMPARE(sold.value(QStringLiteral("C1")), C1);
    }

    void groupedAsTheStatements_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("linesByStatement");
        QTest::addColumn<bool>("dutiesByStatement");
        // Each line "material number day quantity exports", in the sheet's order; empty where the
        // databases' own order decides.
        QTest::addColumn<QStringList>("lines");
        const QStringList settled{QStringLiteral("C1 102 - 5 906"),      QStringLiteral("C1 100 2 20 "),
                                  QStringLiteral("A'1 101 2 Null 908"),  QStringLiteral("B2 101 2 10 905"),
                                  QStringLiteral("C1 101 2 70 901,902"), QStringLiteral("K1 101 2 40 903"),
                                  QStringLiteral("K1 101 2 30 904"),     QStringLiteral("C1 101 3 15 907")};
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: settled by the rows", qPrintable(name))
                << kind << 0 << false << false << settled;
            QTest::addRow("%s: a Null number", qPrintable(name))
                << kind << 1 << true << false << QStringList();
            QTest::addRow("%s: two lines level", qPrintable(name))
                << kind << 2 << true << false << QStringList();
            QTest::addRow("%s: codes apart by a space", qPrintable(name))
                << kind << 3 << false << true << settled;
            QStringList morning = settled;
            morning.insert(7, QStringLiteral("C1 101 2 9 909"));
            QTest::addRow("%s: a day with its time", qPrintable(name))
                << kind << 4 << false << false << morning;
        }
    }
    // The lines and duties grouped from the rows are those the grouped statements give, in their
    // order, with their largest figures; what the rows cannot settle alike goes to the statements.
    void groupedAsTheStatements()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, variant);
        QFETCH(bool, linesByStatement);
        QFETCH(bool, dutiesByStatement);
        QFETCH(QStringList, lines);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        groupedRows(fx, variant);
        const Sources grouped = Sources::read(EBcFixture::dossier(3));
        const Sources byStatements = Sources::read(EBcFixture::dossier(3), true);
        QCOMPARE(grouped.linesByStatement, linesByStatement);
        QCOMPARE(grouped.dutiesByStatement, dutiesByStatement);
        QVERIFY(byStatements.linesByStatement && byStatements.dutiesByStatement);
        QCOMPARE(readRows(grouped), readRows(byStatements));
        if (!lines.isEmpty()) {
            QStringList shown;
            for (const ImportLine &l : grouped.lines) {
                QStringList sold;
                for (const ExportRow &e : grouped.exports.value(l.line)) {
                    sold << QString::number(e.SOTKX.toDouble());
                }
                shown << QStringList{l.MA_NPL, l.SOTKN.toString(),
                                     l.NGAY_DKN.isNull() ? QStringLiteral("-")
                                                         : QString::number(l.NGAY_DKN.toDate().day()),
                                     l.NHAP.isNull() ? QStringLiteral("Null") : l.NHAP.toString(),
                                     sold.join(QLatin1Char(','))}
                             .join(QLatin1Char(' '));
            }
            QCOMPARE(shown, lines);
        }
        // Two blocks on one key leave the statement's own pick, which its database makes.
        if (!dutiesByStatement) {
            QHash<QString, BlockDuty> byMaterial;
            for (const ImportLine &l : grouped.lines) {
                if (l.SOTKN.toInt() == 101 && grouped.duties.contains(l.block)) {
                    byMaterial.insert(l.MA_NPL, grouped.duties.value(l.block));
                }
            }
            QCOMPARE(byMaterial.size(), 2);
            const BlockDuty c1 = byMaterial.value(QStringLiteral("C1"));
            QCOMPARE(c1.DGIA_TT.toDouble(), 31000.0);
            QCOMPARE(c1.TYGIA_VND.toDouble(), 20000.0);
            QCOMPARE(c1.TS_XNK.toDouble(), 10.0);
            const BlockDuty k1 = byMaterial.value(QStringLiteral("K1"));
            QCOMPARE(k1.DGIA_TT.toDouble(), 12000.0);
            QCOMPARE(k1.TYGIA_VND.toDouble(), 22000.0);
            QVERIFY(k1.TS_XNK.isNull());
        }
    }

    void refused_data()
    {
        QTest::addColumn<bool>("zeroRate");
        QTest::newRow("no raw material") << false;
        QTest::newRow("a rate of 0") << true;
    }
    // Nothing for the batch: the notice and no workbook. A block whose rate is 0: the error
    // window and the half-written workbook closed, never shown.
    void refused()
    {
        QFETCH(bool, zeroRate);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        ScriptedDialogs dialogs;
        if (zeroRate) {
            fx.use(use("C1", 1, 101, ebcDay(2), 50, 901, 5, 40));
            duty(fx, "C1", 101, 30000, 0, 10);
            QString shown;
            expectErrorWindow(dialogs, &shown);
            QCOMPARE(ThanhLyE_BC::InBCTT79_18_19_E1_2(EBcFixture::dossier(3), 0, false), Outcome::Failed);
            QVERIFY(shown.contains(QStringLiteral("Module:ThanhLyE_BC\\Sub:InBCTT79_18_19_E1_2()\\")));
            QVERIFY(shown.contains(QStringLiteral("101/NT79")));
        } else {
            fx.use(use("C1", 1, 101, ebcDay(2), 50, 901, 5, 40), 4);
            dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"), MsgResult::Ok);
            QCOMPARE(ThanhLyE_BC::InBCTT79_18_19_E1_2(EBcFixture::dossier(3), 0, false), Outcome::Empty);
        }
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void smallYear_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("merge");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s with Merge", qPrintable(name)) << kind << QStringLiteral("1");
            QTest::addRow("%s without", qPrintable(name)) << kind << QStringLiteral("0");
        }
    }
    // After a second-engine run on the small year the dossier's hook writes the sheet, with a
    // part number above 0 too; merged blocks only with the box ticked.
    void smallYear()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, merge);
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
        installReports();
        const DossierHooks::Hook hook = DossierHooks::get(QStringLiteral("InBCTT79_18_19_E1_2"));
        QVERIFY(hook);
        const DossierKey batch = DossierCommands::currentDossier(lanTL);
        QVERIFY(hook(batch, {.part = 0, .merge = merge == QLatin1String("1")}));
        QVERIFY(hook(batch, {.part = 7, .merge = merge == QLatin1String("1")}));
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 2);
        const QString whole = ShownWorkbook::dump(dialogs.openedDocuments().at(0));
        QCOMPARE(ShownWorkbook::dump(dialogs.openedDocuments().at(1)), whole);
        QVERIFY(whole.contains(QStringLiteral("text \"TK ")));
        // W is merged only over a block's rows.
        QCOMPARE(whole.contains(QRegularExpression(QStringLiteral("merged W\\d+:W\\d+"))),
                 merge == QLatin1String("1"));
    }
};

PARV_TEST(EBc1819Test)
#include "tst_bc1819.moc"
