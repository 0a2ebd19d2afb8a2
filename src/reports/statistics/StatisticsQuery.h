#pragma once

#include "platform/data/Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

/// The statements of the four statistics windows: one pure function of the report, the run
/// (the window's first listing or its filter button) and the filter boxes, giving SQL text and
/// its bound parameters.
namespace StatisticsQuery {

enum class Report {
    Declarations, ///< frmBaoCaoNhap: one row per declaration
    GoodsDetail,  ///< frmBaoCaoNhapHangChiTiet: goods per declaration and item
    GoodsSummary, ///< frmBaoCaoNhapHang: goods per item and enterprise
    GoodsLines,   ///< frmBaoCaoNhapHangChiTiet_MH: goods line by line
};

enum class Run {
    FirstLoad, ///< LoadData, once per opening
    Filter,    ///< Loc
};

/// What the filter boxes hold, as the window read them (TCVN3 texts, untrimmed).
struct Filter
{
    /// 0 import, 1 export, 2 both (the declaration report only); -1 no choice.
    int kind = 0;
    QDate from;
    QDate to;
    QString enterprise;
    QString dossier;
    QString invoice;
    QString importCountry;
    QString exportCountry;
    QString partner;
    QString hsCodes;
    QString goodsCodes;
    QString goodsNames;
};

/// Who is asking: an empty enterprise box reaches every enterprise only for a user of level C0;
/// anyone else reaches the enterprises SYSAPPU_KH gives him.
struct Scope
{
    bool allEnterprises = false;
    QString userName;

    /// The program's current user.
    static Scope current();
};

struct Query
{
    QString sql;
    QVariantList params;
};

/// The items of a comma list: cut at every comma, trimmed, empty items dropped. Wildcards and
/// apostrophes stay as typed.
QStringList splitTerms(const QString &text);

/// The listing of a report for one run.
Query listing(Report report, Run run, const Filter &filter, const Scope &scope);

/// The declaration report's upkeep of the stored tax totals: a null TongTienThue of the
/// declarations the listing of the same run may show becomes the sum of its goods lines' taxes.
Query taxUpkeep(Run run, const Filter &filter, const Scope &scope);

/// The countries of the lists (Ten_Nuoc, Ma_Nuoc): shown ones used as importing (true) or
/// exporting country by a declaration the user may see, by name.
Query countryList(bool importing, const Scope &scope);
/// The partners (DV_DT, DV_DT) of the declarations the user may see.
Query partnerList(const Scope &scope);

/// The band under a listing.
struct Totals
{
    int count = 0;
    /// Whole units, half away from zero; nulls are skipped.
    double value = 0;
    double tax = 0;
};

/// Count and sums of the value and tax fields over every row; the recordset goes back to its
/// first row.
Totals totals(const RecordsetPtr &rows, const QString &valueField, const QString &taxField);

} // namespace StatisticsQuery
