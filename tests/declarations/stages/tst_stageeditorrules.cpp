#include "Sandbox.h"
#include "TestRegistry.h"
#include "declarations/stages/StageEditorRules.h"

#include "platform/settings/RegPrg.h"
#include "platform/settings/Registry.h"

#include <QTest>

#include <memory>

using namespace StageEditorRules;

Q_DECLARE_METATYPE(StageEditorRules::Editor)
Q_DECLARE_METATYPE(StageEditorRules::StageTaxInput)
Q_DECLARE_METATYPE(StageEditorRules::StageTaxLine)
Q_DECLARE_METATYPE(StageEditorRules::StageHeaderValues)
Q_DECLARE_METATYPE(StageEditorRules::StageGoodsLine)
Q_DECLARE_METATYPE(StageEditorRules::StageGoodsResult::Outcome)

namespace {

const QVariant null;

StageTaxInput importInput(double rate, double total = 0, double costs = 0)
{
    StageTaxInput in;
    in.Key_XorN = QStringLiteral("N");
    in.TyGiaVND = rate;
    in.TongTGKB = total;
    in.PhiVTBH = costs;
    in.MaDVCurr = QStringLiteral("0100100001");
    return in;
}

StageTaxInput withFactors(StageTaxInput in, double HeSoCIF, qint16 useDN, double HeSoCIFDN, qint16 useI = 0)
{
    in.HeSoCIF = HeSoCIF;
    in.isUseHeSoCIFDN = useDN;
    in.HeSoCIFDN = HeSoCIFDN;
    in.isUseHeSoI = useI;
    return in;
}

StageTaxInput exportInput(double rate, double priceTimesQuantity, double costs)
{
    StageTaxInput in = importInput(rate, 12345, costs); // an export rebuilds TongTGKB
    in.Key_XorN = QStringLiteral("X");
    in.TongDGLuong = priceTimesQuantity;
    return in;
}

StageTaxInput twoDecimalEnterprise(StageTaxInput in)
{
    in.TaxRound2MaDV = in.MaDVCurr;
    return in;
}

/// The tax-after-inspection editor reads its rate, total and costs from the boxes.
StageTaxInput boxes(StageTaxInput in, const char *rate, const char *total, const char *freight = "",
                    const char *insurance = "")
{
    in.TyGiaVND = 0;
    in.TongTGKB = 0;
    in.PhiVTBH = 0;
    in.txtTYGIA_VND = QString::fromLatin1(rate);
    in.txtTongTGKB = QString::fromLatin1(total);
    in.txtPhiVC = QString::fromLatin1(freight);
    in.txtPhiBH = QString::fromLatin1(insurance);
    return in;
}

StageTaxLine taxLine(const QVariant &value, const QVariant &quantity, const QVariant &duty = null,
                     const QVariant &special = null, const QVariant &vat = null, const QVariant &other = null)
{
    StageTaxLine l;
    l.TRIGIA_KB = value;
    l.LUONG = quantity;
    l.TS_XNK = duty;
    l.TS_TTDB = special;
    l.TS_VAT = vat;
    l.TYLE_THUKHAC = other;
    return l;
}

StageTaxLine exportLine(const QVariant &price, const QVariant &quantity, const QVariant &value)
{
    StageTaxLine l = taxLine(value, quantity);
    l.DGIA_KB = price;
    return l;
}

/// The row's computation: the save's TinhThue.
constexpr int Save = -1;

/// The line's grid cells and where each stands in the stage table's line.
const QList<std::pair<GoodsField, QVariant StageTaxLine::*>> &previewFields()
{
    static const QList<std::pair<GoodsField, QVariant StageTaxLine::*>> fields{
        {GoodsField::LUONG, &StageTaxLine::LUONG},
        {GoodsField::DGIA_KB, &StageTaxLine::DGIA_KB},
        {GoodsField::TRIGIA_KB, &StageTaxLine::TRIGIA_KB},
        {GoodsField::TRIGIA_TT, &StageTaxLine::TRIGIA_TT},
        {GoodsField::TS_XNK, &StageTaxLine::TS_XNK},
        {GoodsField::Thue_XNK, &StageTaxLine::THUE_XNK},
        {GoodsField::TS_TTDB, &StageTaxLine::TS_TTDB},
        {GoodsField::THUE_TTDB, &StageTaxLine::THUE_TTDB},
        {GoodsField::TS_VAT, &StageTaxLine::TS_VAT},
        {GoodsField::THUE_VAT, &StageTaxLine::THUE_VAT},
        {GoodsField::TYLE_THUKHAC, &StageTaxLine::TYLE_THUKHAC},
        {GoodsField::TRIGIA_THUKHAC, &StageTaxLine::TRIGIA_THUKHAC},
    };
    return fields;
}

/// TinhLaiHang over each line as the grid holds it, with the rate as txtTYGIA_VND shows it.
QList<StageTaxLine> preview(const EditorKind &k, GoodsField edited, const StageTaxInput &in,
                            QList<StageTaxLine> lines)
{
    for (StageTaxLine &line : lines) {
        GridCells row;
        for (const auto &[field, member] : previewFields()) {
            row.insert(gridColumn(k, field), line.*member);
        }
        const GridCells written
            = TinhLaiHang(k, row, gridColumn(k, edited), QString::number(in.TyGiaVND, 'g', 15),
                          previewFactor(in.isUseHeSoCIFDN, in.HeSoCIFDN, in.HeSoCIF), in.PhiVTBH);
        for (const auto &[field, member] : previewFields()) {
            if (written.contains(gridColumn(k, field))) {
                line.*member = written.value(gridColumn(k, field));
            }
        }
    }
    return lines;
}

QString shown(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'g', 15);
}

