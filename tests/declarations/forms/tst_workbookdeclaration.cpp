#include "../tst_exportfixture.h"
#include "../tst_importfixture.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/core/constants.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "declarations/forms/clsToKhaiXuatForm.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/NumberInput.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

namespace {

const QString kImported = QStringLiteral("Import tê khai thµnh c«ng");
const QString kNotImported = QStringLiteral("Import tê khai kh«ng thµnh c«ng.");

/// Cells of sheet 1 changed (an invalid value empties the cell) and saved under a new name.
QString edited(const QString &path, const QList<std::pair<QString, QVariant>> &cells, const QString &name)
{
    WorkbookApplication excel;
    Workbook &book = excel.Workbooks().Open(path);
    for (const auto &[address, value] : cells) {
        WorkbookRange cell = book.Worksheets(1).Range(address);
        cell.setNumberFormat(QStringLiteral("@"));
        cell.setValue(value);
    }
    const QString target = QFileInfo(path).dir().filePath(name);
    book.SaveAs(target);
    return target;
}

/// What a header box shows, whatever its kind.
QString shown(DeclarationFormWindow *w, const QString &box)
{
    if (box.startsWith(QLatin1String("date:"))) {
        return w->dateBox(box.mid(5))->value().toString();
    }
    if (box.startsWith(QLatin1String("number:"))) {
        return w->numberBox(box.mid(7))->value().toString();
    }
    return w->text(box);
}

const QStringList kSharedBoxes{
    QStringLiteral("txtMA_LH"),
    QStringLiteral("txtDV_DT"),
    QStringLiteral("txtTENCH"),
    QStringLiteral("txtSO_HD"),
    QStringLiteral("date:txtNGAY_HD"),
    QStringLiteral("txtNUOC_XK"),
    QStringLiteral("txtMa_CK"),
    QStringLiteral("txtMA_NT"),
    QStringLiteral("txtTYGIA_VND"),
    QStringLiteral("txtSO_KIEN"),
    QStringLiteral("number:txtTR_LUONG_Net"),
    QStringLiteral("number:txtTR_LUONG_Gross"),
    QStringLiteral("txtSO_GP"),
    QStringLiteral("date:txtNGAY_GP"),
    QStringLiteral("txtGIAYTO"),
    QStringLiteral("txtSO_CONTAINER20"),
    QStringLiteral("txtSO_CONTAINER40"),
    QStringLiteral("txtMa_HQ"),
    QStringLiteral("txtMA_DVUT"),
    QStringLiteral("txtPhiVC"),
    QStringLiteral("txtPhiBH"),
};
const QStringList kImportBoxes{
    QStringLiteral("txtVAN_DON"),
    QStringLiteral("txtTen_PTVT"),
    QStringLiteral("date:txtNGAYDEN"),
    QStringLiteral("txtCANGNN"),
};
const QStringList kLineFields{
    QStringLiteral("TEN_HANG"), QStringLiteral("MA_NPL_SP"), QStringLiteral("MA_HANGKB"),
    QStringLiteral("NUOC_XX"),  QStringLiteral("MA_DVT"),    QStringLiteral("LUONG"),
    QStringLiteral("DGIA_KB"),  QStringLiteral("TRIGIA_KB"), QStringLiteral("TRIGIA_TT"),
    QStringLiteral("TS_XNK"),   QStringLiteral("TS_VAT"),    QStringLiteral("TGKB_VND"),
};

QStringList lines(const Recordset &goods)
{
    QStringList rows;
    const RecordsetPtr walk = goods.clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        QStringList row;
        for (const QString &field : kLineFields) {
            const QVariant v = walk->value(field);
            const bool text = v.typeId() == QMetaType::QString;
            row << (v.isNull() ? QStringLiteral("NULL")
                    : text     ? v.toString()
                               : QString::number(v.toDouble(), 'g', 12));
        }
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

/// F2 of the declaration windows: a declaration workbook read into the window, nothing stored
/// until the clerk saves.
class DeclarationFromWorkbookTest : public QObject
{
    Q_OBJECT

    /// The open declaration of either window, saved, written by "->Excel"; the workbook's path.
    static QString savedAndWritten(ScriptedDialogs &dialogs, DeclarationFormController &c,
                                   DeclarationFormWindow *w)
    {
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        if (!c.save()) {
            return {};
        }
        QPushButton *excel = w->button(QStringLiteral("cmdExcel"));
        if (!excel->isEnabled()) {
            return {};
        }
        excel->click();
        return dialogs.openedDocuments().isEmpty() ? QString() : dialogs.openedDocuments().constLast();
    }

    /// A new declaration of either window with its header filled and `lines` goods lines (1 or 2).
    static DeclarationFormWindow *openFilled(bool import, int lines, DeclarationFormController **controller)
    {
        if (import) {
            frmToKhaiNhap *window = DeclarationFixture::openNew();
            DeclarationFixture::fillHeader(window);
            DeclarationFixture::addLine(window, QStringLiteral("A"), 10, 2.5);
            if (lines > 1) {
                DeclarationFixture::addLine(window, QStringLiteral("B"), 4, 10);
            }
            *controller = &window->objForm.get();
            return window;
        }
        frmToKhaiXuat *window = ExportFixture::openNew();
        ExportFixture::fillHeader(window);
        ExportFixture::addLine(window, QStringLiteral("P1"), 10, 2.5);
        if (lines > 1) {
            ExportFixture::addLine(window, QStringLiteral("P2"), 4, 10);
        }
        *controller = &window->objForm.get();
        return window;
    }

private slots:
    // Written by "->Excel", read by F2 into a new declaration: the boxes and lines come back,
    // and saving stores a second declaration with the same lines.
    void roundTrip_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("import");
        for (const DatabaseKind kind : {DatabaseKind::SQLite, DatabaseKind::PostgreSQL}) {
            const char *db = kind == DatabaseKind::SQLite ? "sqlite" : "postgres";
            QTest::addRow("%s import", db) << kind << true;
            QTest::addRow("%s export", db) << kind << false;
        }
    }
    void roundTrip()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, import);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        DeclarationFormController *c = nullptr;
        DeclarationFormWindow *w = openFilled(import, 2, &c);
        // A Vietnamese text goes out in Unicode and comes back in TCVN3.
        w->setText(QStringLiteral("txtTENCH"), QStringLiteral("Chñ hµng"));
        // The enterprise's own CIF factor ticked goes out as 1 and must come back ticked, not greyed.
        QCheckBox *ownFactor = import ? static_cast<frmToKhaiNhap *>(w)->chkUseHeSoCIFDN() : nullptr;
        if (ownFactor && ownFactor->checkState() != Qt::Checked) {
            ownFactor->click();
        }
        const QString path = savedAndWritten(dialogs, *c, w);
        QVERIFY(!path.isEmpty());
        const qint32 first = c->key_ToKhaiID;
        QStringList boxes = kSharedBoxes;
        if (import) {
            boxes << kImportBoxes;
        }
        QStringList expected;
        for (const QString &box : boxes) {
            expected << box + QLatin1Char('=') + shown(w, box);
        }
        const QStringList expectedLines = lines(*c->oRsDHangMDDK);
        QCOMPARE(expectedLines.size(), 2);

