#include "frmBaoCaoTLMR.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/widgets/VnText.h"
#include "settlement/dossier/DossierCommands.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// The window was laid out in twips, 15 to a pixel.
constexpr int pixels(int twips)
{
    return twips / 15;
}

QRect twips(int left, int top, int width, int height)
{
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

constexpr int kButtonLeft = 240;
constexpr int kButtonWidth = 585;
// The buttons' tops are 420 twips apart at the closest: each is the close button's height.
constexpr int kRowHeight = 375;
constexpr int kLabelLeft = 930;

} // namespace

const QList<TlmrButton> &frmBaoCaoTLMR::buttons()
{
    static const QList<TlmrButton> table{
        {QStringLiteral("cmdBC01"), QStringLiteral("BC01"), QStringLiteral("Label1"),
         QStringLiteral("PhiÕu tê khai nhËp khÈu"), QStringLiteral("InPDXTKN"), 240},
        {QStringLiteral("cmdBCMR02"), QStringLiteral("BC02"), QStringLiteral("Label2"),
         QStringLiteral("PhiÕu tê khai xuÊt khÈu"), QStringLiteral("InPDXTKX"), 660},
        {QStringLiteral("cmdBCMR03"), QStringLiteral("BC03"), QStringLiteral("Label5"),
         QStringLiteral("Tæng hîp NPL nhËp khÈu"), QStringLiteral("InBCNPLNHAP_TL_V2"), 1110},
        {QStringLiteral("cmdBCMR04"), QStringLiteral("BC04"), QStringLiteral("Label4"),
         QStringLiteral("Tæng hîp s¶n phÈm xuÊt khÈu"), QStringLiteral("InBCSPXUAT_TL_V2"), 1530},
        {QStringLiteral("CmdBC_THU_HKT2"), QStringLiteral("BC"), QStringLiteral("Label94"),
         QStringLiteral("B¸o c¸o tæng hîp thuÕ ®\u00adîc hoµn / kh«ng thu 2"),
         QStringLiteral("InBC_THU_HKT3"), 2010},
        {QStringLiteral("Command1"), QStringLiteral("BC"), QStringLiteral("Label3"),
         QStringLiteral("B¸o c¸o nguyªn phô liÖu tån kho b¶o thuÕ"), QStringLiteral("InBC929_04B_KBT_V2"),
         2490},
        {QStringLiteral("cmdBC92909"), QStringLiteral("09"), QStringLiteral("Label46"),
         QStringLiteral("BK09: B¶ng tæng hîp chøng tõ thanh to¸n hµng s¶n xuÊt xuÊt khÈu"),
         QStringLiteral("InBC929_09"), 2940},
    };
    return table;
}

frmBaoCaoTLMR::frmBaoCaoTLMR(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmBaoCaoTLMR"));
    // A fixed dialog border without minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    VnText::setWindowTitle(this, QStringLiteral("B¸o c¸o thanh lý më réng"));
    setFixedSize(pixels(6810), pixels(4350));

    m_Frame1 = new QGroupBox(this);
    m_Frame1->setObjectName(QStringLiteral("Frame1"));
    m_Frame1->setGeometry(twips(60, 30, 6675, 3825));
    const int labelWidth = m_Frame1->width() - pixels(kLabelLeft) - pixels(120);
    for (const TlmrButton &b : buttons()) {
        QPushButton *button = Controls::button(m_Frame1, b.control, b.caption);
        button->setGeometry(twips(kButtonLeft, b.top, kButtonWidth, kRowHeight));
        button->setAutoDefault(false);
        QLabel *label = Controls::label(m_Frame1, b.label, b.labelName);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // A title longer than the frame is wide goes on over a second line, the frame's room
        // below the last button holding it.
        int height = pixels(kRowHeight);
        if (label->sizeHint().width() > labelWidth) {
            label->setWordWrap(true);
            height = std::max(height, label->heightForWidth(labelWidth));
        }
        label->setGeometry(pixels(kLabelLeft), pixels(b.top), labelWidth, height);
        m_buttons.append(button);
        m_labels.append(label);
        connect(button, &QPushButton::clicked, this, [this, b] { runReport(b); });
    }
    m_cmDDong = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng"));
    m_cmDDong->setGeometry(twips(5490, 3900, 1245, 375));
    m_cmDDong->setAutoDefault(false);
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { close(); });
}

frmBaoCaoTLMR::~frmBaoCaoTLMR() = default;

void frmBaoCaoTLMR::install()
{
    PARV_ADD_WINDOW(frmBaoCaoTLMR);
}

QPushButton *frmBaoCaoTLMR::button(const QString &control) const
{
    for (QPushButton *b : m_buttons) {
        if (b->objectName() == control) {
            return b;
        }
    }
    return nullptr;
}

QLabel *frmBaoCaoTLMR::label(const QString &labelName) const
{
    for (QLabel *l : m_labels) {
        if (l->objectName() == labelName) {
            return l;
        }
    }
    return nullptr;
}

void frmBaoCaoTLMR::setKeyLanTL(int lanTL)
{
    m_dossier = DossierCommands::currentDossier(lanTL);
}

void frmBaoCaoTLMR::loadForm()
{
    FormIcons::setProgramIcon(this);
    // A report not built yet waits, as the dossier's buttons do.
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons.at(i)->setEnabled(DossierHooks::has(buttons().at(i).writer));
    }
}

void frmBaoCaoTLMR::runReport(const TlmrButton &b)
{
    // Each writer tells its own failures and empty results; the window stays as it is.
    if (const DossierHooks::Hook hook = DossierHooks::get(b.writer)) {
        hook(m_dossier, {});
    }
}
