#include "frmUpdateNgayThucXN.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

frmUpdateNgayThucXN *form()
{
    return Forms::instance<frmUpdateNgayThucXN>();
}

} // namespace

clsUpdateNgayThucXNFrom::clsUpdateNgayThucXNFrom()
    : DeclarationColumnController(QStringLiteral("clsUpdateNgayThucXNFrom"))
{}

clsUpdateNgayThucXNFrom::~clsUpdateNgayThucXNFrom() = default;

void clsUpdateNgayThucXNFrom::InitForm()
{
    initOnce([this] { LoadData(); });
}

void clsUpdateNgayThucXNFrom::LoadForm()
{
    frmUpdateNgayThucXN *f = form();
    prepareWindow(f);
    m_withActualDate = false;
    {
        const QSignalBlocker blocker(f->OptChuaCo());
        f->OptChuaCo()->setChecked(true);
    }
}

void clsUpdateNgayThucXNFrom::LoadData()
{
    try {
        frmUpdateNgayThucXN *f = form();
        const GlobalState &g = Global::state();
        QVariantList params{Key_XorN, g.MaHQ.trimmed(), g.Key_MADNCurr.trimmed()};
        m_sql = QStringLiteral("SELECT * FROM DTOKHAIMD WHERE _XorN = ? AND MA_HQ = ? AND MA_DV = ? AND ");
        m_sql += m_withActualDate ? QStringLiteral("NGAY_THUC_XN IS NOT NULL")
                                  : QStringLiteral("NGAY_THUC_XN IS NULL");
        // The clerk's own wildcards keep their meaning; the prefix only adds one at the end.
        const QString soTK = VnText::fromScreen(f->txtSoTK()->text());
        const QString soTKTuSinh = VnText::fromScreen(f->txtSoTKTuSinh()->text());
        if (!soTK.isEmpty()) {
            m_sql += QStringLiteral(" AND CAST(SOTK AS VARCHAR(20)) LIKE ?");
            params << QString(soTK + QLatin1Char('%'));
        }
        if (!soTKTuSinh.isEmpty()) {
            m_sql += QStringLiteral(" AND CAST(_DToKhaiMDID AS VARCHAR(20)) LIKE ?");
            params << QString(soTKTuSinh + QLatin1Char('%'));
        }
        if (Key_LAN_TL > 0) {
            // Imports are in a dossier through BK01, exports through BK02.
            const QString schedule = Key_XorN == QLatin1String("X") ? QStringLiteral("DDSTKXFIFO")
                                                                    : QStringLiteral("DDSTKNFIFO");
            m_sql += QStringLiteral(" AND _DToKhaiMDID IN (SELECT _DToKhaiMDID FROM ") + schedule
                     + QStringLiteral(" WHERE LAN_TL = ? AND MA_HQ = ? AND MA_DV = ?)");
            params << Key_LAN_TL << g.MaHQ.trimmed() << g.Key_MADNCurr.trimmed();
        }
        m_sql += QStringLiteral(" AND NGAY_THN_THX IS NOT NULL ORDER BY NGAY_DK, _DToKhaiMDID");
        m_rsList = OpenRs(m_sql, params);
        f->grdToKhaiList()->setRecordset(m_rsList);
        m_soTK = f->txtSoTK()->text();
        m_soTKTuSinh = f->txtSoTKTuSinh()->text();
        m_changed = false;
    } catch (...) {
        ReportCurrentError(location("Sub", "LoadData()"));
    }
}

bool clsUpdateNgayThucXNFrom::IsValidate()
{
    frmUpdateNgayThucXN *f = form();
    return f->grdToKhaiList()->commitPendingEdit() && m_rsList && m_rsList->recordCount() > 0;
}

void clsUpdateNgayThucXNFrom::CloseForm()
{
    // The window's closing asks about unsaved dates, however it is closed.
    guarded(location("Sub", "CloseForm()"), [&] { form()->close(); });
}

bool clsUpdateNgayThucXNFrom::IsPassDataChanged()
{
    return confirmCloseEditing(form()->grdToKhaiList(), [this] { return Save(); });
}

bool clsUpdateNgayThucXNFrom::FilterChanged(QLineEdit *box)
{
    frmUpdateNgayThucXN *f = form();
    if (!IsPassDataChanged()) {
        const QSignalBlocker blocker(box);
        box->setText(box == f->txtSoTK() ? m_soTK : m_soTKTuSinh);
        return false;
    }
    LoadData();
    return true;
}

