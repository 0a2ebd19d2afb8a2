#include "../tst_declarationfixture.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "common/core/constants.h"
#include "declarations/officialforms/FormTexts.h"
#include "declarations/officialforms/OfficialFormFrame.h"
#include "declarations/officialforms/clsInTKTQDT50_KD.h"
#include "declarations/officialforms/clsInTKTQDT60_KTX.h"
#include "platform/core/Error.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookDump.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

using OfficialFormFrame::Form;

// What the probe saw as a print left its workbook.
struct Leaving
{
    bool seen = false;
    bool events = false, screenUpdating = false, alerts = false, statusBar = false;
    int calculation = 0;
    QList<bool> pageBreaks;
    QString dump;
};

class ProbeScope
{
public:
    explicit ProbeScope(Leaving &leaving)
    {
        m_previous = OfficialFormFrame::setProbe(
            [&leaving](const WorkbookApplication &excel, const QList<WorkbookSheet *> &sheets) {
                leaving.seen = true;
                leaving.events = excel.EnableEvents();
                leaving.screenUpdating = excel.ScreenUpdating();
                leaving.alerts = excel.DisplayAlerts();
                leaving.statusBar = excel.DisplayStatusBar();
                leaving.calculation = excel.Calculation();
                for (const WorkbookSheet *sheet : sheets) {
                    leaving.pageBreaks << sheet->DisplayPageBreaks();
                }
                if (!sheets.isEmpty()) {
                    leaving.dump = WorkbookDump::text(sheets.constFirst()->Parent());
                }
            });
    }
    ~ProbeScope() { OfficialFormFrame::setProbe(std::move(m_previous)); }

private:
    OfficialFormFrame::Probe m_previous;
};

class FrameFixture : public DeclarationSandbox
{
public:
    using DeclarationSandbox::DeclarationSandbox;

    qint32 declaration(const QVariant &sotk = 4711, const QVariant &thongTu = QVariant())
    {
        if (!exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, THONG_TU) "
                                 "VALUES ('DN1', 'HQ1', 'NSX01', 2026, ?, 'N', ?)"),
                  {sotk, thongTu})) {
            return 0;
        }
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }
};

Form formNamed(const QString &name)
{
    if (name == QLatin1String("ToKhaiHQ4N")) {
        return OfficialFormFrame::layoutFiftyImport();
    }
    if (name == QLatin1String("ToKhaiHQ4X")) {
        return OfficialFormFrame::layoutFiftyExport();
    }
    if (name == QLatin1String("ToKhaiHQ5N_KTX")) {
        return OfficialFormFrame::layoutSixtyImport();
    }
    return OfficialFormFrame::layoutSixtyExport();
}

QString tempts(const QString &name)
{
    return QDir(AppPaths::folder(AppPaths::Folder::Tempts)).filePath(name);
}

QString templatePath(const QString &name)
{
    return QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(name);
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    file.write(content);
    return true;
}

// A fill that writes a text reading as a formula and a boxed code on the first sheet.
bool trivialFill(OfficialFormFrame::Print &print)
{
    print.put(QStringLiteral("B6"), QStringLiteral("=SUM(1)"));
    OfficialFormFrame::fillBox(print.sheet(1), QStringLiteral("G"), 16, QStringLiteral(" 0100 "));
    return true;
}

const QString noDeclaration
    = QStringLiteral("B\u00b9n ch\u00ada ch\u00e4n T\u00ea khai xin h\u00b7y ch\u00e4n l\u00b9i");

} // namespace

