#pragma once

#include "clsUpdateTyGiaUSDFrom.h"

#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

#include <QString>

class DataGrid;
class QPushButton;
class QRadioButton;
class QToolButton;

/// "CËp nhËt tû gi¸ USD cho tê khai": the USD rates of declarations, typed in a grid.
///
/// Openers that know the window only by name set its keys as properties before showing it:
/// `Key_XorN` and `Key_LAN_TL` reach the controller's members of the same names.
class frmUpdateTyGiaUSD : public FormBase
{
    Q_OBJECT
    Q_PROPERTY(QString Key_XorN READ keyXorN WRITE setKeyXorN)
    Q_PROPERTY(int Key_LAN_TL READ keyLanTL WRITE setKeyLanTL)

public:
    explicit frmUpdateTyGiaUSD(QWidget *parent = nullptr);
    ~frmUpdateTyGiaUSD() override;

    /// The menu's opening: import declarations, no batch filter, modally under the hourglass.
    static void openFromMenu();

    Lazy<clsUpdateTyGiaUSDFrom> objForm;

    QRadioButton *OptChuaCo() const { return m_optChuaCo; }
    QRadioButton *OptDaCo() const { return m_optDaCo; }
    DataGrid *grdToKhaiList() const { return m_grdToKhaiList; }
    QPushButton *cmdGhi() const { return m_cmdGhi; }
    QPushButton *cmdDong() const { return m_cmdDong; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }

    /// Grid columns by position.
    enum Column { Stt, SoTK, MaLH, NgayDK, MaNT, TyGiaVND, TyGiaUSD };

    QString keyXorN() { return objForm->Key_XorN; }
    void setKeyXorN(const QString &value) { objForm->Key_XorN = value; }
    int keyLanTL() { return objForm->Key_LAN_TL; }
    void setKeyLanTL(int value) { objForm->Key_LAN_TL = value; }

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;
    void unloadForm() override;

private:
    QRadioButton *m_optChuaCo;
    QRadioButton *m_optDaCo;
    DataGrid *m_grdToKhaiList;
    QPushButton *m_cmdGhi;
    QPushButton *m_cmdDong;
    QToolButton *m_cmdExportExcel2;
};
