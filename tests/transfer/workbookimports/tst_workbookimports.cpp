#include "../../catalogues/tst_goodsfixture.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "catalogues/frmNPLNhapKhau.h"
#include "catalogues/frmSPXuatKhau.h"
#include "platform/data/Recordset.h"
#include "platform/settings/RegPrg.h"
#include "platform/text/Tcvn3.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "transfer/workbookimports/CatalogueImports.h"
#include "transfer/workbookimports/DeclarationGoodsImports.h"
#include "transfer/workbookimports/Install.h"
#include "transfer/workbookimports/frmThongSoImportInv.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString done = QStringLiteral("§· nhËp xong");
const QString failed = QStringLiteral("Kh\u00abng nhËp ®\u00adîc");

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

/// A workbook of rows from row 1 in "Sheet1" (an invalid value leaves the cell empty).
QString writeBook(const QString &file, const QList<QVariantList> &rows)
{
    WorkbookApplication application;
    Workbook &workbook = application.Workbooks().Add();
    WorkbookSheet &sheet = workbook.Worksheets(1);
    sheet.setName(QStringLiteral("Sheet1"));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c].isValid()) {
                sheet.Cells(r + 1, c + 1).setValue(rows[r][c]);
            }
        }
    }
    workbook.SaveAs(file);
    workbook.Close();
    return file;
}

void setBoxes(ColumnImportWindow *w, const QString &file, const QString &firstRow, const QStringList &columns,
              bool unicode = false)
{
    w->txtFileName()->setText(file);
    VnText::setText(w->txtTenSheet(), QStringLiteral("Sheet1"));
    VnText::setText(w->txtHangDau(), firstRow);
    for (int i = 0; i < columns.size(); ++i) {
        VnText::setText(w->columnBox(i), columns[i]);
    }
    w->chkUnicode()->setChecked(unicode);
}

} // namespace

/// The layout settings window: 31 values of section "INV", stored only by its button.
class LayoutSettingsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void loadsAndStoresTheThirtyOneValues()
    {
        Sandbox sandbox;
        installTransferWorkbookImports();
        const QStringList names = frmThongSoImportInv::valueNames();
        QCOMPARE(names.size(), 31);
        QCOMPARE(names.first(), QStringLiteral("NPLN_SN"));
        QCOMPARE(names.at(9), QStringLiteral("SPXTK_SL"));
        QCOMPARE(names.at(24), QStringLiteral("DM_SN"));
        QCOMPARE(names.at(26), QStringLiteral("DM_MA_NPL"));
        QCOMPARE(names.last(), QStringLiteral("DM_GhiChu"));
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("INV"), QStringLiteral("SPXPL_TG"),
                        QStringLiteral("H"));

        auto *w = qobject_cast<frmThongSoImportInv *>(
            WindowCatalog::create(QStringLiteral("frmThongSoImportInv")));
        QVERIFY(w);
        w->showForm();
        QCOMPARE(w->boxes().size(), 31);
        QCOMPARE(VnText::text(w->box(QStringLiteral("txtSPXPLTriGia"))), QStringLiteral("H"));
        QCOMPARE(VnText::text(w->box(QStringLiteral("txtNPLNSheetName"))), QString());
        QVERIFY(w->box(QStringLiteral("txtSPXTKSoLuong")));
        QVERIFY(w->box(QStringLiteral("txtDM_TuCU")));

        // Closing stores nothing.
        VnText::setText(w->box(QStringLiteral("txtNPLNSheetName")), QStringLiteral("Lost"));
        w->close();
        QCOMPARE(GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("INV"), QStringLiteral("NPLN_SN")),
                 QString());

        w->showForm();
        for (int i = 0; i < w->boxes().size(); ++i) {
            VnText::setText(w->boxes()[i], QStringLiteral("v%1").arg(i));
        }
        VnText::setText(w->box(QStringLiteral("txtSPXPLTriGia")), QString());
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("§· thiÕt lËp xong"), MsgResult::Ok);
        w->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(w->isVisible());
        for (int i = 0; i < names.size(); ++i) {
            const QString expected
                = names[i] == QLatin1String("SPXPL_TG") ? QString() : QStringLiteral("v%1").arg(i);
            QCOMPARE(GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("INV"), names[i],
                                    QStringLiteral("?")),
                     names[i] == QLatin1String("SPXPL_TG") ? QStringLiteral("?") : expected);
        }
        w->close();
    }
};