void clsUpdateNgayThucXNFrom::ReloadWithOpt(bool withActualDate)
{
    frmUpdateNgayThucXN *f = form();
    if (IsPassDataChanged()) {
        m_withActualDate = withActualDate;
        LoadData();
        return;
    }
    // The list and its edits stay; so does the option they belong to.
    const QSignalBlocker a(f->OptChuaCo());
    const QSignalBlocker b(f->OptDaCo());
    (m_withActualDate ? f->OptDaCo() : f->OptChuaCo())->setChecked(true);
}

namespace {

DeclarationColumnLayout actualDateLayout()
{
    return {
        .objectName = QStringLiteral("frmUpdateNgayThucXN"),
        .caption = QStringLiteral("CËp nhËt ngµy thùc N/X"),
        .withoutText = QStringLiteral("TK ch\u00ada cã ngµy thùc N/X"),
        .withText = QStringLiteral("TK ®· cã  ngµy thùc N/X"),
        .numberFilters = true,
        .columns = {
            GridColumn{.caption = QStringLiteral("STT"), .width = 45, .readOnly = true},
            GridColumn{.caption = QStringLiteral("Sè TT TK"),
                       .dataField = QStringLiteral("_DToKhaiMDID"),
                       .width = 80,
                       .readOnly = true},
            GridColumn{.caption = QStringLiteral("Sè tê khai"),
                       .dataField = QStringLiteral("SOTK"),
                       .width = 90,
                       .readOnly = true},
            GridColumn{.caption = QStringLiteral("M· lo¹i h×nh"),
                       .dataField = QStringLiteral("MA_LH"),
                       .width = 95,
                       .readOnly = true},
            GridColumn{.caption = QStringLiteral("Ngµy ®¨ng ký"),
                       .dataField = QStringLiteral("Ngay_DK"),
                       .width = 100,
                       .format = QStringLiteral("dd/mm/yyyy"),
                       .readOnly = true},
            GridColumn{.caption = QStringLiteral("Ngµy hoµn thµnh"),
                       .dataField = QStringLiteral("NGAY_THN_THX"),
                       .width = 115,
                       .format = QStringLiteral("dd/mm/yyyy"),
                       .readOnly = true},
            // The one date typed here.
            GridColumn{.caption = QStringLiteral("Ngµy thùc N/X"),
                       .dataField = QStringLiteral("NGAY_THUC_XN"),
                       .width = 110,
                       .format = QStringLiteral("dd/mm/yyyy"),
                       .editor = GridColumn::Editor::Date},
        },
        .size = QSize(720, 460),
    };
}

} // namespace

frmUpdateNgayThucXN::frmUpdateNgayThucXN(QWidget *parent)
    : DeclarationColumnWindow(actualDateLayout(), parent)
{
    m_grdToKhaiList->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        objForm->UbcFetch(bookmark, column, value);
        return value;
    });

    connect(m_optChuaCo, &QRadioButton::clicked, this, [this] { objForm->ReloadWithOpt(false); });
    connect(m_optDaCo, &QRadioButton::clicked, this, [this] { objForm->ReloadWithOpt(true); });
    for (QLineEdit *box : {m_txtSoTK, m_txtSoTKTuSinh}) {
        connect(box, &QLineEdit::textChanged, this, [this, box] { objForm->FilterChanged(box); });
    }
    connect(m_grdToKhaiList, &DataGrid::changed, this, [this] { objForm->DataChange(); });
    connect(m_cmdGhi, &QPushButton::clicked, this, [this] { objForm->Save(); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { objForm->CloseForm(); });
}

frmUpdateNgayThucXN::~frmUpdateNgayThucXN() = default;

void frmUpdateNgayThucXN::openForExports()
{
    frmUpdateNgayThucXN *w = Forms::instance<frmUpdateNgayThucXN>();
    w->objForm->Key_XorN = QStringLiteral("X");
    w->objForm->Key_LAN_TL = 0;
    w->showModal();
}

void frmUpdateNgayThucXN::loadForm()
{
    objForm->LoadForm();
}

void frmUpdateNgayThucXN::activateForm()
{
    objForm->InitForm();
}

bool frmUpdateNgayThucXN::queryUnload()
{
    return objForm->IsPassDataChanged();
}
