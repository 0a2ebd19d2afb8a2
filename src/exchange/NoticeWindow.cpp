#include "NoticeWindow.h"

#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const TagProperty = "tag";

// The sites' own addresses are settings; the defaults are placeholders until they are set.
struct SiteSetting
{
    const char *name;
    const char *fallback;
};

SiteSetting siteSetting(NoticeWindow::Site site)
{
    switch (site) {
    case NoticeWindow::Site::Maker:
        return {"WebSiteMaker", "https://maker.example"};
    case NoticeWindow::Site::Customs:
        return {"WebSiteCustoms", "https://customs.example"};
    case NoticeWindow::Site::Finance:
        return {"WebSiteFinance", "https://finance.example"};
    }
    return {"WebSiteMaker", "https://maker.example"};
}

} // namespace

NoticeWindow::NoticeWindow(const QString &name, const QString &caption, QWidget *parent)
    : FormBase(parent)
{
    setObjectName(name);
    VnText::setWindowTitle(this, caption);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    m_body = new QVBoxLayout(frame);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(m_buttons);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    setKeyPreview(true);
}

void NoticeWindow::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
    }
}

QString NoticeWindow::webPage(Site site, const QString &path)
{
    const SiteSetting setting = siteSetting(site);
    QString address = GetSettingHKLM(CommonSettings::appKey(), QStringLiteral("ORIMVAR"),
                                     QString::fromLatin1(setting.name), QString::fromLatin1(setting.fallback))
                          .trimmed();
    while (address.endsWith(QLatin1Char('/'))) {
        address.chop(1);
    }
    return address + path;
}

QString NoticeWindow::linkTarget(const QLabel *link)
{
    return link ? link->property(TagProperty).toString() : QString();
}

QString NoticeWindow::makerHeading()
{
    return QStringLiteral(
        "Th\u00abng b\u00b8o t\u00f5 c\u00abng ty TNHH ph\u00b8t tri\u00d3n c\u00abng ngh\u00d6 Morvane");
}

int NoticeWindow::showWithoutSwitchOff()
{
    m_hideSwitchOff = true;
    return showModal();
}

QLabel *NoticeWindow::addHeading(const QString &text)
{
    QLabel *heading = addLabel(QStringLiteral("Label1"), text);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

QLabel *NoticeWindow::addLabel(const QString &name, const QString &text)
{
    auto *label = new QLabel(this);
    label->setObjectName(name);
    VnText::setText(label, text);
    m_body->addWidget(label);
    return label;
}

QPlainTextEdit *NoticeWindow::addText(const QStringList &lines)
{
    auto *text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("Text1"));
    text->setReadOnly(true);
    text->setPlainText(VnText::toScreen(lines.join(QStringLiteral("\n"))));
    // The whole text in view: as many lines as it has, a little more for the frame.
    const int height = text->fontMetrics().lineSpacing() * (int(lines.size()) + 1) + 12;
    text->setMinimumHeight(height);
    text->setMaximumHeight(height + text->fontMetrics().lineSpacing());
    int width = 0;
    for (const QString &line : lines) {
        width = std::max(width, text->fontMetrics().horizontalAdvance(VnText::toScreen(line)));
    }
    text->setMinimumWidth(width + 30);
    m_body->addWidget(text);
    return text;
}

QLabel *NoticeWindow::addLink(const QString &name, const QString &caption, const QString &tag,
                              std::function<void()> action, bool regulation)
{
    QLabel *link = addLabel(name, caption);
    link->setProperty(TagProperty, tag);
    link->setCursor(Qt::PointingHandCursor);
    VnText::setToolTip(link, regulation ? QStringLiteral("Xem chi ti\u00d5t")
                                        : QStringLiteral("Click chu\u00e9t \u00ae\u00d3 xem chi ti\u00d5t"));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    link->setText(QStringLiteral("<a href=\"#\">") + link->text().toHtmlEscaped() + QStringLiteral("</a>"));
    connect(link, &QLabel::linkActivated, this, [action = std::move(action)](const QString &) {
        if (action) {
            action();
        }
    });
    return link;
}

QLabel *NoticeWindow::addDocumentLink(const QString &name, const QString &caption,
                                      const QString &relativePath)
{
    return addLink(name, caption, relativePath, [relativePath] { openDataFile(relativePath); });
}

QLabel *NoticeWindow::addWebLink(const QString &name, const QString &caption, const QString &address,
                                 bool regulation)
{
    return addLink(
        name, caption, address, [address] { Dialogs::openDocument(address); }, regulation);
}

QPushButton *NoticeWindow::addButton(const QString &name, const QString &caption,
                                     std::function<void()> action)
{
    QPushButton *button = Controls::button(this, name, caption);
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action) {
            action();
        }
    });
    m_buttons->addWidget(button);
    return button;
}

QPushButton *NoticeWindow::addCloseButton(const QString &name, const QString &caption)
{
    m_close = addButton(name, caption, [this] { close(); });
    return m_close;
}

QPushButton *NoticeWindow::addSwitchOffButton(std::function<void()> writeValue)
{
    m_switchOff = addButton(QStringLiteral("cmdKhongHien"), QStringLiteral("&Kh\u00abng hi\u00d6n n\u00f7a"),
                            [this, writeValue = std::move(writeValue)] {
                                if (writeValue) {
                                    writeValue();
                                }
                                close();
                            });
    return m_switchOff;
}

void NoticeWindow::openDataFile(const QString &relativePath)
{
    // A fixed path under the data folder; nothing the user types reaches it.
    const QString path = AppPaths::dataFolder() + relativePath;
    if (QFileInfo(path).isFile()) {
        Dialogs::openDocument(path);
    }
}

void NoticeWindow::loadForm()
{
    if (m_programIcon) {
        FormIcons::setProgramIcon(this);
    }
    if (m_switchOff) {
        m_switchOff->setVisible(!m_hideSwitchOff);
    }
}

void NoticeWindow::unloadForm()
{
    m_hideSwitchOff = false;
}
