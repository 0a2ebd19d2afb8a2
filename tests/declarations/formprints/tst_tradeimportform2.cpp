#include "../tst_declarationfixture.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "common/core/ErrorText.h"
#include "common/core/GlobalState.h"
#include "declarations/formprints/TradeImportForm.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "tst_formfailures.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QDate kToday(2026, 3, 5);

/// A declaration with its other charge, and goods lines whose invoice values round to a known sum.
class OtherChargesFixture : public DeclarationSandbox
{
public:
    explicit OtherChargesFixture(TestDatabase &db)
        : DeclarationSandbox(db)
    {
        // The type's short name and the office's department, which the header looks up.
        m_named = exec(QStringLiteral("UPDATE SLHINHMD SET Ten_VT = ?"), {QStringLiteral("Nh\u00cbp KD")})
                  && exec(QStringLiteral("DELETE FROM SCUCHQ"))
                  && exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('Q1', ?)"),
                          {QStringLiteral("C\u00f4c H\u00b6i quan 1")});
    }
    bool named() const { return ready() && m_named; }

    qint32 declaration(const QVariant &charge, const QVariant &chargeName,
                       const QString &number = QStringLiteral("123"))
    {
        return insertDeclaration(
            {QStringLiteral("MA_DV"),    QStringLiteral("MA_HQ"),    QStringLiteral("MA_LH"),
             QStringLiteral("NAMDK"),    QStringLiteral("SOTK"),     QStringLiteral("_XorN"),
             QStringLiteral("NGAY_DK"),  QStringLiteral("SoHSTK"),   QStringLiteral("_TEN_DV_L1"),
             QStringLiteral("DV_DT"),    QStringLiteral("NUOC_XK"),  QStringLiteral("MA_CK"),
             QStringLiteral("MA_NT"),    QStringLiteral("MA_GH"),    QStringLiteral("_SoTN"),
             QStringLiteral("Phi_BH"),   QStringLiteral("Phi_VC"),   QStringLiteral("SO_KIEN"),
             QStringLiteral("TR_LUONG"), QStringLiteral("PHI_KHAC"), QStringLiteral("TEN_PHI_KHAC")},
            {QStringLiteral("DN1"),
             QStringLiteral("HQ1"),
             QStringLiteral("NKD01"),
             2026,
             number,
             QStringLiteral("N"),
             QDate(2026, 3, 2),
             QStringLiteral("007"),
             QStringLiteral("Cong ty 1\r\nHa Noi"),
             QStringLiteral("Partner Co\r\nTokyo"),
             QStringLiteral("JP"),
             QStringLiteral("C01"),
             QStringLiteral("USD"),
             QStringLiteral("CIF"),
             55,
             10.0,
             20.0,
             5,
             100.0,
             charge,
             chargeName});
    }

    /// n lines (k = 1..n) whose invoice values round to 250 each: 250.004 and 249.996 in turn.
    bool lines(qint32 key, int n, const QVariant &value = {}, const QVariant &duty = {})
    {
        for (int k = 1; k <= n; ++k) {
            const bool vat = k % 2 == 1;
            if (!exec(QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, TEN_HANG, MA_HANGKB, "
                                     "NUOC_XX, LUONG, MA_DVT, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, "
                                     "THUE_XNK, TS_VAT, THUE_VAT, TS_TTDB, THUE_TTDB) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {key, QStringLiteral("L%1").arg(k), QStringLiteral("V\u00b6i %1").arg(k),
                       QStringLiteral("01012100"), QString::fromLatin1(k % 2 ? "JP" : "CN"), double(k),
                       QStringLiteral("KG"), 2.5,
                       value.isValid() ? value : QVariant(k % 2 ? 250.004 : 249.996), 5000.0 * k, 5.0,
                       duty.isValid() ? duty : QVariant(250.3 * k), vat ? 10.0 : 0.0, vat ? 525.5 * k : 0.0,
                       0.0, 0.0})) {
                return false;
            }
        }
        return true;
    }

private:
    bool m_named = false;
};

using FormFailures::templateFile;

