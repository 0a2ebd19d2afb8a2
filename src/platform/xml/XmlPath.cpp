#include "XmlPath.h"

#include "platform/core/Error.h"

#include <QSet>
#include <vector>

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c == u':' || c.unicode() > 0x7f;
}

// In document order, without recursion: a deep tree must not exhaust the stack.
void collectDescendantsOrSelf(const XmlNode &node, QList<XmlNode> &out)
{
    std::vector<XmlNode> pending{node};
    while (!pending.empty()) {
        const XmlNode n = std::move(pending.back());
        pending.pop_back();
        out.append(n);
        const QList<XmlNode> children = n.childNodes();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            pending.push_back(*it);
        }
    }
}

} // namespace

XmlPath::XmlPath(const QString &path)
    : m_text(path.trimmed())
{
    parse();
}

void XmlPath::fail(const QString &why) const
{
    throw Error(XmlError::InvalidPath, QStringLiteral("XmlPath"),
                QStringLiteral("The path \"%1\" cannot be read: %2.").arg(m_text, why));
}

void XmlPath::parse()
{
    if (m_text.isEmpty()) {
        fail(QStringLiteral("it is empty"));
    }
    bool descendants = false;
    if (m_text.startsWith(QLatin1String("//"))) {
        m_absolute = true;
        descendants = true;
        m_pos = 2;
    } else if (m_text.startsWith(QLatin1Char('/'))) {
        m_absolute = true;
        m_pos = 1;
        if (m_text.size() == 1) {
            return; // the top of the tree itself
        }
    }
    for (;;) {
        Step step = parseStep();
        step.descendants = descendants;
        m_steps.push_back(std::move(step));
        if (m_pos >= m_text.size()) {
            return;
        }
        if (m_text.mid(m_pos, 2) == QLatin1String("//")) {
            descendants = true;
            m_pos += 2;
        } else if (m_text.at(m_pos) == u'/') {
            descendants = false;
            ++m_pos;
        } else {
            fail(QStringLiteral("unexpected \"%1\"").arg(m_text.at(m_pos)));
        }
    }
}

QString XmlPath::readName()
{
    const int start = m_pos;
    while (m_pos < m_text.size() && isNameChar(m_text.at(m_pos))) {
        ++m_pos;
    }
    return m_text.mid(start, m_pos - start);
}

QString XmlPath::readLiteral()
{
    if (m_pos >= m_text.size() || (m_text.at(m_pos) != u'\'' && m_text.at(m_pos) != u'"')) {
        fail(QStringLiteral("a quoted value is missing"));
    }
    const QChar quote = m_text.at(m_pos++);
    const int end = m_text.indexOf(quote, m_pos);
    if (end < 0) {
        fail(QStringLiteral("a quoted value is not closed"));
    }
    const QString value = m_text.mid(m_pos, end - m_pos);
    m_pos = end + 1;
    return value;
}

XmlPath::Step XmlPath::parseStep()
{
    Step step;
    if (m_text.mid(m_pos, 2) == QLatin1String("..")) {
        step.axis = Axis::Parent;
        step.test = Test::AnyNode;
        m_pos += 2;
    } else if (m_pos < m_text.size() && m_text.at(m_pos) == u'.') {
        step.axis = Axis::Self;
        step.test = Test::AnyNode;
        ++m_pos;
    } else {
        if (m_pos < m_text.size() && m_text.at(m_pos) == u'@') {
            step.axis = Axis::Attribute;
            ++m_pos;
        }
        if (m_pos < m_text.size() && m_text.at(m_pos) == u'*') {
            step.test = Test::AnyElement;
            ++m_pos;
        } else {
            step.name = readName();
            if (step.name.isEmpty()) {
                fail(QStringLiteral("a step has no name"));
            }
            if (m_text.mid(m_pos, 2) == QLatin1String("()")) {
                m_pos += 2;
                if (step.axis == Axis::Attribute) {
                    fail(QStringLiteral("an attribute step cannot be a node test"));
                }
                if (step.name == QLatin1String("text")) {
                    step.test = Test::Text;
                } else if (step.name == QLatin1String("node")) {
                    step.test = Test::AnyNode;
                } else if (step.name == QLatin1String("comment")) {
                    step.test = Test::Comment;
                } else {
                    fail(QStringLiteral("the test %1() is not known").arg(step.name));
                }
                step.name.clear();
            }
        }
    }
    while (m_pos < m_text.size() && m_text.at(m_pos) == u'[') {
        ++m_pos;
        step.predicates.push_back(parsePredicate());
        if (m_pos >= m_text.size() || m_text.at(m_pos) != u']') {
            fail(QStringLiteral("a \"]\" is missing"));
        }
        ++m_pos;
    }
    return step;
}

