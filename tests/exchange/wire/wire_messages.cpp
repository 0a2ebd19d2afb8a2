// The declaration messages for tst_wire.cpp, built in a file of their own: the builders' header
// and the transport's both declare ExchangeModel, so no one file can include the two.

#include "exchange/DeclarationMessage.h"

static_assert(int(DeclarationMessageKind::Registration) == 0 && int(DeclarationMessageKind::Cancellation) == 1
              && int(DeclarationMessageKind::StatusQuery) == 2);

QString buildWireMessage(int kind, bool exportDeclaration, bool direct, qint32 declarationId)
{
    return BuildDeclarationMessage(DeclarationMessageKind(kind),
                                   exportDeclaration ? DeclarationDirection::Export
                                                     : DeclarationDirection::Import,
                                   direct ? ExchangeModel::Direct : ExchangeModel::Queue, declarationId);
}
