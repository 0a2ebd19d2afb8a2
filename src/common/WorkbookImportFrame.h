#pragma once

#include <QList>
#include <QString>
#include <utility>

class QColor;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

/// The parts every workbook import window is built from: the file frame with its browse button,
/// the layout boxes laid two to a row, the links under them and the file choice.
namespace WorkbookImportFrame {

struct FileBox
{
    QGroupBox *frame = nullptr;
    QLineEdit *fileName = nullptr;
    QPushButton *browse = nullptr;
};

/// The "Tªn file Excel cÇn nhËp" frame: the box "txtFileName" (at least minimumWidth wide when
/// given) and beside it the button "cmdBrowse" with the caption.
FileBox fileBox(QWidget *parent, const QString &browseCaption, int minimumWidth = 0);

/// A layout box in dark blue letters, on the background when one is given.
QLineEdit *layoutBox(QWidget *parent, const QString &name, const QColor *background = nullptr);
/// The light blue of the layout boxes that must be filled.
const QColor &lightBlue();

/// Lays the pairs of label and box into the grid two to a row.
void twoToARow(QGridLayout *grid, const QList<std::pair<QWidget *, QWidget *>> &fields);

/// A link label: the caption underlined as a link, the tip, the pointing hand.
QLabel *link(QWidget *parent, const QString &objectName, const QString &caption, const QString &tip);
/// The link "lblFileMau" to the sample workbook.
QLabel *sampleLink(QWidget *parent);
/// Opens the sample workbook in its program; nothing when it is not there, a notice when it
/// cannot be opened.
void openSample(const QString &path);

/// Asks for the workbook; a cancelled dialog leaves the name chosen last in the box.
void chooseFile(QLineEdit *fileName, QString &lastChosen);

} // namespace WorkbookImportFrame
