#include "frmNhapMoiMaHS.h"

#include "CorrectionSheet.h"
#include "HsCodeReplacement.h"
#include "common/core/constants.h"
#include "platform/forms/FormIcons.h"

#include "catalogues/CatalogueLayout.h"
#include "common/ColumnImport.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/WorkbookImportFrame.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/StandardMessages.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace Text {
const QString caption = QStringLiteral("Söa m· HS thµnh 8 sè tõ file Excel");
const QString browse = QStringLiteral("Chän file &EXCEL");
const QString layoutFrame = QStringLiteral("Th«ng sè");
const QString kind = QStringLiteral("Chän NPL hay S¶n phÈm:");
const QString sheet = QStringLiteral("Tªn Sheet");
const QString sheetTip = QStringLiteral("Tªn sheet chøa d÷ liÖu");
const QString firstRow = QStringLiteral("Hµng ®Çu");
const QString firstRowTip = QStringLiteral("Hµng b¾t ®Çu chøa d÷ liÖu trong file EXCEL");
const QString codeColumn = QStringLiteral("Cét m· NPL(SP, TB)");
const QString hsColumn = QStringLiteral("Cét HS");
const QString save = QStringLiteral("&Ghi");
const QString close = QStringLiteral("§ã&ng");
const QString unicode = QStringLiteral("&Unicode");
const QString guide = QStringLiteral("H\u00adíng dÉn");
const QString guideTip = QStringLiteral("H\u00adíng dÉn chi tiÕt nhËp d÷ liÖu tõ file EXCEL");
const QString sample = QStringLiteral("Tham kh¶o File EXCEL mÉu");

const QString noFile = QStringLiteral("B¹n ch\u00ada chän file EXCEL");
const QString noSheet = QStringLiteral("B¹n ch\u00ada nhËp tªn sheet chøa d÷ liÖu trong file EXCEL\n"
                                       "VD: sheet1 hoÆc sheet2");
const QString noFirstRow = QStringLiteral("B¹n ch\u00ada nhËp hµng ®Çu chøa d÷ liÖu trong file EXCEL");
const QString noCodeColumn = QStringLiteral("B¹n ch\u00ada nhËp cét m· hµng trong file EXCEL\nVD: A hoÆc B");
const QString noHsColumn = QStringLiteral("B¹n ch\u00ada nhËp cét m· HS trong file EXCEL\nVD: A hoÆc B");
const QString firstRowNotNumber
    = QStringLiteral("B¹n ph¶i nhËp hµng ®Çu chøa d÷ liÖu trong file EXCEL ph¶i lµ sè");
const QString noKind = QStringLiteral("B¹n ch\u00ada lo¹i hµng ®Ó söa.");
const QString done = QStringLiteral("§· nhËp xong");
} // namespace Text

const QString location = QStringLiteral("Class:frmNhapMoiMaHS\\Sub:cmdGhi_Click()\\");
const QString section = QStringLiteral("INHANG");
const QString helpTopic = QStringLiteral("42NhapTKNhapKhau.htm#NhapHangTuExcel");

