#pragma once

#include <QList>
#include <QString>

/// Every name that a menu entry, toolbar button, window button, key, hook or link of the program
/// waits for, with whether the program's wiring has set it. Read after ProgramWiring::install().
///
/// A name is set when what it leads to is in place (the window in the window catalogue, the
/// command, link or hook registered). A name left unset waits for a window or member that no
/// library builds yet; a test keeps the program from leaving one unset whose target exists.
namespace WiringCensus {

struct Point
{
    QString waiting; ///< the window or service that waits ("frmToKhaiNhap", "MainMenu")
    QString name;    ///< its entry, button, key or hook ("cmdAddDT", "mnuDoiTac", "openHistory")
    QString target;  ///< the window or member it leads to ("frmS_NhaNhapKhau", "InBCTT194_10_ECX")
    bool set = false;
};

QList<Point> points();
/// One line a point, "waiting name -> target", the unset ones first.
QString text(const QList<Point> &points);

} // namespace WiringCensus
