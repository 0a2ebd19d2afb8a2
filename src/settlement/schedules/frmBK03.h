#pragma once

#include "TwoListSchedule.h"
#include "platform/forms/Forms.h"

/// Controller of frmBK03: the raw materials of the batch's import declarations held back from
/// this settlement (DNPLCHUATL).
class clsBk03Form : public TwoListScheduleController
{
public:
    clsBk03Form();

    void InBC03();
    /// Every row of the current declaration gets the quantity on the declaration as its
    /// held-back quantity (written by the next save).
    void DatLuongChuaTLBangTrenTK();

protected:
    TwoListScheduleWindow *window() const override;
};

/// "BK03:Danh s¸ch nguyªn phô liÖu ch­a thanh lý".
class frmBK03 : public TwoListScheduleWindow
{
    Q_OBJECT

public:
    explicit frmBK03(QWidget *parent = nullptr);
    ~frmBK03() override;

    Lazy<clsBk03Form> objForm;

    QPushButton *cmdDatLuongChuaTLBangTrenTK() const { return m_cmdDatLuong; }

    /// The dossier window's button: the batch's keys, then the window modally.
    static void open(qint32 batchKey, qint32 batchNumber, qint16 batchState);

    void showMode(bool editable, bool hasDeclaration) override;

protected:
    TwoListScheduleController *controller() override { return &objForm.get(); }

private:
    QPushButton *m_cmdDatLuong;
};
