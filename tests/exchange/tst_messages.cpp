#include "GoldenFile.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/XMLMsgPro.h"
#include "common/core/GlobalState.h"
#include "common/frmShowError.h"
#include "exchange/BusinessFrame.h"
#include "exchange/DeclarationMessage.h"
#include "exchange/MessageNumbers.h"
#include "platform/core/Error.h"
#include "platform/settings/Registry.h"

#include <QDomDocument>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>
#include <limits>
#include <optional>

Q_DECLARE_METATYPE(ExchangeModel)
Q_DECLARE_METATYPE(BusinessKind)
Q_DECLARE_METATYPE(DeclarationDirection)
Q_DECLARE_METATYPE(DeclarationMessageKind)

namespace {

// Enterprise "  Cty A & B 'X'  " (TCVN3, blanks around) at office C34C.
const QString enterpriseName = QStringLiteral("  Cty A & B 'X' \u00ae\u00b8  ");

/// DN1 logged on at C34C, with a declaration that fills every column the messages read and one
/// that holds only what they require.
class MessageFixture : public Sandbox
{
public:
    explicit MessageFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        GlobalState &g = Global::state();
        g.Key_MADNCurr = QStringLiteral("DN1");
        g.Key_TenDNCurr = enterpriseName;
        g.MaHQ = QStringLiteral("C34C");
        g.TenHQ = QStringLiteral("Chi c\u00f4c H\u00b6i quan <KCN>");
    }

