#pragma once

#include <QString>
#include <functional>

/// The message boxes every editing window shares, in the program's own words (TCVN3).
namespace StandardMessages {

/// "Th«ng b¸o", the title of notices and questions.
QString noticeTitle();

/// An information box with an OK button; the title is "Th«ng b¸o" unless given.
void notice(const QString &text, const QString &title = {});

/// The standard question about unsaved changes (Yes, No, Cancel). Answers whether the window may
/// close: with no changes at once; Yes only when `save` succeeded; No always; Cancel never.
bool confirmClose(bool changed, const std::function<bool()> &save);

/// Asks `question` followed by the two lines of the delete question (Yes, No); true for Yes.
bool confirmDelete(const QString &question);

} // namespace StandardMessages
