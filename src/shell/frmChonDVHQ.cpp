#include "frmChonDVHQ.h"

#include "CodeChoiceList.h"
#include "ShellForms.h"
#include "ShellHooks.h"
#include "common/CodeLists.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "frmOPBkGround.h"
#include "mdShell.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString where(const char *member)
{
    return QStringLiteral("form:frmChonDVHQ\\Sub:") + QString::fromLatin1(member) + QStringLiteral("()\\");
}

const QString kCode = QStringLiteral("Ma_HQ");
const QString kName = QStringLiteral("Ten_HQ");

} // namespace

frmChonDVHQ::frmChonDVHQ(QWidget *parent)
    : FormBase(parent)
{
    VnText::setWindowTitle(this, QStringLiteral("Chän ®¬n vÞ H¶i quan khai b¸o"));
    m_cmbChiCucHQ = new ComboList(this);
    m_cmbChiCucHQ->setObjectName(QStringLiteral("cmbChiCucHQ"));
    m_txtMa_HQ = Controls::lineEdit(this, QStringLiteral("txtMa_HQ"));
    m_cmdChon = Controls::button(this, QStringLiteral("cmdChon"), QStringLiteral("&Chän"));
    m_cmDDong = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(Controls::label(this, QStringLiteral("§V H¶i quan:")), 0, 0);
    layout->addWidget(m_cmbChiCucHQ, 0, 1);
    layout->addWidget(m_txtMa_HQ, 0, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdChon);
    buttons->addWidget(m_cmDDong);
    layout->addLayout(buttons, 1, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    resize(520, 110);
    setKeyPreview(true);
    m_list = std::make_unique<CodeChoiceList>(m_cmbChiCucHQ, m_txtMa_HQ, kCode, kName);

    connect(m_cmdChon, &QPushButton::clicked, this, &frmChonDVHQ::Chon);
    connect(m_cmDDong, &QPushButton::clicked, this, &frmChonDVHQ::closeButton);
    connect(m_txtMa_HQ, &QLineEdit::editingFinished, this, &frmChonDVHQ::MA_HQ_LostFocus);
    connect(m_cmbChiCucHQ, &QComboBox::activated, this, &frmChonDVHQ::CmbSHAIQUAN_Close);
}

frmChonDVHQ::~frmChonDVHQ() = default;

void frmChonDVHQ::loadForm()
{
    FormIcons::setProgramIcon(this);
    mdShell::centreInMainWindow(this);
    m_setUp = false;
    m_leaving = false;
    m_txtMa_HQ->clear();
    LoadDanhMuc();
}

void frmChonDVHQ::LoadDanhMuc()
{
    guarded(where("LoadDanhMuc"), [&] {
        m_list->setRows(nullptr);
        m_list->setRows(CodeLists::openRs(CodeLists::List::ShownOffices));
    });
}

void frmChonDVHQ::activateForm()
{
    if (m_setUp) {
        return;
    }
    m_setUp = true;
    if (!m_list->hasRows()) {
        // A new database has no office yet: the catalogue lets the clerk add one and choose it.
        chooseInCatalogue(true);
        return;
    }
    const QString current = Global::state().MaHQ.trimmed();
    if (!current.isEmpty()) {
        MA_HQ_Init(current);
    }
}

void frmChonDVHQ::keyDown(QKeyEvent *event)
{
    ShowHelpTopic(this, event->key() == Qt::Key_F1 ? 112 : 0, QStringLiteral("KhaiBaoHaiQuan.htm"));
}

RecordsetPtr frmChonDVHQ::list() const
{
    return m_list->rows();
}

void frmChonDVHQ::MA_HQ_Init(const QString &code)
{
    guarded(where("MA_HQ_Init"), [&] { m_list->showCode(code); });
}

void frmChonDVHQ::MA_HQ_LostFocus()
{
    guarded(where("MA_HQ_LostFocus"), [&] {
        if (!m_leaving) {
            m_list->followTypedCode();
        }
    });
}

void frmChonDVHQ::CmbSHAIQUAN_Close()
{
    guarded(where("CmbSHAIQUAN_Close"), [&] { m_list->followPick(); });
}

void frmChonDVHQ::chooseInCatalogue(bool explain)
{
    const auto &catalogue = ShellHooks::chooseOfficeInCatalogue();
    if (!catalogue) {
        StandardMessages::notice(QStringLiteral("Ch\u00ada cã ®¬n vÞ H¶i quan nµo ®Ó chän"));
        return;
    }
    if (explain) {
        StandardMessages::notice(QStringLiteral(
            "C¬ së d÷ liÖu ch\u00ada cã ®¬n vÞ H¶i quan nµo. Trong danh môc s¾p më, bÊm \"Thªm míi\", gâ m· "
            "vµ tªn ®¬n vÞ H¶i quan khai b¸o, bÊm \"Ghi\" råi \"Chän\"."));
    }
    m_txtMa_HQ->clear();
    catalogue();
    // The office handed over is shown from the list read again, which now holds it.
    const QString handed = VnText::text(m_txtMa_HQ).trimmed();
    LoadDanhMuc();
    if (!handed.isEmpty()) {
        MA_HQ_Init(handed);
    }
}

void frmChonDVHQ::Chon()
{
    guarded(where("Chon"), [&] {
        if (!m_list->hasRows()) {
            chooseInCatalogue();
            return;
        }
        // Only an office of the list is stored, always with its own name: a code typed and not
        // yet checked shows its office first, and an unknown one goes back to the office shown.
        if (!m_list->selectTypedCode(true)) {
            return;
        }
        // The code as the catalogue spells it, so every later look-up by it finds the row.
        const QString code = m_list->currentCode().trimmed();
        const QString name = m_list->currentName();
        if (!ShellForms::storeMachineSettings(QStringLiteral("HaiQuan"), {{QStringLiteral("MaHQ"), code},
                                                                          {QStringLiteral("TenHQ"), name}})) {
            return;
        }
        GlobalState &gs = Global::state();
        gs.MaHQ = code;
        gs.TenHQ = name;
        VnText::setText(Forms::instance<frmOPBkGround>()->txtTenHQ(), name);
        m_leaving = true;
        close();
        m_leaving = false;
    });
}

void frmChonDVHQ::closeButton()
{
    m_leaving = true;
    close();
    m_leaving = false;
    if (Global::state().MaHQ.trimmed().isEmpty()) {
        StandardMessages::notice(QStringLiteral("B¹n ch­a chän ®¬n vÞ H¶i quan khai b¸o"));
        ShellForms::endProgram();
    }
}
