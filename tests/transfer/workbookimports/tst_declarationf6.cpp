#include "../../declarations/tst_exportfixture.h"
#include "../../declarations/tst_importfixture.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "declarations/forms/ImportDeclarationValues.h"
#include "declarations/forms/frmToKhaiNhap.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "transfer/workbookimports/DeclarationGoodsImports.h"
#include "transfer/workbookimports/Install.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

/// F6 in the import declaration's goods grid, from a workbook into the declaration, then saved.
class DeclarationF6Test : public QObject
{
    Q_OBJECT

private slots:
    void linesFromAWorkbookThenSave_data() { TestDatabase::addKindRows(); }
    void linesFromAWorkbookThenSave()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        DeclarationFixture fx(db);
        QVERIFY(fx.ready());
        installTransferWorkbookImports();
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        DeclarationFixture::fillHeader(w);
        clsToKhaiNhapForm &c = w->objForm.get();
        DeclarationFixture::addLine(w, QStringLiteral("C"), 1, 10);
        w->setText(w->txtTongTGKB, QStringLiteral("10"));
        w->setText(w->txtTongTGTT, QString());
        const int before = c.oRsDHangMDDK->recordCount();

        const QString file = fx.path(QStringLiteral("f6.xlsx"));
        {
            WorkbookApplication application;
            Workbook &book = application.Workbooks().Add();
            WorkbookSheet &sheet = book.Worksheets(1);
            sheet.setName(QStringLiteral("Hang"));
            const QList<QVariantList> rows{{QStringLiteral("A"), QStringLiteral("JP"), 2.0, 1.25, 2.5},
                                           {QStringLiteral("B"), QStringLiteral("China"), 4.0, 1.0, 4.0},
                                           {QStringLiteral("ZZ"), QStringLiteral("JP"), 1.0, 1.0, 100.0}};
            for (int r = 0; r < rows.size(); ++r) {
                for (int col = 0; col < rows[r].size(); ++col) {
                    sheet.Cells(r + 3, col + 1).setValue(rows[r][col]);
                }
            }
            book.SaveAs(file);
            book.Close();
        }
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *f6 = qobject_cast<frmNPLTKFromEXcel *>(window);
                if (!f6) {
                    return 0;
                }
                f6->txtFileName()->setText(file);
                VnText::setText(f6->txtTenSheet(), QStringLiteral("Hang"));
                VnText::setText(f6->txtHangDau(), QStringLiteral("3"));
                const QStringList columns{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                          QStringLiteral("D"), QStringLiteral("E")};
                for (int i = 0; i < columns.size(); ++i) {
                    VnText::setText(f6->columnBox(i), columns[i]);
                }
                // The code the catalogue lacks is refused by the declaration, which says so.
                dialogs.expectMessage(QStringLiteral("M\u00b7 nµy ch\u00ada khai b\u00b8o"), MsgResult::Ok)
                    .expectMessage(QStringLiteral("§· nhËp xong"), MsgResult::Ok);
                f6->cmdGhi()->click();
                f6->cmDDong()->click();
                return 0;
            },
            QStringLiteral("frmNPLTKFromEXcel"));
        QTest::keyClick(w->grdHangKB(), Qt::Key_F6);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(c.oRsDHangMDDK->recordCount(), before + 2);
        c.oRsDHangMDDK->moveLast();
        QCOMPARE(c.oRsDHangMDDK->value(QStringLiteral("MA_NPL_SP")).toString(), QStringLiteral("B"));
        QCOMPARE(c.oRsDHangMDDK->value(QStringLiteral("NUOC_XX")).toString(), QStringLiteral("CN"));
        // The lines taken join the total the declaration had.
        QCOMPARE(ImportDeclarationValues::number(w->text(w->txtTongTGKB)).value_or(-1), 10 + 2.5 + 4.0);
        // ... and the taxes are computed again on the new total.
        const QString taxable = w->text(w->txtTongTGTT);
        QVERIFY(!taxable.isEmpty());
        QVERIFY(c.TinhThue());
        QCOMPARE(w->text(w->txtTongTGTT), taxable);

        dialogs.expectMessage(QString(), MsgResult::Ok);
        QVERIFY(c.SaveToKhaiNhap());
        QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDK WHERE _DToKhaiMDID = ?"),
                           {c.key_ToKhaiID})
                     .toInt(),
                 before + 2);
    }

    // F6 in the export window whose goods are products: product lines with their notes, a note
    // in Unicode stored as TCVN3; the export declaration has no closing total.
    void productLinesIntoAnExportDeclaration_data() { TestDatabase::addKindRows(); }
    void productLinesIntoAnExportDeclaration()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExportFixture fx(db);
        QVERIFY(fx.ready());
        installTransferWorkbookImports();
        ScriptedDialogs dialogs;
        frmToKhaiXuat *w = ExportFixture::openNew();
        ExportFixture::fillHeader(w);
        w->setText(QStringLiteral("txtTYGIA_VND"), QStringLiteral("20000"));
        clsToKhaiXuatForm &c = w->objForm.get();
        const int before = c.oRsDHangMDDK->recordCount();
        const QString file = fx.path(QStringLiteral("products.xlsx"));
        {
            WorkbookApplication application;
            Workbook &book = application.Workbooks().Add();
            WorkbookSheet &sheet = book.Worksheets(1);
            sheet.setName(QStringLiteral("Sheet1"));
            const QList<QVariantList> rows{{QStringLiteral("P1"), 3.0, 2.5, 7.5, QStringLiteral("Giày")},
                                           {QStringLiteral("P2"), 1.0, 1.0, 1.0, QVariant()}};
            for (int r = 0; r < rows.size(); ++r) {
                for (int col = 0; col < rows[r].size(); ++col) {
                    if (rows[r][col].isValid()) {
                        sheet.Cells(r + 2, col + 1).setValue(rows[r][col]);
                    }
                }
            }
            book.SaveAs(file);
            book.Close();
        }
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *f6 = qobject_cast<frmSPTKFromEXcel *>(window);
                if (!f6) {
                    return 0;
                }
                f6->txtFileName()->setText(file);
                VnText::setText(f6->txtTenSheet(), QStringLiteral("Sheet1"));
                VnText::setText(f6->txtHangDau(), QStringLiteral("2"));
                const QStringList columns{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                          QStringLiteral("D"), QStringLiteral("E")};
                for (int i = 0; i < columns.size(); ++i) {
                    VnText::setText(f6->columnBox(i), columns[i]);
                }
                dialogs.expectMessage(QStringLiteral("§· nhËp xong"), MsgResult::Ok);
                f6->cmdGhi()->click();
                return 0;
            },
            QStringLiteral("frmSPTKFromEXcel"));
        QTest::keyClick(w->grdHangKB(), Qt::Key_F6);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(c.oRsDHangMDDK->recordCount(), before + 2);
        c.oRsDHangMDDK->moveLast();
        c.oRsDHangMDDK->movePrevious();
        QCOMPARE(c.oRsDHangMDDK->value(QStringLiteral("MA_NPL_SP")).toString(), QStringLiteral("P1"));
        QCOMPARE(c.oRsDHangMDDK->value(QStringLiteral("GHI_CHU")).toString(), QStringLiteral("Giµy"));
        QCOMPARE(c.oRsDHangMDDK->value(QStringLiteral("TRIGIA_TT")).toDouble(), 150000.0);
    }
};

PARV_TEST(DeclarationF6Test)
#include "tst_declarationf6.moc"
