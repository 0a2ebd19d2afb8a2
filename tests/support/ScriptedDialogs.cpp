#include "ScriptedDialogs.h"

#include "platform/text/Tcvn3.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace {

// With PARV_KEEP_SHOWN set to a folder, every document a test shows is copied there too, for a
// look with another program after the sandbox is gone.
void keepShown(const QString &path)
{
    const QString folder = qEnvironmentVariable("PARV_KEEP_SHOWN");
    const QFileInfo shown(path);
    if (folder.isEmpty() || !shown.isFile() || !QDir().mkpath(folder)) {
        return;
    }
    const QDir keep(folder);
    QString target = keep.filePath(shown.fileName());
    for (int n = 2; QFileInfo::exists(target); ++n) {
        target = keep.filePath(
            QStringLiteral("%1-%2.%3").arg(shown.completeBaseName()).arg(n).arg(shown.suffix()));
    }
    QFile::copy(path, target);
}

QString kindName(ScriptedDialogs::Kind kind)
{
    switch (kind) {
    case ScriptedDialogs::Kind::Message:
        return QStringLiteral("message box");
    case ScriptedDialogs::Kind::Input:
        return QStringLiteral("input box");
    case ScriptedDialogs::Kind::OpenFile:
        return QStringLiteral("open-file chooser");
    case ScriptedDialogs::Kind::SaveFile:
        return QStringLiteral("save-file chooser");
    case ScriptedDialogs::Kind::Folder:
        return QStringLiteral("folder chooser");
    case ScriptedDialogs::Kind::Modal:
        return QStringLiteral("modal window");
    case ScriptedDialogs::Kind::Print:
        return QStringLiteral("printer chooser");
    }
    return {};
}

// The answers a box of this style offers, and the one a closed box gives.
QList<int> offeredAnswers(int style)
{
    switch (style & 0x0F) {
    case MsgStyle::OkCancel:
        return {MsgResult::Ok, MsgResult::Cancel};
    case MsgStyle::AbortRetryIgnore:
        return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    case MsgStyle::YesNoCancel:
        return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgStyle::YesNo:
        return {MsgResult::Yes, MsgResult::No};
    case MsgStyle::RetryCancel:
        return {MsgResult::Retry, MsgResult::Cancel};
    default:
        return {MsgResult::Ok};
    }
}

int leastAnswer(int style)
{
    const QList<int> offered = offeredAnswers(style);
    for (int answer : {MsgResult::Cancel, MsgResult::No, MsgResult::Ok, MsgResult::Abort}) {
        if (offered.contains(answer)) {
            return answer;
        }
    }
    return MsgResult::Cancel;
}

std::function<bool(const QString &)> containedIn(const QString &text)
{
    return [text](const QString &part) { return text.contains(part); };
}

