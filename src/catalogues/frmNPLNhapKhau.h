#pragma once

#include "GoodsCatalogueWindow.h"
#include "clsNplNhapKhauForm.h"
#include "platform/forms/Forms.h"

/// The raw-material catalogue ("Danh môc NPL") of the current enterprise and customs office, a
/// child window of the main window.
class frmNPLNhapKhau : public GoodsCatalogueWindow
{
    Q_OBJECT

public:
    explicit frmNPLNhapKhau(QWidget *parent = nullptr);
    ~frmNPLNhapKhau() override;

    Lazy<clsNplNhapKhauForm> objForm;
};
