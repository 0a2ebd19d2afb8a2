#include "../tst_importfixture.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/core/constants.h"
#include "declarations/formprints/LayoutTwoPrinter.h"
#include "declarations/formprints/clsInTKNHapvaXuat.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "platform/settings/AppPaths.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookDump.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookPageBreaks.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "tst_formfailures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

using LayoutTwo::AnnexPlace;

namespace {

/// A declaration with every header box filled and goods lines from a pattern: "s" a line, "e" a
/// line that bears special consumption tax.
class LayoutTwoFixture : public DeclarationSandbox
{
public:
    explicit LayoutTwoFixture(TestDatabase &db)
        : DeclarationSandbox(db)
    {
        // "Cục Hải quan TP" and a name with a carriage return, in TCVN3.
        m_ready = DeclarationSandbox::ready() && exec(QStringLiteral("DELETE FROM SCUCHQ"))
                  && exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('Q1', ?)"),
                          {QStringLiteral("C\u00f4c H\u00b6i quan TP")});
    }

    bool ready() const { return DeclarationSandbox::ready() && m_ready; }

    qint32 declaration(const QVariant &sotk = 4711)
    {
        if (!exec(
                QStringLiteral(
                    "INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, NGAY_DK, _SoTN, DV_DT, "
                    "_TEN_DV_L1, _TEN_DVUT, MA_DVKT, _TEN_DVKT, SO_GP, Ngay_GP, SO_HD, NGAY_HD, SO_HDTM, "
                    "NGAY_HDTM, VAN_DON, NGAY_VANDON, NUOC_XK, CANGNN, MA_CK, MA_GH, MA_NT, MA_PTTT, "
                    "TYGIA_VND, SO_KIEN, TR_LUONG, _TR_LUONG_Net, Phi_VC, _CT_HDTM_BC, _CT_VD_BS, TEN_PTVT, "
                    "NGAYDEN) VALUES ('0100101', 'HQ1', 'NSX01', 2026, ?, 'N', ?, 88, ?, ?, null, 'DL9', "
                    "null, 'GP1', ?, 'HD1', ?, 'TM1', ?, 'BL1', ?, 'JP', 'Osaka', 'C01', 'CIF', 'USD', "
                    "'TTR', 23456.78125, 12, 1500, 1400, 200, '1', '2', 'Vessel', ?)"),
                {sotk, QDate(2026, 3, 5), QStringLiteral("Exporter\r\nJapan"),
                 QStringLiteral("C\u00abng ty 1"), QDate(2026, 1, 2), QDate(2026, 1, 3), QDate(2026, 2, 4),
                 QDate(2026, 3, 1), QDate(2026, 3, 4)})) {
            return 0;
        }
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }

    /// A declaration with no number, branch, enterprise, port, receipt, agent, date or packages,
    /// a rate of 0 and weights and freight.
    qint32 declarationWithNulls()
    {
        if (!exec(QStringLiteral(
                "INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, TYGIA_VND, "
                "TR_LUONG, _TR_LUONG_Net, Phi_VC) VALUES (null, null, 'NSX01', 2026, null, 'N', "
                "0, 1500, 1400, 200)"))) {
            return 0;
        }
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }

    /// A line with nothing but its number and a name that reads as a formula: no amounts, codes,
    /// country or unit.
    bool bareLine(qint32 key, int number)
    {
        return exec(
            QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, STTHANG, TEN_HANG) VALUES (?, ?, ?, "
                           "'Bare')"),
            {key, QStringLiteral("N%1").arg(number), number});
    }

    /// Lines numbered from 1: duties of 10.5 each (whole units half to even in the totals),
    /// other charges only on odd lines.
    bool lines(qint32 key, const QString &pattern)
    {
        for (int k = 1; k <= pattern.size(); ++k) {
            const bool excise = pattern.at(k - 1) == QLatin1Char('e');
            const QVariant null;
            if (!exec(QStringLiteral(
                          "INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, STTHANG, MA_NPL_SP, TEN_HANG, "
                          "MA_HANGKB, NUOC_XX, LUONG, MA_DVT, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, "
                          "THUE_XNK, TS_VAT, THUE_VAT, TS_TTDB, THUE_TTDB, TYLE_THUKHAC, "
                          "TRIGIA_THUKHAC) VALUES (?, ?, ?, ?, ?, '01012100', 'JP', ?, 'KG', 2.5, "
                          "?, ?, 5, 10.5, 10, 100.5, ?, ?, 1, ?)"),
                      {key, QStringLiteral("L%1").arg(k), k,
                       k % 2 ? QStringLiteral("A") : QStringLiteral("B"),
                       QStringLiteral("V\u00b6i b\u00abng %1").arg(k), double(k), 2.5 * k, 1000.0 * k,
                       excise ? QVariant(20.0) : null, excise ? QVariant(2.5) : null,
                       k % 2 ? QVariant(3.5) : null})) {
                return false;
            }
        }
        return true;
    }