QString windowNameOf(const QWidget *window)
{
    if (!window) {
        return QStringLiteral("(no window)");
    }
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

// The program's own service (Qt's dialogs), kept aside while a test program runs.
std::unique_ptr<DialogService> &programService()
{
    static std::unique_ptr<DialogService> service;
    return service;
}

// What the seam calls while no script is installed. Offscreen a real modal dialog waits for ever
// for a user who is not there: each fails the running test at once instead, naming itself, and
// answers as a closed dialog does.
class UnscriptedService : public DialogService
{
public:
    int messageBox(const QString &text, int style, const QString &title) override
    {
        unexpected(ScriptedDialogs::Kind::Message, Tcvn3::toUnicode(title), Tcvn3::toUnicode(text));
        return leastAnswer(style);
    }
    QString inputBox(const QString &prompt, const QString &title, const QString &) override
    {
        unexpected(ScriptedDialogs::Kind::Input, Tcvn3::toUnicode(title), Tcvn3::toUnicode(prompt));
        return {};
    }
    QString openFileName(const QString &title, const QString &folder, const QString &) override
    {
        unexpected(ScriptedDialogs::Kind::OpenFile, Tcvn3::toUnicode(title), folder);
        return {};
    }
    QString saveFileName(const QString &title, const QString &folder, const QString &) override
    {
        unexpected(ScriptedDialogs::Kind::SaveFile, Tcvn3::toUnicode(title), folder);
        return {};
    }
    QString folderName(const QString &title, const QString &folder) override
    {
        unexpected(ScriptedDialogs::Kind::Folder, Tcvn3::toUnicode(title), folder);
        return {};
    }
    int showModal(QWidget *window) override
    {
        unexpected(ScriptedDialogs::Kind::Modal, window ? window->windowTitle() : QString(),
                   windowNameOf(window));
        return 0;
    }
    // No dialog: handed on as the program hands it.
    bool openDocument(const QString &pathOrUrl) override
    {
        return programService() && programService()->openDocument(pathOrUrl);
    }
    bool choosePrinter(QPrinter *) override
    {
        unexpected(ScriptedDialogs::Kind::Print, {}, {});
        return false;
    }

private:
    // Title and text as the screen shows them (Unicode).
    static void unexpected(ScriptedDialogs::Kind kind, const QString &title, const QString &text)
    {
        const QByteArray message = QStringLiteral("Unexpected %1 \"%3\" titled \"%2\": no script of dialogs "
                                                  "is installed.")
                                       .arg(kindName(kind), title, text)
                                       .toUtf8();
        if (QTest::currentTestFunction()) {
            QTest::qFail(message.constData(), __FILE__, __LINE__);
        } else {
            qCritical("ScriptedDialogs: %s", message.constData());
        }
    }
};

} // namespace

void ScriptedDialogs::installUnscripted()
{
    if (!programService()) {
        programService() = Dialogs::install(std::make_unique<UnscriptedService>());
    }
}

ProgramDialogs::ProgramDialogs()
{
    if (programService()) {
        m_previous = Dialogs::install(std::move(programService()));
    }
}

ProgramDialogs::~ProgramDialogs()
{
    if (m_previous) {
        programService() = Dialogs::install(std::move(m_previous));
    }
}

/// What the seam calls while the double is installed.
class ScriptedDialogs::Service : public DialogService
{
public:
    explicit Service(ScriptedDialogs *owner)
        : m_owner(owner)
    {}

