#include "MakerServicesDouble.h"

#include "platform/core/Codec.h"

namespace {

bool samePath(const QString &a, const char16_t *b)
{
    return a.compare(QString::fromUtf16(b), Qt::CaseInsensitive) == 0;
}

// Table, key column and the name column of the twelve reference catalogues.
struct Seeded
{
    const char *table;
    const char *key;
    const char *name;
};
constexpr Seeded kSeeded[] = {
    {"SHAIQUAN", "Ma_HQ", "Ten_HQ"},
    {"SCUCHQ", "Ma_CUC", "Ten_CUC"},
    {"SCUAKHAU", "Ma_CK", "Ten_CK"},
    {"SNUOC", "MA_NUOC", "TEN_NUOC"},
    {"SDVT", "MA_DVT", "TEN_DVT"},
    {"SNGTE", "MA_NT", "TEN_NT"},
    {"SPTVT", "MA_PTVT", "TEN_PTVT"},
    {"SDKGH", "MA_GH", "GHICHU"},
    {"SLHINHMD", "Ma_LH", "Ten_LH"},
    {"SPTTT", "MA_PTTT", "GHICHU"},
    {"SLOAI_CT", "MA_LOAI_CT", "TEN_LOAI_CT"},
    {"SLOAI_CO", "Ma_Loai_CO", "TEN_LOAI_CO"},
};

} // namespace

MakerServicesDouble::MakerServicesDouble(QObject *parent)
    : ServiceDouble(QStringLiteral("maker"), parent)
    , m_supportAnswer(QStringLiteral("The report has been received."))
{}

void MakerServicesDouble::setCatalogueReply(const QString &tableOrFunction, const QString &replyXml)
{
    m_catalogues.insert(tableOrFunction, replyXml);
}

void MakerServicesDouble::setCatalogueFailure(const QString &table, CatalogueFailure failure)
{
    if (failure == CatalogueFailure::None) {
        m_catalogueFailures.remove(table);
    } else {
        m_catalogueFailures.insert(table, failure);
    }
}

QList<QPair<QString, QString>> MakerServicesDouble::seededCatalogues()
{
    QList<QPair<QString, QString>> out;
    for (const Seeded &s : kSeeded) {
        out.append({QString::fromLatin1(s.table), QString::fromLatin1(s.key)});
    }
    return out;
}

QList<MakerServicesDouble::CatalogueRow> MakerServicesDouble::seededRows(const QString &table)
{
    for (const Seeded &s : kSeeded) {
        if (table == QLatin1String(s.table)) {
            const QString key = QString::fromLatin1(s.key);
            const QString name = QString::fromLatin1(s.name);
            // TCVN3 names, as the service keeps them: "Mục một", "Mục hai".
            return {{{key, table + QStringLiteral("01")}, {name, QStringLiteral("M\u00f4c m\u00e9t")}},
                    {{key, QStringLiteral("O'K")}, {name, QStringLiteral("O'K & <co>")}},
                    {{key, table + QStringLiteral("01")}, {name, QStringLiteral("M\u00f4c hai")}},
                    {{key, table + QStringLiteral("02")}, {name, QStringLiteral("NULL")}}};
        }
    }
    return {};
}

void MakerServicesDouble::setDownload(const QString &path, const QByteArray &content)
{
    m_downloads.insert(path.toLower(), content);
}

QList<XmlDocument> MakerServicesDouble::postedDocuments(const QString &path) const
{
    QList<XmlDocument> out;
    for (const ReceivedRequest &r : received(path)) {
        XmlDocument doc;
        doc.loadBytes(r.body);
        out.append(doc);
    }
    return out;
}

QString MakerServicesDouble::updateAnswer(const QString &date)
{
    XmlNode root = XmlNode::create(XmlNode::Kind::Element, QStringLiteral("Root"));
    root.setAttribute(QStringLiteral("Ok"), date.isEmpty() ? QStringLiteral("no") : QStringLiteral("yes"));
    root.setText(date);
    return root.xml();
}

QString MakerServicesDouble::catalogueReply(const QString &table, const QList<CatalogueRow> &rows)
{
    XmlDocument doc;
    XmlNode section
        = doc.appendChild(doc.createElement(QStringLiteral("Root"))).appendElement(table + QLatin1Char('s'));
    for (const auto &row : rows) {
        XmlNode data = section.appendElement(table).appendElement(QStringLiteral("Data"));
        for (const auto &[column, value] : row) {
            data.appendElement(column, value);
        }
    }
    return doc.xml();
}

