#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

/// The interface fonts backed up under the current user's "Software\NVQ\Env" by a tool outside
/// the program, put back once when the program ends.
///
/// This platform keeps no system-wide interface fonts for a program to write: the backup is read
/// and checked as the restore reads it (a broken backup is reported), and nothing else changes.

/// One backed-up font: face name bytes (at most 32), height, average width and weight.
struct BackupFont
{
    QByteArray faceName;
    qint32 height = 0;
    qint32 width = 0;
    qint32 weight = 0;
};

/// The five fonts in the order caption, small caption, menu, status, message; nullopt after
/// putting the reason into *error when a number is missing or wrong or a face name is broken.
/// The caption font's height is always -11.
std::optional<std::array<BackupFont, 5>> ReadBackupFonts(QString *error = nullptr);

/// Puts the backed-up fonts back; a broken backup is reported and changes nothing.
void RestoreBackupFont();

/// The six regional formats of the backup: date and time separators, short date and time
/// formats, decimal and thousands separators.
std::array<QString, 6> ReadBackupRegional();

/// Puts the backed-up regional formats back. This platform has no system default locale for a
/// program to write, so nothing changes beyond reading the backup.
void SetORIMEnviroiment();
