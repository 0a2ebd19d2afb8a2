#pragma once

#include "settlement/engine/DossierKey.h"

#include <QString>

/// The product counterparts of the raw-material look-ups, for the report modules that print a
/// product's name and unit: an export product of the dossier's enterprise at its office.
/// Each call asks the database; a failure is reported with the look-up's location and gives the
/// empty text, and the report asking goes on.
namespace ThanhLyBCTT59 {

/// The product's name in Unicode (TEN_SP1); a product whose Unicode name is not filled yet gives
/// its stored name converted. Empty when there is no such product.
QString GetTenSPByMa(const DossierKey &dossier, const QString &MA_SP);
/// The name of the product's unit as stored (TCVN3); empty when the product or its unit is
/// unknown.
QString GetTenDVTSP(const DossierKey &dossier, const QString &MA_SP);

} // namespace ThanhLyBCTT59
