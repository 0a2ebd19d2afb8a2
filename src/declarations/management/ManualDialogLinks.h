#pragma once

/// The declaration windows' links to the manual receipt and registration dialogs.
namespace ManualDialogLinks {

/// Registers "frmXulyKhaiDienTu" and "frmXuLyDangKy" with the import and export declaration
/// windows' links.
/// Runs at start; calling it again only registers them anew.
void registerImportLinks();

} // namespace ManualDialogLinks
