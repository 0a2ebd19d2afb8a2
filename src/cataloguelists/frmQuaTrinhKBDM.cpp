#include "frmQuaTrinhKBDM.h"

#include "CatalogueListWindows.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/GridExport.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "frmKBDM.h"
#include "platform/data/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

clsQuaTrinhKBDMForm::clsQuaTrinhKBDMForm()
    : FormController(QStringLiteral("clsQuaTrinhKBDM"))
{}

void clsQuaTrinhKBDMForm::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [&] {
        prepareWindow(Forms::instance<frmQuaTrinhKBDM>());
        m_lists.reset();
        m_selection.clear();
    });
}

void clsQuaTrinhKBDMForm::InitForm()
{
    initOnce([this] {
        frmQuaTrinhKBDM *w = Forms::instance<frmQuaTrinhKBDM>();
        VnText::setWindowTitle(w, QStringLiteral("Qu¸ tr×nh khai b¸o ®Þnh møc (")
                                      + Global::state().MaHQ.trimmed() + QLatin1Char(':')
                                      + Global::state().TenHQ.trimmed() + QLatin1Char(')'));
        SetMouseDefault();
        // A norm list open beside the window keeps it from opening another.
        const frmKBDM *open = Forms::existing<frmKBDM>();
        const bool free = !(open && open->isLoaded());
        w->cmdKhaiBaoMoi()->setEnabled(free);
        w->cmdXemChiTiet()->setEnabled(free);
        w->Option1()->setChecked(true);
        LoadKBDMList(0);
    });
}

void clsQuaTrinhKBDMForm::LoadKBDMList(qint16 state)
{
    guarded(location("Sub", "LoadKBDMList()"), [&] {
        frmQuaTrinhKBDM *w = Forms::instance<frmQuaTrinhKBDM>();
        m_selection
            = QStringLiteral("SELECT KBDMID, MA_DV, NgayKB, GhiChu, SoTN, NgayTN, TrangThai FROM KBDM "
                             "WHERE MA_DV = ? AND Ma_HQ = ?");
        m_params = {Global::state().Key_MADNCurr.trimmed(), Global::state().MaHQ.trimmed()};
        if (state != 3) {
            m_selection += QStringLiteral(" AND TrangThai = ?");
            m_params << state;
        }
        m_selection += QStringLiteral(" ORDER BY KBDMID DESC");
        m_sql = m_selection;
        w->grdQTKBDM()->setRecordset(nullptr);
        m_lists = Recordset::open(gConn(), m_selection, m_params);
        w->grdQTKBDM()->setRecordset(m_lists);
    });
}

void clsQuaTrinhKBDMForm::KhaiBaoDMSelected()
{
    guarded(location("Sub", "KhaiBaoDMSelected()"), [&] {
        if (!hasCurrentRow(m_lists)) {
            return;
        }
        SetMouseWait();
        CatalogueListWindows::open(CatalogueList::Norms, m_lists->value(QStringLiteral("KBDMID")).toInt(),
                                   false);
    });
}

void clsQuaTrinhKBDMForm::newList()
{
    SetMouseWait();
    CatalogueListWindows::open(CatalogueList::Norms, 0, false);
}

void clsQuaTrinhKBDMForm::RefrestKBList()
{
    guarded(location("Sub", "RefrestKBList()"), [&] {
        if (!m_lists || m_selection.isEmpty()) {
            return;
        }
        m_lists->requery();
        Forms::instance<frmQuaTrinhKBDM>()->grdQTKBDM()->refresh();
    });
}

QVariant clsQuaTrinhKBDMForm::UbcFetch(int bookmark, int column)
{
    QVariant value;
    guarded(location("Sub", "UbcFetch"), [&] { numberRow(m_lists, bookmark, column, value); });
    return value;
}

// --- Window ---------------------------------------------------------------------------------

