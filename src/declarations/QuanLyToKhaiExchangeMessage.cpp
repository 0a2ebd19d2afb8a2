#include "QuanLyToKhaiExchangeMessage.h"

#include "exchange/DeclarationMessage.h"

namespace QuanLyToKhaiExchangeMessage {

QString build(Kind kind, const QString &direction, bool directModel, qint32 key)
{
    if (direction != u"N" && direction != u"X") {
        return {};
    }
    return BuildDeclarationMessage(kind == Kind::Registration ? DeclarationMessageKind::Registration
                                                              : DeclarationMessageKind::StatusQuery,
                                   direction == u"N" ? DeclarationDirection::Import : DeclarationDirection::Export,
                                   directModel ? ExchangeModel::Direct : ExchangeModel::Queue, key);
}

} // namespace QuanLyToKhaiExchangeMessage
