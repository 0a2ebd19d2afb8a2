#pragma once

#include "StatisticsReports.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/WindowOfKind.h"

#include <memory>

class ClsStatisticsForm;
class ComboList;
class DataGrid;
class DateInput;
class NumberInput;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

/// The report window of the four statistics windows: a filter panel, a read-only grid of what
/// matches, the totals band and the buttons. Each window is this design with its row of
/// StatisticsReport; the controller does the work.
class StatisticsWindow : public FormBase
{
    Q_OBJECT

public:
    ~StatisticsWindow() override;

    const StatisticsReport &report() const { return m_report; }
    ClsStatisticsForm &objForm() { return *m_controller; }

    /// The boxes the report has; nullptr for one it lacks.
    QComboBox *cmbXorN() const { return m_cmbXorN; }
    QLineEdit *txtMaDN() const { return m_txtMaDN; }
    DateInput *txtDateFrom() const { return m_txtDateFrom; }
    DateInput *txtDateTo() const { return m_txtDateTo; }
    ComboList *cmbNuoc_XK() const { return m_cmbNuoc_XK; }
    ComboList *cmbNuoc_NK() const { return m_cmbNuoc_NK; }
    ComboList *cmbDoiTac() const { return m_cmbDoiTac; }
    QLineEdit *txtSoHSTK() const { return m_txtSoHSTK; }
    QLineEdit *txtSO_HDTM() const { return m_txtSO_HDTM; }
    QLineEdit *txtHS() const { return m_txtHS; }
    /// txtMA_NPL_SP, or txtMAHANG of the goods look-up.
    QLineEdit *goodsCodeBox() const { return m_goodsCodes; }
    QLineEdit *txtTenHang() const { return m_txtTenHang; }
    QPushButton *cmdLoc() const { return m_cmdLoc; }
    DataGrid *grdData() const { return m_grdData; }
    QToolButton *cmdExportExcel() const { return m_cmdExportExcel; }
    NumberInput *txtTongSoToKhai() const { return m_txtTongSoToKhai; }
    NumberInput *txtTongTriGia() const { return m_txtTongTriGia; }
    NumberInput *txtTongThue() const { return m_txtTongThue; }
    QPushButton *cmdIn() const { return m_cmdIn; }
    QPushButton *cmDDetail() const { return m_cmDDetail; }
    QPushButton *cmdDong() const { return m_cmdDong; }
    QPushButton *cmdHelp() const { return m_cmdHelp; }
    /// The window's smallest size (11235 x 7155 twips).
    static QSize leastSize();

protected:
    explicit StatisticsWindow(const StatisticsReport &report, QWidget *parent = nullptr);
    void loadForm() override;
    void activateForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    void build();
    void connectEvents();
    void gridKey(QKeyEvent *event);

    const StatisticsReport &m_report;
    std::unique_ptr<ClsStatisticsForm> m_controller;
    QComboBox *m_cmbXorN = nullptr;
    QLineEdit *m_txtMaDN = nullptr;
    DateInput *m_txtDateFrom = nullptr;
    DateInput *m_txtDateTo = nullptr;
    ComboList *m_cmbNuoc_XK = nullptr;
    ComboList *m_cmbNuoc_NK = nullptr;
    ComboList *m_cmbDoiTac = nullptr;
    QLineEdit *m_txtSoHSTK = nullptr;
    QLineEdit *m_txtSO_HDTM = nullptr;
    QLineEdit *m_txtHS = nullptr;
    QLineEdit *m_goodsCodes = nullptr;
    QLineEdit *m_txtTenHang = nullptr;
    QPushButton *m_cmdLoc = nullptr;
    DataGrid *m_grdData = nullptr;
    QToolButton *m_cmdExportExcel = nullptr;
    NumberInput *m_txtTongSoToKhai = nullptr;
    NumberInput *m_txtTongTriGia = nullptr;
    NumberInput *m_txtTongThue = nullptr;
    QPushButton *m_cmdIn = nullptr;
    QPushButton *m_cmDDetail = nullptr;
    QPushButton *m_cmdDong = nullptr;
    QPushButton *m_cmdHelp = nullptr;
};

/// "B¸o c¸o tê khai xuÊt nhËp khÈu": the declarations of a period, one row each.
class frmBaoCaoNhap
    : public WindowOfKind<StatisticsWindow, &StatisticsReport::of, StatisticsQuery::Report::Declarations>
{
    Q_OBJECT
};

/// The goods of the declarations, per declaration and goods item.
class frmBaoCaoNhapHangChiTiet
    : public WindowOfKind<StatisticsWindow, &StatisticsReport::of, StatisticsQuery::Report::GoodsDetail>
{
    Q_OBJECT
};

/// The goods of the declarations, per goods item and enterprise.
class frmBaoCaoNhapHang
    : public WindowOfKind<StatisticsWindow, &StatisticsReport::of, StatisticsQuery::Report::GoodsSummary>
{
    Q_OBJECT
};

/// The goods look-up: every goods line of the numbered declarations, listed as the clerk types.
class frmBaoCaoNhapHangChiTiet_MH
    : public WindowOfKind<StatisticsWindow, &StatisticsReport::of, StatisticsQuery::Report::GoodsLines>
{
    Q_OBJECT
};
