#pragma once

#include "GoodsCatalogueWindow.h"
#include "clsSPXuatKhauForm.h"
#include "platform/forms/Forms.h"

/// The product catalogue ("Danh môc s¶n phÈm xuÊt khÈu") of the current enterprise and customs office, a
/// child window of the main window.
class frmSPXuatKhau : public GoodsCatalogueWindow
{
    Q_OBJECT

public:
    explicit frmSPXuatKhau(QWidget *parent = nullptr);
    ~frmSPXuatKhau() override;

    Lazy<clsSPXuatKhauForm> objForm;
};
