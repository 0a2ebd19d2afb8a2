#include "WorkbookImportFrame.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QColor>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace WorkbookImportFrame {

namespace {
const QString fileFrameText = QStringLiteral("Tªn file Excel cÇn nhËp");
const QString sampleText = QStringLiteral("Tham kh¶o File EXCEL mÉu");
const QString sampleTip
    = QStringLiteral("B¹n cã thÓ lµm file EXCEL cã cÊu tróc t\u00ad¬ng tù nh\u00ad File mÉu nµy");
const QString noSample = QStringLiteral("Kh«ng tån t¹i file EXCEL mÉu!");
} // namespace

FileBox fileBox(QWidget *parent, const QString &browseCaption, int minimumWidth)
{
    FileBox box;
    box.frame = new QGroupBox(parent);
    VnText::setText(box.frame, fileFrameText);
    box.fileName = Controls::lineEdit(box.frame, QStringLiteral("txtFileName"));
    if (minimumWidth > 0) {
        box.fileName->setMinimumWidth(minimumWidth);
    }
    box.browse = Controls::button(box.frame, QStringLiteral("cmdBrowse"), browseCaption);
    auto *row = new QHBoxLayout(box.frame);
    row->addWidget(box.fileName, 1);
    row->addWidget(box.browse);
    return box;
}

QLineEdit *layoutBox(QWidget *parent, const QString &name, const QColor *background)
{
    QLineEdit *box = Controls::lineEdit(parent, name);
    box->setStyleSheet(
        background
            ? QStringLiteral("QLineEdit { background-color: %1; color: #000080; }").arg(background->name())
            : QStringLiteral("QLineEdit { color: #000080; }"));
    return box;
}

const QColor &lightBlue()
{
    static const QColor colour(0xC0, 0xC0, 0xFF);
    return colour;
}

void twoToARow(QGridLayout *grid, const QList<std::pair<QWidget *, QWidget *>> &fields)
{
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(fields[i].first, i / 2, (i % 2) * 2);
        grid->addWidget(fields[i].second, i / 2, (i % 2) * 2 + 1);
    }
}

QLabel *link(QWidget *parent, const QString &objectName, const QString &caption, const QString &tip)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<a href=\"#\">") + VnText::toScreen(caption).toHtmlEscaped()
                   + QStringLiteral("</a>"));
    VnText::setToolTip(label, tip);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QLabel *sampleLink(QWidget *parent)
{
    return link(parent, QStringLiteral("lblFileMau"), sampleText, sampleTip);
}

void openSample(const QString &path)
{
    if (!QFile::exists(path)) {
        return;
    }
    if (!Dialogs::openDocument(path)) {
        StandardMessages::notice(noSample);
    }
}

void chooseFile(QLineEdit *fileName, QString &lastChosen)
{
    const QString chosen = Dialogs::openFileName(QString(), {}, Dialogs::workbookFilter());
    if (!chosen.isEmpty()) {
        lastChosen = chosen;
    }
    fileName->setText(lastChosen);
}

} // namespace WorkbookImportFrame
