#include "../tst_declarationfixture.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "declarations/forms/clsToKhaiXuatForm.h"
#include "declarations/prints/GoodsAppendix.h"
#include "platform/settings/AppPaths.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>

namespace {

/// One declaration and its goods lines, written straight into the tables.
class AppendixFixture : public DeclarationSandbox
{
public:
    using DeclarationSandbox::DeclarationSandbox;

    qint32 declaration(const QString &direction)
    {
        if (!exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN) "
                                 "VALUES ('DN1', 'HQ1', ?, 2026, ?, ?)"),
                  {direction == QLatin1String("N") ? QStringLiteral("NSX01") : QStringLiteral("XSX01"),
                   ++m_number, direction})) {
            return 0;
        }
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }

    /// A goods line; the values are those of the columns in kColumns, nulls where not given.
    bool line(qint32 key, const QVariantList &values)
    {
        QVariantList params{key, QStringLiteral("L%1").arg(++m_line)};
        params += values;
        return exec(
            QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, STTHANG, MA_NPL_SP, TEN_HANG, "
                           "MA_HANGKB, NUOC_XX, LUONG, MA_DVT, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, "
                           "THUE_XNK, TS_TTDB, THUE_TTDB, TS_VAT, THUE_VAT, TYLE_THUKHAC, "
                           "TRIGIA_THUKHAC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?)"),
            params);
    }

    /// Lines numbered 1 to n, each with every column filled.
    bool numberedLines(qint32 key, int n)
    {
        for (int k = 1; k <= n; ++k) {
            const QString code
                = QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}.at(k % 3);
            // "Vải bông" in TCVN3.
            if (!line(key,
                      {k, code, QStringLiteral("V\u00b6i b\u00abng %1").arg(k), QStringLiteral("01012100"),
                       QStringLiteral("JP"), double(k), QStringLiteral("KG"), 2.5, 2.5 * k, 1000.0 * k, 5.0,
                       50.0 * k, 10.0, 105.0 * k, 10.0, 115.5 * k, 1.0, 10.0 * k})) {
                return false;
            }
        }
        return true;
    }

    /// Repeated and unordered numbers, missing amounts, an unknown and a missing unit, a name that
    /// reads as a formula and a code with a leading zero.
    bool lineWithNulls(qint32 key)
    {
        const QVariant null;
        return line(key, {5, QStringLiteral("A"), QStringLiteral("Ch\u00ada"), QStringLiteral("0101"),
                          QStringLiteral("JP"), 3.0, QStringLiteral("KG"), null, null, 1000.0, 5.0, 50.0,
                          null, null, 10.0, null, null, null})
               && line(key, {5, QStringLiteral("B"), null, null, null, null, QStringLiteral("ZZ"), null, null,
                             null, null, null, null, null, null, null, null, null})
               && line(key, {2, QStringLiteral("C"), QStringLiteral("=1+1"), QStringLiteral("0101"),
                             QStringLiteral("CN"), 1.0, null, 4.0, 4.0, null, null, 7.0, null, 3.0, null,
                             null, null, null});
    }

private:
    int m_number = 0;
    int m_line = 0;
};

QString cell(const QString &path, const QString &address)
{
    WorkbookApplication app;
    return app.Workbooks().Open(path, 0, true).Worksheets(1).Range(address).Text();
}

QVariant value(const QString &path, const QString &address)
{
    WorkbookApplication app;
    return app.Workbooks().Open(path, 0, true).Worksheets(1).Range(address).Value();
}

const GoodsAppendix::Side &sideOf(const QString &side)
{
    return side == QLatin1String("import") ? GoodsAppendix::importSide() : GoodsAppendix::exportSide();
}

// A row for each database and each side.
void addKindSideRows()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("side");
    for (const auto &[kindName, kind] : TestDatabase::kinds()) {
        for (const char *side : {"import", "export"}) {
            QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(side)))
                << kind << QString::fromLatin1(side);
        }
    }
}

} // namespace

/// The goods appendix of both declarations: the pages of 0 to 25 lines and lines with missing
/// values kept as golden workbooks from either database, and a copy still held open elsewhere.
class GoodsAppendixTest : public QObject
{
    Q_OBJECT

private slots:
    void bothWindowsHaveTheCommand()
    {
        QVERIFY(ImportDeclarationLinks::has(QStringLiteral("InAsEXCELPhuLuc")));
        QVERIFY(ExportDeclarationLinks::has(QStringLiteral("InAsEXCELPhuLuc")));
    }

