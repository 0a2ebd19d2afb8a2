#include "StatisticsQuery.h"

#include "common/Function.h"
#include "common/STRPro.h"
#include "common/core/GlobalState.h"

#include <array>

namespace StatisticsQuery {

namespace {

// The conditions a window can add, in the order the statements take them.
enum class Cond {
    From,
    To,
    Enterprise,
    Partner,
    ImportCountry,
    ExportCountry,
    Dossier,
    Invoice,
    Kind,
    HsCodes,
    GoodsCodes,
    GoodsNames,
};

struct Runs
{
    bool firstLoad;
    bool filter;
};

struct CondRuns
{
    Cond cond;
    Runs runs;
};
using Conds = std::array<CondRuns, 12>;

// One report: what it selects and from where, and which conditions each run adds.
struct Shape
{
    const char *select;
    const char *groupOrder;
    bool declarationRows;  // goods conditions go through EXISTS, the declaration is the row
    bool dossierStandard;  // the dossier number trimmed and without apostrophes, not as typed
    bool codesByBeginning; // goods codes begin with a term instead of equalling it
    Conds conds;
};

constexpr Runs both{true, true};
constexpr Runs filterOnly{false, true};
constexpr Runs never{false, false};

// The goods reports of a period take the countries in both runs and no invoice.
constexpr Conds goodsConds{{{Cond::From, both},
                            {Cond::To, both},
                            {Cond::Enterprise, both},
                            {Cond::Partner, filterOnly},
                            {Cond::ImportCountry, both},
                            {Cond::ExportCountry, both},
                            {Cond::Dossier, both},
                            {Cond::Invoice, never},
                            {Cond::Kind, both},
                            {Cond::HsCodes, filterOnly},
                            {Cond::GoodsCodes, filterOnly},
                            {Cond::GoodsNames, filterOnly}}};

// Countries and partner apply to the declaration report's filter only; the goods reports take the
// countries in both runs. 30.105 has no enterprise, dossier or country box.
const Shape &shape(Report report)
{
    static const Shape declarations{
        "SELECT DISTINCT a.SoHSTK, a._XorN, a._DToKhaiMDID, a.SoTK, a.Ngay_DK, a.SO_HD, a.Ngay_HD, "
        "a.So_HDTM, a.Ngay_HDTM, COALESCE(a.Ngay_Thuc_XN, a.Ngay_THN_THX) AS NgayKH, a.TongTGKB, "
        "a.TongTGTT, a.TongTienThue, a.TYGIA_USD, a.TYGIA_VND, a.MA_NT, a.Ma_DV, b.Ten_DV, a.Ma_LH, "
        "d.Ten_CK, f.Ten_Nuoc AS NuocNhap, g.Ten_Nuoc AS NuocXuat",
        " ORDER BY a.SoTK, a._DToKhaiMDID",
        true,
        true,
        false,
        {{{Cond::From, both},
          {Cond::To, both},
          {Cond::Enterprise, both},
          {Cond::Partner, filterOnly},
          {Cond::ImportCountry, filterOnly},
          {Cond::ExportCountry, filterOnly},
          {Cond::Dossier, both},
          {Cond::Invoice, filterOnly},
          {Cond::Kind, both},
          {Cond::HsCodes, filterOnly},
          {Cond::GoodsCodes, filterOnly},
          {Cond::GoodsNames, filterOnly}}}};
    // One grouping whose keys lead with the listing's order, so the groups come out sorted and no
    // second sort runs over the wide rows. The declaration's key and the enterprise's stand in the
    // keys for the columns of theirs that are shown: they make the same groups as the lines' own
    // declaration key, and both databases take such columns ungrouped.
    static const Shape goodsDetail{
        "SELECT a.So_HD, a.Ngay_HD, a.So_HDTM, a.Ngay_HDTM, a._DToKhaiMDID, a._XorN, a.SOTK, a.NGAY_DK, "
        "e.MA_NPL_SP, e.Ma_HangKB, e.Ten_Hang, e.Ten_hang_e, u.Ten_DVT, e.DGIA_KB, SUM(e.LUONG) AS SoLuong, "
        "SUM(e.TRIGIA_KB) AS TongTriGia_KB, SUM(e.TRIGIA_TT) AS TriGia, SUM(e.THUE_XNK) AS ThueXNK, "
        "SUM(e.THUE_TTDB) AS ThueTTDB, SUM(e.THUE_VAT) AS ThueVat, SUM(e.TRIGIA_THUKHAC) AS Thu_khac, "
        "SUM(e.THUE_XNK) + SUM(e.THUE_TTDB) + SUM(e.THUE_VAT) + SUM(e.TRIGIA_THUKHAC) AS TongThue, "
        "a.Ma_DV, b.Ten_DV, n.Ten_Nuoc, a.MA_PTTT, a.DV_DT",
        " GROUP BY e.MA_NPL_SP, a.SOTK, a._DToKhaiMDID, e.MA_HANGKB, e.DGIA_KB, e.TEN_HANG, e.TEN_HANG_E, "
        "u.TEN_DVT, n.TEN_NUOC, b.MA_DV"
        " ORDER BY e.MA_NPL_SP, a.SOTK, a._DToKhaiMDID, e.MA_HANGKB, e.DGIA_KB, e.TEN_HANG, e.TEN_HANG_E, "
        "u.TEN_DVT, n.TEN_NUOC, b.MA_DV",
        false,
        false,
        false,
        goodsConds};
    static const Shape goodsSummary{
        "SELECT e.MA_NPL_SP, e.Ma_HangKB, e.Ten_Hang, e.Ten_hang_e, u.Ten_DVT, SUM(e.LUONG) AS SoLuong, "
        "SUM(e.TRIGIA_TT) AS TriGia, SUM(e.THUE_XNK) AS ThueXNK, SUM(e.THUE_TTDB) AS ThueTTDB, "
        "SUM(e.THUE_VAT) AS ThueVat, SUM(e.TRIGIA_THUKHAC) AS Thu_khac, "
        "SUM(e.THUE_XNK) + SUM(e.THUE_TTDB) + SUM(e.THUE_VAT) + SUM(e.TRIGIA_THUKHAC) AS TongThue, "
        "a.Ma_DV, b.Ten_DV",
        " GROUP BY e.MA_NPL_SP, e.MA_HANGKB, e.TEN_HANG, e.TEN_HANG_E, u.TEN_DVT, b.TEN_DV, a.MA_DV "
        "ORDER BY TriGia, e.MA_NPL_SP, a.MA_DV",
        false,
        false,
        false,
        goodsConds};
    static const Shape goodsLines{
        "SELECT a._DToKhaiMDID, a._XorN, a.SOTK, a.Ngay_DK, e.MA_HANGKB, e.MA_NPL_SP, e.Ten_Hang, u.Ten_DVT, "
        "e.LUONG AS SoLuong, e.TRIGIA_TT AS TriGia, e.THUE_XNK AS ThueXNK, e.THUE_TTDB AS ThueTTDB, "
        "e.THUE_VAT AS ThueVat, e.TRIGIA_THUKHAC AS Thu_khac, "
        "e.THUE_XNK + e.THUE_TTDB + e.THUE_VAT + e.TRIGIA_THUKHAC AS TongThue, a.Ma_DV, "
        "a._Ten_DV_L1 AS Ten_DV, e.DGIA_KB, e.TriGia_KB, e.NUOC_XX, a.DV_DT, a.MA_NT",
        " ORDER BY a.NGAY_DK, e.MA_HANG, e.TEN_HANG, a._DToKhaiMDID, e.DHangMDDKID",
        false,
        false,
        true,
        {{{Cond::From, both},
          {Cond::To, both},
          {Cond::Enterprise, never},
          {Cond::Partner, never},
          {Cond::ImportCountry, never},
          {Cond::ExportCountry, never},
          {Cond::Dossier, never},
          {Cond::Invoice, never},
          {Cond::Kind, both},
          {Cond::GoodsCodes, filterOnly},
          {Cond::GoodsNames, filterOnly},
          {Cond::HsCodes, never}}}};
    switch (report) {
    case Report::Declarations:
        return declarations;
    case Report::GoodsDetail:
        return goodsDetail;
    case Report::GoodsSummary:
        return goodsSummary;
    case Report::GoodsLines:
        break;
    }
    return goodsLines;
}

// The declaration's state and version: the first load of the summary keeps registered
// declarations only, 30.105 numbered ones in any state; the filter runs of 30.102 and 30.104 take
// every version.
QString fixedConditions(Report report, Run run)
{
    const QString version = QStringLiteral(" AND (a.PhienBan_TK = 'CT' OR a.PhienBan_TK IS NULL)");
    switch (report) {
    case Report::Declarations:
        return QStringLiteral("a.TTTK <> 'N'") + (run == Run::FirstLoad ? version : QString());
    case Report::GoodsDetail:
        return QStringLiteral("a.TTTK <> 'N'") + version;
    case Report::GoodsSummary:
        return run == Run::FirstLoad ? QStringLiteral("a.TTTK = 'D'") + version
                                     : QStringLiteral("a.TTTK <> 'N'");
    case Report::GoodsLines:
        break;
    }
    return QStringLiteral("a.SOTK > 0") + version;
}

QString fromClause(Report report, Run run, const Filter &filter)
{
    switch (report) {
    case Report::Declarations:
        return QStringLiteral(" FROM DTOKHAIMD a JOIN SDONVI b ON b.Ma_DV = a.Ma_DV"
                              " JOIN SCUAKHAU d ON d.Ma_CK = a.Ma_CK JOIN SNUOC f ON f.Ma_Nuoc = a.Nuoc_NK"
                              " JOIN SNUOC g ON g.Ma_Nuoc = a.Nuoc_XK");
    case Report::GoodsDetail: {
        // Imports show the goods' origin, exports the declaration's importing country.
        const bool origin = run == Run::FirstLoad || filter.kind != 1;
        return QStringLiteral(" FROM DHANGMDDK e JOIN DTOKHAIMD a ON a._DToKhaiMDID = e._DToKhaiMDID"
                              " JOIN SDVT u ON u.Ma_DVT = e.Ma_DVT JOIN SDONVI b ON b.Ma_DV = a.Ma_DV"
                              " JOIN SNUOC n ON n.Ma_Nuoc = ")
               + (origin ? QStringLiteral("e.NUOC_XX") : QStringLiteral("a.Nuoc_NK"));
    }
    case Report::GoodsSummary:
        return QStringLiteral(" FROM DHANGMDDK e JOIN DTOKHAIMD a ON a._DToKhaiMDID = e._DToKhaiMDID"
                              " JOIN SDVT u ON u.Ma_DVT = e.Ma_DVT JOIN SDONVI b ON b.Ma_DV = a.Ma_DV");
    case Report::GoodsLines:
        break;
    }
    return QStringLiteral(" FROM DHANGMDDK e JOIN DTOKHAIMD a ON a._DToKhaiMDID = e._DToKhaiMDID"
                          " JOIN SDVT u ON u.Ma_DVT = e.Ma_DVT");
}

class Builder
{
public:
    void add(const QString &condition, const QVariantList &values = {})
    {
        where += QStringLiteral(" AND ") + condition;
        params += values;
    }
    // One bracketed OR group of a comma list; nothing for a list without items.
    void addTerms(QString *target, QVariantList *values, const QString &text, const QString &column,
                  const char *op, const QString &before, const QString &after)
    {
        const QStringList terms = splitTerms(text);
        if (terms.isEmpty()) {
            return;
        }
        QStringList parts;
        for (const QString &term : terms) {
            parts << column + QLatin1String(op) + QStringLiteral(" ?");
            *values << QVariant(before + term + after);
        }
        *target += QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }

