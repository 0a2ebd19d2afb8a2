#pragma once

#include "tst_stagesfixture.h"

#include "common/core/GlobalState.h"

/// A finder test: the stage sandbox with the generated templates and the current enterprise and
/// office set.
class FinderSandbox : public StageSandbox
{
public:
    static constexpr const char *kEnterprise = "0100100100";

    explicit FinderSandbox(TestDatabase &db)
        : StageSandbox(db, {.templates = true})
    {
        GlobalState &g = Global::state();
        g.Key_MADNCurr = QString::fromLatin1(kEnterprise);
        g.MaHQ = QString::fromLatin1(kOffice);
        g.TenHQ = QStringLiteral("Chi côc H¶i quan");
    }

    /// A declaration row from column/value pairs (the enterprise, office, direction and state
    /// default to the sandbox's import declaration "N"); its key.
    qint32 header(const QList<std::pair<QString, QVariant>> &values)
    {
        QHash<QString, QVariant> row{{QStringLiteral("MA_DV"), QString::fromLatin1(kEnterprise)},
                                     {QStringLiteral("MA_HQ"), QString::fromLatin1(kOffice)},
                                     {QStringLiteral("_XorN"), QStringLiteral("N")},
                                     {QStringLiteral("MA_LH"), QString::fromLatin1(kType)},
                                     {QStringLiteral("TTTK"), QStringLiteral("N")}};
        for (const auto &[column, value] : values) {
            row.insert(column, value);
        }
        QStringList columns = row.keys();
        columns.sort();
        QVariantList params;
        for (const QString &column : columns) {
            params << row.value(column);
        }
        exec(QStringLiteral("INSERT INTO DTOKHAIMD (") + columns.join(QStringLiteral(", "))
                 + QStringLiteral(") VALUES (")
                 + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))
                 + QStringLiteral(")"),
             params);
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }
};