/// The catalogue windows' imports on a workbook, into the unsaved grid of the catalogue.
class CatalogueImportTest : public QObject
{
    Q_OBJECT

private slots:
    // The code and HS letter rule, the unit looked up by name (a Unicode name converted), the
    // name clean-up with the Unicode flag, the English name, rates that are empty or numbers.
    void rowsIntoTheGrid_data() { addGoodsKindRows(); }
    void rowsIntoTheGrid()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, raw);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        installTransferWorkbookImports();
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *catalogue = GoodsFixture::open(raw ? GoodsCatalogue::rawMaterialCatalogue()
                                                                 : GoodsCatalogue::productCatalogue());
        QVERIFY(catalogue);
        RecordsetPtr items = catalogue->controller().items();
        const int before = items->recordCount();
        // Code, name, HS, unit, duty, VAT, other, English name.
        const QString file = writeBook(
            fx.path(QStringLiteral("catalogue.xlsx")),
            {{S("Ma"), S("Ten"), S("HS"), S("DVT"), S("NK"), S("VAT"), S("Khac"), S("Anh")},
             {S("A1"), S("V\u1ea2I B\u00d4NG"), S("5208"), S("C\u00e1i"), 5.0, S("10"), QVariant(),
              S("Cotton")},
             {S("A2"), S(" Ch\u1ec9 "), S("5401"), S("Kil\u00f4gam"), QVariant(), 10.0, 2.0, QVariant()},
             {S("A3"), S("   "), S("x"), S("Mét")}});
        ColumnImportWindow *w = raw ? static_cast<ColumnImportWindow *>(Forms::instance<frmNPLFromEXcel>())
                                    : Forms::instance<frmSPFromEXcel>();
        dialogs.expectModal(
            [&](QWidget *) {
                QStringList columns{S("A"), S("B"), S("C"), S("D"), S("E"), S("F"), S("G")};
                if (raw) {
                    columns << S("H");
                }
                setBoxes(w, file, QStringLiteral("2"), columns, true);
                dialogs.expectMessage(done, MsgResult::Ok);
                w->cmdGhi()->click();
                return 0;
            },
            raw ? QStringLiteral("frmNPLFromEXcel") : QStringLiteral("frmSPFromEXcel"));
        GoodsHooks::of(raw).openWorkbookImport();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!w->isVisible());
        QCOMPARE(items->recordCount(), before + 2);

        const GoodsCatalogue &c = catalogue->controller().catalogue();
        items->moveLast();
        items->movePrevious();
        QCOMPARE(items->value(c.codeField).toString(), QStringLiteral("A1"));
        // Capital on the first letter only, then TCVN3.
        QCOMPARE(items->value(c.nameField).toString(), Tcvn3::fromUnicode(S("V\u1ea2i b\u00f4ng")));
        QCOMPARE(items->value(QStringLiteral("Ma_HS")).toString(), QStringLiteral("5208"));
        // A unit name in Unicode is the stored TCVN3 one.
        QCOMPARE(items->value(QStringLiteral("Ma_DVT")).toString(), QStringLiteral("CAI"));
        QCOMPARE(items->value(QStringLiteral("TS")).toDouble(), 5.0);
        QCOMPARE(items->value(QStringLiteral("VAT")).toDouble(), 10.0);
        QCOMPARE(items->value(QStringLiteral("ThuKhac")).toDouble(), 0.0);
        if (raw) {
            QCOMPARE(items->value(c.englishField).toString(), QStringLiteral("Cotton"));
        }
        items->moveNext();
        QCOMPARE(items->value(c.nameField).toString(), Tcvn3::fromUnicode(S(" ch\u1ec9 ")));
        QCOMPARE(items->value(QStringLiteral("Ma_DVT")).toString(), QStringLiteral("KG"));
        QCOMPARE(items->value(QStringLiteral("TS")).toDouble(), 0.0);
        QCOMPARE(items->value(QStringLiteral("ThuKhac")).toDouble(), 2.0);
    }

    // The name clean-up runs only with the Unicode flag and for an enterprise not exempt; a code
    // box "x" gives the code "X".
    void nameCleanup_data()
    {
        QTest::addColumn<bool>("unicode");
        QTest::addColumn<QString>("exemptCodes");
        QTest::addColumn<QString>("codeBox");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        const QString typed = S("TH\u00c9P T\u1ea4M");
        QTest::newRow("Unicode, not exempt")
            << true << QString() << S("A") << S("c1") << Tcvn3::fromUnicode(S("Th\u00e9p t\u1ea5m"));
        QTest::newRow("Unicode, exempt")
            << true << S("0100, DN9") << S("A") << S("c1") << Tcvn3::fromUnicode(typed);
        QTest::newRow("not Unicode") << false << QString() << S("A") << S("c1") << typed;
        QTest::newRow("code box x") << false << S("DN9") << S("x") << S("X") << typed;
    }
    void nameCleanup()
    {
        QFETCH(bool, unicode);
        QFETCH(QString, exemptCodes);
        QFETCH(QString, codeBox);
        QFETCH(QString, code);
        QFETCH(QString, name);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        installTransferWorkbookImports();
        Global::state().Key_MADN = QStringLiteral("DN9");
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("INV"),
                        QStringLiteral("NameCleanupExemptCodes"), exemptCodes);
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *catalogue = GoodsFixture::open(GoodsCatalogue::rawMaterialCatalogue());
        RecordsetPtr items = catalogue->controller().items();
        const QString file = writeBook(fx.path(QStringLiteral("names.xlsx")),
                                       {{S("Ma")}, {S("c1"), S("TH\u00c9P T\u1ea4M"), S("7208"), S("none")}});
        frmNPLFromEXcel *w = Forms::instance<frmNPLFromEXcel>();
        w->showForm();
        setBoxes(w, file, QStringLiteral("2"), {codeBox, S("B"), S("C"), S("D")}, unicode);
        dialogs.expectMessage(done, MsgResult::Ok);
        w->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        items->moveLast();
        const GoodsCatalogue &c = catalogue->controller().catalogue();
        QCOMPARE(items->value(c.codeField).toString(), code);
        QCOMPARE(items->value(c.nameField).toString(), name);
        // A unit that no unit has: an empty code, no message.
        QCOMPARE(items->value(QStringLiteral("Ma_DVT")).toString(), QString());
        QCOMPARE(items->value(c.englishField).toString(), QString());
    }

    // An empty file box stops silently after storing the layout; a rate cell of letters fails
    // with both boxes, the rows above it kept and the window left open.
    void emptyFileAndFailure_data() { TestDatabase::addKindRows(); }
    void emptyFileAndFailure()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        installTransferWorkbookImports();
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *catalogue = GoodsFixture::open(GoodsCatalogue::rawMaterialCatalogue());
        RecordsetPtr items = catalogue->controller().items();
        const int before = items->recordCount();
        frmNPLFromEXcel *w = Forms::instance<frmNPLFromEXcel>();
        w->showForm();
        setBoxes(w, QString(), QStringLiteral("2"), {S("A"), S("B"), S("C"), S("D"), S("E")});
        w->cmdGhi()->click();
        QCOMPARE(dialogs.shown().size(), 0);
        QCOMPARE(
            GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("INV"), QStringLiteral("NPLList_TXNK")),
            QStringLiteral("E"));
        QCOMPARE(GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("INV"),
                                QStringLiteral("NPLList_IsNunicode")),
                 QStringLiteral("No"));

        const QString file = writeBook(fx.path(QStringLiteral("bad.xlsx")),
                                       {{S("Ma")},
                                        {S("B1"), S("Name 1"), S("1"), S("x"), 1.0},
                                        {S("B2"), S("Name 2"), S("1"), S("x"), S("abc")},
                                        {S("B3"), S("Name 3"), S("1"), S("x"), 3.0}});
        w->txtFileName()->setText(file);
        dialogs.expectMessage(failed, MsgResult::Ok).expectMessage(QStringLiteral("E3"), MsgResult::Ok);
        w->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shown().last().title, QString());
        QCOMPARE(items->recordCount(), before + 1);
        QVERIFY(w->isVisible());
        QVERIFY(w->cmdGhi()->isEnabled());

        // Stopped after its first row, the import says so, not that the workbook is wrong, and
        // keeps the rows it had handed over, as after a failure.
        const QString good
            = writeBook(fx.path(QStringLiteral("good.xlsx")), {{S("Ma")},
                                                               {S("C1"), S("Name 1"), S("1"), S("x"), 1.0},
                                                               {S("C2"), S("Name 2"), S("1"), S("x"), 2.0}});
        w->txtFileName()->setText(good);
        dialogs.stopProgressAfter(1, QStringLiteral("dlgImportProgress"));
        dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 d\u00f5ng; 1 d\u00dfng"), MsgResult::Ok);
        w->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(items->recordCount(), before + 2);
        QVERIFY(w->isVisible());
        QVERIFY(w->cmdGhi()->isEnabled());
        w->close();
    }
};

