#pragma once

#include "platform/reports/Report.h"

#include <QtGlobal>

/// The receipt slip of a declaration customs has received electronically ("PhiÕu tiÕp nhËn tê
/// khai"): its receipt number and date, dossier number, the current enterprise and office, shown
/// in the report window. The declaration windows' receipt-print command ("InPTN") calls it.
namespace ReceiptSlip {

/// Shows the slip of the declaration of that row key, or says the declaration does not exist.
/// Answers whether the report window was given the slip.
bool InPTNTK(qint32 key);
/// The slip's layout with its saved data discarded: the one in "Reports" beside the program, else
/// the built-in one. The catalogue lists' receipts fill it too, without a dossier number.
ReportPtr openLayout();
/// The declaration windows' receipt-slip buttons lead here (the declarations' install()).
void installLinks();

} // namespace ReceiptSlip
