#include "frmTheoDoiTLNPLSD.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/Grid2EXCEL.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "shell/ShellForms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace {

const QString kLocation = QStringLiteral("Class:clsTheoDoiTLNPLSDForm\\Sub:%1()\\");

GridColumn text(const QString &caption, const char *field, int width)
{
    return GridColumn{
        .caption = caption, .dataField = QString::fromLatin1(field), .width = width, .readOnly = true};
}

GridColumn number(const QString &caption, const char *field)
{
    return GridColumn{.caption = caption,
                      .dataField = QString::fromLatin1(field),
                      .width = 110,
                      .format = QStringLiteral("#,##0.######"),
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

SettledUse::DeclarationKey keyOf(const RecordsetPtr &rs)
{
    if (!rs || rs->eof() || rs->bof()) {
        return {};
    }
    return {rs->value(QStringLiteral("SOTK")), rs->value(QStringLiteral("MA_LH")).toString(),
            rs->value(QStringLiteral("NAMDK"))};
}

} // namespace

frmTheoDoiTLNPLSD::frmTheoDoiTLNPLSD(QWidget *parent)
    : FormBase(parent)
    , m_txtLAN_TL(ShellForms::lineEdit(this, QStringLiteral("txtLAN_TL")))
    , m_txtMA_NPL(ShellForms::lineEdit(this, QStringLiteral("txtMA_NPL")))
    , m_lblKQNPL(ShellForms::label(this, QStringLiteral("Kh«ng t×m thÊy"), QStringLiteral("lblKQNPL")))
    , m_cmdView(ShellForms::button(this, QStringLiteral("cmdView"), QStringLiteral("Xem")))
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
         number(QStringLiteral("§Þnh møc NPL"), "DM_CHUNG"),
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
        m_grids[i]->setFetchCallback(
            [](int bookmark, int column) { return column == 0 ? QVariant(bookmark) : QVariant(); });
        m_grids[i]->setRowStyleCallback(
            [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
        frames[i] = new QGroupBox(this);
        frames[i]->setObjectName(QString::fromLatin1(frameNames[i]));
        VnText::setText(frames[i], captions[i]);
        auto *top = new QHBoxLayout;
        top->addWidget(ShellForms::exportButton(frames[i], QString::fromLatin1(exportNames[i]), m_grids[i]));
        top->addStretch();
        if (i == 0) {
            top->addWidget(ShellForms::label(frames[i], QStringLiteral("NhËp m· NPL cÇn t×m:"),
                                             QStringLiteral("lblMANPL")));
            top->addWidget(m_txtMA_NPL);
            top->addWidget(m_lblKQNPL);
            top->addSpacing(20);
            top->addWidget(
                ShellForms::label(frames[i], QStringLiteral("LÇn thanh lý:"), QStringLiteral("Label1")));
            top->addWidget(m_txtLAN_TL);
            top->addWidget(m_cmdView);
            m_txtLAN_TL->setMaximumWidth(80);
        }
        auto *frameLayout = new QVBoxLayout(frames[i]);
        frameLayout->addLayout(top);
        frameLayout->addWidget(m_grids[i], 1);
    }
    m_lblKQNPL->setVisible(false);
    auto *excel = ShellForms::button(this, QStringLiteral("cmdExcelSP"), QStringLiteral("=> Excel"));
    auto *close = ShellForms::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ã&ng"));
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
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    connect(m_cmdView, &QPushButton::clicked, this, [this] { View(); });
    connect(m_txtMA_NPL, &QLineEdit::textChanged, this, [this](const QString &typed) {
        if (typed.trimmed().isEmpty()) {
            m_lblKQNPL->setVisible(false);
        } else {
            TimNhanhNPL();
        }
    });
    // A row change below reloads only the lists under it.
    for (int i = 0; i < 3; ++i) {
        connect(m_grids[i], &DataGrid::afterRowColumnChange, this, [this, i] {
            RecordsetPtr rs = m_lists[i];
            if (!m_loaded || !rs || rs->eof() || rs->bof()) {
                return;
            }
            const SettledUse::DeclarationKey key = keyOf(rs);
            if (i == 0) {
                const QString material = rs->value(QStringLiteral("MA_NPL")).toString();
                if (material == m_material) {
                    return;
                }
                m_material = material;
            } else if (i == 1) {
                if (key.number == m_import.number && key.type == m_import.type && key.year == m_import.year) {
                    return;
                }
                m_import = key;
            } else {
                if (key.number == m_export.number && key.type == m_export.type && key.year == m_export.year) {
                    return;
                }
                m_export = key;
            }
            loadFrom(i + 1);
        });
    }
}

void frmTheoDoiTLNPLSD::loadForm()
{
    ShellForms::setProgramIcon(this);
    CenterForm(this);
    m_loaded = false;
}

void frmTheoDoiTLNPLSD::activateForm()
{
    if (m_loaded) {
        return;
    }
    const WaitCursor wait;
    try {
        m_material.clear();
        m_import = {};
        m_export = {};
        m_batch = SettledUse::batchOf(gConn(), StockComputation::Scope::current(), m_key);
        m_txtLAN_TL->setText(QString::number(m_batch.number));
        loadFrom(0);
        m_loaded = true;
    } catch (...) {
        ReportCurrentError(kLocation.arg(QStringLiteral("InitForm")));
    }
}

void frmTheoDoiTLNPLSD::unloadForm()
{
    for (int i = 0; i < 4; ++i) {
        m_grids[i]->setRecordset(nullptr);
        m_lists[i].reset();
    }
    m_loaded = false;
}

void frmTheoDoiTLNPLSD::loadFrom(int level)
{
    const WaitCursor wait;
    const StockComputation::Scope scope = StockComputation::Scope::current();
    Connection &c = gConn();
    const bool wasLoaded = m_loaded;
    m_loaded = false; // the lists' own row moves while they are rebound change nothing
    try {
        if (level <= 0) {
            m_lists[0] = SettledUse::materials(c, scope, m_batch);
            m_grids[0]->setRecordset(m_lists[0]);
            if (!m_lists[0]->eof()) {
                m_material = m_lists[0]->value(QStringLiteral("MA_NPL")).toString();
            }
        }
        if (level <= 1) {
            m_lists[1] = SettledUse::imports(c, scope, m_batch, m_material);
            m_grids[1]->setRecordset(m_lists[1]);
            if (!m_lists[1]->eof()) {
                m_import = keyOf(m_lists[1]);
            }
        }
        if (level <= 2) {
            m_lists[2] = SettledUse::exports(c, scope, m_batch, m_material, m_import);
            m_grids[2]->setRecordset(m_lists[2]);
            if (!m_lists[2]->eof()) {
                m_export = keyOf(m_lists[2]);
            }
        }
        m_lists[3] = SettledUse::products(c, scope, m_batch, m_material, m_import, m_export);
        m_grids[3]->setRecordset(m_lists[3]);
    } catch (...) {
        ReportCurrentError(kLocation.arg(QStringLiteral("LoadData")));
    }
    m_loaded = wasLoaded;
}

void frmTheoDoiTLNPLSD::View()
{
    bool ok = false;
    const double typed = m_txtLAN_TL->text().trimmed().toDouble(&ok);
    if (!ok || typed < 0 || typed > std::numeric_limits<qint32>::max()) {
        // Nothing to show for it: the batch and the lists stay as they are.
        StandardMessages::notice(QStringLiteral("LÇn thanh lý kh«ng hîp lÖ"));
        return;
    }
    try {
        m_batch = SettledUse::batchNumbered(gConn(), StockComputation::Scope::current(), qRound(typed));
        loadFrom(0);
    } catch (...) {
        ReportCurrentError(kLocation.arg(QStringLiteral("View")));
    }
}

bool frmTheoDoiTLNPLSD::TimNhanhNPL()
{
    RecordsetPtr rs = m_lists[0];
    if (!rs || rs->recordCount() == 0) {
        return false;
    }
    const QString code = VnText::fromScreen(m_txtMA_NPL->text()).trimmed();
    RecordsetPtr walk = rs->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        if (walk->value(QStringLiteral("MA_NPL")).toString() == code) {
            rs->setBookmark(walk->bookmark());
            m_grids[0]->setCol(0);
            VnText::setText(m_lblKQNPL, QStringLiteral("§· t×m thÊy"));
            m_lblKQNPL->setVisible(true);
            return true;
        }
    }
    VnText::setText(m_lblKQNPL, QStringLiteral("Kh«ng t×m thÊy"));
    m_lblKQNPL->setVisible(true);
    return false;
}
