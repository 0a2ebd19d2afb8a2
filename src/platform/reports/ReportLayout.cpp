#include "ReportLayout.h"

#include "platform/core/Error.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <algorithm>

namespace {

const QString errorSource = QStringLiteral("Report");
constexpr long fileNotFound = 53;
constexpr long fileAccessError = 75;
const QString layoutSuffix = QStringLiteral("xml");

// The program writes report paths with backslashes.
QString withSlashes(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Reads one layout file; every refusal names the file and the line.
class Parser
{
public:
    explicit Parser(QString origin)
        : m_origin(std::move(origin))
    {}

    std::shared_ptr<ReportDefinition> parseDocument(const QByteArray &xml)
    {
        QDomDocument document;
        QString message;
        int line = 0;
        int column = 0;
        if (!document.setContent(xml, &message, &line, &column)) {
            throw Error(ErrorNumber::InvalidArgument, errorSource,
                        QStringLiteral("The report layout %1 is not readable XML (line %2, column %3): %4")
                            .arg(m_origin)
                            .arg(line)
                            .arg(column)
                            .arg(message));
        }
        const QDomElement root = document.documentElement();
        if (root.tagName() != QLatin1String("report")) {
            fail(root, QStringLiteral("the root element must be <report>"));
        }
        auto definition = parseReport(root, nullptr);
        for (const QDomElement &sub : children(root, QStringLiteral("report"))) {
            auto subreport = parseReport(sub, definition.get());
            if (subreport->name.isEmpty()) {
                fail(sub, QStringLiteral("a subreport needs a name"));
            }
            if (definition->subreport(subreport->name)) {
                fail(sub, QStringLiteral("the subreport %1 is defined twice").arg(subreport->name));
            }
            definition->subreports.append(std::move(subreport));
        }
        validate(*definition);
        for (const auto &sub : definition->subreports) {
            validate(*sub);
        }
        return definition;
    }

private:
    [[noreturn]] void fail(const QDomNode &node, const QString &what) const
    {
        throw Error(ErrorNumber::InvalidArgument, errorSource,
                    QStringLiteral("The report layout %1 is not valid (line %2): %3.")
                        .arg(m_origin)
                        .arg(node.lineNumber())
                        .arg(what));
    }

    static QList<QDomElement> children(const QDomElement &parent, const QString &tag = {})
    {
        QList<QDomElement> list;
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (tag.isEmpty() || e.tagName() == tag) {
                list.append(e);
            }
        }
        return list;
    }

    void allowAttributes(const QDomElement &e, std::initializer_list<const char *> names) const
    {
        const QDomNamedNodeMap attributes = e.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QString name = attributes.item(i).nodeName();
            const bool known = std::any_of(names.begin(), names.end(), [&](const char *allowed) {
                return name == QLatin1String(allowed);
            });
            if (!known) {
                fail(e, QStringLiteral("<%1> has no attribute \"%2\"").arg(e.tagName(), name));
            }
        }
    }

    QString required(const QDomElement &e, const QString &name) const
    {
        if (!e.hasAttribute(name) || e.attribute(name).trimmed().isEmpty()) {
            fail(e, QStringLiteral("<%1> needs the attribute \"%2\"").arg(e.tagName(), name));
        }
        return e.attribute(name).trimmed();
    }

    double number(const QDomElement &e, const QString &name, double fallback) const
    {
        if (!e.hasAttribute(name)) {
            return fallback;
        }
        bool ok = false;
        const double value = e.attribute(name).trimmed().toDouble(&ok);
        if (!ok || value < 0) {
            fail(e, QStringLiteral("\"%1\" of <%2> is not a number of millimetres or points")
                        .arg(name, e.tagName()));
        }
        return value;
    }

    bool flag(const QDomElement &e, const QString &name, bool fallback) const
    {
        if (!e.hasAttribute(name)) {
            return fallback;
        }
        return choice<bool>(e, name, {},
                            {{QStringLiteral("true"), true},
                             {QStringLiteral("false"), false},
                             {QStringLiteral("yes"), true},
                             {QStringLiteral("no"), false},
                             {QStringLiteral("1"), true},
                             {QStringLiteral("0"), false}});
    }

