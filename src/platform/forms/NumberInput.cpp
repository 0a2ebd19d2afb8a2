#include "NumberInput.h"

#include "platform/widgets/VnText.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QToolTip>
#include <QValidator>
#include <cmath>

// Characters that cannot belong to a number never get in; a text that could still become one
// is let in while typed.
class NumberValidator : public QValidator
{
public:
    explicit NumberValidator(NumberInput *input)
        : QValidator(input)
        , m_input(input)
    {}

    State validate(QString &text, int &) const override
    {
        if (text.trimmed().isEmpty()) {
            return Acceptable;
        }
        const QVariant number = m_input->parse(text);
        if (!number.isNull() && number.toDouble() >= m_input->minimum()
            && number.toDouble() <= m_input->maximum()) {
            return Acceptable;
        }
        return m_input->couldBecomeNumber(text) ? Intermediate : Invalid;
    }

private:
    NumberInput *m_input;
};

NumberInput::NumberInput(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NumberValidator(this));
    connect(this, &QLineEdit::textChanged, this, &NumberInput::takeText);
    connect(this, &QLineEdit::editingFinished, this, &NumberInput::tidy);
}

void NumberInput::setDecimals(int decimals)
{
    m_decimals = qBound(0, decimals, 10);
    if (!m_value.isNull()) {
        setText(format(m_value.toDouble()));
    }
}

void NumberInput::setRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

QVariant NumberInput::value() const
{
    return m_value;
}

bool NumberInput::setValue(const QVariant &value)
{
    if (value.isNull()) {
        setText(QString());
        return true;
    }
    double number = 0.0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text.trimmed().isEmpty()) {
            setText(QString());
            return true;
        }
        const QVariant parsed = parse(text);
        if (parsed.isNull()) {
            return false;
        }
        number = parsed.toDouble();
    } else {
        bool ok = false;
        number = value.toDouble(&ok);
        if (!ok || value.typeId() == QMetaType::Bool || !std::isfinite(number)) {
            return false;
        }
    }
    if (number < m_minimum || number > m_maximum) {
        return false;
    }
    setText(format(number)); // takeText follows
    return true;
}

QVariant NumberInput::parse(const QString &text) const
{
    const QLocale loc = locale();
    QString plain = text.trimmed();
    plain.remove(loc.groupSeparator());
    plain.replace(loc.decimalPoint(), QStringLiteral("."));
    static const QRegularExpression number(QStringLiteral("^-?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!number.match(plain).hasMatch()) {
        return {};
    }
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    if (point >= 0 && plain.size() - point - 1 > m_decimals) {
        return {};
    }
    bool ok = false;
    const double parsed = plain.toDouble(&ok);
    return ok ? QVariant(parsed == 0.0 ? 0.0 : parsed) : QVariant();
}

QString NumberInput::format(double number) const
{
    QLocale loc = locale();
    loc.setNumberOptions(loc.numberOptions() & ~QLocale::OmitGroupSeparator);
    const QString shown = loc.toString(number, 'f', m_decimals);
    // Rounding may leave "-0"; zero has no sign.
    return parse(shown).toDouble() == 0.0 ? loc.toString(0.0, 'f', m_decimals) : shown;
}

void NumberInput::focusOutEvent(QFocusEvent *event)
{
    if (!hasAcceptableInput()) {
        refuse();
    }
    QLineEdit::focusOutEvent(event);
}

void NumberInput::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !hasAcceptableInput()) {
        refuse();
    }
    QLineEdit::keyPressEvent(event);
}

bool NumberInput::couldBecomeNumber(const QString &text) const
{
    const QLocale loc = locale();
    const QString group = QRegularExpression::escape(loc.groupSeparator());
    const QString point = QRegularExpression::escape(loc.decimalPoint());
    const QString sign = m_minimum < 0 ? QStringLiteral("-?") : QString();
    const QString fraction
        = m_decimals > 0 ? QStringLiteral("(%1\\d{0,%2})?").arg(point).arg(m_decimals) : QString();
    const QRegularExpression possible(QStringLiteral("^%1[\\d%2]*%3$").arg(sign, group, fraction));
    return possible.match(text.trimmed()).hasMatch();
}

void NumberInput::takeText(const QString &text)
{
    QVariant number;
    if (!text.trimmed().isEmpty()) {
        number = parse(text);
        if (number.isNull() || number.toDouble() < m_minimum || number.toDouble() > m_maximum) {
            return; // still being typed, or refused when the user leaves
        }
    }
    // Text set by the code is taken at once; what the user types is taken when the typing ends.
    if (!isModified()) {
        m_committed = number;
    }
    if (number != m_value) {
        m_value = number;
        emit changed();
    }
}

void NumberInput::refuse()
{
    const QString typed = text();
    setText(m_committed.isNull() ? QString()
                                 : format(m_committed.toDouble())); // back to the number before the typing
    QToolTip::showText(mapToGlobal(QPoint(0, height())),
                       VnText::toScreen(QStringLiteral("Sè kh«ng hîp lÖ: \"") + typed
                                        + QStringLiteral("\" (tõ %1 ®Õn %2, %3 ch÷ sè thËp ph©n).")
                                              .arg(format(m_minimum), format(m_maximum))
                                              .arg(m_decimals)),
                       this);
    emit refused(typed);
}

void NumberInput::tidy()
{
    m_committed = m_value;
    const QString shown = m_value.isNull() ? QString() : format(m_value.toDouble());
    if (text() != shown) {
        setText(shown);
    }
}
