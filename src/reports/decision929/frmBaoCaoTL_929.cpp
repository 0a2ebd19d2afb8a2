#include "frmBaoCaoTL_929.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/VnText.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/dossier/frmThanhly.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kShort = QStringLiteral("§îi trong vßng 1 - > 2 phót ...");
const QString kLong = QStringLiteral("§îi trong vßng 5 - > 15 phót ...");
const QString kNotice = QStringLiteral("Th«ng b¸o:");

QString doneText(const char *form)
{
    return QStringLiteral("§· thùc hiÖn xong b¸o c¸o ") + QLatin1String(form);
}

// The open dossier's "Theo số lượng SP"; not ticked while no dossier window is open.
bool bySoldQuantity()
{
    const frmThanhly *dossier = Forms::existing<frmThanhly>();
    const QCheckBox *box = dossier ? dossier->chkSLSPX() : nullptr;
    return box && box->isChecked();
}

} // namespace

const QList<Bc929Button> &frmBaoCaoTL_929::buttons()
{
    static const QList<Bc929Button> table{
        {QStringLiteral("cmdBC92901"), QStringLiteral("01"),
         QStringLiteral("BC01: B¶ng kª c¸c tê khai nhËp khÈu nguyªn vËt liÖu ®\u00ada vµo thanh lý"),
         QStringLiteral("Label39"), QStringLiteral("InBC929_01"), true, kShort, doneText("01"), 1},
        {QStringLiteral("cmdBC92902"), QStringLiteral("02"),
         QStringLiteral("BC02: B¶ng kª c¸c tê khai xuÊt khÈu s¶n phÈm ®\u00ada vµo thanh lý"),
         QStringLiteral("Label40"), QStringLiteral("InBC929_02"), true, kShort, doneText("02"), 2},
        {QStringLiteral("cmdBC92903"), QStringLiteral("03"),
         QStringLiteral("BC03: BC nguyªn vËt liÖu dïng ®Ó s¶n xuÊt hµng xuÊt khÈu"),
         QStringLiteral("Label41"), QStringLiteral("InBC929_03"), true, kLong, doneText("03"), 3},
        {QStringLiteral("cmdBC92903B"), QStringLiteral("03"), QStringLiteral("Cã tæng theo NPL"),
         QStringLiteral("Label51"), QStringLiteral("InBC929_03B"), true, kLong, doneText("03"), 3, true},
        {QStringLiteral("cmdBC92904"), QStringLiteral("04"),
         QStringLiteral("BC04: BC NhËp - XuÊt -Tån nguyªn vËt liÖu nhËp khÈu"), QStringLiteral("Label42"),
         QStringLiteral("InBC929_04"), true, kLong, doneText("04"), 4},
        {QStringLiteral("cmdBC92904B"), QStringLiteral("04"), QStringLiteral("Cã tæng theo NPL"),
         QStringLiteral("Label50"), QStringLiteral("InBC929_04B"), true, kLong, doneText("04"), 4, true},
        {QStringLiteral("cmdBC92905"), QStringLiteral("05"),
         QStringLiteral("BC05: BC TÝnh thuÕ trªn nguyªn vËt liÖu nhËp khÈu (Theo nguyªn tÖ)"),
         QStringLiteral("Label43"), QStringLiteral("InBC929_05"), true, kLong, doneText("05"), 5},
        {QStringLiteral("cmdBC92905B"), QStringLiteral("05"), QStringLiteral("Cã tæng theo TK"),
         QStringLiteral("Label1"), QStringLiteral("InBC929_05B"), true, kLong, doneText("05"), 5, true},
        {QStringLiteral("cmdBC92905A"), QStringLiteral("05'"),
         QStringLiteral("BC05': BC TÝnh thuÕ trªn nguyªn vËt liÖu nhËp khÈu (Theo USD)"),
         QStringLiteral("Label44"), QStringLiteral("InBC929_05A"), true, kLong, doneText("05 (USD)"), 6},
        {QStringLiteral("cmdBC92906"), QStringLiteral("06"),
         QStringLiteral("BK06: B¶ng ®¨ng ký danh môc NPL nhËp khÈu ®Ó trùc tiÕp s¶n xuÊt hµng xuÊt khÈu"),
         QStringLiteral("Label47"), QStringLiteral("InBC929_06"), false, kShort, doneText("06"), 7},
        {QStringLiteral("cmdBC92907"), QStringLiteral("07"),
         QStringLiteral("BK07: B¶ng ®¨ng ký danh môc s¶n phÈm xuÊt khÈu"), QStringLiteral("Label48"),
         QStringLiteral("InBC929_07"), false, kShort, doneText("07"), 8},
        {QStringLiteral("cmdBC92909"), QStringLiteral("09"),
         QStringLiteral("BK09: B¶ng tæng hîp chøng tõ thanh to¸n hµng s¶n xuÊt xuÊt khÈu"),
         QStringLiteral("Label46"), QStringLiteral("InBC929_09"), true, kShort, doneText("09"), 9},
    };
    return table;
}

frmBaoCaoTL_929::frmBaoCaoTL_929(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmBaoCaoTL_929"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(frame);
    grid->setColumnStretch(1, 1);
    for (const Bc929Button &b : buttons()) {
        QPushButton *button = Controls::button(frame, b.control, b.caption);
        button->setFixedWidth(48);
        QLabel *label = Controls::label(frame, b.label, b.labelName);
        // Dark blue titles; the dollar variant's is grey.
        label->setStyleSheet(b.row == 6 ? QStringLiteral("color: grey;") : QStringLiteral("color: #000080;"));
        grid->addWidget(button, b.row - 1, b.right ? 2 : 0);
        grid->addWidget(label, b.row - 1, b.right ? 3 : 1);
        m_buttons.append(button);
        connect(button, &QPushButton::clicked, this, [this, b] { runReport(b); });
    }
    m_LabThongBao = Controls::label(this, kNotice, QStringLiteral("LabThongBao"));
    m_LabThongBao->setStyleSheet(QStringLiteral("color: blue;"));
    m_cmDDong = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_LabThongBao, 1);
    bottom->addWidget(m_cmDDong);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { close(); });
}

frmBaoCaoTL_929::~frmBaoCaoTL_929() = default;

QPushButton *frmBaoCaoTL_929::button(const QString &control) const
{
    for (QPushButton *b : m_buttons) {
        if (b->objectName() == control) {
            return b;
        }
    }
    return nullptr;
}

void frmBaoCaoTL_929::loadForm()
{
    FormIcons::setProgramIcon(this);
    VnText::setWindowTitle(
        this, QStringLiteral("C¸c BC thanh lý theo quyÕt ®Þnh sè: 929/Q§-TCHQ. LÇn thanh lý thø:")
                  + QString::number(m_lanTL));
    VnText::setText(m_LabThongBao, kNotice);
    // A report not built yet waits, as the dossier's buttons do.
    for (QPushButton *b : m_buttons) {
        for (const Bc929Button &row : buttons()) {
            if (row.control == b->objectName()) {
                b->setEnabled(DossierHooks::has(row.writer));
            }
        }
    }
}

void frmBaoCaoTL_929::runReport(const Bc929Button &b)
{
    const DossierHooks::Hook hook = DossierHooks::get(b.writer);
    if (!hook) {
        return;
    }
    VnText::setText(m_LabThongBao, b.wait);
    const bool written
        = hook(DossierCommands::currentDossier(b.batch ? m_lanTL : 0), {.bySoldQuantity = bySoldQuantity()});
    // "Done" only for a report that was made.
    VnText::setText(m_LabThongBao, written ? b.done : kNotice);
}
