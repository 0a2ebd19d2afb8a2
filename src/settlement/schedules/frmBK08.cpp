#include "frmBK08.h"

#include "LinkedSchedulePrints.h"
#include "ScheduleWindow.h"

#include <QPushButton>

clsBK08Form::clsBK08Form()
    : ScheduleControllerOf({.number = 8,
                            .className = QStringLiteral("clsBK08Form"),
                            .table = QStringLiteral("DNPLXGC"),
                            .materials = ScheduleList::BK08Materials,
                            .imports = ScheduleList::BK08Imports,
                            .exports = ScheduleList::BK08Exports,
                            .exportSuffix = QStringLiteral("X"),
                            .quantityField = QStringLiteral("LUONG_XGC"),
                            .rowImport = true})
{}

void clsBK08Form::KhaiBaoByExcel()
{
    LinkedSchedulePrints::KhaiBaoBK08(dossier());
}

void clsBK08Form::InBC08()
{
    LinkedSchedulePrints::InBC08(dossier());
}

frmBK08::frmBK08(QWidget *parent)
    : ScheduleForm(
        {.caption = QStringLiteral("BK08:B¶ng kª chi tiÕt l\u00adîng NPL xuÊt theo lo¹i h×nh Gia c«ng"),
         .materialFrame
         = QStringLiteral("1:Danh s¸ch nguyªn phô liÖu: F9 - Chän NPL, F6: nhËp tõ file EXCEL, "
                          "F7: nhËp tê khai vµ NPL tõ EXCEL"),
         .importFrame
         = QStringLiteral("2:Danh s¸ch tê khai nhËp: F9- Chän tê khai nhËp, F6: nhËp tõ file EXCEL"),
         .exportFrame
         = QStringLiteral("3:Danh s¸ch tê khai xuÊt Gia c«ng: F9 - Chän tê khai xuÊt GC, F6: nhËp "
                          "tõ file EXCEL")},
        exportColumns(QStringLiteral("X"),
                      {
                          GridColumn{.caption = QStringLiteral("L\u00adîng t¸i xuÊt"),
                                     .dataField = QStringLiteral("LUONG_XGC"),
                                     .width = 110},
                      }),
        false, parent)
{
    connect(cmdExcel(), &QPushButton::clicked, this, [this] { objForm->KhaiBaoByExcel(); });
    connect(cmdIn(), &QPushButton::clicked, this, [this] { objForm->InBC08(); });
}
