#include "clsDinhMucForm.h"

#include "common/CodeLists.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "frmChonNPLChoSP.h"
#include "frmChonNPLVNChoSP.h"
#include "frmChonSPChepDM.h"
#include "frmDinhMuc.h"
#include "frmNPLFind.h"
#include "platform/data/LockWait.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/NumberInput.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

constexpr int codeColumn = 1;
constexpr int nameColumn = 2;

const QString settledText = QStringLiteral("M· s¶n phÈm nµy ®· tham gia thanh lý, kh«ng thÓ söa");

QString lineTable(bool domestic)
{
    return domestic ? QStringLiteral("DDinhMuc_VN") : QStringLiteral("DDINHMUC");
}

// Codes of a list compare trimmed and without regard to case.
QString codeKey(const QVariant &code)
{
    return code.toString().trimmed().toUpper();
}

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

bool hasRows(const RecordsetPtr &rs)
{
    return rs && rs->isOpen() && rs->recordCount() > 0;
}

} // namespace

clsDinhMucForm::clsDinhMucForm()
    : FormController(QStringLiteral("clsDinhMucForm"))
{}

clsDinhMucForm::~clsDinhMucForm() = default;

frmDinhMuc *clsDinhMucForm::window() const
{
    return Forms::instance<frmDinhMuc>();
}

DataGrid *clsDinhMucForm::grid(bool domestic) const
{
    return domestic ? window()->grdNPLDMList_VN() : window()->grdNPLDMList();
}

QString clsDinhMucForm::enterprise() const
{
    return Global::state().Key_MADNCurr.trimmed();
}

QString clsDinhMucForm::office() const
{
    return Global::state().MaHQ;
}

// --- Window ---------------------------------------------------------------------------------

void clsDinhMucForm::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [&] {
        prepareWindow(window());
        m_initialised = false;
        m_changed = false;
        m_recompute = true;
        window()->SSTab1()->setCurrentIndex(0);
        const QString domestic = Global::state().IsNhapDMNPL_VN;
        ChoPhepNPL_VN(domestic);
        {
            const QSignalBlocker blocker(window()->chkNPL_VN());
            window()->chkNPL_VN()->setChecked(domestic.toInt() != 0);
        }
        loadMaterials();
    });
}

void clsDinhMucForm::InitForm()
{
    initOnce([this] {
        frmDinhMuc *w = window();
        VnText::setWindowTitle(w, QStringLiteral("§Þnh møc thùc tÕ (") + office() + QLatin1Char(':')
                                      + Global::state().TenHQ + QLatin1Char(')'));
        Key_Ma_SP.clear();
        m_lines.reset();
        m_linesVN.reset();
        w->grdNPLDMList()->setRecordset(nullptr);
        w->grdNPLDMList_VN()->setRecordset(nullptr);
        loadProducts();
        loadUnits();
        w->cboSPList()->setFocus();
        m_changed = false;
        m_settled = 0;
        m_declared = false;
        SetButton_NoSP();
    });
}

void clsDinhMucForm::loadProducts()
{
    m_sql
        = QStringLiteral("SELECT Ma_SP, SPID, TEN_SP FROM SSP WHERE (IS_HIENTHI = -1 OR IS_HIENTHI IS NULL) "
                         "AND MA_DV = ? AND Ma_HQ = ? ORDER BY SPID");
    m_products = OpenRs(m_sql, {enterprise(), office()});
    ComboList *combo = window()->cboSPList();
    const QSignalBlocker blocker(combo);
    combo->clearRows();
    if (!m_products) {
        return;
    }
    for (m_products->moveFirst(); !m_products->eof(); m_products->moveNext()) {
        combo->addRow({m_products->value(0).toString(), m_products->value(1).toString(),
                       m_products->value(2).toString()});
    }
    combo->setCurrentIndex(-1);
}

void clsDinhMucForm::loadUnits()
{
    m_units = CodeLists::openRs(CodeLists::List::UnitsByCode);
    QList<std::pair<QVariant, QString>> units;
    if (m_units) {
        for (m_units->moveFirst(); !m_units->eof(); m_units->moveNext()) {
            units.append({m_units->value(0), m_units->value(1).toString()});
        }
    }
    window()->setUnits(units);
}

void clsDinhMucForm::loadMaterials()
{
    // Hidden raw materials of the enterprise are offered too.
    m_sql = QStringLiteral("SELECT Ma_NPL, Ten_NPL FROM SNPL WHERE MA_DV = ? AND Ma_HQ = ? ORDER BY NPLID");
    m_materials = OpenRs(m_sql, {enterprise(), office()});
    QList<std::pair<QString, QString>> codes;
    if (m_materials) {
        for (m_materials->moveFirst(); !m_materials->eof(); m_materials->moveNext()) {
            codes.append({m_materials->value(0).toString(), m_materials->value(1).toString()});
        }
    }
    window()->setMaterialCodes(codes);
}

bool clsDinhMucForm::queryClose()
{
    try {
        grid(false)->commitPendingEdit();
        grid(true)->commitPendingEdit();
        return StandardMessages::confirmClose(m_changed, [this] { return SaveForm(); });
    } catch (...) {
        ReportCurrentError(location("Function", "CloseForm()"));
        return false;
    }
}

void clsDinhMucForm::unloaded()
{
    m_changed = false;
    m_initialised = false;
}