/// TRIGIA_KB TRIGIA_TT TGKB_VND DGIA_TT THUE_XNK THUE_TTDB THUE_VAT TRIGIA_THUKHAC per line, ';' between.
QString dump(const QList<StageTaxLine> &lines)
{
    QStringList out;
    for (const StageTaxLine &l : lines) {
        out << QStringList{shown(l.TRIGIA_KB), shown(l.TRIGIA_TT), shown(l.TGKB_VND), shown(l.DGIA_TT),
                           shown(l.THUE_XNK),  shown(l.THUE_TTDB), shown(l.THUE_VAT), shown(l.TRIGIA_THUKHAC)}
                   .join(u' ');
    }
    return out.join(u';');
}

} // namespace

/// The editors' table and what it decides by itself: columns, location texts, precision, costs.
class StageEditorKindTest : public QObject
{
    Q_OBJECT

private slots:
    void table()
    {
        QCOMPARE(kinds().size(), 3);
        for (Editor e : {Editor::KiemHoa, Editor::TinhThue, Editor::XemTon}) {
            QCOMPARE(kind(e).editor, e);
        }
        QCOMPARE(kind(Editor::KiemHoa).table, QStringLiteral("DHANGMDKH"));
        QCOMPARE(kind(Editor::TinhThue).table, QStringLiteral("DHANGMDTH"));
        QCOMPARE(kind(Editor::XemTon).table, QStringLiteral("DHANGMDKH"));
        QCOMPARE(kind(Editor::KiemHoa).stage, QStringLiteral("K"));
        QCOMPARE(kind(Editor::TinhThue).stage, QStringLiteral("S"));
        QVERIFY(kind(Editor::XemTon).stage.isEmpty());
        QCOMPARE(errorLocation(kind(Editor::XemTon), QStringLiteral("Sub"), QStringLiteral("TinhThue")),
                 QStringLiteral("Class:clsXemTonForm\\Sub:TinhThue()\\"));
        QCOMPARE(errorLocation(kind(Editor::KiemHoa), QStringLiteral("Function"),
                               headerCheckMember(kind(Editor::KiemHoa))),
                 QStringLiteral("Class:clsKiemHoaForm\\Function:IsKiemHoaValid()\\"));
        QCOMPARE(headerCheckMember(kind(Editor::TinhThue)), QStringLiteral("IsTinhThueValid"));
    }

    void columns_data()
    {
        QTest::addColumn<Editor>("editor");
        QTest::addColumn<QList<int>>("expected"); // MA_NPL_SP .. TRIGIA_THUKHAC
        const QList<int> shared{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
        QTest::newRow("inspection") << Editor::KiemHoa << shared;
        QTest::newRow("tax after inspection") << Editor::TinhThue << shared;
        QTest::newRow("stock view: stock column at 6")
            << Editor::XemTon << QList<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    }
    void columns()
    {
        QFETCH(Editor, editor);
        QFETCH(QList<int>, expected);
        const EditorKind &k = kind(editor);
        for (int f = 0; f < expected.size(); ++f) {
            QCOMPARE(gridColumn(k, GoodsField(f)), expected.at(f));
            QCOMPARE(fieldAt(k, expected.at(f)), std::optional<GoodsField>(GoodsField(f)));
        }
        QVERIFY(!fieldAt(k, 0)); // row number
        QCOMPARE(fieldAt(k, 6).has_value(), editor != Editor::XemTon);
    }

    void precision_data()
    {
        QTest::addColumn<Editor>("editor");
        QTest::addColumn<QString>("enterprise");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("P");
        QTest::newRow("inspection, the enterprise") << Editor::KiemHoa << "0101"
                                                    << "0101" << 2;
        QTest::newRow("inspection, another") << Editor::KiemHoa << "0102"
                                             << "0101" << 0;
        QTest::newRow("inspection, exact text only") << Editor::KiemHoa << "0101"
                                                     << "0101 " << 0;
        QTest::newRow("empty setting matches none") << Editor::KiemHoa << ""
                                                    << "" << 0;
        QTest::newRow("tax after inspection ignores it") << Editor::TinhThue << "0101"
                                                         << "0101" << 0;
        QTest::newRow("stock view ignores it") << Editor::XemTon << "0101"
                                               << "0101" << 0;
    }
    void precision()
    {
        QFETCH(Editor, editor);
        QFETCH(QString, enterprise);
        QFETCH(QString, setting);
        QFETCH(int, P);
        QCOMPARE(amountPrecision(kind(editor), enterprise, setting), P);
    }

    void settingIsEmptyByDefault()
    {
        Sandbox sandbox;
        QCOMPARE(TaxRound2MaDV(), QString());
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"),
                        QStringLiteral("TaxRound2MaDV"), QStringLiteral("0101"));
        QCOMPARE(TaxRound2MaDV(), QStringLiteral("0101"));
    }

    void costs()
    {
        // The load adds each cost that is not Null; the stock view leaves PHI_KHAC out.
        QCOMPARE(loadedCosts(kind(Editor::KiemHoa), 10, null, 5), 15.0);
        QCOMPARE(loadedCosts(kind(Editor::XemTon), 10, 2, 5), 12.0);
        QCOMPARE(loadedCosts(kind(Editor::TinhThue), null, null, null), 0.0);
        // The tax-after-inspection boxes count only when they are numbers.
        QCOMPARE(boxCosts(QStringLiteral("30"), QStringLiteral("abc")), 30.0);
        QCOMPARE(boxCosts(QString(), QStringLiteral("2.5")), 2.5);
    }
};

