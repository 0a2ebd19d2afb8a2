#include "frmBK09.h"

#include "BK09AutoFill.h"
#include "OneListSchedule.h"
#include "SchedulePrints2.h"
#include "ScheduleWindow.h"
#include "SettlementState.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/NumberInput.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString doneText()
{
    return QStringLiteral("§· thùc hiÖn xong");
}

bool confirmed(const QString &question)
{
    return Dialogs::messageBox(question
                                   + QStringLiteral("\rChän [Yes] §Ó thùc hiÖn\rChän [No] Kh«ng thùc hiÖn"),
                               MsgStyle::YesNo | MsgStyle::Information, StandardMessages::noticeTitle())
           == MsgResult::Yes;
}

} // namespace

clsBK09Form::clsBK09Form()
    : ScheduleControllerOf({.number = 9,
                            .className = QStringLiteral("clsBK09Form"),
                            .table = QStringLiteral("DCHITIETNT"),
                            .declarations = ScheduleList::BK09Declarations,
                            .materials = ScheduleList::BK09Materials,
                            .nameAtOffice = false,
                            .quantityOnDeclaration = false,
                            .pickDateField = QStringLiteral("NGAY_NT"),
                            .paidTaxImport = true,
                            .writeWorkbook = &SchedulePrints2::KhaiBaoBK09})
{}

void clsBK09Form::InBK09A()
{
    SchedulePrints2::InBK09A(dossier());
}

void clsBK09Form::InBK09()
{
    SchedulePrints2::InBK09(dossier());
}

void clsBK09Form::showTotal(double total)
{
    Forms::instance<frmBK09>()->txtTongTienThue()->setValue(total);
}

void clsBK09Form::materialsLoaded()
{
    frmBK09 *w = Forms::instance<frmBK09>();
    w->txtToKhai()->setText(QStringLiteral("%1/%2/%3/%4")
                                .arg(currentSoTK())
                                .arg(currentMaLH())
                                .arg(currentNamDK())
                                .arg(currentMaHQ()));
    const RecordsetPtr rows = oRsNPLList() ? oRsNPLList()->clone() : nullptr;
    double total = 0;
    QVariant firstDate;
    if (rows) {
        rows->moveFirst();
        if (!rows->eof()) {
            firstDate = rows->value(QStringLiteral("NGAY_NT"));
        }
        for (; !rows->eof(); rows->moveNext()) {
            for (const char *field : {"NOP_NK", "NOP_VAT", "NOP_TTDB", "NOP_CLGIA"}) {
                const QVariant amount = rows->value(QString::fromLatin1(field));
                if (!amount.isNull()) {
                    total += amount.toDouble();
                }
            }
        }
    }
    w->txtNgay_NT()->setValue(firstDate);
    showTotal(total);
}