/// The goods-line imports of the declaration windows, on receivers that record the lines.
class DeclarationGoodsImportTest : public QObject
{
    Q_OBJECT

private slots:
    // A country code stays, a country name (in TCVN3 or Unicode) becomes its code, anything else
    // none; the import declaration's total grows by the lines it took, refused lines aside.
    void countriesAndTotal_data() { TestDatabase::addKindRows(); }
    void countriesAndTotal()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Sandbox fx(db);
        QVERIFY(fx.exec(QStringLiteral("DELETE FROM SNUOC WHERE MA_NUOC IN ('VN', 'JP')")));
        QVERIFY(
            fx.exec(QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC) VALUES ('VN', ?), ('JP', 'Japan')"),
                    {Tcvn3::fromUnicode(S("Vi\u1ec7t Nam"))}));
        DeclarationGoodsReceivers &receivers = DeclarationGoodsReceivers::instance();
        const DeclarationGoodsReceivers kept = receivers;
        QList<WorkbookMaterialLine> lines;
        double total = 100;
        receivers.importMaterial = [&](const WorkbookMaterialLine &line) {
            lines << line;
            return line.code != QLatin1String("REFUSED");
        };
        receivers.importTotal = [&] { return total; };
        receivers.setImportTotal = [&](double value) { total = value; };
        const auto restore = qScopeGuard([&] { receivers = kept; });

        // Code, country, quantity, price, value, duty, excise, VAT, other.
        const QString file = writeBook(fx.path(QStringLiteral("lines.xlsx")),
                                       {{S("Ma")},
                                        {S(" N1 "), S("JP"), 2.0, 3.0, 6.0, 5.0, S("x"), 10.0, QVariant()},
                                        {S("N2"), S("Japan"), 1.0, 1.0, 1.5},
                                        {S("N3"), S("Vi\u1ec7t Nam"), 1.0, 1.0, 2.25},
                                        {S("N4"), Tcvn3::fromUnicode(S("Vi\u1ec7t Nam")), 1.0, 1.0, 0.25},
                                        {S("REFUSED"), S("Nowhere"), 1.0, 1.0, 1000.0},
                                        {S("N5"), QVariant(), 1.0, 1.0, 1.0}});
        frmNPLTKFromEXcel *w = Forms::instance<frmNPLTKFromEXcel>();
        w->Key_From = QStringLiteral("TKN");
        ScriptedDialogs dialogs;
        w->showForm();
        setBoxes(w, file, QStringLiteral("2"),
                 {S("A"), S("B"), S("C"), S("D"), S("E"), S("F"), S("G"), S("H"), S("I")});
        dialogs.expectMessage(done, MsgResult::Ok);
        w->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!w->cmdGhi()->isEnabled());
        QVERIFY(w->isVisible());
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0].code, QStringLiteral(" N1 "));
        const QStringList countries{S("JP"), S("JP"), S("VN"), S("VN"), QString(), QString()};
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(lines[i].country, countries[i]);
        }
        QCOMPARE(lines[0].quantity, 2.0);
        QCOMPARE(lines[0].unitPrice, 3.0);
        QCOMPARE(lines[0].value, 6.0);
        QCOMPARE(lines[0].dutyRate, 5.0);
        QCOMPARE(lines[0].exciseRate, 0.0);
        QCOMPARE(lines[0].vatRate, 10.0);
        QCOMPARE(lines[0].otherRate, 0.0);
        // 100 before, and the values of the lines taken.
        QCOMPARE(total, 100 + 6 + 1.5 + 2.25 + 0.25 + 1.0);
        w->close();

        // A failing value cell stops the run: the total stays.
        const QString bad = writeBook(
            fx.path(QStringLiteral("bad.xlsx")),
            {{S("Ma")}, {S("N1"), QVariant(), 1.0, 1.0, 5.0}, {S("N2"), QVariant(), 1.0, 1.0, S("abc")}});
        w->showForm();
        QVERIFY(w->cmdGhi()->isEnabled());
        w->txtFileName()->setText(bad);
        total = 7;
        dialogs.expectMessage(failed, MsgResult::Ok).expectMessage(QString(), MsgResult::Ok);
        w->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(total, 7.0);
        QVERIFY(w->cmdGhi()->isEnabled());
        w->close();
    }

    // The checks before a run, in order, each with its message; the layout is stored all the same.
    void checksBeforeTheRun()
    {
        Sandbox sandbox;
        frmSPTKFromEXcel *w = Forms::instance<frmSPTKFromEXcel>();
        ScriptedDialogs dialogs;
        w->showForm();
        setBoxes(w, QString(), QString(), {S("A"), S("B")});
        VnText::setText(w->txtTenSheet(), QString());
        dialogs.expectMessage(QStringLiteral("B¹n ph¶i chän file EXCEL"), MsgResult::Ok);
        w->cmdGhi()->click();
        w->txtFileName()->setText(QStringLiteral("x.xlsx"));
        dialogs.expectMessage(QStringLiteral("B¹n ph¶i nhËp tªn sheet"), MsgResult::Ok);
        w->cmdGhi()->click();
        VnText::setText(w->txtTenSheet(), QStringLiteral(" "));
        dialogs.expectMessage(QStringLiteral("B¹n ph¶i nhËp hµng ®Çu"), MsgResult::Ok);
        w->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(
            GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("INV"), QStringLiteral("SPTKXList_SL")),
            QStringLiteral("B"));
        QCOMPARE(
            GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("INV"), QStringLiteral("SPTKXList_SN")),
            QStringLiteral(" "));
        // Closing otherwise than by its button keeps nothing new.
        VnText::setText(w->columnBox(1), QStringLiteral("Q"));
        w->close();
        w->showForm();
        QCOMPARE(VnText::text(w->columnBox(1)), QStringLiteral("B"));
        VnText::setText(w->columnBox(1), QStringLiteral("Q"));
        w->cmDDong()->click();
        QCOMPARE(
            GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("INV"), QStringLiteral("SPTKXList_SL")),
            QStringLiteral("Q"));
    }
};

PARV_TEST(LayoutSettingsWindowTest)
PARV_TEST(CatalogueImportTest)
PARV_TEST(DeclarationGoodsImportTest)
#include "tst_workbookimports.moc"
