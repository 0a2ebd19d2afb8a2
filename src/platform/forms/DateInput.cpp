#include "DateInput.h"

#include <algorithm>

#include "platform/widgets/VnText.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDateTime>
#include <QFrame>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValidator>

namespace {

const QDate Earliest(DateInput::FirstYear, 1, 1);
const QDate Latest(DateInput::LastYear, 12, 31);

// Letters never get in; a text that could still become a date is let in while typed.
class DayFirstValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        static const QRegularExpression possible(
            QStringLiteral("^\\d{0,2}([/.-]\\d{0,2}([/.-]\\d{0,4})?)?$"));
        static const QRegularExpression digitsOnly(QStringLiteral("^\\d{0,8}$"));
        const QString text = input.trimmed();
        if (text.isEmpty() || DateInput::parse(text).isValid()) {
            return Acceptable;
        }
        return possible.match(text).hasMatch() || digitsOnly.match(text).hasMatch() ? Intermediate : Invalid;
    }
};

} // namespace

DateInput::DateInput(QWidget *parent)
    : QLineEdit(parent)
{
    setValidator(new DayFirstValidator(this));
    setMaxLength(10);
    VnText::setPlaceholderText(this, QStringLiteral("dd/mm/yyyy"));
    QAction *calendar = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    VnText::setToolTip(calendar, QStringLiteral("LÞch (Alt+Down)"));
    connect(calendar, &QAction::triggered, this, &DateInput::showCalendar);
    connect(this, &QLineEdit::textChanged, this, &DateInput::takeText);
    connect(this, &QLineEdit::editingFinished, this, &DateInput::tidy);
}

DateInput::~DateInput() = default;

QVariant DateInput::value() const
{
    return m_date.isNull() ? QVariant() : QVariant(m_date);
}

bool DateInput::setValue(const QVariant &value)
{
    if (value.isNull()) {
        return setDate({});
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return setDate(value.toDate());
    case QMetaType::QDateTime:
        return setDate(value.toDateTime().date());
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) {
            return setDate({});
        }
        const QDate date = parse(text);
        return date.isValid() && setDate(date);
    }
    default:
        return false;
    }
}

bool DateInput::setDate(const QDate &date)
{
    if (date.isValid() && !isInRange(date)) {
        return false;
    }
    setText(format(date)); // takeText follows
    return true;
}

QDate DateInput::parse(const QString &text)
{
    static const QRegularExpression parts(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
    static const QRegularExpression packed(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    const QString trimmed = text.trimmed();
    QRegularExpressionMatch match = parts.match(trimmed);
    if (!match.hasMatch()) {
        match = packed.match(trimmed);
    }
    if (!match.hasMatch()) {
        return {};
    }
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    return isInRange(date) ? date : QDate();
}

QString DateInput::format(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

bool DateInput::isInRange(const QDate &date)
{
    return date.isValid() && date >= Earliest && date <= Latest;
}

void DateInput::showCalendar()
{
    if (isReadOnly() || !isEnabled()) {
        return;
    }
    if (!m_calendarPopup) {
        m_calendarPopup = new QFrame(this, Qt::Popup);
        m_calendarPopup->setFrameStyle(QFrame::Box | QFrame::Plain);
        auto *layout = new QVBoxLayout(m_calendarPopup);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *calendar = new QCalendarWidget(m_calendarPopup);
        calendar->setObjectName(QStringLiteral("calendar"));
        calendar->setDateRange(Earliest, Latest);
        calendar->setGridVisible(true);
        layout->addWidget(calendar);
        connect(calendar, &QCalendarWidget::activated, this, [this](const QDate &date) {
            m_calendarPopup->hide();
            setDate(date);
            setFocus();
        });
        // A click on a day chooses it at once.
        connect(calendar, &QCalendarWidget::clicked, calendar, &QCalendarWidget::activated);
    }
    auto *calendar = m_calendarPopup->findChild<QCalendarWidget *>();
    calendar->setSelectedDate(m_date.isValid() ? m_date : QDate::currentDate());
    m_calendarPopup->adjustSize();
    m_calendarPopup->move(mapToGlobal(QPoint(0, height())));
    m_calendarPopup->show();
    calendar->setFocus();
}

void DateInput::focusOutEvent(QFocusEvent *event)
{
    if (!hasAcceptableInput()) {
        refuse();
    }
    QLineEdit::focusOutEvent(event);
}

void DateInput::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))
        || event->key() == Qt::Key_F4) {
        showCalendar();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !hasAcceptableInput()) {
        refuse();
    }
    QLineEdit::keyPressEvent(event);
}

void DateInput::takeText(const QString &text)
{
    QDate date;
    if (!text.trimmed().isEmpty()) {
        date = parse(text);
        if (!date.isValid()) {
            return; // still being typed, or refused when the user leaves
        }
    }
    // Text set by the code is taken at once; what the user types is taken when the typing ends.
    if (!isModified()) {
        m_committed = date;
    }
    if (date != m_date) {
        m_date = date;
        emit changed();
    }
}

void DateInput::refuse()
{
    const QString typed = text();
    setText(format(m_committed)); // back to the date before the typing
    QToolTip::showText(
        mapToGlobal(QPoint(0, height())),
        VnText::toScreen(QStringLiteral("Ngµy kh«ng hîp lÖ: \"") + typed
                         + QStringLiteral("\". NhËp ngµy d¹ng dd/mm/yyyy, n¨m tõ 1900 ®Õn 3000.")),
        this);
    emit refused(typed);
}

void DateInput::tidy()
{
    m_committed = m_date;
    const QString shown = format(m_date);
    if (text() != shown) {
        setText(shown);
    }
}

QSize DateInput::minimumSizeHint() const
{
    QSize least = QLineEdit::minimumSizeHint();
    // The widest date, the calendar button and the frame's margins.
    const int text = std::max(fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")),
                              fontMetrics().horizontalAdvance(placeholderText()))
                     + fontMetrics().averageCharWidth();
    const int button = fontMetrics().height() + 8;
    least.setWidth(std::max(least.width(), text + button + 12));
    return least;
}
