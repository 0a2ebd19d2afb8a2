#include "frmBK06.h"

#include "LinkedSchedulePrints.h"
#include "ScheduleWindow.h"
#include "platform/forms/Controls.h"
#include "platform/widgets/VnText.h"

#include <QBoxLayout>
#include <QPushButton>

clsBK06Form::clsBK06Form()
    : ScheduleControllerOf({.number = 6,
                            .className = QStringLiteral("clsBK06Form"),
                            .table = QStringLiteral("DNPLSDMAN"),
                            .materials = ScheduleList::BK06Materials,
                            .imports = ScheduleList::BK06Imports,
                            .exports = ScheduleList::BK06Exports,
                            .exportSuffix = QStringLiteral("X"),
                            .quantityField = QStringLiteral("LUONG_SD"),
                            .products = true,
                            .productList = ScheduleList::BK06Products})
{}

void clsBK06Form::KhaiBaoByExcel()
{
    LinkedSchedulePrints::KhaiBaoBK06(dossier());
}

void clsBK06Form::InBC06_A()
{
    LinkedSchedulePrints::InBC06_A(dossier());
}

void clsBK06Form::InBC06_B()
{
    LinkedSchedulePrints::InBC06_B(dossier());
}

frmBK06::frmBK06(QWidget *parent)
    : ScheduleForm(
        {.caption = QStringLiteral(
             "BK06:B¶ng kª chi tiÕt l\u00adîng NPL thuéc TK nhËp KD sö dông cho tê khai XSXXK thanh lý"),
         .materialFrame = QStringLiteral("1:Danh s¸ch nguyªn phô liÖu : F9 Chän NPL, F6: nhËp tõ file EXCEL"),
         .importFrame = QStringLiteral("2:Danh s¸ch tê khai nhËp: F9 ChänTKN, F6.."),
         .exportFrame = QStringLiteral("3:Danh s¸ch tê khai xuÊt:F9 Chän tê khai xuÊt, F6: nhËp tõ EXCEL"),
         .productFrame = QStringLiteral("4:Danh s¸ch s¶n phÈm: F9 Chän s¶n phÈm, F6: nhËp tõ file EXCEL")},
        exportColumns(QStringLiteral("X"), {}), false, parent,
        {
            numberColumn(),
            GridColumn{.caption = QStringLiteral("M· SP"),
                       .dataField = QStringLiteral("MA_SP"),
                       .width = 110,
                       .readOnly = true},
            GridColumn{.caption = QStringLiteral("Tªn SP"), .width = 220, .readOnly = true},
            GridColumn{.caption = QStringLiteral("Sè l\u00adîng sö dông"),
                       .dataField = QStringLiteral("LUONG_SD"),
                       .width = 120},
        })
{
    // Two grids side by side below: room for all their columns.
    resize(1180, 720);
    VnText::setText(cmdIn(), QStringLiteral("&In DM NPL"));
    m_cmdIN2 = Controls::button(this, QStringLiteral("cmdIN2"), QStringLiteral("&In NPL Sö dông"));
    buttonRow()->insertWidget(buttonRow()->indexOf(cmdIn()) + 1, m_cmdIN2);
    connect(cmdExcel(), &QPushButton::clicked, this, [this] { objForm->KhaiBaoByExcel(); });
    connect(cmdIn(), &QPushButton::clicked, this, [this] { objForm->InBC06_A(); });
    connect(m_cmdIN2, &QPushButton::clicked, this, [this] { objForm->InBC06_B(); });
}