private:
    bool m_ready = false;
};

QString pageOf(const QString &path, int sheet, const QString &address)
{
    WorkbookApplication app;
    return app.Workbooks().Open(path, 0, true).Worksheets(sheet).Range(address).Text();
}

QString todayLine()
{
    const QDate today = QDate::currentDate();
    return QStringLiteral("Ng\u00e0y %1 th\u00e1ng %2 n\u0103m %3")
        .arg(today.day())
        .arg(today.month())
        .arg(today.year());
}

// The dump of a shown copy, the date of printing replaced so the golden file keeps.
QString dumpOf(const QString &path)
{
    WorkbookApplication app;
    Workbook &book = app.Workbooks().Open(path, 0, true);
    WorkbookSheet &first = book.Worksheets(1);
    if (first.Range(QStringLiteral("Z45")).Text() != todayLine()) {
        return QStringLiteral("Z45 is not the day of printing: ") + first.Range(QStringLiteral("Z45")).Text();
    }
    first.Range(QStringLiteral("Z45")).setValue(QStringLiteral("(today)"));
    return WorkbookDump::text(book);
}

QString copyPath(const QString &name)
{
    return QDir(AppPaths::folder(AppPaths::Folder::Tempts)).filePath(name);
}

QString templatePath()
{
    return QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(QStringLiteral("ToKhaiHQ2N.xlsx"));
}

} // namespace

