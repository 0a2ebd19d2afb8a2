#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "declarations/forms/DeclarationReplies.h"
#include "exchange/BusinessFrame.h"
#include "platform/xml/XmlDocument.h"
#include "tst_listexchangefixture.h"

#include <QLocale>
#include <QTest>

namespace {

namespace R = DeclarationReplies;
namespace X = CatalogueListExchange;
using L = CatalogueList;

XmlDocument doc(const QString &xml)
{
    XmlDocument d;
    d.loadXml(xml);
    return d;
}

QString today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

/// Customs' business reply inside the queue's Root, answered.
QString answered(const QString &business)
{
    QString root = business;
    return root.replace(QStringLiteral("<Root>"), QStringLiteral("<Root Err='no' TrangThai='yes'>"));
}

QString statusReply(const QString &processing, const QString &items = {})
{
    return QStringLiteral(
               "<Root><SXXK TRANG_THAI='THANH CONG'><DU_LIEU TRANG_THAI='%1'>%2</DU_LIEU></SXXK></Root>")
        .arg(processing, items);
}

QString errorReply()
{
    return QStringLiteral("<Root><SXXK TRANG_THAI='LOI'><DU_LIEU><TT_LOI><MA_LOI MUC_LOI='2'/>"
                          "<MO_TA>Sai m\u00e3</MO_TA></TT_LOI></DU_LIEU></SXXK></Root>");
}

const QString Waiting = R::waitingText();
const QString Failed = R::failedText();
const QString Closed = R::registrationClosingText();

} // namespace

