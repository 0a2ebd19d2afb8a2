#pragma once

#include "LinkedListSchedule.h"
#include "platform/forms/Forms.h"

class QPushButton;

/// Controller of frmBK06: the raw materials of business imports used in the products of the
/// batch's production exports (DNPLSDMAN).
class clsBK06Form : public LinkedListScheduleController
{
public:
    clsBK06Form();

    /// "-> Excel": the batch's stored rows into a new workbook.
    void KhaiBaoByExcel();
    /// "&In DM NPL" and "&In NPL Sö dông": the batch's stored rows into the two templates.
    void InBC06_A();
    void InBC06_B();

protected:
    LinkedListScheduleWindow *window() const override;
};

/// "BK06:B¶ng kª chi tiÕt l­îng NPL thuéc TK nhËp KD sö dông cho tê khai XSXXK thanh lý".
class frmBK06 : public LinkedListScheduleWindow
{
    Q_OBJECT

public:
    explicit frmBK06(QWidget *parent = nullptr);
    ~frmBK06() override;

    Lazy<clsBK06Form> objForm;

    QPushButton *cmdIN2() const { return m_cmdIN2; }

    /// The dossier window's button: the batch's keys, then the window modally.
    static void open(qint32 batchKey, qint32 batchNumber, qint16 batchState);

protected:
    LinkedListScheduleController *controller() override { return &objForm.get(); }

private:
    QPushButton *m_cmdIN2;
};
