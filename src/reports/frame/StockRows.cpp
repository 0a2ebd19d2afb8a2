#include "StockRows.h"
#include "Tt59Cells.h"

#include "platform/text/Tcvn3.h"

namespace ThanhLyBCTT59::StockRows {

using namespace ReportSheet;
using namespace ThanhLyBCTT59::Cells;

namespace {

QString declarationText(const Lookups &lookups, const QVariant &number, const QVariant &type,
                        const QVariant &date)
{
    return declaration(number, lookups.typeName(type), QStringLiteral(" "), date);
}

} // namespace

void importCells(Plan &plan, int row, int serial, const SourceRow &m, const Lookups &lookups)
{
    plan.put(row, "A", serial);
    plan.put(row, "B", plain(m.value(QStringLiteral("TEN_MA_NPL"))));
    plan.put(row, "C",
             QString(plain(m.value(QStringLiteral("SO_LH_TKN"))) + QLatin1Char(' ')
                     + dayText(m.value(QStringLiteral("NGAY_DKN")))));
    plan.put(row, "D", day(m.value(QStringLiteral("NGAY_THN"))));
    plan.put(row, "E",
             lookups.inspected(m.value(QStringLiteral("SOTK")), m.value(QStringLiteral("MA_LHN")),
                               m.value(QStringLiteral("NAMDKN")), m.value(QStringLiteral("MA_HQ")),
                               m.value(QStringLiteral("MA_NPL"))));
    plan.put(row, "F", number(m.value(QStringLiteral("NHAP"))));
    plan.put(row, "G", plain(m.value(QStringLiteral("DVT_NPL"))));
}

SettlementReport::Parameters productKeys(const SourceRow &m)
{
    SettlementReport::Parameters keys;
    for (const char *name : {"MA_DV", "LAN_TL", "MA_NPL", "SOTK", "MA_LHN", "NAMDKN", "MA_HQ"}) {
        const QString field = QLatin1String(name);
        keys.append({QLatin1Char('@') + field, m.value(field)});
    }
    return keys;
}

void productCells(Plan &plan, int row, const SourceRow &p)
{
    plan.put(row, "H", plain(p.value(QStringLiteral("TEN_MA_SP"))));
    plan.put(row, "I",
             QString(plain(p.value(QStringLiteral("SO_LH_TKX"))) + QLatin1Char(' ')
                     + dayText(p.value(QStringLiteral("NGAY_DKX")))));
    plan.put(row, "J", day(p.value(QStringLiteral("NGAY_THX"))));
    plan.put(row, "K", number(p.value(QStringLiteral("LUONG_SP"))));
    plan.put(row, "L", plain(p.value(QStringLiteral("DVT_SP"))));
    // The norm with its loss; a missing norm or rate counts 0.
    plan.put(row, "M", p.number(QStringLiteral("DM_DON_VI")) * (p.number(QStringLiteral("TL_HH")) / 100 + 1));
    plan.put(row, "N", p.number(QStringLiteral("XUAT_TR275")) + p.number(QStringLiteral("XUAT_NG275")));
    plan.put(row, "Q", number(p.value(QStringLiteral("TON"))));
}

double reexportCells(Plan &plan, int row, int serial, const SourceRow &x, const Lookups &lookups, bool unit)
{
    const QVariant code = x.value(QStringLiteral("MA_NPL"));
    plan.put(row, "A", serial);
    Cell &name = plan.put(
        row, "B", QString(lookups.materialName(code) + QLatin1Char('/') + Tcvn3::toUnicode(plain(code))));
    name.unicode = true;
    plan.put(row, "C",
             declarationText(lookups, x.value(QStringLiteral("SOTKN")), x.value(QStringLiteral("MA_LHN")),
                             x.value(QStringLiteral("NGAY_DKN"))));
    plan.put(row, "D", day(x.value(QStringLiteral("NGAY_THN"))));
    plan.put(row, "E",
             lookups.inspected(x.value(QStringLiteral("SOTKN")), x.value(QStringLiteral("MA_LHN")),
                               x.value(QStringLiteral("NAMDKN")), x.value(QStringLiteral("MA_HQN")), code));
    plan.put(row, "F", number(x.value(QStringLiteral("NHAP"))));
    if (unit) {
        plan.put(row, "G", lookups.unitName(code));
    }
    plan.put(row, "O",
             declarationText(lookups, x.value(QStringLiteral("SOTKX")), x.value(QStringLiteral("MA_LHX")),
                             x.value(QStringLiteral("NGAY_DKX"))));
    plan.put(row, "P", number(x.value(QStringLiteral("XUAT"))));
    const double left = x.number(QStringLiteral("NHAP")) - x.number(QStringLiteral("XUAT"));
    plan.put(row, "Q", left);
    return left;
}

} // namespace ThanhLyBCTT59::StockRows