void clsDinhMucForm::CloseForm()
{
    guarded(location("Function", "CloseForm()"), [&] { window()->close(); });
}

void clsDinhMucForm::ComboSPItemChanged() {}

void clsDinhMucForm::SPSelected()
{
    try {
        SetMouseWait();
        ComboList *combo = window()->cboSPList();
        const QString code = combo->columnText(0);
        if (code.isEmpty() || combo->view()->isVisible()) {
            SetMouseDefault();
            return;
        }
        if (!mayDropChanges()) {
            const QSignalBlocker blocker(combo);
            combo->setBoundValue(QVariant());
            const int open = Key_Ma_SP.isEmpty() ? -1 : combo->findText(VnText::toScreen(Key_Ma_SP));
            combo->setCurrentIndex(open);
            SetMouseDefault();
            return;
        }
        openProduct(code);
    } catch (...) {
        SetMouseDefault();
        m_loading = false;
        ReportCurrentError(location("Sub", "SPSelected()"));
    }
}

bool clsDinhMucForm::mayDropChanges()
{
    for (const bool domestic : {false, true}) {
        grid(domestic)->commitPendingEdit();
    }
    return StandardMessages::confirmClose(m_changed, [this] { return SaveForm(); });
}

void clsDinhMucForm::openProduct(const QString &code)
{
    frmDinhMuc *w = window();
    SetMouseWait();
    m_loading = true;
    Key_Ma_SP = code;
    VnText::setText(w->txtMaSP(), code);
    m_normAsRead = QList<RowsAsRead>(3);
    LoadTTDM();
    loadLines();
    m_sql = QStringLiteral("SELECT TrangThaiKBDM FROM SSP WHERE MA_DV = ? AND Ma_SP = ? AND Ma_HQ = ?");
    RecordsetPtr product = OpenRs(m_sql, {enterprise(), Key_Ma_SP, office()});
    const QVariant declaration = product && !product->eof() ? product->value(0) : QVariant();
    m_declared = declaration.toString().trimmed().toInt() > 0;
    if (const auto state = NormStates::forDeclaration(declaration)) {
        applyState(*state);
    } else {
        applyState(m_state);
    }
    m_changed = false;
    m_loading = false;
    SetMouseDefault();
}

void clsDinhMucForm::loadLines()
{
    for (const bool domestic : {false, true}) {
        m_sql
            = QStringLiteral("SELECT DinhMucID, Ma_HQ, MA_DV, Ma_SP, MA_NPL, Ten_NPL, Ma_DVT, DM_SD, TL_HH, "
                             "DM_CHUNG, GHI_CHU FROM %1 WHERE MA_DV = ? AND Ma_SP = ? AND Ma_HQ = ? "
                             "ORDER BY DinhMucID")
                  .arg(lineTable(domestic));
        RecordsetPtr rows = OpenRs(m_sql, {enterprise(), Key_Ma_SP, office()});
        (domestic ? m_linesVN : m_lines) = rows;
        if (rows && m_normAsRead.size() == 3) {
            m_normAsRead[domestic ? 2 : 1] = RowsAsRead::of(*rows, savedNorm().at(domestic ? 2 : 1));
        }
        grid(domestic)->setRecordset(rows);
    }
}

void clsDinhMucForm::LoadTTDM()
{
    guarded(location("Sub", "LoadTTDM()"), [&] {
        const bool loading = m_loading;
        m_loading = true;
        m_sql = QStringLiteral("SELECT * FROM DDINHMUC_TT WHERE MA_DV = ? AND Ma_SP = ? AND Ma_HQ = ?");
        RecordsetPtr header = OpenRs(m_sql, {enterprise(), Key_Ma_SP, office()});
        if (header && m_normAsRead.size() == 3) {
            m_normAsRead[0] = RowsAsRead::of(*header, savedNorm().at(0));
        }
        QVariantMap values;
        if (header && !header->eof()) {
            for (int i = 0; i < header->fieldCount(); ++i) {
                values.insert(header->fieldName(i).toUpper(), header->value(i));
            }
        }
        showHeader(values);
        m_settled = values.value(QStringLiteral("THANH_LY")).toInt();
        m_loading = loading;
    });
}

void clsDinhMucForm::showHeader(const QVariantMap &header)
{
    frmDinhMuc *w = window();
    w->txtSO_DM()->setValue(header.value(QStringLiteral("SO_DM")));
    w->txtNgay_DK()->setValue(header.value(QStringLiteral("NGAY_DK")));
    VnText::setText(w->txt_SO_HD_BAN(), header.value(QStringLiteral("_SO_HD_BAN")).toString());
    w->txt_NGAY_HD_BAN()->setValue(header.value(QStringLiteral("_NGAY_HD_BAN")));
    w->txt_SOLUONG()->setValue(header.value(QStringLiteral("_SOLUONG")));
    VnText::setText(w->txt_CO(), header.value(QStringLiteral("_CO")).toString());
}

void clsDinhMucForm::ChonNPL()
{
    choose(false);
}

void clsDinhMucForm::ChonNPL_VN()
{
    choose(true);
}

