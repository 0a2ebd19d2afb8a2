#include "frmImportDMFromExcel1.h"

#include "CatalogueLayout.h"
#include "NormHooks.h"
#include "common/WorkbookImportFrame.h"
#include "platform/forms/FormIcons.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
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
const QString caption = QStringLiteral("NhËp ®Þnh møc cho nhiÒu m· tõ excel");
// The F12 form fills the norm of the product open in the norms window.
const QString openNormCaption = QStringLiteral("NhËp ®Þnh møc cña s¶n phÈm tõ excel");
const QString browse = QStringLiteral("&Chän file EXCEL...");
const QString layoutFrame = QStringLiteral("ThiÕt lËp th«ng sè");
const QString save = QStringLiteral("&Ghi");
const QString close = QStringLiteral("§ã&ng");
const QString noFile = QStringLiteral("B¹n ch\u00ada chän file");
const QString sheet = QStringLiteral("Tªn Sheet");
} // namespace Text

const QString defaultSheet = QStringLiteral("Sheet1");

// The norm the F12 form stands for when the norms window handed none: no product is open.
class NoOpenNorm : public OpenNorm
{
public:
    QString productCode() const override { return {}; }
    bool isLocked() const override { return false; }
    bool addLine(bool, const QString &, const QString &, const QString &, double, double,
                 const QString &) override
    {
        return false;
    }
    void dataChanged() override {}
};

QLineEdit *layoutBox(QWidget *parent, const QString &name, bool optional)
{
    QLineEdit *box = Controls::lineEdit(parent, name);
    box->setStyleSheet(optional ? QStringLiteral("QLineEdit { background-color: #E0E0E0; color: black; }")
                                : QStringLiteral("QLineEdit { color: #000080; }"));
    return box;
}

} // namespace

frmImportDMFromExcel1::frmImportDMFromExcel1(QWidget *parent)
    : frmImportDMFromExcel1(Kind::ManyProducts, parent)
{}

frmImportDMFromExcel1::frmImportDMFromExcel1(Kind kind, QWidget *parent)
    : FormBase(parent)
    , m_kind(kind)
{
    setObjectName(kind == Kind::ManyProducts ? QStringLiteral("frmImportDMFromExcel1")
                                             : QStringLiteral("frmImportDMFromExcellAll"));
    VnText::setWindowTitle(this, kind == Kind::ManyProducts ? Text::caption : Text::openNormCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const WorkbookImportFrame::FileBox file = WorkbookImportFrame::fileBox(this, Text::browse);
    QGroupBox *fileFrame = file.frame;
    m_txtFileName = file.fileName;
    m_cmdBrowse = file.browse;

    auto *layoutFrame = new QGroupBox(this);
    VnText::setText(layoutFrame, Text::layoutFrame);
    m_txtDM_SN = layoutBox(layoutFrame, QStringLiteral("txtDM_SN"), false);
    m_txtDM_HD = layoutBox(layoutFrame, QStringLiteral("txtDM_HD"), false);
    m_txtDM_MASP = layoutBox(layoutFrame, QStringLiteral("txtDM_MASP"), false);
    m_txtDM_MANPL = layoutBox(layoutFrame, QStringLiteral("txtDM_MANPL"), false);
    m_txtDM_DM = layoutBox(layoutFrame, QStringLiteral("txtDM_DM"), false);
    m_txtDM_HH = layoutBox(layoutFrame, QStringLiteral("txtDM_HH"), false);
    m_txtDM_GhiChu = layoutBox(layoutFrame, QStringLiteral("txtDM_GhiChu"), true);
    m_txtLOAI_CU = layoutBox(layoutFrame, QStringLiteral("txtLOAI_CU"), true);
    m_lblDM_MASP
        = Controls::label(layoutFrame, NormImport::LayoutLabel::product, QStringLiteral("lblDM_MASP"));

    // Two columns of label and box, as the designed form has them.
    auto *grid = new QGridLayout(layoutFrame);
    WorkbookImportFrame::twoToARow(
        grid, {
                  {Controls::label(layoutFrame, Text::sheet), m_txtDM_SN},
                  {Controls::label(layoutFrame, NormImport::LayoutLabel::firstRow), m_txtDM_HD},
                  {m_lblDM_MASP, m_txtDM_MASP},
                  {Controls::label(layoutFrame, NormImport::LayoutLabel::material), m_txtDM_MANPL},
                  {Controls::label(layoutFrame, NormImport::LayoutLabel::norm), m_txtDM_DM},
                  {Controls::label(layoutFrame, NormImport::LayoutLabel::lossRate), m_txtDM_HH},
                  {Controls::label(layoutFrame, NormImport::LayoutLabel::note), m_txtDM_GhiChu},
                  {Controls::label(layoutFrame, NormImport::LayoutLabel::supplyKind), m_txtLOAI_CU},
              });
    // The open norm names the product itself.
    m_lblDM_MASP->setVisible(kind == Kind::ManyProducts);
    m_txtDM_MASP->setVisible(kind == Kind::ManyProducts);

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

    connect(m_cmdBrowse, &QPushButton::clicked, this, &frmImportDMFromExcel1::browse);
    connect(m_cmdGhi, &QPushButton::clicked, this, &frmImportDMFromExcel1::save);
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { close(); });
}

