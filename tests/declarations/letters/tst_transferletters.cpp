#include "GoldenFile.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "tst_transferletterfixture.h"

#include "declarations/letters/Letters.h"
#include "declarations/letters/TransferLetterCells.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

namespace {

const QVariant none;

/// A goods line: name, unit, quantity, declared value.
QVariantList goodsLine(const QString &name, const QVariant &unit, double quantity, double value)
{
    return {name, unit, quantity, value};
}

const QString twoLinePartner
    = QStringLiteral("C\u00abng ty \u00ae\u00e8i t\u00b8c\r\n12 Ph\u00e8 Hu\u00d8, H\u00b5 N\u00e9i");

/// The letter of the table with the store before it left out: the tests give the rows the
/// letters window would have stored.
Letters::Letter printable(const QString &procedure)
{
    Letters::Letter letter = *Letters::letter(procedure);
    letter.before = {};
    return letter;
}

} // namespace

/// The three letters as the clerk gets them, checked against golden workbooks on both databases.
class TransferLettersTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Letters::setToday(QDate()); }

    void goldenWorkbooks_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QVariantList>("lines");
        const QDate march(2026, 3, 5);
        const QDate december(2026, 12, 25);
        const QString cck = QStringLiteral("InCVCCK");
        const QString request = QStringLiteral("InGDNNNPL");
        const QString commitment = QStringLiteral("InCVCamKet");
        const QVariantList one{
            goodsLine(QStringLiteral("  V\u00b6i b\u00ealy  "), QStringLiteral("KG"), 1.5, 2.5)};
        const QVariantList two{
            goodsLine(QStringLiteral("V\u00b6i b\u00ealy"), QStringLiteral("KG"), 1.5, 2.5),
            goodsLine(QStringLiteral("Ch\u00ec may"), QStringLiteral("CAI"), 1.5, 2.5)};
        const QVariantList noUnit{goodsLine(QStringLiteral("Kh\u00b8c"), none, 2.5, 1000.25)};
        const struct
        {
            QString procedure;
            const char *golden;
            QDate today;
            QVariantMap changes;
            QVariantList lines;
        } cases[] = {
            {cck, "cck-none", march, {}, {}},
            {cck, "cck-one", december, {{QStringLiteral("TR_LUONG"), none}}, one},
            {cck,
             "cck-two-gate-outside",
             march,
             {{QStringLiteral("MA_CK"), QStringLiteral("X99")}, {QStringLiteral("NGAYDEN"), none}},
             two},
            {cck,
             "cck-no-gate-no-unit",
             december,
             {{QStringLiteral("MA_CK"), none}, {QStringLiteral("SO_KIEN"), none}},
             noUnit},
            {request, "gdnnnpl-none-bulk", march, {}, {}},
            {request,
             "gdnnnpl-one-containers",
             december,
             {{QStringLiteral("SO_CONTAINER"), 2},
              {QStringLiteral("SO_CONTAINER40"), 1},
              {QStringLiteral("DV_DT"), twoLinePartner}},
             one},
            {request,
             "gdnnnpl-two-zero-containers",
             march,
             {{QStringLiteral("SO_CONTAINER"), 0},
              {QStringLiteral("SO_CONTAINER40"), 0},
              {QStringLiteral("MA_CK"), QStringLiteral("X99")},
              {QStringLiteral("TR_LUONG"), none}},
             two},
            {request,
             "gdnnnpl-forty-no-partner",
             december,
             {{QStringLiteral("SO_CONTAINER40"), 3},
              {QStringLiteral("DV_DT"), none},
              {QStringLiteral("NGAY_HD"), none},
              {QStringLiteral("MA_CK"), none}},
             noUnit},
            {commitment, "camket-none", march, {{QStringLiteral("DV_DT"), twoLinePartner}}, {}},
            {commitment,
             "camket-one",
             december,
             {{QStringLiteral("SO_KIEN"), 0},
              {QStringLiteral("TR_LUONG"), none},
              {QStringLiteral("_TR_LUONG_Net"), none}},
             one},
            {commitment,
             "camket-two-no-partner",
             march,
             {{QStringLiteral("SO_KIEN"), 5},
              {QStringLiteral("TR_LUONG"), none},
              {QStringLiteral("_TR_LUONG_Net"), 900.0},
              {QStringLiteral("DV_DT"), none},
              {QStringLiteral("NGAY_HD"), none}},
             two},
        };
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (const auto &c : cases) {
                QTest::newRow(qPrintable(QLatin1String(c.golden) + QLatin1Char('/') + name))
                    << kind << c.procedure << QString::fromLatin1(c.golden) << c.today << c.changes
                    << c.lines;
            }
        }
    }
    void goldenWorkbooks()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, procedure);
        QFETCH(QString, golden);
        QFETCH(QDate, today);
        QFETCH(QVariantMap, changes);
        QFETCH(QVariantList, lines);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TransferLetterSandbox s(db);
        QVERIFY(s.ready());
        const qint32 key = s.declaration(changes);
        for (const QVariant &line : std::as_const(lines)) {
            QVERIFY(s.line(key, line.toList()));
        }
        Letters::setToday(today);
        ScriptedDialogs dialogs;
        QVERIFY(Letters::print(printable(procedure), key));
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        const QString actual = ShownWorkbook::dump(path);
        QVERIFY(!actual.isEmpty());
        QCOMPARE(actual,
                 GoldenFile::expected(
                     QStringLiteral("declarations/letters/") + golden + QStringLiteral(".txt"), actual));
        if (procedure == QStringLiteral("InGDNNNPL")) {
            // The lower copy repeats the upper one cell for cell, 30 rows down.
            WorkbookApplication excel;
            WorkbookSheet &sheet = excel.Workbooks().Open(path).Worksheets(1);
            for (int row = 1; row <= 30; ++row) {
                for (int column = 1; column <= 11; ++column) {
                    const QString upper = WorkbookAddress::columnLetters(column) + QString::number(row);
                    const QString lower = WorkbookAddress::columnLetters(column) + QString::number(row + 30);
                    QVERIFY2(sheet.Range(upper).Value() == sheet.Range(lower).Value(), qPrintable(upper));
                    QVERIFY2(sheet.Range(upper).Text() == sheet.Range(lower).Text(), qPrintable(upper));
                }
            }
        }
    }

    // The request reads the declaration only after the store before it: what the clerk just typed
    // is printed in both copies, and a refused store opens nothing at all.
    void requestFollowsTheStore_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("stored");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(": stored"))) << kind << true;
            QTest::newRow(qPrintable(name + QStringLiteral(": refused"))) << kind << false;
        }
    }
    void requestFollowsTheStore()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, stored);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TransferLetterSandbox s(db);
        QVERIFY(s.ready());
        const qint32 key = s.declaration();
        Letters::Letter letter = *Letters::letter(QStringLiteral("InGDNNNPL"));
        QVERIFY(letter.before);
        qint32 asked = 0;
        letter.before = [&](qint32 given) {
            asked = given;
            return s.exec(
                       QStringLiteral(
                           "UPDATE DTOKHAIMD SET SoHDXK = ?, NgayDKNhapHang = ? WHERE _DToKhaiMDID = ?"),
                       {QStringLiteral("H\u00a7 'm\u00edi'"), TransferLetterSandbox::day(2026, 4, 30), given})
                   && stored;
        };
        ScriptedDialogs dialogs;
        QCOMPARE(Letters::print(letter, key), stored);
        QCOMPARE(asked, key);
        if (!stored) {
            QVERIFY(dialogs.openedDocuments().isEmpty());
            QVERIFY(QDir(AppPaths::folder(AppPaths::Folder::Tempts)).entryList(QDir::Files).isEmpty());
            return;
        }
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        WorkbookApplication excel;
        WorkbookSheet &sheet = excel.Workbooks().Open(dialogs.openedDocuments().constFirst()).Worksheets(1);
        for (const int top : {0, 30}) {
            QCOMPARE(sheet.Range(QStringLiteral("F%1").arg(8 + top)).Value().toString(),
                     QStringLiteral("H\u0110 'm\u1edbi'"));
            QCOMPARE(sheet.Range(QStringLiteral("F%1").arg(25 + top)).Text(), QStringLiteral("30/04/2026"));
        }
    }
};

PARV_TEST(TransferLettersTest)
#include "tst_transferletters.moc"
