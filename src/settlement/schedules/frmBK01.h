#pragma once

#include "OneListSchedule.h"
#include "ScheduleWindow.h"

class frmBK01;

/// Controller of frmBK01: the import declarations whose raw materials the batch settles
/// (DDSTKNFIFO).
class clsBK01Form : public ScheduleControllerOf<frmBK01, OneListScheduleController>
{
public:
    clsBK01Form();

    RecordsetPtr oRsTKNFiFo() const { return list(); }
    void setORsTKNFiFo(RecordsetPtr list) { setList(std::move(list)); }
    RecordsetPtr GetoRsTKNFiFoClone() { return listClone(); }
    void InBK01();
    void InKiemTraByExcel();
};

/// "BK01:Danh s¸ch tê khai nhËp khÈu thanh lý", with the tax-check print.
class frmBK01 : public ScheduleForm<frmBK01, clsBK01Form, OneListScheduleWindow>
{
    Q_OBJECT

public:
    explicit frmBK01(QWidget *parent = nullptr);

    QPushButton *cmdInKTra() const { return m_cmdInKTra; }

private:
    QPushButton *m_cmdInKTra;
};
