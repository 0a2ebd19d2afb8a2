#include "LinkedSchedulePrints.h"
#include "common/PrintKit.h"

#include "common/ConnectionPro.h"
#include "common/NameLookups.h"

#include <QHash>

#include <memory>
#include <optional>

using namespace PrintKit;

namespace {

// ---------------------------------------------------------------------------------------------
// Workbook lists: the batch's stored rows of the current enterprise, in the order they were made.

void writeList(const DossierKey &dossier, const QString &table, const QString &key, const QString &sheetName,
               const QString &boldRange, const QList<int> &fitted, const QList<ListColumn> &columns)
{
    writeBatchList(QStringLiteral("SELECT * FROM ") + table
                       + QStringLiteral(" WHERE _DLanThanhLyID = ? AND MA_DV = ? ORDER BY ") + key,
                   {dossier.id, dossier.enterprise}, {sheetName, boldRange, fitted, columns});
}

// ---------------------------------------------------------------------------------------------
// Prints: the other declaration of a row (the import of a re-export, the export of a raw
// material) is the enterprise's own, read once per declaration. A failed read raises, so the
// print ends unshown and reported.

class DeclarationDates
{
public:
    explicit DeclarationDates(const QString &enterprise)
        : m_enterprise(enterprise)
    {}

    struct Dates
    {
        QVariant registered; // NGAY_DK
        QVariant actual;     // NGAY_THN_THX
    };

    /// The dates of the declaration whose number, type, year and office the row holds in the
    /// four fields; nothing when the enterprise has no such declaration.
    std::optional<Dates> of(const Recordset &rs, const char *number, const char *type, const char *year,
                            const char *office)
    {
        const QVariantList key{rs.value(QLatin1String(number)), rs.value(QLatin1String(type)),
                               rs.value(QLatin1String(year)), rs.value(QLatin1String(office))};
        QStringList parts;
        for (const QVariant &v : key) {
            parts << (v.isNull() ? QStringLiteral("\x01") : v.toString());
        }
        const QString id = parts.join(QLatin1Char('\x1f'));
        const auto found = m_known.constFind(id);
        if (found != m_known.constEnd()) {
            return *found;
        }
        const RecordsetPtr dates = Recordset::open(
            gConn(),
            QStringLiteral(
                "SELECT NGAY_DK, NGAY_THN_THX FROM DTOKHAIMD WHERE SOTK = ? AND MA_LH = ? AND NAMDK = ? "
                "AND MA_HQ = ? AND MA_DV = ? ORDER BY _DToKhaiMDID"),
            key + QVariantList{m_enterprise});
        std::optional<Dates> result;
        if (!dates->eof()) {
            result = Dates{dates->value(QStringLiteral("NGAY_DK")),
                           dates->value(QStringLiteral("NGAY_THN_THX"))};
        }
        m_known.insert(id, result);
        return result;
    }

private:
    QString m_enterprise;
    QHash<QString, std::optional<Dates>> m_known;
};

const QString kNoDeclaration = QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai n\u00b5o");
const QString kNoMaterial = QStringLiteral("Kh\u00abng c\u00e3 NPL n\u00b5o");

QVariant value(const Recordset &rs, const char *name)
{
    return cellValue(rs.value(QLatin1String(name)));
}

QVariant typed(const QString &dayText)
{
    return dayText.isEmpty() ? QVariant() : QVariant(dayText);
}

// The number of the row's other declaration with the short name of its type.
QVariant otherDeclaration(const Recordset &rs, const char *number, const char *type)
{
    return declarationText(rs.value(QLatin1String(number)),
                           GetTenVTLHByMa(text(rs.value(QLatin1String(type))).trimmed()));
}

} // namespace

