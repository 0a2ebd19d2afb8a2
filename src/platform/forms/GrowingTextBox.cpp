#include "GrowingTextBox.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTextBlock>

GrowingTextBox::GrowingTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, &GrowingTextBox::clip);
}

void GrowingTextBox::setMaxLength(int length)
{
    m_maxLength = std::max(0, length);
    clip();
}

void GrowingTextBox::setGrownLines(int lines)
{
    m_grownLines = std::max(1, lines);
}

int GrowingTextBox::heightFor(int lines) const
{
    const QMargins m = contentsMargins();
    return lines * fontMetrics().lineSpacing() + 2 * int(document()->documentMargin()) + m.top() + m.bottom()
         + 2 * frameWidth();
}

QSize GrowingTextBox::sizeHint() const
{
    // as high as a one-line box of the same font, so rows of the form keep their height
    const int lineHeight = QLineEdit().sizeHint().height();
    return {QPlainTextEdit::sizeHint().width(), std::max(lineHeight, heightFor(1))};
}

QSize GrowingTextBox::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 6, sizeHint().height()};
}

void GrowingTextBox::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    if (!m_grown) {
        m_grown = true;
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        raise();
        // over the neighbours below: the form's layout keeps the one-line place
        resize(width(), std::max(sizeHint().height(), heightFor(m_grownLines)));
    }
}

void GrowingTextBox::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (m_grown && event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        m_grown = false;
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        resize(width(), sizeHint().height());
        moveCursor(QTextCursor::Start);
    }
}

void GrowingTextBox::clip()
{
    if (m_clipping || m_maxLength <= 0) {
        return;
    }
    const QString text = toPlainText();
    if (text.size() <= m_maxLength) {
        return;
    }
    m_clipping = true;
    QTextCursor cursor = textCursor();
    const int position = std::min(int(cursor.position()), m_maxLength);
    QTextCursor cut(document());
    cut.setPosition(m_maxLength);
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    cursor.setPosition(position);
    setTextCursor(cursor);
    m_clipping = false;
}
