#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "catalogues/NormHooks.h"
#include "catalogues/NormImport.h"
#include "catalogues/frmImportDMFromExcel.h"
#include "catalogues/frmImportDMFromExcel1.h"
#include "catalogues/frmImportDMFromExcellAll.h"
#include "common/core/GlobalState.h"
#include "common/frmShowError.h"
#include "platform/forms/Forms.h"
#include "platform/settings/RegPrg.h"
#include "platform/text/Tcvn3.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using Rows = QList<QStringList>;

namespace {

// Lists of plain ASCII texts, as the cases write them.
QStringList L(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts) {
        list << QString::fromLatin1(text);
    }
    return list;
}
Rows R(std::initializer_list<std::initializer_list<const char *>> rows)
{
    Rows all;
    for (const auto &row : rows) {
        all << L(row);
    }
    return all;
}

const QString notice = QStringLiteral("Th\u00abng b\u00b8o");

/// Enterprise DN1 at office HQ1 with products SP1 to SP3 and raw materials NPL1 (declared),
/// NPL2 (approved) and NPL0 (not declared), plus a product and a raw material whose codes hold
/// Vietnamese letters.
class NormImportFixture : public Sandbox
{
public:
    explicit NormImportFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        NormHooks::clear();
        NormImport::installHooks();
        Global::state().Key_MADNCurr = QStringLiteral("DN1");
        Global::state().MaHQ = QStringLiteral("HQ1");
        for (const QString &product :
             {QStringLiteral("SP1"), QStringLiteral("SP2"), QStringLiteral("SP3"), unicodeProduct()}) {
            exec(QStringLiteral(
                     "INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP) VALUES ('DN1', 'HQ1', ?, 'SP')"),
                 {product});
        }
        const QList<QVariantList> materials{
            {QStringLiteral("NPL1"), QStringLiteral("V\u00b8i"), QStringLiteral("M"), 1},
            {QStringLiteral("NPL2"), QStringLiteral("Ch\u00ec"), QStringLiteral("CUON"), 2},
            {QStringLiteral("NPL0"), QStringLiteral("Cóc"), QStringLiteral("CAI"), 0},
            {unicodeMaterial(), QStringLiteral("ThÐp"), QStringLiteral("KG"), 1},
        };
        for (const QVariantList &m : materials) {
            exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT, TrangThai) "
                                "VALUES ('DN1', 'HQ1', ?, ?, ?, ?)"),
                 m);
        }
        // The same code at another enterprise must not count.
        exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT, TrangThai) "
                            "VALUES ('DN2', 'HQ1', 'NPLX', 'X', 'M', 1)"));
    }
    ~NormImportFixture()
    {
        // Back to the hooks the program starts with.
        NormHooks::clear();
        NormImport::installHooks();
    }

    static QString unicodeProduct() { return Tcvn3::fromUnicode(QStringLiteral("\u00e1o1")); }
    static QString unicodeMaterial() { return Tcvn3::fromUnicode(QStringLiteral("th\u00e9p")); }

    /// A workbook of the rows from row 1 on (an empty text leaves the cell empty), in the sheet
    /// at `sheetIndex` (1-based) renamed to `sheetName` when given.
    QString book(const Rows &rows, const QString &sheetName = {}, int sheetIndex = 1)
    {
        const QString path = folder() + QStringLiteral("/norms%1.xlsx").arg(++m_books);
        WorkbookApplication application;
        Workbook &workbook = application.Workbooks().Add();
        WorkbookSheet &sheet = workbook.Worksheets(sheetIndex);
        if (!sheetName.isEmpty()) {
            sheet.setName(sheetName);
        }
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < rows[r].size(); ++c) {
                if (!rows[r][c].isEmpty()) {
                    sheet.Cells(r + 1, c + 1).setValue(rows[r][c]);
                }
            }
        }
        workbook.SaveAs(path);
        workbook.Close();
        return path;
    }

    /// The layout of the tests: a heading row, then product, raw material, norm, loss rate,
    /// note and supply kind in columns A to F.
    static void setLayout(const QString &app, const QString &sheet = QStringLiteral("Sheet1"))
    {
        NormImport::Layout layout{
            sheet,
            QStringLiteral("2"),
            QStringLiteral("A"),
            app == NormImport::openNormApp() ? QStringLiteral("A") : QStringLiteral("B"),
            app == NormImport::openNormApp() ? QStringLiteral("B") : QStringLiteral("C"),
            app == NormImport::openNormApp() ? QStringLiteral("C") : QStringLiteral("D"),
            app == NormImport::openNormApp() ? QStringLiteral("D") : QStringLiteral("E"),
            app == NormImport::openNormApp() ? QStringLiteral("E") : QStringLiteral("F")};
        layout.write(app);
    }

    /// Every stored norm line of DN1 at HQ1: "table product material norm loss common note".
    QStringList lines()
    {
        QStringList all;
        for (const QString &table : {QStringLiteral("DDINHMUC"), QStringLiteral("DDinhMuc_VN")}) {
            auto query = connection().select(
                QStringLiteral("SELECT MA_SP, MA_NPL, DM_SD, TL_HH, DM_CHUNG, GHI_CHU, Ten_NPL, MA_DVT FROM ")
                + table + QStringLiteral(" WHERE MA_DV = 'DN1' AND MA_HQ = 'HQ1'"));
            while (query && query->next()) {
                all << QStringList{table,
                                   query->value(0).toString(),
                                   query->value(1).toString(),
                                   QString::number(query->value(2).toDouble(), 'g', 15),
                                   QString::number(query->value(3).toDouble()),
                                   QString::number(query->value(4).toDouble(), 'g', 15),
                                   query->value(5).toString()}
                           .join(QLatin1Char('|'));
            }
        }
        all.sort();
        return all;
    }
    QStringList headers()
    {
        QStringList all;
        auto query = connection().select(
            QStringLiteral("SELECT MA_DV, MA_SP, SO_DM, NGAY_DK FROM DDINHMUC_TT ORDER BY MA_DV, MA_SP"));
        while (query && query->next()) {
            // Headers of this run are dated today.
            const bool today = query->value(3).toDate() == QDate::currentDate();
            all << QStringList{query->value(0).toString(), query->value(1).toString(),
                               query->value(2).toString(), today ? QStringLiteral("today") : QString()}
                       .join(QLatin1Char('|'));
        }
        return all;
    }

