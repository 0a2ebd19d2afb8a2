#include "frmChangeStatusCT.h"

#include "CatalogueListController.h"
#include "CatalogueListWindows.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/widgets/VnText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmChangeStatusCT::frmChangeStatusCT(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmChangeStatusCT"));
    VnText::setWindowTitle(this, QStringLiteral("Thay ®æi tr¹ng th¸i b»ng tay"));
    auto *frame = new QGroupBox(this);
    const std::pair<const char *, QString> options[] = {{"optChuaKB", QStringLiteral("Ch\u00ada khai b¸o")},
                                                        {"optDaKB", QStringLiteral("§· khai b¸o")},
                                                        {"optDaDuyet", QStringLiteral("§· ®\u00adîc duyÖt")}};
    auto *frameLayout = new QVBoxLayout(frame);
    for (int i = 0; i < 3; ++i) {
        m_options[i] = Controls::option(frame, QString::fromLatin1(options[i].first), options[i].second);
        frameLayout->addWidget(m_options[i]);
    }
    m_ok = Controls::button(this, QStringLiteral("cmdOK"), QStringLiteral("§ång ý"));
    m_cancel = Controls::button(this, QStringLiteral("cmdCancel"), QStringLiteral("Bá qua"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(frame);
    main->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { close(); });
}

frmChangeStatusCT::~frmChangeStatusCT() = default;

void frmChangeStatusCT::loadForm()
{
    FormIcons::setProgramIcon(this);
    // A state outside the three selects no option.
    for (QRadioButton *option : m_options) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    if (Key_TrangThai >= 0 && Key_TrangThai <= 2) {
        m_options[Key_TrangThai]->setChecked(true);
    }
}

void frmChangeStatusCT::accept()
{
    int chosen = -1;
    for (int i = 0; i < 3; ++i) {
        if (m_options[i]->isChecked()) {
            chosen = i;
        }
    }
    // Nothing chosen, or the state the list has, writes nothing.
    CatalogueListController *list = CatalogueListWindows::controllerOf(Key_CT);
    if (chosen >= 0 && chosen != Key_TrangThai && list) {
        list->UpdateTrangThai(qint16(chosen));
    }
    close();
}
