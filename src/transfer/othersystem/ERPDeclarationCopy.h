#pragma once

#include "platform/data/Recordset.h"

#include <functional>

class DeclarationFormController;

/// The copy of one of the other system's declarations into the declaration window of its
/// direction: the header into the window's boxes and code fields, every goods line as a new
/// pending line of the controller's goods lines. Nothing reaches a database; the user saves the
/// declaration in its window.
///
/// Everything is read and converted first, and only then is the window filled: a value missing
/// where one is required, a column the other system lacks, a text longer than this system's
/// column, a value no box takes or a goods line the goods lines refuse stops the copy before the
/// window changes.
namespace ERPDeclarationCopy {

enum class Direction { Import, Export };

/// Copies the current row of `header` (DToKhaiMD) and the rows of `lines` (DHangMDDK) from the
/// current one to the end into the controller's window. Raises Error (nothing copied then).
/// `going`, when given, is called before each goods line is read and may raise WorkStopped, which
/// also leaves the window as it was.
void copy(Direction direction, DeclarationFormController &controller, Recordset &header, Recordset *lines,
          const std::function<void()> &going = {});

/// A text of the other system as this system stores it: Unicode converted to TCVN3.
QString converted(const QString &text);
/// A text kept as stored unless it holds characters TCVN3 lacks, which only Unicode has.
QString storedOrConverted(const QString &text);

} // namespace ERPDeclarationCopy