private:
    int m_books = 0;
};

/// The norm open in the norms window, as the import sees it.
class FakeOpenNorm : public OpenNorm
{
public:
    QString product = QStringLiteral("SP1");
    bool locked = false;
    QStringList added;
    int changes = 0;

    QString productCode() const override { return product; }
    bool isLocked() const override { return locked; }
    bool addLine(bool domestic, const QString &materialCode, const QString &materialName,
                 const QString &unitCode, double norm, double lossRate, const QString &note) override
    {
        added << QStringList{domestic ? QStringLiteral("VN") : QStringLiteral("NK"),
                             materialCode,
                             materialName,
                             unitCode,
                             QString::number(norm),
                             QString::number(lossRate),
                             note}
                     .join(QLatin1Char('|'));
        return true;
    }
    void dataChanged() override { ++changes; }
};

QStringList heading()
{
    return {QStringLiteral("MA_SP"), QStringLiteral("MA_NPL"),  QStringLiteral("DM"),
            QStringLiteral("HH"),    QStringLiteral("GHI_CHU"), QStringLiteral("LOAI")};
}

} // namespace

/// The two norm imports over both databases.
class NormImportTest : public QObject
{
    Q_OBJECT

private slots:
    void hooksInstalledAtStart()
    {
        // Nothing in this program has touched the hooks yet: the registration at start did it.
        QVERIFY(NormHooks::instance().importManyProducts);
        QVERIFY(NormHooks::instance().importIntoOpenNorm);
    }

