#include "SampleYear.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

double rounded(double value, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return std::round(value * f) / f;
}

double roundedUp(double value, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return std::ceil(value * f) / f;
}

enum class Role { Fabric, Thread, Accessory };

struct MaterialKind
{
    QString name;
    const char *unit;
    const char *hsCode;
    double duty;
    double priceLow, priceHigh; // US dollars per unit
    double useLow, useHigh;     // per unit of product
    double kgPerUnit;
    Role role;
};

// Twenty kinds of garment materials; each comes in several colours.
const QList<MaterialKind> &materialKinds()
{
    static const QList<MaterialKind> kinds{
        {QStringLiteral("V¶i 100% cotton"), "MET", "52081900", 12, 2.0, 4.5, 1.2, 2.5, 0.20, Role::Fabric},
        {QStringLiteral("V¶i polyester"), "MET", "54075200", 12, 1.5, 3.5, 1.2, 2.5, 0.15, Role::Fabric},
        {QStringLiteral("V¶i jean"), "MET", "52094200", 12, 3.0, 6.0, 1.3, 2.2, 0.40, Role::Fabric},
        {QStringLiteral("V¶i lãt"), "MET", "54076100", 12, 0.8, 1.8, 0.5, 1.2, 0.08, Role::Accessory},
        {QStringLiteral("V¶i dÖt kim"), "KG", "60062200", 12, 6.0, 12.0, 0.2, 0.6, 1.0, Role::Fabric},
        {QStringLiteral("ChØ may"), "CUON", "54011090", 5, 0.8, 2.5, 0.02, 0.1, 0.15, Role::Thread},
        {QStringLiteral("Cóc nhùa"), "CAI", "96062100", 20, 0.01, 0.05, 4, 12, 0.002, Role::Accessory},
        {QStringLiteral("Cóc kim lo¹i"), "CAI", "96062200", 20, 0.03, 0.12, 2, 8, 0.004, Role::Accessory},
        {QStringLiteral("Khãa kÐo"), "CHIEC", "96071100", 20, 0.1, 0.5, 1, 2, 0.015, Role::Accessory},
        {QStringLiteral("Nh·n dÖt"), "CHIEC", "58071000", 12, 0.01, 0.06, 1, 3, 0.001, Role::Accessory},
        {QStringLiteral("M¸c giÊy"), "CHIEC", "48219090", 15, 0.01, 0.04, 1, 3, 0.001, Role::Accessory},
        {QStringLiteral("D©y viÒn"), "MET", "58089090", 12, 0.05, 0.2, 0.5, 2.0, 0.005, Role::Accessory},
        {QStringLiteral("D©y chun"), "MET", "56049090", 12, 0.05, 0.25, 0.3, 1.5, 0.006, Role::Accessory},
        {QStringLiteral("Mex dùng"), "MET", "59039090", 10, 0.3, 1.0, 0.1, 0.5, 0.05, Role::Accessory},
        {QStringLiteral("B«ng tÊm"), "KG", "56012200", 10, 2.0, 5.0, 0.05, 0.3, 1.0, Role::Accessory},
        {QStringLiteral("Tói nilon"), "CHIEC", "39232119", 15, 0.01, 0.05, 1, 1, 0.01, Role::Accessory},
        {QStringLiteral("Thïng carton"), "CHIEC", "48191000", 15, 0.3, 1.0, 0.02, 0.1, 0.8, Role::Accessory},
        {QStringLiteral("Mãc treo"), "CHIEC", "39269099", 15, 0.02, 0.1, 1, 1, 0.02, Role::Accessory},
        {QStringLiteral("B¨ng dÝnh"), "CUON", "39191010", 15, 0.5, 1.5, 0.005, 0.02, 0.3, Role::Accessory},
        {QStringLiteral("§Öm vai"), "DOI", "62179000", 20, 0.1, 0.4, 1, 1, 0.03, Role::Accessory},
    };
    return kinds;
}

// The TCVN3 letter for u-horn is the Latin-1 soft hyphen: written as an escape so it stays visible.
const QStringList &colours()
{
    static const QStringList all{
        QStringLiteral("Tr¾ng"),     QStringLiteral("§en"),
        QStringLiteral("Xanh navy"), QStringLiteral("Xanh d\u00ad¬ng"),
        QStringLiteral("§á"),        QStringLiteral("Ghi"),
        QStringLiteral("Be"),        QStringLiteral("N©u"),
        QStringLiteral("Vµng"),      QStringLiteral("Hång"),
        QStringLiteral("Xanh l¸"),   QStringLiteral("TÝm"),
        QStringLiteral("Cam"),       QStringLiteral("Kem"),
        QStringLiteral("Rªu"),
    };
    return all;
}

struct ProductKind
{
    QString name;
    const char *unit;
    const char *hsCode;
    double priceLow, priceHigh;
    double kgPerUnit;
};

const QList<ProductKind> &productKinds()
{
    static const QList<ProductKind> kinds{
        {QStringLiteral("¸o s¬ mi nam"), "CHIEC", "62052000", 6, 14, 0.25},
        {QStringLiteral("¸o s¬ mi n÷"), "CHIEC", "62063000", 6, 14, 0.22},
        {QStringLiteral("¸o ph«ng"), "CHIEC", "61091000", 2.5, 6, 0.18},
        {QStringLiteral("¸o polo"), "CHIEC", "61051000", 4, 9, 0.25},
        {QStringLiteral("¸o kho¸c"), "CHIEC", "62014000", 12, 30, 0.8},
        {QStringLiteral("¸o jacket"), "CHIEC", "62014000", 14, 35, 0.9},
        {QStringLiteral("QuÇn ©u nam"), "CHIEC", "62034200", 8, 18, 0.45},
        {QStringLiteral("QuÇn jean"), "CHIEC", "62034200", 9, 20, 0.6},
        {QStringLiteral("QuÇn short"), "CHIEC", "62046200", 4, 9, 0.25},
        {QStringLiteral("V¸y liÒn"), "CHIEC", "62044200", 8, 20, 0.35},
        {QStringLiteral("§Çm d¹ héi"), "CHIEC", "62044300", 15, 40, 0.5},
        {QStringLiteral("Bé thÓ thao"), "BO", "61121200", 10, 25, 0.6},
        {QStringLiteral("¸o len"), "CHIEC", "61103000", 7, 16, 0.4},
        {QStringLiteral("¸o vest"), "CHIEC", "62033300", 18, 45, 0.9},
        {QStringLiteral("Bé ®å ngñ"), "BO", "62083100", 6, 14, 0.4},
        {QStringLiteral("¸o giã"), "CHIEC", "62014000", 8, 18, 0.35},
        {QStringLiteral("QuÇn kaki"), "CHIEC", "62034200", 7, 16, 0.5},
        {QStringLiteral("¸o ba lç"), "CHIEC", "61091000", 1.5, 4, 0.12},
        {QStringLiteral("Ch©n v¸y"), "CHIEC", "62045300", 5, 12, 0.25},
        {QStringLiteral("¸o trÎ em"), "CHIEC", "62093000", 2, 6, 0.12},
    };
    return kinds;
}

