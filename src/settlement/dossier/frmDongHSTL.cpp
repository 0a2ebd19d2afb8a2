#include "frmDongHSTL.h"

#include "common/ErrorReport.h"
#include "common/core/GlobalState.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kNotRun = 0;
constexpr int kClosed = 401;

const QString kForm = QStringLiteral("Form:frmDongHSTL");

DateInput *dateBox(QWidget *parent, const QString &name)
{
    auto *box = new DateInput(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

frmDongHSTL::frmDongHSTL(QWidget *parent)
    : FormBase(parent)
{
    using namespace Controls;
    setObjectName(QStringLiteral("frmDongHSTL"));
    VnText::setWindowTitle(this, QStringLiteral("§ãng hå s¬ thanh lý"));
    m_txtMa_HQ = DossierClosing::officeBox(this, QStringLiteral("txtMa_HQ"));
    m_txtMa_HQ->setMaximumWidth(80);
    m_txtTenHQ = DossierClosing::officeBox(this, QStringLiteral("txtTenHQ"));
    m_txtTenHQ->setMinimumWidth(260);
    m_txtLAN_TL = lineEdit(this, QStringLiteral("txtLAN_TL"));
    m_fields.number = lineEdit(this, QStringLiteral("txtSoHSTLNew"));
    m_fields.end = dateBox(this, QStringLiteral("txtNgayKTTLNew"));
    m_fields.decision = lineEdit(this, QStringLiteral("txtSoQDTLNew"));
    m_fields.decided = dateBox(this, QStringLiteral("txtNgayQDTLNew"));
    m_cmDDongHSTL = button(this, QStringLiteral("cmDDongHSTL"), QStringLiteral("§ãng hå s¬ thanh lý"));
    m_cmDDong = button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng"));

    auto *grid = new QGridLayout;
    grid->addWidget(label(this, QStringLiteral("§V H¶i quan:")), 0, 0);
    auto *office = new QHBoxLayout;
    office->addWidget(m_txtMa_HQ);
    office->addWidget(m_txtTenHQ, 1);
    grid->addLayout(office, 0, 1);
    const QList<std::pair<QString, QWidget *>> fields = {
        {QStringLiteral("LÇn thanh lý:"), m_txtLAN_TL},
        {QStringLiteral("Sè hå s¬ TL:"), m_fields.number},
        {QStringLiteral("Ngµy kÕt thóc TL:"), m_fields.end},
        {QStringLiteral("Sè quyÕt ®Þnh TL:"), m_fields.decision},
        {QStringLiteral("Ngµy Q§TL:"), m_fields.decided},
    };
    int row = 1;
    for (const auto &[caption, widget] : fields) {
        grid->addWidget(label(this, caption), row, 0);
        grid->addWidget(widget, row++, 1, Qt::AlignLeft);
        widget->setMinimumWidth(140);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmDDongHSTL);
    buttons->addWidget(m_cmDDong);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_cmDDongHSTL, &QPushButton::clicked, this, [this] { DongThanhLy(); });
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { close(); });
}

frmDongHSTL::~frmDongHSTL() = default;

void frmDongHSTL::loadForm()
{
    FormIcons::setProgramIcon(this);
    VnText::setText(m_txtMa_HQ, Global::state().MaHQ.trimmed());
    VnText::setText(m_txtTenHQ, Global::state().TenHQ.trimmed());
    // Each opening is a new close: nothing typed for the last one stays.
    for (QLineEdit *box : {m_txtLAN_TL, m_fields.number, m_fields.decision}) {
        box->clear();
    }
    m_fields.end->setValue({});
    m_fields.decided->setValue({});
}

bool frmDongHSTL::isTTDongTLValid()
{
    const std::optional<DossierClosing::NamedDossier> dossier
        = DossierClosing::namedDossier(m_txtLAN_TL, ErrorLocation(kForm, u"Function", u"isTTDongTLValid"));
    if (!dossier) {
        return false;
    }
    // Only the first engine's state counts.
    const int value = dossier->state;
    if (value == kNotRun) {
        DossierClosing::refuse(QStringLiteral("Ch\u00ada ch¹y thanh lý"), m_txtLAN_TL);
        return false;
    }
    if (value == kClosed) {
        DossierClosing::refuse(QStringLiteral("LÇn thanh lý nµy ®· ®ãng"), m_txtLAN_TL);
        return false;
    }
    if (!DossierClosing::fieldsValid(m_fields)) {
        return false;
    }
    m_lanTL = dossier->number;
    return true;
}

void frmDongHSTL::DongThanhLy()
{
    if (!isTTDongTLValid() || !DossierClosing::confirm(false)) {
        return;
    }
    if (!guarded(ErrorLocation(kForm, u"Sub", u"DongThanhLy"),
                 [&] { DossierClosing::closeFirstEngine(m_lanTL, m_fields); })) {
        return;
    }
    StandardMessages::notice(QStringLiteral("§ãng hå s¬ thanh lý thµnh c«ng"));
    close();
}
