#include "frmThongSoThanhLy.h"

#include "EngineNotices.h"
#include "common/core/constants.h"
#include "platform/forms/FormIcons.h"
#include "settlement/engine/EngineCarryOver.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

frmThongSoThanhLy *form()
{
    return Forms::instance<frmThongSoThanhLy>();
}

const QString kTitle = QStringLiteral("Th«ng b¸o");

void notice(const QString &text)
{
    Dialogs::messageBox(text, MsgStyle::Information, kTitle);
}

bool ask(const QString &question)
{
    const QString text = question + QStringLiteral("\rChän [Yes] §Ó thùc hiÖn\rChän [No] Kh«ng thùc hiÖn.");
    return Dialogs::messageBox(text, MsgStyle::YesNo | MsgStyle::Exclamation, kTitle) == MsgResult::Yes;
}

} // namespace

clsThongSoThanhLyForm::clsThongSoThanhLyForm()
    : FormController(QStringLiteral("clsThongSoThanhLyForm"))
{}

clsThongSoThanhLyForm::~clsThongSoThanhLyForm() = default;

QString clsThongSoThanhLyForm::confirmationWord()
{
    return GetSettingHKLM(CommonSettings::appKey(), QStringLiteral("ThanhLy"),
                          QStringLiteral("MaXacNhanChuyenTon"), QStringLiteral("tttxd"));
}

bool clsThongSoThanhLyForm::LoadTT()
{
    try {
        frmThongSoThanhLy *w = form();
        const RecordsetPtr row
            = OpenRs(QStringLiteral("SELECT ORIMNumber, DNCODE FROM SYSPARA WHERE Code = ? "
                                    "AND LICENSECODE = ? ORDER BY SYSPARAID"),
                     {QStringLiteral("THANH_LY_VER"), Global::state().Key_MADNCurr.trimmed()});
        if (!row) {
            // The recordset service has told the user already.
            return false;
        }
        m_version = 1;
        m_carryOverBatch = 0;
        if (row->recordCount() > 0) {
            const QVariant version = row->value(QStringLiteral("ORIMNumber"));
            if (version.isNull()) {
                throw Error(-1, QStringLiteral("clsThongSoThanhLyForm"),
                            QStringLiteral("Phiªn b¶n thanh lý kh«ng hîp lÖ"));
            }
            m_version = qint16(version.toDouble());
            const QVariant batch = row->value(QStringLiteral("DNCODE"));
            bool ok = false;
            const int number = batch.isNull() ? 0 : batch.toString().trimmed().toInt(&ok);
            m_carryOverBatch = ok && number >= 1 ? qint16(number) : qint16(0);
        }
        VnText::setText(w->txtPhienBanTL(), QString::number(m_version));
        VnText::setText(w->txtLanTLChuyenTon(), QString::number(m_carryOverBatch));
        if (m_version == 1) {
            w->cmdChuyenTon()->setEnabled(true);
            w->cmdHuyChuyenTon()->setEnabled(false);
        } else if (m_version == 2) {
            w->cmdChuyenTon()->setEnabled(false);
            w->cmdHuyChuyenTon()->setEnabled(true);
        }
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", "LoadTT()"));
        return false;
    }
}

bool clsThongSoThanhLyForm::confirmed() const
{
    // Not trimmed: a blank typed with the word is a wrong word.
    if (VnText::text(form()->txtMa_XacNhan()).toLower() == confirmationWord().toLower()) {
        return true;
    }
    notice(QStringLiteral("Sai m· x¸c nhËn"));
    return false;
}

void clsThongSoThanhLyForm::cmdChuyenTon_Click()
{
    if (confirmed()) {
        ChuyenTonChayV2();
    }
}

void clsThongSoThanhLyForm::cmdHuyChuyenTon_Click()
{
    if (confirmed()) {
        HuyChuyenTonChayV2();
    }
}

void clsThongSoThanhLyForm::ChuyenTonChayV2()
{
    guarded(location("Sub", "ChuyenTonChayV2()"), [&] {
        if (!ask(
                QStringLiteral("B¹n cã ch¾c ch¾n muèn chuyÓn tån ®Ó ch¹y thanh lý víi phiªn b¶n 2 kh«ng?"))) {
            return;
        }
        SetMouseWait();
        ThanhLyE::EngineMessages told;
        const QString text = ThanhLyE::E_ChuyenSang_V2(&told);
        EngineNotices::show(told);
        SetMouseDefault();
        if (text.isEmpty()) {
            notice(QStringLiteral("ChuyÓn tån thµnh c«ng"));
            LoadTT();
        }
    });
}