/// TinhThue of the three editors and the in-grid preview: one table across editors, rules, rounding
/// and failures.
class StageTaxTest : public QObject
{
    Q_OBJECT

private slots:
    void computes_data()
    {
        QTest::addColumn<Editor>("editor");
        QTest::addColumn<int>("edited"); // Save: the save's TinhThue; else the field edited in the grid
        QTest::addColumn<StageTaxInput>("input");
        QTest::addColumn<QList<StageTaxLine>>("lines");
        QTest::addColumn<QString>("expected"); // see dump()
        QTest::addColumn<double>("TongTienThue");
        QTest::addColumn<double>("TongTGKB");
        QTest::addColumn<QString>("says"); // a failed run: part of its error, and the line
        QTest::addColumn<qsizetype>("failedLine");

        const auto one = [](const StageTaxLine &l) { return QList<StageTaxLine>{l}; };
        const StageTaxLine worked = taxLine(1000, 50, 5, 0, 10, 0);
        QTest::newRow("import, HeSoCIF (worked example)")
            << Editor::KiemHoa << Save << withFactors(importInput(21000, 1000), 1.02, 0, 1.05) << one(worked)
            << "1000 21420000 21000000 428400 1071000 0 2249100 0" << 3320100.0 << 1000.0 << ""
            << qsizetype(-1);
        QTest::newRow("import, the enterprise's factor replaces HeSoCIF")
            << Editor::KiemHoa << Save << withFactors(importInput(21000, 1000), 1.02, 1, 1.05) << one(worked)
            << "1000 22050000 21000000 441000 1102500 0 2315250 0" << 3417750.0 << 1000.0 << ""
            << qsizetype(-1);
        QTest::newRow("import, any non-zero switch picks the enterprise's factor")
            << Editor::XemTon << Save << withFactors(importInput(21000, 1000), 1.02, -1, 1.05) << one(worked)
            << "1000 22050000 21000000 441000 1102500 0 2315250 0" << 3417750.0 << 1000.0 << ""
            << qsizetype(-1);

        const QList<StageTaxLine> shared{taxLine(600, 1), taxLine(400, 1)};
        QTest::newRow("import with costs: shared, no factor (worked example)")
            << Editor::KiemHoa << Save << withFactors(importInput(20000, 1000, 50), 1.1, 1, 1.05, 0) << shared
            << "600 12600000 12000000 12600000 0 0 0 0;400 8400000 8000000 8400000 0 0 0 0" << 0.0 << 1000.0
            << "" << qsizetype(-1);
        QTest::newRow("import with costs, both switches 1: enterprise's factor")
            << Editor::KiemHoa << Save << withFactors(importInput(20000, 1000, 50), 1.1, 1, 1.05, 1) << shared
            << "600 13230000 12000000 13230000 0 0 0 0;400 8820000 8000000 8820000 0 0 0 0" << 0.0 << 1000.0
            << "" << qsizetype(-1);
        QTest::newRow("import with costs, a switch of -1 is not 1")
            << Editor::XemTon << Save << withFactors(importInput(20000, 1000, 50), 1.1, 1, 1.05, -1) << shared
            << "600 12600000 12000000 12600000 0 0 0 0;400 8400000 8000000 8400000 0 0 0 0" << 0.0 << 1000.0
            << "" << qsizetype(-1);
        QTest::newRow("import with costs, stock view: both switches 1")
            << Editor::XemTon << Save << withFactors(importInput(20000, 1000, 50), 1.1, 1, 1.05, 1) << shared
            << "600 13230000 12000000 13230000 0 0 0 0;400 8820000 8000000 8820000 0 0 0 0" << 0.0 << 1000.0
            << "" << qsizetype(-1);
        QTest::newRow("import with costs, tax after inspection: never a factor")
            << Editor::TinhThue << Save
            << boxes(withFactors(importInput(0), 1.1, 1, 1.05, 1), "20000", "1000", "30", "20") << shared
            << "600 12600000 12000000 12600000 0 0 0 0;400 8400000 8000000 8400000 0 0 0 0" << 0.0 << 1000.0
            << "" << qsizetype(-1);
        QTest::newRow("import with costs keeps 4 decimals")
            << Editor::KiemHoa << Save << importInput(1, 3, 1)
            << QList<StageTaxLine>{taxLine(1, 1), taxLine(2, 1)}
            << "1 1.3333 1 1.3333 0 0 0 0;2 2.6667 2 2.6667 0 0 0 0" << 0.0 << 3.0 << "" << qsizetype(-1);
        QTest::newRow("tax after inspection: costs only from numeric boxes")
            << Editor::TinhThue << Save << boxes(importInput(0), "1", "1000", "30", "abc") << shared
            << "600 618 600 618 0 0 0 0;400 412 400 412 0 0 0 0" << 0.0 << 1000.0 << "" << qsizetype(-1);

        QTest::newRow("export with costs: TRIGIA_KB replaced, TongTGKB rebuilt")
            << Editor::KiemHoa << Save << exportInput(10, 500, 50)
            << QList<StageTaxLine>{exportLine(2, 100, 999), exportLine(3, 100, null)}
            << "220 2200 2200 22 0 0 0 0;330 3300 3300 33 0 0 0 0" << 0.0 << 550.0 << "" << qsizetype(-1);
        QTest::newRow("export without costs: no factor, TongTGKB rebuilt")
            << Editor::KiemHoa << Save << withFactors(exportInput(10, 0, 0), 1.5, 1, 2)
            << one(exportLine(2, 100, 150)) << "150 1500 1500 15 0 0 0 0" << 0.0 << 150.0 << ""
            << qsizetype(-1);
        QTest::newRow("export, stock view: TGKB_VND keeps 4 decimals")
            << Editor::XemTon << Save << exportInput(10, 0, 0) << one(exportLine(null, 1, 123.456789))
            << "123.456789 1235 1234.5679 1235 0 0 0 0" << 0.0 << 123.456789 << "" << qsizetype(-1);
        QTest::newRow("export, tax after inspection, with costs from the boxes")
            << Editor::TinhThue << Save << boxes(exportInput(0, 500, 0), "10", "1", "50")
            << QList<StageTaxLine>{exportLine(2, 100, 1), exportLine(3, 100, 1)}
            << "220 2200 2200 22 0 0 0 0;330 3300 3300 33 0 0 0 0" << 0.0 << 550.0 << "" << qsizetype(-1);

        QTest::newRow("every tax: later bases hold the earlier amounts")
            << Editor::KiemHoa << Save << importInput(1, 1000) << one(taxLine(1000, 10, 10, 20, 10, 5))
            << "1000 1000 1000 100 100 220 132 50" << 502.0 << 1000.0 << "" << qsizetype(-1);
        QTest::newRow("zero, negative and missing rates count as 0")
            << Editor::KiemHoa << Save << importInput(1, 1000) << one(taxLine(1000, 10, -5, 0, 10, null))
            << "1000 1000 1000 100 0 0 100 0" << 100.0 << 1000.0 << "" << qsizetype(-1);
        QTest::newRow("a negative duty rate still leaves later bases right")
            << Editor::XemTon << Save << importInput(1, 1000) << one(taxLine(1000, 10, 10, -20, 10, -1))
            << "1000 1000 1000 100 100 0 110 0" << 210.0 << 1000.0 << "" << qsizetype(-1);

        QTest::newRow("two-decimal enterprise (worked example)")
            << Editor::KiemHoa << Save << twoDecimalEnterprise(importInput(3, 10.01))
            << one(taxLine(10.01, 1, 10)) << "10.01 30.03 30.03 30.03 3 0 0 0" << 3.0 << 10.01 << ""
            << qsizetype(-1);
        QTest::newRow("another enterprise: whole numbers (worked example)")
            << Editor::KiemHoa << Save << importInput(3, 10.01) << one(taxLine(10.01, 1, 10))
            << "10.01 30 30 30 3 0 0 0" << 3.0 << 10.01 << "" << qsizetype(-1);
        QTest::newRow("stock view never looks at the setting")
            << Editor::XemTon << Save << twoDecimalEnterprise(importInput(3, 10.01))
            << one(taxLine(10.01, 1, 10)) << "10.01 30 30.03 30 3 0 0 0" << 3.0 << 10.01 << ""
            << qsizetype(-1);
        QTest::newRow("tax after inspection: taxes to 4 decimals, values whole")
            << Editor::TinhThue << Save << twoDecimalEnterprise(boxes(importInput(0), "3", "10.01"))
            << one(taxLine(10.01, 1, 3.33)) << "10.01 30 30 30 0.999 0 0 0" << 0.999 << 10.01 << ""
            << qsizetype(-1);
        QTest::newRow("stock view: taxes whole")
            << Editor::XemTon << Save << importInput(1, 1000) << one(taxLine(1000, 1, 3.33))
            << "1000 1000 1000 1000 33 0 0 0" << 33.0 << 1000.0 << "" << qsizetype(-1);
        QTest::newRow("half away from zero")
            << Editor::KiemHoa << Save << importInput(1, 2.5) << one(taxLine(2.5, 1, 10))
            << "2.5 3 3 3 0 0 0 0" << 0.0 << 2.5 << "" << qsizetype(-1);
        QTest::newRow("missing quantity leaves DGIA_TT missing")
            << Editor::KiemHoa << Save << importInput(2, 10) << one(taxLine(10, null, 10))
            << "10 20 20 - 2 0 0 0" << 2.0 << 10.0 << "" << qsizetype(-1);
        // In-grid preview: every step to 4 decimals, the shown rate, costs only drop the factor.
        const StageTaxLine edited = [] {
            StageTaxLine l = taxLine(null, 10, 10, 0, 10, 0);
            l.DGIA_KB = 2.5;
            return l;
        }();
        const int price = int(GoodsField::DGIA_KB);
        QTest::newRow("preview: unit price edited (worked example)")
            << Editor::KiemHoa << price << withFactors(importInput(20000), 1.05, 0, 2) << one(edited)
            << "25 525000 - - 52500 0 57750 0" << 0.0 << 0.0 << "" << qsizetype(-1);
        QTest::newRow("preview: costs drop the factor (worked example)")
            << Editor::TinhThue << price << withFactors(importInput(20000, 0, 100000), 1.05, 0, 2)
            << one(edited) << "25 500000 - - 50000 0 55000 0" << 0.0 << 0.0 << "" << qsizetype(-1);
        QTest::newRow("preview: stock view, quantity edited")
            << Editor::XemTon << int(GoodsField::LUONG) << withFactors(importInput(20000), 1, 1, 1.05)
            << one(edited) << "25 525000 - - 52500 0 57750 0" << 0.0 << 0.0 << "" << qsizetype(-1);

        // Failed runs: the error and its line; the lines and totals stay as they came.
        const auto failing = [](const char *name, Editor editor, const StageTaxInput &input,
                                const QList<StageTaxLine> &lines, const char *says, qsizetype line) {
            QTest::newRow(name) << editor << Save << input << lines << dump(lines) << 0.0 << input.TongTGKB
                                << QString::fromUtf8(says) << line;
        };
        failing("zero divisor: import costs over a total of 0", Editor::KiemHoa, importInput(1, 0, 50),
                {taxLine(10, 1)}, "ph©n bæ", 0);
        failing("zero divisor: export costs over a total of 0", Editor::XemTon, exportInput(1, 0, 50),
                {exportLine(1, 1, 1)}, "ph©n bæ", 0);
        failing("zero divisor: quantity 0 on the second line", Editor::KiemHoa, importInput(1, 20),
                {taxLine(10, 1, 10), taxLine(10, 0, 10)}, "dßng hµng 2", 1);
        failing("missing value", Editor::TinhThue, boxes(importInput(0), "1", "10"), {taxLine(null, 1)},
                "trÞ gi¸ nguyªn tÖ", 0);
        failing("export costs, missing quantity", Editor::KiemHoa, exportInput(1, 10, 5),
                {exportLine(1, null, 1)}, "®¬n gi¸", 0);
        failing("rate box no number", Editor::TinhThue, boxes(importInput(0), "abc", "10"), {taxLine(10, 1)},
                "tû gi¸", -1);
        failing("total box no number", Editor::TinhThue, boxes(importInput(0), "1", ""), {taxLine(10, 1)},
                "tæng trÞ gi¸", -1);
        failing("beyond a double", Editor::KiemHoa, importInput(1e300, 1), {taxLine(1e300, 1)}, "qu¸ lín", 0);
    }
    void computes()
    {
        QFETCH(Editor, editor);
        QFETCH(int, edited);
        QFETCH(StageTaxInput, input);
        QFETCH(QList<StageTaxLine>, lines);
        QFETCH(QString, expected);
        QFETCH(double, TongTienThue);
        QFETCH(double, TongTGKB);
        QFETCH(QString, says);
        QFETCH(qsizetype, failedLine);
        if (edited != Save) {
            QCOMPARE(dump(preview(kind(editor), GoodsField(edited), input, lines)), expected);
            return;
        }
        const StageTaxResult result = TinhThue(kind(editor), input, lines);
        QCOMPARE(dump(result.lines), expected);
        QCOMPARE(result.TongTienThue, TongTienThue);
        QCOMPARE(result.TongTGKB, TongTGKB);
        if (!says.isEmpty()) {
            QVERIFY(!result.ok);
            QCOMPARE(result.failedLine, failedLine);
            QVERIFY2(result.error.contains(says), qPrintable(result.error));
            return;
        }
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY(result.computed);
        double taxable = 0;
        for (const StageTaxLine &l : result.lines) {
            taxable += l.TRIGIA_TT.toDouble();
        }
        QCOMPARE(result.TongTGTT, taxable);
    }

