#pragma once

#include <QPlainTextEdit>
#include <QPointer>

/// Multi-line text box that takes one line's height in its form and grows over its neighbours
/// while it has the focus, so a long number or list can be read whole while it is typed. The
/// text never gets longer than the box's maximum length (counted in characters).
///
/// The form lays out place(), which keeps the one-line room; the box stands over it and is not
/// moved back by the layout while it is grown.
class GrowingTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit GrowingTextBox(QWidget *parent = nullptr);
    ~GrowingTextBox() override;

    /// The widget to put in the form's layout in place of the box.
    QWidget *place() const { return m_place; }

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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int heightFor(int lines) const;
    void follow();
    void clip();

    QPointer<QWidget> m_place;
    int m_maxLength = 0;
    int m_grownLines = 4;
    bool m_grown = false;
    bool m_clipping = false;
};