    // An attribute that takes one of a few words (without regard to case).
    template<class T>
    T choice(const QDomElement &e, const QString &name, const QString &fallback,
             const QList<std::pair<QString, T>> &options) const
    {
        const QString written = e.attribute(name, fallback).trimmed();
        QStringList words;
        for (const auto &[word, value] : options) {
            if (sameName(written, word)) {
                return value;
            }
            words.append(word);
        }
        fail(e, QStringLiteral("\"%1\" of <%2> must be one of %3")
                    .arg(name, e.tagName(), words.join(QStringLiteral(", "))));
    }

    std::optional<ReportEncoding> encoding(const QDomElement &e) const
    {
        if (!e.hasAttribute(QStringLiteral("encoding"))) {
            return std::nullopt;
        }
        return choice<ReportEncoding>(e, QStringLiteral("encoding"), {},
                                      {{QStringLiteral("tcvn3"), ReportEncoding::Tcvn3},
                                       {QStringLiteral("unicode"), ReportEncoding::Unicode}});
    }

    ReportFontSpec font(const QDomElement &e, ReportFontSpec inherited) const
    {
        if (e.hasAttribute(QStringLiteral("font"))) {
            inherited.family = e.attribute(QStringLiteral("font")).trimmed();
        }
        inherited.size = number(e, QStringLiteral("size"), inherited.size);
        inherited.bold = flag(e, QStringLiteral("bold"), inherited.bold);
        inherited.italic = flag(e, QStringLiteral("italic"), inherited.italic);
        inherited.underline = flag(e, QStringLiteral("underline"), inherited.underline);
        return inherited;
    }

    ReportRef ref(const QDomNode &node, const QString &written) const
    {
        ReportRef r;
        r.text = written.trimmed();
        QString body = r.text;
        const int bar = body.indexOf(QLatin1Char('|'));
        if (bar >= 0) {
            r.format = body.mid(bar + 1);
            body = body.left(bar).trimmed();
        }
        if (body.isEmpty()) {
            fail(node, QStringLiteral("an empty value reference"));
        }
        static const QList<std::pair<QString, ReportRef::Kind>> specials = {
            {QStringLiteral("PageNumber"), ReportRef::Kind::PageNumber},
            {QStringLiteral("TotalPageCount"), ReportRef::Kind::TotalPageCount},
            {QStringLiteral("RecordNumber"), ReportRef::Kind::RecordNumber},
            {QStringLiteral("GroupNumber"), ReportRef::Kind::GroupNumber},
            {QStringLiteral("PrintDate"), ReportRef::Kind::PrintDate},
            {QStringLiteral("PrintTime"), ReportRef::Kind::PrintTime},
        };
        if (body.startsWith(QLatin1Char('?'))) {
            r.kind = ReportRef::Kind::Parameter;
            r.name = body.mid(1).trimmed();
        } else if (body.startsWith(QLatin1Char('#'))) {
            r.kind = ReportRef::Kind::Total;
            r.name = body.mid(1).trimmed();
        } else {
            r.kind = ReportRef::Kind::Column;
            for (const auto &[name, kind] : specials) {
                if (sameName(body, name)) {
                    r.kind = kind;
                }
            }
            if (r.kind == ReportRef::Kind::Column) {
                const int dot = body.indexOf(QLatin1Char('.'));
                r.table = dot >= 0 ? body.left(dot).trimmed() : QString();
                r.name = dot >= 0 ? body.mid(dot + 1).trimmed() : body;
            }
        }
        if (r.name.isEmpty()
            && (r.kind == ReportRef::Kind::Column || r.kind == ReportRef::Kind::Parameter
                || r.kind == ReportRef::Kind::Total)) {
            fail(node, QStringLiteral("the value reference \"%1\" names nothing").arg(r.text));
        }
        m_refs.append({r, node.lineNumber()});
        return r;
    }

