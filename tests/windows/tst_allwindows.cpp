#include "TestRegistry.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/widgets/VnText.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// Windows may ask things while they load; the sweep answers as a user who cancels, and lists
// what was asked so the log shows it.
class CancellingDialogs : public DialogService
{
public:
    int messageBox(const QString &text, int style, const QString &title) override
    {
        note(QStringLiteral("message box"), title + QStringLiteral(": ") + text);
        switch (style & 0x0F) {
        case MsgStyle::YesNo:
            return MsgResult::No;
        case MsgStyle::OkOnly:
            return MsgResult::Ok;
        case MsgStyle::AbortRetryIgnore:
            return MsgResult::Abort;
        default:
            return MsgResult::Cancel;
        }
    }
    QString inputBox(const QString &prompt, const QString &, const QString &) override
    {
        note(QStringLiteral("input box"), prompt);
        return {};
    }
    bool openDocument(const QString &pathOrUrl) override
    {
        note(QStringLiteral("open document"), pathOrUrl);
        return false;
    }
    bool choosePrinter(QPrinter *) override
    {
        note(QStringLiteral("printer chooser"), QString());
        return false;
    }
    QString openFileName(const QString &title, const QString &, const QString &) override
    {
        note(QStringLiteral("file chooser"), title);
        return {};
    }
    QString saveFileName(const QString &title, const QString &, const QString &) override
    {
        note(QStringLiteral("file chooser"), title);
        return {};
    }
    QString folderName(const QString &title, const QString &) override
    {
        note(QStringLiteral("folder chooser"), title);
        return {};
    }
    int showModal(QWidget *window) override
    {
        // Every window is swept on its own; one opened by another's load is not shown here.
        note(QStringLiteral("modal window"), window ? window->objectName() : QString());
        return 0;
    }

private:
    static void note(const QString &kind, const QString &text)
    {
        qInfo("%s asked: %s", qPrintable(kind), qPrintable(VnText::toScreen(text)));
    }
};

// Installs the cancelling dialogs for a scope.
class DialogsAnswered
{
public:
    DialogsAnswered()
        : m_previous(Dialogs::install(std::make_unique<CancellingDialogs>()))
    {}
    ~DialogsAnswered() { Dialogs::install(std::move(m_previous)); }

private:
    std::unique_ptr<DialogService> m_previous;
};

// Opens the window of that name as the user would see it (a modal window modeless) and gives
// every visible text that still holds TCVN3.
QStringList leftoversOf(const QString &name)
{
    const DialogsAnswered answered;
    QWidget *window = WindowCatalog::create(name);
    if (!window) {
        return {QStringLiteral("(no window registered as %1)").arg(name)};
    }
    if (auto *form = qobject_cast<FormBase *>(window)) {
        form->showForm();
    } else {
        window->show();
    }
    QCoreApplication::processEvents();
    return VnText::tcvn3Leftovers(window);
}

// Windows that prove the sweep: the same caption once left in TCVN3, once shown properly.
class RawCaptionProbe : public FormBase
{
public:
    RawCaptionProbe()
    {
        auto *layout = new QVBoxLayout(this);
        auto *label = new QLabel(this);
        label->setText(QStringLiteral("Th«ng b¸o"));
        layout->addWidget(label);
    }
};

class ShownCaptionProbe : public FormBase
{
public:
    ShownCaptionProbe()
    {
        auto *layout = new QVBoxLayout(this);
        auto *label = new QLabel(this);
        VnText::setText(label, QStringLiteral("Th«ng b¸o"));
        layout->addWidget(label);
    }
};

} // namespace

class AllWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        WindowCatalog::remove(QStringLiteral("RawCaptionProbe"));
        WindowCatalog::remove(QStringLiteral("ShownCaptionProbe"));
        Forms::reset();
    }

    // Windows register themselves from their own sources; the main window proves the whole
    // libraries are linked so that none is lost.
    void catalogHoldsTheLinkedWindows()
    {
        QVERIFY2(WindowCatalog::contains(QStringLiteral("MDIFrmPLOV")),
                 qPrintable(WindowCatalog::names().join(QStringLiteral(", "))));
    }

    void noWindowShowsTcvn3_data()
    {
        QTest::addColumn<QString>("name");
        if (WindowCatalog::names().isEmpty()) {
            QSKIP("no window is registered");
        }
        for (const QString &name : WindowCatalog::names()) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }
    void noWindowShowsTcvn3()
    {
        QFETCH(QString, name);
        const QStringList left = leftoversOf(name);
        QVERIFY2(left.isEmpty(),
                 qPrintable(name + QStringLiteral(" shows TCVN3: ") + left.join(QStringLiteral(" | "))));
    }

    void sweepCatchesTcvn3Text_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("caught");
        QTest::newRow("text left in TCVN3")
            << QStringLiteral("RawCaptionProbe") << QStringList{QStringLiteral("Th«ng b¸o")};
        QTest::newRow("text shown through the helpers")
            << QStringLiteral("ShownCaptionProbe") << QStringList{};
    }
    void sweepCatchesTcvn3Text()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, caught);
        WindowCatalog::add(QStringLiteral("RawCaptionProbe"),
                           [] { return Forms::instance<RawCaptionProbe>(); });
        WindowCatalog::add(QStringLiteral("ShownCaptionProbe"),
                           [] { return Forms::instance<ShownCaptionProbe>(); });
        QCOMPARE(leftoversOf(name), caught);
    }
};

PARV_TEST(AllWindowsTest)

#include "tst_allwindows.moc"
