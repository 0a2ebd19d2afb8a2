#pragma once

#include <QString>

class DataGrid;
class QToolButton;
class QWidget;

/// The button beside a grid that copies it into a workbook through `Grid2EXCEL`.
namespace GridExport {

/// The small picture button at a grid's corner that copies the grid into a workbook (when a
/// grid is given; else the caller connects it).
QToolButton *exportButton(QWidget *parent, const QString &objectName, DataGrid *grid = nullptr);

} // namespace GridExport
