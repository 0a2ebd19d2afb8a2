#include "frmBK07.h"

#include "SchedulePrints2.h"
#include "ScheduleWindow.h"
#include "platform/grid/DataGrid.h"

#include <QPushButton>

clsBK07Form::clsBK07Form()
    : ScheduleControllerOf({.number = 7,
                            .className = QStringLiteral("clsBK07Form"),
                            .table = QStringLiteral("DNPLNTMAN"),
                            .declarations = ScheduleList::BK07Declarations,
                            .materials = ScheduleList::BK07Materials,
                            .nameAtOffice = false,
                            .quantityOnDeclaration = false,
                            .writeWorkbook = &SchedulePrints2::KhaiBaoBK07})
{}

void clsBK07Form::InBC07()
{
    SchedulePrints2::InBC07(dossier());
}

frmBK07::frmBK07(QWidget *parent)
    : ScheduleForm({.caption = QStringLiteral("BK07:Danh s¸ch nguyªn phô liÖu nép thuÕ"),
                    .declarationFrame
                    = QStringLiteral("Danh s¸ch tê khai nhËp: F9 - Chän tê khai, F6: nhËp tõ file EXCEL, "
                                     "F7: nhËp tê khai vµ NPL tõ EXCEL"),
                    .materialFrame = QStringLiteral(
                        "Danh s¸ch nguyªn phô liÖu: F9 - Chän NPL thuéc tê khai, F6: nhËp tõ file EXCEL")},
                   materialColumns(120, 300,
                                   {
                                       GridColumn{.caption = QStringLiteral("L\u00adîng nép thuÕ"),
                                                  .dataField = QStringLiteral("LUONG_NT"),
                                                  .width = 130},
                                   }),
                   parent)
{
    connect(cmdIn(), &QPushButton::clicked, this, [this] { objForm->InBC07(); });
}
