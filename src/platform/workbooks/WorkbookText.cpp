#include "WorkbookText.h"

#include "platform/text/Tcvn3.h"

#include <algorithm>

QString WorkbookText::toStored(const QString &cellText)
{
    const bool wide
        = std::any_of(cellText.cbegin(), cellText.cend(), [](QChar c) { return c.unicode() > 0xFF; });
    const bool accented
        = std::any_of(cellText.cbegin(), cellText.cend(), [](QChar c) { return c.unicode() >= 0x80; });
    // Latin-1 signs that Vietnamese Unicode never uses mark a TCVN3 text, though some of its
    // letters look like accented Latin-1 ones ("ã" is TCVN3 for "ó").
    if (!wide && (!accented || Tcvn3::looksLikeTcvn3(cellText))) {
        return cellText;
    }
    // Composed first, so a letter typed as base and marks finds its TCVN3 code.
    return Tcvn3::fromUnicode(cellText.normalized(QString::NormalizationForm_C));
}
