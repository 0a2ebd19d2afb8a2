#pragma once

#include <QString>

/// The settlement engine the current enterprise works with, and the stock lookups that follow it.
namespace mdThanhLyVersion {

/// The engine version recorded for the current enterprise (SYSPARA "THANH_LY_VER" by
/// LICENSECODE): 2 is the second engine, anything else (0 when nothing is recorded) the first.
/// A failed read is reported and answers 0, so callers fall back to the first engine.
short GetVersionThanhLy();

/// Settlement stock left of one raw material for the current enterprise and office: the second
/// engine's running stock (ENPLNHAP) under version 2, else the first engine's (DNPLNHAP). 0 when
/// there is none or the read failed (reported); a negative sum stays negative.
double GetTonThanhLy(const QString &maNPL);

/// Stock of one raw material left on one import declaration (by its row key) of the current
/// enterprise and office; the stock lines are matched to the declaration by its customs key.
/// 0 when there is none or the read failed (reported).
double GetTonThanhLyTK(qint32 declarationKey, const QString &maNPL);

/// End date, else start date, of the last batch of the current enterprise and office whose
/// TRANG_THAI is above 0, as "dd/MM/yyyy"; empty when there is none, when that batch has neither
/// date, or when the read failed (reported).
QString GetNgayKTLanTLMax();

} // namespace mdThanhLyVersion

using mdThanhLyVersion::GetNgayKTLanTLMax;
using mdThanhLyVersion::GetTonThanhLy;
using mdThanhLyVersion::GetTonThanhLyTK;
using mdThanhLyVersion::GetVersionThanhLy;
