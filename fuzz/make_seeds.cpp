// Writes the fuzz targets' seeds: small well-formed inputs of each reader, and the damaged and
// hostile ones the readers must refuse or bound. Usage: make_seeds FOLDER (one folder per target
// is made inside).

#include "tst_workbookfiles.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>

using namespace WorkbookFiles;

namespace {

QDir g_root;

bool seed(const QString &target, const QString &name, const QByteArray &bytes)
{
    g_root.mkpath(target);
    QFile file(g_root.filePath(target + QLatin1Char('/') + name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A package written to a file, read back as the seed.
bool packageSeed(const QString &name, const QList<Part> &parts);

// A sheet's XML as the xlsx target packages it itself, and in a package of its own.
bool sheetSeed(const QString &name, const QByteArray &sheetInner, const QByteArray &sharedItems = {},
               const QByteArray &cellFormats = {})
{
    return seed(QStringLiteral("xlsx"), name + QStringLiteral(".sheet.xml"), sheetInner)
           && packageSeed(name + QStringLiteral(".xlsx"), sheetPackage(sheetInner, sharedItems, cellFormats));
}

bool packageSeed(const QString &name, const QList<Part> &parts)
{
    const QString path = g_root.filePath(QStringLiteral("package.tmp"));
    QFile::remove(path);
    if (!writePackage(path, parts)) {
        return false;
    }
    QFile file(path);
    const bool ok = file.open(QIODevice::ReadOnly) && seed(QStringLiteral("xlsx"), name, file.readAll());
    file.close();
    QFile::remove(path);
    return ok;
}

QByteArray manyAttributes(int count)
{
    QByteArray attributes;
    for (int i = 0; i < count; ++i) {
        attributes += " a" + QByteArray::number(i) + "=\"1\"";
    }
    return attributes;
}

QByteArray nested(int depth, const QByteArray &open, const QByteArray &inner, const QByteArray &close)
{
    return open.repeated(depth) + inner + close.repeated(depth);
}

bool workbookSeeds()
{
    const QByteArray styles = "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"4\"/>";
    const QByteArray strings = "<si><t>M\xC3\xA3 h\xC3\xA0ng</t></si><si><r><t>T\xE1\xBB\x95ng</t></r></si>";
    bool ok = sheetSeed(
        QStringLiteral("workbook"),
        QByteArray(
            "<sheetPr><tabColor rgb=\"FF00FF00\"/></sheetPr><sheetViews><sheetView><pane xSplit=\"1\" "
            "ySplit=\"1\" state=\"frozen\"/><selection activeCell=\"B2\" sqref=\"B2:C3\"/></sheetView>"
            "</sheetViews><cols><col min=\"1\" max=\"3\" width=\"12\" customWidth=\"1\" style=\"2\"/></cols>"
            "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>45356</v></c>"
            "<c r=\"C1\" t=\"inlineStr\"><is><t>x_x000D_y</t></is></c></row>"
            "<row r=\"2\"><c r=\"A2\"><v>1.5</v></c><c r=\"B2\"><f t=\"shared\" ref=\"B2:B4\" si=\"0\">A2*2"
            "</f></c><c r=\"C2\"><f>SUM(A:A)+ROUND(A2,1)&amp;\"x\"</f><v>3</v></c></row>"
            "<row r=\"3\"><c r=\"A3\"><v>2</v></c><c r=\"B3\"><f t=\"shared\" si=\"0\"/></c>"
            "<c r=\"C3\"><f>IF(A3&gt;1,VLOOKUP(1,A1:B2,2,0),-A3%)</f><v>7</v></c></row>"
            "<row r=\"4\"><c r=\"A4\" t=\"b\"><v>1</v></c><c r=\"B4\"><f t=\"shared\" si=\"0\"/></c>"
            "<c r=\"C4\" t=\"s\"><v>1</v></c><c r=\"D4\" t=\"e\"><v>#N/A</v></c></row></sheetData>"
            "<mergeCells><mergeCell ref=\"A6:C6\"/></mergeCells><autoFilter ref=\"A1:C4\"/>"
            "<pageMargins left=\"0.5\" right=\"0.5\" top=\"1\" bottom=\"1\" header=\"0.3\" footer=\"0.3\"/>"
            "<pageSetup paperSize=\"9\" orientation=\"landscape\"/><rowBreaks><brk id=\"3\"/></rowBreaks>"),
        strings, styles);
    // Formula nested three thousand brackets deep.
    ok = ok
         && sheetSeed(QStringLiteral("deep-formula"),
                      "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><f>"
                          + nested(3000, "(", "A1+1", ")") + "</f></c></row></sheetData>");
    // A sheet that unpacks to 120 MB, and parts that claim to.
    ok = ok
         && packageSeed(QStringLiteral("zip-bomb.xlsx"),
                        sheetPackage("<sheetData>" + QByteArray(120 * 1024 * 1024, ' ') + "</sheetData>"));
    QList<Part> claimed = sheetPackage("<sheetData/>");
    for (Part &part : claimed) {
        if (part.name.endsWith("sheet1.xml")) {
            part.claimedSize = quint64(480) * 1024 * 1024;
        }
    }
    ok = ok && packageSeed(QStringLiteral("claimed-size.xlsx"), claimed);
    // One cell with a hundred thousand attributes.
    ok = ok
         && sheetSeed(QStringLiteral("many-attributes"), "<sheetData><row r=\"1\"><c r=\"A1\""
                                                             + manyAttributes(100000)
                                                             + "><v>1</v></c></row></sheetData>");
    // Page breaks, row numbers and frozen panes at the limit of int and past it.
    ok = ok
         && sheetSeed(
             QStringLiteral("page-break-overflow"),
             QByteArray("<sheetViews><sheetView><pane xSplit=\"1E+300\" ySplit=\"2147483647\" "
                        "state=\"frozen\"/></sheetView></sheetViews><sheetData><row "
                        "r=\"2147483647\"><c><v>1</v></c></row><row><c><v>2</v></c>"
                        "</row></sheetData><rowBreaks><brk id=\"2147483647\"/><brk id=\"-2147483648\"/>"
                        "</rowBreaks><colBreaks><brk id=\"2147483647\"/></colBreaks>"));
    // Shared texts and formats the file lacks.
    ok = ok
         && sheetSeed(QStringLiteral("bad-indexes"),
                      "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c><c r=\"B1\" s=\"99\">"
                      "<v>1</v></c><c r=\"XFE1\"><v>1</v></c></row></sheetData>",
                      strings, styles);
    return ok;
}

bool legacySeeds()
{
    const QList<LegacySheet> sheets = {{"DinhMuc",
                                        {{0, 0, QStringLiteral("M\u00e3 SP")},
                                         {0, 1, 2.5},
                                         {1, 0, 7.5, true},
                                         {1, 1, QStringLiteral("SP01-X"), true},
                                         {1, 2, true, true},
                                         {1, 3, QStringLiteral("#DIV/0!"), true},
                                         {1, 4, QDate(2024, 3, 5), true},
                                         {2, 0, 123.0, false, QStringLiteral("00000")},
                                         {2, 1, QDate(2024, 3, 5), false, QStringLiteral("dd-mm-yyyy")},
                                         {3, 0, 7, false, QStringLiteral("00000"), true},
                                         {3, 1, 8, false, QStringLiteral("00000"), true},
                                         {4, 0, 12, false, QString(), true}}},
                                       {"An", {{3, 3, 42.0, true}}, 1}};
    bool ok
        = seed(QStringLiteral("xls"), QStringLiteral("workbook.xls"), compoundDocument(biffStream(sheets)));
    ok = ok
         && seed(QStringLiteral("xls"), QStringLiteral("small-stream.xls"),
                 compoundDocument(biffStream(sheets), QStringLiteral("Workbook"), true));
    // A text result carried on over several records.
    ok = ok
         && seed(QStringLiteral("xls"), QStringLiteral("long-text.xls"),
                 compoundDocument(biffStream(
                     {{"Dai", {{0, 0, QString(QStringLiteral("T\u1ed5ng ")).repeated(3000), true}}}})));
    // A FAT whose chain runs in a circle: the workbook stream's sector points to itself.
    QByteArray loop = compoundDocument(biffStream(sheets));
    const qsizetype fat = 512;
    loop[fat + 8] = 2;
    loop[fat + 9] = loop[fat + 10] = loop[fat + 11] = 0;
    ok = ok && seed(QStringLiteral("xls"), QStringLiteral("fat-loop.xls"), loop);
    return ok;
}

bool xmlSeeds()
{
    const QByteArray message
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE Root><Root xmlns:a=\"urn:a\" a:id=\"1\"><!-- "
          "note -->"
          "<?pi data?><Item no=\"1\">T\xE1\xBB\x95ng &amp; &#x1EA1;</Item><![CDATA[<raw>]]><a:Item/></Root>";
    bool ok = seed(QStringLiteral("xml"), QStringLiteral("message.xml"), message);
    ok = ok
         && seed(QStringLiteral("xml"), QStringLiteral("many-attributes.xml"),
                 "<Root" + manyAttributes(100000) + "/>");
    QByteArray utf16;
    const QString text
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><Root><Item>T\u1ed5ng</Item></Root>");
    utf16 += "\xFF\xFE";
    for (QChar c : text) {
        le16(utf16, c.unicode());
    }
    ok = ok && seed(QStringLiteral("xml"), QStringLiteral("utf16.xml"), utf16);
    ok = ok && seed(QStringLiteral("xml"), QStringLiteral("deep.xml"), nested(100000, "<a>", "x", "</a>"));

    const QByteArray envelope
        = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
    const QByteArray end = "</soap:Body></soap:Envelope>";
    ok = ok
         && seed(QStringLiteral("soap"), QStringLiteral("answer.xml"),
                 envelope
                     + "<KhaiBaoResponse xmlns=\"http://tempuri.org/\"><KhaiBaoResult>&lt;Ok/&gt;"
                       "</KhaiBaoResult></KhaiBaoResponse>"
                     + end);
    ok = ok
         && seed(
             QStringLiteral("soap"), QStringLiteral("fault.xml"),
             envelope
                 + "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>L\xE1\xBB\x97i</faultstring>"
                   "<detail>x</detail></soap:Fault>"
                 + end);
    ok = ok
         && seed(QStringLiteral("soap"), QStringLiteral("call.xml"),
                 envelope + "<KhaiBao xmlns=\"http://tempuri.org/\"><a>1</a><b/></KhaiBao>" + end);
    ok = ok
         && seed(QStringLiteral("soap"), QStringLiteral("many-attributes.xml"),
                 envelope + "<KhaiBaoResponse" + manyAttributes(100000) + "/>" + end);
    ok = ok
         && seed(QStringLiteral("soap"), QStringLiteral("deep-answer.xml"),
                 envelope + nested(100000, "<a>", "x", "</a>") + end);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds FOLDER\n");
        return 2;
    }
    g_root = QDir(QString::fromLocal8Bit(argv[1]));
    if (!g_root.mkpath(QStringLiteral(".")) || !workbookSeeds() || !legacySeeds() || !xmlSeeds()) {
        std::fprintf(stderr, "make_seeds: the seeds could not be written\n");
        return 1;
    }
    return 0;
}
