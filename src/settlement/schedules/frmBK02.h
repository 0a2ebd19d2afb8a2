#pragma once

#include "OneListSchedule.h"
#include "ScheduleWindow.h"

class frmBK02;

/// Controller of frmBK02: the export declarations of the batch (DDSTKXFIFO).
class clsBK02Form : public ScheduleControllerOf<frmBK02, OneListScheduleController>
{
public:
    clsBK02Form();

    RecordsetPtr oRsTKXFiFo() const { return list(); }
    void setORsTKXFiFo(RecordsetPtr list) { setList(std::move(list)); }
    RecordsetPtr GetoRsTKXFiFoClone() { return listClone(); }
    void InBK02();
    void InBK02_TT();
    /// The batch's exports listed for checking; nothing in the window starts it.
    void InKiemTraByExcel();
};

/// "BK02:Danh s¸ch tê khai xuÊt khÈu thanh lý", with the print of the payment documents.
class frmBK02 : public ScheduleForm<frmBK02, clsBK02Form, OneListScheduleWindow>
{
    Q_OBJECT

public:
    explicit frmBK02(QWidget *parent = nullptr);

    QPushButton *cmdInCTTT() const { return m_cmdInCTTT; }

private:
    QPushButton *m_cmdInCTTT;
};
