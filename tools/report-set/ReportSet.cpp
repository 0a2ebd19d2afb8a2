#include "ReportSet.h"

#include "ClerkDialogs.h"
#include "common/core/ErrorText.h"
#include "platform/core/Error.h"
#include "platform/forms/Forms.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/frmViewReport.h"
#include "platform/text/Tcvn3.h"
#include "reports/extended/frmBaoCaoTLMR.h"
#include "reports/extended/frmThanhLyBCMoRong.h"
#include "reports/windows/frmEInBC_TL_NPL.h"
#include "reports/windows/frmInBCTKPgToPg.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/dossier/frmThanhly.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace ReportSet {

namespace {

// A dossier report written once more with the box beside it ticked, where the box chooses
// another layout or other figures.
struct Ticked
{
    const char *control;
    const char *box;
};
constexpr Ticked kTicked[] = {
    {"cmdBC92903B", "chkSLSPX"},
    {"cmdBC92905B", "chkBC92905TheoMauDN"},
    {"cmdBCTT79_18_v2_2", "chkMerge1819"},
};

qint64 fileSize(const QString &path)
{
    return QFileInfo(path).size();
}

} // namespace

void answerWhole(ClerkDialogs &dialogs);

namespace {

class Writer
{
public:
    Writer(const QString &folder, ClerkDialogs &dialogs, const Progress &progress, bool keepPrints)
        : m_folder(folder)
        , m_dialogs(dialogs)
        , m_progress(progress)
        , m_keepPrints(keepPrints)
        , m_logSize(fileSize(ErrorLogFilePath()))
    {
        answerWhole(m_dialogs);
        // The extended windows: each of their reports in turn.
        m_dialogs.setModalHandler(QStringLiteral("frmThanhLyBCMoRong"), [this](QWidget *window) {
            auto *w = qobject_cast<frmThanhLyBCMoRong *>(window);
            opened(window);
            for (const MoRongButton &b : frmThanhLyBCMoRong::buttons()) {
                press(w ? w->button(b.control) : nullptr, m_opener + QLatin1Char('.') + b.control);
            }
            return 0;
        });
        m_dialogs.setModalHandler(QStringLiteral("frmBaoCaoTLMR"), [this](QWidget *window) {
            auto *w = qobject_cast<frmBaoCaoTLMR *>(window);
            opened(window);
            for (const TlmrButton &b : frmBaoCaoTLMR::buttons()) {
                press(w ? w->button(b.control) : nullptr, m_opener + QLatin1Char('.') + b.control);
            }
            return 0;
        });
    }

    ~Writer()
    {
        for (const char *name :
             {"frmEInBC_TL_NPL", "frmInBCTKPgToPg", "frmThanhLyBCMoRong", "frmBaoCaoTLMR"}) {
            m_dialogs.setModalHandler(QLatin1String(name), {});
        }
    }

    void dossierButton(frmThanhly *dossier, const QString &control, const QString &box = {})
    {
        QCheckBox *tick = box.isEmpty() ? nullptr : dossier->findChild<QCheckBox *>(box);
        if (!box.isEmpty() && !tick) {
            Written w;
            w.control = control + QLatin1Char('+') + box;
            w.failure = QStringLiteral("The dossier window has no box ") + box + QLatin1Char('.');
            done(m_written.size(), std::move(w));
            return;
        }
        if (tick) {
            tick->setChecked(true);
        }
        m_opener = control;
        press(dossier->button(control), box.isEmpty() ? control : control + QLatin1Char('+') + box);
        if (tick) {
            tick->setChecked(false);
        }
    }

    QList<Written> results() const { return m_written; }

private:
    void press(QPushButton *button, const QString &name)
    {
        const qsizetype at = m_written.size();
        Written w;
        w.control = name;
        m_written.append(w);
        if (!button) {
            w.failure = QStringLiteral("There is no button ") + name + QLatin1Char('.');
            done(at, std::move(w));
            return;
        }
        if (!button->isEnabled()) {
            w.failure = QStringLiteral("The button is disabled.");
            done(at, std::move(w));
            return;
        }
        frmViewReport *viewer = Forms::instance<frmViewReport>();
        viewer->crViewer->setReportSource(nullptr);
        const qsizetype modals = m_dialogs.modalWindows().size();
        const QList<QWidget *> before = shownWindows();
        QElapsedTimer timer;
        timer.start();
        const qsizetype outer = m_pressing;
        m_pressing = at;
        button->click();
        m_pressing = outer;
        w.seconds = timer.nsecsElapsed() / 1e9;
        // A window's own reports took their files and messages as they were written.
        w.window = m_written.at(at).window;
        takeFiles(&w);
        if (const ReportPtr report = viewer->crViewer->reportSource()) {
            const QString path = fileFor(name, QStringLiteral("pdf"), w.files.size());
            try {
                report->exportPdf(path);
                w.files.append(path);
                if (m_keepPrints) {
                    w.print = report;
                }
            } catch (const Error &e) {
                w.failure = QStringLiteral("The print could not be written: ") + e.description();
            }
            viewer->crViewer->setReportSource(nullptr);
        }
        // What the report left open (the report window, a window of its own) goes again.
        for (QWidget *window : shownWindows()) {
            if (!before.contains(window)) {
                window->close();
            }
        }
        for (qsizetype m = m_nextMessage; m < m_dialogs.messages().size(); ++m) {
            w.messages.append(m_dialogs.messages().at(m).text);
        }
        m_nextMessage = m_dialogs.messages().size();
        const QString logged = newLogText();
        if (w.files.isEmpty() && w.window.isEmpty() && w.failure.isEmpty()) {
            w.failure = !logged.isEmpty()       ? logged
                        : !w.messages.isEmpty() ? w.messages.join(QLatin1Char('\n'))
                        : m_dialogs.modalWindows().size() > modals
                            ? QStringLiteral("It opened the window %1 and wrote nothing.")
                                  .arg(m_dialogs.modalWindows().at(modals))
                            : QStringLiteral("It wrote nothing.");
        } else if (!logged.isEmpty() && w.failure.isEmpty()) {
            w.failure = logged;
        }
        done(at, std::move(w));
    }