frmQuaTrinhKBDM::frmQuaTrinhKBDM(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmQuaTrinhKBDM"));
    setMdiChild(true);
    setKeyPreview(true);
    VnText::setWindowTitle(this, QStringLiteral("Qu¸ tr×nh khai b¸o ®Þnh møc"));

    auto *states = new QGroupBox(this);
    VnText::setText(states, QStringLiteral("Chän theo tr¹ng th¸i khai b¸o"));
    const char *captions[]
        = {"Ch\u00ada khai b¸o", "§· khai b¸o,ch\u00ada duyÖt", "§· duyÖt", "HiÖn tÊt c¶ c¸c lÇn khai b¸o"};
    auto *statesLayout = new QHBoxLayout(states);
    for (int i = 0; i < 4; ++i) {
        m_options[i]
            = Controls::option(states, QStringLiteral("Option%1").arg(i + 1), QString::fromUtf8(captions[i]));
        statesLayout->addWidget(m_options[i]);
        connect(m_options[i], &QRadioButton::clicked, this, [this, i] { objForm->LoadKBDMList(qint16(i)); });
    }
    statesLayout->addStretch();

    auto *frame = new QGroupBox(this);
    VnText::setText(frame, QStringLiteral("Danh s¸ch c¸c lÇn khai b¸o ®Þnh møc"));
    m_grid = new DataGrid(frame);
    m_grid->setObjectName(QStringLiteral("grdQTKBDM"));
    m_grid->setColumns({
        GridColumn{.caption = QStringLiteral("STT"),
                   .width = 50,
                   .alignment = Qt::AlignRight | Qt::AlignVCenter,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Ngµy khai b¸o"),
                   .dataField = QStringLiteral("NgayKB"),
                   .width = 110,
                   .format = QStringLiteral("dd/mm/yyyy"),
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Sè TN"),
                   .dataField = QStringLiteral("SoTN"),
                   .width = 90,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Ngµy TN"),
                   .dataField = QStringLiteral("NgayTN"),
                   .width = 110,
                   .format = QStringLiteral("dd/mm/yyyy"),
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Tr¹ng th¸i"),
                   .dataField = QStringLiteral("TrangThai"),
                   .width = 170,
                   .readOnly = true,
                   .editor = GridColumn::Editor::ValueList,
                   .valueItems = {{0, QStringLiteral("Ch\u00ada khai b¸o")},
                                  {1, QStringLiteral("§· khai b¸o,ch\u00ada duyÖt")},
                                  {2, QStringLiteral("§· duyÖt")}}},
        GridColumn{.caption = QStringLiteral("Ghi chó"),
                   .dataField = QStringLiteral("GhiChu"),
                   .width = 300,
                   .readOnly = true},
    });
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setFetchCallback(
        [this](int bookmark, int column) { return objForm->UbcFetch(bookmark, column); });
    m_grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    m_export = GridExport::exportButton(frame, QStringLiteral("cmdExportExcel2"), m_grid);
    VnText::setToolTip(m_export, QStringLiteral("XuÊt Excel"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_export, 0, Qt::AlignLeft);
    frameLayout->addWidget(m_grid, 1);

    m_newList = Controls::button(this, QStringLiteral("cmdKhaiBaoMoi"), QStringLiteral("&Khai b¸o míi"));
    m_detail = Controls::button(this, QStringLiteral("cmdXemChiTiet"), QStringLiteral("Xem chi &tiÕt"));
    m_replies = Controls::button(this, QStringLiteral("cmdLayPhanHoiChoDS"),
                                 QStringLiteral("LÊy ph¶n håi cho danh s¸ch lÇn khai b¸o"));
    m_close = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ã&ng"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_newList);
    buttons->addWidget(m_detail);
    buttons->addWidget(m_replies);
    buttons->addStretch();
    buttons->addWidget(m_close);

    auto *main = new QVBoxLayout(this);
    main->addWidget(states);
    main->addWidget(frame, 1);
    main->addLayout(buttons);
    resize(820, 500);

    connect(m_detail, &QPushButton::clicked, this, [this] { objForm->KhaiBaoDMSelected(); });
    connect(m_grid, &DataGrid::rowActivated, this, [this] {
        if (m_detail->isEnabled()) {
            objForm->KhaiBaoDMSelected();
        }
    });
    connect(m_newList, &QPushButton::clicked, this, [this] { objForm->newList(); });
    connect(m_replies, &QPushButton::clicked, this, [] {
        if (auto *management
            = qobject_cast<FormBase *>(WindowCatalog::create(QStringLiteral("frmQuanLyToKhai")))) {
            management->showForm();
        }
    });
    connect(m_close, &QPushButton::clicked, this, [this] { close(); });
}

frmQuaTrinhKBDM::~frmQuaTrinhKBDM() = default;

void frmQuaTrinhKBDM::loadForm()
{
    objForm->LoadForm();
}

void frmQuaTrinhKBDM::activateForm()
{
    objForm->InitForm();
}

void frmQuaTrinhKBDM::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        event->accept();
        ShowHelpTopic(this, 112, QStringLiteral("3DinhMuc.htm#KhaiBaoDinhMuc"));
    }
}
