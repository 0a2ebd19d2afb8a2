#include "AutoFillDialog.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AutoFillController::AutoFillController(const QString &className, FormBase *(*dialog)())
    : FormController(className)
    , m_dialog(dialog)
{}

AutoFillController::~AutoFillController() = default;

void AutoFillController::LoadForm()
{
    FormIcons::setProgramIcon(dialog());
    prepareWindow(dialog());
}

void AutoFillController::cmdNo_Click()
{
    dialog()->close();
}

AutoFillDialog::AutoFillDialog(const QString &name, QWidget *parent)
    : FormBase(parent)
{
    setObjectName(name);
    VnText::setWindowTitle(this, QStringLiteral("Th«ng b¸o"));
    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
}

AutoFillDialog::~AutoFillDialog() = default;

void AutoFillDialog::build(const QList<Row> &rows)
{
    m_batch = Controls::label(m_frame, {}, QStringLiteral("lblLanTL"));
    for (const Row &row : rows) {
        if (row.keptCaption) {
            *row.keptCaption = Controls::label(m_frame, row.caption, row.captionName);
        }
        *row.value = Controls::label(m_frame, {}, row.valueName);
    }
    m_yes = Controls::button(m_frame, QStringLiteral("cmdYes"), QStringLiteral("ChÊp nhËn"));
    m_no = Controls::button(m_frame, QStringLiteral("cmdNo"), QStringLiteral("Kh«ng chÊp nhËn"));

    auto *grid = new QGridLayout;
    grid->addWidget(
        Controls::label(m_frame, QStringLiteral("B¹n ®ang trong lÇn thanh lý thø:"), QStringLiteral("lbl1")),
        0, 0);
    grid->addWidget(m_batch, 0, 1);
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        QLabel *caption
            = row.keptCaption ? *row.keptCaption : Controls::label(m_frame, row.caption, row.captionName);
        grid->addWidget(caption, i + 1, 0);
        grid->addWidget(*row.value, i + 1, 1);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    auto *inner = new QVBoxLayout(m_frame);
    inner->addLayout(grid);
    inner->addWidget(Controls::label(m_frame, QStringLiteral("B¹n cã ch¾c ch¾n muèn chän tù ®éng kh«ng?"),
                                     QStringLiteral("Label2")));
    inner->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_frame);

    connect(m_yes, &QPushButton::clicked, this, [this] { controller().cmdYes_Click(); });
    connect(m_no, &QPushButton::clicked, this, [this] { controller().cmdNo_Click(); });
}

void AutoFillDialog::loadForm()
{
    controller().LoadForm();
}

void AutoFillDialog::activateForm()
{
    controller().InitForm();
}
