#include "frmTheoDoiTLNPLSD.h"

#include "common/Function.h"
#include "common/Grid2EXCEL.h"
#include "common/GridExport.h"
#include "platform/forms/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

GridColumn text(const QString &caption, const char *field, int width)
{
    return GridColumn{
        .caption = caption, .dataField = QString::fromLatin1(field), .width = width, .readOnly = true};
}

// Quantities as the declarations hold them, to three places: a total used or left is worked out
// from norms and carries six to ten places of no use to the clerk, which cut it in its column.
// A norm keeps its own places.
GridColumn number(const QString &caption, const char *field, bool norm = false)
{
    return GridColumn{.caption = caption,
                      .dataField = QString::fromLatin1(field),
                      .width = 130,
                      .format = norm ? QStringLiteral("#,##0.######") : QStringLiteral("#,##0.###"),
                      .readOnly = true};
}

GridColumn date(const char *field)
{
    return GridColumn{.caption = QStringLiteral("Ngµy ®¨ng ký"),
                      .dataField = QString::fromLatin1(field),
                      .width = 96,
                      .format = QStringLiteral("dd/mm/yyyy"),
                      .readOnly = true};
}
} // namespace

frmTheoDoiTLNPLSD::frmTheoDoiTLNPLSD(QWidget *parent)
    : FormBase(parent)
    , m_controller(*this)
    , m_txtLAN_TL(Controls::lineEdit(this, QStringLiteral("txtLAN_TL")))
    , m_txtMA_NPL(Controls::lineEdit(this, QStringLiteral("txtMA_NPL")))
    , m_lblKQNPL(Controls::label(this, QStringLiteral("Kh«ng t×m thÊy"), QStringLiteral("lblKQNPL")))
    , m_cmdView(Controls::button(this, QStringLiteral("cmdView"), QStringLiteral("Xem")))
{
    setMdiChild(true);
    VnText::setWindowTitle(this, QStringLiteral("Ph©n tÝch nguyªn phô liÖu sö dông trong Thanh lý"));
    const QString unit = QStringLiteral("§VT");
    const QList<GridColumn> columns[4] = {
        {text(QStringLiteral("M· NPL"), "MA_NPL", 100),
         text(QStringLiteral("Tªn nguyªn phô liÖu"), "TEN_NPL", 240), text(unit, "TEN_DVT", 60),
         number(QStringLiteral("Tæng tån ®Çu kú"), "NHAP"), number(QStringLiteral("Tæng sö dông"), "XUAT"),
         number(QStringLiteral("Tæng tån cuèi kú"), "TON")},
        {text(QStringLiteral("Sè TK"), "SOTK", 70), date("NGAY_DK"),
         text(QStringLiteral("M· lo¹i h×nh"), "MA_LH", 90),
         number(QStringLiteral("L\u00adîng tån ®Çu"), "TON_NHAP"),
         number(QStringLiteral("L\u00adîng tån cuèi"), "TON_CUOI")},
        {text(QStringLiteral("Sè TK"), "SOTK", 70), date("NGAY_DK"),
         text(QStringLiteral("M· lo¹i h×nh"), "MA_LH", 90)},
        {text(QStringLiteral("M· s¶n phÈm"), "MA_SP", 100),
         text(QStringLiteral("Tªn s¶n phÈm"), "TEN_SP", 240), text(unit, "TEN_DVT", 60),
         number(QStringLiteral("§Þnh møc NPL"), "DM_CHUNG", true),
         number(QStringLiteral("Sè l\u00adîng SP xuÊt"), "SO_LUONG"),
         number(QStringLiteral("L\u00adîng NPL Sö dông"), "LUONG_SD")},
    };
    const char *gridNames[4] = {"drgDataNPL", "drgDataTKN", "drgDataTKX", "drgDataSP"};
    const char *exportNames[4]
        = {"cmdExportExcel2", "cmdExportExcel1", "cmdExportExcel0", "cmdExportExcel01"};
    const char *frameNames[4] = {"FrameNPL", "FrameTKN", "FrameTKX", "FrameSP"};
    const QString captions[4]
        = {QStringLiteral("Danh s¸ch Nguyªn phô liÖu"), QStringLiteral("Danh s¸ch c¸c tê khai nhËp"),
           QStringLiteral("Danh s¸ch c¸c tê khai xuÊt"), QStringLiteral("Danh s¸ch s¶n phÈm xuÊt")};
    QGroupBox *frames[4];
    for (int i = 0; i < 4; ++i) {
        m_grids[i] = new DataGrid(this);
        m_grids[i]->setObjectName(QString::fromLatin1(gridNames[i]));
        m_grids[i]->setColumns(
            QList<GridColumn>{GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true}}
            + columns[i]);
        m_grids[i]->setRowStyleCallback(
            [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
        frames[i] = new QGroupBox(this);
        frames[i]->setObjectName(QString::fromLatin1(frameNames[i]));
        VnText::setText(frames[i], captions[i]);
        auto *top = new QHBoxLayout;
        top->addWidget(GridExport::exportButton(frames[i], QString::fromLatin1(exportNames[i]), m_grids[i]));
        top->addStretch();
        if (i == 0) {
            top->addWidget(Controls::label(frames[i], QStringLiteral("NhËp m· NPL cÇn t×m:"),
                                           QStringLiteral("lblMANPL")));
            top->addWidget(m_txtMA_NPL);
            top->addWidget(m_lblKQNPL);
            top->addSpacing(20);
            top->addWidget(
                Controls::label(frames[i], QStringLiteral("LÇn thanh lý:"), QStringLiteral("Label1")));
            top->addWidget(m_txtLAN_TL);
            top->addWidget(m_cmdView);
            m_txtLAN_TL->setMaximumWidth(80);
        }
        auto *frameLayout = new QVBoxLayout(frames[i]);
        frameLayout->addLayout(top);
        frameLayout->addWidget(m_grids[i], 1);
    }
    m_lblKQNPL->setVisible(false);
    auto *excel = Controls::button(this, QStringLiteral("cmdExcelSP"), QStringLiteral("=> Excel"));
    auto *close = Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ã&ng"));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(excel);
    bottom->addWidget(close);
    auto *layout = new QGridLayout(this);
    layout->addWidget(frames[0], 0, 0, 1, 2);
    layout->addWidget(frames[1], 1, 0);
    layout->addWidget(frames[2], 1, 1);
    layout->addWidget(frames[3], 2, 0, 1, 2);
    layout->addLayout(bottom, 3, 0, 1, 2);
    resize(1000, 680);

    connect(excel, &QPushButton::clicked, this, [this] { Grid2EXCEL(*m_grids[3]); });
    connect(close, &QPushButton::clicked, this, [this] { m_controller.CloseForm(); });
    connect(m_cmdView, &QPushButton::clicked, this, [this] { m_controller.View(); });
    connect(m_txtMA_NPL, &QLineEdit::textChanged, this, [this](const QString &typed) {
        if (typed.trimmed().isEmpty()) {
            m_lblKQNPL->setVisible(false);
        } else {
            m_controller.TimNhanhNPL();
        }
    });
    using Controller = clsTheoDoiTLNPLSDForm;
    using Fetch = QVariant (Controller::*)(int, int) const;
    const Fetch fetches[4] = {&Controller::UbcFetchNPL, &Controller::UbcFetchTKN, &Controller::UbcFetchTKX,
                              &Controller::UbcFetchSP};
    for (int i = 0; i < 4; ++i) {
        m_grids[i]->setFetchCallback(
            [this, f = fetches[i]](int bookmark, int column) { return (m_controller.*f)(bookmark, column); });
    }
    void (Controller::*const clicks[3])()
        = {&Controller::drgDataNPL_Click, &Controller::drgDataTKN_Click, &Controller::drgDataTKX_Click};
    for (int i = 0; i < 3; ++i) {
        connect(m_grids[i], &DataGrid::afterRowColumnChange, this,
                [this, f = clicks[i]] { (m_controller.*f)(); });
    }
}

void frmTheoDoiTLNPLSD::loadForm()
{
    m_controller.LoadForm();
}

void frmTheoDoiTLNPLSD::activateForm()
{
    m_controller.InitForm();
}

void frmTheoDoiTLNPLSD::unloadForm()
{
    m_controller.CloseForm();
}
