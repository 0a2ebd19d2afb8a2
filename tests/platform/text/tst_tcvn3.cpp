#include "TestRegistry.h"
#include "platform/core/Error.h"
#include "platform/text/Tcvn3.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <cstdio>
#include <iconv.h>

namespace {

const QString tcvnFile = QStringLiteral("TCVNVowels.txt");
const QString unicodeFile = QStringLiteral("UnicodeVowels.xml");

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

/// The two tables as the files hold them, read without the code under test.
struct RawTables
{
    QString tcvn;
    QString unicode;
};

RawTables readTables(const QString &folder)
{
    RawTables tables;
    QFile tcvn(QDir(folder).filePath(tcvnFile));
    if (tcvn.open(QIODevice::ReadOnly)) {
        tables.tcvn = QString::fromLatin1(tcvn.readAll());
    }
    QFile unicode(QDir(folder).filePath(unicodeFile));
    if (unicode.open(QIODevice::ReadOnly)) {
        QXmlStreamReader xml(&unicode);
        if (xml.readNextStartElement()) {
            tables.unicode = xml.readElementText();
        }
    }
    return tables;
}

/// glibc's own reading of one TCVN 5712 byte.
QString iconvDecode(unsigned char byte)
{
    iconv_t cd = iconv_open("UTF-8", "TCVN5712-1");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    char in[1] = {static_cast<char>(byte)};
    char out[16] = {};
    char *inPtr = in;
    char *outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Flush: the converter may hold a base letter back, waiting for a combining mark.
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1)) {
        return {};
    }
    return QString::fromUtf8(out, outPtr - out);
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
}

QByteArray unicodeXml(const QString &letters)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UnicodeVowels>" + letters.toUtf8()
           + "</UnicodeVowels>\n";
}

} // namespace

class Tcvn3Test : public QObject
{
    Q_OBJECT

private slots:
    void init() { Tcvn3::setTableFolder({}); }
    void cleanup() { Tcvn3::setTableFolder({}); }

    // The tables are beside the program and are the conversion's default.
    void tablesLieBesideTheProgram()
    {
        QCOMPARE(Tcvn3::tableFolder(), programFolder());
        QVERIFY2(QFile::exists(QDir(programFolder()).filePath(tcvnFile)),
                 "TCVNVowels.txt not copied beside the program");
        QVERIFY2(QFile::exists(QDir(programFolder()).filePath(unicodeFile)),
                 "UnicodeVowels.xml not copied beside the program");
    }

    void tablesAreParallelAndAgreeWithIconv()
    {
        const RawTables t = readTables(programFolder());
        QVERIFY(!t.tcvn.isEmpty());
        QCOMPARE(t.unicode.size(), t.tcvn.size());
        for (qsizetype i = 0; i < t.tcvn.size(); ++i) {
            const QChar byte = t.tcvn.at(i);
            const QChar letter = t.unicode.at(i);
            const QString where = QStringLiteral("position %1, byte 0x%2").arg(i).arg(byte.unicode(), 2, 16);
            QVERIFY2(byte.unicode() >= 0xA1 && byte.unicode() <= 0xFE, qPrintable(where));
            QVERIFY2(letter.isLetter(), qPrintable(where));
            QCOMPARE(QString(letter).normalized(QString::NormalizationForm_C), QString(letter));
            const QString glibc = iconvDecode(static_cast<unsigned char>(byte.unicode()));
            if (t.tcvn.indexOf(byte) == i) {
                QVERIFY2(glibc == QString(letter),
                         qPrintable(where + QStringLiteral(": iconv gives ") + glibc));
            } else {
                // A capital with a tone mark: VN3 writes it with the code of its small letter.
                QVERIFY2(letter.isUpper(), qPrintable(where));
                QVERIFY2(glibc == QString(letter.toLower()), qPrintable(where));
            }
        }
    }

