#include "frmKehoachSanphamDetail.h"

#include "platform/forms/StandardMessages.h"
#include "platform/forms/WindowCatalog.h"

#include "frmKehoachSanphamDetailExcel.h"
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

constexpr int codeColumn = 1;
constexpr int unitColumn = 3;

} // namespace

frmKehoachSanphamDetail::frmKehoachSanphamDetail(QWidget *parent)
    : frmKehoachSanphamDetail(PlanKinds::yearly(), parent)
{}

frmKehoachSanphamDetail::frmKehoachSanphamDetail(const PlanKind &kind, QWidget *parent)
    : FormBase(parent)
    , objForm(kind)
    , m_planKind(kind)
{
    setMdiChild(true);
    setKeyPreview(true);
    VnText::setWindowTitle(this, QStringLiteral("CËp nhËt kÕ ho¹ch s¶n xuÊt"));

    auto *header = new QGroupBox(this);
    header->setObjectName(QStringLiteral("fraHeader"));
    VnText::setText(header, QStringLiteral("Th«ng tin kÕ ho¹ch"));
    m_number = Controls::lineEdit(header, QStringLiteral("txtSO_KH"));
    m_number->setMaxLength(50);
    m_from = new DateInput(header);
    m_from->setObjectName(QStringLiteral("txtNGAY_AD"));
    m_to = new DateInput(header);
    m_to->setObjectName(QStringLiteral("txtNGAY_HH"));
    m_registered = new DateInput(header);
    m_registered->setObjectName(QStringLiteral("txtNGAY_DK"));
    m_by = Controls::lineEdit(header, QStringLiteral("txtNGUOI_DK"));
    m_by->setMaxLength(255);
    m_note = Controls::lineEdit(header, QStringLiteral("txtGHI_CHU"));
    auto *grid = new QGridLayout(header);
    grid->addWidget(Controls::label(header, QStringLiteral("Sè kÕ ho¹ch:")), 0, 0);
    grid->addWidget(m_number, 0, 1);
    grid->addWidget(
        Controls::label(header, QStringLiteral("(§Ó trèng Sè kÕ ho¹ch sÏ ®\u00adîc sè ngÉu nhiªn)")), 0, 2, 1,
        4);
    grid->addWidget(Controls::label(header, QStringLiteral("Tõ ngµy:")), 1, 0);
    grid->addWidget(m_from, 1, 1);
    grid->addWidget(Controls::label(header, QStringLiteral("§Õn ngµy:")), 1, 2);
    grid->addWidget(m_to, 1, 3);
    grid->addWidget(Controls::label(header, QStringLiteral("Ngµy §K:")), 1, 4);
    grid->addWidget(m_registered, 1, 5);
    grid->addWidget(Controls::label(header, QStringLiteral("Ng\u00adêi §K:")), 2, 0);
    grid->addWidget(m_by, 2, 1);
    grid->addWidget(Controls::label(header, QStringLiteral("Ghi chó:")), 2, 2);
    grid->addWidget(m_note, 2, 3, 1, 3);

    auto *main = new QGroupBox(this);
    main->setObjectName(QStringLiteral("fraMain"));
    VnText::setText(main,
                    QStringLiteral("Danh s¸ch s¶n phÈm trong kÕ ho¹ch (F8 - xãa dßng; F6 - NhËp tõ Excel) "));
    m_grid = new DataGrid(main);
    m_grid->setObjectName(QStringLiteral("grdData"));
    QList<GridColumn> columns{
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("M· s¶n phÈm"),
                   .dataField = QStringLiteral("MA_SP"),
                   .width = 110,
                   .editor = GridColumn::Editor::ValueList,
                   .translate = false},
        GridColumn{.caption = QStringLiteral("Tªn s¶n phÈm"), .width = 220, .readOnly = true},
        GridColumn{.caption = QStringLiteral("§¬n vÞ tÝnh"),
                   .dataField = QStringLiteral("MA_DVT"),
                   .width = 90,
                   .editor = GridColumn::Editor::ValueList},
        GridColumn{
            .caption = QStringLiteral("Ghi chó"), .dataField = QStringLiteral("GHI_CHU"), .width = 160},
    };
    // The kind's quantities and their total stand between the unit and the note.
    QStringList quantities = kind.partQuantities + QStringList{QStringLiteral("SL_TONG")};
    QStringList captions = kind.partCaptions + QStringList{kind.totalCaption};
    for (qsizetype k = 0; k < quantities.size(); ++k) {
        columns.insert(columns.size() - 1, GridColumn{.caption = captions.at(k),
                                                      .dataField = quantities.at(k),
                                                      .width = 110,
                                                      .format = QStringLiteral("Standard")});
    }
    m_grid->setColumns(columns);
    m_grid->setAllowAddNew(true);
    // Code and name stay in view while the quantities scroll.
    m_grid->setFixedColumns(3);
    PlanWindows::placeGrid(
        main, m_grid, QStringLiteral("cmdExportExcel2"),
        [this](int bookmark, int column, QVariant &value) { objForm->UbcFetch(bookmark, column, value); });

    m_materials = Controls::button(this, QStringLiteral("cmdKHNPL"), QStringLiteral("&Xem kÕ ho¹ch NPL"));
    m_delete = Controls::button(this, QStringLiteral("cmdDelete"), QStringLiteral("&Xãa"));
    m_print = Controls::button(this, QStringLiteral("cmdIN"), QStringLiteral("&In"));
    m_add = Controls::button(this, QStringLiteral("cmdAdd"), QStringLiteral("&Thªm míi"));
    m_save = Controls::button(this, QStringLiteral("cmdSave"), QStringLiteral("&Ghi"));
    m_close = Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ã&ng"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {m_materials, m_delete, m_print, m_add, m_save, m_close}) {
        buttons->addWidget(button);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(main, 1);
    layout->addLayout(buttons);
    resize(860, 520);

    connect(m_add, &QPushButton::clicked, this, [this] { objForm->AddNew(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { objForm->Delete(); });
    connect(m_print, &QPushButton::clicked, this, [this] { objForm->InAsEXCEL(); });
    connect(m_materials, &QPushButton::clicked, this, [this] { objForm->ViewNPL(); });
    connect(m_save, &QPushButton::clicked, this, [this] { objForm->SaveForm(); });
    connect(m_close, &QPushButton::clicked, this, [this] { objForm->CloseForm(); });
    for (QLineEdit *text : {m_number, m_by, m_note}) {
        connect(text, &QLineEdit::textEdited, this, [this] { objForm->DataChange(); });
    }
    for (DateInput *date : {m_from, m_to, m_registered}) {
        connect(date, &DateInput::changed, this, [this] { objForm->DataChange(); });
    }
    connect(m_grid, &DataGrid::cellEdited, this, [this](int, int column) {
        if (column == codeColumn) {
            objForm->drpSPClose();
        }
        objForm->GrdChanged(column);
    });
    connect(m_grid, &DataGrid::changed, this, [this] { objForm->DataChange(); });
}

frmKehoachSanphamDetail::~frmKehoachSanphamDetail() = default;

void frmKehoachSanphamDetail::setProducts(const QList<std::pair<QString, QString>> &products)
{
    QList<GridValueItem> items;
    for (const auto &[code, name] : products) {
        items.append({code, code + QStringLiteral("  ") + name});
    }
    GridColumn column = m_grid->column(codeColumn);
    column.valueItems = items;
    m_grid->setColumn(codeColumn, column);
}

void frmKehoachSanphamDetail::setUnits(const QList<std::pair<QString, QString>> &units)
{
    QList<GridValueItem> items;
    for (const auto &[code, name] : units) {
        items.append({code, name});
    }
    GridColumn column = m_grid->column(unitColumn);
    column.valueItems = items;
    m_grid->setColumn(unitColumn, column);
}

void frmKehoachSanphamDetail::loadForm()
{
    objForm->LoadForm();
}

void frmKehoachSanphamDetail::activateForm()
{
    objForm->InitForm();
}

bool frmKehoachSanphamDetail::queryUnload()
{
    return objForm->IsPassDataChanged();
}

void frmKehoachSanphamDetail::keyDown(QKeyEvent *event)
{
    if (!m_grid->hasFocus() && !m_grid->isAncestorOf(focusWidget())) {
        return;
    }
    if (event->key() == Qt::Key_F8) {
        event->accept();
        objForm->DeleteRow();
    } else if (event->key() == Qt::Key_F6) {
        event->accept();
        if (WindowCatalog::contains(m_planKind.importWindow)) {
            PlanWindows::import(m_planKind)->showForm();
        } else {
            StandardMessages::notice(QStringLiteral("Chøc n¨ng nµy ch\u00ada cã trong phiªn b¶n nµy"));
        }
    }
}
