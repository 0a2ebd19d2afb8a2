#pragma once

#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QString>

/// Decision-929 form 04B on the second engine's results, and its bonded-stock variant: each raw
/// material of each import declaration of the batch (ENPLNHAP_TL grouped per material and
/// declaration) with what it brought in, what schedules BK05, BK04 and BK07 took, what the batch
/// used for exports and what is left. The two sheets differ only by their columns, first row and
/// template.
namespace ThanhLyE_BC_MR {

enum class Form04B {
    Customs,     // "BCQD929_04.xls", A to K from row 10
    BondedStock, // "BCQD929_04_KBT.xls", A to I from row 9
};

/// What a column of a data row shows.
enum class Form04BValue {
    Number,      // running number
    NameAndCode, // name "/" code
    Declaration, // SOTK
    Registered,  // NGAY_DK
    Imported,    // NGAY_THN_THX
    Code,        // MA_NPL
    Name,        // the catalogue's Unicode name
    Opening,     // TON_DAU, 0 below zero
    Unit,        // the unit's name
    Used,        // TON_DAU - LUONG_TX - LUONG_HUY - LUONG_NT - TON
    ReExported,  // LUONG_TX
    Left,        // TON, 0 below zero
};

struct Form04BColumn
{
    const char *column;
    Form04BValue value;
};

/// The columns of a data row of each sheet.
const QList<Form04BColumn> &form04BColumns(Form04B which);

/// One row per raw material, import declaration and dates of the batch's lines in ENPLNHAP_TL
/// of the dossier's enterprise and office: the group's keys, its TON_DAU and TON sums and the
/// summed LUONG_TX, LUONG_HUY and LUONG_NT of its schedule rows (0 without any), by MA_NPL,
/// NGAY_DK, SOTK. Each row also carries the material's catalogue name TEN_NPL1 and unit TEN_DVT
/// (empty when the catalogue does not hold it). Throws on a failure.
ReportSheet::SourceRows form04BRows(const DossierKey &dossier);

/// The data rows of the sheet from its first row, a group without TON_DAU left out and the next
/// taking its number. A missing TON leaves the left columns empty and counts 0 in the quantity
/// used.
ReportSheet::Plan planForm04B(const ReportSheet::SourceRows &rows, Form04B which);

SettlementReport::Form form04B(Form04B which);

/// Form 04B of the batch; Empty with the notice when the batch has no raw-material line.
SettlementReport::Outcome InBC929_04B_V2(const DossierKey &dossier);
/// The bonded-stock variant, the same way.
SettlementReport::Outcome InBC929_04B_KBT_V2(const DossierKey &dossier);

} // namespace ThanhLyE_BC_MR
