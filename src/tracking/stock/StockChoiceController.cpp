#include "StockChoiceController.h"

#include "StockChoiceWindow.h"
#include "StockLists.h"
#include "StockViewWindow.h"
#include "frmTheoDoiTonNPL.h"
#include "frmTheoDoiTonNPLKhongCanTL.h"
#include "platform/forms/FormIcons.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"

#include <QCheckBox>

StockChoiceController::StockChoiceController(StockChoiceWindow &form, ViewOf view, bool stateTexts,
                                             const QString &controller)
    : m_form(form)
    , m_view(std::move(view))
    , m_stateTexts(stateTexts)
    , m_controller(controller)
{}

StockChoiceController::~StockChoiceController() = default;

void StockChoiceController::LoadForm()
{
    FormIcons::setProgramIcon(&m_form);
    CenterForm(&m_form);
    m_loaded = false;
    m_form.chkAll()->setChecked(false);
}

void StockChoiceController::InitForm()
{
    if (!m_loaded) {
        LoadData();
        m_loaded = true;
    }
}

void StockChoiceController::LoadData()
{
    const WaitCursor wait;
    try {
        m_list = StockLists::catalogue(gConn(), StockComputation::Scope::current());
    } catch (...) {
        m_list.reset();
        ReportCurrentError(QStringLiteral("Class:%1\\Sub:LoadData()\\").arg(m_controller));
    }
    m_form.grdData()->setRecordset(m_list);
}

void StockChoiceController::CloseForm()
{
    m_form.close();
}

QVariant StockChoiceController::UbcFetch(int bookmark, int column) const
{
    if (!m_list || !m_list->hasBookmark(bookmark)) {
        return {};
    }
    if (column == 0) {
        return bookmark;
    }
    if (column != 5 || !m_stateTexts) {
        return {};
    }
    // 0 new, 1 registered, 2 approved; anything else shows nothing.
    bool number = false;
    const int code = m_list->valueAt(bookmark, m_list->fieldIndex(QStringLiteral("TrangThai")))
                         .toString()
                         .trimmed()
                         .toInt(&number);
    static const QString texts[3]
        = {QStringLiteral("NhËp míi"), QStringLiteral("§· ®¨ng ký"), QStringLiteral("§· duyÖt")};
    return number && code >= 0 && code <= 2 ? QVariant(texts[code]) : QVariant();
}

void StockChoiceController::chkCheckAllClick()
{
    if (!m_list) {
        return;
    }
    const bool on = m_form.chkAll()->isChecked();
    RecordsetPtr walk = m_list->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        walk->setValue(QStringLiteral("Chon"), on ? -1 : 0);
    }
    m_form.grdData()->refresh();
}

void StockChoiceController::viewClosed()
{
    LoadData();
    if (m_stateTexts) {
        m_form.chkAll()->setChecked(false);
    }
}

bool StockChoiceController::TimNhanhNPL(const QString &code)
{
    if (!m_list || m_list->recordCount() == 0) {
        return false;
    }
    RecordsetPtr walk = m_list->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        if (walk->value(QStringLiteral("Ma_NPL")).toString() == code) {
            m_list->setBookmark(walk->bookmark());
            m_form.grdData()->setCol(0);
            return true;
        }
    }
    return false;
}

void StockChoiceController::XemTonNPL()
{
    if (!m_list || m_list->recordCount() == 0) {
        StandardMessages::notice(QStringLiteral("Kh«ng cã NPL nµo trong danh s¸ch."));
        return;
    }
    const QList<qint32> ticked
        = StockLists::tickedKeys(*m_list, QStringLiteral("NPLID"), QStringLiteral("Chon"));
    if (ticked.isEmpty()) {
        StandardMessages::notice(QStringLiteral("Kh«ng cã NPL nµo hoÆc b¹n ch\u00ada chän NPL nµo."));
        return;
    }
    m_view()->startFor(ticked, &m_form);
}

clsDanhSachNPLNew::clsDanhSachNPLNew(StockChoiceWindow &form)
    : StockChoiceController(
        form, [] { return static_cast<StockViewWindow *>(Forms::instance<frmTheoDoiTonNPLKhongCanTL>()); },
        true, QStringLiteral("clsDanhSachNPLNew"))
{}

clsDanhSachNPLForm::clsDanhSachNPLForm(StockChoiceWindow &form)
    : StockChoiceController(
        form, [] { return static_cast<StockViewWindow *>(Forms::instance<frmTheoDoiTonNPL>()); }, false,
        QStringLiteral("clsDanhSachNPLForm"))
{}