void clsDinhMucForm::choose(bool domestic)
{
    try {
        if (!mayChange()) {
            return;
        }
        if (m_settled >= 1) {
            StandardMessages::notice(settledText);
            return;
        }
        if (domestic) {
            openModal(Forms::instance<frmChonNPLVNChoSP>());
        } else {
            openModal(Forms::instance<frmChonNPLChoSP>());
        }
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Sub", domestic ? "ChonNPL_VN()" : "ChonNPL()"));
    }
}

// --- Saving ---------------------------------------------------------------------------------

bool clsDinhMucForm::settlementGuard()
{
    if (m_settled < 1) {
        return true;
    }
    if (Global::state().gsUserLevel != QLatin1String("C0")) {
        StandardMessages::notice(settledText);
        return false;
    }
    const QString question
        = QStringLiteral("M· s¶n phÈm nµy ®· tham gia thanh lý, b¹n cã ch¾c ch¾n söa kh«ng");
    const QString tail = QStringLiteral("?") + QLatin1Char('\r') + QStringLiteral("Chän [Yes] ®Ó söa ")
                         + QLatin1Char('\r') + QStringLiteral("Chän [No] nÕu kh«ng söa.");
    for (const QString &again :
         {QString(), QStringLiteral(" (Hái l¹i lÇn 2)"), QStringLiteral(" (Hái l¹i lÇn 3)")}) {
        if (Dialogs::messageBox(question + again + tail, MsgStyle::YesNo, CommonText::notice)
            != MsgResult::Yes) {
            return false;
        }
    }
    return true;
}

bool clsDinhMucForm::validateLines(bool domestic)
{
    try {
        m_sql = QStringLiteral("SELECT TrangThaiKBDM FROM SSP WHERE MA_DV = ? AND Ma_SP = ? AND Ma_HQ = ?");
        RecordsetPtr product = OpenRs(m_sql, {enterprise(), Key_Ma_SP, office()});
        if (!product) {
            return false;
        }
        if (!product->eof() && !product->value(0).isNull()
            && product->value(0).toString().trimmed().toInt() > 0) {
            StandardMessages::notice(QStringLiteral("§Þnh møc nµy ®· khai b¸o kh«ng thÓ söa"));
            return false;
        }
        const RecordsetPtr rows = lines(domestic);
        if (!hasRows(rows)) {
            return true;
        }
        const RecordsetPtr walk = rows->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            const auto norm = NormRecompute::number(walk->value(QStringLiteral("DM_SD")));
            if (norm && *norm > 0) {
                continue;
            }
            StandardMessages::notice(QStringLiteral("Ph¶i nhËp ®Þnh møc > 0"));
            window()->SSTab1()->setCurrentIndex(domestic ? 1 : 0);
            rows->setBookmark(walk->bookmark());
            grid(domestic)->setCurrentColumn(NormRecompute::NormColumn);
            grid(domestic)->setFocus();
            return false;
        }
        return true;
    } catch (...) {
        ReportCurrentError(location("Function", domestic ? "ValidateNPLDMList_VN" : "ValidateNPLDMList"));
        return false;
    }
}

QList<RowsAsRead::Selection> clsDinhMucForm::savedNorm() const
{
    const QStringList where{QStringLiteral("MA_DV"), QStringLiteral("MA_HQ"), QStringLiteral("MA_SP")};
    const QVariantList key{enterprise(), office(), Key_Ma_SP};
    const QStringList lineColumns{QStringLiteral("MA_NPL"), QStringLiteral("Ten_NPL"),
                                  QStringLiteral("MA_DVT"), QStringLiteral("DM_SD"),
                                  QStringLiteral("TL_HH"),  QStringLiteral("DM_CHUNG"),
                                  QStringLiteral("GHI_CHU")};
    return {{QStringLiteral("DDINHMUC_TT"),
             where,
             key,
             {QStringLiteral("SO_DM"), QStringLiteral("NGAY_DK"), QStringLiteral("_SO_HD_BAN"),
              QStringLiteral("_NGAY_HD_BAN"), QStringLiteral("_SOLUONG"), QStringLiteral("_CO")},
             {}},
            {lineTable(false), where, key, lineColumns, QStringLiteral("DinhMucID")},
            {lineTable(true), where, key, lineColumns, QStringLiteral("DinhMucID")}};
}

