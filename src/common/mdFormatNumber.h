#pragma once

#include <QString>
#include <optional>

/// A number as text with the Vietnamese separators: "." between thousands, "," before the
/// decimals; 1234567.891 gives 1.234.567,891. With decimals, the number is rounded first
/// (RoundNumber). The empty text and the bare "0" give the empty text; a minus sign anywhere
/// makes the result negative.
QString FormatNumberVN(const QString &number, std::optional<int> decimals = std::nullopt);
