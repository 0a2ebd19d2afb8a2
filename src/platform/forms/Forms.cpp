#include "Forms.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace {

struct Entry
{
    std::type_index type;
    std::unique_ptr<QWidget> window;
};

struct Registry
{
    std::vector<Entry> entries;

    ~Registry()
    {
        // Widgets cannot be destroyed once the application object is gone; the process is
        // ending anyway, so leave them to it.
        if (!QCoreApplication::instance()) {
            for (Entry &entry : entries) {
                (void)entry.window.release();
            }
        }
    }
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

// A window deleted by someone else (a Qt parent going away) must not be deleted again.
void forget(QObject *window)
{
    auto &entries = registry().entries;
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [window](const Entry &entry) { return entry.window.get() == window; });
    if (it != entries.end()) {
        (void)it->window.release();
        entries.erase(it);
    }
}

} // namespace

QWidget *Forms::find(std::type_index type)
{
    for (const Entry &entry : registry().entries) {
        if (entry.type == type) {
            return entry.window.get();
        }
    }
    return nullptr;
}

void Forms::adopt(std::type_index type, std::unique_ptr<QWidget> window)
{
    QObject::connect(window.get(), &QObject::destroyed, &forget);
    registry().entries.push_back(Entry{type, std::move(window)});
}

bool Forms::closeAll(const QWidget *except)
{
    QList<QPointer<QWidget>> shown;
    for (const Entry &entry : registry().entries) {
        if (entry.window.get() != except && !entry.window->isHidden()) {
            shown.prepend(entry.window.get());
        }
    }
    for (const QPointer<QWidget> &window : shown) {
        if (window && !window->isHidden() && !window->close()) {
            return false;
        }
    }
    return true;
}

void Forms::reset()
{
    // Newest first, one at a time: a window's Qt children that are instances too are forgotten
    // as they go (forget), and a window created while another is destroyed is destroyed as well.
    auto &entries = registry().entries;
    while (!entries.empty()) {
        std::unique_ptr<QWidget> window = std::move(entries.back().window);
        entries.pop_back();
        window.reset();
    }
}
