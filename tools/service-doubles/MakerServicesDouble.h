#pragma once

#include "ServiceDouble.h"
#include "common/update/PackageSignature.h"
#include "platform/xml/XmlDocument.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <functional>

/// The maker's services on one host: the support service (error reports and comments), the
/// update service (latest-date queries of the program and of the updater), the catalogue
/// service and the downloads of the web site. Requests are recorded; what each service
/// answers is set by the test (or by the defaults below).
class MakerServicesDouble : public ServiceDouble
{
    Q_OBJECT

public:
    static constexpr auto ErrorReportPath = u"/ServiceError/ServiceError.asp";
    static constexpr auto CommentPath = u"/ServiceError/ServiceComment.asp";
    static constexpr auto UpdatePath = u"/ORIM/SoapListener/ORIMUpdateOnline.asp";
    static constexpr auto UpdaterPath = u"/ORIM/SoapListener/ORIMFunction.asp";
    static constexpr auto CataloguePath = u"/DanhMuc/DanhMucFunction.asp";

    explicit MakerServicesDouble(QObject *parent = nullptr);

    /// The text the support service puts in its "root" answer (default: a thank-you line).
    void setSupportAnswer(const QString &text) { m_supportAnswer = text; }
    /// The latest date both update paths give ("dd/mm/yyyy"); empty: they answer Ok="no".
    void setLatestDate(const QString &date) { m_latestDate = date; }
    /// How the catalogue service fails for one table, when a test asks it to.
    enum class CatalogueFailure {
        None,
        NotXml,      // an error page of the web server, status 200
        ErrorStatus, // status 500 (with a well-formed catalogue body, which must not count)
        NoAnswer,    // the connection stays open and nothing comes
        NoSection    // XML without the table's section
    };

    /// The whole reply of the catalogue service for one table (its Function "GetDanhMuc"),
    /// or for another Function ("GetHQV4"...) keyed by that name.
    void setCatalogueReply(const QString &tableOrFunction, const QString &replyXml);
    /// Makes the table's requests fail so (None serves it again).
    void setCatalogueFailure(const QString &table, CatalogueFailure failure);
    /// A file the web site serves on GET.
    void setDownload(const QString &path, const QByteArray &content);

    /// The documents posted to a path, parsed (an empty document for a body that is not XML).
    QList<XmlDocument> postedDocuments(const QString &path) const;

    /// "<Root Ok='yes'>date</Root>", the update service's answer.
    static QString updateAnswer(const QString &date);
    using CatalogueRow = QList<QPair<QString, QString>>;
    /// A catalogue reply: the table's section holding one row per map of columns.
    static QString catalogueReply(const QString &table, const QList<CatalogueRow> &rows);

    /// The twelve reference catalogues the service serves unless told otherwise, in the order
    /// of the update window: table and key column, as the program asks for them.
    static QList<QPair<QString, QString>> seededCatalogues();
    /// The rows served for a seeded table: "<table>01", a key with an apostrophe ("O'K"),
    /// "<table>01" again with another name, and "<table>02" whose name is "NULL". Empty for
    /// another table.
    static QList<CatalogueRow> seededRows(const QString &table);

    // The support service (error reports and comments).

    /// A report or comment as the support service received it, decoded for tests.
    struct SupportPost
    {
        QByteArray body;
        XmlDocument document; // empty for a body that is not XML
        /// Names of root's child elements, in order.
        QStringList elements() const;
        /// All text of the element at the path below root ("thongTinDoanhNghiep/maDN").
        QString text(const QString &path) const;
        /// The element's own text, without that of its child elements.
        QString ownText(const QString &path) const;
        /// The element's typed-data attribute (dt:dt), empty when it has none.
        QString dataType(const QString &path) const;
        /// The bytes of a typed element's base64 text; raises Error when it is not base64.
        QByteArray data(const QString &path) const;
        /// The same bytes gunzipped; raises Error when they are not gzip.
        QByteArray unzipped(const QString &path) const;
    };
    /// How the support service fails every post, when a test asks it to.
    enum class SupportFailure {
        None,
        ErrorStatus, // status 500 with a well-formed root answer, which must not count
        NotXml,      // an error page of the web server, status 200
        NoAnswer,    // the connection stays open and nothing comes
        OtherRoot    // well-formed XML whose document element is not root
    };
    void setSupportFailure(SupportFailure failure) { m_supportFailure = failure; }
    /// Answers the support posts this much later (0: at once).
    void setSupportDelayMs(int milliseconds) { m_supportDelayMs = milliseconds; }
    /// The posts received on a support path, decoded.
    QList<SupportPost> supportPosts(const QString &path) const;
    // --- The update service and the downloads of the web site ---

