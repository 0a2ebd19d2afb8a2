#pragma once

#include "ExchangeModel.h"

#include <QList>
#include <QString>

/// The frame every business message to customs shares: the XML declaration where the kind has
/// one, the Root start tag, the SXXK tag with the version and the request code, the sender and
/// receiver block, then the kind's payload, then "</SXXK></Root>". Attributes are quoted with
/// apostrophes, so every value in them is escaped first (encoded values carry the apostrophe
/// placeholder, stored ones "&apos;").

/// How the message travels: straight to the service, or through the queue.

/// Every kind of business message.
enum class BusinessKind {
    ImportRegistration,
    ImportCancellation,
    ImportStatusQuery,
    ExportRegistration,
    ExportCancellation,
    ExportStatusQuery,
    MaterialListRegistration,
    MaterialListCancellation,
    MaterialListStatusQuery,
    ProductListRegistration,
    ProductListCancellation,
    ProductListStatusQuery,
    NormListRegistration,
    NormListCancellation,
    NormListStatusQuery,
    /// The batch sender's status query of a catalogue list; the request code names the list.
    BatchListStatusQuery,
    Schedule01Registration,
    Schedule02Registration,
    Schedule03Registration,
    Schedule04Registration,
    Schedule05Registration,
    Schedule06Registration,
    Schedule07Registration,
    Schedule08Registration,
    Schedule09Registration,
    Schedule01Cancellation,
    Schedule02Cancellation,
    Schedule03Cancellation,
    Schedule04Cancellation,
    Schedule05Cancellation,
    Schedule06Cancellation,
    Schedule07Cancellation,
    Schedule08Cancellation,
    Schedule09Cancellation,
    DossierRegistration,
    DossierCancellation,
    /// The password change of the direct model; the queue model sends it in a root of its own.
    PasswordChange,
};

/// How the kind opens its Root in the queue model.
enum class QueueRoot {
    Schema,    // the four schema attributes, as every direct-model text
    Short,     // "<Root type='SXXK'>"
    NotFramed, // the queue sends this kind in a root of its own
};

/// One row of the kind table.
struct BusinessKindInfo
{
    BusinessKind kind;
    /// YEU_CAU; empty for the batch status query, whose code is "LAY_TT_" and the list kind.
    QString request;
    /// The schema name in xsi:noNamespaceSchemaLocation.
    QString schema;
    /// Whether the direct-model text begins with the XML declaration (the queue text never does).
    bool declarationInDirect;
    QueueRoot queueRoot;
};

/// The whole table, in the order of the enumeration.
const QList<BusinessKindInfo> &businessKinds();
const BusinessKindInfo &businessKindInfo(BusinessKind kind);

/// How the enterprise and office names of the sender and receiver block are written: through
/// EncodeXMLText (trimmed, escaped, converted to Unicode), or as stored (the settlement
/// schedules and dossiers: untrimmed, unconverted, only "&", "<" and the apostrophe escaped).
enum class FrameNames { Encoded, AsStored };

/// The sender and the receiving office. Codes are written as held (only escaped).
struct FrameParties
{
    QString enterpriseCode;
    QString enterpriseName;
    QString officeCode;
    QString officeName;
};

/// The current declaring enterprise and the current customs office of the log-on state.
FrameParties currentFrameParties();

/// The opening of the frame for the kind and model, for the current parties: the XML declaration
/// where the kind has one, the Root and SXXK start tags and the sender and receiver block.
/// listKind is the list kind of the batch status query ("NPL", "SP" or "DM") and ignored by
/// every other kind.
/// Raises Error for a kind the model does not send in this frame or an unknown list kind.
QString BusinessFrameStart(BusinessKind kind, ExchangeModel model, FrameNames names = FrameNames::Encoded,
                           const QString &listKind = {});
/// The same for given parties.
QString BusinessFrameStart(BusinessKind kind, ExchangeModel model, const FrameParties &parties,
                           FrameNames names = FrameNames::Encoded, const QString &listKind = {});
/// The close of the frame: "</SXXK></Root>".
QString BusinessFrameEnd();

/// The XML declaration some direct-model texts begin with.
QString xmlDeclarationText();

/// Empty when the text is well-formed XML, else why not (with line and column). A message that
/// is not well-formed is never handed to the transport.
QString wellFormednessError(const QString &text);