XmlPath::Predicate XmlPath::parsePredicate()
{
    Predicate p{};
    if (m_pos < m_text.size() && m_text.at(m_pos).isDigit()) {
        const int start = m_pos;
        while (m_pos < m_text.size() && m_text.at(m_pos).isDigit()) {
            ++m_pos;
        }
        p.kind = Predicate::Kind::Position;
        p.position = m_text.mid(start, m_pos - start).toInt();
        if (p.position < 1) {
            fail(QStringLiteral("positions start at 1"));
        }
        return p;
    }
    if (m_text.mid(m_pos, 6) == QLatin1String("last()")) {
        m_pos += 6;
        p.kind = Predicate::Kind::Last;
        return p;
    }
    const bool attribute = m_pos < m_text.size() && m_text.at(m_pos) == u'@';
    if (attribute) {
        ++m_pos;
    }
    p.name = readName();
    if (p.name.isEmpty()) {
        fail(QStringLiteral("a condition has no name"));
    }
    if (m_pos < m_text.size() && m_text.at(m_pos) == u'=') {
        ++m_pos;
        p.value = readLiteral();
        p.kind = attribute ? Predicate::Kind::AttributeEquals : Predicate::Kind::ChildEquals;
    } else {
        p.kind = attribute ? Predicate::Kind::HasAttribute : Predicate::Kind::HasChild;
    }
    return p;
}

bool XmlPath::matches(const Step &step, const XmlNode &node) const
{
    switch (step.test) {
    case Test::AnyNode:
        return true;
    case Test::Text:
        return node.kind() == XmlNode::Kind::Text || node.kind() == XmlNode::Kind::CData;
    case Test::Comment:
        return node.kind() == XmlNode::Kind::Comment;
    case Test::AnyElement:
        return step.axis == Axis::Attribute ? node.kind() == XmlNode::Kind::Attribute : node.isElement();
    case Test::Name:
        return (step.axis == Axis::Attribute ? node.kind() == XmlNode::Kind::Attribute : node.isElement())
               && node.name() == step.name;
    }
    return false;
}

bool XmlPath::keeps(const Predicate &p, const XmlNode &node, int position, int count) const
{
    switch (p.kind) {
    case Predicate::Kind::Position:
        return position == p.position;
    case Predicate::Kind::Last:
        return position == count;
    case Predicate::Kind::HasAttribute:
        return node.hasAttribute(p.name);
    case Predicate::Kind::AttributeEquals:
        return node.hasAttribute(p.name) && node.attribute(p.name) == p.value;
    case Predicate::Kind::HasChild:
        return !node.firstChildElement(p.name).isNull();
    case Predicate::Kind::ChildEquals:
        for (const XmlNode &c : node.childElements(p.name)) {
            if (c.text() == p.value) {
                return true;
            }
        }
        return false;
    }
    return false;
}

QList<XmlNode> XmlPath::select(const XmlNode &context, bool firstOnly) const
{
    if (context.isNull()) {
        return {};
    }
    QList<XmlNode> current;
    if (m_absolute) {
        XmlNode top = context;
        while (!top.parentNode().isNull()) {
            top = top.parentNode();
        }
        current.append(top);
    } else {
        current.append(context);
    }
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        const Step &step = m_steps[i];
        if (step.descendants) {
            QList<XmlNode> expanded;
            for (const XmlNode &n : current) {
                collectDescendantsOrSelf(n, expanded);
            }
            current = expanded;
        }
        QList<XmlNode> next;
        QSet<const void *> seen;
        const bool last = i + 1 == m_steps.size();
        for (const XmlNode &n : current) {
            QList<XmlNode> candidates;
            switch (step.axis) {
            case Axis::Self:
                candidates.append(n);
                break;
            case Axis::Parent:
                if (!n.parentNode().isNull()) {
                    candidates.append(n.parentNode());
                }
                break;
            case Axis::Attribute:
                candidates = n.attributes();
                break;
            case Axis::Child:
                candidates = n.childNodes();
                break;
            }
            QList<XmlNode> matched;
            for (const XmlNode &c : candidates) {
                if (matches(step, c)) {
                    matched.append(c);
                }
            }
            for (const Predicate &p : step.predicates) {
                QList<XmlNode> kept;
                for (int k = 0; k < matched.size(); ++k) {
                    if (keeps(p, matched.at(k), k + 1, int(matched.size()))) {
                        kept.append(matched.at(k));
                    }
                }
                matched = kept;
            }
            for (const XmlNode &m : matched) {
                const void *key = m.m_d.get();
                if (!seen.contains(key)) {
                    seen.insert(key);
                    next.append(m);
                    if (firstOnly && last) {
                        return next;
                    }
                }
            }
        }
        current = next;
        if (current.isEmpty()) {
            break;
        }
    }
    return current;
}
