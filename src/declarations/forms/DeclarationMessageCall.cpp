#include "DeclarationMessageCall.h"

#include "exchange/DeclarationMessage.h"

QString buildDeclarationMessageText(DeclarationMessageKind kind, bool exportSide, ExchangeModel model,
                                    qint32 key)
{
    return BuildDeclarationMessage(
        kind, exportSide ? DeclarationDirection::Export : DeclarationDirection::Import, model, key);
}