bool isNumeric(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

frmNhapMoiMaHS::frmNhapMoiMaHS(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmNhapMoiMaHS"));
    VnText::setWindowTitle(this, Text::caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);

    const WorkbookImportFrame::FileBox file = WorkbookImportFrame::fileBox(this, Text::browse, 360);
    QGroupBox *fileFrame = file.frame;
    m_txtFileName = file.fileName;
    m_cmdBrowse = file.browse;

    auto *layoutFrame = new QGroupBox(this);
    VnText::setText(layoutFrame, Text::layoutFrame);
    m_cmbLOAI_HANG = new QComboBox(layoutFrame);
    m_cmbLOAI_HANG->setObjectName(QStringLiteral("cmbLOAI_HANG"));
    m_cmbLOAI_HANG->addItems({QStringLiteral("NPL"), QStringLiteral("SP")});
    m_txtTenSheet = WorkbookImportFrame::layoutBox(layoutFrame, QStringLiteral("txtTenSheet"));
    m_txtHangDau = WorkbookImportFrame::layoutBox(layoutFrame, QStringLiteral("txtHangDau"));
    m_txtCotMaNPL = WorkbookImportFrame::layoutBox(layoutFrame, QStringLiteral("txtCotMaNPL"));
    m_txtCotHS = WorkbookImportFrame::layoutBox(layoutFrame, QStringLiteral("txtCotHS"));
    QLabel *sheetLabel = Controls::label(layoutFrame, Text::sheet);
    VnText::setToolTip(sheetLabel, Text::sheetTip);
    QLabel *firstRowLabel = Controls::label(layoutFrame, Text::firstRow);
    VnText::setToolTip(firstRowLabel, Text::firstRowTip);
    auto *grid = new QGridLayout(layoutFrame);
    grid->addWidget(Controls::label(layoutFrame, Text::kind), 0, 0);
    grid->addWidget(m_cmbLOAI_HANG, 0, 1);
    grid->addWidget(sheetLabel, 1, 0);
    grid->addWidget(m_txtTenSheet, 1, 1);
    grid->addWidget(firstRowLabel, 1, 2);
    grid->addWidget(m_txtHangDau, 1, 3);
    grid->addWidget(Controls::label(layoutFrame, Text::codeColumn), 2, 0);
    grid->addWidget(m_txtCotMaNPL, 2, 1);
    grid->addWidget(Controls::label(layoutFrame, Text::hsColumn), 2, 2);
    grid->addWidget(m_txtCotHS, 2, 3);

    // Built as the designed form has them, never shown.
    m_chkUnicode = Controls::checkBox(this, QStringLiteral("chkUnicode"), Text::unicode);
    m_chkUnicode->hide();
    m_lblHuongDan = Controls::label(this, Text::guide, QStringLiteral("lblHuongDan"));
    VnText::setToolTip(m_lblHuongDan, Text::guideTip);
    m_lblHuongDan->hide();
    m_lblFileMau = Controls::label(this, Text::sample, QStringLiteral("lblFileMau"));
    m_lblFileMau->hide();

    m_cmdGhi = Controls::button(this, QStringLiteral("cmdGhi"), Text::save);
    m_cmdDong = Controls::button(this, QStringLiteral("cmDDong"), Text::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdGhi);
    buttons->addWidget(m_cmdDong);

    auto *column = new QVBoxLayout(this);
    column->addWidget(fileFrame);
    column->addWidget(layoutFrame);
    column->addLayout(buttons);

    connect(m_cmdBrowse, &QPushButton::clicked, this, &frmNhapMoiMaHS::browse);
    connect(m_cmdGhi, &QPushButton::clicked, this, &frmNhapMoiMaHS::cmdGhi_Click);
    connect(m_cmdDong, &QPushButton::clicked, this, [this] {
        SaveThongSo();
        close();
    });
}

frmNhapMoiMaHS::~frmNhapMoiMaHS() = default;

void frmNhapMoiMaHS::loadForm()
{
    FormIcons::setProgramIcon(this);
    const QString app = CommonSettings::appKey();
    VnText::setText(m_txtTenSheet, GetSettingHKLM(app, section, QStringLiteral("NHAPMOIHS_SN")));
    VnText::setText(m_txtHangDau, GetSettingHKLM(app, section, QStringLiteral("NHAPMOIHS_HangDau")));
    VnText::setText(m_txtCotMaNPL, GetSettingHKLM(app, section, QStringLiteral("NHAPMOIHS_Ma")));
    VnText::setText(m_txtCotHS, GetSettingHKLM(app, section, QStringLiteral("NHAPMOIHS_HS")));
    if (m_txtTenSheet->text().isEmpty()) {
        m_txtTenSheet->setText(QStringLiteral("sheet1"));
    }
    m_txtFileName->clear();
    m_cmbLOAI_HANG->setCurrentIndex(-1);
    adjustSize();
    CatalogueLayout::centreOwnWindow(this);
}

void frmNhapMoiMaHS::activateForm()
{
    SetMouseDefault();
}

void frmNhapMoiMaHS::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(this, 112, helpTopic);
        event->accept();
    }
}

