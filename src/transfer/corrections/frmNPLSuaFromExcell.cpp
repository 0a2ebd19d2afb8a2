#include "frmNPLSuaFromExcell.h"

#include "CorrectionSheet.h"
#include "NplCorrections.h"
#include "platform/forms/FormIcons.h"

#include "catalogues/CatalogueLayout.h"
#include "common/ColumnImport.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/WorkbookImportFrame.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/StandardMessages.h"
#include "platform/settings/AppPaths.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/Workbook.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace Text {
const QString caption = QStringLiteral("Söa nguyªn phô liÖu tõ file excel");
const QString browse = QStringLiteral("&Chän file EXCEL...");
const QString layoutFrame = QStringLiteral("ThiÕt lËp th«ng sè");
const QString save = QStringLiteral("&Ghi");
const QString close = QStringLiteral("§ã&ng");
const QString noSheet = QStringLiteral("Tªn sheet ®\u00adîc chän kh«ng cã trong file excel.");
const QString codeRow = QStringLiteral("M· NPL t¹i dßng ");
const QString codeMissing = QStringLiteral(" kh«ng cã trong b¶ng SNPL");
const QString unitRow = QStringLiteral("Ten ®¬n vÞ tÝnh t¹i dßng ");
const QString unitMissing = QStringLiteral(" kh«ng cã trong b¶ng SDVT");
const QString done = QStringLiteral("§· import d÷ liÖu xong");
} // namespace Text

const QString location = QStringLiteral("Form:frmNPLSuaFromExcell\\Sub:Import()\\");
const QString sampleName = QStringLiteral("NPLSuaFormExcel.xls");

// The names of the workbook's sheets, in order; the reader tells the end by refusing the next.
QStringList sheetNames(const ColumnImport::Sheet &sheet)
{
    QStringList names;
    for (int i = 1;; ++i) {
        try {
            names << sheet.sheetName(i);
        } catch (const Error &) {
            return names;
        }
    }
}

QLineEdit *layoutBox(QWidget *parent, const QString &name)
{
    return WorkbookImportFrame::layoutBox(parent, name, &WorkbookImportFrame::lightBlue());
}

} // namespace

frmNPLSuaFromExcell::frmNPLSuaFromExcell(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmNPLSuaFromExcell"));
    VnText::setWindowTitle(this, Text::caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const WorkbookImportFrame::FileBox file = WorkbookImportFrame::fileBox(this, Text::browse, 360);
    QGroupBox *fileFrame = file.frame;
    m_txtFileName = file.fileName;
    m_cmdBrowse = file.browse;

    auto *layoutFrame = new QGroupBox(this);
    VnText::setText(layoutFrame, Text::layoutFrame);
    m_txtTenSheet = layoutBox(layoutFrame, QStringLiteral("txtTenSheet"));
    m_txtHangDau = layoutBox(layoutFrame, QStringLiteral("txtHangDau"));
    m_txtMaNPL = layoutBox(layoutFrame, QStringLiteral("txtMaNPL"));
    m_txtTenNPL = layoutBox(layoutFrame, QStringLiteral("txtTenNPL"));
    m_txtTenDVT = layoutBox(layoutFrame, QStringLiteral("txtTenDVT"));
    m_txtMaHS = layoutBox(layoutFrame, QStringLiteral("txtMaHS"));
    // Two columns of label and box.
    auto *grid = new QGridLayout(layoutFrame);
    const auto label = [&](const QString &caption) { return Controls::label(layoutFrame, caption); };
    WorkbookImportFrame::twoToARow(grid, {
                                             {label(QStringLiteral("Tªn Sheet")), m_txtTenSheet},
                                             {label(QStringLiteral("Hµng ®Çu")), m_txtHangDau},
                                             {label(QStringLiteral("M· NPL")), m_txtMaNPL},
                                             {label(QStringLiteral("Tªn NPL")), m_txtTenNPL},
                                             {label(QStringLiteral("Tªn §VT")), m_txtTenDVT},
                                             {label(QStringLiteral("M· HS")), m_txtMaHS},
                                         });

    m_lblFileMau = WorkbookImportFrame::sampleLink(this);

    m_cmdGhi = Controls::button(this, QStringLiteral("cmdGhi"), Text::save);
    m_cmdDong = Controls::button(this, QStringLiteral("cmDDong"), Text::close);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_lblFileMau);
    buttons->addStretch();
    buttons->addWidget(m_cmdGhi);
    buttons->addWidget(m_cmdDong);

    auto *column = new QVBoxLayout(this);
    column->addWidget(fileFrame);
    column->addWidget(layoutFrame);
    column->addLayout(buttons);

    connect(m_cmdBrowse, &QPushButton::clicked, this, &frmNPLSuaFromExcell::browse);
    connect(m_cmdGhi, &QPushButton::clicked, this, &frmNPLSuaFromExcell::Import);
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { close(); });
    connect(m_lblFileMau, &QLabel::linkActivated, this, [this](const QString &) { openSample(); });
}

