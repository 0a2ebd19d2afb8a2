#include "Dialogs.h"

#include "FileListTexts.h"
#include "ToolkitTexts.h"

#include "platform/settings/Registry.h"

#include "platform/text/Tcvn3.h"
#include "platform/widgets/VnText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QUrl>

namespace {

QList<QMessageBox::StandardButton> buttonsOf(int style)
{
    switch (style & 0x0F) {
    case MsgStyle::OkCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case MsgStyle::AbortRetryIgnore:
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case MsgStyle::YesNoCancel:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MsgStyle::YesNo:
        return {QMessageBox::Yes, QMessageBox::No};
    case MsgStyle::RetryCancel:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    default:
        return {QMessageBox::Ok};
    }
}

// The buttons' words in the program's language: without a translation of the toolkit's own they
// read English.
QString buttonText(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return QStringLiteral("Đồng ý");
    case QMessageBox::Cancel:
        return QStringLiteral("Huỷ bỏ");
    case QMessageBox::Abort:
        return QStringLiteral("Dừng");
    case QMessageBox::Retry:
        return QStringLiteral("Thử lại");
    case QMessageBox::Ignore:
        return QStringLiteral("Bỏ qua");
    case QMessageBox::Yes:
        return QStringLiteral("Có");
    case QMessageBox::No:
        return QStringLiteral("Không");
    default:
        return {};
    }
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case MsgStyle::Critical:
        return QMessageBox::Critical;
    case MsgStyle::Question:
        return QMessageBox::Question;
    case MsgStyle::Exclamation:
        return QMessageBox::Warning;
    case MsgStyle::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int resultOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return MsgResult::Ok;
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    case QMessageBox::Abort:
        return MsgResult::Abort;
    case QMessageBox::Retry:
        return MsgResult::Retry;
    case QMessageBox::Ignore:
        return MsgResult::Ignore;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    default:
        return 0;
    }
}