        c->ToKhaiMoi();
        QCOMPARE(c->key_ToKhaiID, 0);
        QCOMPARE(c->oRsDHangMDDK->recordCount(), 0);
        if (ownFactor && ownFactor->checkState() != Qt::Unchecked) {
            ownFactor->click();
        }
        dialogs.expectOpenFile(path).expectMessage(kImported, MsgResult::Ok);
        QTest::keyClick(w, Qt::Key_F2);
        QCOMPARE(dialogs.pending(), 0);
        QStringList actual;
        for (const QString &box : boxes) {
            actual << box + QLatin1Char('=') + shown(w, box);
        }
        QCOMPARE(actual, expected);
        QCOMPARE(lines(*c->oRsDHangMDDK), expectedLines);
        if (ownFactor) {
            QCOMPARE(ownFactor->checkState(), Qt::Checked);
        }
        QVERIFY(c->isDataChanged);
        // Nothing was stored by F2; the save stores the new declaration with both lines.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD")).toInt(), 1);
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        QVERIFY(c->save());
        QVERIFY(c->key_ToKhaiID != first);
        QCOMPARE(f.count(QStringLiteral("DHANGMDDK"), c->key_ToKhaiID), 2);
    }

    // Empty cells: some leave their box as it was, the others empty it or clear the date; a
    // Unicode vehicle name and port come back in TCVN3. Cancelling the file changes nothing.
    void emptyCells()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        clsToKhaiNhapForm &c = w->objForm.get();
        DeclarationFixture::fillHeader(w);
        DeclarationFixture::addLine(w, QStringLiteral("A"), 10, 2.5);
        w->dateBox(QStringLiteral("txtNGAY_GP"))->setDate(QDate(2026, 2, 1));
        const QString written = savedAndWritten(dialogs, c, w);
        QVERIFY(!written.isEmpty());
        struct Cell
        {
            const char *cell;
            const char *box;
            bool kept;
        };
        const QList<Cell> cells{
            {"D5", "txtMA_LH", true},
            {"E5", "txtDV_DT", true},
            {"F5", "txtTENCH", false},
            {"I5", "txtSO_HD", false},
            {"J5", "date:txtNGAY_HD", true},
            {"L5", "txtNUOC_XK", true},
            {"P5", "txtMA_NT", true},
            {"Q5", "txtTYGIA_VND", false},
            {"R5", "txtSO_KIEN", true},
            {"S5", "number:txtTR_LUONG_Net", true},
            {"T5", "number:txtTR_LUONG_Gross", true},
            {"V5", "date:txtNGAY_GP", false},
            {"X5", "txtVAN_DON", false},
            {"Z5", "txtGIAYTO", false},
            {"AA5", "txtSO_CONTAINER20", false},
            {"AD5", "txtMA_DVUT", false},
            {"AK5", "txtPhiVC", false},
            {"AR5", "date:txtNGAYDEN", false},
        };
        QList<std::pair<QString, QVariant>> changes;
        for (const Cell &cell : cells) {
            changes.append({QString::fromLatin1(cell.cell), QString()});
        }
        changes.append({QStringLiteral("AQ5"), QStringLiteral("Tàu biển")});
        changes.append({QStringLiteral("AW5"), QStringLiteral("Cảng Hải Phòng")});
        const QString path = edited(written, changes, QStringLiteral("TK-empty.xlsx"));

        c.ToKhaiMoi();
        DeclarationFixture::fillHeader(w);
        w->dateBox(QStringLiteral("txtNGAY_GP"))->setDate(QDate(2026, 2, 1));
        w->setText(QStringLiteral("txtVAN_DON"), QStringLiteral("BL1"));
        QHash<QString, QString> before;
        for (const Cell &cell : cells) {
            before.insert(QLatin1String(cell.box), shown(w, QLatin1String(cell.box)));
            QVERIFY2(!before.value(QLatin1String(cell.box)).isEmpty(), cell.box);
        }
        // Cancelling the dialog: nothing shown, nothing changed.
        dialogs.expectOpenFile(QString());
        c.ImportToKhai();
        QCOMPARE(dialogs.messages().size(), 1); // the save's notice only
        QCOMPARE(w->text(QStringLiteral("txtSO_HD")), QStringLiteral("HD1"));

        dialogs.expectOpenFile(path).expectMessage(kImported, MsgResult::Ok);
        c.ImportToKhai();
        QCOMPARE(dialogs.pending(), 0);
        for (const Cell &cell : cells) {
            const QString box = QLatin1String(cell.box);
            QVERIFY2((shown(w, box) == before.value(box)) == cell.kept, cell.box);
            if (!cell.kept) {
                QVERIFY2(shown(w, box).isEmpty(), cell.box);
            }
        }
        QCOMPARE(w->text(QStringLiteral("txtTen_PTVT")), QStringLiteral("Tµu biÓn"));
        QCOMPARE(w->text(QStringLiteral("txtCANGNN")), QStringLiteral("C¶ng H¶i Phßng"));
        QCOMPARE(c.oRsDHangMDDK->recordCount(), 1);
    }

    // A cell its box cannot take: the failure message and the error window, and the window as it
    // was, no box set and no line added.
    void aRefusedCellChangesNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        clsToKhaiNhapForm &c = w->objForm.get();
        DeclarationFixture::fillHeader(w);
        DeclarationFixture::addLine(w, QStringLiteral("A"), 10, 2.5);
        const QString written = savedAndWritten(dialogs, c, w);
        QVERIFY(!written.isEmpty());
        const QString path = edited(written,
                                    {{QStringLiteral("F5"), QStringLiteral("Someone else")},
                                     {QStringLiteral("AJ5"), QStringLiteral("abc")}},
                                    QStringLiteral("TK-bad.xlsx"));
        c.ToKhaiMoi();
        w->setText(QStringLiteral("txtTENCH"), QStringLiteral("Before"));
        dialogs.expectOpenFile(path).expectMessage(kNotImported, MsgResult::Ok);
        QString report;
        expectErrorWindow(dialogs, &report);
        c.ImportToKhai();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(report.contains(QStringLiteral("AJ5")), qPrintable(report));
        QCOMPARE(w->text(QStringLiteral("txtTENCH")), QStringLiteral("Before"));
        QCOMPARE(c.oRsDHangMDDK->recordCount(), 0);
    }

    // "->Excel" on a declaration never saved: the clerk is told to save it first, in Vietnamese;
    // no error window, no workbook, the typed lines kept.
    void anUnsavedDeclarationAsksForTheSave_data()
    {
        QTest::addColumn<bool>("import");
        QTest::newRow("import") << true;
        QTest::newRow("export") << false;
    }
    void anUnsavedDeclarationAsksForTheSave()
    {
        QFETCH(bool, import);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        DeclarationFormController *c = nullptr;
        DeclarationFormWindow *w = openFilled(import, 1, &c);
        QCOMPARE(c->key_ToKhaiID, 0);
        QPushButton *excel = w->button(QStringLiteral("cmdExcel"));
        QVERIFY(excel->isEnabled());
        dialogs.expectMessage(QStringLiteral("B¹n h·y ghi tê khai tr\u00adíc khi xuÊt ra EXCEL"),
                              MsgResult::Ok);
        excel->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QCOMPARE(c->oRsDHangMDDK->recordCount(), 1);
    }
};

PARV_TEST(DeclarationFromWorkbookTest)
#include "tst_workbookdeclaration.moc"
