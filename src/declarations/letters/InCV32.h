#pragma once

#include <QString>

/// The two facts of the letters window stored on the declaration row.
void LoadThongTinCV32(const QString &key);
bool AddThongTinCV32(const QString &key);
