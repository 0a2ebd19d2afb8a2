#include "frmDongHSTL.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/GlobalState.h"
#include "common/TablePro.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"
#include "shell/ShellForms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kNotRun = 0;
constexpr int kClosed = 401;

const QString kForm = QStringLiteral("Form:frmDongHSTL");

void refuse(const QString &text, QWidget *field)
{
    Dialogs::messageBox(text, MsgStyle::OkOnly | MsgStyle::Information, QStringLiteral("Thèng b¸o"));
    field->setFocus();
}

QLineEdit *officeBox(QWidget *parent, const QString &name)
{
    QLineEdit *box = ShellForms::lineEdit(parent, name);
    box->setReadOnly(true);
    box->setStyleSheet(QStringLiteral("background-color: #d4d0c8;"));
    return box;
}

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
    using namespace ShellForms;
    setObjectName(QStringLiteral("frmDongHSTL"));
    VnText::setWindowTitle(this, QStringLiteral("§ãng hå s¬ thanh lý"));
    m_txtMa_HQ = officeBox(this, QStringLiteral("txtMa_HQ"));
    m_txtMa_HQ->setMaximumWidth(80);
    m_txtTenHQ = officeBox(this, QStringLiteral("txtTenHQ"));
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
    ShellForms::setProgramIcon(this);
    VnText::setText(m_txtMa_HQ, Global::state().MaHQ.trimmed());
    VnText::setText(m_txtTenHQ, Global::state().TenHQ.trimmed());
    // Each opening is a new close: nothing typed for the last one stays.
    for (QLineEdit *box : {m_txtLAN_TL, m_fields.number, m_fields.decision}) {
        box->clear();
    }
    m_fields.end->setValue({});
    m_fields.decided->setValue({});
}

double frmDongHSTL::typedBatch() const
{
    bool ok = false;
    const double number = m_txtLAN_TL->text().trimmed().toDouble(&ok);
    return ok && number > 0 ? number : 0;
}

bool frmDongHSTL::isTTDongTLValid()
{
    const double batch = typedBatch();
    if (batch <= 0) {
        refuse(QStringLiteral("B¹n ph¶i nhËp lÇn  thanh lý lµ sè lín h¬n 0"), m_txtLAN_TL);
        return false;
    }
    QVariant state;
    bool found = false;
    bool opened = false;
    const bool read = guarded(ErrorLocation(kForm, u"Function", u"isTTDongTLValid"), [&] {
        const RecordsetPtr rs
            = OpenRs(QStringLiteral("SELECT TRANG_THAI FROM DLANTHANHLY WHERE MA_DV = ? "
                                    "AND MA_HQ = ? AND LAN_TL = ?"),
                     {Global::state().Key_MADNCurr.trimmed(), Global::state().MaHQ.trimmed(), batch});
        // A query that could not be opened has been reported already.
        opened = rs != nullptr;
        if (!opened) {
            return;
        }
        found = !rs->eof();
        if (found) {
            state = rs->value(QStringLiteral("TRANG_THAI"));
        }
    });
    if (!read || !opened) {
        return false;
    }
    if (!found) {
        refuse(QStringLiteral("LÇn thanh lý nµy kh«ng cã"), m_txtLAN_TL);
        return false;
    }
    // A state never written is a batch never run.
    const int value = state.isNull() ? kNotRun : state.toInt();
    if (value == kNotRun) {
        refuse(QStringLiteral("Ch\u00ada ch¹y thanh lý"), m_txtLAN_TL);
        return false;
    }
    if (value == kClosed) {
        refuse(QStringLiteral("LÇn thanh lý nµy ®· ®ãng"), m_txtLAN_TL);
        return false;
    }
    return DossierClosing::fieldsValid(m_fields);
}

void frmDongHSTL::DongThanhLy()
{
    if (!isTTDongTLValid() || !DossierClosing::confirm(false)) {
        return;
    }
    const qint32 batch = qint32(typedBatch());
    if (!guarded(ErrorLocation(kForm, u"Sub", u"DongThanhLy"),
                 [&] { DossierClosing::closeFirstEngine(batch, m_fields); })) {
        return;
    }
    StandardMessages::notice(QStringLiteral("§ãng hå s¬ thanh lý thµnh c«ng"));
    close();
}
