#include "LinkedListSchedule.h"

#include "OneListSchedule.h"
#include "SettlementState.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/GlobalState.h"
#include "common/TablePro.h"
#include "platform/core/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "shell/ShellForms.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString enterprise()
{
    return Global::state().Key_MADNCurr.trimmed();
}

QString office()
{
    return Global::state().MaHQ.trimmed();
}

/// The keys of a chosen declaration list, each once, in its order.
QList<qint32> declarationKeys(const RecordsetPtr &chosen, QSet<qint32> &keys)
{
    QList<qint32> order;
    for (chosen->moveFirst(); !chosen->eof(); chosen->moveNext()) {
        const qint32 key = chosen->value(QStringLiteral("_DToKhaiMDID")).toInt();
        if (!keys.contains(key)) {
            keys.insert(key);
            order.append(key);
        }
    }
    return order;
}

} // namespace

// --- Controller -----------------------------------------------------------------------------

LinkedListScheduleController::LinkedListScheduleController(LinkedListScheduleKind kind)
    : FormController(kind.className)
    , m_kind(std::move(kind))
{}

LinkedListScheduleController::~LinkedListScheduleController() = default;

QString LinkedListScheduleController::exportField(const char *stem) const
{
    return QString::fromLatin1(stem) + m_kind.exportSuffix;
}

void LinkedListScheduleController::setORsNPLList(RecordsetPtr list)
{
    m_npl = std::move(list);
    if (LinkedListScheduleWindow *w = window()) {
        const QScopedValueRollback<bool> following(m_following, true);
        w->grdNPLList()->setRecordset(m_npl);
    }
}

void LinkedListScheduleController::setORsTKNList(RecordsetPtr list)
{
    m_tkn = std::move(list);
    if (LinkedListScheduleWindow *w = window()) {
        const QScopedValueRollback<bool> following(m_following, true);
        w->grdTKNList()->setRecordset(m_tkn);
    }
}

void LinkedListScheduleController::setORsTKXList(RecordsetPtr list)
{
    m_tkx = std::move(list);
    if (LinkedListScheduleWindow *w = window()) {
        const QScopedValueRollback<bool> following(m_following, true);
        w->grdTKXList()->setRecordset(m_tkx);
    }
}

void LinkedListScheduleController::setORsSPList(RecordsetPtr list)
{
    m_sp = std::move(list);
    LinkedListScheduleWindow *w = window();
    if (w && w->grdSPList()) {
        w->grdSPList()->setRecordset(m_sp);
    }
}

void LinkedListScheduleController::LoadForm()
{
    prepareWindow(window());
}

void LinkedListScheduleController::InitForm()
{
    initOnce([this] {
        m_changed = false;
        LoadData();
    });
}

void LinkedListScheduleController::LoadData()
{
    LoaSNPL();
    LoadTKN();
    LoadTKX();
    if (m_kind.products) {
        LoaSSP();
    }
    setMode();
}

void LinkedListScheduleController::setMode()
{
    window()->showMode(isEditable());
    if (QLabel *label = window()->LabCurr()) {
        VnText::setText(label, currentText());
    }
}

void LinkedListScheduleController::takeMaterial()
{
    if (!hasCurrentRow(m_npl)) {
        m_maNPL.clear();
        m_tenNPL.clear();
        return;
    }
    m_maNPL = m_npl->value(QStringLiteral("Ma_NPL")).toString();
    m_tenNPL = m_npl->value(QStringLiteral("Ten_NPL")).toString();
}

void LinkedListScheduleController::takeImport()
{
    if (!hasCurrentRow(m_tkn)) {
        DToKhaiID_Curr = 0;
        m_soTK = 0;
        m_maLH.clear();
        m_namDK = 0;
        m_maHQ.clear();
        return;
    }
    DToKhaiID_Curr = m_tkn->value(QStringLiteral("_DToKhaiMDID")).toInt();
    m_soTK = m_tkn->value(QStringLiteral("SOTK")).toInt();
    m_maLH = m_tkn->value(QStringLiteral("MA_LH")).toString();
    m_namDK = m_tkn->value(QStringLiteral("NAMDK")).toInt();
    m_maHQ = m_tkn->value(QStringLiteral("MA_HQ")).toString();
}

void LinkedListScheduleController::takeExport()
{
    if (!hasCurrentRow(m_tkx)) {
        DToKhaiIDX_Curr = 0;
        m_soTKX = 0;
        m_maLHX.clear();
        m_namDKX = 0;
        m_maHQX.clear();
        return;
    }
    DToKhaiIDX_Curr = m_tkx->value(QStringLiteral("_DToKhaiMDID")).toInt();
    m_soTKX = m_tkx->value(QStringLiteral("SOTKX")).toInt();
    m_maLHX = m_tkx->value(QStringLiteral("MA_LHX")).toString();
    m_namDKX = m_tkx->value(QStringLiteral("NAMDKX")).toInt();
    m_maHQX = m_tkx->value(QStringLiteral("MA_HQX")).toString();
}

QString LinkedListScheduleController::currentText() const
{
    if (m_maNPL.isEmpty()) {
        return {}; // nothing current: no pair of zeros to show
    }
    QString text = QStringLiteral("NPL:") + m_maNPL + QLatin1Char('\\') + m_tenNPL
                   + QStringLiteral(" --> TK nhËp:") + QString::number(m_soTK) + QLatin1Char('\\') + m_maLH
                   + QLatin1Char('\\') + QString::number(m_namDK);
    if (m_kind.products) {
        text += QStringLiteral(" --> TK xuÊt:") + QString::number(m_soTKX) + QLatin1Char('\\') + m_maLHX
                + QLatin1Char('\\') + QString::number(m_namDKX);
    }
    return text;
}