// The support service (error reports and comments).

ScriptedReply MakerServicesDouble::supportReply() const
{
    XmlNode root = XmlNode::create(XmlNode::Kind::Element, QStringLiteral("root"));
    root.setText(m_supportAnswer);
    ScriptedReply reply;
    switch (m_supportFailure) {
    case SupportFailure::None:
        reply = ScriptedReply::xml(root.xml());
        break;
    case SupportFailure::ErrorStatus:
        reply = ScriptedReply::xml(root.xml(), 500);
        break;
    case SupportFailure::NotXml:
        reply = ScriptedReply::text(QStringLiteral("<html><body>Service Unavailable"));
        break;
    case SupportFailure::NoAnswer:
        return ScriptedReply::noAnswer();
    case SupportFailure::OtherRoot:
        reply = ScriptedReply::xml(QStringLiteral("<Error>") + m_supportAnswer + QStringLiteral("</Error>"));
        break;
    }
    reply.delayMs = m_supportDelayMs;
    return reply;
}

QList<MakerServicesDouble::SupportPost> MakerServicesDouble::supportPosts(const QString &path) const
{
    QList<SupportPost> out;
    for (const ReceivedRequest &r : received(path)) {
        SupportPost post;
        post.body = r.body;
        post.document.loadBytes(r.body);
        out.append(post);
    }
    return out;
}

QStringList MakerServicesDouble::SupportPost::elements() const
{
    QStringList names;
    for (const XmlNode &e : document.documentElement().childElements()) {
        names.append(e.name());
    }
    return names;
}

QString MakerServicesDouble::SupportPost::text(const QString &path) const
{
    return document.selectSingleNode(QStringLiteral("root/") + path).text();
}

QString MakerServicesDouble::SupportPost::ownText(const QString &path) const
{
    QString text;
    for (const XmlNode &n : document.selectSingleNode(QStringLiteral("root/") + path).childNodes()) {
        if (n.kind() == XmlNode::Kind::Text || n.kind() == XmlNode::Kind::CData) {
            text += n.text();
        }
    }
    return text;
}

QString MakerServicesDouble::SupportPost::dataType(const QString &path) const
{
    return document.selectSingleNode(QStringLiteral("root/") + path).attribute(QStringLiteral("dt:dt"));
}

QByteArray MakerServicesDouble::SupportPost::data(const QString &path) const
{
    return Codec::fromBase64(text(path));
}

QByteArray MakerServicesDouble::SupportPost::unzipped(const QString &path) const
{
    return Codec::gunzip(data(path));
}

ScriptedReply MakerServicesDouble::answer(const ReceivedRequest &request)
{
    const QString &path = request.path;
    if (request.method == "GET") {
        if (auto it = m_downloads.constFind(path.toLower()); it != m_downloads.constEnd()) {
            return ScriptedReply::bytes(*it);
        }
        return ServiceDouble::answer(request);
    }
    XmlDocument posted;
    posted.loadBytes(request.body);
    if (samePath(path, ErrorReportPath) || samePath(path, CommentPath)) {
        return supportReply();
    }
    if (samePath(path, UpdatePath) || samePath(path, UpdaterPath)) {
        return ScriptedReply::xml(updateAnswer(m_latestDate));
    }
    if (samePath(path, CataloguePath)) {
        const QString function = posted.selectSingleNode(QStringLiteral("Root/Function")).text();
        const QString table = posted.selectSingleNode(QStringLiteral("Root/TableName")).text();
        switch (m_catalogueFailures.value(table, CatalogueFailure::None)) {
        case CatalogueFailure::None:
            break;
        case CatalogueFailure::NotXml:
            return ScriptedReply::text(QStringLiteral("<html><body>Service Unavailable"));
        case CatalogueFailure::ErrorStatus:
            return ScriptedReply::xml(catalogueReply(table, seededRows(table)), 500);
        case CatalogueFailure::NoAnswer:
            return ScriptedReply::noAnswer();
        case CatalogueFailure::NoSection:
            return ScriptedReply::xml(QStringLiteral("<Root><Error>No such table</Error></Root>"));
        }
        if (auto it = m_catalogues.constFind(table); it != m_catalogues.constEnd()) {
            return ScriptedReply::xml(*it);
        }
        if (auto it = m_catalogues.constFind(function); it != m_catalogues.constEnd()) {
            return ScriptedReply::xml(*it);
        }
        return ScriptedReply::xml(catalogueReply(table, seededRows(table)));
    }
    return ServiceDouble::answer(request);
}
