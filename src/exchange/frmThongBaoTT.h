#pragma once

#include "NoticeWindow.h"

/// The notice of the new settlement version, shown after log-on until this user asks for its
/// details.
class frmThongBaoTT : public NoticeWindow
{
    Q_OBJECT

public:
    explicit frmThongBaoTT(QWidget *parent = nullptr);

    QPushButton *cmdXomTB() const { return m_details; }

private:
    QPushButton *m_details = nullptr;
};
