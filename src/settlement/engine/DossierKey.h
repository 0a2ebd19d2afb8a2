#pragma once

#include <QString>

/// One settlement dossier as a whole: its row, its enterprise and customs office, and its number.
/// The dossier window makes it from the dossier it shows and hands it to the runs and the report
/// writers, so nothing below rebuilds the enterprise or the office from the program's state.
struct DossierKey
{
    /// _DLanThanhLyID; 0 where only the number is known (a report window opened by number).
    qint32 id = 0;
    /// MA_DV and MA_HQ, trimmed.
    QString enterprise{};
    QString office{};
    /// LAN_TL.
    qint32 number = 0;
    /// The enterprise's name and address and the office's name as the log-on held them when the
    /// dossier was made: stored text, untrimmed, which each writer converts as its form needs.
    QString enterpriseName{};
    QString enterpriseAddress{};
    QString officeName{};
};
