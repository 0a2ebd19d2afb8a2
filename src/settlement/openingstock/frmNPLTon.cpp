#include "frmNPLTon.h"

#include "common/Function.h"
#include "common/GridExport.h"
#include "declarations/finder/DeclarationFinder.h"
#include "platform/forms/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

GridColumn shown(const QString &caption, const char *field, int width, const QString &format = {})
{
    return GridColumn{.caption = caption,
                      .dataField = QString::fromLatin1(field),
                      .width = width,
                      .format = format,
                      .readOnly = true};
}

QList<GridColumn> listColumns()
{
    QList<GridValueItem> states;
    for (const char *letter : {"N", "E", "D", "K", "S", "C", "H", "P", "T"}) {
        states.append(
            {QString::fromLatin1(letter), DeclarationFinder::stateText(QString::fromLatin1(letter))});
    }
    QList<GridColumn> columns{
        shown(QStringLiteral("Sè TT"), "_DToKhaiMDID", 60),
        GridColumn{.caption = QStringLiteral("Lùa chän"),
                   .dataField = QStringLiteral("IsNhanHS"),
                   .width = 60,
                   .editor = GridColumn::Editor::CheckBox},
        shown(QStringLiteral("Sè tiÕp nhËn"), "_SOTN", 85),
        shown(QStringLiteral("Sè tê khai"), "SoTK", 75),
        shown(QStringLiteral("Ngµy ®¨ng ký"), "Ngay_DK", 90, QStringLiteral("dd/mm/yyyy")),
        shown(QStringLiteral("Lo¹i h×nh"), "Ma_LH", 70),
        shown(QStringLiteral("GiÊy phÐp"), "SO_GP", 110),
        shown(QStringLiteral("VËn ®¬n"), "VAN_DON", 90),
        shown(QStringLiteral("Hîp ®ång"), "SO_HD", 120),
        shown(QStringLiteral("Tr¹ng th¸i"), "TTTK", 200),
        shown(QStringLiteral("Sè Hå s¬"), "SoHSTK", 75),
    };
    columns[9].editor = GridColumn::Editor::ValueList;
    columns[9].valueItems = states;
    return columns;
}

} // namespace

frmNPLTon::frmNPLTon(QWidget *parent)
    : FormBase(parent)
    , m_grdData(nullptr)
    , m_txtMA_NPL(Controls::lineEdit(this, QStringLiteral("txtMA_NPL")))
    , m_chkAll(Controls::checkBox(this, QStringLiteral("chkAll"), QStringLiteral("Chän tÊt c¶")))
    , m_cmdDetail(Controls::button(this, QStringLiteral("cmdDetail"), QStringLiteral("&Chi tiÕt TK")))
    , m_cmdDelete(Controls::button(this, QStringLiteral("cmdDelete"), QStringLiteral("&Xãa")))
    , m_cmdExcel(
          Controls::button(this, QStringLiteral("cmdExcel"), QStringLiteral("Tham kh¶o File &Excel (mÉu 1)")))
    , m_cmdChonFile(
          Controls::button(this, QStringLiteral("cmdChonFile"), QStringLiteral("&Chän Excel (mÉu 1)")))
    , m_cmdExcel2(Controls::button(this, QStringLiteral("cmdExcel2"),
                                   QStringLiteral("Tham kh¶o File &Excel (mÉu 2)")))
    , m_cmdChonFile2(
          Controls::button(this, QStringLiteral("cmdChonFile2"), QStringLiteral("&Chän Excel (mÉu 2)")))
    , m_cmdExportExcel2(nullptr)
    , m_cmdDong(Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ã&ng")))
{
    setObjectName(QStringLiteral("frmNPLTon"));
    setMdiChild(true);
    VnText::setWindowTitle(this, QStringLiteral("NhËp sè l\u00adîng tån NPL lÇn ®Çu khi thanh lý"));

    QLabel *title
        = Controls::label(this, QStringLiteral("NhËp sè l\u00adîng tån NPL lÇn ®Çu tiªn ch¹y thanh lý"),
                          QStringLiteral("Label1"));
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    VnText::setText(frame, QStringLiteral("Danh s¸ch tê khai"));
    m_grdData = new DataGrid(frame);
    m_grdData->setObjectName(QStringLiteral("grdData"));
    m_grdData->setColumns(listColumns());
    m_grdData->setAllowAddNew(false);
    m_grdData->setAllowDelete(false);
    m_grdData->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    m_cmdExportExcel2 = GridExport::exportButton(frame, QStringLiteral("cmdExportExcel2"), m_grdData);

    auto *search = new QHBoxLayout;
    search->addWidget(m_cmdExportExcel2);
    search->addWidget(
        Controls::label(frame, QStringLiteral("T×m nhanh theo M· NPL:"), QStringLiteral("Label6")));
    m_txtMA_NPL->setMinimumWidth(180);
    search->addWidget(m_txtMA_NPL);
    search->addStretch();
    search->addWidget(m_chkAll);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(search);
    frameLayout->addWidget(m_grdData, 1);

    // The templates beside their imports, the list's own commands at the right.
    auto *workbooks = new QHBoxLayout;
    for (QPushButton *button : {m_cmdExcel, m_cmdChonFile, m_cmdExcel2, m_cmdChonFile2}) {
        workbooks->addWidget(button);
    }
    workbooks->addStretch();
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    for (QPushButton *button : {m_cmdDetail, m_cmdDelete, m_cmdDong}) {
        commands->addWidget(button);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(frame, 1);
    layout->addLayout(workbooks);
    layout->addLayout(commands);
    resize(1180, 600);

    connect(m_grdData, &DataGrid::changed, this, [this] { objForm->DataChange(); });
    connect(m_txtMA_NPL, &QLineEdit::textChanged, this, [this] { objForm->Search_NPL(); });
    connect(m_chkAll, &QCheckBox::clicked, this, [this] { objForm->chkCheckAllClick(); });
    connect(m_cmdDetail, &QPushButton::clicked, this, [this] {
        objForm->Key_OpenFor = QStringLiteral("ToKhai");
        objForm->ChosedTK();
    });
    connect(m_cmdDelete, &QPushButton::clicked, this, [this] { objForm->Delete(); });
    connect(m_cmdExcel, &QPushButton::clicked, this, [this] { objForm->OpenFile(); });
    connect(m_cmdChonFile, &QPushButton::clicked, this, [this] { objForm->ImportToKhai(); });
    connect(m_cmdExcel2, &QPushButton::clicked, this, [this] { objForm->OpenFile2(); });
    connect(m_cmdChonFile2, &QPushButton::clicked, this, [this] { objForm->ImportToKhai2(); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { close(); });
}

frmNPLTon::~frmNPLTon() = default;

void frmNPLTon::loadForm()
{
    objForm->LoadForm();
}

void frmNPLTon::activateForm()
{
    objForm->InitForm();
}