// Labels break lines at LF only; the program joins lines with CR or CR LF.
QString screenLines(const QString &tcvn3)
{
    QString text = Tcvn3::toUnicode(tcvn3);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Questions name their answers as "Chọn [Yes] ...": they get the words the buttons show.
QString withButtonWords(QString text)
{
    const std::pair<const char *, QMessageBox::StandardButton> named[] = {{"[Yes]", QMessageBox::Yes},
                                                                          {"[No]", QMessageBox::No},
                                                                          {"[OK]", QMessageBox::Ok},
                                                                          {"[Ok]", QMessageBox::Ok},
                                                                          {"[Cancel]", QMessageBox::Cancel}};
    for (const auto &[english, button] : named) {
        text.replace(QLatin1String(english), QLatin1Char('[') + buttonText(button) + QLatin1Char(']'));
    }
    return text;
}

QString screenTitle(const QString &tcvn3)
{
    return tcvn3.isEmpty() ? QGuiApplication::applicationDisplayName() : Tcvn3::toUnicode(tcvn3);
}

QWidget *dialogParent()
{
    return QApplication::activeWindow();
}

/// Ends a local event loop when the watched window hides (closed, not minimised).
class HideWatcher : public QObject
{
public:
    HideWatcher(QWidget *window, QEventLoop *loop)
        : m_window(window)
        , m_loop(loop)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Hide && !m_window->isVisible()) {
            m_loop->quit();
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QEventLoop *m_loop;
};

QString chosen(Dialogs::FileChoice choice, const std::unique_ptr<QFileDialog> &dialog)
{
    const QString path = dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
    Dialogs::rememberChoice(choice, path);
    return path;
}

const QString kChooserSection = QStringLiteral("FileDialog");
const QString kLastFolder = QStringLiteral("LastFolder");

/// The service that shows Qt's own dialogs.
class QtDialogService : public DialogService
{
public:
    bool openDocument(const QString &pathOrUrl) override
    {
        const QUrl url = QUrl::fromUserInput(pathOrUrl, QString(), QUrl::AssumeLocalFile);
        return url.isValid() && QDesktopServices::openUrl(url);
    }

    bool choosePrinter(QPrinter *printer) override
    {
        return Dialogs::buildPrintDialog(printer, dialogParent())->exec() == QDialog::Accepted;
    }

    int messageBox(const QString &text, int style, const QString &title) override
    {
        const auto box = Dialogs::buildMessageBox(text, style, title, dialogParent());
        box->exec();
        return Dialogs::messageBoxAnswer(*box);
    }

    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        QInputDialog dialog(dialogParent());
        dialog.setWindowTitle(screenTitle(title));
        dialog.setLabelText(screenLines(prompt));
        dialog.setTextValue(Tcvn3::toUnicode(defaultText));
        dialog.setOkButtonText(buttonText(QMessageBox::Ok));
        dialog.setCancelButtonText(buttonText(QMessageBox::Cancel));
        return dialog.exec() == QDialog::Accepted ? VnText::fromScreen(dialog.textValue()) : QString();
    }

    QString openFileName(const QString &title, const QString &folder, const QString &filter) override
    {
        return chosen(Dialogs::FileChoice::Open, Dialogs::buildFileDialog(Dialogs::FileChoice::Open, title,
                                                                          folder, filter, dialogParent()));
    }

    QString saveFileName(const QString &title, const QString &folder, const QString &filter) override
    {
        return chosen(Dialogs::FileChoice::Save, Dialogs::buildFileDialog(Dialogs::FileChoice::Save, title,
                                                                          folder, filter, dialogParent()));
    }

    QString folderName(const QString &title, const QString &folder) override
    {
        return chosen(
            Dialogs::FileChoice::Folder,
            Dialogs::buildFileDialog(Dialogs::FileChoice::Folder, title, folder, {}, dialogParent()));
    }

    int showModal(QWidget *window) override
    {
        if (!window) {
            return 0;
        }
        if (auto *dialog = qobject_cast<QDialog *>(window)) {
            return dialog->exec();
        }
        QPointer<QWidget> guarded(window);
        const Qt::WindowModality previous = window->windowModality();
        if (window->isVisible()) {
            window->hide(); // modality takes effect only when the window is shown again
        }
        if (!window->isWindow()) {
            window->setWindowFlag(Qt::Window, true);
        }
        window->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        HideWatcher watcher(window, &loop);
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        window->show();
        if (window->isVisible()) {
            loop.exec(QEventLoop::DialogExec);
        }
        if (guarded) {
            guarded->removeEventFilter(&watcher);
            guarded->setWindowModality(previous);
        }
        return 0;
    }
};

std::unique_ptr<DialogService> &current()
{
    static std::unique_ptr<DialogService> service = std::make_unique<QtDialogService>();
    return service;
}

} // namespace

std::unique_ptr<ProgressWindow> DialogService::progress(const QString &name)
{
    return ProgressWindow::onScreen(name);
}

namespace Dialogs {

DialogService &service()
{
    return *current();
}

std::unique_ptr<DialogService> install(std::unique_ptr<DialogService> service)
{
    if (!service) {
        service = std::make_unique<QtDialogService>();
    }
    std::swap(current(), service);
    return service;
}

int messageBox(const QString &text, int style, const QString &title)
{
    return service().messageBox(text, style, title);
}

QString inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    return service().inputBox(prompt, title, defaultText);
}

QString openFileName(const QString &title, const QString &folder, const QString &filter)
{
    return service().openFileName(title, folder, filter);
}

QString saveFileName(const QString &title, const QString &folder, const QString &filter)
{
    return service().saveFileName(title, folder, filter);
}

QString folderName(const QString &title, const QString &folder)
{
    return service().folderName(title, folder);
}

int showModal(QWidget *window)
{
    return service().showModal(window);
}

bool openDocument(const QString &pathOrUrl)
{
    return service().openDocument(pathOrUrl);
}

bool choosePrinter(QPrinter *printer)
{
    return service().choosePrinter(printer);
}

std::unique_ptr<ProgressWindow> progress(const QString &name)
{
    return service().progress(name);
}

std::unique_ptr<QPrintDialog> buildPrintDialog(QPrinter *printer, QWidget *parent)
{
    ToolkitTexts::install();
    return std::make_unique<QPrintDialog>(printer, parent);
}

