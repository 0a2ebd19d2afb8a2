#pragma once

#include "OtherWorkstation.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "common/frmShowError.h"

// What a save shows when another workstation got in its way, as the tests of every saving window
// check it: the other workstation changes, deletes or "locks" what the window shows.
namespace StaleSaves {

/// The program's connection gives up on another workstation's lock after a moment.
inline bool waitBriefly(TestDatabase &db)
{
    return db.settings().kind == DatabaseKind::SQLite
               ? db.connection().execute(QStringLiteral("PRAGMA busy_timeout = 300"))
               : db.connection()
                     .scalar(QStringLiteral("SELECT set_config('lock_timeout', '300ms', false)"))
                     .isValid();
}

/// The next dialog of the refused save: for "locks" the error window, whose refusal text goes to
/// `told`; for "deletes" the message that another workstation deleted the data, else that it
/// changed it.
inline void expect(ScriptedDialogs &dialogs, const QString &other, QString &told)
{
    if (other == QLatin1String("locks")) {
        dialogs.expectModal(
            [&told](QWidget *window) {
                told = static_cast<frmShowError *>(window)->ErrorMessage;
                return 0;
            },
            QStringLiteral("frmShowError"));
        return;
    }
    dialogs.expectMessage(other == QLatin1String("deletes") ? QStringLiteral("m\u00b8y kh\u00b8c xo\u00b8")
                                                            : QStringLiteral("m\u00b8y kh\u00b8c s\u00f6a"),
                          MsgResult::Ok);
}

/// Whether the error window's text says the data is being updated elsewhere, naming the holder
/// where the server tells it (PostgreSQL).
inline bool tellsTheLock(const QString &told, DatabaseKind kind)
{
    return told.contains(
               QStringLiteral("\u00aeang \u00ae\u00ad\u00eec m\u00b8y kh\u00b8c c\u00cbp nh\u00cbt"))
           && (kind == DatabaseKind::SQLite || told.contains(OtherWorkstation::name()));
}

} // namespace StaleSaves
