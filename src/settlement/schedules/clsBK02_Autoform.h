#pragma once

#include "AutoFillDialog.h"
#include "platform/data/Recordset.h"

/// The automatic filling of BK02: it proposes every export declaration of the current enterprise
/// and office that was exported and never settled, and on acceptance hands the proposal to the
/// open BK02 window (AutoFillLinks taker 2).
class clsBK02_Autoform : public AutoFillController
{
public:
    clsBK02_Autoform();

    RecordsetPtr oRsDSTKXuat; ///< the proposed export declarations

    /// Every activation: reads the proposal again and shows its size and the span of its
    /// registration dates. A failed read is reported and closes.
    void InitForm() override;
    /// Takes the proposal into BK02 (rows missing from it removed) and marks BK02 changed. An
    /// empty proposal would empty a BK02 that holds rows: that is asked first, and No leaves BK02
    /// as it was.
    void cmdYes_Click() override;

private:
    /// Whether the open BK02 window's list (else the batch's saved BK02) holds rows.
    bool scheduleHoldsRows() const;
};
