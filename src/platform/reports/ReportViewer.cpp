#include "ReportViewer.h"

#include "ReportPageView.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/text/Tcvn3.h"
#include "platform/widgets/VnText.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QSaveFile>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace {

// Texts of the viewer (TCVN3, shown as Unicode).
const QString textPrint = QStringLiteral("In b\u00b8o c\u00b8o");
const QString textSave = QStringLiteral("L\u00adu th\u00b5nh t\u00d6p PDF");
const QString textFirst = QStringLiteral("Trang \u00ae\u00c7u");
const QString textPrevious = QStringLiteral("Trang tr\u00ad\u00edc");
const QString textNext = QStringLiteral("Trang sau");
const QString textLast = QStringLiteral("Trang cu\u00e8i");
const QString textZoomIn = QStringLiteral("Ph\u00e3ng to");
const QString textZoomOut = QStringLiteral("Thu nh\u00e1");
const QString textZoom = QStringLiteral("T\u00fb l\u00d6");
const QString textFitWidth = QStringLiteral("V\u00f5a chi\u00d2u r\u00e9ng");
const QString textFitPage = QStringLiteral("C\u00b6 trang");
const QString textPageOf = QStringLiteral("Trang %1 / %2");
const QString textSaveTitle = QStringLiteral("L\u00adu b\u00b8o c\u00b8o th\u00b5nh t\u00d6p PDF");
const QString textCannotWrite = QStringLiteral("Kh\u00abng ghi \u00ae\u00ad\u00eec t\u00d6p %1.");
const QString textCannotPrint = QStringLiteral("Kh\u00abng in \u00ae\u00ad\u00eec b\u00b8o c\u00b8o.");
const QString textCannotShow
    = QStringLiteral("Kh\u00abng hi\u00d3n th\u00de \u00ae\u00ad\u00eec b\u00b8o c\u00b8o.");
const QString textNotice = QStringLiteral("Th\u00abng b\u00b8o");
const QString textStop = QStringLiteral("D\u00f5ng");

// The first pages are looked for this long before the window shows, so a short report shows
// whole at once; then the rest in steps short enough to keep the window in use.
constexpr int firstStepMs = 150;
constexpr int stepMs = 40;

const QList<int> zoomSteps = {25, 50, 75, 100, 125, 150, 200, 300, 400};
constexpr int fitWidthItem = -1;
constexpr int fitPageItem = -2;

QAction *toolAction(QToolBar *bar, QStyle::StandardPixmap icon, const QString &tcvn3, const QString &name)
{
    QAction *action = bar->addAction(bar->style()->standardIcon(icon), QString());
    VnText::setText(action, tcvn3);
    VnText::setToolTip(action, tcvn3);
    action->setObjectName(name);
    return action;
}

} // namespace

