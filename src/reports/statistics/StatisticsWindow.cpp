#include "StatisticsWindow.h"

#include "ClsStatisticsForm.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/Grid2EXCEL.h"
#include "common/GridExport.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/NumberInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString listTip(const QString &what)
{
    return QStringLiteral("NhiÒu ") + what + QStringLiteral(" c¸ch nhau bëi dÊu phÈy \",\"");
}

NumberInput *totalBox(QWidget *parent, const char *name)
{
    auto *box = new NumberInput(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    // Room for the largest total a year can give, separators included: a narrower box scrolls the
    // leading digits out of sight ("046,675,461,628").
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(box->format(box->maximum())) + 2 * frame + 8);
    return box;
}

} // namespace

StatisticsWindow::StatisticsWindow(const StatisticsReport &report, QWidget *parent)
    : FormBase(parent)
    , m_report(report)
{
    setObjectName(report.window);
    setMdiChild(true);
    setKeyPreview(true);
    build();
    m_controller = std::make_unique<ClsStatisticsForm>(this);
    connectEvents();
}

StatisticsWindow::~StatisticsWindow() = default;

QSize StatisticsWindow::leastSize()
{
    // 11235 x 7155 twips at 15 twips a pixel.
    return {749, 477};
}

void StatisticsWindow::build()
{
    using GridExport::exportButton;
    using namespace Controls;
    VnText::setWindowTitle(this, m_report.caption);

    auto *content = new QGroupBox(this);
    content->setObjectName(QStringLiteral("FrameContent"));
    VnText::setText(content, m_report.listCaption);
    auto *filters = new QGridLayout;
    int column = 0;
    int row = 0;
    const auto place = [&](const QString &caption, QWidget *input) {
        filters->addWidget(label(content, caption), row, column);
        filters->addWidget(input, row, column + 1);
        filters->setColumnStretch(column + 1, 1);
        column += 2;
    };
    const auto text = [&](const char *name) {
        QLineEdit *box = lineEdit(content, QString::fromLatin1(name));
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 10);
        return box;
    };
    const auto list = [&](const char *name) {
        auto *box = new ComboList(content);
        box->setObjectName(QString::fromLatin1(name));
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 14);
        return box;
    };
    const auto date = [&](const char *name) {
        auto *box = new DateInput(content);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };

    m_cmbXorN = new QComboBox(content);
    m_cmbXorN->setObjectName(QStringLiteral("cmbXorN"));
    for (const QString &kind : m_report.kinds) {
        VnText::addItem(m_cmbXorN, kind);
    }
    place(QStringLiteral("Lo¹i b¸o c¸o:"), m_cmbXorN);
    if (m_report.enterpriseBox) {
        m_txtMaDN = text("txtMaDN");
        place(QStringLiteral("M· doanh nghiÖp:"), m_txtMaDN);
    }
    m_txtDateFrom = date("txtDateFrom");
    place(QStringLiteral("Tõ ngµy:"), m_txtDateFrom);
    m_txtDateTo = date("txtDateTo");
    place(QStringLiteral("§Õn ngµy:"), m_txtDateTo);
    m_cmdLoc = button(content, QStringLiteral("cmdLoc"), QStringLiteral("&Läc d÷ liÖu"));
    filters->addWidget(m_cmdLoc, row, column);

    ++row;
    column = 0;
    if (m_report.countryAndPartner) {
        m_cmbNuoc_XK = list("cmbNuoc_XK");
        place(QStringLiteral("N\u00adíc xuÊt khÈu:"), m_cmbNuoc_XK);
        m_cmbNuoc_NK = list("cmbNuoc_NK");
        place(QStringLiteral("N\u00adíc nhËp khÈu:"), m_cmbNuoc_NK);
        m_txtSoHSTK = text("txtSoHSTK");
        place(QStringLiteral("Sè hå s¬ TK:"), m_txtSoHSTK);
        if (m_report.invoiceBox) {
            m_txtSO_HDTM = text("txtSO_HDTM");
            place(QStringLiteral("Sè H§TM:"), m_txtSO_HDTM);
        }
        ++row;
        column = 0;
    }
    if (m_report.hsBox) {
        m_txtHS = text("txtHS");
        VnText::setToolTip(m_txtHS, listTip(QStringLiteral("m· HS")));
        place(QStringLiteral("M· HS:"), m_txtHS);
    }
    const bool lookUp = m_report.goodsCodeBox == QLatin1String("txtMAHANG");
    m_goodsCodes = text(lookUp ? "txtMAHANG" : "txtMA_NPL_SP");
    VnText::setToolTip(m_goodsCodes, listTip(lookUp ? QStringLiteral("m· Hµng") : QStringLiteral("m· hµng")));
    place(lookUp ? QStringLiteral("M· hµng:") : QStringLiteral("M· NPL/SP:"), m_goodsCodes);
    m_txtTenHang = text("txtTenHang");
    VnText::setToolTip(m_txtTenHang, listTip(QStringLiteral("tªn hµng")));
    place(QStringLiteral("Tªn hµng:"), m_txtTenHang);
    if (m_report.countryAndPartner) {
        m_cmbDoiTac = list("cmbDoiTac");
        place(QStringLiteral("§èi t¸c:"), m_cmbDoiTac);
    }

    m_grdData = new DataGrid(content);
    m_grdData->setObjectName(QStringLiteral("grdData"));
    m_grdData->setColumns(m_report.columns);
    m_grdData->setAllowUpdate(false);
    m_grdData->setAllowAddNew(false);
    m_grdData->setAllowDelete(false);
    m_grdData->setFixedColumns(m_report.frozenColumns);
    m_grdData->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    m_grdData->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        m_controller->UbcFetch(bookmark, column, value);
        return value;
    });
    m_cmdExportExcel = exportButton(
        content, lookUp ? QStringLiteral("cmdExportExcel1") : QStringLiteral("cmdExportExcel2"), m_grdData);

    auto *result = new QGroupBox(content);
    result->setObjectName(QStringLiteral("FrameResult"));
    auto *totals = new QHBoxLayout(result);
    m_txtTongSoToKhai = totalBox(result, "txtTongSoToKhai");
    m_txtTongTriGia = totalBox(result, "txtTongTriGia");
    m_txtTongThue = totalBox(result, "txtTongThue");
    for (const auto &[caption, box] :
         {std::pair{m_report.countLabel, m_txtTongSoToKhai}, std::pair{m_report.valueLabel, m_txtTongTriGia},
          std::pair{m_report.taxLabel, m_txtTongThue}}) {
        totals->addWidget(label(result, caption));
        totals->addWidget(box, 1);
    }

    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->addLayout(filters);
    contentLayout->addWidget(m_cmdExportExcel, 0, Qt::AlignLeft);
    contentLayout->addWidget(m_grdData, 1);
    contentLayout->addWidget(result);

    auto *buttons = new QHBoxLayout;
    if (m_report.helpButton) {
        m_cmdHelp = button(this, QStringLiteral("cmdHelp"), QStringLiteral("Trî gióp"));
        VnText::setToolTip(m_cmdHelp, QStringLiteral("H\u00adíng dÉn cho chøc n¨ng nµy"));
        buttons->addWidget(m_cmdHelp);
    }
    buttons->addStretch();
    m_cmdIn = button(this, QStringLiteral("cmdIn"), QStringLiteral("&In"));
    buttons->addWidget(m_cmdIn);
    if (m_report.detail) {
        m_cmDDetail = button(this, QStringLiteral("cmDDetail"), QStringLiteral("&Chi tiÕt tê khai"));
        buttons->addWidget(m_cmDDetail);
    }
    m_cmdDong = button(this, QStringLiteral("cmdDong"), QStringLiteral("§ã&ng"));
    buttons->addWidget(m_cmdDong);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(content, 1);
    layout->addLayout(buttons);
    // Never smaller than the design size, nor than the captions need.
    setMinimumSize(leastSize().expandedTo(layout->minimumSize()));
    resize(minimumSize());
}

