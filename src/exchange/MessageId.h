#pragma once

#include <QString>
#include <QUuid>
#include <functional>

/// Identifiers of the queue model: references, message identifiers, message-log file names.

/// A new GUID text: 36 characters, upper case, 8-4-4-4-12 hexadecimal groups, no braces.
/// Raises Error when no UUID could be made; its failure never becomes a reference.
QString TaoGUID();
/// TaoGUID's text; after a failure the error is reported and the text is empty, so a caller
/// that gets an empty identifier builds nothing.
QString GetMessageID();

namespace MessageId {
/// Replaces the UUID source (tests); an empty function goes back to QUuid::createUuid.
void setSource(std::function<QUuid()> source);
} // namespace MessageId