ReportViewer::ReportViewer(QWidget *parent)
    : QWidget(parent)
    , m_paginateTimer(new QTimer(this))
    , m_toolBar(new QToolBar(this))
    , m_stack(new QStackedWidget(this))
    , m_view(new ReportPageView(m_stack))
    , m_message(new QLabel(m_stack))
    , m_progress(new QProgressBar(m_toolBar))
    , m_pageLabel(new QLabel(m_toolBar))
    , m_zoomBox(new QComboBox(m_toolBar))
{
    setObjectName(QStringLiteral("ReportViewer"));
    m_toolBar->setObjectName(QStringLiteral("tbReport"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_print = toolAction(m_toolBar, QStyle::SP_DialogYesButton, textPrint, QStringLiteral("actPrint"));
    m_save = toolAction(m_toolBar, QStyle::SP_DialogSaveButton, textSave, QStringLiteral("actSave"));
    m_toolBar->addSeparator();
    m_first = toolAction(m_toolBar, QStyle::SP_MediaSkipBackward, textFirst, QStringLiteral("actFirstPage"));
    m_previous = toolAction(m_toolBar, QStyle::SP_MediaSeekBackward, textPrevious,
                            QStringLiteral("actPreviousPage"));
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_pageLabel->setMinimumWidth(90);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_toolBar->addWidget(m_pageLabel);
    m_next = toolAction(m_toolBar, QStyle::SP_MediaSeekForward, textNext, QStringLiteral("actNextPage"));
    m_last = toolAction(m_toolBar, QStyle::SP_MediaSkipForward, textLast, QStringLiteral("actLastPage"));
    m_toolBar->addSeparator();
    m_zoomOut = toolAction(m_toolBar, QStyle::SP_ArrowDown, textZoomOut, QStringLiteral("actZoomOut"));
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    VnText::setToolTip(m_zoomBox, textZoom);
    for (int percent : zoomSteps) {
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent);
    }
    VnText::addItem(m_zoomBox, textFitWidth, fitWidthItem);
    VnText::addItem(m_zoomBox, textFitPage, fitPageItem);
    m_toolBar->addWidget(m_zoomBox);
    m_zoomIn = toolAction(m_toolBar, QStyle::SP_ArrowUp, textZoomIn, QStringLiteral("actZoomIn"));
    m_toolBar->addSeparator();
    m_progress->setObjectName(QStringLiteral("pbReport"));
    m_progress->setRange(0, 1000);
    m_progress->setMaximumWidth(160);
    m_progress->setTextVisible(false);
    m_progressAction = m_toolBar->addWidget(m_progress);
    m_stop = toolAction(m_toolBar, QStyle::SP_BrowserStop, textStop, QStringLiteral("actStop"));
    m_progressAction->setVisible(false);
    m_stop->setVisible(false);

    m_view->setObjectName(QStringLiteral("pageView"));
    m_message->setObjectName(QStringLiteral("lblMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_stack->addWidget(m_view);
    m_stack->addWidget(m_message);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_stack, 1);

    m_paginateTimer->setInterval(0);
    connect(m_paginateTimer, &QTimer::timeout, this, &ReportViewer::paginateSome);
    connect(m_print, &QAction::triggered, this, &ReportViewer::printReport);
    connect(m_save, &QAction::triggered, this, &ReportViewer::saveReportAs);
    connect(m_stop, &QAction::triggered, this, &ReportViewer::stop);
    connect(m_first, &QAction::triggered, this, [this] { goToPage(0); });
    connect(m_previous, &QAction::triggered, this, [this] { goToPage(currentPage() - 1); });
    connect(m_next, &QAction::triggered, this, [this] { goToPage(currentPage() + 1); });
    connect(m_last, &QAction::triggered, this, [this] { goToPage(pageCount() - 1); });
    connect(m_zoomIn, &QAction::triggered, this, [this] {
        const auto step = std::upper_bound(zoomSteps.begin(), zoomSteps.end(), zoom());
        setZoom(step == zoomSteps.end() ? zoomSteps.last() : *step);
    });
    connect(m_zoomOut, &QAction::triggered, this, [this] {
        const auto step = std::lower_bound(zoomSteps.begin(), zoomSteps.end(), zoom());
        setZoom(step == zoomSteps.begin() ? zoomSteps.first() : *(step - 1));
    });
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        const int choice = m_zoomBox->itemData(index).toInt();
        if (choice == fitWidthItem) {
            m_view->setZoomMode(ReportPageView::ZoomMode::FitToWidth);
        } else if (choice == fitPageItem) {
            m_view->setZoomMode(ReportPageView::ZoomMode::FitInView);
        } else {
            setZoom(choice);
        }
    });
    m_view->onCurrentPageChanged([this](int) { updateState(); });
    m_view->onFailure([this](const QString &text) { showError(text); });
    setZoom(100);
    updateState();
}

ReportViewer::~ReportViewer()
{
    m_stopAsked = true;
    m_paginateTimer->stop();
    m_view->setDocument(nullptr, 0);
}

QAbstractScrollArea *ReportViewer::view() const
{
    return m_view;
}

void ReportViewer::setReportSource(ReportPtr report)
{
    if (report != m_report) {
        // The pages shown belong to the report let go of.
        m_stopAsked = true;
        m_paginateTimer->stop();
        m_paginating = false;
        m_view->setDocument(nullptr, 0);
        m_shown = nullptr;
        m_held.reset();
        m_shownReport = nullptr;
    }
    m_report = std::move(report);
    emit reportSourceChanged();
}

bool ReportViewer::viewReport()
{
    if (!m_report) {
        stopPaginating();
        m_stopAsked = true;
        m_view->setDocument(nullptr, 0);
        m_shown = nullptr;
        m_held.reset();
        m_shownReport = nullptr;
        m_errorText.clear();
        m_stack->setCurrentWidget(m_view);
        updateState();
        return false;
    }
    if (m_shownReport != m_report.get() || m_shownRevision != m_report->revision() || !m_errorText.isEmpty()
        || !m_shown) {
        stopPaginating();
        m_stopAsked = true;
        m_view->setDocument(nullptr, 0);
        m_shown = nullptr;
        m_held.reset();
        try {
            // A copy of its own, which shares the pages: the report may change meanwhile.
            m_held = m_report->document();
            // The first pages at once (a short report whole), the first one laid out so what it
            // cannot show is told now.
            m_held->paginate(firstStepMs);
            m_held->provisionalPage(0);
            m_shown = &*m_held;
        } catch (const Error &error) {
            m_held.reset();
            showError(error.description());
            return false;
        } catch (const std::exception &error) {
            m_held.reset();
            showError(QString::fromLocal8Bit(error.what()));
            return false;
        }
        m_view->setDocument(m_shown, m_shown->knownPageCount());
        m_shownReport = m_report.get();
        m_shownRevision = m_report->revision();
        m_errorText.clear();
        m_stack->setCurrentWidget(m_view);
        if (!m_shown->isComplete()) {
            m_paginating = true;
            m_stopAsked = false;
            showProgress(m_shown->progress());
            m_paginateTimer->start();
        }
    }
    goToPage(0);
    updateState();
    return true;
}