    void nothingWithoutLines()
    {
        StageTaxInput in = exportInput(10, 0, 0);
        in.txtTYGIA_VND = QStringLiteral("not a number");
        for (const EditorKind &k : kinds()) {
            const StageTaxResult result = TinhThue(k, in, {});
            QVERIFY(result.ok);
            QVERIFY(!result.computed);
            QCOMPARE(result.TongTGKB, 12345.0); // not cleared
            QCOMPARE(result.TongTienThue, 0.0);
        }
    }
};

/// TinhLaiHang: the in-grid preview of the edited line.
class StagePreviewTest : public QObject
{
    Q_OBJECT

    static GridCells row(const EditorKind &k, std::initializer_list<std::pair<GoodsField, QVariant>> cells)
    {
        GridCells r;
        for (const auto &[field, value] : cells) {
            r.insert(gridColumn(k, field), value);
        }
        return r;
    }

private slots:
    void recomputes_data()
    {
        QTest::addColumn<Editor>("editor");
        QTest::addColumn<int>("edited"); // GoodsField
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<double>("costs");
        QTest::addColumn<QString>("expected"); // written fields by name=value, in field order

        const int price = int(GoodsField::DGIA_KB);
        QTest::newRow("unit price emptied") << Editor::KiemHoa << price << QVariant(QString()) << 0.0
                                            << "TRIGIA_KB=0 TRIGIA_TT=0 Thue_XNK=0 THUE_TTDB=0 THUE_VAT=0 "
                                               "TRIGIA_THUKHAC=0";
        QTest::newRow("stock view, same fields in its own columns")
            << Editor::XemTon << int(GoodsField::LUONG) << QVariant(2.5) << 0.0
            << "TRIGIA_KB=25 TRIGIA_TT=525000 Thue_XNK=52500 THUE_TTDB=0 THUE_VAT=57750 TRIGIA_THUKHAC=0";
        QTest::newRow("duty rate: special tax kept")
            << Editor::KiemHoa << int(GoodsField::TS_XNK) << QVariant(2.5) << 0.0
            << "Thue_XNK=1000 THUE_VAT=1112.3";
        QTest::newRow("taxable typed by hand")
            << Editor::TinhThue << int(GoodsField::TRIGIA_TT) << QVariant(2.5) << 0.0
            << "Thue_XNK=1000 THUE_TTDB=0 THUE_VAT=1100 TRIGIA_THUKHAC=0";
        QTest::newRow("duty typed by hand")
            << Editor::KiemHoa << int(GoodsField::Thue_XNK) << QVariant(2.5) << 0.0 << "THUE_VAT=1089.3";
        QTest::newRow("other columns run nothing")
            << Editor::KiemHoa << int(GoodsField::TEN_HANG) << QVariant(2.5) << 0.0 << "";
    }
    void recomputes()
    {
        QFETCH(Editor, editor);
        QFETCH(int, edited);
        QFETCH(QVariant, price);
        QFETCH(double, costs);
        QFETCH(QString, expected);
        const EditorKind &k = kind(editor);
        // TRIGIA_TT 10000 and Thue_XNK 770 stand in the row before the edit.
        const GridCells before = row(k, {{GoodsField::LUONG, 10},
                                         {GoodsField::DGIA_KB, price},
                                         {GoodsField::TRIGIA_KB, 99},
                                         {GoodsField::TRIGIA_TT, 10000},
                                         {GoodsField::TS_XNK, 10},
                                         {GoodsField::Thue_XNK, 770},
                                         {GoodsField::TS_TTDB, 0},
                                         {GoodsField::THUE_TTDB, 123},
                                         {GoodsField::TS_VAT, 10},
                                         {GoodsField::TYLE_THUKHAC, QStringLiteral("x")}});
        const GridCells written = TinhLaiHang(k, before, gridColumn(k, GoodsField(edited)),
                                              QStringLiteral("20000"), previewFactor(0, 2, 1.05), costs);
        static const char *const names[]
            = {"MA_NPL_SP", "TEN_HANG",  "MA_HANGKB", "NUOC_XX",      "LUONG",         "MA_DVT",
               "DGIA_KB",   "TRIGIA_KB", "TRIGIA_TT", "TS_XNK",       "Thue_XNK",      "TS_TTDB",
               "THUE_TTDB", "TS_VAT",    "THUE_VAT",  "TYLE_THUKHAC", "TRIGIA_THUKHAC"};
        QStringList got;
        for (int f = 0; f <= int(GoodsField::TRIGIA_THUKHAC); ++f) {
            const int column = gridColumn(k, GoodsField(f));
            if (written.contains(column)) {
                got << QString::fromLatin1(names[f]) + u'=' + shown(written.value(column));
            }
        }
        QCOMPARE(got.join(u' '), expected);
        if (editor == Editor::XemTon) {
            QVERIFY(!written.contains(6)); // the stock column
        }
    }

