#include "clsToKhaiTonNhoForm.h"

#include "SmallTax.h"
#include "TrackingFigures.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/core/constants.h"
#include "frmToKhaiTonNho.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "settlement/dossier/frmThanhly.h"
#include "tracking/prints/TrackingPrints.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

QString where(const char *member)
{
    return QStringLiteral("Class:clsToKhaiTonNhoForm\\Sub:") + QLatin1String(member) + QStringLiteral("()\\");
}

} // namespace

clsToKhaiTonNhoForm::clsToKhaiTonNhoForm(frmToKhaiTonNho &form)
    : m_form(form)
{}

void clsToKhaiTonNhoForm::InitForm()
{
    guarded(where("InitForm"), [&] {
        if (m_loaded) {
            return;
        }
        LoadData();
        m_loaded = true;
        SetMouseDefault();
    });
}

void clsToKhaiTonNhoForm::LoadForm()
{
    guarded(where("LoadForm"), [&] {
        CenterForm(&m_form);
        m_loaded = false;
    });
}

void clsToKhaiTonNhoForm::openList()
{
    m_list = TrackingFigures::openSmallTaxList(Key_LAN_TL, m_threshold, THANH_LY_VER == 2);
    m_form.grdToKhaiList()->setRecordset(m_list);
}

void clsToKhaiTonNhoForm::LoadData()
{
    guarded(where("LoadData"), [&] {
        m_list.reset();
        m_form.grdToKhaiList()->setRecordset(nullptr);
        if (Key_LanThanhLyID <= 0) {
            // Opened without a batch: nothing to list and nothing to change.
            m_removed = 0;
            VnText::setText(m_form.labTrangThai(), QString());
            applyControls({false, false, false, false});
            return;
        }
        const SmallTax::BatchSettings settings = SmallTax::batchSettings(Key_LanThanhLyID);
        m_threshold = settings.threshold;
        m_removed = settings.removedMark;
        m_form.txtNguongTien()->setText(QLocale::c().toString(m_threshold, 'g', 15));
        openList();
        SetTTForm();
    });
}

void clsToKhaiTonNhoForm::Loc()
{
    guarded(where("Loc"), [&] {
        bool ok = false;
        const double value = m_form.txtNguongTien()->text().trimmed().toDouble(&ok);
        if (!ok || !(value > 0)) {
            Dialogs::messageBox(QStringLiteral("Ph¶i nhËp ng\u00adìng tiÒn lµ sè >0"), MsgStyle::Information,
                                CommonText::notice);
            m_form.txtNguongTien()->setFocus();
            return;
        }
        m_threshold = value;
        openList();
        SmallTax::storeThreshold(Key_LanThanhLyID, m_threshold);
    });
}

void clsToKhaiTonNhoForm::setTracking(bool remove)
{
    if (!m_list || m_list->recordCount() == 0) {
        return;
    }
    const QString question
        = remove ? QStringLiteral("B¹n cã ch¾c ch¾n muèn bá c¸c tê khai nµy khái danh s¸ch theo dâi thanh lý "
                                  "tiÕp kh«ng?\rChän [Yes] §Ó bá\rChän [No] Kh«ng bá.")
                 : QStringLiteral("B¹n cã ch¾c ch¾n muèn kh«i phôc c¸c tê khai nµy vµo danh s¸ch theo dâi "
                                  "thanh lý tiÕp kh«ng?\rChän [Yes] §Ó kh«i phôc l¹i\rChän [No] Kh«ng");
    if (Dialogs::messageBox(question, MsgStyle::YesNo | MsgStyle::Information, CommonText::notice)
        == MsgResult::No) {
        return;
    }
    SetMouseWait();
    const bool done = SmallTax::setTracking(*m_list, Key_LanThanhLyID, remove);
    SetMouseDefault();
    if (!done) {
        // Reported where it failed; nothing was written.
        return;
    }
    m_removed = remove ? 1 : 0;
    SetTTForm();
    Dialogs::messageBox(QStringLiteral("§· thùc hiÖn xong"), MsgStyle::Information, CommonText::notice);
}

void clsToKhaiTonNhoForm::Remove()
{
    guarded(where("Remove"), [&] { setTracking(true); });
}

void clsToKhaiTonNhoForm::UnRemove()
{
    guarded(where("UnRemove"), [&] { setTracking(false); });
}

void clsToKhaiTonNhoForm::SetTTForm()
{
    VnText::setText(m_form.labTrangThai(), SmallTax::stateText(m_removed));
    if (const auto controls = SmallTax::controls(m_removed, Key_TrangThaiTL)) {
        applyControls(*controls);
    }
}

void clsToKhaiTonNhoForm::applyControls(const SmallTax::Controls &controls)
{
    m_form.txtNguongTien()->setReadOnly(!controls.thresholdEditable);
    m_form.cmdLoc()->setEnabled(controls.filter);
    m_form.cmdBoTK()->setEnabled(controls.remove);
    m_form.cmdKhoiPhuc()->setEnabled(controls.restore);
}

QVariant clsToKhaiTonNhoForm::UbcFetch(int bookmark, int column) const
{
    if (!m_list || m_list->recordCount() == 0 || column != 0 || bookmark <= 0) {
        return {};
    }
    return bookmark;
}

void clsToKhaiTonNhoForm::CloseForm()
{
    guarded(QStringLiteral("Class:clsToKhaiTonNhoForm\\Function:CloseForm()\\"), [&] { m_form.close(); });
}

void clsToKhaiTonNhoForm::DataChange()
{
    guarded(QStringLiteral("Class:clsToKhaiTonNhoForm\\Function:DataChange()\\"), [&] { m_changed = true; });
}

void clsToKhaiTonNhoForm::InBC()
{
    guarded(where("InBC"), [&] {
        if (!m_list) {
            Dialogs::messageBox(QStringLiteral("Kh«ng cã sè liÖu"), MsgStyle::Information,
                                CommonText::notice);
            return;
        }
        TrackingPrints::SmallTaxHeading heading;
        heading.batch = Key_LAN_TL;
        heading.threshold = m_threshold;
        if (frmThanhly *dossier = Forms::existing<frmThanhly>()) {
            heading.startDate = dossier->txtNGAY_BD_TL()->text();
        }
        TrackingPrints::smallTax(heading, *m_list);
    });
}
