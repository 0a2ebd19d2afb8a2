#pragma once

#include "NoticeWindow.h"

/// The notice of how to enter the environment protection tax, with its guide.
class frmThongBao5 : public NoticeWindow
{
    Q_OBJECT

public:
    explicit frmThongBao5(QWidget *parent = nullptr);

    QLabel *lblUpdate_20012012() const { return m_guide; }
    QLabel *lblWeb() const { return m_web; }

private:
    QLabel *m_guide = nullptr;
    QLabel *m_web = nullptr;
};
