#pragma once

/// Bodies of the procedures that store a declaration header: insert_DTOKHAIMD_2 and
/// update_DTOKHAIMD_2. Each parameter names its DTOKHAIMD column: the text between "@" and the
/// trailing position ("@MA_LH_2" is MA_LH). Values are fitted to their column's type; the
/// insert hands back the new key in @ID and keeps _DToKhaiMDIDTempt equal to it.
namespace DeclarationProcedures {
/// Gives the registered procedures their bodies (Procedures::registerAll calls it).
void registerBodies();
} // namespace DeclarationProcedures
