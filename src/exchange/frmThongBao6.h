#pragma once

#include "NoticeWindow.h"

/// The notice of the declaration form of circular 15/2012 and its print button.
class frmThongBao6 : public NoticeWindow
{
    Q_OBJECT

public:
    explicit frmThongBao6(QWidget *parent = nullptr);

    QLabel *lblUpdate_20012012() const { return m_circular; }
    QLabel *lblWeb() const { return m_web; }

private:
    QLabel *m_circular = nullptr;
    QLabel *m_web = nullptr;
};
