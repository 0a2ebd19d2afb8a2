#pragma once

#include <QString>

/// The two facts of the letters window kept on the declaration row (SoHDXK, NgayDKNhapHang).

/// Fills the window's boxes from the row of the key (decimal text); a failure is reported and
/// leaves what was filled before it.
void LoadThongTinCV32(const QString &key);
/// Stores both boxes on the row of the key. False when the date box holds no valid date (the
/// clerk is told and the box gets the focus; nothing is written) or the store failed (reported).
bool AddThongTinCV32(const QString &key);