void ReportViewer::paginateSome()
{
    if (!m_shown || !m_paginating) {
        stopPaginating();
        return;
    }
    bool done = false;
    try {
        done = m_shown->paginate(stepMs);
    } catch (const Error &error) {
        stopPaginating();
        showError(error.description());
        return;
    } catch (const std::exception &error) {
        stopPaginating();
        showError(QString::fromLocal8Bit(error.what()));
        return;
    }
    m_view->setPageCount(m_shown->knownPageCount());
    if (done) {
        stopPaginating();
    } else {
        showProgress(m_shown->progress());
    }
    updateState();
}

void ReportViewer::stopPaginating()
{
    m_paginateTimer->stop();
    m_paginating = false;
    if (!m_busy) {
        m_progressAction->setVisible(false);
        m_stop->setVisible(false);
    }
    updateState();
}

void ReportViewer::stop()
{
    m_stopAsked = true;
    stopPaginating();
}

void ReportViewer::showProgress(double fraction)
{
    m_progress->setValue(qRound(fraction * 1000));
    m_progressAction->setVisible(true);
    m_stop->setVisible(true);
}

bool ReportViewer::keepGoing(const std::function<bool()> &step)
{
    const QPointer<ReportViewer> self(this);
    const ReportPtr keep = m_report; // the report stays while the window is in use
    m_busy = true;
    m_stopAsked = false;
    updateState();
    bool done = false;
    while (!done) {
        done = step();
        if (done) {
            break;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!self || m_stopAsked) {
            break;
        }
    }
    if (self) {
        m_busy = false;
        m_progressAction->setVisible(m_paginating);
        m_stop->setVisible(m_paginating);
        updateState();
    }
    return done && self;
}

bool ReportViewer::finishPages()
{
    if (!m_shown) {
        return false;
    }
    if (m_shown->isComplete()) {
        return true;
    }
    m_paginateTimer->stop();
    m_paginating = false;
    const ReportDocument *document = m_shown;
    bool failed = false;
    const bool done = keepGoing([&] {
        try {
            const bool complete = document->paginate(stepMs);
            showProgress(document->progress());
            return complete;
        } catch (const Error &error) {
            failed = true;
            showError(error.description());
        } catch (const std::exception &error) {
            failed = true;
            showError(QString::fromLocal8Bit(error.what()));
        }
        return true;
    });
    if (done && !failed) {
        m_view->setPageCount(document->knownPageCount());
        updateState();
    }
    return done && !failed;
}

bool ReportViewer::settleReport()
{
    const int before = m_report->revision();
    bool failed = false;
    const auto settled = [&](int waitMs) {
        try {
            return m_report->settle(waitMs);
        } catch (const Error &error) {
            failed = true;
            showError(error.description());
        }
        return true;
    };
    // Most reports have nothing to wait for: the window is not held up for them.
    if ((!settled(0) && !keepGoing([&] { return settled(stepMs); })) || failed) {
        return false;
    }
    if (m_report->revision() != before) {
        const int page = currentPage();
        if (!viewReport()) {
            return false;
        }
        goToPage(page);
    }
    return true;
}

void ReportViewer::showError(const QString &text)
{
    m_paginateTimer->stop();
    m_paginating = false;
    m_view->setDocument(nullptr, 0);
    m_shown = nullptr;
    m_held.reset();
    m_shownReport = nullptr;
    m_errorText = text;
    m_message->setText(VnText::toScreen(textCannotShow) + QStringLiteral("\n\n") + text);
    m_stack->setCurrentWidget(m_message);
    if (!m_busy) {
        m_progressAction->setVisible(false);
        m_stop->setVisible(false);
    }
    updateState();
}

void ReportViewer::setZoom(int percent)
{
    percent = std::clamp(percent, zoomSteps.first(), zoomSteps.last());
    m_view->setZoomMode(ReportPageView::ZoomMode::Custom);
    m_view->setZoomFactor(percent / 100.0);
    const int item = m_zoomBox->findData(percent);
    if (item >= 0) {
        m_zoomBox->setCurrentIndex(item);
    } else {
        m_zoomBox->setEditText(QStringLiteral("%1%").arg(percent));
    }
}