    /// Inserts a row of the given columns; the table's highest key afterwards.
    qint32 insert(const QString &table, const QString &key, const QVariantMap &row)
    {
        QStringList marks(row.size(), QStringLiteral("?"));
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(table, row.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
             row.values());
        return scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table)).toInt();
    }

    qint32 fullDeclaration()
    {
        const QDateTime march5(QDate(2009, 3, 5), QTime(14, 30));
        const qint32 id = insert(QStringLiteral("DTOKHAIMD"), QStringLiteral("_DToKhaiMDID"),
                                 {{QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                  {QStringLiteral("MA_LH"), QStringLiteral("NSX01")},
                                  {QStringLiteral("MA_HQ"), QStringLiteral(" C34C  ")},
                                  {QStringLiteral("MA_DVUT"), QStringLiteral(" UT1 ")},
                                  {QStringLiteral("MA_DVKT"), QStringLiteral("KT'1")},
                                  {QStringLiteral("_DV_DT_L2"), QStringLiteral(" P&1 ")},
                                  {QStringLiteral("DV_DT"), QStringLiteral("Partner \"Ltd\" <Co> 'HK'")},
                                  {QStringLiteral("SO_GP"), QStringLiteral("GP-1")},
                                  {QStringLiteral("NGAY_GP"), march5},
                                  {QStringLiteral("NGAY_HHGP"), QDateTime(QDate(2010, 12, 31), QTime())},
                                  {QStringLiteral("SO_HD"), QStringLiteral("HD/01")},
                                  {QStringLiteral("NGAY_HD"), march5},
                                  {QStringLiteral("NGAY_HHHD"), march5},
                                  {QStringLiteral("SO_HDTM"), QStringLiteral("INV 7")},
                                  {QStringLiteral("NGAY_HDTM"), march5},
                                  {QStringLiteral("MA_PTVT"), QStringLiteral(" T'1&2<3> ")},
                                  {QStringLiteral("TEN_PTVT"), QStringLiteral("T\u00b5u")},
                                  {QStringLiteral("NGAYDEN"), march5},
                                  {QStringLiteral("VAN_DON"), QStringLiteral("BL1")},
                                  {QStringLiteral("NGAY_VANDON"), march5},
                                  {QStringLiteral("NUOC_XK"), QStringLiteral("JP")},
                                  {QStringLiteral("NUOC_NK"), QStringLiteral("US")},
                                  {QStringLiteral("CANGNN"), QStringLiteral("Osaka")},
                                  {QStringLiteral("MA_CK"), QStringLiteral("C02")},
                                  {QStringLiteral("MA_GH"), QStringLiteral("CIF")},
                                  {QStringLiteral("MA_NT"), QStringLiteral("USD")},
                                  {QStringLiteral("TYGIA_VND"), 16985.5},
                                  {QStringLiteral("MA_PTTT"), QStringLiteral("TTR")},
                                  {QStringLiteral("SO_PLTK"), 2},
                                  {QStringLiteral("GIAYTO"), QStringLiteral("C/O & packing")},
                                  {QStringLiteral("SO_CONTAINER"), 3},
                                  {QStringLiteral("SO_CONTAINER40"), 1},
                                  {QStringLiteral("SO_KIEN"), 120},
                                  {QStringLiteral("TR_LUONG"), 1250.75},
                                  {QStringLiteral("PHI_BH"), 12.5},
                                  {QStringLiteral("PHI_VC"), 100.0},
                                  {QStringLiteral("PHI_KHAC"), 25.0},
                                  {QStringLiteral("LEPHI_HQ"), 20000.0},
                                  {QStringLiteral("TENCH"), QStringLiteral("  Ch\u00f1 h\u00b5ng  ")},
                                  {QStringLiteral("XUAT_NPL_SP"), QStringLiteral("S")},
                                  {QStringLiteral("MA_MID"), QStringLiteral("MID&1")},
                                  {QStringLiteral("_SoTN"), 125},
                                  {QStringLiteral("_NamTN"), 2008},
                                  {QStringLiteral("_CT_HDTM_BC"), QStringLiteral("1")},
                                  {QStringLiteral("_CT_HDTM_BS"), QStringLiteral("2")},
                                  {QStringLiteral("_CT_HDonTM_BC"), QStringLiteral(" 1 ")},
                                  {QStringLiteral("_CT_BK_BS"), QStringLiteral("3")},
                                  {QStringLiteral("_CT_VD_BC"), QStringLiteral("1")},
                                  {QStringLiteral("_CT_Them1_Ten"), QStringLiteral("not sent")},
                                  {QStringLiteral("_CT_Them1_BC"), QStringLiteral("9")}});
        // Inserted out of their numbers: the lines go in the order of their keys.
        line(id, {{QStringLiteral("STTHANG"), 2},
                  {QStringLiteral("MA_NPL_SP"), QStringLiteral(" SP'01 ")},
                  {QStringLiteral("MA_HANGKB"), QStringLiteral(" 52081100 ")},
                  {QStringLiteral("TEN_HANG"), QStringLiteral("V\u00b6i & ch\u00ec <A>")},
                  {QStringLiteral("NUOC_XX"), QStringLiteral("JP ")},
                  {QStringLiteral("LUONG"), 1500.5},
                  {QStringLiteral("MA_DVT"), QStringLiteral("M")},
                  {QStringLiteral("DGIA_KB"), 0.1 + 0.2},
                  {QStringLiteral("TRIGIA_KB"), 450.15},
                  {QStringLiteral("DGIA_TT"), 5095.65},
                  {QStringLiteral("TGKB_VND"), 7646023.825},
                  {QStringLiteral("TS_XNK"), 12.0},
                  {QStringLiteral("TS_TTDB"), 0.0},
                  {QStringLiteral("TS_VAT"), 10.0},
                  {QStringLiteral("TYLE_THUKHAC"), 0.5},
                  {QStringLiteral("THUE_XNK"), 917522.859},
                  {QStringLiteral("THUE_TTDB"), 0.0},
                  {QStringLiteral("THUE_VAT"), 856354.6684},
                  {QStringLiteral("TRIGIA_THUKHAC"), 38230.119125},
                  {QStringLiteral("MA_HTS"), QStringLiteral("5208.11")},
                  {QStringLiteral("MA_DVT_HTS"), QStringLiteral("KG")},
                  {QStringLiteral("LUONG_HTS"), 12345678901.25},
                  {QStringLiteral("DGIA_KB_HTS"), 0.000125}});
        line(id, {{QStringLiteral("STTHANG"), 1},
                  {QStringLiteral("MA_NPL_SP"), QStringLiteral("SP02")},
                  {QStringLiteral("MA_HANGKB"), QStringLiteral("52081200")},
                  {QStringLiteral("TEN_HANG"), QStringLiteral("Ch\u00ec")},
                  {QStringLiteral("LUONG"), 2.0},
                  {QStringLiteral("DGIA_KB"), 1e15}});
        attach(id);
        return id;
    }

    qint32 sparseDeclaration()
    {
        const qint32 id = insert(QStringLiteral("DTOKHAIMD"), QStringLiteral("_DToKhaiMDID"),
                                 {{QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                  {QStringLiteral("MA_HQ"), QStringLiteral("C34C")},
                                  {QStringLiteral("DV_DT"), QStringLiteral("P")}});
        line(id, {{QStringLiteral("MA_NPL_SP"), QStringLiteral("N1")},
                  {QStringLiteral("MA_HANGKB"), QStringLiteral("1234")},
                  {QStringLiteral("TEN_HANG"), QStringLiteral("x")}});
        return id;
    }

    void line(qint32 declaration, QVariantMap values)
    {
        values.insert(QStringLiteral("_DToKhaiMDID"), declaration);
        insert(QStringLiteral("DHANGMDDK"), QStringLiteral("DHangMDDKID"), values);
    }

    void attach(qint32 declaration)
    {
        exec(QStringLiteral(
                 "INSERT INTO CTImages (LCT, CTID, CTName, fileName, Image) VALUES ('TK', ?, ?, ?, ?)"),
             {declaration, QStringLiteral("H\u00a7 & 'b\u00b6n sao'"), QStringLiteral("hd.pdf"),
              QByteArray("PDF")});
    }
};

// Rows of a case table crossed with both databases.
template<class AddRow>
void crossKinds(AddRow addRow)
{
    QTest::addColumn<DatabaseKind>("kind");
    for (const auto &[kindName, kind] : TestDatabase::kinds()) {
        addRow(kindName, kind);
    }
}

/// Answers the error window and keeps what it was told.
void expectError(ScriptedDialogs &dialogs, QString &description)
{
    dialogs.expectModal(
        [&description](QWidget *window) {
            if (auto *form = qobject_cast<frmShowError *>(window)) {
                description = form->ErrorDescription;
                form->cmdDong()->click();
            }
            return 0;
        },
        QStringLiteral("frmShowError"));
}

QString parseError(const QString &text)
{
    return wellFormednessError(text);
}

/// Attribute count of the first element of that name; -1 when there is none.
int attributeCount(const QString &text, const QString &element)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element) {
            return int(reader.attributes().size());
        }
    }
    return -1;
}

