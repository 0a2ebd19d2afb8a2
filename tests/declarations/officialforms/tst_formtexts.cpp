#include "Sandbox.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "declarations/officialforms/FormTexts.h"
#include "platform/data/Recordset.h"

#include <QDateTime>
#include <QTest>

using namespace FormTexts;

Q_DECLARE_METATYPE(FormTexts::TaxLine)

namespace {

const QVariant null;

// "slot:base|rate|amount" of every row in writing order, "; " between.
QString rowsText(const QList<TaxRow> &rows)
{
    QStringList parts;
    for (const TaxRow &row : rows) {
        parts << QStringLiteral("%1:%2|%3|%4").arg(row.slot).arg(row.base, row.rate, row.amount);
    }
    return parts.join(QStringLiteral("; "));
}

// Quantity 10, taxable value 1000 and the five taxes as given, every rate its own number.
TaxLine lineWith(const QVariant &duty, const QVariant &excise, const QVariant &environment,
                 const QVariant &vat, const QVariant &other)
{
    TaxLine line;
    line.LUONG = 10;
    line.TRIGIA_KB = 100.0;
    line.TRIGIA_TT = 1000.0;
    line.TS_XNK = 5;
    line.THUE_XNK = duty;
    line.TS_TTDB = 20;
    line.THUE_TTDB = excise;
    line.TS_MT = 3;
    line.THUE_MT = environment;
    line.TS_VAT = 10;
    line.THUE_VAT = vat;
    line.TYLE_THUKHAC = 2;
    line.TRIGIA_THUKHAC = other;
    return line;
}

TaxLine taxes(const QVariant &duty, const QVariant &vat, const QVariant &excise, const QVariant &other,
              const QVariant &environment, const QVariant &declared)
{
    TaxLine line = lineWith(duty, excise, environment, vat, other);
    line.TRIGIA_KB = declared;
    return line;
}

QString repeated(QChar c, int times)
{
    return QString(times, c);
}

} // namespace

class FormTextsTest : public QObject
{
    Q_OBJECT

private slots:
    // The layout-60 import form's rows, first sheet and annex alike.
    void importTaxRowsSixty_data()
    {
        QTest::addColumn<TaxLine>("line");
        QTest::addColumn<bool>("thongTu");
        QTest::addColumn<QString>("rows");
        QTest::newRow("value added tax only")
            << lineWith(0.0, 0.0, null, 80.0, null) << true << QStringLiteral("3:1.000/10|10|80");
        QTest::newRow("null duty empties the VAT base")
            << lineWith(null, null, null, 80.0, null) << true << QStringLiteral("3:/10|10|80");
        QTest::newRow("all five, other levy over environment")
            << lineWith(50.0, 210.0, 30.0, 129.0, 20.0) << true
            << QStringLiteral("0:1.000/10|5|50; 1:1.050/10|20|210; 2:1.000/10|3|30; 3:1.290/10|10|129; "
                              "2:1.000/10|2|20");
        QTest::newRow("THONG_TU other: no other levy")
            << lineWith(50.0, 210.0, 30.0, 129.0, 20.0) << false
            << QStringLiteral("0:1.000/10|5|50; 1:1.050/10|20|210; 2:1.000/10|3|30; 3:1.290/10|10|129");
        QTest::newRow("other levy without environment tax")
            << lineWith(null, null, null, null, 20.0) << true << QStringLiteral("2:1.000/10|2|20");
        QTest::newRow("zero amounts write nothing") << lineWith(0.0, 0.0, 0.0, 0.0, 0.0) << true << QString();
        QTest::newRow("negative amounts write nothing")
            << lineWith(-1.0, -1.0, -1.0, -1.0, -1.0) << true << QString();
        QTest::newRow("null duty empties the excise base")
            << lineWith(null, 200.0, null, null, null) << true << QStringLiteral("1:/10|20|200");
        QTest::newRow("null environment tax counts 0 in the VAT base")
            << lineWith(50.0, 210.0, null, 126.0, null) << true
            << QStringLiteral("0:1.000/10|5|50; 1:1.050/10|20|210; 3:1.260/10|10|126");
        QTest::newRow("amounts rounded half away")
            << lineWith(2.5, null, null, null, null) << true << QStringLiteral("0:1.000/10|5|3");
        TaxLine alternative = lineWith(50.0, 210.0, 30.0, null, null);
        alternative.TS_XNK_TD = 7.5;
        alternative.TS_TTDB_TD = 0;
        alternative.TS_MT_TD = 4;
        QTest::newRow("alternative rates above 0 replace the rate")
            << alternative << true << QStringLiteral("0:1.000/10|7,5|50; 1:1.050/10|20|210; 2:1.000/10|4|30");
        TaxLine bases = lineWith(50.0, 0.0, null, 55.0, null);
        bases.TRIGIA_TT = 1234.5;
        bases.LUONG = 2.5;
        QTest::newRow("base in whole units, quantity as stored")
            << bases << true << QStringLiteral("0:1.235/2.5|5|50; 3:1.285/2.5|10|55");
    }
    void importTaxRowsSixty()
    {
        QFETCH(TaxLine, line);
        QFETCH(bool, thongTu);
        QFETCH(QString, rows);
        QCOMPARE(rowsText(FormTexts::importTaxRowsSixty(line, thongTu)), rows);
    }