struct Weighted
{
    const char *value;
    int weight;
};

QString pick(SampleRandom &random, const QList<Weighted> &choices)
{
    QList<int> weights;
    for (const Weighted &c : choices) {
        weights.append(c.weight);
    }
    return QString::fromLatin1(choices.at(random.weighted(weights)).value);
}

QList<QDate> weekdays(const QDate &first, const QDate &last)
{
    QList<QDate> days;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        if (d.dayOfWeek() <= 5) {
            days.append(d);
        }
    }
    return days;
}

// Shares lines among count declarations: each gets one, the rest fall at random, at most cap each.
QList<int> lineCounts(SampleRandom &random, int count, int lines, int cap)
{
    QList<int> counts(count, 1);
    int extra = std::min(lines, count * cap) - count;
    while (extra > 0) {
        const int i = random.below(count);
        if (counts[i] < cap) {
            ++counts[i];
            --extra;
        }
    }
    return counts;
}

// k distinct indexes of [0, n).
QList<int> distinct(SampleRandom &random, int n, int k)
{
    QList<int> all(n);
    std::iota(all.begin(), all.end(), 0);
    for (int i = 0; i < k; ++i) {
        all.swapItemsAt(i, i + random.below(n - i));
    }
    return all.mid(0, k);
}

// Prices and taxes of a line at that dollar price, in the declaration's currency and rate.
void priceLine(SampleYear::Line &line, double priceUsd, const SampleYear::Declaration &d)
{
    line.unitPrice = rounded(priceUsd * d.usdRate / d.rate, 4);
    line.taxablePrice = rounded(line.unitPrice * d.rate, 4);
    line.value = rounded(line.quantity * line.unitPrice, 2);
    line.taxableValue = std::round(line.value * d.rate);
    line.duty = std::round(line.taxableValue * line.dutyRate / 100);
    line.vat = std::round((line.taxableValue + line.duty) * line.vatRate / 100);
}

// The owner codes of the container lessors the carriers use; the serial follows with its
// check digit (ISO 6346), so the numbers look right to a clerk.
QString containerNumber(SampleRandom &random)
{
    static const char *const owners[] = {"MXKU", "TXLU", "SMYU", "VNMU", "OCPU"};
    const QString prefix = QString::fromLatin1(owners[random.below(5)]);
    const QString serial = QStringLiteral("%1").arg(random.between(0, 999999), 6, 10, QLatin1Char('0'));
    const QString code = prefix + serial;
    int sum = 0;
    for (int i = 0; i < code.size(); ++i) {
        const char c = code.at(i).toLatin1();
        int value = c - '0';
        if (c >= 'A' && c <= 'Z') {
            // A is 10; multiples of 11 are skipped.
            value = 10 + (c - 'A');
            value += (value - 1) / 10;
        }
        sum += value << i;
    }
    return code + QString::number(sum % 11 % 10);
}

// Where the goods of an import were loaded, by the supplier's country.
QString loadingPort(const QString &country)
{
    static const QHash<QString, QString> ports{
        {QStringLiteral("CN"), QStringLiteral("SHANGHAI")},
        {QStringLiteral("KR"), QStringLiteral("BUSAN")},
        {QStringLiteral("TW"), QStringLiteral("KAOHSIUNG")},
        {QStringLiteral("JP"), QStringLiteral("YOKOHAMA")},
        {QStringLiteral("TH"), QStringLiteral("LAEM CHABANG")},
        {QStringLiteral("HK"), QStringLiteral("HONG KONG")},
        {QStringLiteral("IN"), QStringLiteral("NHAVA SHEVA")},
        {QStringLiteral("IT"), QStringLiteral("GENOA")},
        {QStringLiteral("ID"), QStringLiteral("JAKARTA")},
        {QStringLiteral("US"), QStringLiteral("LOS ANGELES")},
    };
    return ports.value(country, QStringLiteral("SHANGHAI"));
}

// Room a container gives: the goods of a declaration are shared by it.
double roomOf(int type)
{
    switch (type) {
    case 4:
        return 2.0;
    case 5:
        return 2.25;
    case 9:
        return 1.5;
    default:
        return 1.0;
    }
}

} // namespace

QString SampleYear::BillOfLading::containerText() const
{
    QStringList numbers;
    for (const Container &c : containers) {
        numbers.append(c.number);
    }
    const QString all = numbers.join(QStringLiteral("; "));
    // The column holds 255 characters.
    return all.size() <= 255 ? all : QStringLiteral("%1 container").arg(containers.size());
}

double SampleYear::Declaration::totalValue() const
{
    double sum = 0;
    for (const Line &l : lines) {
        sum += l.value;
    }
    return rounded(sum, 2);
}

double SampleYear::Declaration::totalTaxableValue() const
{
    double sum = 0;
    for (const Line &l : lines) {
        sum += l.taxableValue;
    }
    return sum;
}

double SampleYear::Declaration::totalTax() const
{
    double sum = 0;
    for (const Line &l : lines) {
        sum += l.duty + l.vat;
    }
    return sum;
}

QString SampleYear::enterpriseCode()
{
    return QStringLiteral("0100000001");
}

QString SampleYear::enterpriseName()
{
    return QStringLiteral("C«ng ty TNHH May xuÊt khÈu MÉu");
}

QString SampleYear::enterpriseAddress()
{
    return QStringLiteral("Sè 1 ®\u00adêng MÉu, Khu c«ng nghiÖp MÉu");
}

QString SampleYear::officeCode()
{
    return QStringLiteral("C99A");
}

QString SampleYear::officeName()
{
    return QStringLiteral("Chi côc H¶i quan KCN MÉu");
}

QString SampleYear::departmentCode()
{
    return QStringLiteral("99"); // characters 2-3 of the office code
}

QString SampleYear::departmentName()
{
    return QStringLiteral("MÉu"); // the look-ups put "Côc H¶i quan " in front of it
}

QString SampleYear::seaGate()
{
    return QStringLiteral("C99B");
}

QString SampleYear::airGate()
{
    return QStringLiteral("C99C");
}

QString SampleYear::importType()
{
    return QStringLiteral("NSX01");
}

