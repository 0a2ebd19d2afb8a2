#pragma once

#include "frmVAN_KB_NEW.h"

/// The wait window before the first reply requests of a sender: 200 ticks.
class frmVAN_KB_WAIT : public frmVAN_KB_NEW
{
    Q_OBJECT

public:
    explicit frmVAN_KB_WAIT(QWidget *parent = nullptr)
        : frmVAN_KB_NEW(200, QStringLiteral("frmVAN_KB_WAIT"), parent)
    {}
};
