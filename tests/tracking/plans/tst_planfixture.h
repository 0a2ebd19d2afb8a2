#pragma once

#include "../settlement/tst_settlementfixture.h"
#include "tracking/plans/PlanKind.h"
#include "tracking/plans/PlanStore.h"

#include <QStringList>

/// A plan test in the settlement sandbox: plans, product lines, norms and settled stock of the
/// enterprise kEnterprise at office kOffice, made on demand.
class PlanSandbox : public SettlementSandbox
{
public:
    explicit PlanSandbox(TestDatabase &db)
        : SettlementSandbox(db)
    {}

    static const PlanKind &yearly() { return PlanKinds::yearly(); }
    static const PlanKind &monthly() { return PlanKinds::monthly(); }

    /// A stored yearly plan of the enterprise (or of `enterprise`) with lines "P1:100,P2:5".
    qint32 plan(const QString &lines, const QDate &from = QDate(2024, 1, 1),
                const QDate &to = QDate(2024, 12, 31), const QString &enterprise = {})
    {
        const QString e = enterprise.isEmpty() ? QString::fromLatin1(kEnterprise) : enterprise;
        exec(QStringLiteral(
                 "INSERT INTO DKEHOACHSP_TT (MA_DV, MA_HQ, SO_KH, NGAY_AD, NGAY_HH, NGAY_DK) VALUES (?, ?, "
                 "'KH', ?, ?, ?)"),
             {e, QString::fromLatin1(kOffice), from, to, from});
        const qint32 key = lastKey("DKEHOACHSP_TT", "KehoachID");
        for (const QString &line : lines.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(QLatin1Char(':'));
            exec(QStringLiteral(
                     "INSERT INTO DKEHOACHSP (KehoachID, MA_DV, MA_HQ, MA_SP, MA_DVT, SL_TONG) VALUES (?, ?, "
                     "?, ?, 'CAI', ?)"),
                 {key, e, QString::fromLatin1(kOffice), parts.at(0), parts.at(1).toDouble()});
        }
        return key;
    }
    /// A stored monthly plan with lines "P1:100:5:7" (product, this month's total, the exports of
    /// the two months after; an empty field stays null).
    qint32 monthlyPlan(const QString &lines, const QDate &from = QDate(2024, 5, 1),
                       const QDate &to = QDate(2024, 5, 31))
    {
        const QString e = QString::fromLatin1(kEnterprise);
        const QString o = QString::fromLatin1(kOffice);
        exec(QStringLiteral("INSERT INTO DKEHOACHSP_TTThang (MA_DV, MA_HQ, SO_KH, NGAY_AD, NGAY_HH, NGAY_DK) "
                            "VALUES (?, ?, 'KH', ?, ?, ?)"),
             {e, o, from, to, from});
        const qint32 key = lastKey("DKEHOACHSP_TTThang", "KehoachID");
        const auto quantity = [](const QStringList &parts, int index) {
            return index < parts.size() && !parts.at(index).isEmpty()
                       ? QVariant(parts.at(index).toDouble())
                       : QVariant(QMetaType::fromType<double>());
        };
        for (const QString &line : lines.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(QLatin1Char(':'));
            exec(QStringLiteral(
                     "INSERT INTO DKEHOACHSPThang (KehoachID, MA_DV, MA_HQ, MA_SP, MA_DVT, SL_TONG, "
                     "SL_XK_1, SL_XK_2) VALUES (?, ?, ?, ?, 'CAI', ?, ?, ?)"),
                 {key, e, o, parts.at(0), quantity(parts, 1), quantity(parts, 2), quantity(parts, 3)});
        }
        return key;
    }
    /// Norm lines "P1>M1:2,P2>M1:0.5" of the enterprise (or of `enterprise`).
    void norms(const QString &norms, const QString &enterprise = {})
    {
        for (const QString &norm : norms.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList pair = norm.split(QLatin1Char(':'));
            const QStringList codes = pair.at(0).split(QLatin1Char('>'));
            exec(QStringLiteral(
                     "INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, Ten_NPL, MA_DVT, DM_SD, DM_CHUNG) "
                     "VALUES (?, ?, ?, ?, ?, 'MET', ?, ?)"),
                 {enterprise.isEmpty() ? QString::fromLatin1(kEnterprise) : enterprise,
                  QString::fromLatin1(kOffice), codes.at(0), codes.at(1),
                  QString(QStringLiteral("V\u00b6i ") + codes.at(1)), pair.at(1).toDouble(),
                  pair.at(1).toDouble()});
        }
    }
    /// The plan's raw-material rows "code=need", in code order.
    QString needsOf(qint32 key, const PlanKind &kind = PlanKinds::yearly())
    {
        QStringList out;
        for (const PlanStore::Need &need : PlanStore::needs(kind, key)) {
            out.append(need.material + QLatin1Char('=') + QString::number(need.quantity));
        }
        return out.join(QLatin1Char(';'));
    }
};
