#pragma once

#include "platform/xml/XmlDocument.h"

#include <QString>

/// The updater's request to the maker's update service: the enterprise's details from the
/// machine's settings posted through the shared exchange frame, and the date read back.
namespace AutoUpdatePro {

/// The latest package date as the service gave it ("dd/mm/yyyy"), or the empty text.
QString GetLastUpdate();

} // namespace AutoUpdatePro