    QString where;
    QVariantList params;
};

const QString percent = QStringLiteral("%");

// The WHERE part (after "WHERE ") shared by a listing and the tax upkeep.
Query whereOf(Report report, Run run, const Filter &filter, const Scope &scope)
{
    const Shape &s = shape(report);
    Builder b;
    b.where = fixedConditions(report, run);
    // Goods conditions of a declaration row hold on one of its lines.
    QString goods;
    QVariantList goodsParams;
    QString *goodsTarget = s.declarationRows ? &goods : &b.where;
    QVariantList *goodsValues = s.declarationRows ? &goodsParams : &b.params;
    for (const auto &[cond, runs] : s.conds) {
        if (!(run == Run::FirstLoad ? runs.firstLoad : runs.filter)) {
            continue;
        }
        switch (cond) {
        case Cond::From:
            if (filter.from.isValid()) {
                b.add(QStringLiteral("a.NGAY_DK >= ?"), {filter.from});
            }
            break;
        case Cond::To:
            // The whole to-date counts, up to the next midnight.
            if (filter.to.isValid()) {
                b.add(QStringLiteral("a.NGAY_DK < ?"), {filter.to.addDays(1)});
            }
            break;
        case Cond::Enterprise:
            if (!filter.enterprise.trimmed().isEmpty()) {
                b.add(QStringLiteral("a.MA_DV = ?"), {filter.enterprise});
            }
            break;
        case Cond::Partner:
            if (!filter.partner.trimmed().isEmpty()) {
                b.add(QStringLiteral("a.DV_DT = ?"), {StandardString(filter.partner.trimmed())});
            }
            break;
        case Cond::ImportCountry:
            if (!filter.importCountry.trimmed().isEmpty()) {
                b.add(QStringLiteral("a.Nuoc_NK = ?"), {filter.importCountry.trimmed()});
            }
            break;
        case Cond::ExportCountry:
            if (!filter.exportCountry.trimmed().isEmpty()) {
                b.add(QStringLiteral("a.Nuoc_XK = ?"), {filter.exportCountry.trimmed()});
            }
            break;
        case Cond::Dossier:
            if (!filter.dossier.trimmed().isEmpty()) {
                b.add(QStringLiteral("a.SoHSTK = ?"),
                      {s.dossierStandard ? StandardString(filter.dossier.trimmed()) : filter.dossier});
            }
            break;
        case Cond::Invoice:
            if (!filter.invoice.trimmed().isEmpty()) {
                b.add(QStringLiteral("a.So_HDTM LIKE ?"),
                      {QString(StandardString(filter.invoice.trimmed()) + percent)});
            }
            break;
        case Cond::Kind:
            if (filter.kind == 0 || filter.kind == 1 || report != Report::Declarations) {
                b.add(QStringLiteral("a._XorN = ?"),
                      {filter.kind == 1 ? QStringLiteral("X") : QStringLiteral("N")});
            }
            break;
        case Cond::HsCodes:
            b.addTerms(goodsTarget, goodsValues, filter.hsCodes, QStringLiteral("e.MA_HANGKB"), " LIKE", {},
                       percent);
            break;
        case Cond::GoodsCodes:
            if (s.codesByBeginning) {
                b.addTerms(goodsTarget, goodsValues, filter.goodsCodes, QStringLiteral("e.MA_NPL_SP"),
                           " LIKE", {}, percent);
            } else {
                b.addTerms(goodsTarget, goodsValues, filter.goodsCodes, QStringLiteral("e.MA_NPL_SP"), " =",
                           {}, {});
            }
            break;
        case Cond::GoodsNames:
            b.addTerms(goodsTarget, goodsValues, filter.goodsNames, QStringLiteral("e.TEN_HANG"), " LIKE",
                       percent, percent);
            break;
        }
    }
    if (s.declarationRows && run == Run::Filter) {
        // The filter lists only declarations with a goods line, one that meets the goods terms if any.
        b.add(QStringLiteral("EXISTS (SELECT 1 FROM DHANGMDDK e WHERE e._DToKhaiMDID = a._DToKhaiMDID")
                  + goods + QLatin1Char(')'),
              goodsParams);
    }
    // Other users than C0 stay within their own enterprises, whatever the box holds.
    if (!scope.allEnterprises) {
        b.add(QStringLiteral("a.MA_DV IN (SELECT k.MA_DN FROM SYSAPPU_KH k WHERE k.UserName = ?)"),
              {scope.userName});
    }
    return {b.where, b.params};
}

// The declarations a user may see at all, for the lists.
QString scopeWhere(const Scope &scope, QVariantList *params)
{
    if (scope.allEnterprises) {
        return {};
    }
    *params << scope.userName;
    return QStringLiteral(" WHERE MA_DV IN (SELECT k.MA_DN FROM SYSAPPU_KH k WHERE k.UserName = ?)");
}

} // namespace

Scope Scope::current()
{
    const GlobalState &g = Global::state();
    return {g.gsUserLevel.trimmed().toUpper() == QLatin1String("C0"), g.gsUserName};
}

QStringList splitTerms(const QString &text)
{
    QStringList terms;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const QString term = piece.trimmed();
        if (!term.isEmpty()) {
            terms << term;
        }
    }
    return terms;
}

