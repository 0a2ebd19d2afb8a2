#pragma once

/// The numbers the workbook operations take, under the names the spreadsheet object model gives
/// them, so printer code reads as the printers were written (xl::Center is -4108).
namespace xl {
// Horizontal and vertical alignment
constexpr int HAlignGeneral = 1;
constexpr int Left = -4131;
constexpr int Center = -4108;
constexpr int Right = -4152;
constexpr int Top = -4160;
constexpr int Bottom = -4107;
constexpr int Justify = -4130;
constexpr int Distributed = -4117;
constexpr int Fill = 5;
constexpr int CenterAcrossSelection = 7;

// Border indexes
constexpr int DiagonalDown = 5;
constexpr int DiagonalUp = 6;
constexpr int EdgeLeft = 7;
constexpr int EdgeTop = 8;
constexpr int EdgeBottom = 9;
constexpr int EdgeRight = 10;
constexpr int InsideVertical = 11;
constexpr int InsideHorizontal = 12;

// Line styles and weights
constexpr int Continuous = 1;
constexpr int Dash = -4115;
constexpr int DashDot = 4;
constexpr int DashDotDot = 5;
constexpr int Dot = -4118;
constexpr int Double = -4119;
constexpr int SlantDashDot = 13;
constexpr int LineStyleNone = -4142;
constexpr int Hairline = 1;
constexpr int Thin = 2;
constexpr int Medium = -4138;
constexpr int Thick = 4;

// Colours
constexpr int ColorIndexAutomatic = -4105;
constexpr int ColorIndexNone = -4142;
constexpr int PatternSolid = 1;
constexpr int PatternNone = -4142;

// Underline
constexpr int UnderlineStyleNone = -4142;
constexpr int UnderlineStyleSingle = 2;
constexpr int UnderlineStyleDouble = -4119;

// Paste
constexpr int PasteAll = -4104;
constexpr int PasteValues = -4163;
constexpr int PasteFormats = -4122;
constexpr int PasteFormulas = -4123;
constexpr int PasteAllExceptBorders = 7;
constexpr int PasteColumnWidths = 8;

// Insert and delete
constexpr int ShiftDown = -4121;
constexpr int ShiftToRight = -4161;
constexpr int ShiftUp = -4162;
constexpr int ShiftToLeft = -4159;

// Sheets
constexpr int SheetVisible = -1;
constexpr int SheetHidden = 0;
constexpr int SheetVeryHidden = 2;

// Page set-up
constexpr int Portrait = 1;
constexpr int Landscape = 2;
constexpr int PaperLetter = 1;
constexpr int PaperA3 = 8;
constexpr int PaperA4 = 9;

// Calculation modes (application; a saved workbook keeps the mode it was saved under)
constexpr int CalculationAutomatic = -4105;
constexpr int CalculationManual = -4135;
constexpr int CalculationSemiautomatic = 2;

// Window views (kept per sheet in the file)
constexpr int NormalView = 1;
constexpr int PageBreakPreview = 2;
constexpr int PageLayoutView = 3;
} // namespace xl

/// Error numbers the workbook layer raises, as the spreadsheet application numbered them.
namespace WorkbookError {
constexpr long SubscriptOutOfRange = 9;   ///< no sheet or workbook of that number or name
constexpr long ObjectNotSet = 91;         ///< no active workbook
constexpr long PermissionDenied = 70;     ///< a file that cannot be replaced (open elsewhere)
constexpr long ObjectRequired = 424;      ///< a range or sheet whose workbook was closed
constexpr long ApplicationDefined = 1004; ///< an operation the workbook cannot do
constexpr long NoProgram = 429;           ///< no program on the desktop opens a written workbook
} // namespace WorkbookError
