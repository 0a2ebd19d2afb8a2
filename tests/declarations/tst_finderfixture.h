#pragma once

#include "tst_stagesfixture.h"

#include "common/GlobalState.h"
#include "platform/forms/Forms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

/// A finder test: the stage sandbox with the current enterprise and office set, the generated
/// templates in the data folder's "Template", and every window dropped afterwards.
class FinderSandbox : public StageSandbox
{
public:
    static constexpr const char *kEnterprise = "0100100100";

    explicit FinderSandbox(TestDatabase &db)
        : StageSandbox(db)
    {
        GlobalState &g = Global::state();
        g.Key_MADNCurr = QString::fromLatin1(kEnterprise);
        g.MaHQ = QString::fromLatin1(kOffice);
        g.TenHQ = QStringLiteral("Chi côc H¶i quan");
        const QDir generated(QCoreApplication::applicationDirPath() + QStringLiteral("/Template"));
        const QDir templates(AppPaths::folder(AppPaths::Folder::Template));
        for (const QString &name : generated.entryList(QDir::Files)) {
            QFile::copy(generated.filePath(name), templates.filePath(name));
        }
    }
    ~FinderSandbox() { Forms::reset(); }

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
