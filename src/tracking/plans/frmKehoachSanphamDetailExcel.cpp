#include "frmKehoachSanphamDetailExcel.h"

#include "PlanWindows.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "frmKehoachSanphamDetail.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/text/Tcvn3.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QCheckBox>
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

void notice(const QString &text)
{
    Dialogs::messageBox(text, MsgStyle::Information, CommonText::notice);
}

QLineEdit *columnBox(QWidget *parent, const char *name, bool required = false)
{
    QLineEdit *box = Controls::lineEdit(parent, QString::fromLatin1(name));
    box->setMaxLength(3);
    box->setMaximumWidth(60);
    // Required boxes are white, optional ones grey.
    if (!required) {
        box->setStyleSheet(QStringLiteral("QLineEdit { background: #e0e0e0; }"));
    }
    return box;
}

// The column a box names, or the default letter when it is empty.
QString columnOf(const QLineEdit *box, const char *fallback, bool defaults)
{
    const QString letters = box->text().trimmed().toUpper();
    if (!letters.isEmpty() || !defaults) {
        return letters;
    }
    return QString::fromLatin1(fallback);
}

QVariant cellValue(WorkbookSheet &sheet, const QString &column, int row)
{
    if (column.isEmpty()) {
        return {};
    }
    return sheet.Range(column + QString::number(row)).Value();
}

QString cellText(WorkbookSheet &sheet, const QString &column, int row)
{
    const QVariant value = cellValue(sheet, column, row);
    return value.isNull() ? QString() : value.toString();
}

// Whether the code is a product of the enterprise and office; a failed look-up counts as unknown.
bool knownProduct(const QString &code)
{
    const RecordsetPtr rows
        = OpenRs(QStringLiteral("SELECT MA_SP FROM SSP WHERE MA_SP = ? AND MA_DV = ? AND MA_HQ = ?"),
                 {code, Global::state().Key_MADNCurr, Global::state().MaHQ});
    return rows && !rows->eof();
}

// A quantity cell: empty gives 0; a word refuses the row.
double cellNumber(WorkbookSheet &sheet, const QString &column, int row)
{
    const QVariant value = cellValue(sheet, column, row);
    if (value.isNull() || value.toString().trimmed().isEmpty()) {
        return 0;
    }
    if (const auto number = DisplayFormat::toNumber(value)) {
        return *number;
    }
    throw Error(
        ErrorNumber::InvalidArgument, QStringLiteral("frmKehoachSanphamDetailExcel"),
        QStringLiteral("The cell %1%2 holds no number: %3").arg(column).arg(row).arg(value.toString()));
}

} // namespace

const ProductImportKind &ProductImportKinds::yearly()
{
    static const ProductImportKind kind{
        .sampleFile = QStringLiteral("ImportDanhsachSanpham.xlsx"),
        .defaultColumns = true,
        .location = QStringLiteral("Class:frmKehoachSanphamDetailExcel\\Sub:cmdGhi_Click()\\"),
        .plan = &PlanKinds::yearly(),
        .codeLabel = QStringLiteral("Cét m· NPL"),
        .nameLabel = QStringLiteral("Cét tªn NPL"),
    };
    return kind;
}

const ProductImportKind &ProductImportKinds::monthly()
{
    static const ProductImportKind kind{
        .sampleFile = QStringLiteral("ImportDanhsachSPThang.xlsx"),
        .defaultColumns = false,
        .location = QStringLiteral("Class:frmKehoachSPDetailExcelThang\\Sub:cmdGhi_Click()\\"),
        .plan = &PlanKinds::monthly(),
        .codeLabel = QStringLiteral("Cét m· SP"),
        .nameLabel = QStringLiteral("Cét tªn SP"),
        .monthly = true,
        .remembered = QStringLiteral("ImportKHSP"),
    };
    return kind;
}

frmKehoachSanphamDetailExcel::frmKehoachSanphamDetailExcel(QWidget *parent)
    : frmKehoachSanphamDetailExcel(ProductImportKinds::yearly(), parent)
{}

