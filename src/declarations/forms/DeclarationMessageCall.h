#pragma once

#include "exchange/ExchangeModel.h"

#include <QString>

/// The message builders as the declaration windows call them (their own direction type has the
/// builders' direction name): registration 0, cancellation 1, status query 2.
QString buildDeclarationMessageText(int kind, bool exportSide, ExchangeModel model, qint32 key);