    /// The packages and the tool the web site serves by default, each a few bytes signed with
    /// testKey(), its signature beside it as "<path>.sig".
    static constexpr auto PackagePath = u"/orim/ORIMXUpdate.EXE";
    static constexpr auto PackageTQPath = u"/orimTQ/ORIMXUpdateTQ.EXE";
    static constexpr auto PackageEX4Path = u"/orimTQ/ORIM_EX4Update_X.EXE";
    static constexpr auto UpdaterPackagePath = u"/orim/ORIMXUpdateAuto.EXE";
    static constexpr auto TeamViewerPath = u"/TeamViewerQS.exe";
    static QStringList defaultDownloads();

    /// How an update path fails, when a test asks it to.
    enum class UpdateFailure {
        None,
        ErrorStatus, // status 500, with an answer that would give the date
        NotXml,      // an error page of the web server, status 200
        CapitalYes,  // Ok="Yes"
        FurtherText, // Root holds the date and further text
        NoRoot,      // XML whose document element is not Root
        NoAnswer     // the connection stays open and nothing comes
    };
    void setUpdateFailure(const QString &path, UpdateFailure failure);
    /// The update paths answer this much later (0: at once).
    void setUpdateDelay(int milliseconds) { m_updateDelayMs = milliseconds; }
    /// The last document posted to an update path (an empty document before any).
    XmlDocument lastUpdateRequest(const QString &path) const;

    /// The key pair the default downloads are signed with, and another one (a signature that
    /// checks out, but not against the maker's key).
    static const PackageSignature::KeyPair &testKey();
    static const PackageSignature::KeyPair &otherKey();

    enum class Signature {
        Right,    // made with testKey() over the content
        Wrong,    // made with testKey() over other content
        Missing,  // no "<path>.sig"
        OtherKey, // made with otherKey() over the content
        Base64    // Right, written as base64 text
    };
    /// Serves the content on GET with its signature beside it.
    void setSignedDownload(const QString &path, const QByteArray &content,
                           Signature signature = Signature::Right);
    /// Serves a download in pieces of that many bytes, one every pauseMs.
    void setDownloadPieces(const QString &path, int pieceBytes, int pauseMs);
    /// Likewise, but each next piece only once `ready` answers true for the bytes sent so far
    /// (asked every pauseMs): a client that has read each piece before the next is sent sees
    /// every piece apart, however late it runs.
    void setDownloadPieces(const QString &path, int pieceBytes, int pauseMs,
                           std::function<bool(qint64 sentBytes)> ready);
    /// Breaks a download's connection after that many bytes (the length announced is the whole
    /// file's); a negative count serves it whole again.
    void setDownloadCut(const QString &path, qint64 afterBytes);
    /// Forgets a download (the path answers 404).
    void removeDownload(const QString &path);

protected:
    ScriptedReply answer(const ReceivedRequest &request) override;
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    ScriptedReply supportReply() const;
    QString m_supportAnswer;
    SupportFailure m_supportFailure = SupportFailure::None;
    int m_supportDelayMs = 0;
    QString m_latestDate;
    QMap<QString, QString> m_catalogues;
    QMap<QString, CatalogueFailure> m_catalogueFailures;
    QMap<QString, QByteArray> m_downloads; // lower-case path -> bytes

    // The update side.
    struct Streaming
    {
        int pieceBytes = 0; // 0: whole
        int pauseMs = 0;
        qint64 cutAfter = -1;
        std::function<bool(qint64)> ready{}; // empty: at once
    };
    void stream(QTcpSocket *socket, const QByteArray &body, const Streaming &how);
    ScriptedReply updateReply(const QString &path) const;
    QMap<QString, UpdateFailure> m_updateFailures; // lower-case path
    int m_updateDelayMs = 0;
    QMap<QString, Streaming> m_streaming; // lower-case path
    bool m_streamNext = false;            // answer() chose to stream the request being handled
    QString m_streamPath;
};