frmKehoachSanphamDetailExcel::frmKehoachSanphamDetailExcel(const ProductImportKind &kind, QWidget *parent)
    : FormBase(parent)
    , m_kind(kind)
{
    VnText::setWindowTitle(this, QStringLiteral("NhËp danh s¸ch S¶n phÈm tõ Excel"));

    auto *fileFrame = new QGroupBox(this);
    fileFrame->setObjectName(QStringLiteral("Frame1"));
    VnText::setText(fileFrame, QStringLiteral("Tªn file Excel cÇn nhËp"));
    m_file = Controls::lineEdit(fileFrame, QStringLiteral("txtFileName"));
    m_browse = Controls::button(fileFrame, QStringLiteral("cmdBrowse"), QStringLiteral("Chän file &EXCEL"));
    auto *fileLayout = new QHBoxLayout(fileFrame);
    fileLayout->addWidget(m_file, 1);
    fileLayout->addWidget(m_browse);

    auto *columns = new QGroupBox(this);
    columns->setObjectName(QStringLiteral("Frame2"));
    m_sheet = Controls::lineEdit(columns, QStringLiteral("txtTenSheet"));
    m_sheet->setMaximumWidth(100);
    m_firstRow = columnBox(columns, "txtHangDau", true);
    m_firstRow->setMaxLength(9);
    m_code = columnBox(columns, "txtCotMaSP", true);
    m_name = columnBox(columns, "txtCotTenSP");
    m_unit = columnBox(columns, "txtCotDVT");
    m_domestic = columnBox(columns, "txtCotSL_Noi");
    m_export = columnBox(columns, "txtCotSL_XK");
    if (m_kind.monthly) {
        m_export1 = columnBox(columns, "txtCotSL_XK1");
        m_export2 = columnBox(columns, "txtCotSL_XK2");
    }
    m_total = columnBox(columns, "txtCotTong_Luong");
    m_note = columnBox(columns, "txtCotGhiChu");
    auto *grid = new QGridLayout(columns);
    QList<std::pair<QString, QWidget *>> boxes{
        {QStringLiteral("Tªn Sheet"), m_sheet},
        {QStringLiteral("Hµng ®Çu"), m_firstRow},
        {m_kind.codeLabel, m_code},
        {m_kind.nameLabel, m_name},
        {QStringLiteral("§¬n vÞ tÝnh"), m_unit},
        {QStringLiteral("L\u00adîng Néi ®Þa"), m_domestic},
        {QStringLiteral("L\u00adîng XK"), m_export},
        {QStringLiteral("Tæng sè"), m_total},
        {QStringLiteral("Ghi chó"), m_note},
    };
    if (m_kind.monthly) {
        boxes.insert(7, {QStringLiteral("L\u00adîng XK1"), m_export1});
        boxes.insert(8, {QStringLiteral("L\u00adîng XK2"), m_export2});
    }
    // Three label-and-box pairs a row, so every label keeps its whole text.
    for (int k = 0; k < boxes.size(); ++k) {
        grid->addWidget(Controls::label(columns, boxes.at(k).first), k / 3, 2 * (k % 3));
        grid->addWidget(boxes.at(k).second, k / 3, 2 * (k % 3) + 1);
    }
    grid->setColumnStretch(6, 1);
    m_unicode = Controls::checkBox(this, QStringLiteral("chkUnicode"), QStringLiteral("&Unicode"));
    auto *hint = Controls::label(
        this,
        QStringLiteral("Nh÷ng « cã mµu tr¾ng b¾t buéc ph¶i cã d÷ liÖu, « cã mµu x¸m cã thÓ cã hoÆc kh«ng"),
        QStringLiteral("Label1"));
    auto *sample
        = Controls::button(this, QStringLiteral("lblFileMau"), QStringLiteral("Tham kh¶o File EXCEL mÉu"));
    VnText::setToolTip(
        sample, QStringLiteral("B¹n cã thÓ lµm file EXCEL cã cÊu tróc t\u00ad¬ng tù nh\u00ad File mÉu nµy"));
    // Its tip is the guide; clicking it does nothing.
    auto *guide = Controls::label(this, QStringLiteral("H\u00adíng dÉn"), QStringLiteral("lblHuongDan"));
    VnText::setToolTip(guide, QStringLiteral("H\u00adíng dÉn chi tiÕt nhËp d÷ liÖu tõ file EXCEL"));
    m_import = Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("&Ghi"));
    m_close = Controls::button(this, QStringLiteral("cmddong"), QStringLiteral("§ã&ng"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_unicode);
    buttons->addWidget(sample);
    buttons->addWidget(guide);
    buttons->addStretch();
    buttons->addWidget(m_import);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fileFrame);
    layout->addWidget(columns);
    layout->addWidget(hint);
    layout->addLayout(buttons);

    connect(m_browse, &QPushButton::clicked, this, [this] { browse(); });
    connect(sample, &QPushButton::clicked, this, [this] { openSample(); });
    connect(m_import, &QPushButton::clicked, this, [this] { cmdGhi_Click(); });
    connect(m_close, &QPushButton::clicked, this, [this] {
        remember();
        close();
    });
}

