#include "../tst_settlementfixture.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "exchange/BusinessFrame.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Registry.h"
#include "settlement/exchange/SettlementMessages.h"

#include <QDate>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QXmlStreamReader>

namespace {

namespace M = SettlementMessages;

QVariant none()
{
    return QVariant(QMetaType::fromType<QString>());
}
QVariant noNumber()
{
    return QVariant(QMetaType::fromType<double>());
}
QVariant noDate()
{
    return QVariant(QMetaType::fromType<QDate>());
}

/// A dossier whose nine schedules hold the cases the payloads treat apart: two rows of one
/// declaration, one number and year at two offices, values without value, quantities 2.5 and
/// 3, blanks around a code and a price, "&" and an apostrophe in codes and in the enterprise's
/// name. Rows go in out of key order, so the order of the elements is the keys'.
class MessagesFixture : public SettlementSandbox
{
public:
    explicit MessagesFixture(TestDatabase &db)
        : SettlementSandbox(db)
    {
        Global::state().Key_TenDNCurr = QStringLiteral("C«ng ty D'Hoa & Con");
        Global::state().TenHQ = QStringLiteral("Chi côc H¶i quan <KCN>");
        key = batch(7);
        empty = batch(8);
        dossier = {key, QStringLiteral("125"), QStringLiteral("2025")};
        ok = fill();
    }

    bool ok = false;
    qint32 key = 0;
    qint32 empty = 0;
    SettlementDossier dossier;

