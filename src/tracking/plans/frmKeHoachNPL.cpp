#include "frmKeHoachNPL.h"

#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/NumberInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/RecordsetModel.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

GridColumn figure(const QString &caption, const char *field, bool editable = false)
{
    return GridColumn{.caption = caption,
                      .dataField = QString::fromLatin1(field),
                      .width = 100,
                      .format = QStringLiteral("Standard"),
                      .readOnly = !editable};
}

// The stock column is typed through a number box: nothing but a number gets in.
class NumberCellDelegate : public GridDelegate
{
public:
    using GridDelegate::GridDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *editor = new NumberInput(parent);
        editor->setObjectName(QStringLiteral("txtNumber"));
        editor->setFrame(false);
        editor->setDecimals(decimals);
        editor->setRange(0, 1e15);
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *box = static_cast<NumberInput *>(editor);
        const QVariant stored = index.data(RecordsetModel::RawValueRole);
        // A stored figure below 0 is shown as it is rather than as an empty box.
        if (!box->setValue(stored)) {
            box->setRange(-1e15, 1e15);
            box->setValue(stored);
        }
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const QVariant typed = static_cast<NumberInput *>(editor)->value();
        // Confirming the box as it opened is no edit: the stored figure may hold more decimals.
        const QVariant stored = index.data(RecordsetModel::RawValueRole);
        const auto rounded = [](double value) { return std::round(value * 1e4) / 1e4; };
        if (typed.isNull() == stored.isNull()
            && (typed.isNull() || rounded(stored.toDouble()) == typed.toDouble())) {
            return;
        }
        model->setData(index, typed, RecordsetModel::RawValueRole);
    }

private:
    static constexpr int decimals = 4;
};

