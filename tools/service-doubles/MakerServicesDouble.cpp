#include "MakerServicesDouble.h"

namespace {

bool samePath(const QString &a, const char16_t *b)
{
    return a.compare(QString::fromUtf16(b), Qt::CaseInsensitive) == 0;
}

} // namespace

MakerServicesDouble::MakerServicesDouble(QObject *parent)
    : ServiceDouble(QStringLiteral("maker"), parent)
    , m_supportAnswer(QStringLiteral("The report has been received."))
{}

void MakerServicesDouble::setCatalogueReply(const QString &tableOrFunction, const QString &replyXml)
{
    m_catalogues.insert(tableOrFunction, replyXml);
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

QString MakerServicesDouble::catalogueReply(const QString &table,
                                            const QList<QList<QPair<QString, QString>>> &rows)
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
        XmlNode root = XmlNode::create(XmlNode::Kind::Element, QStringLiteral("root"));
        root.setText(m_supportAnswer);
        return ScriptedReply::xml(root.xml());
    }
    if (samePath(path, UpdatePath) || samePath(path, UpdaterPath)) {
        return ScriptedReply::xml(updateAnswer(m_latestDate));
    }
    if (samePath(path, CataloguePath)) {
        const QString function = posted.selectSingleNode(QStringLiteral("Root/Function")).text();
        const QString table = posted.selectSingleNode(QStringLiteral("Root/TableName")).text();
        if (auto it = m_catalogues.constFind(table); it != m_catalogues.constEnd()) {
            return ScriptedReply::xml(*it);
        }
        if (auto it = m_catalogues.constFind(function); it != m_catalogues.constEnd()) {
            return ScriptedReply::xml(*it);
        }
        return ScriptedReply::xml(catalogueReply(table, {}));
    }
    return ServiceDouble::answer(request);
}
