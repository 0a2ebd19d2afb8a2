#include "frmImportDMFromExcel.h"

#include "CatalogueLayout.h"
#include "NormImport.h"
#include "common/WorkbookImportFrame.h"
#include "platform/forms/FormIcons.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/StandardMessages.h"
#include "platform/settings/AppPaths.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/Workbook.h"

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
const QString browse = QStringLiteral("&Chän file EXCEL");
const QString unicode = QStringLiteral("Unicode");
const QString save = QStringLiteral("&Ghi");
const QString close = QStringLiteral("§ã&ng");
} // namespace Text

const QString sampleName = QStringLiteral("TemplateImportDinhMuc.xls");

} // namespace

frmImportDMFromExcel::frmImportDMFromExcel(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmImportDMFromExcel"));
    VnText::setWindowTitle(this, Text::caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const WorkbookImportFrame::FileBox file = WorkbookImportFrame::fileBox(this, Text::browse);
    QGroupBox *fileFrame = file.frame;
    m_txtFileName = file.fileName;
    m_cmdBrowse = file.browse;

    m_chkUnicode = Controls::checkBox(this, QStringLiteral("chkUnicode"), Text::unicode);

    m_lblFileMau = WorkbookImportFrame::sampleLink(this);

    m_cmdGhi = Controls::button(this, QStringLiteral("cmdGhi"), Text::save);
    m_cmdDong = Controls::button(this, QStringLiteral("cmDDong"), Text::close);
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
    FormIcons::setProgramIcon(this);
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
    WorkbookImportFrame::chooseFile(m_txtFileName, m_lastChosen);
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
    WorkbookImportFrame::openSample(samplePath());
}
