#include "frmChonToKhai.h"

#include "platform/forms/ComboList.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/widgets/VnText.h"
#include "shell/mdShell.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmChonToKhai::frmChonToKhai(QWidget *parent)
    : FormBase(parent)
{
    using namespace Controls;
    setObjectName(QStringLiteral("frmChonToKhai"));
    VnText::setWindowTitle(this, QStringLiteral("Chän tê khai"));

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    m_soTK = lineEdit(frame, QStringLiteral("txtSoTK"));
    m_maLH = lineEdit(frame, QStringLiteral("txtMA_LH"));
    m_namDK = lineEdit(frame, QStringLiteral("txtNamDK"));
    m_maHQ = lineEdit(frame, QStringLiteral("txtMa_HQ"));
    m_types = new ComboList(frame);
    m_types->setObjectName(QStringLiteral("cmbLHINHMD"));
    m_offices = new ComboList(frame);
    m_offices->setObjectName(QStringLiteral("cmbChiCucHQ"));
    for (QLineEdit *code : {m_maLH, m_maHQ}) {
        code->setMaximumWidth(code->fontMetrics().averageCharWidth() * 12);
    }
    grid->addWidget(label(frame, QStringLiteral("Sè tê khai:"), QStringLiteral("Label1")), 0, 0);
    grid->addWidget(m_soTK, 0, 1);
    grid->addWidget(label(frame, QStringLiteral("Lo¹i h×nh:"), QStringLiteral("Label2")), 1, 0);
    grid->addWidget(m_maLH, 1, 1);
    grid->addWidget(m_types, 1, 2);
    grid->addWidget(label(frame, QStringLiteral("N¨m ®¨ng ký:"), QStringLiteral("Label4")), 2, 0);
    grid->addWidget(m_namDK, 2, 1);
    grid->addWidget(label(frame, QStringLiteral("§V H¶i quan:"), QStringLiteral("Label3")), 3, 0);
    grid->addWidget(m_maHQ, 3, 1);
    grid->addWidget(m_offices, 3, 2);
    grid->setColumnStretch(2, 1);

    m_status = label(this, QString(), QStringLiteral("LabTT"));
    m_status->setWordWrap(true);
    m_choose = button(this, QStringLiteral("cmdChon"), QStringLiteral("&Chän"));
    m_close = button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng"));
    m_choose->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(m_choose);
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    resize(520, 200);

    connect(m_maHQ, &QLineEdit::editingFinished, this, [this] { objForm->MA_HQ_LostFocus(); });
    connect(m_maLH, &QLineEdit::editingFinished, this, [this] { objForm->MA_LH_LostFocus(); });
    connect(m_offices, &QComboBox::activated, this, [this] { objForm->CmbSHAIQUAN_Close(); });
    connect(m_types, &QComboBox::activated, this, [this] { objForm->CmbSLHINHMD_Close(); });
    connect(m_choose, &QPushButton::clicked, this, [this] { objForm->ThucHien(); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

frmChonToKhai::~frmChonToKhai() = default;

void frmChonToKhai::open(const QString &xorn, const QString &purpose)
{
    frmChonToKhai *w = Forms::instance<frmChonToKhai>();
    w->objForm->Key_XorN = xorn;
    w->objForm->Key_For = purpose;
    w->showModal();
}

void frmChonToKhai::loadForm()
{
    FormIcons::setProgramIcon(this);
    mdShell::centreInMainWindow(this);
    objForm->LoadForm();
}

void frmChonToKhai::activateForm()
{
    objForm->InitForm();
}
