#include "EngineRunner.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "SmallYear.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Recordset.h"
#include "reports/Install.h"
#include "reports/enterpriselayout/EDtStock.h"
#include "reports/windows/frmInBCTKPgToPg.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_e2smallyear.h"
#include "tst_enterprisefixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ReportSheet;
using namespace EdtTest;
using SettlementReport::Outcome;

namespace {

const QString kNoMaterial = QStringLiteral("Kh\u00abng c\u00e3 NPL n\u00b5o");
const QString kNoDeclaration = QStringLiteral("Kh\u00abng c\u00e3 TK n\u00b5o");

// Batch 3 of DN1 at HQ1 with the office's name, raw materials M0 to M9 ("V¶i M1"...) in
// kilograms, products SP1 and SP2; nothing of the batch yet.
class StockFixture : public Fixture
{
public:
    explicit StockFixture(TestDatabase &db)
        : Fixture(db)
    {
        Global::state().TenHQ = QStringLiteral("H\u00b6i quan B\u00bec Ninh");
        exec(QStringLiteral("DELETE FROM SDVT WHERE MA_DVT = 'KG'"));
        exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, Ten_DVT) VALUES ('KG', ?)"),
             {QStringLiteral("Kil\u00abgam")});
        for (int i = 0; i <= 9; ++i) {
            exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT, TrangThai) "
                                "VALUES ('DN1', 'HQ1', ?, ?, 'KG', 1)"),
                 {QStringLiteral("M%1").arg(i), QStringLiteral("V\u00b6i M%1").arg(i)});
        }
        exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, TEN_SP1, MA_DVT) VALUES "
                            "('DN1', 'HQ1', 'SP1', ?, ?, 'KG'), ('DN1', 'HQ1', 'SP2', ?, NULL, 'KG')"),
             {QStringLiteral("\u00c1o s\u00a8 mi"), QStringLiteral("Áo sơ mi"), QStringLiteral("Qu\u00c7n")});
    }

    struct Line
    {
        int sotk = 100;
        QString material = QStringLiteral("M1");
        double ton = 1;
        QVariant duty = 10;
        QVariant imported = day(5);
        QVariant price = 200; // dong
        QVariant rate = 20;
        QString aux = QStringLiteral("P1");
        QString enterprise = QStringLiteral("DN1");
        QString office = QStringLiteral("HQ1");
        double opening = 5;
        QVariant openingDuty = 50;
        int batch = 3;
    };

    void stock(const Line &l)
    {
        exec(QStringLiteral(
                 "INSERT INTO ENPLNHAP_TL (MA_DV, MA_HQ, LAN_TL, SOTK, MA_LH, NAMDK, NGAY_DK, NGAY_THN_THX, "
                 "MA_NPL, MA_PHU, LUONG, DGIA_TT, TYGIA_VND, TON, THUE_XNK, TON_DAU, THUE_XNK_TDAU) "
                 "VALUES (?, ?, ?, ?, 'NSX01', 2024, ?, ?, ?, ?, 10, ?, ?, ?, ?, ?, ?)"),
             {l.enterprise, l.office, l.batch, l.sotk, day(1), l.imported, l.material, l.aux, l.price, l.rate,
              l.ton, l.duty, l.opening, l.openingDuty});
    }

    // An export declaration of the batch, with two need rows of its own, and its declared lines
    // of the codes given.
    void exported(int sotk, const QDate &shipped, const QStringList &codes,
                  const QString &enterprise = QStringLiteral("DN1"))
    {
        for (int need = 0; need < 2; ++need) {
            exec(QStringLiteral(
                     "INSERT INTO ENPLXUAT_TL (MA_DV, MA_HQ, LAN_TL, SOTK, MA_LH, NAMDK, NGAY_DK, "
                     "NGAY_THX, MA_SP, MA_NPL) VALUES (?, 'HQ1', 3, ?, 'XSX01', 2024, ?, ?, 'SP1', 'M1')"),
                 {enterprise, sotk, day(2, 3), shipped});
        }
        for (int i = 0; i < codes.size(); ++i) {
            // Declared out of line order: the summary puts them in order.
            const int line = int(codes.size()) - i;
            exec(QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, SOTK, MA_LH, NAMDK, MA_HQ, STTHANG, "
                                "MA_NPL_SP, MA_PHU, LUONG) VALUES (?, ?, 'XSX01', 2024, 'HQ1', ?, ?, ?, ?)"),
                 {sotk, sotk, line, codes.at(line - 1), QStringLiteral("P%1").arg(line), line * 1.5});
        }
    }
};

