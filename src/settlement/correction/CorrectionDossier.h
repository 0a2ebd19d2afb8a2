#pragma once

#include "CorrectionWalk.h"

#include <QString>

#include <memory>

/// What a correction needs of the dossier window it was opened from: the window follows the
/// dossier under correction (its state, its correction state and the commands they allow), shows
/// the correction's log texts, and lends the first engine's run options as they are ticked.
class CorrectionDossier
{
public:
    virtual ~CorrectionDossier() = default;

    /// Key_TrangThaiTL (when given) and Key_TrangThaiSuaTL, then SetTTForm or SetTTFormV2.
    virtual void show(const CorrectionWalk::DossierView &view) = 0;
    /// txtTrangThaiTL (first engine) or txtThongTin2 (second engine).
    virtual void showLog(const QString &text) = 0;

    virtual bool smallNorms() const = 0;
    virtual bool skipNegativeMaterials() const = 0;
    virtual bool exportProcessingNoTax() const = 0;

    /// The dossier window's controller for engine `engine` (1 or 2); one that does nothing when the
    /// window is not there.
    static std::unique_ptr<CorrectionDossier> window(int engine);
};
