#pragma once

#include <QString>

class frmThietLapThongSoNganDinh;
class frmThietLapThongSoNganDinhX;

/// The second set of declaration defaults: the choices of the two default-parameter windows,
/// kept as per-user settings of section "NgamDinh". The drop-downs list the catalogues of the
/// second schema (tables S_...); where those tables are missing, the lists stay empty and the code
/// boxes still load and save.
namespace ThongSoNgamDinhPro {

void LoadThongSoNgamDinh(frmThietLapThongSoNganDinh *form);
/// Writes every value in order, then says "§· ThiÕt lËp xong". False (after a report, with no
/// such text) when the settings store refused a value.
bool SaveThongSoNgamDinh(frmThietLapThongSoNganDinh *form);
void LoadThongSoNgamDinhX(frmThietLapThongSoNganDinhX *form);
bool SaveThongSoNgamDinhX(frmThietLapThongSoNganDinhX *form);

/// MaDVHQ of the S_DonViHQ row of that identifier; the empty text when there is none or the table
/// cannot be read (reported).
QString GetMaDVHQByID(qint32 id);

} // namespace ThongSoNgamDinhPro