QString SampleYear::exportType()
{
    return QStringLiteral("XSX01");
}

QString SampleYear::businessImportType()
{
    return QStringLiteral("NKD01");
}

QString SampleYear::reExportType()
{
    return QStringLiteral("XSX05");
}

QString SampleYear::processingExportType()
{
    return QStringLiteral("XGC01");
}

QString SampleYear::exportTransport()
{
    return QStringLiteral("099");
}

SampleYear::SampleYear(const SampleSettings &settings)
    : m_random(settings.seed)
    , m_shipping(settings.seed * 2654435761u + 0x9e3779b9u)
{
    const double s = std::max(settings.scale, 0.0);
    const auto scaled = [s](int full, int least) { return std::max(least, int(std::lround(full * s))); };
    const int imports = scaled(2000, 1);
    const int exports = scaled(5000, 1);
    const int lines = scaled(100000, imports + exports);
    // Enough materials and products for whole norms and for the goods lines of a declaration.
    makeMaterials(scaled(300, 40));
    makeProducts(scaled(200, 20));
    if (settings.settlement) {
        reviseNorms(scaled(20, 2));
    }
    makePartners();

    // Raw materials come in from January to November, products go out from mid-January on.
    const int importLines = std::max(imports, int(std::lround(lines * 0.4)));
    QList<Declaration> in
        = makeDeclarations(true, imports, importLines, QDate(kYear, 1, 2), QDate(kYear, 11, 30));
    QList<Declaration> out
        = makeDeclarations(false, exports, lines - importLines, QDate(kYear, 1, 15), QDate(kYear, 12, 31));
    fillExportLines(out);
    fillImportLines(in, out);
    for (Declaration &d : in) {
        d.id = m_nextId++;
    }
    for (Declaration &d : out) {
        d.id = m_nextId++;
    }

    QList<Declaration> extra;
    if (settings.settlement) {
        makeBusinessImports(in, scaled(60, 1));
        extra += makeCarriedOver(needOf(out), scaled(40, 2));
        extra += makeRawMaterialExports(in, reExportType(), scaled(60, 1));
        extra += makeRawMaterialExports(in, processingExportType(), scaled(20, 1));
    }

    m_declarations = in + out + extra;
    std::stable_sort(m_declarations.begin(), m_declarations.end(),
                     [](const Declaration &a, const Declaration &b) { return a.date < b.date; });
    numberAndPrice();
    if (settings.settlement) {
        makeSchedules();
        m_settlement->declared = settings.declaredSchedules;
        m_settlement->engine = settings.engine;
    }
    makeBills();
    if (settings.amendments) {
        makeAmendments();
    }
}

int SampleYear::goodsLineCount() const
{
    int count = 0;
    for (const Declaration &d : m_declarations) {
        count += int(d.lines.size());
    }
    return count;
}

void SampleYear::makeMaterials(int count)
{
    const QList<MaterialKind> &kinds = materialKinds();
    const int perVariant = int(kinds.size() * colours().size());
    for (int n = 0; n < count; ++n) {
        const MaterialKind &kind = kinds.at(n % kinds.size());
        Material m;
        m.code = QStringLiteral("NPL%1").arg(n + 1, 4, 10, QLatin1Char('0'));
        m.name = kind.name + QLatin1Char(' ') + colours().at((n / kinds.size()) % colours().size());
        if (n >= perVariant) {
            m.name += QStringLiteral(" lo¹i ") + QString::number(n / perVariant + 1);
        }
        m.unit = QString::fromLatin1(kind.unit);
        m.hsCode = QString::fromLatin1(kind.hsCode);
        m.duty = kind.duty;
        m.vat = 10;
        m.priceUsd = rounded(m_random.between(kind.priceLow, kind.priceHigh), 4);
        m.kgPerUnit = kind.kgPerUnit;
        m_materials.append(m);
    }
}

void SampleYear::makeProducts(int count)
{
    const QList<MaterialKind> &kinds = materialKinds();
    QList<QList<int>> byRole(3); // material indexes: fabrics, threads, accessories
    QHash<int, QList<int>> byKind;
    for (int i = 0; i < m_materials.size(); ++i) {
        const int kind = i % int(kinds.size());
        byRole[int(kinds.at(kind).role)].append(i);
        byKind[kind].append(i);
    }
    QList<int> accessoryKinds;
    for (int k = 0; k < kinds.size(); ++k) {
        if (kinds.at(k).role == Role::Accessory) {
            accessoryKinds.append(k);
        }
    }

    const QList<ProductKind> &productKindList = productKinds();
    for (int n = 0; n < count; ++n) {
        const ProductKind &kind = productKindList.at(n % productKindList.size());
        Product p;
        p.code = QStringLiteral("SP%1").arg(n + 1, 4, 10, QLatin1Char('0'));
        p.name
            = kind.name + QStringLiteral(" m· H") + QStringLiteral("%1").arg(n + 1, 3, 10, QLatin1Char('0'));
        p.unit = QString::fromLatin1(kind.unit);
        p.hsCode = QString::fromLatin1(kind.hsCode);
        p.priceUsd = rounded(m_random.between(kind.priceLow, kind.priceHigh), 2);
        p.kgPerUnit = kind.kgPerUnit;

        // A main fabric and a thread, then one to six accessories of different kinds: 3-8 lines.
        QList<int> chosen{
            byRole[int(Role::Fabric)].at(m_random.below(int(byRole[int(Role::Fabric)].size()))),
            byRole[int(Role::Thread)].at(m_random.below(int(byRole[int(Role::Thread)].size())))};
        for (int k : distinct(m_random, int(accessoryKinds.size()), m_random.between(1, 6))) {
            const QList<int> &ofKind = byKind.value(accessoryKinds.at(k));
            chosen.append(ofKind.at(m_random.below(int(ofKind.size()))));
        }
        for (int material : chosen) {
            const MaterialKind &mk = kinds.at(material % kinds.size());
            NormLine line;
            line.material = material;
            line.use = rounded(m_random.between(mk.useLow, mk.useHigh), 4);
            line.wastage = rounded(m_random.between(0.0, 5.0), 2);
            line.total = rounded(line.use * (1 + line.wastage / 100), 8);
            p.norm.append(line);
        }
        m_products.append(p);
    }
}

