#pragma once

#include "settlement/engine/DossierKey.h"

#include <QHash>
#include <QSet>
#include <QString>

/// The raw-material look-ups every settlement report module shares: the inspected quantity of a
/// raw material on an import declaration, and the Unicode name and the unit of a raw material
/// of the dossier's enterprise at its office. A failure is reported with the look-up's
/// location and gives 0 or the empty text, and the report asking goes on.
namespace ThanhLyBCTT59 {

/// The sum of the inspected lines of the raw material on the declaration of the dossier's
/// enterprise at `MA_HQ`; 0 when it has none or only lines without a quantity.
double GetLuongNPLNhap(const DossierKey &dossier, qint32 SOTK, const QString &MA_LH, qint32 NAMDK,
                       const QString &MA_HQ, const QString &MA_NPL);
/// The quantity of the first inspected line of the raw material with the sub-code `MA_PHU`.
double GetLuongNPLNhapMaphu(const DossierKey &dossier, qint32 SOTK, const QString &MA_LH, qint32 NAMDK,
                            const QString &MA_HQ, const QString &MA_NPL, const QString &MA_PHU);
/// The raw material's name as the catalogue keeps it in Unicode (TEN_NPL1); empty when unknown.
QString GetTenNPLByMa(const DossierKey &dossier, const QString &MA_NPL);
/// The name of the raw material's unit as stored (TCVN3); empty when either is unknown.
QString GetTenDVTNPL(const DossierKey &dossier, const QString &MA_NPL);

} // namespace ThanhLyBCTT59

/// The look-ups of one report of the dossier: each raw material and each declaration's line sum asked once.
/// A report asking many line sums has those of the batch's declarations (its stock and its
/// re-exports) read at once after its first `kLookUpsBeforeAll`; past as many more asked of other
/// declarations, the enterprise's every sum.
class RawMaterialLookup
{
public:
    static constexpr int kLookUpsBeforeAll = 200;

    explicit RawMaterialLookup(DossierKey dossier);

    QString name(const QString &MA_NPL);
    QString unit(const QString &MA_NPL);
    double inspected(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                     const QString &MA_NPL);

    /// A declaration's raw material as the line sums are looked up by.
    struct InspectedKey
    {
        qint64 SOTK = 0;
        QString MA_LH;
        qint64 NAMDK = 0;
        QString MA_HQ;
        QString MA_NPL;
        friend bool operator==(const InspectedKey &a, const InspectedKey &b)
        {
            return a.SOTK == b.SOTK && a.NAMDK == b.NAMDK && a.MA_LH == b.MA_LH && a.MA_HQ == b.MA_HQ
                   && a.MA_NPL == b.MA_NPL;
        }
        friend size_t qHash(const InspectedKey &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.SOTK, k.MA_LH, k.NAMDK, k.MA_HQ, k.MA_NPL);
        }
    };

private:
    /// A declaration as the line sums are read by: the key without its raw material.
    struct Declaration
    {
        qint64 SOTK = 0;
        QString MA_LH;
        qint64 NAMDK = 0;
        QString MA_HQ;
        friend bool operator==(const Declaration &a, const Declaration &b)
        {
            return a.SOTK == b.SOTK && a.NAMDK == b.NAMDK && a.MA_LH == b.MA_LH && a.MA_HQ == b.MA_HQ;
        }
        friend size_t qHash(const Declaration &d, size_t seed = 0)
        {
            return qHashMulti(seed, d.SOTK, d.MA_LH, d.NAMDK, d.MA_HQ);
        }
    };

    void readBatchInspected();
    bool readAllInspected();

    DossierKey m_dossier;
    QHash<QString, QString> m_names;
    QHash<QString, QString> m_units;
    QHash<InspectedKey, double> m_quantities;
    // The declarations whose every line sum the batch's read holds.
    QSet<Declaration> m_batchDeclarations;
    int m_lookUps = 0;
    int m_outsideBatch = 0;
    bool m_batchRead = false;
    bool m_allInspected = false;
};
