#pragma once

#include "platform/forms/FormBase.h"

#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;

/// The find box of raw-material or product grids: a code and a name typed by the user, handed
/// unchanged by Find to the find member that the request key names. The window that opens the
/// box sets Key_RequestType first; each grid's controller registers its key once.
class GoodsFindBox : public FormBase
{
    Q_OBJECT

public:
    enum class Kind { RawMaterials, Products };
    /// A find member: code text first, name text second.
    using FindMember = std::function<void(const QString &code, const QString &name)>;

    GoodsFindBox(Kind kind, QWidget *parent = nullptr);
    ~GoodsFindBox() override;

    /// The request key the opening window set; read when Find is pressed.
    QString Key_RequestType;

    /// Registers (or replaces) the find member of a request key; keys compare exactly.
    static void registerRequest(Kind kind, const QString &key, FindMember member);
    static bool hasRequest(Kind kind, const QString &key);

    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *nameBox() const { return m_name; }
    QPushButton *findButton() const { return m_find; }
    QPushButton *closeButton() const { return m_close; }

    /// Find: calls the member of Key_RequestType; an unknown key does nothing.
    void findClicked();

protected:
    void loadForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    Kind m_kind;
    QLineEdit *m_name;
    QLineEdit *m_code;
    QPushButton *m_find;
    QPushButton *m_close;
};
