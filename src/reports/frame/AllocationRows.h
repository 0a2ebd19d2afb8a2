#pragma once

#include "PagedPlan.h"
#include "ReportSheet.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <optional>

/// The second engine's allocation rows (ETLNPLSD) of a batch as the stock forms on its results
/// print them: one row per import line (a raw material on an import declaration) and export
/// group that used it, read for the dossier's enterprise and office, and the
/// names those forms show, each asked once per code.
namespace AllocationRows {

struct Query
{
    /// Lines by raw material then allocation order; otherwise by allocation order alone.
    bool byMaterial = false;
    /// Uses marked 'ORIM_NPL_AM' left out of the export groups (a use without a mark stays).
    bool leaveOutNegative = false;
    /// Only the lines whose largest allocation number lies in the part's range.
    std::optional<PagedPlan::Range> part{};
};

/// The line fields: STT (the line's largest allocation number), MA_DV, LAN_TL, MA_NPL, SOTKN,
/// MA_LHN, MA_HQ, NAMDKN, NGAY_DKN, NGAY_THN, NHAP (the sum over its sub-codes of each one's
/// largest carried quantity) and LUONG_KH (the quantity inspected on the declaration, Null when
/// none); then the export group's: X_NPL (Null on a line nothing used), X_STT, MA_SP, SOTKX,
/// MA_LHX, MA_HQX, NAMDKX, NGAY_DKX, NGAY_THX, LUONG_SP, LUONG_SD (summed), DM_CHUNG, TON and
/// TON_TK (on a group of stock rows of lines no export used, whose TON is the raw material's
/// running stock, the line's own stock left; Null on any other).
/// A line without export group comes once, with the export fields Null. Throws on a failure.
ReportSheet::SourceRows read(const DossierKey &dossier, const Query &query);

/// Whether two rows belong to one import line.
bool sameLine(const ReportSheet::SourceRow &a, const ReportSheet::SourceRow &b);
/// Whether the row carries an export group.
bool hasExport(const ReportSheet::SourceRow &row);

/// The names of one report: the raw materials of the dossier's enterprise and office read at once, each
/// product and declaration type asked once. Raw materials and products in Unicode (a name not
/// yet kept in Unicode shown from the stored one), units and declaration types as stored
/// (TCVN3). A failing look-up is reported and gives the empty text.
class Names
{
public:
    explicit Names(const DossierKey &dossier)
        : m_dossier(dossier)
    {}

    QString material(const QVariant &MA_NPL);
    QString materialUnit(const QVariant &MA_NPL);
    QString product(const QVariant &MA_SP);
    QString productUnit(const QVariant &MA_SP);
    QString type(const QVariant &MA_LH);

private:
    void loadMaterials();

    DossierKey m_dossier;
    bool m_materialsRead = false;
    QHash<QString, QString> m_materials;
    QHash<QString, QString> m_materialUnits;
    QHash<QString, QString> m_products;
    QHash<QString, QString> m_productUnits;
    QHash<QString, QString> m_types;
};

/// The cells the stock forms on the allocation rows write alike, into one plan with one
/// report's names.
class Cells
{
public:
    /// What a writer gives of a product's use: K (left out when none), M and N.
    struct Figures
    {
        std::optional<QVariant> quantity;
        QVariant norm;
        QVariant used;
    };

    Cells(ReportSheet::Plan &plan, Names &names);

    /// A raw material as "name/code".
    QString material(const QVariant &MA_NPL);
    /// An import line's cells A to G on sheet row `r`, numbered `n`.
    void line(int r, int n, const ReportSheet::SourceRow &line);
    /// An export group's cells on sheet row `x`: a product's H to N, `figures` giving K, M and
    /// N of the product (its code); another use's O and P.
    void exportGroup(int x, const ReportSheet::SourceRow &e,
                     const std::function<Figures(const QString &product)> &figures);
    /// A raw material's totals on sheet row `r`, all bold: B to E merged with its name, F the sum
    /// of the rows from `g`, Q its stock.
    void total(int r, int g, const QString &MA_NPL, double stock);
    /// A plain value on sheet row `row`; a Null or an empty text, which shows nothing and writes
    /// nothing, is not planned: a year's plan holds millions of cells, each one room and time.
    void put(int row, const char *column, const QVariant &value);
    void put(int row, const char *column, QVariant &&value);

private:
    /// A declaration of the row's number, type and registration day fields (places in m_fields),
    /// "number/type day".
    QString declaration(const ReportSheet::SourceRow &row, int number, int type, int date);

    ReportSheet::Plan &m_plan;
    Names &m_names;
    ReportSheet::Fields m_fields;
    // The declaration texts made so far, by their number, type and day as packed in the rows'
    // store: a declaration heads many rows.
    struct Packed3
    {
        std::array<ReportSheet::PackedValues::Value, 3> values;
        bool operator==(const Packed3 &other) const;
        size_t hash(size_t seed) const noexcept;
        friend size_t qHash(const Packed3 &key, size_t seed) noexcept { return key.hash(seed); }
    };
    std::shared_ptr<ReportSheet::PackedValues> m_declarationStore;
    QHash<Packed3, QString> m_declarations;
    // The "name/code" texts made so far, by code; a product's with its unit, both shown on each
    // of its rows.
    struct ProductTexts
    {
        QString text;
        QString unit;
    };
    QHash<QString, QString> m_materialTexts;
    QHash<QString, ProductTexts> m_productTexts;
};

/// Sums of ENPLNHAP_TL.TON of the batch per raw material, of the dossier's enterprise and
/// office; a failure is reported with `location` and gives no sums. `caseBlind`: codes
/// differing in case only are one raw material, keyed in upper case.
/// TON_TK of an export group of ETLNPLSD rows (as in `read`): the line's own stock left on a group of
/// stock rows of lines no export used, Null on any other; bound to lineStockParameters().
QString lineStockColumn();
/// What lineStockColumn() sums up, row by row, for a reader that groups the rows itself: NHAP_TK
/// (NHAP of a stock row of lines no export used, else Null) and TON_TK (TON of any other row);
/// TON_TK of the group is then SUM(NHAP_TK) + COALESCE(MAX(TON_TK), 0). Bound to
/// lineStockParameters() too.
QString lineStockInputs();
QVariantList lineStockParameters();

QHash<QString, double> stocks(const DossierKey &dossier, const QString &location, bool caseBlind = false);
/// The same for the raw materials `codes` alone, each by its exact code, as a part asks for those
/// it prints.
QHash<QString, double> stocks(const DossierKey &dossier, const QString &location, const QVariantList &codes);
/// The same for one raw material: 0 for none or a Null sum.
double stock(const DossierKey &dossier, const QString &MA_NPL, const QString &location,
             bool caseBlind = false);

} // namespace AllocationRows
