#include "Sandbox.h"
#include "platform/widgets/VnText.h"

#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "catalogues/frmHS.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

/// A small tariff: two chapters, three groups, the lines under them (one without description,
/// one with an apostrophe), on the working connection; no window left afterwards.
class TariffFixture : public Sandbox
{
public:
    explicit TariffFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        m_ready = exec(
            QStringLiteral("INSERT INTO BChuong (SoChuong, MoTa) VALUES (1, 'Ch­¬ng 1: §éng vËt sèng'), "
                           "(2, 'Ch­¬ng 2: ThÞt')"));
        const QVariant none;
        const QList<QVariantList> lines = {
            {1, QStringLiteral("0101"), 1, QStringLiteral("0101"), QStringLiteral("0"), QStringLiteral("0"),
             QStringLiteral("Ngua song"), none, none, none},
            {2, QStringLiteral("01011000"), 1, QStringLiteral("0101"), QStringLiteral("10"),
             QStringLiteral("00"), QStringLiteral("Ngua thuan chung"), 0.0, 0.0, 5.0},
            {3, QStringLiteral("01019000"), 1, QStringLiteral("0101"), QStringLiteral("90"),
             QStringLiteral("00"), QStringLiteral("Ngua loai khac"), 5.0, 3.0, 5.0},
            {4, QStringLiteral("0102"), 1, QStringLiteral("0102"), QStringLiteral("00"), QStringLiteral("00"),
             QStringLiteral("Tr©u bß sèng"), none, none, none},
            {5, QStringLiteral("01021000"), 1, QStringLiteral("0102"), QStringLiteral("10"),
             QStringLiteral("00"), QStringLiteral("Bo thuan chung"), 0.0, 0.0, 5.0},
            {6, QStringLiteral("0201"), 2, QStringLiteral("0201"), QStringLiteral("0"), QStringLiteral("0"),
             QStringLiteral("ThÞt bß"), none, none, none},
            {7, QStringLiteral("02011000"), 2, QStringLiteral("0201"), QStringLiteral("10"),
             QStringLiteral("00"), QStringLiteral("Thit bo O'Brien"), 20.0, 15.0, 10.0},
            {8, QStringLiteral("02019000"), 2, QStringLiteral("0201"), QStringLiteral("90"),
             QStringLiteral("00"), none, 20.0, 15.0, 10.0},
        };
        for (const QVariantList &line : lines) {
            m_ready
                = m_ready
                  && exec(QStringLiteral(
                              "INSERT INTO HS2003 (ID, HS, Chuong, MaNhom, PNhom1, PNhom2, Mota, ThueSuatTT, "
                              "ThueSuatUD, ThueSuatVAT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          line);
        }
    }
    bool ready() const { return m_ready; }

private:
    bool m_ready = false;
};

#define PARV_TARIFF_FIXTURE(var, db)                                                                         \
    TariffFixture var(db);                                                                                   \
    QVERIFY(var.ready())

QList<int> ids(const RecordsetPtr &rs)
{
    QList<int> result;
    if (!rs) {
        return result;
    }
    RecordsetPtr copy = rs->clone();
    for (copy->moveFirst(); !copy->eof(); copy->moveNext()) {
        result << copy->value(QStringLiteral("ID")).toInt();
    }
    return result;
}

// Puts a grid on a row as a click would.
void chooseRow(DataGrid *grid, int row)
{
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

frmHS *openLookup()
{
    frmHS *window = Forms::instance<frmHS>();
    window->showForm();
    return window;
}

} // namespace

class TariffLookupTest : public QObject
{
    Q_OBJECT

private slots:
    void browseByChapterAndGroup_data() { TestDatabase::addKindRows(); }
    void browseByChapterAndGroup()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_TARIFF_FIXTURE(fx, db);
        ScriptedDialogs dialogs;
        frmHS *window = openLookup();
        TariffLookup &lookup = *window->objForm;
        // The first chapter with its lines and groups; the search tab in front.
        QCOMPARE(lookup.chapters()->recordCount(), 2);
        QCOMPARE(ids(lookup.lines()), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(ids(lookup.groups()), (QList<int>{1, 4}));
        QCOMPARE(window->SSTab1()->currentIndex(), 2);
        // The group and sub-groups come from the code.
        DataGrid *lines = window->grdMatHangList();
        QCOMPARE(lines->cellText(1, 0), QStringLiteral("0101"));
        QCOMPARE(lines->cellText(1, 1), QStringLiteral("10"));
        QCOMPARE(lines->cellText(1, 2), QStringLiteral("00"));
        QCOMPARE(VnText::text(window->txtMoTa()), QStringLiteral("Ngua song"));

        chooseRow(window->grdChuongList(), 1);
        QCOMPARE(ids(lookup.lines()), (QList<int>{6, 7, 8}));
        QCOMPARE(ids(lookup.groups()), QList<int>{6});
        QCOMPARE(VnText::text(window->txtChuongDetail()), QStringLiteral("Ch­¬ng 2: ThÞt"));
        // A line without description empties the box.
        chooseRow(lines, 2);
        QCOMPARE(VnText::text(window->txtMoTa()), QString());

        chooseRow(window->grdChuongList(), 0);
        chooseRow(window->grdNhomList(), 1);
        QCOMPARE(ids(lookup.lines()), (QList<int>{4, 5}));
        QCOMPARE(VnText::text(window->txtChuongDetail()), QStringLiteral("Tr©u bß sèng"));
    }

