#include "clsToKhaiPhaiNopThueForm.h"

#include "TrackingFigures.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "declarations/forms/DeclarationOpeners.h"
#include "frmToKhaiPhaiNopThue.h"
#include "platform/core/Error.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/widgets/VnText.h"
#include "tracking/prints/TrackingPrints.h"

#include <QLabel>

namespace {

QString where(const char *kind, const char *member)
{
    return QStringLiteral("Class:clsToKhaiPhaiNopThueForm\\") + QLatin1String(kind) + QLatin1Char(':')
           + QLatin1String(member) + QStringLiteral("()\\");
}

} // namespace

clsToKhaiPhaiNopThueForm::clsToKhaiPhaiNopThueForm(frmToKhaiPhaiNopThue &form)
    : m_form(form)
{}

void clsToKhaiPhaiNopThueForm::InitForm()
{
    guarded(where("Sub", "InitForm"), [&] {
        if (m_loaded) {
            return;
        }
        m_window = 30;
        LoadTKSapToiHanTL();
        m_loaded = true;
        SetMouseDefault();
    });
}

void clsToKhaiPhaiNopThueForm::LoadForm()
{
    guarded(where("Sub", "LoadForm"), [&] {
        CenterForm(&m_form);
        m_loaded = false;
        SetNgamDinh();
    });
}

void clsToKhaiPhaiNopThueForm::CloseForm()
{
    guarded(where("Function", "CloseForm"), [&] { m_form.close(); });
}

qint32 clsToKhaiPhaiNopThueForm::GetLanTLMax() const
{
    return TrackingFigures::latestBatch(where("Sub", "GetLanTLMax"));
}

void clsToKhaiPhaiNopThueForm::LoadTKSapToiHanTL()
{
    guarded(where("Sub", "LoadTKSapToiHanTL"), [&] {
        m_list = TrackingFigures::openOwingTaxList(m_window);
        m_form.grdToKhai()->setRecordset(m_list);
        if (m_list) {
            VnText::setText(m_form.lbTongSo1(), QStringLiteral("Tæng sè:")
                                                    + QString::number(m_list->recordCount())
                                                    + QStringLiteral(" tê khai"));
        }
    });
}

QVariant clsToKhaiPhaiNopThueForm::UbcFetch(int bookmark, int column) const
{
    if (!m_list || m_list->recordCount() == 0 || column != 0 || bookmark <= 0) {
        return {};
    }
    return bookmark;
}

void clsToKhaiPhaiNopThueForm::RSF(int bookmark, RowStyle &style) const
{
    if (!m_list || m_list->recordCount() == 0 || bookmark <= 0) {
        return;
    }
    const int mark = m_list->valueAt(bookmark, m_list->fieldIndex(QStringLiteral("IsNhanHS"))).toInt();
    if (mark == -1) {
        // CanhBao
        style.foreground = QColor(Qt::red);
    } else if (mark == 0) {
        // BinhThuong
        style.foreground = QColor(Qt::black);
    }
}

void clsToKhaiPhaiNopThueForm::TKDetail()
{
    try {
        SetMouseWait();
        const int bookmark = m_form.grdToKhai()->currentBookmark();
        if (!m_list || bookmark <= 0) {
            throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("clsToKhaiPhaiNopThueForm"),
                        QStringLiteral("Ch\u00ada chän tê khai"));
        }
        const qint32 key
            = m_list->valueAt(bookmark, m_list->fieldIndex(QStringLiteral("_DToKhaiMDID"))).toInt();
        DeclarationOpeners::open(QLatin1Char('N'), key);
        SetMouseDefault();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(QStringLiteral("Class:clsToKhaiPhaiNopThueForm\\Function:TKDetail()\\"));
    }
}

void clsToKhaiPhaiNopThueForm::InBC()
{
    guarded(where("Sub", "InBC"), [&] {
        if (!m_list) {
            return;
        }
        TrackingPrints::owingTax(*m_list, [this] { return GetLanTLMax(); });
    });
}
