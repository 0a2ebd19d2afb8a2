#include "frmDieuChinhThue.h"

#include "common/Function.h"
#include "common/GridExport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QList<GridColumn> goodsColumns()
{
    const auto bound = [](const QString &caption, int width, bool amount = false) {
        GridColumn c{.caption = caption, .width = width};
        if (amount) {
            c.format = QStringLiteral("#,##0.####");
        }
        return c;
    };
    QList<GridColumn> columns{
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        bound(QStringLiteral("M· hµng"), 90),
        bound(QStringLiteral("Tªn hµng"), 180),
        bound(QStringLiteral("M· HS"), 80),
        GridColumn{
            .caption = QStringLiteral("XuÊt xø"), .width = 150, .editor = GridColumn::Editor::ValueList},
        bound(QStringLiteral("L\u00adîng"), 100, true),
        GridColumn{
            .caption = QStringLiteral("§¬n vÞ tÝnh"), .width = 90, .editor = GridColumn::Editor::ValueList},
        bound(QStringLiteral("§¬n gi¸ NT"), 90, true),
        bound(QStringLiteral("TrÞ gi¸ NT"), 100, true),
        bound(QStringLiteral("TrÞ gi¸ TT (VN§)"), 110, true),
        bound(QStringLiteral("TS NK"), 60),
        bound(QStringLiteral("TiÒn thuÕ NK"), 100, true),
        bound(QStringLiteral("TS TT§B"), 60),
        bound(QStringLiteral("TiÒn thuÕ TT§B"), 100, true),
        bound(QStringLiteral(" VAT "), 60),
        bound(QStringLiteral("TiÒn thuÕ VAT"), 100, true),
        bound(QStringLiteral("Thu kh¸c "), 60),
        bound(QStringLiteral("TiÒn thu kh¸c"), 100, true),
        GridColumn{.caption = QStringLiteral("MiÔn thuÕ"),
                   .width = 70,
                   .editor = GridColumn::Editor::ValueList,
                   .valueItems = {{0, QStringLiteral("Kh«ng")}, {1, QStringLiteral("Cã")}}},
    };
    for (int i = 1; i < columns.size(); ++i) {
        columns[i].dataField = clsDieuChinhThueForm::fieldOfColumn(i);
    }
    return columns;
}

} // namespace