QLineEdit *shownField(QWidget *parent, const QString &name)
{
    QLineEdit *edit = Controls::lineEdit(parent, name);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

frmKeHoachNPL::frmKeHoachNPL(QWidget *parent)
    : frmKeHoachNPL(PlanKinds::yearly(), parent)
{}

frmKeHoachNPL::frmKeHoachNPL(const PlanKind &kind, QWidget *parent)
    : FormBase(parent)
    , objForm(kind)
{
    setMdiChild(true);
    VnText::setWindowTitle(this, QStringLiteral("KÕ ho¹ch nguyªn phô liÖu"));

    auto *info = new QGroupBox(this);
    info->setObjectName(QStringLiteral("Frame1"));
    VnText::setText(info, QStringLiteral("Th«ng tin chung kÕ ho¹ch"));
    m_number = shownField(info, QStringLiteral("txtSo_KH"));
    m_registered = shownField(info, QStringLiteral("txtNgay_DK"));
    m_by = shownField(info, QStringLiteral("txtNGUOI_DK"));
    m_from = shownField(info, QStringLiteral("txtTu_ngay"));
    m_to = shownField(info, QStringLiteral("txtDen_ngay"));
    m_note = shownField(info, QStringLiteral("txtGhi_chu"));
    auto *infoLayout = new QGridLayout(info);
    infoLayout->addWidget(Controls::label(info, QStringLiteral("Sè kÕ ho¹ch:")), 0, 0);
    infoLayout->addWidget(m_number, 0, 1);
    infoLayout->addWidget(Controls::label(info, QStringLiteral("Ngµy ®¨ng ký:")), 0, 2);
    infoLayout->addWidget(m_registered, 0, 3);
    infoLayout->addWidget(Controls::label(info, QStringLiteral("Ng\u00adêi ®¨ng ký:")), 0, 4);
    infoLayout->addWidget(m_by, 0, 5);
    infoLayout->addWidget(Controls::label(info, QStringLiteral("Tõ ngµy:")), 1, 0);
    infoLayout->addWidget(m_from, 1, 1);
    infoLayout->addWidget(Controls::label(info, QStringLiteral("§Õn ngµy:")), 1, 2);
    infoLayout->addWidget(m_to, 1, 3);
    infoLayout->addWidget(Controls::label(info, QStringLiteral("Ghi chó:")), 1, 4);
    infoLayout->addWidget(m_note, 1, 5);

    auto *choice = new QGroupBox(this);
    choice->setObjectName(QStringLiteral("fraHeader"));
    m_plans = new ComboList(choice);
    m_plans->setObjectName(QStringLiteral("cmbSO_KH"));
    m_plans->setMinimumWidth(160);
    // Editable, so that emptying it shows every plan again.
    m_plans->setEditable(true);
    m_chooseFrom = new DateInput(choice);
    m_chooseFrom->setObjectName(QStringLiteral("txtNGAY_AD"));
    m_chooseTo = new DateInput(choice);
    m_chooseTo->setObjectName(QStringLiteral("txtNGAY_HH"));
    auto *choiceLayout = new QHBoxLayout(choice);
    if (kind.yearChoice) {
        // The year box stands for the two dates, which stay out of sight.
        m_chooseFrom->hide();
        m_chooseTo->hide();
        m_year = new ComboList(choice);
        m_year->setObjectName(QStringLiteral("cmbNam"));
        m_year->setMinimumWidth(80);
        choiceLayout->addWidget(Controls::label(choice, QStringLiteral("N¨m:")));
        choiceLayout->addWidget(m_year);
        connect(m_year, &QComboBox::activated, this, [this] { objForm->cmbCombo_Close(); });
    }
    choiceLayout->addWidget(Controls::label(choice, QStringLiteral("Sè kÕ ho¹ch:")));
    choiceLayout->addWidget(m_plans);
    if (!kind.yearChoice) {
        choiceLayout->addWidget(Controls::label(choice, QStringLiteral("Tõ ngµy:")));
        choiceLayout->addWidget(m_chooseFrom);
        choiceLayout->addWidget(Controls::label(choice, QStringLiteral("§Õn ngµy:")));
        choiceLayout->addWidget(m_chooseTo);
    }
    choiceLayout->addStretch();

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraMain"));
    VnText::setText(frame, QStringLiteral("Danh s¸ch NPL cÇn cho kÕ ho¹ch"));
    m_tabs = new QTabWidget(frame);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    auto *tab0 = new QWidget(m_tabs);
    m_grid = new DataGrid(tab0);
    m_grid->setObjectName(QStringLiteral("grdData"));
    QList<GridColumn> columns{
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("M· NPL"),
                   .dataField = QStringLiteral("MA_NPL"),
                   .width = 100,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Tªn NPL"),
                   .dataField = QStringLiteral("TEN_NPL"),
                   .width = 200,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("§¬n vÞ tÝnh"), .width = 80, .readOnly = true},
        GridColumn{
            .caption = QStringLiteral("Ghi chó"), .dataField = QStringLiteral("GHI_CHU"), .width = 160},
    };
    // The figures between the unit and the note; the monthly plan keeps its own, every one of them
    // open to the clerk's correction.
    const QList<GridColumn> figures
        = kind.monthlyFigures
              ? QList<GridColumn>{figure(QStringLiteral("Sè l\u00adîng tån t¹i DN"), "SL_TON_DN", true),
                                  figure(QStringLiteral("Sè l\u00adîng tån trªn sæ HQ"), "SL_TON", true),
                                  figure(QStringLiteral("Sè l\u00adîng NPL dù b¸o SD"), "SL_SX", true),
                                  figure(QStringLiteral("SL cÇn nhËp th¸ng hiÖn t¹i"), "SL_CAN_NHAP", true),
                                  figure(QStringLiteral("L\u00adîng tån tèi thiÓu"), "SL_TON_TT", true),
                                  figure(QStringLiteral("SL ®· nhËp"), "SL_DA_NHAP", true),
                                  figure(QStringLiteral("SL ®· xuÊt"), "SL_DA_XUAT", true),
                                  figure(QStringLiteral("Tæng l\u00adîng cßn ph¶i nhËp"), "SL_CON_NHAP",
                                         true)}
              : QList<GridColumn>{figure(QStringLiteral("L\u00adîng tån tèi thiÓu"), "SL_TON_TT", true),
                                  figure(QStringLiteral("Sè l\u00adîng tån"), "SL_TON"),
                                  figure(QStringLiteral("SL sö dông"), "SL_SX"),
                                  figure(QStringLiteral("SL cÇn nhËp"), "SL_CAN_NHAP"),
                                  figure(QStringLiteral("SL ®· nhËp"), "SL_DA_NHAP"),
                                  figure(QStringLiteral("SL ®· xuÊt"), "SL_DA_XUAT"),
                                  figure(QStringLiteral("SL cßn ph¶i nhËp"), "SL_CON_NHAP")};
    for (const GridColumn &column : figures) {
        columns.insert(columns.size() - 1, column);
    }
    m_grid->setColumns(columns);
    m_grid->setFixedColumns(4);
    const QString typed = kind.monthlyFigures ? QStringLiteral("SL_TON") : QStringLiteral("SL_TON_TT");
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (columns.at(c).dataField == typed) {
            m_grid->setItemDelegateForColumn(int(c), new NumberCellDelegate(m_grid));
        }
    }
    PlanWindows::placeGrid(
        tab0, m_grid, QStringLiteral("cmdExportExcel2"),
        [this](int bookmark, int column, QVariant &value) { objForm->UbcFetch(bookmark, column, value); });
    VnText::addTab(m_tabs, tab0, QStringLiteral("KÕ ho¹ch tiªu hao NPL"));

    auto *tab1 = new QWidget(m_tabs);
    m_products = new DataGrid(tab1);
    m_products->setObjectName(QStringLiteral("grdDataNam"));
    m_products->setColumns({
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("M· SP"), .dataField = QStringLiteral("MA_SP"), .width = 100},
        GridColumn{
            .caption = QStringLiteral("Tªn s¶n phÈm"), .dataField = QStringLiteral("TEN_SP"), .width = 200},
        GridColumn{
            .caption = QStringLiteral("§¬n vÞ tÝnh"), .dataField = QStringLiteral("TEN_DVT"), .width = 80},
        figure(QStringLiteral("Sè l\u00adîng SX"), "SL_TONG"),
        figure(QStringLiteral("Sè l\u00adîng ®· xuÊt"), "SoLuong"),
        GridColumn{
            .caption = QStringLiteral("Ghi chó"), .dataField = QStringLiteral("GHI_CHU"), .width = 160},
    });
    m_products->setAllowUpdate(false);
    m_products->setFixedColumns(4);
    PlanWindows::placeGrid(
        tab1, m_products, QStringLiteral("cmdExportExcel1"),
        [this](int bookmark, int column, QVariant &value) { objForm->UbcFetchNam(bookmark, column, value); });
    VnText::addTab(m_tabs, tab1, QStringLiteral("Sè l\u00adîng s¶n phÈm xuÊt"));
    (new QVBoxLayout(frame))->addWidget(m_tabs);

    m_compute = Controls::button(this, QStringLiteral("cmbTinh"),
                                 QStringLiteral("&TÝnh  sè l\u00adîng NPL cÇn dïng"));
    m_filter = Controls::button(this, QStringLiteral("cmdLoc"), QStringLiteral("&Läc"));
    m_save = Controls::button(this, QStringLiteral("cmdSave"), QStringLiteral("&Ghi"));
    m_print = Controls::button(this, QStringLiteral("cmdInEXCEL"), QStringLiteral("&In"));
    m_close = Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ã&ng"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {m_compute, m_filter, m_save, m_print, m_close}) {
        buttons->addWidget(button);
    }
    auto *main = new QVBoxLayout(this);
    main->addWidget(info);
    main->addWidget(choice);
    main->addWidget(frame, 1);
    main->addLayout(buttons);
    resize(940, 580);

    connect(m_compute, &QPushButton::clicked, this, [this] { objForm->Caculate(); });
    connect(m_filter, &QPushButton::clicked, this, [this] { objForm->cmbSO_KHClose(); });
    connect(m_save, &QPushButton::clicked, this, [this] { objForm->SaveForm(); });
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_close, &QPushButton::clicked, this, [this] { objForm->CloseForm(); });
    connect(m_chooseFrom, &DateInput::editingFinished, this, [this] { objForm->NGAY_AD_LostFocus(); });
    connect(m_chooseTo, &DateInput::editingFinished, this, [this] { objForm->NGAY_HH_LostFocus(); });
    connect(m_grid, &DataGrid::cellEdited, this, [this](int, int column) { objForm->GrdChanged(column); });
    connect(m_grid, &DataGrid::keyPressed, this, [this](QKeyEvent *event) { crossSplit(m_grid, 2, event); });
    connect(m_products, &DataGrid::keyPressed, this,
            [this](QKeyEvent *event) { crossSplit(m_products, 3, event); });
}