void SampleYear::makePartners()
{
    const QStringList adjectives{
        QStringLiteral("SUNRISE"), QStringLiteral("GOLDEN"), QStringLiteral("EASTERN"),
        QStringLiteral("GRAND"),   QStringLiteral("UNITED"), QStringLiteral("BRIGHT"),
        QStringLiteral("PACIFIC"), QStringLiteral("SILVER"), QStringLiteral("NORTHSTAR"),
        QStringLiteral("HARBOUR"),
    };
    const QStringList supplierKinds{QStringLiteral("TEXTILE CO., LTD"),
                                    QStringLiteral("ACCESSORIES CO., LTD"),
                                    QStringLiteral("TRADING CO., LTD")};
    const QStringList buyerKinds{QStringLiteral("APPAREL INC."), QStringLiteral("FASHION LTD"),
                                 QStringLiteral("GARMENT TRADING CORP."), QStringLiteral("RETAIL GROUP")};
    const QList<Weighted> supplierCountries{{"CN", 40}, {"KR", 20}, {"TW", 12}, {"JP", 8}, {"TH", 5},
                                            {"HK", 5},  {"IN", 3},  {"IT", 3},  {"ID", 2}, {"US", 2}};
    const QList<Weighted> buyerCountries{{"US", 35}, {"JP", 15}, {"DE", 8}, {"KR", 8}, {"GB", 6}, {"FR", 5},
                                         {"CA", 5},  {"AU", 5},  {"NL", 4}, {"ES", 3}, {"IT", 3}, {"BE", 3}};

    const auto make
        = [&](const QStringList &kinds, const QList<Weighted> &countries, const char *contractKind) {
              QList<Partner> partners;
              for (int k = 0; k < kinds.size(); ++k) {
                  for (int a = 0; a < adjectives.size(); ++a) {
                      Partner p;
                      p.name = adjectives.at(a) + QLatin1Char(' ') + kinds.at(k);
                      p.country = pick(m_random, countries);
                      p.contract = QStringLiteral("%1/%2/%3")
                                       .arg(partners.size() + 1, 3, 10, QLatin1Char('0'))
                                       .arg(kYear - 1)
                                       .arg(QLatin1String(contractKind));
                      p.contractDate = QDate(kYear - 1, 12, m_random.between(1, 28));
                      partners.append(p);
                  }
              }
              return partners;
          };
    m_suppliers = make(supplierKinds, supplierCountries, "HDNK");
    m_buyers = make(buyerKinds, buyerCountries, "HDXK");
}

QList<SampleYear::Declaration> SampleYear::makeDeclarations(bool import, int count, int lines,
                                                            const QDate &first, const QDate &last)
{
    const QList<QDate> days = weekdays(first, last);
    const int items = int(import ? m_materials.size() : m_products.size());
    const int partners = int(import ? m_suppliers.size() : m_buyers.size());
    const QList<int> counts = lineCounts(m_random, count, lines, std::min(items, 50));
    QList<Declaration> declarations;
    for (int i = 0; i < count; ++i) {
        Declaration d;
        d.import = import;
        d.type = import ? importType() : exportType();
        d.date = days.at(m_random.below(int(days.size())));
        d.partner = m_random.below(partners);
        d.lines.resize(counts.at(i));
        declarations.append(d);
    }
    std::stable_sort(declarations.begin(), declarations.end(),
                     [](const Declaration &a, const Declaration &b) { return a.date < b.date; });
    return declarations;
}

void SampleYear::fillExportLines(QList<Declaration> &exports)
{
    for (Declaration &d : exports) {
        const QList<int> items = distinct(m_random, int(m_products.size()), int(d.lines.size()));
        for (qsizetype i = 0; i < d.lines.size(); ++i) {
            Line &line = d.lines[i];
            line.item = items.at(i);
            line.origin = QStringLiteral("VN");
            line.quantity = m_random.between(200, 5000);
        }
    }
}

void SampleYear::fillImportLines(QList<Declaration> &imports, const QList<Declaration> &exports)
{
    const int materials = int(m_materials.size());
    for (Declaration &d : imports) {
        const QList<int> items = distinct(m_random, materials, int(d.lines.size()));
        for (qsizetype i = 0; i < d.lines.size(); ++i) {
            d.lines[i].item = items.at(i);
            // Mostly made in the supplier's country.
            d.lines[i].origin
                = m_random.chance(0.9) ? m_suppliers.at(d.partner).country : QStringLiteral("CN");
        }
    }

    // What the year's exports consume of each material through the norms.
    const QList<double> need = needOf(exports);

    // Every material the norms use is imported at least once: a material left out takes the
    // place of a line whose material is imported elsewhere too.
    QList<int> linesOf(materials, 0);
    for (const Declaration &d : imports) {
        for (const Line &line : d.lines) {
            ++linesOf[line.item];
        }
    }
    for (int m = 0; m < materials; ++m) {
        for (int attempt = 0; need.at(m) > 0 && linesOf.at(m) == 0 && attempt < 10000; ++attempt) {
            Declaration &d = imports[m_random.below(int(imports.size()))];
            Line &line = d.lines[m_random.below(int(d.lines.size()))];
            const bool already
                = std::any_of(d.lines.cbegin(), d.lines.cend(), [m](const Line &l) { return l.item == m; });
            if (!already && linesOf.at(line.item) > 1) {
                --linesOf[line.item];
                line.item = m;
                ++linesOf[m];
            }
        }
    }

    // Imports cover the consumption with 5-25% to spare, shared unevenly among the lines.
    QList<QList<Line *>> byMaterial(materials);
    for (Declaration &d : imports) {
        for (Line &line : d.lines) {
            byMaterial[line.item].append(&line);
        }
    }
    for (int m = 0; m < materials; ++m) {
        const QList<Line *> &lines = byMaterial.at(m);
        if (lines.isEmpty()) {
            continue;
        }
        const double total
            = need.at(m) > 0 ? need.at(m) * m_random.between(1.05, 1.25) : m_random.between(50.0, 500.0);
        QList<double> weights;
        double sum = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            weights.append(m_random.between(0.5, 1.5));
            sum += weights.last();
        }
        for (qsizetype i = 0; i < lines.size(); ++i) {
            lines.at(i)->quantity = std::max(0.001, roundedUp(total * weights.at(i) / sum, 3));
        }
    }
}

QList<double> SampleYear::needOf(const QList<Declaration> &exports) const
{
    QList<double> need(m_materials.size(), 0.0);
    for (const Declaration &d : exports) {
        for (const Line &line : d.lines) {
            for (const NormLine &n : m_products.at(line.item).norm) {
                need[n.material] += line.quantity * n.total;
            }
        }
    }
    return need;
}