void clsBK09Form::LoadAllAuto()
{
    guarded(location("Sub", "LoadAllAuto"), [&] {
        if (!isEditable()) {
            StandardMessages::notice(schedulesClosedText());
            return;
        }
        if (!SettlementState::stateUnchanged(Key_LanThanhLyID, Key_TrangThaiTL)) {
            return;
        }
        if (!confirmed(QStringLiteral("B¹n cã ch¾c ch¾n tê khai nµy ®· nép hÕt thuÕ kh«ng?"))) {
            return;
        }
        frmBK09 *w = Forms::instance<frmBK09>();
        const QDate paid = w->txtNgay_NT()->date();
        if (!paid.isValid()) {
            StandardMessages::notice(QStringLiteral("Ch\u00ada nhËp ngµy nép thuÕ"));
            w->txtNgay_NT()->setFocus();
            return;
        }
        const auto taxes = BK09AutoFill::latestAdjustment(
            {.soTK = currentSoTK(), .maLH = currentMaLH(), .namDK = currentNamDK(), .maHQ = currentMaHQ()});
        if (!taxes || !oRsNPLList()) {
            return;
        }
        const RecordsetPtr list = oRsNPLList()->clone();
        for (list->moveFirst(); !list->eof(); list->moveNext()) {
            list->deleteCurrent();
        }
        for (const BK09AutoFill::PaidTaxes &row : *taxes) {
            list->addNew({QStringLiteral("_DLanThanhLyID"), QStringLiteral("LAN_TL"), QStringLiteral("MA_DV"),
                          QStringLiteral("NGAY_NT"), QStringLiteral("SOTK"), QStringLiteral("MA_LH"),
                          QStringLiteral("NAMDK"), QStringLiteral("MA_HQ"), QStringLiteral("MA_NPL"),
                          QStringLiteral("NOP_NK"), QStringLiteral("NOP_VAT"), QStringLiteral("NOP_TTDB"),
                          QStringLiteral("NOP_CLGIA")},
                         {Key_LanThanhLyID, Key_LAN_TL, Global::state().Key_MADNCurr.trimmed(), paid,
                          currentSoTK(), currentMaLH(), currentNamDK(), currentMaHQ(), row.maNPL, row.nk,
                          row.vat, row.ttdb, row.clGia});
        }
        showTotal(BK09AutoFill::total(*taxes));
        w->grdNPL()->refresh();
        DataChange();
        // The schedule's own save: the state check again and one batch; done only when it wrote.
        if (Save(true)) {
            StandardMessages::notice(doneText());
        }
    });
}

void clsBK09Form::GetAuToNT()
{
    guarded(location("Sub", "GetAuToNT"), [&] {
        // A run or closed batch is read-only, the carry-over included.
        if (!isEditable()) {
            StandardMessages::notice(schedulesClosedText());
            return;
        }
        if (!SettlementState::stateUnchanged(Key_LanThanhLyID, Key_TrangThaiTL)) {
            return;
        }
        qint32 previousKey = 0;
        const BK09AutoFill::CarryOver check
            = BK09AutoFill::carryOverCheck(Key_LanThanhLyID, Key_LAN_TL, previousKey);
        if (check == BK09AutoFill::CarryOver::Failed) {
            return;
        }
        if (check == BK09AutoFill::CarryOver::NotEmpty) {
            StandardMessages::notice(QStringLiteral(
                "§· cã th«ng tin cho b¶ng kª nµy, kh«ng thÓ lÊy tù ®éng tõ lÇn thanh lý tr\u00adíc"));
            return;
        }
        if (!confirmed(QStringLiteral(
                "B¹n cã ch¾c ch¾n lÊy th«ng tin nép thuÕ cña lÇn thanh lý tr\u00adíc kh«ng?"))) {
            return;
        }
        if (check != BK09AutoFill::CarryOver::Done) {
            StandardMessages::notice(
                QStringLiteral("§©y lµ lÇn thanh lý ®Çu tiªn -> kh«ng cã lÇn thanh lý tr\u00adíc"));
            return;
        }
        const BK09AutoFill::CarryOver result
            = BK09AutoFill::carryOver(Key_LanThanhLyID, Key_LAN_TL, Key_TrangThaiTL, previousKey);
        if (result == BK09AutoFill::CarryOver::NotEmpty) {
            StandardMessages::notice(QStringLiteral(
                "§· cã th«ng tin cho b¶ng kª nµy, kh«ng thÓ lÊy tù ®éng tõ lÇn thanh lý tr\u00adíc"));
            return;
        }
        if (result != BK09AutoFill::CarryOver::Done) {
            return;
        }
        refreshPassFlag();
        // Rows typed meanwhile are saved before the reload; a refused save keeps them on screen.
        if (leaveDeclaration()) {
            LoadData();
        }
        StandardMessages::notice(doneText());
    });
}

