#pragma once

#include "TestDatabase.h"
#include "common/ConnectionPro.h"
#include "common/GlobalState.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

/// The program state of one catalogue test: the test database as both program connections,
/// settings and data folder in a temporary folder (with the generated templates in its
/// "Template"), and every window and program-wide value dropped afterwards.
class CatalogueSandbox
{
public:
    explicit CatalogueSandbox(TestDatabase &db)
        : m_db(db)
    {
        AppPaths::setDataFolder(m_dir.path());
        Registry::setStorageFolder(m_dir.path() + QStringLiteral("/settings"));
        Global::reset();
        UseConnections(&db.connection(), &db.connection());
        const QDir generated(QCoreApplication::applicationDirPath() + QStringLiteral("/Template"));
        const QDir templates(AppPaths::folder(AppPaths::Folder::Template));
        for (const QString &name : generated.entryList(QDir::Files)) {
            QFile::copy(generated.filePath(name), templates.filePath(name));
        }
    }
    ~CatalogueSandbox()
    {
        Forms::reset();
        Global::reset();
        Registry::setStorageFolder({});
        AppPaths::setDataFolder({});
    }
    CatalogueSandbox(const CatalogueSandbox &) = delete;
    CatalogueSandbox &operator=(const CatalogueSandbox &) = delete;

    /// Runs a statement; a failure is printed with the database's errors and answers false.
    bool exec(const QString &sql, const QVariantList &params = {})
    {
        const bool ok = m_db.connection().execute(sql, params);
        if (!ok) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(TestDatabase::errorsOf(m_db.connection())));
        }
        return ok;
    }
    QVariant scalar(const QString &sql, const QVariantList &params = {})
    {
        return m_db.connection().scalar(sql, params);
    }
    Connection &connection() { return m_db.connection(); }
    QString folder() const { return m_dir.path(); }

private:
    TestDatabase &m_db;
    QTemporaryDir m_dir;
};
