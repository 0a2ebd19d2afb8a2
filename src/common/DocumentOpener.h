#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

class QProcess;

/// Local files handed to the desktop (workbooks, reports, help, folders) go to the desktop's
/// opener through this watcher, on the desktops where that opener is a program of its own
/// ("xdg-open", else "gio open"). The desktop services report only that the opener started:
/// one that is missing, or that ends with an error because no program takes the file, is told
/// to the clerk here, naming the file and its folder, which stays where it was written.
class DocumentOpener : public QObject
{
    Q_OBJECT

public:
    /// Puts the watcher in front of the desktop services' opening of local files, where the
    /// desktop uses an opener program; elsewhere the desktop services open them on their own.
    static void install();
    /// The watcher in use, or null when none is installed.
    static DocumentOpener *instance();

    /// The opener program and its arguments, the file's path added last; empty: the desktop's
    /// own (tests put a program of theirs here).
    static void setCommand(const QStringList &command);
    /// The opener chosen now: the command set, else "xdg-open" or "gio open" where found.
    static QStringList command();

    /// The notice for a file that could not be opened: the opener ended with `exitCode`, or
    /// was not found (`exitCode` < 0). TCVN3.
    static QString failureText(const QString &path, int exitCode);

public slots:
    /// Hands a local file to the opener and returns at once; a failure is told when it ends.
    void openFile(const QUrl &url);

public:
    ~DocumentOpener() override;

private:
    explicit DocumentOpener(QObject *parent = nullptr);
};
