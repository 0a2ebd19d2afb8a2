#pragma once

#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

/// What a Sandbox sets up beyond the folders and the program-wide state.
struct SandboxOptions
{
    /// The program's second ("root") connection is one of its own to the test database, as the
    /// program has; otherwise the test database's connection serves as both.
    bool ownRoot = false;
    /// The templates generated beside the test program, in the data folder's "Template".
    bool templates = false;
};

/// The program's world for one test, set up alike in every test program: the data folder and the
/// settings in a temporary folder, every program-wide value at its start with no window open,
/// and, when a test database is given, that database as the program's connections. All of it is
/// dropped again when the sandbox goes; a test that failed shows the program's error log first.
/// Fixtures of a test folder derive from it and add only what is their own.
class Sandbox
{
public:
    using Options = SandboxOptions;

    /// No database: the program's connections are left unset.
    explicit Sandbox(const Options &options = {});
    explicit Sandbox(TestDatabase &db, const Options &options = {});
    ~Sandbox();
    Sandbox(const Sandbox &) = delete;
    Sandbox &operator=(const Sandbox &) = delete;

    /// False when the root connection of its own did not open.
    bool isReady() const { return m_ready; }
    /// The data folder (the program's "Template", "Tempts", "MsgLogs" ... go under it).
    QString folder() const;
    /// A path in the sandbox's own folder, beside the data and settings folders.
    QString path(const QString &name) const;
    /// The templates generated beside the test program, in the data folder's "Template".
    static void copyTemplates();

    /// The test database's connection (only with a database).
    Connection &connection();
    /// Runs a statement on the test database; a failure is printed with the statement and the
    /// database's errors and answers false.
    bool exec(const QString &sql, const QVariantList &params = {});
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    /// The rows of a table (the columns given, `where` with its parameters), one line each with
    /// the values between '|' and NULL for none, sorted.
    QString rows(const QString &table, const QString &columns, const QString &where = {},
                 const QVariantList &params = {});

private:
    QTemporaryDir m_dir;
    TestDatabase *m_db = nullptr;
    Connection m_root;
    bool m_ready = true;
};

/// Expects the error details window next and answers it with the button of `answer` (Yes sends
/// the report, No closes the window); keeps the description it showed in `shownText`.
void expectErrorWindow(ScriptedDialogs &dialogs, QString *shownText = nullptr, int answer = 7);