    // Text with {references}; "{{" and "}}" stand for braces.
    QList<ReportTextPiece> pieces(const QDomNode &node, const QString &text) const
    {
        QList<ReportTextPiece> list;
        QString literal;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if ((c == QLatin1Char('{') || c == QLatin1Char('}')) && i + 1 < text.size()
                && text.at(i + 1) == c) {
                literal += c;
                ++i;
            } else if (c == QLatin1Char('{')) {
                const qsizetype end = text.indexOf(QLatin1Char('}'), i + 1);
                if (end < 0) {
                    fail(node, QStringLiteral("a \"{\" without its \"}\""));
                }
                if (!literal.isEmpty()) {
                    list.append({literal, std::nullopt});
                    literal.clear();
                }
                list.append({QString(), ref(node, text.mid(i + 1, end - i - 1))});
                i = end;
            } else if (c == QLatin1Char('}')) {
                fail(node, QStringLiteral("a \"}\" without its \"{\""));
            } else {
                literal += c;
            }
        }
        if (!literal.isEmpty()) {
            list.append({literal, std::nullopt});
        }
        return list;
    }

    QRectF box(const QDomElement &e) const
    {
        return {number(e, QStringLiteral("x"), 0), number(e, QStringLiteral("y"), 0),
                number(e, QStringLiteral("w"), 0), number(e, QStringLiteral("h"), 0)};
    }

    int alignment(const QDomElement &e) const
    {
        return choice<int>(e, QStringLiteral("align"), QStringLiteral("left"),
                           {{QStringLiteral("left"), Qt::AlignLeft},
                            {QStringLiteral("center"), Qt::AlignHCenter},
                            {QStringLiteral("right"), Qt::AlignRight},
                            {QStringLiteral("justify"), Qt::AlignJustify}})
               | choice<int>(e, QStringLiteral("valign"), QStringLiteral("top"),
                             {{QStringLiteral("top"), Qt::AlignTop},
                              {QStringLiteral("middle"), Qt::AlignVCenter},
                              {QStringLiteral("bottom"), Qt::AlignBottom}});
    }

    int borders(const QDomElement &e) const
    {
        int sides = 0;
        const QStringList words
            = e.attribute(QStringLiteral("border")).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &word : words) {
            if (word == QLatin1String("all")) {
                sides |= ReportElement::BorderLeft | ReportElement::BorderTop | ReportElement::BorderRight
                         | ReportElement::BorderBottom;
            } else if (word == QLatin1String("left")) {
                sides |= ReportElement::BorderLeft;
            } else if (word == QLatin1String("top")) {
                sides |= ReportElement::BorderTop;
            } else if (word == QLatin1String("right")) {
                sides |= ReportElement::BorderRight;
            } else if (word == QLatin1String("bottom")) {
                sides |= ReportElement::BorderBottom;
            } else if (word != QLatin1String("none")) {
                fail(e, QStringLiteral("border takes all, none, left, top, right, bottom"));
            }
        }
        return sides;
    }

    QList<ReportLink> links(const QDomElement &parent) const
    {
        QList<ReportLink> list;
        for (const QDomElement &e : children(parent, QStringLiteral("link"))) {
            allowAttributes(e, {"column", "equals"});
            list.append(
                {required(e, QStringLiteral("column")), ref(e, required(e, QStringLiteral("equals")))});
        }
        return list;
    }

    ReportElement element(const QDomElement &e, const ReportFontSpec &sectionFont) const
    {
        ReportElement el;
        const QString tag = e.tagName();
        if (tag == QLatin1String("text") || tag == QLatin1String("field")) {
            allowAttributes(e, {"x",       "y",      "w",         "h",         "align",    "valign", "border",
                                "canGrow", "wrap",   "shrink",    "padding",   "encoding", "font",   "size",
                                "bold",    "italic", "underline", "lineWidth", "value",    "format"});
            el.kind = ReportElement::Kind::Text;
            el.rect = box(e);
            el.font = font(e, sectionFont);
            el.alignment = alignment(e);
            el.borders = borders(e);
            el.lineWidth = number(e, QStringLiteral("lineWidth"), el.lineWidth);
            el.padding = number(e, QStringLiteral("padding"), el.padding);
            el.canGrow = flag(e, QStringLiteral("canGrow"), false);
            el.wrap = flag(e, QStringLiteral("wrap"), el.canGrow);
            el.shrink = flag(e, QStringLiteral("shrink"), false);
            el.encoding = encoding(e);
            if (tag == QLatin1String("field")) {
                QString written = required(e, QStringLiteral("value"));
                if (e.hasAttribute(QStringLiteral("format"))) {
                    written += QLatin1Char('|') + e.attribute(QStringLiteral("format"));
                }
                el.pieces.append({QString(), ref(e, written)});
            } else {
                if (e.hasAttribute(QStringLiteral("value")) || e.hasAttribute(QStringLiteral("format"))) {
                    fail(e, QStringLiteral("<text> takes its value from its content; use <field> for value"));
                }
                el.pieces = pieces(e, e.text());
            }
        } else if (tag == QLatin1String("line")) {
            allowAttributes(e, {"x1", "y1", "x2", "y2", "width"});
            el.kind = ReportElement::Kind::Line;
            el.rect = QRectF(QPointF(number(e, QStringLiteral("x1"), 0), number(e, QStringLiteral("y1"), 0)),
                             QPointF(number(e, QStringLiteral("x2"), 0), number(e, QStringLiteral("y2"), 0)));
            el.lineWidth = number(e, QStringLiteral("width"), el.lineWidth);
        } else if (tag == QLatin1String("box")) {
            allowAttributes(e, {"x", "y", "w", "h", "width"});
            el.kind = ReportElement::Kind::Box;
            el.rect = box(e);
            el.lineWidth = number(e, QStringLiteral("width"), el.lineWidth);
        } else if (tag == QLatin1String("subreport")) {
            allowAttributes(e, {"name", "x", "y", "w", "h"});
            el.kind = ReportElement::Kind::Subreport;
            el.subreport = required(e, QStringLiteral("name"));
            el.rect = box(e);
            el.links = links(e);
        } else {
            fail(e, QStringLiteral("<%1> is not an element of a band").arg(tag));
        }
        return el;
    }

    ReportSection section(const QDomElement &e, const ReportFontSpec &reportFont) const
    {
        allowAttributes(
            e, {"height", "newPageBefore", "newPageAfter", "font", "size", "bold", "italic", "underline"});
        ReportSection s;
        s.present = true;
        s.height = number(e, QStringLiteral("height"), 0);
        s.newPageBefore = flag(e, QStringLiteral("newPageBefore"), false);
        s.newPageAfter = flag(e, QStringLiteral("newPageAfter"), false);
        const ReportFontSpec sectionFont = font(e, reportFont);
        for (const QDomElement &child : children(e)) {
            s.elements.append(element(child, sectionFont));
        }
        return s;
    }

    void page(const QDomElement &e, ReportDefinition &d) const
    {
        allowAttributes(e, {"size", "width", "height", "orientation", "left", "top", "right", "bottom"});
        if (e.hasAttribute(QStringLiteral("size"))) {
            const QPageSize::PageSizeId id
                = choice<QPageSize::PageSizeId>(e, QStringLiteral("size"), {},
                                                {{QStringLiteral("A3"), QPageSize::A3},
                                                 {QStringLiteral("A4"), QPageSize::A4},
                                                 {QStringLiteral("A5"), QPageSize::A5},
                                                 {QStringLiteral("Letter"), QPageSize::Letter},
                                                 {QStringLiteral("Legal"), QPageSize::Legal}});
            d.pageSize = QPageSize::size(id, QPageSize::Millimeter);
        }
        d.pageSize.setWidth(number(e, QStringLiteral("width"), d.pageSize.width()));
        d.pageSize.setHeight(number(e, QStringLiteral("height"), d.pageSize.height()));
        const bool landscape
            = choice<bool>(e, QStringLiteral("orientation"), QStringLiteral("portrait"),
                           {{QStringLiteral("portrait"), false}, {QStringLiteral("landscape"), true}});
        if (landscape && d.pageSize.width() < d.pageSize.height()) {
            d.pageSize.transpose();
        }
        d.margins = QMarginsF(number(e, QStringLiteral("left"), d.margins.left()),
                              number(e, QStringLiteral("top"), d.margins.top()),
                              number(e, QStringLiteral("right"), d.margins.right()),
                              number(e, QStringLiteral("bottom"), d.margins.bottom()));
        if (d.pageSize.width() <= d.margins.left() + d.margins.right()
            || d.pageSize.height() <= d.margins.top() + d.margins.bottom()) {
            fail(e, QStringLiteral("the margins leave no room on the page"));
        }
    }

    ReportParameterDef parameter(const QDomElement &e) const
    {
        allowAttributes(e, {"name", "type", "encoding", "default"});
        ReportParameterDef p;
        p.name = required(e, QStringLiteral("name"));
        p.type = choice<ReportParameterDef::Type>(
            e, QStringLiteral("type"), QStringLiteral("text"),
            {{QStringLiteral("text"), ReportParameterDef::Type::Text},
             {QStringLiteral("number"), ReportParameterDef::Type::Number},
             {QStringLiteral("integer"), ReportParameterDef::Type::Integer},
             {QStringLiteral("date"), ReportParameterDef::Type::Date},
             {QStringLiteral("boolean"), ReportParameterDef::Type::Boolean}});
        p.encoding = encoding(e);
        if (e.hasAttribute(QStringLiteral("default"))) {
            p.defaultValue = e.attribute(QStringLiteral("default"));
        }
        return p;
    }

    // The statement with {?NAME} turned into bound placeholders.
    void query(const QDomElement &e, ReportTableDef &table) const
    {
        const QString text = e.text();
        QString sql;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if ((c == QLatin1Char('{') || c == QLatin1Char('}')) && i + 1 < text.size()
                && text.at(i + 1) == c) {
                sql += c;
                ++i;
            } else if (c == QLatin1Char('{')) {
                const qsizetype end = text.indexOf(QLatin1Char('}'), i + 1);
                const QString inner = end < 0 ? QString() : text.mid(i + 1, end - i - 1).trimmed();
                if (!inner.startsWith(QLatin1Char('?')) || inner.size() < 2) {
                    fail(e, QStringLiteral("a query takes only parameters, written {?NAME}"));
                }
                sql += QLatin1Char('?');
                table.queryParameters.append(inner.mid(1).trimmed());
                i = end;
            } else {
                sql += c;
            }
        }
        table.query = sql.trimmed();
        if (table.query.isEmpty()) {
            fail(e, QStringLiteral("the query of table %1 is empty").arg(table.name));
        }
    }

    ReportTableDef table(const QDomElement &e) const
    {
        allowAttributes(e, {"name", "encoding"});
        ReportTableDef t;
        t.name = required(e, QStringLiteral("name"));
        if (t.name.contains(QLatin1Char('.'))) {
            fail(e, QStringLiteral("a table name cannot hold a dot"));
        }
        t.encoding = encoding(e);
        for (const QDomElement &child : children(e)) {
            const QString tag = child.tagName();
            if (tag == QLatin1String("query")) {
                allowAttributes(child, {});
                query(child, t);
            } else if (tag == QLatin1String("column")) {
                allowAttributes(child, {"name", "encoding"});
                t.columns.append({required(child, QStringLiteral("name")), encoding(child)});
            } else if (tag == QLatin1String("row")) {
                QStringList values(t.columns.size());
                const QDomNamedNodeMap attributes = child.attributes();
                for (int i = 0; i < attributes.count(); ++i) {
                    const QString column = attributes.item(i).nodeName();
                    int index = -1;
                    for (int c = 0; c < t.columns.size(); ++c) {
                        if (sameName(t.columns.at(c).name, column)) {
                            index = c;
                        }
                    }
                    if (index < 0) {
                        fail(child, QStringLiteral("a saved row names %1, which is no <column> of table %2 "
                                                   "declared before it")
                                        .arg(column, t.name));
                    }
                    values[index] = attributes.item(i).nodeValue();
                }
                t.savedRows.append(values);
            } else if (tag == QLatin1String("link")) {
                // read below with the others
            } else {
                fail(child, QStringLiteral("<%1> is not part of a table").arg(tag));
            }
        }
        t.links = links(e);
        return t;
    }

    ReportTotal total(const QDomElement &e) const
    {
        allowAttributes(e, {"name", "value", "op", "reset", "summary"});
        ReportTotal t;
        t.name = required(e, QStringLiteral("name"));
        if (e.hasAttribute(QStringLiteral("value"))) {
            t.value = ref(e, required(e, QStringLiteral("value")));
        }
        t.op = choice<ReportTotal::Op>(e, QStringLiteral("op"), QStringLiteral("sum"),
                                       {{QStringLiteral("sum"), ReportTotal::Op::Sum},
                                        {QStringLiteral("count"), ReportTotal::Op::Count},
                                        {QStringLiteral("min"), ReportTotal::Op::Min},
                                        {QStringLiteral("max"), ReportTotal::Op::Max},
                                        {QStringLiteral("average"), ReportTotal::Op::Average}});
        if (!t.value && t.op != ReportTotal::Op::Count) {
            fail(e, QStringLiteral("the total %1 needs a value to work on").arg(t.name));
        }
        const QString reset = e.attribute(QStringLiteral("reset"), QStringLiteral("report")).trimmed();
        if (sameName(reset, QStringLiteral("report"))) {
            t.reset = ReportTotal::Reset::Report;
        } else if (sameName(reset, QStringLiteral("page"))) {
            t.reset = ReportTotal::Reset::Page;
        } else {
            t.reset = ReportTotal::Reset::Group;
            t.group = reset;
        }
        t.summary = flag(e, QStringLiteral("summary"), false);
        if (t.summary && t.reset == ReportTotal::Reset::Page) {
            fail(e, QStringLiteral("a page total can only be a running total"));
        }
        return t;
    }

    ReportGroup group(const QDomElement &e, const ReportFontSpec &reportFont) const
    {
        allowAttributes(e, {"name", "by", "order", "repeatHeader"});
        ReportGroup g;
        g.by = ref(e, required(e, QStringLiteral("by")));
        if (g.by.kind != ReportRef::Kind::Column) {
            fail(e, QStringLiteral("a group is formed by a column"));
        }
        g.name = e.attribute(QStringLiteral("name"), g.by.text).trimmed();
        g.order = choice<ReportGroup::Order>(e, QStringLiteral("order"), QStringLiteral("ascending"),
                                             {{QStringLiteral("ascending"), ReportGroup::Order::Ascending},
                                              {QStringLiteral("descending"), ReportGroup::Order::Descending},
                                              {QStringLiteral("original"), ReportGroup::Order::Original}});
        g.repeatHeader = flag(e, QStringLiteral("repeatHeader"), false);
        for (const QDomElement &child : children(e)) {
            if (child.tagName() == QLatin1String("header")) {
                g.header = section(child, reportFont);
            } else if (child.tagName() == QLatin1String("footer")) {
                g.footer = section(child, reportFont);
            } else {
                fail(child, QStringLiteral("a group holds only <header> and <footer>"));
            }
        }
        return g;
    }

    std::shared_ptr<ReportDefinition> parseReport(const QDomElement &e, const ReportDefinition *parent) const
    {
        allowAttributes(e, {"name", "title", "encoding", "locale", "source", "font", "size", "bold", "italic",
                            "underline"});
        auto d = std::make_shared<ReportDefinition>();
        if (parent) {
            d->font = parent->font;
            d->encoding = parent->encoding;
            d->locale = parent->locale;
        }
        d->name = e.attribute(QStringLiteral("name")).trimmed();
        d->title = e.attribute(QStringLiteral("title"));
        d->encoding = encoding(e).value_or(d->encoding);
        d->locale = e.attribute(QStringLiteral("locale"), d->locale).trimmed();
        d->font = font(e, d->font);
        const auto single = [&](ReportSection &slot, const QDomElement &child) {
            if (slot.present) {
                fail(child, QStringLiteral("<%1> is given twice").arg(child.tagName()));
            }
            slot = section(child, d->font);
        };
        for (const QDomElement &child : children(e)) {
            const QString tag = child.tagName();
            if (tag == QLatin1String("page")) {
                if (parent) {
                    fail(child, QStringLiteral("a subreport prints on its report's pages"));
                }
                page(child, *d);
            } else if (tag == QLatin1String("parameter")) {
                ReportParameterDef p = parameter(child);
                if (d->parameter(p.name)) {
                    fail(child, QStringLiteral("the parameter %1 is declared twice").arg(p.name));
                }
                d->parameters.append(p);
            } else if (tag == QLatin1String("table")) {
                ReportTableDef t = table(child);
                if (d->table(t.name)) {
                    fail(child, QStringLiteral("the table %1 is declared twice").arg(t.name));
                }
                d->tables.append(t);
            } else if (tag == QLatin1String("total")) {
                ReportTotal t = total(child);
                if (d->total(t.name)) {
                    fail(child, QStringLiteral("the total %1 is declared twice").arg(t.name));
                }
                d->totals.append(t);
            } else if (tag == QLatin1String("reportHeader")) {
                single(d->reportHeader, child);
            } else if (tag == QLatin1String("pageHeader")) {
                single(d->pageHeader, child);
            } else if (tag == QLatin1String("group")) {
                d->groups.append(group(child, d->font));
            } else if (tag == QLatin1String("details")) {
                single(d->details, child);
            } else if (tag == QLatin1String("reportFooter")) {
                single(d->reportFooter, child);
            } else if (tag == QLatin1String("pageFooter")) {
                single(d->pageFooter, child);
            } else if (tag == QLatin1String("report")) {
                if (parent) {
                    fail(child, QStringLiteral("a subreport cannot hold subreports"));
                }
            } else {
                fail(child, QStringLiteral("<%1> is not part of a report").arg(tag));
            }
        }
        d->drivingTable = e.attribute(QStringLiteral("source")).trimmed();
        if (d->drivingTable.isEmpty() && !d->tables.isEmpty()) {
            d->drivingTable = d->tables.first().name;
        } else if (!d->drivingTable.isEmpty() && !d->table(d->drivingTable)) {
            fail(e, QStringLiteral("the source table %1 is not declared").arg(d->drivingTable));
        }
        return d;
    }

    // References are checked once the whole report is read, so declarations may come in any order.
    void validate(const ReportDefinition &d) const
    {
        const auto checkRef = [&](const ReportRef &r) {
            switch (r.kind) {
            case ReportRef::Kind::Parameter:
                if (!d.parameter(r.name)) {
                    failRef(r, QStringLiteral("no parameter is declared as %1").arg(r.name));
                }
                break;
            case ReportRef::Kind::Total:
                if (!d.total(r.name)) {
                    failRef(r, QStringLiteral("no total is declared as %1").arg(r.name));
                }
                break;
            case ReportRef::Kind::Column:
                if (!r.table.isEmpty() && !d.table(r.table)) {
                    failRef(r, QStringLiteral("no table is declared as %1").arg(r.table));
                }
                if (r.table.isEmpty() && d.drivingTable.isEmpty()) {
                    failRef(r, QStringLiteral("the column %1 needs a table to come from").arg(r.name));
                }
                break;
            default:
                break;
            }
        };
        const auto checkSection = [&](const ReportSection &s) {
            for (const ReportElement &el : s.elements) {
                for (const ReportTextPiece &piece : el.pieces) {
                    if (piece.ref) {
                        checkRef(*piece.ref);
                    }
                }
                if (el.kind == ReportElement::Kind::Subreport) {
                    const ReportDefinition *sub = d.subreport(el.subreport);
                    if (!sub) {
                        failRef({}, QStringLiteral("no subreport is defined as %1").arg(el.subreport));
                    }
                    if (!el.links.isEmpty() && sub->drivingTable.isEmpty()) {
                        failRef({},
                                QStringLiteral("the subreport %1 has no table to link").arg(el.subreport));
                    }
                    for (const ReportLink &link : el.links) {
                        checkRef(link.equals);
                    }
                }
            }
        };
        checkSection(d.reportHeader);
        checkSection(d.pageHeader);
        checkSection(d.details);
        checkSection(d.reportFooter);
        checkSection(d.pageFooter);
        for (const ReportGroup &g : d.groups) {
            checkRef(g.by);
            checkSection(g.header);
            checkSection(g.footer);
        }
        for (const ReportTotal &t : d.totals) {
            if (t.value) {
                checkRef(*t.value);
            }
            if (t.reset == ReportTotal::Reset::Group && d.groupIndex(t.group) < 0) {
                failRef({}, QStringLiteral("the total %1 is reset by group %2, which is not declared")
                                .arg(t.name, t.group));
            }
        }
        for (const ReportTableDef &t : d.tables) {
            for (const QString &p : t.queryParameters) {
                if (!d.parameter(p)) {
                    failRef({},
                            QStringLiteral("the query of table %1 uses %2, which is no declared parameter")
                                .arg(t.name, p));
                }
            }
            for (const ReportLink &link : t.links) {
                if (sameName(t.name, d.drivingTable)) {
                    failRef({}, QStringLiteral("the driving table %1 cannot be linked").arg(t.name));
                }
                checkRef(link.equals);
            }
        }
    }

    [[noreturn]] void failLine(int line, const QString &what) const
    {
        throw Error(ErrorNumber::InvalidArgument, errorSource,
                    QStringLiteral("The report layout %1 is not valid (line %2): %3.")
                        .arg(m_origin)
                        .arg(line)
                        .arg(what));
    }

    [[noreturn]] void failRef(const ReportRef &r, const QString &what) const
    {
        int line = 0;
        for (const auto &[known, at] : m_refs) {
            if (!r.text.isEmpty() && known.text == r.text) {
                line = at;
                break;
            }
        }
        if (line > 0) {
            failLine(line, what);
        }
        throw Error(ErrorNumber::InvalidArgument, errorSource,
                    QStringLiteral("The report layout %1 is not valid: %2.").arg(m_origin, what));
    }

    QString m_origin;
    mutable QList<std::pair<ReportRef, int>> m_refs;
};

} // namespace

