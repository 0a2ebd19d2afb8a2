#pragma once

#include <QList>
#include <QString>

class ComboList;
class QGroupBox;
class QPushButton;
class QWidget;

/// What the two default-parameter forms of the second schema share: their lists, their rows
/// of caption and fields, and their two buttons under the frame.
namespace DefaultsFormLayout {

struct Row
{
    QString caption; ///< TCVN3
    QWidget *first = nullptr;
    QWidget *second = nullptr;
};

ComboList *list(QWidget *parent, const char *name);

/// Lays the rows out in the frame and the frame and the buttons "ThiÕt lËp" and "§ãng" in the form.
void layOut(QWidget *form, QGroupBox *frame, const QList<Row> &rows, QPushButton *&cmdThietLap,
            QPushButton *&cmdDong);

} // namespace DefaultsFormLayout
