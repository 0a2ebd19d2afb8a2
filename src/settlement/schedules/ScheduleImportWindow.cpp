#include "ScheduleImportWindow.h"

#include "common/WorkbookImportFrame.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace Text {
const QString browse = QStringLiteral("Chän file &EXCEL");
const QString layoutFrame = QStringLiteral("Th«ng sè");
const QString sheet = QStringLiteral("Tªn Sheet");
const QString sheetTip = QStringLiteral("Tªn sheet chøa d÷ liÖu");
const QString firstRow = QStringLiteral("Hµng ®Çu");
const QString firstRowTip = QStringLiteral("Hµng b¾t ®Çu chøa d÷ liÖu trong file EXCEL");
const QString save = QStringLiteral("&Ghi");
const QString close = QStringLiteral("§ã&ng");
const QString legend
    = QStringLiteral("Nh÷ng « cã mµu tr¾ng b¾t buéc ph¶i cã d÷ liÖu, « cã mµu x¸m cã thÓ cã hoÆc kh«ng");
} // namespace Text

// The column boxes of the declaration and raw-material windows, in the order they show them.
QList<ImportBox> scheduleBoxes()
{
    QList<ImportBox> boxes;
    for (const auto &[field, caption] : QList<std::pair<QString, QString>>{
             {ImportField::Code, QStringLiteral("Cét m· NPL")},
             {ImportField::Number, QStringLiteral("Cét sè TK")},
             {ImportField::Type, QStringLiteral("Cét m· LH")},
             {ImportField::Year, QStringLiteral("Cét n¨m §K")},
             {ImportField::ExportNumber, QStringLiteral("Cét sè TKTX")},
             {ImportField::ExportType, QStringLiteral("Cét m· LHTX")},
             {ImportField::ExportYear, QStringLiteral("Cét n¨m §KTX")},
             {ImportField::Quantity, QStringLiteral("Cét L\u00adîng")},
             {ImportField::Price, QStringLiteral("§¬n gi¸")},
             {ImportField::Report, QStringLiteral("Biªn b¶n huû")},
             {ImportField::Date, QStringLiteral("Ngµy huû")},
             {ImportField::Name, QStringLiteral("Tªn NPL")},
             {ImportField::Unit, QStringLiteral("Tªn §VT")},
         }) {
        boxes.append({field, caption, QStringLiteral("txt") + field});
    }
    return boxes;
}

} // namespace

// --- The windows ----------------------------------------------------------------------------

namespace ImportWindowKinds {

const ImportWindowKind &declarations()
{
    static const ImportWindowKind kind{
        QStringLiteral("frmImportExcelToToKhai"), QStringLiteral("clsImportExcelToTokhaifrm"),
        QStringLiteral("NhËp danh s¸ch tê khai tõ file excel"), scheduleBoxes()};
    return kind;
}

const ImportWindowKind &materials()
{
    static const ImportWindowKind kind{
        QStringLiteral("frmImportExcelToNPL"), QStringLiteral("clsImportExcelToNPLfrm"),
        QStringLiteral("NhËp danh s¸ch nguyªn phô liÖu tõ file excel"), scheduleBoxes()};
    return kind;
}

const ImportWindowKind &materialsByDeclaration()
{
    static const ImportWindowKind kind{QStringLiteral("frmImportExcelToBK03"),
                                       QStringLiteral("clsImportExcelToBK03frm"),
                                       QStringLiteral("NhËp danh s¸ch tõ file excel "), scheduleBoxes()};
    return kind;
}

const ImportWindowKind &reExports()
{
    static const ImportWindowKind kind{QStringLiteral("frmImportExcelToBK05"),
                                       QStringLiteral("clsImportExcelToBK05frm"),
                                       QStringLiteral("NhËp danh s¸ch tõ file excel "), scheduleBoxes()};
    return kind;
}

const ImportWindowKind &paidTaxes()
{
    static const ImportWindowKind kind{
        QStringLiteral("frmImportExcelToBK09"),
        QStringLiteral("clsImportExcelToBK09frm"),
        QStringLiteral("NhËp danh s¸ch tõ file excel "),
        {{ImportField::Code, QStringLiteral("Cét m· NPL"), QStringLiteral("txtMa_NPL")},
         {ImportField::Date, QStringLiteral("Ngµy NT"), QStringLiteral("txtNgay_NT")},
         {ImportField::DutyPaid, QStringLiteral("Nép thuÕ NK"), QStringLiteral("txtNOP_NK")},
         {ImportField::VatPaid, QStringLiteral("Nép thuÕ VAT"), QStringLiteral("txtNOP_VAT")},
         {ImportField::ExcisePaid, QStringLiteral("Nép thuÕ TTDB"), QStringLiteral("txtNOP_TTDB")},
         {ImportField::LevyPaid, QStringLiteral("Nép thuÕ CLGIA"), QStringLiteral("txtNOP_CLGIA")}}};
    return kind;
}

} // namespace ImportWindowKinds

