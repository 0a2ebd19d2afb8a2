#pragma once

/// The functions the program's SQL calls by name on both databases: TCVN2Unicode(text),
/// GETDATE(), YEAR(d), MONTH(d), DAY(d), LEFT(s, n), RIGHT(s, n), LEN(s) (trailing blanks not
/// counted), ISNULL(a, b), DATEDIFF(part, a, b) and DATEADD(part, n, d) with part 'day',
/// 'month' or 'year'. Dates may also be given as day-first texts ("dd/mm/yyyy").
namespace SystemFunctions {
/// Puts them in the SqlFunctions registry (once; later calls do nothing).
void registerAll();
} // namespace SystemFunctions