    static QList<QWidget *> shownWindows()
    {
        QList<QWidget *> shown;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible()) {
                shown.append(widget);
            }
        }
        return shown;
    }

    // The documents the program handed over since the last report, copied into the folder.
    void takeFiles(Written *w)
    {
        const QStringList &documents = m_dialogs.documents();
        for (; m_nextDocument < documents.size(); ++m_nextDocument) {
            const QString shown = documents.at(m_nextDocument);
            const QString suffix = QFileInfo(shown).suffix().toLower();
            const QString path
                = fileFor(w->control, suffix.isEmpty() ? QStringLiteral("bin") : suffix, w->files.size());
            QFile::remove(path);
            if (QFile::copy(shown, path)) {
                w->files.append(path);
            } else {
                w->failure = QStringLiteral("%1 could not be copied to %2.").arg(shown, path);
            }
        }
    }

    QString fileFor(const QString &control, const QString &suffix, qsizetype index) const
    {
        const QString base = index == 0 ? control : QStringLiteral("%1-%2").arg(control).arg(index + 1);
        return QDir(m_folder).filePath(base + QLatin1Char('.') + suffix);
    }

    // What the error log gained since the last report.
    QString newLogText()
    {
        QFile log(ErrorLogFilePath());
        if (!log.open(QIODevice::ReadOnly) || log.size() <= m_logSize) {
            return {};
        }
        log.seek(m_logSize);
        const QString text = QString::fromLatin1(log.readAll()).trimmed();
        m_logSize = log.size();
        return text;
    }

    // The extended window the opener's button showed: its line comes before those of its reports.
    void opened(QWidget *window)
    {
        if (m_pressing < 0) {
            return;
        }
        Written &opener = m_written[m_pressing];
        opener.window = window->objectName();
        if (m_progress) {
            m_progress(opener);
        }
    }

    void done(qsizetype at, Written w)
    {
        const bool told = !m_written.at(at).window.isEmpty();
        m_written[at] = std::move(w);
        if (m_progress && (!told || !m_written.at(at).failure.isEmpty())) {
            m_progress(m_written.at(at));
        }
    }

    QString m_folder;
    ClerkDialogs &m_dialogs;
    Progress m_progress;
    bool m_keepPrints;
    QList<Written> m_written;
    QString m_opener;
    qsizetype m_nextDocument = 0;
    qsizetype m_nextMessage = 0;
    qint64 m_logSize = 0;
    qsizetype m_pressing = -1; // the row of the button being pressed
};

} // namespace

void answerWhole(ClerkDialogs &dialogs)
{
    dialogs.setModalHandler(QStringLiteral("frmEInBC_TL_NPL"), [](QWidget *window) {
        if (auto *w = qobject_cast<frmEInBC_TL_NPL *>(window)) {
            w->cmdINALL()->click();
            w->cmDDong()->click();
        }
        return 0;
    });
    dialogs.setModalHandler(QStringLiteral("frmInBCTKPgToPg"), [](QWidget *window) {
        if (auto *w = qobject_cast<frmInBCTKPgToPg *>(window)) {
            w->txtFromPage()->setText(QStringLiteral("1"));
            w->txtToPage()->setText(w->txtTongSoTo()->text());
            w->cmdIn()->click();
        }
        return 0;
    });
}

QList<Written> writeAll(int engine, qint32 dossierKey, const QString &folder, ClerkDialogs &dialogs,
                        const Progress &progress, bool keepPrints)
{
    Writer writer(folder, dialogs, progress, keepPrints);
    OpenThanhLyDossier(dossierKey);
    frmThanhly *dossier = Forms::instance<frmThanhly>();
    for (const DossierReport &report : DossierCommands::reports()) {
        // The analysis of the materials used is a window to look at, no report.
        if (report.tabSet != engine || report.writer == QLatin1String("BC_PhanTich")) {
            continue;
        }
        writer.dossierButton(dossier, report.control);
        for (const Ticked &t : kTicked) {
            if (report.control == QLatin1String(t.control)) {
                writer.dossierButton(dossier, report.control, QLatin1String(t.box));
            }
        }
    }
    return writer.results();
}

const Written *find(const QList<Written> &all, const QString &control)
{
    for (const Written &w : all) {
        if (w.control == control) {
            return &w;
        }
    }
    return nullptr;
}

} // namespace ReportSet