namespace {

template<class T>
const T *named(const QList<T> &list, const QString &name)
{
    const auto it
        = std::find_if(list.begin(), list.end(), [&](const T &item) { return sameName(item.name, name); });
    return it == list.end() ? nullptr : &*it;
}

} // namespace

const ReportParameterDef *ReportDefinition::parameter(const QString &name) const
{
    return named(parameters, name);
}

const ReportTableDef *ReportDefinition::table(const QString &name) const
{
    return named(tables, name);
}

const ReportTotal *ReportDefinition::total(const QString &name) const
{
    return named(totals, name);
}

const ReportDefinition *ReportDefinition::subreport(const QString &name) const
{
    for (const auto &s : subreports) {
        if (sameName(s->name, name)) {
            return s.get();
        }
    }
    return nullptr;
}

int ReportDefinition::groupIndex(const QString &name) const
{
    for (int i = 0; i < groups.size(); ++i) {
        if (sameName(groups.at(i).name, name)) {
            return i;
        }
    }
    return -1;
}

namespace ReportLayout {

QString resolvePath(const QString &path)
{
    const QFileInfo info(withSlashes(path));
    if (info.isFile() && sameName(info.suffix(), layoutSuffix)) {
        return info.filePath();
    }
    const QDir folder = info.dir();
    const QString wanted = info.completeBaseName() + QLatin1Char('.') + layoutSuffix;
    if (!info.completeBaseName().isEmpty() && folder.exists()) {
        const QStringList files = folder.entryList(QDir::Files);
        // An exact spelling wins over one that differs only in case.
        if (files.contains(wanted)) {
            return folder.filePath(wanted);
        }
        for (const QString &file : files) {
            if (sameName(file, wanted)) {
                return folder.filePath(file);
            }
        }
    }
    return {};
}

std::shared_ptr<const ReportDefinition> load(const QString &path)
{
    const QString file = resolvePath(path);
    if (file.isEmpty()) {
        const QFileInfo info(withSlashes(path));
        // A report file of another program may lie there; only our own layouts can be read.
        throw Error(
            fileNotFound, errorSource,
            info.exists()
                ? QStringLiteral("The report file %1 has no layout %2 beside it.")
                      .arg(QDir::toNativeSeparators(path),
                           info.completeBaseName() + QLatin1Char('.') + layoutSuffix)
                : QStringLiteral("The report file %1 does not exist.").arg(QDir::toNativeSeparators(path)));
    }
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        throw Error(fileAccessError, errorSource,
                    QStringLiteral("The report file %1 cannot be read: %2")
                        .arg(QDir::toNativeSeparators(file), input.errorString()));
    }
    return parse(input.readAll(), QDir::toNativeSeparators(file));
}

std::shared_ptr<const ReportDefinition> parse(const QByteArray &xml, const QString &origin)
{
    return Parser(origin).parseDocument(xml);
}

} // namespace ReportLayout
