// Replies of web services (and calls the service doubles receive) as they come off the wire.

#include "platform/core/Error.h"
#include "platform/web/SoapEnvelope.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        (void)SoapEnvelope::parseResponse(body);
    } catch (const Error &) {
        // a fault or a message that is not SOAP: refused with a reason
    }
    try {
        (void)SoapEnvelope::parseRequest(body);
    } catch (const Error &) {
    }
    return 0;
}
