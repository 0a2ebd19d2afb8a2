#pragma once

#include <QString>

/// The business message of one declaration for the management passes. Kept apart from the
/// transport's header, which declares the exchange model again under the same name.
namespace QuanLyToKhaiExchangeMessage {

enum class Kind { Registration, StatusQuery };

/// The message for the declaration, or the empty text after the builder reported why.
/// direction: "N" import, "X" export (anything else builds nothing).
QString build(Kind kind, const QString &direction, bool directModel, qint32 key);

} // namespace QuanLyToKhaiExchangeMessage