    void everyTableCharacterRoundTrips()
    {
        const RawTables t = readTables(programFolder());
        QVERIFY(!t.tcvn.isEmpty());
        for (qsizetype i = 0; i < t.tcvn.size(); ++i) {
            const QString byte(t.tcvn.at(i));
            const QString letter(t.unicode.at(i));
            QCOMPARE(Tcvn3::fromUnicode(Tcvn3::toUnicode(byte)), byte);
            QCOMPARE(Tcvn3::fromUnicode(letter), byte);
            if (t.tcvn.indexOf(byte) == i) {
                QCOMPARE(Tcvn3::toUnicode(byte), letter);
            }
        }
        // Shown text never looks like TCVN3, and the whole table read as Unicode converts back.
        QVERIFY(!Tcvn3::looksLikeTcvn3(t.unicode));
        QVERIFY(!Tcvn3::looksLikeTcvn3(Tcvn3::toUnicode(t.tcvn)));
        QCOMPARE(Tcvn3::fromUnicode(t.unicode), t.tcvn);
    }

    void convert_data()
    {
        QTest::addColumn<QString>("tcvn3");
        QTest::addColumn<QString>("unicode");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("ascii unchanged")
            << QStringLiteral("Ma_DV = 'A-01' (100%)") << QStringLiteral("Ma_DV = 'A-01' (100%)");
        QTest::newRow("notice title") << QStringLiteral("Th«ng b¸o") << QStringLiteral("Thông báo");
        QTest::newRow("attention") << QStringLiteral("Chó ý") << QStringLiteral("Chú ý");
        QTest::newRow("capital without tone")
            << QStringLiteral("§· ghi xong") << QStringLiteral("Đã ghi xong");
        QTest::newRow("lines kept (CR LF, CR, LF)")
            << QStringLiteral("D÷ liÖu ®· thay ®æi\r\nChän [Yes] ®Ó ghi.\rChän [No]\n")
            << QStringLiteral("Dữ liệu đã thay đổi\r\nChọn [Yes] để ghi.\rChọn [No]\n");
    }
    void convert()
    {
        QFETCH(QString, tcvn3);
        QFETCH(QString, unicode);
        QCOMPARE(Tcvn3::toUnicode(tcvn3), unicode);
        QCOMPARE(Tcvn3::fromUnicode(unicode), tcvn3);
    }

    void oneWay_data()
    {
        QTest::addColumn<bool>("toUnicode");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("capital with tone takes the small letter's code")
            << false << QStringLiteral("VIỆT NAM") << QStringLiteral("VIÖT NAM");
        QTest::newRow("Unicode outside the table passes")
            << false << QStringLiteral("€ 中 “x”") << QStringLiteral("€ 中 “x”");
        QTest::newRow("byte outside the table passes")
            << true << QStringLiteral("a\u0080b\u00A0c") << QStringLiteral("a\u0080b\u00A0c");
    }
    void oneWay()
    {
        QFETCH(bool, toUnicode);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QCOMPARE(toUnicode ? Tcvn3::toUnicode(input) : Tcvn3::fromUnicode(input), output);
    }

    // What the screen may hand over that no TCVN3 byte stands for.
    void unheld_data()
    {
        QTest::addColumn<QString>("unicode");
        QTest::addColumn<QString>("unheld");
        QTest::newRow("Vietnamese, ASCII and line breaks")
            << QStringLiteral("Thông báo VIỆT NAM (100%)\r\n") << QString();
        QTest::newRow("signs whose bytes are letters")
            << QStringLiteral("5×3 µm ® Müller") << QStringLiteral("×µ®ü");
        QTest::newRow("signs whose bytes are no letters") << QStringLiteral("25°C\u00A0") << QString();
        QTest::newRow("beyond Latin-1, each once") << QStringLiteral("€ 中 “x” €") << QStringLiteral("€中“”");
    }
    void unheld()
    {
        QFETCH(QString, unicode);
        QFETCH(QString, unheld);
        QCOMPARE(Tcvn3::unheld(unicode), unheld);
    }

