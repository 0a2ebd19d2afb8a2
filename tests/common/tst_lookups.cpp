#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/ConnectionPro.h"
#include "common/ExchangeGuards.h"
#include "common/GetDetailByKeyPro.h"
#include "common/NameLookups.h"
#include "common/TablePro.h"
#include "common/core/CommonHooks.h"
#include "common/core/GlobalState.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"

#include <QComboBox>
#include <QFile>
#include <QTest>

namespace {

QString L(const char *text)
{
    return QString::fromLatin1(text);
}

const QString Cuc = QStringLiteral("C\u00f4c H\u00b6i quan ");

bool fill(Connection &c)
{
    const QList<std::pair<QString, QVariantList>> rows{
        {QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES (?, ?)"),
         {QStringLiteral("Z2"), QStringLiteral("H\u00b5 N\u00e9i")}},
        {QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES (?, ?)"),
         {QStringLiteral("Z3"), QVariant()}},
        {QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES (?, ?)"),
         {QStringLiteral("Q"), QStringLiteral("One letter")}},
        {QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, MaDVHQ, S_DonViHQID) VALUES (?, ?, ?, ?)"),
         {QStringLiteral("CZ2A"), QStringLiteral("Office A"), QStringLiteral("ZA01"), 15}},
        {QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, MaDVHQ, S_DonViHQID) VALUES (?, ?, ?, ?)"),
         {QStringLiteral("CZ3B"), QStringLiteral("Office B"), QStringLiteral("ZB01"), 16}},
        {QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES (?, ?)"),
         {QStringLiteral("ZKG"), QStringLiteral("Zkilogram")}},
        {QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC) VALUES (?, ?)"),
         {QStringLiteral("ZQ"), QStringLiteral("Zland")}},
        {QStringLiteral("INSERT INTO SCUAKHAU (Ma_CK, Ten_CK) VALUES (?, ?)"),
         {QStringLiteral("ZCK"), QStringLiteral("Gate Z")}},
        {QStringLiteral("INSERT INTO SDONVI (MA_DV, TEN_DV) VALUES (?, ?)"),
         {QStringLiteral("0101"), QStringLiteral("Firm one")}},
        {QStringLiteral("INSERT INTO SDONVI (MA_DV, TEN_DV) VALUES (?, ?)"),
         {QStringLiteral("0102"), QVariant()}},
        {QStringLiteral("INSERT INTO SLHINHMD (MA_LH, Ten_VT) VALUES (?, ?)"),
         {QStringLiteral("ZSX01"), QStringLiteral("NSXZ")}},
    };
    for (const auto &[sql, params] : rows) {
        if (!c.execute(sql, params)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(TestDatabase::errorsOf(c)));
            return false;
        }
    }
    return true;
}

// Adds a declaration and answers its key.
int declaration(Connection &c, const QVariant &office, const QVariant &flag, const QVariant &previous = {},
                const QVariant &channel = {})
{
    if (!c.execute(
            QStringLiteral(
                "INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, IsTQDT, PreTOKhaiID, PLUONG) VALUES (?, ?, ?, ?, ?)"),
            {QStringLiteral("0101"), office, flag, previous, channel})) {
        return 0;
    }
    return c.scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
}

} // namespace

class LookupsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    void nameLookups_data()
    {
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("department") << L("GetTenCucHQ") << L("CZ2A")
                                    << Cuc + QStringLiteral("H\u00b5 N\u00e9i");
        QTest::newRow("department without name") << L("GetTenCucHQ") << L("CZ3B") << Cuc;
        QTest::newRow("department of a short code")
            << L("GetTenCucHQ") << L("CQ") << Cuc + QStringLiteral("One letter");
        QTest::newRow("department missing") << L("GetTenCucHQ") << L("C99") << QString();
        QTest::newRow("province") << L("GetTenTinhHQ") << L("CZ2A") << QStringLiteral("H\u00b5 N\u00e9i");
        QTest::newRow("office") << L("GetTenCCHQ") << L("CZ2A") << QStringLiteral("Office A");
        QTest::newRow("office not trimmed") << L("GetTenCCHQ") << L(" CZ2A") << QString();
        QTest::newRow("unit by name") << L("GetMaDVTByTen") << L("Zkilogram") << QStringLiteral("ZKG");
        QTest::newRow("unit") << L("GetTenDVT") << L("ZKG") << QStringLiteral("Zkilogram");
        QTest::newRow("country") << L("GetTenNuoc") << L("ZQ") << QStringLiteral("Zland");
        QTest::newRow("country by name") << L("GetMaNuocByTen") << L("Zland") << QStringLiteral("ZQ");
        QTest::newRow("gate") << L("GetTenCK") << L("ZCK") << QStringLiteral("Gate Z");
        QTest::newRow("gate missing") << L("GetTenCK") << L("NOPE") << QString();
        QTest::newRow("office by code, generic")
            << L("GetTenHQByMa") << L("CZ3B") << QStringLiteral("Office B");
        QTest::newRow("office by code missing") << L("GetTenHQByMa") << L("C99") << QStringLiteral("0");
        QTest::newRow("office key trimmed") << L("GetIDHQByMa") << L("  ZA01 ") << QStringLiteral("15");
        QTest::newRow("office key missing") << L("GetIDHQByMa") << L("ZZ") << QStringLiteral("0");
        QTest::newRow("enterprise") << L("GetTenDNByMa") << L(" 0101 ") << QStringLiteral("Firm one");
        QTest::newRow("enterprise missing")
            << L("GetTenDNByMa") << L("09 ")
            << QStringLiteral(
                   "\u00a7\u00acn v\u00de c\u00e3 m\u00b7:09  kh\u00abng c\u00e3 trong danh m\u00f4c");
        QTest::newRow("enterprise empty") << L("GetTenDNByMa") << L("") << QString();
        QTest::newRow("declaration type") << L("GetTenVTLHByMa") << L("ZSX01 ") << QStringLiteral("NSXZ");
        QTest::newRow("declaration type missing") << L("GetTenVTLHByMa") << L("XX") << QString();
    }
    void nameLookups()
    {
        QFETCH(QString, lookup);
        QFETCH(QString, given);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Sandbox state(db);
        QVERIFY(fill(db.connection()));
        ScriptedDialogs dialogs; // a miss shows nothing
        const QMap<QString, std::function<QString(const QString &)>> lookups{
            {QStringLiteral("GetTenCucHQ"), GetTenCucHQ},
            {QStringLiteral("GetTenTinhHQ"), GetTenTinhHQ},
            {QStringLiteral("GetTenCCHQ"), GetTenCCHQ},
            {QStringLiteral("GetMaDVTByTen"), GetMaDVTByTen},
            {QStringLiteral("GetTenDVT"), GetTenDVT},
            {QStringLiteral("GetTenNuoc"), GetTenNuoc},
            {QStringLiteral("GetMaNuocByTen"), GetMaNuocByTen},
            {QStringLiteral("GetTenCK"), GetTenCK},
            {QStringLiteral("GetTenHQByMa"), GetTenHQByMa},
            {QStringLiteral("GetIDHQByMa"),
             [](const QString &code) { return QString::number(GetIDHQByMa(code)); }},
            {QStringLiteral("GetTenDNByMa"), GetTenDNByMa},
            {QStringLiteral("GetTenVTLHByMa"), GetTenVTLHByMa},
        };
        QCOMPARE(lookups.value(lookup)(given), expected);
        QCOMPARE(dialogs.shown().size(), 0);
    }

    void nullNameIsReported()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Sandbox state(db);
        QVERIFY(fill(db.connection()));
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QCOMPARE(GetTenDNByMa(QStringLiteral("0102")), QString());
        QVERIFY(shown.contains(QStringLiteral("Module:Function\\Function:GetTenDNByMa()\\")));
        QCOMPARE(dialogs.pending(), 0);
    }

    void failedLookupReportsOnce()
    {
        Sandbox state; // no database open
        ScriptedDialogs dialogs;
        expectErrorWindow(dialogs);
        dialogs.expectMessage(QStringLiteral("TablePro"), MsgResult::Ok);
        QCOMPARE(GetTenCCHQ(QStringLiteral("C")), QString());
        expectErrorWindow(dialogs);
        dialogs.expectMessage(QStringLiteral("TablePro"), MsgResult::Ok);
        // The unit lookup tells its caller as well.
        QVERIFY_THROWS_EXCEPTION(Error, GetMaDVTByTen(QStringLiteral("kg")));
        expectErrorWindow(dialogs);
        dialogs.expectMessage(QStringLiteral("TablePro"), MsgResult::Ok);
        QVERIFY_THROWS_EXCEPTION(Error, GetIDHQByMa(QStringLiteral("x")));
        QCOMPARE(dialogs.pending(), 0);
    }

    void genericLookupRefusesForeignNames()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Sandbox state(db);
        QVERIFY_THROWS_EXCEPTION(Error, GetFieldByMa(QStringLiteral("SHAIQUAN"), QStringLiteral("MA_HQ"),
                                                     QStringLiteral("Ten_HQ FROM SHAIQUAN --"),
                                                     QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(Error, GetIDByMa(QStringLiteral("SHAIQUAN"), QStringLiteral("MA_HQ"),
                                                  QStringLiteral("1 OR 1=1"), QStringLiteral("x")));
    }

    void comboHelpers()
    {
        ComboList list;
        QComboBox plain;
        for (QComboBox *combo : {static_cast<QComboBox *>(&list), &plain}) {
            if (combo == &list) {
                list.addRow(QStringLiteral("zero"), 0);
                list.addRow(QStringLiteral("five"), 5);
                list.addRow(QStringLiteral("again five"), 5);
            } else {
                plain.addItem(QStringLiteral("five"), 5);
                plain.addItem(QStringLiteral("seven"), 7);
            }
            combo->setCurrentIndex(-1);
            QCOMPARE(GetComboItemData(combo), 0);
            SetComboItemData(combo, 5);
            QCOMPARE(combo->currentIndex(), combo == &list ? 1 : 0);
            QCOMPARE(GetComboItemData(combo), 5);
            SetComboItemData(combo, 99); // nobody carries it: the choice stays
            QCOMPARE(GetComboItemData(combo), 5);
            SetComboItemData(combo, 0); // selects the item carrying 0, or nothing
            QCOMPARE(combo->currentIndex(), combo == &list ? 0 : -1);
        }
    }

    void fillComboFromRecordset()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Sandbox state(db);
        QVERIFY(fill(db.connection()));
        RecordsetPtr rs
            = OpenRs(QStringLiteral("SELECT Ten_HQ, S_DonViHQID FROM SHAIQUAN WHERE MA_HQ LIKE 'CZ%' "
                                    "ORDER BY MA_HQ"));
        QVERIFY(rs);
        ComboList list;
        list.addRow(QStringLiteral("old"), 1);
        FillComboFromRs(&list, *rs, QStringLiteral("Ten_HQ"), QStringLiteral("S_DonViHQID"));
        QCOMPARE(list.rowCount(), 2);
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(list.itemDatum(1).toInt(), 16);
        QVERIFY(rs->eof());
        // Read to its end already: the list is emptied and stays empty.
        FillComboFromRs(&list, *rs, QStringLiteral("Ten_HQ"), QStringLiteral("S_DonViHQID"));
        QCOMPARE(list.rowCount(), 0);
    }

    void saveFileToField_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<qint64>("threshold");
        QTest::newRow("empty") << 0 << qint64(100);
        QTest::newRow("exactly the threshold") << 100 << qint64(100);
        QTest::newRow("one byte more") << 101 << qint64(100);
        QTest::newRow("three pieces") << 40000 << qint64(1000);
    }
    void saveFileToField()
    {
        QFETCH(int, size);
        QFETCH(qint64, threshold);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        Sandbox state(db);
        QVERIFY(db.connection().execute(
            QStringLiteral("CREATE TABLE F (ID INTEGER PRIMARY KEY, B BLOB, T TEXT)")));
        QVERIFY(db.connection().execute(QStringLiteral("INSERT INTO F (ID, B, T) VALUES (1, ?, 'old')"),
                                        {QByteArray("old")}));
        QByteArray content;
        for (int i = 0; i < size; ++i) {
            content.append(char(32 + (i * 7) % 200));
        }
        const QString path = state.folder() + QStringLiteral("/file.bin");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        RecordsetPtr rs = OpenRs(QStringLiteral("SELECT * FROM F"));
        QVERIFY(rs);
        SaveFileToField(path, *rs, QStringLiteral("B"), threshold);
        SaveFileToField(path, *rs, QStringLiteral("T"), threshold);
        SaveFileToField(path, *rs, QStringLiteral("ID"), threshold); // another type: left alone
        QCOMPARE(rs->value(QStringLiteral("B")).toByteArray(), content);
        QCOMPARE(rs->value(QStringLiteral("T")).toString(), QString::fromLatin1(content));
        QCOMPARE(rs->value(QStringLiteral("ID")).toInt(), 1);
        QVERIFY_THROWS_EXCEPTION(
            Error, SaveFileToField(path + QStringLiteral(".missing"), *rs, QStringLiteral("B"), threshold));
    }

    void workingCustomsOffice_data() { TestDatabase::addKindRows(); }
    void workingCustomsOffice()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Sandbox state(db);
        QVERIFY(fill(db.connection()));
        const int withOffice = declaration(db.connection(), QStringLiteral("CZ2A"), 0);
        const int withoutOffice = declaration(db.connection(), QVariant(), 0);
        QVERIFY(withOffice > 0 && withoutOffice > 0);
        QVERIFY(db.connection().execute(
            QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ) VALUES ('0101', 'CZ3B')")));
        const int batch
            = db.connection().scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
        GlobalState &g = Global::state();
        g.MaHQ = QStringLiteral("CUR");
        g.TenHQ = QStringLiteral("Current");

        GetHQCurr(withOffice);
        QCOMPARE(g.gsMaHQCurr, QStringLiteral("CZ2A"));
        QCOMPARE(g.gsTenHQCurr, QStringLiteral("Office A"));
        GetHQCurrTL(batch);
        QCOMPARE(g.gsMaHQCurr, QStringLiteral("CZ3B"));
        QCOMPARE(g.gsTenHQCurr, QStringLiteral("Office B"));

        ScriptedDialogs dialogs;
        expectErrorWindow(dialogs);
        expectErrorWindow(dialogs);
        GetHQCurr(withoutOffice + 1000);
        GetHQCurr(withoutOffice);
        QCOMPARE(g.gsMaHQCurr, QStringLiteral("CZ3B"));
        QCOMPARE(dialogs.pending(), 0);

        GetHQCurrThietLap();
        QCOMPARE(g.gsMaHQCurr, QStringLiteral("CUR"));
        QCOMPARE(g.gsTenHQCurr, QStringLiteral("Current"));
    }

    void normCleanUp_data() { TestDatabase::addKindRows(); }
    void normCleanUp()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Sandbox state(db);
        Connection &c = db.connection();
        const QString header
            = QStringLiteral("INSERT INTO DDINHMUC_TT (MA_DV, MA_HQ, MA_SP) VALUES (?, ?, ?)");
        const QString line
            = QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL) VALUES (?, ?, ?, 'N')");
        for (const QVariantList &row :
             {QVariantList{L("DN"), L("HQ"), L("KEEP")}, QVariantList{L("DN"), L("HQ"), L("LOST")},
              QVariantList{L("DN"), L("HQ2"), L("LOST")}, QVariantList{L("DN2"), L("HQ"), L("LOST")}}) {
            QVERIFY(c.execute(header, row));
        }
        QVERIFY(c.execute(line, {L("DN"), L("HQ"), L("KEEP")}));
        QVERIFY(c.execute(line, {L("DN"), L("HQ"), QVariant()})); // a line without product stops nothing
        QVERIFY(
            c.execute(line, {L("DN2"), L("HQ2"), L("LOST")})); // another enterprise's line keeps nothing here
        GlobalState &g = Global::state();
        g.Key_MADNCurr = QStringLiteral("DN");
        g.MaHQ = QStringLiteral("HQ");
        const auto headers = [&c] {
            QStringList all;
            auto q = c.select(
                QStringLiteral("SELECT MA_DV, MA_HQ, MA_SP FROM DDINHMUC_TT ORDER BY MA_DV, MA_HQ, MA_SP"));
            while (q && q->next()) {
                all << q->value(0).toString() + QLatin1Char('/') + q->value(1).toString() + QLatin1Char('/')
                           + q->value(2).toString();
            }
            return all;
        };

        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Ch\u00e4n [No] Kh\u00abng th\u00f9c hi\u00d6n."),
                              MsgResult::No);
        QVERIFY(!XuLyDuLieuDM());
        QCOMPARE(headers().size(), 4);

        dialogs.expectMessage(QStringLiteral("B\u00b9n c\u00e3 ch\u00bec"), MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 th\u00f9c hi\u00d6n xong"), MsgResult::Ok);
        QVERIFY(XuLyDuLieuDM());
        QCOMPARE(headers(), (QStringList{L("DN/HQ/KEEP"), L("DN/HQ2/LOST"), L("DN2/HQ/LOST")}));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shown().at(1).style, MsgStyle::YesNo + MsgStyle::Information);
    }

    void electronicClearanceGuard_data()
    {
        QTest::addColumn<QVariant>("flag");
        QTest::addColumn<int>("read");
        QTest::addColumn<bool>("stopped");
        QTest::newRow("null") << QVariant() << 0 << false;
        QTest::newRow("zero") << QVariant(0) << 0 << false;
        QTest::newRow("one") << QVariant(1) << 1 << true;
        QTest::newRow("two") << QVariant(2) << 2 << false;
    }
    void electronicClearanceGuard()
    {
        QFETCH(QVariant, flag);
        QFETCH(int, read);
        QFETCH(bool, stopped);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Sandbox state(db);
        const QString key = QString::number(declaration(db.connection(), QStringLiteral("HQ"), flag));
        QCOMPARE(IsTK_TQDT(key), read);
        ScriptedDialogs dialogs;
        if (stopped) {
            dialogs.expectMessage(QStringLiteral("ORIM_EX2"), MsgResult::Ok);
        }
        QCOMPARE(checkTK_TQDT(key), stopped);
        QCOMPARE(IsTK_TQDT(QStringLiteral("999999")), 0);
        QCOMPARE(dialogs.pending(), 0);
    }

    void connectionRight_data()
    {
        QTest::addColumn<QString>("restricted");
        QTest::addColumn<QString>("registered");
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("nothing restricted") << QString() << QString() << L("C2") << true;
        QTest::newRow("restricted, C2") << L("0101") << L("0101") << L("C2") << false;
        QTest::newRow("restricted, c2 in lower case") << L("0101") << L("0101") << L("c2") << false;
        QTest::newRow("restricted, C1") << L("0101") << L("0101") << L("C1") << true;
        QTest::newRow("restricted, C0") << L("0101") << L("0101") << L("C0") << true;
        QTest::newRow("another enterprise") << L("0101") << L("0202") << L("C2") << true;
    }
    void connectionRight()
    {
        QFETCH(QString, restricted);
        QFETCH(QString, registered);
        QFETCH(QString, level);
        QFETCH(bool, allowed);
        Sandbox state;
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"),
                        QStringLiteral("Key_MADNHanCheKetNoi"), restricted);
        Global::state().Key_MADN = registered;
        Global::state().gsUserLevel = level;
        ScriptedDialogs dialogs;
        if (!allowed) {
            dialogs.expectMessage(QStringLiteral("B\u00b9n kh\u00abng c\u00e3 quy\u00d2n"), MsgResult::Ok);
        }
        QCOMPARE(CheckQuyenKetNoiHQ(), allowed);
        QCOMPARE(dialogs.pending(), 0);
    }

    void messageDumpReplaced()
    {
        Sandbox state;
        WriteMsgErrorXML(QStringLiteral("<first>H\u00b6i</first>"));
        WriteMsgErrorXML(QStringLiteral("<second/>"));
        QFile dump(AppPaths::folder(AppPaths::Folder::Tempts) + QStringLiteral("/MsgError.xml"));
        QVERIFY(dump.open(QIODevice::ReadOnly));
        QCOMPARE(dump.readAll(), QByteArray("<second/>\r\n"));
    }

    // The importer's answer is shown as it is, an empty one (the importer reported its own
    // error) too, and the window reloads either way.
    void catalogueUpdateReloadsWindow_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("answer") << QStringLiteral("§· cËp nhËt xong danh môc");
        QTest::newRow("importer failed") << QString();
    }
    void catalogueUpdateReloadsWindow()
    {
        QFETCH(QString, answer);
        Sandbox state;
        struct Controller
        {
            bool isActived = true;
            int loads = 0;
            void InitForm() { loads += isActived ? 0 : 1; }
        } controller;
        QStringList asked;
        CommonHooks::importCatalogue() = [&asked, answer](const QString &table, const QString &key) {
            asked << table + QLatin1Char('.') + key;
            return answer;
        };
        ScriptedDialogs dialogs;
        dialogs.expectMessage(answer, MsgResult::Ok);
        importDanhMucOnline(controller, QStringLiteral("SHAIQUAN"), QStringLiteral("Ma_HQ"));
        QCOMPARE(dialogs.messages(), QStringList{answer});
        QCOMPARE(asked, QStringList{QStringLiteral("SHAIQUAN.Ma_HQ")});
        QCOMPARE(controller.loads, 1);
        QVERIFY(!controller.isActived);
        QCOMPARE(dialogs.shown().constFirst().style, MsgStyle::Information);
    }

    void remoteHelp()
    {
        Sandbox state;
        int downloads = 0;
        CommonHooks::updateTeamView() = [&downloads] { ++downloads; };
        TroGiupTeamView();
        QCOMPARE(downloads, 1);
        QVERIFY(TeamViewerPath().endsWith(QStringLiteral("/Update/TeamViewerQS.exe")));

        // A tool lying there runs only when it checks out; otherwise it is fetched again.
        QFile tool(TeamViewerPath());
        QVERIFY(tool.open(QIODevice::WriteOnly));
        tool.write("not a program");
        tool.close();
        TroGiupTeamView();
        QCOMPARE(downloads, 2);
        QStringList checked;
        CommonHooks::verifyDownloadedTool() = [&checked](const QString &path) {
            checked << path;
            return false;
        };
        TroGiupTeamView();
        QCOMPARE(downloads, 3);
        QCOMPARE(checked, QStringList{TeamViewerPath()});
    }
};

PARV_TEST(LookupsTest)
#include "tst_lookups.moc"
