#include "SupportFixture.h"

#include "GoldenFile.h"
#include "TestRegistry.h"
#include "maintenance/support/SupportDocument.h"
#include "platform/core/Codec.h"

#include <QTest>

using namespace SupportDocument;

namespace {

ErrorReport fixtureReport()
{
    ErrorReport r;
    r.nguoiLienHe = QStringLiteral("Tr\u00b8n Th\u00fb B\u00d7nh");
    r.dienThoai = QStringLiteral("0987 654 321");
    r.email = QStringLiteral("binh@maydn.vn");
    // "Ghi tờ khai báo lỗi" with markup the writer must escape.
    r.errComment = QStringLiteral("Ghi t\u00ea khai b\u00b8o l\u00e7i <5> & d\u00eang\r\nD\u00dfng 2");
    r.errorDescription = QStringLiteral("ErrorNumber: 3021; \r\nErrorDescription: Either BOF or EOF");
    r.logFileData = QByteArrayLiteral("20-Dec-26 10:00:00\tPARV_SX\tV1.6\tAnonymous\tErr\t\r\n");
    r.errorFileData = Codec::gzip(QByteArrayLiteral("BM screen"));
    r.logFileServerData = QByteArrayLiteral("<html><body>Service Unavailable\r\n");
    return r;
}

QStringList names(const XmlDocument &doc)
{
    QStringList out;
    for (const XmlNode &e : doc.documentElement().childElements()) {
        out.append(e.name());
    }
    return out;
}

const QStringList kShared = {QStringLiteral("app"),           QStringLiteral("version"),
                             QStringLiteral("lastUpdate"),    QStringLiteral("dateStartUse"),
                             QStringLiteral("maDoanhNghiep"), QStringLiteral("maHQ"),
                             QStringLiteral("tenHQ"),         QStringLiteral("thongTinDoanhNghiep")};

} // namespace

class SupportDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    // Both documents come out byte for byte as kept: texts as held, markup escaped once.
    void goldenDocuments_data()
    {
        QTest::addColumn<QString>("golden");
        QTest::addColumn<bool>("comment");
        QTest::newRow("error report with the service's last page")
            << QStringLiteral("errorreport.xml") << false;
        QTest::newRow("comment") << QStringLiteral("comment.xml") << true;
    }
    void goldenDocuments()
    {
        QFETCH(QString, golden);
        QFETCH(bool, comment);
        const Sender sender = SupportSandbox::sender();
        XmlDocument doc;
        if (comment) {
            Comment c;
            c.nguoiGui = QStringLiteral("Tr\u00b8n Th\u00fb B\u00d7nh");
            c.email = QStringLiteral("binh@maydn.vn");
            c.dienThoai = QStringLiteral("0987 654 321");
            c.comment = QStringLiteral("Xin th\u00aam m\u00c9u in & <b>");
            doc = commentDocument(sender, c);
        } else {
            doc = errorReportDocument(sender, fixtureReport());
        }
        const QString actual = QString::fromUtf8(doc.toUtf8());
        QCOMPARE(actual, GoldenFile::expected(QStringLiteral("maintenance/support/") + golden, actual));
    }

    // The elements that follow the shared first part, by the case.
    void elementOrder_data()
    {
        QTest::addColumn<bool>("comment");
        QTest::addColumn<bool>("serverLog");
        QTest::addColumn<QStringList>("after");
        const QStringList report = {QStringLiteral("moTaLoi"),   QStringLiteral("errorDescription"),
                                    QStringLiteral("logFile"),   QStringLiteral("logFileData"),
                                    QStringLiteral("errorFile"), QStringLiteral("errorFileData")};
        QTest::newRow("report without the service's page ends with the screenshot")
            << false << false << report;
        QTest::newRow("report with it")
            << false << true
            << report + QStringList{QStringLiteral("logFileServer"), QStringLiteral("logFileServerData")};
        QTest::newRow("comment: mail before telephone, no attachment")
            << true << false
            << QStringList{QStringLiteral("NguoiGui"), QStringLiteral("NguoiGui_Email"),
                           QStringLiteral("NguoiGui_DienThoai"), QStringLiteral("Comment")};
    }
    void elementOrder()
    {
        QFETCH(bool, comment);
        QFETCH(bool, serverLog);
        QFETCH(QStringList, after);
        ErrorReport r = fixtureReport();
        if (!serverLog) {
            r.logFileServerData.reset();
        }
        const XmlDocument doc
            = comment ? commentDocument(Sender(), Comment()) : errorReportDocument(Sender(), r);
        QCOMPARE(names(doc), kShared + after);
        const XmlNode info = doc.selectSingleNode(QStringLiteral("root/thongTinDoanhNghiep"));
        QStringList inner;
        for (const XmlNode &e : info.childElements()) {
            inner.append(e.name());
        }
        QCOMPARE(inner,
                 (QStringList{QStringLiteral("maDN"), QStringLiteral("tenDN"), QStringLiteral("diaChi"),
                              QStringLiteral("dienThoaiFax"), QStringLiteral("email"),
                              QStringLiteral("nguoiLH"), QStringLiteral("DT_NLH")}));
    }

    // The contact block: an empty mail address leaves its bold pair empty.
    void moTaLoiWithoutMail()
    {
        ErrorReport r;
        r.nguoiLienHe = QStringLiteral("An");
        r.dienThoai = QStringLiteral("09");
        r.errComment = QStringLiteral("x");
        QCOMPARE(moTaLoi(r), QStringLiteral("Nguoi lien he: <B>An</B><BR>Dien thoai: <B>09</B><BR>Email: "
                                            "<B></B><BR>====================KHACH HANG MO TA LOI "
                                            "====================<BR>x"));
    }

    // Attachments come back from the text whole, also an empty one (a file that could not be read).
    void attachmentsRoundTrip()
    {
        ErrorReport r = fixtureReport();
        QByteArray big(300000, '\0');
        for (int i = 0; i < big.size(); ++i) {
            big[i] = char(i * 7 + i / 256);
        }
        r.logFileData = big;
        r.errorFileData.clear();
        XmlDocument parsed;
        QVERIFY(parsed.loadBytes(errorReportDocument(Sender(), r).toUtf8()));
        const XmlNode log = parsed.selectSingleNode(QStringLiteral("root/logFileData"));
        QCOMPARE(log.attribute(QStringLiteral("dt:dt")), QStringLiteral("bin.base64"));
        QCOMPARE(Codec::fromBase64(log.text()), big);
        const XmlNode screen = parsed.selectSingleNode(QStringLiteral("root/errorFileData"));
        QCOMPARE(screen.attribute(QStringLiteral("dt:dt")), QStringLiteral("bin.base64"));
        QCOMPARE(screen.text(), QString());
        // The prefix is declared once, on root.
        QVERIFY(!log.hasAttribute(QStringLiteral("xmlns:dt")));
    }

    // The settings read as the machine holds them.
    void senderFromSettings()
    {
        SupportSandbox sandbox;
        const Sender s = Sender::fromSettings();
        const Sender expected = SupportSandbox::sender();
        QCOMPARE(informationText(s), informationText(expected));
        QCOMPARE(s.tenHQ, expected.tenHQ);
        QCOMPARE(s.dienThoaiFax, QString());
    }
};

PARV_TEST(SupportDocumentTest)
#include "tst_supportdocument.moc"
