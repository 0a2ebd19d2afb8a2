#pragma once

#include <QString>

/// Name lookups by code, the working customs office, and the clean-up of norm headers left
/// without norm lines. Failures are reported through ReportError.

/// Ten_DV of the enterprise with the trimmed code; for an unknown code the sentence
/// "§¬n vÞ cã m·:<code> kh«ng cã trong danh môc"; the empty text for the empty code or a failure.
QString GetTenDNByMa(const QString &maDV);
/// Ten_VT of the declaration type with the trimmed code; the empty text when none.
QString GetTenVTLHByMa(const QString &maLH);

/// The working customs office becomes the office of a declaration (unchanged when the row is
/// missing or has no office, after an error report).
void GetHQCurr(qint32 toKhaiMDID);
/// The same for a settlement batch.
void GetHQCurrTL(qint32 lanThanhLyID);
/// The working customs office becomes the current customs office.
void GetHQCurrThietLap();

/// Asks, then deletes the current enterprise's and office's norm headers that have no norm line
/// left. Answers whether the clean-up ran and succeeded.
bool XuLyDuLieuDM();
/// The clean-up without question or closing message. Answers whether it succeeded.
bool XuLyDuLieuDM_A();
