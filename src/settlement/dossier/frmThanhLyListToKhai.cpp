#include "frmThanhLyListToKhai.h"

#include "common/Function.h"
#include "common/GridExport.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "declarations/forms/clsToKhaiXuatForm.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "shell/mdShell.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

frmThanhLyListToKhai::frmThanhLyListToKhai(QWidget *parent)
    : FormBase(parent)
{
    using namespace Controls;
    setObjectName(QStringLiteral("frmThanhLyListToKhai"));
    VnText::setWindowTitle(this, QStringLiteral("Danh s¸ch lÇn thanh lý cã tê khai nµy"));
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdThanhLy"));
    m_grid->setColumns({
        GridColumn{.caption = QStringLiteral("STT"), .width = 50, .readOnly = true},
        GridColumn{.caption = QStringLiteral("LÇn thanh lý"),
                   .dataField = QStringLiteral("LAN_TL"),
                   .width = 100,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Ngµy thanh lý"),
                   .dataField = QStringLiteral("NGAY_BD_TL"),
                   .width = 110,
                   .format = QStringLiteral("dd/mm/yyyy"),
                   .readOnly = true,
                   .editor = GridColumn::Editor::Date},
        GridColumn{.caption = QStringLiteral("Sè HS thanh lý"),
                   .dataField = QStringLiteral("SO_HS_TL"),
                   .width = 120,
                   .readOnly = true},
    });
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    m_grid->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        objForm->UbcFetch(bookmark, column, value);
        return value;
    });
    m_export = GridExport::exportButton(this, QStringLiteral("cmdExportExcel2"), m_grid);
    m_close = button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_export);
    bottom->addStretch();
    bottom->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    resize(460, 320);

    connect(m_close, &QPushButton::clicked, this, [this] { objForm->CloseForm(); });
}

frmThanhLyListToKhai::~frmThanhLyListToKhai() = default;

void frmThanhLyListToKhai::open(qint32 key, const QString &importOrExport)
{
    // A declaration not saved yet takes part in no dossier.
    if (key <= 0) {
        return;
    }
    frmThanhLyListToKhai *w = Forms::instance<frmThanhLyListToKhai>();
    w->objForm->Key_DTOKHAIMDID = key;
    w->objForm->Key_TKXorN = importOrExport;
    w->showModal();
}

void frmThanhLyListToKhai::loadForm()
{
    FormIcons::setProgramIcon(this);
    mdShell::centreInMainWindow(this);
    objForm->LoadForm();
}

void frmThanhLyListToKhai::activateForm()
{
    objForm->InitForm();
}

void frmThanhLyListToKhai::installLinks()
{
    ImportDeclarationLinks::set(QStringLiteral("frmThanhLyListToKhai"), [](clsToKhaiNhapForm &form) {
        frmThanhLyListToKhai::open(form.key_ToKhaiID, QStringLiteral("N"));
    });
    ExportDeclarationLinks::set(QStringLiteral("frmThanhLyListToKhai"), [](clsToKhaiXuatForm &form) {
        frmThanhLyListToKhai::open(form.key_ToKhaiID, QStringLiteral("X"));
    });
}
