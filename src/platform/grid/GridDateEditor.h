#pragma once

#include <QDate>
#include <QLineEdit>

/// Cell editor of date columns: a day-first date ("dd/mm/yyyy") that may be left empty.
class GridDateEditor : public QLineEdit
{
    Q_OBJECT

public:
    explicit GridDateEditor(QWidget *parent = nullptr);

    /// Shows the date; a null date empties the box.
    void setDate(const QDate &date);
    /// The date typed; null when the box is empty or holds no date.
    QDate date() const;
    bool isEmpty() const;
    /// Empty, or a date of the years 1900 to 3000.
    bool isAcceptable() const;
};
