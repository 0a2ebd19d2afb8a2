#include "MakerServicesDouble.h"

#include "platform/core/Codec.h"
#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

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
{
    for (const QString &path : defaultDownloads()) {
        // A script that does nothing, so that trying the hand-over starts something real.
        setSignedDownload(path, "#!/bin/sh\n# package of " + path.toLatin1() + "\nexit 0\n");
    }
    // The offices' version-4 dates: none has moved unless a test or script says so.
    setCatalogueReply(QStringLiteral("SHAIQUANV4"), QStringLiteral("<Root><SHAIQUANs/></Root>"));
}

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
            if (m_streaming.contains(path.toLower())) {
                m_streamNext = true; // handleRequest() writes it
                m_streamPath = path.toLower();
                return ScriptedReply::noAnswer();
            }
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
        return updateReply(path);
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

// --- The update service and the downloads of the web site ---

QStringList MakerServicesDouble::defaultDownloads()
{
    return {QString::fromUtf16(PackagePath), QString::fromUtf16(PackageTQPath),
            QString::fromUtf16(PackageEX4Path), QString::fromUtf16(UpdaterPackagePath),
            QString::fromUtf16(TeamViewerPath)};
}

void MakerServicesDouble::setUpdateFailure(const QString &path, UpdateFailure failure)
{
    if (failure == UpdateFailure::None) {
        m_updateFailures.remove(path.toLower());
    } else {
        m_updateFailures.insert(path.toLower(), failure);
    }
}

XmlDocument MakerServicesDouble::lastUpdateRequest(const QString &path) const
{
    const QList<XmlDocument> posted = postedDocuments(path);
    return posted.isEmpty() ? XmlDocument() : posted.constLast();
}

ScriptedReply MakerServicesDouble::updateReply(const QString &path) const
{
    const QString date = m_latestDate.isEmpty() ? QStringLiteral("06/04/2013") : m_latestDate;
    ScriptedReply reply;
    switch (m_updateFailures.value(path.toLower(), UpdateFailure::None)) {
    case UpdateFailure::None:
        reply = ScriptedReply::xml(updateAnswer(m_latestDate));
        break;
    case UpdateFailure::ErrorStatus:
        reply = ScriptedReply::xml(updateAnswer(date), 500);
        break;
    case UpdateFailure::NotXml:
        reply = ScriptedReply::text(QStringLiteral("<html><body>Service Unavailable"));
        break;
    case UpdateFailure::CapitalYes:
        reply = ScriptedReply::xml(QStringLiteral("<Root Ok=\"Yes\">%1</Root>").arg(date));
        break;
    case UpdateFailure::FurtherText:
        reply = ScriptedReply::xml(QStringLiteral("<Root Ok=\"yes\">%1<Note>later</Note></Root>").arg(date));
        break;
    case UpdateFailure::NoRoot:
        reply = ScriptedReply::xml(QStringLiteral("<Answer><Root Ok=\"yes\">%1</Root></Answer>").arg(date));
        break;
    case UpdateFailure::NoAnswer:
        return ScriptedReply::noAnswer();
    }
    reply.delayMs = m_updateDelayMs;
    return reply;
}

const PackageSignature::KeyPair &MakerServicesDouble::testKey()
{
    // One seed for every start: a key configured once for the doubles keeps checking out.
    static const PackageSignature::KeyPair key
        = PackageSignature::keyPairOf(QByteArrayLiteral("service-doubles test signing key"));
    return key;
}

const PackageSignature::KeyPair &MakerServicesDouble::otherKey()
{
    static const PackageSignature::KeyPair key = PackageSignature::generateKeyPair();
    return key;
}

void MakerServicesDouble::setSignedDownload(const QString &path, const QByteArray &content,
                                            Signature signature)
{
    setDownload(path, content);
    const QString sig = PackageSignature::signatureFile(path);
    switch (signature) {
    case Signature::Right:
        setDownload(sig, PackageSignature::sign(content, testKey().privateSeed));
        break;
    case Signature::Wrong:
        setDownload(sig, PackageSignature::sign(content + "changed", testKey().privateSeed));
        break;
    case Signature::Missing:
        removeDownload(sig);
        break;
    case Signature::OtherKey:
        setDownload(sig, PackageSignature::sign(content, otherKey().privateSeed));
        break;
    case Signature::Base64:
        setDownload(sig, PackageSignature::sign(content, testKey().privateSeed).toBase64() + "\r\n");
        break;
    }
}

void MakerServicesDouble::setDownloadPieces(const QString &path, int pieceBytes, int pauseMs)
{
    Streaming &how = m_streaming[path.toLower()];
    how.pieceBytes = pieceBytes;
    how.pauseMs = pauseMs;
    how.ready = nullptr;
}

void MakerServicesDouble::setDownloadPieces(const QString &path, int pieceBytes, int pauseMs,
                                            std::function<bool(qint64 sentBytes)> ready)
{
    setDownloadPieces(path, pieceBytes, pauseMs);
    m_streaming[path.toLower()].ready = std::move(ready);
}

void MakerServicesDouble::setDownloadCut(const QString &path, qint64 afterBytes)
{
    m_streaming[path.toLower()].cutAfter = afterBytes;
}

void MakerServicesDouble::removeDownload(const QString &path)
{
    m_downloads.remove(path.toLower());
    m_streaming.remove(path.toLower());
}

bool MakerServicesDouble::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    m_streamNext = false;
    const bool handled = ServiceDouble::handleRequest(request, socket);
    if (m_streamNext) {
        m_streamNext = false;
        stream(socket, m_downloads.value(m_streamPath), m_streaming.value(m_streamPath));
    }
    return handled;
}

// Writes the answer by hand, so it can come in pieces or break off part-way.
void MakerServicesDouble::stream(QTcpSocket *socket, const QByteArray &body, const Streaming &how)
{
    const QByteArray sent = how.cutAfter >= 0 ? body.left(how.cutAfter) : body;
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                  + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n");
    const int piece = how.pieceBytes > 0 ? how.pieceBytes : int(std::max<qint64>(1, sent.size()));
    auto offset = std::make_shared<qint64>(0);
    QPointer<QTcpSocket> alive(socket);
    auto next = std::make_shared<std::function<void()>>();
    *next = [alive, sent, piece, offset, next, how] {
        if (!alive) {
            *next = nullptr;
            return;
        }
        if (*offset < sent.size() && (!how.ready || *offset == 0 || how.ready(*offset))) {
            alive->write(sent.mid(*offset, piece));
            *offset += piece;
        }
        if (*offset >= sent.size()) {
            // A cut transfer ends with the connection closed before the announced length.
            alive->disconnectFromHost();
            *next = nullptr;
            return;
        }
        QTimer::singleShot(how.pauseMs, alive, [next] {
            if (*next) {
                (*next)();
            }
        });
    };
    (*next)();
}