    void badTables_data()
    {
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QByteArray>("tcvn");
        QTest::addColumn<QByteArray>("unicodeXml");
        QTest::addColumn<QString>("named");
        const QByteArray goodTcvn("\xAB\xB8", 2);
        const QByteArray goodXml = unicodeXml(QStringLiteral("ôá"));
        QTest::newRow("TCVN3 table missing") << tcvnFile << goodTcvn << goodXml << tcvnFile;
        QTest::newRow("Unicode table missing") << unicodeFile << goodTcvn << goodXml << unicodeFile;
        QTest::newRow("Unicode table not XML") << QString() << goodTcvn << QByteArray("ôá") << unicodeFile;
        QTest::newRow("tables not parallel")
            << QString() << QByteArray("\xAB\xB8\xB5", 3) << goodXml << tcvnFile;
    }
    void badTables()
    {
        QFETCH(QString, remove);
        QFETCH(QByteArray, tcvn);
        QFETCH(QByteArray, unicodeXml);
        QFETCH(QString, named);
        QTemporaryDir dir;
        writeFile(dir.filePath(tcvnFile), tcvn);
        writeFile(dir.filePath(unicodeFile), unicodeXml);
        if (!remove.isEmpty()) {
            QVERIFY(QFile::remove(dir.filePath(remove)));
        }
        Tcvn3::setTableFolder(dir.path());
        for (const bool toUnicode : {true, false}) {
            try {
                toUnicode ? Tcvn3::toUnicode(QStringLiteral("abc"))
                          : Tcvn3::fromUnicode(QStringLiteral("abc"));
                QFAIL("converted without usable tables");
            } catch (const Error &error) {
                QVERIFY2(error.description().contains(named), qPrintable(error.description()));
            }
        }
    }

    void firstOccurrenceDecides_data()
    {
        QTest::addColumn<QByteArray>("tcvn");
        QTest::addColumn<QString>("unicode");
        QTest::addColumn<QString>("tcvnInput");
        QTest::addColumn<QString>("unicodeOutput");
        QTest::addColumn<QString>("unicodeInput");
        QTest::addColumn<QString>("tcvnOutput");
        QTest::newRow("byte twice") << QByteArray("\xAB\xAB", 2) << QStringLiteral("ôÔ")
                                    << QStringLiteral("\u00AB") << QStringLiteral("ô") << QStringLiteral("Ô")
                                    << QStringLiteral("\u00AB");
        QTest::newRow("letter twice")
            << QByteArray("\xA4\xAB", 2) << QStringLiteral("ôô") << QStringLiteral("\u00AB")
            << QStringLiteral("ô") << QStringLiteral("ô") << QStringLiteral("\u00A4");
    }
    void firstOccurrenceDecides()
    {
        QFETCH(QByteArray, tcvn);
        QFETCH(QString, unicode);
        QFETCH(QString, tcvnInput);
        QFETCH(QString, unicodeOutput);
        QFETCH(QString, unicodeInput);
        QFETCH(QString, tcvnOutput);
        QTemporaryDir dir;
        writeFile(dir.filePath(tcvnFile), tcvn);
        writeFile(dir.filePath(unicodeFile), unicodeXml(unicode));
        Tcvn3::setTableFolder(dir.path());
        QCOMPARE(Tcvn3::toUnicode(tcvnInput), unicodeOutput);
        QCOMPARE(Tcvn3::fromUnicode(unicodeInput), tcvnOutput);
    }