void SampleYear::numberAndPrice()
{
    const QDate yearEnd(kYear, 12, 31);
    const QList<QDate> days = weekdays(QDate(kYear, 1, 1), yearEnd);
    const QDate lastWeek = days.at(days.size() - 5);

    // Dong per dollar, euro and yen, day by day: the dollar drifts up through the year.
    QList<double> usd, eur, jpy;
    for (int day = 1; day <= QDate(kYear, 1, 1).daysInYear(); ++day) {
        usd.append(std::round(24300 + 1100.0 * day / 366 + m_random.between(-60.0, 60.0)));
        eur.append(std::round(usd.last() * m_random.between(1.06, 1.10)));
        jpy.append(rounded(usd.last() / m_random.between(142.0, 158.0), 2));
    }

    QHash<QString, int> numbers;
    int receipt = m_random.between(1, 100);
    int exportInvoice = 0;
    const QStringList vessels{QStringLiteral("OCEAN PEARL"), QStringLiteral("EASTERN BRIDGE"),
                              QStringLiteral("SEA LOTUS"), QStringLiteral("GOLDEN WAVE")};

    for (Declaration &d : m_declarations) {
        // The last days of the year are still with customs or not yet sent.
        if (d.date >= lastWeek && m_random.chance(0.6)) {
            d.state = m_random.chance(2.0 / 3.0) ? QStringLiteral("E") : QStringLiteral("N");
        } else {
            d.state = pick(m_random, {{"D", 70}, {"K", 15}, {"S", 12}, {"C", 3}});
        }
        if (d.state != QLatin1String("N")) {
            receipt += m_random.between(1, 20);
            d.receipt = receipt;
        }
        if (d.state != QLatin1String("N") && d.state != QLatin1String("E")) {
            // The office numbers the declarations of all its enterprises: ours leave gaps.
            int &number = numbers[d.type];
            number = number == 0 ? m_random.between(1, 200) : number + m_random.between(1, 40);
            d.number = number;
            d.goodsDate = std::min(d.date.addDays(m_random.between(0, 3)), yearEnd);
            d.channel = pick(m_random, {{"Xanh", 70}, {"Vang", 25}, {"Do", 5}});
            if (d.state == QLatin1String("S") || d.state == QLatin1String("C")) {
                d.taxDate = std::min(d.date.addDays(m_random.between(1, 3)), yearEnd);
            }
        }

        const int day = d.date.dayOfYear() - 1;
        d.currency = pick(m_random, {{"USD", 85}, {"EUR", 10}, {"JPY", 5}});
        d.usdRate = usd.at(day);
        d.rate = d.currency == QLatin1String("USD")   ? usd.at(day)
                 : d.currency == QLatin1String("EUR") ? eur.at(day)
                                                      : jpy.at(day);
        d.payment = pick(m_random, {{"TTR", 80}, {"LC", 15}, {"DP", 5}});
        bool bySea = true;
        if (d.import) {
            d.deliveryTerm = pick(m_random, {{"CIF", 60}, {"CFR", 25}, {"FOB", 15}});
            bySea = m_random.chance(0.8);
            d.transport = bySea ? QStringLiteral("001") : QStringLiteral("004");
            d.invoice = QStringLiteral("INV%1").arg(m_random.between(100000, 999999));
            d.billOfLading = (bySea ? QStringLiteral("BL") : QStringLiteral("AWB"))
                             + QString::number(m_random.between(10000000, 99999999));
            d.billDate = d.date.addDays(-m_random.between(bySea ? 3 : 1, bySea ? 20 : 3));
            d.arrivalDate = d.date.addDays(-m_random.between(0, 2));
            // One draw a statement: the order of operands is not fixed, the order of draws must be.
            d.vessel = bySea ? vessels.at(m_random.below(int(vessels.size()))) + QStringLiteral(" V.")
                             : QStringLiteral("SA");
            d.vessel += QString::number(m_random.between(100, 999));
        } else {
            d.deliveryTerm = pick(m_random, {{"FOB", 70}, {"CIF", 20}, {"CFR", 10}});
            bySea = m_random.chance(0.8);
            d.transport = exportTransport();
            d.invoice = QStringLiteral("XK%1/%2").arg(++exportInvoice, 5, 10, QLatin1Char('0')).arg(kYear);
        }
        d.gate = bySea ? seaGate() : airGate();
        d.invoiceDate = d.date.addDays(-m_random.between(1, 10));

        double net = 0;
        for (Line &line : d.lines) {
            double priceUsd = 0;
            if (d.import || d.rawMaterials) {
                const Material &m = m_materials.at(line.item);
                priceUsd = m.priceUsd * m_random.between(0.97, 1.03);
                if (d.import) {
                    line.dutyRate = m.duty;
                    line.vatRate = m.vat;
                }
                net += line.quantity * m.kgPerUnit;
            } else {
                const Product &p = m_products.at(line.item);
                priceUsd = p.priceUsd * m_random.between(0.95, 1.05);
                net += line.quantity * p.kgPerUnit;
            }
            priceLine(line, priceUsd, d);
        }
        d.netWeight = rounded(net, 1);
        d.grossWeight = rounded(net * m_random.between(1.05, 1.12), 1);
        d.packages = std::max(1, int(std::ceil(d.grossWeight / m_random.between(15.0, 25.0))));
        if (bySea && d.grossWeight >= 2000) {
            if (d.grossWeight > 20000) {
                d.containers40 = int(std::ceil(d.grossWeight / 26000));
            } else {
                d.containers20 = 1;
            }
        }
    }
}

void SampleYear::reviseNorms(int count)
{
    // Revised in June: every use changes a little; the norm in force is the second one.
    const QList<QDate> june = weekdays(QDate(kYear, 6, 1), QDate(kYear, 6, 28));
    for (int p : distinct(m_random, int(m_products.size()), std::min(count, int(m_products.size())))) {
        Product &product = m_products[p];
        product.normNumber = 2;
        product.normDate = june.at(m_random.below(int(june.size())));
        for (NormLine &line : product.norm) {
            line.use = rounded(line.use * m_random.between(0.95, 1.05), 4);
            line.total = rounded(line.use * (1 + line.wastage / 100), 8);
        }
    }
}

void SampleYear::makeBusinessImports(QList<Declaration> &imports, int count)
{
    for (int i : distinct(m_random, int(imports.size()), std::min(count, int(imports.size())))) {
        imports[i].type = businessImportType();
    }
}