void LinkedListScheduleController::LoaSNPL()
{
    guarded(location("Sub", "LoaSNPL()"), [&] {
        // The catalogue's raw materials (enterprise and office) that have rows in the batch.
        m_sql = QStringLiteral("SELECT N.MA_NPL AS Ma_NPL, N.Ten_NPL AS Ten_NPL, U.Ten_DVT AS Ten_DVT "
                               "FROM SNPL N INNER JOIN SDVT U ON N.MA_DVT = U.MA_DVT "
                               "WHERE N.MA_DV = ? AND N.MA_HQ = ? AND N.MA_NPL IN (SELECT S.MA_NPL FROM ")
                + m_kind.table
                + QStringLiteral(" S WHERE S._DLanThanhLyID = ? AND S.MA_DV = ?) ORDER BY N.MA_NPL");
        RecordsetPtr list = OpenRs(m_sql, {enterprise(), office(), Key_LanThanhLyID, enterprise()});
        if (!list) {
            throw Error(-1, m_kind.className, QStringLiteral("The raw-material list could not be read"));
        }
        list->setWorkingList();
        setORsNPLList(list);
        if (m_npl->recordCount() > 0) {
            m_npl->moveFirst();
        }
        takeMaterial();
    });
}

void LinkedListScheduleController::LoadTKN()
{
    guarded(location("Sub", "LoadTKN()"), [&] {
        // One row per import declaration of the current raw material; the key is the key copy.
        m_sql
            = QStringLiteral("SELECT D._DToKhaiMDIDTempt AS _DToKhaiMDID, S.SOTK, S.MA_LH, S.NAMDK, S.MA_HQ "
                             "FROM ")
              + m_kind.table
              + QStringLiteral(
                  " S INNER JOIN DTOKHAIMD D ON S.SOTK = D.SOTK AND S.MA_LH = D.MA_LH AND S.NAMDK = D.NAMDK "
                  "AND S.MA_HQ = D.MA_HQ AND D.MA_DV = S.MA_DV "
                  "WHERE S._DLanThanhLyID = ? AND S.MA_DV = ? AND S.MA_NPL = ? "
                  "GROUP BY D._DToKhaiMDIDTempt, S.SOTK, S.MA_LH, S.NAMDK, S.MA_HQ ORDER BY S.SOTK, S.NAMDK");
        RecordsetPtr list = OpenRs(m_sql, {Key_LanThanhLyID, enterprise(), m_maNPL});
        if (!list) {
            throw Error(-1, m_kind.className, QStringLiteral("The declaration list could not be read"));
        }
        list->setWorkingList();
        setORsTKNList(list);
        if (m_tkn->recordCount() > 0) {
            m_tkn->moveFirst();
        }
        takeImport();
    });
}

void LinkedListScheduleController::LoadTKX()
{
    guarded(location("Sub", "LoadTKX()"), [&] {
        if (m_kind.products) {
            // One row per export declaration of the pair; the key is the key copy.
            m_sql = QStringLiteral("SELECT D._DToKhaiMDIDTempt AS _DToKhaiMDID, S.SOTKX, S.MA_LHX, S.NAMDKX, "
                                   "S.MA_HQX FROM ")
                    + m_kind.table
                    + QStringLiteral(
                        " S INNER JOIN DTOKHAIMD D ON S.SOTKX = D.SOTK AND S.MA_LHX = D.MA_LH "
                        "AND S.NAMDKX = D.NAMDK AND S.MA_HQX = D.MA_HQ AND D.MA_DV = S.MA_DV "
                        "WHERE S._DLanThanhLyID = ? AND S.MA_DV = ? AND S.MA_NPL = ? AND S.SOTK = ? "
                        "AND S.MA_LH = ? AND S.NAMDK = ? AND S.MA_HQ = ? "
                        "GROUP BY D._DToKhaiMDIDTempt, S.SOTKX, S.MA_LHX, S.NAMDKX, S.MA_HQX "
                        "ORDER BY S.SOTKX, S.NAMDKX");
            RecordsetPtr list
                = OpenRs(m_sql, {Key_LanThanhLyID, enterprise(), m_maNPL, m_soTK, m_maLH, m_namDK, m_maHQ});
            if (!list) {
                throw Error(-1, m_kind.className,
                            QStringLiteral("The export declaration list could not be read"));
            }
            list->setWorkingList();
            setORsTKXList(list);
            if (m_tkx->recordCount() > 0) {
                m_tkx->moveFirst();
            }
            takeExport();
            return;
        }
        m_sql = QStringLiteral("SELECT * FROM ") + m_kind.table
                + QStringLiteral(" WHERE _DLanThanhLyID = ? AND MA_DV = ? AND MA_NPL = ? AND SOTK = ? "
                                 "AND MA_LH = ? AND NAMDK = ? AND MA_HQ = ?");
        RecordsetPtr list
            = OpenRs(m_sql, {Key_LanThanhLyID, enterprise(), m_maNPL, m_soTK, m_maLH, m_namDK, m_maHQ});
        if (!list) {
            throw Error(-1, m_kind.className, QStringLiteral("The export rows could not be read"));
        }
        setORsTKXList(list);
        if (LinkedListScheduleWindow *w = window()) {
            w->showMode(isEditable());
        }
    });
}

void LinkedListScheduleController::LoaSSP()
{
    guarded(location("Sub", "LoaSSP()"), [&] {
        m_sql = QStringLiteral("SELECT * FROM ") + m_kind.table
                + QStringLiteral(" WHERE _DLanThanhLyID = ? AND MA_DV = ? AND MA_NPL = ? AND SOTK = ? "
                                 "AND MA_LH = ? AND NAMDK = ? AND MA_HQ = ? AND SOTKX = ? AND MA_LHX = ? "
                                 "AND NAMDKX = ? AND MA_HQX = ?");
        RecordsetPtr list = OpenRs(m_sql, {Key_LanThanhLyID, enterprise(), m_maNPL, m_soTK, m_maLH, m_namDK,
                                           m_maHQ, m_soTKX, m_maLHX, m_namDKX, m_maHQX});
        if (!list) {
            throw Error(-1, m_kind.className, QStringLiteral("The product rows could not be read"));
        }
        setORsSPList(list);
        if (LinkedListScheduleWindow *w = window()) {
            w->showMode(isEditable());
        }
    });
}

