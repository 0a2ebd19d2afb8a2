#include "frmUpdateOnline.h"

#include "constants.h"
#include "mdUpdateOnline.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/core/constants.h"
#include "platform/core/Error.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTimer>

namespace {

QDate dayMonthYear(const QString &text)
{
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) {
        throw Error(13, QStringLiteral("frmUpdateOnline"), QStringLiteral("Type mismatch: ") + text);
    }
    return date;
}

} // namespace

frmUpdateOnline::frmUpdateOnline(QWidget *parent)
    : PackageWindow(PackageWindows::onlineUpdate(), parent)
{
    m_cmdRefresh = new QPushButton(this);
    m_cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    VnText::setText(m_cmdRefresh, UpdateText::refresh);
    if (auto *row = qobject_cast<QBoxLayout *>(buttonRow())) {
        row->insertWidget(1, m_cmdRefresh);
    }
    connect(m_cmdRefresh, &QPushButton::clicked, this, &frmUpdateOnline::ThongBaoPhienBanMoi);

    // The first check runs once the window has appeared.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(500);
    connect(m_timer1, &QTimer::timeout, this, [this] {
        m_timer1->stop();
        ThongBaoPhienBanMoi();
    });
}

frmUpdateOnline::~frmUpdateOnline() = default;

void frmUpdateOnline::loadForm()
{
    PackageWindow::loadForm();
    m_cmdRefresh->setEnabled(true);
    cmdCapNhat()->setEnabled(false);
    m_timer1->start();
}

void frmUpdateOnline::unloadForm()
{
    m_timer1->stop(); // a window closed before its first check asks nothing
    PackageWindow::unloadForm();
}

void frmUpdateOnline::setCommandsEnabled(bool enabled)
{
    PackageWindow::setCommandsEnabled(enabled);
    if (m_cmdRefresh) {
        m_cmdRefresh->setEnabled(enabled);
    }
}

void frmUpdateOnline::ThongBaoPhienBanMoi()
{
    namespace T = UpdateText;
    try {
        SetMouseWait();
        setMessage(T::version + T::productCode + T::inUseUpdated + CommonText::buildDate);
        bool answered = false;
        const QString latest = mdUpdateOnline::GetLastUpdate(&answered);
        appendMessage(T::lineBreak + T::version + T::productCode + T::latestUpdated + latest);
        m_buildDate = dayMonthYear(CommonText::buildDate);
        if (latest.isEmpty()) {
            appendMessage(T::lineBreak + T::lineBreak
                          + (answered ? T::answeredWithoutDate : T::noInformation + T::checkFirewall));
        } else {
            m_latestDate = dayMonthYear(latest);
            if (m_buildDate < m_latestDate) {
                cmdCapNhat()->setEnabled(true);
                appendMessage(T::lineBreak + T::lineBreak + T::closeOthersFirst);
                SetMouseDefault();
                return;
            }
            appendMessage(T::lineBreak + T::upToDate);
        }
        cmdCapNhat()->setEnabled(false);
        SetMouseDefault();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("ThongBaoPhienBanMoi"));
    }
}

void frmUpdateOnline::transferCompleted()
{
    // Nothing reads it; it tells whoever looks which version was fetched.
    SaveSettingHKLM(QStringLiteral("ORIM_X"), QStringLiteral("ORIMVAR"), QStringLiteral("DateDownloadOnline"),
                    m_latestDate.toString(QStringLiteral("dd/MM/yyyy")));
}
