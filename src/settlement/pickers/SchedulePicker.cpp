#include "SchedulePicker.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/grid/DataGrid.h"

namespace {

/// Catalogue table, code and name columns of a picker's items.
struct Items
{
    QString table;
    QString code;
    QString name;
};

Items itemsOf(const SchedulePickerKind &kind)
{
    if (kind.rawMaterials) {
        return {QStringLiteral("SNPL"), QStringLiteral("MA_NPL"), QStringLiteral("Ten_NPL")};
    }
    return {QStringLiteral("SSP"), QStringLiteral("Ma_SP"), QStringLiteral("Ten_SP")};
}

QString selectOf(const Items &items)
{
    return QStringLiteral("SELECT %1.%2, %1.%3, SDVT.Ten_DVT FROM %1, SDVT ")
        .arg(items.table, items.code, items.name);
}

CataloguePickerLook lookOf(const SchedulePickerKind &kind)
{
    return {.rawMaterials = kind.rawMaterials,
            .windowName = kind.windowName,
            .caption = kind.caption,
            .notChosenNameCaption = kind.notChosenNameCaption,
            .notChosenKey = kind.notChosenKey,
            .chosenKey = kind.chosenKey};
}

} // namespace

SchedulePicker::SchedulePicker(const SchedulePickerKind &kind, std::function<TwoListPickerWindow *()> window)
    : CataloguePicker(kind.className, kind.rawMaterials, std::move(window))
    , m_kind(kind)
{}

std::pair<QString, QVariantList> SchedulePicker::notChosenQuery() const
{
    const Items items = itemsOf(m_kind);
    // IN keeps a code that stands on several goods lines (or declarations) to one row.
    QString sql = selectOf(items)
                  + QStringLiteral("WHERE %1.Ma_DVT = SDVT.Ma_DVT AND %1.MA_DV = ? AND %1.MA_HQ = ? "
                                   "AND %1.%2 IN (SELECT MA_NPL_SP FROM DHANGMDDK WHERE _DToKhaiMDID ")
                        .arg(items.table, items.code);
    QVariantList params{Global::state().Key_MADNCurr.trimmed(), Global::state().MaHQ};
    if (m_kind.offer == SchedulePickerKind::Offer::OneDeclaration) {
        sql += QStringLiteral("= ?)");
        params << Key_DTOKHAIMDID;
    } else {
        sql += QStringLiteral(
            "IN (SELECT _DToKhaiMDID FROM DDSTKNFIFO WHERE MA_LH LIKE ? AND _DLanThanhLyID = ?))");
        params << QString(m_kind.typePrefix + QLatin1Char('%')) << Key_LanThanhLyID;
    }
    if (m_kind.byCode) {
        sql += QStringLiteral(" ORDER BY %1.%2 ASC").arg(items.table, items.code);
    }
    return {sql, params};
}

void SchedulePicker::LoadData()
{
    guarded(location("Sub", "LoadData()"), [&] {
        m_initialised = false;
        TwoListPickerWindow *w = pickerWindow();
        w->notChosenGrid()->setRecordset(nullptr);
        w->chosenGrid()->setRecordset(nullptr);
        const auto [sql, params] = notChosenQuery();
        m_sql = sql;
        const RecordsetPtr notChosen = OpenRs(m_sql, params);
        // Read through a derived table, the chosen list has no base table: it lives in memory only
        // and takes the unit name moved across with each row.
        const Items items = itemsOf(m_kind);
        m_sql = QStringLiteral("SELECT %1, %2, Ten_DVT FROM (").arg(items.code, items.name) + selectOf(items)
                + QStringLiteral("WHERE 1=0) Chon");
        const RecordsetPtr chosen = OpenRs(m_sql);
        setLists(notChosen, chosen);
        if (!notChosen || !chosen) {
            return;
        }
        preloadFromOwner(ScheduleLinks::ownerClone(m_kind.list), codeField());
        notChosen->moveFirst();
        chosen->moveFirst();
        w->notChosenGrid()->setRecordset(notChosen);
        w->chosenGrid()->setRecordset(chosen);
    });
}

void SchedulePicker::handBack()
{
    checkChosenOpen();
    ScheduleLinks::ownerTake(m_kind.list);
}

SchedulePickerWindow::SchedulePickerWindow(const SchedulePickerKind &kind, QWidget *parent)
    : CataloguePickerWindow(lookOf(kind), parent)
    , m_kind(kind)
{}