frmImportDMFromExcel1::~frmImportDMFromExcel1() = default;

QStringList frmImportDMFromExcel1::runFor(OpenNorm *open)
{
    m_open = open;
    m_committed.clear();
    showModal();
    m_open = nullptr;
    return std::exchange(m_committed, {});
}

QString frmImportDMFromExcel1::app() const
{
    return m_kind == Kind::ManyProducts ? NormImport::manyProductsApp() : NormImport::openNormApp();
}

NormImport::Layout frmImportDMFromExcel1::layout() const
{
    NormImport::Layout layout;
    layout.sheet = VnText::text(m_txtDM_SN);
    layout.firstRow = VnText::text(m_txtDM_HD);
    layout.productColumn = VnText::text(m_txtDM_MASP);
    layout.materialColumn = VnText::text(m_txtDM_MANPL);
    layout.normColumn = VnText::text(m_txtDM_DM);
    layout.lossRateColumn = VnText::text(m_txtDM_HH);
    layout.noteColumn = VnText::text(m_txtDM_GhiChu);
    layout.supplyKindColumn = VnText::text(m_txtLOAI_CU);
    return layout;
}

void frmImportDMFromExcel1::loadForm()
{
    FormIcons::setProgramIcon(this);
    const NormImport::Layout stored = NormImport::Layout::read(app());
    VnText::setText(m_txtDM_SN, stored.sheet.isEmpty() ? defaultSheet : stored.sheet);
    VnText::setText(m_txtDM_HD, stored.firstRow);
    VnText::setText(m_txtDM_MASP, stored.productColumn);
    VnText::setText(m_txtDM_MANPL, stored.materialColumn);
    VnText::setText(m_txtDM_DM, stored.normColumn);
    VnText::setText(m_txtDM_HH, stored.lossRateColumn);
    VnText::setText(m_txtDM_GhiChu, stored.noteColumn);
    VnText::setText(m_txtLOAI_CU, stored.supplyKindColumn);
    m_txtFileName->clear();
    m_cmdGhi->setEnabled(true);
    adjustSize();
    CatalogueLayout::centreOwnWindow(this);
}

void frmImportDMFromExcel1::unloadForm()
{
    m_lastChosen.clear();
}

void frmImportDMFromExcel1::browse()
{
    WorkbookImportFrame::chooseFile(m_txtFileName, m_lastChosen);
}

void frmImportDMFromExcel1::save()
{
    // A path is a path: it goes to the file system as typed, not as a stored text.
    const QString fileName = m_txtFileName->text();
    if (fileName.isEmpty()) {
        StandardMessages::notice(Text::noFile);
        return;
    }
    // The boxes are judged before anything is stored or read.
    if (const QString wrong = layout().problem(); !wrong.isEmpty()) {
        StandardMessages::notice(wrong);
        return;
    }
    layout().write(app());
    if (m_kind == Kind::ManyProducts) {
        NormImport::ImportDMFromExcel(fileName, m_open, &m_committed);
    } else if (m_open) {
        NormImport::ImportNPLFromExcelALL(fileName, *m_open);
    } else {
        NoOpenNorm none;
        NormImport::ImportNPLFromExcelALL(fileName, none);
    }
    // One run per opening, whatever came of it.
    m_cmdGhi->setEnabled(false);
}
