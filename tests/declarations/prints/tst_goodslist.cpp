#include "../tst_declarationfixture.h"
#include "../tst_exportfixture.h"
#include "../tst_importfixture.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "common/core/constants.h"
#include "declarations/prints/GoodsList.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqlDialect.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/grid/DataGrid.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

enum class Window { Import, Export };

const QString noData
    = QStringLiteral("B\u00b9n kh\u00abng th\u00d3 in khi kh\u00abng c\u00e3 d\u00f7 li\u00d6u!!!");
const QString closeFirst
    = QStringLiteral("H\u00b7y \u00ae\u00e3ng file excel \u00aeang m\u00eb tr\u00ad\u00edc khi in\r\n");

// One window as a test drives it: its goods lines, storing them, and its goods list button.
struct WindowUnderTest
{
    QPushButton *button = nullptr;
    // The window's goods lines (storing loads them anew).
    std::function<RecordsetPtr()> lines;
    std::function<void(const QString &code, double quantity, double price)> addLine;
    std::function<bool()> save;
    // The controller's own goods list command.
    std::function<void()> print;
};

WindowUnderTest open(Window window)
{
    WindowUnderTest t;
    if (window == Window::Import) {
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        DeclarationFixture::fillHeader(w);
        clsToKhaiNhapForm &c = w->objForm.get();
        t.button = w->cmdInHang;
        t.lines = [&c] { return c.oRsDHangMDDK; };
        t.addLine
            = [w](const QString &code, double q, double p) { DeclarationFixture::addLine(w, code, q, p); };
        t.save = [&c] { return c.SaveToKhaiNhap(); };
        t.print = [&c] { c.InHangAsEXCEL(); };
    } else {
        frmToKhaiXuat *w = ExportFixture::openNew();
        ExportFixture::fillHeader(w);
        clsToKhaiXuatForm &c = w->objForm.get();
        t.button = w->cmdInHang;
        t.lines = [&c] { return c.oRsDHangMDDK; };
        t.addLine = [w](const QString &code, double q, double p) { ExportFixture::addLine(w, code, q, p); };
        t.save = [&c] { return c.SaveToKhaiXuat(); };
        t.print = [&c] { c.InHangAsEXCEL(); };
    }
    return t;
}

QString copyPath(const Sandbox &state)
{
    return QDir(state.folder()).filePath(QStringLiteral("Tempts/ExportHangEXCEL.xlsx"));
}

void compareGolden(const QString &actual, const QString &name)
{
    const QString expected = GoldenFile::expected(QStringLiteral("declarations/prints/") + name, actual);
    if (actual != expected) {
        qWarning().noquote() << actual;
    }
    QCOMPARE(actual, expected);
}

} // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(GoodsList::Layout)

