#pragma once

#include "frmChangeVanPW.h"

/// The password change of the customs-connection account in the queue model.
class frmChangeVanPW_Qe : public frmChangeVanPW
{
    Q_OBJECT

public:
    explicit frmChangeVanPW_Qe(QWidget *parent = nullptr);
};