/// The layout-2 import form: its boxed codes, the annex paging, the form at the slot cases as
/// golden workbooks from either database, its failures, and "In TK 79" of the import window.
class LayoutTwoImportTest : public QObject
{
    Q_OBJECT

private slots:
    void boxCells_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("13 characters from F")
            << QStringLiteral("F") << 8 << QStringLiteral("0100101234001")
            << QStringList{QStringLiteral("F8"), QStringLiteral("G8"), QStringLiteral("H8"),
                           QStringLiteral("I8"), QStringLiteral("J8"), QStringLiteral("K8"),
                           QStringLiteral("L8"), QStringLiteral("M8"), QStringLiteral("N8"),
                           QStringLiteral("O8"), QStringLiteral("P8"), QStringLiteral("Q8"),
                           QStringLiteral("R8")};
        QTest::newRow("two letters advance the last")
            << QStringLiteral("AF") << 23 << QStringLiteral("C01")
            << QStringList{QStringLiteral("AF23"), QStringLiteral("AG23"), QStringLiteral("AH23")};
        QTest::newRow("trailing blanks are no boxes")
            << QStringLiteral("V") << 23 << QStringLiteral("JP  ")
            << QStringList{QStringLiteral("V23"), QStringLiteral("W23")};
        QTest::newRow("leading blanks are no boxes")
            << QStringLiteral("AB") << 24 << QStringLiteral("  USD")
            << QStringList{QStringLiteral("AB24"), QStringLiteral("AC24"), QStringLiteral("AD24")};
        QTest::newRow("empty") << QStringLiteral("F") << 26 << QString() << QStringList();
        QTest::newRow("all blank") << QStringLiteral("F") << 26 << QStringLiteral("   ") << QStringList();
        QTest::newRow("three letters use two") << QStringLiteral("ABC") << 5 << QStringLiteral("12")
                                               << QStringList{QStringLiteral("AB5"), QStringLiteral("AC5")};
    }
    void boxCells()
    {
        QFETCH(QString, from);
        QFETCH(int, row);
        QFETCH(QString, code);
        QFETCH(QStringList, cells);
        QCOMPARE(LayoutTwo::boxCells(from, row, code), cells);
    }

    void fillMDNWritesOnItsSheet()
    {
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Add();
        book.Worksheets(2).Activate();
        clsInTKNHapvaXuat print;
        print.FillMDN(QStringLiteral("AF"), 23, QStringLiteral(" C0A "), book.Worksheets(1));
        QCOMPARE(book.Worksheets(1).Range(QStringLiteral("AF23")).Text(), QStringLiteral("C"));
        QCOMPARE(book.Worksheets(1).Range(QStringLiteral("AG23")).Value().toDouble(), 0.0);
        QCOMPARE(book.Worksheets(1).Range(QStringLiteral("AH23")).Text(), QStringLiteral("A"));
        QVERIFY(book.Worksheets(1).Range(QStringLiteral("AI23")).Value().isNull());
        QVERIFY(book.Worksheets(2).Range(QStringLiteral("AF23")).Value().isNull());
    }

    void annexPlaces_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("places"); // page.slot of every line
        QTest::newRow("two with special tax") << QStringLiteral("ee") << QStringLiteral("1.0 1.2");
        QTest::newRow("eight then one with special tax")
            << QStringLiteral("sssssssse") << QStringLiteral("1.0 1.1 1.2 1.3 1.4 1.5 1.6 1.7 2.0");
        QTest::newRow("five with special tax")
            << QStringLiteral("eeeee") << QStringLiteral("1.0 1.2 1.4 1.6 2.0");
        QTest::newRow("special tax in the eighth slot")
            << QStringLiteral("sssssssess") << QStringLiteral("1.0 1.1 1.2 1.3 1.4 1.5 1.6 1.7 2.0 2.1");
        QTest::newRow("9 rows") << QString(9, QLatin1Char('s'))
                                << QStringLiteral("1.0 1.1 1.2 1.3 1.4 1.5 1.6 1.7 1.8");
        QTest::newRow("10 rows") << QString(10, QLatin1Char('s'))
                                 << QStringLiteral("1.0 1.1 1.2 1.3 1.4 1.5 1.6 1.7 1.8 2.0");
        QTest::newRow("18 rows") << QString(18, QLatin1Char('s'))
                                 << QStringLiteral(
                                        "1.0 1.1 1.2 1.3 1.4 1.5 1.6 1.7 1.8 2.0 2.1 2.2 2.3 2.4 2.5 2.6 "
                                        "2.7 2.8");
        QTest::newRow("19 rows") << QString(19, QLatin1Char('s'))
                                 << QStringLiteral(
                                        "1.0 1.1 1.2 1.3 1.4 1.5 1.6 1.7 1.8 2.0 2.1 2.2 2.3 2.4 2.5 2.6 "
                                        "2.7 2.8 3.0");
        QTest::newRow("18 rows on three pages")
            << QStringLiteral("ssssssssessssssss")
            << QStringLiteral("1.0 1.1 1.2 1.3 1.4 1.5 1.6 1.7 2.0 2.2 2.3 2.4 2.5 2.6 2.7 2.8 3.0");
        QTest::newRow("none") << QString() << QString();
    }
    void annexPlaces()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, places);
        QList<bool> two;
        for (QChar c : pattern) {
            two << (c == QLatin1Char('e'));
        }
        QStringList got;
        for (const AnnexPlace &p : LayoutTwo::annexPlaces(two)) {
            got << QStringLiteral("%1.%2").arg(p.page).arg(p.slot);
        }
        QCOMPARE(got.join(QLatin1Char(' ')), places);
        QCOMPARE(LayoutTwo::goodsRows(two), int(pattern.size() + pattern.count(QLatin1Char('e'))));
    }

    void valueRules_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("decimals"); // -1: as stored
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << QVariant() << -1 << QString();
        QTest::newRow("zero") << QVariant(0.0) << 0 << QString();
        QTest::newRow("thousands and decimals") << QVariant(1234567.5) << -1 << QStringLiteral("1.234.567,5");
        QTest::newRow("rounded away from zero") << QVariant(1234567.5) << 0 << QStringLiteral("1.234.568");
        QTest::newRow("negative") << QVariant(-1500.0) << -1 << QStringLiteral("-1.500");
        QTest::newRow("rate at 4 decimals") << QVariant(23456.78125) << 4 << QStringLiteral("23.456,7813");
        QTest::newRow("whole number") << QVariant(12) << -1 << QStringLiteral("12");
    }
    void valueRules()
    {
        QFETCH(QVariant, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(LayoutTwo::number(value, decimals < 0 ? std::nullopt : std::optional<int>(decimals)), text);
    }

    void packageText_data()
    {
        QTest::addColumn<QVariant>("packages");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        const QString kg = QStringLiteral(" kg");
        QTest::newRow("packages") << QVariant(
            12) << kg << QStringLiteral("S\u1ed1 ki\u1ec7n: 12;  G.W: 1.500 kg;  N.W: 1.400 kg;  F: 200");
        QTest::newRow("no packages") << QVariant() << kg
                                     << QStringLiteral("G.W: 1.500 kg N.W: 1.400 kg F: 200");
        QTest::newRow("zero packages")
            << QVariant(0) << kg
            << QStringLiteral("S\u1ed1 ki\u1ec7n: ;  G.W: 1.500 kg;  N.W: 1.400 kg;  F: 200");
        QTest::newRow("units with a blank")
            << QVariant() << QStringLiteral(" kg ") << QStringLiteral("G.W: 1.500 kg  N.W: 1.400 kg  F: 200");
    }
    void packageText()
    {
        QFETCH(QVariant, packages);
        QFETCH(QString, unit);
        QFETCH(QString, text);
        QCOMPARE(LayoutTwo::packageText(packages, {{QStringLiteral(" G.W: "), 1500.0, unit},
                                                   {QStringLiteral(" N.W: "), 1400.0, unit},
                                                   {QStringLiteral(" I: "), QVariant(), QString()},
                                                   {QStringLiteral(" F: "), 200.0, QString()}}),
                 text);
    }

    void textRules_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("name keeps the line feed")
            << QStringLiteral("name") << QVariant(QStringLiteral(" A\r\nB ")) << QStringLiteral("A\nB");
        QTest::newRow("name in Unicode") << QStringLiteral("name") << QVariant(QStringLiteral("C\u00abng ty"))
                                         << QStringLiteral("C\u00f4ng ty");
        QTest::newRow("missing name") << QStringLiteral("name") << QVariant() << QString();
        QTest::newRow("date") << QStringLiteral("date") << QVariant(QDate(2026, 3, 5))
                              << QStringLiteral("05/03/2026");
        QTest::newRow("missing date") << QStringLiteral("date") << QVariant() << QString();
        QTest::newRow("plain decimals")
            << QStringLiteral("plain") << QVariant(1234.5) << QStringLiteral("1234.5");
        QTest::newRow("plain negative whole")
            << QStringLiteral("plain") << QVariant(-3.0) << QStringLiteral("-3");
        QTest::newRow("plain sum keeps its digits")
            << QStringLiteral("plain") << QVariant(0.1 + 0.2) << QStringLiteral("0.3");
        QTest::newRow("plain missing") << QStringLiteral("plain") << QVariant() << QString();
        QTest::newRow("plain text") << QStringLiteral("plain") << QVariant(QStringLiteral("0101"))
                                    << QStringLiteral("0101");
    }
    void textRules()
    {
        QFETCH(QString, rule);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        const QString got = rule == QLatin1String("name")   ? LayoutTwo::name(value)
                            : rule == QLatin1String("date") ? LayoutTwo::date(value)
                                                            : LayoutTwo::plain(value);
        QCOMPARE(got, text);
    }

    void copyNames()
    {
        const LayoutTwo::Form form{QStringLiteral("ToKhaiHQ2N"), QString()};
        QCOMPARE(LayoutTwo::templateName(form), QStringLiteral("ToKhaiHQ2N.xls"));
        QCOMPARE(LayoutTwo::copyName(form, 4711), QStringLiteral("ToKhaiHQ2N_4711.xls"));
        QCOMPARE(LayoutTwo::copyName(form, QVariant()), QStringLiteral("ToKhaiHQ2N_.xls"));
    }

    void wholeUnitsHalfToEven()
    {
        QCOMPARE(LayoutTwo::wholeUnits(2.5), 2.0);
        QCOMPARE(LayoutTwo::wholeUnits(3.5), 4.0);
        QCOMPARE(LayoutTwo::wholeUnits(QVariant()), 0.0);
    }

    void forms_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("sxxk");
        QTest::addColumn<int>("annexPages");       // 0: all on the first sheet
        QTest::addColumn<QString>("lastLineCell"); // where the last line's number stands
        QTest::addColumn<QString>("duty");         // J40
        const struct
        {
            const char *name;
            const char *pattern;
            bool sxxk;
            int pages;
            const char *last;
            const char *duty;
        } cases[] = {
            {"none", "", true, 0, "", ""},
            {"three", "sss", false, 0, "A33", "30"},
            {"special-first", "es", true, 0, "A33", "20"},
            {"two-special", "ee", true, 1, "A11", "20"},
            {"eight-then-special", "sssssssse", true, 2, "A45", "90"},
            {"five-special", "eeeee", false, 2, "A45", "50"},
            {"nine", "sssssssss", true, 1, "A17", "90"},
            {"ten", "ssssssssss", false, 2, "A45", "100"},
            {"eighteen", "ssssssssssssssssss", true, 2, "A53", "180"},
            {"nineteen", "sssssssssssssssssss", true, 3, "A81", "190"},
            // Eighteen rows that skip a slot: the count follows the pages printed.
            {"eighteen-rows-three-pages", "ssssssssessssssss", true, 3, "A81", "170"},
            // Three lines and a bare one on a declaration of empty boxes: the annex.
            {"nulls", "sss", false, 1, "A12", "30"},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &c : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.name)))
                    << kind << QString::fromLatin1(c.name) << QString::fromLatin1(c.pattern) << c.sxxk
                    << c.pages << QString::fromLatin1(c.last) << QString::fromLatin1(c.duty);
            }
        }
    }
    void forms()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        QFETCH(bool, sxxk);
        QFETCH(int, annexPages);
        QFETCH(QString, lastLineCell);
        QFETCH(QString, duty);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        LayoutTwoFixture fx(db);
        QVERIFY(fx.ready());
        // Another declaration's lines stay out.
        const qint32 other = fx.declaration(4710);
        QVERIFY(other > 0 && fx.lines(other, QStringLiteral("ss")));
        const bool nulls = name == QLatin1String("nulls");
        const qint32 key = nulls ? fx.declarationWithNulls() : fx.declaration();
        QVERIFY(key > 0 && fx.lines(key, pattern));
        if (nulls) {
            QVERIFY(fx.bareLine(key, 4));
        }

        ScriptedDialogs dialogs;
        clsInTKNHapvaXuat print;
        print.key_ToKhaiID = key;
        print.isSXXK = sxxk;
        print.InTKNKKDasExcel30();
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QCOMPARE(QFileInfo(path).fileName(),
                 nulls ? QStringLiteral("ToKhaiHQ2N_.xlsx") : QStringLiteral("ToKhaiHQ2N_4711.xlsx"));
        QVERIFY(!QApplication::overrideCursor());

        const int sheet = annexPages > 0 ? 2 : 1;
        QCOMPARE(pageOf(path, 1, QStringLiteral("U6")),
                 annexPages > 0 ? QString::number(annexPages) : QString());
        if (!lastLineCell.isEmpty()) {
            QCOMPARE(pageOf(path, sheet, lastLineCell), QString::number(pattern.size() + (nulls ? 1 : 0)));
        }
        // Duties of 10.5 a line: whole units half to even before they are summed.
        QCOMPARE(pageOf(path, 1, QStringLiteral("J40")),
                 pattern.isEmpty() ? QString() : QString::number(10 * pattern.size()));

        // Each annex page prints on a sheet of its own: fitted to the width alone, two shared one
        // and the second was cut at the sheet's foot.
        if (annexPages > 1) {
            WorkbookApplication app;
            WorkbookPageBreaks breaks = app.Workbooks().Open(path, 0, true).Worksheets(2).HPageBreaks();
            QVERIFY2(breaks.Count() >= annexPages - 1, qPrintable(QString::number(breaks.Count())));
            for (int page = 2; page <= annexPages; ++page) {
                QCOMPARE(breaks.Item(page - 1).Row(), LayoutTwo::annexTop(page) + 1);
            }
        }

        const QString dump = dumpOf(path);
        QCOMPARE(dump, GoldenFile::expected(
                           QStringLiteral("declarations/formprints/layout2-import-%1.txt").arg(name), dump));
    }

    void failures_data()
    {
        FormFailures::addRows(FormFailures::commonCases(QStringLiteral("ToKhaiHQ2N.xls")));
    }
    void failures()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, failure);
        QFETCH(QString, message);
        QFETCH(int, style);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        LayoutTwoFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration();
        QVERIFY(key > 0 && fx.lines(key, QStringLiteral("s")));
        const QString copy = copyPath(QStringLiteral("ToKhaiHQ2N_4711.xlsx"));
        QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
        // "copy in use": the last copy still open in the spreadsheet program.
        QVERIFY(FormFailures::arrange(failure, templatePath(), QStringLiteral("ToKhaiHQ2N_4711.xlsx"),
                                      "old copy"));

        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, MsgResult::Ok);
        clsInTKNHapvaXuat print;
        print.key_ToKhaiID = failure == QLatin1String("no row") ? key + 1 : key;
        print.isSXXK = true;
        print.InTKNKKDasExcel30();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.shown().constFirst().style & 0xF0, style);
        QCOMPARE(dialogs.shown().constFirst().title, CommonText::notice);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
        if (failure == QLatin1String("copy in use")) {
            QFile old(copy);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old copy"));
        }
        // A failed print is logged where it failed; a declaration not chosen is no failure.
        QFile log(fx.folder() + QStringLiteral("/PARV_SX_Err.log"));
        const bool logged = log.open(QIODevice::ReadOnly) && log.readAll().contains("InTKNKKDasExcel30");
        QCOMPARE(logged, failure != QLatin1String("no row"));
        if (failure == QLatin1String("no row")) {
            QVERIFY(!QFileInfo::exists(copy));
        }
    }

    void reprintReplacesTheCopy_data() { TestDatabase::addKindRows(); }
    void reprintReplacesTheCopy()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        LayoutTwoFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration();
        QVERIFY(key > 0 && fx.lines(key, QStringLiteral("s")));
        ScriptedDialogs dialogs;
        clsInTKNHapvaXuat print;
        print.key_ToKhaiID = key;
        print.isSXXK = true;
        print.InTKNKKDasExcel30();
        QVERIFY(fx.bareLine(key, 2));
        print.InTKNKKDasExcel30();
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(dialogs.openedDocuments().size(), 2);
        QCOMPARE(dialogs.openedDocuments().at(1), dialogs.openedDocuments().at(0));
        QCOMPARE(pageOf(dialogs.openedDocuments().at(1), 1, QStringLiteral("A32")), QStringLiteral("2"));
    }

    void windowButtonPrints_data() { TestDatabase::addKindRows(); }
    void windowButtonPrints()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        DeclarationFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        DeclarationFixture::fillHeader(w);
        DeclarationFixture::addLine(w, QStringLiteral("A"), 10, 2.5);
        DeclarationFixture::addLine(w, QStringLiteral("B"), 4, 10);
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        w->button(QStringLiteral("cmdGhi"))->click();
        QVERIFY(w->objForm.get().key_ToKhaiID > 0);
        QVERIFY(ImportDeclarationLinks::has(QStringLiteral("clsInTKNHapvaXuat")));
        QVERIFY(w->inTKTT79->isEnabled());
        w->inTKTT79->click();
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QVERIFY2(QFileInfo(path).fileName().startsWith(QStringLiteral("ToKhaiHQ2N_")), qPrintable(path));
        // The regime flag the window sets: the code before the goods name.
        QVERIFY2(pageOf(path, 1, QStringLiteral("B31")).startsWith(QStringLiteral("A/")),
                 qPrintable(pageOf(path, 1, QStringLiteral("B31"))));
        QVERIFY2(pageOf(path, 1, QStringLiteral("B32")).startsWith(QStringLiteral("B/")),
                 qPrintable(pageOf(path, 1, QStringLiteral("B32"))));
        QVERIFY(!QApplication::overrideCursor());

        // Twenty lines, special consumption tax on every fourth: the annex pages.
        const qint32 key = w->objForm.get().key_ToKhaiID;
        for (int k = 3; k <= 20; ++k) {
            QVERIFY(f.exec(
                QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, STTHANG, MA_NPL_SP, TEN_HANG, "
                               "NUOC_XX, LUONG, MA_DVT, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, THUE_XNK) "
                               "VALUES (?, ?, ?, 'C', 'NPL C', 'CN', ?, 'KG', 2, ?, ?, 5, ?)"),
                {key, QStringLiteral("W%1").arg(k), k, double(k), 2.0 * k, 46000.0 * k, 2300.0 * k}));
        }
        QVERIFY(f.exec(QStringLiteral("UPDATE DHANGMDDK SET TS_TTDB = 20, THUE_TTDB = TRIGIA_TT / 5 "
                                      "WHERE _DToKhaiMDID = ? AND STTHANG IN (4, 8, 12, 16, 20)"),
                       {key}));
        w->inTKTT79->click();
        QCOMPARE(dialogs.openedDocuments().size(), 2);
        const QString annex = dialogs.openedDocuments().at(1);
        QCOMPARE(pageOf(annex, 1, QStringLiteral("U6")), QStringLiteral("3"));
        QCOMPARE(pageOf(annex, 2, QStringLiteral("A87")), QStringLiteral("20"));
        const QString dump = dumpOf(annex);
        QCOMPARE(dump, GoldenFile::expected(
                           QStringLiteral("declarations/formprints/layout2-import-window-20.txt"), dump));
        w->objForm.get().isDataChanged = false;
        w->close();
    }
};

PARV_TEST(LayoutTwoImportTest)

#include "tst_layouttwoimport.moc"
