#include "XmlFilesFixture.h"

#include "OtherWorkstation.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/core/ErrorText.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "platform/widgets/VnText.h"
#include "platform/xml/XmlDocument.h"
#include "transfer/xmlfiles/clsExportToKhai.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <atomic>
#include <future>
#include <thread>

using namespace XmlFilesFixture;

namespace {

const QStringList kSections
    = {QStringLiteral("DToKhaiMDIDs"), QStringLiteral("DHangMDDKs"),  QStringLiteral("DHangMDKHs"),
       QStringLiteral("DHangMDTHs"),   QStringLiteral("DDieuChinhs"), QStringLiteral("DHangMDDCs"),
       QStringLiteral("DHangMDDC_CTs")};

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

QString exists(qint32 number)
{
    return QStringLiteral("T\u00ea khai c\u00e3 s\u00e8  ") + QString::number(number)
           + QStringLiteral(" \u00ae\u00b7 t\u00e5n t\u00b9i!");
}

QString missing(int line, bool material, const QString &code)
{
    return QString::number(line)
           + (material ? QStringLiteral(".NPL c\u00e3 m\u00b7 [")
                       : QStringLiteral(".S\u00b6n ph\u00c8m c\u00e3 m\u00b7 ["))
           + code + QStringLiteral("] ch\u00ada c\u00e3 trong danh m\u00f4c \u00ae\u00a8ng k\u00fd!");
}

int declarations(Connection &c)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD")).toInt();
}

int rowsOfAllStages(Connection &c)
{
    int n = 0;
    for (const char *t :
         {"DTOKHAIMD", "DHANGMDDK", "DHANGMDKH", "DHANGMDTH", "DDIEUCHINH", "DHANGMDDC", "DHANGMDDC_CT"}) {
        n += c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)).toInt();
    }
    return n;
}

} // namespace

