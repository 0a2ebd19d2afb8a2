#include "frmThanhLyBCMoRong.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/widgets/VnText.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace {

constexpr int kMargin = 8;
constexpr int kButtonLeft = 12;
constexpr int kButtonWidth = 39;
constexpr int kRowHeight = 25;
constexpr int kRowStep = 29;
constexpr int kFirstTop = 14;
constexpr int kLabelLeft = 60;
constexpr int kFrameWidth = 600;
constexpr int kFrameHeight = kFirstTop + 12 * kRowStep + kRowHeight + 12;

} // namespace

clsThanhLyBCMoRongForm &MoRongController::get()
{
    if (!m_object) {
        m_object = std::make_unique<clsThanhLyBCMoRongForm>(m_form);
    }
    return *m_object;
}

const QList<MoRongButton> &frmThanhLyBCMoRong::buttons()
{
    static const QList<MoRongButton> table{
        {QStringLiteral("cmdBCMR01"), QStringLiteral("1"), QStringLiteral("Label38"),
         QStringLiteral("BCMR01: BC Nguyªn phô liÖu ©m sau thanh lý"), QStringLiteral("InBCNPLAM_A")},
        {QStringLiteral("cmdBCMR02"), QStringLiteral("2"), QStringLiteral("Label1"),
         QStringLiteral("BCMR02: BC Tæng hîp thuÕ thanh lý - Hoµn thuÕ"), QStringLiteral("InBC17")},
        {QStringLiteral("cmdBCMR03"), QStringLiteral("3"), QStringLiteral("Label2"),
         QStringLiteral("BCMR03: BC B¶ng kª chi tiÕt tÝnh thuÕ nhËp khÈu kh«ng thu"),
         QStringLiteral("InBC18")},
        {QStringLiteral("cmdBCMR04"), QStringLiteral("4"), QStringLiteral("Label3"),
         QStringLiteral("BCMR04: BC B¶ng kª danh s¸ch tê khai nhËp khÈu thanh lý hoµn thuÕ"),
         QStringLiteral("InBC19")},
        {QStringLiteral("cmdBCMR05"), QStringLiteral("5"), QStringLiteral("Label4"),
         QStringLiteral("BCMR05: Danh s¸ch tê khai xuÊt thanh lý (XuÊt ra Excel)"),
         QStringLiteral("InTKXTLByExcel")},
        {QStringLiteral("cmdBCMR06"), QStringLiteral("6"), QStringLiteral("Label6"),
         QStringLiteral("BCMR06: Danh s¸ch tê khai nhËp thanh lý (Theo BC15)"), QStringLiteral("InBCMR6")},
        {QStringLiteral("cmdBCMR06_EX"), QStringLiteral("6'"), QStringLiteral("Label12"),
         QStringLiteral("BCMR06': Danh s¸ch tê khai nhËp thanh lý (Theo BC15) xuÊt ra Excel"),
         QStringLiteral("inBCMR6_EX")},
        {QStringLiteral("cmdBCMR07"), QStringLiteral("7"), QStringLiteral("Label7"),
         QStringLiteral("BCMR07:BC chi tiÕt thuÕ kh«ng thu, ®\u00adîc hoµn theo USD"),
         QStringLiteral("InBCMR7")},
        {QStringLiteral("cmdBCMR08"), QStringLiteral("8"), QStringLiteral("Label8"),
         QStringLiteral("BCMR08: BC danh s¸ch tê khai xuÊt liªn quan hoµn thuÕ"), QStringLiteral("InBCMR08")},
        {QStringLiteral("cmdBCMR09"), QStringLiteral("9"), QStringLiteral("Label9"),
         QStringLiteral("BCMR09: BC danh s¸ch tê khai xuÊt liªn quan kh«ng thu thuÕ"),
         QStringLiteral("InBCMR09")},
        {QStringLiteral("cmdBCMR10"), QStringLiteral("10"), QStringLiteral("Label10"),
         QStringLiteral("BCMR10: BC Chi tiÕt l\u00adîng NPL sö dông thanh lý (Theo NPL)"),
         QStringLiteral("InBCMR10"), 1},
        {QStringLiteral("cmdBCMR11"), QStringLiteral("11"), QStringLiteral("Label11"),
         QStringLiteral("BCMR11: BC Chi tiÕt l\u00adîng NPL sö dông thanh lý (Theo tê khai)"),
         QStringLiteral("InBCMR10"), 0},
        {QStringLiteral("cmdBCMR12"), QStringLiteral("12"), QStringLiteral("Label13"),
         QStringLiteral("BCMR12: BC Danh s¸ch c¸c b¶ng ®Þnh møc tham gia thanh lý"),
         QStringLiteral("InBCMR12")},
        {QStringLiteral("cmdCVDL1"), QStringLiteral("1"), QStringLiteral("Label5"),
         QStringLiteral("§Ò nghÞ cung cÊp chøng tõ chøng minh nguyªn phô liÖu ©m"),
         QStringLiteral("InCVNPLAM"), -1, 1},
    };
    return table;
}

