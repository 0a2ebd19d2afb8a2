#pragma once

#include <QString>
#include <functional>

class QIcon;
class QPixmap;
class QWidget;

/// Small routines of the start-up and the main window: where the program's own files lie, how
/// documents and programs beside it are opened, and the program's pictures.
namespace mdShell {

/// The folder of the program's executable.
QString programFolder();
/// A program's file name on this platform ("AutoUpdateORIMX" gives "AutoUpdateORIMX.exe" on
/// Windows and stays as it is elsewhere).
QString executableFileName(const QString &baseName);

/// The Helps folder of the data folder; its place beside the program when it cannot be made.
QString helpsFolder();

/// Ends the program at once (a database of another product, say): no further step of the
/// start-up runs, and the event loop ends.
void endProgram();
/// Whether endProgram() was called; tests clear it.
bool programEnding();
void setProgramEnding(bool ending);

/// Tells the user that the program does not ship `path` (a guide, a set-up program): the file
/// it needs and the folder to put it in.
void tellNotShipped(const QString &path);
/// Opens a document the program's menus offer with the desktop's program for it. A missing file
/// is told as one the program does not ship; one nothing could open is told too. Answers whether
/// it was handed over.
bool openProgramDocument(const QString &path);
/// Starts a program without waiting for it. A missing file, or one that cannot be started, is
/// told to the user; answers whether it started.
bool startProgram(const QString &path, bool tellWhenMissing = true);
/// Tests: told of each program startProgram() has started, so a test knows at once that nothing
/// started instead of waiting for a sign of it.
std::function<void(const QString &path)> &programStarted();
/// Starts a program the menus offer but the program does not ship; a missing one is told as such.
bool startShippedProgram(const QString &path);

/// Whether remote help can do anything in this build: its download window is there, or a tool
/// already downloaded can be checked before it runs.
bool remoteHelpAvailable();
/// Whether comments to the maker can be sent in this build (its window is there).
bool sendCommentAvailable();

/// Places a window that is not a child window in the middle of the main window's client area
/// (in the middle of the screen when there is no main window).
void centreInMainWindow(QWidget *window);

/// The picture of the background window.
QPixmap backgroundPicture();
/// Picture n (from 1) of the main toolbar's image list.
QIcon toolbarPicture(int index);

} // namespace mdShell
