#include "WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

bool explicitSet = false;
int shownCount = 0;

// Programs without a screen (command-line tools, some tests) have no pointer to change.
bool hasGui()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

bool push()
{
    if (!hasGui()) {
        return false;
    }
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ++shownCount;
    return true;
}

void pop()
{
    if (shownCount > 0 && hasGui()) {
        QGuiApplication::restoreOverrideCursor();
        --shownCount;
    }
}

} // namespace

WaitCursor::WaitCursor()
    : m_shown(push())
{}

WaitCursor::~WaitCursor()
{
    if (m_shown) {
        pop();
    }
}

void WaitCursor::set()
{
    if (!explicitSet) {
        explicitSet = push();
    }
}

void WaitCursor::restore()
{
    if (explicitSet) {
        pop();
        explicitSet = false;
    }
}

bool WaitCursor::isWaiting()
{
    return shownCount > 0;
}
