#include "clsNPLTonTLForm.h"

#include "TrackingFigures.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/core/constants.h"
#include "frmNPLTonTL.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/grid/DataGrid.h"
#include "tracking/prints/TrackingPrints.h"

#include <QLineEdit>

namespace {

QString where(const char *kind, const char *member)
{
    return QStringLiteral("Class:clsNPLTonTLForm\\") + QLatin1String(kind) + QLatin1Char(':')
           + QLatin1String(member) + QStringLiteral("()\\");
}

} // namespace

clsNPLTonTLForm::clsNPLTonTLForm(frmNPLTonTL &form)
    : m_form(form)
    , m_filterBar(std::make_unique<FilterBar>(*form.grdNPLTon(), [this] { return m_list; }))
{}

void clsNPLTonTLForm::InitForm()
{
    guarded(where("Sub", "InitForm"), [&] {
        if (m_loaded) {
            return;
        }
        LoadData();
        m_loaded = true;
        SetMouseDefault();
    });
}

void clsNPLTonTLForm::LoadForm()
{
    guarded(where("Sub", "LoadForm"), [&] {
        CenterForm(&m_form);
        m_loaded = false;
    });
}

void clsNPLTonTLForm::CloseForm()
{
    guarded(where("Function", "CloseForm"), [&] { m_form.close(); });
}

qint32 clsNPLTonTLForm::GetLanTLMax() const
{
    return TrackingFigures::latestBatch(where("Sub", "GetLanTLMax"));
}

void clsNPLTonTLForm::LoadData()
{
    guarded(where("Sub", "LoadData"), [&] {
        m_batch = GetLanTLMax();
        if (m_batch == 0) {
            Dialogs::messageBox(QStringLiteral("Ch\u00ada cã lÇn thanh lý nµo"), MsgStyle::Information,
                                CommonText::notice);
            return;
        }
        m_list = TrackingFigures::openStockAfterList(m_batch);
        m_form.grdNPLTon()->setRecordset(m_list);
        if (m_list) {
            m_form.txtLanTL()->setText(QString::number(m_batch));
        }
    });
}

QVariant clsNPLTonTLForm::UbcFetch(int bookmark, int column) const
{
    if (!m_list || m_list->recordCount() == 0 || column != 0 || bookmark <= 0) {
        return {};
    }
    return bookmark;
}

void clsNPLTonTLForm::InBC()
{
    guarded(where("Sub", "InBC"), [&] {
        if (!m_list) {
            // No batch, so no list: nothing to print.
            Dialogs::messageBox(QStringLiteral("Ch\u00ada cã lÇn thanh lý nµo"), MsgStyle::Information,
                                CommonText::notice);
            return;
        }
        TrackingPrints::stockAfter(m_batch, *m_list);
    });
}
