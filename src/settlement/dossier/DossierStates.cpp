// The dossier window's look by the dossier's state, correction state, dossier number and engine.
#include "DossierCommands.h"
#include "clsThanhLyForm.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "frmThanhly.h"
#include "platform/core/SoftAssert.h"
#include "platform/widgets/VnText.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace {

// What a registration's reply stores in the dossier's row.
const QStringList kDossierNumberColumns{QStringLiteral("SO_HS_TL"), QStringLiteral("NAM_TL")};

void enable(QWidget *widget, bool on)
{
    if (!PARV_CHECK(widget)) {
        return;
    }
    widget->setEnabled(on);
}

void show(QWidget *widget, bool on)
{
    if (!PARV_CHECK(widget)) {
        return;
    }
    widget->setVisible(on);
}

} // namespace

void clsThanhLyForm::SetButton_Moi()
{
    frmThanhly *f = form();
    enable(f->cmdGhiThongTinHoSoTL(), true);
    enable(f->SSTabThanhLy(), false);
    enable(f->cmdXoa(), false);
    f->disableMissingTargets();
}

void clsThanhLyForm::SetButton_Sua()
{
    frmThanhly *f = form();
    enable(f->cmdGhiThongTinHoSoTL(), true);
    enable(f->SSTabThanhLy(), false);
    enable(f->cmdXoa(), true);
    f->disableMissingTargets();
}

void clsThanhLyForm::SetButton_Ghi()
{
    frmThanhly *f = form();
    enable(f->cmdGhiThongTinHoSoTL(), false);
    enable(f->SSTabThanhLy(), true);
    enable(f->cmdXoa(), true);
    setNumberButtons(true);
    f->disableMissingTargets();
}

void clsThanhLyForm::setNumberButtons(bool exchangeState)
{
    frmThanhly *f = form();
    const bool numbered = !f->txtSO_HS_TL()->text().trimmed().isEmpty();
    enable(f->cmDDangKySHS(), !numbered);
    enable(f->cmDHuySHS(), numbered);
    if (exchangeState) {
        KDT_SetTTButtonSOHS();
    }
    f->disableMissingTargets();
}

bool clsThanhLyForm::isWaitingForNumber() const
{
    const RecordsetPtr row = Recordset::open(
        gConn(),
        QStringLiteral("SELECT KDT_REFERENCES, KDT_WAITING FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
        {Key_LanThanhLyID});
    row->moveFirst();
    // Only the exact text counts: "yes" or "Yes " was never written by a send.
    return !row->eof() && row->value(QStringLiteral("KDT_WAITING")).toString() == QLatin1String("Yes");
}

void clsThanhLyForm::KDT_SetTTButtonSOHS()
{
    if (Key_LanThanhLyID <= 0) {
        return;
    }
    try {
        if (isWaitingForNumber()) {
            enable(form()->cmDDangKySHS(), false);
            enable(form()->cmDHuySHS(), false);
        }
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Sub", "KDT_SetTTButtonSOHS()"));
    }
}

void clsThanhLyForm::showDossierNumber(const QString &soHS, const QString &namTL)
{
    m_soHS = soHS;
    m_namTL = namTL;
    // Stored already: the clerk has changed nothing in the header.
    const QScopedValueRollback writing(m_writingHeader, true);
    VnText::setText(form()->txtSO_HS_TL(), soHS);
    VnText::setText(form()->txtNAM_TL(), namTL);
    m_dossierAsRead.takeStored(gConn(), kDossierNumberColumns);
}

void clsThanhLyForm::clearDossierNumber()
{
    m_soHS.clear();
    const QScopedValueRollback writing(m_writingHeader, true);
    form()->txtSO_HS_TL()->clear();
    form()->txtNAM_TL()->clear();
    m_dossierAsRead.takeStored(gConn(), kDossierNumberColumns);
}

void clsThanhLyForm::setReportsV1(bool enabled)
{
    frmThanhly *f = form();
    enable(f->SSTabKieuBC(), enabled);
    const QList<DossierReport> &reports = DossierCommands::reports();
    for (qsizetype i = 0; i < reports.size(); ++i) {
        if (reports.at(i).followsRun) {
            enable(f->reportButton(i), enabled);
        }
    }
}

void clsThanhLyForm::setReportsV2(bool enabled)
{
    enable(form()->SSTabKieuBC2(), enabled);
}

void clsThanhLyForm::SetTTForm()
{
    applyStateBlock(false);
}

void clsThanhLyForm::SetTTFormV2()
{
    applyStateBlock(true);
}

void clsThanhLyForm::applyStateBlock(bool second)
{
    frmThanhly *f = form();
    setNumberButtons(true);
    const frmThanhly::RunCommands &commands = f->runCommands(second);
    QWidget *run = commands.run;
    QWidget *deleteRun = commands.deleteRun;
    QWidget *correct = commands.correct;
    QWidget *rerun = commands.rerun;
    QWidget *remove = f->cmdXoa();

    const qint16 state = Key_TrangThaiTL;
    if (state == 0 || state == 1 || state == 401) {
        VnText::setText(f->LabTrangThaiTL(), state == 0 ? QStringLiteral("B\u00adíc 1: §ang nhËp b¶ng kª.")
                                             : state == 1
                                                 ? QStringLiteral("B\u00adíc 2: §· ch¹y thanh lý")
                                                 : QStringLiteral("B\u00adíc 5: §· ®ãng hå s¬ thanh lý"));
        enable(run, state == 0);
        enable(deleteRun, state == 1);
        if (state == 401) {
            enable(remove, false);
        }
        if (state != 0) {
            f->txtLAN_TL()->setReadOnly(true);
        }
        enable(f->cmDDongHSTL(), state == 1);
        enable(f->cmDDongHSTLSua(), state == 401);
        if (!second) {
            const int progress = state == 0 ? 0 : 100;
            f->prgThucHienTL()->setValue(progress);
            f->LabPer()->setText(QString::number(progress) + QLatin1Char('%'));
        }
        show(correct, state == 401);
        if (second) {
            setReportsV2(state != 0);
        } else {
            setReportsV1(state != 0);
        }
    }

    switch (Key_TrangThaiSuaTL) {
    case 0:
        show(rerun, false);
        break;
    case 1:
        show(rerun, true);
        show(correct, false);
        enable(run, false);
        enable(remove, false);
        break;
    case 2:
    case 3:
        show(rerun, false);
        enable(run, false);
        enable(remove, false);
        break;
    default:
        break;
    }
    f->disableMissingTargets();
}
