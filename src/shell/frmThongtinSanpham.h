#pragma once

#include "platform/forms/FormBase.h"

class QLabel;

/// Product information ("Th«ng tin s¶n phÈm"): what the program is, and the enterprise it now
/// declares for. Modal; edits nothing.
class frmThongtinSanpham : public FormBase
{
    Q_OBJECT

public:
    explicit frmThongtinSanpham(QWidget *parent = nullptr);
    ~frmThongtinSanpham() override;

    QLabel *lbDN() const { return m_lbDN; }

protected:
    void loadForm() override;

private:
    QLabel *m_lbDN;
};
