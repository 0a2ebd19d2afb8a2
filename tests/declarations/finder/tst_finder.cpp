#include "../tst_finderfixture.h"
#include "TestRegistry.h"

#include "declarations/finder/DeclarationFinder.h"
#include "declarations/finder/frmFindTK2002.h"
#include "declarations/forms/DeclarationOpeners.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "declarations/forms/frmToKhaiNhap.h"
#include "platform/forms/ComboList.h"
#include "platform/widgets/VnText.h"
#include "shell/MainMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Criteria = std::function<void(DeclarationCriteria &)>;

// Eight declarations, each named by its SO_HD; d5 is an export, d6 another enterprise's, d7 at
// another office. Keys grow d1 to d8.
QHash<qint32, QString> seed(FinderSandbox &s)
{
    const QDateTime recent = QDateTime::currentDateTime().addDays(-10);
    const auto date = [](int y, int m, int d) { return QVariant(QDateTime(QDate(y, m, d), QTime(9, 0))); };
    const QVariant noDate(QMetaType::fromType<QDateTime>());
    using Row = QList<std::pair<QString, QVariant>>;
    const QList<std::pair<QString, Row>> rows{
        {QStringLiteral("d1"),
         {{QStringLiteral("SOTK"), 12},
          {QStringLiteral("NGAY_DK"), date(2024, 1, 10)},
          {QStringLiteral("VAN_DON"), QStringLiteral("ABC1")},
          {QStringLiteral("SO_GP"), QStringLiteral("GP1")},
          {QStringLiteral("SO_HDTM"), QStringLiteral("TM1")},
          {QStringLiteral("SoHSTK"), QStringLiteral("HS1")},
          {QStringLiteral("_SoTN"), 501}}},
        {QStringLiteral("d2"),
         {{QStringLiteral("SOTK"), 120},
          {QStringLiteral("NGAY_DK"), date(2024, 3, 5)},
          {QStringLiteral("MA_LH"), QStringLiteral("NKD01")},
          {QStringLiteral("TTTK"), QStringLiteral("D")},
          {QStringLiteral("VAN_DON"), QStringLiteral("XYZ")},
          {QStringLiteral("_SoTN"), 77}}},
        {QStringLiteral("d3"),
         {{QStringLiteral("SOTK"), 1234},
          {QStringLiteral("NGAY_DK"), date(2023, 12, 30)},
          {QStringLiteral("TTTK"), QStringLiteral("K")},
          {QStringLiteral("VAN_DON"), QStringLiteral("AB_9")},
          {QStringLiteral("SoHSTK"), QStringLiteral("HS2")}}},
        {QStringLiteral("d4"), {{QStringLiteral("SOTK"), 5}, {QStringLiteral("NGAY_DK"), noDate}}},
        {QStringLiteral("d5"),
         {{QStringLiteral("SOTK"), 12},
          {QStringLiteral("_XorN"), QStringLiteral("X")},
          {QStringLiteral("MA_LH"), QStringLiteral("XSX01")},
          {QStringLiteral("NGAY_DK"), date(2024, 2, 1)}}},
        {QStringLiteral("d6"),
         {{QStringLiteral("SOTK"), 12}, {QStringLiteral("MA_DV"), QStringLiteral("0200200200")}}},
        {QStringLiteral("d7"),
         {{QStringLiteral("SOTK"), 12}, {QStringLiteral("MA_HQ"), QStringLiteral("C01B")}}},
        {QStringLiteral("d8"),
         {{QStringLiteral("SOTK"), 300},
          {QStringLiteral("NGAY_DK"), QVariant(recent)},
          {QStringLiteral("TTTK"), QStringLiteral("E")}}},
    };
    QHash<qint32, QString> names;
    for (const auto &[name, values] : rows) {
        Row row = values;
        row.append({QStringLiteral("SO_HD"), name});
        names.insert(s.header(row), name);
    }
    return names;
}

QString namesOf(Recordset &rs, const QHash<qint32, QString> &names)
{
    QStringList found;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        found << names.value(qint32(rs.value(QStringLiteral("_DTokhaiMDID")).toLongLong()),
                             QStringLiteral("?"));
    }
    return found.join(QLatin1Char(' '));
}

} // namespace

