#pragma once

#include "reports/frame/PagedPlan.h"
#include "reports/frame/ReportSheet.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

/// The rows of BC18 and BC19 on the second engine's results, planned apart from the workbook:
/// each reads the batch's rows of the dossier's enterprise and office in one query and its names
/// and units once per key. Every function throws on a failure.
namespace ThanhLyE_BC::Plans {

using Part = std::optional<PagedPlan::Range>;

/// The names (Unicode) and units (TCVN3) of the raw materials of a batch's rows in `table`,
/// read at once; a raw material whose Unicode name is not filled yet is called by its stored
/// one. Unknown codes give the empty text.
class MaterialNames
{
public:
    MaterialNames(const DossierKey &dossier, const QString &table);
    /// Those of the raw materials (MA_NPL) of `rows` only, of the dossier's enterprise and
    /// office: a part reads the names it prints, not the batch's.
    MaterialNames(const DossierKey &dossier, const ReportSheet::SourceRows &rows);
    /// Those of the codes given (MA_NPL as stored), each once.
    MaterialNames(const DossierKey &dossier, const QVariantList &codes);
    QString name(const QString &MA_NPL) const { return m_names.value(MA_NPL); }
    QString unit(const QString &MA_NPL) const { return m_units.value(MA_NPL); }

private:
    void add(const ReportSheet::SourceRows &catalogue);

    QHash<QString, QString> m_names;
    QHash<QString, QString> m_units;
};

/// BC18 in settlement order (by STT) or in raw-material order (by STT_NPL, split by LOAI).
enum class Order { Settlement, Material };

/// The import lines of BC18: one per raw material and import declaration (and kind in the
/// raw-material order), the part's lines only when a part is given.
ReportSheet::SourceRows bc18Lines(const DossierKey &dossier, const Part &part, Order order);
/// The rows of BC18 from its import lines: each line with the exports that drew on it (without
/// the negative-stock uses when `withoutNegative`), each raw material closed by its total.
ReportSheet::Plan planBC18(const DossierKey &dossier, const ReportSheet::SourceRows &lines, const Part &part,
                           Order order, bool withoutNegative);
/// Marks the batch's unmarked rows with their kind of use, 'TX' for re-export and 'SX' for the
/// rest, in one transaction.
void markKinds(const DossierKey &dossier);

/// The lines of BC19, the part's declarations only when a part is given.
ReportSheet::SourceRows bc19Lines(const DossierKey &dossier, const Part &part);
/// What the lines of BC19 look up, each once: their raw materials (MA_NPL), declaration types
/// (MA_LHN) and the types of their exports (MA_LHX, Null on a line without one). Empty when
/// there are no lines.
ReportSheet::SourceRows bc19Keys(const DossierKey &dossier, const Part &part);
/// The rows of BC19: each line, each declaration's run closed by its duty total.
ReportSheet::Plan planBC19(const DossierKey &dossier, const ReportSheet::SourceRows &lines);
/// The same, each line planned as it is read and let go, its look-ups answered from `keys`
/// (bc19Keys) before: a year's lines are never held beside its plan.
ReportSheet::Plan planBC19(const DossierKey &dossier, const Part &part, const ReportSheet::SourceRows &keys);

} // namespace ThanhLyE_BC::Plans
