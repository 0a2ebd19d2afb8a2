#include "frmThongBao196.h"

#include "NoticeWindow.h"
#include "OfficeVersionCheck.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "shell/mdShell.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *link(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    VnText::setText(label, text);
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(VnText::toScreen(QStringLiteral("Click chu\u00e9t \u00ae\u00d3 xem chi ti\u00d5t")));
    return label;
}

void onClick(QLabel *label, std::function<void()> action)
{
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label->setText(QStringLiteral("<a href=\"#\">") + label->text().toHtmlEscaped() + QStringLiteral("</a>"));
    QObject::connect(label, &QLabel::linkActivated, label, [action](const QString &) { action(); });
}

} // namespace

std::function<void()> &frmThongBao196::openUpgradeWindow()
{
    static std::function<void()> open;
    return open;
}

frmThongBao196::frmThongBao196(const QString &office, const QString &officeName, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmThongBao196"));
    VnText::setWindowTitle(this, QStringLiteral("Th\u00abng b\u00b8o"));
    auto *layout = new QVBoxLayout(this);

    auto *heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("Label1"));
    VnText::setText(heading, QStringLiteral("Th\u00abng b\u00b8o t\u00f5 c\u00abng ty Morvane"));
    layout->addWidget(heading);

    m_date = new QLineEdit(this);
    m_date->setObjectName(QStringLiteral("lblNgayV4"));
    m_date->setReadOnly(true);
    VnText::setText(m_date, QStringLiteral("T\u00f5 n\u00b5y ")
                                + GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"),
                                                 OfficeVersionCheck::effectiveDateName(office))
                                + QStringLiteral(" chi c\u00f4c H\u00b6i quan:"));
    layout->addWidget(m_date);

    m_office = new QLabel(this);
    m_office->setObjectName(QStringLiteral("lblTEN_HQ"));
    VnText::setText(m_office, office + QStringLiteral("-") + officeName);
    layout->addWidget(m_office);

    auto *text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("Text2"));
    text->setReadOnly(true);
    text->setPlainText(VnText::toScreen(QStringLiteral(
        "\u00b8p d\u00f4ng th\u00abng t\u00ad 196/2012/TT-BTC cho quy tr\u00d7nh H\u00b6i quan, b\u00b9n \r\n"
        "ph\u00b6i d\u00efng ph\u00c7n m\u00d2m ORIM phi\u00aan b\u00b6n 4 c\u00f1a c\u00abng ty Morvane\r\n"
        "\u00ae\u00d3 khai b\u00b8o H\u00b6i quan cho th\u00abng t\u00ad 196-2012-TT-BTC")));
    // The three lines whole, each on its own line, without empty space below them.
    const QFontMetrics metrics = text->fontMetrics();
    int widest = 0;
    for (const QString &line : text->toPlainText().split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    text->setMinimumWidth(widest + 30);
    text->setFixedHeight(metrics.lineSpacing() * 4 + 12);
    layout->addWidget(text);

    m_upgrade = link(this, QStringLiteral("lblThucHiennangCap"),
                     QStringLiteral("Th\u00f9c hi\u00d6n n\u00a9ng c\u00cap ORIM phi\u00aan b\u00b6n 4"));
    onClick(m_upgrade, [] {
        if (openUpgradeWindow()) {
            openUpgradeWindow()();
        }
    });
    // The version-4 edition already in use on this machine needs no upgrade link.
    m_upgrade->setVisible(
        GetSettingHKLM(QStringLiteral("ORIM_EX4"), QStringLiteral("ORIMVAR"), QStringLiteral("DateStartUse"))
            .isEmpty());
    layout->addWidget(m_upgrade);

    m_guide = link(this, QStringLiteral("lblHuongDanUpdate"),
                   QStringLiteral("Xem chi ti\u00d5t c\u00b8ch n\u00a9ng c\u00cap ORIM phi\u00aan b\u00b6n 4 "
                                  "t\u00b9i \u00ae\u00a9y"));
    onClick(m_guide, [] {
        const QString path = AppPaths::dataFolder() + QStringLiteral("/Update/NangCapEX4.doc");
        if (QFile::exists(path)) {
            Dialogs::openDocument(path);
        }
    });
    layout->addWidget(m_guide);

    m_circular = link(this, QStringLiteral("lblUpdate_20012012"),
                      QStringLiteral("Xem chi ti\u00d5t th\u00abng t\u00ad 196/2012/TT-BTC"));
    m_circular->setProperty(
        "tag", NoticeWindow::webPage(NoticeWindow::Site::Finance, QStringLiteral("/TT196-2012-TT-BTC")));
    onClick(m_circular, [this] { Dialogs::openDocument(m_circular->property("tag").toString()); });
    layout->addWidget(m_circular);

    auto *web = new QLabel(QStringLiteral("74/2010/TT-BTC"), this);
    web->setObjectName(QStringLiteral("lblWeb"));
    layout->addWidget(web);

    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    VnText::setText(m_ok, QStringLiteral("\u00a7\u00e3&ng"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(m_ok);
}

void frmThongBao196::showEvent(QShowEvent *event)
{
    // Over the main window, like the program's other modal windows.
    mdShell::centreInMainWindow(this);
    QDialog::showEvent(event);
}
