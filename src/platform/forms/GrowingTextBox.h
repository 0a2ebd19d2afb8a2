#pragma once

#include <QPlainTextEdit>

/// Multi-line text box that takes one line's height in its form and grows over its neighbours
/// while it has the focus, so a long number or list can be read whole while it is typed. The
/// text never gets longer than the box's maximum length (counted in characters).
class GrowingTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit GrowingTextBox(QWidget *parent = nullptr);

    void setMaxLength(int length);
    int maxLength() const { return m_maxLength; }
    /// Lines shown while the box has the focus (4 unless set).
    void setGrownLines(int lines);
    bool isGrown() const { return m_grown; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int heightFor(int lines) const;
    void clip();

    int m_maxLength = 0;
    int m_grownLines = 4;
    bool m_grown = false;
    bool m_clipping = false;
};
