#pragma once

/// The import declaration window's links to the manual receipt and registration dialogs.
namespace ManualDialogLinks {

/// Registers "frmXulyKhaiDienTu" and "frmXuLyDangKy" with the import declaration window's links.
/// Runs at start; calling it again only registers them anew.
void registerImportLinks();

} // namespace ManualDialogLinks