bool LinkedListScheduleController::leaveList()
{
    return !m_changed || Save(false);
}

void LinkedListScheduleController::LoadList2()
{
    takeMaterial();
    LoadTKN();
    LoadTKX();
    if (m_kind.products) {
        LoaSSP();
    }
    setMode();
}

void LinkedListScheduleController::LoadList3()
{
    takeImport();
    LoadTKX();
    if (m_kind.products) {
        LoaSSP();
    }
    setMode();
}

void LinkedListScheduleController::LoadList4()
{
    if (!m_kind.products) {
        return;
    }
    takeExport();
    LoaSSP();
    setMode();
}

void LinkedListScheduleController::followMaterialRow()
{
    if (m_following) {
        return;
    }
    if (hasCurrentRow(m_npl) && m_npl->value(QStringLiteral("Ma_NPL")).toString() == m_maNPL) {
        return;
    }
    guarded(location("Sub", "LoadList2()"), [&] { LoadList2(); });
}

void LinkedListScheduleController::followImportRow()
{
    if (m_following) {
        return;
    }
    if (hasCurrentRow(m_tkn) && m_tkn->value(QStringLiteral("_DToKhaiMDID")).toInt() == DToKhaiID_Curr
        && m_tkn->value(QStringLiteral("SOTK")).toInt() == m_soTK) {
        return;
    }
    guarded(location("Sub", "LoadList3()"), [&] { LoadList3(); });
}

void LinkedListScheduleController::followExportRow()
{
    if (m_following || !m_kind.products) {
        return;
    }
    if (hasCurrentRow(m_tkx) && m_tkx->value(QStringLiteral("_DToKhaiMDID")).toInt() == DToKhaiIDX_Curr
        && m_tkx->value(QStringLiteral("SOTKX")).toInt() == m_soTKX) {
        return;
    }
    guarded(location("Sub", "LoadList4()"), [&] { LoadList4(); });
}

void LinkedListScheduleController::ReLoadList2()
{
    if (!m_npl || m_npl->recordCount() == 0) {
        return;
    }
    // A refused save keeps the raw material that was current, with its rows.
    if (!leaveList()) {
        return;
    }
    {
        const QScopedValueRollback<bool> following(m_following, true);
        m_npl->moveFirst();
    }
    LoadList2();
}

void LinkedListScheduleController::ReLoadList3()
{
    if (!m_tkn || m_tkn->recordCount() == 0) {
        return;
    }
    if (!leaveList()) {
        return;
    }
    {
        const QScopedValueRollback<bool> following(m_following, true);
        m_tkn->moveFirst();
    }
    LoadList3();
}

void LinkedListScheduleController::ReLoadList4()
{
    if (!m_kind.products || !m_tkx || m_tkx->recordCount() == 0) {
        return;
    }
    if (!leaveList()) {
        return;
    }
    {
        const QScopedValueRollback<bool> following(m_following, true);
        m_tkx->moveFirst();
    }
    LoadList4();
}

QVariant LinkedListScheduleController::UbcFetchNPL(int bookmark, int column)
{
    QVariant value;
    numberRow(m_npl, bookmark, column, value);
    return value;
}

QVariant LinkedListScheduleController::UbcFetchTKN(int bookmark, int column)
{
    QVariant value;
    numberRow(m_tkn, bookmark, column, value);
    return value;
}

double LinkedListScheduleController::getLuongNPLTrenTK(const QString &code, qint32 declarationKey)
{
    // The quantity is read for the declaration asked about, whichever import is current.
    if (declarationKey < 1 || code.isEmpty()) {
        return 0;
    }
    const RecordsetPtr rs = OpenRs(QStringLiteral("SELECT SUM(LUONG) AS LuongTrenTK FROM DHANGMDKH "
                                                  "WHERE _DToKhaiMDID = ? AND MA_NPL_SP = ?"),
                                   {declarationKey, code});
    if (!rs) {
        throw Error(-1, m_kind.className,
                    QStringLiteral("The quantity on the declaration could not be read"));
    }
    return !rs->eof() && !rs->value(0).isNull() ? rs->value(0).toDouble() : 0.0;
}

QVariant LinkedListScheduleController::UbcFetchTKX(int bookmark, int column)
{
    try {
        if (!m_tkx || m_tkx->recordCount() == 0 || !m_tkx->hasBookmark(bookmark)) {
            return {};
        }
        if (column == 0) {
            return bookmark;
        }
        if (column == 4) {
            const QVariant officeCode = m_tkx->valueAt(bookmark, m_tkx->fieldIndex(exportField("MA_HQ")));
            if (officeCode.isNull()) {
                return {};
            }
            const RecordsetPtr rs
                = OpenRs(QStringLiteral("SELECT Ten_HQ FROM SHAIQUAN WHERE MA_HQ = ?"), {officeCode});
            return rs && !rs->eof() ? rs->value(0) : QVariant();
        }
        if (m_kind.quantityColumns && (column == 7 || column == 8) && !m_maNPL.isEmpty()) {
            const qint32 key
                = column == 7
                      ? DToKhaiID_Curr
                      : m_tkx->valueAt(bookmark, m_tkx->fieldIndex(QStringLiteral("_DToKhaiMDID"))).toInt();
            return getLuongNPLTrenTK(m_maNPL, key);
        }
        return {};
    } catch (...) {
        ReportCurrentError(location("Sub", "UbcFetchTKX"));
        return {};
    }
}

