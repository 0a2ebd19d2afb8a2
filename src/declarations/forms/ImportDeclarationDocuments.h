#pragma once

#include "platform/forms/FormBase.h"

#include <QHash>
#include <QStringList>

#include <functional>

class QLineEdit;
class QPushButton;

/// "Chøng tõ kÌm theo": the originals and copies of the documents that go with a declaration,
/// four fixed kinds and three the clerk names. It edits a copy of the declaration controller's 17
/// values, in the order of DeclarationFormController::attachedDocumentColumns(); Save hands them
/// back to the declaration that opened it.
class frmChungTuKemTheo : public FormBase
{
    Q_OBJECT

public:
    explicit frmChungTuKemTheo(QWidget *parent = nullptr);
    ~frmChungTuKemTheo() override;

    /// "N": the import declaration opened the window, "X" the export one.
    QString Key_XorN;
    /// Takes the saved values back into the declaration that opened the window.
    std::function<void(const QStringList &values)> takeBack;

    /// The 17 boxes by name (txtHDTM_BC ... txtThem3_BS).
    QLineEdit *box(const QString &name) const { return m_boxes.value(name); }
    /// The 17 values (TCVN3), in the controller's order.
    QStringList values() const;
    void setValues(const QStringList &values);
    /// Every count that is not blank is a number; else says which and focuses its box.
    bool IsValid();

    QPushButton *cmdGhi() const { return m_save; }
    QPushButton *cmDDong() const { return m_close; }

    /// The names of the 17 boxes, in the controller's order.
    static const QStringList &boxNames();
    /// The documents line of the declaration window for these values; the contract is written
    /// "H®ångTM," on an import declaration and "H§ångTM," on an export one (`XorN` "X").
    static QString summary(const QStringList &values, const QString &XorN = QStringLiteral("N"));

private:
    void save();

    QHash<QString, QLineEdit *> m_boxes;
    QPushButton *m_save;
    QPushButton *m_close;
};