    void roundsEachStepToFour()
    {
        const EditorKind &k = kind(Editor::KiemHoa);
        const GridCells before = row(k, {{GoodsField::LUONG, 3},
                                         {GoodsField::DGIA_KB, 0.123456},
                                         {GoodsField::TS_XNK, 10},
                                         {GoodsField::TS_VAT, -10}});
        const GridCells w
            = TinhLaiHang(k, before, gridColumn(k, GoodsField::LUONG), QStringLiteral("1"), 1, 0);
        QCOMPARE(w.value(gridColumn(k, GoodsField::TRIGIA_KB)).toDouble(), 0.3704);
        QCOMPARE(w.value(gridColumn(k, GoodsField::TRIGIA_TT)).toDouble(), 0.3704);
        QCOMPARE(w.value(gridColumn(k, GoodsField::Thue_XNK)).toDouble(), 0.037);
        // A negative rate is used as it stands in the preview.
        QCOMPARE(w.value(gridColumn(k, GoodsField::THUE_VAT)).toDouble(), -0.0407);
    }
};

/// The header checks of the three editors.
class StageHeaderChecksTest : public QObject
{
    Q_OBJECT

private slots:
    void checks_data()
    {
        QTest::addColumn<Editor>("editor");
        QTest::addColumn<StageHeaderValues>("values");
        QTest::addColumn<QString>("focus"); // empty: passes
        QTest::addColumn<QString>("says");

        const auto inspection = [](const QVariant &first, const QVariant &second = QVariant()) {
            StageHeaderValues v;
            v.txtNgayThucNhap = first;
            v.txtNGAY_THUC_XN = second;
            return v;
        };
        const auto tax = [](const QVariant &date, const char *fee, const char *insurance, const char *freight,
                            const char *document) {
            StageHeaderValues v;
            v.txtNgayTH = date;
            v.txtLePhiHQ = QString::fromLatin1(fee);
            v.txtPhiBH = QString::fromLatin1(insurance);
            v.txtPhiVC = QString::fromLatin1(freight);
            v.txtSoCT = QString::fromLatin1(document);
            return v;
        };
        const QDate day(2026, 5, 3);
        QTest::newRow("inspection passes, second date empty") << Editor::KiemHoa << inspection(day) << ""
                                                              << "";
        QTest::newRow("inspection, 1900 and 3000 pass")
            << Editor::KiemHoa << inspection(QStringLiteral("01/01/1900"), QStringLiteral("31/12/3000")) << ""
            << "";
        QTest::newRow("inspection, empty first date")
            << Editor::KiemHoa << inspection(QVariant()) << "txtNgayThucNhap"
            << "dd/mm/yyyy";
        QTest::newRow("inspection, first date 1899")
            << Editor::KiemHoa << inspection(QStringLiteral("31/12/1899")) << "txtNgayThucNhap"
            << "thùc N/X ph¶i";
        QTest::newRow("inspection, second date 3001")
            << Editor::KiemHoa << inspection(day, QStringLiteral("01/01/3001")) << "txtNGAY_THUC_XN"
            << "thùc X/N ph¶i";
        QTest::newRow("inspection, second box no date passes")
            << Editor::KiemHoa << inspection(day, QStringLiteral("abc")) << ""
            << "";
        QTest::newRow("stock view, no year test")
            << Editor::XemTon << inspection(QStringLiteral("01/01/1899")) << ""
            << "";
        QTest::newRow("stock view, no date")
            << Editor::XemTon << inspection(QStringLiteral("32/01/2026")) << "txtNgayThucNhap"
            << "ngµy thùc nhËp";
        QTest::newRow("tax passes with empty fees") << Editor::TinhThue << tax(day, "", "", "", "12") << ""
                                                    << "";
        QTest::newRow("tax, no date") << Editor::TinhThue << tax(QVariant(), "", "", "", "12") << "txtNgayTH"
                                      << "tÝnh thuÕ";
        QTest::newRow("tax, fee no number")
            << Editor::TinhThue << tax(day, "1a", "", "", "12") << "txtLePhiHQ"
            << "LÖ phÝ";
        QTest::newRow("tax, insurance of blanks")
            << Editor::TinhThue << tax(day, "1", " ", "", "12") << "txtPhiBH"
            << "b¶o hiÓm";
        QTest::newRow("tax, freight no number")
            << Editor::TinhThue << tax(day, "", "", "x", "12") << "txtPhiVC"
            << "vËn chuyÓn";
        QTest::newRow("tax, empty document number")
            << Editor::TinhThue << tax(day, "", "", "", "") << "txtSoCT"
            << "chøng tõ";
        QTest::newRow("tax, blank document number passes")
            << Editor::TinhThue << tax(QStringLiteral("01/01/1800"), "", "", "", " ") << ""
            << "";
    }
    void checks()
    {
        QFETCH(Editor, editor);
        QFETCH(StageHeaderValues, values);
        QFETCH(QString, focus);
        QFETCH(QString, says);
        const auto fault = checkHeader(kind(editor), values);
        if (focus.isEmpty()) {
            QVERIFY2(!fault, fault ? qPrintable(fault->message) : "");
            return;
        }
        QVERIFY(fault);
        QCOMPARE(fault->focus, focus);
        QVERIFY2(fault->message.contains(says), qPrintable(fault->message));
    }
};