void frmNhapMoiMaHS::browse()
{
    WorkbookImportFrame::chooseFile(m_txtFileName, m_lastChosen);
}

void frmNhapMoiMaHS::SaveThongSo()
{
    const QString app = CommonSettings::appKey();
    SaveSettingHKLM(app, section, QStringLiteral("NHAPMOIHS_SN"), VnText::text(m_txtTenSheet));
    SaveSettingHKLM(app, section, QStringLiteral("NHAPMOIHS_HangDau"), VnText::text(m_txtHangDau));
    SaveSettingHKLM(app, section, QStringLiteral("NHAPMOIHS_Ma"), VnText::text(m_txtCotMaNPL));
    SaveSettingHKLM(app, section, QStringLiteral("NHAPMOIHS_HS"), VnText::text(m_txtCotHS));
}

bool frmNhapMoiMaHS::IsValid()
{
    const auto refuse = [](const QString &text, QWidget *focus) {
        StandardMessages::notice(text);
        focus->setFocus();
        return false;
    };
    if (m_txtFileName->text().isEmpty()) {
        return refuse(Text::noFile, m_txtFileName);
    }
    if (m_txtTenSheet->text().isEmpty()) {
        return refuse(Text::noSheet, m_txtTenSheet);
    }
    if (m_txtHangDau->text().isEmpty()) {
        return refuse(Text::noFirstRow, m_txtHangDau);
    }
    if (m_txtCotMaNPL->text().isEmpty()) {
        return refuse(Text::noCodeColumn, m_txtCotMaNPL);
    }
    // Without its column every item would lose its HS code.
    if (m_txtCotHS->text().trimmed().isEmpty()) {
        return refuse(Text::noHsColumn, m_txtCotHS);
    }
    if (!isNumeric(m_txtHangDau->text())) {
        return refuse(Text::firstRowNotNumber, m_txtHangDau);
    }
    if (m_cmbLOAI_HANG->currentIndex() < 0) {
        return refuse(Text::noKind, m_cmbLOAI_HANG);
    }
    return true;
}

void frmNhapMoiMaHS::cmdGhi_Click()
{
    SaveThongSo();
    if (!IsValid()) {
        return;
    }
    SetMouseWait();
    bool written = false;
    try {
        const QString sheetName = VnText::text(m_txtTenSheet);
        const QString codeColumn = VnText::text(m_txtCotMaNPL);
        const QString hsColumn = VnText::text(m_txtCotHS);
        ColumnImport::Sheet sheet(m_txtFileName->text());
        const int index = sheet.named(sheetName);
        Key_Loai = m_cmbLOAI_HANG->currentText();
        const qint32 firstRow = CorrectionSheet::read(sheet, index, VnText::text(m_txtHangDau), codeColumn,
                                                      {codeColumn, hsColumn});
        QList<HsCodeReplacement::Row> rows;
        rows.reserve(sheet.rowCount());
        for (qint32 row = firstRow; sheet.isLine(row); ++row) {
            // Unicode texts are stored as TCVN3; the code keeps its blanks.
            rows.append({row, ColumnImport::storedText(sheet.text(row, codeColumn)),
                         ColumnImport::storedText(sheet.text(row, hsColumn))});
        }
        HsCodeReplacement::chooseTable(Key_Loai.toString().trimmed(), KEY_CHUONG_TRINH, TABLE_NAME, KEY_MA);
        // A kind that names no table writes nothing and is no failure.
        written = TABLE_NAME.trimmed().isEmpty()
                  || HsCodeReplacement::apply(TABLE_NAME, KEY_MA, KEY_HDGCID, rows);
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location);
        return;
    }
    SetMouseDefault();
    if (written) {
        StandardMessages::notice(Text::done);
    }
}
