#pragma once

#include "AutoFillDialog.h"
#include "clsBK02_Autoform.h"
#include "platform/forms/Forms.h"

/// "Th«ng b¸o": the automatic filling of BK02, shown modally over the BK02 window.
class frmBK02_Auto : public AutoFillDialog
{
    Q_OBJECT

public:
    explicit frmBK02_Auto(QWidget *parent = nullptr);

    Lazy<clsBK02_Autoform> objForm;

    /// lblSLTKX's caption as designed, before a proposal's date span is added.
    static QString designedCountCaption();

    QLabel *lblSLTKX() const { return m_countCaption; }
    QLabel *lblSoTKX() const { return m_exports; }

protected:
    AutoFillController &controller() override { return objForm.get(); }

private:
    QLabel *m_countCaption = nullptr;
    QLabel *m_exports = nullptr;
};
