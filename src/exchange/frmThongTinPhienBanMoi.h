#pragma once

#include "NoticeWindow.h"

/// "Th«ng tin phiªn b¶n cËp nhËt míi": the pages of past updates; opened from the menu only.
class frmThongTinPhienBanMoi : public NoticeWindow
{
    Q_OBJECT

public:
    explicit frmThongTinPhienBanMoi(QWidget *parent = nullptr);

    QLabel *lblUpdate29092010() const { return m_update2010; }
    QLabel *lblUpdate13062007() const { return m_update2007; }
    QPushButton *cmdXemSau() const { return m_later; }

private:
    /// Remembers that the news were seen, closes and shows the page.
    void openPage(const QString &address);

    QLabel *m_update2010 = nullptr;
    QLabel *m_update2007 = nullptr;
    QPushButton *m_later = nullptr;
};
