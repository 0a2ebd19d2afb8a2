#pragma once

#include "BusinessFrame.h"
#include "DeclarationMessageKind.h"

#include <QString>

/// The business messages of one declaration: its registration (the whole declaration with its
/// goods lines, document counts and attached files), its cancellation and its status query, for
/// import and export declarations and for both exchange models.
///
/// A builder reads the declaration of the current enterprise by its row key, writes nothing and
/// answers the whole message text. When the message cannot be built (no such declaration of the
/// current enterprise, a required value missing, a query that fails, a text that would not be
/// well-formed XML) the error goes to the common error reporter under the builder's location
/// text and the answer is empty: a half message never leaves the builder.
///
/// The declaration controllers' members (Create_SXXK_TKN_DK, KDT_Create_SXXK_TKX_XNKB ...) and
/// the batch sender call these with their key_ToKhaiID.

enum class DeclarationDirection { Import, Export };

/// The message, or the empty text after a reported error. queryText, when given, receives the
/// text of the last query the builder opened (the controllers keep it as their SQL text).
QString BuildDeclarationMessage(DeclarationMessageKind kind, DeclarationDirection direction,
                                ExchangeModel model, qint32 declarationId, QString *queryText = nullptr);

/// The kind of the frame for that message.
BusinessKind declarationBusinessKind(DeclarationMessageKind kind, DeclarationDirection direction);

/// The controller member that builds it, e.g. "KDT_Create_SXXK_TKN_DK".
QString declarationBuilderName(DeclarationMessageKind kind, DeclarationDirection direction,
                               ExchangeModel model);
/// Its error location text, e.g. "Class:clsKhaiBaoTKNForm\Function:KDT_Create_SXXK_TKN_DK()\".
QString declarationBuilderLocation(DeclarationMessageKind kind, DeclarationDirection direction,
                                   ExchangeModel model);
