#pragma once

#include "AutoFillDialog.h"
#include "platform/data/Recordset.h"

/// The automatic filling of BK01: from the batch's saved BK02 it proposes the import declarations
/// that brought in what the exports took out, never settled and with stock left, and on
/// acceptance hands both to the open BK01 window (AutoFillLinks taker 1).
class clsBK01_Autoform : public AutoFillController
{
public:
    clsBK01_Autoform();

    RecordsetPtr oRsDSTKXuat;    ///< the export declarations of the batch's saved BK02
    RecordsetPtr oRsDSTKNhap;    ///< proposed import declarations never settled
    RecordsetPtr oRsDSTKNhapTon; ///< proposed import declarations with stock left
    qint32 DLanThanhLyID = 0;    ///< the batch key; the open BK01 window's key is used when there is one

    /// Takes the never-settled proposal (rows missing from it removed), then the one with stock
    /// (nothing removed), marks BK01 changed and closes.
    void cmdYes_Click() override;
    /// Every activation: reads the batch's exports and both proposals again and shows the counts;
    /// without a saved export it says so and closes. A failed read is reported and closes.
    void InitForm() override;
};
