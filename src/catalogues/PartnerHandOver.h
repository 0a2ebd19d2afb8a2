#pragma once

#include <QString>
#include <QVariant>
#include <functional>

/// A trading partner chosen in the partner catalogue, as the window that asked for it gets it.
/// Address, telephone and fax keep Null apart from the empty text: the texts built from them do.
struct PartnerChoice
{
    QString code;
    QString name;
    QVariant address;
    QVariant phone;
    QVariant fax;

    /// The partner box of a declaration: the name, then on new lines (CR LF) the address and
    /// "Tel:" with the telephone, " Fax:" with the fax on the telephone's line; each part only
    /// when it is not Null.
    QString declarationText() const;
    /// The one-line text of the declaration defaults: the name, one blank, the address (nothing
    /// after the blank when the address is Null).
    QString profileText() const;
};

/// Where a chosen partner goes. The windows that open the partner catalogue as a picker set its
/// choice key ("N" import declaration, "X" export declaration, "PN" / "PX" the two partner boxes
/// of the declaration defaults) and register, once, the receiver of that key; the catalogue
/// hands the chosen partner to the receiver of the key it was opened with. A key without a
/// receiver takes nothing.
namespace PartnerHandOver {

using Receiver = std::function<void(const PartnerChoice &)>;

/// The keys that make the catalogue a picker (its Select button is enabled only for them).
bool isChoiceKey(const QString &key);
/// Registers the receiver of a choice key; an empty receiver removes it. Other keys are ignored.
void setReceiver(const QString &key, Receiver receiver);
bool hasReceiver(const QString &key);
/// Hands the partner to the receiver of key; false when there is none.
bool hand(const QString &key, const PartnerChoice &choice);
/// Drops every receiver (tests).
void clearReceivers();

} // namespace PartnerHandOver
