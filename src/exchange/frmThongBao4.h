#pragma once

#include "NoticeWindow.h"

/// The notice of the 8-digit HS codes, with the guide and the code list. At start-up until it
/// is switched off; from the menu and the declarations' HS-code check without the switch-off.
class frmThongBao4 : public NoticeWindow
{
    Q_OBJECT

public:
    explicit frmThongBao4(QWidget *parent = nullptr);

    QLabel *lblUpdate_03012012() const { return m_guide; }
    QLabel *lblUpdate03012012() const { return m_codeList; }
    QLabel *lblWeb() const { return m_web; }

private:
    QLabel *m_guide = nullptr;
    QLabel *m_codeList = nullptr;
    QLabel *m_web = nullptr;
};
