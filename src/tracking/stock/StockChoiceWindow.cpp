#include "StockChoiceWindow.h"

#include "StockLists.h"
#include "frmTheoDoiTonNPL.h"
#include "frmTheoDoiTonNPLKhongCanTL.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/Grid2EXCEL.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "shell/ShellForms.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

StockChoiceWindow::StockChoiceWindow(const QString &caption, const QString &frameCaption, ViewOf view,
                                     bool stateTexts, const QString &controller, QWidget *parent)
    : FormBase(parent)
    , m_view(std::move(view))
    , m_untickAllAfterView(stateTexts)
    , m_controller(controller)
    , m_grdData(new DataGrid(this))
    , m_chkAll(ShellForms::checkBox(this, QStringLiteral("chkAll"), QStringLiteral("Chän tÊt c¶")))
    , m_txtMa_NPL(ShellForms::lineEdit(this, QStringLiteral("txtMa_NPL")))
    , m_cmbXemTon(ShellForms::button(this, QStringLiteral("cmbXemTon"), QStringLiteral("&Xem Tån")))
    , m_cmdDong(ShellForms::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ã&ng")))
{
    setMdiChild(true);
    VnText::setWindowTitle(this, caption);
    m_grdData->setObjectName(QStringLiteral("grdData"));
    GridColumn state{.caption = QStringLiteral("Tr¹ng th¸i"), .width = 100, .readOnly = true};
    if (!stateTexts) {
        state.dataField = QStringLiteral("TrangThai"); // the stored number
    }
    m_grdData->setColumns({
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("Lùa chän"),
                   .dataField = QStringLiteral("Chon"),
                   .width = 64,
                   .editor = GridColumn::Editor::CheckBox},
        GridColumn{.caption = QStringLiteral("M· NPL"),
                   .dataField = QStringLiteral("Ma_NPL"),
                   .width = 100,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Tªn nguyªn phô liÖu"),
                   .dataField = QStringLiteral("Ten_NPL"),
                   .width = 230,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("§¬n vÞ tÝnh"),
                   .dataField = QStringLiteral("TEN_DVT"),
                   .width = 90,
                   .readOnly = true},
        state,
    });
    m_grdData->setFetchCallback([this, stateTexts](int bookmark, int column) -> QVariant {
        if (!m_list || !m_list->hasBookmark(bookmark)) {
            return {};
        }
        if (column == 0) {
            return bookmark;
        }
        if (column != 5 || !stateTexts) {
            return {};
        }
        // 0 new, 1 registered, 2 approved; anything else shows nothing.
        bool number = false;
        const int code = m_list->valueAt(bookmark, m_list->fieldIndex(QStringLiteral("TrangThai")))
                             .toString()
                             .trimmed()
                             .toInt(&number);
        static const QString texts[3]
            = {QStringLiteral("NhËp míi"), QStringLiteral("§· ®¨ng ký"), QStringLiteral("§· duyÖt")};
        return number && code >= 0 && code <= 2 ? QVariant(texts[code]) : QVariant();
    });
    m_grdData->setAllowUpdate(true);
    m_grdData->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    VnText::setText(frame, frameCaption);
    auto *find = new QHBoxLayout;
    find->addWidget(ShellForms::exportButton(frame, QStringLiteral("cmdExportExcel2"), m_grdData));
    find->addWidget(m_chkAll);
    find->addStretch();
    find->addWidget(ShellForms::label(frame, QStringLiteral("T×m nguyªn liÖu:"), QStringLiteral("Label1")));
    find->addWidget(m_txtMa_NPL);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(find);
    frameLayout->addWidget(m_grdData, 1);
    auto *excel = ShellForms::button(this, QStringLiteral("cmbExPNhap"), QStringLiteral("=> &Excel"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(excel);
    bottom->addStretch();
    bottom->addWidget(m_cmbXemTon);
    bottom->addWidget(m_cmdDong);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
    resize(700, 460);

    connect(excel, &QPushButton::clicked, this, [this] { Grid2EXCEL(*m_grdData); });
    connect(m_cmbXemTon, &QPushButton::clicked, this, [this] { XemTonNPL(); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { close(); });
    connect(m_chkAll, &QCheckBox::clicked, this, [this](bool on) {
        if (!m_list) {
            return;
        }
        RecordsetPtr walk = m_list->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            walk->setValue(QStringLiteral("Chon"), on ? -1 : 0);
        }
        m_grdData->refresh();
    });
    connect(m_txtMa_NPL, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!text.isEmpty()) {
            TimNhanhNPL(VnText::fromScreen(text));
        }
    });
}

void StockChoiceWindow::loadForm()
{
    ShellForms::setProgramIcon(this);
    CenterForm(this);
    m_loaded = false;
    m_chkAll->setChecked(false);
}

void StockChoiceWindow::activateForm()
{
    if (!m_loaded) {
        LoadData();
        m_loaded = true;
    }
}

void StockChoiceWindow::LoadData()
{
    const WaitCursor wait;
    try {
        m_list = StockLists::catalogue(gConn(), StockComputation::Scope::current());
    } catch (...) {
        m_list.reset();
        ReportCurrentError(QStringLiteral("Class:%1\\Sub:LoadData()\\").arg(m_controller));
    }
    m_grdData->setRecordset(m_list);
}

void StockChoiceWindow::viewClosed()
{
    LoadData();
    if (m_untickAllAfterView) {
        m_chkAll->setChecked(false);
    }
}

bool StockChoiceWindow::TimNhanhNPL(const QString &code)
{
    if (!m_list || m_list->recordCount() == 0) {
        return false;
    }
    RecordsetPtr walk = m_list->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        if (walk->value(QStringLiteral("Ma_NPL")).toString() == code) {
            m_list->setBookmark(walk->bookmark());
            m_grdData->setCol(0);
            return true;
        }
    }
    return false;
}

void StockChoiceWindow::XemTonNPL()
{
    if (!m_list || m_list->recordCount() == 0) {
        StandardMessages::notice(QStringLiteral("Kh«ng cã NPL nµo trong danh s¸ch."));
        return;
    }
    const QList<qint32> ticked
        = StockLists::tickedKeys(*m_list, QStringLiteral("NPLID"), QStringLiteral("Chon"));
    if (ticked.isEmpty()) {
        StandardMessages::notice(QStringLiteral("Kh«ng cã NPL nµo hoÆc b¹n ch\u00ada chän NPL nµo."));
        return;
    }
    m_view()->startFor(ticked, this);
}

frmDanhSachNPLNew::frmDanhSachNPLNew(QWidget *parent)
    : StockChoiceWindow(
        QStringLiteral("Chän danh s¸ch nguyªn phô liÖu xem tån"), QString(),
        [] { return static_cast<StockViewWindow *>(Forms::instance<frmTheoDoiTonNPLKhongCanTL>()); }, true,
        QStringLiteral("clsDanhSachNPLNew"), parent)
{}

frmDanhSachNPL::frmDanhSachNPL(QWidget *parent)
    : StockChoiceWindow(
        QStringLiteral("Danh s¸ch nguyªn phô liÖu"), QStringLiteral("Danh s¸ch nguyªn phô liÖu cÇn xem tån"),
        [] { return static_cast<StockViewWindow *>(Forms::instance<frmTheoDoiTonNPL>()); }, false,
        QStringLiteral("clsDanhSachNPLForm"), parent)
{}
