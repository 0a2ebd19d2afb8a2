#pragma once

#include "SettlementReport.h"
#include "settlement/engine/DossierKey.h"

#include <QHash>
#include <QString>

#include <optional>

/// The tax left on an import declaration after a settlement batch of the current enterprise and
/// office, as the reports print it: text, empty when the batch has no figure for it or the
/// look-up failed (reported, and the report goes on).
namespace ThanhLyBC929 {

/// The total tax left. `office` is the declaration's own and takes no part: the batch is the
/// current office's.
QString GetThueTonTK(qint32 SOTK, const QString &MA_LH, qint16 NAMDK, const QString &office, qint32 LAN_TL);
/// The import duty left; below 1 it is "0".
QString GetThueTonTKNOVAT(qint32 SOTK, const QString &MA_LH, qint16 NAMDK, const QString &office,
                          qint32 LAN_TL);

} // namespace ThanhLyBC929

/// The look-ups of one report: each declaration is asked once, whichever of the two figures the
/// report wants, and the batch's figures are read at the first look-up for all of them.
class TaxLeftLookup
{
public:
    explicit TaxLeftLookup(const DossierKey &dossier);

    QString total(qint32 SOTK, const QString &MA_LH, qint16 NAMDK);
    QString duty(qint32 SOTK, const QString &MA_LH, qint16 NAMDK);

private:
    struct Figures
    {
        bool found = false;
        std::optional<double> total;
        std::optional<double> duty;
    };
    const Figures &figures(qint32 SOTK, const QString &MA_LH, qint16 NAMDK);

    DossierKey m_dossier;
    QHash<QString, Figures> m_known;
    SettlementReport::DetailReader m_reader;
};