QVariant LinkedListScheduleController::UbcFetchSP(int bookmark, int column)
{
    try {
        if (!m_sp || m_sp->recordCount() == 0 || !m_sp->hasBookmark(bookmark)) {
            return {};
        }
        if (column == 0) {
            return bookmark;
        }
        if (column == 2) {
            const QVariant product = m_sp->valueAt(bookmark, m_sp->fieldIndex(QStringLiteral("MA_SP")));
            if (product.isNull()) {
                return {};
            }
            const RecordsetPtr rs
                = OpenRs(QStringLiteral("SELECT Ten_SP FROM SSP WHERE Ma_SP = ? AND MA_DV = ?"),
                         {product, enterprise()});
            return rs && !rs->eof() ? rs->value(0) : QVariant();
        }
        return {};
    } catch (...) {
        ReportCurrentError(location("Sub", "UbcFetchSP"));
        return {};
    }
}

RecordsetPtr LinkedListScheduleController::GetoRsNPLListClone()
{
    try {
        return m_npl ? m_npl->clone() : nullptr;
    } catch (...) {
        ReportCurrentError(location("Function", "GetoRsNPLList()"));
        return nullptr;
    }
}

RecordsetPtr LinkedListScheduleController::GetoRsTKNListClone()
{
    try {
        return m_tkn ? m_tkn->clone() : nullptr;
    } catch (...) {
        ReportCurrentError(location("Function", "GetoRsTKNListClone()"));
        return nullptr;
    }
}

RecordsetPtr LinkedListScheduleController::GetoRsTKXListClone()
{
    try {
        return m_tkx ? m_tkx->clone() : nullptr;
    } catch (...) {
        ReportCurrentError(location("Function", "GetoRsTKXListClone()"));
        return nullptr;
    }
}

RecordsetPtr LinkedListScheduleController::GetoRsSPListClone()
{
    try {
        return m_sp ? m_sp->clone() : nullptr;
    } catch (...) {
        ReportCurrentError(location("Function", "GetoRsSPListClone()"));
        return nullptr;
    }
}

void LinkedListScheduleController::NPLSelectedPro()
{
    try {
        const RecordsetPtr given = ScheduleLinks::pickerChosen(m_kind.materials);
        if (!given || !m_npl) {
            throw Error(-1, m_kind.className, QStringLiteral("The list is not open"));
        }
        const RecordsetPtr chosen = given->clone();
        QSet<QString> chosenCodes;
        for (chosen->moveFirst(); !chosen->eof(); chosen->moveNext()) {
            chosenCodes.insert(chosen->value(QStringLiteral("MA_NPL")).toString());
        }
        const QScopedValueRollback<bool> following(m_following, true);
        const RecordsetPtr list = m_npl->clone();
        const bool wasEmpty = list->recordCount() == 0;
        bool currentRemoved = false;
        QSet<QString> present;
        for (list->moveFirst(); !list->eof(); list->moveNext()) {
            const QString code = list->value(QStringLiteral("Ma_NPL")).toString();
            if (!chosenCodes.contains(code)) {
                currentRemoved = currentRemoved || code == m_maNPL;
                list->deleteCurrent();
            } else {
                present.insert(code);
            }
        }
        for (chosen->moveFirst(); !chosen->eof(); chosen->moveNext()) {
            const QString code = chosen->value(QStringLiteral("MA_NPL")).toString();
            if (present.contains(code)) {
                continue;
            }
            list->addNew(
                {QStringLiteral("Ma_NPL"), QStringLiteral("Ten_NPL"), QStringLiteral("Ten_DVT")},
                {code, chosen->value(QStringLiteral("Ten_NPL")), chosen->value(QStringLiteral("Ten_DVT"))});
            present.insert(code);
        }
        // Into an empty list, or the current raw material left it: the first becomes current.
        if ((wasEmpty && !present.isEmpty()) || (currentRemoved && !present.isEmpty())) {
            m_following = false;
            ReLoadList2();
        }
        window()->grdNPLList()->refresh();
    } catch (...) {
        if (LinkedListScheduleWindow *w = window()) {
            w->grdNPLList()->refresh();
        }
        ReportCurrentError(location("Sub", "NplSelectedPro()"));
    }
}

bool LinkedListScheduleController::followChosen(const RecordsetPtr &chosen, const RecordsetPtr &list,
                                                qint32 currentKey, const QString &suffix)
{
    QSet<qint32> chosenKeys;
    const QList<qint32> order = declarationKeys(chosen, chosenKeys);
    const bool wasEmpty = list->recordCount() == 0;
    bool currentRemoved = false;
    QSet<qint32> present;
    for (list->moveFirst(); !list->eof(); list->moveNext()) {
        const qint32 key = list->value(QStringLiteral("_DToKhaiMDID")).toInt();
        if (!chosenKeys.contains(key)) {
            currentRemoved = currentRemoved || key == currentKey;
            list->deleteCurrent();
        } else {
            present.insert(key);
        }
    }
    if (order.isEmpty()) {
        return false;
    }
    for (chosen->moveFirst(); !chosen->eof(); chosen->moveNext()) {
        const qint32 key = chosen->value(QStringLiteral("_DToKhaiMDID")).toInt();
        if (present.contains(key)) {
            continue;
        }
        list->addNew({QStringLiteral("_DToKhaiMDID"), QStringLiteral("SOTK") + suffix,
                      QStringLiteral("MA_LH") + suffix, QStringLiteral("NAMDK") + suffix,
                      QStringLiteral("MA_HQ") + suffix},
                     {key, chosen->value(QStringLiteral("SoTK") + suffix),
                      chosen->value(QStringLiteral("Ma_LH") + suffix),
                      chosen->value(QStringLiteral("NamDK") + suffix),
                      chosen->value(QStringLiteral("Ma_HQ") + suffix)});
        present.insert(key);
    }
    return wasEmpty || currentRemoved;
}

