#include "ColumnImportWindow.h"

#include "catalogues/CatalogueLayout.h"
#include "common/Global.h"
#include "common/WorkProgress.h"
#include "common/WorkbookImportFrame.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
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
const QString notice = QStringLiteral("Th\u00abng b\u00b8o");
const QString browse = QStringLiteral("Chän file &EXCEL");
const QString layoutFrame = QStringLiteral("Th\u00abng sè");
const QString sheet = QStringLiteral("Tªn Sheet");
const QString firstRow = QStringLiteral("Hµng ®Çu");
const QString noFile = QStringLiteral("B¹n ph¶i chän file EXCEL");
const QString noSheet = QStringLiteral("B¹n ph¶i nhËp tªn sheet");
const QString noFirstRow = QStringLiteral("B¹n ph¶i nhËp hµng ®Çu chøa d÷ liÖu trong file EXCEL");
const QString done = QStringLiteral("§· nhËp xong");
const QString failed
    = QStringLiteral("Kh\u00abng nhËp ®\u00adîc,H·y kiÓm tra l¹i th\u00abng sè import vµ cÊu "
                     "tróc file Excel ! ");
const QString guide = QStringLiteral("H\u00adíng dÉn");
const QString guideTip = QStringLiteral("H\u00adíng dÉn chi tiÕt nhËp d÷ liÖu tõ file EXCEL");
const QString progress = QStringLiteral("§ang nhËp tõ file Excel: dßng %1 / %2");
const QString stopped = QStringLiteral(
    "\u00a7\u00b7 d\u00f5ng; %1 d\u00dfng \u00ae\u00c7u \u00ae\u00b7 \u00ae\u00ad\u00eec nh\u00cbp.");
} // namespace Text

constexpr int keyF1 = 112;

void inform(const QString &text, int icon = MsgStyle::Information)
{
    Dialogs::messageBox(text, MsgStyle::OkOnly + icon, Text::notice);
}

} // namespace

ColumnImportWindow::ColumnImportWindow(Design design, ColumnImport::Definition definition, QList<Box> boxes,
                                       QWidget *parent)
    : FormBase(parent)
    , m_design(std::move(design))
    , m_definition(std::move(definition))
{
    setObjectName(m_design.objectName);
    VnText::setWindowTitle(this, m_design.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);

    const WorkbookImportFrame::FileBox file = WorkbookImportFrame::fileBox(this, Text::browse);
    QGroupBox *fileFrame = file.frame;
    m_txtFileName = file.fileName;
    m_cmdBrowse = file.browse;

    m_chkUnicode = Controls::checkBox(this, QStringLiteral("chkUnicode"), QStringLiteral("Unicode"));

    auto *layoutFrame = new QGroupBox(this);
    VnText::setText(layoutFrame, Text::layoutFrame);
    m_txtTenSheet = WorkbookImportFrame::layoutBox(layoutFrame, QStringLiteral("txtTenSheet"), nullptr);
    m_txtHangDau = WorkbookImportFrame::layoutBox(layoutFrame, QStringLiteral("txtHangDau"), nullptr);
    QList<std::pair<QWidget *, QWidget *>> fields{
        {Controls::label(layoutFrame, Text::sheet), m_txtTenSheet},
        {Controls::label(layoutFrame, Text::firstRow), m_txtHangDau},
    };
    for (const Box &box : std::as_const(boxes)) {
        QLineEdit *edit = WorkbookImportFrame::layoutBox(
            layoutFrame, box.name, box.optional ? &m_design.optionalBackground : nullptr);
        m_columnBoxes << edit;
        fields.append({Controls::label(layoutFrame, box.label), edit});
    }
    WorkbookImportFrame::twoToARow(new QGridLayout(layoutFrame), fields);

    m_cmdGhi = Controls::button(this, QStringLiteral("cmdGhi"), m_design.saveCaption);
    m_cmdDong = Controls::button(this, QStringLiteral("cmDDong"), m_design.closeCaption);
    auto *buttons = new QHBoxLayout;
    if (!m_design.helpTopic.isEmpty()) {
        m_lblHuongDan
            = WorkbookImportFrame::link(this, QStringLiteral("lblHuongDan"), Text::guide, Text::guideTip);
        buttons->addWidget(m_lblHuongDan);
        connect(m_lblHuongDan, &QLabel::linkActivated, this,
                [this](const QString &) { ShowHelpTopic(this, keyF1, m_design.helpTopic); });
    }
    buttons->addWidget(m_chkUnicode);
    buttons->addStretch();
    buttons->addWidget(m_cmdGhi);
    buttons->addWidget(m_cmdDong);

    auto *column = new QVBoxLayout(this);
    column->addWidget(fileFrame);
    column->addWidget(layoutFrame);
    column->addLayout(buttons);

    connect(m_cmdBrowse, &QPushButton::clicked, this, &ColumnImportWindow::browse);
    connect(m_cmdGhi, &QPushButton::clicked, this, &ColumnImportWindow::runImport);
    connect(m_cmdDong, &QPushButton::clicked, this, [this] {
        saveLayout();
        close();
    });
}

