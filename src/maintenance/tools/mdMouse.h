#pragma once

#include <QCursor>
#include <QList>
#include <QString>

/// The animated pointer ("hand.ani" beside the program) that the program's windows show in
/// place of the arrow while a report or a comment goes to the maker. Only this program's
/// windows change, and only where they would show the arrow: a window's own pointer (a text
/// box's, the hourglass) stays as it is.
namespace mdMouse {

/// One animation read from an animated cursor file: its frames and the order and time each
/// step shows.
struct Animation
{
    struct Step
    {
        int frame = 0;
        int milliseconds = 0;
    };
    QList<QCursor> frames;
    QList<Step> steps;
    bool isValid() const { return !frames.isEmpty() && !steps.isEmpty(); }
};

/// Reads a RIFF animated cursor ("ACON" with its header, optional rates and sequence, and the
/// frames as icon or cursor images); an invalid animation when the data is not one.
Animation readAnimation(const QByteArray &data);

/// Puts the animation of "hand.ani" beside the program in place; nothing happens when the file
/// is missing or unreadable, or while the animation is already in place.
void SetAnimatedCursor();
/// The same with another file.
void setAnimatedCursorFrom(const QString &file);
/// Gives every window the pointer it had before the animation; once: a second call, or one
/// without the animation in place, changes nothing.
void RestoreSystemCursor();
/// Whether the animation is in place.
bool isAnimated();

} // namespace mdMouse
