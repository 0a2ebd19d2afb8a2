#pragma once

#include "platform/forms/FormBase.h"

#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

/// The notice design: a small modal window with a heading, a fixed text, links to documents
/// beside the program or to web pages, the close button and the button that switches the
/// notice off. Each notice builds itself from these parts; closing unloads it, so a button
/// hidden for one showing is back the next time.
class NoticeWindow : public FormBase
{
    Q_OBJECT

public:
    /// The web sites whose pages the notices link to (settings of their own).
    enum class Site { Maker, Customs, Finance };
    /// The page's address: the site's setting followed by the path.
    static QString webPage(Site site, const QString &path);
    /// The tag of a link label: the document path or web address it opens.
    static QString linkTarget(const QLabel *link);

    /// Shows the notice modally with cmdKhongHien hidden for this showing only.
    int showWithoutSwitchOff();

    QPushButton *cmdDong() const { return m_close; }
    QPushButton *cmdKhongHien() const { return m_switchOff; }

protected:
    explicit NoticeWindow(const QString &name, const QString &caption, QWidget *parent = nullptr);

    /// The heading "Th«ng b¸o tõ c«ng ty ..." of the maker's notices.
    static QString makerHeading();

    QLabel *addHeading(const QString &text);
    QLabel *addLabel(const QString &name, const QString &text);
    /// Text1: the notice's fixed text, lines joined by CR LF.
    QPlainTextEdit *addText(const QStringList &lines);
    /// A link that opens a file of the data folder (relativePath from it, "/Help/HS8So.doc").
    QLabel *addDocumentLink(const QString &name, const QString &caption, const QString &relativePath);
    /// A link that opens a web page in the desktop's browser. The regulation link carries the
    /// shorter tool tip.
    QLabel *addWebLink(const QString &name, const QString &caption, const QString &address,
                       bool regulation = false);
    /// A link with its own action; the tag is what the action opens.
    QLabel *addLink(const QString &name, const QString &caption, const QString &tag,
                    std::function<void()> action, bool regulation = false);
    /// A button of the button row, right-aligned, in order of creation.
    QPushButton *addButton(const QString &name, const QString &caption, std::function<void()> action);
    /// cmdDong "&§ãng": closes.
    QPushButton *addCloseButton(const QString &name = QStringLiteral("cmdDong"),
                                const QString &caption = QStringLiteral("&\u00a7\u00e3ng"));
    /// cmdKhongHien "&Kh«ng hiÖn n÷a": writes the switch-off value, then closes.
    QPushButton *addSwitchOffButton(std::function<void()> writeValue);
    /// Whether the window gives itself the program's icon on load (one notice keeps its own).
    void setTakesProgramIcon(bool on) { m_programIcon = on; }

    /// Opens a file of the data folder with the desktop; a missing file opens nothing and says
    /// nothing.
    static void openDataFile(const QString &relativePath);

    void loadForm() override;
    void unloadForm() override;
    /// Escape closes the notice as its close button does, writing nothing.
    void keyDown(QKeyEvent *event) override;

private:
    QVBoxLayout *m_body = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_switchOff = nullptr;
    bool m_hideSwitchOff = false;
    bool m_programIcon = true;
};
