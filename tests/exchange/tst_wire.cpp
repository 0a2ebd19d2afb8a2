#include "GoldenFile.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "ServiceDoublesSetup.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "exchange/DeclarationMessage.h"
#include "exchange/MessageId.h"
#include "exchange/Transport.h"

#include <QDate>
#include <QRegularExpression>
#include <QTest>

namespace {

enum class MessageKind { Registration, Cancellation, StatusQuery };
enum class Direction { Import, Export };

QString buildWireMessage(MessageKind kind, Direction direction, ExchangeModel model, qint32 declarationId)
{
    return BuildDeclarationMessage(DeclarationMessageKind(int(kind)),
                                   direction == Direction::Export ? DeclarationDirection::Export
                                                                  : DeclarationDirection::Import,
                                   model, declarationId);
}

} // namespace

Q_DECLARE_METATYPE(ExchangeModel)
Q_DECLARE_METATYPE(MessageKind)
Q_DECLARE_METATYPE(Direction)

namespace {

const QString kUser = QStringLiteral("dn01");
const QString kPassword = QStringLiteral("secret");
const QString kApplicationKey = QStringLiteral("parvx0123456789012345678901234567890123");

/// DN1 at C34C, with a name that needs every escape, sending through the customs doubles on
/// 127.0.0.1 as the program would: service descriptions written, no window shown.
class WireSandbox : public Sandbox
{
public:
    explicit WireSandbox(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        GlobalState &g = Global::state();
        g.VanUserName = kUser;
        g.Key_MADNCurr = QStringLiteral("DN1");
        g.Key_TenDNCurr = QStringLiteral(" Cty A & B 'X' <\u00ae\u00b8> ");
        g.MaHQ = QStringLiteral("C34C");
        g.TenHQ = QStringLiteral("Chi c\u00f4c H\u00b6i quan \"KCN\"");
        Transport::reset();
        Transport::hooks().showWaitWindow = [](WaitWindow) {};
        Transport::hooks().showAccountWindow = [] {};
        Transport::settings().descriptionFolder = folder();
        Transport::settings().applicationKey = kApplicationKey;
        Transport::setAccountPassword(kPassword);
        doubles.ports() = {0, 0, 0};
        doubles.answerAsCustoms();
        doubles.start();
        doubles.writeDescriptions(folder());
        g.IPServer = doubles.customsHost().hostAndPort();
    }
    ~WireSandbox() { Transport::reset(); }