// A fixture's batch of 2, 1 and 3 lines of M1, M2 and M3 (duties 10, 20 / 30 / 40, 50, 60),
// declarations in the order the lines should come, and M0 and another enterprise's M1 left out.
void threeMaterials(StockFixture &fx)
{
    const struct
    {
        const char *material;
        int sotk;
        double duty;
    } lines[]
        = {{"M3", 31, 60}, {"M1", 11, 10}, {"M2", 21, 30}, {"M3", 29, 40}, {"M1", 12, 20}, {"M3", 30, 50}};
    for (const auto &l : lines) {
        StockFixture::Line line;
        line.material = QLatin1String(l.material);
        line.sotk = l.sotk;
        line.duty = l.duty;
        line.ton = l.duty / 10;
        fx.stock(line);
    }
    StockFixture::Line gone;
    gone.material = QStringLiteral("M0");
    gone.ton = 0;
    fx.stock(gone);
    StockFixture::Line other;
    other.enterprise = QStringLiteral("DN2");
    fx.stock(other);
}

// `count` lines of M1 to M9 in turn, declarations 100 on.
void lines(StockFixture &fx, int count)
{
    for (int i = 0; i < count; ++i) {
        StockFixture::Line line;
        line.sotk = 100 + i;
        line.material = QStringLiteral("M%1").arg(i % 9 + 1);
        line.ton = i + 1;
        line.duty = (i + 1) * 10;
        fx.stock(line);
    }
}

void type(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The clerk's answer in the range dialog: the two numbers and "Xem b¸o c¸o", or "§ãng" when
// `from` is null; `total` gets the number the dialog was shown.
void answerRange(ScriptedDialogs &dialogs, const QString &from, const QString &to, QString *total)
{
    dialogs.expectModal(
        [from, to, total](QWidget *window) {
            auto *dialog = qobject_cast<frmInBCTKPgToPg *>(window);
            if (!dialog) {
                qWarning("the report range dialog was not shown");
                return 0;
            }
            *total = dialog->txtTongSoTo()->text();
            if (from.isNull()) {
                QTest::mouseClick(dialog->cmDDong(), Qt::LeftButton);
                return 0;
            }
            type(dialog->txtFromPage(), from);
            type(dialog->txtToPage(), to);
            QTest::mouseClick(dialog->cmdIn(), Qt::LeftButton);
            return 0;
        },
        QStringLiteral("frmInBCTKPgToPg"));
}

QString names(const ThanhLyE_BC_DT::Summary &summary)
{
    QStringList out;
    for (const auto &d : summary) {
        QStringList lines;
        for (const SourceRow &l : d.lines) {
            lines << l.value(QStringLiteral("MA_NPL_SP")).toString()
                         + l.value(QStringLiteral("MA_NPL")).toString()
                         + l.value(QStringLiteral("MA_PHU")).toString();
        }
        out << d.declaration.value(QStringLiteral("SOTK")).toString() + QLatin1Char(':')
                   + lines.join(QLatin1Char(','));
    }
    return out.join(QLatin1Char(' '));
}

ThanhLyE_BC_DT::StockNames fakeNames()
{
    ThanhLyE_BC_DT::StockNames n;
    n.materialName = [](const QVariant &code) { return QString(QStringLiteral("Vải ") + code.toString()); };
    n.materialUnit = [](const QVariant &) { return QStringLiteral("KG"); };
    n.typeName = [](const QVariant &) { return QStringLiteral("NSXXK"); };
    n.productName = [](const QVariant &) { return QString(); };
    return n;
}

} // namespace

