#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

class DeclarationFormController;

/// The windows and members of other subsystems that a declaration window reaches (inspection,
/// tax, stock, finder, printers, exchange, workbook transfer...). The subsystem that builds one
/// registers it under its own name; until then the control that leads to it stays disabled and
/// does nothing. The import and export windows each have one table; what differs is the list
/// of their placeholder controls.
class DeclarationLinks
{
public:
    using Link = std::function<void(DeclarationFormController &form)>;
    /// A placeholder control and the name of the link it leads to.
    using Placeholder = std::pair<QString, QString>;

    explicit DeclarationLinks(QList<Placeholder> placeholders);

    /// Registers (or with an empty link removes) the link of that name.
    void set(const QString &name, Link link);
    /// The same for a link written for one window's controller class.
    template<class Controller>
    void setFor(const QString &name, std::function<void(Controller &form)> link)
    {
        if (!link) {
            set(name, {});
            return;
        }
        set(name, [link = std::move(link)](DeclarationFormController &form) {
            link(static_cast<Controller &>(form));
        });
    }
    bool has(const QString &name) const;
    /// Runs the link; false when none is registered.
    bool run(const QString &name, DeclarationFormController &form) const;

    /// The link the control leads to ("cmdKiemHoa" -> "frmKiemHoa"); empty for other controls.
    QString linkOf(const QString &control) const;
    /// The controls that lead to links, in the window's order.
    const QList<QString> &linkedControls() const { return m_controls; }

private:
    QHash<QString, Link> m_links;
    QHash<QString, QString> m_linkOf;
    QList<QString> m_controls;
};
