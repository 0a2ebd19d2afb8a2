#pragma once

#include "OneListSchedule.h"
#include "platform/forms/Forms.h"

/// Controller of frmBK01: the import declarations whose raw materials the batch settles
/// (DDSTKNFIFO).
class clsBK01Form : public OneListScheduleController
{
public:
    clsBK01Form();

    RecordsetPtr oRsTKNFiFo() const { return list(); }
    void setORsTKNFiFo(RecordsetPtr list) { setList(std::move(list)); }
    RecordsetPtr GetoRsTKNFiFoClone() { return listClone(); }
    void InBK01();
    void InKiemTraByExcel();

protected:
    OneListScheduleWindow *window() const override;
};

/// "BK01:Danh s¸ch tê khai nhËp khÈu thanh lý", with the tax-check print.
class frmBK01 : public OneListScheduleWindow
{
    Q_OBJECT

public:
    explicit frmBK01(QWidget *parent = nullptr);
    ~frmBK01() override;

    Lazy<clsBK01Form> objForm;

    QPushButton *cmdInKTra() const { return m_cmdInKTra; }

    /// The dossier window's button: the batch's keys, then the window modally.
    static void open(qint32 batchKey, qint32 batchNumber, qint16 batchState);

protected:
    OneListScheduleController *controller() override { return &objForm.get(); }

private:
    QPushButton *m_cmdInKTra;
};
