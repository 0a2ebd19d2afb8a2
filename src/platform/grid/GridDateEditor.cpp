#include "GridDateEditor.h"

#include "DisplayFormat.h"

#include <QRegularExpressionValidator>

GridDateEditor::GridDateEditor(QWidget *parent)
    : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
    setMaxLength(10);
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^\\d{0,2}(/\\d{0,2}(/\\d{0,4})?)?$")), this));
}

void GridDateEditor::setDate(const QDate &date)
{
    setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

QDate GridDateEditor::date() const
{
    const auto dt = DisplayFormat::toDateTime(text().trimmed());
    if (!dt || dt->date().year() < 1900 || dt->date().year() > 3000) {
        return {};
    }
    return dt->date();
}

bool GridDateEditor::isEmpty() const
{
    return text().trimmed().isEmpty();
}

bool GridDateEditor::isAcceptable() const
{
    return isEmpty() || date().isValid();
}
