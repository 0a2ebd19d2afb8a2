#include "WorkbookPrint.h"

#include "ErrorReport.h"
#include "Global.h"
#include "common/core/ErrorText.h"
#include "common/core/constants.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <QDir>
#include <QFileInfo>

namespace {

Workbook &openTemplate(WorkbookApplication &excel, const QString &name)
{
    const QString path = QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(name);
    const bool found = QFileInfo(path).isFile() || QFileInfo(Workbook::filePath(path)).isFile();
    try {
        return excel.Workbooks().Open(path, 0, true);
    } catch (const Error &error) {
        if (!found) {
            throw; // a missing template is told as itself
        }
        throw Error(WorkbookPrint::TemplateUnreadable, error.source(), error.description());
    }
}

// The desktop's spreadsheet program leaves a lock file beside a workbook it has open; replacing
// that copy would pull it from under the user.
void refuseHeldCopy(const QString &path)
{
    const QFileInfo copy(Workbook::filePath(path));
    if (copy.exists()
        && QFileInfo::exists(
            copy.dir().filePath(QStringLiteral(".~lock.") + copy.fileName() + QLatin1Char('#')))) {
        throw Error(WorkbookError::PermissionDenied, QStringLiteral("Class:Workbook"),
                    QStringLiteral("Permission denied: %1").arg(QDir::toNativeSeparators(copy.filePath())));
    }
}

void tell(const WorkbookPrintFrame &frame, const Error &error)
{
    if (frame.notices == PrintNotices::CloseFirst) {
        if (error.number() == WorkbookError::PermissionDenied) {
            Dialogs::messageBox(
                QStringLiteral("H\u00b7y \u00ae\u00e3ng file excel \u00aeang m\u00eb tr\u00ad\u00edc khi in")
                    + QStringLiteral("\r\n") + error.description(),
                MsgStyle::Information, CommonText::notice);
        }
        ReportError(error, frame.location);
        return;
    }
    if (frame.notices == PrintNotices::Form || frame.notices == PrintNotices::OfficialForm) {
        BuildErrorLog(frame.location, {}, nullptr,
                      QString::number(error.number()) + QStringLiteral(" - ") + error.description());
        if (error.number() == WorkbookPrint::TemplateUnreadable) {
            Dialogs::messageBox(QStringLiteral("B\u00b9n h\u00b7y ki\u00d3m tra l\u00b9i file c\u00ca"
                                               "u h\u00d7nh Excel ")
                                    + frame.templateName,
                                MsgStyle::Exclamation, CommonText::notice);
        } else if (error.number() == WorkbookError::PermissionDenied
                   && frame.notices == PrintNotices::OfficialForm) {
            Dialogs::messageBox(QStringLiteral("H\u00b7y \u00ae\u00e3ng c\u00b8"
                                               "c file Excel \u00aeang m\u00eb, tr\u00ad\u00edc khi "
                                               "th\u00f9c hi\u00d6n thao t\u00b8"
                                               "c in\r\n")
                                    + error.description(),
                                MsgStyle::Exclamation, CommonText::notice);
        } else if (error.number() == WorkbookError::PermissionDenied) {
            Dialogs::messageBox(QStringLiteral("H\u00b7y \u00ae\u00e3ng c\u00b8"
                                               "c file Excel \u00aeang m\u00eb"),
                                MsgStyle::Exclamation, CommonText::notice);
        } else {
            Dialogs::messageBox(error.description(), MsgStyle::Critical, CommonText::notice);
        }
        return;
    }
    if (error.number() == WorkbookPrint::TemplateUnreadable) {
        Dialogs::messageBox(QStringLiteral("B\u00b9n h\u00b7y ki\u00d3m tra l\u00b9i file c\u00ca"
                                           "u h\u00d7nh"),
                            MsgStyle::Exclamation, CommonText::notice);
        return;
    }
    Dialogs::messageBox(error.description(), MsgStyle::Critical, CommonText::notice);
    if (error.number() == WorkbookError::PermissionDenied) {
        Dialogs::messageBox(QStringLiteral("H\u00b7y \u00ae\u00e3ng c\u00b8"
                                           "c file Excel \u00aeang m\u00eb"),
                            MsgStyle::Exclamation, CommonText::notice);
        return;
    }
    ReportError(error);
}

} // namespace

QString WorkbookPrint::copyPath(const WorkbookPrintFrame &frame)
{
    return QDir(AppPaths::folder(AppPaths::Folder::Tempts))
        .filePath(frame.copyName.isEmpty() ? frame.templateName : frame.copyName);
}

bool WorkbookPrint::run(const WorkbookPrintFrame &frame,
                        const std::function<bool(WorkbookApplication &, Workbook &)> &fill)
{
    SetMouseWait();
    try {
        const Tcvn3::TablesPinned pinned;
        WorkbookApplication excel;
        Workbook &book = openTemplate(excel, frame.templateName);
        QDir().mkpath(AppPaths::folder(AppPaths::Folder::Tempts));
        // A copy still open elsewhere cannot be replaced (70).
        refuseHeldCopy(copyPath(frame));
        book.SaveAs(copyPath(frame));
        if (!fill(excel, book)) {
            SetMouseDefault();
            return false;
        }
        for (const QString &name : frame.hiddenSheets) {
            book.Worksheets(name).setVisible(false);
        }
        if (frame.preview) {
            excel.ActiveSheet().PrintPreview();
        } else {
            excel.setVisible(true);
        }
        SetMouseDefault();
        return true;
    } catch (const Error &error) {
        SetMouseDefault();
        tell(frame, error);
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(frame.notices == PrintNotices::Letter ? QString() : frame.location);
    }
    return false;
}