    void importTaxRowsFifty_data()
    {
        QTest::addColumn<TaxLine>("line");
        QTest::addColumn<QString>("rows");
        QTest::newRow("other charges")
            << lineWith(50.0, 210.0, null, 128.0, 20.0)
            << QStringLiteral("0:1.000|5|50; 1:1.050|20|210; 2:1.000|2|20; 3:1.280|10|128");
        QTest::newRow("null other charges empty the VAT base")
            << lineWith(50.0, 210.0, null, 126.0, null)
            << QStringLiteral("0:1.000|5|50; 1:1.050|20|210; 3:|10|126");
        QTest::newRow("zero other charges: no row")
            << lineWith(50.0, 210.0, null, 126.0, 0.0)
            << QStringLiteral("0:1.000|5|50; 1:1.050|20|210; 3:1.260|10|126");
        QTest::newRow("no taxes: rows written empty")
            << lineWith(null, null, null, null, null) << QStringLiteral("0:1.000|5|; 1:|20|; 3:|10|");
    }
    void importTaxRowsFifty()
    {
        QFETCH(TaxLine, line);
        QFETCH(QString, rows);
        QCOMPARE(rowsText(FormTexts::importTaxRowsFifty(line)), rows);
    }

    void lineTaxTotal_data()
    {
        QTest::addColumn<TaxLine>("line");
        QTest::addColumn<QString>("total");
        QTest::newRow("five taxes") << lineWith(50.0, 210.0, 30.0, 129.0, 20.0) << QStringLiteral("439");
        QTest::newRow("nulls count 0") << lineWith(null, null, null, 1200.0, null) << QStringLiteral("1.200");
        QTest::newRow("zero is empty") << lineWith(null, 0.0, null, null, null) << QString();
        QTest::newRow("whole units") << lineWith(0.4, null, null, 0.3, null) << QStringLiteral("1");
    }
    void lineTaxTotal()
    {
        QFETCH(TaxLine, line);
        QFETCH(QString, total);
        QCOMPARE(FormTexts::lineTaxTotal(line), total);
    }

    void exportTaxRow_data()
    {
        QTest::addColumn<TaxLine>("line");
        QTest::addColumn<bool>("dutyAlways");
        QTest::addColumn<int>("otherBaseDecimals"); // -1: none
        QTest::addColumn<QString>("row");           // "duty|rate|amount / base|rate|amount", "-" unwritten
        TaxLine line = lineWith(50.4, null, null, null, 20.6);
        line.TRIGIA_TT = 1000.5;
        QTest::newRow("layout 50, first sheet")
            << line << true << -1 << QStringLiteral("1.001|5|50 / 1.000,5|2|21");
        QTest::newRow("layout 50, annex") << line << true << 0 << QStringLiteral("1.001|5|50 / 1.001|2|21");
        QTest::newRow("layout 60") << line << false << -1 << QStringLiteral("1.001|5|50 / 1.000,5|2|21");
        QTest::newRow("layout 50, null duty written")
            << lineWith(null, null, null, null, null) << true << -1 << QStringLiteral("1.000|5| / -");
        QTest::newRow("layout 60, null duty not written")
            << lineWith(null, null, null, null, null) << false << -1 << QStringLiteral("- / -");
        QTest::newRow("layout 60, zero duty, negative charges")
            << lineWith(0.0, null, null, null, -5.0) << false << -1 << QStringLiteral("- / -");
    }
    void exportTaxRow()
    {
        QFETCH(TaxLine, line);
        QFETCH(bool, dutyAlways);
        QFETCH(int, otherBaseDecimals);
        QFETCH(QString, row);
        ExportTaxRule rule;
        rule.dutyAlways = dutyAlways;
        if (otherBaseDecimals >= 0) {
            rule.otherBaseDecimals = otherBaseDecimals;
        }
        const ExportTaxRow r = FormTexts::exportTaxRow(line, rule);
        const QString duty = r.duty ? QStringList{r.taxable, r.dutyRate, r.dutyAmount}.join(QLatin1Char('|'))
                                    : QStringLiteral("-");
        const QString other
            = r.other ? QStringList{r.otherBase, r.otherRate, r.otherAmount}.join(QLatin1Char('|'))
                      : QStringLiteral("-");
        QCOMPARE(duty + QStringLiteral(" / ") + other, row);
    }

