#include "GoldenFile.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "platform/data/Recordset.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookDump.h"
#include "platform/workbooks/WorkbookList.h"
#include "tst_referencefixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// The reference catalogue editor, one row per catalogue of the instance table.

namespace {

const QString saved = QStringLiteral("\u00a7\u00b7 ghi xong !");
const QString question = QStringLiteral("D\u00f7 li\u00d6u \u00ae\u00b7 thay \u00ae\u00e6i");

const ReferenceCatalogue &catalogueOf(const QString &windowName)
{
    const ReferenceCatalogue *catalogue = ReferenceCatalogues::byWindow(windowName);
    Q_ASSERT(catalogue);
    return *catalogue;
}

// Two stored rows, "A" and "B", in every catalogue.
const QList<QPair<QString, QVariant>> twoRows{{QStringLiteral("A"), QStringLiteral("Alpha")},
                                              {QStringLiteral("B"), QStringLiteral("Beta")}};

// A new row with every column the catalogue requires filled, the code and name as given.
void addRow(ReferenceCatalogueWindow *window, const QVariant &code, const QVariant &name)
{
    window->cmdAddnew()->click();
    DataGrid *grid = window->grid();
    if (code.isValid()) {
        typeCell(grid, 1, code);
    }
    if (name.isValid()) {
        typeCell(grid, 2, name);
    }
    for (const ReferenceRequired &required : window->catalogue().required) {
        typeCell(grid, required.gridColumn, QStringLiteral("VT"));
    }
}

void addWindowRows(bool bothKinds, const std::function<bool(const ReferenceCatalogue &)> &applies = {})
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<DatabaseKind>("kind");
    const QList<std::pair<QString, DatabaseKind>> kinds
        = bothKinds
              ? TestDatabase::kinds()
              : QList<std::pair<QString, DatabaseKind>>{{QStringLiteral("sqlite"), DatabaseKind::SQLite}};
    for (const auto &[kindName, kind] : kinds) {
        for (const ReferenceCatalogue *catalogue : ReferenceCatalogues::all()) {
            if (!applies || applies(*catalogue)) {
                QTest::addRow("%s %s", qPrintable(kindName), qPrintable(catalogue->windowName))
                    << catalogue->windowName << kind;
            }
        }
    }
}

} // namespace

class ReferenceCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    // A refused row: its message, the cursor on it, nothing written, the flag still set.
    void refusedRow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QString>("requiredBlank"); // a required column left empty
        QTest::addColumn<int>("bookmark");
        QTest::addColumn<int>("column");
        for (const ReferenceCatalogue *c : ReferenceCatalogues::all()) {
            // Kept for the loop's turn: qPrintable's bytes end with its statement.
            const QByteArray windowName = c->windowName.toLocal8Bit();
            const char *w = windowName.constData();
            QTest::addRow("%s empty code", w)
                << c->windowName << QVariant() << QVariant(QStringLiteral("N")) << QString() << 3 << 1;
            // The earlier of two equal codes is reported: blanks and letter case make no other code.
            QTest::addRow("%s duplicate", w) << c->windowName << QVariant(QStringLiteral(" a"))
                                             << QVariant(QStringLiteral("N")) << QString() << 1 << 1;
            if (!c->nameColumn.isEmpty()) {
                QTest::addRow("%s empty name", w)
                    << c->windowName << QVariant(QStringLiteral("Z")) << QVariant() << QString() << 3 << 2;
            }
            for (const ReferenceRequired &required : c->required) {
                QTest::addRow("%s empty %s", w, qPrintable(required.field))
                    << c->windowName << QVariant(QStringLiteral("Z")) << QVariant(QStringLiteral("N"))
                    << required.field << 3 << required.gridColumn;
            }
        }
    }
    void refusedRow()
    {
        QFETCH(QString, window);
        QFETCH(QVariant, code);
        QFETCH(QVariant, name);
        QFETCH(QString, requiredBlank);
        QFETCH(int, bookmark);
        QFETCH(int, column);
        const ReferenceCatalogue &c = catalogueOf(window);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        QVERIFY(fx.fill(c, twoRows));
        ScriptedDialogs dialogs;
        ReferenceCatalogueWindow *form = ReferenceFixture::open(c);
        QVERIFY(form);
        addRow(form, code, name);
        if (!requiredBlank.isEmpty()) {
            form->controller().recordset()->setValue(requiredBlank, QVariant());
        }
        QString message = c.codeMessage;
        if (code.isValid() && bookmark == 1) {
            message = c.duplicateStart + QStringLiteral("A \u00ae\u00b7 c\u00e3");
        } else if (!requiredBlank.isEmpty()) {
            message = c.required.front().message;
        } else if (code.isValid()) {
            message = c.nameMessage;
        }
        dialogs.expectMessage(message, MsgResult::Ok);
        QVERIFY(!form->controller().Save());
        QCOMPARE(dialogs.messages(), QStringList{message});
        QCOMPARE(form->grid()->currentBookmark(), bookmark);
        QCOMPARE(form->grid()->currentColumn(), column);
        QVERIFY(form->controller().isDataChanged());
        QCOMPARE(fx.count(c), 2);
    }

    // Exact texts the users know, beyond what the instance table spells.
    void messageTexts()
    {
        QCOMPARE(
            ReferenceCatalogues::countries().codeMessage,
            QStringLiteral("Kh\u00abng \u00ae\u00ad\u00eec \u00ae\u00d3 tr\u00e8ng m\u00b7 n\u00ad\u00edc!"));
        QCOMPARE(ReferenceCatalogues::currencies().nameMessage,
                 QStringLiteral("Kh\u00abng \u00ae\u00ad\u00eec \u00ae\u00d3 tr\u00e8ng t\u00aan !"));
        QCOMPARE(ReferenceCatalogues::units().codeMessage,
                 QStringLiteral("Kh\u00abng \u00ae\u00ad\u00eec \u00ae\u00d3 tr\u00e8ng m\u00b7!"));
        QCOMPARE(ReferenceCatalogues::enterprises().duplicateStart, QStringLiteral("DN c\u00e3 m\u00b7 :"));
    }

    // Adding, editing and deleting rows, written in one save.
    void savedRows_data() { addWindowRows(true); }
    void savedRows()
    {
        QFETCH(QString, window);
        QFETCH(DatabaseKind, kind);
        const ReferenceCatalogue &c = catalogueOf(window);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        QVERIFY(fx.fill(c, twoRows));
        ScriptedDialogs dialogs;
        ReferenceCatalogueWindow *form = ReferenceFixture::open(c);
        RecordsetPtr rs = form->controller().recordset();
        QVERIFY(rs);
        QCOMPARE(rs->recordCount(), 2);
        QCOMPARE(form->grid()->cellText(0, 0), QStringLiteral("1"));
        // Edit A, delete B, add Z.
        rs->setBookmark(rs->bookmarkAt(1));
        const QString firstCode = rs->value(c.keyColumn).toString();
        typeCell(form->grid(), 2, QStringLiteral("Edited"));
        rs->setBookmark(rs->bookmarkAt(2));
        const QString secondCode = rs->value(c.keyColumn).toString();
        form->cmdXoa()->click();
        addRow(form, QStringLiteral("Z"), QStringLiteral("Zeta"));
        for (const ReferenceDefault &fallback : c.defaults) {
            // Blanks count as missing, like no value.
            rs->setValue(fallback.field, fallback.value.typeId() == QMetaType::QString
                                             ? QVariant(QStringLiteral("  "))
                                             : QVariant());
        }
        QCOMPARE(form->grid()->cellText(rs->positionOf(rs->bookmark()) - 1, 0), QStringLiteral("3"));

        dialogs.expectMessage(saved, MsgResult::Ok);
        QVERIFY(form->controller().Save());
        QVERIFY(!form->controller().isDataChanged());
        QCOMPARE(fx.count(c), 2);
        QCOMPARE(fx.stored(c, firstCode, c.columns.at(1).field).toString(), QStringLiteral("Edited"));
        QVERIFY(!fx.stored(c, secondCode, c.keyColumn).isValid());
        QCOMPARE(fx.stored(c, QStringLiteral("Z"), c.columns.at(1).field).toString(), QStringLiteral("Zeta"));
        for (const ReferenceDefault &fallback : c.defaults) {
            QCOMPARE(fx.stored(c, QStringLiteral("Z"), fallback.field).toString(), fallback.value.toString());
        }
        // A new row is offered by the pickers, as the table's default has it.
        if (c.gridColumnOf(QStringLiteral("HienThi")) > 0) {
            QCOMPARE(fx.stored(c, QStringLiteral("Z"), QStringLiteral("HienThi")).toInt(), -1);
        }
        for (const ReferenceDefault &value : c.newRowValues) {
            QCOMPARE(fx.stored(c, QStringLiteral("Z"), value.field).toInt(), value.value.toInt());
        }
        // Nothing left to write: the save says nothing.
        QVERIFY(form->controller().Save());
        QCOMPARE(dialogs.messages().size(), 1);
    }

    // Deleting every row can be saved; deleting on an empty list changes nothing but the flag.
    void deletingEveryRow_data() { addWindowRows(true); }
    void deletingEveryRow()
    {
        QFETCH(QString, window);
        QFETCH(DatabaseKind, kind);
        const ReferenceCatalogue &c = catalogueOf(window);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        QVERIFY(fx.fill(c, twoRows));
        ScriptedDialogs dialogs;
        ReferenceCatalogueWindow *form = ReferenceFixture::open(c);
        RecordsetPtr rs = form->controller().recordset();
        rs->setBookmark(rs->bookmarkAt(2));
        form->cmdXoa()->click();
        QCOMPARE(form->grid()->currentBookmark(), rs->bookmarkAt(1)); // the last remaining row
        form->cmdXoa()->click();
        QCOMPARE(rs->recordCount(), 0);
        form->cmdXoa()->click();
        dialogs.expectMessage(saved, MsgResult::Ok);
        QVERIFY(form->controller().Save());
        QCOMPARE(fx.count(c), 0);
        form->cmdXoa()->click();
        QVERIFY(form->controller().isDataChanged());
        dialogs.expectMessage(question, MsgResult::No);
        form->close();
        QVERIFY(!form->isVisible());
        QCOMPARE(dialogs.pending(), 0);
    }

    // Closing: no change, Cancel, No, Yes with a refused save, Yes.
    void closing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("path");
        for (const ReferenceCatalogue *c : ReferenceCatalogues::all()) {
            for (const char *path : {"no change", "cancel", "no", "yes refused", "yes"}) {
                QTest::addRow("%s %s", qPrintable(c->windowName), path)
                    << c->windowName << QString::fromLatin1(path);
            }
        }
    }
    void closing()
    {
        QFETCH(QString, window);
        QFETCH(QString, path);
        const ReferenceCatalogue &c = catalogueOf(window);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        QVERIFY(fx.fill(c, twoRows));
        ScriptedDialogs dialogs;
        ReferenceCatalogueWindow *form = ReferenceFixture::open(c);
        RecordsetPtr rs = form->controller().recordset();
        rs->setBookmark(1);
        if (path == QStringLiteral("yes refused")) {
            form->cmdAddnew()->click(); // a row without a code
        } else if (path != QStringLiteral("no change")) {
            typeCell(form->grid(), 2, QStringLiteral("Edited"));
        }
        QCOMPARE(form->controller().isDataChanged(), path != QStringLiteral("no change"));
        if (path == QStringLiteral("cancel")) {
            dialogs.expectMessage(question, MsgResult::Cancel);
        } else if (path == QStringLiteral("no")) {
            dialogs.expectMessage(question, MsgResult::No);
        } else if (path == QStringLiteral("yes refused")) {
            dialogs.expectMessage(question, MsgResult::Yes).expectMessage(c.codeMessage, MsgResult::Ok);
        } else if (path == QStringLiteral("yes")) {
            dialogs.expectMessage(question, MsgResult::Yes).expectMessage(saved, MsgResult::Ok);
        }
        form->cmDDong()->click();
        QCOMPARE(dialogs.pending(), 0);
        const bool staysOpen = path == QStringLiteral("cancel") || path == QStringLiteral("yes refused");
        QCOMPARE(form->isVisible(), staysOpen);
        QCOMPARE(form->controller().isDataChanged(), staysOpen);
        const QString storedName = fx.stored(c, QStringLiteral("A"), c.columns.at(1).field).toString();
        QCOMPARE(storedName,
                 path == QStringLiteral("yes") ? QStringLiteral("Edited") : QStringLiteral("Alpha"));
        if (staysOpen) {
            // Closing again asks again; the title bar goes the same way as the button.
            dialogs.expectMessage(question, MsgResult::No);
            form->close();
            QVERIFY(!form->isVisible());
        }
        // Opened again: the stored rows, the flag clear.
        form->showForm();
        QCOMPARE(form->controller().recordset()->recordCount(), 2);
        QVERIFY(!form->controller().isDataChanged());
        QCOMPARE(dialogs.pending(), 0);
    }

    // The show-all box sets the shown-in-pickers flag of every row of the list.
    void shownInPickers_data()
    {
        addWindowRows(true, [](const ReferenceCatalogue &c) { return c.showAllBox; });
    }
    void shownInPickers()
    {
        QFETCH(QString, window);
        QFETCH(DatabaseKind, kind);
        const ReferenceCatalogue &c = catalogueOf(window);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        QVERIFY(fx.fill(c, twoRows));
        QVERIFY(fx.exec(QStringLiteral("UPDATE ") + c.table + QStringLiteral(" SET HienThi = -1")));
        ScriptedDialogs dialogs;
        ReferenceCatalogueWindow *form = ReferenceFixture::open(c);
        // Only the rows found change.
        QTest::keyClicks(form->txtMa(), QStringLiteral("B"));
        QCOMPARE(form->controller().recordset()->recordCount(), 1);
        form->chkHienThiAll()->click(); // ticked: shown
        form->chkHienThiAll()->click(); // cleared: not shown
        QVERIFY(!form->chkHienThiAll()->isChecked());
        QVERIFY(form->controller().isDataChanged());
        dialogs.expectMessage(saved, MsgResult::Ok);
        form->cmdGhi()->click();
        QCOMPARE(fx.stored(c, QStringLiteral("A"), QStringLiteral("HienThi")).toInt(), -1);
        QCOMPARE(fx.stored(c, QStringLiteral("B"), QStringLiteral("HienThi")).toInt(), 0);
        // A tick in the grid is a row the pickers offer (-1).
        form->controller().recordset()->moveFirst();
        typeCell(form->grid(), c.gridColumnOf(QStringLiteral("HienThi")), Qt::Checked, Qt::CheckStateRole);
        dialogs.expectMessage(saved, MsgResult::Ok);
        form->cmdGhi()->click();
        QCOMPARE(fx.stored(c, QStringLiteral("B"), QStringLiteral("HienThi")).toInt(), -1);
        QCOMPARE(dialogs.pending(), 0);
    }

    // Searches: code begins with while typing, anywhere on the button; name contained.
    void find_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QStringList>("found");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const ReferenceCatalogue *c : ReferenceCatalogues::all()) {
                if (c->finder == ReferenceFinder::None) {
                    continue;
                }
                const bool enterprise = c->finder == ReferenceFinder::EnterpriseCode;
                const auto row = [&](const char *name) {
                    return &(QTest::addRow("%s %s %s", qPrintable(kindName), qPrintable(c->windowName), name)
                             << c->windowName << kind);
                };
                // Stored: 01A "Alpha", A01 "Beta's", B10 "Gamma", C9 without a name.
                *row("code begins") << QStringLiteral("A") << QString() << false
                                    << QStringList{QStringLiteral("A01")};
                *row("code anywhere")
                    << QStringLiteral("A") << QString() << true
                    << (enterprise ? QStringList{QStringLiteral("A01")}
                                   : QStringList{QStringLiteral("01A"), QStringLiteral("A01")});
                *row("name typed") << QString() << QStringLiteral("amm") << false
                                   << (enterprise ? QStringList{QStringLiteral("01A"), QStringLiteral("A01"),
                                                                QStringLiteral("B10"), QStringLiteral("C9")}
                                                  : QStringList{QStringLiteral("B10")});
                *row("apostrophe") << QString() << QStringLiteral("'s") << true
                                   << QStringList{QStringLiteral("A01")};
                *row("percent sign") << QStringLiteral("%1") << QString() << false
                                     << QStringList{QStringLiteral("01A"), QStringLiteral("A01"),
                                                    QStringLiteral("B10")};
            }
        }
    }
    void find()
    {
        QFETCH(QString, window);
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, button);
        QFETCH(QStringList, found);
        const ReferenceCatalogue &c = catalogueOf(window);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        QVERIFY(fx.fill(c, {{QStringLiteral("01A"), QStringLiteral("Alpha")},
                            {QStringLiteral("A01"), QStringLiteral("Beta's")},
                            {QStringLiteral("B10"), QStringLiteral("Gamma")},
                            {QStringLiteral("C9"), QVariant(QMetaType::fromType<QString>())}}));
        ScriptedDialogs dialogs;
        ReferenceCatalogueWindow *form = ReferenceFixture::open(c);
        QTest::keyClicks(form->txtMa(), code);
        QTest::keyClicks(form->txtTen(), name);
        if (button) {
            form->cmdFind()->click();
        }
        QStringList codes;
        RecordsetPtr rs = form->controller().recordset()->clone();
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            codes << rs->value(c.keyColumn).toString();
        }
        codes.sort();
        QCOMPARE(codes, found);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The print fills the catalogue's template from row 5 and shows it.
    void print_data()
    {
        addWindowRows(false, [](const ReferenceCatalogue &c) { return !c.templateFile.isEmpty(); });
    }
    void print()
    {
        QFETCH(QString, window);
        const ReferenceCatalogue &c = catalogueOf(window);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        QVERIFY(fx.fill(c, {{QStringLiteral("001"), QStringLiteral("Th\u00abng b\u00b8o")},
                            {QStringLiteral("=1+1"), QStringLiteral("Nguy\u00aan t\u00d6")},
                            {QStringLiteral("B2"), QStringLiteral("Beta")}}));
        if (c.showAllBox) {
            QVERIFY(fx.exec(QStringLiteral("UPDATE ") + c.table + QStringLiteral(" SET HienThi = 0 WHERE ")
                            + c.keyColumn + QStringLiteral(" = 'B2'")));
        }
        ScriptedDialogs dialogs;
        ReferenceCatalogueWindow *form = ReferenceFixture::open(c);
        // Sorted by code, so every catalogue prints the same order whatever its load query.
        form->controller().recordset()->setSort(c.keyColumn);
        form->cmdIn()->click();
        QCOMPARE(dialogs.shown().size(), 0);
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        WorkbookApplication app;
        const QString actual = WorkbookDump::text(app.Workbooks().Open(dialogs.openedDocuments().front()));
        const QString golden
            = QStringLiteral("catalogues/reference-print-") + window + QStringLiteral(".txt");
        QCOMPARE(actual, GoldenFile::expected(golden, actual));
        QCOMPARE(form->grid()->currentBookmark(), form->controller().recordset()->bookmarkAt(3));
    }

    // Codes that differ only by an apostrophe are different codes; the later row of a pair,
    // checked alone, is refused too, with the other row found first.
    void uniqueness()
    {
        const ReferenceCatalogue &c = ReferenceCatalogues::declarationTypes();
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        QVERIFY(fx.fill(c, {{QStringLiteral("NKD01"), QStringLiteral("Nhap kinh doanh")},
                            {QStringLiteral("XKD01"), QStringLiteral("Xuat kinh doanh")}}));
        ScriptedDialogs dialogs;
        ReferenceCatalogueWindow *form = ReferenceFixture::open(c);
        addRow(form, QStringLiteral("NKD'01"), QStringLiteral("Nhap khac"));
        dialogs.expectMessage(saved, MsgResult::Ok);
        QVERIFY(form->controller().Save());
        QCOMPARE(fx.count(c), 3);

        addRow(form, QStringLiteral("XKD01 "), QStringLiteral("Trung"));
        const int later = form->grid()->currentBookmark();
        QVERIFY(form->controller().IsUnique(2, QStringLiteral("NKD")));
        const QString earlier = c.duplicateEarlierStart + QStringLiteral("XKD01  \u00ae\u00b7 c\u00e3");
        dialogs.expectMessage(earlier, MsgResult::Ok);
        QVERIFY(!form->controller().IsUnique(later, QStringLiteral("XKD01 ")));
        QCOMPARE(dialogs.messages().last(), earlier);
        QCOMPARE(form->grid()->currentBookmark(), later);
        QCOMPARE(dialogs.pending(), 0);
    }

    // The previous print still open elsewhere: the user is told to close it, the error reported.
    void printOverACopyInUse()
    {
        const ReferenceCatalogue &c = ReferenceCatalogues::units();
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        QVERIFY(fx.fill(c, twoRows));
        // A copy that cannot be deleted.
        QVERIFY(QDir(AppPaths::folder(AppPaths::Folder::Tempts))
                    .mkpath(QStringLiteral("DanhSachDVT.xlsx/inside")));
        ScriptedDialogs dialogs;
        ReferenceCatalogueWindow *form = ReferenceFixture::open(c);
        dialogs.expectMessage(QStringLiteral("H\u00b7y \u00ae\u00e3ng file excel"), MsgResult::Ok);
        expectErrorWindow(dialogs);
        form->cmdIn()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
    }

    void printingAnEmptyCatalogueSaysSo()
    {
        const ReferenceCatalogue &c = ReferenceCatalogues::units();
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        QVERIFY(fx.fill(c, {}));
        ScriptedDialogs dialogs;
        ReferenceCatalogueWindow *form = ReferenceFixture::open(c);
        dialogs.expectMessage(
            QStringLiteral("B\u00b9n kh\u00abng th\u00d3 in khi kh\u00abng c\u00e3 d\u00f7 li\u00d6u!!!"),
            MsgResult::Ok);
        form->cmdIn()->click();
        QVERIFY(dialogs.openedDocuments().isEmpty());
    }
};

PARV_TEST(ReferenceCatalogueTest)
#include "tst_referencecatalogues.moc"