ColumnImportWindow::~ColumnImportWindow() = default;

ColumnImport::Layout ColumnImportWindow::layout() const
{
    ColumnImport::Layout layout;
    layout.sheet = VnText::text(m_txtTenSheet);
    layout.firstRow = VnText::text(m_txtHangDau);
    for (const QLineEdit *box : m_columnBoxes) {
        layout.columns << VnText::text(box);
    }
    layout.unicode = m_chkUnicode->isChecked();
    return layout;
}

void ColumnImportWindow::saveLayout() const
{
    layout().save(m_definition);
}

void ColumnImportWindow::loadForm()
{
    FormIcons::setProgramIcon(this);
    const ColumnImport::Layout stored = ColumnImport::Layout::load(m_definition);
    VnText::setText(m_txtTenSheet, stored.sheet);
    VnText::setText(m_txtHangDau, stored.firstRow);
    for (int i = 0; i < m_columnBoxes.size(); ++i) {
        VnText::setText(m_columnBoxes[i], stored.columns.value(i));
    }
    m_chkUnicode->setChecked(stored.unicode);
    m_txtFileName->clear();
    m_cmdGhi->setEnabled(true);
    adjustSize();
    CatalogueLayout::centreOwnWindow(this);
}

void ColumnImportWindow::activateForm()
{
    SetMouseDefault();
}

void ColumnImportWindow::keyDown(QKeyEvent *event)
{
    if (!m_design.helpTopic.isEmpty()) {
        ShowHelpTopic(this, event->key() == Qt::Key_F1 ? keyF1 : 0, m_design.helpTopic);
    }
}

void ColumnImportWindow::browse()
{
    // The dialog's name goes into the box whether or not a file was chosen.
    m_txtFileName->setText(Dialogs::openFileName(QString(), {}, Dialogs::workbookFilter()));
}

bool ColumnImportWindow::checked()
{
    // A box is empty when it holds no character at all; spaces count.
    if (m_txtFileName->text().isEmpty()) {
        if (!m_design.catalogueImport) {
            inform(Text::noFile);
            m_txtFileName->setFocus();
        }
        return false;
    }
    if (m_design.catalogueImport) {
        return true;
    }
    if (m_txtTenSheet->text().isEmpty()) {
        inform(Text::noSheet);
        m_txtTenSheet->setFocus();
        return false;
    }
    if (m_txtHangDau->text().isEmpty()) {
        inform(Text::noFirstRow);
        m_txtHangDau->setFocus();
        return false;
    }
    return true;
}

void ColumnImportWindow::runImport()
{
    saveLayout();
    if (!checked()) {
        return;
    }
    SetMouseWait();
    std::optional<Error> failure;
    qint32 handed = 0;
    try {
        startRun();
        // A path is a path: it goes to the file system as typed.
        const ColumnImport::Outcome outcome = ColumnImport::run(
            m_definition, layout(), m_txtFileName->text(),
            [this](const ColumnImport::Record &record) { receive(record); }, Text::progress);
        failure = outcome.error;
        handed = outcome.handed;
        if (!failure) {
            finishRun();
        }
    } catch (const Error &error) {
        failure = error;
    }
    SetMouseDefault();
    if (failure && failure->number() == WorkStopped::Number) {
        // The clerk's stop: the rows handed over before it stay, as after a failure.
        inform(Text::stopped.arg(handed));
        return;
    }
    if (failure) {
        // The rows handed over before the failure stay with the receiver.
        inform(Text::failed, MsgStyle::Critical);
        Dialogs::messageBox(failure->description(), MsgStyle::OkOnly);
        return;
    }
    inform(Text::done);
    m_cmdGhi->setEnabled(false);
    if (m_design.catalogueImport) {
        close();
    }
}