/// IsValidHang of the three editors.
class StageGoodsChecksTest : public QObject
{
    Q_OBJECT

    static StageGoodsLine good(const QVariant &code = QStringLiteral("A1"), const QVariant &value = 10)
    {
        return {code,
                QStringLiteral("Hang"),
                QStringLiteral("5201"),
                QStringLiteral("VN"),
                2,
                QStringLiteral("KG"),
                3,
                value};
    }

private slots:
    void checks_data()
    {
        using O = StageGoodsResult::Outcome;
        QTest::addColumn<Editor>("editor");
        QTest::addColumn<QString>("XorN");
        QTest::addColumn<QString>("goodsKind");
        QTest::addColumn<QList<StageGoodsLine>>("lines");
        QTest::addColumn<O>("outcome");
        QTest::addColumn<QString>("says");
        QTest::addColumn<int>("split");
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<qint32>>("numbers");
        QTest::addColumn<double>("TongTGKB");
        QTest::addColumn<double>("TongDGLuong");

        const auto with = [](StageGoodsLine l, QVariant StageGoodsLine::*field, const QVariant &v) {
            l.*field = v;
            return l;
        };
        const QList<qint32> none;
        QTest::newRow("import passes, numbers and totals")
            << Editor::KiemHoa << "N"
            << "N" << QList<StageGoodsLine>{good(), good(null, 5)} << O::Passed << "" << -1 << -1
            << QList<qint32>{1, 2} << 15.0 << 0.0;
        QTest::newRow("export totals price times quantity")
            << Editor::XemTon << "X"
            << "N" << QList<StageGoodsLine>{good(), good()} << O::Passed << "" << -1 << -1
            << QList<qint32>{1, 2} << 20.0 << 12.0;
        QTest::newRow("no lines") << Editor::KiemHoa << "N"
                                  << "N" << QList<StageGoodsLine>{} << O::NoLines << "" << -1 << 1 << none
                                  << 0.0 << 0.0;
        QTest::newRow("unapproved material, shown as stored")
            << Editor::KiemHoa << "N"
            << "N" << QList<StageGoodsLine>{good(), good(QStringLiteral(" B2 "))} << O::Refused
            << "Nguyªn phô liÖu cã m·: B2  ch\u00ada" << 0 << 1 << QList<qint32>{1} << 10.0 << 0.0;
        QTest::newRow("unapproved product")
            << Editor::TinhThue << "X"
            << "S" << QList<StageGoodsLine>{good(QStringLiteral("B2"))} << O::Refused << "S¶n phÈm cã m·:B2"
            << 0 << 1 << none << 0.0 << 0.0;
        QTest::newRow("empty name") << Editor::KiemHoa << "N"
                                    << "N"
                                    << QList<StageGoodsLine>{with(good(), &StageGoodsLine::TEN_HANG,
                                                                  QString())}
                                    << O::Refused << "tªn hµng" << 0 << 2 << none << 0.0 << 0.0;
        QTest::newRow("blank name and null fields pass")
            << Editor::KiemHoa << "N"
            << "N"
            << QList<StageGoodsLine>{with(with(with(good(), &StageGoodsLine::TEN_HANG, QStringLiteral("  ")),
                                               &StageGoodsLine::MA_HANGKB, null),
                                          &StageGoodsLine::LUONG, null)}
            << O::Passed << "" << -1 << -1 << QList<qint32>{1} << 10.0 << 0.0;
        QTest::newRow("empty HS code")
            << Editor::KiemHoa << "N"
            << "N" << QList<StageGoodsLine>{with(good(), &StageGoodsLine::MA_HANGKB, QString())} << O::Refused
            << "m· HS" << 1 << 3 << none << 0.0 << 0.0;
        QTest::newRow("empty origin")
            << Editor::KiemHoa << "N"
            << "N" << QList<StageGoodsLine>{with(good(), &StageGoodsLine::NUOC_XX, QString())} << O::Refused
            << "xuÊt xø" << 1 << 4 << none << 0.0 << 0.0;
        QTest::newRow("quantity 0 on the third line")
            << Editor::KiemHoa << "N"
            << "N" << QList<StageGoodsLine>{good(), good(), with(good(), &StageGoodsLine::LUONG, 0)}
            << O::Refused << "Sè l\u00adîng" << 1 << 5 << QList<qint32>{1, 2} << 20.0 << 0.0;
        QTest::newRow("empty unit") << Editor::KiemHoa << "N"
                                    << "N"
                                    << QList<StageGoodsLine>{with(good(), &StageGoodsLine::MA_DVT, QString())}
                                    << O::Refused << "®¬n vÞ" << 1 << 6 << none << 0.0 << 0.0;
        QTest::newRow("stock view: empty unit in column 7")
            << Editor::XemTon << "N"
            << "N" << QList<StageGoodsLine>{with(good(), &StageGoodsLine::MA_DVT, QString())} << O::Refused
            << "®¬n vÞ" << 1 << 7 << none << 0.0 << 0.0;
        QTest::newRow("inspection: missing value saved as 0")
            << Editor::KiemHoa << "N"
            << "N" << QList<StageGoodsLine>{good(QStringLiteral("A1"), null), good()} << O::Passed << "" << -1
            << -1 << QList<qint32>{1, 2} << 10.0 << 0.0;
        QTest::newRow("inspection: value 0 passes")
            << Editor::KiemHoa << "N"
            << "N" << QList<StageGoodsLine>{good(QStringLiteral("A1"), 0)} << O::Passed << "" << -1 << -1
            << QList<qint32>{1} << 0.0 << 0.0;
        QTest::newRow("tax after inspection: value 0 refused in column 8")
            << Editor::TinhThue << "N"
            << "N" << QList<StageGoodsLine>{good(QStringLiteral("A1"), 0)} << O::Refused << "TrÞ gi¸ NT" << 1
            << 8 << none << 0.0 << 0.0;
        QTest::newRow("stock view: value 0 refused in column 9")
            << Editor::XemTon << "N"
            << "N" << QList<StageGoodsLine>{good(QStringLiteral("A1"), -1)} << O::Refused << "TrÞ gi¸ NT" << 1
            << 9 << none << 0.0 << 0.0;
        QTest::newRow("tax after inspection: missing value fails the sum")
            << Editor::TinhThue << "N"
            << "N" << QList<StageGoodsLine>{good(), good(QStringLiteral("A1"), null)} << O::Failed
            << "dßng hµng 2" << -1 << -1 << QList<qint32>{1} << 10.0 << 0.0;
        QTest::newRow("export: missing unit price fails the sum")
            << Editor::KiemHoa << "X"
            << "N" << QList<StageGoodsLine>{with(good(), &StageGoodsLine::DGIA_KB, null)} << O::Failed
            << "®¬n gi¸" << -1 << -1 << none << 0.0 << 0.0;
    }
    void checks()
    {
        using O = StageGoodsResult::Outcome;
        QFETCH(Editor, editor);
        QFETCH(QString, XorN);
        QFETCH(QString, goodsKind);
        QFETCH(QList<StageGoodsLine>, lines);
        QFETCH(O, outcome);
        QFETCH(QString, says);
        QFETCH(int, split);
        QFETCH(int, column);
        QFETCH(QList<qint32>, numbers);
        QFETCH(double, TongTGKB);
        QFETCH(double, TongDGLuong);

        QStringList asked;
        StageGoodsInput in{XorN, goodsKind, lines, [&asked](const QString &code) {
                               asked << code;
                               return code == QLatin1String("A1");
                           }};
        const StageGoodsResult result = checkGoods(kind(editor), in);
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(result.STTHANG, numbers);
        QCOMPARE(result.TongTGKB, TongTGKB);
        QCOMPARE(result.TongDGLuong, TongDGLuong);
        QVERIFY(!asked.contains(QString())); // lines without a code are not looked up
        for (const QString &code : asked) {
            QCOMPARE(code, code.trimmed());
        }
        if (outcome == O::Failed) {
            QVERIFY2(result.error.contains(says), qPrintable(result.error));
            QVERIFY(!result.fault);
        } else if (outcome == O::Refused || outcome == O::NoLines) {
            QVERIFY(result.fault);
            QVERIFY2(result.fault->message.contains(says), qPrintable(result.fault->message));
            QCOMPARE(result.fault->split, split);
            QCOMPARE(result.fault->column, column);
            if (outcome == O::Refused) {
                QCOMPARE(result.fault->line, qsizetype(numbers.size()));
            }
        }
        const bool toBox = outcome == O::Passed && editor == Editor::TinhThue;
        QCOMPARE(result.boxTongTGKB.has_value(), toBox);
    }

