#include "frmBK01.h"

#include "SchedulePrints.h"
#include "ScheduleWindow.h"
#include "common/Global.h"
#include "platform/forms/Controls.h"

#include <QBoxLayout>
#include <QPushButton>

clsBK01Form::clsBK01Form()
    : ScheduleControllerOf({.number = 1,
                            .className = QStringLiteral("clsBK01Form"),
                            .table = QStringLiteral("DDSTKNFIFO"),
                            .numberField = QStringLiteral("SOTK"),
                            .typeField = QStringLiteral("MA_LH"),
                            .list = ScheduleList::BK01Declarations,
                            .exports = false})
{}

void clsBK01Form::InBK01()
{
    SchedulePrints::InBK01(dossier());
}

void clsBK01Form::InKiemTraByExcel()
{
    SchedulePrints::InKiemTraBK01(GetoRsTKNFiFoClone(), dossier());
}

frmBK01::frmBK01(QWidget *parent)
    : ScheduleForm({.number = 1, .numberField = QStringLiteral("SOTK")},
                   QStringLiteral("BK01:Danh s¸ch tê khai nhËp khÈu thanh lý"),
                   QStringLiteral("F9:Chän tê khai, F6: nhËp tõ file EXCEL"), QStringLiteral("In"),
                   QStringLiteral("Ngµy thùc nhËp"), parent)
{
    m_cmdInKTra
        = Controls::button(this, QStringLiteral("cmdInKTra"), QStringLiteral("&In kiÓm tra thuÕ cña TK"));
    buttonRow()->insertWidget(buttonRow()->indexOf(cmdIn()) + 1, m_cmdInKTra);
    connect(cmdIn(), &QPushButton::clicked, this, [this] { objForm->InBK01(); });
    connect(m_cmdInKTra, &QPushButton::clicked, this, [this] { objForm->InKiemTraByExcel(); });
}
