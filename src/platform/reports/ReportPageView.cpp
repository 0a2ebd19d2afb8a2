#include "ReportPageView.h"

#include "ReportDocument.h"
#include "platform/core/Error.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <exception>

namespace {

// Pixels between the pages and around them.
constexpr int kGap = 10;

} // namespace

ReportPageView::ReportPageView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void ReportPageView::setDocument(const ReportDocument *document, int pages)
{
    m_document = document;
    m_pages = document ? pages : 0;
    m_lastCurrent = -1;
    fitZoom();
    layOutPages();
    viewport()->update();
}

void ReportPageView::setPageCount(int pages)
{
    m_pages = m_document ? pages : 0;
    layOutPages();
    viewport()->update();
}

void ReportPageView::setZoomFactor(double factor)
{
    const int page = currentPage();
    m_zoom = std::max(factor, 0.05);
    layOutPages();
    jump(page);
    viewport()->update();
}

void ReportPageView::setZoomMode(ZoomMode mode)
{
    m_mode = mode;
    if (mode != ZoomMode::Custom) {
        const int page = currentPage();
        fitZoom();
        layOutPages();
        jump(page);
        viewport()->update();
    }
}

double ReportPageView::pixelsPerMm() const
{
    return m_zoom * logicalDpiX() / 25.4;
}

QSize ReportPageView::pageSize() const
{
    const QSizeF mm = m_document ? m_document->pageSize : QSizeF(210, 297);
    return QSize(qRound(mm.width() * pixelsPerMm()), qRound(mm.height() * pixelsPerMm()));
}

int ReportPageView::pageStride() const
{
    return pageSize().height() + kGap;
}

void ReportPageView::fitZoom()
{
    if (m_mode == ZoomMode::Custom || !m_document) {
        return;
    }
    const QSizeF mm = m_document->pageSize;
    const double dotsPerMm = logicalDpiX() / 25.4;
    const double width = std::max(1, viewport()->width() - 2 * kGap) / (mm.width() * dotsPerMm);
    const double height = std::max(1, viewport()->height() - 2 * kGap) / (mm.height() * dotsPerMm);
    m_zoom = m_mode == ZoomMode::FitToWidth ? width : std::min(width, height);
}

void ReportPageView::layOutPages()
{
    const QSize page = pageSize();
    const qint64 height = m_pages > 0 ? qint64(m_pages) * pageStride() + kGap : 0;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, int(std::clamp<qint64>(height - viewport()->height(), 0, INT_MAX)));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, page.width() + 2 * kGap - viewport()->width()));
}

int ReportPageView::currentPage() const
{
    if (m_pages == 0) {
        return 0;
    }
    // The page that holds the middle of the top of the view, as a reader would say.
    const int y = verticalScrollBar()->value() + kGap / 2;
    return std::clamp(y / pageStride(), 0, m_pages - 1);
}

void ReportPageView::jump(int page)
{
    if (m_pages == 0) {
        return;
    }
    page = std::clamp(page, 0, m_pages - 1);
    verticalScrollBar()->setValue(page * pageStride());
    scrollContentsBy(0, 0);
}

void ReportPageView::scrollContentsBy(int, int)
{
    viewport()->update();
    const int now = currentPage();
    if (now != m_lastCurrent) {
        m_lastCurrent = now;
        if (m_currentChanged) {
            m_currentChanged(now);
        }
    }
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_mode != ZoomMode::Custom) {
        const int page = currentPage();
        fitZoom();
        layOutPages();
        jump(page);
    } else {
        layOutPages();
    }
}

void ReportPageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (!m_document || m_pages == 0) {
        return;
    }
    const QSize size = pageSize();
    const int stride = pageStride();
    const int top = verticalScrollBar()->value();
    const int x = std::max(kGap, (viewport()->width() - size.width()) / 2) - horizontalScrollBar()->value();
    const int first = std::max(0, (top - kGap) / stride);
    const int last = std::min(m_pages - 1, (top + viewport()->height()) / stride);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int page = first; page <= last; ++page) {
        const QRect area(x, kGap + page * stride - top, size.width(), size.height());
        painter.fillRect(area, Qt::white);
        try {
            const ReportPage laidOut = m_document->provisionalPage(page);
            painter.save();
            painter.translate(area.topLeft());
            painter.setClipRect(QRect(QPoint(0, 0), size));
            ReportDocument::paint(painter, laidOut, pixelsPerMm());
            painter.restore();
        } catch (const Error &error) {
            // Told after the painting: the viewer puts the reason in place of the pages.
            if (m_failed) {
                QTimer::singleShot(0, this, [this, text = error.description()] { m_failed(text); });
            }
            return;
        } catch (const std::exception &error) {
            if (m_failed) {
                QTimer::singleShot(0, this,
                                   [this, text = QString::fromLocal8Bit(error.what())] { m_failed(text); });
            }
            return;
        }
    }
}