    void changedTableIsReadAgain()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(tcvnFile), QByteArray("\xAB", 1));
        writeFile(dir.filePath(unicodeFile), unicodeXml(QStringLiteral("ô")));
        Tcvn3::setTableFolder(dir.path());
        QCOMPARE(Tcvn3::toUnicode(QStringLiteral("\u00AB")), QStringLiteral("ô"));

        writeFile(dir.filePath(unicodeFile), unicodeXml(QStringLiteral("Ô")));
        QFile file(dir.filePath(unicodeFile));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(Tcvn3::toUnicode(QStringLiteral("\u00AB")), QStringLiteral("Ô"));

        // Within one output the tables it started with hold; afterwards the change is read.
        {
            const Tcvn3::TablesPinned pinned;
            writeFile(dir.filePath(unicodeFile), unicodeXml(QStringLiteral("o")));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(10),
                                     QFileDevice::FileModificationTime));
            file.close();
            QCOMPARE(Tcvn3::toUnicode(QStringLiteral("\u00AB")), QStringLiteral("Ô"));
        }
        QCOMPARE(Tcvn3::toUnicode(QStringLiteral("\u00AB")), QStringLiteral("o"));

        QVERIFY(QFile::remove(dir.filePath(tcvnFile)));
        QVERIFY_THROWS_EXCEPTION(Error, Tcvn3::toUnicode(QStringLiteral("\u00AB")));
    }

    // A table replaced by a rename, or changed where a link in the folder points, is read again
    // (written in place: above).
    void tableChangedAnyWayIsReadAgain_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("replaced by a rename") << QStringLiteral("rename");
        QTest::newRow("changed behind a link") << QStringLiteral("link");
    }
    void tableChangedAnyWayIsReadAgain()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString shown = how == QLatin1String("link") ? elsewhere.path() : dir.path();
        writeFile(dir.filePath(tcvnFile), QByteArray("\xAB", 1));
        writeFile(dir.filePath(unicodeFile), unicodeXml(QStringLiteral("ô")));
        if (how == QLatin1String("link")) {
            for (const QString &name : {tcvnFile, unicodeFile}) {
                QVERIFY(QFile::link(dir.filePath(name), elsewhere.filePath(name)));
            }
        }
        Tcvn3::setTableFolder(shown);
        QCOMPARE(Tcvn3::toUnicode(QStringLiteral("\u00AB")), QStringLiteral("ô"));
        QCOMPARE(Tcvn3::toUnicode(QStringLiteral("\u00AB")), QStringLiteral("ô"));

        const QString changed = how == QLatin1String("rename") ? dir.filePath(QStringLiteral("new.xml"))
                                                               : dir.filePath(unicodeFile);
        writeFile(changed, unicodeXml(QStringLiteral("Ô")));
        QFile file(changed);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        file.close();
        if (how == QLatin1String("rename")) {
            QVERIFY(std::rename(QFile::encodeName(changed).constData(),
                                QFile::encodeName(dir.filePath(unicodeFile)).constData())
                    == 0);
        }
        QCOMPARE(Tcvn3::toUnicode(QStringLiteral("\u00AB")), QStringLiteral("Ô"));
    }

    void looksLikeTcvn3_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tcvn3");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("ascii") << QStringLiteral("Ghi (F2)") << false;
        QTest::newRow("Unicode Vietnamese") << QStringLiteral("Dữ liệu đã thay đổi, THÔNG BÁO") << false;
        QTest::newRow("Latin-1 letters Vietnamese uses")
            << QStringLiteral("ÀÁÂÃÈÉÊÌÍÒÓÔÕÙÚÝàáâãèéêìíòóôõùúý") << false;
        QTest::newRow("TCVN3 notice") << QStringLiteral("Th«ng b¸o") << true;
        QTest::newRow("one TCVN3 letter in Unicode") << QStringLiteral("Thông b¸o") << true;
        QTest::newRow("TCVN3 capital D") << QStringLiteral("§") << true;
    }
    void looksLikeTcvn3()
    {
        QFETCH(QString, text);
        QFETCH(bool, tcvn3);
        QCOMPARE(Tcvn3::looksLikeTcvn3(text), tcvn3);
    }
};

PARV_TEST(Tcvn3Test)
#include "tst_tcvn3.moc"
