#pragma once

#include <QString>

/// Text values of the hand-built XML messages, and the file that keeps an unreadable reply.

/// Stands for an apostrophe inside a value (the messages quote their attributes with
/// apostrophes); readers of replies put the apostrophe back.
QString apostrophePlaceholder();

/// A TCVN3 text ready for an attribute value: blanks trimmed, "&", ">", "<" and '"' escaped
/// (entities already in the text are escaped again), apostrophes as the placeholder, in Unicode.
QString EncodeXMLText(const QString &text);

/// Keeps the text (and a line break) as the only content of Tempts\Error.HTML, in UTF-8.
/// Raises Error when the file cannot be written.
void WriteErrorHTML(const QString &text);
/// The file WriteErrorHTML writes.
QString errorHtmlPath();