/// The frame of the layout-50 and layout-60 prints: the completion saved in the copy, the
/// failures with the switches set back, the boxed codes and the declaration's key.
class OfficialFormFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void rowKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("key"); // -1: none
        QTest::newRow("digits") << QStringLiteral("4711") << qint64(4711);
        QTest::newRow("leading zeros") << QStringLiteral("007") << qint64(7);
        QTest::newRow("beyond 32 bits") << QStringLiteral("4294967296") << qint64(4294967296LL);
        QTest::newRow("empty") << QString() << qint64(-1);
        QTest::newRow("blank before") << QStringLiteral(" 12") << qint64(-1);
        QTest::newRow("sign") << QStringLiteral("-1") << qint64(-1);
        QTest::newRow("decimal") << QStringLiteral("1.0") << qint64(-1);
        QTest::newRow("statement") << QStringLiteral("1 OR 1=1") << qint64(-1);
        QTest::newRow("too long") << QStringLiteral("99999999999999999999") << qint64(-1);
    }
    void rowKey()
    {
        QFETCH(QString, text);
        QFETCH(qint64, key);
        const std::optional<qint64> row = OfficialFormFrame::rowKey(text);
        QCOMPARE(row.value_or(-1), key);
    }

    void fillMDN_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("written");
        QTest::newRow("ten digits") << QStringLiteral("0100101234")
                                    << QStringLiteral("0  1  0  0  1  0  1  2  3  4  ");
        QTest::newRow("blanks around") << QStringLiteral("  AB C ") << QStringLiteral("A  B     C  ");
        QTest::newRow("one digit keeps its blanks") << QStringLiteral("7") << QStringLiteral("7  ");
        QTest::newRow("reads as a formula") << QStringLiteral("=1") << QStringLiteral("=  1  ");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("all blank") << QStringLiteral("   ") << QString();
    }
    void fillMDN()
    {
        QFETCH(QString, code);
        QFETCH(QString, written);
        QCOMPARE(OfficialFormFrame::boxed(code), written);
        const Sandbox sandbox({.templates = true});
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(templatePath(QStringLiteral("ToKhaiHQ5N_KTX.xlsx")), 0, true);
        // On the sheet given, not on the active one; the old content goes.
        book.Worksheets(1).Activate();
        book.Worksheets(2).Range(QStringLiteral("G16")).setValue(QStringLiteral("old"));
        book.Worksheets(2).Range(QStringLiteral("G12")).setValue(QStringLiteral("old"));
        clsInTKTQDT60_KTX sixty;
        sixty.FillMDN(QStringLiteral("G"), 16, code, book.Worksheets(2));
        clsInTKTQDT50_KD fifty;
        fifty.FillMDN(QStringLiteral("G"), 12, code, book.Worksheets(2));
        for (const QString &cell : {QStringLiteral("G16"), QStringLiteral("G12")}) {
            const WorkbookRange box = book.Worksheets(2).Range(cell);
            QCOMPARE(box.Value().toString(), written);
            QCOMPARE(box.HasFormula(), false);
            QCOMPARE(box.Value().isNull(), written.isEmpty());
        }
        QVERIFY(book.Worksheets(1).Range(QStringLiteral("G16")).Value().isNull());
    }

    // Every print ends alike: the switches on, calculation automatic, page breaks and page-break
    // preview as the form's completion leaves them, sheet 3 hidden, sheet 1 in front with A1
    // selected, saved and shown.
    void completion_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("member"); // the class's print, with its empty filling
        QTest::addColumn<QList<bool>>("pageBreaks");
        QTest::addColumn<QList<int>>("views");
        const QList<bool> three{true, true, true};
        const QList<int> fiftyViews{xl::PageBreakPreview, xl::PageBreakPreview, xl::PageBreakPreview};
        const QList<int> sixtyViews{xl::PageBreakPreview, xl::NormalView, xl::NormalView, xl::NormalView,
                                    xl::NormalView};
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (bool member : {false, true}) {
                const QString how = member ? QStringLiteral(" print") : QStringLiteral(" trivial fill");
                if (!member) // its print fills the form now: LayoutFiftyImportTest
                    QTest::newRow(qPrintable(kindName + QStringLiteral(" ToKhaiHQ4N") + how))
                        << kind << QStringLiteral("ToKhaiHQ4N") << member << three << fiftyViews;
                QTest::newRow(qPrintable(kindName + QStringLiteral(" ToKhaiHQ4X") + how))
                    << kind << QStringLiteral("ToKhaiHQ4X") << member << three << fiftyViews;
                if (!member) // its print fills the form now: LayoutSixtyImportTest
                    QTest::newRow(qPrintable(kindName + QStringLiteral(" ToKhaiHQ5N_KTX") + how))
                        << kind << QStringLiteral("ToKhaiHQ5N_KTX") << member
                        << QList<bool>{true, true, true, false, false} << sixtyViews;
                QTest::newRow(qPrintable(kindName + QStringLiteral(" ToKhaiHQ5X_KTX") + how))
                    << kind << QStringLiteral("ToKhaiHQ5X_KTX") << member
                    << QList<bool>{true, true, true, true, true} << sixtyViews;
            }
        }
    }
    void completion()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, form);
        QFETCH(bool, member);
        QFETCH(QList<bool>, pageBreaks);
        QFETCH(QList<int>, views);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FrameFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration();
        QVERIFY(key > 0);
        // An old copy of the same declaration, closed, is replaced.
        QVERIFY(QDir().mkpath(AppPaths::folder(AppPaths::Folder::Tempts)));
        const QString copy = tempts(form + QStringLiteral("_4711.xlsx"));
        QVERIFY(writeFile(copy, "old copy"));

        Leaving leaving;
        const ProbeScope probe(leaving);
        ScriptedDialogs dialogs;
        if (!member) {
            QVERIFY(OfficialFormFrame::print(formNamed(form), QString::number(key), trivialFill));
        } else if (form.startsWith(QLatin1String("ToKhaiHQ4"))) {
            clsInTKTQDT50_KD print;
            print.key_ToKhaiID = QString::number(key);
            print.KEY_CHUONG_TRINH = QStringLiteral("SXXK");
            form.endsWith(QLatin1Char('N')) ? print.InTKNKKDasExcel50() : print.InTKXKKDasExcel50();
        } else {
            clsInTKTQDT60_KTX print;
            print.key_ToKhaiID = QString::number(key);
            print.KEY_CHUONG_TRINH = QStringLiteral("SXXK");
            form.contains(QLatin1String("5N")) ? print.InTKNKKDasExcel60() : print.InTKXKKDasExcel60();
        }
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(dialogs.openedDocuments(), QStringList{copy});
        QVERIFY(!QApplication::overrideCursor());

        QVERIFY(leaving.seen);
        QVERIFY(leaving.events && leaving.screenUpdating && leaving.alerts && leaving.statusBar);
        QCOMPARE(leaving.calculation, xl::CalculationAutomatic);
        QCOMPARE(leaving.pageBreaks, pageBreaks);
        // What the application held at the end is what the copy on disk holds.
        QCOMPARE(ShownWorkbook::dump(copy), leaving.dump);

        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(copy, 0, true);
        QCOMPARE(app.Calculation(), xl::CalculationAutomatic);
        QCOMPARE(book.Worksheets().Count(), int(views.size()));
        QCOMPARE(book.ActiveSheet().Index(), 1);
        QCOMPARE(app.Selection().Address(false, false), QStringLiteral("A1"));
        // The export form's own filling hides the annex and list sheets a bare declaration leaves empty.
        const bool filled
            = member && (form == QLatin1String("ToKhaiHQ5X_KTX") || form == QLatin1String("ToKhaiHQ4X"));
        for (int i = 1; i <= int(views.size()); ++i) {
            QCOMPARE(book.Worksheets(i).Visible(),
                     (filled ? i > 1 : i == 3) ? xl::SheetHidden : xl::SheetVisible);
            // A sheet the filling hid keeps the view it had.
            const bool hiddenByFilling = filled && i > 1 && form == QLatin1String("ToKhaiHQ4X");
            QCOMPARE(book.Worksheets(i).data().view, hiddenByFilling ? int(xl::NormalView) : views.at(i - 1));
        }
        WorkbookSheet &first = book.Worksheets(1);
        QCOMPARE(first.Range(QStringLiteral("B6")).Value().toString(), filled   ? QStringLiteral("Chi cuc 1")
                                                                       : member ? QString()
                                                                                : QStringLiteral("=SUM(1)"));
        QCOMPARE(first.Range(QStringLiteral("B6")).HasFormula(), false);
        QCOMPARE(first.Range(QStringLiteral("G16")).Value().toString(),
                 member ? QString() : QStringLiteral("0  1  0  0  "));
    }

    // The filling hides the annex sheets a declaration does not need; the completion cannot
    // activate a hidden sheet, so it shows the others and leaves the hidden ones as they are.
    void sheetsTheFillingHid_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<QList<int>>("views");
        QTest::newRow("layout 50, no annex")
            << QStringLiteral("ToKhaiHQ4N") << QList<int>{2, 3}
            << QList<int>{xl::PageBreakPreview, xl::NormalView, xl::NormalView};
        QTest::newRow("layout 60 export, containers only on the list")
            << QStringLiteral("ToKhaiHQ5X_KTX") << QList<int>{2, 3, 5}
            << QList<int>{xl::PageBreakPreview, xl::NormalView, xl::NormalView, xl::NormalView,
                          xl::NormalView};
    }
    void sheetsTheFillingHid()
    {
        QFETCH(QString, form);
        QFETCH(QList<int>, hidden);
        QFETCH(QList<int>, views);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        FrameFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration();
        QVERIFY(key > 0);
        ScriptedDialogs dialogs;
        QVERIFY(OfficialFormFrame::print(formNamed(form), QString::number(key),
                                         [&hidden](OfficialFormFrame::Print &print) {
                                             for (int sheet : hidden) {
                                                 print.sheet(sheet).setVisible(false);
                                             }
                                             return true;
                                         }));
        QCOMPARE(dialogs.messages(), QStringList());
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(tempts(form + QStringLiteral("_4711.xlsx")), 0, true);
        QCOMPARE(book.ActiveSheet().Index(), 1);
        for (int i = 1; i <= int(views.size()); ++i) {
            QCOMPARE(book.Worksheets(i).Visible(),
                     hidden.contains(i) || i == 3 ? xl::SheetHidden : xl::SheetVisible);
            QCOMPARE(book.Worksheets(i).data().view, views.at(i - 1));
        }
    }

    // A declaration without a number is copied to "<form>_.xls".
    void declarationWithoutNumber_data() { TestDatabase::addKindRows(); }
    void declarationWithoutNumber()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FrameFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration(QVariant());
        QVERIFY(key > 0);
        ScriptedDialogs dialogs;
        clsInTKTQDT60_KTX print;
        print.key_ToKhaiID = QString::number(key);
        print.InTKXKKDasExcel60();
        QCOMPARE(dialogs.openedDocuments(), QStringList{tempts(QStringLiteral("ToKhaiHQ5X_KTX_.xlsx"))});
    }

    void failures_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message"); // TCVN3, the start of the text; empty: the description
        QTest::addColumn<int>("style");
        const struct
        {
            const char *failure;
            QString message;
            int style;
        } cases[] = {
            {"no row", noDeclaration, MsgStyle::Exclamation},
            {"key not a number", noDeclaration, MsgStyle::Exclamation},
            {"key with a statement", noDeclaration, MsgStyle::Exclamation},
            {"copy in use",
             QStringLiteral(
                 "H\u00b7y \u00ae\u00e3ng c\u00b8"
                 "c file Excel \u00aeang m\u00eb, tr\u00ad\u00edc khi th\u00f9c hi\u00d6n thao t\u00b8"
                 "c in\r\n"),
             MsgStyle::Exclamation},
            {"template missing", QString(), MsgStyle::Critical},
            {"unreadable template",
             QStringLiteral("B\u00b9n h\u00b7y ki\u00d3m tra l\u00b9i file c\u00cau h\u00d7nh Excel "
                            "ToKhaiHQ5N_KTX.xls"),
             MsgStyle::Exclamation},
            {"too few sheets", QString(), MsgStyle::Critical},
            {"box not accepted", QString(), MsgStyle::Critical},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &c : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.failure)))
                    << kind << QString::fromLatin1(c.failure) << c.message << c.style;
            }
        }
    }
    void failures()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, failure);
        QFETCH(QString, message);
        QFETCH(int, style);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FrameFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration();
        QVERIFY(key > 0);
        const QString templateFile = templatePath(QStringLiteral("ToKhaiHQ5N_KTX.xlsx"));
        const QString copy = tempts(QStringLiteral("ToKhaiHQ5N_KTX_4711.xlsx"));
        QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
        QString keyText = QString::number(key);
        OfficialFormFrame::Fill fill = trivialFill;
        if (failure == QLatin1String("no row")) {
            keyText = QString::number(key + 1);
        } else if (failure == QLatin1String("key not a number")) {
            keyText = QString::number(key) + QStringLiteral("a");
        } else if (failure == QLatin1String("key with a statement")) {
            keyText = QString::number(key) + QStringLiteral(" OR 1=1");
        } else if (failure == QLatin1String("copy in use")) {
            // The last copy still open in the desktop's spreadsheet program.
            QVERIFY(writeFile(copy, "old copy"));
            QVERIFY(writeFile(tempts(QStringLiteral(".~lock.ToKhaiHQ5N_KTX_4711.xlsx#")), {}));
        } else if (failure == QLatin1String("template missing")) {
            QVERIFY(QFile::remove(templateFile));
        } else if (failure == QLatin1String("unreadable template")) {
            QVERIFY(writeFile(templateFile, "not a workbook"));
        } else if (failure == QLatin1String("too few sheets")) {
            WorkbookApplication app;
            Workbook &book = app.Workbooks().Open(templateFile);
            book.Worksheets(5).Delete();
            book.Save();
        } else if (failure == QLatin1String("box not accepted")) {
            // Halfway through the filling: the first box is written, the next has no row.
            fill = [](OfficialFormFrame::Print &print) {
                print.put(QStringLiteral("B6"), QStringLiteral("half"));
                clsInTKTQDT60_KTX().FillMDN(QStringLiteral("G"), 0, QStringLiteral("0100"), print.sheet(1));
                return true;
            };
        }

        Leaving leaving;
        const ProbeScope probe(leaving);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, MsgResult::Ok);
        QVERIFY(!OfficialFormFrame::print(OfficialFormFrame::layoutSixtyImport(), keyText, fill));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY(dialogs.messages().constFirst().startsWith(message));
        // The error's description, alone or after the notice.
        if (message.isEmpty() || message.endsWith(QLatin1Char('\n'))) {
            QVERIFY(dialogs.messages().constFirst().size() > message.size());
        } else {
            QCOMPARE(dialogs.messages().constFirst(), message);
        }
        QCOMPARE(dialogs.shown().constFirst().style & 0xF0, style);
        QCOMPARE(dialogs.shown().constFirst().title, CommonText::notice);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());

        const bool declared = message != noDeclaration;
        QFile log(fx.folder() + QStringLiteral("/PARV_SX_Err.log"));
        const bool logged = log.open(QIODevice::ReadOnly) && log.readAll().contains("InTKNKKDasExcel60");
        QCOMPARE(logged, declared);
        if (!declared) {
            QVERIFY(!leaving.seen);
            QVERIFY(!QFileInfo::exists(copy));
            return;
        }
        // The application leaves the print only once the template is open and saved as the copy.
        QCOMPARE(leaving.seen,
                 failure == QLatin1String("box not accepted") || failure == QLatin1String("too few sheets"));
        if (failure == QLatin1String("box not accepted")) {
            QVERIFY(leaving.events && leaving.screenUpdating && leaving.alerts && leaving.statusBar);
            QCOMPARE(leaving.calculation, xl::CalculationAutomatic);
            QCOMPARE(leaving.pageBreaks, QList<bool>(5, false));
            // The copy on disk is the template as it was saved before the filling.
            WorkbookApplication app;
            Workbook &book = app.Workbooks().Open(copy, 0, true);
            QVERIFY(book.Worksheets(1).Range(QStringLiteral("B6")).Value().isNull());
            QCOMPARE(book.Worksheets(3).Visible(), xl::SheetVisible);
        }
        if (failure == QLatin1String("copy in use")) {
            QFile old(copy);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old copy"));
        }
    }

    void thongTuCondition_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QVariant>("thongTu");
        QTest::addColumn<bool>("holds");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(kindName + QStringLiteral(" null"))) << kind << QVariant() << true;
            QTest::newRow(qPrintable(kindName + QStringLiteral(" 0"))) << kind << QVariant(0) << true;
            QTest::newRow(qPrintable(kindName + QStringLiteral(" 1"))) << kind << QVariant(1) << false;
            QTest::newRow(qPrintable(kindName + QStringLiteral(" 2"))) << kind << QVariant(2) << false;
        }
    }
    void thongTuCondition()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QVariant, thongTu);
        QFETCH(bool, holds);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FrameFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration(4711, thongTu);
        QVERIFY(key > 0);
        const RecordsetPtr declaration = OfficialFormFrame::readDeclaration(QString::number(key));
        QVERIFY(declaration);
        // As either database returns the column.
        QCOMPARE(FormTexts::thongTuHolds(declaration->value(QStringLiteral("THONG_TU"))), holds);
    }
};

PARV_TEST(OfficialFormFrameTest)
#include "tst_officialformframe.moc"
