#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormController.h"

/// The automatic filling of BK01: from the batch's saved BK02 it proposes the import declarations
/// that brought in what the exports took out, never settled and with stock left, and on
/// acceptance hands both to the open BK01 window (AutoFillLinks taker 1).
class clsBK01_Autoform : public FormController
{
public:
    clsBK01_Autoform();

    RecordsetPtr oRsDSTKXuat;    ///< the export declarations of the batch's saved BK02
    RecordsetPtr oRsDSTKNhap;    ///< proposed import declarations never settled
    RecordsetPtr oRsDSTKNhapTon; ///< proposed import declarations with stock left
    qint32 Key_LAN_TL = 0;       ///< the batch number, shown
    qint32 DLanThanhLyID = 0;    ///< the batch key; the open BK01 window's key is used when there is one

    /// Closes the dialog; nothing else.
    void cmdNo_Click();
    /// Takes the never-settled proposal (rows missing from it removed), then the one with stock
    /// (nothing removed), marks BK01 changed and closes.
    void cmdYes_Click();
    /// Every activation: reads the batch's exports and both proposals again and shows the counts;
    /// without a saved export it says so and closes. A failed read is reported and closes.
    void InitForm();
    void LoadForm();

private:
    bool m_busy = false;
};
