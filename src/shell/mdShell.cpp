#include "mdShell.h"

#include "common/ExchangeGuards.h"
#include "common/core/CommonHooks.h"
#include "common/core/constants.h"
#include "constants.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/MdiHost.h"
#include "platform/settings/AppPaths.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStyle>

namespace mdShell {

namespace {

bool g_ending = false;

void tell(const QString &sentence, const QString &path)
{
    Dialogs::messageBox(sentence + QLatin1Char(' ') + QDir::toNativeSeparators(path), MsgStyle::Information,
                        CommonText::notice);
}

} // namespace

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString executableFileName(const QString &baseName)
{
#ifdef Q_OS_WIN
    return baseName + QStringLiteral(".exe");
#else
    return baseName;
#endif
}

QString helpsFolder()
{
    try {
        return AppPaths::folder(AppPaths::Folder::Helps);
    } catch (const Error &) {
        return programFolder() + QLatin1Char('/') + AppPaths::folderName(AppPaths::Folder::Helps);
    }
}

void endProgram()
{
    g_ending = true;
    QCoreApplication::exit(0);
}

bool programEnding()
{
    return g_ending;
}

void setProgramEnding(bool ending)
{
    g_ending = ending;
}

void tellNotShipped(const QString &path)
{
    const QFileInfo file(path);
    Dialogs::messageBox(Shell::Text::notShippedFile + QLatin1Char('"') + file.fileName() + QLatin1Char('"')
                            + Shell::Text::notShippedFolder + QDir::toNativeSeparators(file.absolutePath())
                            + QLatin1Char('\r') + Shell::Text::notShippedAdvice,
                        MsgStyle::Information, CommonText::notice);
}

bool openProgramDocument(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        tellNotShipped(path);
        return false;
    }
    if (!Dialogs::openDocument(path)) {
        tell(Shell::Text::fileNotOpened, path);
        return false;
    }
    return true;
}

bool startProgram(const QString &path, bool tellWhenMissing)
{
    const QFileInfo file(path);
    if (!file.isFile()) {
        if (tellWhenMissing) {
            tell(Shell::Text::fileMissing, path);
        }
        return false;
    }
    if (!QProcess::startDetached(file.absoluteFilePath(), {}, file.absolutePath())) {
        tell(Shell::Text::programNotStarted, path);
        return false;
    }
    if (programStarted()) {
        programStarted()(file.absoluteFilePath());
    }
    return true;
}

std::function<void(const QString &)> &programStarted()
{
    static std::function<void(const QString &)> told;
    return told;
}

bool startShippedProgram(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        tellNotShipped(path);
        return false;
    }
    return startProgram(path);
}

bool remoteHelpAvailable()
{
    if (CommonHooks::updateTeamView()) {
        return true;
    }
    try {
        return CommonHooks::verifyDownloadedTool() && QFileInfo::exists(TeamViewerPath());
    } catch (const Error &) {
        return false; // no Update folder: nothing was downloaded
    }
}

bool sendCommentAvailable()
{
    return bool(CommonHooks::sendComment());
}

void centreInMainWindow(QWidget *window)
{
    if (!window || MdiHost::centreOverArea(window)) {
        return;
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
}

QPixmap backgroundPicture()
{
    QPixmap pixmap(620, 380);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, 0, pixmap.height());
    gradient.setColorAt(0, QColor(0xe8, 0xf0, 0xfa));
    gradient.setColorAt(1, QColor(0xa9, 0xc4, 0xe6));
    painter.fillRect(pixmap.rect(), gradient);
    painter.setPen(QColor(0x1f, 0x5f, 0x9f));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(56);
    painter.setFont(font);
    painter.drawText(QRect(0, 40, pixmap.width(), 90), Qt::AlignCenter, QString(Shell::MainCaption));
    painter.end();
    return pixmap;
}

QIcon toolbarPicture(int index)
{
    // Pictures 1 to 13 of the toolbar, from the desktop style's own set.
    static constexpr QStyle::StandardPixmap pictures[] = {
        QStyle::SP_FileDialogDetailedView, // 1 report of declarations
        QStyle::SP_FileDialogListView,     // 2 report of goods
        QStyle::SP_MessageBoxWarning,      // 3 enforcement
        QStyle::SP_DriveNetIcon,           // 4
        QStyle::SP_DialogHelpButton,       // 5 help
        QStyle::SP_MessageBoxInformation,  // 6 fees
        QStyle::SP_BrowserStop,            // 7 lock
        QStyle::SP_DirIcon,                // 8 manage declarations
        QStyle::SP_DirHomeIcon,            // 9
        QStyle::SP_FileDialogContentsView, // 10 find import declarations
        QStyle::SP_FileIcon,               // 11 new import declaration
        QStyle::SP_FileDialogNewFolder,    // 12 new export declaration
        QStyle::SP_FileDialogInfoView,     // 13 find export declarations
    };
    if (index < 1 || index > int(std::size(pictures))) {
        return {};
    }
    return QApplication::style()->standardIcon(pictures[index - 1]);
}

} // namespace mdShell