/// The value of an attribute of the last element of that name.
QString lastAttribute(const QString &text, const QString &element, const QString &attribute)
{
    QXmlStreamReader reader(text);
    QString value;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element) {
            value = reader.attributes().value(attribute).toString();
        }
    }
    return value;
}

const char *kindName(DeclarationMessageKind kind)
{
    switch (kind) {
    case DeclarationMessageKind::Registration:
        return "registration";
    case DeclarationMessageKind::Cancellation:
        return "cancellation";
    case DeclarationMessageKind::StatusQuery:
        break;
    }
    return "status";
}

} // namespace

/// The business message frame and the declaration messages, checked against kept texts.
class MessagesTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_sandbox.emplace(); }
    void cleanup() { m_sandbox.reset(); }

    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("expected");
        const QString dot = QStringLiteral(".");
        QTest::newRow("zero") << 0.0 << dot << QStringLiteral("0");
        QTest::newRow("minus zero") << -0.0 << dot << QStringLiteral("0");
        QTest::newRow("integer") << 125.0 << dot << QStringLiteral("125");
        QTest::newRow("no grouping") << 1234567.891 << dot << QStringLiteral("1234567.891");
        QTest::newRow("binary noise") << 0.1 + 0.2 << dot << QStringLiteral("0.3");
        QTest::newRow("negative") << -2.5 << dot << QStringLiteral("-2.5");
        QTest::newRow("15 significant digits")
            << 123456789012.345678 << dot << QStringLiteral("123456789012.346");
        QTest::newRow("large amount") << 999999999999999.0 << dot << QStringLiteral("999999999999999");
        QTest::newRow("small rate") << 0.000125 << dot << QStringLiteral("0.000125");
        QTest::newRow("tiny but plain") << 1.5e-10 << dot << QStringLiteral("0.00000000015");
        QTest::newRow("beyond amounts") << 1e15 << dot << QStringLiteral("1E+15");
        QTest::newRow("beyond amounts, mantissa") << -2.5e20 << dot << QStringLiteral("-2.5E+20");
        QTest::newRow("below amounts") << 1.5e-16 << dot << QStringLiteral("1.5E-16");
        QTest::newRow("comma setting") << 1234.5 << QStringLiteral(",") << QStringLiteral("1234,5");
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, point);
        QFETCH(QString, expected);
        QCOMPARE(formatMessageNumber(value, point.at(0)), expected);
    }

    void numbersThatAreNone_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    }
    void numbersThatAreNone()
    {
        QFETCH(double, value);
        QVERIFY_THROWS_EXCEPTION(Error, formatMessageNumber(value, QLatin1Char('.')));
    }

    void decimalPointIsASetting()
    {
        QCOMPARE(messageDecimalPoint(), QLatin1Char('.'));
        QVERIFY(Registry::write(Registry::Hive::LocalMachine, QStringLiteral("PARV_SX"),
                                QStringLiteral("UserInfo"), QStringLiteral("KDTDecimalPoint"),
                                QStringLiteral(",")));
        QCOMPARE(messageDecimalPoint(), QLatin1Char(','));
        QCOMPARE(formatMessageNumber(0.5), QStringLiteral("0,5"));
    }

    void storedValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("null") << QVariant(QMetaType::fromType<QString>()) << QString();
        QTest::newRow("null number") << QVariant(QMetaType::fromType<double>()) << QString();
        QTest::newRow("blanks kept") << QVariant(QStringLiteral("  A1 ")) << QStringLiteral("  A1 ");
        QTest::newRow("only & < and apostrophe escaped")
            << QVariant(QStringLiteral("A&B<C>\"D'")) << QStringLiteral("A&amp;B&lt;C>\"D&apos;");
        QTest::newRow("TCVN3 not converted")
            << QVariant(QStringLiteral("T\u00b5u")) << QStringLiteral("T\u00b5u");
        QTest::newRow("integer") << QVariant(qint64(2008)) << QStringLiteral("2008");
        QTest::newRow("double") << QVariant(16985.5) << QStringLiteral("16985.5");
        QTest::newRow("date and time")
            << QVariant(QDateTime(QDate(2009, 3, 5), QTime(23, 59))) << QStringLiteral("2009-03-05");
    }
    void storedValues()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(storedMessageValue(value, QLatin1Char('.')), expected);
    }

    void kindTable()
    {
        // One row per kind, in the enumeration's order; the two status queries share a code.
        const QList<BusinessKindInfo> &kinds = businessKinds();
        QCOMPARE(kinds.size(), int(BusinessKind::PasswordChange) + 1);
        for (int i = 0; i < kinds.size(); ++i) {
            QCOMPARE(int(kinds.at(i).kind), i);
        }
        QCOMPARE(businessKindInfo(BusinessKind::ImportStatusQuery).request,
                 businessKindInfo(BusinessKind::ExportStatusQuery).request);
        QCOMPARE(businessKindInfo(BusinessKind::Schedule09Cancellation).schema,
                 QStringLiteral("SXXK_BK09_HUY.xsd"));
        QCOMPARE(businessKindInfo(BusinessKind::Schedule03Registration).request,
                 QStringLiteral("DANG_KY_TL_NPL_CHUA_TL"));

        // Every kind in both models: the declaration where the table says, its own code and
        // schema, a well-formed frame; the password change never in the queue's frame.
        const FrameParties parties{QStringLiteral("DN1"), QStringLiteral("A"), QStringLiteral("C34C"),
                                   QStringLiteral("B")};
        for (const BusinessKindInfo &info : kinds) {
            for (const ExchangeModel model : {ExchangeModel::Direct, ExchangeModel::Queue}) {
                const QString what = info.schema
                                     + (model == ExchangeModel::Queue ? QStringLiteral(" queue")
                                                                      : QStringLiteral(" direct"));
                if (model == ExchangeModel::Queue && info.queueRoot == QueueRoot::NotFramed) {
                    QVERIFY_THROWS_EXCEPTION(Error, BusinessFrameStart(info.kind, model, parties));
                    continue;
                }
                const QString text = BusinessFrameStart(info.kind, model, parties, FrameNames::Encoded,
                                                        QStringLiteral("DM"));
                QVERIFY2(text.startsWith(xmlDeclarationText())
                             == (model == ExchangeModel::Direct && info.declarationInDirect),
                         qPrintable(what));
                QVERIFY2(text.contains(QStringLiteral("YEU_CAU='")
                                       + (info.request.isEmpty() ? QStringLiteral("LAY_TT_DM") : info.request)
                                       + QStringLiteral("'>")),
                         qPrintable(what));
                const bool shortRoot = model == ExchangeModel::Queue && info.queueRoot == QueueRoot::Short;
                QVERIFY2(text.contains(QStringLiteral("xsi:noNamespaceSchemaLocation='") + info.schema)
                             != shortRoot,
                         qPrintable(what));
                QCOMPARE(parseError(text + QStringLiteral("<DU_LIEU/>") + BusinessFrameEnd()), QString());
            }
        }
    }

    void frameStart_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<ExchangeModel>("model");
        QTest::addColumn<QString>("listKind");
        QTest::addColumn<QString>("start");
        const QString schema
            = QStringLiteral("<Root xmlns:sql='urn:schemas-microsoft-com:mapping-schema' "
                             "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                             "xsi:noNamespaceSchemaLocation='%1' type='SXXK'>"
                             "<SXXK PHIEN_BAN_CHINH='1.165' PHIEN_BAN_PHU='00' YEU_CAU='%2'>");
        const QString decl = QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>");
        const auto row = [&](const char *name, BusinessKind kind, ExchangeModel model, const QString &start,
                             const QString &listKind = {}) {
            QTest::newRow(name) << kind << model << listKind << start;
        };
        using K = BusinessKind;
        using M = ExchangeModel;
        row("import registration, direct", K::ImportRegistration, M::Direct,
            decl + schema.arg(QStringLiteral("SXXK_TKN_DK.xsd"), QStringLiteral("DANG_KY_TKN")));
        row("import registration, queue: short root", K::ImportRegistration, M::Queue,
            QStringLiteral(
                "<Root type='SXXK'><SXXK PHIEN_BAN_CHINH='1.165' PHIEN_BAN_PHU='00' YEU_CAU='DANG_KY_TKN'>"));
        row("export registration, queue", K::ExportRegistration, M::Queue,
            schema.arg(QStringLiteral("SXXK_TKX_DK.xsd"), QStringLiteral("DANG_KY_TKX")));
        row("import status, direct", K::ImportStatusQuery, M::Direct,
            decl + schema.arg(QStringLiteral("SXXK_TKN_XNKB.xsd"), QStringLiteral("LAY_TT_TK")));
        row("export status, direct: no declaration", K::ExportStatusQuery, M::Direct,
            schema.arg(QStringLiteral("SXXK_TKX_XNKB.xsd"), QStringLiteral("LAY_TT_TK")));
        row("import cancellation, queue", K::ImportCancellation, M::Queue,
            schema.arg(QStringLiteral("SXXK_TKN_HUY.xsd"), QStringLiteral("HUY_TKN")));
        row("batch list status names the list", K::BatchListStatusQuery, M::Direct,
            schema.arg(QStringLiteral("SXXK_NSD_XNKB.xsd"), QStringLiteral("LAY_TT_SP")),
            QStringLiteral("SP"));
        row("schedule 5 registration", K::Schedule05Registration, M::Queue,
            schema.arg(QStringLiteral("SXXK_TL_NPL_TX_DK.xsd"), QStringLiteral("DANG_KY_TL_NPL_TX")));
        row("dossier cancellation, direct", K::DossierCancellation, M::Direct,
            decl + schema.arg(QStringLiteral("SXXK_HOSO_HUY.xsd"), QStringLiteral("HUY_TL_HO_SO")));
        row("password change, direct", K::PasswordChange, M::Direct,
            decl + schema.arg(QStringLiteral("SXXK_CHPW.xsd"), QStringLiteral("DOI_MAT_KHAU")));
    }
    void frameStart()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(ExchangeModel, model);
        QFETCH(QString, listKind);
        QFETCH(QString, start);
        const FrameParties parties{QStringLiteral("DN1"), QStringLiteral("A"), QStringLiteral("C34C"),
                                   QStringLiteral("B")};
        const QString text = BusinessFrameStart(kind, model, parties, FrameNames::Encoded, listKind);
        QCOMPARE(text, start
                           + QStringLiteral("<THONG_TIN><DON_VI_GUI MA_DV='DN1' TEN_DV='A'/>"
                                            "<HQ_NHAN MA_HQ='C34C' TEN_HQ='B'/></THONG_TIN>"));
        const QString whole = text + QStringLiteral("<DU_LIEU/>") + BusinessFrameEnd();
        QCOMPARE(parseError(whole), QString());
    }

    void frameRefusals_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<ExchangeModel>("model");
        QTest::addColumn<QString>("listKind");
        QTest::newRow("password change in the queue")
            << BusinessKind::PasswordChange << ExchangeModel::Queue << QString();
        QTest::newRow("batch status without a list")
            << BusinessKind::BatchListStatusQuery << ExchangeModel::Queue << QString();
        QTest::newRow("batch status of an unknown list")
            << BusinessKind::BatchListStatusQuery << ExchangeModel::Direct << QStringLiteral("X'");
    }
    void frameRefusals()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(ExchangeModel, model);
        QFETCH(QString, listKind);
        QVERIFY_THROWS_EXCEPTION(
            Error, BusinessFrameStart(kind, model, FrameParties{}, FrameNames::Encoded, listKind));
    }

    void frameNames_data()
    {
        QTest::addColumn<int>("names");
        QTest::addColumn<QString>("parties");
        QTest::newRow("encoded: trimmed, escaped, placeholder, Unicode")
            << int(FrameNames::Encoded)
            << QStringLiteral("<THONG_TIN><DON_VI_GUI MA_DV=' D&amp;N&apos;1' TEN_DV='Cty A &amp; B ")
                   + apostrophePlaceholder() + QStringLiteral("X") + apostrophePlaceholder()
                   + QStringLiteral(" \u0111\u00e1'/><HQ_NHAN MA_HQ='' TEN_HQ=''/></THONG_TIN>");
        QTest::newRow("as stored: untrimmed, unconverted, three escapes")
            << int(FrameNames::AsStored)
            << QStringLiteral(
                   "<THONG_TIN><DON_VI_GUI MA_DV=' D&amp;N&apos;1' TEN_DV='  Cty A &amp; B &apos;X&apos; "
                   "\u00ae\u00b8  '/><HQ_NHAN MA_HQ='' TEN_HQ=''/></THONG_TIN>");
    }
    void frameNames()
    {
        QFETCH(int, names);
        QFETCH(QString, parties);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        MessageFixture fx(db);
        Global::state().Key_MADNCurr = QStringLiteral(" D&N'1");
        // An empty office still gives the receiver block, with empty attributes.
        Global::state().MaHQ.clear();
        Global::state().TenHQ.clear();
        const QString text = BusinessFrameStart(BusinessKind::Schedule01Registration, ExchangeModel::Queue,
                                                FrameNames(names));
        QVERIFY(text.endsWith(parties));
        QCOMPARE(parseError(text + QStringLiteral("<DU_LIEU/>") + BusinessFrameEnd()), QString());
    }

    void builders_data()
    {
        QTest::addColumn<DeclarationMessageKind>("messageKind");
        QTest::addColumn<DeclarationDirection>("direction");
        QTest::addColumn<ExchangeModel>("model");
        QTest::addColumn<bool>("sparse");
        crossKinds([](const QString &k, DatabaseKind kind) {
            for (const bool sparse : {false, true}) {
                for (const auto messageKind :
                     {DeclarationMessageKind::Registration, DeclarationMessageKind::Cancellation,
                      DeclarationMessageKind::StatusQuery}) {
                    for (const auto direction :
                         {DeclarationDirection::Import, DeclarationDirection::Export}) {
                        for (const auto model : {ExchangeModel::Direct, ExchangeModel::Queue}) {
                            const QString name
                                = QStringLiteral("%1:%2-%3-%4-%5")
                                      .arg(k, QLatin1String(kindName(messageKind)),
                                           direction == DeclarationDirection::Import
                                               ? QStringLiteral("import")
                                               : QStringLiteral("export"),
                                           model == ExchangeModel::Direct ? QStringLiteral("direct")
                                                                          : QStringLiteral("queue"),
                                           sparse ? QStringLiteral("nulls") : QStringLiteral("apostrophes"));
                            QTest::newRow(qPrintable(name))
                                << messageKind << direction << model << sparse << kind;
                        }
                    }
                }
            }
        });
    }
    void builders()
    {
        QFETCH(DeclarationMessageKind, messageKind);
        QFETCH(DeclarationDirection, direction);
        QFETCH(ExchangeModel, model);
        QFETCH(bool, sparse);
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        MessageFixture fx(db);
        ScriptedDialogs dialogs;
        const qint32 id = sparse ? fx.sparseDeclaration() : fx.fullDeclaration();
        QString query;
        const QString text = BuildDeclarationMessage(messageKind, direction, model, id, &query);
        QVERIFY(!text.isEmpty());
        QCOMPARE(parseError(text), QString());
        QVERIFY(!query.isEmpty());
        QCOMPARE(dialogs.messages(), QStringList());

        const QString builder = declarationBuilderName(messageKind, direction, model);
        const QString golden = QStringLiteral("exchange/messages/") + builder
                               + (sparse ? QStringLiteral("-nulls.xml") : QStringLiteral(".xml"));
        QCOMPARE(text, GoldenFile::expected(golden, text));
    }

    void apostrophesComeBackOnTheWire()
    {
        // What the transport does with a built text (parse, serialise, put the apostrophes
        // back): both escapes of an apostrophe end as the apostrophe itself.
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        MessageFixture fx(db);
        ScriptedDialogs dialogs;
        const QString text
            = BuildDeclarationMessage(DeclarationMessageKind::Registration, DeclarationDirection::Import,
                                      ExchangeModel::Queue, fx.fullDeclaration());
        QDomDocument document;
        QVERIFY(document.setContent(text));
        const QString wire = document.toString(-1).replace(apostrophePlaceholder(), QStringLiteral("'"));
        QVERIFY2(wire.contains(QStringLiteral("TEN_DV=\"Cty A &amp; B 'X' \u0111\u00e1\"")),
                 qPrintable(wire));
        QVERIFY2(wire.contains(QStringLiteral("MA_DVKT=\"KT'1\"")), qPrintable(wire));
        QVERIFY2(wire.contains(QStringLiteral("MA_PTVT=\" T'1&amp;2&lt;3> \"")), qPrintable(wire));
        QVERIFY(!wire.contains(apostrophePlaceholder()));
    }

    void attributeCounts_data()
    {
        QTest::addColumn<DeclarationDirection>("direction");
        QTest::addColumn<ExchangeModel>("model");
        QTest::addColumn<int>("header");
        QTest::addColumn<int>("line");
        QTest::newRow("import direct") << DeclarationDirection::Import << ExchangeModel::Direct << 36 << 19;
        QTest::newRow("import queue") << DeclarationDirection::Import << ExchangeModel::Queue << 37 << 19;
        QTest::newRow("export direct") << DeclarationDirection::Export << ExchangeModel::Direct << 36 << 18;
        QTest::newRow("export queue") << DeclarationDirection::Export << ExchangeModel::Queue << 38 << 22;
    }
    void attributeCounts()
    {
        QFETCH(DeclarationDirection, direction);
        QFETCH(ExchangeModel, model);
        QFETCH(int, header);
        QFETCH(int, line);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        MessageFixture fx(db);
        ScriptedDialogs dialogs;
        const QString text = BuildDeclarationMessage(DeclarationMessageKind::Registration, direction, model,
                                                     fx.fullDeclaration());
        QCOMPARE(attributeCount(text, QStringLiteral("TO_KHAI")), header);
        QCOMPARE(attributeCount(text, QStringLiteral("HANG.ITEM")), line);
    }

    void refusals_data()
    {
        QTest::addColumn<DeclarationMessageKind>("messageKind");
        QTest::addColumn<DeclarationDirection>("direction");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("why");
        const QVariant null(QMetaType::fromType<QString>());
        const QString missing = QStringLiteral("Kh\u00abng t\u00d7m th\u00cay t\u00ea khai");
        const QString required = QStringLiteral("Thi\u00d5u gi\u00b8 tr\u00de b\u00bet bu\u00e9c: ");
        crossKinds([&](const QString &k, DatabaseKind kind) {
            const auto row
                = [&](const char *name, DeclarationMessageKind m, DeclarationDirection d, const char *table,
                      const char *column, const QVariant &value, const QString &why) {
                      QTest::newRow(qPrintable(k + QLatin1Char(':') + QLatin1String(name)))
                          << m << d << QString::fromLatin1(table) << QString::fromLatin1(column) << value
                          << why << kind;
                  };
            using M = DeclarationMessageKind;
            using D = DeclarationDirection;
            row("no such declaration", M::Registration, D::Import, "", "", {}, missing);
            row("no such declaration to cancel", M::Cancellation, D::Export, "", "", {}, missing);
            row("another enterprise's declaration", M::StatusQuery, D::Import, "DTOKHAIMD", "MA_DV",
                QStringLiteral("DN2"), missing);
            row("another enterprise's registration", M::Registration, D::Export, "DTOKHAIMD", "MA_DV",
                QStringLiteral("DN2"), missing);
            row("null office, import", M::Registration, D::Import, "DTOKHAIMD", "MA_HQ", null,
                required + QStringLiteral("MA_HQ"));
            row("null office, export", M::Registration, D::Export, "DTOKHAIMD", "MA_HQ", null,
                required + QStringLiteral("MA_HQ"));
            row("null exporter name, import", M::Registration, D::Import, "DTOKHAIMD", "DV_DT", null,
                required + QStringLiteral("DV_DT"));
            row("null goods code", M::Registration, D::Export, "DHANGMDDK", "MA_NPL_SP", null,
                required + QStringLiteral("MA_NPL_SP"));
            row("null goods name", M::Registration, D::Import, "DHANGMDDK", "TEN_HANG", null,
                required + QStringLiteral("TEN_HANG"));
            row("null HS code, import", M::Registration, D::Import, "DHANGMDDK", "MA_HANGKB", null,
                required + QStringLiteral("MA_HANGKB"));
            row("a control character is no XML", M::Registration, D::Import, "DTOKHAIMD", "MA_PTVT",
                QStringLiteral("T\u0001"), QStringLiteral("XML"));
        });
    }
    void refusals()
    {
        QFETCH(DeclarationMessageKind, messageKind);
        QFETCH(DeclarationDirection, direction);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, why);
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        MessageFixture fx(db);
        qint32 id = fx.fullDeclaration();
        const QString update
            = QStringLiteral("UPDATE %1 SET %2 = ? WHERE _DToKhaiMDID = ?").arg(table, column);
        if (table.isEmpty()) {
            id += 1000;
        } else if (value.toString().contains(QChar(1))) {
            // Stored before texts lost their control characters on the way in: past the data layer.
            QSqlQuery raw(db.connection().database());
            QVERIFY(raw.prepare(update));
            raw.addBindValue(value);
            raw.addBindValue(id);
            QVERIFY2(raw.exec(), qPrintable(raw.lastError().text()));
        } else {
            QVERIFY(fx.exec(update, {value, id}));
        }
        ScriptedDialogs dialogs;
        QString description;
        expectError(dialogs, description);
        QCOMPARE(BuildDeclarationMessage(messageKind, direction, ExchangeModel::Queue, id), QString());
        QVERIFY2(
            description.contains(declarationBuilderLocation(messageKind, direction, ExchangeModel::Queue)),
            qPrintable(description));
        QVERIFY2(description.contains(why), qPrintable(description));
        QCOMPARE(dialogs.pending(), 0);
    }

    void nullsThatAreNoRefusal_data()
    {
        QTest::addColumn<QString>("column");
        QTest::newRow("export partner name") << QStringLiteral("DV_DT");
        QTest::newRow("export HS code") << QStringLiteral("MA_HANGKB");
    }
    void nullsThatAreNoRefusal()
    {
        QFETCH(QString, column);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        MessageFixture fx(db);
        const qint32 id = fx.fullDeclaration();
        const QString table
            = column == QLatin1String("DV_DT") ? QStringLiteral("DTOKHAIMD") : QStringLiteral("DHANGMDDK");
        QVERIFY(fx.exec(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE _DToKhaiMDID = ?").arg(table, column),
                        {id}));
        ScriptedDialogs dialogs;
        const QString text = BuildDeclarationMessage(DeclarationMessageKind::Registration,
                                                     DeclarationDirection::Export, ExchangeModel::Queue, id);
        QVERIFY(!text.isEmpty());
        QVERIFY(text.contains(column == QLatin1String("DV_DT") ? QStringLiteral(" TEN_DV_NK=''")
                                                               : QStringLiteral(" MA_HS=''")));
    }

    void linesPastAShortCounter_data() { TestDatabase::addKindRows(); }
    void linesPastAShortCounter()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        MessageFixture fx(db);
        const qint32 id = fx.sparseDeclaration();
        // 32,768 lines: one more than a 16-bit line counter holds.
        QVERIFY(fx.exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 32768) "
                           "INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_NPL_SP, MA_HANGKB, TEN_HANG) "
                           "SELECT ?, 'N1', '1234', 'x' FROM n"),
            {id}));
        ScriptedDialogs dialogs;
        const QString text = BuildDeclarationMessage(DeclarationMessageKind::Registration,
                                                     DeclarationDirection::Import, ExchangeModel::Queue, id);
        QCOMPARE(lastAttribute(text, QStringLiteral("HANG.ITEM"), QStringLiteral("STT_HANG")),
                 QStringLiteral("32768"));
    }

private:
    std::optional<Sandbox> m_sandbox;
};

PARV_TEST(MessagesTest)

#include "tst_messages.moc"
