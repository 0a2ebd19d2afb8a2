#pragma once

#include "Report.h"

#include <QBuffer>
#include <QByteArray>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QPdfDocument;
class QPdfView;
class QStackedWidget;
class QToolBar;

/// The viewer of a report: its pages as PDF in a scrolling view with a toolbar to print, save as
/// PDF, move between pages and zoom. The report is the caller's; the viewer holds it as its
/// report source and lays it out when asked to view it. A report that cannot be laid out shows
/// why in place of the pages.
class ReportViewer : public QWidget
{
    Q_OBJECT

public:
    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    void setReportSource(ReportPtr report);
    ReportPtr reportSource() const { return m_report; }

    /// Shows the report source, laying it out again only when it changed since it was last shown;
    /// goes to the first page. False (and the reason in place of the pages) when it cannot.
    bool viewReport();
    /// The reason the report could not be shown, empty when it is shown.
    QString errorText() const { return m_errorText; }

    /// Zoom in per cent.
    void setZoom(int percent);
    int zoom() const;

    int pageCount() const;
    /// 0-based.
    int currentPage() const;
    void goToPage(int page);

    /// The PDF shown (empty before a report is shown).
    QByteArray pdf() const { return m_pdfBytes; }
    QPdfView *view() const { return m_view; }
    QPdfDocument *document() const { return m_document; }
    QToolBar *toolBar() const { return m_toolBar; }

signals:
    /// A report (or none) was set as the report source.
    void reportSourceChanged();

public slots:
    /// Asks for a printer (dialog seam) and prints the report there; nothing when cancelled.
    bool printReport();
    /// Asks for a file name (dialog seam) and writes the PDF there; nothing when cancelled.
    bool saveReportAs();

private:
    void updateState();
    void showError(const QString &text);

    ReportPtr m_report;
    int m_shownRevision = -1;
    const Report *m_shownReport = nullptr;
    QString m_errorText;
    QByteArray m_pdfBytes;
    QBuffer m_buffer;
    QToolBar *m_toolBar;
    QStackedWidget *m_stack;
    QPdfView *m_view;
    QPdfDocument *m_document;
    QLabel *m_message;
    QLabel *m_pageLabel;
    QComboBox *m_zoomBox;
    QAction *m_print;
    QAction *m_save;
    QAction *m_first;
    QAction *m_previous;
    QAction *m_next;
    QAction *m_last;
    QAction *m_zoomIn;
    QAction *m_zoomOut;
};