frmBK09::frmBK09(QWidget *parent)
    : ScheduleForm(
        {.caption = QStringLiteral("BK9:B¶ng kª chi tiÕt sè tiÒn thuÕ ®· nép thanh lý"),
         .declarationFrame
         = QStringLiteral("Danh s¸ch tê khai nhËp: F9 - Chän tê khai, F6: nhËp tõ file EXCEL"),
         .materialFrame
         = QStringLiteral("Danh s¸ch nguyªn phô liÖu nép thuÕ : F9 - Chän NPL, F6: nhËp tõ file EXCEL")},
        materialColumns(
            110, 220,
            {
                GridColumn{.caption = QStringLiteral("Ngµy NT"),
                           .dataField = QStringLiteral("NGAY_NT"),
                           .width = 100,
                           .format = QStringLiteral("dd/mm/yyyy"),
                           .editor = GridColumn::Editor::Date},
                GridColumn{.caption = QStringLiteral("ThuÕ NK"),
                           .dataField = QStringLiteral("NOP_NK"),
                           .width = 100},
                GridColumn{
                    .caption = QStringLiteral("VAT"), .dataField = QStringLiteral("NOP_VAT"), .width = 100},
                GridColumn{
                    .caption = QStringLiteral("TT§B"), .dataField = QStringLiteral("NOP_TTDB"), .width = 100},
                GridColumn{.caption = QStringLiteral("CL Gi¸"),
                           .dataField = QStringLiteral("NOP_CLGIA"),
                           .width = 100},
            }),
        parent)
{
    resize(1000, 660);

    m_txtToKhai = new QLineEdit(this);
    m_txtToKhai->setObjectName(QStringLiteral("txtToKhai"));
    m_txtToKhai->setReadOnly(true);
    m_txtNgayNT = new DateInput(this);
    m_txtNgayNT->setObjectName(QStringLiteral("txtNgay_NT"));
    m_txtTong = new NumberInput(this);
    m_txtTong->setObjectName(QStringLiteral("txtTongTienThue"));
    m_txtTong->setReadOnly(true);
    auto *fields = new QHBoxLayout;
    fields->addWidget(Controls::label(this, QStringLiteral("TKN:"), QStringLiteral("Label2")));
    fields->addWidget(m_txtToKhai, 2);
    fields->addWidget(Controls::label(this, QStringLiteral("Ngµy NT:"), QStringLiteral("Label1")));
    fields->addWidget(m_txtNgayNT, 1);
    fields->addWidget(Controls::label(this, QStringLiteral("Tæng TT:"), QStringLiteral("Label51")));
    fields->addWidget(m_txtTong, 1);
    if (auto *main = qobject_cast<QBoxLayout *>(layout())) {
        main->insertLayout(main->count() - 1, fields);
    }

    m_cmdINTK = Controls::button(this, QStringLiteral("cmdINTK"), QStringLiteral("&In DS Tê khai"));
    m_cmdNopHT = Controls::button(this, QStringLiteral("cmdNopHT"), QStringLiteral("§· nép hÕt thuÕ cho TK"));
    m_cmdGetAuTo = Controls::button(this, QStringLiteral("cmdGetAuTo"),
                                    QStringLiteral("ChuyÓn sang tõ lÇn thanh lý tr\u00adíc"));
    buttonRow()->insertWidget(buttonRow()->indexOf(cmdIn()) + 1, m_cmdINTK);
    buttonRow()->insertWidget(buttonRow()->indexOf(cmdExcel()) + 1, m_cmdNopHT);
    buttonRow()->insertWidget(buttonRow()->indexOf(m_cmdNopHT) + 1, m_cmdGetAuTo);
    connect(m_cmdNopHT, &QPushButton::clicked, this, [this] { objForm->LoadAllAuto(); });
    connect(m_cmdGetAuTo, &QPushButton::clicked, this, [this] { objForm->GetAuToNT(); });
    connect(cmdIn(), &QPushButton::clicked, this, [this] { objForm->InBK09A(); });
    connect(m_cmdINTK, &QPushButton::clicked, this, [this] { objForm->InBK09(); });
}
