#pragma once

#include <QWidget>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

/// The program-wide window instances: one per window type, created at its first reference and
/// kept until the program ends, so all code reaches a window through the same object and at
/// most one window of each kind is open. The window outlives its closing (it is only hidden).
///
///     Forms::instance<frmUserDetail>()->objForm->Key_UserName = name;
///     Forms::instance<frmUserDetail>()->showModal();
class Forms
{
public:
    /// The one instance of T, created (not shown, not loaded) on first use.
    template<class T>
    static T *instance()
    {
        static_assert(std::is_base_of_v<QWidget, T>, "a form is a widget");
        if (QWidget *existing = find(typeid(T))) {
            return static_cast<T *>(existing);
        }
        auto created = std::make_unique<T>();
        T *window = created.get();
        adopt(typeid(T), std::move(created));
        return window;
    }

    /// The instance of T when it has been created, else nullptr (creates nothing).
    template<class T>
    static T *existing()
    {
        return static_cast<T *>(find(typeid(T)));
    }

    /// Closes every shown window except `except`, newest first, each through its own closing
    /// (which may ask the user). Stops and answers false at the first window that stays open.
    static bool closeAll(const QWidget *except = nullptr);

    /// Destroys every instance without closing events (tests, and the program's end while the
    /// application object still exists). The next reference creates a fresh instance.
    static void reset();

private:
    static QWidget *find(std::type_index type);
    static void adopt(std::type_index type, std::unique_ptr<QWidget> window);
};

/// A form's controller member (`objForm`): the controller is created at its first use and lives
/// as long as the form. Setting a value through it does not load or show the window.
template<class T>
class Lazy
{
public:
    T *operator->() { return &get(); }
    T &operator*() { return get(); }
    T &get()
    {
        if (!m_object) {
            m_object = std::make_unique<T>();
        }
        return *m_object;
    }
    bool isCreated() const { return m_object != nullptr; }
    /// Drops the controller; the next use creates a fresh one.
    void reset() { m_object.reset(); }

private:
    std::unique_ptr<T> m_object;
};