bool clsDinhMucForm::writeHeader()
{
    frmDinhMuc *w = window();
    const QVariantList key{enterprise(), office(), Key_Ma_SP};
    const QVariant number = w->txtSO_DM()->isEmpty() ? QVariant() : QVariant(qint32(w->txtSO_DM()->number()));
    const QVariantList values{number,
                              w->txtNgay_DK()->value(),
                              textOrNull(VnText::text(w->txt_SO_HD_BAN())),
                              w->txt_NGAY_HD_BAN()->value(),
                              w->txt_SOLUONG()->value(),
                              textOrNull(VnText::text(w->txt_CO()))};
    m_sql = QStringLiteral("SELECT COUNT(*) FROM DDINHMUC_TT WHERE MA_DV = ? AND MA_HQ = ? AND MA_SP = ?");
    const QVariant count = gConn().scalar(m_sql, key);
    if (!count.isValid()) {
        throw gConn().lastError(QStringLiteral("Reading the norm header"));
    }
    if (count.toInt() > 0) {
        // The settlement mark and the two further dates stay as they are.
        m_sql = QStringLiteral(
            "UPDATE DDINHMUC_TT SET SO_DM = ?, NGAY_DK = ?, _SO_HD_BAN = ?, _NGAY_HD_BAN = ?, "
            "_SOLUONG = ?, _CO = ? WHERE MA_DV = ? AND MA_HQ = ? AND MA_SP = ?");
        return ExecuteSQL(m_sql, values + key);
    }
    m_sql
        = QStringLiteral("INSERT INTO DDINHMUC_TT (SO_DM, NGAY_DK, _SO_HD_BAN, _NGAY_HD_BAN, _SOLUONG, _CO, "
                         "MA_DV, MA_HQ, MA_SP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    return ExecuteSQL(m_sql, values + key);
}

bool clsDinhMucForm::writeLines(bool domestic)
{
    // The list as it stands replaces the stored lines, in its order.
    const QString table = lineTable(domestic);
    m_sql = QStringLiteral("DELETE FROM %1 WHERE MA_DV = ? AND MA_HQ = ? AND MA_SP = ?").arg(table);
    if (!ExecuteSQL(m_sql, {enterprise(), office(), Key_Ma_SP})) {
        return false;
    }
    const RecordsetPtr rows = lines(domestic);
    if (!hasRows(rows)) {
        return true;
    }
    m_sql = QStringLiteral(
                "INSERT INTO %1 (MA_DV, MA_HQ, MA_SP, MA_NPL, Ten_NPL, MA_DVT, DM_SD, TL_HH, DM_CHUNG, "
                "GHI_CHU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(table);
    const RecordsetPtr walk = rows->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        const QVariantList values{enterprise(),
                                  office(),
                                  Key_Ma_SP,
                                  walk->value(QStringLiteral("MA_NPL")),
                                  walk->value(QStringLiteral("Ten_NPL")),
                                  walk->value(QStringLiteral("Ma_DVT")),
                                  walk->value(QStringLiteral("DM_SD")),
                                  walk->value(QStringLiteral("TL_HH")),
                                  walk->value(QStringLiteral("DM_CHUNG")),
                                  walk->value(QStringLiteral("GHI_CHU"))};
        if (!ExecuteSQL(m_sql, values)) {
            return false;
        }
    }
    return true;
}

bool clsDinhMucForm::deleteOrphanHeaders()
{
    // A header lives only while its product has imported lines (this enterprise and office).
    m_sql
        = QStringLiteral("DELETE FROM DDINHMUC_TT WHERE MA_DV = ? AND MA_HQ = ? AND MA_SP NOT IN "
                         "(SELECT MA_SP FROM DDINHMUC WHERE MA_DV = ? AND MA_HQ = ? AND MA_SP IS NOT NULL)");
    return ExecuteSQL(m_sql, {enterprise(), office(), enterprise(), office()});
}

void clsDinhMucForm::reloadAfterWrite()
{
    for (const bool domestic : {false, true}) {
        const RecordsetPtr rows = lines(domestic);
        if (!rows) {
            continue;
        }
        const int position = rows->absolutePosition();
        rows->requery();
        if (position >= 1 && position <= rows->recordCount()) {
            rows->setAbsolutePosition(position);
        }
        grid(domestic)->refresh();
    }
}

bool clsDinhMucForm::SaveForm()
{
    try {
        if (Key_Ma_SP.isEmpty() || !m_lines || !m_linesVN) {
            return false;
        }
        if (!grid(false)->commitPendingEdit() || !grid(true)->commitPendingEdit()) {
            return false;
        }
        if (!settlementGuard() || !validateLines(false) || !validateLines(true)) {
            return false;
        }
        frmDinhMuc *w = window();
        m_loading = true;
        if (w->txtSO_DM()->isEmpty()) {
            w->txtSO_DM()->setValue(1);
        }
        if (w->txtNgay_DK()->isEmpty()) {
            w->txtNgay_DK()->setDate(QDate::currentDate());
        }
        m_loading = false;
        {
            // The header, both lists and the clean-up are written together or not at all.
            const LockWatch watch(gConn());
            Transaction transaction(gConn());
            if (!transaction.isActive()) {
                throw gConn().lastError(QStringLiteral("Saving the norm"));
            }
            // Nothing goes over what another workstation stored since the norm was opened.
            const QVariantList key{enterprise(), office(), Key_Ma_SP};
            for (const RowsAsRead &asRead : std::as_const(m_normAsRead)) {
                if (asRead.isOf(key)) {
                    asRead.check(gConn());
                }
            }
            if (!writeHeader() || !writeLines(false) || !writeLines(true) || !deleteOrphanHeaders()) {
                return false;
            }
            QList<RowsAsRead> stored;
            for (const RowsAsRead::Selection &selection : savedNorm()) {
                stored << RowsAsRead::read(gConn(), selection);
            }
            if (!transaction.commit()) {
                throw gConn().lastError(QStringLiteral("Saving the norm"));
            }
            m_normAsRead = stored;
        }
        reloadAfterWrite();
        m_changed = false;
        SetButton_NotDeclared();
        StandardMessages::notice(CommonText::saved + QStringLiteral(" !"));
        return true;
    } catch (...) {
        m_loading = false;
        ReportCurrentError(location("function", "SaveForm()"));
        return false;
    }
}

// --- Lines ----------------------------------------------------------------------------------

bool clsDinhMucForm::mayChange() const
{
    return !Key_Ma_SP.isEmpty() && !m_declared && m_lines && m_linesVN && !m_loading;
}

bool clsDinhMucForm::isLocked() const
{
    return m_declared || m_settled >= 1;
}

bool clsDinhMucForm::grDNPLDMError(int errorNumber, int column)
{
    if (errorNumber != 6156) {
        ReportError(QString::number(errorNumber), QStringLiteral("clsDinhMucForm"),
                    location("Sub", "grDNPLDMError()") + QStringLiteral("Data error"));
        return true;
    }
    if (column >= NormRecompute::NormColumn && column <= NormRecompute::WithLossColumn) {
        Dialogs::messageBox(QStringLiteral("Ph¶i nhËp sè vµo cét nµy"),
                            MsgStyle::OkOnly + MsgStyle::Exclamation, CommonText::notice);
    }
    return true;
}

void clsDinhMucForm::fetchCell(bool domestic, const QVariant &bookmark, int column, QVariant &value)
{
    guarded(location("Sub", domestic ? "UbcFetch_VN" : "UbcFetch"),
            [&] { numberRow(lines(domestic), bookmark, column, value); });
}

void clsDinhMucForm::UbcFetch(const QVariant &bookmark, int column, QVariant &value)
{
    fetchCell(false, bookmark, column, value);
}

void clsDinhMucForm::UbcFetch_VN(const QVariant &bookmark, int column, QVariant &value)
{
    fetchCell(true, bookmark, column, value);
}

void clsDinhMucForm::unitChosen(bool domestic, const QVariant &unitCode)
{
    guarded(location("Sub", domestic ? "DVTDropDownClose_VN()" : "DVTDropDownClose()"), [&] {
        const RecordsetPtr rows = lines(domestic);
        if (!mayChange() || unitCode.isNull() || unitCode.toString().isEmpty() || !hasCurrentRow(rows)) {
            return;
        }
        rows->setValue(QStringLiteral("Ma_DVT"), unitCode);
    });
}

void clsDinhMucForm::DVTDropDownClose(const QVariant &unitCode)
{
    unitChosen(false, unitCode);
}

void clsDinhMucForm::DVTDropDownClose_VN(const QVariant &unitCode)
{
    unitChosen(true, unitCode);
}

void clsDinhMucForm::lineChanged(bool domestic, int column)
{
    guarded(location("Sub", domestic ? "GrdChanged_VN()" : "GrdChanged()"), [&] {
        if (!mayChange()) {
            return;
        }
        m_changed = true;
        recomputeLine(domestic, column);
        SetButton_Editing();
    });
}

void clsDinhMucForm::recomputeLine(bool domestic, int column)
{
    if (!m_recompute) {
        return;
    }
    const char *member = domestic ? "XulyDinhMucChungOnGrdChange_VN" : "XulyDinhMucChungOnGrdChange";
    guarded(location("Sub", member), [&] {
        const RecordsetPtr rows = lines(domestic);
        if (!hasCurrentRow(rows)) {
            return;
        }
        const NormRecompute::Line line{rows->value(QStringLiteral("DM_SD")),
                                       rows->value(QStringLiteral("TL_HH")),
                                       rows->value(QStringLiteral("DM_CHUNG"))};
        const NormRecompute::Change change
            = NormRecompute::recompute(line, column, window()->keepOption(domestic));
        // Written as values, not edits: nothing is recomputed from them.
        if (change.norm) {
            rows->setValue(QStringLiteral("DM_SD"), *change.norm);
        }
        if (change.lossRate) {
            rows->setValue(QStringLiteral("TL_HH"), *change.lossRate);
        }
        if (change.withLoss) {
            rows->setValue(QStringLiteral("DM_CHUNG"), *change.withLoss);
        }
    });
}

void clsDinhMucForm::GrdChanged(int column)
{
    lineChanged(false, column);
}

void clsDinhMucForm::GrdChanged_VN(int column)
{
    lineChanged(true, column);
}

void clsDinhMucForm::DataChanged()
{
    guarded(location("Sub", "DataChanged()"), [&] {
        if (!mayChange()) {
            return;
        }
        m_changed = true;
        SetButton_Editing();
    });
}

RecordsetPtr clsDinhMucForm::GetoRsNPLDMListClone()
{
    try {
        return m_lines ? m_lines->clone() : nullptr;
    } catch (...) {
        ReportCurrentError(location("Function", "GetoRsNPLDMListClone()"));
        return nullptr;
    }
}

RecordsetPtr clsDinhMucForm::GetoRsNPLDMListClone_VN()
{
    try {
        return m_linesVN ? m_linesVN->clone() : nullptr;
    } catch (...) {
        ReportCurrentError(location("Function", "GetoRsNPLDMListClone_VN()"));
        return nullptr;
    }
}

void clsDinhMucForm::fillKeys(Recordset &rows)
{
    rows.setValue(QStringLiteral("Ma_HQ"), office());
    rows.setValue(QStringLiteral("MA_DV"), enterprise());
    rows.setValue(QStringLiteral("Ma_SP"), Key_Ma_SP);
}

void clsDinhMucForm::mergeChosen(bool domestic)
{
    const RecordsetPtr rows = lines(domestic);
    if (!mayChange() || !rows) {
        return;
    }
    m_recompute = false;
    try {
        const RecordsetPtr picked = domestic ? Forms::instance<frmChonNPLVNChoSP>()->objForm->oRsNPLChon
                                             : Forms::instance<frmChonNPLChoSP>()->objForm->oRsNPLChon;
        if (!picked) {
            m_recompute = true;
            return;
        }
        const RecordsetPtr chosen = picked->clone();
        QStringList chosenOrder;
        QSet<QString> chosenCodes;
        for (chosen->moveFirst(); !chosen->eof(); chosen->moveNext()) {
            chosenCodes.insert(codeKey(chosen->value(QStringLiteral("MA_NPL"))));
        }
        const RecordsetPtr walk = rows->clone();
        int removed = 0;
        QSet<QString> kept;
        for (walk->moveFirst(); !walk->eof();) {
            const QString code = codeKey(walk->value(QStringLiteral("MA_NPL")));
            if (chosenCodes.contains(code)) {
                kept.insert(code);
                walk->moveNext();
                continue;
            }
            walk->deleteCurrent();
            walk->moveNext();
            ++removed;
        }
        for (chosen->moveFirst(); !chosen->eof(); chosen->moveNext()) {
            const QString code = codeKey(chosen->value(QStringLiteral("MA_NPL")));
            if (kept.contains(code)) {
                continue;
            }
            kept.insert(code);
            rows->addNew({QStringLiteral("Ma_HQ"), QStringLiteral("MA_DV"), QStringLiteral("Ma_SP"),
                          QStringLiteral("MA_NPL"), QStringLiteral("Ten_NPL"), QStringLiteral("Ma_DVT")},
                         {office(), enterprise(), Key_Ma_SP, chosen->value(QStringLiteral("MA_NPL")),
                          chosen->value(QStringLiteral("Ten_NPL")), chosen->value(QStringLiteral("Ma_DVT"))});
        }
        if (chosen->recordCount() > 0 || removed > 0) {
            lineChanged(domestic, -1);
        }
        if (rows->recordCount() > 0 && (rows->eof() || rows->bof())) {
            rows->moveFirst();
        }
        grid(domestic)->refresh();
    } catch (...) {
        ReportCurrentError(location("Sub", domestic ? "NPLSelectedPro_VN()" : "NPLSelectedPro()"));
    }
    m_recompute = true;
}

void clsDinhMucForm::NPLSelectedPro()
{
    mergeChosen(false);
}

void clsDinhMucForm::NPLSelectedPro_VN()
{
    mergeChosen(true);
}

void clsDinhMucForm::deleteLine(bool domestic)
{
    guarded(location("Sub", domestic ? "DeleteOneNPL_VN()" : "DeleteOneNPL()"), [&] {
        const RecordsetPtr rows = lines(domestic);
        if (!mayChange() || !grid(domestic)->allowUpdate() || !hasCurrentRow(rows)) {
            return;
        }
        rows->deleteCurrent();
        m_changed = true;
        SetButton_Editing();
        rows->moveNext();
        if (rows->eof() && rows->recordCount() > 0) {
            rows->moveLast();
        }
    });
}

void clsDinhMucForm::DeleteOneNPL()
{
    deleteLine(false);
}

void clsDinhMucForm::DeleteOneNPL_VN()
{
    deleteLine(true);
}

void clsDinhMucForm::addByCode(bool domestic, const QString &code)
{
    guarded(location("Sub", domestic ? "AddNPLByMa_VN()" : "AddNPLByMa()"), [&] {
        const RecordsetPtr rows = lines(domestic);
        if (!mayChange() || !hasRows(rows) || !hasCurrentRow(rows)) {
            return;
        }
        const int current = rows->bookmark();
        const RecordsetPtr walk = rows->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            if (codeKey(walk->value(QStringLiteral("MA_NPL"))) != codeKey(code)) {
                continue;
            }
            if (walk->bookmark() != current) {
                StandardMessages::notice(QStringLiteral("Nguyªn phô liÖu cã m·:") + code
                                         + QStringLiteral(" ®· cã"));
                grid(domestic)->setFocus();
                return;
            }
            break;
        }
        m_sql = QStringLiteral(
            "SELECT MA_NPL, Ten_NPL, MA_DVT FROM SNPL WHERE MA_HQ = ? AND MA_DV = ? AND MA_NPL = ?");
        RecordsetPtr material = OpenRs(m_sql, {office(), enterprise(), code.trimmed()});
        if (!material || material->eof()) {
            return;
        }
        fillKeys(*rows);
        rows->setValue(QStringLiteral("MA_NPL"), material->value(0));
        rows->setValue(QStringLiteral("Ten_NPL"), material->value(1));
        rows->setValue(QStringLiteral("Ma_DVT"), material->value(2));
    });
}

