#pragma once

#include <QLineEdit>
#include <QVariant>

/// Number box that may be empty. It shows the number with thousands separators and a fixed
/// count of decimals, in the box's locale; while typing, separators may be left out. Characters
/// that cannot belong to a number, and decimals beyond the box's count, never get in; a number
/// outside the box's range is refused when the user leaves the box or presses Enter (the box
/// goes back to the number it had before the typing and says why).
///
/// changed() is raised whenever the number changes, by the user or by the code.
class NumberInput : public QLineEdit
{
    Q_OBJECT

public:
    explicit NumberInput(QWidget *parent = nullptr);

    /// Decimals shown and accepted (0 to 10; 0 unless set).
    void setDecimals(int decimals);
    int decimals() const { return m_decimals; }
    /// Smallest and largest number taken (by default about ±1e15, all a double holds exactly
    /// to the unit). A minimum of 0 or more keeps the minus sign out.
    void setRange(double minimum, double maximum);
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }

    /// The number (a double), or a null QVariant when the box is empty.
    QVariant value() const;
    /// The number; 0 when the box is empty.
    double number() const { return m_value.isNull() ? 0.0 : m_value.toDouble(); }
    bool isEmpty() const { return m_value.isNull(); }

    /// Sets the number, rounded to the box's decimals; a null value or the empty text empties
    /// the box. A value that is no number or lies outside the range is refused: the box keeps
    /// its number and the answer is false.
    bool setValue(const QVariant &value);

    /// The number a text stands for in the box's locale (thousands separators optional), or a
    /// null QVariant when it is none (or holds more decimals than the box takes).
    QVariant parse(const QString &text) const;
    /// The number as the box shows it: thousands separators and the box's decimals.
    QString format(double number) const;

signals:
    /// The number changed, by the user or by the code.
    void changed();
    /// The user left a text that is no number the box takes; the box went back to the number it
    /// had before the typing.
    void refused(const QString &text);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class NumberValidator;
    bool couldBecomeNumber(const QString &text) const;
    void takeText(const QString &text);
    void refuse();
    void tidy();

    int m_decimals = 0;
    double m_minimum = -1e15;
    double m_maximum = 1e15;
    QVariant m_value;
    QVariant m_committed; // the number before the user's typing began
};