    void manyProducts_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<bool>("committed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("products");

        const QString done = QStringLiteral("\u00a7\u00b7 nh\u00cbp xong cho:");
        const QString rollback; // nothing stored
        struct Case
        {
            const char *name;
            Rows rows;
            bool committed;
            QString message;
            QStringList lines;
            QStringList products;
        };
        const QList<Case> cases{
            {"products imported and domestic",
             R({{"SP1", "NPL1", "2", "5", "abc", ""},
                {"SP1", "NPL2", "1.5", "", "", ""},
                {"SP2", "NPL1", "3", "0", "", "X"}}),
             true, done + QStringLiteral("2 m\u00b7 s\u00b6n ph\u00c8m"),
             L({"DDINHMUC|SP1|NPL1|2|5|2.1|abc", "DDINHMUC|SP1|NPL2|1.5|0|1.5|",
                "DDinhMuc_VN|SP2|NPL1|3|0|3|"}),
             L({"SP1", "SP2"})},
            {"first product cell empty",
             R({{"", "NPL1", "2", "5", "", ""}}),
             true,
             done + QStringLiteral("0 m\u00b7"),
             {},
             {}},
            {"product not in catalogue",
             R({{"SP1", "NPL1", "2", "5", "", ""}, {"SP9", "NPL1", "2", "5", "", ""}}),
             false,
             QStringLiteral("S\u00b6n ph\u00c8m c\u00e3 m\u00b7:SP9 kh\u00abng c\u00e3 trong danh m\u00f4c."),
             {},
             {}},
            {"raw material not declared",
             R({{"SP1", "NPL1", "2", "5", "", ""}, {"SP1", "NPL0", "2", "5", "", ""}}),
             false,
             QStringLiteral(
                 "Nguy\u00aan ph\u00f4 li\u00d6u c\u00e3 m\u00b7:NPL0 ch\u00ada \u00ae\u00a8ng k\u00fd."),
             {},
             {}},
            {"raw material of another enterprise",
             R({{"SP1", "NPLX", "2", "5", "", ""}}),
             false,
             QStringLiteral("NPLX ch\u00ada \u00ae\u00a8ng k\u00fd."),
             {},
             {}},
            {"norm not a number",
             R({{"SP1", "NPL1", "2", "5", "", ""}, {"SP1", "NPL2", "abc", "5", "", ""}}),
             false,
             QStringLiteral("\u00a7\u00de\u006e\u0068 m\u00f8c tr\u00aan d\u00dfng:3 kh\u00abng ph\u00b6i "
                            "l\u00b5 s\u00e8!"),
             {},
             {}},
            {"norm zero and below accepted",
             R({{"SP1", "NPL1", "0", "5", "", ""}, {"SP1", "NPL2", "-1", "0", "", ""}}), true,
             done + QStringLiteral("1 m\u00b7"),
             L({"DDINHMUC|SP1|NPL1|0|5|0|", "DDINHMUC|SP1|NPL2|-1|0|-1|"}), L({"SP1"})},
            {"loss rate empty or text is 0, common norm at 8 places",
             R({{"SP1", "NPL1", "2.123456789", "", "", ""}, {"SP1", "NPL2", "2", "abc", "", ""}}), true,
             done + QStringLiteral("1 m\u00b7"),
             L({"DDINHMUC|SP1|NPL1|2.123456789|0|2.12345679|", "DDINHMUC|SP1|NPL2|2|0|2|"}), L({"SP1"})},
            {"one product in two blocks",
             R({{"SP1", "NPL1", "1", "0", "", ""},
                {"SP2", "NPL1", "1", "0", "", ""},
                {"SP1", "NPL2", "1", "0", "", ""}}),
             true, done + QStringLiteral("2 m\u00b7"),
             L({"DDINHMUC|SP1|NPL1|1|0|1|", "DDINHMUC|SP1|NPL2|1|0|1|", "DDINHMUC|SP2|NPL1|1|0|1|"}),
             L({"SP1", "SP2"})},
            {"raw material repeated across blocks",
             R({{"SP1", "NPL1", "1", "0", "", ""},
                {"SP2", "NPL1", "1", "0", "", ""},
                {"SP1", "NPL1", "1", "0", "", ""}}),
             false,
             QStringLiteral(
                 "\u00a7\u00de\u006e\u0068 m\u00f8c c\u00e3 m\u00b7 [SP1] c\u00e3 NPL tr\u00efng nhau [NPL1] "
                 "t\u00b9i d\u00dfng 4, h\u00b7y ki\u00d3m tra l\u00b9i!"),
             {},
             {}},
            {"same raw material imported and domestic",
             R({{"SP1", "NPL1", "1", "0", "", ""}, {"SP1", "NPL1", "2", "0", "", "CU"}}), true,
             done + QStringLiteral("1 m\u00b7"),
             L({"DDINHMUC|SP1|NPL1|1|0|1|", "DDinhMuc_VN|SP1|NPL1|2|0|2|"}), L({"SP1"})},
            {"blank supply kind is imported, note trimmed",
             R({{" SP1 ", "NPL1", "2", "5", "  abc  ", "   "}}), true, done + QStringLiteral("1 m\u00b7"),
             L({"DDINHMUC|SP1|NPL1|2|5|2.1|abc"}), L({"SP1"})},
            {"lines end at an empty row",
             R({{"SP1", "NPL1", "2", "5", "", ""},
                {"", "", "", "", "", ""},
                {"SP9", "NPL1", "2", "5", "", ""}}),
             true, done + QStringLiteral("1 m\u00b7"), L({"DDINHMUC|SP1|NPL1|2|5|2.1|"}), L({"SP1"})},
            {"product code longer than its column",
             R({{"SP1", "NPL1", "2", "5", "", ""},
                {"SPXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", "NPL1", "2", "5", "", ""}}),
             false,
             QStringLiteral(
                 "« A3 cña trang \"Sheet1\" cã 51 ký tù; chØ ®\u00adîc nhËp tèi ®a 50 ký tù vµo cét "
                 "nµy (MA_SP)."),
             {},
             {}},
            {"product with stored norm lines",
             R({{"SP1", "NPL1", "1", "0", "", ""}, {"SP3", "NPL1", "1", "0", "", ""}}),
             false,
             QStringLiteral("S\u00b6n ph\u00c8m c\u00e3 m\u00b7:SP3 \u00ae\u00b7 c\u00e3 "
                            "\u00ae\u00de\u006e\u0068 m\u00f8c"),
             L({"DDINHMUC|SP3|NPL2|4|0|4|"}),
             {}},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Case &c : cases) {
                Rows rows{heading()};
                rows += c.rows;
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.name)))
                    << kind << rows << c.committed << c.message << c.lines << c.products;
            }
        }
    }
    void manyProducts()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Rows, rows);
        QFETCH(bool, committed);
        QFETCH(QString, message);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, products);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormImportFixture fx(db);
        // SP3 already has its norm; SP2 has a header left without lines; DN2's header is not ours.
        QVERIFY(fx.exec(
            QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, DM_SD, TL_HH, DM_CHUNG) "
                           "VALUES ('DN1', 'HQ1', 'SP3', 'NPL2', 4, 0, 4)")));
        QVERIFY(fx.exec(QStringLiteral("INSERT INTO DDINHMUC_TT (MA_DV, MA_HQ, MA_SP, SO_DM, NGAY_DK) VALUES "
                                       "('DN1', 'HQ1', 'SP3', 1, ?), ('DN1', 'HQ1', 'SP2', 7, ?), "
                                       "('DN2', 'HQ1', 'SP2', 7, ?)"),
                        {QDate::currentDate(), QDate(2001, 1, 1), QDate(2001, 1, 1)}));
        NormImportFixture::setLayout(NormImport::manyProductsApp());
        const QString file = fx.book(rows);
        FakeOpenNorm open;

        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, MsgResult::Ok);
        QStringList stored{QStringLiteral("untouched")};
        QCOMPARE(NormImport::ImportDMFromExcel(file, &open, &stored), committed);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(stored, products);

        QStringList expectedLines = lines;
        expectedLines << QStringLiteral("DDINHMUC|SP3|NPL2|4|0|4|");
        expectedLines.removeDuplicates();
        expectedLines.sort();
        QCOMPARE(fx.lines(), expectedLines);
        // Headers: the orphan SP2 header goes only with a committed run; a new one per product.
        QStringList expectedHeaders{QStringLiteral("DN1|SP3|1|today"), QStringLiteral("DN2|SP2|7|")};
        if (!committed) {
            expectedHeaders << QStringLiteral("DN1|SP2|7|");
        }
        for (const QString &product : products) {
            expectedHeaders << QStringLiteral("DN1|%1|1|today").arg(product);
        }
        expectedHeaders.sort();
        QStringList headers = fx.headers();
        headers.sort();
        QCOMPARE(headers, expectedHeaders);
        // Every line read tells the window.
        if (committed) {
            QCOMPARE(open.changes, int(lines.size()));
        }
    }

    // What the stored lines hold beyond their text: Null where the note or the catalogue gives
    // nothing, a note that reads as a date or holds tabs and line breaks kept as typed, and a
    // header date that a bound date finds.
    void manyProductsStoredValues_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("supplyKind");
        QTest::addColumn<QString>("stored");

        struct Case
        {
            const char *name;
            const char *material;
            QString note;
            const char *supplyKind;
            QString stored; // table|note|name|unit, Null as <null>
        };
        const QList<Case> cases{
            {"empty note, raw material without name or unit", "NPL3", QString(), "",
             QStringLiteral("DDINHMUC|<null>|<null>|<null>")},
            {"same, domestic", "NPL3", QString(), "X", QStringLiteral("DDinhMuc_VN|<null>|<null>|<null>")},
            {"note that reads as a date", "NPL1", QStringLiteral("05/01/2024"), "",
             QStringLiteral("DDINHMUC|05/01/2024|V\u00b8i|M")},
            {"note with tab, line break and backslash", "NPL2", QStringLiteral("a\tb\nc\\d"), "X",
             QStringLiteral("DDinhMuc_VN|a\tb\nc\\d|Ch\u00ec|CUON")},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Case &c : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.name)))
                    << kind << QString::fromLatin1(c.material) << c.note << QString::fromLatin1(c.supplyKind)
                    << c.stored;
            }
        }
    }
    void manyProductsStoredValues()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, material);
        QFETCH(QString, note);
        QFETCH(QString, supplyKind);
        QFETCH(QString, stored);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormImportFixture fx(db);
        QVERIFY(fx.exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, TrangThai) "
                                       "VALUES ('DN1', 'HQ1', 'NPL3', 1)")));
        NormImportFixture::setLayout(NormImport::manyProductsApp());
        const QString file = fx.book(
            {heading(),
             {QStringLiteral("SP1"), material, QStringLiteral("2"), QStringLiteral("5"), note, supplyKind}});
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("cho:1 m\u00b7"), MsgResult::Ok);
            QVERIFY(NormImport::ImportDMFromExcel(file));
        }
        const QString table
            = supplyKind.isEmpty() ? QStringLiteral("DDINHMUC") : QStringLiteral("DDinhMuc_VN");
        auto query = fx.connection().select(QStringLiteral("SELECT GHI_CHU, Ten_NPL, MA_DVT FROM ") + table
                                            + QStringLiteral(" WHERE MA_SP = 'SP1'"));
        QVERIFY(query && query->next());
        QStringList values{table};
        for (int i = 0; i < 3; ++i) {
            values << (query->value(i).isNull() ? QStringLiteral("<null>") : query->value(i).toString());
        }
        QCOMPARE(values.join(QLatin1Char('|')), stored);
        QCOMPARE(
            fx.scalar(QStringLiteral("SELECT COUNT(*) FROM DDINHMUC_TT WHERE MA_SP = 'SP1' AND NGAY_DK = ?"),
                      {QDate::currentDate()})
                .toInt(),
            1);
    }

    void manyProductsLayoutAndSheet_data() { TestDatabase::addKindRows(); }
    void manyProductsLayoutAndSheet()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormImportFixture fx(db);
        const Rows rows{heading(), L({"SP1", "NPL1", "2", "5", "", ""})};

        // No file chosen: nothing happens, not even the clean-up.
        QVERIFY(fx.exec(
            QStringLiteral("INSERT INTO DDINHMUC_TT (MA_DV, MA_HQ, MA_SP) VALUES ('DN1', 'HQ1', 'SP2')")));
        {
            ScriptedDialogs dialogs;
            QVERIFY(!NormImport::ImportDMFromExcel(QString()));
            QCOMPARE(dialogs.shown().size(), 0);
        }
        QCOMPARE(fx.headers(), QStringList{QStringLiteral("DN1|SP2|1|")});

        // An incomplete layout: the first row that is no number, a missing column.
        // "2.5" began at row 3 and "1e3" at row 1000; a row past the sheet's last is none.
        for (const QString &firstRow :
             {QStringLiteral("x"), QString(), QStringLiteral("0"), QStringLiteral("2.5"),
              QStringLiteral("1e3"), QStringLiteral("2147483647")}) {
            NormImportFixture::setLayout(NormImport::manyProductsApp());
            SaveSettingHKLM(NormImport::manyProductsApp(), NormImport::layoutSection(),
                            QStringLiteral("DM_HD"), firstRow);
            ScriptedDialogs dialogs;
            dialogs.expectMessage(
                QStringLiteral("B\u00b9n ch\u00ada thi\u00d5t l\u00cbp \u00ae\u00c7y \u00ae\u00f1 "
                               "th\u00abng s\u00e8 import"),
                MsgResult::Ok);
            QVERIFY(!NormImport::ImportDMFromExcel(fx.book(rows)));
        }
        NormImportFixture::setLayout(NormImport::manyProductsApp());
        SaveSettingHKLM(NormImport::manyProductsApp(), NormImport::layoutSection(), QStringLiteral("DM_MASP"),
                        QString());
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("import"), MsgResult::Ok);
            QVERIFY(!NormImport::ImportDMFromExcel(fx.book(rows)));
        }
        QCOMPARE(fx.lines(), QStringList());
        // A column box that names no column is refused by its label before the file is read.
        for (const QString &column :
             {QStringLiteral("ZZZZ"), QStringLiteral("1"), QStringLiteral("A1"), QStringLiteral("$A"),
              QStringLiteral("\u00e9"), QStringLiteral("XFE")}) {
            NormImportFixture::setLayout(NormImport::manyProductsApp());
            SaveSettingHKLM(NormImport::manyProductsApp(), NormImport::layoutSection(),
                            QStringLiteral("DM_DM"), column);
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Cét §M ph¶i lµ tªn cét trong file EXCEL (tõ A ®Õn XFD): ")
                                      + column,
                                  MsgResult::Ok);
            QVERIFY(!NormImport::ImportDMFromExcel(fx.book(rows)));
            QCOMPARE(dialogs.pending(), 0);
        }
        QCOMPARE(fx.lines(), QStringList());

        // The sheet the layout names when the workbook has it (here the second), else the first.
        const Rows other{heading(), L({"SP2", "NPL2", "3", "0", "", ""})};
        NormImportFixture::setLayout(NormImport::manyProductsApp(), QStringLiteral("Norms"));
        const QString second = fx.book(other, QStringLiteral("Norms"), 2);
        {
            // Sheet 1 of that workbook is empty: reading it would find no row.
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("cho:1 m\u00b7"), MsgResult::Ok);
            QStringList committed;
            QVERIFY(NormImport::ImportDMFromExcel(second, nullptr, &committed));
            QCOMPARE(committed, QStringList{QStringLiteral("SP2")});
        }
        NormImportFixture::setLayout(NormImport::manyProductsApp(), QStringLiteral("Missing"));
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("cho:1 m\u00b7"), MsgResult::Ok);
            QVERIFY(NormImport::ImportDMFromExcel(fx.book(rows)));
        }
        QCOMPARE(fx.lines(), (QStringList{QStringLiteral("DDINHMUC|SP1|NPL1|2|5|2.1|"),
                                          QStringLiteral("DDINHMUC|SP2|NPL2|3|0|3|")}));
        QCOMPARE(fx.headers(),
                 (QStringList{QStringLiteral("DN1|SP1|1|today"), QStringLiteral("DN1|SP2|1|today")}));

        // A file that is no workbook goes through the error report; nothing is stored.
        const QString broken = fx.folder() + QStringLiteral("/broken.xlsx");
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a workbook");
        file.close();
        {
            ScriptedDialogs dialogs;
            expectErrorWindow(dialogs);
            QVERIFY(!NormImport::ImportDMFromExcel(broken));
            QCOMPARE(dialogs.pending(), 0);
        }
    }

    void manyProductsRollsBackFailures_data() { TestDatabase::addKindRows(); }
    void manyProductsRollsBackFailures()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormImportFixture fx(db);
        NormImportFixture::setLayout(NormImport::manyProductsApp());
        const QString file = fx.book(
            {heading(), L({"SP1", "NPL1", "2", "5", "", ""}), L({"SP2", "NPL1", "2", "5", "", "X"})});
        QVERIFY(fx.exec(
            QStringLiteral("INSERT INTO DDINHMUC_TT (MA_DV, MA_HQ, MA_SP) VALUES ('DN1', 'HQ1', 'SP3')")));

        // The domestic lines cannot be stored: the headers and imported lines go back too, and
        // so does the clean-up; no closing text.
        QVERIFY(fx.exec(QStringLiteral("ALTER TABLE DDinhMuc_VN RENAME TO DDinhMuc_VN_away")));
        {
            ScriptedDialogs dialogs;
            expectErrorWindow(dialogs);
            QStringList committed;
            QVERIFY(!NormImport::ImportDMFromExcel(file, nullptr, &committed));
            QVERIFY(committed.isEmpty());
            QVERIFY(dialogs.messages().filter(QStringLiteral("nh\u00cbp xong")).isEmpty());
        }
        QVERIFY(fx.exec(QStringLiteral("ALTER TABLE DDinhMuc_VN_away RENAME TO DDinhMuc_VN")));
        QCOMPARE(fx.lines(), QStringList());
        QCOMPARE(fx.headers(), QStringList{QStringLiteral("DN1|SP3|1|")});

        // The clean-up itself fails: told, nothing read, no closing text.
        QVERIFY(fx.exec(QStringLiteral("ALTER TABLE DDINHMUC RENAME TO DDINHMUC_away")));
        {
            ScriptedDialogs dialogs;
            expectErrorWindow(dialogs);
            dialogs.expectMessage(QStringLiteral("Kh\u00abng xo\u00b8 \u00ae\u00ad\u00eec"), MsgResult::Ok);
            QVERIFY(!NormImport::ImportDMFromExcel(file));
            QCOMPARE(dialogs.pending(), 0);
        }
        QVERIFY(fx.exec(QStringLiteral("ALTER TABLE DDINHMUC_away RENAME TO DDINHMUC")));
        QCOMPARE(fx.headers(), QStringList{QStringLiteral("DN1|SP3|1|")});
    }

    void textsOfEitherKind_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("unicode");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(kindName + QStringLiteral(" unicode"))) << kind << true;
            QTest::newRow(qPrintable(kindName + QStringLiteral(" tcvn3"))) << kind << false;
        }
    }
    void textsOfEitherKind()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, unicode);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormImportFixture fx(db);
        const auto cell
            = [unicode](const QString &tcvn3) { return unicode ? Tcvn3::toUnicode(tcvn3) : tcvn3; };
        const QString note = QStringLiteral("H\u00b5ng h\u00e3a");
        const QString product = NormImportFixture::unicodeProduct();
        const QString material = NormImportFixture::unicodeMaterial();
        const Rows rows{
            heading(), {cell(product), cell(material), QStringLiteral("2"), QStringLiteral("5"), cell(note)}};

        NormImportFixture::setLayout(NormImport::manyProductsApp());
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("cho:1 m\u00b7"), MsgResult::Ok);
            QStringList committed;
            QVERIFY(NormImport::ImportDMFromExcel(fx.book(rows), nullptr, &committed));
            QCOMPARE(committed, QStringList{product});
        }
        const QString storedLine = QStringList{QStringLiteral("DDINHMUC"),
                                               product,
                                               material,
                                               QStringLiteral("2"),
                                               QStringLiteral("5"),
                                               QStringLiteral("2.1"),
                                               note}
                                       .join(QLatin1Char('|'));
        QCOMPARE(fx.lines(), QStringList{storedLine});

        NormImportFixture::setLayout(NormImport::openNormApp());
        FakeOpenNorm open;
        Rows lineRows;
        for (const QStringList &row : rows) {
            lineRows << row.mid(1);
        }
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 nh\u00cbp xong"), MsgResult::Ok);
        NormImport::ImportNPLFromExcelALL(fx.book(lineRows), open);
        const QString addedLine = QStringList{QStringLiteral("NK"),        material,
                                              QStringLiteral("Th\u00d0p"), QStringLiteral("KG"),
                                              QStringLiteral("2"),         QStringLiteral("5"),
                                              note + QLatin1Char(' ')}
                                      .join(QLatin1Char('|'));
        QCOMPARE(open.added, QStringList{addedLine});
    }

    void openNorm_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("added");

        const QString done = QStringLiteral("\u00a7\u00b7 nh\u00cbp xong");
        struct Case
        {
            const char *name;
            Rows rows;
            QString message;
            QStringList added;
        };
        const QList<Case> cases{
            {"lines of both kinds",
             R({{"NPL0", "2", "5", "abc", "   "}, {"NPL1", "3", "0", "", "X"}}),
             done,
             {QStringLiteral("NK|NPL0|C\u00f3c|CAI|2|5|abc "), QStringLiteral("VN|NPL1|V\u00b8i|M|3|0| ")}},
            {"unknown raw material stops, earlier lines stay",
             R({{"NPL1", "1", "0", "", ""}, {"NPLX", "1", "0", "", ""}, {"NPL2", "1", "0", "", ""}}),
             QStringLiteral(
                 "Nguy\u00aan ph\u00f4 li\u00d6u c\u00e3 m\u00b7:NPLX ch\u00ada \u00ae\u00a8ng k\u00fd."),
             {QStringLiteral("NK|NPL1|V\u00b8i|M|1|0| ")}},
            {"norm zero refused",
             R({{"NPL1", "0", "0", "", ""}}),
             QStringLiteral("\u00a7\u00de\u006e\u0068 m\u00f8c tr\u00aan h\u00b5ng 2 ph\u00b6i nh\u00cbp "
                            "l\u00edn h\u00ac\u006e "
                            "kh\u00abng"),
             {}},
            {"loss rate empty refused",
             R({{"NPL1", "1", "", "", ""}}),
             QStringLiteral("T\u00fb l\u00d6 HH tr\u00aan h\u00b5ng 2 ph\u00b6i nh\u00cbp l\u00edn "
                            "h\u00ac\u006e kh\u00abng "
                            "ho\u00c6c b\u00bbng 0"),
             {}},
            {"loss rate text refused",
             R({{"NPL1", "1", "abc", "", ""}}),
             QStringLiteral("T\u00fb l\u00d6 HH tr\u00aan h\u00b5ng 2"),
             {}},
            {"raw material code longer than its column stops, earlier lines stay",
             R({{"NPL1", "1", "0", "", ""},
                {"NPLXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", "1", "0", "", ""}}),
             QStringLiteral(
                 "« A3 cña trang \"Sheet1\" cã 51 ký tù; chØ ®\u00adîc nhËp tèi ®a 50 ký tù vµo cét "
                 "nµy (MA_NPL)."),
             {QStringLiteral("NK|NPL1|V\u00b8i|M|1|0| ")}},
            {"norm 2 loss 5",
             R({{"NPL2", "2", "5", "", ""}}),
             done,
             {QStringLiteral("NK|NPL2|Ch\u00ec|CUON|2|5| ")}},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Case &c : cases) {
                Rows rows{heading().mid(1)};
                rows += c.rows;
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.name)))
                    << kind << rows << c.message << c.added;
            }
        }
    }
    void openNorm()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Rows, rows);
        QFETCH(QString, message);
        QFETCH(QStringList, added);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormImportFixture fx(db);
        NormImportFixture::setLayout(NormImport::openNormApp());
        FakeOpenNorm open;
        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, MsgResult::Ok);
        NormImport::ImportNPLFromExcelALL(fx.book(rows), open);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(open.added, added);
        QCOMPARE(open.changes, int(added.size()));
        // The window's lines are stored by the window: nothing reached the database.
        QCOMPARE(fx.lines(), QStringList());
    }

    void openNormRefusals_data() { TestDatabase::addKindRows(); }
    void openNormRefusals()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormImportFixture fx(db);
        NormImportFixture::setLayout(NormImport::openNormApp());
        const QString file = fx.book({heading().mid(1), L({"NPL1", "1", "0", "", ""})});

        // A declared, approved or settled norm, and no product at all: nothing is added.
        for (const bool locked : {true, false}) {
            FakeOpenNorm open;
            open.locked = locked;
            open.product = locked ? QStringLiteral("SP1") : QString();
            const QString refusal = locked
                                        ? QStringLiteral("kh\u00abng th\u00d3 nh\u00cbp th\u00aam")
                                        : QStringLiteral("B\u00b9n ch\u00ada ch\u00e4n s\u00b6n ph\u00c8m");
            ScriptedDialogs dialogs;
            dialogs.expectMessage(refusal, MsgResult::Ok);
            NormImport::ImportNPLFromExcelALL(file, open);
            QVERIFY(open.added.isEmpty());
            QCOMPARE(open.changes, 0);
            // The hook refuses before the layout form opens.
            dialogs.expectMessage(refusal, MsgResult::Ok);
            NormHooks::instance().importIntoOpenNorm(nullptr, open);
            QCOMPARE(dialogs.pending(), 0);
        }

        // A sheet the workbook lacks, a layout column that names no column: the failure message.
        for (const QString &sheet : {QStringLiteral("Missing"), QStringLiteral("Sheet1")}) {
            NormImportFixture::setLayout(NormImport::openNormApp(), sheet);
            if (sheet == QLatin1String("Sheet1")) {
                SaveSettingHKLM(NormImport::openNormApp(), NormImport::layoutSection(),
                                QStringLiteral("DM_DM"), QStringLiteral("1A"));
            }
            FakeOpenNorm open;
            ScriptedDialogs dialogs;
            dialogs.expectMessage(
                QStringLiteral("Kh\u00abng nh\u00cbp \u00ae\u00ad\u00eec,H\u00b7y ki\u00d3m tra"),
                MsgResult::Ok);
            NormImport::ImportNPLFromExcelALL(file, open);
            QCOMPARE(dialogs.shown().first().style, MsgStyle::Critical);
            QVERIFY(open.added.isEmpty());
        }
    }
};

