#include "GetPCIDPro.h"

#include <QFile>
#include <QStringList>
#include <QSysInfo>

namespace GetPCIDPro {

namespace {

struct PropertySource
{
    const char *className;
    const char *propertyName;
    // Tried in order; the first readable file that is not empty counts.
    QStringList files;
};

const QList<PropertySource> &sources()
{
    static const QList<PropertySource> table = {
        {"Win32_Processor",
         "ProcessorID",
         {QStringLiteral("/etc/machine-id"), QStringLiteral("/var/lib/dbus/machine-id")}},
        {"Win32_BIOS",
         "SerialNumber",
         {QStringLiteral("/sys/class/dmi/id/product_serial"),
          QStringLiteral("/sys/class/dmi/id/board_serial")}},
    };
    return table;
}

QString firstLineOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Identifiers are short; a device file that never ends must not hold the program.
    return QString::fromLatin1(file.readLine(4096)).trimmed();
}

} // namespace

QString composeMachineID(const QString &processorId, const QString &serialNumber, const QString &pcName)
{
    const QString joined = processorId.trimmed() + serialNumber.trimmed();
    return joined.trimmed().isEmpty() ? pcName : joined;
}

QString GetWMIProperty(const QString &className, const QString &propertyName)
{
    for (const PropertySource &source : sources()) {
        if (className.compare(QLatin1String(source.className), Qt::CaseInsensitive) != 0
            || propertyName.compare(QLatin1String(source.propertyName), Qt::CaseInsensitive) != 0) {
            continue;
        }
        for (const QString &file : source.files) {
            const QString value = firstLineOf(file);
            if (!value.isEmpty()) {
                return value;
            }
        }
        return {};
    }
    return {};
}

QString GetPCName()
{
    const QString name = qEnvironmentVariable("COMPUTERNAME");
    if (!name.isEmpty()) {
        return name;
    }
    return QSysInfo::machineHostName();
}

QString GetMachineID()
{
    return composeMachineID(GetWMIProperty(QStringLiteral("Win32_Processor"), QStringLiteral("ProcessorID")),
                            GetWMIProperty(QStringLiteral("Win32_BIOS"), QStringLiteral("SerialNumber")),
                            GetPCName());
}

} // namespace GetPCIDPro
