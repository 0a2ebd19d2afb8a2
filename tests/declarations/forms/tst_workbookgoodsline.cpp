#include "../tst_exportfixture.h"
#include "../tst_importfixture.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "declarations/forms/clsToKhaiXuatForm.h"
#include "platform/core/Error.h"
#include "platform/grid/DataGrid.h"

#include <QTest>

namespace {

enum Member { ImportMaterial, ExportMaterial, ExportProduct };

const QString kNotDeclared = QStringLiteral("M· nµy ch\u00ada khai b¸o");

} // namespace

/// A goods line from a worksheet row: the catalogue's columns, the row's values and the
/// rounding of each member, on both databases.
class WorkbookGoodsLineTest : public QObject
{
    Q_OBJECT

    // Catalogue rows beside the sandbox's declared ones.
    static bool seed(DeclarationSandbox &f)
    {
        const QString material = QStringLiteral(
            "INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, Ma_DVT, Ma_HS, TrangThai, TEN_NPL_E) "
            "VALUES (?, ?, ?, 'NPL Z', 'KG', ?, ?, 'Raw')");
        return f.exec(material, {QStringLiteral("DN1"), QStringLiteral("HQ1"), QStringLiteral("Z0"),
                                 QStringLiteral("1111"), 0})
               && f.exec(material, {QStringLiteral("DN1"), QStringLiteral("HQ1"), QStringLiteral("S2"),
                                    QStringLiteral("2222"), 2})
               && f.exec(material, {QStringLiteral("DN1"), QStringLiteral("HQ2"), QStringLiteral("OTH"),
                                    QStringLiteral("3333"), 1})
               && f.exec(material, {QStringLiteral("DN2"), QStringLiteral("HQ1"), QStringLiteral("ENT"),
                                    QStringLiteral("4444"), 1})
               && f.exec(material, {QStringLiteral("DN1"), QStringLiteral("HQ1"), QStringLiteral("NOHS"),
                                    QVariant(QMetaType(QMetaType::QString)), 1})
               && f.exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, MA_DVT, TrangThai) "
                                        "VALUES ('DN1', 'HQ1', 'PNOHS', 'SP khong HS', 'CAI', 1)"));
    }

    static void add(DeclarationFormController &c, int member, const QString &code, const QString &country,
                    double quantity, double price, double value, const QString &remark)
    {
        if (member == ImportMaterial) {
            static_cast<clsToKhaiNhapForm &>(c).AddOneNPLByExcel(code, country, quantity, price, value, 5, 6,
                                                                 7, 8);
        } else if (member == ExportMaterial) {
            static_cast<clsToKhaiXuatForm &>(c).AddOneNPLByExcel(code, country, quantity, price, value, 5, 6,
                                                                 7, 8);
        } else {
            static_cast<clsToKhaiXuatForm &>(c).AddOneSPByExcel(code, quantity, price, value, remark);
        }
    }

    static DeclarationFormController &open(int member, QString &windowName)
    {
        if (member == ImportMaterial) {
            frmToKhaiNhap *w = DeclarationFixture::openNew();
            windowName = w->objectName();
            return w->objForm.get();
        }
        frmToKhaiXuat *w = ExportFixture::openNew();
        windowName = w->objectName();
        return w->objForm.get();
    }

