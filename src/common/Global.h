#pragma once

#include "common/core/GlobalState.h"
#include "common/core/ValueText.h"

#include <QString>
#include <QVariant>
#include <functional>

class DateInput;
class QWidget;

/// Small routines every window uses: the mouse pointer, waits, help, null handling, date checks,
/// centring, the amendment number of a declaration, opening files, the database optimisation and
/// the restore of the environment at exit. Failures are reported through ReportError.

/// The hourglass pointer (one, however often it is set).
void SetMouseWait();
/// The default pointer again.
void SetMouseDefault();
/// Waits count changes of the clock's second, letting window events run.
void WaitSeconds(qint16 count);
/// Tests: the second WaitSeconds reads at each look (empty: the wall clock's).
std::function<int()> &waitSecondsClock();
/// F1 (key 112) opens the topic in the help file; any other key does nothing.
void ShowHelpTopic(QWidget *window, int keyCode, const QString &topicFile);
/// 0 for Null, else the value as a double (0 after reporting a value that is no number).
double checkNullNum(const QVariant &value);
/// True when the box holds no date or its year is from 1900 to 3000.
bool IsValidYearDate(const DateInput *input);
/// Centres an MDI child window in the main window's area and gives the window the program icon.
void CenterForm(QWidget *window);
/// Amendment number of a declaration: 0 without a row, 1 when it amends none, 0 when its
/// PLuong is Null, else the number of the declaration it amends plus 1.
qint32 LanDieuChinh(qint32 toKhaiMDID);
/// Opens an existing file with its program; a missing file does nothing.
void OpenFileShell(QWidget *window, const QString &path);
/// Runs the ReindexAll procedure and says it is done. Answers whether it succeeded.
bool ToiUu_CSDL();
/// At exit: restores the fonts and regional formats saved for the program, unless No_Env is "1".
void RestoreSystemEnviroiment();
/// Shows the maker's support page (support address setting + "/default.asp?id=3").
void ShowOnlineHelp();
/// Shows the comment window modally.
void ShowSendComment();
/// The maker's support page address.
QString OnlineHelpUrl();