Query listing(Report report, Run run, const Filter &filter, const Scope &scope)
{
    const Shape &s = shape(report);
    const Query where = whereOf(report, run, filter, scope);
    return {QLatin1String(s.select) + fromClause(report, run, filter) + QStringLiteral(" WHERE ") + where.sql
                + QLatin1String(s.groupOrder),
            where.params};
}

Query taxUpkeep(Run run, const Filter &filter, const Scope &scope)
{
    const Query where = whereOf(Report::Declarations, run, filter, scope);
    return {QStringLiteral("UPDATE DTOKHAIMD SET TongTienThue = (SELECT SUM(h.THUE_XNK) + SUM(h.THUE_TTDB)"
                           " + SUM(h.THUE_VAT) + SUM(h.TRIGIA_THUKHAC) FROM DHANGMDDK h"
                           " WHERE h._DToKhaiMDID = DTOKHAIMD._DToKhaiMDID)"
                           " WHERE TongTienThue IS NULL AND _DToKhaiMDID IN (SELECT a._DToKhaiMDID")
                + fromClause(Report::Declarations, run, filter) + QStringLiteral(" WHERE ") + where.sql
                + QLatin1Char(')'),
            where.params};
}

Query countryList(bool importing, const Scope &scope)
{
    Query q;
    const QString column = importing ? QStringLiteral("Nuoc_NK") : QStringLiteral("Nuoc_XK");
    q.sql = QStringLiteral("SELECT Ten_Nuoc, Ma_Nuoc FROM SNUOC WHERE HienThi = -1 AND Ma_Nuoc IN (SELECT ")
            + column + QStringLiteral(" FROM DTOKHAIMD") + scopeWhere(scope, &q.params)
            + QStringLiteral(") ORDER BY Ten_Nuoc");
    return q;
}

