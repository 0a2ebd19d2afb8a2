#include "frmHoiDeTiepTuc.h"

#include "common/Global.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormIcons.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

frmHoiDeTiepTuc::frmHoiDeTiepTuc(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHoiDeTiepTuc"));
    VnText::setWindowTitle(this, QStringLiteral("LÊy ph¶n håi tõ H¶i quan"));
    auto *layout = new QGridLayout(this);
    auto label = [this](const QString &text) {
        auto *l = new QLabel(this);
        VnText::setText(l, text);
        return l;
    };
    m_stt = new QLabel(this);
    m_stt->setObjectName(QStringLiteral("lblSTT"));
    m_soTK = new QLabel(this);
    m_soTK->setObjectName(QStringLiteral("lblSoTK"));
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("lblTimeRemain"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    VnText::setText(m_close, QStringLiteral("&Dõng"));
    layout->addWidget(label(QStringLiteral("STT tê khai:")), 0, 0);
    layout->addWidget(m_stt, 0, 1);
    layout->addWidget(label(QStringLiteral("Sè tê khai:")), 1, 0);
    layout->addWidget(m_soTK, 1, 1);
    layout->addWidget(label(QStringLiteral("B¹n cã muèn dõng lÊy kÕt qu¶")), 2, 0, 1, 2);
    layout->addWidget(label(QStringLiteral("ph¶n håi tõ H¶i quan?")), 3, 0, 1, 2);
    layout->addWidget(m_time, 4, 0);
    layout->addWidget(m_close, 4, 1);
    connect(m_close, &QPushButton::clicked, this, [this] {
        Key_IsCancel = true;
        m_timer->stop();
        reject();
    });
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &frmHoiDeTiepTuc::tick);
}

bool frmHoiDeTiepTuc::ask(const QString &key, const QString &soTK)
{
    frmHoiDeTiepTuc window;
    window.Key_STT_ToKhai = key;
    window.Key_SoToKhai = soTK;
    Dialogs::showModal(&window);
    return window.Key_IsCancel;
}

void frmHoiDeTiepTuc::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    SetMouseDefault();
    FormIcons::setProgramIcon(this);
    Key_IsCancel = false;
    m_stt->setText(Key_STT_ToKhai);
    m_soTK->setText(Key_SoToKhai);
    m_seconds = 5;
    m_time->setText(QStringLiteral("5"));
    m_timer->start();
}

void frmHoiDeTiepTuc::tick()
{
    if (m_seconds < 1) {
        m_timer->stop();
        accept();
        return;
    }
    --m_seconds;
    m_time->setText(QString::number(m_seconds));
}
