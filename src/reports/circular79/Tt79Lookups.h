#pragma once

#include "platform/data/Recordset.h"

#include <QString>

/// The small look-ups of the circular-79 reports: the opening quantity of a raw material on an
/// import declaration in a batch of the first engine (forms 19 and 19A), the price line of a
/// goods line before any tax adjustment, and an import declaration's header and registration
/// date. A failure is reported with the look-up's location and gives the empty text or no rows,
/// and the report asking goes on.
namespace ThanhLyBCTT79 {

/// NHAP of the raw material on the import declaration in the batch's use results of the
/// current enterprise, as text: "0" for a Null, the empty text when the batch has no such row.
QString GetLuongTonDauKyBCTT79_19(const QString &LAN_TL, const QString &MA_NPL, qint32 SOTKN,
                                  const QString &MA_LHN, const QString &MA_HQ, qint32 NAMDKN);
/// The same from the batch's re-export results, the office matched with MA_HQN.
QString GetLuongTonDauKyBCTT79_19_TX(const QString &LAN_TL, const QString &MA_NPL, qint32 SOTKN,
                                     const QString &MA_LHN, const QString &MA_HQ, qint32 NAMDKN);

/// DGIA_KB, DGIA_TT and TS_XNK of the goods line as the declaration's own processing taxed it
/// (adjustment set 0); no rows when there is none, nullptr when the query failed (reported).
RecordsetPtr GetDG_THUE2(const QString &MA_NPL, qint32 SOTK, const QString &MA_LH, const QString &MA_HQ,
                         qint32 NAMDK, const QString &MA_PHU);
/// The declaration header of the current enterprise with that number, type, year and office;
/// nullptr when the query failed (reported).
RecordsetPtr GetTokhaiByKEY(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ);
/// The declaration's registration date as "dd/mm/yyyy"; the empty text when it is not found or
/// has no date.
QString GetNgayDangKyTK(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ);

} // namespace ThanhLyBCTT79
