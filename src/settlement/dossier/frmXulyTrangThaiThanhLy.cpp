#include "frmXulyTrangThaiThanhLy.h"

#include "common/ConnectionPro.h"
#include "common/Global.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/StandardMessages.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kRestore = QStringLiteral("RE");
const QString kFlagsOnly = QStringLiteral("BK");

QVariantList currentOffice()
{
    return {Global::state().Key_MADNCurr.trimmed(), Global::state().MaHQ.trimmed()};
}

} // namespace

frmXulyTrangThaiThanhLy::frmXulyTrangThaiThanhLy(QWidget *parent)
    : FormBase(parent)
{
    using namespace Controls;
    setObjectName(QStringLiteral("frmXulyTrangThaiThanhLy"));
    VnText::setWindowTitle(this, QStringLiteral("Tr¹ng th¸i thanh lý"));
    m_option1
        = option(this, QStringLiteral("Option1"),
                 QStringLiteral("Kh«i phôc l¹i tr¹ng th¸i ban ®Çu cña c¸c lÇn thanh lý tr\u00adíc khi söa"));
    m_option2 = option(this, QStringLiteral("Option2"),
                       QStringLiteral("§\u00ada tÊt c¶ c¸c lÇn thanh lý vÒ tr¹ng th¸i nhËp b¶ng kª"));
    // Both may be cleared at once, which exclusive buttons would not allow.
    for (QRadioButton *b : {m_option1, m_option2}) {
        b->setAutoExclusive(false);
    }
    m_txtXacNhanSua = lineEdit(this, QStringLiteral("txtXacNhanSua"));
    m_label2 = label(this, QString(), QStringLiteral("Label2"));
    m_label2->setWordWrap(true);
    m_label4 = label(this, QString(), QStringLiteral("Label4"));
    QFont bold = m_label4->font();
    bold.setBold(true);
    m_label4->setFont(bold);
    QLabel *warning = label(this,
                            QStringLiteral("Chó ý: ChØ thùc hiÖn chøc n¨ng nµy khi cã h\u00adíng dÉn tõ "
                                           "Cty Morvane"),
                            QStringLiteral("Label3"));
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("color: red;"));
    m_cmdThucHien = button(this, QStringLiteral("cmdThucHien"), QStringLiteral("Thùc hiÖn"));
    m_cmdDong = button(this, QStringLiteral("cmdDong"), QStringLiteral("§ãng"));

    auto *frame = new QGroupBox(this);
    VnText::setText(frame, QStringLiteral("Xö lý tr¹ng th¸i cña hå s¬ thanh lý"));
    auto *options = new QVBoxLayout(frame);
    options->addWidget(m_option1);
    options->addWidget(m_option2);
    auto *confirm = new QGridLayout;
    confirm->addWidget(label(this, QStringLiteral("X¸c nhËn th«ng tin thùc hiÖn")), 0, 0);
    confirm->addWidget(m_txtXacNhanSua, 0, 1);
    confirm->addWidget(m_label2, 1, 0, 1, 2);
    confirm->addWidget(m_label4, 2, 0, 1, 2);
    confirm->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdThucHien);
    buttons->addWidget(m_cmdDong);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(confirm);
    layout->addWidget(warning);
    layout->addLayout(buttons);
    setMinimumWidth(520);

    const auto choose = [this](QRadioButton *chosen, QRadioButton *other, const QString &code) {
        connect(chosen, &QRadioButton::clicked, this, [this, chosen, other, code] {
            chosen->setChecked(true);
            other->setChecked(false);
            m_option = code;
        });
    };
    choose(m_option1, m_option2, kRestore);
    choose(m_option2, m_option1, kFlagsOnly);
    connect(m_cmdThucHien, &QPushButton::clicked, this, [this] { RunChosenOption(); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { close(); });
}

frmXulyTrangThaiThanhLy::~frmXulyTrangThaiThanhLy() = default;

QString frmXulyTrangThaiThanhLy::confirmationSentence()
{
    return GetSettingHKLM(CommonSettings::appKey(), QStringLiteral("ThanhLy"),
                          QStringLiteral("CauXacNhanTrangThaiTL"),
                          QStringLiteral("P«f lphd grxf phdk gazm myGp ryal x¨jl opv"));
}

void frmXulyTrangThaiThanhLy::loadForm()
{
    FormIcons::setProgramIcon(this);
    VnText::setText(m_label2, QStringLiteral("NhËp th«ng tin lµ: \"") + confirmationSentence()
                                  + QStringLiteral("\" vµo « x¸c nhËn th«ng tin trªn "));
    ResetForm();
}

void frmXulyTrangThaiThanhLy::ResetForm()
{
    m_option.clear();
    m_option1->setChecked(false);
    m_option2->setChecked(false);
    m_txtXacNhanSua->clear();
    VnText::setText(m_label4, QStringLiteral("(") + Global::state().gsUserName + QStringLiteral(")"));
}

void frmXulyTrangThaiThanhLy::RunChosenOption()
{
    if (m_option.isEmpty()) {
        StandardMessages::notice(QStringLiteral("B¹n ch\u00ada chän chøc n¨ng"));
        return;
    }
    // Exactly as given: no trimming, case and marks count.
    if (VnText::text(m_txtXacNhanSua) != confirmationSentence()) {
        StandardMessages::notice(QStringLiteral("B¹n ch\u00ada nhËp ®óng th«ng tin x¸c nhËn"));
        m_txtXacNhanSua->setFocus();
        return;
    }
    SetMouseWait();
    const bool done = m_option == kRestore ? RestoreBatchStates() : ClearCorrectionFlags();
    SetMouseDefault();
    // A failed update has been reported; the form keeps what was typed.
    if (!done) {
        return;
    }
    StandardMessages::notice(QStringLiteral("§· thùc hiÖn xong"));
    ResetForm();
}

bool frmXulyTrangThaiThanhLy::RestoreBatchStates()
{
    return ExecuteSQL(
        QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = COALESCE(_TRANG_THAI_BAK, TRANG_THAI), "
                       "_ISSUATL = NULL WHERE MA_DV = ? AND MA_HQ = ?"),
        currentOffice());
}

bool frmXulyTrangThaiThanhLy::ClearCorrectionFlags()
{
    return ExecuteSQL(QStringLiteral("UPDATE DLANTHANHLY SET _ISSUATL = NULL WHERE MA_DV = ? AND MA_HQ = ?"),
                      currentOffice());
}
