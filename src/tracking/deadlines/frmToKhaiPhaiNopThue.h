#pragma once

#include "clsToKhaiPhaiNopThueForm.h"
#include "platform/forms/FormBase.h"

#include <memory>

class DataGrid;
class QLabel;
class QPushButton;
class QToolButton;

/// "Danh s¸ch tê khai ph¶i nép thuÕ trong th¸ng tíi": the import declarations whose term ends
/// within 30 days and that are not settled.
class frmToKhaiPhaiNopThue : public FormBase
{
    Q_OBJECT

public:
    explicit frmToKhaiPhaiNopThue(QWidget *parent = nullptr);
    ~frmToKhaiPhaiNopThue() override;

    clsToKhaiPhaiNopThueForm &objForm() { return *m_controller; }

    DataGrid *grdToKhai() const { return m_grdToKhai; }
    QLabel *lbTongSo1() const { return m_lbTongSo1; }
    QPushButton *cmdINTKTT() const { return m_cmdINTKTT; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }
    QPushButton *cmdDong() const { return m_cmdDong; }

protected:
    void loadForm() override;
    void activateForm() override;

private:
    std::unique_ptr<clsToKhaiPhaiNopThueForm> m_controller;
    DataGrid *m_grdToKhai;
    QLabel *m_lbTongSo1;
    QPushButton *m_cmdINTKTT;
    QToolButton *m_cmdExportExcel2;
    QPushButton *m_cmdDong;
};