// --- Controller -----------------------------------------------------------------------------

ScheduleImportController::ScheduleImportController(const ImportWindowKind &kind)
    : FormController(kind.className)
{}

void ScheduleImportController::setOpenerKeys(const ScheduleImportSpec &spec, const ImportKeys &keys)
{
    Key_MADNCurr = keys.enterprise;
    Key_LanThanhLyID = keys.batchKey;
    Key_LAN_TL = keys.batchNumber;
    SoBK = spec.code;
    m_spec = spec;
}

ScheduleImportController::~ScheduleImportController() = default;

ImportLayout ScheduleImportController::layout() const
{
    ScheduleImportWindow *w = window();
    ImportLayout l;
    l.sheet = VnText::text(w->txtTenSheet());
    l.firstRow = VnText::text(w->txtHangDau());
    for (const auto &[field, name] : m_spec.boxes) {
        if (QLineEdit *box = w->box(field)) {
            l.columns.insert(field, VnText::text(box));
        }
    }
    return l;
}

void ScheduleImportController::LoadThongSo()
{
    const ImportLayout l = ScheduleImports::readLayout(m_spec);
    ScheduleImportWindow *w = window();
    VnText::setText(w->txtTenSheet(), l.sheet);
    VnText::setText(w->txtHangDau(), l.firstRow);
    for (const auto &[field, name] : m_spec.boxes) {
        if (QLineEdit *box = w->box(field)) {
            VnText::setText(box, l.columns.value(field));
        }
    }
}

void ScheduleImportController::SaveThongSo()
{
    ScheduleImports::writeLayout(m_spec, layout());
}

bool ScheduleImportController::IsValidate()
{
    ScheduleImportWindow *w = window();
    const QString fileName = w->txtFileName()->text();
    const ImportLayout l = layout();
    const QString error = ScheduleImports::layoutError(m_spec, fileName, l);
    if (error.isEmpty()) {
        return true;
    }
    StandardMessages::notice(error);
    // The focus goes to the first box the check found wanting.
    QLineEdit *focus = w->txtFileName();
    if (!fileName.isEmpty()) {
        focus = l.sheet.trimmed().isEmpty() ? w->txtTenSheet() : w->txtHangDau();
        for (const auto &[field, name] : m_spec.boxes) {
            if (!l.sheet.trimmed().isEmpty() && !l.firstRow.trimmed().isEmpty() && l.column(field).isEmpty()
                && w->box(field)) {
                focus = w->box(field);
                break;
            }
        }
    }
    focus->setFocus();
    return false;
}

void ScheduleImportController::cmdGhi_Click()
{
    if (!IsValidate()) {
        return;
    }
    SaveThongSo();
    const ImportKeys keys{Key_MADNCurr, Key_LanThanhLyID, Key_LAN_TL};
    m_outcome = ScheduleImports::run(m_spec, keys, window()->txtFileName()->text(), layout());
    // The window closes only once the run (and the schedule's save) has returned.
    if (m_outcome.end == ImportOutcome::End::Written || m_outcome.end == ImportOutcome::End::NothingTaken) {
        window()->close();
    }
}

