#pragma once

/// Bodies of the procedures that store a declaration header: insert_DTOKHAIMD_2 and
/// update_DTOKHAIMD_2. Each parameter names its DTOKHAIMD column: the text between "@" and the
/// trailing position ("@MA_LH_2" is MA_LH). Values are fitted to their column's type; the
/// insert hands back the new key in @ID and keeps _DToKhaiMDIDTempt equal to it.
class Connection;

namespace DeclarationProcedures {
/// Gives the registered procedures their bodies (Procedures::registerAll calls it).
void registerBodies();
/// Brings every header's _DToKhaiMDIDTempt, the copy of its key the schedule lists read, up to
/// date: for headers stored other than through the insert (a workbook import). False when the
/// statement failed (the connection's last error says why).
bool refreshKeyCopies(Connection &connection);
} // namespace DeclarationProcedures