int ReportViewer::zoom() const
{
    return qRound(m_view->zoomFactor() * 100);
}

int ReportViewer::pageCount() const
{
    return m_shown ? m_view->pageCount() : 0;
}

int ReportViewer::currentPage() const
{
    return m_view->currentPage();
}

void ReportViewer::goToPage(int page)
{
    if (pageCount() == 0) {
        return;
    }
    m_view->jump(std::clamp(page, 0, pageCount() - 1));
    updateState();
}

void ReportViewer::updateState()
{
    const int pages = pageCount();
    const int page = pages > 0 ? currentPage() : -1;
    QString label;
    if (pages > 0) {
        label = VnText::toScreen(textPageOf.arg(page + 1).arg(pages));
        if (m_shown && !m_shown->isComplete()) {
            label += QStringLiteral("...");
        }
    }
    m_pageLabel->setText(label);
    m_print->setEnabled(pages > 0 && !m_busy);
    m_save->setEnabled(pages > 0 && !m_busy);
    m_first->setEnabled(page > 0);
    m_previous->setEnabled(page > 0);
    m_next->setEnabled(pages > 0 && page < pages - 1);
    m_last->setEnabled(pages > 0 && page < pages - 1);
}

// What a page written out of `total` does: the progress shown, the window kept in use every
// step, and false once the clerk stops or the viewer is gone.
std::function<bool(int)> ReportViewer::pageStep(int total)
{
    const QPointer<ReportViewer> self(this);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [this, self, clock, total](int page) {
        if (!self) {
            return false;
        }
        showProgress(double(page) / total);
        if (clock->elapsed() >= stepMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            clock->restart();
            if (!self) {
                return false;
            }
        }
        return !m_stopAsked;
    };
}

bool ReportViewer::printReport()
{
    if (!m_report || pageCount() == 0 || m_busy) {
        return false;
    }
    // The print dialog offers every page: they are all found first, in the layout they end with.
    if (!settleReport() || !finishPages()) {
        return false;
    }
    const ReportDocument *rendered = m_shown;
    QPrinter printer(QPrinter::HighResolution);
    const QSizeF size = rendered->pageSize;
    const bool landscape = size.width() > size.height();
    printer.setPageLayout(QPageLayout(QPageSize(landscape ? size.transposed() : size, QPageSize::Millimeter),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
    printer.setDocName(m_report->title().isEmpty() ? m_report->name() : m_report->title());
    printer.setFromTo(1, rendered->pageCount());
    printer.setPrintRange(QPrinter::AllPages);
    if (!Dialogs::choosePrinter(&printer)) {
        return false;
    }
    const QPointer<ReportViewer> self(this);
    bool printed = false;
    QString failure;
    const int total = rendered->pageCount();
    keepGoing([&] {
        try {
            // Page by page, the window kept in use between them.
            printed = rendered->print(&printer, pageStep(total));
        } catch (const Error &error) {
            failure = error.description();
        }
        return true;
    });
    if (!self) {
        return false;
    }
    if (!printed && !m_stopAsked) {
        Dialogs::messageBox(failure.isEmpty() ? textCannotPrint
                                              : textCannotPrint + QLatin1Char('\n') + failure,
                            MsgStyle::Critical, textNotice);
    }
    return printed;
}

bool ReportViewer::saveReportAs()
{
    if (!m_report || pageCount() == 0 || m_busy) {
        return false;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(folder).filePath(m_report->name() + QStringLiteral(".pdf"));
    QString path = Dialogs::saveFileName(textSaveTitle, suggested, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) {
        return false;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".pdf");
    }
    if (!settleReport() || !finishPages()) {
        return false;
    }
    const ReportDocument *rendered = m_shown;
    const QPointer<ReportViewer> self(this);
    QSaveFile file(path);
    bool written = false;
    bool stopped = false;
    if (file.open(QIODevice::WriteOnly)) {
        const int total = rendered->pageCount();
        keepGoing([&] {
            try {
                written = rendered->writePdf(file, pageStep(total));
            } catch (const Error &) {
                written = false;
            }
            return true;
        });
        if (!self) {
            file.cancelWriting();
            return false;
        }
        stopped = !written && m_stopAsked;
    }
    if (!written) {
        file.cancelWriting();
        if (stopped) {
            return false;
        }
    }
    if (!written || !file.commit()) {
        Dialogs::messageBox(textCannotWrite.arg(Tcvn3::fromUnicode(QDir::toNativeSeparators(path))),
                            MsgStyle::Critical, textNotice);
        return false;
    }
    return true;
}
