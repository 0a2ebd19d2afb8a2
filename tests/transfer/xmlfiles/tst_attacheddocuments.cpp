#include "XmlFilesFixture.h"

#include "Sandbox.h"
#include "TestRegistry.h"
#include "common/core/ProgramConnections.h"
#include "database/Schema.h"
#include "platform/xml/XmlDocument.h"
#include "transfer/xmlfiles/AttachedDocuments.h"

#include <QTest>

using namespace XmlFilesFixture;

namespace {

// The link table of certificates to declarations that the generic reader writes; the schema has
// none yet, so the test makes its own.
bool createLinkTable(Connection &c)
{
    TableDefinition link("DToKhaiMD_CO");
    link.identity("DToKhaiMD_COID").column("_DToKhaiMDID", SqlType::Int32).column("DCOID", SqlType::Int32);
    for (const QString &sql : link.createStatements(c.dialect(), Schema::program().version())) {
        if (!c.execute(sql)) {
            return false;
        }
    }
    return c.execute(QStringLiteral("ALTER TABLE DCO ADD COLUMN SO_CO VARCHAR(50)"));
}

XmlDocument rooted(const QString &rows)
{
    return XmlDocument::parse(QStringLiteral("<Root>") + rows + QStringLiteral("</Root>"));
}

} // namespace

class AttachedDocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each builder nests the child rows of its row, and only those.
    void builders()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Sandbox box(db);
        Connection &c = db.connection();
        const qint64 first = insert(c, QStringLiteral("TTKTG_PP1"), {}, QStringLiteral("TTKTG_PP1ID"));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO TTKTG_PP1 DEFAULT VALUES")));
        QVERIFY(first > 0);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(insert(c, QStringLiteral("TCT_TKTG_PP1"), {{QStringLiteral("TTKTG_PP1ID"), first}}) >= 0);
        }
        XmlDocument doc = rooted(AttachedDocuments::TTKTG_PP1ToNode(
            QStringLiteral("TTKTG_PP1"), QStringLiteral("SELECT * FROM TTKTG_PP1 ORDER BY TTKTG_PP1ID")));
        QCOMPARE(doc.selectNodes(QStringLiteral("/Root/TTKTG_PP1")).size(), 2);
        QCOMPARE(
            doc.selectNodes(QStringLiteral("/Root/TTKTG_PP1[1]/TCT_TKTG_PP1s/TCT_TKTG_PP1/Data/TTKTG_PP1ID"))
                .size(),
            2);
        QVERIFY(!doc.selectSingleNode(QStringLiteral("/Root/TTKTG_PP1[2]/TCT_TKTG_PP1s")).isNull());
        QVERIFY(doc.selectSingleNode(QStringLiteral("/Root/TTKTG_PP1[2]/TCT_TKTG_PP1s/*")).isNull());

        const qint64 bill = insert(c, QStringLiteral("DVAN_DON"),
                                   {{QStringLiteral("SO_HIEU_PTVT"), QStringLiteral("VN-1")}},
                                   QStringLiteral("DVAN_DONID"));
        QVERIFY(insert(c, QStringLiteral("DVAN_DON_CHI_TIET"),
                       {{QStringLiteral("DVan_DonID"), bill},
                        {QStringLiteral("Container_No"), QStringLiteral("C1")}})
                >= 0);
        QVERIFY(insert(c, QStringLiteral("DVAN_DON_HANG"), {{QStringLiteral("DVan_DonID"), bill}}) >= 0);
        QVERIFY(insert(c, QStringLiteral("DVAN_DON_HANG"), {{QStringLiteral("DVan_DonID"), bill}}) >= 0);
        doc = rooted(AttachedDocuments::DVan_DonToNode(QStringLiteral("DVAN_DON"),
                                                       QStringLiteral("SELECT * FROM DVAN_DON")));
        QStringList sections;
        for (const XmlNode &child : doc.selectSingleNode(QStringLiteral("/Root/DVAN_DON")).childElements()) {
            sections << child.name() + u':' + QString::number(child.childElements().size());
        }
        QCOMPARE(sections,
                 QStringList(
                     {QStringLiteral("Data:%1").arg(
                          doc.selectSingleNode(QStringLiteral("/Root/DVAN_DON/Data")).childElements().size()),
                      QStringLiteral("DVAN_DON_CHI_TIETs:1"), QStringLiteral("DVAN_DON_HANGs:2")}));
        QCOMPARE(
            doc.selectSingleNode(
                   QStringLiteral("/Root/DVAN_DON/DVAN_DON_CHI_TIETs/DVAN_DON_CHI_TIET/Data/Container_No"))
                .text(),
            QStringLiteral("C1"));

        // Licences and certificates nest one level further.
        const qint64 licence = insert(c, QStringLiteral("DGiayPhep"), {}, QStringLiteral("DGiayPhepID"));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO DGiayPhep DEFAULT VALUES")));
        QVERIFY(insert(c, QStringLiteral("DHANGMD_GP"), {{QStringLiteral("DGiayPhepID"), licence}}) >= 0);
        doc = rooted(AttachedDocuments::DTOKHAIMD_GPToNode(
            QStringLiteral("DTOKHAIMD_GP"), QStringLiteral("SELECT * FROM DGiayPhep WHERE DGiayPhepID = ?"),
            {licence}));
        QCOMPARE(
            doc.selectNodes(QStringLiteral("/Root/DTOKHAIMD_GP/DGiayPheps/DGiayPhep/DHANGMD_GPs/DHANGMD_GP"))
                .size(),
            1);

        const qint64 co = insert(c, QStringLiteral("DCO"), {}, QStringLiteral("DCOID"));
        QVERIFY(insert(c, QStringLiteral("DCO_CHI_TIET"), {{QStringLiteral("DCOID"), co}}) >= 0);
        QVERIFY(insert(c, QStringLiteral("DCO_HANG"), {{QStringLiteral("DCOID"), co}}) >= 0);
        QVERIFY(insert(c, QStringLiteral("DCO_HANG"), {{QStringLiteral("DCOID"), co}}) >= 0);
        doc = rooted(AttachedDocuments::DTOKHAIMD_COToNode(QStringLiteral("DTOKHAIMD_CO"),
                                                           QStringLiteral("SELECT * FROM DCO")));
        QCOMPARE(
            doc.selectNodes(QStringLiteral("/Root/DTOKHAIMD_CO/DCOs/DCO/DCO_CHI_TIETs/DCO_CHI_TIET")).size(),
            1);
        QCOMPARE(doc.selectNodes(QStringLiteral("/Root/DTOKHAIMD_CO/DCOs/DCO/DCO_HANGs/DCO_HANG")).size(), 2);

        const qint64 notice = insert(c, QStringLiteral("DTBT"), {}, QStringLiteral("DTBTID"));
        QVERIFY(insert(c, QStringLiteral("DTBT_CT"), {{QStringLiteral("DTBTID"), notice}}) >= 0);
        doc = rooted(
            AttachedDocuments::DTBTToNode(QStringLiteral("DTBT"), QStringLiteral("SELECT * FROM DTBT")));
        QCOMPARE(doc.selectNodes(QStringLiteral("/Root/DTBT/DTBT_CTs/DTBT_CT")).size(), 1);

        QVERIFY(insert(c, QStringLiteral("DChuyenCK"), {}, QStringLiteral("DChuyenCKID")) > 0);
        doc = rooted(AttachedDocuments::DToKhaiMD_ChuyenCKToNode(QStringLiteral("DToKhaiMD_ChuyenCK"),
                                                                 QStringLiteral("SELECT * FROM DChuyenCK")));
        QCOMPARE(doc.selectNodes(QStringLiteral("/Root/DToKhaiMD_ChuyenCK/DChuyenCKs/DChuyenCK")).size(), 1);
    }

    // A certificate with its details, documents and log, through the builders and back into
    // another database with new keys.
    void documentsRoundTrip_data() { TestDatabase::addKindRows(); }
    void documentsRoundTrip()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(source, kind, TestDatabase::Contents::Schema);
        PARV_TEST_DATABASE(target, kind, TestDatabase::Contents::Schema);
        Sandbox box(source);
        Connection &s = source.connection();
        Connection &t = target.connection();
        QVERIFY(createLinkTable(s));
        QVERIFY(createLinkTable(t));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(t.execute(QStringLiteral("INSERT INTO DCO (SO_CO) VALUES ('old')")));
        }
        const qint64 co
            = insert(s, QStringLiteral("DCO"), {{QStringLiteral("SO_CO"), QStringLiteral("CO & 1")}},
                     QStringLiteral("DCOID"));
        QVERIFY(co > 0);
        QVERIFY(insert(s, QStringLiteral("DCO_CHI_TIET"), {{QStringLiteral("DCOID"), co}}) >= 0);
        QVERIFY(insert(s, QStringLiteral("DCO_CHI_TIET"), {{QStringLiteral("DCOID"), co}}) >= 0);
        QVERIFY(insert(s, QStringLiteral("DChungTu"),
                       {{QStringLiteral("Code"), QStringLiteral("CO")}, {QStringLiteral("ForeignID"), co}})
                >= 0);
        QVERIFY(insert(s, QStringLiteral("DChungTu"),
                       {{QStringLiteral("Code"), QStringLiteral("GP")}, {QStringLiteral("ForeignID"), co}})
                >= 0);
        QVERIFY(insert(s, QStringLiteral("DLogInfo"),
                       {{QStringLiteral("Loai"), QStringLiteral("CO")},
                        {QStringLiteral("ToKhaiID"), co},
                        {QStringLiteral("MsgDes"), QStringLiteral("log")}})
                >= 0);
        QVERIFY(insert(s, QStringLiteral("DToKhaiMD_CO"),
                       {{QStringLiteral("_DToKhaiMDID"), 77}, {QStringLiteral("DCOID"), co}})
                >= 0);

        const XmlDocument doc = XmlDocument::parse(
            QStringLiteral("<Root><DToKhaiMD_COs>")
            + AttachedDocuments::CHUNG_TUToNode(QStringLiteral("DToKhaiMD_CO"), QStringLiteral("DCO"),
                                                QStringLiteral("DCO_Chi_Tiet"),
                                                QStringLiteral("SELECT * FROM DToKhaiMD_CO"))
            + QStringLiteral("</DToKhaiMD_COs></Root>"));
        QCOMPARE(
            doc.selectNodes(QStringLiteral("/Root/DToKhaiMD_COs/DToKhaiMD_CO/DCOs/DCO/DChungTus/DChungTu"))
                .size(),
            1);

        UseConnections(&t, &t);
        QVERIFY(AttachedDocuments::NodeToCHUNG_TU(QStringLiteral("DCO"), doc, 555));
        const qint64 newCo
            = t.scalar(QStringLiteral("SELECT DCOID FROM DCO WHERE SO_CO = 'CO & 1'")).toLongLong();
        QVERIFY(newCo > 3);
        const auto rowsOf = [&t](const QString &sql) { return dump(t, sql, {}, {}).join(u'\n'); };
        QCOMPARE(rowsOf(QStringLiteral("SELECT _DToKhaiMDID, DCOID FROM DToKhaiMD_CO")),
                 QStringLiteral("_DTOKHAIMDID=555|DCOID=%1").arg(newCo));
        QCOMPARE(
            t.scalar(QStringLiteral("SELECT COUNT(*) FROM DCO_CHI_TIET WHERE DCOID = ?"), {newCo}).toInt(),
            2);
        QCOMPARE(rowsOf(QStringLiteral("SELECT Code, ForeignID FROM DChungTu")),
                 QStringLiteral("CODE=CO|FOREIGNID=%1").arg(newCo));
        QCOMPARE(rowsOf(QStringLiteral("SELECT Loai, ToKhaiID, MsgDes FROM DLogInfo")),
                 QStringLiteral("LOAI=CO|TOKHAIID=%1|MSGDES=log").arg(newCo));
    }
};

PARV_TEST(AttachedDocumentsTest)
#include "tst_attacheddocuments.moc"
