#pragma once

#include "../../common/update/SiteSandbox.h"

#include "common/update/PackageDownload.h"
#include "maintenance/update/Install.h"
#include "maintenance/update/UpdateHandOver.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/settings/AppPaths.h"
#include "shell/ShellForms.h"
#include "shell/mdShell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

/// The program a package stands for: it marks "<its path>.ran" when it runs.
inline QByteArray recorderProgram()
{
    QFile file(QStringLiteral(PARV_PACKAGE_RECORDER));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A window with changes not saved: closing it asks the standard question.
class UnsavedWindow : public FormBase
{
    Q_OBJECT

public:
    explicit UnsavedWindow(QWidget *parent = nullptr)
        : FormBase(parent)
    {
        setObjectName(QStringLiteral("UnsavedWindow"));
    }

protected:
    bool queryUnload() override
    {
        return StandardMessages::confirmClose(true, [] { return true; });
    }
};

/// The site sandbox with the recorder program served as every package and the tool, signed by
/// the test key; the processes the hand-over would end are only listed.
class UpdateWindowSandbox : public SiteSandbox
{
public:
    UpdateWindowSandbox()
    {
        installMaintenanceUpdate(); // the sandbox cleared the common hooks
        m_endProgram = ShellForms::endProgramHandler();
        ShellForms::endProgramHandler() = [this] { ++programEnds; };
        const QByteArray program = recorderProgram();
        for (const QString &path : MakerServicesDouble::defaultDownloads()) {
            maker.setSignedDownload(path, program);
        }
        UpdateHandOver::endProcess() = [this](const QString &name) { ended.append(name); };
        mdShell::programStarted() = [this](const QString &path) { started.append(path); };
    }
    ~UpdateWindowSandbox()
    {
        mdShell::programStarted() = {};
        UpdateHandOver::endProcess() = {};
        ShellForms::endProgramHandler() = m_endProgram;
        Forms::reset();
    }

    static QString updateFile(const QString &name)
    {
        return AppPaths::folder(AppPaths::Folder::Update) + QLatin1Char('/') + name;
    }
    /// Whether the checked copy of the file (in the run folder) has run.
    static bool ran(const QString &path) { return QFileInfo::exists(copyOf(path) + QStringLiteral(".ran")); }
    static QString copyOf(const QString &path)
    {
        return QDir(PackageSignature::runFolder()).filePath(QFileInfo(path).fileName());
    }

    bool programEnded() const { return programEnds > 0; }

    QStringList ended;
    QStringList started; // the programs started, as they were started
    int programEnds = 0;

private:
    std::function<void()> m_endProgram;
};
