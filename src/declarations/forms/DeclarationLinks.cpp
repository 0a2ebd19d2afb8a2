#include "DeclarationLinks.h"

DeclarationLinks::DeclarationLinks(QList<Placeholder> placeholders)
{
    for (const auto &[control, link] : placeholders) {
        m_controls.append(control);
        m_linkOf.insert(control, link);
    }
}

void DeclarationLinks::set(const QString &name, Link link)
{
    if (link) {
        m_links.insert(name, std::move(link));
    } else {
        m_links.remove(name);
    }
}

bool DeclarationLinks::has(const QString &name) const
{
    return m_links.contains(name);
}

bool DeclarationLinks::run(const QString &name, DeclarationFormController &form) const
{
    const auto it = m_links.constFind(name);
    if (it == m_links.constEnd()) {
        return false;
    }
    // A copy: the link may replace itself while it runs.
    const Link link = it.value();
    link(form);
    return true;
}

QString DeclarationLinks::linkOf(const QString &control) const
{
    return m_linkOf.value(control);
}
