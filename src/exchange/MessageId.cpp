#include "MessageId.h"

#include "common/ErrorReport.h"
#include "platform/core/Error.h"

namespace {

std::function<QUuid()> &uuidSource()
{
    static std::function<QUuid()> source;
    return source;
}

// RPC_S_UUID_NO_ADDRESS, the number the system gave when it could not make one
constexpr long UuidNoAddress = 1739;

} // namespace

void MessageId::setSource(std::function<QUuid()> source)
{
    uuidSource() = std::move(source);
}

QString TaoGUID()
{
    const QUuid uuid = uuidSource() ? uuidSource()() : QUuid::createUuid();
    if (uuid.isNull()) {
        throw Error(UuidNoAddress, QStringLiteral("GUID"),
                    QStringLiteral("Kh\u00abng t\u00b9o \u00ae\u00ad\u00eec m\u00b7 \u00ae\u00denh danh cho th\u00abng \u00aei\u00d6p"));
    }
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

QString GetMessageID()
{
    try {
        return TaoGUID();
    } catch (...) {
        ReportCurrentError(QStringLiteral("Class:VAN_Message\\Sub:GetMessageID()\\"));
        return {};
    }
}
