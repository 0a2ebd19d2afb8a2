#include "clsNPLTonTLForm.h"

#include "DeadlineKinds.h"
#include "TrackingFigures.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/constants.h"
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

void clsNPLTonTLForm::LoadData()
{
    guarded(where("Sub", "LoadData"), [&] {
        m_batch = TrackingFigures::latestBatch(where("Sub", "GetLanTLMax"));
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

void clsNPLTonTLForm::setFilterText(int column, const QString &text)
{
    m_filterTexts.insert(column, text);
}

QString clsNPLTonTLForm::GetFilter() const
{
    const DataGrid *grid = m_form.grdNPLTon();
    QList<std::pair<QString, QString>> columns;
    for (int k = 0; k < grid->columnCount(); ++k) {
        columns.append({grid->column(k).dataField, m_filterTexts.value(k)});
    }
    return Deadlines::filterCriteria(columns);
}

void clsNPLTonTLForm::ClearFilter()
{
    if (m_list) {
        m_list->setFilter(QString());
    }
}

void clsNPLTonTLForm::FilterChange()
{
    DataGrid *grid = m_form.grdNPLTon();
    const int column = grid->currentColumn();
    if (m_list) {
        m_list->setFilter(GetFilter());
    }
    grid->setCurrentColumn(column);
}

void clsNPLTonTLForm::OnOffLoc()
{
    DataGrid *grid = m_form.grdNPLTon();
    if (m_filterOn) {
        m_filterOn = false;
        grid->setAllowUpdate(true);
        ClearFilter();
        if (m_rememberedRow != 0 && m_list && m_list->hasBookmark(m_rememberedRow)) {
            m_list->setBookmark(m_rememberedRow);
            grid->setCurrentColumn(m_rememberedColumn);
        }
    } else {
        m_filterOn = true;
        FilterChange();
        grid->setAllowUpdate(false);
    }
}

void clsNPLTonTLForm::FilterSP()
{
    if (!m_filterOn) {
        return;
    }
    FilterChange();
    m_rememberedRow = m_list && !m_list->eof() ? m_list->bookmark() : 0;
}

void clsNPLTonTLForm::RowChange()
{
    if (!m_filterOn) {
        return;
    }
    if (!m_list || m_list->eof()) {
        m_rememberedRow = 0;
        return;
    }
    m_rememberedRow = m_list->bookmark();
    m_rememberedColumn = m_form.grdNPLTon()->currentColumn();
}
