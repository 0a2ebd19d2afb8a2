// The look-ups of the circular-59 forms and form 18, each asked once per key.
#include "Tt59Lookups.h"

#include "RawMaterials.h"
#include "TaxLeft.h"

#include "common/NameLookups.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Recordset.h"

#include <memory>
#include <optional>

namespace ThanhLyBCTT59 {

using namespace ReportSheet;

namespace {

// A failing query ends the report; the frame reports it once.
SourceRows rowsOf(const QString &sql, const QVariantList &params)
{
    const RecordsetPtr rows = Recordset::open(gConn(), sql, params);
    return readAll(*rows);
}

const QString kReexportColumns = QStringLiteral(
    "X.MA_NPL, X.SOTKN, X.MA_LHN, X.NAMDKN, X.MA_HQN, X.NGAY_DKN, X.NGAY_THN, X.NHAP, X.SOTKX, X.MA_LHX, "
    "X.NGAY_DKX, X.XUAT, X.STT");

const QString kSummaryKeys
    = QStringLiteral("SELECT DISTINCT T.LAN_TL, T.MA_DV, T.MA_NPL, T.SOTKN, T.MA_LHN, T.MA_HQ, T.NAMDKN "
                     "FROM DTLNPLTX_TH T WHERE T.MA_DV = ? AND T.LAN_TL = ? AND T.MA_HQ = ? ");

// Use rows of the batch's allocation for the same raw material, or for the same declaration. The
// usage summary also holds the allocation's copies of the re-exports and the stock no export took:
// a raw material only re-exported would count as used there and its re-exports be written nowhere.
// Each takes the re-export note as its one parameter.
const QString kUseRow
    = QStringLiteral("SELECT 1 FROM DTLNPLSD S WHERE S.MA_DV = T.MA_DV AND S.LAN_TL = T.LAN_TL "
                     "AND S.MA_HQ = T.MA_HQ AND S.SOTKX IS NOT NULL AND COALESCE(S.GHI_CHU, '') <> ? ");
const QString kUsedMaterial
    = QStringLiteral("EXISTS (") + kUseRow + QStringLiteral("AND S.MA_NPL = T.MA_NPL)");
const QString kUsedDeclaration = QStringLiteral("EXISTS (") + kUseRow
                                 + QStringLiteral("AND S.SOTKN = T.SOTKN AND S.NAMDKN = T.NAMDKN "
                                                  "AND S.MA_LHN = T.MA_LHN)");
const QString kReexportNote = QStringLiteral("TX");

// Consecutive rows of one declaration share a totals line, so the rows come by declaration.
const QString kByDeclaration = QStringLiteral(" ORDER BY T.NAMDKN, T.SOTKN, T.MA_LHN, T.MA_HQ, T.MA_NPL");

// Rows in the order they came, split by `key`; each key's rows keep that order.
QHash<QString, SourceRows> bucketed(const SourceRows &rows,
                                    const std::function<QString(const SourceRow &)> &key)
{
    QHash<QString, SourceRows> buckets;
    for (const SourceRow &row : rows) {
        buckets[key(row)].append(row);
    }
    return buckets;
}

// A declaration as the single look-up bound it: its number and year as whole numbers, its type
// as text.
QString declarationOf(const QVariant &sotk, const QVariant &type, const QVariant &year)
{
    return QString::number(sotk.toInt()) + QLatin1Char('\x1f') + type.toString() + QLatin1Char('\x1f')
           + QString::number(year.toInt());
}

} // namespace

Lookups Lookups::of(const DossierKey &dossier)
{
    struct Known
    {
        explicit Known(const DossierKey &dossier)
            : materials(dossier)
            , taxes(dossier)
        {}
        RawMaterialLookup materials;
        TaxLeftLookup taxes;
        QHash<QString, QString> types;
        std::optional<QHash<QString, SourceRows>> reexports;
        std::optional<QHash<QString, SourceRows>> unused;
    };
    const auto known = std::make_shared<Known>(dossier);
    const QString dv = dossier.enterprise;
    const QString hq = dossier.office;
    const qint32 batch = dossier.number;
    Lookups l;
    l.reexportsOnly = [=] {
        // The raw materials the batch used are gathered once: asked per re-export, the use rows
        // of every office were searched by the enterprise alone, the whole year once a row.
        return rowsOf(
            QStringLiteral("SELECT ") + kReexportColumns
                + QStringLiteral(" FROM DTLNPLTX X LEFT JOIN (SELECT DISTINCT MA_NPL FROM DTLNPLSD "
                                 "WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQN = ?) U ON U.MA_NPL = X.MA_NPL "
                                 "WHERE X.MA_DV = ? AND X.LAN_TL = ? AND X.MA_HQN = ? AND U.MA_NPL IS NULL "
                                 "ORDER BY X.MA_NPL, X.STT, X.DTLNPLTXID"),
            {dv, batch, hq, dv, batch, hq});
    };
    l.reexportsOf = [=](const QVariant &material) {
        // Asked once per raw material: the batch's re-exports read once, by raw material.
        if (!known->reexports) {
            known->reexports
                = bucketed(rowsOf(QStringLiteral("SELECT ") + kReexportColumns
                                      + QStringLiteral(" FROM DTLNPLTX X WHERE X.MA_DV = ? AND X.LAN_TL = ? "
                                                       "AND X.MA_HQN = ? AND X.MA_NPL IS NOT NULL "
                                                       "ORDER BY X.MA_NPL, X.STT, X.DTLNPLTXID"),
                                  {dv, batch, hq}),
                           [](const SourceRow &x) { return x.value(QStringLiteral("MA_NPL")).toString(); });
        }
        // A code without text matches nothing, as it did bound to the statement.
        const QString code = material.toString();
        return code.isNull() ? SourceRows{} : known->reexports->value(code);
    };
    l.unusedDeclarations = [=](int section) {
        return rowsOf(kSummaryKeys + (section == 1 ? QStringLiteral("AND NOT ") : QStringLiteral("AND "))
                          + kUsedMaterial + QStringLiteral(" AND NOT ") + kUsedDeclaration + kByDeclaration,
                      {dv, batch, hq, kReexportNote, kReexportNote});
    };
    l.unusedOf = [=](const SourceRow &use) {
        // Asked once per use declaration: the batch's rows read once, by declaration.
        if (!known->unused) {
            known->unused = bucketed(
                rowsOf(kSummaryKeys
                           + QStringLiteral("AND T.SOTKN IS NOT NULL AND T.MA_LHN IS NOT NULL "
                                            "AND T.NAMDKN IS NOT NULL AND NOT EXISTS (")
                           + kUseRow
                           + QStringLiteral("AND S.SOTKN = T.SOTKN AND S.MA_LHN = T.MA_LHN "
                                            "AND S.NAMDKN = T.NAMDKN AND S.MA_NPL = T.MA_NPL)")
                           + kByDeclaration,
                       {dv, batch, hq, kReexportNote}),
                [](const SourceRow &t) {
                    return declarationOf(t.value(QStringLiteral("SOTKN")), t.value(QStringLiteral("MA_LHN")),
                                         t.value(QStringLiteral("NAMDKN")));
                });
        }
        // A type without text matches nothing, as it did bound to the statement.
        const QVariant type = use.value(QStringLiteral("MA_LHN"));
        return type.toString().isNull()
                   ? SourceRows{}
                   : known->unused->value(declarationOf(use.value(QStringLiteral("SOTKN")), type,
                                                        use.value(QStringLiteral("NAMDKN"))));
    };
    l.typeName = [known](const QVariant &type) {
        const QString code = type.toString().trimmed();
        auto found = known->types.constFind(code);
        return found != known->types.constEnd() ? *found : *known->types.insert(code, GetTenVTLHByMa(code));
    };
    l.materialName = [known](const QVariant &code) { return known->materials.name(code.toString()); };
    l.unitName = [known](const QVariant &code) { return known->materials.unit(code.toString()); };
    l.inspected = [known](const QVariant &sotk, const QVariant &type, const QVariant &year,
                          const QVariant &office, const QVariant &code) {
        return known->materials.inspected(sotk.toInt(), type.toString(), year.toInt(), office.toString(),
                                          code.toString());
    };
    l.taxLeft = [known](const QVariant &sotk, const QVariant &type, const QVariant &year) {
        return known->taxes.total(sotk.toInt(), type.toString(), qint16(year.toInt()));
    };
    return l;
}

} // namespace ThanhLyBCTT59