    /// A row of a schedule table in the dossier: the declaration (number, type, year, office),
    /// then the table's own columns.
    bool row(const char *table, const QVariantList &declaration, const QStringList &columns,
             const QVariantList &values)
    {
        QStringList names
            = {QStringLiteral("_DLanThanhLyID"), QStringLiteral("LAN_TL"), QStringLiteral("MA_DV")};
        QVariantList params = {key, 7, QString::fromLatin1(kEnterprise)};
        if (!declaration.isEmpty()) {
            names << QStringLiteral("SOTK") << QStringLiteral("MA_LH") << QStringLiteral("NAMDK")
                  << QStringLiteral("MA_HQ");
            params << declaration;
        }
        names << columns;
        params << values;
        return exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(QLatin1String(table), names.join(QStringLiteral(", ")),
                             QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                    params);
    }

private:
    bool fill()
    {
        const QString h1 = QString::fromLatin1(kOffice);
        const QString h2 = QStringLiteral("C02I");
        const QString n = QStringLiteral("NSX01");
        const QVariantList d105 = {105, n, 2024, h1};
        const QVariantList d101 = {101, n, 2024, h1};
        const QVariantList d101b = {101, n, 2024, h2};
        const QVariantList d102 = {102, n, 2024, h1};
        const QDate day(2024, 6, 2);
        const QStringList bk02 = {QStringLiteral("SOTKX"), QStringLiteral("MA_LHX"), QStringLiteral("NAMDKX"),
                                  QStringLiteral("MA_HQX"), QStringLiteral("NGAY_THX")};
        const QStringList bk03 = {QStringLiteral("MA_NPL"), QStringLiteral("LUONG")};
        const QStringList bk04 = {QStringLiteral("MA_NPL"), QStringLiteral("BB_HUY"),
                                  QStringLiteral("NGAY_HUY"), QStringLiteral("LUONG_HUY")};
        const QStringList bk05
            = {QStringLiteral("MA_NPL"),  QStringLiteral("SOTKTX"),  QStringLiteral("MA_LHTX"),
               QStringLiteral("NAMDKTX"), QStringLiteral("MA_HQTX"), QStringLiteral("LUONG_TX"),
               QStringLiteral("DGIA_KB")};
        const QStringList bk06
            = {QStringLiteral("MA_NPL"),  QStringLiteral("SOTKX"),  QStringLiteral("MA_LHX"),
               QStringLiteral("NAMDKX"),  QStringLiteral("MA_HQX"), QStringLiteral("MA_SP"),
               QStringLiteral("LUONG_SD")};
        const QStringList bk07 = {QStringLiteral("MA_NPL"), QStringLiteral("LUONG_NT")};
        const QStringList bk08
            = {QStringLiteral("MA_NPL"), QStringLiteral("SOTKX"),  QStringLiteral("MA_LHX"),
               QStringLiteral("NAMDKX"), QStringLiteral("MA_HQX"), QStringLiteral("LUONG_XGC")};
        const QStringList bk09
            = {QStringLiteral("MA_NPL"),  QStringLiteral("NGAY_NT"),  QStringLiteral("NOP_NK"),
               QStringLiteral("NOP_VAT"), QStringLiteral("NOP_TTDB"), QStringLiteral("NOP_CLGIA")};
        const QString x = QStringLiteral("XSX01");
        return row("DDSTKNFIFO", d105, {}, {}) && row("DDSTKNFIFO", d101, {}, {})
               && row("DDSTKNFIFO", d101, {}, {})
               && row("DDSTKNFIFO", d101b, {}, {})
               // BK02
               && row("DDSTKXFIFO", {}, bk02, {202, x, 2024, none(), noDate()})
               && row("DDSTKXFIFO", {}, bk02, {201, x, 2024, QStringLiteral(" C34C  "), day})
               && row("DDSTKXFIFO", {}, bk02, {201, x, 2024, h2, day.addDays(1)})
               // BK03
               && row("DNPLCHUATL", d102, bk03, {QStringLiteral("N2"), 3})
               && row("DNPLCHUATL", d101, bk03, {QStringLiteral("V&1"), 2.5})
               && row("DNPLCHUATL", d101, bk03, {QStringLiteral("V&1"), 2.5})
               && row("DNPLCHUATL", d101b, bk03, {QStringLiteral("V&1"), 3})
               && row("DNPLCHUATL", d101, bk03, {QStringLiteral("CH'I"), noNumber()})
               // BK04
               && row("DNPLXHMAN", d101, bk04,
                      {QStringLiteral("N2"), QStringLiteral("BB03"), day, noNumber()})
               && row("DNPLXHMAN", d101, bk04, {QStringLiteral("N1"), QStringLiteral("BB/01"), day, 2.5})
               && row("DNPLXHMAN", d101, bk04, {QStringLiteral("N1"), QStringLiteral("BB/01"), day, 2.5})
               // A small letter sorts after the capitals on both databases.
               && row("DNPLXHMAN", d101, bk04, {QStringLiteral("a1"), QStringLiteral("BB04"), day, 1})
               && row("DNPLXHMAN", d101b, bk04, {QStringLiteral("N1"), QStringLiteral("BB&02"), noDate(), 3})
               // BK05
               && row("DNPLTXMAN", d101, bk05,
                      {QStringLiteral("N2"), 303, x, 2024, h1, noNumber(), QStringLiteral("4")})
               && row("DNPLTXMAN", d101, bk05,
                      {QStringLiteral("N1"), 301, x, 2024, h1, 2.5, QStringLiteral(" 12.5 ")})
               && row("DNPLTXMAN", d101, bk05,
                      {QStringLiteral("N1"), 301, x, 2024, h1, 2.5, QStringLiteral(" 12.5 ")})
               && row("DNPLTXMAN", d101b, bk05, {QStringLiteral("N1"), 302, x, 2024, h2, 3, noNumber()})
               // BK06
               && row("DNPLSDMAN", d101, bk06,
                      {QStringLiteral("N1"), 203, x, 2024, h1, QStringLiteral("SP&3"), 3})
               && row("DNPLSDMAN", d101, bk06,
                      {QStringLiteral("N1"), 202, x, 2024, none(), QStringLiteral("SP2"), noNumber()})
               && row("DNPLSDMAN", d101, bk06,
                      {QStringLiteral("N1"), 201, x, 2024, h1, QStringLiteral("SP1"), 2.5})
               && row("DNPLSDMAN", d101, bk06,
                      {QStringLiteral("N1"), 201, x, 2024, h1, QStringLiteral("SP1"), 2.5})
               && row("DNPLSDMAN", d101b, bk06,
                      {QStringLiteral("N1"), 201, x, 2024, h1, QStringLiteral("SP1"), 3})
               // BK07
               && row("DNPLNTMAN", d102, bk07, {QStringLiteral("N'2"), 3})
               && row("DNPLNTMAN", d101, bk07, {QStringLiteral("N1"), 2.5})
               && row("DNPLNTMAN", d101, bk07, {QStringLiteral("N1"), 3})
               && row("DNPLNTMAN", d101b, bk07, {QStringLiteral("N1"), noNumber()})
               // BK08
               && row("DNPLXGC", d101, bk08, {QStringLiteral("N2"), 203, x, 2024, h1, noNumber()})
               && row("DNPLXGC", d101, bk08,
                      {QStringLiteral("N1"), 201, x, 2024, QStringLiteral(" C34C "), 2.5})
               && row("DNPLXGC", d101, bk08,
                      {QStringLiteral("N1"), 201, x, 2024, QStringLiteral(" C34C "), 2.5})
               && row("DNPLXGC", d101b, bk08, {QStringLiteral("N1"), 202, x, 2024, h2, 3})
               // BK09
               && row("DCHITIETNT", {101, QStringLiteral("NKD01"), 2024, h1}, bk09,
                      {QStringLiteral("N2"), day, 1234567.25, 100, noNumber(), 3})
               && row("DCHITIETNT", d101, bk09, {QStringLiteral("N1"), day, 1000.5, 3, 0, 2.5})
               && row("DCHITIETNT", d101, bk09, {QStringLiteral("N1"), day, 1000.5, 3, 0, 2.5})
               && row("DCHITIETNT", d101b, bk09,
                      {QStringLiteral("N1"), noDate(), noNumber(), noNumber(), noNumber(), noNumber()});
    }
};

QString goldenName(BusinessKind kind, ExchangeModel model)
{
    QString name = M::builderName(kind, ExchangeModel::Direct).mid(QStringLiteral("Create_SXXK_").size());
    name.replace(QStringLiteral("TL_HOSO"), QStringLiteral("HOSO"));
    return QStringLiteral("settlement/exchange/") + name.toLower()
           + (model == ExchangeModel::Direct ? QStringLiteral("_direct.xml") : QStringLiteral("_queue.xml"));
}

// The value of an attribute of the first element of that name, as a reader of the message sees it.
QString parsedAttribute(const QString &text, const QString &element, const QString &attribute)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element) {
            return reader.attributes().value(attribute).toString();
        }
    }
    return QStringLiteral("<none>");
}

} // namespace

