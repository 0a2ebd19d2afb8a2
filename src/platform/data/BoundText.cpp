#include "BoundText.h"

namespace BoundText {

namespace {

bool dropped(char16_t c)
{
    return c < u' ' && c != u'\t' && c != u'\n' && c != u'\r';
}

} // namespace

bool holdsControls(QStringView text)
{
    for (const QChar c : text) {
        if (dropped(c.unicode())) {
            return true;
        }
    }
    return false;
}

QString withoutControls(const QString &text)
{
    if (!holdsControls(text)) {
        return text;
    }
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!dropped(c.unicode())) {
            kept += c;
        }
    }
    return kept;
}

QVariant withoutControls(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString || value.isNull()) {
        return value;
    }
    const QString text = value.toString();
    return holdsControls(text) ? QVariant(withoutControls(text)) : value;
}

} // namespace BoundText