    void noLinesQuestionHasThreeLines()
    {
        QCOMPARE(noLinesQuestion().split(u'\r').size(), 3);
        QVERIFY(!noLinesQuestion().contains(u'\n'));
    }

    void missingValueIsZeroedInInspection()
    {
        const StageGoodsResult result
            = checkGoods(kind(Editor::KiemHoa),
                         {QStringLiteral("N"), QStringLiteral("N"), {good(null), good(null, null)}, {}});
        QCOMPARE(result.zeroedValues, QList<qsizetype>{1});
    }

    void totalGoesToTheTaxBox()
    {
        const StageGoodsResult result
            = checkGoods(kind(Editor::TinhThue),
                         {QStringLiteral("N"), QStringLiteral("N"), {good(null, 0.1), good(null, 0.2)}, {}});
        QCOMPARE(result.boxTongTGKB, std::optional<QString>(QStringLiteral("0.3")));
    }

    void numbersPast32767()
    {
        QList<StageGoodsLine> lines(40000, good(null, 1));
        const StageGoodsResult result
            = checkGoods(kind(Editor::XemTon), {QStringLiteral("N"), QStringLiteral("N"), lines, {}});
        QVERIFY(result.passed());
        QCOMPARE(result.STTHANG.last(), 40000);
        QCOMPARE(result.TongTGKB, 40000.0);
    }

    void gridDataError()
    {
        QVERIFY(!gridDataErrorMessage(5));
        QCOMPARE(gridDataErrorMessage(6), std::optional<QString>(QStringLiteral("Ph¶i nhËp sè vµo cét nµy")));
    }
};

PARV_TEST(StageEditorKindTest)
PARV_TEST(StageTaxTest)
PARV_TEST(StagePreviewTest)
PARV_TEST(StageHeaderChecksTest)
PARV_TEST(StageGoodsChecksTest)
#include "tst_stageeditorrules.moc"
