#pragma once

#include "CustomsDirectDouble.h"
#include "CustomsQueueDouble.h"
#include "MakerServicesDouble.h"
#include "ProxyDouble.h"

#include <QDir>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>

/// The doubles that the program service-doubles runs for trying PARV_SX on one machine: the
/// customs host (the direct and the queue service on one port, since the program reaches both
/// through one host setting), the maker's services on another, and a proxy in front of both.
/// Ports and scripts come from a JSON configuration:
///
///     { "ports": { "customs": 8701, "maker": 8702, "proxy": 8703 },
///       "customs": { "automatic": true, "nextReceipt": 1, "nextOfficialNumber": 1,
///                    "processing": [ { "state": "CHUA_XU_LY" }, { "state": "BO_SUNG", "text": "..." } ],
///                    "errors": { "HUY_TKN": { "text": "...", "level": "1" } } },
///       "customsDirect": { "replies": [ <reply>... ], "standing": <reply> },
///       "customsQueue": { "noAnswerYet": 1,
///                         "businessReplies": [ <text>... ], "businessRepliesFor": { "<reference>": <text> },
///                         "replies": { "send": [ <reply>... ], "Request": [ <reply>... ] } },
///       "maker": { "latestDate": "06/04/2013", "supportAnswer": "...",
///                  "catalogues": { "SNUOC": <text> }, "downloads": { "/orim/ORIMXUpdate.EXE": <text> } },
///       "proxy": { "user": "...", "password": "..." } }
///
/// A <text> is a string or { "file": "path" } (relative to the configuration's folder). A
/// <reply> is a <text> (the operation's result), { "fault": "text", "code": "soap:Server" },
/// { "status": 500, "text"|"file": ... }, { "noAnswer": true } or { "close": true }, any of
/// them with "delayMs". "customs" sets the business both customs services answer with when
/// nothing is scripted ("automatic"; one ledger for both): "processing" is the script of
/// processing states every declaration's status requests go through (the last one stands).
class ServiceDoublesSetup : public QObject
{
    Q_OBJECT

public:
    struct Ports
    {
        quint16 customs = 8701;
        quint16 maker = 8702;
        quint16 proxy = 8703;
    };

    explicit ServiceDoublesSetup(QObject *parent = nullptr);

    /// Applies a configuration; raises Error saying what is wrong with it.
    void configure(const QJsonObject &config, const QDir &baseFolder);
    void configureFromFile(const QString &path);
    /// What customs does when nothing is scripted: its business in both models, and in the
    /// queue the first reply request of each reference finds no answer yet.
    void answerAsCustoms();
    /// What the maker does when nothing is scripted: both update paths offer an edition a day
    /// newer than the program's build, so the update windows have something to show.
    void answerAsTheMaker();
    /// Writes the machine settings that point PARV_SX of that data folder at these doubles: the
    /// maker's host (MakerHost) and the key the packages are signed with (MakerPublicKey).
    /// Call after start(). Raises Error when they cannot be written.
    void writeProgramSettings(const QString &folder) const;

    Ports &ports() { return m_ports; }
    /// Listens on the ports (0: any free port). Raises Error when a port is taken.
    void start();
    /// Writes the service descriptions the program keeps beside itself ("VAN.WSDL" for the
    /// direct service, "KDT.WSDL" for the queue), pointing at the customs host.
    void writeDescriptions(const QString &folder) const;

    ServiceDouble &customsHost() { return m_customsHost; }
    CustomsDirectDouble &direct() { return m_direct; }
    CustomsQueueDouble &queue() { return m_queue; }
    MakerServicesDouble &maker() { return m_maker; }
    ProxyDouble &proxy() { return m_proxy; }

    /// One line that says what came and what went back.
    static QString describe(const QString &double_, const ReceivedRequest &request,
                            const ScriptedReply &reply);

signals:
    /// Every request any double received, as describe() tells it, and its body.
    void received(const QString &line, const QByteArray &body);

private:
    QString readText(const QJsonValue &value, const QString &where) const;
    ScriptedReply readReply(const QJsonValue &value, const QString &where, SoapServiceDouble &service,
                            const QString &operation) const;

    Ports m_ports;
    QDir m_base;
    ServiceDouble m_customsHost;
    CustomsDirectDouble m_direct;
    CustomsQueueDouble m_queue;
    MakerServicesDouble m_maker;
    ProxyDouble m_proxy;
};