void ScheduleImportController::excelMau()
{
    ScheduleImports::openSample(m_spec);
}

// --- Window ---------------------------------------------------------------------------------

ScheduleImportWindow::ScheduleImportWindow(const ImportWindowKind &kind, QWidget *parent)
    : FormBase(parent)
{
    setObjectName(kind.objectName);
    VnText::setWindowTitle(this, kind.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const WorkbookImportFrame::FileBox file = WorkbookImportFrame::fileBox(this, Text::browse);
    QGroupBox *fileFrame = file.frame;
    m_txtFileName = file.fileName;
    m_cmdBrowse = file.browse;

    auto *layoutFrame = new QGroupBox(this);
    VnText::setText(layoutFrame, Text::layoutFrame);
    auto *grid = new QGridLayout(layoutFrame);
    m_txtTenSheet = Controls::lineEdit(layoutFrame, QStringLiteral("txtTenSheet"));
    VnText::setToolTip(m_txtTenSheet, Text::sheetTip);
    m_txtHangDau = Controls::lineEdit(layoutFrame, QStringLiteral("txtHangDau"));
    VnText::setToolTip(m_txtHangDau, Text::firstRowTip);
    // Each label above its box, in one row.
    grid->addWidget(Controls::label(layoutFrame, Text::sheet), 0, 0);
    grid->addWidget(m_txtTenSheet, 1, 0);
    grid->addWidget(Controls::label(layoutFrame, Text::firstRow), 0, 1);
    grid->addWidget(m_txtHangDau, 1, 1);
    int column = 2;
    for (const ImportBox &b : kind.boxes) {
        QLabel *label = Controls::label(layoutFrame, b.caption);
        QLineEdit *box = Controls::lineEdit(layoutFrame, b.objectName);
        grid->addWidget(label, 0, column);
        grid->addWidget(box, 1, column);
        ++column;
        m_boxes.insert(b.field, box);
        m_labels.insert(b.field, label);
    }

    m_lblFileMau = WorkbookImportFrame::sampleLink(this);
    QLabel *legend = Controls::label(this, Text::legend, QStringLiteral("Label6"));

    m_cmdGhi = Controls::button(this, QStringLiteral("cmdGhi"), Text::save);
    m_cmdDong = Controls::button(this, QStringLiteral("cmDDong"), Text::close);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_lblFileMau);
    buttons->addStretch();
    buttons->addWidget(m_cmdGhi);
    buttons->addWidget(m_cmdDong);

    auto *columnLayout = new QVBoxLayout(this);
    columnLayout->addWidget(fileFrame);
    columnLayout->addWidget(layoutFrame);
    columnLayout->addWidget(legend);
    columnLayout->addLayout(buttons);

    connect(m_cmdBrowse, &QPushButton::clicked, this, &ScheduleImportWindow::browse);
    connect(m_cmdGhi, &QPushButton::clicked, this, [this] { controller()->cmdGhi_Click(); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] {
        controller()->SaveThongSo();
        close();
    });
    connect(m_lblFileMau, &QLabel::linkActivated, this,
            [this](const QString &) { controller()->excelMau(); });
}

ScheduleImportWindow::~ScheduleImportWindow() = default;

void ScheduleImportWindow::showBoxes(const ScheduleImportSpec &spec)
{
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        bool shown = false;
        for (const auto &box : spec.boxes) {
            shown = shown || box.first == it.key();
        }
        it.value()->setVisible(shown);
        m_labels.value(it.key())->setVisible(shown);
    }
}

void ScheduleImportWindow::loadForm()
{
    FormIcons::setProgramIcon(this);
    ScheduleImportController *c = controller();
    showBoxes(c->spec());
    c->LoadThongSo();
    // The F7 windows always propose the sheet named after the schedule.
    if (c->spec().route == ImportRoute::Second) {
        VnText::setText(m_txtTenSheet, c->spec().code);
    }
    m_txtFileName->clear();
    m_lastChosen.clear();
    adjustSize();
}

void ScheduleImportWindow::browse()
{
    WorkbookImportFrame::chooseFile(m_txtFileName, m_lastChosen);
}
