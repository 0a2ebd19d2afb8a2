#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "platform/core/Error.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookBorders.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookDump.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookInterior.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookPageBreaks.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "tst_workbookfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using WorkbookTestSupport::errorNumberOf;

class WorkbookTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // What the document opener was handed; the window layer's opener is not set in this program.
    QStringList m_opened;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Saves the active workbook and opens the file again in a fresh application.
    static Workbook &reopened(WorkbookApplication &app, WorkbookApplication &fresh, const QString &file)
    {
        app.ActiveWorkbook()->SaveAs(file);
        return fresh.Workbooks().Open(file);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        AppPaths::setDataFolder(m_dir->path());
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_opened.clear();
        WorkbookApplication::setDocumentOpener([this](const QString &file) {
            m_opened << file;
            return true;
        });
    }
    void cleanup()
    {
        WorkbookApplication::setDocumentOpener({});
        m_dialogs.reset();
        AppPaths::setDataFolder({});
        m_dir.reset();
    }

    void newWorkbookHasThreeSheets()
    {
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Add();
        QCOMPARE(book.Name(), QStringLiteral("Book1"));
        QCOMPARE(book.Worksheets().Count(), 3);
        QCOMPARE(book.Worksheets(3).Name(), QStringLiteral("Sheet3"));
        QCOMPARE(&app.ActiveSheet(), &book.Worksheets(1));
        QCOMPARE(app.Workbooks().Add().Name(), QStringLiteral("Book2"));
    }

    void valuesAreWrittenAsTyped()
    {
        WorkbookApplication app;
        app.Workbooks().Add();
        app.Range(QStringLiteral("A1")).setValue(QStringLiteral("123"));
        app.Range(QStringLiteral("A2")).setNumberFormat(QStringLiteral("@"));
        app.Range(QStringLiteral("A2")).setValue(QStringLiteral("00123"));
        app.Range(QStringLiteral("A3")).setValue(QStringLiteral("=SUM(A1:A2)"));
        app.Range(QStringLiteral("A4")).setValue(QStringLiteral("05/03/2024"));
        app.Range(QStringLiteral("A5")).setValue(QStringLiteral("1,234.50"));
        app.Range(QStringLiteral("A6")).setValue(QDate(2024, 12, 31));
        app.Range(QStringLiteral("A7")).setValue(7);

        WorkbookApplication fresh;
        reopened(app, fresh, path(QStringLiteral("typed.xlsx")));
        QCOMPARE(fresh.Range(QStringLiteral("A1")).Value(), QVariant(123.0));
        QCOMPARE(fresh.Range(QStringLiteral("A2")).Value(), QVariant(QStringLiteral("00123")));
        // Data that looks like a formula stays the text it was.
        QVERIFY(!fresh.Range(QStringLiteral("A3")).HasFormula());
        QCOMPARE(fresh.Range(QStringLiteral("A3")).Value(), QVariant(QStringLiteral("=SUM(A1:A2)")));
        QCOMPARE(fresh.Range(QStringLiteral("A4")).Value(), QVariant(QDate(2024, 3, 5)));
        QCOMPARE(fresh.Range(QStringLiteral("A4")).Text(), QStringLiteral("05/03/2024"));
        QCOMPARE(fresh.Range(QStringLiteral("A5")).Text(), QStringLiteral("1,234.50"));
        QCOMPARE(fresh.Range(QStringLiteral("A6")).Formula(), QStringLiteral("31/12/2024"));
        QCOMPARE(fresh.Range(QStringLiteral("A7")).Value2(), QVariant(7.0));
        QCOMPARE(fresh.Range(QStringLiteral("A8")).Value(), QVariant());
    }

    void formulasAreWrittenExplicitly()
    {
        WorkbookApplication app;
        app.Workbooks().Add();
        app.Range(QStringLiteral("A1:B3"))
            .setValue(QVariantList{QVariantList{1, 10}, QVariantList{2, 20}, QVariantList{3, 30}});
        app.Range(QStringLiteral("A4")).setFormula(QStringLiteral("=SUM(A1:A3)"));
        app.Range(QStringLiteral("B4")).setFormulaR1C1(QStringLiteral("=SUM(R[-3]C:R[-1]C)"));
        app.Range(QStringLiteral("C1:C3")).setFormula(QStringLiteral("=A1*B1"));
        QCOMPARE(app.Range(QStringLiteral("B4")).Formula(), QStringLiteral("=SUM(B1:B3)"));
        QCOMPARE(app.Range(QStringLiteral("C3")).Formula(), QStringLiteral("=A3*B3"));
        QCOMPARE(app.Range(QStringLiteral("C3")).FormulaR1C1(), QStringLiteral("=RC[-2]*RC[-1]"));
        QCOMPARE(
            errorNumberOf([&] { app.Range(QStringLiteral("D1")).setFormula(QStringLiteral("SUM(A1:A3)")); }),
            1004L);
        QCOMPARE(
            errorNumberOf([&] { app.Range(QStringLiteral("D1")).setFormula(QStringLiteral("=SUM(A1:A3")); }),
            1004L);

        WorkbookApplication fresh;
        reopened(app, fresh, path(QStringLiteral("formulas.xlsx")));
        QVERIFY(fresh.Range(QStringLiteral("A4")).HasFormula());
        QCOMPARE(fresh.Range(QStringLiteral("A4")).Value(), QVariant(6.0));
        QCOMPARE(fresh.Range(QStringLiteral("B4")).Text(), QStringLiteral("60"));
        // Changing an input changes the result read back.
        fresh.Range(QStringLiteral("A1")).setValue(100);
        QCOMPARE(fresh.Range(QStringLiteral("A4")).Value(), QVariant(105.0));
        QCOMPARE(fresh.Range(QStringLiteral("C1")).Value(), QVariant(1000.0));
    }

    void longFormulaChainsAreWorkedOut()
    {
        WorkbookApplication app;
        app.Workbooks().Add();
        app.Range(QStringLiteral("A1")).setValue(1);
        app.Range(QStringLiteral("A2:A3000")).setFormula(QStringLiteral("=A1+1"));
        QCOMPARE(app.Range(QStringLiteral("A3000")).Value(), QVariant(3000.0));
    }

    void mergedBlockKeepsItsBorder()
    {
        WorkbookApplication app;
        app.Workbooks().Add();
        // Border through the merged block's first cell, and border before merging.
        app.Range(QStringLiteral("B2:D3")).Merge();
        app.Range(QStringLiteral("B2")).setValue(QStringLiteral("Tong cong"));
        app.Range(QStringLiteral("B2")).BorderAround(xl::Continuous, xl::Medium);
        app.Range(QStringLiteral("F2:H3")).BorderAround(xl::Continuous, xl::Thin);
        app.Range(QStringLiteral("F2:H3")).Merge();

        WorkbookApplication fresh;
        reopened(app, fresh, path(QStringLiteral("merged.xlsx")));
        QVERIFY(fresh.Range(QStringLiteral("C3")).MergeCells());
        QCOMPARE(fresh.Range(QStringLiteral("C3")).MergeArea().Address(), QStringLiteral("$B$2:$D$3"));
        QCOMPARE(fresh.Range(QStringLiteral("B2")).Value(), QVariant(QStringLiteral("Tong cong")));
        for (const auto &[cell, edge] : {std::pair{"D3", xl::EdgeRight}, std::pair{"D3", xl::EdgeBottom},
                                         std::pair{"C2", xl::EdgeTop}, std::pair{"B3", xl::EdgeLeft}}) {
            const WorkbookBorder border = fresh.Range(QString::fromLatin1(cell)).Borders(edge);
            QCOMPARE(border.LineStyle(), xl::Continuous);
            QCOMPARE(border.Weight(), xl::Medium);
        }
        QCOMPARE(fresh.Range(QStringLiteral("H3")).Borders(xl::EdgeRight).Weight(), xl::Thin);
        QCOMPARE(fresh.Range(QStringLiteral("G3")).Borders(xl::EdgeBottom).LineStyle(), xl::Continuous);
        QCOMPARE(fresh.Range(QStringLiteral("E3")).Borders(xl::EdgeRight).LineStyle(), xl::LineStyleNone);
    }

    void bordersByIndex()
    {
        WorkbookApplication app;
        app.Workbooks().Add();
        WorkbookRange block = app.Range(QStringLiteral("A1:C3"));
        block.Borders(xl::InsideVertical).setWeight(xl::Thin);
        block.Borders(xl::InsideHorizontal).setLineStyle(xl::Dash);
        block.Borders(xl::DiagonalDown).setLineStyle(xl::Continuous);
        block.Borders(xl::EdgeTop).setColorIndex(3);
        QCOMPARE(app.Range(QStringLiteral("B2")).Borders(xl::EdgeLeft).LineStyle(), xl::Continuous);
        QCOMPARE(app.Range(QStringLiteral("A1")).Borders(xl::EdgeLeft).LineStyle(), xl::LineStyleNone);
        QCOMPARE(app.Range(QStringLiteral("B2")).Borders(xl::EdgeBottom).LineStyle(), xl::Dash);
        QCOMPARE(app.Range(QStringLiteral("C3")).Borders(xl::DiagonalDown).LineStyle(), xl::Continuous);
        QCOMPARE(app.Range(QStringLiteral("C3")).Borders(xl::DiagonalUp).LineStyle(), xl::LineStyleNone);
        QCOMPARE(app.Range(QStringLiteral("B1")).Borders(xl::EdgeTop).ColorIndex(), 3);
        QCOMPARE(app.Range(QStringLiteral("B1")).Borders(xl::EdgeTop).Color(), 255L);
        // Taking an edge off also takes it off the neighbour's facing side.
        app.Range(QStringLiteral("B1")).Borders(xl::EdgeLeft).setLineStyle(xl::LineStyleNone);
        QCOMPARE(app.Range(QStringLiteral("A1")).Borders(xl::EdgeRight).LineStyle(), xl::LineStyleNone);
        QCOMPARE(errorNumberOf([&] { block.Borders(13); }), 1004L);
    }

    void ruledListingKeepsEachCellsOwnFormat()
    {
        // A listing ruled at once: rows alike and rows of their own, each cell keeps its
        // format, and only the outer rows and columns take the outer lines.
        WorkbookApplication app;
        app.Workbooks().Add();
        for (int row = 1; row <= 6; ++row) {
            if (row % 3 == 0) {
                app.Range(QStringLiteral("A%1").arg(row)).Font().setBold(true);
            }
            app.Range(QStringLiteral("B%1").arg(row))
                .setNumberFormat(row == 4 ? QStringLiteral("#,##0") : QStringLiteral("@"));
        }
        WorkbookRange block = app.Range(QStringLiteral("A1:B6"));
        block.Borders(xl::InsideHorizontal).setLineStyle(xl::Dash);
        block.Borders(xl::EdgeBottom).setWeight(xl::Medium);
        for (int row = 1; row <= 6; ++row) {
            const WorkbookRange a = app.Range(QStringLiteral("A%1").arg(row));
            const WorkbookRange b = app.Range(QStringLiteral("B%1").arg(row));
            QCOMPARE(a.Font().Bold(), row % 3 == 0);
            QCOMPARE(b.NumberFormat(), row == 4 ? QStringLiteral("#,##0") : QStringLiteral("@"));
            QCOMPARE(a.Borders(xl::EdgeBottom).Weight(), row == 6 ? xl::Medium : xl::Thin);
            QCOMPARE(b.Borders(xl::EdgeTop).LineStyle(), row == 1 ? xl::LineStyleNone : xl::Dash);
        }
    }

    // A block shaded over a row that holds some of its cells: the cells it lacks are made with
    // the format of their row or column, those it holds keep their content, and cells beside
    // the block are left as they are.
    void shadedBlockFillsTheGapsOfItsRows_data()
    {
        QTest::addColumn<QString>("filled"); // columns of row 2 holding a value first
        QTest::newRow("gaps") << QStringLiteral("A C F");
        QTest::newRow("empty row") << QString();
        QTest::newRow("full row") << QStringLiteral("A B C D E F");
        QTest::newRow("beside the block only") << QStringLiteral("A F");
        QTest::newRow("inside the block only") << QStringLiteral("C D");
    }

    void shadedBlockFillsTheGapsOfItsRows()
    {
        QFETCH(QString, filled);
        const QStringList values = filled.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        WorkbookApplication app;
        WorkbookSheet &sheet = app.Workbooks().Add().Worksheets(1);
        sheet.Columns(4).Font().setBold(true);
        sheet.Rows(3).Font().setItalic(true);
        for (const QString &column : values) {
            sheet.Range(column + QStringLiteral("2")).setValue(column);
        }
        sheet.Range(QStringLiteral("B1:E3")).Interior().setColorIndex(6);
        for (int r = 1; r <= 3; ++r) {
            for (int c = 1; c <= 6; ++c) {
                const QString letter = QString(QChar(u'A' + c - 1));
                WorkbookRange cell = sheet.Cells(r, c);
                const bool inside = c >= 2 && c <= 5;
                QCOMPARE(cell.Interior().ColorIndex(), inside ? 6 : xl::ColorIndexNone);
                // A row's own format wins over its column's.
                QCOMPARE(cell.Font().Bold(), c == 4 && r != 3);
                QCOMPARE(cell.Font().Italic(), r == 3);
                QCOMPARE(cell.Value(), r == 2 && values.contains(letter) ? QVariant(letter) : QVariant());
            }
        }
    }

    void pastedBlockKeepsItsFormats()
    {
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Add();
        WorkbookSheet &model = book.Worksheets(1);
        model.Range(QStringLiteral("A1:C1")).Merge();
        model.Range(QStringLiteral("A1")).setValue(QStringLiteral("Header"));
        model.Range(QStringLiteral("A1")).Font().setBold(true);
        model.Range(QStringLiteral("A1")).setHorizontalAlignment(xl::Center);
        model.Range(QStringLiteral("A2:C3")).Borders().setLineStyle(xl::Continuous);
        model.Range(QStringLiteral("A2:C3")).Interior().setColorIndex(6);
        model.Range(QStringLiteral("B2")).setValue(4);
        model.Range(QStringLiteral("C2")).setFormula(QStringLiteral("=B2*2"));
        model.Range(QStringLiteral("C2")).setNumberFormat(QStringLiteral("#,##0.00"));
        model.Rows(1).setRowHeight(30);

        model.Rows(QStringLiteral("1:3")).Copy();
        QVERIFY(app.CutCopyMode());
        model.Range(QStringLiteral("A10")).PasteSpecial(xl::PasteAll);
        WorkbookSheet &other = book.Worksheets(2);
        other.Activate();
        app.Range(QStringLiteral("A5")).PasteSpecial();
        Workbook &second = app.Workbooks().Add();
        second.Worksheets(1).Range(QStringLiteral("A4")).PasteSpecial(xl::PasteValues);
        app.setCutCopyMode(false);
        QCOMPARE(errorNumberOf([&] { second.Worksheets(1).Range(QStringLiteral("A1")).PasteSpecial(); }),
                 1004L);

        QCOMPARE(model.Range(QStringLiteral("C11")).Formula(), QStringLiteral("=B11*2"));
        QCOMPARE(other.Range(QStringLiteral("C6")).Text(), QStringLiteral("8.00"));
        // Values only: the result, not the formula, and no formats.
        QCOMPARE(second.Worksheets(1).Range(QStringLiteral("C5")).Formula(), QStringLiteral("8"));
        QCOMPARE(second.Worksheets(1).Range(QStringLiteral("C5")).Interior().ColorIndex(),
                 xl::ColorIndexNone);

        book.Activate();
        WorkbookApplication fresh;
        reopened(app, fresh, path(QStringLiteral("pasted.xlsx")));
        for (const auto &[sheet, top] : {std::pair{1, 10}, std::pair{2, 5}}) {
            WorkbookSheet &pasted = fresh.ActiveWorkbook()->Worksheets(sheet);
            auto at = [&](const char *column, int offset) {
                return pasted.Range(QString::fromLatin1(column) + QString::number(top + offset));
            };
            QCOMPARE(at("A", 0).MergeArea().Address(false, false), QStringLiteral("A%1:C%1").arg(top));
            QVERIFY(at("A", 0).Font().Bold());
            QCOMPARE(at("A", 0).HorizontalAlignment(), xl::Center);
            QCOMPARE(at("A", 0).RowHeight(), 30.0);
            QCOMPARE(at("B", 2).Borders(xl::EdgeBottom).LineStyle(), xl::Continuous);
            QCOMPARE(at("C", 1).Borders(xl::EdgeRight).LineStyle(), xl::Continuous);
            QCOMPARE(at("A", 1).Interior().ColorIndex(), 6);
            QCOMPARE(at("C", 1).NumberFormat(), QStringLiteral("#,##0.00"));
            QCOMPARE(at("C", 1).Value(), QVariant(8.0));
        }
    }

    // Row blocks pasted down a sheet with a look-up between pastes, as the enterprise layouts
    // do: the merged blocks each paste adds or clears are found at once.
    void pastedRowBlocksKeepTheirMergedBlocks_data()
    {
        QTest::addColumn<QList<int>>("pasteRows");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("areas");
        QTest::newRow("one below another")
            << QList<int>{10, 12, 14} << QStringLiteral("B10 C11 A11 B14 B15 A16")
            << QStringLiteral("A10:C10 B11:C11 A11 A14:C14 B15:C15 A16");
        QTest::newRow("over an earlier paste")
            << QList<int>{10, 11} << QStringLiteral("C10 B11 C12 A12 A1 C2")
            << QStringLiteral("A10:C10 A11:C11 B12:C12 A12 A1:C1 B2:C2");
        QTest::newRow("tall block") << QList<int>{400, 800} << QStringLiteral("D500 D1000 E1000 B401 D300")
                                    << QStringLiteral("D400:D699 D800:D1099 E1000 B401:C401 D1:D300");
    }

    void pastedRowBlocksKeepTheirMergedBlocks()
    {
        QFETCH(QList<int>, pasteRows);
        QFETCH(QString, cells);
        QFETCH(QString, areas);
        WorkbookApplication app;
        WorkbookSheet &sheet = app.Workbooks().Add().Worksheets(1);
        sheet.Range(QStringLiteral("A1:C1")).Merge();
        sheet.Range(QStringLiteral("B2:C2")).Merge();
        const bool tall = QByteArray(QTest::currentDataTag()) == "tall block";
        if (tall) {
            sheet.Range(QStringLiteral("D1:D300")).Merge();
        }
        sheet.Rows(tall ? QStringLiteral("1:300") : QStringLiteral("1:2")).Copy();
        for (const int row : std::as_const(pasteRows)) {
            // Asked before each paste, so each paste meets a merged index that is up to date.
            QVERIFY(!sheet.Range(QStringLiteral("Z%1").arg(row)).MergeCells());
            sheet.Range(QStringLiteral("A%1").arg(row)).PasteSpecial(xl::PasteAll);
        }
        const QStringList cellList = cells.split(QLatin1Char(' '));
        const QStringList areaList = areas.split(QLatin1Char(' '));
        QCOMPARE(cellList.size(), areaList.size());
        for (qsizetype i = 0; i < cellList.size(); ++i) {
            QCOMPARE(sheet.Range(cellList[i]).MergeArea().Address(false, false), areaList[i]);
        }
    }

    void rowsInsertedAndDeleted()
    {
        WorkbookApplication app;
        WorkbookSheet &sheet = app.Workbooks().Add().Worksheets(1);
        for (int r = 2; r <= 4; ++r) {
            sheet.Cells(r, 2).setValue(r);
        }
        sheet.Range(QStringLiteral("B2:B4")).Font().setItalic(true);
        sheet.Range(QStringLiteral("B5")).setFormula(QStringLiteral("=SUM(B2:B4)"));
        sheet.Range(QStringLiteral("A7:C7")).Merge();
        sheet.HPageBreaks().Add(sheet.Range(QStringLiteral("A8")));
        sheet.PageSetup().setPrintArea(QStringLiteral("$A$1:$C$10"));

        sheet.Rows(QStringLiteral("3:4")).Insert();
        QCOMPARE(sheet.Range(QStringLiteral("B7")).Formula(), QStringLiteral("=SUM(B2:B6)"));
        QCOMPARE(sheet.Range(QStringLiteral("B7")).Value(), QVariant(9.0));
        // The new rows take the formats of the row above them.
        QVERIFY(sheet.Range(QStringLiteral("B3")).Font().Italic());
        QVERIFY(sheet.Range(QStringLiteral("B9")).MergeCells());
        QCOMPARE(sheet.HPageBreaks().Item(1).Row(), 10);
        QCOMPARE(sheet.PageSetup().PrintArea(), QStringLiteral("$A$1:$C$12"));

        sheet.Range(QStringLiteral("A2")).EntireRow().Delete();
        QCOMPARE(sheet.Range(QStringLiteral("B6")).Formula(), QStringLiteral("=SUM(B2:B5)"));
        QCOMPARE(sheet.Range(QStringLiteral("B6")).Value(), QVariant(7.0));
        sheet.Range(QStringLiteral("D1")).setFormula(QStringLiteral("=SUM(B2:B5)+E1"));
        sheet.Range(QStringLiteral("B:B")).Delete();
        QCOMPARE(sheet.Range(QStringLiteral("C1")).Formula(), QStringLiteral("=SUM(#REF!)+D1"));
        QCOMPARE(sheet.Range(QStringLiteral("C1")).Text(), QStringLiteral("#REF!"));

        // Cells of one column move down; a merged block across that column stops them.
        sheet.Range(QStringLiteral("F1")).setValue(1);
        sheet.Range(QStringLiteral("F2")).setFormula(QStringLiteral("=F1*10"));
        sheet.Range(QStringLiteral("F1")).Insert(xl::ShiftDown);
        QCOMPARE(sheet.Range(QStringLiteral("F3")).Formula(), QStringLiteral("=F2*10"));
        QCOMPARE(sheet.Range(QStringLiteral("F3")).Value(), QVariant(10.0));
        QCOMPARE(errorNumberOf([&] { sheet.Range(QStringLiteral("A1")).Insert(xl::ShiftDown); }), 1004L);
    }

    void sheetOperations()
    {
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Add();
        book.Worksheets(1).Range(QStringLiteral("A1")).setFormula(QStringLiteral("=Sheet2!A1*2"));
        book.Worksheets(QStringLiteral("sheet2")).Range(QStringLiteral("A1")).setValue(21);

        WorkbookSheet &added = book.Worksheets().Add();
        QCOMPARE(added.Name(), QStringLiteral("Sheet4"));
        QCOMPARE(added.Index(), 1);
        QCOMPARE(&app.ActiveSheet(), &added);

        WorkbookSheet &second = book.Worksheets(QStringLiteral("Sheet2"));
        second.setName(QStringLiteral("Phu luc"));
        QCOMPARE(book.Worksheets(QStringLiteral("Sheet1")).Range(QStringLiteral("A1")).Formula(),
                 QStringLiteral("='Phu luc'!A1*2"));
        QCOMPARE(book.Worksheets(QStringLiteral("Sheet1")).Range(QStringLiteral("A1")).Value(),
                 QVariant(42.0));
        QCOMPARE(errorNumberOf([&] { second.setName(QStringLiteral("Sheet1")); }), 1004L);
        QCOMPARE(errorNumberOf([&] { second.setName(QStringLiteral("a/b")); }), 1004L);
        QCOMPARE(errorNumberOf([&] { book.Worksheets(QStringLiteral("Sheet9")); }), 9L);
        QCOMPARE(errorNumberOf([&] { book.Worksheets(9); }), 9L);

        second.Copy(nullptr, &second);
        WorkbookSheet &copy = book.Worksheets(second.Index() + 1);
        QCOMPARE(copy.Name(), QStringLiteral("Phu luc (2)"));
        QCOMPARE(copy.Range(QStringLiteral("A1")).Value(), QVariant(21.0));
        QCOMPARE(&app.ActiveSheet(), &copy);

        // The order of activations decides which sheet the application's cells are.
        second.Activate();
        app.Range(QStringLiteral("B1")).setValue(QStringLiteral("here"));
        QCOMPARE(second.Range(QStringLiteral("B1")).Text(), QStringLiteral("here"));
        app.Range(QStringLiteral("'Phu luc (2)'!C1")).setValue(3);
        QCOMPARE(copy.Range(QStringLiteral("C1")).Value(), QVariant(3.0));
        QCOMPARE(errorNumberOf([&] { second.Range(QStringLiteral("Sheet1!A1")); }), 1004L);
        QCOMPARE(errorNumberOf([&] { copy.Range(QStringLiteral("A1")).Select(); }), 1004L);

        second.setVisible(xl::SheetHidden);
        QCOMPARE(second.Visible(), xl::SheetHidden);
        QVERIFY(&app.ActiveSheet() != &second);
        for (int i = book.Worksheets().Count(); i >= 1; --i) {
            if (&book.Worksheets(i) != &app.ActiveSheet()
                && book.Worksheets(i).Visible() == xl::SheetVisible) {
                book.Worksheets(i).Delete();
            }
        }
        QCOMPARE(errorNumberOf([&] { app.ActiveSheet().setVisible(false); }), 1004L);
        QCOMPARE(errorNumberOf([&] { app.ActiveSheet().Delete(); }), 1004L);
        QCOMPARE(errorNumberOf([&] { second.Activate(); }), 1004L);

        WorkbookApplication fresh;
        Workbook &again = reopened(app, fresh, path(QStringLiteral("sheets.xlsx")));
        QCOMPARE(again.Worksheets().Count(), 2);
        QCOMPARE(again.Worksheets(QStringLiteral("Phu luc")).Visible(), xl::SheetHidden);
    }

    // Texts that look like the file's escapes, and the program's own names, come back as they were.
    void underscoresSurviveTheFile()
    {
        WorkbookApplication app;
        app.Workbooks().Add();
        app.Range(QStringLiteral("A1")).setValue(QStringLiteral("_x0041_ stays"));
        app.Range(QStringLiteral("B1")).setFormula(QStringLiteral("=A1&\"_x0042_\""));
        app.Range(QStringLiteral("A1:B1")).AutoFilter();
        app.ActiveSheet().PageSetup().setPrintArea(QStringLiteral("$A$1:$B$1"));
        WorkbookApplication fresh;
        reopened(app, fresh, path(QStringLiteral("underscores.xlsx")));
        QCOMPARE(fresh.Range(QStringLiteral("A1")).Value(), QVariant(QStringLiteral("_x0041_ stays")));
        QCOMPARE(fresh.Range(QStringLiteral("B1")).Value(), QVariant(QStringLiteral("_x0041_ stays_x0042_")));
        const QString dump = WorkbookDump::text(*fresh.ActiveWorkbook());
        QVERIFY2(dump.contains(QStringLiteral("  filter A1:B1\n")), qPrintable(dump));
        QVERIFY2(dump.contains(QStringLiteral("area A1:B1")), qPrintable(dump));
        QVERIFY2(!dump.contains(QStringLiteral("name ")), qPrintable(dump));
    }

    void closedWorkbookRangesAreRefused()
    {
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Add();
        WorkbookRange cell = book.Worksheets(1).Range(QStringLiteral("A1"));
        book.Close();
        QCOMPARE(app.Workbooks().Count(), 0);
        QCOMPARE(errorNumberOf([&] { cell.setValue(1); }), 424L);
        QCOMPARE(errorNumberOf([&] { app.Range(QStringLiteral("A1")); }), 91L);
    }

    void pageSetupIsSaved()
    {
        WorkbookApplication app;
        WorkbookSheet &sheet = app.Workbooks().Add().Worksheets(1);
        WorkbookPageSetup page = sheet.PageSetup();
        page.setLeftMargin(36);
        page.setTopMargin(54);
        page.setFooterMargin(18);
        page.setOrientation(xl::Landscape);
        page.setPaperSize(xl::PaperA4);
        page.setZoom(false);
        page.setFitToPagesWide(1);
        page.setFitToPagesTall(false);
        page.setCenterHorizontally(true);
        page.setPrintTitleRows(QStringLiteral("$1:$3"));
        page.setPrintArea(QStringLiteral("$A$1:$H$40"));
        page.setCenterFooter(QStringLiteral("Trang &P"));
        page.setRightHeader(QStringLiteral("ABC"));
        sheet.HPageBreaks().Add(sheet.Range(QStringLiteral("A21")));
        sheet.VPageBreaks().Add(sheet.Range(QStringLiteral("E1")));
        QCOMPARE(errorNumberOf([&] { page.setOrientation(3); }), 1004L);

        WorkbookApplication fresh;
        WorkbookSheet &read = reopened(app, fresh, path(QStringLiteral("page.xlsx"))).Worksheets(1);
        WorkbookPageSetup again = read.PageSetup();
        QCOMPARE(again.LeftMargin(), 36.0);
        QCOMPARE(again.TopMargin(), 54.0);
        QCOMPARE(again.FooterMargin(), 18.0);
        QCOMPARE(again.Orientation(), xl::Landscape);
        QCOMPARE(again.PaperSize(), xl::PaperA4);
        QCOMPARE(again.Zoom(), QVariant(false));
        QCOMPARE(again.FitToPagesWide(), QVariant(1));
        QCOMPARE(again.FitToPagesTall(), QVariant(false));
        QVERIFY(again.CenterHorizontally());
        QCOMPARE(again.PrintTitleRows(), QStringLiteral("$1:$3"));
        QCOMPARE(again.PrintArea(), QStringLiteral("$A$1:$H$40"));
        QCOMPARE(again.CenterFooter(), QStringLiteral("Trang &P"));
        QCOMPARE(again.RightHeader(), QStringLiteral("ABC"));
        QCOMPARE(read.HPageBreaks().Count(), 1);
        QCOMPARE(read.HPageBreaks().Item(1).Row(), 21);
        QCOMPARE(read.VPageBreaks().Item(1).Column(), 5);
    }

    void fontsFillsAlignmentAndSizes()
    {
        WorkbookApplication app;
        app.Workbooks().Add();
        WorkbookRange cell = app.Range(QStringLiteral("B2"));
        cell.setValue(QStringLiteral("Danh s\u00b8ch"));
        cell.Font().setName(QStringLiteral(".VnTime"));
        cell.Font().setSize(12);
        cell.Font().setColor(255);
        cell.Font().setUnderline(xl::UnderlineStyleSingle);
        cell.Interior().setColor(16777215);
        cell.setVerticalAlignment(xl::Center);
        cell.setWrapText(true);
        app.Columns(QStringLiteral("B")).setColumnWidth(25);
        app.Rows(2).setRowHeight(40);

        WorkbookApplication fresh;
        reopened(app, fresh, path(QStringLiteral("fonts.xlsx")));
        WorkbookRange read = fresh.Range(QStringLiteral("B2"));
        QCOMPARE(read.Value(), QVariant(QStringLiteral("Danh s\u00b8ch")));
        QCOMPARE(read.Font().Name(), QStringLiteral(".VnTime"));
        QCOMPARE(read.Font().Size(), 12.0);
        QCOMPARE(read.Font().ColorIndex(), 3);
        QCOMPARE(read.Font().Underline(), xl::UnderlineStyleSingle);
        QCOMPARE(read.Interior().Color(), 16777215L);
        QCOMPARE(read.Interior().Pattern(), xl::PatternSolid);
        QCOMPARE(read.VerticalAlignment(), xl::Center);
        QVERIFY(read.WrapText());
        QCOMPARE(read.ColumnWidth(), 25.0);
        QCOMPARE(read.RowHeight(), 40.0);
        QCOMPARE(fresh.Range(QStringLiteral("C3")).ColumnWidth(), 8.43);
    }

    void autoFit()
    {
        WorkbookApplication app;
        app.Workbooks().Add();
        app.Range(QStringLiteral("A1")).setValue(QStringLiteral("a rather long text"));
        app.Range(QStringLiteral("B1")).setValue(QStringLiteral("x"));
        app.Range(QStringLiteral("C1:E1")).Merge();
        app.Range(QStringLiteral("C1")).setValue(QStringLiteral("merged cells are left out of fitting"));
        app.Range(QStringLiteral("A3")).Font().setSize(20);
        app.Range(QStringLiteral("A3")).setValue(1);
        app.Range(QStringLiteral("A1:E3")).Columns().AutoFit();
        app.Rows(QStringLiteral("1:3")).AutoFit();
        QVERIFY(app.Range(QStringLiteral("A1")).ColumnWidth() > 15);
        QVERIFY(app.Range(QStringLiteral("B1")).ColumnWidth() < 3);
        QCOMPARE(app.Range(QStringLiteral("C1")).ColumnWidth(), 8.43);
        QVERIFY(app.Range(QStringLiteral("A3")).RowHeight() > app.Range(QStringLiteral("A1")).RowHeight());
        QCOMPARE(errorNumberOf([&] { app.Range(QStringLiteral("A1:B2")).AutoFit(); }), 1004L);
    }

    void shownWorkbooksGoToTempts()
    {
        WorkbookApplication app;
        // A template kept as .xlsx is found under its system name ending in .xls.
        Workbook &model = app.Workbooks().Add();
        model.Worksheets(1).Range(QStringLiteral("A1")).setValue(QStringLiteral("model"));
        const QString templateFolder = AppPaths::folder(AppPaths::Folder::Template);
        model.SaveAs(QDir(templateFolder).filePath(QStringLiteral("PhuLucHang.xls")));
        QVERIFY(QFileInfo::exists(QDir(templateFolder).filePath(QStringLiteral("PhuLucHang.xlsx"))));
        QVERIFY(!QFileInfo::exists(QDir(templateFolder).filePath(QStringLiteral("PhuLucHang.xls"))));
        model.Close();
        const QDateTime written
            = QFileInfo(QDir(templateFolder).filePath(QStringLiteral("PhuLucHang.xlsx"))).lastModified();

        Workbook &opened
            = app.Workbooks().Open(QDir(templateFolder).filePath(QStringLiteral("PhuLucHang.xls")), 0, true);
        QCOMPARE(opened.Name(), QStringLiteral("PhuLucHang.xlsx"));
        QVERIFY(opened.ReadOnly());
        QCOMPARE(errorNumberOf([&] { opened.Save(); }), 1004L);
        app.Range(QStringLiteral("A2")).setValue(QStringLiteral("filled"));
        app.Workbooks().Add();
        app.setVisible(true);

        const QString tempts = AppPaths::folder(AppPaths::Folder::Tempts);
        const QStringList expected = {QDir(tempts).filePath(QStringLiteral("PhuLucHang.xlsx")),
                                      QDir(tempts).filePath(QStringLiteral("Book2.xlsx"))};
        QCOMPARE(m_opened, expected);
        QCOMPARE(app.shownFiles(), expected);
        // The template itself is never written.
        QCOMPARE(QFileInfo(QDir(templateFolder).filePath(QStringLiteral("PhuLucHang.xlsx"))).lastModified(),
                 written);
        WorkbookApplication fresh;
        QCOMPARE(fresh.Workbooks().Open(expected.front()).Worksheets(1).Range(QStringLiteral("A2")).Text(),
                 QStringLiteral("filled"));

        // A shown workbook the user still has open is not written over: the next one gets a number.
        QFile lock(QDir(tempts).filePath(QStringLiteral(".~lock.Book2.xlsx#")));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        WorkbookApplication next;
        next.Workbooks().Add();
        next.Workbooks().Add();
        next.Workbooks().Item(1).Close();
        next.setVisible(true);
        QCOMPARE(next.shownFiles(), QStringList{QDir(tempts).filePath(QStringLiteral("Book2 (2).xlsx"))});
    }

    // Without an opener (or with one that fails) the workbook is written but not shown, and
    // the caller hears why.
    void workbookNoProgramOpensIsReported_data()
    {
        QTest::addColumn<bool>("opener");
        QTest::newRow("no opener") << false;
        QTest::newRow("the opener fails") << true;
    }
    void workbookNoProgramOpensIsReported()
    {
        QFETCH(bool, opener);
        WorkbookApplication::setDocumentOpener(opener ? [](const QString &) { return false; }
                                                      : WorkbookApplication::DocumentOpener());
        WorkbookApplication app;
        app.Workbooks().Add();
        const QString written
            = QDir(AppPaths::folder(AppPaths::Folder::Tempts)).filePath(QStringLiteral("Book1.xlsx"));
        // A number of its own, so that the clerk is told plainly rather than shown a fault.
        QString told;
        try {
            app.setVisible(true);
        } catch (const Error &error) {
            QCOMPARE(error.number(), WorkbookError::NoProgram);
            told = error.description();
        }
        QVERIFY2(told.contains(QDir::toNativeSeparators(written)), qPrintable(told));
        QCOMPARE(app.shownFiles(), QStringList());
        QVERIFY(QFileInfo::exists(written));
    }

    void missingFilesAreReported()
    {
        WorkbookApplication app;
        QCOMPARE(errorNumberOf([&] { app.Workbooks().Open(path(QStringLiteral("none.xls"))); }), 1004L);
        QFile text(path(QStringLiteral("text.xlsx")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a workbook");
        text.close();
        QCOMPARE(errorNumberOf([&] { app.Workbooks().Open(text.fileName()); }), 1004L);
        QCOMPARE(app.Workbooks().Count(), 0);
    }
};

PARV_TEST(WorkbookTest)
#include "tst_workbook.moc"