    qint32 insert(const QString &table, const QString &key, const QVariantMap &row)
    {
        const QStringList marks(row.size(), QStringLiteral("?"));
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(table, row.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
             row.values());
        return scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table)).toInt();
    }

    /// Apostrophes, ampersands and TCVN3 in the values that travel, an attached file.
    qint32 fullDeclaration()
    {
        const QDateTime march5(QDate(2009, 3, 5), QTime(14, 30));
        const qint32 id = insert(QStringLiteral("DTOKHAIMD"), QStringLiteral("_DToKhaiMDID"),
                                 {{QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                  {QStringLiteral("MA_LH"), QStringLiteral("NSX01")},
                                  {QStringLiteral("MA_HQ"), QStringLiteral("C34C")},
                                  {QStringLiteral("MA_DVKT"), QStringLiteral("KT'1")},
                                  {QStringLiteral("DV_DT"), QStringLiteral("O'Brien & \"Sons\" <HK>")},
                                  {QStringLiteral("SO_HD"), QStringLiteral("HD/01")},
                                  {QStringLiteral("NGAY_HD"), march5},
                                  {QStringLiteral("NGAY_HDTM"), march5},
                                  {QStringLiteral("NGAYDEN"), march5},
                                  {QStringLiteral("NGAY_VANDON"), march5},
                                  {QStringLiteral("MA_NT"), QStringLiteral("USD")},
                                  {QStringLiteral("TYGIA_VND"), 16985.5},
                                  {QStringLiteral("TENCH"), QStringLiteral(" Ch\u00f1 h\u00b5ng ")},
                                  {QStringLiteral("XUAT_NPL_SP"), QStringLiteral("S")},
                                  {QStringLiteral("_SoTN"), 125},
                                  {QStringLiteral("_NamTN"), 2008}});
        insert(QStringLiteral("DHANGMDDK"), QStringLiteral("DHangMDDKID"),
               {{QStringLiteral("_DToKhaiMDID"), id},
                {QStringLiteral("STTHANG"), 1},
                {QStringLiteral("MA_NPL_SP"), QStringLiteral("SP'01")},
                {QStringLiteral("MA_HANGKB"), QStringLiteral("52081100")},
                {QStringLiteral("TEN_HANG"), QStringLiteral("V\u00b6i 'A' & <B>")},
                {QStringLiteral("LUONG"), 1500.5},
                {QStringLiteral("DGIA_KB"), 0.1 + 0.2}});
        exec(QStringLiteral(
                 "INSERT INTO CTImages (LCT, CTID, CTName, fileName, Image) VALUES ('TK', ?, ?, ?, ?)"),
             {id, QStringLiteral("H\u00a7 'b\u00b6n sao'"), QStringLiteral("hd.pdf"), QByteArray("PDF")});
        return id;
    }

    /// Only what the messages require: every other value is NULL.
    qint32 sparseDeclaration()
    {
        const qint32 id = insert(QStringLiteral("DTOKHAIMD"), QStringLiteral("_DToKhaiMDID"),
                                 {{QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                  {QStringLiteral("MA_HQ"), QStringLiteral("C34C")},
                                  {QStringLiteral("DV_DT"), QStringLiteral("P")}});
        insert(QStringLiteral("DHANGMDDK"), QStringLiteral("DHangMDDKID"),
               {{QStringLiteral("_DToKhaiMDID"), id},
                {QStringLiteral("MA_NPL_SP"), QStringLiteral("N1")},
                {QStringLiteral("MA_HANGKB"), QStringLiteral("1234")},
                {QStringLiteral("TEN_HANG"), QStringLiteral("x")}});
        return id;
    }

    ServiceDoublesSetup doubles;
};

/// The call as the service received it: the operation, then each argument by name.
QString callText(const ReceivedCall &call)
{
    QString out = call.operation + QLatin1Char('\n');
    for (const auto &[name, value] : call.named) {
        out += name + QStringLiteral(": ") + value + QLatin1Char('\n');
    }
    return out;
}

const char *name(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Registration:
        return "registration";
    case MessageKind::Cancellation:
        return "cancellation";
    case MessageKind::StatusQuery:
        break;
    }
    return "status";
}

int queueFunction(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Registration:
        return 1;
    case MessageKind::Cancellation:
        return 2;
    case MessageKind::StatusQuery:
        break;
    }
    return 3;
}

} // namespace