void clsDinhMucForm::AddNPLByMa(const QString &code)
{
    addByCode(false, code);
}

void clsDinhMucForm::AddNPLByMa_VN(const QString &code)
{
    addByCode(true, code);
}

void clsDinhMucForm::rowAdded(bool domestic)
{
    guarded(location("Sub", "AddNew()"), [&] {
        const RecordsetPtr rows = lines(domestic);
        if (hasCurrentRow(rows)) {
            fillKeys(*rows);
        }
    });
}

bool clsDinhMucForm::addLine(bool domestic, const QString &materialCode, const QString &materialName,
                             const QString &unitCode, double norm, double lossRate, const QString &note)
{
    try {
        const RecordsetPtr rows = lines(domestic);
        if (!mayChange() || isLocked() || !rows) {
            return false;
        }
        rows->addNew({QStringLiteral("Ma_HQ"), QStringLiteral("MA_DV"), QStringLiteral("Ma_SP"),
                      QStringLiteral("MA_NPL"), QStringLiteral("Ten_NPL"), QStringLiteral("Ma_DVT"),
                      QStringLiteral("DM_SD"), QStringLiteral("TL_HH"), QStringLiteral("GHI_CHU")},
                     {office(), enterprise(), Key_Ma_SP, materialCode, materialName, textOrNull(unitCode),
                      norm, lossRate, textOrNull(note)});
        const NormRecompute::Change change = NormRecompute::recompute(
            {norm, lossRate, QVariant()}, NormRecompute::NormColumn, NormRecompute::Keep::LossRate);
        if (change.withLoss) {
            rows->setValue(QStringLiteral("DM_CHUNG"), *change.withLoss);
        }
        return true;
    } catch (...) {
        ReportCurrentError(location("Function", "addLine()"));
        return false;
    }
}