std::unique_ptr<QFileDialog> buildFileDialog(FileChoice choice, const QString &title, const QString &folder,
                                             const QString &filter, QWidget *parent)
{
    ToolkitTexts::install();
    // Paths are file-system names, not TCVN3: only the title and filter are converted.
    auto dialog = std::make_unique<QFileDialog>(parent, screenTitle(title), startFolder(folder),
                                                Tcvn3::toUnicode(filter));
    // The desktop's own chooser speaks the desktop's language, often English.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    switch (choice) {
    case FileChoice::Open:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case FileChoice::Save:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        break;
    case FileChoice::Folder:
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    FileListTexts::apply(*dialog);
    // Enter on a typed folder opens it and empties the name box; the box's list of completions
    // would stay open over the chooser until Escape.
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
        QObject::connect(name, &QLineEdit::textChanged, name, [name](const QString &text) {
            QCompleter *completer = name->completer();
            if (text.isEmpty() && completer && completer->popup()) {
                completer->popup()->hide();
            }
        });
    }
    return dialog;
}

QString startFolder(const QString &folder)
{
    if (!folder.isEmpty()) {
        return folder;
    }
    const QString last = Registry::read(Registry::Hive::CurrentUser, QCoreApplication::applicationName(),
                                        kChooserSection, kLastFolder);
    if (!last.isEmpty() && QFileInfo(last).isDir()) {
        return last;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void rememberChoice(FileChoice choice, const QString &path)
{
    if (path.isEmpty()) {
        return;
    }
    const QFileInfo chosen(path);
    const QString folder
        = choice == FileChoice::Folder && chosen.isDir() ? chosen.absoluteFilePath() : chosen.absolutePath();
    // A setting that cannot be written only costs the next chooser its start.
    Registry::write(Registry::Hive::CurrentUser, QCoreApplication::applicationName(), kChooserSection,
                    kLastFolder, QDir::toNativeSeparators(folder));
}

QString workbookFilter()
{
    return QStringLiteral("T\u00d6p Excel (*.xlsx *.xls);;M\u00e4i t\u00d6p (*)");
}

std::unique_ptr<QMessageBox> buildMessageBox(const QString &text, int style, const QString &title,
                                             QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setTextFormat(Qt::PlainText); // a "<" in a message is text, not markup
    box->setText(withButtonWords(screenLines(text)));
    box->setWindowTitle(screenTitle(title));
    box->setIcon(iconOf(style));
    // A box sizes itself to its text and buttons alone: a short message under a longer title
    // had the title cut short by the desktop. Room for the title, its icon and its buttons.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        QFont titleFont = box->font();
        titleFont.setBold(true);
        const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(box->windowTitle()) + 150;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    const QList<QMessageBox::StandardButton> buttons = buttonsOf(style);
    for (const QMessageBox::StandardButton button : buttons) {
        box->addButton(button)->setText(buttonText(button));
    }
    qsizetype defaultIndex = 0;
    if (style & MsgStyle::DefaultButton3) {
        defaultIndex = 2;
    } else if (style & MsgStyle::DefaultButton2) {
        defaultIndex = 1;
    }
    // As the system does: a default beyond the last button falls back to the first.
    box->setDefaultButton(buttons.value(defaultIndex, buttons.first()));
    if (buttons.contains(QMessageBox::Cancel)) {
        box->setEscapeButton(QMessageBox::Cancel);
    } else if (buttons.size() == 1) {
        box->setEscapeButton(buttons.first());
    }
    return box;
}

int messageBoxAnswer(const QMessageBox &box)
{
    QAbstractButton *clicked = box.clickedButton();
    if (clicked) {
        return resultOf(box.standardButton(clicked));
    }
    // Closed without a button: the escape answer, as Escape would have given.
    if (QAbstractButton *escape = box.escapeButton()) {
        return resultOf(box.standardButton(escape));
    }
    // No escape either: the answer that goes on least.
    for (const auto button : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok, QMessageBox::Abort}) {
        if (box.button(button)) {
            return resultOf(button);
        }
    }
    return MsgResult::Cancel;
}

} // namespace Dialogs
