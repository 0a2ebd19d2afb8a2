#include "FormTexts.h"

#include "common/Convert2Unicode.h"
#include "common/Function.h"
#include "common/TablePro.h"
#include "common/core/ValueText.h"
#include "common/mdFormatNumber.h"
#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/data/Recordset.h"

#include <QDateTime>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace FormTexts {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Blanks only, as the forms trim: line breaks stay.
QString trimBlanks(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' ')) {
        ++from;
    }
    while (to > from && text.at(to - 1) == QLatin1Char(' ')) {
        --to;
    }
    return text.mid(from, to - from);
}

// A second line of a box: the bracketed value under a line feed.
QString bracketLine(const QString &value)
{
    return RemoveCR(TCVN3ToUnicodeTrim(QString(CrLf + QLatin1Char('(') + value + QLatin1Char(')'))));
}

// A sum of columns; one Null term leaves no sum, as the forms add them.
std::optional<double> sum(std::initializer_list<QVariant> terms)
{
    double total = 0;
    for (const QVariant &term : terms) {
        if (term.isNull()) {
            return std::nullopt;
        }
        total += checkNumber(term);
    }
    return total;
}

QString wholeNumber(const std::optional<double> &amount)
{
    return amount ? number(*amount, 0) : QString();
}

// The layout-60 base box: the taxable amount in whole units, "/" and the quantity unformatted.
QString baseWithQuantity(const std::optional<double> &amount, const TaxLine &line)
{
    return wholeNumber(amount) + QLatin1Char('/') + plain(line.LUONG);
}

QString rateOrAlternative(const QVariant &rate, const QVariant &alternative)
{
    return checkNumber(alternative) > 0 ? number(alternative) : number(rate);
}

double roundedTax(const QVariant &amount, TotalsRule rule)
{
    const double value = checkNumber(amount);
    return rule == TotalsRule::LayoutFifty ? Rounding::round(value, 0, Rounding::Mode::HalfToEven)
                                           : RoundNumber(value, 0);
}

// The declared values are taken as the forms showed them: 4 places on layout 50, the regional
// default of 2 on layout 60.
constexpr int DeclaredPlacesFifty = 4;
constexpr int DeclaredPlacesSixty = 2;

// What the look-up raises for a row whose name column is Null.
constexpr long NullNameError = 94;

} // namespace

QString plain(const QVariant &value)
{
    return plainText(value);
}

QString number(const QVariant &value, std::optional<int> decimals)
{
    return FormatNumberVN(plain(value), decimals);
}

QString number(double value, std::optional<int> decimals)
{
    return number(QVariant(value), decimals);
}

QString text(const QVariant &value)
{
    return TCVN3ToUnicodeTrim(value);
}

QString name(const QVariant &value)
{
    return RemoveCR(text(value));
}

QString asReturned(const QString &lookedUp)
{
    return TCVN3ToUnicode(lookedUp);
}

QString longNote(const QVariant &value)
{
    return RemoveCRLeadingLF(checkLenthStringEXCEL(text(value)));
}

