#include "ReportViewer.h"

#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/text/Tcvn3.h"
#include "platform/widgets/VnText.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrinter>
#include <QSaveFile>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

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
    , m_toolBar(new QToolBar(this))
    , m_stack(new QStackedWidget(this))
    , m_view(new QPdfView(m_stack))
    , m_document(new QPdfDocument(this))
    , m_message(new QLabel(m_stack))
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

    m_view->setObjectName(QStringLiteral("pdfView"));
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setDocument(m_document);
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

    connect(m_print, &QAction::triggered, this, &ReportViewer::printReport);
    connect(m_save, &QAction::triggered, this, &ReportViewer::saveReportAs);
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
            m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        } else if (choice == fitPageItem) {
            m_view->setZoomMode(QPdfView::ZoomMode::FitInView);
        } else {
            setZoom(choice);
        }
    });
    connect(m_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            &ReportViewer::updateState);
    setZoom(100);
    updateState();
}

ReportViewer::~ReportViewer()
{
    // The document reads from the buffer until it is closed.
    m_view->setDocument(nullptr);
    m_document->close();
}

void ReportViewer::setReportSource(ReportPtr report)
{
    m_report = std::move(report);
    emit reportSourceChanged();
}

bool ReportViewer::viewReport()
{
    if (!m_report) {
        m_document->close();
        m_pdfBytes.clear();
        m_shownReport = nullptr;
        m_errorText.clear();
        m_stack->setCurrentWidget(m_view);
        updateState();
        return false;
    }
    if (m_shownReport != m_report.get() || m_shownRevision != m_report->revision()
        || !m_errorText.isEmpty()) {
        QByteArray bytes;
        try {
            bytes = m_report->toPdf();
        } catch (const Error &error) {
            showError(error.description());
            return false;
        } catch (const std::exception &error) {
            showError(QString::fromLocal8Bit(error.what()));
            return false;
        }
        m_document->close();
        m_buffer.close();
        m_pdfBytes = bytes;
        m_buffer.setData(m_pdfBytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_document->load(&m_buffer);
        if (m_document->status() == QPdfDocument::Status::Error) {
            showError(QStringLiteral("The rendered report cannot be read back."));
            return false;
        }
        m_shownReport = m_report.get();
        m_shownRevision = m_report->revision();
        m_errorText.clear();
        m_stack->setCurrentWidget(m_view);
    }
    m_view->verticalScrollBar()->setValue(0);
    goToPage(0);
    updateState();
    return true;
}

void ReportViewer::showError(const QString &text)
{
    m_document->close();
    m_pdfBytes.clear();
    m_shownReport = nullptr;
    m_errorText = text;
    m_message->setText(VnText::toScreen(textCannotShow) + QStringLiteral("\n\n") + text);
    m_stack->setCurrentWidget(m_message);
    updateState();
}

void ReportViewer::setZoom(int percent)
{
    percent = std::clamp(percent, zoomSteps.first(), zoomSteps.last());
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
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
    return m_document->status() == QPdfDocument::Status::Ready ? m_document->pageCount() : 0;
}

int ReportViewer::currentPage() const
{
    return m_view->pageNavigator()->currentPage();
}

void ReportViewer::goToPage(int page)
{
    if (pageCount() == 0) {
        return;
    }
    page = std::clamp(page, 0, pageCount() - 1);
    m_view->pageNavigator()->jump(page, QPointF(), 0);
    updateState();
}

void ReportViewer::updateState()
{
    const int pages = pageCount();
    const int page = pages > 0 ? currentPage() : -1;
    m_pageLabel->setText(pages > 0 ? VnText::toScreen(textPageOf.arg(page + 1).arg(pages)) : QString());
    m_print->setEnabled(pages > 0);
    m_save->setEnabled(pages > 0);
    m_first->setEnabled(page > 0);
    m_previous->setEnabled(page > 0);
    m_next->setEnabled(pages > 0 && page < pages - 1);
    m_last->setEnabled(pages > 0 && page < pages - 1);
}

bool ReportViewer::printReport()
{
    if (!m_report || pageCount() == 0) {
        return false;
    }
    const ReportDocument *rendered = nullptr;
    try {
        rendered = &m_report->render();
    } catch (const Error &error) {
        Dialogs::messageBox(textCannotPrint + QLatin1Char('\n') + error.description(), MsgStyle::Critical,
                            textNotice);
        return false;
    }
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
    if (!rendered->print(&printer)) {
        Dialogs::messageBox(textCannotPrint, MsgStyle::Critical, textNotice);
        return false;
    }
    return true;
}

bool ReportViewer::saveReportAs()
{
    if (!m_report || m_pdfBytes.isEmpty()) {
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_pdfBytes) != m_pdfBytes.size() || !file.commit()) {
        Dialogs::messageBox(textCannotWrite.arg(Tcvn3::fromUnicode(QDir::toNativeSeparators(path))),
                            MsgStyle::Critical, textNotice);
        return false;
    }
    return true;
}
