#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormController.h"

/// The automatic filling of BK02: it proposes every export declaration of the current enterprise
/// and office that was exported and never settled, and on acceptance hands the proposal to the
/// open BK02 window (AutoFillLinks taker 2).
class clsBK02_Autoform : public FormController
{
public:
    clsBK02_Autoform();

    qint32 Key_LAN_TL = 0;    ///< the batch number, shown
    RecordsetPtr oRsDSTKXuat; ///< the proposed export declarations

    /// Every activation: reads the proposal again and shows its size and the span of its
    /// registration dates. A failed read is reported and closes.
    void InitForm();
    void LoadForm();
    /// Closes the dialog; nothing else.
    void cmdNo_Click();
    /// Takes the proposal into BK02 (rows missing from it removed) and marks BK02 changed. An
    /// empty proposal would empty a BK02 that holds rows: that is asked first, and No leaves BK02
    /// as it was.
    void cmdYes_Click();

private:
    /// Whether the open BK02 window's list (else the batch's saved BK02) holds rows.
    bool scheduleHoldsRows() const;

    bool m_busy = false;
};