private slots:
    void line_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("member");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("country");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QVariant>("TRIGIA_KB");
        QTest::addColumn<QVariant>("TRIGIA_TT");
        QTest::addColumn<QVariant>("MA_HANGKB");
        QTest::addColumn<QVariant>("NUOC_XX");
        const QVariant null;
        const QVariant empty = QString();
        struct Case
        {
            const char *name;
            int member;
            const char *code;
            const char *rate;
            double quantity, price, value;
            const char *country;
            bool added;
            QVariant kb, tt, hs, origin;
        };
        const QList<Case> cases{
            {"import: 8 decimals", ImportMaterial, "A", "21036.5", 2.5, 1.234567891, 10.01, "CN", true,
             3.08641973, 210575.0, QStringLiteral("1234567A"), QStringLiteral("CN")},
            {"export material: 2 decimals", ExportMaterial, "A", "21036.5", 2.5, 1.234567891, 10.01, "CN",
             true, 3.09, 210575.0, QStringLiteral("1234567A"), QStringLiteral("CN")},
            {"export product: 2 decimals, no country", ExportProduct, "P1", "21036.5", 2.5, 1.234567891,
             10.01, "CN", true, 3.09, 210575.0, QStringLiteral("640299P1"), null},
            {"state 0", ImportMaterial, "Z0", "1", 1, 1, 1, "", false, null, null, null, null},
            {"state 2", ExportMaterial, "S2", "1", 1, 1, 1, "", true, 1.0, 1.0, QStringLiteral("2222"), null},
            {"another office", ImportMaterial, "OTH", "1", 1, 1, 1, "", false, null, null, null, null},
            {"another enterprise", ExportMaterial, "ENT", "1", 1, 1, 1, "", false, null, null, null, null},
            {"a raw material is no product", ExportProduct, "A", "1", 1, 1, 1, "", false, null, null, null,
             null},
            {"apostrophe in the code", ImportMaterial, "A' OR '1'='1", "1", 1, 1, 1, "", false, null, null,
             null, null},
            {"rate empty", ImportMaterial, "A", "", 2, 3, 4, "JP", true, 6.0, null,
             QStringLiteral("1234567A"), QStringLiteral("JP")},
            {"rate not a number", ExportProduct, "P1", "abc", 2, 3, 4, "", true, 6.0, null,
             QStringLiteral("640299P1"), null},
            {"value 0", ImportMaterial, "A", "23000", 2, 3, 0, "", true, 6.0, 0.0, QStringLiteral("1234567A"),
             null},
            {"material without HS code", ImportMaterial, "NOHS", "1", 1, 1, 1, "", true, 1.0, 1.0, empty,
             null},
            {"product without HS code", ExportProduct, "PNOHS", "1", 1, 1, 1, "", true, 1.0, 1.0, null, null},
        };
        for (const DatabaseKind kind : {DatabaseKind::SQLite, DatabaseKind::PostgreSQL}) {
            for (const Case &c : cases) {
                QTest::addRow("%s %s", kind == DatabaseKind::SQLite ? "sqlite" : "postgres", c.name)
                    << kind << c.member << QString::fromLatin1(c.code) << QString::fromLatin1(c.rate)
                    << c.quantity << c.price << c.value << QString::fromLatin1(c.country) << c.added << c.kb
                    << c.tt << c.hs << c.origin;
            }
        }
    }
    void line()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, member);
        QFETCH(QString, code);
        QFETCH(QString, rate);
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(double, value);
        QFETCH(QString, country);
        QFETCH(bool, added);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        QVERIFY(seed(f));
        ScriptedDialogs dialogs;
        QString windowName;
        DeclarationFormController &c = open(member, windowName);
        DeclarationFormWindow *w = c.formWindow();
        w->setText(w->txtTYGIA_VND, rate);
        c.isDataChanged = false;
        const int before = c.oRsDHangMDDK->recordCount();
        if (!added) {
            dialogs.expectMessage(kNotDeclared, MsgResult::Ok);
        }
        add(c, member, code, country, quantity, price, value, QStringLiteral(""));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(c.oRsDHangMDDK->recordCount(), before + (added ? 1 : 0));
        QCOMPARE(c.isDataChanged, added);
        if (!added) {
            QCOMPARE(dialogs.shown().last().title, QStringLiteral("Th«ng bao"));
            QCOMPARE(w->grdHangKB()->currentColumn(), 1);
            return;
        }
        Recordset &line = *c.oRsDHangMDDK;
        line.moveLast();
        const auto same = [&line](const char *field, const QVariant &expected) {
            const QVariant actual = line.value(QString::fromLatin1(field));
            const QByteArray what = QByteArray(field) + ": " + actual.toString().toLatin1();
            if (expected.isNull()) {
                return actual.isNull();
            }
            if (expected.typeId() == QMetaType::Double) {
                return !actual.isNull() && qFuzzyCompare(actual.toDouble(), expected.toDouble());
            }
            return !actual.isNull() && actual.toString() == expected.toString();
        };
        QFETCH(QVariant, TRIGIA_KB);
        QFETCH(QVariant, TRIGIA_TT);
        QFETCH(QVariant, MA_HANGKB);
        QFETCH(QVariant, NUOC_XX);
        QVERIFY(same("TRIGIA_KB", TRIGIA_KB));
        QVERIFY(same("TRIGIA_TT", TRIGIA_TT));
        QVERIFY(same("MA_HANGKB", MA_HANGKB));
        QVERIFY(same("NUOC_XX", NUOC_XX));
        QVERIFY(same("MA_NPL_SP", code));
        QVERIFY(same("LUONG", quantity));
        QVERIFY(same("DGIA_KB", price));
        QVERIFY(!line.isNull(QStringLiteral("TEN_HANG")));
        QVERIFY(!line.isNull(QStringLiteral("MA_DVT")));
        // What sets the members apart beyond the numbers.
        const bool material = member != ExportProduct;
        QVERIFY(same("TS_XNK", material ? QVariant(5.0) : QVariant()));
        QVERIFY(same("TYLE_THUKHAC", material ? QVariant(8.0) : QVariant()));
        QCOMPARE(line.isNull(QStringLiteral("TEN_HANG_E")), member != ImportMaterial);
        QCOMPARE(line.isNull(QStringLiteral("GHI_CHU")), material);
        if (!material) {
            QCOMPARE(line.value(QStringLiteral("GHI_CHU")).toString(), QString());
        }
        // Nothing reached the database.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDK")).toInt(), 0);
    }

    // A failure is reported, raised to the import and leaves no part of a line behind.
    void failure_data() { TestDatabase::addKindRows(); }
    void failure()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiXuat *w = ExportFixture::openNew();
        clsToKhaiXuatForm &c = w->objForm.get();
        c.isDataChanged = false;
        const int before = c.oRsDHangMDDK->recordCount();
        QString shown;
        expectErrorWindow(dialogs, &shown);
        bool raised = false;
        try {
            c.AddOneNPLByExcel(QStringLiteral("A"), {}, 1e300, 1e300, 1, 0, 0, 0, 0);
        } catch (const Error &error) {
            raised = true;
            QCOMPARE(error.number(), 6L);
            QVERIFY(error.description().startsWith(
                QStringLiteral("Class:clsKhaiBaoTKXForm\\Sub:AddOneNPLByExcel()\\")));
        }
        QVERIFY(raised);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(shown.contains(QStringLiteral("AddOneNPLByExcel")));
        QCOMPARE(c.oRsDHangMDDK->recordCount(), before);
        QVERIFY(!c.isDataChanged);
    }

    // Two unknown codes: the notice once for each, and the lines around them still go in.
    void unknownCodesGoOn()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        clsToKhaiNhapForm &c = w->objForm.get();
        const int before = c.oRsDHangMDDK->recordCount();
        dialogs.expectMessage(kNotDeclared, MsgResult::Ok).expectMessage(kNotDeclared, MsgResult::Ok);
        for (const char *code : {"A", "X1", "B", "X2", "C"}) {
            c.AddOneNPLByExcel(QString::fromLatin1(code), {}, 1, 1, 1, 0, 0, 0, 0);
        }
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(c.oRsDHangMDDK->recordCount(), before + 3);
    }
};

PARV_TEST(WorkbookGoodsLineTest)
#include "tst_workbookgoodsline.moc"