/// The text each declaration message puts on the wire, per model and direction, as the customs
/// doubles receive it, against kept texts (tests/golden/exchange/wire; PARV_UPDATE_GOLDEN rewrites them).
/// What varies from run to run (message identifier, reference, digest, application key, today's
/// date) is replaced by a marker after it has been checked.
class WireTextTest : public QObject
{
    Q_OBJECT

private slots:
    void wireText_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<MessageKind>("messageKind");
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<ExchangeModel>("model");
        QTest::addColumn<bool>("sparse");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const bool sparse : {false, true}) {
                for (const auto messageKind :
                     {MessageKind::Registration, MessageKind::Cancellation, MessageKind::StatusQuery}) {
                    for (const auto direction : {Direction::Import, Direction::Export}) {
                        for (const auto model : {ExchangeModel::Direct, ExchangeModel::Queue}) {
                            const QString row
                                = QStringLiteral("%1:%2-%3-%4%5")
                                      .arg(kindName,
                                           model == ExchangeModel::Direct ? QStringLiteral("direct")
                                                                          : QStringLiteral("queue"),
                                           direction == Direction::Import ? QStringLiteral("import")
                                                                          : QStringLiteral("export"),
                                           QLatin1String(name(messageKind)),
                                           sparse ? QStringLiteral("-nulls") : QString());
                            QTest::newRow(qPrintable(row))
                                << kind << messageKind << direction << model << sparse;
                        }
                    }
                }
            }
        }
    }
    void wireText()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(MessageKind, messageKind);
        QFETCH(Direction, direction);
        QFETCH(ExchangeModel, model);
        QFETCH(bool, sparse);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        WireSandbox box(db);
        ScriptedDialogs dialogs;
        const qint32 id = sparse ? box.sparseDeclaration() : box.fullDeclaration();
        const QString message = buildWireMessage(messageKind, direction, model, id);
        QVERIFY(!message.isEmpty());

        const TransportReply reply
            = Transport::send(message, model, 1, queueFunction(messageKind), {}, false, false);
        QCOMPARE(reply.outcome, model == ExchangeModel::Direct ? TransportReply::Outcome::Answered
                                                               : TransportReply::Outcome::Accepted);
        QCOMPARE(dialogs.messages(), QStringList());
        const SoapServiceDouble &service = model == ExchangeModel::Direct
                                               ? static_cast<SoapServiceDouble &>(box.doubles.direct())
                                               : static_cast<SoapServiceDouble &>(box.doubles.queue());
        QCOMPARE(service.calls().size(), 1);
        QString text = callText(service.calls().first());

        // What varies, checked before it is masked.
        const QString digest = Transport::credentialDigest(kUser, kPassword);
        QCOMPARE(service.calls().first().argument(QStringLiteral("digest")), digest);
        QVERIFY(!text.contains(kPassword));
        text.replace(digest, QStringLiteral("{digest}"));
        if (model == ExchangeModel::Direct) {
            QCOMPARE(service.calls().first().argument(QStringLiteral("applicationKey")), kApplicationKey);
            text.replace(kApplicationKey, QStringLiteral("{application key}"));
        } else {
            const QueueMessage sent = box.doubles.queue().messages().first();
            QCOMPARE(sent.reference, reply.reference);
            QVERIFY(!reply.reference.isEmpty());
            static const QRegularExpression guid(
                QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
            QVERIFY2(guid.match(sent.messageId).hasMatch(), qPrintable(sent.messageId));
            QVERIFY(sent.messageId != sent.reference);
            text.replace(QStringLiteral("<messageId>%1</messageId>").arg(sent.messageId),
                         QStringLiteral("<messageId>{message id}</messageId>"));
            text.replace(QStringLiteral("<reference>%1</reference>").arg(sent.reference),
                         QStringLiteral("<reference>{reference}</reference>"));
        }
        const QDate today = QDate::currentDate();
        for (const QString &form : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd/MM/yyyy")}) {
            text.replace(today.toString(form), QStringLiteral("{today}"));
        }

        const QString golden
            = QStringLiteral("exchange/wire/%1-%2-%3%4.txt")
                  .arg(model == ExchangeModel::Direct ? QStringLiteral("direct") : QStringLiteral("queue"),
                       direction == Direction::Import ? QStringLiteral("import") : QStringLiteral("export"),
                       QLatin1String(name(messageKind)), sparse ? QStringLiteral("-nulls") : QString());
        QCOMPARE(text, GoldenFile::expected(golden, text));
        // The business message reaches customs with real apostrophes (only the queue envelope's
        // own names keep the placeholder, as customs reads them).
        const QString business
            = model == ExchangeModel::Direct
                  ? text
                  : text.section(QStringLiteral("<Content>"), 1).section(QStringLiteral("</Content>"), 0, 0);
        QVERIFY(business.contains(QStringLiteral("TEN_DV=\"Cty A &amp; B 'X' &lt;\u0111\u00e1&gt;\"")));
        QVERIFY(!business.contains(QStringLiteral("morvane123456789")));
    }
};

PARV_TEST(WireTextTest)
#include "tst_wire.moc"
