#pragma once

#include "AutoFillDialog.h"
#include "clsBK01_Autoform.h"
#include "platform/forms/Forms.h"

/// "Th«ng b¸o": the automatic filling of BK01, shown modally over the BK01 window.
class frmBK01_Auto : public AutoFillDialog
{
    Q_OBJECT

public:
    explicit frmBK01_Auto(QWidget *parent = nullptr);

    Lazy<clsBK01_Autoform> objForm;

    QLabel *lblSoTKX() const { return m_exports; }
    QLabel *lblTKN() const { return m_neverSettled; }
    QLabel *lblTKNTon() const { return m_withStock; }

protected:
    AutoFillController &controller() override { return objForm.get(); }

private:
    QLabel *m_exports = nullptr;
    QLabel *m_neverSettled = nullptr;
    QLabel *m_withStock = nullptr;
};
