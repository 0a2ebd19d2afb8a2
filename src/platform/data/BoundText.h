#pragma once

#include <QString>
#include <QVariant>

/// Texts as they enter the database, the same on SQLite and PostgreSQL: control characters
/// (a NUL and the rest below a space) are dropped, except the tab, line feed and carriage return
/// that notes, addresses and messages hold. SQLite kept a NUL with the text after it, where
/// PostgreSQL refused the whole statement; texts copied from another program or pasted carry
/// them unseen. TCVN3 and Unicode letters are never among them.
namespace BoundText {
/// Whether the text holds a character that is dropped.
bool holdsControls(QStringView text);
/// The text without them (the text itself, shared, when it holds none).
QString withoutControls(const QString &text);
/// A text value without them; any other value as it is.
QVariant withoutControls(const QVariant &value);
} // namespace BoundText
