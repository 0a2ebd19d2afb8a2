#pragma once

#include <QString>
#include <QVariant>

/// What the check of one declaration file gives for its row of the XML import list.
struct ImportFileRow
{
    QVariant soTK;   // SOTK of the header; invalid for "NULL"
    QVariant namDK;  // NAMDK
    QString maLH;    // MA_LH
    QString maHQ;    // MA_HQ
    QVariant ngayDK; // NGAY_DK as a date; invalid for "NULL" or a text that is no date
    /// "OK", or the check messages (TCVN3), each ending with CR LF.
    QString trangThai;
    /// Ticked for the next import run: every check passed.
    bool ticked = false;
};

/// The check of a declaration file before it is imported: from an accepted product, not yet in
/// the database, its goods codes in the current enterprise's catalogues.
namespace ImportFileCheck {

/// Raised when a look-up failed; OpenRs has reported it already.
struct LookupFailed
{
};

/// False when the file does not load as XML (no row then). Raises Error when an element the
/// check reads is missing, LookupFailed when a look-up failed.
bool check(const QString &path, ImportFileRow *row);

/// The catalogue kind ("N" raw materials, "X" products) the goods codes of a declaration of that
/// type are looked up in; empty when they are not looked up.
QString catalogueOf(const QString &typeCode);

} // namespace ImportFileCheck