/// The messages of the lists, their replies, the queue's dispatcher and the check before a
/// cancellation, on both databases.
class ListExchangeTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Each message as built from the stored rows, against its kept text.
    void messages_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("request");
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("golden");
        const auto row = [](const char *name, L list, ListRequest request, ExchangeModel model,
                            const char *setup, const char *golden) {
            for (const auto &[kindName, kind] : TestDatabase::kinds()) {
                QTest::newRow(qPrintable(kindName + QStringLiteral(": ") + QLatin1String(name)))
                    << kind << int(list) << int(request) << int(model) << QString::fromLatin1(setup)
                    << QString::fromLatin1(golden);
            }
        };
        using Q = ListRequest;
        using M = ExchangeModel;
        row("raw materials: escapes, blanks, key order", L::RawMaterials, Q::Registration, M::Direct, "",
            "npl_dk_direct.xml");
        row("raw materials through the queue", L::RawMaterials, Q::Registration, M::Queue, "",
            "npl_dk_queue.xml");
        row("products", L::Products, Q::Registration, M::Queue, "", "sp_dk_queue.xml");
        row("norms: a product without norms", L::Norms, Q::Registration, M::Direct, "", "dm_dk_direct.xml");
        row("norms: a decimal point under a comma locale", L::Norms, Q::Registration, M::Direct, "comma",
            "dm_dk_direct.xml");
        row("norm cancellation by the receipt", L::Norms, Q::Cancellation, M::Queue, "receipt",
            "dm_huy_queue.xml");
        row("product cancellation", L::Products, Q::Cancellation, M::Direct, "receipt", "sp_huy_direct.xml");
        row("raw-material status query", L::RawMaterials, Q::StatusQuery, M::Queue, "receipt",
            "npl_xnkb_queue.xml");
        row("a list in state 1 by hand: empty receipt", L::Products, Q::StatusQuery, M::Direct, "by hand",
            "sp_xnkb_byhand.xml");
    }
    void messages()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, list);
        QFETCH(int, request);
        QFETCH(int, model);
        QFETCH(QString, setup);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListExchangeFixture f(db);
        QVERIFY(f.ready());
        if (setup == u"receipt") {
            QVERIFY(f.setList(L(list), 1, 42));
        } else if (setup == u"by hand") {
            QVERIFY(f.setList(L(list), 1));
        } else if (setup == u"comma") {
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        }
        const CatalogueListKind &listKind = CatalogueListKind::of(L(list));
        const QString text = CatalogueListMessages::build(listKind, ListRequest(request),
                                                          ExchangeModel(model), f.keyOf(L(list)));
        QCOMPARE(wellFormednessError(text), QString());
        const QString name = QStringLiteral("cataloguelists/exchange/") + golden;
        QCOMPARE(text + QLatin1Char('\n'), GoldenFile::expected(name, text + QLatin1Char('\n')));
    }

    // A list whose item has no name is not built: the failure is reported and nothing is sent.
    void messageNotBuiltIsNotSent()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ListExchangeFixture f(db);
        QVERIFY(f.ready());
        QVERIFY(f.exec(QStringLiteral("UPDATE SNPL SET Ten_NPL = NULL WHERE MA_NPL = 'N3'")));
        ScriptedDialogs dialogs;
        QString report;
        expectErrorWindow(dialogs, &report);
        f.model("Mode2");
        FakeListView view(L::RawMaterials, f.materials);
        X::KDT_DangKy(view);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(report.contains(QStringLiteral("KDT_Create_SXXK_NPL_DK")), qPrintable(report));
        QCOMPARE(f.queue.messages().size(), 0);
        QCOMPARE(f.listRow(L::RawMaterials), QStringLiteral("0|NULL|NULL|No|NULL"));
        // Direct model: the same.
        expectErrorWindow(dialogs);
        f.model("Mode1");
        X::DangKy(view);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.customs.messages().size(), 0);
    }

    // One reply table: request x reply x model x kind -> list row, its catalogue rows, the norm
    // headers, the message and the commands.
    void replies_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("request");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("startState");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("states");
        QTest::addColumn<QString>("norms");
        const QString receipt
            = QStringLiteral("<Root><SXXK TRANG_THAI='THANH CONG'><DU_LIEU SO_TN='123'/></SXXK></Root>");
        const QString normItems
            = QStringLiteral("<DINH_MUC><DINH_MUC.ITEM MA_SP='P1' SO_DM='77' NGAY_DK='2026-04-05T10:30:00'/>"
                             "<DINH_MUC.ITEM MA_SP='P&amp;2' SO_DM='78' NGAY_DK='2026-04-06'/>"
                             "<DINH_MUC.ITEM MA_SP='P9' SO_DM='79' NGAY_DK='2026-04-06'/></DINH_MUC>");
        const QString untouchedNorms = QStringLiteral("DN1|P&2|1|NULL\nDN1|P1|1|NULL\nDN2|P1|1|NULL");
        const QString d = QStringLiteral("2026-03-01");
        const auto row = [](const char *name, L list, ListRequest request, ExchangeModel model, int start,
                            const QString &reply, const QString &listRow, const QString &items,
                            const QString &message, const QString &states, const QString &norms) {
            for (const auto &[kindName, kind] : TestDatabase::kinds()) {
                QTest::newRow(qPrintable(kindName + QStringLiteral(": ") + QLatin1String(name)))
                    << kind << int(list) << int(request) << int(model) << start << reply << listRow << items
                    << message << states << norms;
            }
        };
        using Q = ListRequest;
        const auto D = ExchangeModel::Direct;
        const auto K = ExchangeModel::Queue;
        const QString three0 = QStringLiteral("0\n0\n0");
        const QString three1 = QStringLiteral("1\n1\n1");
        row("registered, direct", L::RawMaterials, Q::Registration, D, 0, receipt,
            QStringLiteral("1|123|") + today() + QStringLiteral("|Yes|") + Waiting, three1,
            QStringLiteral("Khai b¸o nguyªn phô liÖu thµnh c«ng!\rS« tiÕp nhËn lµ:123"),
            QStringLiteral("1/Yes"), untouchedNorms);
        row("registered, queue", L::Norms, Q::Registration, K, 0, receipt,
            QStringLiteral("1|123|") + today() + QStringLiteral("|No|") + Closed, QStringLiteral("1\n1"),
            QStringLiteral("Khai b¸o ®Þnh møc thµnh c«ng!\rS« tiÕp nhËn lµ:123"), QStringLiteral("1/No"),
            untouchedNorms);
        row("refused, direct: nothing changes", L::Products, Q::Registration, D, 0, errorReply(),
            QStringLiteral("0|NULL|NULL|Yes|") + Waiting, QStringLiteral("0\n0"),
            QStringLiteral("---------------------\rMøc lçi: 2"), QString(), untouchedNorms);
        row("refused, queue: waiting ends as a failure", L::Products, Q::Registration, K, 0, errorReply(),
            QStringLiteral("0|NULL|NULL|No|") + Failed, QStringLiteral("0\n0"), QStringLiteral("Møc lçi: 2"),
            QStringLiteral("0/No"), untouchedNorms);
        row("outcome in another case: unrecognised", L::RawMaterials, Q::Registration, K, 0,
            QStringLiteral("<Root><SXXK TRANG_THAI='Thanh Cong'/></Root>"),
            QStringLiteral("0|NULL|NULL|No|") + Failed, three0, R::unrecognisedText(), QStringLiteral("0/No"),
            untouchedNorms);
        row("receipt without SO_TN: stays waiting", L::RawMaterials, Q::Registration, K, 0,
            QStringLiteral("<Root><SXXK TRANG_THAI='THANH CONG'><DU_LIEU/></SXXK></Root>"),
            QStringLiteral("0|NULL|NULL|Yes|") + Waiting, three0, QStringLiteral("report"), QString(),
            untouchedNorms);
        row("late receipt of an approved list", L::RawMaterials, Q::Registration, K, 2, receipt,
            QStringLiteral("2|42|") + d + QStringLiteral("|No|") + Closed, QStringLiteral("2\n2\n2"),
            QStringLiteral("®· ®\u00adîc duyÖt, ph¶n håi nµy kh«ng"), QStringLiteral("2/No"), untouchedNorms);
        row("cancelled, queue", L::RawMaterials, Q::Cancellation, K, 1, CustomsBusiness::successReply(),
            QStringLiteral("0|NULL|NULL|No|") + Closed, three0, R::cancellationText(), QStringLiteral("0/No"),
            untouchedNorms);
        row("cancelled, direct: norm products back to 0", L::Norms, Q::Cancellation, D, 1,
            CustomsBusiness::successReply(), QStringLiteral("0|NULL|NULL|Yes|") + Waiting,
            QStringLiteral("0\n0"), R::cancellationText(), QStringLiteral("0/Yes"), untouchedNorms);
        row("cancellation refused keeps the receipt", L::Products, Q::Cancellation, K, 1, errorReply(),
            QStringLiteral("1|42|") + d + QStringLiteral("|No|") + Failed, QStringLiteral("1\n1"),
            QStringLiteral("Møc lçi: 2"), QStringLiteral("1/No"), untouchedNorms);
        row("not processed yet", L::RawMaterials, Q::StatusQuery, K, 1,
            statusReply(QStringLiteral("CHUA_XU_LY")),
            QStringLiteral("1|42|") + d + QStringLiteral("|No|") + Closed, three1,
            QStringLiteral("B¶ng khai b¸o NPL ch\u00ada ®\u00adîc duyÖt "), QStringLiteral("1/No"),
            untouchedNorms);
        row("norms approved: numbers into the headers", L::Norms, Q::StatusQuery, D, 1,
            statusReply(QStringLiteral("DA_XU_LY"), normItems),
            QStringLiteral("2|42|") + d + QStringLiteral("|Yes|") + Waiting, QStringLiteral("2\n2"),
            QStringLiteral("B¶ng khai b¸o §M ®· ®\u00adîc duyÖt "), QStringLiteral("2/Yes"),
            QStringLiteral("DN1|P&2|78|2026-04-06\nDN1|P1|77|2026-04-05\nDN2|P1|1|NULL"));
        row("norm item that does not read: nothing applied", L::Norms, Q::StatusQuery, K, 1,
            statusReply(
                QStringLiteral("DA_XU_LY"),
                QStringLiteral("<DINH_MUC><DINH_MUC.ITEM MA_SP='P1' SO_DM='77' NGAY_DK='2026-04-05'/>"
                               "<DINH_MUC.ITEM MA_SP='P&amp;2' SO_DM='x' NGAY_DK='2026-04-06'/></DINH_MUC>")),
            QStringLiteral("1|42|") + d + QStringLiteral("|Yes|") + Waiting, QStringLiteral("1\n1"),
            QStringLiteral("report"), QString(), untouchedNorms);
        row("products approved: norm part ignored", L::Products, Q::StatusQuery, K, 1,
            statusReply(QStringLiteral("DA_XU_LY"),
                        QStringLiteral("<DINH_MUC><DINH_MUC.ITEM SO_DM='x'/></DINH_MUC>")),
            QStringLiteral("2|42|") + d + QStringLiteral("|No|") + Closed, QStringLiteral("2\n2"),
            QStringLiteral("B¶ng khai b¸o SP ®· ®\u00adîc duyÖt "), QStringLiteral("2/No"), untouchedNorms);
        row("unknown processing state", L::RawMaterials, Q::StatusQuery, K, 1,
            statusReply(QStringLiteral("XU_LY")),
            QStringLiteral("1|42|") + d + QStringLiteral("|No|") + Failed, three1, R::unrecognisedText(),
            QStringLiteral("1/No"), untouchedNorms);
    }
    void replies()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, list);
        QFETCH(int, request);
        QFETCH(int, model);
        QFETCH(int, startState);
        QFETCH(QString, reply);
        QFETCH(QString, row);
        QFETCH(QString, items);
        QFETCH(QString, message);
        QFETCH(QString, states);
        QFETCH(QString, norms);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListExchangeFixture f(db);
        QVERIFY(f.ready());
        // Waiting for the reply, as a queue send leaves it.
        QVERIFY(f.setList(L(list), startState, startState ? 42 : 0, QStringLiteral("Yes")));
        const CatalogueListKind &listKind = CatalogueListKind::of(L(list));
        QVERIFY(f.exec(QStringLiteral("UPDATE ") + listKind.table + QStringLiteral(" SET KDT_LASTINFO = ?"),
                       {Waiting}));
        QVERIFY(
            f.exec(QStringLiteral("UPDATE ") + listKind.itemTable + QStringLiteral(" SET ")
                       + (L(list) == L::Norms ? QStringLiteral("TrangThaiKBDM") : QStringLiteral("TrangThai"))
                       + QStringLiteral(" = ? WHERE ") + listKind.linkColumn + QStringLiteral(" = ?"),
                   {startState, f.keyOf(L(list))}));
        FakeListView view(L(list), f.keyOf(L(list)));
        ScriptedDialogs dialogs;
        if (message == u"report") {
            expectErrorWindow(dialogs);
        } else {
            dialogs.expectMessage(message, MsgResult::Ok);
        }
        X::applyReply(view, ListRequest(request), ExchangeModel(model), doc(reply));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.listRow(L(list)), row);
        QCOMPARE(f.itemStates(L(list)), items);
        QCOMPARE(view.shownStates.join(QLatin1Char(',')), states);
        QCOMPARE(f.normHeaders(), norms);
        if (ListRequest(request) == ListRequest::Registration && row.startsWith(u'1')) {
            QCOMPARE(view.receiptNumber, QStringLiteral("123"));
            QCOMPARE(view.receiptDate, QDate::currentDate());
        }
        if (ListRequest(request) == ListRequest::Cancellation && row.startsWith(u'0')) {
            QCOMPARE(view.receiptsShown, 1);
            QVERIFY(view.receiptNumber.isEmpty() && view.receiptDate.isNull());
        }
    }

    // The queue's answer to a reply request, by Err, TrangThai and the function it answers.
    void dispatcher_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("root");
        QTest::addColumn<int>("function");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("row");
        const QString waiting = QStringLiteral("0|NULL|NULL|Yes|") + Waiting;
        QTest::newRow("refused") << int(L::RawMaterials) << "<Root Err='yes' TrangThai='no'>Sai</Root>" << 1
                                 << true << "Thùc hiÖn kh«ng thµnh c«ng do lçi sau:\rSai"
                                 << QStringLiteral("0|NULL|NULL|No|") + Failed;
        QTest::newRow("refused, product list")
            << int(L::Products) << "<Root Err='yes' TrangThai='no'>Sai</Root>" << 1 << true
            << "Møc lçi: HÖ thèng tiÕp nhËn" << QStringLiteral("0|NULL|NULL|No|Kh«ng thµnh c«ng");
        QTest::newRow("receiving system failed: stays waiting")
            << int(L::Norms) << "<Root Err='yes:system' TrangThai='no'>busy</Root>" << 1 << true
            << "Møc lçi: HÖ thèng tiÕp nhËn" << waiting;
        QTest::newRow("not answered yet")
            << int(L::RawMaterials) << "<Root Err='no' TrangThai='no'/>" << 1 << false << "" << waiting;
        QTest::newRow("Err in upper case: unrecognised")
            << int(L::RawMaterials) << "<Root Err='YES' TrangThai='yes'/>" << 1 << false
            << "Th«ng tin tr¶ vª kh«ng x¸c ®Þnh" << waiting;
        QTest::newRow("registration answered")
            << int(L::RawMaterials) << answered(CustomsBusiness::receiptReply(9, 2026)) << 1 << true
            << "S« tiÕp nhËn lµ:9" << QStringLiteral("1|9|") + today() + QStringLiteral("|No|") + Closed;
        QTest::newRow("status answered")
            << int(L::RawMaterials) << answered(statusReply(QStringLiteral("CHUA_XU_LY"))) << 3 << true
            << "B¶ng khai b¸o NPL" << QStringLiteral("0|NULL|NULL|No|") + Closed;
        QTest::newRow("unknown function: final, nothing applied")
            << int(L::RawMaterials) << answered(CustomsBusiness::receiptReply(9, 2026)) << 4 << true << ""
            << waiting;
    }
    void dispatcher()
    {
        QFETCH(int, list);
        QFETCH(QString, root);
        QFETCH(int, function);
        QFETCH(bool, finished);
        QFETCH(QString, box);
        QFETCH(QString, row);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ListExchangeFixture f(db);
        QVERIFY(f.ready());
        QVERIFY(f.setList(L(list), 0, 0, QStringLiteral("Yes")));
        const CatalogueListKind &listKind = CatalogueListKind::of(L(list));
        QVERIFY(f.exec(QStringLiteral("UPDATE ") + listKind.table + QStringLiteral(" SET KDT_LASTINFO = ?"),
                       {Waiting}));
        FakeListView view(L(list), f.keyOf(L(list)));
        ScriptedDialogs dialogs;
        if (!box.isEmpty()) {
            dialogs.expectMessage(box, MsgResult::Ok);
        }
        const XmlDocument answer
            = doc(CustomsQueueDouble::queueAnswer(root, 5, function, QStringLiteral("R-1")));
        QCOMPARE(X::KDT_XULY_KQ_PHANHOI(view, &answer), finished);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.listRow(L(list)), row);
        QVERIFY(!X::KDT_XULY_KQ_PHANHOI(view, nullptr));
    }

    // The check before a queue cancellation: norms, then declarations; a declaration in state N,
    // of another office or another enterprise is no use; a check that fails stops.
    void checkHuyKB_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("result");
        const QString npl = QStringLiteral("LÇn khai b¸o nµy cã NPL trong ");
        const QString sp = QStringLiteral("LÇn khai b¸o nµy cã SP trong ");
        const auto row = [](const char *name, L list, const char *setup, const QStringList &warnings,
                            int answer, bool result) {
            for (const auto &[kindName, kind] : TestDatabase::kinds()) {
                QTest::newRow(qPrintable(kindName + QStringLiteral(": ") + QLatin1String(name)))
                    << kind << int(list) << QString::fromLatin1(setup) << warnings << answer << result;
            }
        };
        const QString norms
            = QStringLiteral("®Þnh møc ®· khai b¸o\r\n(Ph¶i huû khai b¸o ®Þnh møc tr\u00adíc)");
        const QString declarations
            = QStringLiteral("tê khai ®· khai b¸o\r\n(Ph¶i huû khai b¸o tê khai tr\u00adíc)");
        row("nothing in use", L::RawMaterials, "", {}, 0, true);
        row("norms not declared are no use", L::RawMaterials, "norms 0", {}, 0, true);
        row("in declared norms and in a declaration: two warnings", L::RawMaterials, "norms 1,import E",
            {npl + norms, npl + declarations}, MsgResult::Yes, true);
        row("answered No", L::RawMaterials, "import E", {npl + declarations}, MsgResult::No, false);
        row("state N, another office, another enterprise: no use", L::RawMaterials,
            "import N,import E other office,import E other enterprise,export E", {}, 0, true);
        row("product in declared norms", L::Products, "norms 1", {sp + norms}, MsgResult::Yes, true);
        row("product in an export declaration", L::Products, "export E", {sp + declarations}, MsgResult::No,
            false);
        row("norm products in an export declaration", L::Norms, "export E",
            {QStringLiteral(
                "LÇn khai b¸o nµy cã ®Þnh møc trong tê khai ®· khai b¸o\r\n(Ph¶i quû tê khai xuÊt cã c¸c "
                "®Þnh møc nµy tr\u00adíc)")},
            MsgResult::Yes, true);
        row("norms of products: no use for a norm list", L::Norms, "norms 1", {}, 0, true);
        row("a check that fails stops", L::RawMaterials, "broken", {QStringLiteral("report")}, 0, false);
    }
    void checkHuyKB()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, list);
        QFETCH(QString, setup);
        QFETCH(QStringList, warnings);
        QFETCH(int, answer);
        QFETCH(bool, result);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListExchangeFixture f(db);
        QVERIFY(f.ready());
        int line = 0;
        for (const QString &step : setup.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (step.startsWith(u"norms")) {
                QVERIFY(f.exec(QStringLiteral("UPDATE SSP SET TrangThaiKBDM = ? WHERE MA_SP = 'P1'"),
                               {step.right(1).toInt()}));
            } else if (step == u"broken") {
                QVERIFY(f.exec(QStringLiteral("DROP TABLE DHANGMDDK")));
            } else {
                const bool import = step.startsWith(u"import");
                const QString office
                    = step.contains(u"other office") ? QStringLiteral("C02A") : QStringLiteral("C34C");
                const QString enterprise
                    = step.contains(u"other enterprise") ? QStringLiteral("DN2") : QStringLiteral("DN1");
                QVERIFY(
                    f.exec(QStringLiteral(
                               "INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, XUAT_NPL_SP, TTTK) VALUES (?, ?, ?, ?)"),
                           {enterprise, office, import ? QStringLiteral("N") : QStringLiteral("S"),
                            step.section(QLatin1Char(' '), 1, 1)}));
                const qint32 declaration
                    = f.scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
                // A raw material of the list, and the products of both product lists.
                QVERIFY(
                    f.exec(QStringLiteral(
                               "INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, MA_NPL_SP) VALUES (?, ?, ?)"),
                           {declaration, QString::number(++line),
                            import ? QStringLiteral("N2") : QStringLiteral("P1")}));
            }
        }
        FakeListView view(L(list), f.keyOf(L(list)));
        ScriptedDialogs dialogs;
        for (const QString &warning : warnings) {
            if (warning == u"report") {
                expectErrorWindow(dialogs);
                dialogs.expectMessage(QStringLiteral("OpenRs"), MsgResult::Ok);
            } else {
                dialogs.expectMessage(warning, MsgResult::Ok);
            }
        }
        if (answer) {
            dialogs.expectMessage(
                QStringLiteral("B¹n cã co muèn tiÕp tôc huû khai b¸o kh«ng ?\rChän [Yes] ®Ó huû\r"
                               "Chän [No] nÕu kh«ng huû."),
                answer);
        }
        QCOMPARE(X::CheckHuyKB(view), result);
        QCOMPARE(dialogs.pending(), 0);
    }
};

PARV_TEST(ListExchangeTest)
#include "tst_listexchange.moc"
