#pragma once

#include "clsUpdateTyGiaUSDFrom.h"

#include "common/DeclarationColumnWindow.h"
#include "platform/forms/Forms.h"

#include <QString>

/// "CËp nhËt tû gi¸ USD cho tê khai": the USD rates of declarations, typed in a grid.
///
/// Openers that know the window only by name set its keys as properties before showing it:
/// `Key_XorN` and `Key_LAN_TL` reach the controller's members of the same names.
class frmUpdateTyGiaUSD : public DeclarationColumnWindow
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
};
