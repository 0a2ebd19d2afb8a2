#include "TariffLookup.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "frmHS.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>

namespace {

frmHS *form()
{
    return Forms::instance<frmHS>();
}

// The group and its sub-groups are read from the HS code itself, four, two and two digits.
const QString linesSql = QStringLiteral(
    "SELECT ID, HS, SUBSTRING(HS, 1, 4) AS Nhom, SUBSTRING(HS, 5, 2) AS PNhom1, "
    "SUBSTRING(HS, 7, 2) AS PNhom2, Mota, ThueSuatTT, ThueSuatUD, ThueSuatVAT FROM HS2003 WHERE ");

} // namespace

TariffLookup::TariffLookup()
    : FormController(QStringLiteral("TariffLookup"))
{}

QVariant TariffLookup::currentValue(const RecordsetPtr &rs, const QString &field)
{
    return hasCurrentRow(rs) ? rs->value(field) : QVariant();
}

void TariffLookup::LoadForm()
{
    prepareWindow(form());
    m_loading = true;
    const auto loaded = qScopeGuard([this] { m_loading = false; });
    guarded(location("Sub", "LoadForm()"), [&] {
        m_sql = QStringLiteral("SELECT SoChuong, MoTa FROM BChuong ORDER BY SoChuong");
        m_rsChuong = OpenRs(m_sql);
        form()->grdChuongList()->setRecordset(m_rsChuong);
        LoadMatHangByChuong();
        LoadNhomByChuong();
        form()->SSTab1()->setCurrentIndex(2);
        m_initialised = true;
    });
}

void TariffLookup::LoadNhomByChuong()
{
    guarded(location("Sub", "LoadNhomByChuong()"), [&] {
        const QVariant chapter = currentValue(m_rsChuong, QStringLiteral("SoChuong"));
        m_rsNhom.reset();
        if (!chapter.isNull()) {
            // Sub-group codes are kept as text: "0" or "00" on a group's own row.
            m_sql = QStringLiteral("SELECT ID, Chuong, MaNhom, Mota FROM HS2003 WHERE HS IS NOT NULL "
                                   "AND PNhom1 IN ('0', '00') AND PNhom2 IN ('0', '00') AND Chuong = ? "
                                   "ORDER BY ID");
            m_rsNhom = OpenRs(m_sql, {chapter});
        }
        form()->grdNhomList()->setRecordset(m_rsNhom);
    });
}

void TariffLookup::openLines(const QString &condition, const QVariantList &params, const char *member)
{
    guarded(location("Sub", member), [&] {
        m_rsMatHang.reset();
        if (!condition.isEmpty()) {
            m_sql = linesSql + condition;
            m_rsMatHang = OpenRs(m_sql, params);
        }
        form()->grdMatHangList()->setRecordset(m_rsMatHang);
        ShowMoTaMatHang();
    });
}

void TariffLookup::LoadMatHangByChuong()
{
    const QVariant chapter = currentValue(m_rsChuong, QStringLiteral("SoChuong"));
    openLines(chapter.isNull() ? QString() : QStringLiteral("Chuong = ? ORDER BY ID"), {chapter},
              "LoadMatHangByChuong()");
}

void TariffLookup::LoadMatHangByNhom()
{
    const QVariant chapter = currentValue(m_rsChuong, QStringLiteral("SoChuong"));
    const QVariant group = currentValue(m_rsNhom, QStringLiteral("MaNhom"));
    openLines(chapter.isNull() || group.isNull() ? QString()
                                                 : QStringLiteral("Chuong = ? AND MaNhom = ? ORDER BY ID"),
              {chapter, group}, "LoadMatHangByNhom()");
}

void TariffLookup::ShowMoTaChuong()
{
    guarded(location("Sub", "ShowMoTaChuong()"), [&] {
        VnText::setText(form()->txtChuongDetail(),
                        currentValue(m_rsChuong, QStringLiteral("MoTa")).toString());
    });
}

void TariffLookup::ShowMoTaNhom()
{
    guarded(location("Sub", "ShowMoTaNhom()"), [&] {
        VnText::setText(form()->txtChuongDetail(), currentValue(m_rsNhom, QStringLiteral("Mota")).toString());
    });
}

void TariffLookup::ShowMoTaMatHang()
{
    guarded(location("Sub", "ShowMoTaMatHang()"), [&] {
        VnText::setText(form()->txtMoTa(), currentValue(m_rsMatHang, QStringLiteral("Mota")).toString());
    });
}

void TariffLookup::TimMatHang()
{
    // Typed as they are: neither box is trimmed.
    const QString code = VnText::text(form()->txtMaHS());
    const QString words = QLatin1Char('%') + VnText::text(form()->txtTenHang()) + QLatin1Char('%');
    if (!code.isEmpty()) {
        openLines(QStringLiteral("HS LIKE ? AND Mota LIKE ? ORDER BY ID"),
                  {QString(code + QLatin1Char('%')), words}, "TimMatHang()");
    } else {
        openLines(QStringLiteral("Mota LIKE ? ORDER BY ID"), {words}, "TimMatHang()");
    }
}

void TariffLookup::ChuongChanged()
{
    if (m_loading) {
        return;
    }
    m_loading = true;
    const auto loaded = qScopeGuard([this] { m_loading = false; });
    ShowMoTaChuong();
    LoadMatHangByChuong();
    LoadNhomByChuong();
}

void TariffLookup::NhomChanged()
{
    if (m_loading) {
        return;
    }
    m_loading = true;
    const auto loaded = qScopeGuard([this] { m_loading = false; });
    ShowMoTaNhom();
    LoadMatHangByNhom();
}
