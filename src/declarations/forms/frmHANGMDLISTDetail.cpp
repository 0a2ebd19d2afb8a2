#include "frmHANGMDLISTDetail.h"

#include "ImportDeclarationLinks.h"
#include "clsToKhaiNhapForm.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/GridExport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "shell/mdShell.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QList<GridColumn> goodsColumns()
{
    const auto shown = [](const QString &caption, const char *field, int width, const char *format = "") {
        return GridColumn{.caption = caption,
                          .dataField = QString::fromLatin1(field),
                          .width = width,
                          .format = QString::fromLatin1(format),
                          .readOnly = true};
    };
    const char *vnd = "#,##0";
    const char *amount = "#,##0.####";
    return {
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        shown(QStringLiteral("M· hµng"), "MA_NPL_SP", 100),
        shown(QStringLiteral("Tªn hµng"), "TEN_HANG", 200),
        shown(QStringLiteral("M· HS"), "MA_HANGKB", 80),
        GridColumn{.caption = QStringLiteral("XuÊt xø"), .width = 110, .readOnly = true},
        shown(QStringLiteral("L\u00adîng"), "LUONG", 80),
        GridColumn{.caption = QStringLiteral("§¬n vÞ tÝnh"), .width = 90, .readOnly = true},
        shown(QStringLiteral("§¬n gi¸ NT"), "DGIA_KB", 90, amount),
        shown(QStringLiteral("TrÞ gi¸ NT"), "TRIGIA_KB", 100, amount),
        shown(QStringLiteral("TrÞ gi¸ TT (VN§)"), "TRIGIA_TT", 110, vnd),
        shown(QStringLiteral("TS NK"), "TS_XNK", 60, amount),
        shown(QStringLiteral("TiÒn thuÕ NK"), "THUE_XNK", 100, vnd),
        shown(QStringLiteral("TS TT§B"), "TS_TTDB", 60),
        shown(QStringLiteral("TiÒn thuÕ TT§B"), "THUE_TTDB", 100, vnd),
        shown(QStringLiteral(" VAT "), "TS_VAT", 60, amount),
        shown(QStringLiteral("TiÒn thuÕ VAT"), "THUE_VAT", 100, vnd),
        shown(QStringLiteral("Thu kh¸c "), "TYLE_THUKHAC", 60, amount),
        shown(QStringLiteral("TiÒn thu kh¸c"), "TRIGIA_THUKHAC", 100, vnd),
        GridColumn{.caption = QStringLiteral("MiÔn thuÕ"),
                   .dataField = QStringLiteral("MIENTHUE"),
                   .width = 70,
                   .readOnly = true,
                   .editor = GridColumn::Editor::ValueList,
                   .valueItems = {{-1, QStringLiteral("0")}, {1, QStringLiteral("1")}}},
        shown(QStringLiteral("Tªn hµng tiÕng Anh"), "TEN_HANG_E", 200),
        shown(QStringLiteral("Ghi chó"), "GHI_CHU", 150),
        shown(QStringLiteral("L\u00adîng theo YARD"), "LUONG_Y", 90),
        shown(QStringLiteral("Khæ"), "KHO_Y", 60),
        shown(QStringLiteral("TrÞ gi¸ theo YARD"), "TRI_GIA_Y", 100),
    };
}

} // namespace

frmHANGMDLISTDetail::frmHANGMDLISTDetail(QWidget *parent)
    : FormBase(parent)
{
    using namespace Controls;
    setObjectName(QStringLiteral("frmHANGMDLISTDetail"));
    VnText::setWindowTitle(this, QStringLiteral("Chi tiÕt dßng hµng"));

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame3"));
    VnText::setText(frame, QStringLiteral("Chi tiÕt dßng hµng"));
    m_grid = new DataGrid(frame);
    m_grid->setObjectName(QStringLiteral("grdHangKB"));
    m_grid->setColumns(goodsColumns());
    // The window writes nothing back, so the lines are not editable here.
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setFixedColumns(3);
    m_grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    m_grid->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        objForm->UbcFetch(bookmark, column, value);
        return value;
    });
    m_export = GridExport::exportButton(frame, QStringLiteral("cmdExportExcel2"), m_grid);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_export, 0, Qt::AlignLeft);
    frameLayout->addWidget(m_grid, 1);

    m_total = lineEdit(this, QStringLiteral("txtTongLuong"));
    m_total->setReadOnly(true);
    m_total->setAlignment(Qt::AlignRight);
    m_total->setMaximumWidth(m_total->fontMetrics().averageCharWidth() * 24);
    m_close = button(this, QStringLiteral("cmdDong"), QStringLiteral("§ãng"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(label(this, QStringLiteral("Tæng l\u00adîng:"), QStringLiteral("Label51")));
    bottom->addWidget(m_total);
    bottom->addStretch();
    bottom->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
    resize(900, 420);

    connect(m_close, &QPushButton::clicked, this, [this] {
        bool cancel = false;
        objForm->CloseForm(cancel);
    });
}

frmHANGMDLISTDetail::~frmHANGMDLISTDetail() = default;

void frmHANGMDLISTDetail::showLines(const RecordsetPtr &lines)
{
    QList<GridColumn> columns = goodsColumns();
    if (lines) {
        for (GridColumn &c : columns) {
            if (c.isBound() && lines->fieldIndex(c.dataField) < 0) {
                c.dataField.clear();
                c.visible = false;
            }
        }
    }
    m_grid->setRecordset(nullptr);
    m_grid->setColumns(columns);
    m_grid->setRecordset(lines);
}

void frmHANGMDLISTDetail::open(qint32 key, const QString &goodsCode, const QString &from)
{
    frmHANGMDLISTDetail *w = Forms::instance<frmHANGMDLISTDetail>();
    w->objForm->Key_DTOKHAIMDID = key;
    w->objForm->Key_MA_NPL_SP = goodsCode;
    w->objForm->Key_From = from;
    w->showModal();
}

void frmHANGMDLISTDetail::loadForm()
{
    FormIcons::setProgramIcon(this);
    mdShell::centreInMainWindow(this);
    objForm->LoadForm();
}

void frmHANGMDLISTDetail::activateForm()
{
    objForm->InitForm();
}

void frmHANGMDLISTDetail::installLinks()
{
    ImportDeclarationLinks::set(QStringLiteral("frmHANGMDLISTDetail"), [](clsToKhaiNhapForm &form) {
        const RecordsetPtr &lines = form.oRsDHangMDDK;
        if (!lines || lines->eof() || lines->bof()) {
            return;
        }
        frmHANGMDLISTDetail::open(form.key_ToKhaiID, checkNull(lines->value(QStringLiteral("MA_NPL_SP"))),
                                  QStringLiteral("DK"));
    });
}
