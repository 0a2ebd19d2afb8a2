#include "LocalTime.h"

#include <QtGlobal>
#include <ctime>

namespace LocalTime {

void keepSystemZone()
{
    if (qEnvironmentVariableIsSet("TZ")) {
        return;
    }
    // The C library's own default; Qt reads the zone's name from that file.
    qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    tzset();
}

} // namespace LocalTime
