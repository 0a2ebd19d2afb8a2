#pragma once

#include "settlement/engine/DossierKey.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

/// The stock and the tax left after a batch on the second engine's results, as the reports of
/// several sets print them (BC18 and BC19, BC16 and BC17, the enterprise's layout).
namespace ThanhLyE_BC {

/// The stock left after the batch on the import declarations its re-export rows drew on for the
/// raw material, of the dossier's enterprise and office; 0 when none or on a failure (reported).
double GetLuongTonTX(const DossierKey &dossier, const QString &MA_NPL);
/// GetLuongTonTX of every raw material of the batch at once (those without one are absent), as
/// a report needs it for each of its materials; throws on a failure.
QHash<QString, double> luongTonTXByMaterial(const DossierKey &dossier);

/// luongTonTXByMaterial() out of the batch's rows (ETLNPLSD of the dossier's enterprise, office
/// and batch) as a report reads them for itself: every row once, those of a raw material and
/// import declaration number together, in the order of the two.
class ReexportedStock
{
public:
    void add(const QVariant &MA_NPL, const QVariant &SOTKN, const QVariant &GHI_CHU, bool withProduct,
             const QVariant &TON);
    QHash<QString, double> byMaterial() const;

private:
    // The least stock of a material's re-export rows of one number (none for a Null number).
    struct Least
    {
        QString material;
        std::optional<qint64> number;
        std::optional<double> stock;
    };
    QSet<QString> m_usedByProducts;
    QString m_lastUsed;
    QSet<QPair<QString, qint64>> m_otherNotes;
    std::vector<Least> m_least;
};

/// THUE_TONG_TON of the declaration after the batch, of the dossier's enterprise, as text in the
/// program's number format; empty when there is no row or on a failure (reported).
QString GetThueTonTKN(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                      const DossierKey &dossier);
/// GetThueTonTKN of every declaration of the batch at once, keyed by thueTonKey(); a Null
/// figure as no text (GetThueTonTKN reports it). Throws on a failure.
QHash<QString, std::optional<QString>> thueTonTKNByDeclaration(const DossierKey &dossier);
/// The key of a declaration in thueTonTKNByDeclaration().
QString thueTonKey(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ);

} // namespace ThanhLyE_BC