void StatisticsWindow::connectEvents()
{
    ClsStatisticsForm *c = m_controller.get();
    const auto soon = [c] { c->LocSoon(); };
    connect(m_cmbXorN, &QComboBox::activated, this, [this, c] {
        c->kindChosen();
        if (m_report.listsOnKind) {
            c->LocSoon();
        }
    });
    if (m_report.listsOnDossierAndInvoice) {
        for (ComboList *list : {m_cmbDoiTac, m_cmbNuoc_NK, m_cmbNuoc_XK}) {
            connect(list, &ComboList::clicked, this, soon);
        }
        for (QLineEdit *box : {m_txtSoHSTK, m_txtSO_HDTM}) {
            connect(box, &QLineEdit::textChanged, this, soon);
        }
    }
    if (m_report.listsOnDatesAndGoods) {
        for (DateInput *box : {m_txtDateFrom, m_txtDateTo}) {
            connect(box, &DateInput::changed, this, soon);
        }
        for (QLineEdit *box : {m_goodsCodes, m_txtTenHang}) {
            connect(box, &QLineEdit::textChanged, this, soon);
        }
    }
    connect(m_cmdLoc, &QPushButton::clicked, this, [c] { c->Loc(); });
    connect(m_cmdIn, &QPushButton::clicked, this, [this, c] {
        if (m_report.printIsGridExport) {
            Grid2EXCEL(*m_grdData);
        } else {
            c->InAsEXCEL();
        }
    });
    if (m_cmDDetail) {
        connect(m_cmDDetail, &QPushButton::clicked, this, [c] { c->ChosedTK(); });
        connect(m_grdData, &DataGrid::rowActivated, this, [c] { c->ChosedTK(); });
    }
    connect(m_cmdDong, &QPushButton::clicked, this, [c] { c->CloseForm(); });
    if (m_cmdHelp) {
        connect(m_cmdHelp, &QPushButton::clicked, this,
                [this] { ShowHelpTopic(this, 112, m_report.helpTopic); });
    }
    connect(m_grdData, &DataGrid::keyPressed, this, [this](QKeyEvent *event) { gridKey(event); });
}

void StatisticsWindow::loadForm()
{
    m_controller->LoadForm();
    resize(minimumSize());
}

void StatisticsWindow::activateForm()
{
    m_controller->InitForm();
}

void StatisticsWindow::keyDown(QKeyEvent *event)
{
    ShowHelpTopic(this, event->key() == Qt::Key_F1 ? 112 : 0, m_report.helpTopic);
}

void StatisticsWindow::gridKey(QKeyEvent *event)
{
    // Enter or Right on the last frozen column goes on into the scrolling part; Left comes back.
    const int frozen = m_report.frozenColumns;
    if (frozen <= 0 || event->modifiers() != Qt::NoModifier) {
        return;
    }
    const int key = event->key();
    const int current = m_grdData->currentColumn();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Right) && current == frozen - 1) {
        m_grdData->setCurrentColumn(frozen);
        event->accept();
    } else if (key == Qt::Key_Left && current == frozen) {
        m_grdData->setCurrentColumn(frozen - 1);
        event->accept();
    }
}