frmDieuChinhThue::frmDieuChinhThue(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmDieuChinhThue"));
    VnText::setWindowTitle(this, QStringLiteral("§iÒu chØnh thuÕ"));
    resize(980, 560);
    const auto readOnly = [this](const char *name) {
        QLineEdit *box = Controls::lineEdit(this, QString::fromLatin1(name));
        box->setReadOnly(true);
        return box;
    };
    m_txtSoTK = readOnly("txtSoTK");
    m_txtNgayDK = new DateInput(this);
    m_txtNgayDK->setObjectName(QStringLiteral("txtNgayDK"));
    m_txtNgayDK->setReadOnly(true);
    m_txtTenDVHQ = readOnly("txtTenDVHQ");
    m_txtMA_NT = readOnly("txtMA_NT");
    m_txtTYGIA_VND = readOnly("txtTYGIA_VND");
    m_txtLanDC = readOnly("txtLanDC");
    m_txtSoCT = Controls::lineEdit(this, QStringLiteral("txtSoCT"));
    m_txtNgayHL = new DateInput(this);
    m_txtNgayHL->setObjectName(QStringLiteral("txtNgayHL"));
    m_txtSNAHAN = Controls::lineEdit(this, QStringLiteral("txtSNAHAN"));

    auto *fields = new QGridLayout;
    const auto place = [this, fields](const QString &caption, QWidget *box, int row, int column) {
        fields->addWidget(Controls::label(this, caption), row, column * 2);
        fields->addWidget(box, row, column * 2 + 1);
    };
    place(QStringLiteral("Sè tê khai:"), m_txtSoTK, 0, 0);
    place(QStringLiteral("Ngµy ®¨ng ký:"), m_txtNgayDK, 0, 1);
    place(QStringLiteral("N¬i më tê khai:"), m_txtTenDVHQ, 0, 2);
    place(QStringLiteral("Nguyªn tÖ:"), m_txtMA_NT, 1, 0);
    place(QStringLiteral("Tû gi¸ VN§:"), m_txtTYGIA_VND, 1, 1);
    place(QStringLiteral("LÇn ®iÒu chØnh:"), m_txtLanDC, 1, 2);
    place(QStringLiteral("Sè chøng tõ:"), m_txtSoCT, 2, 0);
    place(QStringLiteral("Ngµy hiÖu lùc:"), m_txtNgayHL, 2, 1);
    place(QStringLiteral("Sè ngµy ©n h¹n:"), m_txtSNAHAN, 2, 2);
    fields->setColumnStretch(5, 1);

    auto *frame = new QGroupBox(this);
    VnText::setText(frame, QStringLiteral("Danh s¸ch hµng tÝnh thuÕ"));
    m_grdHangKB = new DataGrid(frame);
    m_grdHangKB->setObjectName(QStringLiteral("grdHangKB"));
    m_grdHangKB->setColumns(goodsColumns());
    m_grdHangKB->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    m_grdHangKB->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        objForm->UbcFetch_Hang(bookmark, column, value);
        return value;
    });
    m_cmdExportExcel2 = GridExport::exportButton(frame, QStringLiteral("cmdExportExcel2"), m_grdHangKB);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_cmdExportExcel2, 0, Qt::AlignRight);
    frameLayout->addWidget(m_grdHangKB);

    m_cmdGhi = Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("&Ghi"));
    m_cmdXoa = Controls::button(this, QStringLiteral("cmdXoa"), QStringLiteral("&Xo¸"));
    m_cmDDong = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdGhi);
    buttons->addWidget(m_cmdXoa);
    buttons->addWidget(m_cmDDong);

    auto *main = new QVBoxLayout(this);
    main->addLayout(fields);
    main->addWidget(frame, 1);
    main->addLayout(buttons);

    connect(m_cmdGhi, &QPushButton::clicked, this, [this] { objForm->SaveDieuChinhThue(); });
    connect(m_cmdXoa, &QPushButton::clicked, this, [this] { objForm->DeleteDC(); });
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { objForm->CloseForm(); });
    connect(m_grdHangKB, &DataGrid::cellEdited, this,
            [this](int, int column) { objForm->cellEdited(column); });
    connect(m_grdHangKB, &DataGrid::keyPressed, this, &frmDieuChinhThue::onGridKey);
    for (QLineEdit *box : {static_cast<QLineEdit *>(m_txtSoCT), static_cast<QLineEdit *>(m_txtNgayHL),
                           static_cast<QLineEdit *>(m_txtSNAHAN)}) {
        connect(box, &QLineEdit::textEdited, this, [this] { objForm->DataChange(); });
    }
}

frmDieuChinhThue::~frmDieuChinhThue() = default;

void frmDieuChinhThue::loadForm()
{
    objForm->LoadForm();
    // Row number, code and name stay in view while the values scroll.
    m_grdHangKB->setFixedColumns(3);
}

void frmDieuChinhThue::activateForm()
{
    objForm->InitForm();
}

bool frmDieuChinhThue::queryUnload()
{
    return objForm->IsPassDataChanged();
}

void frmDieuChinhThue::unloadForm()
{
    objForm->releaseLists();
}

void frmDieuChinhThue::onGridKey(QKeyEvent *event)
{
    const int column = m_grdHangKB->currentColumn();
    if (event->key() == Qt::Key_Delete && !m_grdHangKB->isEditing()) {
        event->accept();
        if (objForm->isEditable() && m_grdHangKB->currentBookmark() > 0) {
            objForm->OnDeleteOneHang();
        }
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Right)
        && column == 2 && !m_grdHangKB->isEditing()) {
        m_grdHangKB->setCurrentColumn(3);
        event->accept();
    } else if (event->key() == Qt::Key_Left && column == 3 && !m_grdHangKB->isEditing()) {
        m_grdHangKB->setCurrentColumn(2);
        event->accept();
    }
}
