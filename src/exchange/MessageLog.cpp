#include "MessageLog.h"

#include "MessageId.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/core/PrivateFile.h"
#include "platform/data/Connection.h"
#include "platform/settings/AppPaths.h"
#include "platform/xml/XmlDocument.h"

#include <QDateTime>
#include <QDir>

void LogInfo(const QString &content, const QString &status, qint32 toKhaiId, const QString &kind)
{
    static const QString sql = QStringLiteral(
        "INSERT INTO DLogInfo (ToKhaiID, MsgType, MsgDes, Loai, LogDate, Logtime) VALUES (?, ?, ?, ?, ?, ?)");
    guarded(QStringLiteral("Class:VAN_Message\\Sub:LogInfo()\\"), [&] {
        Global::state().gsLastSQL = sql;
        const QDateTime now = QDateTime::currentDateTime();
        // The time of day on the zero day, as the column kept it.
        const QDateTime timeOfDay(QDate(1899, 12, 30), now.time());
        if (!gConn().execute(sql, {toKhaiId, status, content, kind.isEmpty() ? QStringLiteral("TK") : kind,
                                   now.date(), timeOfDay})) {
            throw gConn().lastError(QStringLiteral("Writing the message log"));
        }
    });
}

QString MessageLog::writeFile(const XmlDocument &envelope)
{
    const QString name = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"))
                         + QLatin1Char('_') + TaoGUID() + QStringLiteral(".xml");
    const QString path = QDir(AppPaths::folder(AppPaths::Folder::MsgLogs)).filePath(name);
    {
        // The messages carry the enterprise's declarations and the customs account.
        const PrivateFile::CreationScope privately;
        envelope.save(path);
    }
    return path;
}
