#pragma once

#include "Report.h"

#include <QWidget>
#include <functional>
#include <optional>

class QAbstractScrollArea;
class QAction;
class QComboBox;
class QLabel;
class QProgressBar;
class QStackedWidget;
class QTimer;
class QToolBar;
class ReportPageView;

/// The viewer of a report: its pages in a scrolling view with a toolbar to print, save as PDF,
/// move between pages and zoom. The report is the caller's; the viewer holds it as its report
/// source and lays it out when asked to view it: the first page shows at once and the others
/// are found while the window stays in use, with their progress and a button to stop; pages are
/// drawn as they come into sight. Printing and saving go page by page the same way. A report
/// that cannot be laid out shows why in place of the pages.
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

    /// Pages known so far (all once the report is laid out to its end).
    int pageCount() const;
    /// True while the pages are still being found (or printed, or saved).
    bool isBusy() const { return m_busy || m_paginating; }
    /// 0-based.
    int currentPage() const;
    void goToPage(int page);

    QAbstractScrollArea *view() const;
    QToolBar *toolBar() const { return m_toolBar; }

signals:
    /// A report (or none) was set as the report source.
    void reportSourceChanged();

public slots:
    /// Asks for a printer (dialog seam) and prints the report there; nothing when cancelled.
    bool printReport();
    /// Asks for a file name (dialog seam) and writes the PDF there; nothing when cancelled.
    bool saveReportAs();
    /// Stops finding the pages (the pages found stay shown), or stops a print or a save.
    void stop();

private:
    void updateState();
    void showError(const QString &text);
    void paginateSome();
    void stopPaginating();
    /// Runs `step` (true when done) again and again, the window kept in use, until it is done
    /// (true) or stopped or the viewer goes (false).
    bool keepGoing(const std::function<bool()> &step);
    std::function<bool(int)> pageStep(int total);
    /// Finds the rest of the pages, with the window in use; false when stopped or failed.
    bool finishPages();
    /// Waits for the report's later layout, with the window in use, and shows it where it
    /// changed the pages; false when stopped or failed.
    bool settleReport();
    void showProgress(double fraction);

    ReportPtr m_report;
    int m_shownRevision = -1;
    const Report *m_shownReport = nullptr;
    std::optional<ReportDocument> m_held;
    const ReportDocument *m_shown = nullptr; // the one held, while it is shown
    QString m_errorText;
    bool m_paginating = false;
    bool m_busy = false;
    bool m_stopAsked = false;
    QTimer *m_paginateTimer;
    QToolBar *m_toolBar;
    QStackedWidget *m_stack;
    ReportPageView *m_view;
    QLabel *m_message;
    QProgressBar *m_progress;
    QAction *m_progressAction;
    QAction *m_stop;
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
