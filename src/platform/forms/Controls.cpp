#include "Controls.h"

#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace Controls {

namespace {

template<class Widget>
Widget *captioned(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(objectName);
    VnText::setText(widget, caption);
    return widget;
}

} // namespace

QPushButton *button(QWidget *parent, const QString &objectName, const QString &caption)
{
    return captioned<QPushButton>(parent, objectName, caption);
}

QLabel *label(QWidget *parent, const QString &caption, const QString &objectName)
{
    return captioned<QLabel>(parent, objectName, caption);
}

QLineEdit *lineEdit(QWidget *parent, const QString &objectName, bool masked)
{
    auto *widget = new QLineEdit(parent);
    widget->setObjectName(objectName);
    if (masked) {
        widget->setEchoMode(QLineEdit::Password);
    }
    return widget;
}

QCheckBox *checkBox(QWidget *parent, const QString &objectName, const QString &caption)
{
    return captioned<QCheckBox>(parent, objectName, caption);
}

QRadioButton *option(QWidget *parent, const QString &objectName, const QString &caption)
{
    return captioned<QRadioButton>(parent, objectName, caption);
}

} // namespace Controls
