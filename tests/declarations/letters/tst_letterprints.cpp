#include "GoldenFile.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "tst_lettersfixture.h"

#include "common/WorkbookPrint.h"
#include "common/core/constants.h"
#include "platform/core/Error.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDir>
#include <QFile>

namespace {

/// One goods line of a case: its unit code (null for none) and quantity.
struct Goods
{
    QVariant unit;
    QVariant quantity;
};

const QString twoLinePartner = QStringLiteral("C\u00abng ty \u00ae\u00e8i t\u00b8c\r\nH\u00b5 N\u00e9i");
const QString oneLinePartner = QStringLiteral("C\u00abng ty \u00ae\u00e8i t\u00b8c");

WorkbookPrintFrame frameOf(const QString &procedure)
{
    const Letters::Letter *letter = Letters::letter(procedure);
    WorkbookPrintFrame frame;
    if (letter) {
        frame.templateName = letter->templateName;
        frame.copyName = letter->copyName;
    }
    return frame;
}

QString templatePath(const QString &procedure)
{
    return Workbook::filePath(
        QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(frameOf(procedure).templateName));
}

QString copyPath(const QString &procedure)
{
    return Workbook::filePath(WorkbookPrint::copyPath(frameOf(procedure)));
}

} // namespace

Q_DECLARE_METATYPE(QList<Goods>)

