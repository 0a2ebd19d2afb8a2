#include "clsCopyDMForm.h"

#include "frmCopyDM.h"
#include "platform/forms/FormIcons.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "shell/TwoListPicker.h"

#include <QHash>

namespace {

const QString formLocation = QStringLiteral("form:frmCopyDM");

QString where(const char *member)
{
    return ErrorLocation(formLocation, u"Sub", QString::fromLatin1(member));
}

const QString doneText = QStringLiteral("§· copy xong");
const QString failedText = QStringLiteral("ChÐp ®Þnh møc kh«ng thµnh c«ng, kh«ng cã s¶n phÈm nµo ®­îc chÐp.");

} // namespace

clsCopyDMForm::clsCopyDMForm()
    : FormController(QStringLiteral("frmCopyDM"))
{}

clsCopyDMForm::~clsCopyDMForm() = default;

void clsCopyDMForm::LoadForm()
{
    FormIcons::setProgramIcon(Forms::instance<frmCopyDM>());
    LoadData();
}

void clsCopyDMForm::LoadData()
{
    guarded(where("LoadData"), [&] {
        m_notChosen.reset();
        m_chosen.reset();
        frmCopyDM *window = Forms::instance<frmCopyDM>();
        // Both lists live in memory only: read through a derived table, no row of them is tied
        // to a table to be written back.
        m_sql = QStringLiteral(
            "SELECT * FROM (SELECT SPCT_HDGCID, SPCTcuID AS SPID, Ma_SP, Ten_SP FROM SPCT_HDGC "
            "WHERE LSP_HDGCID IN (SELECT LSP_HDGCID FROM LSP_HDGC WHERE HDGCID = ?) "
            "AND SPCT_HDGCID NOT IN (SELECT SPCT_HDGCID FROM DM_SPCT_NPL WHERE SPCT_HDGCID IS NOT NULL)) p");
        RecordsetPtr notChosen = OpenRs(m_sql, {Key_HDDichID});
        if (!notChosen) {
            return;
        }
        // In the list a product stands for itself: the copy reads its key from SPID.
        for (notChosen->moveFirst(); !notChosen->eof(); notChosen->moveNext()) {
            notChosen->setValue(QStringLiteral("SPID"), notChosen->value(QStringLiteral("SPCT_HDGCID")));
        }
        if (notChosen->recordCount() > 0) {
            notChosen->moveFirst();
        }
        m_sql = QStringLiteral("SELECT * FROM (SELECT SPCT_HDGCID, SPCTcuID AS SPID, Ma_SP, Ten_SP FROM "
                               "SPCT_HDGC WHERE 1 = 0) p");
        RecordsetPtr chosen = OpenRs(m_sql);
        if (!chosen) {
            return;
        }
        m_notChosen = notChosen;
        m_chosen = chosen;
        window->grdSPChuaDM()->setRecordset(m_notChosen);
        window->grdSPchepDM()->setRecordset(m_chosen);
    });
}

void clsCopyDMForm::moveOne(bool toChosen, const char *member)
{
    guarded(where(member), [&] {
        if (!m_notChosen || !m_chosen) {
            return;
        }
        TwoListPicker::moveCurrentRow(toChosen ? *m_notChosen : *m_chosen,
                                      toChosen ? *m_chosen : *m_notChosen);
    });
}

void clsCopyDMForm::moveAll(bool toChosen, const char *member)
{
    try {
        if (!m_notChosen || !m_chosen) {
            return;
        }
        Recordset &source = toChosen ? *m_notChosen : *m_chosen;
        if (!hasCurrentRow(toChosen ? m_notChosen : m_chosen)) {
            return;
        }
        SetMouseWait();
        TwoListPicker::moveAllRows(source, toChosen ? *m_chosen : *m_notChosen);
        SetMouseDefault();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(where(member));
    }
}

void clsCopyDMForm::AddOneSP()
{
    moveOne(true, "AddOneSP");
}

void clsCopyDMForm::RemoveOneSP()
{
    moveOne(false, "RemoveOneSP");
}

void clsCopyDMForm::AdSSPAll()
{
    moveAll(true, "AdSSPAll");
}

void clsCopyDMForm::RemoveSPLAll()
{
    moveAll(false, "RemoveSPLAll");
}

void clsCopyDMForm::show(const QList<Notice> &notices)
{
    for (const Notice &notice : notices) {
        Dialogs::messageBox(notice.text, notice.style, StandardMessages::noticeTitle());
    }
}

void clsCopyDMForm::CopyDM()
{
    SetMouseWait();
    QList<Notice> notices;
    bool copied = false;
    try {
        copied = copyChosen(notices);
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(where("CopyDM"));
    }
    SetMouseDefault();
    if (!copied) {
        Dialogs::messageBox(failedText, MsgStyle::Exclamation, StandardMessages::noticeTitle());
        return;
    }
    show(notices);
    Dialogs::messageBox(doneText, MsgStyle::Information, StandardMessages::noticeTitle());
}