QList<SampleYear::Declaration> SampleYear::makeCarriedOver(const QList<double> &need, int count)
{
    // Imported in the last quarter of the year before and settled in part: what is left is
    // the stock the first dossier of this year starts from.
    QList<int> needed;
    for (int m = 0; m < need.size(); ++m) {
        if (need.at(m) > 0) {
            needed.append(m);
        }
    }
    const QList<QDate> days = weekdays(QDate(kYear - 1, 10, 1), QDate(kYear - 1, 12, 20));
    QList<Declaration> carried;
    for (int k = 0; k < count && !needed.isEmpty(); ++k) {
        Declaration d;
        d.id = m_nextId++;
        d.import = true;
        d.type = importType();
        d.date = days.at(m_random.below(int(days.size())));
        d.partner = m_random.below(int(m_suppliers.size()));
        d.carriedShare = 0.2 + 0.05 * m_random.below(13);
        const QList<int> items
            = distinct(m_random, int(needed.size()), std::min(int(needed.size()), m_random.between(3, 10)));
        for (int item : items) {
            Line line;
            line.item = needed.at(item);
            line.origin = m_suppliers.at(d.partner).country;
            line.quantity = std::max(0.001, roundedUp(need.at(line.item) * m_random.between(0.02, 0.06), 3));
            d.lines.append(line);
        }
        carried.append(d);
    }
    std::stable_sort(carried.begin(), carried.end(),
                     [](const Declaration &a, const Declaration &b) { return a.date < b.date; });
    return carried;
}

QList<SampleYear::Declaration> SampleYear::makeRawMaterialExports(const QList<Declaration> &imports,
                                                                  const QString &type, int count)
{
    // Each takes one to three raw materials of one import of the first ten months, a few weeks
    // after it came in, each from a goods line no other schedule row touches.
    QList<int> early;
    for (int i = 0; i < imports.size(); ++i) {
        if (imports.at(i).date < QDate(kYear, 10, 15)) {
            early.append(i);
        }
    }
    QList<Declaration> exports;
    for (int k = 0; k < count && !early.isEmpty(); ++k) {
        const Declaration &source = imports.at(early.at(m_random.below(int(early.size()))));
        Declaration d;
        d.import = false;
        d.rawMaterials = true;
        d.type = type;
        d.partner = m_random.below(int(m_buyers.size()));
        const QList<QDate> days = weekdays(source.date.addDays(15), source.date.addDays(45));
        d.date = days.at(m_random.below(int(days.size())));
        const int wanted = m_random.between(1, 3);
        for (int l : distinct(m_random, int(source.lines.size()), int(source.lines.size()))) {
            const Line &from = source.lines.at(l);
            if (d.lines.size() >= wanted || m_taken.contains({source.id, from.item})) {
                continue;
            }
            m_taken.insert({source.id, from.item});
            Line line;
            line.item = from.item;
            line.origin = from.origin;
            line.quantity = std::max(0.001, rounded(from.quantity * m_random.between(0.05, 0.2), 3));
            d.lines.append(line);
        }
        if (d.lines.isEmpty()) {
            continue;
        }
        d.id = m_nextId++;
        m_sourceOf.insert(d.id, source.id);
        exports.append(d);
    }
    return exports;
}

void SampleYear::makeSchedules()
{
    Settlement s;
    QHash<int, int> indexOf;
    for (int i = 0; i < m_declarations.size(); ++i) {
        indexOf.insert(m_declarations.at(i).id, i);
    }
    const auto lineOf = [this](int declaration, int material) -> const Line & {
        const QList<Line> &lines = m_declarations.at(declaration).lines;
        return *std::find_if(lines.cbegin(), lines.cend(),
                             [material](const Line &l) { return l.item == material; });
    };
    const QDate lastDay(kYear, 12, 20);
    const auto dayAfter = [&](const QDate &from, int low, int high) {
        return std::min(from.addDays(m_random.between(low, high)), lastDay);
    };

    // BK05 and BK08: the raw-material exports' lines, against the lines they were taken from.
    for (int i = 0; i < m_declarations.size(); ++i) {
        const Declaration &d = m_declarations.at(i);
        if (!d.rawMaterials || !d.registered()) {
            continue;
        }
        const int source = indexOf.value(m_sourceOf.value(d.id));
        QList<ScheduleRow> &rows = d.type == reExportType() ? s.reExported : s.processing;
        for (const Line &line : d.lines) {
            rows.append(
                {.declaration = source, .material = line.item, .quantity = line.quantity, .other = i});
        }
    }

    // BK03, BK04 and BK07: a share of this year's production imports' lines each, none twice.
    QList<QPair<int, int>> candidates;
    QList<QPair<int, int>> business;
    for (int i = 0; i < m_declarations.size(); ++i) {
        const Declaration &d = m_declarations.at(i);
        if (!d.import || !d.registered() || d.date.year() != kYear) {
            continue;
        }
        for (const Line &line : d.lines) {
            if (m_taken.contains({d.id, line.item})) {
                continue;
            }
            (d.type == businessImportType() ? business : candidates).append({i, line.item});
        }
    }
    m_random.shuffle(candidates);
    const int share = std::max(1, int(candidates.size() / 60));
    for (int k = 0; k < 3 * share && k < candidates.size(); ++k) {
        const auto [declaration, material] = candidates.at(k);
        const Declaration &d = m_declarations.at(declaration);
        const Line &line = lineOf(declaration, material);
        ScheduleRow row{.declaration = declaration, .material = material};
        if (k < share) {
            row.quantity = std::max(0.001, rounded(line.quantity * m_random.between(0.05, 0.15), 3));
            s.heldBack.append(row);
        } else if (k < 2 * share) {
            row.quantity = std::max(0.001, rounded(line.quantity * m_random.between(0.01, 0.03), 3));
            row.day = dayAfter(d.date, 30, 90);
            s.destroyed.append(row);
        } else {
            row.quantity = std::max(0.001, rounded(line.quantity * m_random.between(0.03, 0.1), 3));
            const double value = std::round(row.quantity * line.taxablePrice);
            row.duty = std::round(value * line.dutyRate / 100);
            row.vat = std::round((value + row.duty) * line.vatRate / 100);
            row.day = dayAfter(d.date, 20, 60);
            s.taxPaid.append(row);
        }
    }

    // BK06: business imports' raw materials used by a later product export whose norm needs them.
    m_random.shuffle(business);
    for (int k = 0; k < business.size() && k < std::max(1, int(business.size() / 10)); ++k) {
        const auto [declaration, material] = business.at(k);
        const QDate imported = m_declarations.at(declaration).date;
        const QDate arrived = m_declarations.at(declaration).goodsDate;
        for (int x = declaration + 1; x < m_declarations.size(); ++x) {
            const Declaration &e = m_declarations.at(x);
            // Registered later is not enough: the goods leave after the raw materials came in.
            if (e.import || e.rawMaterials || !e.registered() || e.date <= imported
                || e.goodsDate < arrived) {
                continue;
            }
            const auto uses = std::find_if(e.lines.cbegin(), e.lines.cend(), [&](const Line &l) {
                const QList<NormLine> &norm = m_products.at(l.item).norm;
                return std::any_of(norm.cbegin(), norm.cend(),
                                   [material](const NormLine &n) { return n.material == material; });
            });
            if (uses == e.lines.cend()) {
                continue;
            }
            const Line &line = lineOf(declaration, material);
            s.usedForExport.append(
                {.declaration = declaration,
                 .material = material,
                 .quantity = std::max(0.001, rounded(line.quantity * m_random.between(0.05, 0.2), 3)),
                 .other = x,
                 .product = uses->item});
            break;
        }
    }
    m_settlement = s;
}

