#include "clsTheoDoiTKForm.h"

#include "TrackingFigures.h"
#include "common/ErrorReport.h"
#include "common/GetDetailByKeyPro.h"
#include "common/Global.h"
#include "common/core/constants.h"
#include "frmTheoDoiTK.h"
#include "frmToKhaiPhaiNopThue.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "tracking/prints/TrackingPrints.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <limits>

namespace {

QString countText(const RecordsetPtr &list)
{
    return QStringLiteral("Tæng sè:") + QString::number(list ? list->recordCount() : 0)
           + QStringLiteral(" tê khai");
}

} // namespace

clsTheoDoiTKForm::clsTheoDoiTKForm(const DeadlineKind &kind, frmTheoDoiTK &form)
    : m_kind(kind)
    , m_form(form)
    , m_filterBar(std::make_unique<FilterBar>(*form.grdToKhai(), [this] { return m_deadlines; }))
{}

QString clsTheoDoiTKForm::where(const char *kind, const char *member) const
{
    return QStringLiteral("Class:") + m_kind.controllerName + QStringLiteral("\\") + QLatin1String(kind)
           + QStringLiteral(":") + QLatin1String(member) + QStringLiteral("()\\");
}

void clsTheoDoiTKForm::InitForm()
{
    guarded(where("Sub", "InitForm"), [&] {
        if (m_loaded) {
            return;
        }
        LoadTKSapToiHanTL();
        LoadTKTheoTTThanhLy();
        m_loaded = true;
        SetMouseDefault();
    });
}

void clsTheoDoiTKForm::LoadForm()
{
    guarded(where("Sub", "LoadForm"), [&] {
        CenterForm(&m_form);
        m_loaded = false;
        SetNgamDinh();
    });
}

void clsTheoDoiTKForm::SetNgamDinh()
{
    guarded(where("Sub", "SetNgamDinh"), [&] {
        m_window = Deadlines::storedWarningWindow(m_kind);
        m_form.txtSoNgay()->setText(QString::number(m_window));
        LoadTrangThaiTL();
        m_form.SSTab()->setCurrentIndex(0);
    });
}

void clsTheoDoiTKForm::LoadTrangThaiTL()
{
    QComboBox *combo = m_form.cboTrangThai();
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const qint16 item : m_kind.offered) {
        VnText::addItem(combo, Deadlines::state(m_kind, item)->choice, item);
    }
    SetComboItemData(combo, 0);
    m_state = 0;
}

void clsTheoDoiTKForm::LoadTKSapToiHanTL()
{
    m_deadlines = Deadlines::openDeadlineList(m_kind, m_window);
    m_form.grdToKhai()->setRecordset(m_deadlines);
    if (m_deadlines) {
        VnText::setText(m_form.lbTongSo1(), countText(m_deadlines));
    }
}

void clsTheoDoiTKForm::LoadTKTheoTTThanhLy()
{
    m_states = Deadlines::openStateList(m_kind, m_state);
    m_form.grdToKhaiTT()->setRecordset(m_states);
    if (m_states) {
        VnText::setText(m_form.lbTongSo2(), countText(m_states));
    }
}

void clsTheoDoiTKForm::CloseForm()
{
    guarded(where("Sub", "CloseForm"), [&] { m_form.close(); });
}

void clsTheoDoiTKForm::Loc()
{
    guarded(where("Sub", "Loc"), [&] {
        const std::optional<qint16> days = Deadlines::parseWarningWindow(m_form.txtSoNgay()->text());
        if (!days) {
            Dialogs::messageBox(QStringLiteral("Ch\u00ada nhËp ®óng sè ngµy"), MsgStyle::Information,
                                CommonText::notice);
            m_form.txtSoNgay()->setFocus();
            return;
        }
        m_window = *days;
        Deadlines::storeWarningWindow(m_kind, m_window);
        LoadTKSapToiHanTL();
    });
}

void clsTheoDoiTKForm::DanhSachTKPNT()
{
    guarded(where("Sub", "DanhSachTKPNT"), [&] {
        SetMouseWait();
        Forms::instance<frmToKhaiPhaiNopThue>()->showForm();
        SetMouseDefault();
    });
}

void clsTheoDoiTKForm::TrangThaiTLChanged()
{
    guarded(where("Sub", "TrangThaiTLChanged"), [&] {
        m_state = qint16(GetComboItemData(m_form.cboTrangThai()));
        LoadTKTheoTTThanhLy();
    });
}

void clsTheoDoiTKForm::InBCTK(const QString &title, const RecordsetPtr &list)
{
    if (!list) {
        Dialogs::messageBox(QStringLiteral("Kh«ng cã sè liÖu"), MsgStyle::Information, CommonText::notice);
        return;
    }
    TrackingPrints::declarationList(title, *list, where("Sub", "InBCTK"));
}

void clsTheoDoiTKForm::InTKSapTHTL()
{
    guarded(where("Sub", "InTKSapTHTL"), [&] { InBCTK(m_kind.deadlinePrintTitle, m_deadlines); });
}

void clsTheoDoiTKForm::InTKTheoTTTL()
{
    guarded(where("Sub", "InTKTheoTTTL"), [&] {
        const DeadlineState *s = Deadlines::state(m_kind, m_state);
        InBCTK(s ? s->printTitle : QString(), m_states);
    });
}

QVariant clsTheoDoiTKForm::UbcFetch(int bookmark, int column) const
{
    // The row's place in the list as loaded: a filter does not renumber.
    if (!m_deadlines || m_deadlines->recordCount() == 0 || column != 0 || bookmark <= 0) {
        return {};
    }
    return bookmark;
}

QVariant clsTheoDoiTKForm::UbcFetchTT(int bookmark, int column) const
{
    if (!m_states || m_states->recordCount() == 0 || column != 0 || bookmark <= 0) {
        return {};
    }
    return bookmark;
}

void clsTheoDoiTKForm::RSF(int bookmark, RowStyle &style) const
{
    guarded(where("Sub", "RSF"), [&] {
        if (!m_deadlines || m_deadlines->recordCount() == 0 || bookmark <= 0) {
            return;
        }
        const QVariant days
            = m_deadlines->valueAt(bookmark, m_deadlines->fieldIndex(QStringLiteral("SoNgay")));
        if (days.isNull()) {
            return;
        }
        // CanhBao at 10 days or fewer, else BinhThuong, whatever the warning window.
        style.foreground = days.toInt() <= 10 ? QColor(Qt::red) : QColor(Qt::black);
    });
}

void clsTheoDoiTKForm::LoadData()
{
    guarded(where("Sub", "LoadData"), [&] {
        m_deadlines = Deadlines::openEffectiveDateList(m_kind);
        m_form.grdToKhai()->setRecordset(m_deadlines);
    });
}

qint16 clsTheoDoiTKForm::GetLanTLMax() const
{
    const qint32 latest = TrackingFigures::latestBatchAnyState(where("Function", "GetLanTLMax"));
    // 16 bits: a larger number overflows, which gives 0 as a failed read does.
    return latest > std::numeric_limits<qint16>::max() ? 0 : qint16(latest);
}
