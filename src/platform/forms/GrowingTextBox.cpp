#include "GrowingTextBox.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

// Keeps the box's one-line room in the layout.
class Place : public QWidget
{
public:
    Place(GrowingTextBox *box, QWidget *parent)
        : QWidget(parent)
        , m_box(box)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return m_box ? m_box->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return m_box ? m_box->minimumSizeHint() : QSize(); }

private:
    QPointer<GrowingTextBox> m_box;
};

} // namespace

GrowingTextBox::GrowingTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_place(new Place(this, parent))
{
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    m_place->installEventFilter(this);
    connect(this, &QPlainTextEdit::textChanged, this, &GrowingTextBox::clip);
}

GrowingTextBox::~GrowingTextBox()
{
    if (m_place) {
        m_place->removeEventFilter(this);
    }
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
    return lines * fontMetrics().lineSpacing() + 2 * int(document()->documentMargin()) + m.top() + m.bottom();
}

QSize GrowingTextBox::sizeHint() const
{
    // as high as a one-line box of the same font, so rows of the form keep their height
    return {QPlainTextEdit::sizeHint().width(), QLineEdit().sizeHint().height()};
}

QSize GrowingTextBox::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 6, sizeHint().height()};
}

void GrowingTextBox::follow()
{
    if (!m_place) {
        return;
    }
    if (parentWidget() != m_place->parentWidget()) {
        setParent(m_place->parentWidget());
    }
    QRect area = m_place->geometry();
    if (m_grown) {
        area.setHeight(std::max(area.height(), heightFor(m_grownLines)));
    }
    raise();
    setGeometry(area);
    setVisible(!m_place->isHidden());
}

bool GrowingTextBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_place) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            follow();
            break;
        case QEvent::EnabledChange:
            setEnabled(m_place->isEnabled());
            break;
        default:
            break;
        }
    }
    return QPlainTextEdit::eventFilter(watched, event);
}

void GrowingTextBox::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    if (!m_grown) {
        m_grown = true;
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        follow();
    }
}

void GrowingTextBox::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    // a drop-down or another window taking the focus for a moment leaves the box grown
    if (m_grown && event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        m_grown = false;
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        follow();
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