bool clsCopyDMForm::copyChosen(QList<Notice> &notices)
{
    if (!m_chosen || m_chosen->recordCount() == 0) {
        return true;
    }
    {
        // Every chosen product is copied or none is; the guard rolls back on any way out.
        Transaction transaction(gConn());
        if (!transaction.isActive()) {
            throw gConn().lastError(QStringLiteral("Copying the norms"));
        }
        const RecordsetPtr rows = m_chosen->clone();
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            const QVariant target = rows->value(QStringLiteral("SPID"));
            const QVariant code = rows->value(QStringLiteral("Ma_SP"));
            if (target.isNull() || code.isNull()) {
                throw Error(ErrorNumber::InvalidArgument, formLocation,
                            QStringLiteral("A chosen product has no key or no code."));
            }
            if (copyOne(target.toInt(), code.toString(), notices) == CopyResult::Failed) {
                return false;
            }
        }
        if (!transaction.commit()) {
            throw gConn().lastError(QStringLiteral("Copying the norms"));
        }
    }
    // The products leave the chosen list only once their copy is kept.
    while (m_chosen->recordCount() > 0) {
        m_chosen->moveFirst();
        m_chosen->deleteCurrent();
    }
    return true;
}

clsCopyDMForm::CopyResult clsCopyDMForm::CopyDMOneSP(qint32 targetId, const QString &productCode)
{
    QList<Notice> notices;
    CopyResult result = CopyResult::Failed;
    try {
        Transaction transaction(gConn());
        if (!transaction.isActive()) {
            throw gConn().lastError(QStringLiteral("Copying the norms"));
        }
        result = copyOne(targetId, productCode, notices);
        if (result != CopyResult::Failed && !transaction.commit()) {
            throw gConn().lastError(QStringLiteral("Copying the norms"));
        }
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(where("CopyDMOneSP"));
        return CopyResult::Failed;
    }
    SetMouseDefault();
    if (result != CopyResult::Failed) {
        show(notices);
    }
    return result;
}

clsCopyDMForm::CopyResult clsCopyDMForm::copyOne(qint32 targetId, const QString &productCode,
                                                 QList<Notice> &notices)
{
    m_sql = QStringLiteral("SELECT s.SPCT_HDGCID FROM SPCT_HDGC s "
                           "INNER JOIN LSP_HDGC l ON l.LSP_HDGCID = s.LSP_HDGCID "
                           "WHERE l.HDGCID = ? AND s.Ma_SP = ? ORDER BY s.SPCT_HDGCID");
    const RecordsetPtr source = OpenRs(m_sql, {Key_HDNguonID, productCode});
    if (!source) {
        return CopyResult::Failed;
    }
    if (source->eof()) {
        notices.append({QStringLiteral("S¶n phÈm cã m· ") + productCode
                            + QStringLiteral(" kh«ng cã trong hîp ®ång nguån"),
                        MsgStyle::Exclamation});
        return CopyResult::NotInSource;
    }
    const qint32 sourceId = source->value(0).toInt();

    // Only a product without norms takes a copy: the lines of one that has some stay as they are.
    m_sql = QStringLiteral("SELECT COUNT(*) FROM DM_SPCT_NPL WHERE SPCT_HDGCID = ?");
    const RecordsetPtr existing = OpenRs(m_sql, {targetId});
    if (!existing) {
        return CopyResult::Failed;
    }
    if (existing->value(0).toLongLong() > 0) {
        return CopyResult::HasNorms;
    }

    m_sql = QStringLiteral(
        "INSERT INTO DM_SPCT_NPL (SPCT_HDGCID, NPL_HDID, S_DVTID, DM, DMCoHH, TuCU, ghiChu) "
        "SELECT CAST(? AS INTEGER), NPL_HDID, S_DVTID, DM, DMCoHH, TuCU, ghiChu FROM DM_SPCT_NPL "
        "WHERE SPCT_HDGCID = ? ORDER BY DM_SPCT_NPLID");
    if (!ExecuteSQL(m_sql, {targetId, sourceId})) {
        return CopyResult::Failed;
    }

    // The copied lines still name the source contract's raw materials: each goes over to the
    // target contract's raw material of the same code, the first one where there are several.
    m_sql = QStringLiteral("SELECT NPL_HDID, MA_NPL FROM NPL_HD WHERE HDGCID = ? ORDER BY NPL_HDID");
    const RecordsetPtr targetMaterials = OpenRs(m_sql, {Key_HDDichID});
    if (!targetMaterials) {
        return CopyResult::Failed;
    }
    QHash<QString, qint32> materialOf;
    for (targetMaterials->moveFirst(); !targetMaterials->eof(); targetMaterials->moveNext()) {
        const QVariant code = targetMaterials->value(1);
        if (!code.isNull() && !materialOf.contains(code.toString())) {
            materialOf.insert(code.toString(), targetMaterials->value(0).toInt());
        }
    }
    m_sql = QStringLiteral("SELECT d.DM_SPCT_NPLID, n.MA_NPL FROM DM_SPCT_NPL d "
                           "INNER JOIN NPL_HD n ON n.NPL_HDID = d.NPL_HDID "
                           "WHERE d.SPCT_HDGCID = ? ORDER BY d.DM_SPCT_NPLID");
    const RecordsetPtr lines = OpenRs(m_sql, {targetId});
    if (!lines) {
        return CopyResult::Failed;
    }
    for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
        const QVariant code = lines->value(1);
        const auto found = code.isNull() ? materialOf.cend() : materialOf.constFind(code.toString());
        if (found == materialOf.cend()) {
            notices.append({QStringLiteral("Nguyªn phô liÖu cã m· ") + code.toString()
                                + QStringLiteral(" kh«ng cã trong H§ ®Ých"),
                            MsgStyle::Information});
            continue;
        }
        m_sql = QStringLiteral("UPDATE DM_SPCT_NPL SET NPL_HDID = ? WHERE DM_SPCT_NPLID = ?");
        if (!ExecuteSQL(m_sql, {*found, lines->value(0).toInt()})) {
            return CopyResult::Failed;
        }
    }
    return CopyResult::Copied;
}
