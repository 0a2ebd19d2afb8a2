#include "frmBK02.h"

#include "SchedulePrints.h"
#include "ScheduleWindow.h"
#include "common/Global.h"
#include "platform/forms/Controls.h"

#include <QBoxLayout>
#include <QPushButton>

clsBK02Form::clsBK02Form()
    : ScheduleControllerOf({.number = 2,
                            .className = QStringLiteral("clsBK02Form"),
                            .table = QStringLiteral("DDSTKXFIFO"),
                            .numberField = QStringLiteral("SOTKX"),
                            .typeField = QStringLiteral("MA_LHX"),
                            .list = ScheduleList::BK02Declarations,
                            .exports = true})
{}

void clsBK02Form::InBK02()
{
    SchedulePrints::InBK02(dossier());
}

void clsBK02Form::InBK02_TT()
{
    SchedulePrints::InBK02_TT(dossier());
}

void clsBK02Form::InKiemTraByExcel()
{
    SchedulePrints::InKiemTraBK02(GetoRsTKXFiFoClone(), dossier());
}

frmBK02::frmBK02(QWidget *parent)
    : ScheduleForm({.number = 2, .numberField = QStringLiteral("SOTKX")},
                   QStringLiteral("BK02:Danh s¸ch tê khai xuÊt khÈu thanh lý"),
                   QStringLiteral("F9:Chän tê khai, F6: nhËp tõ file EXCEL"), QStringLiteral("&In"),
                   QStringLiteral("Ngµy thùc xuÊt"), parent)
{
    m_cmdInCTTT = Controls::button(this, QStringLiteral("cmdInCTTT"), QStringLiteral("&In B¶ng chøng tõ TT"));
    buttonRow()->insertWidget(buttonRow()->indexOf(cmdIn()) + 1, m_cmdInCTTT);
    connect(cmdIn(), &QPushButton::clicked, this, [this] { objForm->InBK02(); });
    connect(m_cmdInCTTT, &QPushButton::clicked, this, [this] { objForm->InBK02_TT(); });
}