// --- Deletion and find ----------------------------------------------------------------------

void clsDinhMucForm::DeleteForm()
{
    guarded(location("Sub", "DeleteForm()"), [&] {
        if (!mayChange()) {
            return;
        }
        if (m_settled >= 1) {
            Dialogs::messageBox(settledText, MsgStyle::OkOnly + MsgStyle::Information, CommonText::notice);
            return;
        }
        const QString question = QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ b¶ng ®Þnh  nµy kh«ng ?")
                                 + QLatin1Char('\r') + QStringLiteral("Chän [Yes] ®Ó xo¸") + QLatin1Char('\r')
                                 + QStringLiteral("Chän [No] nÕu kh«ng xo¸.");
        if (Dialogs::messageBox(question, MsgStyle::YesNo + MsgStyle::Exclamation, CommonText::notice)
            != MsgResult::Yes) {
            return;
        }
        {
            // Both lists and the headers left without lines go together or not at all.
            Transaction transaction(gConn());
            if (!transaction.isActive()) {
                throw gConn().lastError(QStringLiteral("Deleting the norm"));
            }
            for (const bool domestic : {false, true}) {
                m_sql = QStringLiteral("DELETE FROM %1 WHERE MA_DV = ? AND MA_HQ = ? AND MA_SP = ?")
                            .arg(lineTable(domestic));
                if (!ExecuteSQL(m_sql, {enterprise(), office(), Key_Ma_SP})) {
                    return;
                }
            }
            if (!deleteOrphanHeaders()) {
                return;
            }
            if (!transaction.commit()) {
                throw gConn().lastError(QStringLiteral("Deleting the norm"));
            }
        }
        reloadAfterWrite();
        m_changed = false;
        SetButton_NotDeclared();
    });
}

