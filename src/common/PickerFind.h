#pragma once

#include "platform/data/Recordset.h"

#include <QString>

class QWidget;

/// Finds of the two-grid pickers: move the grid's recordset to the first row that matches what
/// the user typed, make the searched column current and say in the window's status label whether
/// a row was found. The window's controls are reached by their names (grdNPLChuaChon,
/// grdSPChuaChon, grdTKChuaChon, grdTKDaChon, lblTrangThaiTimKiem, lblTrangThaiTimKiemC).
/// Failures are reported through ReportError.

/// Raw-material prefix find; field names the box that changed: "MA_NPL" or "TEN_NPL".
void FinSNPLChuaChonLIKE(QWidget *window, Recordset &rs, const QString &maText, const QString &tenText,
                         const QString &fieldName);
/// Product prefix find; field "MA_SP" or "TEN_SP".
void FinSSPChuaChonLIKE(QWidget *window, Recordset &rs, const QString &maText, const QString &tenText,
                        const QString &fieldName);
/// Declaration number find in the not-chosen grid; the number is sought in "SoTK" + suffix.
void TimToKhaiChuaChon_ALL(QWidget *window, Recordset &rs, qint32 soTK, const QString &suffix = {});
/// The same in the chosen grid.
void TimToKhaiDaChon_ALL(QWidget *window, Recordset &rs, qint32 soTK, const QString &suffix = {});
/// Declaration number find with a message when not found.
void TimToKhaiChuaChonBySoTK(QWidget *window, Recordset &rs, qint32 soTK);
void TimToKhaiDaChonBySoTK(QWidget *window, Recordset &rs, qint32 soTK);