void clsThongSoThanhLyForm::HuyChuyenTonChayV2()
{
    guarded(location("Sub", "HuyChuyenTonChayV2()"), [&] {
        if (!ask(QStringLiteral(
                "B¹n cã ch¾c ch¾n muèn huû chuyÓn tån ®Ó ch¹y thanh lý víi phiªn b¶n 1 kh«ng?"))) {
            return;
        }
        SetMouseWait();
        ThanhLyE::EngineMessages told;
        const QString text = ThanhLyE::E_HuyChuyenTon_TL(m_carryOverBatch, &told);
        EngineNotices::show(told);
        SetMouseDefault();
        if (text.isEmpty()) {
            notice(QStringLiteral("Huû chuyÓn tån thµnh c«ng"));
            LoadTT();
        }
    });
}

frmThongSoThanhLy::frmThongSoThanhLy(QWidget *parent)
    : FormBase(parent)
{
    using namespace Controls;
    setObjectName(QStringLiteral("frmThongSoThanhLy"));
    VnText::setWindowTitle(this, QStringLiteral("Th«ng sè thanh lý"));
    m_txtPhienBanTL = lineEdit(this, QStringLiteral("txtPhienBanTL"));
    m_txtLanTLChuyenTon = lineEdit(this, QStringLiteral("txtLanTLChuyenTon"));
    for (QLineEdit *box : {m_txtPhienBanTL, m_txtLanTLChuyenTon}) {
        box->setReadOnly(true);
        box->setStyleSheet(QStringLiteral("background-color: #d4d0c8; color: blue;"));
    }
    m_txtMa_XacNhan = lineEdit(this, QStringLiteral("txtMa_XacNhan"));
    m_lblMaXacNhan = label(this, QString(), QStringLiteral("lblMaXacNhan"));
    m_cmdChuyenTon = button(this, QStringLiteral("cmdChuyenTon"),
                            QStringLiteral("ChuyÓn tån ®Ó ch¹y thanh lý phiªn b¶n 2"));
    m_cmdHuyChuyenTon = button(this, QStringLiteral("cmdHuyChuyenTon"),
                               QStringLiteral("Xo¸ chuyÓn tån ®Ó ch¹y thanh lý phiªn b¶n 1"));
    m_cmDDong = button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng"));

    auto *frame = new QGroupBox(this);
    auto *grid = new QGridLayout(frame);
    grid->addWidget(label(frame, QStringLiteral("Phiªn b¶n thanh lý hiÖn t¹i:")), 0, 0);
    grid->addWidget(m_txtPhienBanTL, 0, 1);
    grid->addWidget(label(frame, QStringLiteral("LÇn thanh lý chuyÓn tån:")), 1, 0);
    grid->addWidget(m_txtLanTLChuyenTon, 1, 1);
    grid->addWidget(label(frame, QStringLiteral("M· x¸c nhËn:")), 2, 0);
    grid->addWidget(m_txtMa_XacNhan, 2, 1);
    grid->addWidget(m_lblMaXacNhan, 3, 0, 1, 2);
    grid->addWidget(m_cmdChuyenTon, 4, 0, 1, 2);
    grid->addWidget(m_cmdHuyChuyenTon, 5, 0, 1, 2);
    grid->addWidget(label(frame, QStringLiteral("Chó ý: ChØ sö dông tÝnh n¨ng nµy khi cã h\u00adíng dÉn tõ "
                                                "Cty Morvane")),
                    6, 0, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(m_cmDDong, 0, Qt::AlignRight);

    connect(m_cmdChuyenTon, &QPushButton::clicked, this, [this] { objForm->cmdChuyenTon_Click(); });
    connect(m_cmdHuyChuyenTon, &QPushButton::clicked, this, [this] { objForm->cmdHuyChuyenTon_Click(); });
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { close(); });
}

frmThongSoThanhLy::~frmThongSoThanhLy() = default;

void frmThongSoThanhLy::loadForm()
{
    FormIcons::setProgramIcon(this);
    VnText::setText(m_lblMaXacNhan,
                    QStringLiteral("M· x¸c nhËn lµ: ") + clsThongSoThanhLyForm::confirmationWord());
    objForm->LoadTT();
}
