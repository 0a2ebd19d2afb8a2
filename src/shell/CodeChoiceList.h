#pragma once

#include "platform/data/Recordset.h"

#include <QString>
#include <functional>

class ComboList;
class QLineEdit;

/// A drop-down of catalogue rows (the name shown, the code beside it) kept in step with a code
/// box, as the enterprise and customs-office choices have them. The rows' current row is the row
/// shown. A typed code shows in upper case, a picked one as the catalogue stores it; codes are
/// found without regard to case.
class CodeChoiceList
{
public:
    CodeChoiceList(ComboList *combo, QLineEdit *codeBox, QString codeField, QString nameField);

    /// Told the stored code each time another row is shown.
    std::function<void(const QString &code)> rowShown;

    /// The rows to offer (nullptr offers none); the drop-down is filled, nothing is shown yet.
    void setRows(RecordsetPtr rows);
    RecordsetPtr rows() const { return m_rows; }
    bool hasRows() const;

    /// Shows the row of that code. Without one the rows stay on their first row and the
    /// controls keep what they show.
    void showCode(const QString &code);
    /// The code box was left: shows the typed code's row, or else the row shown before.
    void followTypedCode();
    /// A row was picked in the drop-down: the code box takes its code.
    void followPick();
    /// Whether the code box, trimmed, names the row shown. A code of another row shows that row
    /// (answering `otherRowCounts`); an unknown code puts back the row shown before (false).
    bool selectTypedCode(bool otherRowCounts);

    /// The code as the catalogue stores it, and the name, of the row shown.
    QString currentCode() const;
    QString currentName() const;

private:
    void showCurrentRow();

    ComboList *m_combo;
    QLineEdit *m_codeBox;
    QString m_codeField;
    QString m_nameField;
    RecordsetPtr m_rows;
};