void LinkedListScheduleController::TKNSelectedPro()
{
    try {
        const RecordsetPtr given = ScheduleLinks::pickerChosen(m_kind.imports);
        if (!given || !m_tkn) {
            throw Error(-1, m_kind.className, QStringLiteral("The list is not open"));
        }
        bool reload = false;
        {
            const QScopedValueRollback<bool> following(m_following, true);
            reload = followChosen(given->clone(), m_tkn->clone(), DToKhaiID_Curr, QString());
        }
        if (reload) {
            ReLoadList3();
        }
        window()->grdTKNList()->refresh();
    } catch (...) {
        if (LinkedListScheduleWindow *w = window()) {
            w->grdTKNList()->refresh();
        }
        ReportCurrentError(location("Sub", "TKNSelectedPro()"));
    }
}

bool LinkedListScheduleController::unitPriceTicked() const
{
    const LinkedListScheduleWindow *w = window();
    return m_kind.unitPrice && w && w->chkGettDG() && w->chkGettDG()->isChecked();
}

void LinkedListScheduleController::TKXSelectedPro()
{
    try {
        const RecordsetPtr given = ScheduleLinks::pickerChosen(m_kind.exports);
        if (!given || !m_tkx) {
            throw Error(-1, m_kind.className, QStringLiteral("The list is not open"));
        }
        if (m_kind.products) {
            // A working list, like the import declarations above it.
            bool reload = false;
            {
                const QScopedValueRollback<bool> following(m_following, true);
                reload = followChosen(given->clone(), m_tkx->clone(), DToKhaiIDX_Curr, QStringLiteral("X"));
            }
            if (reload) {
                ReLoadList4();
            }
            window()->grdTKXList()->refresh();
            return;
        }
        // Rows need a raw material and an import declaration to belong to.
        if (m_maNPL.isEmpty() || m_soTK == 0) {
            return;
        }
        const RecordsetPtr chosen = given->clone();
        QSet<qint32> chosenKeys;
        declarationKeys(chosen, chosenKeys);
        const RecordsetPtr list = m_tkx->clone();
        const int current = hasCurrentRow(m_tkx) ? m_tkx->bookmark() : 0;
        bool currentGone = false;
        QSet<qint32> present;
        for (list->moveFirst(); !list->eof(); list->moveNext()) {
            const qint32 key = list->value(QStringLiteral("_DToKhaiMDID")).toInt();
            if (!chosenKeys.contains(key)) {
                currentGone = currentGone || list->bookmark() == current;
                list->deleteCurrent();
                DataChange();
            } else {
                present.insert(key);
            }
        }
        QStringList fields{QStringLiteral("_DLanThanhLyID"),
                           QStringLiteral("LAN_TL"),
                           QStringLiteral("MA_DV"),
                           QStringLiteral("SOTK"),
                           QStringLiteral("MA_LH"),
                           QStringLiteral("NAMDK"),
                           QStringLiteral("MA_HQ"),
                           QStringLiteral("MA_NPL"),
                           QStringLiteral("_DToKhaiMDID"),
                           exportField("SOTK"),
                           exportField("MA_LH"),
                           exportField("NAMDK"),
                           exportField("MA_HQ")};
        for (chosen->moveFirst(); !chosen->eof(); chosen->moveNext()) {
            const qint32 key = chosen->value(QStringLiteral("_DToKhaiMDID")).toInt();
            if (present.contains(key)) {
                continue;
            }
            QVariantList values{Key_LanThanhLyID,
                                Key_LAN_TL,
                                enterprise(),
                                m_soTK,
                                m_maLH,
                                m_namDK,
                                m_maHQ,
                                m_maNPL,
                                key,
                                chosen->value(QStringLiteral("SoTKX")),
                                chosen->value(QStringLiteral("Ma_LHX")),
                                chosen->value(QStringLiteral("NamDKX")),
                                chosen->value(QStringLiteral("Ma_HQX"))};
            QStringList rowFields = fields;
            if (unitPriceTicked()) {
                const QVariant price = GetDonGiaHang();
                if (price.isValid()) {
                    rowFields << QStringLiteral("DGIA_KB");
                    values << price;
                }
            }
            list->addNew(rowFields, values);
            present.insert(key);
            DataChange();
        }
        // The grid and the save's quantity check stand on a row that still exists.
        if (currentGone && m_tkx->recordCount() > 0) {
            m_tkx->moveFirst();
        }
        window()->grdTKXList()->refresh();
    } catch (...) {
        if (LinkedListScheduleWindow *w = window()) {
            w->grdTKXList()->refresh();
        }
        ReportCurrentError(location("Sub", "TKXSelectedPro()"));
    }
}

void LinkedListScheduleController::SPSelectedPro()
{
    try {
        const RecordsetPtr given = ScheduleLinks::pickerChosen(m_kind.productList);
        if (!given || !m_sp) {
            throw Error(-1, m_kind.className, QStringLiteral("The list is not open"));
        }
        // Rows need a raw material and both declarations to belong to.
        if (m_maNPL.isEmpty() || m_soTK == 0 || m_soTKX == 0) {
            return;
        }
        const RecordsetPtr chosen = given->clone();
        QSet<QString> chosenCodes;
        for (chosen->moveFirst(); !chosen->eof(); chosen->moveNext()) {
            chosenCodes.insert(chosen->value(QStringLiteral("Ma_SP")).toString());
        }
        const RecordsetPtr list = m_sp->clone();
        QSet<QString> present;
        for (list->moveFirst(); !list->eof(); list->moveNext()) {
            const QString code = list->value(QStringLiteral("MA_SP")).toString();
            if (!chosenCodes.contains(code)) {
                list->deleteCurrent();
                DataChange();
            } else {
                present.insert(code);
            }
        }
        for (chosen->moveFirst(); !chosen->eof(); chosen->moveNext()) {
            const QString code = chosen->value(QStringLiteral("Ma_SP")).toString();
            if (present.contains(code)) {
                continue;
            }
            list->addNew({QStringLiteral("_DLanThanhLyID"), QStringLiteral("LAN_TL"), QStringLiteral("MA_DV"),
                          QStringLiteral("SOTK"), QStringLiteral("MA_LH"), QStringLiteral("NAMDK"),
                          QStringLiteral("MA_HQ"), QStringLiteral("SOTKX"), QStringLiteral("MA_LHX"),
                          QStringLiteral("NAMDKX"), QStringLiteral("MA_HQX"), QStringLiteral("MA_NPL"),
                          QStringLiteral("MA_SP")},
                         {Key_LanThanhLyID, Key_LAN_TL, enterprise(), m_soTK, m_maLH, m_namDK, m_maHQ,
                          m_soTKX, m_maLHX, m_namDKX, m_maHQX, m_maNPL, code});
            present.insert(code);
            DataChange();
        }
        if (m_sp->recordCount() > 0 && !hasCurrentRow(m_sp)) {
            m_sp->moveFirst();
        }
        window()->grdSPList()->refresh();
    } catch (...) {
        if (LinkedListScheduleWindow *w = window(); w && w->grdSPList()) {
            w->grdSPList()->refresh();
        }
        ReportCurrentError(location("Sub", "SPSelectedPro()"));
    }
}