frmKeHoachNPL::~frmKeHoachNPL() = default;

void frmKeHoachNPL::crossSplit(DataGrid *grid, int from, QKeyEvent *event)
{
    // An open cell keeps its arrows for the text; the keypad's Enter counts as Enter.
    if (grid->isEditing() || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return;
    }
    const int key = event->key();
    const int column = grid->currentColumn();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Right) && column == from) {
        grid->setCurrentColumn(4);
        event->accept();
    } else if (key == Qt::Key_Left && column == 4) {
        grid->setCurrentColumn(3);
        event->accept();
    }
}

void frmKeHoachNPL::print()
{
    if (m_tabs->currentIndex() != 0) {
        Dialogs::messageBox(QStringLiteral("Chän tab KÕ ho¹ch tiªu hao NPL ®Ó in."), MsgStyle::Information,
                            CommonText::notice);
        return;
    }
    objForm->InAsEXCELTemplate();
}

void frmKeHoachNPL::loadForm()
{
    objForm->LoadForm();
}

void frmKeHoachNPL::activateForm()
{
    objForm->InitForm();
}

bool frmKeHoachNPL::queryUnload()
{
    return objForm->IsPassDataChanged();
}

void frmKeHoachNPL::unloadForm()
{
    // However the window closed, the menu's next opening chooses its plan afresh.
    objForm->KHID = 0;
}
