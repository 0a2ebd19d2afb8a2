#include "frmBK05.h"

#include "LinkedSchedulePrints.h"
#include "ScheduleWindow.h"

#include <QPushButton>

clsBk05Form::clsBk05Form()
    : ScheduleControllerOf({.number = 5,
                            .className = QStringLiteral("clsBK05Form"),
                            .table = QStringLiteral("DNPLTXMAN"),
                            .materials = ScheduleList::BK05Materials,
                            .imports = ScheduleList::BK05Imports,
                            .exports = ScheduleList::BK05Exports,
                            .exportSuffix = QStringLiteral("TX"),
                            .quantityField = QStringLiteral("LUONG_TX"),
                            .quantityMissingText = QStringLiteral("B¹n ph¶i nhËp l\u00adîng t¸i xuÊt"),
                            .copyAndDelete = true,
                            .unitPrice = true,
                            .quantityColumns = true,
                            .rowImport = true})
{}

void clsBk05Form::KhaiBaoByExcel()
{
    LinkedSchedulePrints::KhaiBaoBK05(dossier());
}

void clsBk05Form::InBC05()
{
    LinkedSchedulePrints::InBC05(dossier());
}

frmBK05::frmBK05(QWidget *parent)
    : ScheduleForm(
        {.caption = QStringLiteral("BK05:B¶ng kª chi tiÕt l\u00adîng NPL t¸i xuÊt"),
         .materialFrame
         = QStringLiteral("1:Danh s¸ch nguyªn phô liÖu: F9 - Chän NPL, F6: nhËp tõ file EXCEL, "
                          "F7: nhËp tê khai vµ NPL tõ EXCEL"),
         .importFrame
         = QStringLiteral("2:Danh s¸ch tê khai nhËp: F9 Chän tê khai nhËp, F6: nhËp tõ file EXCEL"),
         .exportFrame = QStringLiteral("3:Danh s¸ch tê khai xuÊt : F9 - Chän tê khai xuÊt; F6: nhËp tõ file "
                                       "EXCEL : F5 Thªm dßng tê khai xuÊt; F8 xo¸ dßng")},
        exportColumns(QStringLiteral("TX"),
                      {
                          GridColumn{.caption = QStringLiteral("L\u00adîng t¸i xuÊt"),
                                     .dataField = QStringLiteral("LUONG_TX"),
                                     .width = 110},
                          GridColumn{.caption = QStringLiteral("§¬n gi¸"),
                                     .dataField = QStringLiteral("DGIA_KB"),
                                     .width = 100},
                          GridColumn{.caption = QStringLiteral("L\u00adîng trªn TK nhËp"),
                                     .width = 120,
                                     .alignment = Qt::AlignRight | Qt::AlignVCenter,
                                     .readOnly = true},
                          GridColumn{.caption = QStringLiteral("L\u00adîng trªn TK t¸i xuÊt"),
                                     .width = 130,
                                     .alignment = Qt::AlignRight | Qt::AlignVCenter,
                                     .readOnly = true},
                      }),
        true, parent)
{
    connect(cmdExcel(), &QPushButton::clicked, this, [this] { objForm->KhaiBaoByExcel(); });
    connect(cmdIn(), &QPushButton::clicked, this, [this] { objForm->InBC05(); });
}
