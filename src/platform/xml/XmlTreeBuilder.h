#pragma once

#include "XmlNodeData.h"

#include <QString>
#include <QXmlStreamReader>

/// What XmlDocument and XmlElementStream share of reading (private to the XML classes): the
/// look for elements with too many attributes, and the nodes made from the reader's tokens.

/// Looks for an element with more than Limit attributes in a text taken piece by piece: the
/// stream reader checks each attribute of an element against all the others, so one element with
/// hundreds of thousands of them holds the program for minutes; real documents carry a handful.
class XmlAttributeScan
{
public:
    static constexpr int Limit = 1000;

    /// Takes the next piece; true once an element with too many attributes was seen.
    template<typename Char>
    bool take(const Char *text, qsizetype size)
    {
        for (qsizetype i = 0; i < size && !m_overfull; ++i) {
            const char16_t c = char16_t(text[i]);
            switch (m_state) {
            case State::Outside:
                m_state = c == u'<' ? State::AfterOpen : State::Outside;
                break;
            case State::AfterOpen:
                if (startsName(c)) {
                    m_state = State::InTag;
                    m_count = 0;
                    m_quote = 0;
                } else if (c != u'<') {
                    m_state = State::Outside;
                }
                break;
            case State::InTag:
                if (m_quote) {
                    m_quote = c == m_quote ? char16_t(0) : m_quote;
                } else if (c == u'"' || c == u'\'') {
                    m_quote = c;
                } else if (c == u'=') {
                    m_overfull = ++m_count > Limit;
                } else if (c == u'>') {
                    m_state = State::Outside;
                } else if (c == u'<') {
                    m_state = State::AfterOpen;
                }
                break;
            }
        }
        return m_overfull;
    }
    bool overfull() const { return m_overfull; }
    static QString errorText()
    {
        return QStringLiteral("an element holds more than %1 attributes").arg(Limit);
    }

private:
    static bool startsName(char16_t c)
    {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':' || c >= 0x80;
    }
    enum class State { Outside, AfterOpen, InTag };
    State m_state = State::Outside;
    int m_count = 0;
    char16_t m_quote = 0;
    bool m_overfull = false;
};

/// Makes nodes below a top node from the reader's tokens, as a document keeps them: a run of
/// character data becomes one text node unless it is white space only, names and attributes stay
/// as written, and what a document may not hold (entities, nesting deeper than MaxDepth) raises
/// the reader's error.
class XmlTreeBuilder
{
public:
    XmlTreeBuilder(XmlNodeData *top, int maxDepth)
        : m_current(top)
        , m_maxDepth(maxDepth)
    {}

    /// Takes one token (the start of the document is the caller's).
    void take(QXmlStreamReader &reader, QXmlStreamReader::TokenType token);
    /// The elements open below the top.
    int depth() const { return m_depth; }

private:
    void add(std::shared_ptr<XmlNodeData> node);
    void flushText();

    XmlNodeData *m_current;
    int m_maxDepth;
    int m_depth = 0;
    QString m_pendingText;
};
