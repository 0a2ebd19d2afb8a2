#pragma once

#include "ReportSheet.h"
#include "settlement/engine/DossierKey.h"

#include <QString>
#include <QVariant>

#include <functional>

/// What the import-export-stock and tax forms of circular 59 (and form 18, which takes form 04's
/// rows) read besides their procedures.
namespace ThanhLyBCTT59 {

/// What the forms read besides their procedures: the batch's re-export results and the names,
/// units and figures of the look-ups. Texts are TCVN3 except the raw-material names (Unicode).
struct Lookups
{
    using Rows = ReportSheet::SourceRows;
    /// Form 04: re-exports of raw materials the batch used for no product, and those of one raw
    /// material in the order of making.
    std::function<Rows()> reexportsOnly;
    std::function<Rows(const QVariant &MA_NPL)> reexportsOf;
    /// Form 05: the re-exported raw materials of declarations nothing was used from, section 1
    /// those used nowhere in the batch, section 2 those used from other declarations.
    std::function<Rows(int section)> unusedDeclarations;
    /// Form 05: the raw materials re-exported from a use row's declaration and not used from it.
    std::function<Rows(const ReportSheet::SourceRow &useRow)> unusedOf;
    std::function<QString(const QVariant &MA_LH)> typeName;
    std::function<QString(const QVariant &MA_NPL)> materialName;
    std::function<QString(const QVariant &MA_NPL)> unitName;
    std::function<double(const QVariant &SOTK, const QVariant &MA_LH, const QVariant &NAMDK,
                         const QVariant &MA_HQ, const QVariant &MA_NPL)>
        inspected;
    /// The total tax left on the declaration after the batch, as text (empty when none).
    std::function<QString(const QVariant &SOTK, const QVariant &MA_LH, const QVariant &NAMDK)> taxLeft;

    /// The dossier's own, for its enterprise and office, each look-up asked once per key.
    static Lookups of(const DossierKey &dossier);
};

} // namespace ThanhLyBCTT59
