#include "TestRegistry.h"
#include "common/update/GetPCIDPro.h"

#include <QFile>
#include <QTest>

class MachineIdTest : public QObject
{
    Q_OBJECT

private slots:
    void partsJoinTrimmed_data()
    {
        QTest::addColumn<QString>("processor");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("pcName");
        QTest::addColumn<QString>("id");
        QTest::newRow("both") << "BFEBFBFF000306A9"
                              << "VMW-42"
                              << "PC1"
                              << "BFEBFBFF000306A9VMW-42";
        QTest::newRow("blanks around go, inside stay") << "  BFEB FBFF  "
                                                       << "\tVMW 42 "
                                                       << "PC1"
                                                       << "BFEB FBFFVMW 42";
        QTest::newRow("serial empty") << "BFEBFBFF"
                                      << ""
                                      << "PC1"
                                      << "BFEBFBFF";
        QTest::newRow("serial only blanks") << "BFEBFBFF"
                                            << "   "
                                            << "PC1"
                                            << "BFEBFBFF";
        QTest::newRow("processor empty") << ""
                                         << "VMW-42"
                                         << "PC1"
                                         << "VMW-42";
        QTest::newRow("both empty: computer name") << ""
                                                   << ""
                                                   << "PC1"
                                                   << "PC1";
        QTest::newRow("both blanks: computer name") << "  "
                                                    << " "
                                                    << "PC1"
                                                    << "PC1";
        QTest::newRow("nothing at all") << ""
                                        << ""
                                        << ""
                                        << "";
    }
    void partsJoinTrimmed()
    {
        QFETCH(QString, processor);
        QFETCH(QString, serial);
        QFETCH(QString, pcName);
        QFETCH(QString, id);
        QCOMPARE(GetPCIDPro::composeMachineID(processor, serial, pcName), id);
    }

    void computerNameFromTheEnvironment()
    {
        const QByteArray before = qgetenv("COMPUTERNAME");
        qputenv("COMPUTERNAME", "KHO-01");
        QCOMPARE(GetPCIDPro::GetPCName(), QStringLiteral("KHO-01"));
        qunsetenv("COMPUTERNAME");
        // Unset, the host name stands in, as the platform reports it.
        QVERIFY(!GetPCIDPro::GetPCName().contains(QLatin1String("KHO-01")));
        if (!before.isNull()) {
            qputenv("COMPUTERNAME", before);
        }
    }

    void propertiesAreReadableIdentifiers()
    {
        QFile machineId(QStringLiteral("/etc/machine-id"));
        if (machineId.open(QIODevice::ReadOnly)) {
            const QString expected = QString::fromLatin1(machineId.readLine()).trimmed();
            QCOMPARE(
                GetPCIDPro::GetWMIProperty(QStringLiteral("Win32_Processor"), QStringLiteral("ProcessorID")),
                expected);
            QVERIFY(GetPCIDPro::GetMachineID().startsWith(expected));
        }
        QCOMPARE(GetPCIDPro::GetWMIProperty(QStringLiteral("Win32_Fan"), QStringLiteral("Speed")), QString());
        QCOMPARE(GetPCIDPro::GetWMIProperty(QStringLiteral("Win32_BIOS"), QStringLiteral("Version")),
                 QString());
        QVERIFY(!GetPCIDPro::GetMachineID().isEmpty() || GetPCIDPro::GetPCName().isEmpty());
    }
};

PARV_TEST(MachineIdTest)
#include "tst_machineid.moc"