Q_DECLARE_METATYPE(Criteria)

/// The finder's search: criteria to rows, on both databases, always within the current
/// enterprise and customs office.
class DeclarationFinderQueryTest : public QObject
{
    Q_OBJECT

private slots:
    void criteriaFindTheirRows_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Criteria>("criteria");
        QTest::addColumn<QString>("expected");
        const QList<std::tuple<const char *, Criteria, const char *>> cases{
            {"no criteria, newest row first", [](DeclarationCriteria &) {}, "d8 d4 d3 d2 d1"},
            {"export direction", [](DeclarationCriteria &c) { c.direction = QStringLiteral("X"); }, "d5"},
            {"number prefix", [](DeclarationCriteria &c) { c.declarationNumber = QStringLiteral("12"); },
             "d3 d2 d1"},
            {"letters in a number box count as empty",
             [](DeclarationCriteria &c) {
                 c.declarationNumber = QStringLiteral("1a");
                 c.year = QStringLiteral("abc");
             },
             "d8 d4 d3 d2 d1"},
            {"receipt number prefix", [](DeclarationCriteria &c) { c.receiptNumber = QStringLiteral("5"); },
             "d1"},
            {"year", [](DeclarationCriteria &c) { c.year = QStringLiteral("2024"); }, "d2 d1"},
            {"state",
             [](DeclarationCriteria &c) {
                 c.allStates = false;
                 c.state = QStringLiteral("D");
             },
             "d2"},
            {"state letter ignored under all states",
             [](DeclarationCriteria &c) { c.state = QStringLiteral("D"); }, "d8 d4 d3 d2 d1"},
            {"type",
             [](DeclarationCriteria &c) {
                 c.allTypes = false;
                 c.type = QStringLiteral("NKD01");
             },
             "d2"},
            {"type ignored under all types", [](DeclarationCriteria &c) { c.type = QStringLiteral("NKD01"); },
             "d8 d4 d3 d2 d1"},
            {"bill of lading without its apostrophe",
             [](DeclarationCriteria &c) { c.billOfLading = QStringLiteral("AB'C"); }, "d1"},
            {"an underscore stays a wildcard",
             [](DeclarationCriteria &c) { c.billOfLading = QStringLiteral("AB_"); }, "d3 d1"},
            {"a percent sign stays a wildcard",
             [](DeclarationCriteria &c) { c.billOfLading = QStringLiteral("%Y"); }, "d2"},
            {"contract", [](DeclarationCriteria &c) { c.contract = QStringLiteral("d2"); }, "d2"},
            {"licence", [](DeclarationCriteria &c) { c.licence = QStringLiteral("GP"); }, "d1"},
            {"invoice", [](DeclarationCriteria &c) { c.invoice = QStringLiteral("TM"); }, "d1"},
            {"dossier", [](DeclarationCriteria &c) { c.dossier = QStringLiteral("HS"); }, "d3 d1"},
            {"two months keep the undated", [](DeclarationCriteria &c) { c.lastTwoMonths = true; }, "d8 d4"},
            {"by registration date, undated last", [](DeclarationCriteria &c) { c.sortSlot = 1; },
             "d8 d2 d1 d3 d4"},
            {"by declaration number", [](DeclarationCriteria &c) { c.sortSlot = 2; }, "d3 d8 d2 d1 d4"},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &[name, criteria, expected] : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(name)))
                    << kind << criteria << QString::fromLatin1(expected);
            }
        }
    }
    void criteriaFindTheirRows()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Criteria, criteria);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        const QHash<qint32, QString> names = seed(s);
        DeclarationCriteria c;
        criteria(c);
        DeclarationFinder::Query used;
        const RecordsetPtr rs = DeclarationFinder::search(c, &used);
        QVERIFY2(rs, qPrintable(used.sql + QStringLiteral(": ") + TestDatabase::errorsOf(s.connection())));
        QCOMPARE(namesOf(*rs, names), expected);
    }

    // The row-number box matches the digits of the key; the statement carries no typed value.
    void rowNumberAndBoundValues_data() { TestDatabase::addKindRows(); }
    void rowNumberAndBoundValues()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        const QHash<qint32, QString> names = seed(s);
        DeclarationCriteria c;
        c.rowNumber = QString::number(names.key(QStringLiteral("d3")));
        c.billOfLading = QStringLiteral("x' OR 1=1 --");
        DeclarationFinder::Query used;
        RecordsetPtr rs = DeclarationFinder::search(c, &used);
        QVERIFY(rs);
        QCOMPARE(rs->recordCount(), 0);
        QVERIFY(!used.sql.contains(QStringLiteral("OR 1=1")));
        c.billOfLading.clear();
        rs = DeclarationFinder::search(c);
        QCOMPARE(namesOf(*rs, names), QStringLiteral("d3"));
    }
};