// The raw-material stock after a second-engine batch, plain and with totals per raw material,
// and the summaries of the batch's import and export declarations.
class EDtStockTest : public QObject
{
    Q_OBJECT

private slots:
    void stockWritten_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("golden");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: 1 line, grid to 30", qPrintable(name))
                << kind << 1 << QStringLiteral("reports/edtstock-1.txt");
            QTest::addRow("%s: 23 lines, grid to 30", qPrintable(name))
                << kind << 23 << QStringLiteral("reports/edtstock-23.txt");
            QTest::addRow("%s: 24 lines, grid to 31", qPrintable(name))
                << kind << 24 << QStringLiteral("reports/edtstock-24.txt");
        }
    }
    // The plain report: lines from row 7, the grid to row 30 at least, the footer copied below it
    // with the duty of every line.
    void stockWritten()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, count);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StockFixture fx(db);
        lines(fx, count);
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC_DT::InBCNPLTON_TL_E_DT(Fixture::dossier(3)), Outcome::Written);
        QCOMPARE(dialogs.messages(), QStringList());
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = lastShown(dialogs);
        QVERIFY(!dump.isEmpty());
        const int footer = std::max(count + 7, 30) + 1;
        QVERIFY2(dumpLine(dump, QStringLiteral("I%1").arg(footer))
                     .startsWith(QStringLiteral("number %1 ").arg(5 * count * (count + 1))),
                 qPrintable(dumpLine(dump, QStringLiteral("I%1").arg(footer))));
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    void totalsWritten_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("duty");
        QTest::addColumn<QString>("golden");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: 1 to 3", qPrintable(name))
                << kind << QStringLiteral("1") << QStringLiteral("3") << 210.0
                << QStringLiteral("reports/edtstock-tong-1-3.txt");
            QTest::addRow("%s: 2 to 2", qPrintable(name))
                << kind << QStringLiteral("2") << QStringLiteral("2") << 30.0
                << QStringLiteral("reports/edtstock-tong-2-2.txt");
            QTest::addRow("%s: 0 to 1", qPrintable(name))
                << kind << QStringLiteral("0") << QStringLiteral("1") << 30.0
                << QStringLiteral("reports/edtstock-tong-0-1.txt");
        }
    }
    // The report with totals through the range dialog: three raw materials offered (the one
    // without stock is none), the chosen ones written with their total rows under them.
    void totalsWritten()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, duty);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StockFixture fx(db);
        threeMaterials(fx);
        ScriptedDialogs dialogs;
        QString total;
        answerRange(dialogs, from, to, &total);
        QCOMPARE(ThanhLyE_BC_DT::InBCNPLTON_TL_E_DT_TONG(Fixture::dossier(3)), Outcome::Written);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(total, QStringLiteral("3"));
        QCOMPARE(dialogs.messages(), QStringList());
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = lastShown(dialogs);
        QVERIFY(dumpLine(dump, QStringLiteral("I31")).startsWith(QStringLiteral("number %1 ").arg(duty)));
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    // The totals' rows where the form puts them, planned without a database.
    void totalRows()
    {
        SourceRows rows;
        for (const char *code : {"M1", "M1", "M2", "M3", "M3", "M3"}) {
            rows << SourceRow{{QStringLiteral("MA_NPL"), QLatin1String(code)},
                              {QStringLiteral("SOTK"), 1},
                              {QStringLiteral("TON"), 2},
                              {QStringLiteral("THUE_XNK"), 3}};
        }
        const auto plan = [&](int from, int to) {
            return planRows(ThanhLyE_BC_DT::planStockTotals(rows, fakeNames(), {true, from, to}).plan, 10, 9);
        };
        const QStringList all = plan(1, 3);
        QCOMPARE(all.size(), 9);
        QCOMPARE(all.at(2), QStringLiteral("12: 1|M1 (Total)||||||=SUM(H10:H11)|=SUM(I10:I11)"));
        QCOMPARE(all.at(4), QStringLiteral("14: 2|M2 (Total)||||||=SUM(H13:H13)|=SUM(I13:I13)"));
        QCOMPARE(all.at(8), QStringLiteral("18: 3|M3 (Total)||||||=SUM(H15:H17)|=SUM(I15:I17)"));
        QCOMPARE(plan(2, 2),
                 QStringList({QStringLiteral("10: |M2|Vải M2|1/NSXXK||KG||2|3"),
                              QStringLiteral("11: 2|M2 (Total)||||||=SUM(H10:H10)|=SUM(I10:I10)")}));
        QCOMPARE(plan(4, 9), QStringList());
    }

    void missingFigures_data()
    {
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<QVariant>("rate");
        QTest::addColumn<QVariant>("duty");
        QTest::addColumn<QString>("written");
        QTest::addColumn<double>("total");
        QTest::newRow("price over rate")
            << QVariant(200) << QVariant(20) << QVariant(7) << QStringLiteral("10|4|7") << 8.0;
        QTest::newRow("rate 0") << QVariant(200) << QVariant(0) << QVariant(7) << QStringLiteral("|4|7")
                                << 8.0;
        QTest::newRow("no rate") << QVariant(200) << QVariant() << QVariant(7) << QStringLiteral("|4|7")
                                 << 8.0;
        QTest::newRow("no price") << QVariant() << QVariant(20) << QVariant(7) << QStringLiteral("|4|7")
                                  << 8.0;
        QTest::newRow("no duty") << QVariant(200) << QVariant(20) << QVariant() << QStringLiteral("10|4")
                                 << 1.0;
    }
    // A line without a price, a rate or a duty leaves its cell empty and counts 0; the lines
    // after it are written.
    void missingFigures()
    {
        QFETCH(QVariant, price);
        QFETCH(QVariant, rate);
        QFETCH(QVariant, duty);
        QFETCH(QString, written);
        QFETCH(double, total);
        const SourceRows rows = {
            SourceRow{{QStringLiteral("MA_NPL"), QStringLiteral("M1")},
                      {QStringLiteral("SOTK"), 5},
                      {QStringLiteral("DGIA_TT"), price},
                      {QStringLiteral("TYGIA_VND"), rate},
                      {QStringLiteral("TON"), 4},
                      {QStringLiteral("THUE_XNK"), duty}},
            SourceRow{{QStringLiteral("MA_NPL"), QStringLiteral("M2")},
                      {QStringLiteral("SOTK"), 6},
                      {QStringLiteral("TON"), 1},
                      {QStringLiteral("THUE_XNK"), 1}},
        };
        const ThanhLyE_BC_DT::StockSheet sheet = ThanhLyE_BC_DT::planStock(rows, fakeNames());
        const QStringList planned = planRows(sheet.plan, 7, 9);
        QCOMPARE(planned.size(), 2);
        QCOMPARE(planned.at(0).section(QLatin1Char('|'), 6), written);
        QCOMPARE(planned.at(1).left(3), QStringLiteral("8: "));
        QCOMPARE(sheet.duty, total);
    }

    void ordered_data() { TestDatabase::addKindRows(); }
    // Lines by actual import date (a line without one first), number and code, or by code first;
    // other enterprises' and offices' lines, other batches' and lines without stock left out.
    void ordered()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StockFixture fx(db);
        const auto add = [&fx](int sotk, const char *material, const QVariant &imported) {
            StockFixture::Line l;
            l.sotk = sotk;
            l.material = QLatin1String(material);
            l.imported = imported;
            return l;
        };
        fx.stock(add(3, "M1", day(2)));
        fx.stock(add(9, "M2", day(1)));
        fx.stock(add(4, "M3", day(1)));
        fx.stock(add(4, "M2", day(1)));
        fx.stock(add(5, "M3", QVariant()));
        StockFixture::Line left = add(1, "M1", day(1));
        left.enterprise = QStringLiteral("DN2");
        fx.stock(left);
        left = add(1, "M1", day(1));
        left.office = QStringLiteral("HQ2");
        fx.stock(left);
        left = add(1, "M1", day(1));
        left.batch = 4;
        fx.stock(left);
        left = add(1, "M1", day(1));
        left.ton = -1;
        fx.stock(left);
        const auto order = [](bool byMaterial) {
            QStringList out;
            for (const SourceRow &r : ThanhLyE_BC_DT::stockLines(Fixture::dossier(3), byMaterial)) {
                out << r.value(QStringLiteral("SOTK")).toString()
                           + r.value(QStringLiteral("MA_NPL")).toString();
            }
            return out.join(QLatin1Char(' '));
        };
        QCOMPARE(order(false), QStringLiteral("5M3 4M2 4M3 9M2 3M1"));
        QCOMPARE(order(true), QStringLiteral("3M1 4M2 9M2 5M3 4M3"));
    }

    void refused_data()
    {
        QTest::addColumn<bool>("totals");
        QTest::addColumn<bool>("withStock");
        QTest::newRow("plain, nothing left") << false << false;
        QTest::newRow("totals, nothing left") << true << false;
        QTest::newRow("totals, dialog closed") << true << true;
    }
    // No line with stock: the notice and no workbook, the dialog never shown. The dialog closed
    // with "§ãng": nothing written, nothing said.
    void refused()
    {
        QFETCH(bool, totals);
        QFETCH(bool, withStock);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        StockFixture fx(db);
        StockFixture::Line line;
        line.ton = withStock ? 1 : 0;
        fx.stock(line);
        ScriptedDialogs dialogs;
        QString total;
        if (withStock) {
            answerRange(dialogs, QString(), QString(), &total);
        } else {
            dialogs.expectMessage(kNoMaterial, MsgResult::Ok);
        }
        const Outcome outcome = totals ? ThanhLyE_BC_DT::InBCNPLTON_TL_E_DT_TONG(Fixture::dossier(3))
                                       : ThanhLyE_BC_DT::InBCNPLTON_TL_E_DT(Fixture::dossier(3));
        QCOMPARE(outcome, Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(total, withStock ? QStringLiteral("1") : QString());
        QCOMPARE(dialogs.messages().size(), withStock ? 0 : 1);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void summaries_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("exports");
        QTest::addColumn<bool>("toForty");
        QTest::addColumn<QString>("golden");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: export, one declaration of two lines", qPrintable(name))
                << kind << true << false << QStringLiteral("reports/edtxuat-one.txt");
            QTest::addRow("%s: export, last line on 40", qPrintable(name))
                << kind << true << true << QStringLiteral("reports/edtxuat-40.txt");
            QTest::addRow("%s: import, one declaration of two lines", qPrintable(name))
                << kind << false << false << QStringLiteral("reports/edtnhap-one.txt");
            QTest::addRow("%s: import, last line on 40", qPrintable(name))
                << kind << false << true << QStringLiteral("reports/edtnhap-40.txt");
        }
    }
    // The declaration summaries: shaded declaration rows numbered over the report, their lines
    // numbered from 1, the grid to row 30 at least (one empty framed row after a last line on
    // 40), the export's footer copied below it with I22 of its second sheet set to 0.
    void summaries()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, exports);
        QFETCH(bool, toForty);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StockFixture fx(db);
        if (exports && !toForty) {
            // SP1 a product, M1 a re-exported raw material.
            fx.exported(50, day(4, 3), {QStringLiteral("SP1"), QStringLiteral("M1")});
        } else if (exports) {
            // Shipped the same day: by number, line numbers again from 1.
            QStringList codes;
            for (int i = 0; i < 16; ++i) {
                codes << (i % 2 ? QStringLiteral("SP2") : QStringLiteral("SP1"));
            }
            fx.exported(60, day(4, 3), codes);
            fx.exported(52, day(4, 3), codes);
            fx.exported(40, day(3, 3), {}, QStringLiteral("DN2"));
        } else if (!toForty) {
            // Two lines of M1 apart by their auxiliary code, the first twice alike.
            StockFixture::Line l;
            fx.stock(l);
            fx.stock(l);
            l.aux = QStringLiteral("P2");
            l.openingDuty = QVariant();
            fx.stock(l);
        } else {
            for (int d = 0; d < 2; ++d) {
                for (int i = 0; i < 17 - d; ++i) {
                    StockFixture::Line l;
                    l.sotk = 200 - d;
                    l.imported = day(10 + d);
                    l.material = QStringLiteral("M%1").arg(i % 9 + 1);
                    l.aux = QStringLiteral("P%1").arg(i);
                    l.opening = i;
                    l.openingDuty = i * 10;
                    fx.stock(l);
                }
            }
        }
        ScriptedDialogs dialogs;
        const Outcome outcome = exports ? ThanhLyE_BC_DT::InBCTHTKXUAT_TL_E_DT(Fixture::dossier(3))
                                        : ThanhLyE_BC_DT::InBCTHTKNHAP_TL_E_DT_DAU(Fixture::dossier(3));
        QCOMPARE(outcome, Outcome::Written);
        QCOMPARE(dialogs.messages(), QStringList());
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = lastShown(dialogs);
        QVERIFY(!dump.isEmpty());
        const int lastFramed = toForty ? 41 : 30;
        const QString last = exports ? QStringLiteral("G") : QStringLiteral("F");
        QVERIFY2(dumpLine(dump, last + QString::number(lastFramed)).contains(QStringLiteral("bottom thin")),
                 qPrintable(dumpLine(dump, last + QString::number(lastFramed))));
        QVERIFY(
            !dumpLine(dump, last + QString::number(lastFramed + 1)).contains(QStringLiteral("left thin")));
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    void summaryRows_data() { TestDatabase::addKindRows(); }
    // Which declarations and lines the summaries read: another enterprise's left out, lines in
    // line order and by raw material, alike import lines once.
    void summaryRows()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StockFixture fx(db);
        fx.exported(60, day(4, 3), {QStringLiteral("SP1"), QStringLiteral("SP2"), QStringLiteral("M1")});
        fx.exported(52, day(4, 3), {});
        fx.exported(70, day(1, 3), {QStringLiteral("SP2")});
        fx.exported(40, day(3, 3), {QStringLiteral("SP1")}, QStringLiteral("DN2"));
        QCOMPARE(names(ThanhLyE_BC_DT::exportSummary(Fixture::dossier(3))),
                 QStringLiteral("70:SP2 52: 60:SP1,SP2,M1"));
        StockFixture::Line l;
        l.material = QStringLiteral("M2");
        fx.stock(l);
        l.material = QStringLiteral("M1");
        fx.stock(l);
        fx.stock(l);
        l.aux = QStringLiteral("P0");
        fx.stock(l);
        l.sotk = 90;
        l.imported = QVariant();
        fx.stock(l);
        l.enterprise = QStringLiteral("DN2");
        fx.stock(l);
        QCOMPARE(names(ThanhLyE_BC_DT::importSummary(Fixture::dossier(3))),
                 QStringLiteral("90:M1P0 100:M1P0,M1P1,M2P1"));
    }

    void emptySummaries_data()
    {
        QTest::addColumn<bool>("exports");
        QTest::newRow("export") << true;
        QTest::newRow("import") << false;
    }
    // A batch without declarations: "Kh«ng cã TK nµo" and no workbook.
    void emptySummaries()
    {
        QFETCH(bool, exports);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        StockFixture fx(db);
        fx.exported(40, day(3, 3), {QStringLiteral("SP1")}, QStringLiteral("DN2"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(kNoDeclaration, MsgResult::Ok);
        const Outcome outcome = exports ? ThanhLyE_BC_DT::InBCTHTKXUAT_TL_E_DT(Fixture::dossier(3))
                                        : ThanhLyE_BC_DT::InBCTHTKNHAP_TL_E_DT_DAU(Fixture::dossier(3));
        QCOMPARE(outcome, Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void smallYear_data() { TestDatabase::addKindRows(); }
    // After a second-engine run on the small year the dossier's four hooks write their workbooks,
    // the report with totals through its range dialog.
    void smallYear()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, E2SmallYear::database());
        Sandbox box(db, {.templates = true});
        ScriptedDialogs dialogs;
        QString failure;
        const qint32 lanTL = E2SmallYear::ranBatch(box, &failure);
        QVERIFY2(lanTL > 0, qPrintable(failure));
        installReports();
        QString total;
        answerRange(dialogs, QStringLiteral("1"), QStringLiteral("2"), &total);
        QCOMPARE(E2SmallYear::callHooks(
                     {QStringLiteral("InBCNPLTON_TL_E_DT"), QStringLiteral("InBCNPLTON_TL_E_DT_TONG"),
                      QStringLiteral("InBCTHTKNHAP_TL_E_DT_DAU"), QStringLiteral("InBCTHTKXUAT_TL_E_DT")},
                     lanTL),
                 QString());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(total.toInt() >= 2, qPrintable(total));
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 4);
        const QString totals = ShownWorkbook::dump(dialogs.openedDocuments().at(1));
        QCOMPARE(totals.count(QStringLiteral(" (Total)")), 2);
        // The export summary's first declaration row.
        QVERIFY(dumpLine(ShownWorkbook::dump(dialogs.openedDocuments().at(3)), QStringLiteral("B7"))
                    .startsWith(QStringLiteral("text ")));
    }
};

PARV_TEST(EDtStockTest)
#include "tst_stocksummaries.moc"
