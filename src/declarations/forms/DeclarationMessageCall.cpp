#include "DeclarationMessageCall.h"

#include "exchange/DeclarationMessage.h"

QString buildDeclarationMessageText(int kind, bool exportSide, ExchangeModel model, qint32 key)
{
    return BuildDeclarationMessage(DeclarationMessageKind(kind),
                                   exportSide ? DeclarationDirection::Export : DeclarationDirection::Import, model,
                                   key);
}
