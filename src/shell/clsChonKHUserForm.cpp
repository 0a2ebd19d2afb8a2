#include "clsChonKHUserForm.h"

#include "ShellForms.h"
#include "common/ErrorReport.h"
#include "common/TablePro.h"
#include "frmChonKHUser.h"
#include "frmUserDetail.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"

clsChonKHUserForm::clsChonKHUserForm()
    : TwoListPicker(QStringLiteral("clsChonKHUserForm"))
{}

QWidget *clsChonKHUserForm::window() const
{
    return Forms::instance<frmChonKHUser>();
}

void clsChonKHUserForm::LoadData()
{
    guarded(location("Sub", "LoadData()"), [&] {
        m_initialised = false;
        frmChonKHUser *w = Forms::instance<frmChonKHUser>();
        // Drop what the grids showed last time before the lists are replaced.
        w->grdKHChuaChon()->setRecordset(nullptr);
        w->grdKHDaChon()->setRecordset(nullptr);
        m_sql = QStringLiteral("Select Ma_DN from SYSDNUSER");
        m_rsKHChuaChon = OpenRsRoot(m_sql);
        m_sql = QStringLiteral("Select Ma_DN from SYSDNUSER Where 1=0");
        oRsKHChon = OpenRsRoot(m_sql);
        if (!m_rsKHChuaChon || !oRsKHChon) {
            return;
        }
        preloadFromOwner(Forms::instance<frmUserDetail>()->objForm->GetoRsKH(), QStringLiteral("MA_DN"));
        w->grdKHChuaChon()->setRecordset(m_rsKHChuaChon);
        w->grdKHDaChon()->setRecordset(oRsKHChon);
    });
}

void clsChonKHUserForm::handBack()
{
    Forms::instance<frmUserDetail>()->objForm->DNSelectedPro();
}

void clsChonKHUserForm::fetchName(const RecordsetPtr &list, const QVariant &bookmark, int column,
                                  QVariant &value, const QString &member)
{
    guarded(QStringLiteral("Class:clsChonKHUserForm\\Sub:") + member + QStringLiteral("\\"), [&] {
        if (!list || list->recordCount() == 0) {
            return;
        }
        if (!bookmark.isNull() && column == 0) {
            value = bookmark;
            return;
        }
        if (column != 1 || bookmark.isNull()) {
            return;
        }
        const QVariant name = ShellForms::enterpriseName(
            list->valueAt(bookmark.toInt(), list->fieldIndex(QStringLiteral("MA_DN"))));
        if (name.isValid()) {
            value = name;
        }
    });
}

void clsChonKHUserForm::UbcFetch_ChuaChon(const QVariant &bookmark, int column, QVariant &value)
{
    fetchName(m_rsKHChuaChon, bookmark, column, value, QStringLiteral("UbcFetch_ChuaChon"));
}

void clsChonKHUserForm::UbcFetch_Chon(const QVariant &bookmark, int column, QVariant &value)
{
    fetchName(oRsKHChon, bookmark, column, value, QStringLiteral("UbcFetch_Chon"));
}

QVariant clsChonKHUserForm::fetch(Side side, int bookmark, int column)
{
    QVariant value;
    if (side == Side::NotChosen) {
        UbcFetch_ChuaChon(bookmark, column, value);
    } else {
        UbcFetch_Chon(bookmark, column, value);
    }
    return value;
}
