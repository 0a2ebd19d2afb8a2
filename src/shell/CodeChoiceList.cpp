#include "CodeChoiceList.h"

#include "ShellForms.h"
#include "common/Global.h"
#include "platform/forms/ComboList.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>

CodeChoiceList::CodeChoiceList(ComboList *combo, QLineEdit *codeBox, QString codeField, QString nameField)
    : m_combo(combo)
    , m_codeBox(codeBox)
    , m_codeField(std::move(codeField))
    , m_nameField(std::move(nameField))
{}

void CodeChoiceList::setRows(RecordsetPtr rows)
{
    m_rows = std::move(rows);
    m_combo->clearRows();
    if (m_rows) {
        ShellForms::fillCodeList(m_combo, *m_rows, m_nameField, m_codeField);
    }
}

bool CodeChoiceList::hasRows() const
{
    return m_rows && m_rows->recordCount() > 0;
}

void CodeChoiceList::showCurrentRow()
{
    m_combo->setCurrentIndex(m_rows->absolutePosition() - 1);
    const QString code = currentCode();
    VnText::setText(m_codeBox, code.toUpper());
    if (rowShown) {
        rowShown(code);
    }
}

void CodeChoiceList::showCode(const QString &code)
{
    if (!hasRows()) {
        return;
    }
    if (!ShellForms::findCode(*m_rows, m_codeField, code)) {
        m_rows->moveFirst();
        return;
    }
    showCurrentRow();
}

void CodeChoiceList::followTypedCode()
{
    if (!hasRows()) {
        return;
    }
    const QString shown = (m_rows->eof() || m_rows->bof()) ? QString() : currentCode();
    if (!ShellForms::findCode(*m_rows, m_codeField, VnText::text(m_codeBox))
        && !ShellForms::findCode(*m_rows, m_codeField, shown)) {
        m_rows->moveFirst();
    }
    showCurrentRow();
}

void CodeChoiceList::followPick()
{
    const int row = m_combo->currentIndex();
    if (row < 0) {
        return;
    }
    const QString code = m_combo->rowText(row, 1);
    VnText::setText(m_codeBox, code);
    if (hasRows()) {
        m_rows->setAbsolutePosition(row + 1);
    }
    if (rowShown) {
        rowShown(code);
    }
}

bool CodeChoiceList::selectTypedCode(bool otherRowCounts)
{
    if (!hasRows()) {
        return false;
    }
    const int shown = m_rows->absolutePosition();
    if (!ShellForms::findCode(*m_rows, m_codeField, VnText::text(m_codeBox).trimmed())) {
        if (shown > 0) {
            m_rows->setAbsolutePosition(shown);
        }
        followTypedCode();
        return false;
    }
    if (m_combo->currentIndex() == m_rows->absolutePosition() - 1) {
        return true;
    }
    showCurrentRow();
    return otherRowCounts;
}

QString CodeChoiceList::currentCode() const
{
    return checkNull(m_rows->value(m_codeField));
}

QString CodeChoiceList::currentName() const
{
    return m_combo->text();
}