QVariant LinkedListScheduleController::GetDonGiaHang()
{
    try {
        // The current import declaration by its key: the enterprise's own declaration.
        const RecordsetPtr rs = OpenRs(QStringLiteral("SELECT DGIA_KB FROM DHANGMDKH WHERE _DToKhaiMDID = ? "
                                                      "AND MA_NPL_SP = ?"),
                                       {DToKhaiID_Curr, m_maNPL});
        if (!rs) {
            throw Error(-1, m_kind.className, QStringLiteral("The unit price could not be read"));
        }
        return rs->recordCount() == 1 ? rs->value(0) : QVariant();
    } catch (...) {
        ReportCurrentError(location("Function", "GetDonGiaHang()"));
        return {};
    }
}

void LinkedListScheduleController::CopyTKX()
{
    guarded(location("Sub", "CopyTKX()"), [&] {
        if (!isEditable() || !hasCurrentRow(m_tkx)) {
            return;
        }
        const RecordsetPtr list = m_tkx->clone();
        QStringList fields{QStringLiteral("_DLanThanhLyID"), QStringLiteral("LAN_TL"),
                           QStringLiteral("MA_DV"),          QStringLiteral("SOTK"),
                           QStringLiteral("MA_LH"),          QStringLiteral("NAMDK"),
                           QStringLiteral("MA_HQ"),          QStringLiteral("MA_NPL")};
        QVariantList values{Key_LanThanhLyID, Key_LAN_TL, enterprise(), m_soTK,
                            m_maLH,           m_namDK,    m_maHQ,       m_maNPL};
        for (const QString &field : {QStringLiteral("_DToKhaiMDID"), exportField("SOTK"),
                                     exportField("MA_LH"), exportField("NAMDK"), exportField("MA_HQ")}) {
            fields << field;
            values << m_tkx->value(field);
        }
        if (unitPriceTicked()) {
            const QVariant price = GetDonGiaHang();
            if (price.isValid()) {
                fields << QStringLiteral("DGIA_KB");
                values << price;
            }
        }
        list->addNew(fields, values);
        // The copy is an edit like any other: leaving the pair saves it rather than dropping it.
        DataChange();
        window()->grdTKXList()->refresh();
    });
}

void LinkedListScheduleController::DeleteTKX()
{
    guarded(location("Sub", "DeleteTKX()"), [&] {
        if (!isEditable() || !hasCurrentRow(m_tkx)) {
            return;
        }
        m_tkx->deleteCurrent();
        m_tkx->moveNext();
        if (m_tkx->eof() && !m_tkx->bof() && m_tkx->recordCount() > 0) {
            m_tkx->movePrevious();
        }
        DataChange();
        window()->grdTKXList()->refresh();
    });
}

bool LinkedListScheduleController::Save(bool fromButton)
{
    try {
        LinkedListScheduleWindow *w = window();
        DataGrid *grid = m_kind.products ? w->grdSPList() : w->grdTKXList();
        const RecordsetPtr stored = storedList();
        if (!grid->commitPendingEdit()) {
            return false;
        }
        if (!isEditable()) {
            return true;
        }
        if (m_changed && !m_kind.quantityMissingText.isEmpty() && hasCurrentRow(stored)) {
            const QVariant quantity = stored->value(m_kind.quantityField);
            if (quantity.isNull() || quantity.toString().trimmed().isEmpty()) {
                StandardMessages::notice(m_kind.quantityMissingText);
                grid->setCurrentColumn(5);
                grid->setFocus();
                return false;
            }
        }
        if (!SettlementState::stateUnchanged(Key_LanThanhLyID, Key_TrangThaiTL)) {
            return false;
        }
        bool wrote = false;
        if (m_changed && stored) {
            SetMouseWait();
            stored->updateBatch();
            SetMouseDefault();
            m_changed = false;
            wrote = true;
            grid->refresh();
        }
        if (wrote || fromButton) {
            refreshPassFlag();
        }
        return true;
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Sub", "Save()"));
        return false;
    }
}

void LinkedListScheduleController::CloseForm()
{
    guarded(location("Sub", "CloseForm()"), [&] { window()->close(); });
}

bool LinkedListScheduleController::IsPassDataChanged()
{
    LinkedListScheduleWindow *w = window();
    return confirmCloseEditing(m_kind.products ? w->grdSPList() : w->grdTKXList(),
                               [this] { return Save(true); });
}

void LinkedListScheduleController::refreshPassFlag()
{
    SettlementState::setPassFlagFromTable(Key_LanThanhLyID, m_kind.number, m_kind.table);
}

void LinkedListScheduleController::ChooseMaterials()
{
    if (!isEditable()) {
        StandardMessages::notice(schedulesClosedText());
        return;
    }
    SetMouseWait();
    if (!ScheduleLinks::openPicker(m_kind.materials, {.batchKey = Key_LanThanhLyID, .declarationKey = 0})) {
        SetMouseDefault();
    }
}