frmNPLSuaFromExcell::~frmNPLSuaFromExcell() = default;

bool frmNPLSuaFromExcell::checkNameSheet(const QStringList &sheetNames, const QString &name)
{
    const QString wanted = name.trimmed();
    for (const QString &sheet : sheetNames) {
        if (sheet.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QString frmNPLSuaFromExcell::samplePath()
{
    return Workbook::filePath(QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(sampleName));
}

void frmNPLSuaFromExcell::loadForm()
{
    FormIcons::setProgramIcon(this);
    // Every opening starts from the layout of the sample workbook.
    m_txtFileName->clear();
    VnText::setText(m_txtTenSheet, QStringLiteral("Sheet1"));
    VnText::setText(m_txtHangDau, QStringLiteral("2"));
    VnText::setText(m_txtMaNPL, QStringLiteral("B"));
    VnText::setText(m_txtTenNPL, QStringLiteral("C"));
    VnText::setText(m_txtTenDVT, QStringLiteral("D"));
    VnText::setText(m_txtMaHS, QStringLiteral("E"));
    m_cmdGhi->setEnabled(true);
    adjustSize();
    CatalogueLayout::centreOwnWindow(this);
}

void frmNPLSuaFromExcell::unloadForm()
{
    m_lastChosen.clear();
}

void frmNPLSuaFromExcell::browse()
{
    WorkbookImportFrame::chooseFile(m_txtFileName, m_lastChosen);
}

void frmNPLSuaFromExcell::Import()
{
    using Result = NplCorrections::Result;
    Result result;
    try {
        const QString sheetName = VnText::text(m_txtTenSheet);
        const QString codeColumn = VnText::text(m_txtMaNPL);
        const QString nameColumn = VnText::text(m_txtTenNPL);
        const QString unitColumn = VnText::text(m_txtTenDVT);
        const QString hsColumn = VnText::text(m_txtMaHS);

        ColumnImport::Sheet sheet(m_txtFileName->text());
        if (!checkNameSheet(sheetNames(sheet), sheetName)) {
            StandardMessages::notice(Text::noSheet);
            close();
            return;
        }
        const int index = sheet.named(sheetName);
        const qint32 firstRow = CorrectionSheet::read(sheet, index, VnText::text(m_txtHangDau), codeColumn,
                                                      {codeColumn, nameColumn, unitColumn, hsColumn});
        QList<NplCorrections::Row> rows;
        rows.reserve(sheet.rowCount());
        for (qint32 row = firstRow; sheet.isLine(row); ++row) {
            // Cells as entered (a formula gives its own text); Unicode texts are stored as TCVN3.
            const auto cell = [&](const QString &column) {
                return ColumnImport::storedText(sheet.formulaR1C1(row, column));
            };
            rows.append({row, cell(codeColumn), cell(nameColumn), cell(hsColumn), cell(unitColumn)});
        }
        result = NplCorrections::apply(rows);
    } catch (...) {
        ReportCurrentError(location);
        return;
    }
    SetMouseDefault();
    switch (result.end) {
    case Result::End::Done:
        StandardMessages::notice(Text::done);
        m_cmdGhi->setEnabled(false);
        break;
    case Result::End::UnknownCode:
        Dialogs::messageBox(Text::codeRow + QString::number(result.row) + Text::codeMissing, MsgStyle::OkOnly,
                            StandardMessages::noticeTitle());
        close();
        break;
    case Result::End::UnknownUnit:
        Dialogs::messageBox(Text::unitRow + QString::number(result.row) + Text::unitMissing, MsgStyle::OkOnly,
                            StandardMessages::noticeTitle());
        close();
        break;
    case Result::End::Failed:
        // The statement's failure has been reported; the window stays for another try.
        break;
    }
}

void frmNPLSuaFromExcell::openSample()
{
    WorkbookImportFrame::openSample(samplePath());
}