    int messageBox(const QString &text, int style, const QString &title) override
    {
        Shown shown{Kind::Message, text, title, style, {}, {}, {}};
        int answer = leastAnswer(style);
        if (const auto e = m_owner->next(Kind::Message, text, containedIn(text))) {
            if (offeredAnswers(style).contains(e->answer)) {
                answer = e->answer;
            } else {
                m_owner->fail(
                    QStringLiteral("The script answers %1 to the message box \"%2\", whose style %3 does "
                                   "not offer that answer.")
                        .arg(e->answer)
                        .arg(text)
                        .arg(style));
            }
        }
        shown.answer = QString::number(answer);
        m_owner->m_shown.append(shown);
        return answer;
    }

    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        Shown shown{Kind::Input, prompt, title, 0, {}, {}, {}};
        Q_UNUSED(defaultText);
        QString answer;
        if (const auto e = m_owner->next(Kind::Input, prompt, containedIn(prompt))) {
            answer = e->text;
        }
        shown.answer = answer;
        m_owner->m_shown.append(shown);
        return answer;
    }

    QString openFileName(const QString &title, const QString &folder, const QString &filter) override
    {
        return chooser(Kind::OpenFile, title, folder, filter);
    }

    QString saveFileName(const QString &title, const QString &folder, const QString &filter) override
    {
        return chooser(Kind::SaveFile, title, folder, filter);
    }

    QString folderName(const QString &title, const QString &folder) override
    {
        return chooser(Kind::Folder, title, folder, {});
    }

    int showModal(QWidget *window) override
    {
        const QString name = windowNameOf(window);
        Shown shown{Kind::Modal, name, window ? window->windowTitle() : QString(), 0, {}, {}, {}};
        int result = 0;
        const auto e = m_owner->next(Kind::Modal, name, [window](const QString &match) {
            return window
                   && (window->objectName() == match
                       || QLatin1String(window->metaObject()->className()) == match);
        });
        const auto handler = e ? e->handler : std::function<int(QWidget *)>();
        const qsizetype index = m_owner->m_shown.size();
        m_owner->m_shown.append(shown);
        if (handler && window) {
            // Shown as the user would see it (without blocking), so the window's load and
            // activation run; a modal window is closed when showModal returns.
            const QPointer<QWidget> guarded(window);
            window->show();
            result = handler(window);
            if (guarded && guarded->isVisible()) {
                guarded->close();
            }
            if (guarded && guarded->isVisible()) {
                m_owner->fail(
                    QStringLiteral("The modal window %1 refused to close after its script.").arg(name));
                guarded->hide();
            }
        }
        m_owner->m_shown[index].answer = QString::number(result);
        return result;
    }

    bool openDocument(const QString &pathOrUrl) override
    {
        m_owner->m_opened.append(pathOrUrl);
        keepShown(pathOrUrl);
        return true;
    }

    bool choosePrinter(QPrinter *) override
    {
        Shown shown{Kind::Print, {}, {}, 0, {}, {}, {}};
        int answer = 0;
        if (const auto e = m_owner->next(Kind::Print, QString(), [](const QString &) { return true; })) {
            answer = e->answer;
        }
        shown.answer = QString::number(answer);
        m_owner->m_shown.append(shown);
        return answer != 0;
    }

    std::unique_ptr<ProgressWindow> progress(const QString &name) override
    {
        std::optional<ProgressStop> stopAt;
        for (qsizetype i = 0; i < m_owner->m_stops.size(); ++i) {
            const ProgressStop &stop = m_owner->m_stops.at(i);
            if (stop.name.isEmpty() || stop.name == name) {
                stopAt = stop;
                m_owner->m_stops.removeAt(i);
                break;
            }
        }
        m_owner->m_progresses.append({name, {}, 0, false});
        return std::make_unique<CountedProgress>(m_owner, m_owner->m_progresses.size() - 1, std::move(stopAt),
                                                 ProgressWindow::onScreen(name));
    }

private:
    // The screen's window, counting the steps it is asked about and stopping where scripted.
    class CountedProgress : public ProgressWindow
    {
    public:
        CountedProgress(ScriptedDialogs *owner, qsizetype index, std::optional<ProgressStop> stopAt,
                        std::unique_ptr<ProgressWindow> screen)
            : m_owner(owner)
            , m_index(index)
            , m_stopAt(stopAt)
            , m_screen(std::move(screen))
        {}
        void setText(const QString &text, qint64 steps) override
        {
            m_owner->m_progresses[m_index].texts.append(text);
            m_screen->setText(text, steps);
        }
        bool stopAsked(qint64 done) override
        {
            Progress &shown = m_owner->m_progresses[m_index];
            ++shown.asked;
            if (!shown.stopped && m_stopAt
                && (m_stopAt->when ? m_stopAt->when() : shown.asked >= m_stopAt->steps)) {
                shown.stopped = true;
            }
            return m_screen->stopAsked(done) || shown.stopped;
        }

    private:
        ScriptedDialogs *m_owner;
        qsizetype m_index;
        std::optional<ProgressStop> m_stopAt;
        std::unique_ptr<ProgressWindow> m_screen;
    };

    QString chooser(Kind kind, const QString &title, const QString &folder, const QString &filter)
    {
        Shown shown{kind, title, title, 0, folder, filter, {}};
        QString answer;
        if (const auto e = m_owner->next(kind, title, containedIn(title))) {
            answer = e->text;
        }
        shown.answer = answer;
        m_owner->m_shown.append(shown);
        return answer;
    }

    ScriptedDialogs *m_owner;
};