class DeclarationFileTest : public QObject
{
    Q_OBJECT

private slots:
    // Seven sections from one database into another: every value back as it was, new keys, the
    // goods lines on the new header, the adjustments by the declaration's number.
    void roundTrip_data()
    {
        QTest::addColumn<DatabaseKind>("from");
        QTest::addColumn<DatabaseKind>("to");
        for (const auto &[fromName, from] : TestDatabase::kinds()) {
            for (const auto &[toName, to] : TestDatabase::kinds()) {
                QTest::newRow(qPrintable(fromName + QStringLiteral(" to ") + toName)) << from << to;
            }
        }
    }
    void roundTrip()
    {
        QFETCH(DatabaseKind, from);
        QFETCH(DatabaseKind, to);
        PARV_TEST_DATABASE(source, from, TestDatabase::Contents::Schema);
        PARV_TEST_DATABASE(target, to, TestDatabase::Contents::Schema);
        Sandbox box(source);
        Global::state().Key_MADNCurr = enterprise();
        QVERIFY(addCatalogue(target.connection()));
        // The target's keys run ahead, so an old key kept by mistake would show.
        Declaration other;
        other.number = 999;
        QVERIFY(addDeclaration(target.connection(), other) > 0);
        QVERIFY(addDeclaration(target.connection(), {.number = 998, .codes = {QStringLiteral("NPL01")}}) > 0);
        const qint32 oldId = addDeclaration(source.connection());
        QVERIFY(oldId > 0);

        const QString path = box.path(QStringLiteral("123.xml"));
        clsExportToKhai exporter;
        QVERIFY(exporter.ExportToKhai(oldId, path));
        XmlDocument file;
        QVERIFY(file.load(path));
        QStringList children;
        for (const XmlNode &child : file.documentElement().childElements()) {
            children << child.name();
        }
        QCOMPARE(children, QStringList({QStringLiteral("App"), QStringLiteral("DBVersion"),
                                        QStringLiteral("LastUpdate"), QStringLiteral("VersionMessage"),
                                        QStringLiteral("Date")})
                               + kSections);
        QCOMPARE(file.selectSingleNode(QStringLiteral("/Root/App")).text(), QStringLiteral("ORIM_X"));
        QCOMPARE(file.selectSingleNode(QStringLiteral("/Root/Date")).text(),
                 QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // Names as the schema spells them, whichever database wrote the file.
        QCOMPARE(file.selectSingleNode(QStringLiteral("/Root/DToKhaiMDIDs/DToKhaiMD/Data/SOTK")).text(),
                 QStringLiteral("123"));
        QCOMPARE(file.selectSingleNode(QStringLiteral("/Root/DToKhaiMDIDs/DToKhaiMD/Data/SO_HD")).text(),
                 QStringLiteral("NULL"));
        QCOMPARE(file.selectNodes(QStringLiteral("/Root/DHangMDDKs/DHangMDDK")).size(), 2);
        const QString raw = readText(path);
        QVERIFY(raw.contains(QStringLiteral("<DV_DT>A &amp; B &lt;c&gt; \"d\" 'e'</DV_DT>")));
        QVERIFY(raw.contains(QStringLiteral("<TEN_PTVT></TEN_PTVT>"))
                || raw.contains(QStringLiteral("<TEN_PTVT/>")));
        QVERIFY(!raw.contains(u'\r'));

        UseConnections(&target.connection(), &target.connection());
        clsExportToKhai importer;
        QCOMPARE(importer.ImportToKhai(path), QString());
        const qint32 newId = importer.key_ToKhaiID;
        QVERIFY(newId > 0);
        QVERIFY(newId != oldId);

        Connection &s = source.connection();
        Connection &t = target.connection();
        const QStringList edges{QStringLiteral("DV_DT"), QStringLiteral("SO_HD"), QStringLiteral("TEN_PTVT")};
        const QString header = QStringLiteral("SELECT * FROM DTOKHAIMD WHERE _DToKhaiMDID = ?");
        QCOMPARE(dump(t, header, {newId}, QStringList{QStringLiteral("_DToKhaiMDID")} + edges),
                 dump(s, header, {oldId}, QStringList{QStringLiteral("_DToKhaiMDID")} + edges));
        const RecordsetPtr h = Recordset::open(t, header, {newId});
        QCOMPARE(h->value(QStringLiteral("DV_DT")).toString(), QStringLiteral("A & B <c> \"d\" 'e'"));
        QVERIFY(h->value(QStringLiteral("SO_HD")).isNull());
        QVERIFY(!h->value(QStringLiteral("TEN_PTVT")).isNull());
        QCOMPARE(h->value(QStringLiteral("TEN_PTVT")).toString(), QString());
        QCOMPARE(h->value(QStringLiteral("GIAYTO")).toString(), QStringLiteral("d\u00dfng 1\r\nd\u00dfng 2"));
        QCOMPARE(h->value(QStringLiteral("TongTGTT")).toDouble(), 0.1 + 0.2);
        QCOMPARE(h->value(QStringLiteral("MA_DV")).toString(), enterprise());

        for (const auto &[table, key] : {std::pair{"DHANGMDDK", "DHangMDDKID"},
                                         {"DHANGMDKH", "DHangMDKHID"},
                                         {"DHANGMDTH", "DHangMDTHID"}}) {
            const QString sql = QStringLiteral("SELECT * FROM ") + QLatin1String(table)
                                + QStringLiteral(" WHERE _DToKhaiMDID = ? ORDER BY STTHANG");
            const QStringList skip{QLatin1String(key), QStringLiteral("_DToKhaiMDID")};
            const QStringList copied = dump(t, sql, {newId}, skip);
            QCOMPARE(copied.size(), 2);
            QCOMPARE(copied, dump(s, sql, {oldId}, skip));
        }
        for (const auto &[table, key] : {std::pair{"DDIEUCHINH", "DDieuChinhID"},
                                         {"DHANGMDDC", "DHangMDDCID"},
                                         {"DHANGMDDC_CT", "DHangMDDC_CTID"}}) {
            const QString sql = QStringLiteral("SELECT * FROM ") + QLatin1String(table)
                                + QStringLiteral(" WHERE SOTK = 123 AND MA_LH = 'NSX01' AND NAMDK = 2013");
            const QStringList copied = dump(t, sql, {}, {QLatin1String(key)});
            QCOMPARE(copied.size(), 1);
            QCOMPARE(copied, dump(s, sql, {}, {QLatin1String(key)}));
        }

        // The same file again: the declaration is there now.
        clsExportToKhai again;
        QCOMPARE(again.ImportToKhai(path), exists(123));
        QCOMPARE(again.key_ToKhaiID, 0);
    }

    // The file is read a row at a time, not as a whole: what it stores does not depend on how the
    // file lays its sections out. Sections in another order, a section given twice (the first
    // counts), comments and white space between rows, and more goods lines than are written at
    // once still give the declaration as it was, on both databases.
    void layouts_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name)) << kind;
        }
    }
    void layouts()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(source, kind, TestDatabase::Contents::Schema);
        PARV_TEST_DATABASE(target, kind, TestDatabase::Contents::Schema);
        Sandbox box(source);
        Global::state().Key_MADNCurr = enterprise();
        QVERIFY(addCatalogue(target.connection()));
        constexpr int lines = 501;
        QVERIFY(source.connection().beginTransaction());
        const qint32 oldId
            = addDeclaration(source.connection(), {.codes = QStringList(lines, QStringLiteral("NPL01"))});
        QVERIFY(oldId > 0);
        QVERIFY(source.connection().commit());
        const QString path = box.path(QStringLiteral("123.xml"));
        clsExportToKhai exporter;
        QVERIFY(exporter.ExportToKhai(oldId, path));

        // The program's own layout turned round: the sections last to first, rows apart, and a
        // second adjustment section whose row must not be read.
        QString text = readText(path);
        QStringList sections;
        for (const QString &name : kSections) {
            const QRegularExpression whole(u'<' + name + QStringLiteral(">.*</") + name + u'>',
                                           QRegularExpression::DotMatchesEverythingOption);
            const QRegularExpressionMatch found = whole.match(text);
            QVERIFY2(found.hasMatch(), qPrintable(name));
            sections.prepend(found.captured());
            text.remove(found.capturedStart(), found.capturedLength());
        }
        sections.append(QStringLiteral("<DDieuChinhs><DDieuChinh><Data><SOTK>1</SOTK></Data></DDieuChinh>"
                                       "</DDieuChinhs>"));
        QString laidOut = sections.join(QStringLiteral("\n  <!-- section -->\n"));
        laidOut.replace(QStringLiteral("</DHangMDDK><DHangMDDK>"),
                        QStringLiteral("</DHangMDDK>\n\t<DHangMDDK>"));
        text.replace(QStringLiteral("</Root>"), laidOut + QStringLiteral("</Root>"));
        QVERIFY(writeText(path, text));

        UseConnections(&target.connection(), &target.connection());
        clsExportToKhai importer;
        QCOMPARE(importer.ImportToKhai(path), QString());
        const qint32 newId = importer.key_ToKhaiID;
        QVERIFY(newId > 0);

        Connection &s = source.connection();
        Connection &t = target.connection();
        const QString header = QStringLiteral("SELECT * FROM DTOKHAIMD WHERE _DToKhaiMDID = ?");
        // Values the export trims or writes as "NULL" are the round trip's; only the layout differs here.
        const QStringList skipped{QStringLiteral("_DToKhaiMDID"), QStringLiteral("DV_DT"),
                                  QStringLiteral("SO_HD"), QStringLiteral("TEN_PTVT")};
        QCOMPARE(dump(t, header, {newId}, skipped), dump(s, header, {oldId}, skipped));
        for (const auto &[table, key] : {std::pair{"DHANGMDDK", "DHangMDDKID"},
                                         {"DHANGMDKH", "DHangMDKHID"},
                                         {"DHANGMDTH", "DHangMDTHID"}}) {
            const QString sql = QStringLiteral("SELECT * FROM ") + QLatin1String(table)
                                + QStringLiteral(" WHERE _DToKhaiMDID = ? ORDER BY STTHANG");
            const QStringList skip{QLatin1String(key), QStringLiteral("_DToKhaiMDID")};
            const QStringList copied = dump(t, sql, {newId}, skip);
            QCOMPARE(copied.size(), lines);
            QCOMPARE(copied, dump(s, sql, {oldId}, skip));
        }
        for (const auto &[table, key] : {std::pair{"DDIEUCHINH", "DDieuChinhID"},
                                         {"DHANGMDDC", "DHangMDDCID"},
                                         {"DHANGMDDC_CT", "DHangMDDC_CTID"}}) {
            const QString sql = QStringLiteral("SELECT * FROM ") + QLatin1String(table);
            const QStringList copied = dump(t, sql, {}, {QLatin1String(key)});
            QCOMPARE(copied.size(), 1);
            QCOMPARE(copied, dump(s, sql, {}, {QLatin1String(key)}));
        }
    }

    // What a file may not be: refused with the import's own texts before anything is written, or
    // failed with the error shown and nothing left of the declaration.
    void refusals_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("find");    // a pattern of the exported text
        QTest::addColumn<QString>("replace"); // what it becomes
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("held");     // a declaration the target holds: owner and number
        QTest::addColumn<QString>("expected"); // {file} stands for the path; empty: stored
        QTest::addColumn<bool>("reported");
        const QString notOurs = QStringLiteral("File {file} kh\u00abng ph\u00b6i c\u00f1a ph\u00c7n m\u00d2m "
                                               "ORIM_X, h\u00b7y ki\u00d3m tra l\u00b9i!");
        const QString damaged
            = QStringLiteral("File {file} b\u00de h\u00e1ng, kh\u00abng \u00ae\u00e4c "
                             "\u00ae\u00ad\u00eec n\u00e9i dung XML, h\u00b7y ki\u00d3m tra l\u00b9i!");
        const QStringList both{QStringLiteral("NPL01"), QStringLiteral("NPL'02")};
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const auto row
                = [&name](const char *what) { return (name + u' ' + QLatin1String(what)).toLocal8Bit(); };
            QTest::newRow(row("as written"))
                << kind << QString() << QString() << both << QString() << QString() << false;
            QTest::newRow(row("another accepted product"))
                << kind << QStringLiteral("<App>ORIM_X</App>") << QStringLiteral("<App>ORIM_K4</App>") << both
                << QString() << QString() << false;
            QTest::newRow(row("app in small letters"))
                << kind << QStringLiteral("<App>ORIM_X</App>") << QStringLiteral("<App>orim_x</App>") << both
                << QString() << notOurs << false;
            QTest::newRow(row("app with a space"))
                << kind << QStringLiteral("<App>ORIM_X</App>") << QStringLiteral("<App> ORIM_X</App>") << both
                << QString() << notOurs << false;
            QTest::newRow(row("no app")) << kind << QStringLiteral("<App>ORIM_X</App>") << QString() << both
                                         << QString() << notOurs << false;
            // Damaged is told apart from another program's file.
            QTest::newRow(row("not xml"))
                << kind << QStringLiteral("</Root>") << QString() << both << QString() << damaged << false;
            QTest::newRow(row("cut short"))
                << kind << QStringLiteral("<DHangMDTHs>.*") << QStringLiteral("<DHangMDTHs><DHa") << both
                << QString() << damaged << false;
            QTest::newRow(row("well formed, another kind of document"))
                << kind << QStringLiteral("^.*$")
                << QStringLiteral("<Catalogue><App>ORIM_X</App></Catalogue>") << both << QString() << notOurs
                << false;
            // Entities are damage, whether declared only or used, however far they expand.
            QTest::newRow(row("an external entity in a goods name"))
                << kind << QStringLiteral("(\\?>)(.*?<TEN_HANG>)[^<]*")
                << QStringLiteral("\\1<!DOCTYPE Root [<!ENTITY t SYSTEM \"file:///etc/hostname\">]>\\2&t;")
                << both << QString() << damaged << false;
            QTest::newRow(row("an entity declared, not used"))
                << kind << QStringLiteral("(\\?>)")
                << QStringLiteral("\\1<!DOCTYPE Root [<!ENTITY t \"x\">]>") << both << QString() << damaged
                << false;
            QTest::newRow(row("entities within entities"))
                << kind << QStringLiteral("(\\?>)(.*?<TEN_HANG>)[^<]*")
                << QStringLiteral(
                       "\\1<!DOCTYPE Root [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;"
                       "&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d "
                       "\"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>\\2&d;")
                << both << QString() << damaged << false;
            QTest::newRow(row("a section missing"))
                << kind << QStringLiteral("<DHangMDTHs>.*</DHangMDTHs>") << QString() << both << QString()
                << QStringLiteral("File thi\u00d5u ph\u00c7n DHangMDTHs") << true;
            QTest::newRow(row("code not registered"))
                << kind << QString() << QString()
                << QStringList{QStringLiteral("NPL01"), QStringLiteral("NPL03")} << QString()
                << missing(2, true, QStringLiteral("NPL03")) << false;
            QTest::newRow(row("held by another enterprise"))
                << kind << QString() << QString() << both << QStringLiteral("0202 123") << exists(123)
                << false;
            QTest::newRow(row("held, before the codes are checked"))
                << kind << QString() << QString() << QStringList{QStringLiteral("NPL03")}
                << QStringLiteral("0202 123") << exists(123) << false;
            QTest::newRow(row("number not a number"))
                << kind << QStringLiteral("<SOTK>123</SOTK>") << QStringLiteral("<SOTK>12a</SOTK>") << both
                << QStringLiteral("0101 0") << exists(0) << false;
            QTest::newRow(row("inspected line does not convert"))
                << kind << QStringLiteral("(<DHangMDKH><Data>.*?<LUONG>)[^<]*") << QStringLiteral("\\1abc")
                << both << QString() << QStringLiteral("abc") << true;
            // A value its column cannot hold, refused the same on both databases: the element
            // and its row are named, nothing is stored.
            const QString limits
                = QStringLiteral(" n\u00bbm ngo\u00b5i gi\u00edi h\u00b9n c\u00f1a c\u00e9t n\u00b5y "
                                 "(t\u00f5 -2147483648 \u00ae\u00d5n 2147483647).");
            const QString notFinite
                = QStringLiteral("\" kh\u00abng ph\u00b6i l\u00b5 s\u00e8 h\u00eep l\u00d6.");
            const auto at = [](int line, const char *table, const char *element) {
                return QStringLiteral("D\u00dfng th\u00f8 %1 c\u00f1a b\u00b6ng %2, ph\u00c7n t\u00f6 %3: ")
                    .arg(line)
                    .arg(QLatin1String(table), QLatin1String(element));
            };
            QTest::newRow(row("number too large for its column"))
                << kind << QStringLiteral("<SOTK>123</SOTK>")
                << QStringLiteral("<SOTK>99999999999999999999</SOTK>") << both << QString()
                << at(1, "DToKhaiMD", "SOTK") + QStringLiteral("s\u00e8 99999999999999999999") + limits
                << true;
            QTest::newRow(row("whole number too large for its column"))
                << kind << QStringLiteral("(<DToKhaiMD><Data>.*?<SO_KIEN>)[^<]*")
                << QStringLiteral("\\13000000000") << both << QString()
                << at(1, "DToKhaiMD", "SO_KIEN") + QStringLiteral("s\u00e8 3000000000") + limits << true;
            QTest::newRow(row("quantity NaN"))
                << kind << QStringLiteral("(<DHangMDDK><Data>.*?<LUONG>)[^<]*") << QStringLiteral("\\1NaN")
                << both << QString() << at(1, "DHangMDDK", "LUONG") + QStringLiteral("\"NaN") + notFinite
                << true;
            QTest::newRow(row("quantity infinite, second line"))
                << kind << QStringLiteral("(<DHangMDKH><Data>.*?<DHangMDKH><Data>.*?<LUONG>)[^<]*")
                << QStringLiteral("\\1inf") << both << QString()
                << at(2, "DHangMDKH", "LUONG") + QStringLiteral("\"inf") + notFinite << true;
            QTest::newRow(row("quantity of 400 digits"))
                << kind << QStringLiteral("(<DHangMDTH><Data>.*?<LUONG>)[^<]*")
                << (QStringLiteral("\\11") + QString(400, u'0')) << both << QString()
                << at(1, "DHangMDTH", "LUONG") + QStringLiteral("s\u00e8 1") << true;
            QTest::newRow(row("text too long"))
                << kind << QStringLiteral("(<DHangMDDK><Data>.*?<MA_HANGKB>)[^<]*")
                << (QStringLiteral("\\1") + QString(51, u'9')) << both << QString()
                << at(1, "DHangMDDK", "MA_HANGKB")
                       + QStringLiteral(
                           "c\u00e3 51 k\u00fd t\u00f9; ch\u00d8 \u00ae\u00ad\u00eec nh\u00cbp t\u00e8i "
                           "\u00aea 50 k\u00fd t\u00f9 v\u00b5o c\u00e9t n\u00b5y.")
                << true;
        }
    }
    void refusals()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, find);
        QFETCH(QString, replace);
        QFETCH(QStringList, codes);
        QFETCH(QString, held);
        QFETCH(QString, expected);
        QFETCH(bool, reported);
        PARV_TEST_DATABASE(source, kind, TestDatabase::Contents::Schema);
        PARV_TEST_DATABASE(target, kind, TestDatabase::Contents::Schema);
        Sandbox box(source);
        Global::state().Key_MADNCurr = enterprise();
        QVERIFY(addCatalogue(target.connection()));
        if (!held.isEmpty()) {
            Declaration d;
            d.owner = held.section(u' ', 0, 0);
            d.number = held.section(u' ', 1, 1).toInt();
            d.codes = {};
            d.stages = false;
            QVERIFY(addDeclaration(target.connection(), d) > 0);
        }
        const qint32 id = addDeclaration(source.connection(), {.codes = codes});
        QVERIFY(id > 0);
        const QString path = box.path(QStringLiteral("f.xml"));
        QVERIFY(clsExportToKhai().ExportToKhai(id, path));
        if (!find.isEmpty()) {
            QString text = readText(path);
            const QRegularExpression pattern(find, QRegularExpression::DotMatchesEverythingOption);
            QVERIFY2(pattern.match(text).hasMatch(), qPrintable(find));
            text.replace(pattern, replace);
            QVERIFY(writeText(path, text));
        }

        UseConnections(&target.connection(), &target.connection());
        const int before = rowsOfAllStages(target.connection());
        ScriptedDialogs dialogs;
        QString shown;
        if (reported) {
            expectErrorWindow(dialogs, &shown);
        }
        clsExportToKhai importer;
        const QString result = importer.ImportToKhai(path);
        QCOMPARE(dialogs.pending(), 0);
        expected.replace(QStringLiteral("{file}"), path);
        if (expected.isEmpty()) {
            QCOMPARE(result, QString());
            QVERIFY(importer.key_ToKhaiID > 0);
            QCOMPARE(declarations(target.connection()), held.isEmpty() ? 1 : 2);
            return;
        }
        QCOMPARE(importer.key_ToKhaiID, 0);
        QCOMPARE(rowsOfAllStages(target.connection()), before);
        if (reported) {
            QVERIFY2(result.contains(expected), qPrintable(result));
            QVERIFY(shown.contains(result));
        } else {
            QCOMPARE(result, expected);
        }
    }

    // Another workstation's transaction holds the declaration being imported. Once the lock
    // time-out has passed the import says so in words, naming the holder where the server tells
    // it; when the other workstation stores the declaration while the import waits for it, the
    // import says the declaration exists. Nothing is stored, nothing of the database's own
    // text reaches the result (it is in the log) and no window comes up.
    void anotherWorkstation_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("commits");
        QTest::newRow("sqlite held") << DatabaseKind::SQLite << false;
        QTest::newRow("postgresql held") << DatabaseKind::PostgreSQL << false;
        // On SQLite the write lock the import begins with keeps the other out until its check.
        QTest::newRow("postgresql stored meanwhile") << DatabaseKind::PostgreSQL << true;
    }
    void anotherWorkstation()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, commits);
        PARV_TEST_DATABASE(source, kind, TestDatabase::Contents::Schema);
        PARV_TEST_DATABASE(target, kind, TestDatabase::Contents::Schema);
        Sandbox box(source);
        Global::state().Key_MADNCurr = enterprise();
        QVERIFY(addCatalogue(target.connection()));
        const qint32 id = addDeclaration(source.connection(), {.stages = false});
        QVERIFY(id > 0);
        const QString path = box.path(QStringLiteral("f.xml"));
        QVERIFY(clsExportToKhai().ExportToKhai(id, path));

        ConnectionSettings settings = target.settings();
        // Long enough for the other workstation to commit while the import waits.
        settings.lockTimeoutMs = commits ? 60000 : 300;
        Connection work;
        QVERIFY2(work.open(settings), qPrintable(TestDatabase::errorsOf(work)));
        UseConnections(&work, &work);
        const Row header{{QStringLiteral("MA_DV"), QStringLiteral("0202")},
                         {QStringLiteral("SOTK"), 123},
                         {QStringLiteral("MA_LH"), QStringLiteral("NSX01")},
                         {QStringLiteral("MA_HQ"), QStringLiteral("C34C")},
                         {QStringLiteral("NAMDK"), 2013}};

        Connection other;
        std::thread otherThread;
        std::promise<bool> holding;
        std::atomic<bool> imported = false; // the way out should the import never wait
        if (commits) {
            // The other workstation on a thread of its own: it commits once the import waits
            // behind its row, as the server's lock table shows.
            const int workPid = work.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
            otherThread = std::thread([&, workPid] {
                Connection own;
                const bool held = OtherWorkstation::open(target, own) && own.beginTransaction()
                                  && insert(own, QStringLiteral("DTOKHAIMD"), header) == 0;
                holding.set_value(held);
                if (!held) {
                    return;
                }
                while (!imported
                       && own.scalar(QStringLiteral(
                                         "SELECT COUNT(*) FROM pg_locks WHERE pid = ? AND NOT granted"),
                                     {workPid})
                                  .toInt()
                              == 0) {
                }
                own.commit();
            });
            QVERIFY(holding.get_future().get());
        } else {
            QVERIFY(OtherWorkstation::open(target, other));
            QVERIFY(other.beginTransaction());
            QVERIFY(insert(other, QStringLiteral("DTOKHAIMD"), header) == 0);
        }

        ScriptedDialogs dialogs;
        clsExportToKhai importer;
        const QString result = importer.ImportToKhai(path);
        imported = true;
        if (otherThread.joinable()) {
            otherThread.join();
        } else {
            QVERIFY(other.rollback());
        }
        QCOMPARE(dialogs.shown().size(), 0);
        QCOMPARE(importer.key_ToKhaiID, 0);
        QCOMPARE(declarations(target.connection()), commits ? 1 : 0);
        QCOMPARE(target.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDK")).toInt(), 0);
        if (commits) {
            QCOMPARE(result, exists(123));
        } else {
            const QString shown = VnText::toScreen(result);
            QVERIFY2(shown.startsWith(
                         QStringLiteral("Không ghi được dữ liệu: dữ liệu đang được máy khác cập nhật")),
                     qPrintable(shown));
            // The server tells who holds the declaration; SQLite keeps no such record.
            QCOMPARE(shown.contains(QStringLiteral("Dữ liệu đang bị giữ bởi: ") + OtherWorkstation::name()),
                     kind == DatabaseKind::PostgreSQL);
        }
        const QString providerWords = commits                        ? QStringLiteral("duplicate key")
                                      : kind == DatabaseKind::SQLite ? QStringLiteral("database is locked")
                                                                     : QStringLiteral("lock timeout");
        QVERIFY2(!result.contains(providerWords, Qt::CaseInsensitive), qPrintable(result));
        QFile log(ErrorLogFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY2(QString::fromLatin1(log.readAll()).contains(providerWords, Qt::CaseInsensitive),
                 qPrintable(providerWords));
    }

    // The database fails the import for a reason of none of the kinds told apart (a rule of the
    // database refuses every goods line): the result says in words that nothing was stored and
    // what to do; the database's own text is in the error window's details and the log only.
    void aDatabaseFaultOfNoKnownKind_data() { TestDatabase::addKindRows(); }
    void aDatabaseFaultOfNoKnownKind()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(source, kind, TestDatabase::Contents::Schema);
        PARV_TEST_DATABASE(target, kind, TestDatabase::Contents::Schema);
        Sandbox box(source);
        Global::state().Key_MADNCurr = enterprise();
        QVERIFY(addCatalogue(target.connection()));
        const qint32 id = addDeclaration(source.connection(), {});
        QVERIFY(id > 0);
        const QString path = box.path(QStringLiteral("f.xml"));
        QVERIFY(clsExportToKhai().ExportToKhai(id, path));
        const QStringList rule
            = kind == DatabaseKind::SQLite
                  ? QStringList{QStringLiteral("CREATE TRIGGER refuse_line BEFORE INSERT ON DHANGMDDK "
                                               "BEGIN SELECT RAISE(ABORT, 'refused by a local rule'); END")}
                  : QStringList{QStringLiteral("CREATE FUNCTION refuse_line() RETURNS trigger AS $$ BEGIN "
                                               "RAISE EXCEPTION 'refused by a local rule'; END $$ "
                                               "LANGUAGE plpgsql"),
                                QStringLiteral("CREATE TRIGGER refuse_line BEFORE INSERT ON DHANGMDDK "
                                               "FOR EACH ROW EXECUTE FUNCTION refuse_line()")};
        for (const QString &sql : rule) {
            QVERIFY2(target.connection().execute(sql),
                     qPrintable(TestDatabase::errorsOf(target.connection())));
        }

        UseConnections(&target.connection(), &target.connection());
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        clsExportToKhai importer;
        const QString result = importer.ImportToKhai(path);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(result, QStringLiteral("Kh\u00abng ghi \u00ae\u00ad\u00eec t\u00ea khai v\u00b5o "
                                        "c\u00ac s\u00eb d\u00f7 li\u00d6u, kh\u00abng c\u00e3 g\u00d7 "
                                        "\u00ae\u00ad\u00eec ghi. Chi ti\u00d5t l\u00e7i \u00eb "
                                        "th\u00abng b\u00b8o l\u00e7i; h\u00b7y b\u00b8o cho "
                                        "ng\u00ad\u00eai qu\u00b6n tr\u00de c\u00ac s\u00eb d\u00f7 "
                                        "li\u00d6u r\u00e5i nh\u00cbp l\u00b9i file."));
        QCOMPARE(importer.key_ToKhaiID, 0);
        QCOMPARE(rowsOfAllStages(target.connection()), 0);
        QVERIFY2(shown.contains(QStringLiteral("refused by a local rule")), qPrintable(shown));
        QFile log(ErrorLogFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromLatin1(log.readAll()).contains(QStringLiteral("refused by a local rule")));
    }

    // Which catalogue the goods codes are looked up in, by the declaration's type.
    void codeKinds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        const QString material = QStringLiteral("NPL01");
        const QString product = QStringLiteral("SP01");
        QTest::newRow("NSX05 takes products") << QStringLiteral("NSX05") << product << QString();
        QTest::newRow("NSX05 refuses a material")
            << QStringLiteral("NSX05") << material << missing(1, false, material);
        QTest::newRow("NSX01 takes materials") << QStringLiteral("NSX01") << material << QString();
        QTest::newRow("NSX01 refuses a product")
            << QStringLiteral("NSX01") << product << missing(1, true, product);
        QTest::newRow("XTA anywhere takes materials") << QStringLiteral("XSXTA") << material << QString();
        QTest::newRow("XSX05 refuses a product")
            << QStringLiteral("XSX05") << product << missing(1, true, product);
        QTest::newRow("XGC06 takes materials") << QStringLiteral("XGC06") << material << QString();
        QTest::newRow("XSX01 takes products") << QStringLiteral("XSX01") << product << QString();
        QTest::newRow("XSX01 refuses a material")
            << QStringLiteral("XSX01") << material << missing(1, false, material);
        QTest::newRow("another letter is not checked")
            << QStringLiteral("GSX01") << QStringLiteral("ZZ") << QString();
        QTest::newRow("another enterprise's code") << QStringLiteral("NSX01") << QStringLiteral("NPL09")
                                                   << missing(1, true, QStringLiteral("NPL09"));
    }
    void codeKinds()
    {
        QFETCH(QString, type);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Sandbox box(db);
        Global::state().Key_MADNCurr = enterprise();
        QVERIFY(addCatalogue(db.connection()));
        QVERIFY(insert(db.connection(), QStringLiteral("SNPL"),
                       {{QStringLiteral("MA_DV"), QStringLiteral("0202")},
                        {QStringLiteral("MA_NPL"), QStringLiteral("NPL09")}})
                >= 0);
        const qint32 id = addDeclaration(db.connection(), {.type = type, .codes = {code}, .stages = false});
        QVERIFY(id > 0);
        const QString path = box.path(QStringLiteral("k.xml"));
        QVERIFY(clsExportToKhai().ExportToKhai(id, path));
        QVERIFY(db.connection().execute(QStringLiteral("DELETE FROM DHANGMDDK")));
        QVERIFY(db.connection().execute(QStringLiteral("DELETE FROM DTOKHAIMD")));
        QCOMPARE(clsExportToKhai().ImportToKhai(path), expected);
    }

    // Export that fails leaves no file; one that works replaces what was there.
    void exportFailures()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Sandbox box(db);
        const QString path = box.path(QStringLiteral("x.xml"));
        {
            ScriptedDialogs dialogs;
            QString shown;
            expectErrorWindow(dialogs, &shown);
            QVERIFY(!clsExportToKhai().ExportToKhai(4711, path));
            QVERIFY(shown.contains(QStringLiteral("Class:clsExportToKhai\\Sub:ExportToKhai()\\")));
            QVERIFY(!QFile::exists(path));
        }
        // A text with a character XML 1.0 does not allow, stored before texts lost them on the way in.
        const qint32 broken = addDeclaration(db.connection(), {.text = QStringLiteral("Tn")});
        QVERIFY(broken > 0);
        QVERIFY(db.connection().execute(
            QStringLiteral("UPDATE DTOKHAIMD SET DV_DT = 'T' || char(1) || 'n' WHERE _DToKhaiMDID = ?"),
            {broken}));
        {
            ScriptedDialogs dialogs;
            expectErrorWindow(dialogs);
            QVERIFY(!clsExportToKhai().ExportToKhai(broken, path));
            QVERIFY(!QFile::exists(path));
        }
        // A declaration with nothing but its header; the file it replaces goes.
        QVERIFY(writeText(path, QStringLiteral("old")));
        const qint32 bare = addDeclaration(db.connection(), {.number = 5, .codes = {}, .stages = false});
        QVERIFY(clsExportToKhai().ExportToKhai(bare, path));
        XmlDocument file;
        QVERIFY(file.load(path));
        QCOMPARE(file.selectNodes(QStringLiteral("/Root/DToKhaiMDIDs/*")).size(), 1);
        for (const QString &section : kSections.mid(1)) {
            const XmlNode node = file.selectSingleNode(QStringLiteral("/Root/") + section);
            QVERIFY2(!node.isNull() && node.childNodes().isEmpty(), qPrintable(section));
        }
        // A section that cannot be read: no file without it.
        QVERIFY(QFile::remove(path));
        const qint32 whole = addDeclaration(db.connection(), {.number = 7});
        QVERIFY(db.connection().execute(QStringLiteral("DROP TABLE DHANGMDDC_CT")));
        {
            ScriptedDialogs dialogs;
            QString shown;
            expectErrorWindow(dialogs, &shown);
            QVERIFY(!clsExportToKhai().ExportToKhai(whole, path));
            QVERIFY(shown.contains(QStringLiteral("Class:clsExportToKhai\\Sub:TableToNode()\\")));
            QVERIFY(!QFile::exists(path));
        }
    }

    void XMLData_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text trimmed and escaped")
            << QStringLiteral(" a&b>c<d ") << 1 << QStringLiteral("a&amp;b&gt;c&lt;d");
        QTest::newRow("text of spaces") << QStringLiteral("   ") << 1 << QString();
        QTest::newRow("quotes stay") << QStringLiteral("'\"") << 1 << QStringLiteral("'\"");
        QTest::newRow("number") << QStringLiteral("12.5") << 2 << QStringLiteral("12.5");
        QTest::newRow("not a number") << QStringLiteral("12,5x") << 2 << QString();
        QTest::newRow("date") << QStringLiteral("05/04/2013") << 3 << QStringLiteral("2013-04-05 00:00:00");
        QTest::newRow("date and time")
            << QStringLiteral("2013-04-05 17:03:09") << 3 << QStringLiteral("2013-04-05 17:03:09");
        QTest::newRow("not a date") << QStringLiteral("x") << 3 << QString();
        QTest::newRow("number or zero") << QStringLiteral("x") << 4 << QStringLiteral("0");
        QTest::newRow("another kind") << QStringLiteral("x") << 7 << QString();
    }
    void XMLData()
    {
        QFETCH(QString, value);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        QCOMPARE(clsExportToKhai().XMLData(value, kind), expected);
    }

    void GetHangIDNewt()
    {
        const QList<qint32> oldKeys{7, 3, 7};
        const QList<qint32> newKeys{70, 30, 71};
        QCOMPARE(clsExportToKhai::GetHangIDNewt(7, oldKeys, newKeys), 70);
        QCOMPARE(clsExportToKhai::GetHangIDNewt(3, oldKeys, newKeys), 30);
        QCOMPARE(clsExportToKhai::GetHangIDNewt(4, oldKeys, newKeys), 0);
    }
};

PARV_TEST(DeclarationFileTest)
#include "tst_declarationfile.moc"
