#pragma once

#include "XmlNode.h"

#include <QString>
#include <memory>
#include <vector>

/// The storage behind XmlNode handles (private to the XML classes).
struct XmlNodeData : std::enable_shared_from_this<XmlNodeData>
{
    XmlNode::Kind kind = XmlNode::Kind::Element;
    QString name;  // element/attribute name, processing-instruction target
    QString value; // attribute value, text, comment, instruction data, document type text
    std::vector<std::shared_ptr<XmlNodeData>> attributes;
    std::vector<std::shared_ptr<XmlNodeData>> children;
    XmlNodeData *parent = nullptr; // owner of this node (element for an attribute)

    XmlNodeData() = default;
    XmlNodeData(const XmlNodeData &) = delete;
    XmlNodeData &operator=(const XmlNodeData &) = delete;
    // Handles may outlive the tree they were in: they must not point back into it. The subtree
    // is taken apart without recursion, so a deep one cannot exhaust the stack.
    ~XmlNodeData();

    static std::shared_ptr<XmlNodeData> make(XmlNode::Kind kind, QString name = {}, QString value = {})
    {
        auto d = std::make_shared<XmlNodeData>();
        d->kind = kind;
        d->name = std::move(name);
        d->value = std::move(value);
        return d;
    }

    bool canHoldChildren() const { return kind == XmlNode::Kind::Document || kind == XmlNode::Kind::Element; }
    XmlNode handle() { return XmlNode(shared_from_this()); }
    void appendText(QString &out) const;
    void write(QString &out) const;
};
