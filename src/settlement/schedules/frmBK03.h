#pragma once

#include "ScheduleWindow.h"
#include "TwoListSchedule.h"

class frmBK03;

/// Controller of frmBK03: the raw materials of the batch's import declarations held back from
/// this settlement (DNPLCHUATL).
class clsBk03Form : public ScheduleControllerOf<frmBK03, TwoListScheduleController>
{
public:
    clsBk03Form();

    void InBC03();
    /// Every row of the current declaration gets the quantity on the declaration as its
    /// held-back quantity (written by the next save).
    void DatLuongChuaTLBangTrenTK();
};

/// "BK03:Danh s¸ch nguyªn phô liÖu ch­a thanh lý".
class frmBK03 : public ScheduleForm<frmBK03, clsBk03Form, TwoListScheduleWindow>
{
    Q_OBJECT

public:
    explicit frmBK03(QWidget *parent = nullptr);

    QPushButton *cmdDatLuongChuaTLBangTrenTK() const { return m_cmdDatLuong; }

    void showMode(bool editable, bool hasDeclaration) override;

private:
    QPushButton *m_cmdDatLuong;
};