namespace LinkedSchedulePrints {

void KhaiBaoBK05(const DossierKey &dossier)
{
    writeList(
        dossier, QStringLiteral("DNPLTXMAN"), QStringLiteral("DNPLTXMANID"), QStringLiteral("BK05"),
        QStringLiteral("A1:H1"), firstColumns(8),
        {{QStringLiteral("M\u00b7 NPL"), field("MA_NPL")},
         {QStringLiteral("S\u00e8 TKN"), field("SOTK")},
         {QStringLiteral("T\u00aan vi\u00d5t t\u00bet lo\u00b9i h\u00d7nh nh\u00cbp"), field("MA_LH")},
         {QStringLiteral("N\u00a8m \u00ae\u00a8ng k\u00fd"), field("NAMDK")},
         {QStringLiteral("S\u00e8 TK TX"), field("SOTKTX")},
         {QStringLiteral("T\u00aan vi\u00d5t t\u00bet lo\u00b9i h\u00d7nh xu\u00cat"), field("MA_LHTX")},
         {QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd TX"), field("NAMDKTX")},
         {QStringLiteral("L\u00ad\u00eeng TX"), field("LUONG_TX")}});
}

void KhaiBaoBK08(const DossierKey &dossier)
{
    writeList(dossier, QStringLiteral("DNPLXGC"), QStringLiteral("DNPLXGCID"), QStringLiteral("BK08"),
              QStringLiteral("A1:J1"), {1, 2, 3, 4, 6, 7, 8, 9},
              {{QStringLiteral("M\u00b7 NPL"), field("MA_NPL")},
               {QStringLiteral("S\u00e8 TKN"), field("SOTK")},
               {QStringLiteral("M\u00b7 LH"), field("MA_LH")},
               {QStringLiteral("N\u00a8m \u00ae\u00a8ng k\u00fd"), field("NAMDK")},
               {QStringLiteral("S\u00e8 TKX GC"), field("SOTKX")},
               {QStringLiteral("M\u00b7 LH XGC"), field("MA_LHX")},
               {QStringLiteral("N\u00a8m \u00a7K TK XGC"), field("NAMDKX")},
               {QStringLiteral("M\u00b7 HQ XGC"), field("MA_HQX")},
               {QStringLiteral("L\u00ad\u00eeng xu\u00cat"), field("LUONG_XGC")}});
}

void KhaiBaoBK06(const DossierKey &dossier)
{
    writeList(dossier, QStringLiteral("DNPLSDMAN"), QStringLiteral("DNPLSDMANID"), QStringLiteral("BK06"),
              QStringLiteral("A1:J1"), firstColumns(10),
              {{QStringLiteral("M\u00b7 NPL"), field("MA_NPL")},
               {QStringLiteral("S\u00e8 TKN KD"), field("SOTK")},
               {QStringLiteral("M\u00b7 LH"), typeShortName("MA_LH")},
               {QStringLiteral("N\u00a8m \u00ae\u00a8ng k\u00fd"), field("NAMDK")},
               {QStringLiteral("S\u00e8 TK TX"), field("SOTKX")},
               {QStringLiteral("M\u00b7 LH TKX"), typeShortName("MA_LHX")},
               {QStringLiteral("N\u00a8m \u00a7K TKX"), field("NAMDKX")},
               {QStringLiteral("M\u00b7 HQ TKX"), field("MA_HQX")},
               {QStringLiteral("M\u00b7 SP"), field("MA_SP")},
               {QStringLiteral("L\u00ad\u00eeng d\u00efng"), field("LUONG_SD")}});
}

namespace {

// The batch's stored rows of a schedule in storage order, with the dates of the declaration named
// by the columns ending in `declarationSuffix`, its type's short name, and the raw material's name
// and unit; rows whose declaration, type or raw material is unknown are left out.
QString scheduleRows(const char *table, const char *declarationSuffix, bool actualDate)
{
    const QString t = QLatin1String(table);
    const QString x = QLatin1String(declarationSuffix);
    return QStringLiteral(
               "SELECT A.*, B.NGAY_DK, %3C.TEN_VT, D.TEN_NPL, E.TEN_DVT FROM %1 A "
               "INNER JOIN DTOKHAIMD B ON A.SOTK%2 = B.SOTK AND A.MA_LH%2 = B.MA_LH "
               "AND A.NAMDK%2 = B.NAMDK AND A.MA_HQ%2 = B.MA_HQ AND A.MA_DV = B.MA_DV "
               "INNER JOIN SLHINHMD C ON A.MA_LH%2 = C.MA_LH "
               "INNER JOIN SNPL D ON A.MA_NPL = D.MA_NPL AND A.MA_HQ = D.MA_HQ AND A.MA_DV = D.MA_DV "
               "INNER JOIN SDVT E ON D.MA_DVT = E.MA_DVT "
               "WHERE A._DLanThanhLyID = ? AND A.MA_DV = ? ORDER BY A.%1ID")
        .arg(t, x, actualDate ? QStringLiteral("B.NGAY_THN_THX, ") : QString());
}

} // namespace

void InBC05(const DossierKey &dossier)
{
    // B is the re-export declaration; the import declaration's dates are looked up per line.
    const auto imports = std::make_shared<DeclarationDates>(dossier.enterprise);
    printInPlace(
        {.location = location("clsBK05", "InBK05"),
         .templateName = QStringLiteral("BK05.xls"),
         .sql = scheduleRows("DNPLTXMAN", "TX", true),
         .params = {dossier.id, dossier.enterprise},
         .nothingText = kNoDeclaration,
         .enterprise = dossier.enterprise,
         .enterpriseName = dossier.enterpriseName,
         .office = dossier.office,
         .headerRow = 3,
         .firstRow = 10,
         .leastLastRow = 28,
         .lastColumn = u'K',
         .rightBlock = QStringLiteral("G%1:K%1"),
         .totals = {},
         .cells = [imports](const Recordset &rs) -> QList<QVariant> {
             const auto import = imports->of(rs, "SOTK", "MA_LH", "NAMDK", "MA_HQ");
             return {declarationText(rs.value(QStringLiteral("SOTKTX")), rs.value(QStringLiteral("TEN_VT"))),
                     typed(dateText(rs.value(QStringLiteral("NGAY_DK")))),
                     typed(dateText(rs.value(QStringLiteral("NGAY_THN_THX")))),
                     value(rs, "MA_NPL"),
                     value(rs, "TEN_NPL"),
                     otherDeclaration(rs, "SOTK", "MA_LH"),
                     import ? typed(dateText(import->registered)) : QVariant(),
                     import ? typed(dateText(import->actual)) : QVariant(),
                     value(rs, "LUONG_TX"),
                     value(rs, "TEN_DVT")};
         }});
}

void InBC06_A(const DossierKey &dossier)
{
    // Each inspected goods line of a declaration's raw material is summed once, however many
    // schedule rows (products, export declarations) hold that raw material of the declaration.
    printInPlace(
        {.location = location("clsBK06", "InBC06_A"),
         .templateName = QStringLiteral("BK06_A.xls"),
         .sql = QStringLiteral(
             "SELECT A.SOTK, A.MA_LH, A.NAMDK, A.MA_HQ, E.NGAY_DK, C.TEN_VT, A.MA_NPL, B.TEN_HANG AS "
             "TEN_NPL, "
             "D.TEN_DVT, B.MA_HANGKB AS HS, SUM(B.LUONG) AS Luong "
             "FROM (SELECT MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, MIN(DNPLSDMANID) AS FIRST_ROW "
             "FROM DNPLSDMAN WHERE _DLanThanhLyID = ? AND MA_DV = ? "
             "GROUP BY MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL) A "
             "INNER JOIN DTOKHAIMD E ON A.SOTK = E.SOTK AND A.MA_LH = E.MA_LH AND A.NAMDK = E.NAMDK "
             "AND A.MA_HQ = E.MA_HQ AND A.MA_DV = E.MA_DV "
             "INNER JOIN DHANGMDKH B ON B._DToKhaiMDID = E._DToKhaiMDID AND B.MA_NPL_SP = A.MA_NPL "
             "INNER JOIN SLHINHMD C ON A.MA_LH = C.MA_LH "
             "INNER JOIN SDVT D ON B.MA_DVT = D.MA_DVT "
             "GROUP BY A.FIRST_ROW, A.SOTK, A.MA_LH, A.NAMDK, A.MA_HQ, E.NGAY_DK, C.TEN_VT, A.MA_NPL, "
             "B.TEN_HANG, D.TEN_DVT, B.MA_HANGKB "
             "ORDER BY A.FIRST_ROW, B.MA_HANGKB, B.TEN_HANG, D.TEN_DVT"),
         .params = {dossier.id, dossier.enterprise},
         .nothingText = kNoMaterial,
         .enterprise = dossier.enterprise,
         .enterpriseName = dossier.enterpriseName,
         .office = dossier.office,
         .headerRow = 3,
         .firstRow = 9,
         .leastLastRow = 32,
         .lastColumn = u'H',
         .rightBlock = QStringLiteral("F%1:H%1"),
         .totals = {},
         .cells = [](const Recordset &rs) -> QList<QVariant> {
             return {declarationText(rs.value(QStringLiteral("SOTK")), rs.value(QStringLiteral("TEN_VT"))),
                     typed(dateText(rs.value(QStringLiteral("NGAY_DK")))),
                     value(rs, "MA_NPL"),
                     value(rs, "TEN_NPL"),
                     value(rs, "HS"),
                     value(rs, "Luong"),
                     value(rs, "TEN_DVT")};
         }});
}

void InBC06_B(const DossierKey &dossier)
{
    const auto exports = std::make_shared<DeclarationDates>(dossier.enterprise);
    printInPlace(
        {.location = location("clsBK06", "InBC06_B"),
         .templateName = QStringLiteral("BK06_B.xls"),
         .sql = scheduleRows("DNPLSDMAN", "", false),
         .params = {dossier.id, dossier.enterprise},
         .nothingText = kNoMaterial,
         .enterprise = dossier.enterprise,
         .enterpriseName = dossier.enterpriseName,
         .office = dossier.office,
         .headerRow = 3,
         .firstRow = 10,
         .leastLastRow = 30,
         .lastColumn = u'K',
         .rightBlock = QStringLiteral("I%1:K%1"),
         .totals = {},
         .cells = [exports](const Recordset &rs) -> QList<QVariant> {
             const auto exported = exports->of(rs, "SOTKX", "MA_LHX", "NAMDKX", "MA_HQX");
             return {declarationText(rs.value(QStringLiteral("SOTK")), rs.value(QStringLiteral("TEN_VT"))),
                     typed(dateText(rs.value(QStringLiteral("NGAY_DK")))),
                     value(rs, "MA_NPL"),
                     value(rs, "TEN_NPL"),
                     otherDeclaration(rs, "SOTKX", "MA_LHX"),
                     exported ? typed(dateText(exported->registered)) : QVariant(),
                     value(rs, "MA_HQX"),
                     value(rs, "MA_SP"),
                     value(rs, "LUONG_SD"),
                     value(rs, "TEN_DVT")};
         }});
}

void InBC08(const DossierKey &dossier)
{
    const auto exports = std::make_shared<DeclarationDates>(dossier.enterprise);
    printInPlace(
        {.location = location("clsBK08", "InBK08"),
         .templateName = QStringLiteral("BK08.xls"),
         .sql = scheduleRows("DNPLXGC", "", true),
         .params = {dossier.id, dossier.enterprise},
         .nothingText = kNoDeclaration,
         .enterprise = dossier.enterprise,
         .enterpriseName = dossier.enterpriseName,
         .office = dossier.office,
         .headerRow = 3,
         .firstRow = 10,
         .leastLastRow = 26,
         .lastColumn = u'K',
         .rightBlock = QStringLiteral("G%1:K%1"),
         .totals = {},
         .cells = [exports](const Recordset &rs) -> QList<QVariant> {
             const auto exported = exports->of(rs, "SOTKX", "MA_LHX", "NAMDKX", "MA_HQX");
             return {declarationText(rs.value(QStringLiteral("SOTK")), rs.value(QStringLiteral("TEN_VT"))),
                     typed(dateText(rs.value(QStringLiteral("NGAY_DK")))),
                     value(rs, "MA_NPL"),
                     value(rs, "TEN_NPL"),
                     otherDeclaration(rs, "SOTKX", "MA_LHX"),
                     exported ? typed(dateText(exported->registered)) : QVariant(),
                     exported ? typed(dateText(exported->actual)) : QVariant(),
                     value(rs, "MA_HQX"),
                     value(rs, "LUONG_XGC"),
                     value(rs, "TEN_DVT")};
         }});
}

} // namespace LinkedSchedulePrints
