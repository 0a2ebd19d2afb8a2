#pragma once

#include "platform/data/Recordset.h"

#include <QDate>

/// The automatic proposals of schedules BK01 and BK02, each one query over the working connection
/// for the current enterprise (and customs office where the rows have one). A failed query is
/// reported by OpenRs and gives nullptr.
///
/// A declaration whose settlement letter THANH_LY is null or empty counts as never settled; an
/// export without XUAT_NPL_SP counts as carrying raw materials.
namespace ScheduleProposals {

/// The export declarations of the batch's saved BK02 (_DTOKHAIMDID, XUAT_NPL_SP, NGAY_DK), by
/// registration date, those without one first.
RecordsetPtr batchExports(qint32 batchKey);

/// The latest registration date among the exports (the last row of batchExports); null when the
/// list is empty or its last row has no date.
QDate cutOffDate(const RecordsetPtr &exports);

/// MA_NPL of every raw material the batch's exports took out: the goods codes of its raw-material
/// exports and, through the norms of the current enterprise and office, the raw materials of the
/// products of its product exports; each code once.
RecordsetPtr batchMaterials(qint32 batchKey);

/// Import declarations of the current enterprise and office with an actual import date,
/// registered on or before the cut-off day (any hour of it), with a goods line of a raw material
/// of batchMaterials: those settled before with stock left (letter "L") ...
RecordsetPtr importsWithStock(qint32 batchKey, const QDate &cutOff);
/// ... and those never settled (neither "L" nor "H").
RecordsetPtr importsNeverSettled(qint32 batchKey, const QDate &cutOff);

/// BK02's proposal: the export declarations of the current enterprise (any office) with an actual
/// export date, never settled, by registration date (those without one first).
RecordsetPtr exportProposal();

} // namespace ScheduleProposals
