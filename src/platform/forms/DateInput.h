#pragma once

#include <QDate>
#include <QLineEdit>
#include <QVariant>

class QFrame;

/// Date box, day first ("dd/mm/yyyy"), that may be empty. Only real dates of the years 1900 to
/// 3000 are taken: what cannot become one is refused when the user leaves the box or presses
/// Enter (the box goes back to the date it had before the typing and says why), and code that sets such a
/// date is told so. Typing accepts "1/2/2024", "01-02-2024", "01.02.2024" and "01022024". Alt+Down or F4
/// opens a calendar.
///
/// changed() is raised whenever the date changes, by the user or by the code.
class DateInput : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int FirstYear = 1900;
    static constexpr int LastYear = 3000;

    explicit DateInput(QWidget *parent = nullptr);
    ~DateInput() override;

    /// The date (a QDate), or a null QVariant when the box is empty.
    QVariant value() const;
    /// The date; a null QDate when the box is empty.
    QDate date() const { return m_date; }
    bool isEmpty() const { return m_date.isNull(); }

    /// Sets the date from a QDate, a QDateTime or a day-first text; a null value, an invalid
    /// date or the empty text empties the box. A date outside 1900 to 3000 or a text that is no
    /// date is refused: the box keeps its date and the answer is false.
    bool setValue(const QVariant &value);
    bool setDate(const QDate &date);

    /// The date a day-first text stands for, if it is one of the years 1900 to 3000; else an
    /// invalid date.
    static QDate parse(const QString &text);
    /// The date as the box shows it ("dd/mm/yyyy"); empty for a null date.
    static QString format(const QDate &date);
    static bool isInRange(const QDate &date);

    /// Opens the calendar below the box.
    void showCalendar();
    /// Never narrower than a whole date and the calendar button.
    QSize minimumSizeHint() const override;

signals:
    /// The date changed, by the user or by the code.
    void changed();
    /// The user left a text that is no date of 1900 to 3000; the box went back to the date it had
    /// before the typing.
    void refused(const QString &text);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void takeText(const QString &text);
    void refuse();
    void tidy();

    QDate m_date;
    QDate m_committed; // the date before the user's typing began
    QFrame *m_calendarPopup = nullptr;
};
