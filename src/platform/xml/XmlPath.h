#pragma once

#include "XmlNode.h"

#include <QList>
#include <QString>
#include <vector>

/// A location path of the XML classes, read once and applied to a context node (private to
/// the XML classes; XmlNode::selectNodes documents the language).
class XmlPath
{
public:
    /// Reads the path; raises Error when it is not one.
    explicit XmlPath(const QString &path);

    /// The nodes at the path from the context, in document order, without repeats; only the
    /// first when firstOnly.
    QList<XmlNode> select(const XmlNode &context, bool firstOnly) const;

private:
    enum class Axis { Child, Attribute, Self, Parent };
    enum class Test { Name, AnyElement, Text, AnyNode, Comment };
    struct Predicate
    {
        enum class Kind { Position, Last, HasAttribute, AttributeEquals, HasChild, ChildEquals } kind;
        int position = 0;
        QString name;
        QString value;
    };
    struct Step
    {
        bool descendants = false; // the step was written after "//"
        Axis axis = Axis::Child;
        Test test = Test::Name;
        QString name;
        std::vector<Predicate> predicates;
    };

    void parse();
    Step parseStep();
    Predicate parsePredicate();
    QString readName();
    QString readLiteral();
    [[noreturn]] void fail(const QString &why) const;
    bool matches(const Step &step, const XmlNode &node) const;
    bool keeps(const Predicate &p, const XmlNode &node, int position, int count) const;

    QString m_text;
    int m_pos = 0;
    bool m_absolute = false;
    std::vector<Step> m_steps;
};
