#pragma once

#include "common/DeclarationColumnWindow.h"

#include <QString>
#include <QVariant>

/// Controller of frmUpdateTyGiaUSD: the declarations of one direction of the current enterprise
/// and office, with or without a USD rate, optionally only those in BK01 of one batch. Each load
/// first gives dollar declarations their own rate; the clerk types the others' rates and the list
/// is written back in one batch.
class clsUpdateTyGiaUSDFrom : public DeclarationColumnController
{
public:
    clsUpdateTyGiaUSDFrom();
    ~clsUpdateTyGiaUSDFrom() override;

    /// "N" import declarations, "X" export declarations.
    QString Key_XorN;
    /// Above 0: only the declarations in BK01 of that batch; 0 or less: no batch filter.
    qint32 Key_LAN_TL = 0;

    void InitForm();
    void LoadForm();
    /// Closes the window; its closing asks about unsaved rates.
    void CloseForm();
    /// The standard question over unsaved rates; true when the list may be dropped.
    bool IsPassDataChanged();
    /// Fills dollar declarations' rates, then reads the list. False when either failed: the list
    /// in view stays as it was.
    bool LoadData();
    /// Switches between declarations without (false) and with (true) a USD rate.
    void ReloadWithOpt(bool withRate);
    /// Empty and zero rates become Null; a rate that is no number or below zero is refused and
    /// shown. False for an empty list too.
    bool IsValidate() override;

    bool withRate() const { return m_withRate; }

private:
    bool m_withRate = false;
};