/// The finder window: its opening state, its searches and the opening of a chosen declaration.
class DeclarationFinderWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void opensForItsDirection()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        const QHash<qint32, QString> names = seed(s);
        // Another enterprise's type stays out of the type list.
        s.header({{QStringLiteral("MA_DV"), QStringLiteral("0200200200")},
                  {QStringLiteral("MA_LH"), QStringLiteral("NGC01")}});
        QVERIFY(MenuCommands::has(QStringLiteral("DeclarationFinder")));
        MenuCommands::get(QStringLiteral("DeclarationFinder"))({QString(), QString(), {QStringLiteral("N")}});
        frmFindTK2002 *w = Forms::instance<frmFindTK2002>();
        QVERIFY(w->isLoaded());
        QCOMPARE(w->Key_OpenFor, QStringLiteral("Menu"));
        QVERIFY(w->Check1()->isChecked());
        QVERIFY(!w->option(QStringLiteral("Option1"))->isEnabled());
        QVERIFY(w->chkTatCaLH()->isChecked());
        QCOMPARE(VnText::text(w->textBox(QStringLiteral("txtMA_LH"))), QStringLiteral("NSX01"));
        QStringList types;
        for (int i = 0; i < w->cmbLHINHMD()->rowCount(); ++i) {
            types << w->cmbLHINHMD()->rowText(i, 1);
        }
        QCOMPARE(types, QStringList({QStringLiteral("NKD01"), QStringLiteral("NSX01")}));
        QCOMPARE(w->lblTongSoTK()->text(), QStringLiteral("5"));
        QVERIFY(w->chooseIsDefault());

        // Typing searches at once; a type picked by code waits for the next search.
        w->textBox(QStringLiteral("txtSoTK"))->setText(QStringLiteral("12"));
        QCOMPARE(w->lblTongSoTK()->text(), QStringLiteral("3"));
        w->chkTatCaLH()->setChecked(false);
        VnText::setText(w->textBox(QStringLiteral("txtMA_LH")), QStringLiteral("NKD01"));
        w->MA_LH_LostFocus();
        QCOMPARE(w->lblTongSoTK()->text(), QStringLiteral("3"));
        w->button(QStringLiteral("cmdTim"))->click();
        QCOMPARE(w->lblTongSoTK()->text(), QStringLiteral("1"));
        // A code not in the list gives the type chosen before back.
        VnText::setText(w->textBox(QStringLiteral("txtMA_LH")), QStringLiteral("NZZ99"));
        w->MA_LH_LostFocus();
        QCOMPARE(VnText::text(w->textBox(QStringLiteral("txtMA_LH"))), QStringLiteral("NKD01"));

        // Option6 sets its letter without searching; the row number ticks all states again.
        w->Check1()->click();
        QVERIFY(w->option(QStringLiteral("Option6"))->isEnabled());
        w->textBox(QStringLiteral("txtSoTK"))->clear();
        w->option(QStringLiteral("Option6"))->click();
        QCOMPARE(w->Key_TTTK_Loc, QStringLiteral("K"));
        QCOMPARE(w->lblTongSoTK()->text(), QStringLiteral("0"));
        w->chkTatCaLH()->setChecked(true);
        w->button(QStringLiteral("cmdTim"))->click();
        QCOMPARE(w->lblTongSoTK()->text(), QStringLiteral("1"));
        w->textBox(QStringLiteral("txtSoTKTuSinh"))
            ->setText(QString::number(names.key(QStringLiteral("d2"))));
        QVERIFY(w->Check1()->isChecked());
        QCOMPARE(w->lblTongSoTK()->text(), QStringLiteral("1"));
        QVERIFY(!w->lastQuery().sql.contains(QStringLiteral("TTTK =")));
    }

    void opensTheChosenDeclarationByDirection()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        const QHash<qint32, QString> names = seed(s);
        QList<qint32> opened;
        DeclarationOpeners::set(QChar(u'X'), [&opened](qint32 key) { opened << key; });
        // The import declaration window's find button comes here.
        clsToKhaiNhapForm form;
        QVERIFY(ImportDeclarationLinks::run(QStringLiteral("frmFindTK2002"), form));
        frmFindTK2002 *w = Forms::instance<frmFindTK2002>();
        QVERIFY(w->isLoaded());
        QCOMPARE(w->Key_OpenFor, QStringLiteral("ToKhai"));
        QCOMPARE(w->XorN, QStringLiteral("N"));
        // Switching the direction inside the finder opens in the other direction's window.
        w->option(QStringLiteral("optXuat"))->click();
        QCOMPARE(w->XorN, QStringLiteral("X"));
        QCOMPARE(w->lblTongSoTK()->text(), QStringLiteral("1"));
        w->button(QStringLiteral("cmdChon"))->click();
        QCOMPARE(opened, QList<qint32>{names.key(QStringLiteral("d5"))});
        // Any other way in opens nothing; a direction without an opener neither.
        w->Key_OpenFor = QStringLiteral("Other");
        w->button(QStringLiteral("cmdChon"))->click();
        QCOMPARE(opened.size(), 1);
        DeclarationOpeners::set(QChar(u'X'), {});
        w->Key_OpenFor = QStringLiteral("Menu");
        w->button(QStringLiteral("cmdChon"))->click();
        QCOMPARE(opened.size(), 1);
        // An empty result leaves nothing to choose.
        w->textBox(QStringLiteral("txtSoTK"))->setText(QStringLiteral("999"));
        QVERIFY(!w->button(QStringLiteral("cmdChon"))->isEnabled());
        QCOMPARE(w->lblTongSoTK()->text(), QStringLiteral("0"));
    }

    // A found import declaration opens in the import declaration window; one taken in from a
    // workbook opens there as changed and ready to be saved.
    void importDeclarationsOpenInTheirWindow()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        using Row = QList<std::pair<QString, QVariant>>;
        const Row complete{{QStringLiteral("DV_DT"), QStringLiteral("Exporter")},
                           {QStringLiteral("MA_PTVT"), QStringLiteral("1")},
                           {QStringLiteral("NUOC_XK"), QStringLiteral("JP")},
                           {QStringLiteral("MA_CK"), QStringLiteral("C01")},
                           {QStringLiteral("MA_GH"), QStringLiteral("CIF")},
                           {QStringLiteral("MA_NT"), QStringLiteral("USD")},
                           {QStringLiteral("TYGIA_VND"), 23000},
                           {QStringLiteral("MA_PTTT"), QStringLiteral("TTR")}};
        const qint32 first = s.header(complete);
        const qint32 second = s.header(complete);
        ScriptedDialogs dialogs;
        QVERIFY(DeclarationOpeners::open(QChar(u'N'), first));
        frmToKhaiNhap *w = Forms::instance<frmToKhaiNhap>();
        QVERIFY(w->isLoaded());
        QCOMPARE(w->objForm->key_ToKhaiID, first);
        QVERIFY(!w->objForm->isDataChanged);
        QVERIFY(DeclarationOpeners::openImported(QChar(u'N'), second));
        QCOMPARE(w->objForm->key_ToKhaiID, second);
        QVERIFY(w->objForm->isDataChanged);
        QVERIFY(w->objForm->isToKhaiImportEXCEL);
        QVERIFY(w->button(QStringLiteral("cmdGhi"))->isEnabled());
        // The one already shown is only brought forward, its changes kept.
        QVERIFY(DeclarationOpeners::open(QChar(u'N'), second));
        QVERIFY(w->objForm->isDataChanged);
    }
};

PARV_TEST(DeclarationFinderQueryTest)
PARV_TEST(DeclarationFinderWindowTest)
#include "tst_finder.moc"