frmKehoachSanphamDetailExcel::~frmKehoachSanphamDetailExcel() = default;

void frmKehoachSanphamDetailExcel::loadForm()
{
    FormIcons::setProgramIcon(this);
    if (!m_kind.remembered.isEmpty()) {
        recall();
    } else if (m_sheet->text().isEmpty()) {
        m_sheet->setText(QStringLiteral("sheet1"));
    }
}

namespace {

const QString settingsApp = QStringLiteral("PARV_SX");

} // namespace

void frmKehoachSanphamDetailExcel::remember()
{
    if (m_kind.remembered.isEmpty()) {
        return;
    }
    const std::pair<const char *, QLineEdit *> boxes[] = {
        {"Im_FileName", m_file},   {"Im_TenSheet", m_sheet},   {"Im_HangDau", m_firstRow},
        {"Im_MaSP", m_code},       {"Im_TenSP", m_name},       {"Im_DVT", m_unit},
        {"Im_SL_Noi", m_domestic}, {"Im_SL_XK", m_export},     {"Im_SL_XK1", m_export1},
        {"Im_SL_XK2", m_export2},  {"Im_Tong_luong", m_total}, {"Im_GhChu", m_note},
    };
    for (const auto &[name, box] : boxes) {
        SaveSettingHKLM(settingsApp, m_kind.remembered, QString::fromLatin1(name), box->text());
    }
    SaveSettingHKLM(settingsApp, m_kind.remembered, QStringLiteral("Im_IsNunicode"),
                    m_unicode->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void frmKehoachSanphamDetailExcel::recall()
{
    const std::pair<const char *, QLineEdit *> boxes[] = {
        {"Im_FileName", m_file},   {"Im_TenSheet", m_sheet},   {"Im_HangDau", m_firstRow},
        {"Im_MaSP", m_code},       {"Im_TenSP", m_name},       {"Im_DVT", m_unit},
        {"Im_SL_Noi", m_domestic}, {"Im_SL_XK", m_export},     {"Im_SL_XK1", m_export1},
        {"Im_SL_XK2", m_export2},  {"Im_Tong_luong", m_total}, {"Im_GhChu", m_note},
    };
    for (const auto &[name, box] : boxes) {
        box->setText(GetSettingHKLM(settingsApp, m_kind.remembered, QString::fromLatin1(name)));
    }
    m_unicode->setChecked(GetSettingHKLM(settingsApp, m_kind.remembered, QStringLiteral("Im_IsNunicode"))
                          == QLatin1String("Yes"));
}

void frmKehoachSanphamDetailExcel::activateForm()
{
    SetMouseDefault();
}

void frmKehoachSanphamDetailExcel::browse()
{
    const QString chosen = Dialogs::openFileName(VnText::text(m_browse), {}, Dialogs::workbookFilter());
    if (!chosen.isEmpty()) {
        m_file->setText(chosen);
    }
}

void frmKehoachSanphamDetailExcel::openSample()
{
    const QString path = QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(m_kind.sampleFile);
    if (!QFile::exists(path) || !Dialogs::openDocument(path)) {
        notice(QStringLiteral("Kh«ng tån t¹i file EXCEL mÉu!"));
    }
}

bool frmKehoachSanphamDetailExcel::parametersPass()
{
    struct Check
    {
        bool failed;
        QString text;
        QLineEdit *box;
    };
    bool numeric = false;
    m_firstRow->text().trimmed().toInt(&numeric);
    const QString br = QStringLiteral("\r\n");
    const Check checks[] = {
        {m_file->text().trimmed().isEmpty(), QStringLiteral("B¹n ch\u00ada chän file EXCEL"), m_file},
        {m_sheet->text().trimmed().isEmpty(),
         QStringLiteral("B¹n ch\u00ada nhËp tªn sheet chøa d÷ liÖu trong file EXCEL") + br
             + QStringLiteral("VD: sheet1 hoÆc sheet2"),
         m_sheet},
        {m_firstRow->text().trimmed().isEmpty(),
         QStringLiteral("B¹n ch\u00ada nhËp hµng ®Çu chøa d÷ liÖu trong file EXCEL"), m_firstRow},
        {m_code->text().trimmed().isEmpty(),
         QStringLiteral("B¹n ch\u00ada nhËp cét M· s¶n phÈm trong file EXCEL") + br
             + QStringLiteral("VD: A hoÆc B"),
         m_code},
        {!numeric, QStringLiteral("B¹n ph¶i nhËp hµng ®Çu chøa d÷ liÖu trong file EXCEL ph¶i lµ sè"),
         m_firstRow},
    };
    for (const Check &check : checks) {
        if (check.failed) {
            notice(check.text);
            check.box->setFocus();
            return false;
        }
    }
    return true;
}

bool frmKehoachSanphamDetailExcel::cmdGhi_Click()
{
    remember();
    if (!parametersPass()) {
        return false;
    }
    frmKehoachSanphamDetail *editor = PlanWindows::editor(*m_kind.plan);
    clsKehoachSanphamDetailForm &target = editor->objForm.get();
    const bool defaults = m_kind.defaultColumns;
    const QString codeColumn = columnOf(m_code, "A", false);
    const QString nameColumn = columnOf(m_name, "C", defaults);
    const QString unitColumn = columnOf(m_unit, "D", defaults);
    const QString domesticColumn = columnOf(m_domestic, "E", defaults);
    const QString exportColumn = columnOf(m_export, "F", defaults);
    const QString totalColumn = columnOf(m_total, "G", defaults);
    const QString noteColumn = columnOf(m_note, "H", defaults);
    const bool unicode = m_unicode->isChecked();
    const auto stored = [unicode](const QString &text) { return unicode ? Tcvn3::fromUnicode(text) : text; };
    SetMouseWait();
    bool done = false;
    bool stopped = false;
    try {
        WorkbookApplication excel;
        Workbook &book = excel.Workbooks().Open(m_file->text().trimmed(), 0, true);
        WorkbookSheet &sheet = book.Worksheets(m_sheet->text().trimmed());
        for (qint32 row = m_firstRow->text().trimmed().toInt();; ++row) {
            const QString code = cellText(sheet, codeColumn, row);
            if (code.trimmed().isEmpty()) {
                break;
            }
            const QString name = m_kind.monthly ? QString() : cellText(sheet, nameColumn, row);
            const double domestic = cellNumber(sheet, domesticColumn, row);
            const double exported = cellNumber(sheet, exportColumn, row);
            // The monthly total without a column of its own is this month's: home and export.
            const double total = m_kind.monthly && totalColumn.isEmpty()
                                     ? domestic + exported
                                     : cellNumber(sheet, totalColumn, row);
            if (m_kind.monthly && !knownProduct(stored(code))) {
                notice(
                    QStringLiteral("M· s¶n phÈm ") + stored(code)
                    + QStringLiteral(" ch\u00ada ®\u00adîc khai b¸o. H·y khai b¸o trong danh môc S¶n phÈm."));
                // The rows before it stay; the import is not done, so it does not say so.
                stopped = true;
                break;
            }
            QList<double> parts{domestic, exported};
            if (m_kind.monthly) {
                parts += {cellNumber(sheet, columnOf(m_export1, "", false), row),
                          cellNumber(sheet, columnOf(m_export2, "", false), row)};
            }
            // The unit is looked up by its name in the catalogue, which holds TCVN3.
            target.AddOneSP(stored(code), stored(name), stored(cellText(sheet, unitColumn, row)), parts,
                            total, stored(cellText(sheet, noteColumn, row)));
        }
        book.Close(false);
        done = true;
    } catch (...) {
        // The lines handed over before the failure stay in the editor's list.
        editor->grdData()->setRecordset(target.oRsKHSPList);
        SetMouseDefault();
        ReportCurrentError(m_kind.location);
        return false;
    }
    editor->grdData()->setRecordset(target.oRsKHSPList);
    SetMouseDefault();
    if (stopped) {
        return false;
    }
    notice(QStringLiteral("§· nhËp xong"));
    return done;
}
