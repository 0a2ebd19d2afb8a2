#include "Sandbox.h"

#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "common/frmShowError.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

Sandbox::Sandbox(const Options &options)
{
    Forms::reset();
    Global::reset();
    Registry::setStorageFolder(m_dir.filePath(QStringLiteral("settings")));
    // Made now: tests put their own files there before the program asks for it.
    QDir().mkpath(folder());
    AppPaths::setDataFolder(folder());
    if (options.templates) {
        copyTemplates();
    }
}

Sandbox::Sandbox(TestDatabase &db, const Options &options)
    : Sandbox(options)
{
    m_db = &db;
    if (options.ownRoot) {
        m_ready = m_root.open(db.settings());
    }
    UseConnections(&db.connection(), options.ownRoot ? &m_root : &db.connection());
}

Sandbox::~Sandbox()
{
    // A failed test shows what the program wrote to its error log.
    QFile log(folder() + QStringLiteral("/PARV_SX_Err.log"));
    if (QTest::currentTestFailed() && log.open(QIODevice::ReadOnly)) {
        qWarning("error log:\n%s", log.readAll().constData());
    }
    Forms::reset();
    Global::reset();
    Registry::setStorageFolder({});
    AppPaths::setDataFolder({});
}

QString Sandbox::folder() const
{
    return m_dir.filePath(QStringLiteral("data"));
}

QString Sandbox::path(const QString &name) const
{
    return m_dir.filePath(name);
}

void Sandbox::copyTemplates()
{
    const QDir generated(QCoreApplication::applicationDirPath() + QStringLiteral("/Template"));
    const QDir templates(AppPaths::folder(AppPaths::Folder::Template));
    for (const QString &name : generated.entryList(QDir::Files)) {
        TestDatabase::copyFile(generated.filePath(name), templates.filePath(name));
    }
}

Connection &Sandbox::connection()
{
    Q_ASSERT(m_db);
    return m_db->connection();
}

bool Sandbox::exec(const QString &sql, const QVariantList &params)
{
    const bool ok = connection().execute(sql, params);
    if (!ok) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(TestDatabase::errorsOf(connection())));
    }
    return ok;
}

QVariant Sandbox::scalar(const QString &sql, const QVariantList &params)
{
    return connection().scalar(sql, params);
}

QString Sandbox::rows(const QString &table, const QString &columns, const QString &where,
                      const QVariantList &params)
{
    const RecordsetPtr rs
        = Recordset::open(connection(),
                          QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table
                              + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                          params);
    QStringList lines;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList values;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QVariant v = rs->value(i);
            values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        lines << values.join(QLatin1Char('|'));
    }
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

void expectErrorWindow(ScriptedDialogs &dialogs, QString *shownText, int answer)
{
    dialogs.expectModal(
        [answer, shownText](QWidget *window) {
            auto *form = qobject_cast<frmShowError *>(window);
            if (!form) {
                return 0;
            }
            if (shownText) {
                *shownText = form->ErrorDescription;
            }
            (answer == MsgResult::Yes ? form->cmdOK() : form->cmdDong())->click();
            return int(form->result);
        },
        QStringLiteral("frmShowError"));
}