// The setting of the other-charges row and of the alternative template, as a print reads them.
void setSettings(const QString &otherCharges, const QString &template32)
{
    Global::state().glsDungPhiKhac = otherCharges;
    SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"),
                    QStringLiteral("Key_MADNTemplate32"), template32);
}

} // namespace

/// The trade import form's second variant: the choice of template and cells, the other charges
/// in the invoice total, the form as golden workbooks on its template and on its twin's, and
/// how a failed print is told.
class TradeImportForm2Test : public QObject
{
    Q_OBJECT

private slots:
    void init() { TradeImportForm::fixedToday() = kToday; }
    void cleanup()
    {
        TradeImportForm::fixedToday() = QDate();
        Global::state().glsDungPhiKhac.clear();
    }

    void variant_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("template32");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("row");
        QTest::addColumn<QString>("invoice");
        QTest::newRow("never saved") << ""
                                     << ""
                                     << "configTKKDNExcel.xls" << false << "AC27";
        QTest::newRow("No") << "No"
                            << ""
                            << "configTKKDNExcel.xls" << false << "AC27";
        QTest::newRow("yes in small letters") << "yes"
                                              << ""
                                              << "configTKKDNExcel.xls" << false << "AC27";
        QTest::newRow("YES") << "YES"
                             << ""
                             << "configTKKDNExcel.xls" << false << "AC27";
        QTest::newRow("Yes") << "Yes"
                             << ""
                             << "configTKKDNExcel1.xls" << true << "AC28";
        QTest::newRow("Yes, another enterprise's alternative") << "Yes"
                                                               << "DN2"
                                                               << "configTKKDNExcel1.xls" << true << "AC28";
        QTest::newRow("Yes, this enterprise's alternative") << "Yes"
                                                            << "DN1"
                                                            << "configTKKDNExcel32.xls" << true << "AC27";
        QTest::newRow("No, this enterprise's alternative") << "No"
                                                           << "DN1"
                                                           << "configTKKDNExcel32.xls" << false << "AC27";
    }
    void variant()
    {
        QFETCH(QString, setting);
        QFETCH(QString, template32);
        QFETCH(QString, name);
        QFETCH(bool, row);
        QFETCH(QString, invoice);
        const TradeImportForm::Variant v
            = TradeImportForm::secondVariant(setting, template32, QStringLiteral("DN1"));
        QCOMPARE(v.templateName, name);
        QCOMPARE(v.otherChargesRow, row);
        QCOMPARE(v.invoiceCell, invoice);
        QCOMPARE(v.fileNumberAtC1, invoice == QLatin1String("AC28"));
        QVERIFY(v.addsOtherCharges);
        QCOMPARE(v.location, QStringLiteral("Class:clsToKhaiNhapForm\\Sub:InTKNKKDasExcel_1()\\"));
    }

    void forms_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("mode"); // other: "Yes"; default, 32: the twin's templates
        QTest::addColumn<int>("lines");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const char *mode : {"other", "default", "32"}) {
                for (const int n : {0, 3, 4, 9, 10, 19}) {
                    QTest::newRow(qPrintable(
                        QStringLiteral("%1 %2 %3 lines").arg(kindName, QLatin1String(mode)).arg(n)))
                        << kind << QString::fromLatin1(mode) << n;
                }
            }
        }
    }
    void forms()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, mode);
        QFETCH(int, lines);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        OtherChargesFixture fx(db);
        QVERIFY(fx.named());
        // "32" asks for the row too: the alternative template still gets it.
        setSettings(mode == QLatin1String("default") ? QStringLiteral("No") : QStringLiteral("Yes"),
                    mode == QLatin1String("32") ? QStringLiteral("DN1") : QString());
        // Another declaration's lines and charge stay out.
        const qint32 other = fx.declaration(99.0, QStringLiteral("Kh\u00b8c"), QStringLiteral("122"));
        QVERIFY(other > 0 && fx.lines(other, 2));
        const qint32 key = fx.declaration(150.0, QStringLiteral("Ph\u00dd l\u00adu kho"));
        QVERIFY(key > other && fx.lines(key, lines));

        ScriptedDialogs dialogs;
        QVERIFY(TradeImportForm::printSecond(key));
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        const QString file = mode == QLatin1String("other") ? QStringLiteral("configTKKDNExcel1.xlsx")
                             : mode == QLatin1String("32")  ? QStringLiteral("configTKKDNExcel32.xlsx")
                                                            : QStringLiteral("configTKKDNExcel.xlsx");
        QCOMPARE(QFileInfo(path).fileName(), file);

        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(path, 0, true);
        WorkbookSheet &main = book.Worksheets(1);
        const double invoice = 250.0 * lines + 150.0;
        const QString invoiceCell
            = mode == QLatin1String("other") ? QStringLiteral("AC28") : QStringLiteral("AC27");
        QCOMPARE(main.Range(invoiceCell).Value().toDouble(), invoice);
        const bool row = mode != QLatin1String("default");
        QCOMPARE(main.Range(QStringLiteral("AE27")).Value().toDouble(), row ? 150.0 : 0.0);
        QCOMPARE(main.Range(QStringLiteral("B28")).Text().startsWith(QStringLiteral(" I=10")), row);
        QCOMPARE(main.Range(QStringLiteral("B27")).Text().startsWith(QStringLiteral("Chung bill/L\u1ec7nh")),
                 row);
        // The file number where the template has its box; the twin's title stays.
        const bool own = mode == QLatin1String("other");
        QCOMPARE(main.Range(own ? QStringLiteral("C1") : QStringLiteral("AE47")).Text(),
                 QStringLiteral("007"));
        QCOMPARE(main.Range(QStringLiteral("A1")).Text(),
                 own ? QStringLiteral("S\u1ed1 HS:")
                     : QStringLiteral("T\u1edc KHAI H\u00c0NG HO\u00c1 NH\u1eacP KH\u1ea8U"));
        const int sheets = TradeImportForm::annexSheets(lines);
        QCOMPARE(book.Worksheets(QStringLiteral("Sheet3")).Visible(), int(xl::SheetHidden));
        if (sheets > 0) {
            WorkbookSheet &last = book.Worksheets(1 + sheets);
            QCOMPARE(last.Range(QStringLiteral("M17")).Value().toDouble(), invoice);
            QCOMPARE(last.Range(QStringLiteral("B17")).Text(),
                     main.Range(row ? QStringLiteral("B28") : QStringLiteral("B27")).Text());
        }
        const QString golden
            = QStringLiteral("declarations/formprints/trade1-%1-%2.txt").arg(mode).arg(lines);
        const QString dump = ShownWorkbook::dump(path);
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    void otherCharges_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QVariant>("charge");
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QVariant>("value"); // each line's invoice value; none: 250.004 and 249.996
        QTest::addColumn<QVariant>("duty");
        QTest::addColumn<QString>("invoice");               // AC28 as shown
        QTest::addColumn<QString>("amount");                // AE27 as shown
        QTest::addColumn<QString>("duties");                // I35 as shown
        const QVariant null(QMetaType::fromType<double>()); // a null column
        const QVariant none;                                // the fixture's own value
        const struct
        {
            const char *name;
            QVariant charge, chargeName;
            int lines;
            QVariant value, duty;
            const char *invoice, *amount, *duties;
        } cases[] = {
            {"charge added", 150.0, QStringLiteral("Ph\u00dd"), 4, none, 0.0, "1150", "150", "0 VND"},
            {"charge unrounded", 12.345, null, 4, none, 0.0, "1012.345", "12.345", "0 VND"},
            {"no charge", null, null, 4, none, 0.0, "1000", "", "0 VND"},
            {"line rounded", null, null, 1, 1234.567, 1234.6, "1234.57", "", "1235 VND"},
            {"halves away from zero", null, null, 2, 0.005, 10.5, "0.02", "", "22 VND"},
            {"null amounts count as nothing", 5.0, null, 2, null, null, "5", "5", "0 VND"},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &c : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.name)))
                    << kind << c.charge << c.chargeName << c.lines << c.value << c.duty
                    << QString::fromLatin1(c.invoice) << QString::fromLatin1(c.amount)
                    << QString::fromLatin1(c.duties);
            }
        }
    }
    void otherCharges()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QVariant, charge);
        QFETCH(QVariant, name);
        QFETCH(int, lines);
        QFETCH(QVariant, value);
        QFETCH(QVariant, duty);
        QFETCH(QString, invoice);
        QFETCH(QString, amount);
        QFETCH(QString, duties);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        OtherChargesFixture fx(db);
        QVERIFY(fx.named());
        setSettings(QStringLiteral("Yes"), QString());
        const qint32 key = fx.declaration(charge, name);
        QVERIFY(key > 0 && fx.lines(key, lines, value, duty));
        ScriptedDialogs dialogs;
        QVERIFY(TradeImportForm::printSecond(key));
        QCOMPARE(dialogs.messages(), QStringList());
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(dialogs.openedDocuments().constFirst(), 0, true);
        WorkbookSheet &main = book.Worksheets(1);
        QCOMPARE(main.Range(QStringLiteral("AC28")).Text(), invoice);
        QCOMPARE(main.Range(QStringLiteral("AE27")).Text(), amount);
        QCOMPARE(main.Range(QStringLiteral("Z27")).Text(),
                 name.isNull() ? QString() : Tcvn3::toUnicode(name.toString()));
        QCOMPARE(main.Range(QStringLiteral("I35")).Text(), duties);
        // The file number keeps its zeros in the template's text cell.
        QCOMPARE(main.Range(QStringLiteral("C1")).Text(), QStringLiteral("007"));
        if (lines > TradeImportForm::firstSheetLines) {
            QCOMPARE(book.Worksheets(QStringLiteral("PL1")).Range(QStringLiteral("M17")).Text(), invoice);
        }
    }

    void memberOfTheController_data() { TestDatabase::addKindRows(); }
    void memberOfTheController()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        OtherChargesFixture fx(db);
        QVERIFY(fx.named());
        QVERIFY(ImportDeclarationLinks::has(QStringLiteral("InTKNKKDasExcel_1")));
        setSettings(QStringLiteral("Yes"), QString());
        const qint32 key = fx.declaration(150.0, QStringLiteral("Ph\u00dd"));
        QVERIFY(key > 0 && fx.lines(key, 4));
        ScriptedDialogs dialogs;
        clsToKhaiNhapForm form;
        form.key_ToKhaiID = key;
        form.InTKNKKDasExcel_1();
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        QCOMPARE(QFileInfo(dialogs.openedDocuments().constFirst()).fileName(),
                 QStringLiteral("configTKKDNExcel1.xlsx"));
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(dialogs.openedDocuments().constFirst(), 0, true);
        QCOMPARE(book.Worksheets(1).Range(QStringLiteral("AC28")).Text(), QStringLiteral("1150"));
        QCOMPARE(book.Worksheets(2).Range(QStringLiteral("M2")).Value().toInt(), key);
    }

    void failures_data()
    {
        FormFailures::addRows(FormFailures::commonCases(QStringLiteral("configTKKDNExcel1.xls"))
                              << FormFailures::Case{"no layout sheet", QString(), MsgStyle::Critical});
    }
    void failures()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, failure);
        QFETCH(QString, message);
        QFETCH(int, style);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        OtherChargesFixture fx(db);
        QVERIFY(fx.named());
        setSettings(QStringLiteral("Yes"), QString());
        const qint32 key = fx.declaration(150.0, QStringLiteral("Ph\u00dd"));
        QVERIFY(key > 0 && fx.lines(key, 4));
        FormFailures::tryPrint(
            failure, message, style, key, templateFile(TradeImportForm::otherChargesTemplate),
            QStringLiteral("configTKKDNExcel1.xlsx"),
            [](qint32 k) { return TradeImportForm::printSecond(k); },
            QStringLiteral("Sub:InTKNKKDasExcel_1()"));
    }
};

PARV_TEST(TradeImportForm2Test)

#include "tst_tradeimportform2.moc"
