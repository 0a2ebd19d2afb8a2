#pragma once

#include "platform/data/Recordset.h"

#include <QString>

class Connection;

/// Storage of one adjustment set of a declaration through the adjustment procedures, all in one
/// transaction: the header, the goods lines (a line added in the editor takes a new sub-code
/// from the declaration's counter), then the removed lines. Any failure undoes all of it, the
/// counter included, and the editor's lists are left as they were; only a stored set writes back
/// into them what the store gave its lines (sub-code, "HD", keys, set number, unit price in VND).
namespace AdjustmentStore {

enum class Mode { New, Update };

/// The editor's set as the store reads it.
struct Set
{
    qint32 key = 0; // _DToKhaiMDID, for new sub-codes
    QString SoTK;
    QString MaLH;
    QString MaHQ;
    QString NamDK;
    /// Update: the set stored into. New: receives the new set's number.
    qint32 lanDC = 0;
    QString soCT;   // document number, stored as text
    QString ngayHL; // effective date as the box shows it, dd/mm/yyyy
    QString snahan; // grace days as typed
    /// The goods lines (all columns of DHANGMDDC) and the removed ones (SOTK, MA_LH, MA_HQ,
    /// NAMDK, MA_PHU, LAN_DC).
    RecordsetPtr lines;
    RecordsetPtr deleted;
};

/// What a store came to.
struct Outcome
{
    bool stored = false;
    /// The text a line procedure refused a line with (@ERRORSTRING); the store was undone.
    QString refusal;
};

/// Stores the set. Raises Error after undoing everything when a step fails.
Outcome store(Connection &connection, Mode mode, Set &set);

/// Removes set `lanDC` of the declaration with its lines, in one transaction; raises Error.
void remove(Connection &connection, const Set &set);

} // namespace AdjustmentStore
