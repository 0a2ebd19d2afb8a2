#pragma once

#include <QString>

class Connection;

/// The synthetic year's settlement in several dossiers, as an enterprise settles a year in parts.
namespace SampleDossiers {

/// Splits dossier 1 of a year written with its settlement into `count` dossiers 1..count of the
/// same enterprise and office, each still being entered: the exports of BK02 go by export date to
/// the dossier of their part of the year (equal numbers of exports), every dossier's BK01 lists the
/// year's imports, and BK03-BK09 stay with dossier 1. The later dossiers' BK01 and BK02 are declared
/// as dossier 1's. One transaction; false with the reason in `error`.
bool split(Connection &connection, int count, QString *error);

} // namespace SampleDossiers