    void search_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QList<int>>("found");
        const std::tuple<const char *, QString, QString, QList<int>> rows[] = {
            {"both empty: every described line", QString(), QString(), {1, 2, 3, 4, 5, 6, 7}},
            {"code start", QStringLiteral("0101"), QString(), {1, 2, 3}},
            {"code and words", QStringLiteral("0101"), QStringLiteral("thuan"), {2}},
            {"words anywhere", QStringLiteral(""), QStringLiteral("thuan chung"), {2, 5}},
            {"apostrophe", QString(), QStringLiteral("O'Brien"), {7}},
            {"pattern characters", QStringLiteral("01%9"), QString(), {3}},
            {"trailing blank kept", QStringLiteral("0101 "), QString(), {}},
            {"code without a described line", QStringLiteral("020190"), QString(), {}},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &[name, code, words, found] : rows) {
                QTest::addRow("%s %s", qPrintable(kindName), name) << kind << code << words << found;
            }
        }
    }
    void search()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, code);
        QFETCH(QString, words);
        QFETCH(QList<int>, found);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_TARIFF_FIXTURE(fx, db);
        ScriptedDialogs dialogs;
        frmHS *window = openLookup();
        window->txtMaHS()->setText(code);
        window->txtTenHang()->setText(words);
        QTest::mouseClick(window->cmdTim(), Qt::LeftButton);
        QCOMPARE(ids(window->objForm->lines()), found);
        QVERIFY(dialogs.shown().isEmpty());
        // Choosing a chapter afterwards replaces the result with its lines.
        chooseRow(window->grdChuongList(), 1);
        QCOMPARE(ids(window->objForm->lines()), (QList<int>{6, 7, 8}));
    }

    // Each opening after a close starts again: first chapter, search tab, empty boxes.
    void reopeningStartsAgain()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_TARIFF_FIXTURE(fx, db);
        ScriptedDialogs dialogs;
        frmHS *window = openLookup();
        chooseRow(window->grdChuongList(), 1);
        window->SSTab1()->setCurrentIndex(0);
        window->txtMaHS()->setText(QStringLiteral("02"));
        QTest::mouseClick(window->cmDDong(), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        window->showForm();
        QCOMPARE(window->objForm->chapters()->absolutePosition(), 1);
        QCOMPARE(ids(window->objForm->lines()), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(window->SSTab1()->currentIndex(), 2);
        QVERIFY(window->txtMaHS()->text().isEmpty());
    }

    // F1 anywhere in the window opens the help; other keys do not.
    void f1OpensTheHelp()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_TARIFF_FIXTURE(fx, db);
        const QString helps = AppPaths::folder(AppPaths::Folder::Helps);
        QVERIFY(QDir().mkpath(helps));
        QFile help(helps + QStringLiteral("/SXXK.chm"));
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        ScriptedDialogs dialogs;
        frmHS *window = openLookup();
        QTest::keyClick(window->txtTenHang(), Qt::Key_F2);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QTest::keyClick(window->grdMatHangList(), Qt::Key_F1);
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        QVERIFY(dialogs.openedDocuments().constFirst().endsWith(QStringLiteral("SXXK.chm")));
    }

    // An empty tariff opens with empty lists and no error.
    void emptyTariffOpens()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_TARIFF_FIXTURE(fx, db);
        QVERIFY(fx.exec(QStringLiteral("DELETE FROM HS2003")));
        QVERIFY(fx.exec(QStringLiteral("DELETE FROM BChuong")));
        ScriptedDialogs dialogs;
        frmHS *window = openLookup();
        QCOMPARE(window->objForm->chapters()->recordCount(), 0);
        QCOMPARE(window->grdMatHangList()->model()->rowCount(), 0);
        QTest::mouseClick(window->cmdTim(), Qt::LeftButton);
        QVERIFY(ids(window->objForm->lines()).isEmpty());
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The goods list goes to a workbook as the grid shows it.
    void exportWritesTheGoodsList()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_TARIFF_FIXTURE(fx, db);
        ScriptedDialogs dialogs;
        frmHS *window = openLookup();
        chooseRow(window->grdChuongList(), 1);
        QTest::mouseClick(window->cmdExportExcel2(), Qt::LeftButton);
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString dump = ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
        QVERIFY(!dump.isEmpty());
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("catalogues/tariff-lines.txt"), dump));
    }
};

PARV_TEST(TariffLookupTest)
#include "tst_tariff.moc"
