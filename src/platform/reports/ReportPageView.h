#pragma once

#include <QAbstractScrollArea>
#include <functional>

class ReportDocument;

/// The pages of a report document one under another in a scrolling view, each drawn from its
/// drawings as it comes into sight (the document lays it out then), so a document of any length
/// shows at once. Pages are known as the document's pagination finds them.
class ReportPageView : public QAbstractScrollArea
{
public:
    enum class ZoomMode { Custom, FitToWidth, FitInView };

    explicit ReportPageView(QWidget *parent = nullptr);

    /// The document shown (the caller's, which must outlive the view) and its pages known so far.
    void setDocument(const ReportDocument *document, int pages);
    /// More pages became known, or the page count did.
    void setPageCount(int pages);
    int pageCount() const { return m_pages; }

    void setZoomFactor(double factor);
    double zoomFactor() const { return m_zoom; }
    void setZoomMode(ZoomMode mode);
    ZoomMode zoomMode() const { return m_mode; }

    /// The page (0-based) at the top of the view.
    int currentPage() const;
    void jump(int page);

    /// Told when the page at the top of the view changes.
    void onCurrentPageChanged(std::function<void(int)> f) { m_currentChanged = std::move(f); }
    /// Told when a page cannot be laid out, with the reason.
    void onFailure(std::function<void(const QString &)> f) { m_failed = std::move(f); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double pixelsPerMm() const;
    QSize pageSize() const;
    int pageStride() const;
    void layOutPages();
    void fitZoom();

    const ReportDocument *m_document = nullptr;
    int m_pages = 0;
    double m_zoom = 1.0;
    ZoomMode m_mode = ZoomMode::Custom;
    int m_lastCurrent = -1;
    std::function<void(int)> m_currentChanged;
    std::function<void(const QString &)> m_failed;
};