void LinkedListScheduleController::ChooseImports()
{
    if (!isEditable()) {
        StandardMessages::notice(schedulesClosedText());
        return;
    }
    SetMouseWait();
    if (!ScheduleLinks::openPicker(m_kind.imports, {.batchKey = Key_LanThanhLyID, .declarationKey = 0})) {
        SetMouseDefault();
    }
}

void LinkedListScheduleController::ChooseExports()
{
    if (!isEditable()) {
        StandardMessages::notice(schedulesClosedText());
        return;
    }
    SetMouseWait();
    if (!ScheduleLinks::openPicker(m_kind.exports,
                                   {.batchKey = Key_LanThanhLyID, .declarationKey = DToKhaiID_Curr})) {
        SetMouseDefault();
    }
}

void LinkedListScheduleController::ChooseProducts()
{
    if (!m_kind.products) {
        return;
    }
    if (!isEditable()) {
        StandardMessages::notice(schedulesClosedText());
        return;
    }
    SetMouseWait();
    if (!ScheduleLinks::openPicker(m_kind.productList,
                                   {.batchKey = Key_LanThanhLyID, .declarationKey = DToKhaiIDX_Curr})) {
        SetMouseDefault();
    }
}

QString LinkedListScheduleController::code() const
{
    return QStringLiteral("BK0%1").arg(m_kind.number);
}

ImportKeys LinkedListScheduleController::importKeys() const
{
    return {.enterprise = enterprise(), .batchKey = Key_LanThanhLyID, .batchNumber = Key_LAN_TL};
}

// F6 and F7 look at no batch state here: the import refuses to write on a closed batch itself.
void LinkedListScheduleController::ImportMaterials()
{
    ScheduleImports::openF6Materials(code(), false, importKeys());
}

void LinkedListScheduleController::ImportDeclarations(bool exports)
{
    ScheduleImports::openF6Declarations(code(), exports, importKeys());
}

void LinkedListScheduleController::ImportProducts()
{
    if (m_kind.products) {
        ScheduleImports::openF6Materials(code(), true, importKeys());
    }
}

void LinkedListScheduleController::ImportScheduleRows()
{
    if (m_kind.rowImport) {
        ScheduleImports::openF7(code(), importKeys());
    }
}

// --- Window ---------------------------------------------------------------------------------

namespace {

GridColumn numberColumn()
{
    return GridColumn{.caption = QStringLiteral("STT"),
                      .width = 50,
                      .alignment = Qt::AlignRight | Qt::AlignVCenter,
                      .readOnly = true};
}

GridColumn textColumn(const QString &caption, const QString &field, int width)
{
    return GridColumn{.caption = caption, .dataField = field, .width = width, .readOnly = true};
}

} // namespace

