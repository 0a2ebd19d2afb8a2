#include "frmImportDMFromExcel.h"

#include "CatalogueLayout.h"
#include "NormImport.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/forms/StandardMessages.h"
#include "platform/settings/AppPaths.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/Workbook.h"
#include "shell/ShellForms.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace Text {
const QString caption = QStringLiteral("NhËp ®Þnh møc tõ Excel");
const QString fileFrame = QStringLiteral("Tªn file Excel cÇn nhËp");
const QString browse = QStringLiteral("&Chän file EXCEL");
const QString unicode = QStringLiteral("Unicode");
const QString save = QStringLiteral("&Ghi");
const QString close = QStringLiteral("§ã&ng");
const QString sample = QStringLiteral("Tham kh¶o File EXCEL mÉu");
const QString sampleTip
    = QStringLiteral("B¹n cã thÓ lµm file EXCEL cã cÊu tróc t\u00ad¬ng tù nh\u00ad File mÉu nµy");
const QString noSample = QStringLiteral("Kh«ng tån t¹i file EXCEL mÉu!");
} // namespace Text

const QString sampleName = QStringLiteral("TemplateImportDinhMuc.xls");

} // namespace

frmImportDMFromExcel::frmImportDMFromExcel(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmImportDMFromExcel"));
    VnText::setWindowTitle(this, Text::caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *fileFrame = new QGroupBox(this);
    VnText::setText(fileFrame, Text::fileFrame);
    m_txtFileName = ShellForms::lineEdit(fileFrame, QStringLiteral("txtFileName"));
    m_cmdBrowse = ShellForms::button(fileFrame, QStringLiteral("cmdBrowse"), Text::browse);
    auto *fileRow = new QHBoxLayout(fileFrame);
    fileRow->addWidget(m_txtFileName, 1);
    fileRow->addWidget(m_cmdBrowse);

    m_chkUnicode = ShellForms::checkBox(this, QStringLiteral("chkUnicode"), Text::unicode);

    m_lblFileMau = new QLabel(this);
    m_lblFileMau->setObjectName(QStringLiteral("lblFileMau"));
    m_lblFileMau->setTextFormat(Qt::RichText);
    m_lblFileMau->setText(QStringLiteral("<a href=\"#\">") + VnText::toScreen(Text::sample).toHtmlEscaped()
                          + QStringLiteral("</a>"));
    VnText::setToolTip(m_lblFileMau, Text::sampleTip);
    m_lblFileMau->setCursor(Qt::PointingHandCursor);

    m_cmdGhi = ShellForms::button(this, QStringLiteral("cmdGhi"), Text::save);
    m_cmdDong = ShellForms::button(this, QStringLiteral("cmDDong"), Text::close);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_chkUnicode);
    buttons->addWidget(m_lblFileMau);
    buttons->addStretch();
    buttons->addWidget(m_cmdGhi);
    buttons->addWidget(m_cmdDong);

    auto *column = new QVBoxLayout(this);
    column->addWidget(fileFrame);
    column->addLayout(buttons);

    connect(m_cmdBrowse, &QPushButton::clicked, this, &frmImportDMFromExcel::browse);
    connect(m_cmdGhi, &QPushButton::clicked, this, &frmImportDMFromExcel::save);
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { close(); });
    connect(m_lblFileMau, &QLabel::linkActivated, this, [this](const QString &) { openSample(); });
}

frmImportDMFromExcel::~frmImportDMFromExcel() = default;

QString frmImportDMFromExcel::samplePath()
{
    return Workbook::filePath(QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(sampleName));
}

void frmImportDMFromExcel::loadForm()
{
    ShellForms::setProgramIcon(this);
    m_chkUnicode->setChecked(false);
    adjustSize();
    CatalogueLayout::centreOwnWindow(this);
}

void frmImportDMFromExcel::unloadForm()
{
    m_lastChosen.clear();
}

void frmImportDMFromExcel::browse()
{
    // A cancelled dialog leaves the name chosen last in it.
    const QString chosen = Dialogs::openFileName(QString());
    if (!chosen.isEmpty()) {
        m_lastChosen = chosen;
    }
    m_txtFileName->setText(m_lastChosen);
}

void frmImportDMFromExcel::save()
{
    // The import itself does nothing for an empty name; a path goes to the file system as typed.
    if (NormImport::ImportDMFromExcel(m_txtFileName->text())) {
        close();
    }
}

void frmImportDMFromExcel::openSample()
{
    const QString path = samplePath();
    if (!QFile::exists(path)) {
        return;
    }
    if (!Dialogs::openDocument(path)) {
        Dialogs::messageBox(Text::noSample, MsgStyle::Information, StandardMessages::noticeTitle());
    }
}