ScriptedDialogs::ScriptedDialogs()
    : m_previous(Dialogs::install(std::make_unique<Service>(this)))
{}

ScriptedDialogs::~ScriptedDialogs()
{
    if (!m_stops.isEmpty()) {
        fail(QStringLiteral("A scripted stop of long work found no progress window."));
    }
    if (!m_script.isEmpty()) {
        QStringList left;
        for (const Expectation &e : std::as_const(m_script)) {
            left.append(e.match.isEmpty() ? kindName(e.kind)
                                          : QStringLiteral("%1 \"%2\"").arg(kindName(e.kind), e.match));
        }
        fail(QStringLiteral("Expected dialogs that were never shown: %1.")
                 .arg(left.join(QStringLiteral(", "))));
    }
    Dialogs::install(std::move(m_previous));
}

ScriptedDialogs &ScriptedDialogs::expectPrinter(bool accept)
{
    m_script.append({Kind::Print, {}, accept ? 1 : 0, {}, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::stopProgressAfter(qint64 steps, const QString &name)
{
    m_stops.append({steps, name});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::stopProgressOnce(std::function<bool()> when, const QString &name)
{
    m_stops.append({0, name, std::move(when)});
    return *this;
}

const QList<ScriptedDialogs::Progress> &ScriptedDialogs::progresses() const
{
    return m_progresses;
}

const QStringList &ScriptedDialogs::openedDocuments() const
{
    return m_opened;
}

ScriptedDialogs &ScriptedDialogs::expectMessage(const QString &textPart, int answer)
{
    m_script.append({Kind::Message, textPart, answer, {}, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectInput(const QString &answer, const QString &promptPart)
{
    m_script.append({Kind::Input, promptPart, 0, answer, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectOpenFile(const QString &path)
{
    m_script.append({Kind::OpenFile, {}, 0, path, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectSaveFile(const QString &path)
{
    m_script.append({Kind::SaveFile, {}, 0, path, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectFolder(const QString &path)
{
    m_script.append({Kind::Folder, {}, 0, path, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectModal(std::function<int(QWidget *)> handler,
                                              const QString &windowName)
{
    m_script.append({Kind::Modal, windowName, 0, {}, std::move(handler)});
    return *this;
}

const QList<ScriptedDialogs::Shown> &ScriptedDialogs::shown() const
{
    return m_shown;
}

QStringList ScriptedDialogs::messages() const
{
    QStringList texts;
    for (const Shown &s : m_shown) {
        if (s.kind == Kind::Message) {
            texts.append(s.text);
        }
    }
    return texts;
}

int ScriptedDialogs::pending() const
{
    return int(m_script.size());
}

void ScriptedDialogs::fail(const QString &what)
{
    const QByteArray message = what.toUtf8();
    if (QTest::currentTestFunction()) {
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    } else {
        qCritical("ScriptedDialogs: %s", message.constData());
    }
}

std::optional<ScriptedDialogs::Expectation>
ScriptedDialogs::next(Kind kind, const QString &context, const std::function<bool(const QString &)> &matches)
{
    if (m_script.isEmpty()) {
        fail(QStringLiteral("Unexpected %1 \"%2\": the script expects no more dialogs.")
                 .arg(kindName(kind), context));
        return std::nullopt;
    }
    const Expectation &e = m_script.first();
    if (e.kind != kind || !(e.match.isEmpty() || matches(e.match))) {
        fail(QStringLiteral("Unexpected %1 \"%2\": the script expects the %3%4 next.")
                 .arg(kindName(kind), context, kindName(e.kind),
                      e.match.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(e.match)));
        return std::nullopt;
    }
    std::optional<Expectation> answered = e;
    m_script.removeFirst();
    return answered;
}
