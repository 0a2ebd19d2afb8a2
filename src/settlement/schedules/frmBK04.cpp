#include "frmBK04.h"

#include "SchedulePrints.h"
#include "ScheduleWindow.h"
#include "common/Global.h"
#include "platform/grid/DataGrid.h"

#include <QPushButton>

clsBK04Form::clsBK04Form()
    : ScheduleControllerOf({.number = 4,
                            .className = QStringLiteral("clsBK04Form"),
                            .table = QStringLiteral("DNPLXHMAN"),
                            .declarations = ScheduleList::BK04Declarations,
                            .materials = ScheduleList::BK04Materials,
                            .nameAtOffice = false,
                            .quantityOnDeclaration = false})
{}

void clsBK04Form::InBC04()
{
    SchedulePrints::InBC04(dossier());
}

frmBK04::frmBK04(QWidget *parent)
    : ScheduleForm({.caption = QStringLiteral("BK04:Danh s¸ch nguyªn phô liÖu huû, biÕu tÆng"),
                    .declarationFrame = QStringLiteral(
                        "Danh s¸ch tê khai nhËp: F9 §Ó chän tê khai, F6: nhËp tõ file EXCEL, F7: "
                        "nhËp tê khai vµ NPL tõ EXCEL"),
                    .materialFrame = QStringLiteral(
                        "Danh s¸ch nguyªn phô liÖu : F9 - §Ó chän NPL thuéc tê khai, F6: nhËp tõ "
                        "file EXCEL")},
                   materialColumns(120, 260,
                                   {
                                       GridColumn{.caption = QStringLiteral("L\u00adîng huû"),
                                                  .dataField = QStringLiteral("LUONG_HUY"),
                                                  .width = 110},
                                       GridColumn{.caption = QStringLiteral("Biªn b¶n huû"),
                                                  .dataField = QStringLiteral("BB_HUY"),
                                                  .width = 130},
                                       GridColumn{.caption = QStringLiteral("Ngµy huû"),
                                                  .dataField = QStringLiteral("NGAY_HUY"),
                                                  .width = 110,
                                                  .format = QStringLiteral("dd/mm/yyyy"),
                                                  .editor = GridColumn::Editor::Date},
                                   }),
                   parent)
{
    connect(cmdIn(), &QPushButton::clicked, this, [this] { objForm->InBC04(); });
}