/// The import-export, inspection and border-gate letters through the letter routine: the copies
/// as golden workbooks, the running goods total, and how a failed print is told.
class LetterPrintTest : public QObject
{
    Q_OBJECT

private slots:
    void matchesTheGoldenFile_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QVariant>("partner");
        QTest::addColumn<QVariant>("gate");
        QTest::addColumn<QVariant>("contractDate");
        QTest::addColumn<QList<Goods>>("goods");
        QTest::addColumn<QDate>("today");
        const QList<Goods> none;
        // 2.5 and 1.25 in two units: a running whole total of 3, in the first line's unit.
        const QList<Goods> two{{QStringLiteral("KG"), 2.5}, {QStringLiteral("CAI"), 1.25}};
        const QList<Goods> noUnit{{nullText(), 7.0}};
        const QDate march5(2026, 3, 5);
        const QDate december25(2026, 12, 25);
        const QVariant contract = QDate(2025, 11, 3);
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            auto add = [&name, kind](const char *procedure, const char *golden, const QVariant &partner,
                                     const QVariant &gate, const QVariant &date, const QList<Goods> &goods,
                                     const QDate &today) {
                QTest::newRow(qPrintable(name + QLatin1Char(' ') + QLatin1String(golden)))
                    << kind << QString::fromLatin1(procedure) << QString::fromLatin1(golden) << partner
                    << gate << date << goods << today;
            };
            const QVariant c01 = QStringLiteral("C01");
            add("InCVXNK", "cvxnk_no_goods", oneLinePartner, c01, contract, none, march5);
            add("InCVXNK", "cvxnk_two_lines", twoLinePartner, c01, contract, two, december25);
            add("InCVXNK", "cvxnk_nulls", nullText(), c01, contract, noUnit, march5);
            add("InCVKTH", "kth_gate_in_catalogue", twoLinePartner, c01, contract, two, march5);
            add("InCVKTH", "kth_gate_outside", twoLinePartner, QStringLiteral("X99"), nullDate(), none,
                december25);
            add("InCVKTH", "kth_nulls", nullText(), nullText(), nullDate(), noUnit, march5);
            add("InCVCK", "cvck_no_goods", oneLinePartner, c01, contract, none, march5);
            add("InCVCK", "cvck_two_lines", twoLinePartner, c01, contract, two, december25);
            add("InCVCK", "cvck_nulls", nullText(), c01, contract, noUnit, december25);
        }
    }
    void matchesTheGoldenFile()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, procedure);
        QFETCH(QString, golden);
        QFETCH(QVariant, partner);
        QFETCH(QVariant, gate);
        QFETCH(QVariant, contractDate);
        QFETCH(QList<Goods>, goods);
        QFETCH(QDate, today);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        LetterSandbox f(db);
        QVERIFY(f.ready());
        // Codes keep their leading zeros and a text beginning "=" stays text.
        const qint32 key = f.declaration({{QStringLiteral("VAN_DON"), QStringLiteral("0071")},
                                          {QStringLiteral("DV_DT"), partner},
                                          {QStringLiteral("SO_HD"), QStringLiteral("=H\u00a7'01")},
                                          {QStringLiteral("SO_HDTM"), QStringLiteral("007")},
                                          {QStringLiteral("MA_CK"), gate},
                                          {QStringLiteral("NGAY_HD"), contractDate}});
        for (int i = 0; i < goods.size(); ++i) {
            QVERIFY(f.goodsLine(key, i + 1, QStringLiteral("V\u00b6i lo\u00b9i %1").arg(i + 1),
                                goods.at(i).unit, goods.at(i).quantity));
        }
        Letters::setToday(today);
        ScriptedDialogs dialogs;
        const Letters::Letter *letter = Letters::letter(procedure);
        QVERIFY(letter);
        QVERIFY(Letters::print(*letter, key));
        QVERIFY(!WaitCursor::isWaiting());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        QCOMPARE(dialogs.openedDocuments().constFirst(), copyPath(procedure));
        const QString actual = ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
        QVERIFY(!actual.isEmpty());
        QCOMPARE(actual,
                 GoldenFile::expected(
                     QStringLiteral("declarations/letters/") + golden + QStringLiteral(".txt"), actual));
    }

    // Every letter has its own copy; printing one again replaces its copy.
    void eachLetterItsOwnCopy()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        LetterSandbox f(db);
        QVERIFY(f.ready());
        const qint32 key = f.declaration(
            {{QStringLiteral("VAN_DON"), QStringLiteral("VD1")}, {QStringLiteral("DV_DT"), oneLinePartner}});
        const qint32 other = f.declaration(
            {{QStringLiteral("VAN_DON"), QStringLiteral("VD2")}, {QStringLiteral("DV_DT"), oneLinePartner}});
        ScriptedDialogs dialogs;
        QVERIFY(Letters::print(QStringLiteral("InCVXNK"), key));
        QVERIFY(Letters::print(QStringLiteral("InCVCK"), key));
        QVERIFY(Letters::print(QStringLiteral("InCVXNK"), other));
        QCOMPARE(dialogs.openedDocuments(),
                 (QStringList{copyPath(QStringLiteral("InCVXNK")), copyPath(QStringLiteral("InCVCK")),
                              copyPath(QStringLiteral("InCVXNK"))}));
        QVERIFY(ShownWorkbook::dump(copyPath(QStringLiteral("InCVXNK")))
                    .contains(QStringLiteral("J12 text \"VD2\"")));
        QVERIFY(ShownWorkbook::dump(copyPath(QStringLiteral("InCVCK")))
                    .contains(QStringLiteral("G20 text \"VD1\"")));
    }

    // After every line the sum is rounded to a whole number, halves to even; beyond 32 bits, or
    // a line without a quantity, the print ends.
    void runningTotal_data()
    {
        QTest::addColumn<QVariantList>("lines");
        QTest::addColumn<int>("total");
        QTest::addColumn<long>("error");
        QTest::newRow("none") << QVariantList{} << 0 << 0L;
        QTest::newRow("2.5 and 1.25") << QVariantList{2.5, 1.25} << 3 << 0L;
        QTest::newRow("1.5 and 1.5") << QVariantList{1.5, 1.5} << 4 << 0L;
        QTest::newRow("2.5 and 2.5") << QVariantList{2.5, 2.5} << 4 << 0L;
        QTest::newRow("negative half") << QVariantList{-2.5} << -2 << 0L;
        QTest::newRow("at the top") << QVariantList{2147483646.0, 1.0} << 2147483647 << 0L;
        QTest::newRow("beyond 32 bits") << QVariantList{2147483647.0, 1.0} << 0 << 6L;
        QTest::newRow("null line") << QVariantList{1.0, QVariant(QMetaType::fromType<double>())} << 0 << 94L;
    }
    void runningTotal()
    {
        QFETCH(QVariantList, lines);
        QFETCH(int, total);
        QFETCH(long, error);
        long raised = 0;
        qint32 sum = 0;
        try {
            for (const QVariant &line : std::as_const(lines)) {
                sum = Letters::addRounded(sum, line);
            }
        } catch (const Error &e) {
            raised = e.number();
        }
        QCOMPARE(raised, error);
        if (!error) {
            QCOMPARE(sum, total);
        }
    }

    // How a print that cannot finish is told: what the clerk sees, whether it goes to the error
    // report, and what stays in "Tempts"; nothing is ever shown.
    void failureNotices_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("messages"); // "style|text part"
        QTest::addColumn<bool>("reported");
        QTest::addColumn<bool>("unfilledCopy");
        const QString critical = QString::number(MsgStyle::Critical) + QLatin1Char('|');
        const QString warning = QString::number(MsgStyle::Exclamation) + QLatin1Char('|');
        QTest::newRow("no declaration row")
            << QStringLiteral("no row")
            << QStringList{warning
                           + QStringLiteral(
                               "B\u00b9n ch\u00ada ch\u00ean T\u00ea khai xin h\u00b7y ch\u00ean l\u00b9i")}
            << false << true;
        QTest::newRow("copy held open")
            << QStringLiteral("held")
            << QStringList{critical, warning
                                         + QStringLiteral(
                                             "H\u00b7y \u00ae\u00e3ng c\u00b8c file Excel \u00aeang m\u00eb")}
            << false << false;
        QTest::newRow("missing template")
            << QStringLiteral("missing") << QStringList{critical} << true << false;
        QTest::newRow("unreadable template")
            << QStringLiteral("unreadable")
            << QStringList{warning
                           + QStringLiteral(
                               "B\u00b9n h\u00b7y ki\u00d3m tra l\u00b9i file c\u00cau h\u00d7nh")}
            << false << false;
        QTest::newRow("template without Sheet2")
            << QStringLiteral("no sheet") << QStringList{critical} << true << true;
    }
    void failureNotices()
    {
        QFETCH(QString, failure);
        QFETCH(QStringList, messages);
        QFETCH(bool, reported);
        QFETCH(bool, unfilledCopy);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        LetterSandbox f(db);
        QVERIFY(f.ready());
        const QString procedure = QStringLiteral("InCVXNK");
        qint32 key = f.declaration(
            {{QStringLiteral("VAN_DON"), QStringLiteral("VD1")}, {QStringLiteral("DV_DT"), oneLinePartner}});
        const QString source = templatePath(procedure);
        const QString copy = copyPath(procedure);
        QVERIFY(QFileInfo(source).isFile());
        if (failure == QLatin1String("no row")) {
            key += 1000;
        } else if (failure == QLatin1String("held")) {
            // A copy the spreadsheet program holds cannot be replaced.
            QVERIFY(QDir().mkpath(copy + QStringLiteral("/held")));
        } else if (failure == QLatin1String("missing")) {
            QVERIFY(QFile::remove(source));
        } else if (failure == QLatin1String("unreadable")) {
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("not a workbook");
        } else if (failure == QLatin1String("no sheet")) {
            WorkbookApplication excel;
            Workbook &book = excel.Workbooks().Open(source);
            book.Worksheets(QStringLiteral("Sheet2")).Delete();
            book.Save();
        }
        const QString templateDump = ShownWorkbook::dump(source);
        ScriptedDialogs dialogs;
        for (const QString &message : std::as_const(messages)) {
            dialogs.expectMessage(message.section(QLatin1Char('|'), 1), MsgResult::Ok);
        }
        if (reported) {
            expectErrorWindow(dialogs);
        }
        QVERIFY(!Letters::print(procedure, key));
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!WaitCursor::isWaiting());
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QStringList styles;
        for (const ScriptedDialogs::Shown &shown : dialogs.shown()) {
            if (shown.kind == ScriptedDialogs::Kind::Message) {
                styles << QString::number(shown.style) + QLatin1Char('|') + shown.title;
            }
        }
        QStringList expectedStyles;
        for (const QString &message : std::as_const(messages)) {
            expectedStyles << message.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + CommonText::notice;
        }
        QCOMPARE(styles, expectedStyles);
        if (unfilledCopy) {
            QVERIFY(QFileInfo(copy).isFile());
            QCOMPARE(ShownWorkbook::dump(copy), templateDump);
        } else if (failure != QLatin1String("held")) {
            QVERIFY(!QFileInfo::exists(copy));
        }
    }
};

PARV_TEST(LetterPrintTest)
#include "tst_letterprints.moc"