    void pages_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("lines"); // "numbered", "nulls" or "none" (key 0)
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("lastRow");
        QTest::addColumn<QString>("lastPageText");
        const struct
        {
            const char *name;
            const char *lines;
            int count;
            int lastRow;
            const char *lastPageText;
        } cases[] = {
            {"no lines", "numbered", 0, 0, "E3"},    {"10 lines", "numbered", 10, 17, "E3"},
            {"11 lines", "numbered", 11, 32, "E27"}, {"21 lines", "numbered", 21, 56, "E51"},
            {"25 lines", "numbered", 25, 60, "E51"}, {"nulls", "nulls", 3, 10, "E3"},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const char *side : {"import", "export"}) {
                for (const auto &c : cases) {
                    QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(side)
                                             + QLatin1Char(' ') + QLatin1String(c.name)))
                        << kind << QString::fromLatin1(side) << QString::fromLatin1(c.lines) << c.count
                        << c.lastRow << QString::fromLatin1(c.lastPageText);
                }
            }
            QTest::newRow(qPrintable(kindName + QStringLiteral(" import unsaved declaration")))
                << kind << QStringLiteral("import") << QStringLiteral("none") << 0 << 0
                << QStringLiteral("E3");
        }
    }
    void pages()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, side);
        QFETCH(QString, lines);
        QFETCH(int, count);
        QFETCH(int, lastRow);
        QFETCH(QString, lastPageText);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        AppendixFixture fx(db);
        QVERIFY(fx.ready());
        qint32 key = 0;
        if (lines != QLatin1String("none")) {
            // Another declaration's lines stay out.
            const qint32 other
                = fx.declaration(side == QLatin1String("import") ? QStringLiteral("N") : QStringLiteral("X"));
            QVERIFY(other > 0 && fx.numberedLines(other, 2));
            key = fx.declaration(side == QLatin1String("import") ? QStringLiteral("N") : QStringLiteral("X"));
            QVERIFY(key > 0);
            QVERIFY(lines == QLatin1String("nulls") ? fx.lineWithNulls(key) : fx.numberedLines(key, count));
        }
        // The page copies go through the workbook layer, not the user's clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        ScriptedDialogs dialogs;
        QVERIFY(GoodsAppendix::print(sideOf(side), key));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QCOMPARE(QFileInfo(path).fileName(), sideOf(side).templateName + QLatin1Char('x'));

        const int pages = qMax(1, (count + 9) / 10);
        QCOMPARE(cell(path, lastPageText), QStringLiteral("Ph\u1ee5 l\u1ee5c s\u1ed1: %1").arg(pages));
        QVERIFY(cell(path, QStringLiteral("E%1").arg(pages * 24 + 3)).isEmpty());
        if (lines == QLatin1String("numbered") && count > 0) {
            QCOMPARE(value(path, QStringLiteral("A%1").arg(lastRow)).toDouble(), double(count));
            QCOMPARE(cell(path, QStringLiteral("C%1").arg(lastRow)),
                     QStringLiteral("V\u1ea3i b\u00f4ng %1").arg(count));
            QCOMPARE(cell(path, QStringLiteral("D%1").arg(lastRow)), QStringLiteral("01012100"));
            QCOMPARE(cell(path, QStringLiteral("G%1").arg(lastRow)), QStringLiteral("Kilogram"));
        }
        if (lines == QLatin1String("nulls")) {
            // Ordered by number, the two fives as stored; missing amounts count as nothing.
            QCOMPARE(value(path, QStringLiteral("A8")).toDouble(), 2.0);
            QCOMPARE(value(path, QStringLiteral("M8")).toDouble(), 7.0);
            QCOMPARE(value(path, QStringLiteral("P8")).toDouble(), 10.0);
            QCOMPARE(value(path, QStringLiteral("C8")).toString(), QStringLiteral("=1+1"));
            QCOMPARE(cell(path, QStringLiteral("D8")), QStringLiteral("0101"));
            QVERIFY(cell(path, QStringLiteral("G8")).isEmpty());
            QCOMPARE(value(path, QStringLiteral("M9")).toDouble(), 1050.0);
            QCOMPARE(value(path, QStringLiteral("P9")).toDouble(), 1050.0);
            QCOMPARE(cell(path, QStringLiteral("C9")), QStringLiteral("Ch\u01b0a"));
            QCOMPARE(value(path, QStringLiteral("M10")).toDouble(), 0.0);
            QCOMPARE(value(path, QStringLiteral("P10")).toDouble(), 0.0);
            QVERIFY(cell(path, QStringLiteral("C10")).isEmpty());
            QVERIFY(cell(path, QStringLiteral("G10")).isEmpty());
            QVERIFY(value(path, QStringLiteral("J10")).isNull());
        }
        if (lastRow > 0) {
            QVERIFY(value(path, QStringLiteral("A%1").arg(lastRow + 1)).isNull());
        }

        const QString golden
            = lines == QLatin1String("nulls")
                  ? QStringLiteral("declarations/prints/appendix-%1-nulls.txt").arg(side)
                  : QStringLiteral("declarations/prints/appendix-%1-%2.txt").arg(side).arg(count);
        const QString dump = ShownWorkbook::dump(path);
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    void commandPrintsTheControllersDeclaration_data() { addKindSideRows(); }
    void commandPrintsTheControllersDeclaration()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, side);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        AppendixFixture fx(db);
        QVERIFY(fx.ready());
        const bool import = side == QLatin1String("import");
        const qint32 key = fx.declaration(import ? QStringLiteral("N") : QStringLiteral("X"));
        QVERIFY(key > 0 && fx.numberedLines(key, 11));
        ScriptedDialogs dialogs;
        if (import) {
            clsToKhaiNhapForm form;
            form.key_ToKhaiID = key;
            QVERIFY(ImportDeclarationLinks::run(QStringLiteral("InAsEXCELPhuLuc"), form));
        } else {
            clsToKhaiXuatForm form;
            form.key_ToKhaiID = key;
            QVERIFY(ExportDeclarationLinks::run(QStringLiteral("InAsEXCELPhuLuc"), form));
        }
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QCOMPARE(QFileInfo(path).fileName(),
                 import ? QStringLiteral("PhuLucHang.xlsx") : QStringLiteral("PhuLucHangXuat.xlsx"));
        QCOMPARE(cell(path, QStringLiteral("E27")), QStringLiteral("Ph\u1ee5 l\u1ee5c s\u1ed1: 2"));
        QCOMPARE(value(path, QStringLiteral("A32")).toDouble(), 11.0);
    }

    void failedReadShowsNothing_data() { TestDatabase::addKindRows(); }
    void failedReadShowsNothing()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        AppendixFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration(QStringLiteral("N"));
        QVERIFY(key > 0 && fx.numberedLines(key, 3));
        QVERIFY(fx.exec(QStringLiteral("DROP TABLE SDVT")));
        ScriptedDialogs dialogs;
        expectErrorWindow(dialogs);
        dialogs.expectMessage(QString(), MsgResult::Ok);
        QVERIFY(!GoodsAppendix::print(GoodsAppendix::importSide(), key));
        QVERIFY(dialogs.openedDocuments().isEmpty());
    }

    void heldCopy_data() { addKindSideRows(); }
    void heldCopy()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, side);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        AppendixFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key
            = fx.declaration(side == QLatin1String("import") ? QStringLiteral("N") : QStringLiteral("X"));
        QVERIFY(key > 0 && fx.numberedLines(key, 3));
        // The last appendix still open elsewhere: its file cannot be replaced.
        const QDir tempts(AppPaths::folder(AppPaths::Folder::Tempts));
        const QString held = tempts.filePath(sideOf(side).templateName + QLatin1Char('x'));
        QVERIFY(QDir().mkpath(held));
        QFile inside(QDir(held).filePath(QStringLiteral("open")));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.close();

        ScriptedDialogs dialogs;
        dialogs.expectMessage(
            QStringLiteral("H\u00b7y \u00ae\u00e3ng file excel \u00aeang m\u00eb tr\u00ad\u00edc khi in"),
            MsgResult::Ok);
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QVERIFY(!GoodsAppendix::print(sideOf(side), key));
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(shown.contains(sideOf(side).location));
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(QFileInfo(held).isDir());
    }
};

PARV_TEST(GoodsAppendixTest)

#include "tst_goodsappendix.moc"
