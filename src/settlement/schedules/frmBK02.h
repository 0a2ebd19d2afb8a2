#pragma once

#include "OneListSchedule.h"
#include "platform/forms/Forms.h"

/// Controller of frmBK02: the export declarations of the batch (DDSTKXFIFO).
class clsBK02Form : public OneListScheduleController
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

protected:
    OneListScheduleWindow *window() const override;
};

/// "BK02:Danh s¸ch tê khai xuÊt khÈu thanh lý", with the print of the payment documents.
class frmBK02 : public OneListScheduleWindow
{
    Q_OBJECT

public:
    explicit frmBK02(QWidget *parent = nullptr);
    ~frmBK02() override;

    Lazy<clsBK02Form> objForm;

    QPushButton *cmdInCTTT() const { return m_cmdInCTTT; }

    static void open(qint32 batchKey, qint32 batchNumber, qint16 batchState);

protected:
    OneListScheduleController *controller() override { return &objForm.get(); }

private:
    QPushButton *m_cmdInCTTT;
};