LinkedListScheduleWindow::LinkedListScheduleWindow(const Texts &texts, const QList<GridColumn> &exportColumns,
                                                   bool unitPrice, QWidget *parent,
                                                   const QList<GridColumn> &productColumns)
    : FormBase(parent)
{
    VnText::setWindowTitle(this, texts.caption);
    resize(960, 700);

    const auto makeGrid = [this](QWidget *frame, const char *name) {
        auto *grid = new DataGrid(frame);
        grid->setObjectName(QString::fromLatin1(name));
        grid->setRowStyleCallback(
            [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
        grid->setAllowAddNew(false);
        grid->setAllowDelete(false);
        return grid;
    };
    const auto frameOf = [this](const QString &caption, DataGrid *&grid, const char *gridName,
                                const char *exportName, const auto &make) {
        auto *frame = new QGroupBox(this);
        VnText::setText(frame, caption);
        grid = make(frame, gridName);
        auto *layout = new QVBoxLayout(frame);
        layout->addWidget(ShellForms::exportButton(frame, QString::fromLatin1(exportName), grid), 0,
                          Qt::AlignLeft);
        layout->addWidget(grid, 1);
        return frame;
    };

    QGroupBox *materials = frameOf(texts.materialFrame, m_nplGrid, "grdNPLList", "cmdExportExcel2", makeGrid);
    m_nplGrid->setColumns({numberColumn(),
                           textColumn(QStringLiteral("M· NPL"), QStringLiteral("Ma_NPL"), 120),
                           textColumn(QStringLiteral("Tªn NPL"), QStringLiteral("Ten_NPL"), 260),
                           textColumn(QStringLiteral("§¬n vÞ tÝnh"), QStringLiteral("Ten_DVT"), 90)});
    m_nplGrid->setFetchCallback(
        [this](int bookmark, int column) { return controller()->UbcFetchNPL(bookmark, column); });
    m_nplGrid->setBeforeRowChange([this](int, int) { return controller()->leaveList(); });
    connect(m_nplGrid, &DataGrid::afterRowColumnChange, this, [this](int previousBookmark, int) {
        if (m_nplGrid->currentBookmark() != previousBookmark) {
            controller()->followMaterialRow();
        }
    });
    connect(m_nplGrid, &DataGrid::keyPressed, this, [this](QKeyEvent *event) {
        if (event->key() == Qt::Key_F9) {
            event->accept();
            controller()->ChooseMaterials();
        } else if (event->key() == Qt::Key_F6) {
            event->accept();
            controller()->ImportMaterials();
        } else if (event->key() == Qt::Key_F7 && controller()->kind().rowImport) {
            event->accept();
            controller()->ImportScheduleRows();
        }
    });

    QGroupBox *imports = frameOf(texts.importFrame, m_tknGrid, "grdTKNList", "cmdExportExcel1", makeGrid);
    m_tknGrid->setColumns({numberColumn(), textColumn(QStringLiteral("Sè TK"), QStringLiteral("SOTK"), 100),
                           textColumn(QStringLiteral("Lo¹i h×nh"), QStringLiteral("MA_LH"), 100),
                           textColumn(QStringLiteral("N¨m §K"), QStringLiteral("NAMDK"), 80)});
    m_tknGrid->setFetchCallback(
        [this](int bookmark, int column) { return controller()->UbcFetchTKN(bookmark, column); });
    m_tknGrid->setBeforeRowChange([this](int, int) { return controller()->leaveList(); });
    connect(m_tknGrid, &DataGrid::afterRowColumnChange, this, [this](int previousBookmark, int) {
        if (m_tknGrid->currentBookmark() != previousBookmark) {
            controller()->followImportRow();
        }
    });
    connect(m_tknGrid, &DataGrid::keyPressed, this, [this](QKeyEvent *event) {
        if (event->key() == Qt::Key_F9) {
            event->accept();
            controller()->ChooseImports();
        } else if (event->key() == Qt::Key_F6) {
            event->accept();
            controller()->ImportDeclarations(false);
        }
    });

    QGroupBox *exports = frameOf(texts.exportFrame, m_tkxGrid, "grdTKXList", "cmdExportExcel0", makeGrid);
    m_tkxGrid->setColumns(exportColumns);
    m_tkxGrid->setFetchCallback(
        [this](int bookmark, int column) { return controller()->UbcFetchTKX(bookmark, column); });
    const bool products = !productColumns.isEmpty();
    if (products) {
        // A working list over the product rows: leaving its row saves them first.
        m_tkxGrid->setBeforeRowChange([this](int, int) { return controller()->leaveList(); });
        connect(m_tkxGrid, &DataGrid::afterRowColumnChange, this, [this](int previousBookmark, int) {
            if (m_tkxGrid->currentBookmark() != previousBookmark) {
                controller()->followExportRow();
            }
        });
    } else {
        connect(m_tkxGrid, &DataGrid::changed, this, [this] { controller()->DataChange(); });
    }
    connect(m_tkxGrid, &DataGrid::keyPressed, this, [this](QKeyEvent *event) {
        const bool copyAndDelete = controller()->kind().copyAndDelete;
        if (event->key() == Qt::Key_F9) {
            event->accept();
            controller()->ChooseExports();
        } else if (event->key() == Qt::Key_F6) {
            event->accept();
            controller()->ImportDeclarations(true);
        } else if (copyAndDelete && event->key() == Qt::Key_F5) {
            event->accept();
            controller()->CopyTKX();
        } else if (copyAndDelete && event->key() == Qt::Key_F8) {
            event->accept();
            controller()->DeleteTKX();
        }
    });

    QGroupBox *productFrame = nullptr;
    if (products) {
        productFrame = frameOf(texts.productFrame, m_spGrid, "grdSPList", "cmdExportExcel01", makeGrid);
        m_spGrid->setColumns(productColumns);
        m_spGrid->setFetchCallback(
            [this](int bookmark, int column) { return controller()->UbcFetchSP(bookmark, column); });
        connect(m_spGrid, &DataGrid::changed, this, [this] { controller()->DataChange(); });
        connect(m_spGrid, &DataGrid::keyPressed, this, [this](QKeyEvent *event) {
            if (event->key() == Qt::Key_F9) {
                event->accept();
                controller()->ChooseProducts();
            } else if (event->key() == Qt::Key_F6) {
                event->accept();
                controller()->ImportProducts();
            }
        });
    }

    m_labCurr = new QLabel(this);
    m_labCurr->setObjectName(QStringLiteral("LabCurr"));
    auto *current = new QHBoxLayout;
    current->addWidget(m_labCurr, 1);
    if (unitPrice) {
        m_chkGettDG
            = Controls::checkBox(this, QStringLiteral("chkGettDG"), QStringLiteral("Tù ®éng lÊy ®¬n gi¸"));
        current->addWidget(m_chkGettDG);
    }

    m_cmdGhi = Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("&Ghi"));
    m_cmdIn = Controls::button(this, QStringLiteral("cmdIn"), QStringLiteral("&In"));
    m_cmdExcel = Controls::button(this, QStringLiteral("cmdExcel"), QStringLiteral("-> Excel"));
    m_cmdDong = Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ãng"));
    m_buttons = new QHBoxLayout;
    m_buttons->addWidget(m_cmdGhi);
    m_buttons->addWidget(m_cmdIn);
    m_buttons->addWidget(m_cmdExcel);
    m_buttons->addStretch();
    m_buttons->addWidget(m_cmdDong);

    auto *upper = new QHBoxLayout;
    upper->addWidget(materials, 3);
    upper->addWidget(imports, 2);
    auto *main = new QVBoxLayout(this);
    main->addLayout(upper, 2);
    main->addLayout(current);
    if (productFrame) {
        auto *lower = new QHBoxLayout;
        lower->addWidget(exports, 1);
        lower->addWidget(productFrame, 1);
        main->addLayout(lower, 3);
    } else {
        main->addWidget(exports, 3);
    }
    main->addLayout(m_buttons);

    connect(m_cmdGhi, &QPushButton::clicked, this, [this] { controller()->Save(true); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { controller()->CloseForm(); });
}

LinkedListScheduleWindow::~LinkedListScheduleWindow() = default;

void LinkedListScheduleWindow::showMode(bool editable)
{
    m_cmdGhi->setEnabled(editable);
    m_nplGrid->setAllowUpdate(editable);
    m_tknGrid->setAllowUpdate(editable);
    m_tkxGrid->setAllowUpdate(editable);
    if (m_spGrid) {
        m_spGrid->setAllowUpdate(editable);
    }
    if (m_chkGettDG) {
        m_chkGettDG->setEnabled(editable);
    }
}

void LinkedListScheduleWindow::loadForm()
{
    controller()->LoadForm();
}

void LinkedListScheduleWindow::activateForm()
{
    controller()->InitForm();
}

bool LinkedListScheduleWindow::queryUnload()
{
    const bool mayClose = controller()->IsPassDataChanged();
    controller()->refreshPassFlag();
    return mayClose;
}