void SampleYear::makeBills()
{
    // About a third of the declarations: those by sea come in containers on a bill of lading
    // four times in ten; small loads go as loose cargo on the others, and by air none.
    for (Declaration &d : m_declarations) {
        if (d.gate != seaGate() || !m_shipping.chance(0.4)) {
            continue;
        }
        d.bill = makeBill(d);
        // Mostly a few containers, now and then up to 30.
        const double u = m_shipping.unit();
        loadContainers(d, 1 + int(30 * u * u));
    }
}

SampleYear::BillOfLading SampleYear::makeBill(const Declaration &d)
{
    // The vessels of the imports, with their registry numbers.
    static const struct
    {
        const char *name, *number;
    } vessels[] = {{"OCEAN PEARL", "9351246"},
                   {"EASTERN BRIDGE", "9402117"},
                   {"SEA LOTUS", "9287530"},
                   {"GOLDEN WAVE", "9516384"}};
    static const struct
    {
        const char *name, *code;
    } carriers[] = {{"PACIFIC STAR LINES", "PSL"},
                    {"EASTERN OCEAN SHIPPING", "EOS"},
                    {"GOLDEN ROUTE CONTAINER LINE", "GRC"},
                    {"HARBOUR BRIDGE TRANSPORT", "HBT"}};
    const Partner &partner = d.import ? m_suppliers.at(d.partner) : m_buyers.at(d.partner);
    BillOfLading b;
    b.country = partner.country;
    if (d.import) {
        b.number = d.billOfLading;
        b.date = d.billDate;
        b.arrival = d.arrivalDate;
        b.vessel = d.vessel;
        b.consignee = enterpriseName();
        b.consigneeCode = enterpriseCode();
        b.shipper = partner.name;
        b.loadingPort = loadingPort(partner.country);
    } else {
        b.number = QStringLiteral("BL") + QString::number(m_shipping.between(10000000, 99999999));
        b.arrival = d.date.addDays(m_shipping.between(0, 2));
        b.date = b.arrival.addDays(m_shipping.between(0, 1));
        b.consignee = partner.name;
        b.shipper = enterpriseName();
        b.shipperCode = enterpriseCode();
        b.loadingPort = QStringLiteral("C¶ng biÓn MÉu");
    }
    const int vessel = [&] {
        for (int v = 0; v < 4; ++v) {
            if (b.vessel.startsWith(QLatin1String(vessels[v].name))) {
                return v;
            }
        }
        return m_shipping.below(4);
    }();
    if (b.vessel.isEmpty()) {
        b.vessel = QLatin1String(vessels[vessel].name) + QStringLiteral(" V.")
                   + QString::number(m_shipping.between(100, 999));
    }
    b.vesselNumber = QString::fromLatin1(vessels[vessel].number);
    b.vesselCountry
        = pick(m_shipping, {{"PA", 35}, {"LR", 20}, {"SG", 20}, {"MH", 10}, {"HK", 10}, {"VN", 5}});
    const int carrier = m_shipping.below(4);
    b.carrier = QString::fromLatin1(carriers[carrier].name);
    b.carrierCode = QString::fromLatin1(carriers[carrier].code);
    if (m_shipping.chance(0.15)) {
        b.notifyParty = QStringLiteral("C«ng ty TNHH Giao nhËn vËn t¶i MÉu");
        b.notifyCode = QStringLiteral("0100000099");
    }
    if (m_shipping.chance(0.2)) {
        b.transhipment = pick(m_shipping, {{"SINGAPORE", 2}, {"HONG KONG", 1}, {"KAOHSIUNG", 1}});
    }
    b.packageKind = pick(m_shipping, {{"CT", 80}, {"PK", 15}, {"PL", 5}});
    return b;
}

void SampleYear::loadContainers(Declaration &d, int count)
{
    // Each container carries a package at least.
    count = std::min(count, std::max(1, d.packages));
    QList<Container> &containers = d.bill->containers;
    QList<double> room;
    for (int k = 0; k < count; ++k) {
        Container c;
        c.type = QString(pick(m_shipping, {{"2", 45}, {"4", 40}, {"5", 10}, {"9", 5}})).toInt();
        c.nature = QString(pick(m_shipping, {{"1", 90}, {"2", 5}, {"9", 5}})).toInt();
        c.number = containerNumber(m_shipping);
        c.seal = (d.import ? QStringLiteral("SL") : QStringLiteral("VN"))
                 + QString::number(m_shipping.between(1000000, 9999999));
        c.packedAt = d.import ? d.bill->loadingPort : QStringLiteral("Kho nhµ m¸y MÉu");
        room.append(roomOf(c.type) * m_shipping.between(0.8, 1.2));
        containers.append(c);
    }
    // The declaration's packages and weights shared by the containers' room, so they add up.
    const double total = std::accumulate(room.cbegin(), room.cend(), 0.0);
    const int spare = d.packages - count;
    double before = 0;
    int packagesBefore = 0;
    double grossBefore = 0, netBefore = 0;
    for (int k = 0; k < count; ++k) {
        const double upTo = k + 1 == count ? total : before + room.at(k);
        const double share = upTo / total;
        const int packages = k + 1 == count ? spare : int(std::floor(spare * share));
        const double gross = k + 1 == count ? d.grossWeight : rounded(d.grossWeight * share, 1);
        const double net = k + 1 == count ? d.netWeight : rounded(d.netWeight * share, 1);
        Container &c = containers[k];
        c.packages = 1 + packages - packagesBefore;
        c.grossWeight = rounded(gross - grossBefore, 1);
        c.netWeight = rounded(net - netBefore, 1);
        before = upTo;
        packagesBefore = packages;
        grossBefore = gross;
        netBefore = net;
    }
    countContainers(d);
}

void SampleYear::countContainers(Declaration &d)
{
    d.containers20 = d.containers40 = d.containers45 = d.otherContainers = 0;
    for (const Container &c : d.bill->containers) {
        (c.type == 2   ? d.containers20
         : c.type == 4 ? d.containers40
         : c.type == 5 ? d.containers45
                       : d.otherContainers)++;
    }
}

