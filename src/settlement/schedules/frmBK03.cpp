#include "frmBK03.h"

#include "SchedulePrints.h"
#include "ScheduleWindow.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "platform/forms/Controls.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QBoxLayout>
#include <QPushButton>

clsBk03Form::clsBk03Form()
    : ScheduleControllerOf({.number = 3,
                            .className = QStringLiteral("clsBK03Form"),
                            .table = QStringLiteral("DNPLCHUATL"),
                            .declarations = ScheduleList::BK03Declarations,
                            .materials = ScheduleList::BK03Materials,
                            .nameAtOffice = true,
                            .quantityOnDeclaration = true})
{}

void clsBk03Form::InBC03()
{
    SchedulePrints::InBC03(dossier());
}

void clsBk03Form::DatLuongChuaTLBangTrenTK()
{
    guarded(location("Sub", "DatLuongChuaTLBangTrenTK()"), [&] {
        const RecordsetPtr rows = oRsNPLList();
        if (!rows || rows->recordCount() == 0) {
            StandardMessages::notice(QStringLiteral("Kh«ng cã NPL nµo, h·y kiÓm tra l¹i"));
            return;
        }
        if (!window()->grdNPL()->commitPendingEdit()) {
            return;
        }
        // Every row, whichever the user stands on.
        const RecordsetPtr walk = rows->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            walk->setValue(QStringLiteral("LUONG"),
                           getLuongNPLTrenTK(walk->value(QStringLiteral("MA_NPL")).toString()));
        }
        DataChange();
        window()->grdNPL()->refresh();
        StandardMessages::notice(QStringLiteral("§· ®Æt xong"));
    });
}

frmBK03::frmBK03(QWidget *parent)
    : ScheduleForm({.caption = QStringLiteral("BK03:Danh s¸ch nguyªn phô liÖu ch\u00ada thanh lý"),
                    .declarationFrame
                    = QStringLiteral("Danh s¸ch tê khai nhËp : F9- §Ó chän tê khai, F6: nhËp tê khai tõ file "
                                     "EXCEL, F7: nhËp tê khai vµ NPL tõ EXCEL"),
                    .materialFrame = QStringLiteral(
                        "Danh s¸ch nguyªn phô liÖu: F9- §Ó chän NPL thuéc tê khai, F6: nhËp tõ file "
                        "EXCEL")},
                   materialColumns(120, 280,
                                   {
                                       GridColumn{.caption = QStringLiteral("L\u00adîng ch\u00ada TL"),
                                                  .dataField = QStringLiteral("LUONG"),
                                                  .width = 120},
                                       GridColumn{.caption = QStringLiteral("L\u00adîng trªn tê khai"),
                                                  .width = 130,
                                                  .alignment = Qt::AlignRight | Qt::AlignVCenter,
                                                  .readOnly = true},
                                   }),
                   parent)
{
    m_cmdDatLuong = Controls::button(this, QStringLiteral("cmdDatLuongChuaTLBangTrenTK"),
                                     QStringLiteral("§Æt &L\u00adîng ch\u00ada TL= L\u00adîng trªn TK"));
    VnText::setToolTip(
        m_cmdDatLuong,
        QStringLiteral("§Æt L\u00adîng ch\u00ada TL= L\u00adîng trªn TK gióp b¹n kh«ng ph¶i nhËp trong "
                       "tr\u00adêng hîp l\u00adîng gi÷ l¹i b»ng l\u00adîng trªn TK"));
    buttonRow()->insertWidget(buttonRow()->indexOf(cmdGhi()) + 1, m_cmdDatLuong);
    connect(m_cmdDatLuong, &QPushButton::clicked, this, [this] { objForm->DatLuongChuaTLBangTrenTK(); });
    connect(cmdIn(), &QPushButton::clicked, this, [this] { objForm->InBC03(); });
}

void frmBK03::showMode(bool editable, bool hasDeclaration)
{
    TwoListScheduleWindow::showMode(editable, hasDeclaration);
    m_cmdDatLuong->setEnabled(editable);
    cmdIn()->setEnabled(true);
}
