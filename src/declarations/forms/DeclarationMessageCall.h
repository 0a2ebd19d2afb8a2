#pragma once

#include "exchange/DeclarationMessageKind.h"
#include "exchange/ExchangeModel.h"

#include <QString>

/// The message builders as the declaration windows call them, with the side they show (export
/// or import) in place of the builders' direction.
QString buildDeclarationMessageText(DeclarationMessageKind kind, bool exportSide, ExchangeModel model,
                                    qint32 key);
