#pragma once

#include "NoticeWindow.h"

/// The older notice of the 02/08/2010 update, with its update button. Nothing opens it.
class frmThongBao1 : public NoticeWindow
{
    Q_OBJECT

public:
    explicit frmThongBao1(QWidget *parent = nullptr);

    QLabel *lblWeb() const { return m_web; }
    QPushButton *cmdOK() const { return m_update; }

private:
    QLabel *m_web = nullptr;
    QPushButton *m_update = nullptr;
};