/// The two layout forms.
class NormImportFormTest : public QObject
{
    Q_OBJECT

private slots:
    void layoutStoredAndRun_data() { TestDatabase::addKindRows(); }
    void layoutStoredAndRun()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormImportFixture fx(db);
        const QString file = fx.book({heading(), L({"SP1", "NPL1", "2", "5", "", ""})});
        const QString many = NormImport::manyProductsApp();
        const QString section = NormImport::layoutSection();
        FakeOpenNorm open;
        open.product = QStringLiteral("SP2");

        // The F6 form: empty sheet shows "Sheet1"; an empty file box refuses and writes nothing;
        // Save writes the boxes as typed and runs the import once.
        SaveSettingHKLM(many, section, QStringLiteral("DM_HD"), QStringLiteral("2"));
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *form = qobject_cast<frmImportDMFromExcel1 *>(window);
                if (!form) {
                    return 0;
                }
                [&] {
                    QCOMPARE(VnText::text(form->txtDM_SN()), QStringLiteral("Sheet1"));
                    QCOMPARE(VnText::text(form->txtDM_HD()), QStringLiteral("2"));
                    QVERIFY(form->txtDM_MASP()->isVisibleTo(form));
                    form->txtDM_MASP()->setText(QStringLiteral("A"));
                    form->txtDM_MANPL()->setText(QStringLiteral("B"));
                    form->txtDM_DM()->setText(QStringLiteral("C"));
                    form->txtDM_HH()->setText(QStringLiteral("D"));
                    form->cmdGhi()->click();
                    QCOMPARE(GetSettingHKLM(many, section, QStringLiteral("DM_MASP")), QString());
                    QVERIFY(form->cmdGhi()->isEnabled());
                    form->txtFileName()->setText(file);
                    // Boxes that name no row or column are refused by their label, nothing kept.
                    form->txtDM_HD()->setText(QStringLiteral("2.5"));
                    form->cmdGhi()->click();
                    form->txtDM_HD()->setText(QStringLiteral("2"));
                    form->txtDM_HH()->setText(QStringLiteral("A1"));
                    form->cmdGhi()->click();
                    QCOMPARE(GetSettingHKLM(many, section, QStringLiteral("DM_MASP")), QString());
                    QVERIFY(form->cmdGhi()->isEnabled());
                    form->txtDM_HH()->setText(QStringLiteral("D"));
                    form->cmdGhi()->click();
                    QVERIFY(!form->cmdGhi()->isEnabled());
                }();
                form->cmDDong()->click();
                return 0;
            },
            QStringLiteral("frmImportDMFromExcel1"));
        dialogs.expectMessage(QStringLiteral("B\u00b9n ch\u00ada ch\u00e4n file"), MsgResult::Ok);
        dialogs.expectMessage(QStringLiteral("Hµng ®Çu ph¶i lµ sè nguyªn tõ 1 ®Õn 1048576: 2.5"),
                              MsgResult::Ok);
        dialogs.expectMessage(QStringLiteral("Tû lÖ HH ph¶i lµ tªn cét trong file EXCEL (tõ A ®Õn XFD): A1"),
                              MsgResult::Ok);
        dialogs.expectMessage(QStringLiteral("cho:1 m\u00b7"), MsgResult::Ok);
        QCOMPARE(NormHooks::instance().importManyProducts(nullptr, &open),
                 QStringList{QStringLiteral("SP1")});
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(open.changes, 1);
        const NormImport::Layout stored = NormImport::Layout::read(many);
        QCOMPARE((QStringList{stored.sheet, stored.firstRow, stored.productColumn, stored.materialColumn,
                              stored.normColumn, stored.lossRateColumn, stored.noteColumn,
                              stored.supplyKindColumn}),
                 L({"Sheet1", "2", "A", "B", "C", "D", "", ""}));
        QCOMPARE(fx.lines(), QStringList{QStringLiteral("DDINHMUC|SP1|NPL1|2|5|2.1|")});

        // The F12 form does not see that layout, hides the product column, keeps its stored value,
        // and closing without a run keeps the stored layout as it was.
        const QString line = NormImport::openNormApp();
        SaveSettingHKLM(line, section, QStringLiteral("DM_MASP"), QStringLiteral("Q"));
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *form = qobject_cast<frmImportDMFromExcellAll *>(window);
                if (!form) {
                    return 0;
                }
                [&] {
                    QVERIFY(!form->txtDM_MASP()->isVisibleTo(form));
                    QCOMPARE(VnText::text(form->txtDM_HD()), QString());
                    form->txtDM_HD()->setText(QStringLiteral("9"));
                }();
                form->cmDDong()->click();
                return 0;
            },
            QStringLiteral("frmImportDMFromExcellAll"));
        NormHooks::instance().importIntoOpenNorm(nullptr, open);
        QCOMPARE(GetSettingHKLM(line, section, QStringLiteral("DM_HD")), QString());

        dialogs.expectModal(
            [&](QWidget *window) {
                auto *form = qobject_cast<frmImportDMFromExcellAll *>(window);
                if (!form) {
                    return 0;
                }
                [&] {
                    QVERIFY(form->cmdGhi()->isEnabled());
                    form->txtDM_HD()->setText(QStringLiteral("2"));
                    form->txtDM_MANPL()->setText(QStringLiteral("B"));
                    form->txtDM_DM()->setText(QStringLiteral("C"));
                    form->txtDM_HH()->setText(QStringLiteral("D"));
                    form->txtFileName()->setText(file);
                    form->cmdGhi()->click();
                    QVERIFY(!form->cmdGhi()->isEnabled());
                }();
                form->cmDDong()->click();
                return 0;
            },
            QStringLiteral("frmImportDMFromExcellAll"));
        dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 nh\u00cbp xong"), MsgResult::Ok);
        NormHooks::instance().importIntoOpenNorm(nullptr, open);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(open.added, QStringList{QStringLiteral("NK|NPL1|V\u00b8i|M|2|5|")});
        QCOMPARE(GetSettingHKLM(line, section, QStringLiteral("DM_MASP")), QStringLiteral("Q"));
        QCOMPARE(GetSettingHKLM(many, section, QStringLiteral("DM_HD")), QStringLiteral("2"));
    }

    // The single-file form: its box is unticked once loaded; Save with an empty file box does
    // nothing, with a good workbook it imports and closes the form.
    void singleFileForm_data() { TestDatabase::addKindRows(); }
    void singleFileForm()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormImportFixture fx(db);
        NormImportFixture::setLayout(NormImport::manyProductsApp());
        const QString file = fx.book({heading(), L({"SP1", "NPL1", "2", "5", "", ""})});
        frmImportDMFromExcel *form = Forms::instance<frmImportDMFromExcel>();
        const auto untick = qScopeGuard([form] { form->chkUnicode()->setChecked(false); });
        form->chkUnicode()->setChecked(true);

        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&](QWidget *window) {
                if (window != form) {
                    return 0;
                }
                [&] {
                    QVERIFY(!form->chkUnicode()->isChecked());
                    form->cmdGhi()->click();
                    QVERIFY(dialogs.messages().isEmpty());
                    QVERIFY(form->isVisible());
                    form->txtFileName()->setText(file);
                    form->cmdGhi()->click();
                    QVERIFY(!form->isVisible());
                }();
                return 0;
            },
            QStringLiteral("frmImportDMFromExcel"));
        dialogs.expectMessage(QStringLiteral("cho:1 m\u00b7"), MsgResult::Ok);
        form->showModal();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(fx.lines(), QStringList{QStringLiteral("DDINHMUC|SP1|NPL1|2|5|2.1|")});
    }

    // The F6 import reads the single-file form's box: ticked, a Unicode workbook's codes and
    // notes are converted even where a sign that TCVN3 texts hold (x) makes the note pass for
    // TCVN3 when the box is left unticked.
    void unicodeBox_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("note");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(kindName + QStringLiteral(" ticked")))
                << kind << true << QStringLiteral("D\u00b5y 2\u00d73");
            QTest::newRow(qPrintable(kindName + QStringLiteral(" unticked")))
                << kind << false << QStringLiteral("D\u00e0y 2\u00d73");
        }
    }
    void unicodeBox()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, ticked);
        QFETCH(QString, note);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormImportFixture fx(db);
        NormImportFixture::setLayout(NormImport::manyProductsApp());
        const QString file
            = fx.book({heading(),
                       {QStringLiteral("\u00e1o1"), QStringLiteral("th\u00e9p"), QStringLiteral("2"),
                        QStringLiteral("5"), QStringLiteral("D\u00e0y 2\u00d73")}});
        frmImportDMFromExcel *form = Forms::instance<frmImportDMFromExcel>();
        const auto untick = qScopeGuard([form] { form->chkUnicode()->setChecked(false); });
        form->chkUnicode()->setChecked(ticked);

        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("cho:1 m\u00b7"), MsgResult::Ok);
        QStringList committed;
        QVERIFY(NormImport::ImportDMFromExcel(file, nullptr, &committed));
        // "áo1" and "thép" in TCVN3.
        QCOMPARE(committed, QStringList{QStringLiteral("\u00b8o1")});
        QCOMPARE(fx.lines(), QStringList{QStringLiteral("DDINHMUC|\u00b8o1|th\u00d0p|2|5|2.1|") + note});
        QVERIFY(!form->isVisible());
    }
};

PARV_TEST(NormImportTest)
PARV_TEST(NormImportFormTest)

#include "tst_normimport.moc"