void clsDinhMucForm::FinSNPL(const QString &code, const QString &name)
{
    try {
        if (!hasRows(m_lines)) {
            Dialogs::messageBox(QStringLiteral("Kh«ng cã d÷ liÖu ®Ó t×m"),
                                MsgStyle::OkOnly + MsgStyle::Exclamation, CommonText::notice);
            return;
        }
        const int remembered = hasCurrentRow(m_lines) ? m_lines->bookmark() : 0;
        m_lines->moveFirst();
        const auto search = [this](const std::function<bool(const QString &)> &matches, const char *field) {
            for (; !m_lines->eof(); m_lines->moveNext()) {
                if (matches(m_lines->value(QString::fromLatin1(field)).toString())) {
                    return true;
                }
            }
            return false;
        };
        int column = 0;
        QString missing;
        if (!code.isEmpty()) {
            const QString sought = code.trimmed();
            if (search([&](const QString &value) { return value.compare(sought, Qt::CaseInsensitive) == 0; },
                       "MA_NPL")) {
                column = codeColumn;
            } else {
                missing = QStringLiteral("Kh«ng t×m thÊy NPL cã m· :") + code;
            }
        } else if (!name.isEmpty()) {
            const QString sought = name.trimmed();
            if (search([&](const QString &value) { return value.contains(sought, Qt::CaseInsensitive); },
                       "Ten_NPL")) {
                column = nameColumn;
            } else {
                missing = QStringLiteral("Kh«ng t×m thÊy NPL:") + name;
            }
        } else {
            return;
        }
        if (column == 0) {
            StandardMessages::notice(missing);
            if (remembered > 0 && m_lines->hasBookmark(remembered)) {
                m_lines->setBookmark(remembered);
            }
            return;
        }
        if (frmNPLFind *box = Forms::existing<frmNPLFind>()) {
            box->close();
        }
        grid(false)->setCurrentColumn(column);
        grid(false)->setFocus();
    } catch (...) {
        ReportCurrentError(location("Sub", "FinSNPL()"));
    }
}

// --- Prints, copy, imports ------------------------------------------------------------------

void clsDinhMucForm::print(const std::function<void(const QString &)> &hook, const char *member)
{
    guarded(location("Sub", member), [&] {
        if (hook && !Key_Ma_SP.isEmpty()) {
            hook(Key_Ma_SP);
        }
    });
}

