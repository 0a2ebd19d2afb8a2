#pragma once

#include "../settlement/tst_settlementfixture.h"
#include "tracking/prints/RuledList.h"

#include <QDate>

/// The tracking tests' world: the settlement sandbox's enterprise and office, the templates, a
/// fixed print day, and declarations dated against the database's own day.
class TrackingSandbox : public SettlementSandbox
{
public:
    explicit TrackingSandbox(TestDatabase &db)
        : SettlementSandbox(db)
    {
        Sandbox::copyTemplates();
        Global::state().Key_TenDN = QStringLiteral("  Tæng c«ng ty DÖt  ");
        RuledList::setClock([] { return QDate(2026, 3, 5); });
        exec(QStringLiteral("DELETE FROM SDVT WHERE Ma_DVT IN ('MET', 'KG')"));
        exec(QStringLiteral("INSERT INTO SDVT (Ma_DVT, Ten_DVT) VALUES ('MET', ?), ('KG', ?)"),
             {QStringLiteral("MÐt"), QStringLiteral("Kil«gam")});
        exec(QStringLiteral("DELETE FROM SCUCHQ WHERE Ma_CUC = '34'"));
        exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('34', ?)"),
             {QStringLiteral("TØnh Qu¶ng Nam")});
    }
    ~TrackingSandbox() { RuledList::setClock({}); }

    /// The database's own day, which the days left count against.
    QDate today() { return scalar(QStringLiteral("SELECT GETDATE()")).toDateTime().date(); }

    struct Tracked
    {
        bool import = true;
        int number = 0;
        /// Registration this many days before the database's day.
        int registeredDaysAgo = 0;
        /// Adjustment set 0 taking effect this many days ago; none when negative.
        int effectiveDaysAgo = 0;
        QVariant letter = QString();
        QString state = QStringLiteral("D");
        QString office{};
        QString enterprise{};
        QVariant totalTax{};
    };
    /// A declaration dated against the database's day, with its adjustment set 0.
    qint32 tracked(const Tracked &t)
    {
        const QDate day = today();
        const qint32 key = declaration({.import = t.import,
                                        .number = t.number,
                                        .registered = day.addDays(-t.registeredDaysAgo),
                                        .office = t.office,
                                        .enterprise = t.enterprise});
        exec(QStringLiteral(
                 "UPDATE DTOKHAIMD SET THANH_LY = ?, TTTK = ?, TongTienThue = ? WHERE _DToKhaiMDID = ?"),
             {t.letter.isNull() ? QVariant(QMetaType::fromType<QString>()) : t.letter, t.state,
              t.totalTax.isValid() ? t.totalTax : QVariant(QMetaType::fromType<double>()), key});
        if (t.effectiveDaysAgo >= 0) {
            adjustmentSet(key, 0, day.addDays(-t.effectiveDaysAgo));
        }
        return key;
    }

    /// The declaration numbers of a list, in its order.
    static QList<int> numbers(const RecordsetPtr &list)
    {
        QList<int> all;
        if (!list) {
            return all;
        }
        const RecordsetPtr rows = list->clone();
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            all << rows->value(QStringLiteral("SOTK")).toInt();
        }
        return all;
    }
};
