#include "CodeCounts.h"

CodeCounts::CodeCounts(Key key)
    : m_key(std::move(key))
{}

QString CodeCounts::keyOf(const QString &code) const
{
    return m_key ? m_key(code) : code;
}

void CodeCounts::add(const QString &code)
{
    ++m_counts[keyOf(code)];
}

void CodeCounts::remove(const QString &code)
{
    const auto it = m_counts.find(keyOf(code));
    if (it == m_counts.end()) {
        return;
    }
    if (--it.value() <= 0) {
        m_counts.erase(it);
    }
}

void CodeCounts::replace(const QString &from, const QString &to)
{
    remove(from);
    add(to);
}

int CodeCounts::count(const QString &code) const
{
    return m_counts.value(keyOf(code));
}
