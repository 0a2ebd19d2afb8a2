#include "frmQuaTrinhDC.h"

#include "clsChonToKhaiForm.h"
#include "common/Global.h"
#include "common/GridExport.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

frmQuaTrinhDC::frmQuaTrinhDC(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmQuaTrinhDC"));
    VnText::setWindowTitle(this, QStringLiteral("Qu¸ tr×nh ®iÒu chØnh thuÕ"));
    resize(640, 420);
    m_txtTenDVHQ = Controls::lineEdit(this, QStringLiteral("txtTenDVHQ"));
    m_txtTenDVHQ->setReadOnly(true);
    m_txtSoTK = Controls::lineEdit(this, QStringLiteral("txtSoTK"));
    m_txtSoTK->setReadOnly(true);
    m_txtNgayDK = new DateInput(this);
    m_txtNgayDK->setObjectName(QStringLiteral("txtNgayDK"));
    m_txtNgayDK->setReadOnly(true);

    auto *frame = new QGroupBox(this);
    VnText::setText(frame, QStringLiteral("C¸c lÇn ®iÒu chØnh"));
    m_grdDC = new DataGrid(frame);
    m_grdDC->setObjectName(QStringLiteral("grdDC"));
    m_grdDC->setAllowUpdate(false);
    m_grdDC->setColumns({
        GridColumn{
            .caption = QStringLiteral("LÇn ®iÒu chØnh"), .dataField = QStringLiteral("LAN_DC"), .width = 100},
        GridColumn{
            .caption = QStringLiteral("Sè chøng tõ"), .dataField = QStringLiteral("SO_CT"), .width = 140},
        GridColumn{.caption = QStringLiteral("Ngµy hiÖu lùc"),
                   .dataField = QStringLiteral("NGAY_HL"),
                   .width = 110,
                   .format = QStringLiteral("dd/mm/yyyy")},
        GridColumn{
            .caption = QStringLiteral("Sè ngµy ©n h¹n"), .dataField = QStringLiteral("SNAHAN"), .width = 110},
    });
    m_cmdExportExcel2 = GridExport::exportButton(frame, QStringLiteral("cmdExportExcel2"), m_grdDC);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_cmdExportExcel2, 0, Qt::AlignRight);
    frameLayout->addWidget(m_grdDC);

    m_cmdThemDCmoi
        = Controls::button(this, QStringLiteral("cmdThemDCmoi"), QStringLiteral("Thªm lÇn ®iÒu chØnh míi"));
    m_cmdSuaDC
        = Controls::button(this, QStringLiteral("cmdSuaDC"), QStringLiteral("Söa lÇn ®iÒu chØnh gÇn nhÊt"));
    m_cmDDong = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng"));

    auto *fields = new QGridLayout;
    fields->addWidget(Controls::label(this, QStringLiteral("N¬i më tê khai:")), 0, 0);
    fields->addWidget(m_txtTenDVHQ, 0, 1, 1, 3);
    fields->addWidget(Controls::label(this, QStringLiteral("Sè tê khai:")), 1, 0);
    fields->addWidget(m_txtSoTK, 1, 1);
    fields->addWidget(Controls::label(this, QStringLiteral("Ngµy ®¨ng ký:")), 1, 2);
    fields->addWidget(m_txtNgayDK, 1, 3);
    fields->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdThemDCmoi);
    buttons->addWidget(m_cmdSuaDC);
    buttons->addStretch();
    buttons->addWidget(m_cmDDong);
    auto *main = new QVBoxLayout(this);
    main->addLayout(fields);
    main->addWidget(frame, 1);
    main->addLayout(buttons);

    connect(m_cmdThemDCmoi, &QPushButton::clicked, this, [this] { objForm->ThemDCMoi(); });
    connect(m_cmdSuaDC, &QPushButton::clicked, this, [this] { objForm->SuaDC(); });
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { objForm->CloseForm(); });
}

frmQuaTrinhDC::~frmQuaTrinhDC() = default;

void frmQuaTrinhDC::open(qint32 key, const QString &direction, const QString &origin)
{
    SetMouseWait();
    frmQuaTrinhDC *w = Forms::instance<frmQuaTrinhDC>();
    clsQuaTrinhDCForm &c = w->objForm.get();
    c.key_ToKhaiID = key;
    c.Key_XorN = direction;
    c.from = origin;
    w->showModal();
}

void frmQuaTrinhDC::loadForm()
{
    objForm->LoadForm();
}

void frmQuaTrinhDC::activateForm()
{
    objForm->InitForm();
}

bool frmQuaTrinhDC::queryUnload()
{
    return objForm->IsPassDataChanged();
}

// The import declaration window's adjustment button leads here.
void frmQuaTrinhDC::installLinks()
{
    ImportDeclarationLinks::set(QStringLiteral("frmQuaTrinhDC"), [](clsToKhaiNhapForm &form) {
        frmQuaTrinhDC::open(form.key_ToKhaiID, QStringLiteral("N"), QStringLiteral("TK"));
    });
    clsChonToKhaiForm::setOpener(QStringLiteral("C"), [](const QString &xorn, qint32 key, const QString &from) {
        frmQuaTrinhDC::open(key, xorn, from);
    });
}