void clsDinhMucForm::InDM()
{
    print(NormHooks::instance().printReport, "InDM()");
}

void clsDinhMucForm::InDMDN()
{
    print(NormHooks::instance().printEnterpriseLayout, "InDMDN()");
}

void clsDinhMucForm::InDM929()
{
    print(NormHooks::instance().printForm929, "InDM929()");
}

void clsDinhMucForm::InDM79()
{
    print(NormHooks::instance().printForm79, "InDM79()");
}

int clsDinhMucForm::storedLineCount() const
{
    const QVariant count = gConn().scalar(
        QStringLiteral("SELECT COUNT(*) FROM DDINHMUC WHERE MA_DV = ? AND Ma_HQ = ? AND Ma_SP = ?"),
        {enterprise(), office(), Key_Ma_SP});
    if (!count.isValid()) {
        throw gConn().lastError(QStringLiteral("Counting the norm lines"));
    }
    return count.toInt();
}

void clsDinhMucForm::CopyDM()
{
    guarded(location("Sub", "CopyDM()"), [&] {
        if (!mayChange()) {
            return;
        }
        if (storedLineCount() > 0) {
            StandardMessages::notice(QStringLiteral("M· nµy ®· cã ®Þnh møc, kh«ng thÓ chÐp tõ m· kh¸c"));
            return;
        }
        // The copy replaces the lines shown: unsaved ones are asked about first.
        if (!mayDropChanges() || storedLineCount() > 0) {
            return;
        }
        frmChonSPChepDM *copy = Forms::instance<frmChonSPChepDM>();
        copy->objForm->Key_Ma_SPDich = Key_Ma_SP;
        copy->showModal();
    });
}

void clsDinhMucForm::ImportDMFromExcel()
{
    guarded(location("Sub", "ImportDMFromExcel()"), [&] {
        const auto &import = NormHooks::instance().importIntoOpenNorm;
        if (!import || !mayChange() || isLocked()) {
            return;
        }
        import(window(), *this);
    });
}

void clsDinhMucForm::ImportNPLFromExcelALL()
{
    try {
        const auto &import = NormHooks::instance().importManyProducts;
        if (!import) {
            return;
        }
        // The open product is read again when the import writes its lines.
        if (!Key_Ma_SP.isEmpty() && !mayDropChanges()) {
            return;
        }
        const QStringList written = import(window(), this);
        if (!Key_Ma_SP.isEmpty() && written.contains(Key_Ma_SP, Qt::CaseInsensitive)) {
            openProduct(Key_Ma_SP);
        }
    } catch (...) {
        m_loading = false;
        ReportCurrentError(location("Sub", "ImportNPLFromExcelALL()"));
    }
}

void clsDinhMucForm::ChoPhepNPL_VN(const QString &isNhapNPL_VN)
{
    guarded(location("Sub", "ChoPhepNPL_VN()"),
            [&] { window()->SSTab1()->setTabEnabled(1, isNhapNPL_VN == QLatin1String("1")); });
}

void clsDinhMucForm::domesticSwitched(bool checked)
{
    const QString value = checked ? QStringLiteral("1") : QStringLiteral("0");
    Global::state().IsNhapDMNPL_VN = value;
    SaveSettingHKLM(CommonSettings::appKey(), QStringLiteral("UserInfo"), QStringLiteral("IsNhapDMNPL_VN"),
                    value);
    ChoPhepNPL_VN(value);
}

void clsDinhMucForm::DrdNPL_Close(const QVariant &chosenCode)
{
    guarded(location("Sub", "DrdNPL_Close()"), [&] {
        if (chosenCode.isNull() || !mayChange() || !hasCurrentRow(m_lines)) {
            return;
        }
        AddNPLByMa(m_lines->value(QStringLiteral("MA_NPL")).toString());
        m_changed = true;
    });
}

// --- States ---------------------------------------------------------------------------------

void clsDinhMucForm::applyState(NormDisplayState state)
{
    const NormStateRow &row = NormStates::row(state);
    const NormHooks &hooks = NormHooks::instance();
    frmDinhMuc *w = window();
    m_state = state;
    w->cmdChonNPL()->setEnabled(row.chooseMaterials);
    w->cmdChonNPL_VN()->setEnabled(row.chooseDomestic);
    w->cmdGhi()->setEnabled(row.save);
    w->cmdXoa()->setEnabled(row.remove);
    w->cmdIn()->setEnabled(row.print && bool(hooks.printForm79));
    w->cmdInDN()->setEnabled(row.printEnterprise && bool(hooks.printEnterpriseLayout));
    w->cmdCopyDM()->setEnabled(row.copy);
    if (row.locked) {
        LockTTDM();
    } else {
        UnlockTTDM();
    }
    VnText::setText(w->labTrangThai(), row.label);
}

void clsDinhMucForm::LockTTDM()
{
    window()->setHeaderLocked(true);
    for (const bool domestic : {false, true}) {
        grid(domestic)->setAllowUpdate(false);
        grid(domestic)->setAllowAddNew(false);
    }
}

void clsDinhMucForm::UnlockTTDM()
{
    window()->setHeaderLocked(false);
    for (const bool domestic : {false, true}) {
        grid(domestic)->setAllowUpdate(true);
        grid(domestic)->setAllowAddNew(true);
    }
}