void SampleYear::makeAmendments()
{
    // Four in a hundred registered declarations of the year are amended, in date order; customs
    // has accepted most amendments, a few are still drafts, and some accepted ones are amended
    // once more.
    QList<int> registered;
    for (int i = 0; i < m_declarations.size(); ++i) {
        if (m_declarations.at(i).registered() && m_declarations.at(i).date.year() == kYear) {
            registered.append(i);
        }
    }
    const int count
        = std::min(int(registered.size()), std::max(2, int(std::lround(registered.size() * 0.04))));
    QList<int> chosen = distinct(m_shipping, int(registered.size()), count);
    std::sort(chosen.begin(), chosen.end());
    for (qsizetype k = 0; k < chosen.size(); ++k) {
        Amendment a;
        a.declaration = registered.at(chosen.at(k));
        a.version = amend(m_declarations.at(a.declaration));
        // The latest is still with customs.
        a.accepted = k + 1 < chosen.size() && m_shipping.chance(0.75);
        m_amendments.append(a);
        if (a.accepted && m_shipping.chance(0.15)) {
            Amendment again;
            again.declaration = a.declaration;
            again.earlier = int(m_amendments.size()) - 1;
            again.version = amend(a.version);
            again.accepted = m_shipping.chance(0.5);
            m_amendments.append(again);
        }
    }
}

SampleYear::Declaration SampleYear::amend(const Declaration &d)
{
    Declaration v = d;
    // Boxes: one to three of the invoice, the terms, the packages and the weights.
    for (int box : distinct(m_shipping, 5, m_shipping.between(1, 3))) {
        switch (box) {
        case 0:
            // The invoice reissued.
            v.invoice = v.invoice.endsWith(QLatin1String("-A"))
                            ? QString(v.invoice.chopped(1) + QLatin1Char('B'))
                            : v.invoice + QStringLiteral("-A");
            break;
        case 1:
            v.invoiceDate = v.invoiceDate.addDays(-m_shipping.between(1, 5));
            break;
        case 2:
            v.payment = v.payment == QLatin1String("TTR") ? QStringLiteral("LC") : QStringLiteral("TTR");
            break;
        case 3: {
            // Packages left out of the count: they were in the last container.
            const int more = m_shipping.between(1, 20);
            v.packages += more;
            if (v.bill) {
                v.bill->containers.last().packages += more;
            }
            break;
        }
        default: {
            // Weighed again: a little more, a tenth of a kilogram at least.
            const double gross = std::max(rounded(v.grossWeight * m_shipping.between(1.01, 1.08), 1),
                                          rounded(v.grossWeight + 0.1, 1));
            const double net = std::max(rounded(v.netWeight * m_shipping.between(1.01, 1.05), 1),
                                        rounded(v.netWeight + 0.1, 1));
            if (v.bill) {
                Container &last = v.bill->containers.last();
                last.grossWeight = rounded(last.grossWeight + gross - v.grossWeight, 1);
                last.netWeight = rounded(last.netWeight + net - v.netWeight, 1);
            }
            v.grossWeight = gross;
            v.netWeight = net;
            break;
        }
        }
    }

    // Lines: a quantity corrected, a line added or one dropped.
    const bool materials = v.import || v.rawMaterials;
    const auto dollarPrice = [&](const Line &line) {
        return (materials ? m_materials.at(line.item).priceUsd : m_products.at(line.item).priceUsd)
               * m_shipping.between(0.97, 1.03);
    };
    if (m_shipping.chance(0.5)) {
        Line &line = v.lines[m_shipping.below(int(v.lines.size()))];
        line.quantity = std::max(0.001, rounded(line.quantity * m_shipping.between(0.8, 1.2), 3));
        line.value = rounded(line.quantity * line.unitPrice, 2);
        line.taxableValue = std::round(line.value * v.rate);
        line.duty = std::round(line.taxableValue * line.dutyRate / 100);
        line.vat = std::round((line.taxableValue + line.duty) * line.vatRate / 100);
    }
    if (m_shipping.chance(0.25)) {
        const int items = int(materials ? m_materials.size() : m_products.size());
        const int item = m_shipping.below(items);
        const bool present
            = std::any_of(v.lines.cbegin(), v.lines.cend(), [item](const Line &l) { return l.item == item; });
        if (!present) {
            Line line;
            line.item = item;
            line.origin = v.import ? m_suppliers.at(v.partner).country : QStringLiteral("VN");
            line.quantity
                = materials ? rounded(m_shipping.between(10.0, 500.0), 3) : m_shipping.between(200, 2000);
            if (v.import) {
                line.dutyRate = m_materials.at(item).duty;
                line.vatRate = m_materials.at(item).vat;
            }
            priceLine(line, dollarPrice(line), v);
            v.lines.insert(m_shipping.below(int(v.lines.size()) + 1), line);
        }
    } else if (v.lines.size() > 1 && m_shipping.chance(0.2)) {
        v.lines.removeAt(m_shipping.below(int(v.lines.size())));
    }

    // Containers: a seal corrected, one more inserted among them, or one taken off.
    if (v.bill) {
        QList<Container> &containers = v.bill->containers;
        const double u = m_shipping.unit();
        if (u < 0.35) {
            containers[m_shipping.below(int(containers.size()))].seal
                = (v.import ? QStringLiteral("SL") : QStringLiteral("VN"))
                  + QString::number(m_shipping.between(1000000, 9999999));
        } else if (u < 0.6) {
            Container c = containers.at(m_shipping.below(int(containers.size())));
            c.number = containerNumber(m_shipping);
            c.seal = (v.import ? QStringLiteral("SL") : QStringLiteral("VN"))
                     + QString::number(m_shipping.between(1000000, 9999999));
            c.packages = m_shipping.between(1, 20);
            c.grossWeight = rounded(c.packages * m_shipping.between(15.0, 25.0), 1);
            c.netWeight = rounded(c.grossWeight / m_shipping.between(1.05, 1.12), 1);
            containers.insert(m_shipping.below(int(containers.size()) + 1), c);
            v.packages += c.packages;
            v.grossWeight = rounded(v.grossWeight + c.grossWeight, 1);
            v.netWeight = rounded(v.netWeight + c.netWeight, 1);
        } else if (u < 0.75 && containers.size() > 1) {
            const Container c = containers.takeAt(m_shipping.below(int(containers.size())));
            v.packages = std::max(1, v.packages - c.packages);
            v.grossWeight = rounded(v.grossWeight - c.grossWeight, 1);
            v.netWeight = rounded(v.netWeight - c.netWeight, 1);
        }
        countContainers(v);
    }
    return v;
}