QString frmThanhLyBCMoRong::designCaption()
{
    return QStringLiteral("C¸c b¸o c¸o thanh lý më réng");
}

frmThanhLyBCMoRong::Runner &frmThanhLyBCMoRong::runner()
{
    static Runner run;
    return run;
}

frmThanhLyBCMoRong::frmThanhLyBCMoRong(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmThanhLyBCMoRong"));
    // A fixed dialog border without minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    VnText::setWindowTitle(this, designCaption());

    m_SSTab1 = new QTabWidget(this);
    m_SSTab1->setObjectName(QStringLiteral("SSTab1"));
    m_Frame1 = new QGroupBox;
    m_Frame1->setObjectName(QStringLiteral("Frame1"));
    m_Frame2 = new QGroupBox;
    m_Frame2->setObjectName(QStringLiteral("Frame2"));
    VnText::addTab(m_SSTab1, m_Frame1, QStringLiteral("C¸c b¸o c¸o më réng"));
    VnText::addTab(m_SSTab1, m_Frame2, QStringLiteral("C¸c c«ng v¨n göi kh¸ch hµng (víi ®¹i lý)"));
    m_SSTab1->setGeometry(kMargin, kMargin, kFrameWidth + 6,
                          kFrameHeight + m_SSTab1->tabBar()->sizeHint().height() + 6);

    const int labelWidth = kFrameWidth - kLabelLeft - 10;
    int rows[2] = {0, 0};
    for (const MoRongButton &b : buttons()) {
        QGroupBox *frame = b.tab == 0 ? m_Frame1 : m_Frame2;
        const int top = kFirstTop + rows[b.tab]++ * kRowStep;
        QPushButton *button = Controls::button(frame, b.control, b.caption);
        button->setGeometry(kButtonLeft, top, kButtonWidth, kRowHeight);
        button->setAutoDefault(false);
        QLabel *label = Controls::label(frame, b.label, b.labelName);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setGeometry(kLabelLeft, top, labelWidth, kRowHeight);
        m_buttons.append(button);
        m_labels.append(label);
        connect(button, &QPushButton::clicked, this, [this, b] { press(b); });
    }

    const int bottom = m_SSTab1->geometry().bottom();
    m_cmDDong = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng"));
    m_cmDDong->setGeometry(m_SSTab1->geometry().right() - 83, bottom + kMargin, 83, kRowHeight);
    m_cmDDong->setAutoDefault(false);
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { objForm->CloseForm(); });
    setFixedSize(m_SSTab1->geometry().right() + kMargin + 1, m_cmDDong->geometry().bottom() + kMargin + 1);
}

frmThanhLyBCMoRong::~frmThanhLyBCMoRong() = default;

void frmThanhLyBCMoRong::install()
{
    PARV_ADD_WINDOW(frmThanhLyBCMoRong);
}

QPushButton *frmThanhLyBCMoRong::button(const QString &control) const
{
    const auto it = std::find_if(m_buttons.cbegin(), m_buttons.cend(),
                                 [&](const QPushButton *b) { return b->objectName() == control; });
    return it == m_buttons.cend() ? nullptr : *it;
}

QLabel *frmThanhLyBCMoRong::label(const QString &labelName) const
{
    const auto it = std::find_if(m_labels.cbegin(), m_labels.cend(),
                                 [&](const QLabel *l) { return l->objectName() == labelName; });
    return it == m_labels.cend() ? nullptr : *it;
}

void frmThanhLyBCMoRong::loadForm()
{
    objForm->LoadForm();
}

void frmThanhLyBCMoRong::activateForm()
{
    objForm->InitForm();
}

void frmThanhLyBCMoRong::press(const MoRongButton &b)
{
    // Each member tells its own failures and empty results; the window stays as it is.
    if (const Runner &run = runner()) {
        run(*objForm, b);
    } else {
        objForm->run(b.member, b.NPLorTK);
    }
}
