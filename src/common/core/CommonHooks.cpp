#include "CommonHooks.h"

namespace CommonHooks {
namespace {
struct Hooks
{
    std::function<void(int, const QString &)> statusPanel;
    std::function<void(const QString &)> sendErrorReport;
    std::function<void(const QString &)> showBrowser;
    std::function<void()> sendComment;
    std::function<void()> updateTeamView;
    std::function<bool(const QString &)> verifyDownloadedTool;
    std::function<void()> restoreEnvironment;
    std::function<QString(const QString &, const QString &)> importCatalogue;
};

Hooks &hooks()
{
    static Hooks all;
    return all;
}
} // namespace

std::function<void(int, const QString &)> &statusPanel()
{
    return hooks().statusPanel;
}
std::function<void(const QString &)> &sendErrorReport()
{
    return hooks().sendErrorReport;
}
std::function<void(const QString &)> &showBrowser()
{
    return hooks().showBrowser;
}
std::function<void()> &sendComment()
{
    return hooks().sendComment;
}
std::function<void()> &updateTeamView()
{
    return hooks().updateTeamView;
}
std::function<bool(const QString &)> &verifyDownloadedTool()
{
    return hooks().verifyDownloadedTool;
}
std::function<void()> &restoreEnvironment()
{
    return hooks().restoreEnvironment;
}
std::function<QString(const QString &, const QString &)> &importCatalogue()
{
    return hooks().importCatalogue;
}
void clear()
{
    hooks() = Hooks{};
}
} // namespace CommonHooks