/// The twenty settlement messages in both bodies, on both databases.
class SettlementMessagesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Each message in its two bodies, against its kept texts.
    void messages_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("message");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (int k = int(BusinessKind::Schedule01Registration);
                 k <= int(BusinessKind::DossierCancellation); ++k) {
                QTest::newRow(qPrintable(kindName + QStringLiteral(": ")
                                         + M::builderName(BusinessKind(k), ExchangeModel::Direct)))
                    << kind << k;
            }
        }
    }
    void messages()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, message);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        MessagesFixture f(db);
        QVERIFY(f.ok);
        const BusinessKind k = BusinessKind(message);
        const QString direct = M::build(k, ExchangeModel::Direct, f.dossier);
        const QString queue = M::build(k, ExchangeModel::Queue, f.dossier);
        QCOMPARE(wellFormednessError(direct), QString());
        QCOMPARE(direct, xmlDeclarationText() + queue);
        for (const auto &[model, text] :
             {std::pair{ExchangeModel::Direct, direct}, {ExchangeModel::Queue, queue}}) {
            const QString name = goldenName(k, model);
            QCOMPARE(text + QLatin1Char('\n'), GoldenFile::expected(name, text + QLatin1Char('\n')));
        }
        if (!(k >= BusinessKind::Schedule01Registration && k <= BusinessKind::Schedule09Registration)) {
            // Nothing is read of the schedules: a dossier without rows gives the same text.
            QCOMPARE(M::build(k, ExchangeModel::Queue, {f.empty, f.dossier.soHS, f.dossier.namTL}), queue);
        }
    }

    // A schedule without rows still goes out: its payload root empty.
    void emptySchedule_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("schedule");
        QTest::addColumn<QString>("root");
        const char *roots[] = {"DSTKN",   "DSTKX",        "NPL_CHUA_TL", "NPL_HUY",    "NPL_TAI_XUAT",
                               "NPL_NKD", "NPL_NOP_THUE", "NPL_XGC",     "CHI_TIET_NT"};
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (int s = 1; s <= 9; ++s) {
                QTest::newRow(qPrintable(kindName + QStringLiteral(": BK0") + QString::number(s)))
                    << kind << s << QString::fromLatin1(roots[s - 1]);
            }
        }
    }
    void emptySchedule()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, schedule);
        QFETCH(QString, root);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        MessagesFixture f(db);
        QVERIFY(f.ok);
        const QString text = M::build(M::registration(schedule), ExchangeModel::Queue,
                                      {f.empty, f.dossier.soHS, f.dossier.namTL});
        QVERIFY2(text.endsWith(QStringLiteral("<DU_LIEU SO_HS='125' NAM_TL='2025'><") + root
                               + QStringLiteral("></") + root + QStringLiteral("></DU_LIEU></SXXK></Root>")),
                 qPrintable(text));
    }

    // Quantities take the machine's message decimal point, whatever the regional settings.
    void decimalPoint_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("quantity");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(kindName + QStringLiteral(": comma locale, no setting")))
                << kind << QString() << QStringLiteral("LUONG_NT='2.5'");
            QTest::newRow(qPrintable(kindName + QStringLiteral(": comma set")))
                << kind << QStringLiteral(",") << QStringLiteral("LUONG_NT='2,5'");
        }
    }
    void decimalPoint()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, setting);
        QFETCH(QString, quantity);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        MessagesFixture f(db);
        QVERIFY(f.ok);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        if (!setting.isEmpty()) {
            QVERIFY(Registry::write(Registry::Hive::LocalMachine, QStringLiteral("PARV_SX"),
                                    QStringLiteral("UserInfo"), QStringLiteral("KDTDecimalPoint"), setting));
        }
        const QString text = M::build(M::registration(7), ExchangeModel::Direct, f.dossier);
        QLocale::setDefault(QLocale::c());
        QVERIFY2(text.contains(quantity), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("LUONG_NT='3'")), qPrintable(text));
    }

    // The builders do not refuse a dossier without number: its number and year go out empty.
    void dossierWithoutNumber_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("data");
        QTest::newRow("registration")
            << int(M::registration(7)) << QStringLiteral("<DU_LIEU SO_HS='' NAM_TL=''>");
        QTest::newRow("cancellation")
            << int(M::cancellation(7)) << QStringLiteral("<DU_LIEU SO_HS='' NAM_TL=''/></SXXK></Root>");
        QTest::newRow("number cancellation") << int(BusinessKind::DossierCancellation)
                                             << QStringLiteral("<DU_LIEU SO_HS='' NAM_TL=''/></SXXK></Root>");
        QTest::newRow("number registration")
            << int(BusinessKind::DossierRegistration) << QStringLiteral("<DU_LIEU/></SXXK></Root>");
    }
    void dossierWithoutNumber()
    {
        QFETCH(int, message);
        QFETCH(QString, data);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        MessagesFixture f(db);
        QVERIFY(f.ok);
        const QString text = M::build(BusinessKind(message), ExchangeModel::Direct, {f.key, {}, {}});
        QVERIFY2(text.contains(data), qPrintable(text));
        QCOMPARE(wellFormednessError(text), QString());
    }

    // Names go out in TCVN3 as stored; a reader of the message gets them back unchanged.
    void namesAsStored()
    {
        Sandbox sandbox;
        const QString enterprise = QStringLiteral("C«ng ty D'Hoa & Con <1>");
        const QString office = QStringLiteral("Chi côc H¶i quan 'KCN' & CK");
        Global::state().Key_MADNCurr = QStringLiteral("0100&1");
        Global::state().Key_TenDNCurr = enterprise;
        Global::state().MaHQ = QStringLiteral("C'34");
        Global::state().TenHQ = office;
        const QString text = M::build(BusinessKind::DossierCancellation, ExchangeModel::Queue,
                                      {1, QStringLiteral("12&'"), QStringLiteral("2025")});
        QCOMPARE(wellFormednessError(text), QString());
        QCOMPARE(parsedAttribute(text, QStringLiteral("DON_VI_GUI"), QStringLiteral("TEN_DV")), enterprise);
        QCOMPARE(parsedAttribute(text, QStringLiteral("DON_VI_GUI"), QStringLiteral("MA_DV")),
                 QStringLiteral("0100&1"));
        QCOMPARE(parsedAttribute(text, QStringLiteral("HQ_NHAN"), QStringLiteral("TEN_HQ")), office);
        QCOMPARE(parsedAttribute(text, QStringLiteral("HQ_NHAN"), QStringLiteral("MA_HQ")),
                 QStringLiteral("C'34"));
        QCOMPARE(parsedAttribute(text, QStringLiteral("DU_LIEU"), QStringLiteral("SO_HS")),
                 QStringLiteral("12&'"));
        QVERIFY2(text.contains(QStringLiteral("TEN_DV='C«ng ty D&apos;Hoa &amp; Con &lt;1>'")),
                 qPrintable(text));
    }

    // A message that cannot be built is reported with its builder's name and comes back empty.
    void notBuilt_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("cause");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(kindName + QStringLiteral(": a value that breaks the XML")))
                << kind << QStringLiteral("value");
            QTest::newRow(qPrintable(kindName + QStringLiteral(": a table that cannot be read")))
                << kind << QStringLiteral("table");
        }
    }
    void notBuilt()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, cause);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        MessagesFixture f(db);
        QVERIFY(f.ok);
        ScriptedDialogs dialogs;
        QString report;
        if (cause == u"value") {
            QVERIFY(f.row("DNPLNTMAN", {109, QStringLiteral("NSX01"), 2024, QStringLiteral("C34C")},
                          {QStringLiteral("MA_NPL"), QStringLiteral("LUONG_NT")}, {QStringLiteral("N"), 1}));
            // Stored before texts lost their control characters on the way in: past the data layer.
            QSqlQuery raw(db.connection().database());
            QVERIFY(raw.prepare(QStringLiteral("UPDATE DNPLNTMAN SET MA_NPL = ? WHERE SOTK = 109")));
            raw.addBindValue(QStringLiteral("N\u0001"));
            QVERIFY2(raw.exec() && raw.numRowsAffected() == 1, qPrintable(raw.lastError().text()));
            expectErrorWindow(dialogs, &report);
        } else {
            QVERIFY(f.exec(QStringLiteral("DROP TABLE DNPLNTMAN")));
            expectErrorWindow(dialogs, &report);
            dialogs.expectMessage({}, MsgResult::Ok);
        }
        QCOMPARE(M::build(M::registration(7), ExchangeModel::Queue, f.dossier), QString());
        QCOMPARE(dialogs.pending(), 0);
        if (cause == u"value") {
            QVERIFY2(
                report.contains(QStringLiteral("Class:clsThanhLyForm\\Function:KDT_Create_SXXK_BK07_DK()\\")),
                qPrintable(report));
        }
    }
};

PARV_TEST(SettlementMessagesTest)
#include "tst_settlementmessages.moc"
