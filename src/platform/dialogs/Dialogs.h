#pragma once

#include "ProgressWindow.h"

#include <QString>
#include <QStringList>
#include <memory>

class QFileDialog;
class QMessageBox;
class QPrintDialog;
class QPrinter;
class QWidget;

/// Styles of a message box, added together as the system writes them (buttons + icon + default).
namespace MsgStyle {
constexpr int OkOnly = 0;
constexpr int OkCancel = 1;
constexpr int AbortRetryIgnore = 2;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
constexpr int DefaultButton2 = 256;
constexpr int DefaultButton3 = 512;
} // namespace MsgStyle

/// What a message box answers.
namespace MsgResult {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace MsgResult

/// Every message box, input box, file chooser and modal window goes through this seam, so tests
/// can answer them from a script. Texts and titles are TCVN3; the seam shows them as Unicode.
class DialogService
{
public:
    virtual ~DialogService() = default;
    /// Answers one of MsgResult.
    virtual int messageBox(const QString &text, int style, const QString &title) = 0;
    /// The text entered (TCVN3), or the empty text when cancelled.
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) = 0;
    /// A chosen file path, or empty when cancelled. Filter as Qt writes it ("Excel (*.xlsx)").
    virtual QString openFileName(const QString &title, const QString &folder, const QString &filter) = 0;
    virtual QString saveFileName(const QString &title, const QString &folder, const QString &filter) = 0;
    virtual QString folderName(const QString &title, const QString &folder) = 0;
    /// Shows a window modally; returns when it has closed, with its result (QDialog::result or 0).
    virtual int showModal(QWidget *window) = 0;
    /// Opens a file with the desktop's program for it (spreadsheet, PDF reader, help) or an
    /// address in the browser. False when nothing could open it.
    virtual bool openDocument(const QString &pathOrUrl) = 0;
    /// Lets the user choose a printer and its settings for `printer`; false when cancelled.
    virtual bool choosePrinter(QPrinter *printer) = 0;
    /// The window of long work named `name` (its object name); the screen's by default.
    virtual std::unique_ptr<ProgressWindow> progress(const QString &name);
};

/// The program-wide dialog seam.
namespace Dialogs {
DialogService &service();
/// Installs another service (tests); returns the one it replaced.
std::unique_ptr<DialogService> install(std::unique_ptr<DialogService> service);

int messageBox(const QString &text, int style = MsgStyle::OkOnly, const QString &title = {});
QString inputBox(const QString &prompt, const QString &title = {}, const QString &defaultText = {});
QString openFileName(const QString &title, const QString &folder = {}, const QString &filter = {});
QString saveFileName(const QString &title, const QString &folder = {}, const QString &filter = {});
QString folderName(const QString &title, const QString &folder = {});
int showModal(QWidget *window);
bool openDocument(const QString &pathOrUrl);
bool choosePrinter(QPrinter *printer);
std::unique_ptr<ProgressWindow> progress(const QString &name);

/// The box the default service shows, built but not shown: texts as Unicode, the buttons,
/// icon and default button of the style, Escape answering Cancel where the box has one.
std::unique_ptr<QMessageBox> buildMessageBox(const QString &text, int style, const QString &title,
                                             QWidget *parent = nullptr);
/// What a file chooser chooses.
enum class FileChoice { Open, Save, Folder };
/// The file chooser the default service shows, built but not shown: the toolkit's own dialog on
/// every desktop, so that all of it reads Vietnamese; title and filter are TCVN3.
std::unique_ptr<QFileDialog> buildFileDialog(FileChoice choice, const QString &title, const QString &folder,
                                             const QString &filter, QWidget *parent = nullptr);
/// The folder a chooser starts in: the one given, else the last folder the user chose in (kept
/// in the user's settings), else the user's documents, never the program's own folder.
QString startFolder(const QString &folder);
/// Keeps the folder of a chosen file, or the chosen folder, as the next chooser's start.
void rememberChoice(FileChoice choice, const QString &path);
/// The filter of a chooser of workbooks to read, workbooks first (TCVN3).
QString workbookFilter();
/// The printer chooser the default service shows for the printer, built but not shown; it reads
/// Vietnamese like the file chooser.
std::unique_ptr<QPrintDialog> buildPrintDialog(QPrinter *printer, QWidget *parent = nullptr);
/// What a box from buildMessageBox answers for the button that closed it (one of MsgResult).
int messageBoxAnswer(const QMessageBox &box);
} // namespace Dialogs
