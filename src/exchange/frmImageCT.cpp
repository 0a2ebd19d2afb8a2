#include "frmImageCT.h"

#include "common/Function.h"
#include "common/GridExport.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

frmImageCT::frmImageCT(QWidget *parent)
    : FormBase(parent)
    , m_grid(new DataGrid(this))
{
    setObjectName(QStringLiteral("frmImageCT"));
    VnText::setWindowTitle(this, QStringLiteral("Chøng tõ göi kÌm"));
    m_grid->setObjectName(QStringLiteral("TDBGridCTGList"));
    m_grid->setColumns({
        GridColumn{
            .caption = QStringLiteral("Tªn chøng tõ"), .dataField = QStringLiteral("CTName"), .width = 320},
        GridColumn{.caption = QStringLiteral("Tªn File kÌm theo"),
                   .dataField = QStringLiteral("fileName"),
                   .width = 260,
                   .readOnly = true},
    });
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    m_add = Controls::button(this, QStringLiteral("cmdThem"), QStringLiteral("Thªm"));
    m_replace = Controls::button(this, QStringLiteral("cmdXua"), QStringLiteral("Söa"));
    m_delete = Controls::button(this, QStringLiteral("cmdXoa"), QStringLiteral("Xãa"));
    m_save = Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("Ghi"));
    m_close = Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ãng"));
    m_export = GridExport::exportButton(this, QStringLiteral("cmdExportExcel2"), m_grid);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_export);
    buttons->addStretch();
    for (QPushButton *button : {m_add, m_replace, m_delete, m_save, m_close}) {
        buttons->addWidget(button);
    }
    auto *main = new QVBoxLayout(this);
    main->addWidget(m_grid, 1);
    main->addLayout(buttons);
    resize(680, 360);

    connect(m_add, &QPushButton::clicked, this, [this] {
        const QString path = chooseFile();
        if (!path.isEmpty() && objForm->AddCTImageFile(path)) {
            isDataChange = true;
        }
    });
    connect(m_replace, &QPushButton::clicked, this, [this] {
        const QString path = chooseFile();
        if (!path.isEmpty() && objForm->ReplaceCTImageFile(path)) {
            isDataChange = true;
        }
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        objForm->DeleteCTImage();
        isDataChange = true;
    });
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (objForm->SaveCTImages()) {
            isDataChange = false;
        }
    });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_grid, &DataGrid::changed, this, [this] { isDataChange = true; });
}

frmImageCT::~frmImageCT() = default;

void frmImageCT::showForDeclaration(qint32 id, bool allowUpdate)
{
    if (id == 0) {
        StandardMessages::notice(QStringLiteral(
            "H\u00b7y ghi l\u00b9i th\u00abng tin c\u00f1a t\u00ea khai tr\u00ad\u00edc khi nh\u00cbp "
            "ch\u00f8ng t\u00f5 g\u00e8c"));
        return;
    }
    frmImageCT *window = Forms::instance<frmImageCT>();
    window->Key_CTID = id;
    window->Key_LCT = QStringLiteral("TK");
    window->Key_AllowUpdate = allowUpdate;
    window->showModal();
}

QString frmImageCT::chooseFile()
{
    return Dialogs::openFileName(QStringLiteral("Chän file"));
}

void frmImageCT::loadForm()
{
    FormIcons::setProgramIcon(this);
    m_listLoaded = false;
}

void frmImageCT::activateForm()
{
    // Read once per showing: the activation after the file dialog must not drop what was added.
    if (m_listLoaded) {
        return;
    }
    m_listLoaded = true;
    isDataChange = false;
    m_grid->setRecordset(nullptr);
    if (objForm->LoadCTImages(Key_LCT, Key_CTID)) {
        m_grid->setRecordset(objForm->rsCTImages);
    }
    for (QPushButton *button : {m_save, m_add, m_delete, m_replace}) {
        button->setEnabled(Key_AllowUpdate);
    }
    m_grid->setAllowUpdate(Key_AllowUpdate);
}

bool frmImageCT::queryUnload()
{
    if (!isDataChange) {
        return true;
    }
    switch (Dialogs::messageBox(QStringLiteral("D÷ liÖu ®· thay ®æi b¹n cã ghi l¹i kh«ng ?"),
                                MsgStyle::YesNoCancel, QStringLiteral("Chó ý"))) {
    case MsgResult::Yes:
        if (!objForm->SaveCTImages()) {
            return false;
        }
        isDataChange = false;
        return true;
    case MsgResult::No:
        if (objForm->rsCTImages) {
            objForm->rsCTImages->cancelBatch();
        }
        isDataChange = false;
        return true;
    default:
        return false;
    }
}
