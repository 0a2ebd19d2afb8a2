#pragma once

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

/// Builders for the controls of the program's windows: the widget is a child of parent, named
/// objectName (tests and other windows find the controls by name), showing its caption, given in
/// TCVN3, as Unicode.
namespace Controls {

QPushButton *button(QWidget *parent, const QString &objectName, const QString &caption);
QLabel *label(QWidget *parent, const QString &caption, const QString &objectName = {});
/// A masked box shows what is typed as a password's dots.
QLineEdit *lineEdit(QWidget *parent, const QString &objectName, bool masked = false);
QCheckBox *checkBox(QWidget *parent, const QString &objectName, const QString &caption);
QRadioButton *option(QWidget *parent, const QString &objectName, const QString &caption);

} // namespace Controls