/// The goods list workbook of the import and export declaration windows: the grid as it stands
/// under the template's headings, framed, in the one working copy.
class GoodsListTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    void columnLetters_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("letters");
        QTest::newRow("first") << 0 << QStringLiteral("A");
        QTest::newRow("import's last") << 16 << QStringLiteral("Q");
        QTest::newRow("export's last") << 20 << QStringLiteral("U");
        QTest::newRow("last single") << 25 << QStringLiteral("Z");
        QTest::newRow("27th") << 26 << QStringLiteral("AA");
        QTest::newRow("28th") << 27 << QStringLiteral("AB");
        QTest::newRow("end of A") << 51 << QStringLiteral("AZ");
        QTest::newRow("start of B") << 52 << QStringLiteral("BA");
        QTest::newRow("last double") << 701 << QStringLiteral("ZZ");
    }
    void columnLetters()
    {
        QFETCH(int, index);
        QFETCH(QString, letters);
        QCOMPARE(GoodsList::columnLetters(index), letters);
    }

    // Two stored lines and one typed after the store: the grid prints as it stands, codes keep
    // their leading zeros and the TCVN3 name leaves in Unicode.
    void threeLines_data()
    {
        QTest::addColumn<Window>("window");
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("golden");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(QStringLiteral("import ") + name))
                << Window::Import << kind << QStringLiteral("goodslist-import.txt");
            QTest::newRow(qPrintable(QStringLiteral("export ") + name))
                << Window::Export << kind << QStringLiteral("goodslist-export.txt");
        }
    }
    void threeLines()
    {
        QFETCH(Window, window);
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        WindowUnderTest w = open(window);
        const bool import = window == Window::Import;
        w.addLine(import ? QStringLiteral("A") : QStringLiteral("P1"), 10, 2.5);
        w.addLine(import ? QStringLiteral("B") : QStringLiteral("P2"), 1234.5, 10);
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        QVERIFY(w.save());
        w.addLine(import ? QStringLiteral("C") : QStringLiteral("P3"), 4, 0.125);
        w.lines()->setValue(QStringLiteral("TEN_HANG"), QStringLiteral("V\u00b6i b\u00abng"));
        w.lines()->setValue(QStringLiteral("MA_HANGKB"), QStringLiteral("01012100"));
        w.lines()->moveFirst();

        QVERIFY(w.button->isEnabled());
        w.button->click();
        QVERIFY(!WaitCursor::isWaiting());
        QCOMPARE(dialogs.openedDocuments(), QStringList{copyPath(f)});
        QCOMPARE(w.lines()->absolutePosition(), 3);
        compareGolden(ShownWorkbook::dump(copyPath(f)), golden);
    }

    // A grid of 27 written columns reaches AA, in the cells and the frame alike; a text that
    // reads like a formula stays text.
    void wideGrid_data()
    {
        QTest::addColumn<GoodsList::Layout>("layout");
        QTest::addColumn<QString>("golden");
        QTest::newRow("import") << GoodsList::importLayout() << QStringLiteral("goodslist-wide-import.txt");
        QTest::newRow("export") << GoodsList::exportLayout() << QStringLiteral("goodslist-wide-export.txt");
    }
    void wideGrid()
    {
        QFETCH(GoodsList::Layout, layout);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Sandbox state(db, {.templates = true});
        Connection &c = db.connection();
        QVERIFY(c.execute(c.dialect().createTable(
            QStringLiteral("WIDE"), {{QStringLiteral("ID"), SqlType::Int32, 0, 0, false, true, {}}})));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(c.execute(QStringLiteral("INSERT INTO WIDE (ID) VALUES (?)"), {i + 1}));
        }
        QList<GridColumn> columns;
        for (int j = 0; j < 27 + layout.leftOut; ++j) {
            // Numbers shown with thousands; the code column as it is.
            columns << GridColumn{.caption = QStringLiteral("C%1").arg(j),
                                  .format = j == 1 ? QString() : QStringLiteral("#,##0.##")};
        }
        DataGrid grid;
        grid.setColumns(columns);
        // A code with leading zeros, a name that reads like a formula, numbers.
        grid.setFetchCallback([](int bookmark, int column) {
            if (column == 1) {
                return QVariant(QStringLiteral("00%1").arg(bookmark));
            }
            if (column == 2) {
                return QVariant(QStringLiteral("=%1+1").arg(bookmark));
            }
            return QVariant(bookmark * 1000.5 + column);
        });
        const RecordsetPtr lines = Recordset::open(c, QStringLiteral("SELECT ID FROM WIDE ORDER BY ID"));
        grid.setRecordset(lines);
        ScriptedDialogs dialogs;
        QVERIFY(GoodsList::write(grid, lines.get(), layout));
        QCOMPARE(dialogs.openedDocuments(), QStringList{copyPath(state)});
        compareGolden(ShownWorkbook::dump(copyPath(state)), golden);
    }

    // No goods lines: the notice alone, no workbook (the controller's command asked directly).
    void noLines_data()
    {
        QTest::addColumn<Window>("window");
        QTest::newRow("import") << Window::Import;
        QTest::newRow("export") << Window::Export;
    }
    void noLines()
    {
        QFETCH(Window, window);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        WindowUnderTest w = open(window);
        dialogs.expectMessage(noData, MsgResult::Ok);
        w.print();
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().front().title, CommonText::notice);
        QCOMPARE(dialogs.shown().front().style, MsgStyle::Information);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QFileInfo::exists(copyPath(f)));
        QVERIFY(!WaitCursor::isWaiting());
    }

    // The previous copy still held open: the notice to close it, then the error report with the
    // window's location; nothing is shown.
    void heldCopy_data()
    {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("openInProgram");
        QTest::newRow("import") << Window::Import << GoodsList::importLayout().location << false;
        QTest::newRow("export") << Window::Export << GoodsList::exportLayout().location << false;
        QTest::newRow("import open in the spreadsheet program")
            << Window::Import << GoodsList::importLayout().location << true;
    }
    void heldCopy()
    {
        QFETCH(Window, window);
        QFETCH(QString, location);
        QFETCH(bool, openInProgram);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        if (openInProgram) {
            // The desktop's program leaves its lock file beside the copy it has open.
            QVERIFY(QDir().mkpath(QFileInfo(copyPath(f)).path()));
            for (const QString &path :
                 {copyPath(f),
                  QDir(f.folder()).filePath(QStringLiteral("Tempts/.~lock.ExportHangEXCEL.xlsx#"))}) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("held");
            }
        } else {
            // Something the copy cannot replace sits under its name.
            QVERIFY(QDir().mkpath(copyPath(f) + QStringLiteral("/x")));
        }
        ScriptedDialogs dialogs;
        WindowUnderTest w = open(window);
        w.addLine(window == Window::Import ? QStringLiteral("A") : QStringLiteral("P1"), 1, 1);
        dialogs.expectMessage(closeFirst, MsgResult::Ok);
        QString shown;
        expectErrorWindow(dialogs, &shown);
        w.button->click();
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QCOMPARE(dialogs.shown().front().title, CommonText::notice);
        QCOMPARE(dialogs.shown().front().style, MsgStyle::Information);
        QVERIFY2(shown.contains(location), qPrintable(shown));
        QVERIFY(!WaitCursor::isWaiting());
        if (openInProgram) {
            QFile copy(copyPath(f));
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), QByteArray("held"));
        }
    }
};

PARV_TEST(GoodsListTest)
#include "tst_goodslist.moc"