    void taxTotals_data()
    {
        QTest::addColumn<QList<TaxLine>>("lines");
        QTest::addColumn<bool>("fifty");
        // duty, value added, excise, other, environment, declared, all, duty and other
        QTest::addColumn<QList<double>>("totals");
        const QList<TaxLine> halves{taxes(2.5, 3.5, 0.5, 1.5, null, 10.00005),
                                    taxes(3.5, 2.5, 1.5, 2.5, null, 20.12345)};
        QTest::newRow("layout 50: halves to even")
            << halves << true << QList<double>{6, 6, 2, 4, 0, 30.1236, 18, 10};
        QTest::newRow("layout 60: halves away")
            << halves << false << QList<double>{7, 7, 3, 5, 0, 30.12, 22, 12};
        const QList<TaxLine> nulls{taxes(null, null, null, null, null, null),
                                   taxes(100.0, null, 0.0, null, 40.4, 5.0)};
        QTest::newRow("nulls skipped, null value 0")
            << nulls << false << QList<double>{100, 0, 0, 0, 40, 5, 140, 100};
        QTest::newRow("no lines") << QList<TaxLine>{} << false << QList<double>{0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("negative half") << QList<TaxLine>{taxes(-2.5, null, null, null, null, null)} << true
                                       << QList<double>{-2, 0, 0, 0, 0, 0, -2, -2};
        QTest::newRow("negative half away") << QList<TaxLine>{taxes(-2.5, null, null, null, null, null)}
                                            << false << QList<double>{-3, 0, 0, 0, 0, 0, -3, -3};
    }
    void taxTotals()
    {
        QFETCH(QList<TaxLine>, lines);
        QFETCH(bool, fifty);
        QFETCH(QList<double>, totals);
        const TaxTotals t
            = FormTexts::taxTotals(lines, fifty ? TotalsRule::LayoutFifty : TotalsRule::LayoutSixty);
        const QList<double> got{t.duty,        t.valueAdded, t.excise, t.other,
                                t.environment, t.declared,   t.all(),  t.dutyAndOther()};
        QCOMPARE(got.size(), totals.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            QCOMPARE(got.at(i), totals.at(i));
        }
    }

    void perTaxTotals_data()
    {
        QTest::addColumn<double>("environment");
        QTest::addColumn<double>("other");
        QTest::addColumn<bool>("thongTu");
        QTest::addColumn<QString>("byslot");
        QTest::newRow("other levy over environment")
            << 30.0 << 20.0 << true << QStringLiteral("50|210|20|1.290");
        QTest::newRow("THONG_TU other") << 30.0 << 20.0 << false << QStringLiteral("50|210|30|1.290");
        QTest::newRow("no other levy") << 30.0 << 0.0 << true << QStringLiteral("50|210|30|1.290");
        QTest::newRow("neither") << 0.0 << 0.0 << true << QStringLiteral("50|210||1.290");
    }
    void perTaxTotals()
    {
        QFETCH(double, environment);
        QFETCH(double, other);
        QFETCH(bool, thongTu);
        QFETCH(QString, byslot);
        TaxTotals totals;
        totals.duty = 50;
        totals.excise = 210;
        totals.environment = environment;
        totals.other = other;
        totals.valueAdded = 1290;
        QCOMPARE(FormTexts::perTaxTotals(totals, thongTu).join(QLatin1Char('|')), byslot);
        QCOMPARE(totals.otherAndEnvironment(), environment + other);
        // The other levy counts in the tax total whatever THONG_TU says.
        QCOMPARE(totals.all(), 50 + 210 + 1290 + environment + other);
    }

    void pageTotalsRunOn()
    {
        TaxTotals page;
        addToTotals(page, taxes(2.5, null, null, 0.5, null, 1.00004), TotalsRule::LayoutFifty);
        addToTotals(page, taxes(3.5, null, null, 1.5, null, 1.00004), TotalsRule::LayoutFifty);
        QCOMPARE(page.duty, 6.0);
        QCOMPARE(page.other, 2.0);
        QCOMPARE(page.declared, 2.0);
        QCOMPARE(number(page.dutyAndOther(), 0), QStringLiteral("8"));
    }

    // The layout-50 query selects no environment tax nor alternative rates: they read as Null.
    void readsTheCurrentRow_data() { TestDatabase::addKindRows(); }
    void readsTheCurrentRow()
    {
        QFETCH(DatabaseKind, kind);
        TestDatabase db(kind);
        if (db.skipped()) {
            QSKIP("no PostgreSQL server");
        }
        QVERIFY2(db.isOpen(), qPrintable(db.errorText()));
        const RecordsetPtr goods = Recordset::open(
            db.connection(),
            QStringLiteral("SELECT CAST(1000.5 AS NUMERIC(18,4)) AS TRIGIA_TT, NULL AS THUE_XNK, "
                           "CAST(10 AS NUMERIC(18,3)) AS luong, CAST(2.5 AS NUMERIC(18,4)) AS Thue_Vat"));
        const TaxLine line = readTaxLine(*goods);
        QCOMPARE(number(line.TRIGIA_TT), QStringLiteral("1.000,5"));
        QVERIFY(line.THUE_XNK.isNull());
        QCOMPARE(plain(line.LUONG), QStringLiteral("10"));
        QCOMPARE(number(line.THUE_VAT, 0), QStringLiteral("3"));
        QVERIFY(line.THUE_MT.isNull());
        QVERIFY(line.TS_XNK_TD.isNull());
    }

    void catalogueNames()
    {
        QStringList asked;
        CatalogueNames names(
            [&asked](const QString &key, const QString &result, const QString &table, const QString &code) {
                asked << table + QLatin1Char('.') + key + QLatin1Char('.') + result + QLatin1Char('=') + code;
                if (table == QLatin1String("SNUOC") && code == QLatin1String("VN")) {
                    return QStringLiteral(" Vi\u00d6t Nam ");
                }
                return table == QLatin1String("DVAN_DON") ? QStringLiteral("VN-1") : QString();
            });
        QCOMPARE(names.name(Catalogue::Countries, QStringLiteral("VN")), QStringLiteral("Việt Nam"));
        QCOMPARE(names.stored(Catalogue::Countries, QStringLiteral("VN")), QStringLiteral(" Vi\u00d6t Nam "));
        QCOMPARE(names.name(Catalogue::Units, null), QString());
        QCOMPARE(names.name(Catalogue::Units, QVariant(QString())), QString());
        QCOMPARE(names.stored(Catalogue::BillsOfLading, QVariant(17.0)), QStringLiteral("VN-1"));
        // The same code in another catalogue is its own look-up.
        QCOMPARE(names.name(Catalogue::BorderGates, QStringLiteral("VN")), QString());
        QCOMPARE(asked, (QStringList{QStringLiteral("SNUOC.MA_NUOC.TEN_NUOC=VN"),
                                     QStringLiteral("SDVT.MA_DVT.TEN_DVT="),
                                     QStringLiteral("DVAN_DON.DVAN_DONID.SO_HIEU_PTVT=17"),
                                     QStringLiteral("SCUAKHAU.Ma_CK.Ten_CK=VN")}));
    }

    // The program's own look-up finds each catalogue by the columns the forms name.
    void catalogueColumns_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("catalogue");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QVariant>("missing");
        const QVariant none = QStringLiteral("none");
        const struct
        {
            const char *name;
            Catalogue catalogue;
            const char *insert;
            QVariant code;
            QVariant missing;
        } cases[] = {
            {"offices", Catalogue::Offices, "INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ) VALUES ('Z9Z9', ?)",
             QStringLiteral("Z9Z9"), none},
            {"types", Catalogue::DeclarationTypes, "INSERT INTO SLHINHMD (MA_LH, Ten_LH) VALUES ('Z9Z', ?)",
             QStringLiteral("Z9Z"), none},
            {"countries", Catalogue::Countries, "INSERT INTO SNUOC (MA_NUOC, TEN_NUOC) VALUES ('Z9', ?)",
             QStringLiteral("Z9"), none},
            {"border gates", Catalogue::BorderGates,
             "INSERT INTO SCUAKHAU (Ma_CK, Ten_CK) VALUES ('Z9Z9', ?)", QStringLiteral("Z9Z9"), none},
            {"transport", Catalogue::TransportModes, "INSERT INTO SPTVT (MA_PTVT, TEN_PTVT) VALUES ('Z9', ?)",
             QStringLiteral("Z9"), none},
            {"units", Catalogue::Units, "INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('Z9', ?)",
             QStringLiteral("Z9"), none},
            {"regimes", Catalogue::PreferenceRegimes,
             "INSERT INTO SLOAI_CO (MA_LOAI_CO, TEN_LOAI_CO) VALUES ('Z9', ?)", QStringLiteral("Z9"), none},
            {"bills of lading", Catalogue::BillsOfLading,
             "INSERT INTO DVAN_DON (DVAN_DONID, SO_HIEU_PTVT) VALUES (9001, ?)", QVariant(9001.0),
             QVariant(9002.0)},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &c : cases) {
                QTest::addRow("%s, %s", qPrintable(kindName), c.name)
                    << kind << int(c.catalogue) << QString::fromLatin1(c.insert) << c.code << c.missing;
            }
        }
    }
    void catalogueColumns()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, catalogue);
        QFETCH(QString, insert);
        QFETCH(QVariant, code);
        QFETCH(QVariant, missing);
        TestDatabase db(kind, TestDatabase::Contents::Schema);
        if (db.skipped()) {
            QSKIP("no PostgreSQL server");
        }
        QVERIFY2(db.isOpen(), qPrintable(db.errorText()));
        Sandbox sandbox(db);
        QVERIFY(sandbox.exec(insert, {QStringLiteral(" T\u00aan Z ")}));
        CatalogueNames names;
        QCOMPARE(names.name(Catalogue(catalogue), code), QStringLiteral("Tên Z"));
        QCOMPARE(names.name(Catalogue(catalogue), missing), QString());
    }

    void billWithoutVehicle_data() { TestDatabase::addKindRows(); }
    void billWithoutVehicle()
    {
        QFETCH(DatabaseKind, kind);
        TestDatabase db(kind, TestDatabase::Contents::Schema);
        if (db.skipped()) {
            QSKIP("no PostgreSQL server");
        }
        QVERIFY2(db.isOpen(), qPrintable(db.errorText()));
        Sandbox sandbox(db);
        QVERIFY(sandbox.exec(
            QStringLiteral("INSERT INTO DVAN_DON (DVAN_DONID, SO_HIEU_PTVT) VALUES (9001, NULL)")));
        CatalogueNames names;
        const QString vehicle = names.stored(Catalogue::BillsOfLading, QVariant(9001.0));
        QCOMPARE(vehicle, QString());
        QCOMPARE(transportText(TransportRule::LayoutSixty, QStringLiteral("T\u00b5u"), vehicle),
                 QStringLiteral("Tàu"));
    }

    void thongTu_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("holds");
        QTest::newRow("null") << null << true;
        QTest::newRow("zero") << QVariant(0) << true;
        QTest::newRow("one") << QVariant(1) << false;
        QTest::newRow("other number") << QVariant(128.0) << false;
    }
    void thongTu()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, holds);
        QCOMPARE(thongTuHolds(value), holds);
    }

    void parties_data()
    {
        QTest::addColumn<bool>("fifty");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("laDaiLy");
        QTest::addColumn<QVariant>("entrusting");
        QTest::addColumn<QVariant>("agent");
        QTest::addColumn<QString>("boxes"); // "E" entrusting, "A" agent
        const QVariant dvut = QStringLiteral("0100100100");
        const QVariant dvkt = QStringLiteral("0300300300");
        const QString own = QStringLiteral("0101");
        const QString other = QStringLiteral("0202");
        for (const bool fifty : {true, false}) {
            const char *layout = fifty ? "50" : "60";
            const auto row
                = [&](const char *name) -> QTestData & { return QTest::addRow("%s: %s", layout, name); };
            row("own, nobody") << fifty << own << QStringLiteral("1") << null << dvkt << QString();
            row("own, entrusting") << fifty << own << QStringLiteral("1") << dvut << dvkt
                                   << QStringLiteral("E");
            row("other, entrusting and agent") << fifty << other << QStringLiteral("1") << dvut << dvkt
                                               << QString::fromLatin1(fifty ? "E" : "EA");
            row("other, entrusting, not an agent")
                << fifty << other << QStringLiteral("0") << dvut << dvkt << QStringLiteral("E");
            row("other, agent") << fifty << other << QStringLiteral("1") << QVariant(QString()) << dvkt
                                << QStringLiteral("A");
            row("other, agent without code") << fifty << other << QStringLiteral("1") << null << null
                                             << QString::fromLatin1(fifty ? "A" : "");
            row("other, agent flag not 1")
                << fifty << other << QStringLiteral("Y") << null << dvkt << QString();
            row("code with a blank differs") << fifty << QStringLiteral("0101 ") << QStringLiteral("1")
                                             << null << dvkt << QStringLiteral("A");
        }
    }
    void parties()
    {
        QFETCH(bool, fifty);
        QFETCH(QString, current);
        QFETCH(QString, laDaiLy);
        QFETCH(QVariant, entrusting);
        QFETCH(QVariant, agent);
        QFETCH(QString, boxes);
        const LogOn logOn{current, QStringLiteral("0101"), laDaiLy};
        const Parties p = FormTexts::parties(fifty ? PartyRule::LayoutFifty : PartyRule::LayoutSixty, logOn,
                                             entrusting, agent);
        QCOMPARE(
            QString(QString::fromLatin1(p.entrusting ? "E" : "") + QString::fromLatin1(p.agent ? "A" : "")),
            boxes);
    }

    void channel_data()
    {
        QTest::addColumn<QVariant>("channel");
        QTest::addColumn<QVariant>("guidance");
        QTest::addColumn<QString>("text");
        const QString cleared = QStringLiteral("Tờ khai được thông quan");
        const QString papers = QStringLiteral("Tờ khai phải xuất trình chứng từ");
        QTest::newRow("green") << QVariant(QStringLiteral("Xanh")) << null << cleared;
        QTest::newRow("green, empty guidance")
            << QVariant(QStringLiteral("Xanh")) << QVariant(QString()) << cleared;
        QTest::newRow("green with guidance")
            << QVariant(QStringLiteral("Xanh")) << QVariant(QStringLiteral("Ki\u00aam tra")) << QString();
        QTest::newRow("green, guidance of blanks")
            << QVariant(QStringLiteral("Xanh")) << QVariant(QStringLiteral("  ")) << QString();
        QTest::newRow("yellow with blanks") << QVariant(QStringLiteral(" Vang  ")) << null << papers;
        QTest::newRow("yellow with guidance")
            << QVariant(QStringLiteral("Vang")) << QVariant(QStringLiteral("x")) << papers;
        QTest::newRow("red") << QVariant(QStringLiteral("Do")) << null
                             << QStringLiteral("Tờ khai phải xuất trình chứng từ, hàng hóa");
        QTest::newRow("lower case") << QVariant(QStringLiteral("xanh")) << null << QString();
        QTest::newRow("empty") << QVariant(QString()) << null << QString();
        QTest::newRow("null") << null << null << QString();
        QTest::newRow("other") << QVariant(QStringLiteral("Tim")) << null << QString();
    }
    void channel()
    {
        QFETCH(QVariant, channel);
        QFETCH(QVariant, guidance);
        QFETCH(QString, text);
        QCOMPARE(channelText(channel, guidance), text);
    }

    void longNote_data()
    {
        QTest::addColumn<QVariant>("note");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << null << QString();
        QTest::newRow("1000 characters") << QVariant(repeated(QLatin1Char('a'), 1000))
                                         << repeated(QLatin1Char('a'), 990) + QStringLiteral("...");
        QTest::newRow("991 characters") << QVariant(repeated(QLatin1Char('a'), 991))
                                        << repeated(QLatin1Char('a'), 990) + QStringLiteral("...");
        QTest::newRow("990 characters")
            << QVariant(repeated(QLatin1Char('a'), 990)) << repeated(QLatin1Char('a'), 990);
        QTest::newRow("leading line feed")
            << QVariant(QStringLiteral("\nD\u00ad\u00edi\r\nhai")) << QStringLiteral("Dưới\nhai");
        QTest::newRow("trimmed of blanks") << QVariant(QStringLiteral("  x  ")) << QStringLiteral("x");
    }
    void longNote()
    {
        QFETCH(QVariant, note);
        QFETCH(QString, text);
        QCOMPARE(FormTexts::longNote(note), text);
        QCOMPARE(guidanceText(note), text);
    }

    void goodsDescription_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QVariant>("hts");
        QTest::addColumn<QString>("plainText");
        QTest::addColumn<QString>("htsText");
        const QVariant abc = QStringLiteral("ABC");
        const QVariant hts = QStringLiteral("6109");
        for (const char *program : {"SXXK", "GC", "CX", "CT"}) {
            QTest::addRow("%s", program)
                << QString::fromLatin1(program) << abc << hts << QStringLiteral("ABC:Cotton")
                << QStringLiteral("HTS6109;ABC:Cotton");
        }
        QTest::newRow("no HTS code") << QStringLiteral("SXXK") << abc << QVariant(QString())
                                     << QStringLiteral("ABC:Cotton") << QStringLiteral("ABC:Cotton");
        QTest::newRow("empty code") << QStringLiteral("SXXK") << QVariant(QString()) << hts
                                    << QStringLiteral("Cotton") << QStringLiteral("Cotton");
        QTest::newRow("null code") << QStringLiteral("SXXK") << null << hts << QStringLiteral("Cotton")
                                   << QStringLiteral("Cotton");
        QTest::newRow("other program")
            << QStringLiteral("KD") << abc << hts << QStringLiteral("Cotton") << QStringLiteral("Cotton");
        QTest::newRow("empty program")
            << QString() << abc << hts << QStringLiteral("Cotton") << QStringLiteral("Cotton");
        QTest::newRow("lower case program")
            << QStringLiteral("sxxk") << abc << hts << QStringLiteral("Cotton") << QStringLiteral("Cotton");
    }
    void goodsDescription()
    {
        QFETCH(QString, program);
        QFETCH(QVariant, code);
        QFETCH(QVariant, hts);
        QFETCH(QString, plainText);
        QFETCH(QString, htsText);
        const QVariant cotton = QStringLiteral("Cotton");
        QCOMPARE(FormTexts::goodsDescription(program, code, cotton), plainText);
        QCOMPARE(goodsDescriptionHts(program, code, cotton, hts), htsText);
    }

    // The goods texts come in Unicode from the database and are not converted again.
    void goodsDescriptionKeepsUnicode()
    {
        QCOMPARE(FormTexts::goodsDescription(QStringLiteral("SXXK"), QStringLiteral("V\u1ea2I"),
                                             QStringLiteral("V\u1ea3i b\u00f4ng")),
                 QStringLiteral("VẢI:Vải bông"));
    }

    void htsLines_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QVariant>("htsQuantity");
        QTest::addColumn<QVariant>("htsUnit");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::newRow("both") << QStringLiteral("SXXK") << QVariant(12.5) << QVariant(QStringLiteral("KG"))
                              << QStringLiteral("1.250\n(12.5)") << QStringLiteral("Chiếc\n(Ki lô)");
        QTest::newRow("none") << QStringLiteral("SXXK") << null << QVariant(QString())
                              << QStringLiteral("1.250") << QStringLiteral("Chiếc");
        QTest::newRow("other program")
            << QStringLiteral("KD") << QVariant(12.5) << QVariant(QStringLiteral("KG"))
            << QStringLiteral("1.250") << QStringLiteral("Chiếc");
    }
    void htsLines()
    {
        QFETCH(QString, program);
        QFETCH(QVariant, htsQuantity);
        QFETCH(QVariant, htsUnit);
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        const QVariant code = QStringLiteral("ABC");
        QCOMPARE(quantityText(program, code, 1250, htsQuantity), quantity);
        QCOMPARE(
            unitText(program, code, QStringLiteral("Chi\u00d5c "), htsUnit, QStringLiteral("Ki l\u00ab")),
            unit);
        QCOMPARE(quantityText(QStringLiteral("SXXK"), QVariant(QString()), 1250, htsQuantity),
                 QStringLiteral("1.250"));
    }

    void packagesAndWeights_data()
    {
        QTest::addColumn<QVariant>("packages");
        QTest::addColumn<QVariant>("gross");
        QTest::addColumn<QVariant>("net");
        QTest::addColumn<QString>("text");
        QTest::newRow("all three") << QVariant(12) << QVariant(1250.5) << QVariant(1200)
                                   << QStringLiteral("Tổng số kiện: 12; G.W: 1.250,5 kg; N.W 1.200 kg");
        QTest::newRow("no packages") << null << QVariant(1250.5) << QVariant(1200)
                                     << QStringLiteral("G.W: 1.250,5 kg; N.W 1.200 kg");
        QTest::newRow("net only") << null << null << QVariant(1200) << QStringLiteral("N.W 1.200 kg");
        QTest::newRow("all null") << null << null << null << QString();
        QTest::newRow("zero packages") << QVariant(0) << null << null << QStringLiteral("Tổng số kiện: ;");
        QTest::newRow("zero weight") << null << QVariant(0.0) << null << QStringLiteral("G.W:  kg;");
    }
    void packagesAndWeights()
    {
        QFETCH(QVariant, packages);
        QFETCH(QVariant, gross);
        QFETCH(QVariant, net);
        QFETCH(QString, text);
        QCOMPARE(FormTexts::packagesAndWeights(packages, gross, net), text);
    }

    void weights_data()
    {
        QTest::addColumn<QVariant>("gross");
        QTest::addColumn<QVariant>("net");
        QTest::addColumn<QString>("declaration"); // the layout-60 weight box
        QTest::addColumn<QString>("formatted");   // a container on the first sheet
        QTest::addColumn<QString>("plainText");   // a container of the export form
        QTest::newRow("both") << QVariant(1250.5) << QVariant(1200) << QStringLiteral("1.250,5 kg/1.200 kg")
                              << QStringLiteral("1.250,5 kg/1.200 kg") << QStringLiteral("1250.5 kg/1200 kg");
        QTest::newRow("no net") << QVariant(1250.5) << null << QStringLiteral("1.250,5 kg")
                                << QStringLiteral("1.250,5 kg/ kg") << QStringLiteral("1250.5 kg/ kg");
        QTest::newRow("net 0") << QVariant(1250.5) << QVariant(0) << QStringLiteral("1.250,5 kg/ kg")
                               << QStringLiteral("1.250,5 kg/ kg") << QStringLiteral("1250.5 kg/0 kg");
        QTest::newRow("no gross") << null << QVariant(900) << QStringLiteral(" kg/900 kg")
                                  << QStringLiteral(" kg/900 kg") << QStringLiteral(" kg/900 kg");
        QTest::newRow("neither") << null << null << QStringLiteral(" kg") << QString() << QString();
    }
    void weights()
    {
        QFETCH(QVariant, gross);
        QFETCH(QVariant, net);
        QFETCH(QString, declaration);
        QFETCH(QString, formatted);
        QFETCH(QString, plainText);
        QCOMPARE(weightText(gross, net), declaration);
        QCOMPARE(containerWeightText(gross, net, true), formatted);
        QCOMPARE(containerWeightText(gross, net, false), plainText);
    }

    void pageWeights_data()
    {
        QTest::addColumn<double>("gross");
        QTest::addColumn<double>("net");
        QTest::addColumn<QString>("text");
        QTest::newRow("both") << 1200.0 << 900.0 << QStringLiteral("1200 kg/900 kg");
        QTest::newRow("net only") << 0.0 << 900.0 << QStringLiteral("/900 kg");
        QTest::newRow("gross only") << 1200.0 << 0.0 << QStringLiteral("1200 kg/");
        QTest::newRow("negative gross") << -5.0 << 900.0 << QStringLiteral("/900 kg");
        QTest::newRow("neither") << 0.0 << 0.0 << QString();
    }
    void pageWeights()
    {
        QFETCH(double, gross);
        QFETCH(double, net);
        QFETCH(QString, text);
        QCOMPARE(pageWeightText(gross, net), text);
        QCOMPARE(pageSumText(0), QStringLiteral("0"));
    }

    void containerSizes_data()
    {
        QTest::addColumn<QVariant>("twenty");
        QTest::addColumn<QVariant>("forty");
        QTest::addColumn<QVariant>("fortyFive");
        QTest::addColumn<QString>("text");
        QTest::newRow("2, 0, 1") << QVariant(2) << QVariant(0) << QVariant(1)
                                 << QStringLiteral("Cont20: 2; Cont45: 1");
        QTest::newRow("forty only") << null << QVariant(3.0) << null << QStringLiteral("Cont40: 3");
        QTest::newRow("all three") << QVariant(1) << QVariant(2) << QVariant(3)
                                   << QStringLiteral("Cont20: 1; Cont40: 2; Cont45: 3");
        QTest::newRow("zero and null") << QVariant(0) << null << QVariant(0) << QString();
        QTest::newRow("not numeric, negative")
            << QVariant(QStringLiteral("x")) << QVariant(-1) << null << QString();
    }
    void containerSizes()
    {
        QFETCH(QVariant, twenty);
        QFETCH(QVariant, forty);
        QFETCH(QVariant, fortyFive);
        QFETCH(QString, text);
        QCOMPARE(containerSizesText(twenty, forty, fortyFive), text);
    }

    void containerSeal_data()
    {
        QTest::addColumn<QVariant>("container");
        QTest::addColumn<QVariant>("seal");
        QTest::addColumn<QString>("text");
        QTest::newRow("both") << QVariant(QStringLiteral("MSKU1234567")) << QVariant(QStringLiteral("S01"))
                              << QStringLiteral("MSKU1234567/S01");
        QTest::newRow("no seal") << QVariant(QStringLiteral("MSKU1234567")) << null
                                 << QStringLiteral("MSKU1234567/");
        QTest::newRow("neither") << null << null << QStringLiteral("/");
        QTest::newRow("TCVN3") << QVariant(QStringLiteral(" C\u00abng "))
                               << QVariant(QStringLiteral("S\u00e8 1 ")) << QStringLiteral("Công /Số 1");
    }
    void containerSeal()
    {
        QFETCH(QVariant, container);
        QFETCH(QVariant, seal);
        QFETCH(QString, text);
        QCOMPARE(containerSealText(container, seal), text);
    }

    void insuranceFreight_data()
    {
        QTest::addColumn<QVariant>("insurance");
        QTest::addColumn<QVariant>("freight");
        QTest::addColumn<QString>("text");
        QTest::newRow("both") << QVariant(12.5) << QVariant(3000) << QStringLiteral(" I: 12,5 F: 3.000");
        QTest::newRow("zero insurance") << QVariant(0) << null << QStringLiteral(" I: ");
        QTest::newRow("freight only") << null << QVariant(150) << QStringLiteral(" F: 150");
        QTest::newRow("neither") << null << null << QString();
    }
    void insuranceFreight()
    {
        QFETCH(QVariant, insurance);
        QFETCH(QVariant, freight);
        QFETCH(QString, text);
        QCOMPARE(insuranceFreightText(insurance, freight), text);
    }

    void transport_data()
    {
        QTest::addColumn<bool>("fifty");
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QString>("text");
        QTest::newRow("50 with vehicle")
            << true << QStringLiteral("VN123") << QStringLiteral("Tàu biển\\VN123");
        QTest::newRow("50 without") << true << QString() << QStringLiteral("Tàu biển\\");
        QTest::newRow("60 with vehicle")
            << false << QStringLiteral(" VN123") << QStringLiteral("Tàu biển/ VN123");
        QTest::newRow("60 without") << false << QString() << QStringLiteral("Tàu biển");
        QTest::newRow("60 blanks") << false << QStringLiteral("  ") << QStringLiteral("Tàu biển");
    }
    void transport()
    {
        QFETCH(bool, fifty);
        QFETCH(QString, vehicle);
        QFETCH(QString, text);
        QCOMPARE(transportText(fifty ? TransportRule::LayoutFifty : TransportRule::LayoutSixty,
                               QStringLiteral("T\u00b5u bi\u00d3n "), vehicle),
                 text);
    }

    void partner_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QVariant>("mid");
        QTest::addColumn<QString>("text");
        QTest::newRow("with MID") << QStringLiteral("SXXK") << QVariant(QStringLiteral("VNABC1"))
                                  << QStringLiteral("Công ty A\nHà Nội\n(MID: VNABC1)");
        QTest::newRow("empty MID") << QStringLiteral("CT") << QVariant(QString())
                                   << QStringLiteral("Công ty A\nHà Nội");
        QTest::newRow("other program")
            << QString() << QVariant(QStringLiteral("VNABC1")) << QStringLiteral("Công ty A\nHà Nội");
    }
    void partner()
    {
        QFETCH(QString, program);
        QFETCH(QVariant, mid);
        QFETCH(QString, text);
        QCOMPARE(partnerText(program, QStringLiteral("C\u00abng ty A\r\nH\u00b5 N\u00e9i"), mid), text);
    }

    void contractTexts_data()
    {
        QTest::addColumn<bool>("delivery");
        QTest::addColumn<QString>("text");
        QTest::newRow("delivery") << true
                                  << QStringLiteral("Hợp đồng giao:HD-01\nNgày hợp đồng giao: 05/03/2026\n"
                                                    "Ngày hết hạn hợp đồng giao:");
        QTest::newRow("receiving") << false
                                   << QStringLiteral("Hợp đồng nhận: HD-01\nNgày hợp đồng nhận: 05/03/2026\n"
                                                     "Ngày hết hạn hợp đồng nhận:");
    }
    void contractTexts()
    {
        QFETCH(bool, delivery);
        QFETCH(QString, text);
        QCOMPARE(contractText(delivery ? ContractKind::Delivery : ContractKind::Receiving,
                              QStringLiteral("HD-01"), QDateTime(QDate(2026, 3, 5), QTime(10, 0)), null),
                 text);
    }

    void delivery_data()
    {
        QTest::addColumn<QVariant>("notes");
        QTest::addColumn<QString>("tail");
        QTest::newRow("no notes") << null << QString();
        QTest::newRow("blank notes") << QVariant(QStringLiteral("   ")) << QString();
        QTest::newRow("notes") << QVariant(QStringLiteral(" Giao g\u00b9o "))
                               << QStringLiteral("; (Giao gạo)");
        QTest::newRow("long notes not cut")
            << QVariant(repeated(QLatin1Char('n'), 1000))
            << QStringLiteral("; (") + repeated(QLatin1Char('n'), 1000) + QLatin1Char(')');
    }
    void delivery()
    {
        QFETCH(QVariant, notes);
        QFETCH(QString, tail);
        const QString head
            = QStringLiteral("Mã người chỉ định giao hàng: 0303; Tên người chỉ định giao hàng: "
                             "Công ty B\nĐịa điểm giao hàng: ; Ngày giao hàng: 07/04/2026");
        QCOMPARE(deliveryText(QStringLiteral("0303"), QStringLiteral("C\u00abng ty B"), null,
                              QDate(2026, 4, 7), notes),
                 head + tail);
    }

    void dates()
    {
        QCOMPARE(dateLine(QDate(2026, 3, 5)), QStringLiteral("Ngày 5 tháng 3 năm 2026"));
        QCOMPARE(dateLine(QDate(2026, 12, 20)), QStringLiteral("Ngày 20 tháng 12 năm 2026"));
        const QDateTime at(QDate(2026, 3, 5), QTime(14, 7, 9));
        QCOMPARE(date(at), QStringLiteral("05/03/2026"));
        QCOMPARE(dateTime(at), QStringLiteral("05/03/2026 14:07:09"));
        // A registration kept as a calendar day prints no made-up midnight.
        QCOMPARE(dateTime(QDateTime(QDate(2026, 12, 27), QTime(0, 0))), QStringLiteral("27/12/2026"));
        QCOMPARE(dateTime(QDate(2026, 12, 27)), QStringLiteral("27/12/2026"));
        QCOMPARE(dateTime(QDateTime(QDate(2026, 12, 27), QTime(0, 0, 1))),
                 QStringLiteral("27/12/2026 00:00:01"));
        QCOMPARE(date(null), QString());
        QCOMPARE(dateTime(null), QString());
    }

    void numbers_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("decimals"); // -1: none
        QTest::addColumn<QString>("text");
        QTest::newRow("exchange rate at 4") << QVariant(23456.123456) << 4 << QStringLiteral("23.456,1235");
        QTest::newRow("as stored") << QVariant(1234567.891) << -1 << QStringLiteral("1.234.567,891");
        QTest::newRow("whole units half away") << QVariant(2.5) << 0 << QStringLiteral("3");
        QTest::newRow("zero") << QVariant(0.0) << 0 << QString();
        QTest::newRow("null") << null << -1 << QString();
        QTest::newRow("negative") << QVariant(-1500) << -1 << QStringLiteral("-1.500");
    }
    void numbers()
    {
        QFETCH(QVariant, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(number(value, decimals < 0 ? std::nullopt : std::optional<int>(decimals)), text);
    }

    void plainTexts()
    {
        QCOMPARE(plain(null), QString());
        QCOMPARE(plain(QVariant(1250.5)), QStringLiteral("1250.5"));
        QCOMPARE(plain(QVariant(0.1 + 0.2)), QStringLiteral("0.3"));
        QCOMPARE(plain(QVariant(qlonglong(-3))), QStringLiteral("-3"));
        QCOMPARE(name(QStringLiteral(" C\u00abng ty\r\nA ")), QStringLiteral("Công ty\nA"));
        QCOMPARE(asReturned(QStringLiteral(" Vi\u00d6t Nam ")), QStringLiteral(" Việt Nam "));
    }

    void annexNotes()
    {
        QCOMPARE(containerAnnexNote(), QStringLiteral("Container: chi tiết phụ lục đính kèm"));
        QCOMPARE(goodsAnnexNote(), QStringLiteral("(Chi tiết hàng theo phụ lục đính kèm)"));
    }
};

PARV_TEST(FormTextsTest)
#include "tst_formtexts.moc"
