// service-doubles: the customs services, the maker's services and a proxy on this machine,
// answering from a script, so PARV_SX can be tried end to end without the outside world.

#include "ServiceDoublesSetup.h"
#include "platform/core/Error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {

void print(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

quint16 portOption(const QCommandLineParser &parser, const QString &name, quint16 current)
{
    if (!parser.isSet(name)) {
        return current;
    }
    bool ok = false;
    const uint port = parser.value(name).toUInt(&ok);
    if (!ok || port > 65535) {
        throw Error(-2147024809, QStringLiteral("service-doubles"),
                    QStringLiteral("--%1 takes a port number, not \"%2\".").arg(name, parser.value(name)));
    }
    return quint16(port);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("service-doubles"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Local stand-ins of the customs services (direct and queue model, one host), the maker's services "
        "(support, update, catalogues, downloads) and a proxy. Point the program's host settings at the "
        "printed addresses."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("config"),
         QStringLiteral("Ports and scripted replies (JSON, see ServiceDoublesSetup.h)."),
         QStringLiteral("file")},
        {QStringLiteral("customs-port"), QStringLiteral("Port of the customs services (default 8701)."),
         QStringLiteral("port")},
        {QStringLiteral("maker-port"), QStringLiteral("Port of the maker's services (default 8702)."),
         QStringLiteral("port")},
        {QStringLiteral("proxy-port"), QStringLiteral("Port of the proxy (default 8703)."),
         QStringLiteral("port")},
        {QStringLiteral("write-wsdl"),
         QStringLiteral("Write VAN.WSDL and KDT.WSDL for these services into the folder, then go on."),
         QStringLiteral("folder")},
        {QStringLiteral("program-folder"),
         QStringLiteral("Point PARV_SX of that data folder at the maker's services here: write its machine "
                        "settings MakerHost and MakerPublicKey, then go on."),
         QStringLiteral("folder")},
        {QStringLiteral("quiet"), QStringLiteral("Print one line per request, without its body.")},
    });
    parser.process(app);

    ServiceDoublesSetup setup;
    const bool quiet = parser.isSet(QStringLiteral("quiet"));
    QObject::connect(&setup, &ServiceDoublesSetup::received, &app,
                     [quiet](const QString &line, const QByteArray &body) {
                         print(line);
                         if (!quiet && !body.isEmpty()) {
                             print(QString::fromUtf8(body));
                         }
                     });
    try {
        if (parser.isSet(QStringLiteral("config"))) {
            setup.configureFromFile(parser.value(QStringLiteral("config")));
        } else {
            // Nothing scripted: customs and the maker answer as they would, so the whole flow can
            // be tried, an update offered included.
            setup.answerAsCustoms();
            setup.answerAsTheMaker();
        }
        setup.ports().customs = portOption(parser, QStringLiteral("customs-port"), setup.ports().customs);
        setup.ports().maker = portOption(parser, QStringLiteral("maker-port"), setup.ports().maker);
        setup.ports().proxy = portOption(parser, QStringLiteral("proxy-port"), setup.ports().proxy);
        setup.start();
        if (parser.isSet(QStringLiteral("write-wsdl"))) {
            const QString folder = parser.value(QStringLiteral("write-wsdl"));
            setup.writeDescriptions(folder);
            print(QStringLiteral("Service descriptions written to %1").arg(QDir(folder).absolutePath()));
        }
        if (parser.isSet(QStringLiteral("program-folder"))) {
            const QString folder = parser.value(QStringLiteral("program-folder"));
            setup.writeProgramSettings(folder);
            print(QStringLiteral("Settings MakerHost and MakerPublicKey written in %1")
                      .arg(QDir(folder).absolutePath()));
        }
    } catch (const Error &e) {
        std::fprintf(stderr, "service-doubles: %s\n", e.description().toLocal8Bit().constData());
        return 1;
    }
    print(QStringLiteral("customs services  http://%1  (host setting IPServer)")
              .arg(setup.customsHost().hostAndPort()));
    print(QStringLiteral("maker's services  http://%1  (machine setting MakerHost)")
              .arg(setup.maker().hostAndPort()));
    // The packages served are signed with a key of the doubles, not the maker's.
    print(
        QStringLiteral("                  packages signed with a test key: machine setting MakerPublicKey %1")
            .arg(QString::fromLatin1(MakerServicesDouble::testKey().publicKey.toBase64())));
    print(QStringLiteral("proxy             127.0.0.1:%1").arg(setup.proxy().port()));
    if (setup.direct().automaticReplies()) {
        print(QStringLiteral(
                  "Customs answers as an office would: registration -> receipt number, status -> as "
                  "scripted (default: registered with an official number), cancellation -> accepted; in "
                  "the queue the first %1 reply request(s) of each message find no answer yet.")
                  .arg(setup.queue().noAnswerYet()));
    }
    return QCoreApplication::exec();
}