Query partnerList(const Scope &scope)
{
    Query q;
    const QString where = scopeWhere(scope, &q.params);
    q.sql = QStringLiteral("SELECT DISTINCT DV_DT, DV_DT AS DV_DT1 FROM DTOKHAIMD") + where
            + (where.isEmpty() ? QStringLiteral(" WHERE") : QStringLiteral(" AND"))
            + QStringLiteral(" DV_DT IS NOT NULL ORDER BY DV_DT");
    return q;
}

Totals totals(const RecordsetPtr &rows, const QString &valueField, const QString &taxField)
{
    Totals t;
    if (!rows || rows->recordCount() == 0) {
        return t;
    }
    t.count = rows->recordCount();
    double value = 0;
    double tax = 0;
    // Fields by position: a look-up by name per row cost as much as the sums on big listings.
    const int valueIndex = rows->fieldIndex(valueField);
    const int taxIndex = rows->fieldIndex(taxField);
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        const QVariant v = valueIndex < 0 ? rows->value(valueField) : rows->value(valueIndex);
        if (!v.isNull()) {
            value += v.toDouble();
        }
        const QVariant x = taxIndex < 0 ? rows->value(taxField) : rows->value(taxIndex);
        if (!x.isNull()) {
            tax += x.toDouble();
        }
    }
    rows->moveFirst();
    t.value = RoundNumber(value, 0);
    t.tax = RoundNumber(tax, 0);
    return t;
}

} // namespace StatisticsQuery