QString date(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    const QDateTime at = value.toDateTime();
    return at.isValid() ? at.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString dateTime(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    const QDateTime at = value.toDateTime();
    if (!at.isValid()) {
        return {};
    }
    // Dates kept as calendar days carry no time: "00:00:00" on the form would be a made-up time.
    return at.toString(at.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString dateLine(const QDate &today)
{
    return TCVN3ToUnicodeTrim(QString(QStringLiteral("Ng\u00b5y ") + QString::number(today.day())
                                      + QStringLiteral(" th\u00b8ng ") + QString::number(today.month())
                                      + QStringLiteral(" n\u00a8m ") + QString::number(today.year())));
}

CatalogueNames::CatalogueNames(NameLookup lookup)
    : m_lookup(lookup ? std::move(lookup)
                      : NameLookup([](const QString &keyColumn, const QString &resultColumn,
                                      const QString &table, const QString &code) {
                            try {
                                return GetValueByKey(keyColumn, resultColumn, table, code);
                            } catch (const Error &error) {
                                // A row without the name (a bill of lading without its vehicle
                                // number) names nothing, as a missing row does.
                                if (error.number() == NullNameError) {
                                    return QString();
                                }
                                throw;
                            }
                        }))
{}

QString CatalogueNames::stored(Catalogue catalogue, const QVariant &code)
{
    struct Columns
    {
        const char *table, *key, *name;
    };
    static constexpr Columns columns[] = {
        {"SHAIQUAN", "ma_HQ", "Ten_HQ"},           {"SLHINHMD", "Ma_LH", "Ten_LH"},
        {"SNUOC", "MA_NUOC", "TEN_NUOC"},          {"SCUAKHAU", "Ma_CK", "Ten_CK"},
        {"SPTVT", "MA_PTVT", "TEN_PTVT"},          {"SDVT", "MA_DVT", "TEN_DVT"},
        {"SLOAI_CO", "MA_LOAI_CO", "TEN_LOAI_CO"}, {"DVAN_DON", "DVAN_DONID", "SO_HIEU_PTVT"},
    };
    static_assert(std::size(columns) == int(Catalogue::BillsOfLading) + 1);
    const Columns &c = columns[int(catalogue)];
    const QString key = plain(code);
    const QString cacheKey = QString::number(int(catalogue)) + QLatin1Char('\x1f') + key;
    const auto found = m_names.constFind(cacheKey);
    if (found != m_names.constEnd()) {
        return *found;
    }
    const QString result = m_lookup(QString::fromLatin1(c.key), QString::fromLatin1(c.name),
                                    QString::fromLatin1(c.table), key);
    m_names.insert(cacheKey, result);
    return result;
}

QString CatalogueNames::name(Catalogue catalogue, const QVariant &code)
{
    return TCVN3ToUnicodeTrim(stored(catalogue, code));
}

bool listsCode(const QString &programCode)
{
    return programCode == QLatin1String("SXXK") || programCode == QLatin1String("GC")
           || programCode == QLatin1String("CX") || programCode == QLatin1String("CT");
}

QString channelText(const QVariant &PLUONG, const QVariant &HuongDanPL)
{
    const QString channel = trimBlanks(plain(PLUONG));
    QString stored;
    if (channel == QLatin1String("Xanh")) {
        // Guidance, even of blanks, means customs said more than "cleared".
        if (plain(HuongDanPL).isEmpty()) {
            stored = QStringLiteral("T\u00ea khai \u00ae\u00ad\u00eec th\u00abng quan");
        }
    } else if (channel == QLatin1String("Vang")) {
        stored = QStringLiteral("T\u00ea khai ph\u00b6i xu\u00cat tr\u00d7nh ch\u00f8ng t\u00f5");
    } else if (channel == QLatin1String("Do")) {
        stored = QStringLiteral(
            "T\u00ea khai ph\u00b6i xu\u00cat tr\u00d7nh ch\u00f8ng t\u00f5, h\u00b5ng h\u00e3a");
    }
    return TCVN3ToUnicodeTrim(stored);
}

QString guidanceText(const QVariant &HuongDanPL)
{
    return longNote(HuongDanPL);
}

Parties parties(PartyRule rule, const LogOn &logOn, const QVariant &MA_DVUT, const QVariant &MA_DVKT)
{
    Parties out;
    out.entrusting = !plain(MA_DVUT).isEmpty();
    if (logOn.Key_MADNCurr == logOn.Key_MADN) {
        return out;
    }
    const bool agentFlag = logOn.LaDaiLy == QLatin1String("1");
    if (rule == PartyRule::LayoutFifty) {
        out.agent = !out.entrusting && agentFlag;
    } else {
        out.agent = !plain(MA_DVKT).isEmpty() && agentFlag;
    }
    return out;
}

QString partnerText(const QString &programCode, const QVariant &DV_DT, const QVariant &MA_MID)
{
    QString out = name(DV_DT);
    const QString mid = plain(MA_MID);
    if (listsCode(programCode) && !mid.isEmpty()) {
        out += RemoveCR(
            TCVN3ToUnicodeTrim(QString(CrLf + QStringLiteral("(MID: ") + mid + QLatin1Char(')'))));
    }
    return out;
}

QString transportText(TransportRule rule, const QVariant &TEN_PTVT, const QString &SO_HIEU_PTVT)
{
    if (rule == TransportRule::LayoutFifty) {
        return text(TEN_PTVT) + QLatin1Char('\\') + asReturned(SO_HIEU_PTVT);
    }
    if (trimBlanks(SO_HIEU_PTVT).isEmpty()) {
        return text(TEN_PTVT);
    }
    return text(TEN_PTVT) + QLatin1Char('/') + asReturned(SO_HIEU_PTVT);
}

QString insuranceFreightText(const QVariant &Phi_BH, const QVariant &Phi_VC)
{
    QString out;
    if (!Phi_BH.isNull()) {
        out += QStringLiteral(" I: ") + number(Phi_BH);
    }
    if (!Phi_VC.isNull()) {
        out += QStringLiteral(" F: ") + number(Phi_VC);
    }
    return out;
}

QString contractText(ContractKind kind, const QVariant &SO_HD_CT, const QVariant &NGAY_HD_CT,
                     const QVariant &NGAY_HHHD_CT)
{
    const bool delivery = kind == ContractKind::Delivery;
    const QString stored
        = (delivery ? QStringLiteral("H\u00eep \u00ae\u00e5ng giao:")
                    : QStringLiteral("H\u00eep \u00ae\u00e5ng nh\u00cbn: "))
          + plain(SO_HD_CT) + CrLf
          + (delivery ? QStringLiteral("Ng\u00b5y h\u00eep \u00ae\u00e5ng giao: ")
                      : QStringLiteral("Ng\u00b5y h\u00eep \u00ae\u00e5ng nh\u00cbn: "))
          + date(NGAY_HD_CT) + CrLf
          + (delivery ? QStringLiteral("Ng\u00b5y h\u00d5t h\u00b9n h\u00eep \u00ae\u00e5ng giao: ")
                      : QStringLiteral("Ng\u00b5y h\u00d5t h\u00b9n h\u00eep \u00ae\u00e5ng nh\u00cbn: "))
          + date(NGAY_HHHD_CT);
    return RemoveCR(TCVN3ToUnicodeTrim(stored));
}

QString deliveryText(const QVariant &MA_NGUOI_CHI_DINH_CT, const QVariant &TEN_NGUOI_CHI_DINH_CT,
                     const QVariant &DIA_DIEM_GIAO_HANG, const QVariant &NGAY_GIAO_HANG,
                     const QVariant &DeXuatKhac)
{
    QString stored = QStringLiteral("M\u00b7 ng\u00ad\u00eai ch\u00d8 \u00ae\u00denh giao h\u00b5ng: ")
                     + plain(MA_NGUOI_CHI_DINH_CT)
                     + QStringLiteral("; T\u00aan ng\u00ad\u00eai ch\u00d8 \u00ae\u00denh giao h\u00b5ng: ")
                     + plain(TEN_NGUOI_CHI_DINH_CT) + CrLf
                     + QStringLiteral("\u00a7\u00dea \u00aei\u00d3m giao h\u00b5ng: ")
                     + plain(DIA_DIEM_GIAO_HANG) + QStringLiteral("; Ng\u00b5y giao h\u00b5ng: ")
                     + date(NGAY_GIAO_HANG);
    const QString notes = trimBlanks(plain(DeXuatKhac));
    if (!notes.isEmpty()) {
        stored += QStringLiteral("; (") + notes + QLatin1Char(')');
    }
    // Converted once as a whole, the stored pieces being TCVN3 alike.
    return RemoveCR(TCVN3ToUnicodeTrim(stored));
}

QString goodsDescription(const QString &programCode, const QVariant &MA_NPL_SP, const QVariant &TEN_HANG)
{
    const QString code = plain(MA_NPL_SP);
    if (listsCode(programCode) && !code.isEmpty()) {
        return code + QLatin1Char(':') + plain(TEN_HANG);
    }
    return plain(TEN_HANG);
}

QString goodsDescriptionHts(const QString &programCode, const QVariant &MA_NPL_SP, const QVariant &TEN_HANG,
                            const QVariant &MA_HTS)
{
    const QString code = plain(MA_NPL_SP);
    if (!listsCode(programCode) || code.isEmpty()) {
        return plain(TEN_HANG);
    }
    const QString hts = plain(MA_HTS);
    const QString htsPart
        = hts.isEmpty() ? QString() : QStringLiteral("HTS") + asReturned(hts) + QLatin1Char(';');
    return htsPart + code + QLatin1Char(':') + plain(TEN_HANG);
}

QString quantityText(const QString &programCode, const QVariant &MA_NPL_SP, const QVariant &LUONG,
                     const QVariant &LUONG_HTS)
{
    QString out = number(LUONG);
    const QString hts = plain(LUONG_HTS);
    if (listsCode(programCode) && !plain(MA_NPL_SP).isEmpty() && !hts.isEmpty()) {
        out += bracketLine(hts);
    }
    return out;
}

QString unitText(const QString &programCode, const QVariant &MA_NPL_SP, const QString &unitName,
                 const QVariant &DVT_HTS, const QString &htsUnitName)
{
    QString out = TCVN3ToUnicodeTrim(unitName);
    if (listsCode(programCode) && !plain(MA_NPL_SP).isEmpty() && !plain(DVT_HTS).isEmpty()) {
        out += bracketLine(htsUnitName);
    }
    return out;
}

bool thongTuHolds(const QVariant &THONG_TU)
{
    return checkNumber(THONG_TU) == 0;
}

QList<TaxRow> importTaxRowsSixty(const TaxLine &line, bool thongTu)
{
    QList<TaxRow> rows;
    if (checkNumber(line.THUE_XNK) > 0) {
        rows.append({Tax::ImportDuty, 0, baseWithQuantity(sum({line.TRIGIA_TT}), line),
                     rateOrAlternative(line.TS_XNK, line.TS_XNK_TD), number(line.THUE_XNK, 0)});
    }
    if (checkNumber(line.THUE_TTDB) > 0) {
        rows.append({Tax::Excise, 1, baseWithQuantity(sum({line.TRIGIA_TT, line.THUE_XNK}), line),
                     rateOrAlternative(line.TS_TTDB, line.TS_TTDB_TD), number(line.THUE_TTDB, 0)});
    }
    if (checkNumber(line.THUE_MT) > 0) {
        rows.append({Tax::Environment, 2, baseWithQuantity(sum({line.TRIGIA_TT}), line),
                     rateOrAlternative(line.TS_MT, line.TS_MT_TD), number(line.THUE_MT, 0)});
    }
    if (checkNumber(line.THUE_VAT) > 0) {
        // Only the environment tax counts as 0 when Null.
        const QVariant environment = line.THUE_MT.isNull() ? QVariant(0.0) : line.THUE_MT;
        rows.append(
            {Tax::ValueAdded, 3,
             baseWithQuantity(sum({line.TRIGIA_TT, line.THUE_XNK, line.THUE_TTDB, environment}), line),
             number(line.TS_VAT), number(line.THUE_VAT, 0)});
    }
    // Written last, so on the shared row it is what stays.
    if (thongTu && checkNumber(line.TRIGIA_THUKHAC) > 0) {
        rows.append({Tax::OtherLevy, 2, baseWithQuantity(sum({line.TRIGIA_TT}), line),
                     number(line.TYLE_THUKHAC), number(line.TRIGIA_THUKHAC, 0)});
    }
    return rows;
}

QList<TaxRow> importTaxRowsFifty(const TaxLine &line)
{
    QList<TaxRow> rows;
    rows.append({Tax::ImportDuty, 0, wholeNumber(sum({line.TRIGIA_TT})), number(line.TS_XNK),
                 number(line.THUE_XNK, 0)});
    rows.append({Tax::Excise, 1, wholeNumber(sum({line.TRIGIA_TT, line.THUE_XNK})), number(line.TS_TTDB),
                 number(line.THUE_TTDB, 0)});
    if (checkNumber(line.TRIGIA_THUKHAC) > 0) {
        rows.append({Tax::OtherLevy, 2, wholeNumber(sum({line.TRIGIA_TT})), number(line.TYLE_THUKHAC),
                     number(line.TRIGIA_THUKHAC, 0)});
    }
    rows.append({Tax::ValueAdded, 3,
                 wholeNumber(sum({line.TRIGIA_TT, line.THUE_XNK, line.THUE_TTDB, line.TRIGIA_THUKHAC})),
                 number(line.TS_VAT), number(line.THUE_VAT, 0)});
    return rows;
}

QString lineTaxTotal(const TaxLine &line)
{
    return number(checkNumber(line.THUE_XNK) + checkNumber(line.THUE_VAT) + checkNumber(line.THUE_TTDB)
                      + checkNumber(line.THUE_MT) + checkNumber(line.TRIGIA_THUKHAC),
                  0);
}

ExportTaxRow exportTaxRow(const TaxLine &line, const ExportTaxRule &rule)
{
    ExportTaxRow row;
    row.duty = rule.dutyAlways || checkNumber(line.THUE_XNK) > 0;
    if (row.duty) {
        row.taxable = number(line.TRIGIA_TT, 0);
        row.dutyRate = number(line.TS_XNK);
        row.dutyAmount = number(line.THUE_XNK, 0);
    }
    row.other = checkNumber(line.TRIGIA_THUKHAC) > 0;
    if (row.other) {
        row.otherBase = number(line.TRIGIA_TT, rule.otherBaseDecimals);
        row.otherRate = number(line.TYLE_THUKHAC);
        row.otherAmount = number(line.TRIGIA_THUKHAC, 0);
    }
    return row;
}

TaxLine readTaxLine(const Recordset &goods)
{
    const auto column = [&goods](const char *field) {
        const int index = goods.fieldIndex(QString::fromLatin1(field));
        return index < 0 ? QVariant() : goods.value(index);
    };
    TaxLine line;
    line.LUONG = column("LUONG");
    line.TRIGIA_KB = column("TRIGIA_KB");
    line.TRIGIA_TT = column("TRIGIA_TT");
    line.TS_XNK = column("TS_XNK");
    line.THUE_XNK = column("THUE_XNK");
    line.TS_XNK_TD = column("TS_XNK_TD");
    line.TS_TTDB = column("TS_TTDB");
    line.THUE_TTDB = column("THUE_TTDB");
    line.TS_TTDB_TD = column("TS_TTDB_TD");
    line.TS_MT = column("TS_MT");
    line.THUE_MT = column("THUE_MT");
    line.TS_MT_TD = column("TS_MT_TD");
    line.TS_VAT = column("TS_VAT");
    line.THUE_VAT = column("THUE_VAT");
    line.TYLE_THUKHAC = column("TYLE_THUKHAC");
    line.TRIGIA_THUKHAC = column("TRIGIA_THUKHAC");
    return line;
}

void addToTotals(TaxTotals &totals, const TaxLine &line, TotalsRule rule)
{
    const auto add = [rule](double &total, const QVariant &amount) {
        if (!amount.isNull()) {
            total += roundedTax(amount, rule);
        }
    };
    add(totals.duty, line.THUE_XNK);
    add(totals.valueAdded, line.THUE_VAT);
    add(totals.excise, line.THUE_TTDB);
    add(totals.other, line.TRIGIA_THUKHAC);
    add(totals.environment, line.THUE_MT);
    totals.declared
        += RoundNumber(checkNumber(line.TRIGIA_KB),
                       rule == TotalsRule::LayoutFifty ? DeclaredPlacesFifty : DeclaredPlacesSixty);
}

TaxTotals taxTotals(const QList<TaxLine> &lines, TotalsRule rule)
{
    TaxTotals totals;
    for (const TaxLine &line : lines) {
        addToTotals(totals, line, rule);
    }
    return totals;
}

QStringList perTaxTotals(const TaxTotals &totals, bool thongTu)
{
    const double shared = thongTu && totals.other > 0 ? totals.other : totals.environment;
    return {number(totals.duty, 0), number(totals.excise, 0), number(shared, 0),
            number(totals.valueAdded, 0)};
}

QString packagesAndWeights(const QVariant &SO_KIEN, const QVariant &TR_LUONG, const QVariant &TR_LUONG_NET)
{
    QString stored;
    if (!SO_KIEN.isNull()) {
        stored = QStringLiteral("T\u00e6ng s\u00e8 ki\u00d6n: ") + number(SO_KIEN) + QLatin1Char(';');
    }
    if (!TR_LUONG.isNull()) {
        stored += QStringLiteral(" G.W: ") + number(TR_LUONG) + QStringLiteral(" kg;");
    }
    if (!TR_LUONG_NET.isNull()) {
        stored += QStringLiteral(" N.W ") + number(TR_LUONG_NET) + QStringLiteral(" kg ");
    }
    return TCVN3ToUnicodeTrim(stored);
}

QString weightText(const QVariant &TR_LUONG, const QVariant &TR_LUONG_NET)
{
    if (plain(TR_LUONG_NET).isEmpty()) {
        return number(TR_LUONG) + QStringLiteral(" kg");
    }
    return number(TR_LUONG) + QStringLiteral(" kg/") + number(TR_LUONG_NET) + QStringLiteral(" kg");
}

QString containerSizesText(const QVariant &SO_CONTAINER, const QVariant &SO_CONTAINER40,
                           const QVariant &SO_CONTAINER45)
{
    QString out;
    const auto add = [&out](const QVariant &count, const QString &label) {
        bool numeric = false;
        if (count.isNull() || checkNumber(count, &numeric) <= 0 || !numeric) {
            return;
        }
        if (!out.isEmpty()) {
            out += QStringLiteral("; ");
        }
        out += label + plain(count);
    };
    add(SO_CONTAINER, QStringLiteral("Cont20: "));
    add(SO_CONTAINER40, QStringLiteral("Cont40: "));
    add(SO_CONTAINER45, QStringLiteral("Cont45: "));
    return TCVN3ToUnicodeTrim(out);
}

QString containerSealText(const QVariant &Container_No, const QVariant &Seal_No)
{
    return TCVN3ToUnicodeTrim(QString(plain(Container_No) + QLatin1Char('/') + plain(Seal_No)));
}

QString containerWeightText(const QVariant &TR_LUONG, const QVariant &TR_LUONG_NET, bool formatted)
{
    if (TR_LUONG.isNull() && TR_LUONG_NET.isNull()) {
        return {};
    }
    const auto weight
        = [formatted](const QVariant &value) { return formatted ? number(value) : plain(value); };
    return weight(TR_LUONG) + QStringLiteral(" kg/") + weight(TR_LUONG_NET) + QStringLiteral(" kg");
}

QString pageWeightText(double gross, double net)
{
    if (gross > 0) {
        QString out = pageSumText(gross) + QStringLiteral(" kg/");
        if (net > 0) {
            out += pageSumText(net) + QStringLiteral(" kg");
        }
        return out;
    }
    if (net > 0) {
        return QLatin1Char('/') + pageSumText(net) + QStringLiteral(" kg");
    }
    return {};
}

QString pageSumText(double sum)
{
    return checkNull(QVariant(sum));
}

QString containerAnnexNote()
{
    return TCVN3ToUnicodeTrim(
        QStringLiteral("Container: chi ti\u00d5t ph\u00f4 l\u00f4c \u00ae\u00ddnh k\u00ccm"));
}

QString goodsAnnexNote()
{
    return TCVN3ToUnicodeTrim(
        QStringLiteral("(Chi ti\u00d5t h\u00b5ng theo ph\u00f4 l\u00f4c \u00ae\u00ddnh k\u00ccm)"));
}

} // namespace FormTexts
