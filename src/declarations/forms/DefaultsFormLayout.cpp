#include "DefaultsFormLayout.h"

#include "platform/forms/ComboList.h"
#include "platform/forms/Controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace DefaultsFormLayout {

ComboList *list(QWidget *parent, const char *name)
{
    auto *combo = new ComboList(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setMinimumWidth(200);
    return combo;
}

void layOut(QWidget *form, QGroupBox *frame, const QList<Row> &rows, QPushButton *&cmdThietLap,
            QPushButton *&cmdDong)
{
    auto *grid = new QGridLayout(frame);
    for (const Row &row : rows) {
        const int at = grid->rowCount();
        grid->addWidget(Controls::label(frame, row.caption), at, 0);
        grid->addWidget(row.first, at, 1);
        if (row.second) {
            grid->addWidget(row.second, at, 2);
        }
    }
    cmdThietLap = Controls::button(form, QStringLiteral("cmdThietLap"), QStringLiteral("ThiÕt lËp"));
    cmdDong = Controls::button(form, QStringLiteral("cmdDong"), QStringLiteral("§ãng"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdThietLap);
    buttons->addWidget(cmdDong);
    auto *layout = new QVBoxLayout(form);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    QObject::connect(cmdDong, &QPushButton::clicked, form, &QWidget::close);
}

} // namespace DefaultsFormLayout
