#include "TestRegistry.h"
#include "tst_othersystemfixture.h"

#include "platform/data/Recordset.h"

#include <QTest>

namespace {

// "Công ty Đường sắt", "Tàu biển", "Vải bông" in TCVN3.
const QString kNameTcvn3 = QStringLiteral("C\u00abng ty \u00a7\u00ad\u00eang s\u00bet");
const QString kNameUnicode = QStringLiteral("C\u00f4ng ty \u0110\u01b0\u1eddng s\u1eaft");
const QString kVesselTcvn3 = QStringLiteral("T\u00b5u bi\u00d3n");
const QString kGoodsTcvn3 = QStringLiteral("V\u00b6i b\u00abng");

RecordsetPtr headerOf(OtherSystem &other, qint32 key)
{
    RecordsetPtr rs = Recordset::open(
        other.connection(), QStringLiteral("SELECT * FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key});
    rs->moveFirst();
    return rs;
}

RecordsetPtr linesOf(OtherSystem &other, qint32 key)
{
    return Recordset::open(
        other.connection(),
        QStringLiteral("SELECT * FROM DHANGMDDK WHERE _DToKhaiMDID = ? ORDER BY DHangMDDKID"), {key});
}

} // namespace

/// The copy of one of the other system's declarations into the declaration window: the header
/// by direction, the goods lines after those the window holds, Unicode turned into TCVN3 where
/// the direction says, and nothing at all when a required value is missing.
class ERPCopyTest : public QObject
{
    Q_OBJECT

private slots:
    void importCopy_data() { TestDatabase::addKindRows(); }
    void importCopy()
    {
        QFETCH(DatabaseKind, kind);
        PARV_OTHER_SYSTEM(DeclarationFixture, kind);
        const qint32 key
            = other.declaration(QStringLiteral("N"), QStringLiteral("N"),
                                {{QStringLiteral("_TEN_DV_L1"), kNameUnicode},
                                 {QStringLiteral("TEN_PTVT"), QStringLiteral("T\u00e0u bi\u1ec3n")},
                                 {QStringLiteral("SO_PLTK"), QVariant()}});
        QVERIFY(other.line(key, 1));
        QVERIFY(other.line(key, 2));

        frmToKhaiNhap *w = DeclarationFixture::openNew();
        DeclarationFixture::addLine(w, QStringLiteral("B"), 1, 1);
        w->setText(QStringLiteral("txtSO_PLTK"), QStringLiteral("9"));
        w->setText(QStringLiteral("txtSoTK"), QStringLiteral("55"));
        frmNhapToKhaiTuHeThongKhac window;
        const RecordsetPtr header = headerOf(other, key);
        const RecordsetPtr lines = linesOf(other, key);
        QVERIFY(window.LoadToKhaiNhapERP(*header, lines.get()));

        QCOMPARE(w->text(QStringLiteral("txtTEN_DV_L1")), kNameTcvn3);
        QCOMPARE(w->text(QStringLiteral("txtTen_PTVT")), kVesselTcvn3);
        QCOMPARE(w->text(QStringLiteral("txtMA_DV")), QStringLiteral("DN1"));
        QCOMPARE(w->text(QStringLiteral("txtMA_LH")), QStringLiteral("NSX01"));
        QCOMPARE(w->text(QStringLiteral("txtNUOC_XK")), QStringLiteral("JP"));
        QCOMPARE(w->text(QStringLiteral("txtMA_NT")), QStringLiteral("USD"));
        QCOMPARE(w->text(QStringLiteral("txtTYGIA_VND")), QStringLiteral("23000"));
        QCOMPARE(w->text(QStringLiteral("txtVAN_DON")), QStringLiteral("BL-7"));
        QCOMPARE(w->dateBox(QStringLiteral("txtNgay_DK"))->date(), QDate(2026, 3, 4));
        QCOMPARE(w->numberBox(QStringLiteral("txtTR_LUONG_Gross"))->number(), 12.5);
        // A null annex count leaves the box alone; the import copy leaves the number alone.
        QCOMPARE(w->text(QStringLiteral("txtSO_PLTK")), QStringLiteral("9"));
        QCOMPARE(w->text(QStringLiteral("txtSoTK")), QStringLiteral("55"));

        clsToKhaiNhapForm &c = w->objForm.get();
        Recordset &goods = *c.oRsDHangMDDK;
        QCOMPARE(goods.recordCount(), 3);
        goods.moveFirst();
        QCOMPARE(goods.value(QStringLiteral("MA_NPL_SP")).toString(), QStringLiteral("B"));
        goods.moveNext();
        QCOMPARE(goods.value(QStringLiteral("TEN_HANG")).toString(), kGoodsTcvn3);
        QCOMPARE(goods.value(QStringLiteral("LUONG")).toDouble(), 2.0);
        goods.moveNext();
        QCOMPARE(goods.value(QStringLiteral("STTHANG")).toInt(), 2);
        QCOMPARE(goods.value(QStringLiteral("TRIGIA_KB")).toDouble(), 12.0);
        QVERIFY(c.isDataChanged);
    }

    void exportCopy_data() { TestDatabase::addKindRows(); }
    void exportCopy()
    {
        QFETCH(DatabaseKind, kind);
        PARV_OTHER_SYSTEM(ExportFixture, kind);
        // One text in Unicode with letters TCVN3 has not, one stored in TCVN3 already.
        const QString tcvn3Licence = QStringLiteral("GP-\u00a7\u00b8");
        const qint32 key = other.declaration(
            QStringLiteral("X"), QStringLiteral("N"),
            {{QStringLiteral("_TEN_DV_L1"), kNameUnicode}, {QStringLiteral("SO_GP"), tcvn3Licence}});
        QVERIFY(other.line(key, 1));

        frmToKhaiXuat *w = ExportFixture::openNew();
        frmNhapToKhaiTuHeThongKhac window;
        const RecordsetPtr header = headerOf(other, key);
        const RecordsetPtr lines = linesOf(other, key);
        QVERIFY(window.LoadToKhaiXuatERP(*header, lines.get()));

        QCOMPARE(w->text(QStringLiteral("txtSoTK")), QStringLiteral("123"));
        QCOMPARE(w->text(QStringLiteral("txtTEN_DV_L1")), kNameTcvn3);
        QCOMPARE(w->text(QStringLiteral("txtSO_GP")), tcvn3Licence);
        QCOMPARE(w->numberBox(QStringLiteral("txtTongTGKB"))->number(), 1000.0);
        QCOMPARE(w->numberBox(QStringLiteral("txtTR_LUONG_Net"))->number(), 10.0);
        clsToKhaiXuatForm &c = w->objForm.get();
        QCOMPARE(c.oRsDHangMDDK->recordCount(), 1);
        c.oRsDHangMDDK->moveFirst();
        QCOMPARE(c.oRsDHangMDDK->value(QStringLiteral("TEN_HANG")).toString(), kGoodsTcvn3);
    }

    void nothingHalfDone_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("length"); // of the text ("a...") the column holds; 0: Null
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const auto row = [&](const char *what, const char *table, const char *column, int length = 0) {
                QTest::addRow("%s %s", qPrintable(name), what)
                    << kind << QString::fromLatin1(table) << QString::fromLatin1(column) << length;
            };
            // Longer than this system's columns: refused before a box lays the text out.
            row("partner name too long", "DTOKHAIMD", "DV_DT", 501);
            row("second line's name too long", "DHANGMDDK", "TEN_HANG", 1001);
            row("second line's quantity not a number", "DHANGMDDK", "LUONG", 1);
            row("enterprise", "DTOKHAIMD", "MA_DV");
            row("partner", "DTOKHAIMD", "DV_DT");
            row("rate", "DTOKHAIMD", "TYGIA_VND");
            row("currency code", "DTOKHAIMD", "MA_NT");
            row("second line's name", "DHANGMDDK", "TEN_HANG");
            row("second line's code", "DHANGMDDK", "MA_NPL_SP");
        }
    }
    void nothingHalfDone()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, length);
        PARV_OTHER_SYSTEM(DeclarationFixture, kind);
        const bool header = table == QLatin1String("DTOKHAIMD");
        const QVariant value = length > 0 ? QVariant(QString(length, u'a')) : QVariant();
        if (length > 0 && kind == DatabaseKind::PostgreSQL) {
            // The other system's column is wider than this one's.
            QVERIFY(other.exec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ALTER COLUMN ")
                               + column + QStringLiteral(" TYPE TEXT")));
        }
        const qint32 key = other.declaration(QStringLiteral("N"), QStringLiteral("N"),
                                             header ? QVariantMap{{column, value}} : QVariantMap{});
        QVERIFY(other.line(key, 1));
        QVERIFY(other.line(key, 2, header ? QVariantMap{} : QVariantMap{{column, value}}));

        frmToKhaiNhap *w = DeclarationFixture::openNew();
        clsToKhaiNhapForm &c = w->objForm.get();
        const int before = c.oRsDHangMDDK->recordCount();
        const QStringList boxes{QStringLiteral("txtSoHSTK"),  QStringLiteral("txtMa_HQ"),
                                QStringLiteral("txtMA_DV"),   QStringLiteral("txtTEN_DV_L1"),
                                QStringLiteral("txtVAN_DON"), QStringLiteral("txtTYGIA_VND"),
                                QStringLiteral("txtMA_LH"),   QStringLiteral("txtDV_DT")};
        QStringList texts;
        for (const QString &box : boxes) {
            texts << w->text(box);
        }
        frmNhapToKhaiTuHeThongKhac window;
        const RecordsetPtr source = headerOf(other, key);
        const RecordsetPtr lines = linesOf(other, key);
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QVERIFY(!window.LoadToKhaiNhapERP(*source, lines.get()));
        QVERIFY2(shown.contains(column), qPrintable(shown));
        // Not a box of the header and no goods line was touched.
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            QCOMPARE(w->text(boxes[i]), texts[i]);
        }
        QCOMPARE(c.oRsDHangMDDK->recordCount(), before);
    }
};

PARV_TEST(ERPCopyTest)
#include "tst_erpcopy.moc"
