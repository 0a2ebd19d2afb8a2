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

const QStringList kFields{
    QStringLiteral("MA_DV"),      QStringLiteral("LAN_TL"),     QStringLiteral("MA_NPL"),
    QStringLiteral("SOTK"),       QStringLiteral("MA_LHN"),     QStringLiteral("NAMDKN"),
    QStringLiteral("MA_HQ"),      QStringLiteral("TEN_MA_NPL"), QStringLiteral("SO_LH_TKN"),
    QStringLiteral("NGAY_DKN"),   QStringLiteral("NGAY_THN"),   QStringLiteral("NHAP"),
    QStringLiteral("DVT_NPL"),    QStringLiteral("TEN_MA_SP"),  QStringLiteral("SO_LH_TKX"),
    QStringLiteral("NGAY_DKX"),   QStringLiteral("NGAY_THX"),   QStringLiteral("LUONG_SP"),
    QStringLiteral("DVT_SP"),     QStringLiteral("DM_DON_VI"),  QStringLiteral("TL_HH"),
    QStringLiteral("XUAT_TR275"), QStringLiteral("XUAT_NG275"), QStringLiteral("TON"),
    QStringLiteral("SOTKN"),      QStringLiteral("MA_HQN"),     QStringLiteral("SOTKX"),
    QStringLiteral("MA_LHX"),     QStringLiteral("XUAT")};

const QStringList kKeyParameters{
    QStringLiteral("@MA_DV"),  QStringLiteral("@LAN_TL"), QStringLiteral("@MA_NPL"), QStringLiteral("@SOTK"),
    QStringLiteral("@MA_LHN"), QStringLiteral("@NAMDKN"), QStringLiteral("@MA_HQ")};

} // namespace

Reading::Reading()
    : imports(kFields)
    , products(kFields)
    , reexports(kFields)
{}

void importCells(Plan &plan, int row, int serial, const SourceRow &m, const Lookups &lookups,
                 const Reading &reading)
{
    const Fields &f = reading.imports;
    plan.put(row, A, serial);
    plan.put(row, B, plain(f.value(m, TEN_MA_NPL)));
    plan.put(row, C,
             QString(plain(f.value(m, SO_LH_TKN)) + QLatin1Char(' ') + dayText(f.value(m, NGAY_DKN))));
    plan.put(row, D, day(f.value(m, NGAY_THN)));
    plan.put(row, E,
             lookups.inspected(f.value(m, SOTK), f.value(m, MA_LHN), f.value(m, NAMDKN), f.value(m, MA_HQ),
                               f.value(m, MA_NPL)));
    plan.put(row, F, number(f.value(m, NHAP)));
    plan.put(row, G, plain(f.value(m, DVT_NPL)));
}

SettlementReport::Parameters productKeys(const SourceRow &m, const Reading &reading)
{
    SettlementReport::Parameters keys;
    keys.reserve(kKeyParameters.size());
    for (int k = 0; k < kKeyParameters.size(); ++k) {
        keys.append({kKeyParameters.at(k), reading.imports.value(m, k)});
    }
    return keys;
}

void productCells(Plan &plan, int row, const SourceRow &p, const Reading &reading)
{
    const Fields &f = reading.products;
    // The norm with its loss; a missing norm or rate counts 0.
    productCells(plan, row, p, reading, plain(f.value(p, TEN_MA_SP)),
                 exportCell(p, reading, plain(f.value(p, SO_LH_TKX))), plain(f.value(p, DVT_SP)),
                 f.number(p, DM_DON_VI) * (f.number(p, TL_HH) / 100 + 1));
}

QString exportCell(const SourceRow &p, const Reading &reading, const QString &exportText)
{
    return exportText + QLatin1Char(' ') + dayText(reading.products.value(p, NGAY_DKX));
}

void productCells(Plan &plan, int row, const SourceRow &p, const Reading &reading, const QString &name,
                  const QString &exportCellText, const QString &unit, double normWithLoss)
{
    const Fields &f = reading.products;
    plan.put(row, H, name);
    plan.put(row, I, exportCellText);
    plan.put(row, J, day(f.value(p, NGAY_THX)));
    plan.put(row, K, number(f.value(p, LUONG_SP)));
    plan.put(row, L, unit);
    plan.put(row, M, normWithLoss);
    plan.put(row, N, f.number(p, XUAT_TR275) + f.number(p, XUAT_NG275));
    plan.put(row, Q, number(f.value(p, TON)));
}

double reexportCells(Plan &plan, int row, int serial, const SourceRow &x, const Lookups &lookups, bool unit,
                     const Reading &reading)
{
    const Fields &f = reading.reexports;
    const QVariant code = f.value(x, MA_NPL);
    plan.put(row, A, serial);
    Cell &name = plan.put(
        row, B, QString(lookups.materialName(code) + QLatin1Char('/') + Tcvn3::toUnicode(plain(code))));
    name.unicode = true;
    const QVariant sotk = f.value(x, SOTKN);
    const QVariant type = f.value(x, MA_LHN);
    plan.put(row, C, declarationText(lookups, sotk, type, f.value(x, NGAY_DKN)));
    plan.put(row, D, day(f.value(x, NGAY_THN)));
    plan.put(row, E, lookups.inspected(sotk, type, f.value(x, NAMDKN), f.value(x, MA_HQN), code));
    const QVariant imported = f.value(x, NHAP);
    plan.put(row, F, number(imported));
    if (unit) {
        plan.put(row, G, lookups.unitName(code));
    }
    plan.put(row, O, declarationText(lookups, f.value(x, SOTKX), f.value(x, MA_LHX), f.value(x, NGAY_DKX)));
    const QVariant exported = f.value(x, XUAT);
    plan.put(row, P, number(exported));
    const double left = imported.toDouble() - exported.toDouble();
    plan.put(row, Q, left);
    return left;
}

} // namespace ThanhLyBCTT59::StockRows
