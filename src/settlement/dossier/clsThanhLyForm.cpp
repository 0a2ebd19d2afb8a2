#include "clsThanhLyForm.h"

#include "DossierClosing.h"
#include "DossierCommands.h"
#include "DossierRuns.h"
#include "PreRunChecks.h"
#include "common/CodeLists.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "database/procedures/DossierProcedures.h"
#include "declarations/forms/ValueFitting.h"
#include "frmThanhly.h"
#include "platform/data/LockWait.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "shell/ShellForms.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

QString enterprise()
{
    return Global::state().Key_MADNCurr.trimmed();
}

QString office()
{
    return Global::state().MaHQ.trimmed();
}

// The dossier controller's own checks are titled as the system has always titled them.
void validationMessage(const QString &text)
{
    Dialogs::messageBox(text, MsgStyle::OkOnly | MsgStyle::Information, QStringLiteral("Thèng b¸o"));
}

bool isNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

QVariant nullDate()
{
    return QVariant(QMetaType::fromType<QDate>());
}

QVariant dateValue(const DateInput *box)
{
    return box->isEmpty() ? nullDate() : QVariant(box->date());
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

clsThanhLyForm::clsThanhLyForm() = default;
clsThanhLyForm::~clsThanhLyForm() = default;

frmThanhly *clsThanhLyForm::form() const
{
    return Forms::instance<frmThanhly>();
}

QWidget *clsThanhLyForm::window() const
{
    return form();
}

QString clsThanhLyForm::location(const char *kind, const char *operation) const
{
    return QStringLiteral("Class:clsThanhLyForm\\") + QLatin1String(kind) + QLatin1Char(':')
           + QLatin1String(operation) + QLatin1Char('\\');
}

// Opening

void clsThanhLyForm::LoadForm()
{
    frmThanhly *f = form();
    FormIcons::setProgramIcon(f);
    CenterForm(f);
    for (int i = 0; i < 9; ++i) {
        f->pic1(i)->setVisible(false);
    }
    m_initDone = false;
    LoadDanhMuc();
    GetLanTLMoi();
    GetTLVer();
    SetButton_Moi();
    m_headerChanged = false;
}

DossierKey clsThanhLyForm::dossier() const
{
    return DossierCommands::currentDossier(LAN_TL, Key_LanThanhLyID);
}

void clsThanhLyForm::InitForm()
{
    if (m_initDone) {
        return;
    }
    m_initDone = true;
    SetMouseDefault();
    frmThanhly *f = form();
    MA_HQ_Init(office());
    f->SSTabKieuBC()->setCurrentIndex(0);
    f->SSTabKieuBC2()->setCurrentIndex(0);
    f->SSTabThanhLy()->setCurrentIndex(0);
    if (Key_LanThanhLyID != 0) {
        f->SSTabThanhLy()->setEnabled(true);
        LoadKB_TL();
    } else {
        f->SSTabThanhLy()->setEnabled(false);
        f->cmDDangKySHS()->setEnabled(false);
        f->cmDHuySHS()->setEnabled(false);
    }
    m_headerChanged = false;
}

void clsThanhLyForm::LoadDanhMuc()
{
    try {
        m_rsHaiQuan = CodeLists::openRs(CodeLists::List::ShownOffices);
    } catch (...) {
        m_rsHaiQuan.reset();
        ReportCurrentError(location("Sub", "LoadDanhMuc()"));
    }
}

void clsThanhLyForm::MA_HQ_Init(const QString &code)
{
    if (!m_rsHaiQuan || m_rsHaiQuan->recordCount() == 0) {
        return;
    }
    if (ShellForms::findCode(*m_rsHaiQuan, QStringLiteral("Ma_HQ"), code)) {
        form()->txtMa_HQ()->setText(
            VnText::toScreen(m_rsHaiQuan->value(QStringLiteral("Ma_HQ")).toString().trimmed().toUpper()));
    }
}

void clsThanhLyForm::MA_HQ_LostFocus()
{
    guarded(location("Sub", "MA_HQ_LostFocus()"), [&] {
        if (!m_rsHaiQuan || m_rsHaiQuan->recordCount() == 0) {
            return;
        }
        const QString shown = (m_rsHaiQuan->eof() || m_rsHaiQuan->bof())
                                  ? QString()
                                  : m_rsHaiQuan->value(QStringLiteral("Ma_HQ")).toString();
        const QString typed = VnText::fromScreen(form()->txtMa_HQ()->text()).trimmed();
        if (!ShellForms::findCode(*m_rsHaiQuan, QStringLiteral("Ma_HQ"), typed)
            && !ShellForms::findCode(*m_rsHaiQuan, QStringLiteral("Ma_HQ"), shown)) {
            return;
        }
        form()->txtMa_HQ()->setText(
            VnText::toScreen(m_rsHaiQuan->value(QStringLiteral("Ma_HQ")).toString().trimmed().toUpper()));
    });
}

void clsThanhLyForm::GetLanTLMoi()
{
    guarded(location("Sub", "GetLanTLMoi()"), [&] {
        const QString sql
            = QStringLiteral("SELECT MAX(LAN_TL) FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ?");
        std::optional<QSqlQuery> q = gConn().select(sql, {enterprise(), office()});
        if (!q) {
            throw gConn().lastError(QStringLiteral("GetLanTLMoi"));
        }
        const QVariant largest = q->next() ? q->value(0) : QVariant();
        form()->txtLAN_TL()->setText(largest.isNull() ? QStringLiteral("1")
                                                      : QString::number(largest.toLongLong() + 1));
    });
}

void clsThanhLyForm::GetTLVer()
{
    frmThanhly *f = form();
    guarded(location("Sub", "GetTLVer()"), [&] {
        std::optional<QSqlQuery> q = gConn().select(
            QStringLiteral("SELECT ORIMNumber, DNCODE FROM SYSPARA WHERE Code = ? AND LICENSECODE = ?"),
            {QStringLiteral("THANH_LY_VER"), enterprise()});
        if (!q) {
            throw gConn().lastError(QStringLiteral("GetTLVer"));
        }
        if (!q->next()) {
            THANH_LY_VER = 1;
            IS_CHTON_VER2 = 0;
        } else {
            THANH_LY_VER = qint16(q->value(0).toInt());
            bool ok = false;
            const qint64 carried
                = q->value(1).isNull() ? 0 : q->value(1).toString().trimmed().toLongLong(&ok);
            IS_CHTON_VER2 = ok && carried > 0 ? qint16(carried) : 0;
        }
        q.reset();
        if (Key_LanThanhLyID > 0) {
            std::optional<QSqlQuery> row = gConn().select(
                QStringLiteral("SELECT TL_VERSION, TRANG_THAI FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
                {Key_LanThanhLyID});
            if (!row) {
                throw gConn().lastError(QStringLiteral("GetTLVer"));
            }
            if (row->next()) {
                if (textOf(row->value(0)).trimmed() == QLatin1String("V2")) {
                    THANH_LY_VER = 2;
                } else if (row->value(1).toInt() >= 1) {
                    THANH_LY_VER = 1;
                }
            }
        }
    });
    if (THANH_LY_VER == 1) {
        f->PictureChayTL2()->setVisible(false);
        f->PictureChayTL1()->setVisible(true);
        f->SSTabKieuBC2()->setVisible(false);
        f->SSTabKieuBC()->setVisible(true);
        VnText::setWindowTitle(f, frmThanhly::baseCaption() + QStringLiteral(" (Phiªn b¶n 1)"));
    } else if (THANH_LY_VER == 2) {
        f->PictureChayTL2()->setVisible(true);
        f->SSTabKieuBC()->setVisible(false);
        f->SSTabKieuBC2()->setVisible(true);
        VnText::setWindowTitle(f, frmThanhly::baseCaption() + QStringLiteral(" (Phiªn b¶n 2)"));
    }
}

void clsThanhLyForm::LoadLanThanhLy()
{
    frmThanhly *f = form();
    guarded(location("Sub", "LoadLanThanhLy()"), [&] {
        // Through a recordset, so dates come back as dates on either database.
        RecordsetPtr q = OpenRs(
            QStringLiteral(
                "SELECT LAN_TL, SO_HS_TL, NAM_TL, MA_HQ, NGAY_BD_TL, NGAY_KT_TL, SO_QDTL, NGAY_QDTL, "
                "_ErrLog, ERRLOGV2, TRANG_THAI, TRANG_THAI_V2, _ISSUATL, ISSUATL_V2, _PassBK01, "
                "_PassBK02, _PassBK03, _PassBK04, _PassBK05, _PassBK06, _PassBK07, _PassBK08, "
                "_PassBK09 FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
            {Key_LanThanhLyID});
        if (q->eof()) {
            throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("clsThanhLyForm"),
                        QStringLiteral("Kh«ng t×m thÊy hå s¬ thanh lý cã sè thø tù ")
                            + QString::number(Key_LanThanhLyID));
        }
        m_dossierAsRead = RowsAsRead::of(*q, savedDossier());
        const auto v = [&q](int i) { return q->value(i); };
        f->txtLAN_TL()->setText(textOf(v(0)));
        LAN_TL = v(0).toInt();
        m_soHS = textOf(v(1));
        m_namTL = textOf(v(2));
        MA_HQ_Init(textOf(v(3)).trimmed());
        VnText::setText(f->txtSO_HS_TL(), textOf(v(1)));
        VnText::setText(f->txtNAM_TL(), textOf(v(2)));
        f->txtNGAY_BD_TL()->setValue(v(4));
        f->txtNGAY_KT_TL()->setValue(v(5));
        VnText::setText(f->txtSO_QDTL(), textOf(v(6)));
        f->txtNGAY_QDTL()->setValue(v(7));
        f->txtTrangThaiTL()->setPlainText(VnText::toScreen(textOf(v(8))));
        f->txtThongTin2()->setPlainText(VnText::toScreen(textOf(v(9))));
        f->txtSoHSTLNew()->setText(f->txtSO_HS_TL()->text());
        f->txtNgayKTTLNew()->setValue(f->txtNGAY_KT_TL()->value());
        f->txtSoQDTLNew()->setText(f->txtSO_QDTL()->text());
        f->txtNgayQDTLNew()->setValue(f->txtNGAY_QDTL()->value());
        if (THANH_LY_VER == 1) {
            Key_TrangThaiTL = qint16(v(10).toInt());
            Key_TrangThaiSuaTL = qint16(v(12).toInt());
        } else if (THANH_LY_VER == 2) {
            Key_TrangThaiTL = qint16(v(11).toInt());
            Key_TrangThaiSuaTL = qint16(v(13).toInt());
        }
        setNumberButtons(false);
        for (int n = 1; n <= 9; ++n) {
            f->pic1(n - 1)->setVisible(v(13 + n).toInt() == 1);
        }
        q.reset();
        SetButton_Ghi();
        applyState();
        m_headerChanged = false;
    });
    SetMouseDefault();
}

void clsThanhLyForm::LoadKB_TL()
{
    guarded(location("Sub", "LoadKB_TL()"), [&] {
        // The exchange with customs keeps its receipt and waiting state on these rows too.
        m_rsKB = OpenRs(
            QStringLiteral("SELECT _DLanThanhLyID, MaBK, IsSelected, TrangThai, SoTN, KDT_REFERENCES, "
                           "KDT_WAITING, KDT_LASTINFO FROM KBTL WHERE _DLanThanhLyID = ? ORDER BY MaBK"),
            {Key_LanThanhLyID});
        form()->grdBangKeKB()->setRecordset(m_rsKB);
    });
}

QVariant clsThanhLyForm::UbcFetchKB_TL(int bookmark, int column)
{
    try {
        if (column != 2 || !m_rsKB || m_rsKB->recordCount() == 0 || !m_rsKB->hasBookmark(bookmark)) {
            return {};
        }
        const RecordsetPtr row = m_rsKB->clone();
        row->setBookmark(bookmark);
        return gConn().scalar(QStringLiteral("SELECT TenBK FROM SBK_TL WHERE MaBK = ?"),
                              {row->value(QStringLiteral("MaBK"))});
    } catch (...) {
        ReportCurrentError(location("Sub", "UbcFetchKB_TL()"));
    }
    return {};
}

void clsThanhLyForm::DataChange()
{
    if (Key_TrangThaiTL != 0 || m_writingHeader) {
        return;
    }
    m_headerChanged = true;
    if (Key_LanThanhLyID == 0) {
        SetButton_Moi();
    } else {
        SetButton_Sua();
    }
}

bool clsThanhLyForm::SetTrangThaiTL(qint16 state)
{
    // A state the row did not take is not shown either.
    if (!ExecuteSQL(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = ? WHERE _DLanThanhLyID = ?"),
                    {state, Key_LanThanhLyID})) {
        return false;
    }
    Key_TrangThaiTL = state;
    bool ok = true;
    if (state == 0) {
        ok = ExecuteSQL(QStringLiteral("UPDATE DLANTHANHLY SET _IsRemoveTKSDN = 0 WHERE _DLanThanhLyID = ?"),
                        {Key_LanThanhLyID});
    }
    applyState();
    return ok;
}

// Saving

bool clsThanhLyForm::isLanTLValid()
{
    frmThanhly *f = form();
    try {
        // Each dossier counts by the state stored for the engine that holds it, as GetTrangThaiTL
        // reads it, so a dossier not yet run under engine 2 is open too.
        std::optional<QSqlQuery> q = gConn().select(
            QStringLiteral(
                "SELECT LAN_TL FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ? AND _DLanThanhLyID <> ? "
                "AND ")
                + DossierProcedures::openCondition() + QStringLiteral(" ORDER BY LAN_TL"),
            {enterprise(), office(), Key_LanThanhLyID});
        if (!q) {
            throw gConn().lastError(QStringLiteral("isLanTLValid"));
        }
        if (q->next()) {
            validationMessage(DossierProcedures::openDossierMessage(textOf(q->value(0))));
            return false;
        }
    } catch (...) {
        ReportCurrentError(location("Function", "isLanTLValid()"));
        return false;
    }
    if (!isNumber(f->txtLAN_TL()->text())) {
        validationMessage(QStringLiteral("B¹n ph¶i nhËp ®óng sè lÇn khai b¸o"));
        f->txtLAN_TL()->setFocus();
        return false;
    }
    if (f->txtMa_HQ()->text().trimmed().isEmpty()) {
        validationMessage(QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng m· h¶i quan"));
        f->txtMa_HQ()->setFocus();
        return false;
    }
    if (f->txtNGAY_BD_TL()->isEmpty()) {
        validationMessage(QStringLiteral("B¹n ph¶i nhËp ngµy b¾t ®Çu thanh lý theo d¹ng:dd/mm/yyy"));
        f->txtNGAY_BD_TL()->setFocus();
        return false;
    }
    return true;
}

void clsThanhLyForm::SaveLanThanhLy()
{
    if (!isLanTLValid()) {
        return;
    }
    if (!(Key_LanThanhLyID != 0 ? UpdateLanThanhLy() : InsertLanThanhLy())) {
        return;
    }
    m_headerChanged = false;
    SetButton_Ghi();
    applyState();
    StandardMessages::notice(QStringLiteral("§· ghi xong"));
}

bool clsThanhLyForm::InsertLanThanhLy()
{
    frmThanhly *f = form();
    try {
        const std::unique_ptr<Command> cmd = CreateCommand(QStringLiteral("insert_DLANTHANHLY_1"), true);
        const QDate start = f->txtNGAY_BD_TL()->date();
        cmd->setValue(QStringLiteral("@MA_DV_1"), GetValidData(enterprise(), ValueFitting::Text, -1, false));
        cmd->setValue(QStringLiteral("@LAN_TL_2"),
                      GetValidData(f->txtLAN_TL()->text(), ValueFitting::NullableNumber, -1, false));
        cmd->setValue(QStringLiteral("@MA_HQ_3"),
                      GetValidData(VnText::fromScreen(f->txtMa_HQ()->text()), ValueFitting::Text, -1, false));
        cmd->setValue(QStringLiteral("@NGAY_BD_TL_4"), start);
        cmd->setValue(QStringLiteral("@NAM_TL_5"), start.year());
        cmd->setValue(QStringLiteral("@SO_HS_TL_6"),
                      GetValidData(f->txtSO_HS_TL()->text(), ValueFitting::NullableNumber, -1, false));
        cmd->execute();
        const QVariant id = cmd->value(QStringLiteral("@ID"));
        if (id.isNull() || id.toInt() <= 0) {
            throw Error(ErrorNumber::DatabaseFailure, QStringLiteral("insert_DLANTHANHLY_1"),
                        QStringLiteral("The procedure gave no key for the new dossier."));
        }
        Key_LanThanhLyID = id.toInt();
        m_dossierAsRead = RowsAsRead::read(gConn(), savedDossier());
        LAN_TL = f->txtLAN_TL()->text().trimmed().toInt();
        Key_TrangThaiTL = 0;
        LoadKB_TL();
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", "InsertLanThanhLy()"));
    }
    return false;
}

RowsAsRead::Selection clsThanhLyForm::savedDossier() const
{
    return {QStringLiteral("DLANTHANHLY"),
            {QStringLiteral("_DLanThanhLyID")},
            {Key_LanThanhLyID},
            {QStringLiteral("LAN_TL"), QStringLiteral("SO_HS_TL"), QStringLiteral("NAM_TL"),
             QStringLiteral("MA_HQ"), QStringLiteral("NGAY_BD_TL"), QStringLiteral("NGAY_KT_TL"),
             QStringLiteral("SO_QDTL"), QStringLiteral("NGAY_QDTL")},
            {}};
}

bool clsThanhLyForm::UpdateLanThanhLy()
{
    frmThanhly *f = form();
    try {
        const LockWatch watch(gConn());
        Transaction transaction(gConn());
        if (!transaction.isActive()) {
            throw gConn().lastError(QStringLiteral("UpdateLanThanhLy"));
        }
        // Nothing goes over what another workstation stored since the dossier was opened.
        if (m_dossierAsRead.isOf({Key_LanThanhLyID})) {
            m_dossierAsRead.check(gConn());
        }
        const std::unique_ptr<Command> cmd = CreateCommand(QStringLiteral("update_DLANTHANHLY_1"), true);
        cmd->setValue(QStringLiteral("@_DLanThanhLyID_1"), Key_LanThanhLyID);
        cmd->setValue(QStringLiteral("@MA_DV_2"), GetValidData(enterprise(), ValueFitting::Text, -1, false));
        cmd->setValue(QStringLiteral("@LAN_TL_3"),
                      GetValidData(f->txtLAN_TL()->text(), ValueFitting::NullableNumber, -1, false));
        cmd->setValue(QStringLiteral("@MA_HQ_4"),
                      GetValidData(VnText::fromScreen(f->txtMa_HQ()->text()), ValueFitting::Text, -1, false));
        cmd->setValue(QStringLiteral("@SO_HS_TL_5"),
                      GetValidData(f->txtSO_HS_TL()->text(), ValueFitting::NullableNumber, -1, false));
        cmd->setValue(QStringLiteral("@NAM_TL_6"),
                      GetValidData(f->txtNAM_TL()->text(), ValueFitting::NullableNumber, -1, false));
        cmd->setValue(QStringLiteral("@NGAY_BD_TL_7"), dateValue(f->txtNGAY_BD_TL()));
        // Dates travel as dates, never as day-first texts.
        cmd->setValue(QStringLiteral("@NGAY_KT_TL_8"), dateValue(f->txtNGAY_KT_TL()));
        cmd->setValue(QStringLiteral("@SO_QDTL_9"), GetValidData(VnText::fromScreen(f->txtSO_QDTL()->text()),
                                                                 ValueFitting::Text, -1, false));
        cmd->setValue(QStringLiteral("@NGAY_QDTL_10"), dateValue(f->txtNGAY_QDTL()));
        cmd->execute();
        RowsAsRead stored = RowsAsRead::read(gConn(), savedDossier());
        if (!transaction.commit()) {
            throw gConn().lastError(QStringLiteral("UpdateLanThanhLy"));
        }
        m_dossierAsRead = std::move(stored);
        // The runs and the closing name the dossier by the number now stored.
        LAN_TL = f->txtLAN_TL()->text().trimmed().toInt();
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", "UpdateLanThanhLy()"));
    }
    return false;
}

// Closing

bool clsThanhLyForm::isTTDongTLValid()
{
    return DossierClosing::fieldsValid(closingFields());
}

DossierClosing::Fields clsThanhLyForm::closingFields() const
{
    frmThanhly *f = form();
    return {f->txtSoHSTLNew(), f->txtSoQDTLNew(), f->txtNgayKTTLNew(), f->txtNgayQDTLNew()};
}

void clsThanhLyForm::DongThanhLy()
{
    closeDossier(false);
}

void clsThanhLyForm::SuaTTDongThanhLy()
{
    closeDossier(true);
}

void clsThanhLyForm::closeDossier(bool again)
{
    if (!isTTDongTLValid()) {
        return;
    }
    if (!DossierClosing::confirm(again)) {
        return;
    }
    frmThanhly *f = form();
    const DossierClosing::Fields fields = closingFields();
    const QString number = DossierClosing::numberOf(fields);
    const QString decision = DossierClosing::decisionOf(fields);
    const QString where = again ? location("Sub", "SuaTTDongThanhLy()") : location("Sub", "DongThanhLy()");
    const bool ran = guarded(where, [&] {
        if (THANH_LY_VER == 1) {
            DossierClosing::closeFirstEngine(LAN_TL, fields);
        } else {
            int changed = 0;
            const QString sql = QStringLiteral(
                "UPDATE DLANTHANHLY SET NGAY_KT_TL = ?, SO_QDTL = ?, SO_HS_TL = ?, NGAY_QDTL = ?, "
                "TRANG_THAI_V2 = 401 WHERE _DLanThanhLyID = ?");
            if (!gConn().execute(sql,
                                 {f->txtNgayKTTLNew()->date(), decision, number, f->txtNgayQDTLNew()->date(),
                                  Key_LanThanhLyID},
                                 &changed)) {
                throw gConn().lastError(QStringLiteral("DongThanhLy"));
            }
            if (changed == 0) {
                throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("clsThanhLyForm"),
                            QStringLiteral("Kh«ng t×m thÊy hå s¬ thanh lý cÇn ®ãng."));
            }
        }
    });
    if (!ran) {
        return;
    }
    // What the closing stored is what the next save starts from.
    guarded(where, [&] { m_dossierAsRead = RowsAsRead::read(gConn(), savedDossier()); });
    // The state is not 0 any more, so these edits leave the buttons alone.
    Key_TrangThaiTL = 401;
    f->txtSO_HS_TL()->setText(f->txtSoHSTLNew()->text());
    f->txtNGAY_KT_TL()->setValue(f->txtNgayKTTLNew()->value());
    f->txtSO_QDTL()->setText(f->txtSoQDTLNew()->text());
    f->txtNGAY_QDTL()->setValue(f->txtNgayQDTLNew()->value());
    applyState();
    StandardMessages::notice(again ? QStringLiteral("Söa ®ãng hå s¬ thanh lý thµnh c«ng")
                                   : QStringLiteral("§ãng hå s¬ thanh lý thµnh c«ng"));
}

// Runs, deletions and corrections

bool clsThanhLyForm::ChayThanhLy()
{
    return DossierRuns::ChayThanhLy(*this);
}
void clsThanhLyForm::XoaChayThanhLy()
{
    DossierRuns::XoaChayThanhLy(*this);
}
void clsThanhLyForm::XoaChayThanhLyV2()
{
    DossierRuns::XoaChayThanhLyV2(*this);
}
bool clsThanhLyForm::XoaThanhLy()
{
    return DossierRuns::XoaThanhLy(*this);
}
void clsThanhLyForm::ChayThanhLyV2()
{
    DossierRuns::ChayThanhLyV2(*this);
}
void clsThanhLyForm::ToKhaiTonNho()
{
    DossierRuns::ToKhaiTonNho(*this);
}
void clsThanhLyForm::InBC16()
{
    DossierRuns::InBC16(*this);
}
void clsThanhLyForm::SuaLanTL()
{
    DossierRuns::SuaLanTL(*this);
}
void clsThanhLyForm::SuaLanTLV2()
{
    DossierRuns::SuaLanTLV2(*this);
}
void clsThanhLyForm::ChaySuaLanTL()
{
    DossierRuns::ChaySuaLanTL(*this);
}
void clsThanhLyForm::ChaySuaLanTLV2()
{
    DossierRuns::ChaySuaLanTLV2(*this);
}
void clsThanhLyForm::MsgLogTL()
{
    DossierRuns::MsgLogTL(*this);
}
void clsThanhLyForm::ErrShowTL(const QString &text)
{
    DossierRuns::ErrShowTL(*this, text);
}
bool clsThanhLyForm::KiemNPLTL()
{
    return ::KiemNPLTL(Key_LanThanhLyID);
}

// What the run operations read and write of the window

QDate clsThanhLyForm::startDateShown() const
{
    return form()->txtNGAY_BD_TL()->date();
}
bool clsThanhLyForm::smallNorms() const
{
    return form()->chkDMNho()->isChecked();
}
bool clsThanhLyForm::skipNegativeMaterials() const
{
    return form()->chkTinhNPLAM()->isChecked();
}
bool clsThanhLyForm::exportProcessingNoTax() const
{
    return form()->chkIsCheXuat()->isChecked();
}

void clsThanhLyForm::setRunInfo(const QString &text)
{
    (THANH_LY_VER == 2 ? form()->txtThongTin2() : form()->txtThongTin())
        ->setPlainText(VnText::toScreen(text));
}

QString clsThanhLyForm::runInfo() const
{
    return VnText::fromScreen(
        (THANH_LY_VER == 2 ? form()->txtThongTin2() : form()->txtThongTin())->toPlainText());
}

void clsThanhLyForm::setRunStateText(const QString &text)
{
    form()->txtTrangThaiTL()->setPlainText(VnText::toScreen(text));
}

void clsThanhLyForm::setProgress(int percent)
{
    const int value = qBound(0, percent, 100);
    frmThanhly *f = form();
    if (THANH_LY_VER == 2) {
        f->prgTLV2()->setValue(value);
    } else {
        f->prgThucHienTL()->setValue(value);
        f->LabPer()->setText(QString::number(value) + QLatin1Char('%'));
    }
    // A run holds this thread: let the bar and the windows paint, but take no clicks meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void clsThanhLyForm::applyState()
{
    if (THANH_LY_VER == 1) {
        SetTTForm();
    } else {
        SetTTFormV2();
    }
}
