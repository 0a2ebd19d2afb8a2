#pragma once

#include "PrinterDevice.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QPrinter;

/// One line as the printer received it.
struct PrintedLine
{
    double x = 0;
    double y = 0;
    PrinterFont font;
    QString text;

    bool operator==(const PrintedLine &other) const = default;
};

/// A printer that keeps what it is sent, for tests: every page with its lines, the paper it
/// was printed on and how it left the printer. One printer "Recorder" is installed, A4
/// portrait. Measures are plain so tests can work them out: a line of a font is 0.4 mm a point
/// high (12 points: 4.8 mm), a character 0.2 mm a point wide.
///
///     auto recorder = RecordingPrinter::install();
///     ... print ...
///     QCOMPARE(recorder->pages().size(), 1);
class RecordingPrinter : public PrinterDevice
{
public:
    enum class End { NewPage, EndDocument, Aborted };
    struct Page
    {
        QList<PrintedLine> lines;
        int paperSize = PaperSize::A4;
        int orientation = PaperOrientation::Portrait;
        End end = End::EndDocument;
    };

    RecordingPrinter();
    ~RecordingPrinter() override;

    /// Installs a recorder as the program's printer until the handle goes, then puts the
    /// device before back.
    class [[nodiscard]] Installed
    {
    public:
        Installed();
        ~Installed();
        Installed(const Installed &) = delete;
        Installed &operator=(const Installed &) = delete;
        RecordingPrinter *operator->() const { return m_recorder; }
        RecordingPrinter &operator*() const { return *m_recorder; }

    private:
        RecordingPrinter *m_recorder;
        std::unique_ptr<PrinterDevice> m_previous;
    };
    static Installed install();

    /// Pages that left the printer or were dropped, in order.
    const QList<Page> &pages() const { return m_pages; }
    /// Pages of ended documents only (what reached the paper).
    QList<Page> printedPages() const;
    /// Lines of the page being printed, not ended yet.
    const QList<PrintedLine> &openLines() const { return m_open; }

    void setInstalledPrinters(const QStringList &printers) { m_printers = printers; }
    void refuseFont(const QString &name) { m_refused.insert(name); }
    /// What the user chooses when the settings dialog is accepted (left as they are when unset).
    void setChoice(int paperSize, int orientation);

    QStringList installedPrinters() const override { return m_printers; }
    int paperSize() const override { return m_paperSize; }
    void setPaperSize(int code) override;
    int orientation() const override { return m_orientation; }
    void setOrientation(int orientation) override;
    PrinterFont applyFont(const PrinterFont &font) override;
    double lineHeight(const PrinterFont &font) const override;
    double textWidth(const PrinterFont &font, const QString &text) const override;
    void printLine(double x, double y, const PrinterFont &font, const QString &text) override;
    void newPage() override;
    void endDocument() override;
    void abortDocument() override;
    bool chooseSettings() override;

private:
    void close(End end);

    QStringList m_printers{QStringLiteral("Recorder")};
    QSet<QString> m_refused;
    int m_paperSize = PaperSize::A4;
    int m_orientation = PaperOrientation::Portrait;
    std::optional<std::pair<int, int>> m_choice;
    std::unique_ptr<QPrinter> m_dialogPrinter;
    bool m_begun = false;
    QList<PrintedLine> m_open;
    QList<Page> m_pages;
};
