#include "StockViewWindow.h"

#include "StockChoiceWindow.h"
#include "StockComputation.h"
#include "StockLists.h"
#include "StockMarks.h"
#include "StockPrints.h"
#include "frmTheoDoiTonNPL.h"
#include "frmTheoDoiTonNPLKhongCanTL.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "declarations/forms/DeclarationOpeners.h"
#include "declarations/stages/StageEditorWindow.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "shell/ShellForms.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kQuantityFormat = QStringLiteral("###,###,###,##0.0######");
const QString kNoDeclaration = QStringLiteral("Kh«ng cã tê khai ®\u00adîc chän");

GridColumn quantity(const QString &caption, const char *field)
{
    return GridColumn{.caption = caption,
                      .dataField = QString::fromLatin1(field),
                      .width = 140,
                      .format = kQuantityFormat,
                      .readOnly = true};
}

QString location(const QString &controller, const char *member)
{
    return QStringLiteral("Class:%1\\Sub:%2()\\").arg(controller, QLatin1String(member));
}

QStringList fieldsOf(const QList<GridColumn> &columns)
{
    QStringList fields;
    for (const GridColumn &c : columns) {
        fields << c.dataField;
    }
    return fields;
}

// The list a choice window handed its ticks from; the view reads its ticks again later.
RecordsetPtr listOf(QWidget *chooser)
{
    auto *choice = qobject_cast<StockChoiceWindow *>(chooser);
    return choice ? choice->list() : RecordsetPtr();
}

// The names each view gives the controls of its three lists (imports, in a settlement, exports).
struct ListNames
{
    const char *checkAll, *find, *findLabel, *result, *allStates, *states[5], *filterFrame, *filter, *detail,
        *excel, *exportPicture, *stock;
};
const ListNames kListNames[2][3] = {
    // The view without settlement, tabs 1 to 3: options read at once.
    {{"chkCheckAllN",
      "txtSOTKNhap",
      "Label1",
      "lblKQNhap",
      "chkAllTT",
      {"optChuaKB", "optDaKB", "optDaDuyet", "optDaKH", "optSauKH"},
      "FrameText1",
      "",
      "cmdChiTietTKN",
      "cmbExPNhap",
      "cmdExportExcel1",
      ""},
     {"chkCheckAllTL",
      "txtSOTKTL",
      "Label3",
      "lblKQTL",
      "chkAllTL",
      {"optChuaKBTL", "optDaKBTL", "optDaduyetTL", "optDaKHTL", "optSauKHTL"},
      "Frame1",
      "",
      "cmdChiTietTKNTL",
      "cmbExPTK",
      "cmdExportExcel0",
      "cmdXemTonTL"},
     {"chkCheckAllX",
      "txtSOTKXuat",
      "Label5",
      "lblKQXuat",
      "chkAllTKX",
      {"optChuaKBTKX", "optDaKBTKX", "optDaDuyetTKX", "optDaKHTKX", "optSauKHTKX"},
      "Frame2",
      "",
      "cmdChiTietTKX",
      "cmbExPXuat",
      "cmdExportExcel01",
      ""}},
    // The older view's panels: boxes read on "Läc".
    {{"chkCheckAllN",
      "txtSOTKNhap",
      "Label1",
      "lblKQNhap",
      "chkAllTT",
      {"chkChuaKB", "chkDaKB", "chkDaDuyet", "chkDaKH", "chkSauKH"},
      "FrameText1",
      "cmdFindTKN",
      "cmdChiTietTKN",
      "cmbExPNhap",
      "cmdExportExcel2",
      ""},
     {"chkCheckAllTL",
      "txtSOTKTL",
      "Label3",
      "lblKQTL",
      "chkAllTTTL",
      {"chkChuaKBTL", "chkDaKBTL", "chkDaDuyetTL", "chkDaKHTL", "chkSauKHTL"},
      "FrameTextThanhLy",
      "cmdFindTKTL",
      "cmdChiTietTKNTL",
      "cmbExPTK",
      "cmdExportExcel1",
      ""},
     {"chkCheckAllX",
      "txtSOTKXuat",
      "Label5",
      "lblKQXuat",
      "chkAllTTX",
      {"chkChuaKBX", "chkDaKBX", "chkDaDuyetX", "chkDaKHX", "chkSauKHX"},
      "FrameTextXuat",
      "cmdFindTKXuat",
      "cmdChiTietTKX",
      "cmbExPXuat",
      "cmdExportExcel0",
      ""}},
};

StockDeclarationList::Names listNames(bool older, int list)
{
    const ListNames &n = kListNames[older ? 1 : 0][list];
    const auto s = [](const char *name) { return QString::fromLatin1(name); };
    StockDeclarationList::Names names{.checkAll = s(n.checkAll),
                                      .find = s(n.find),
                                      .findLabel = s(n.findLabel),
                                      .result = s(n.result),
                                      .allStates = s(n.allStates),
                                      .states = {},
                                      .filterFrame = s(n.filterFrame),
                                      .filter = s(n.filter),
                                      .detail = s(n.detail),
                                      .excel = s(n.excel),
                                      .exportPicture = s(n.exportPicture),
                                      .stock = s(n.stock)};
    for (const char *state : n.states) {
        names.states << s(state);
    }
    return names;
}

} // namespace

StockViewWindow::StockViewWindow(const Kind &kind, QWidget *parent)
    : FormBase(parent)
    , m_kind(kind)
    , m_tabs(new QTabWidget(this))
    , m_grdDSNPL(new DataGrid(this))
    , m_cmdCaculate(ShellForms::button(this, QStringLiteral("cmdCaculate"),
                                       kind.withoutSettlement ? QStringLiteral("TÝnh tån")
                                                              : QStringLiteral("TÝnh NPL tån")))
    , m_cmdPrint(ShellForms::button(this, QStringLiteral("cmdPrint"), QStringLiteral("=> Excel")))
    , m_cmdDong(ShellForms::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ã&ng")))
    , m_lblThongBao(ShellForms::label(this,
                                      QStringLiteral("NhÊn vµo nót tÝnh tån ®Ó xem tån Nguyªn phô liÖu"),
                                      QStringLiteral("lblThongBao")))
{
    setMdiChild(true);
    VnText::setWindowTitle(this, kind.caption);
    m_tabs->setObjectName(QStringLiteral("ssTabTheoDoiTonNPL"));

    QList<GridColumn> columns{
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("M· NPL"),
                   .dataField = QStringLiteral("MA_NPL"),
                   .width = 90,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Tªn nguyªn phô liÖu"),
                   .dataField = QStringLiteral("TEN_NPL"),
                   .width = 200,
                   .readOnly = true},
    };
    if (!kind.withoutSettlement) {
        columns << GridColumn{.caption = QStringLiteral("M· HS"),
                              .dataField = QStringLiteral("MA_HS"),
                              .width = 80,
                              .readOnly = true};
    }
    columns << GridColumn{.caption = QStringLiteral("§¬n vÞ tÝnh"),
                          .dataField = QStringLiteral("TEN_DVT"),
                          .width = 80,
                          .readOnly = true}
            << kind.quantities;
    m_grdDSNPL->setObjectName(QStringLiteral("grdDSNPL"));
    m_grdDSNPL->setColumns(columns);
    m_grdDSNPL->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    // Numbered by the place in the list as read, as the other list grids are.
    m_grdDSNPL->setFetchCallback(
        [](int bookmark, int column) { return column == 0 ? QVariant(bookmark) : QVariant(); });
    m_grdDSNPL->setFixedColumns(2);

    auto *materialsPage = new QWidget(m_tabs);
    auto *frame = new QGroupBox(materialsPage);
    frame->setObjectName(QStringLiteral("FrameDSNPL"));
    VnText::setText(frame, QStringLiteral("Danh s¸ch nguyªn phô liÖu "));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(ShellForms::exportButton(
        frame,
        kind.withoutSettlement ? QStringLiteral("cmdExportExcel2") : QStringLiteral("cmdExportExcel01"),
        m_grdDSNPL));
    frameLayout->addWidget(m_grdDSNPL, 1);
    auto *actions = new QHBoxLayout;
    actions->addWidget(m_cmdPrint);
    actions->addWidget(m_cmdCaculate);
    if (!kind.withoutSettlement) {
        m_cmdNew = ShellForms::button(this, QStringLiteral("cmdNew"), QStringLiteral("T¹o míi"));
        actions->addWidget(m_cmdNew);
        connect(m_cmdNew, &QPushButton::clicked, this, [this] { LoadDSNPL(); });
    }
    actions->addWidget(m_lblThongBao, 1);
    auto *pageLayout = new QVBoxLayout(materialsPage);
    pageLayout->addWidget(frame, 1);
    pageLayout->addLayout(actions);
    const bool older = !kind.withoutSettlement;
    if (!older) {
        VnText::addTab(m_tabs, materialsPage, QStringLiteral("Danh s¸ch Nguyªn phô liÖu"));
    }
    const StockDeclarationList::Options lists[3] = {
        {QStringLiteral("grdDSTKNhap"), QStringLiteral("T×m tê khai:"), listNames(older, 0), true, older},
        {QStringLiteral("grdDSTKThanhLy"), QStringLiteral("T×m tê khai: "), listNames(older, 1), older,
         older},
        {QStringLiteral("grdDSTKXuat"), QStringLiteral("T×m tê khai xuÊt: "), listNames(older, 2), true,
         older},
    };
    const QString tabCaptions[3] = {
        older ? QStringLiteral("Danh s¸ch tê khai nhËp ch\u00ada thanh lý")
              : QStringLiteral("Danh s¸ch TK nhËp ch\u00ada TL"),
        older ? QStringLiteral("Danh s¸ch tê khai nhËp ®ang thanh lý")
              : QStringLiteral("Danh s¸ch TK ®ang TL"),
        older ? QStringLiteral("Danh s¸ch tê khai xuÊt") : QStringLiteral("Danh s¸ch TK xuÊt"),
    };
    // The older view shows its four lists at once: the imports on the left (those in a settlement
    // below), the exports on the right, the raw materials under them.
    QGroupBox *panels[3] = {};
    for (int i = 0; i < 3; ++i) {
        m_lists[i] = new StockDeclarationList(lists[i], m_tabs);
        if (older) {
            static const char *const frameNames[3] = {"FrameDSTKNhap", "FrameDSTKThanhLy", "FrameDSTKXuat"};
            panels[i] = new QGroupBox(this);
            panels[i]->setObjectName(QString::fromLatin1(frameNames[i]));
            VnText::setText(panels[i], tabCaptions[i] + QStringLiteral("  "));
            auto *panelLayout = new QVBoxLayout(panels[i]);
            panelLayout->setContentsMargins(2, 2, 2, 2);
            panelLayout->addWidget(m_lists[i]);
        } else {
            static const char *const frameNames[3] = {"FrameDSTKNhap", "FrameDSTKThanhLy", "FrameDSTKXuat"};
            m_lists[i]->setObjectName(QString::fromLatin1(frameNames[i]));
            VnText::addTab(m_tabs, m_lists[i], tabCaptions[i]);
        }
        connect(m_lists[i], &StockDeclarationList::ticksChanged, this, [this] { m_changed = true; });
        connect(m_lists[i], &StockDeclarationList::filterChanged, this, [this, i] {
            m_changed = true;
            loadList(i);
            showCounts();
        });
        connect(m_lists[i], &StockDeclarationList::detailRequested, this,
                [this, i] { ChosedTK(m_lists[i]); });
    }
    connect(m_lists[1], &StockDeclarationList::stockRequested, this, [this] { cmdXemTon_Click(); });

    auto *bottom = new QHBoxLayout;
    // The older view has neither the counts nor the notice.
    QLabel *countsCaption
        = ShellForms::label(this, QStringLiteral("Sè tê khai bao gåm:"), QStringLiteral("Label2"));
    countsCaption->setVisible(!older);
    m_lblThongBao->setVisible(!older);
    bottom->addWidget(countsCaption);
    const char *countNames[4] = {"lblTKNhap", "lblTKTL", "lblTKXuat", "lblTKSeXuat"};
    for (int i = 0; i < 4; ++i) {
        m_counts[i] = ShellForms::label(this, QString(), QString::fromLatin1(countNames[i]));
        m_counts[i]->setVisible(!older);
        bottom->addWidget(m_counts[i]);
    }
    bottom->addStretch();
    bottom->addWidget(m_cmdDong);
    auto *layout = new QVBoxLayout(this);
    if (older) {
        auto *left = new QSplitter(Qt::Vertical, this);
        left->addWidget(panels[0]);
        left->addWidget(panels[1]);
        auto *top = new QSplitter(Qt::Horizontal, this);
        top->addWidget(left);
        top->addWidget(panels[2]);
        auto *all = new QSplitter(Qt::Vertical, this);
        all->setObjectName(QStringLiteral("splPanels"));
        all->addWidget(top);
        all->addWidget(materialsPage);
        all->setStretchFactor(0, 3);
        all->setStretchFactor(1, 2);
        m_tabs->hide();
        layout->addWidget(all, 1);
        resize(1180, 860);
    } else {
        layout->addWidget(m_tabs, 1);
        resize(1000, 620);
    }
    layout->addLayout(bottom);

    connect(m_cmdCaculate, &QPushButton::clicked, this, [this] { TinhToan(); });
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { EportEXCEL(); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { close(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // Back on the list after a change: the figures shown no longer hold.
        if (tab == 0 && m_changed && m_started) {
            VnText::setText(
                m_lblThongBao,
                QStringLiteral("§· cã sù thay ®æi d÷ liÖu tê khai, nhÊn TÝnh tån ®Ó xem l¹i tån."));
            LoadDSNPL();
        }
    });
}

void StockViewWindow::startFor(const QList<qint32> &materials, QWidget *chooser)
{
    if (m_started && isLoaded()) {
        if (!m_kind.withoutSettlement) {
            // The older view takes the choice anew each time it is asked for and lists it.
            m_chosen = materials;
            m_chooser = chooser;
            m_listNPL = listOf(chooser);
            storeChoice();
            showForm();
            LoadDSNPL();
            return;
        }
        showForm();
        return;
    }
    key_ToKhaiID = 0;
    m_chosen = materials;
    m_chooser = chooser;
    m_listNPL = listOf(chooser);
    m_pending = true;
    showForm();
}

void StockViewWindow::startForDeclaration(qint32 declaration)
{
    if (m_started && isLoaded()) {
        showForm();
        return;
    }
    key_ToKhaiID = declaration;
    m_chosen.clear();
    m_chooser = nullptr;
    m_listNPL.reset();
    m_pending = true;
    showForm();
}

void StockViewWindow::loadForm()
{
    ShellForms::setProgramIcon(this);
    CenterForm(this);
    m_started = false;
    m_changed = false;
    m_marksReady = m_kind.marks.create(gConn());
    if (!m_marksReady) {
        ReportError(gConn().lastError(QStringLiteral("T¹o b¶ng ®¸nh dÊu")),
                    location(m_kind.controller, "LoadForm"));
    }
}

void StockViewWindow::activateForm()
{
    if (m_pending && !m_started) {
        start();
    } else if (m_started && !m_kind.withoutSettlement) {
        // Ticks changed in the list window meanwhile are stored; "T¹o míi" lists them.
        if (m_listNPL) {
            m_chosen = StockLists::tickedKeys(*m_listNPL, QStringLiteral("NPLID"), QStringLiteral("Chon"));
        }
        storeChoice();
    }
}

bool StockViewWindow::storeChoice()
{
    if (m_kind.marks.setMaterials(gConn(), m_chosen)) {
        return true;
    }
    ReportError(gConn().lastError(QStringLiteral("Ghi NPL chän")), location(m_kind.controller, "InitForm"));
    return false;
}

void StockViewWindow::start()
{
    const WaitCursor wait;
    const char *where = "InitForm";
    try {
        if (!m_marksReady) {
            return;
        }
        const StockComputation::Scope scope = StockComputation::Scope::current();
        QString direction;
        if (key_ToKhaiID != 0) {
            m_chosen = StockLists::materialsOf(gConn(), scope, key_ToKhaiID, &direction);
        }
        if (!m_kind.marks.setMaterials(gConn(), m_chosen)) {
            throw gConn().lastError(QStringLiteral("Ghi NPL chän"));
        }
        if (m_kind.withoutSettlement) {
            // The figures to come are shown for the declaration the view was opened for only.
            const QStringList fields = fieldsOf(m_grdDSNPL->columns());
            const auto show = [&](const char *field, bool on) {
                const int index = fields.indexOf(QLatin1String(field));
                GridColumn c = m_grdDSNPL->column(index);
                c.visible = on;
                m_grdDSNPL->setColumn(index, c);
            };
            const bool keyed = key_ToKhaiID != 0;
            show("Luong_SeNhap", keyed && direction != QLatin1String("X"));
            show("Luong_SeXuat", keyed && direction != QLatin1String("N"));
            show("Luong_SeTon", keyed);
        }
        if (!LoadDSNPL()) {
            return;
        }
        for (int i = 0; i < 3; ++i) {
            m_lists[i]->resetFilter();
            loadList(i);
        }
        showCounts();
        m_started = true;
        m_pending = false;
        // The older view shows its placeholders until the clerk computes.
        if (m_kind.withoutSettlement) {
            TinhToan();
            m_tabs->setCurrentIndex(0);
            VnText::setText(m_lblThongBao, QStringLiteral(" "));
        }
    } catch (const Error &error) {
        ReportError(error, location(m_kind.controller, where));
    } catch (...) {
        ReportCurrentError(location(m_kind.controller, where));
    }
}

bool StockViewWindow::LoadDSNPL()
{
    try {
        m_materials = StockLists::chosenMaterials(
            gConn(), StockComputation::Scope::current(), m_kind.marks, fieldsOf(m_kind.quantities),
            m_kind.withoutSettlement ? StockLists::Placeholder::Empty : StockLists::Placeholder::Declared);
        m_grdDSNPL->setRecordset(m_materials);
        return true;
    } catch (...) {
        ReportCurrentError(location(m_kind.controller, "LoadDSNPL"));
        return false;
    }
}

void StockViewWindow::loadList(int list)
{
    static const StockLists::Declarations which[3]
        = {StockLists::Declarations::Imports, StockLists::Declarations::InSettlement,
           StockLists::Declarations::Exports};
    try {
        m_lists[list]->setRows(StockLists::declarations(
            gConn(), StockComputation::Scope::current(), m_kind.marks, which[list], m_lists[list]->states(),
            m_kind.withoutSettlement ? StockLists::Lines::Inspected : StockLists::Lines::Declared));
    } catch (...) {
        ReportCurrentError(location(m_kind.controller, "LoadDSToKhai"));
    }
}

void StockViewWindow::showCounts()
{
    const auto rows = [this](int i) { return m_lists[i]->rows() ? m_lists[i]->rows()->recordCount() : 0; };
    VnText::setText(m_counts[0], QStringLiteral("Tê khai nhËp: ") + QString::number(rows(0)));
    VnText::setText(m_counts[1], QStringLiteral("Tê khai nhËp ®ang thanh lý: ") + QString::number(rows(1)));
    if (!m_kind.withoutSettlement) {
        VnText::setText(m_counts[2], QStringLiteral("Tê khai xuÊt: ") + QString::number(rows(2)));
        return;
    }
    try {
        // All the enterprise's exports still to settle, whatever is chosen; the declaration the
        // view was opened for comes on top while it has no number.
        QString text
            = QStringLiteral("Tê khai xuÊt: ")
              + QString::number(StockLists::exportCount(gConn(), StockComputation::Scope::current()));
        const bool coming = key_ToKhaiID != 0 && !StockComputation::hasNumber(gConn(), key_ToKhaiID);
        if (coming) {
            text += QStringLiteral(" + (Tê khai cã Stt: ") + QString::number(key_ToKhaiID)
                    + QStringLiteral(")");
        }
        VnText::setText(m_counts[2], text);
        VnText::setText(m_counts[3], QStringLiteral("Tê khai sÏ xuÊt: ") + QString::number(coming ? 1 : 0));
    } catch (...) {
        ReportCurrentError(location(m_kind.controller, "LoadDSTKXuat"));
    }
}

bool StockViewWindow::TinhToan()
{
    const WaitCursor wait;
    try {
        if (!m_materials) {
            return false;
        }
        QList<qint32> ticked;
        for (StockDeclarationList *list : m_lists) {
            ticked << list->tickedKeys();
        }
        if (!m_kind.marks.setDeclarations(gConn(), ticked)) {
            throw gConn().lastError(QStringLiteral("Ghi tê khai chän"));
        }
        const StockComputation::Scope scope = StockComputation::Scope::current();
        RecordsetPtr walk = m_materials->clone();
        // With nothing chosen there is nothing to ask the database.
        const bool any = m_materials->recordCount() > 0;
        if (any && m_kind.withoutSettlement) {
            const QHash<QString, StockComputation::FreeStock> figures
                = StockComputation::freeStocks(gConn(), scope, m_kind.marks, key_ToKhaiID);
            for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
                const StockComputation::FreeStock r
                    = figures.value(walk->value(QStringLiteral("MA_NPL")).toString());
                walk->setValue(QStringLiteral("TON"), r.settled);
                walk->setValue(QStringLiteral("Luong_Nhap"), r.imported);
                walk->setValue(QStringLiteral("Luong_Xuat"), r.exported);
                walk->setValue(QStringLiteral("Luong_TXuat"), r.reexported);
                walk->setValue(QStringLiteral("Luong_Ton"), r.left);
                walk->setValue(QStringLiteral("Luong_SeNhap"), r.toImport);
                walk->setValue(QStringLiteral("Luong_SeXuat"), r.toExport);
                walk->setValue(QStringLiteral("Luong_SeTon"), r.projected);
            }
        } else if (any) {
            const QHash<QString, StockComputation::SettledStock> figures
                = StockComputation::settledStocks(gConn(), scope, m_kind.marks);
            for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
                const StockComputation::SettledStock r
                    = figures.value(walk->value(QStringLiteral("MA_NPL")).toString());
                walk->setValue(QStringLiteral("Luong_Nhap"), r.imported);
                walk->setValue(QStringLiteral("Luong_Xuat"), r.exported);
                walk->setValue(QStringLiteral("Luong_Ton"), r.left);
            }
        }
        m_grdDSNPL->refresh();
        m_changed = false;
        VnText::setText(
            m_lblThongBao,
            QStringLiteral("Ch\u00ad¬ng tr×nh ®· thùc hiÖn xong, nhÊn nót Excel ®Ó xem b¸o c¸o."));
        return true;
    } catch (const Error &error) {
        ReportError(error, location(m_kind.controller, "TinhToan"));
    } catch (...) {
        ReportCurrentError(location(m_kind.controller, "TinhToan"));
    }
    return false;
}

namespace {

const std::pair<const char *, QString> kDeclarationStates[10] = {
    {"", QStringLiteral("TÊt c¶")},           {"N", QStringLiteral("NhËp míi")},
    {"E", QStringLiteral("§· khai ®iÖn tö")}, {"D", QStringLiteral("§· ®¨ng ký")},
    {"K", QStringLiteral("§· kiÓm hãa")},     {"S", QStringLiteral("§· tÝnh thuÕ sau kiÓm hãa")},
    {"C", QStringLiteral("§iÒu chØnh thuÕ")}, {"H", QStringLiteral("Hñy")},
    {"P", QStringLiteral("§· ph©n luång")},   {"T", QStringLiteral("§· chÊp nhËn Th«ng quan")},
};

} // namespace

void StockViewWindow::InitComboTTTK(QComboBox &box)
{
    for (const auto &[letter, caption] : kDeclarationStates) {
        VnText::addItem(&box, caption);
    }
}

QString StockViewWindow::GetTTTKByIndex(const QComboBox &box)
{
    const int index = box.currentIndex();
    return index >= 0 && index < 10 ? QString::fromLatin1(kDeclarationStates[index].first) : QString();
}

void StockViewWindow::ChosedTK(StockDeclarationList *list)
{
    RecordsetPtr rows = list->rows();
    if (!rows || rows->eof() || rows->bof()) {
        StandardMessages::notice(kNoDeclaration);
        return;
    }
    const QString direction = rows->value(QStringLiteral("_XorN")).toString().trimmed();
    if (direction == QLatin1String("N") || direction == QLatin1String("X")) {
        DeclarationOpeners::open(direction.at(0), rows->value(QStringLiteral("_DToKhaiMDID")).toInt());
    }
}

void StockViewWindow::cmdXemTon_Click()
{
    RecordsetPtr rows = m_lists[1]->rows();
    if (!rows || rows->eof() || rows->bof()) {
        StandardMessages::notice(kNoDeclaration);
        return;
    }
    frmXemTon::open(QStringLiteral("N"), rows->value(QStringLiteral("_DToKhaiMDID")).toInt(),
                    QStringLiteral("TK"));
}

void StockViewWindow::EportEXCEL()
{
    if (!m_materials || m_materials->recordCount() == 0) {
        StandardMessages::notice(QStringLiteral("B¹n kh«ng thÓ in khi kh«ng cã NPL nµo!!!"));
        return;
    }
    if (m_kind.withoutSettlement) {
        StockPrints::writeFreeStock(*m_grdDSNPL);
    } else {
        StockPrints::writeStock(*m_grdDSNPL);
    }
}

void StockViewWindow::unloadForm()
{
    // Only this view's marks go; the other view's and other clerks' stay.
    if (!m_kind.marks.clear(gConn())) {
        ReportError(gConn().lastError(QStringLiteral("Xãa ®¸nh dÊu")),
                    location(m_kind.controller, "CloseForm"));
    }
    if (auto *chooser = qobject_cast<StockChoiceWindow *>(m_chooser.data()); chooser && key_ToKhaiID == 0) {
        chooser->viewClosed();
    }
    m_grdDSNPL->setRecordset(nullptr);
    for (StockDeclarationList *list : m_lists) {
        list->setRows(nullptr);
    }
    m_materials.reset();
    m_listNPL.reset();
    m_started = false;
    m_pending = false;
    m_marksReady = false;
    key_ToKhaiID = 0;
}

frmTheoDoiTonNPLKhongCanTL::frmTheoDoiTonNPLKhongCanTL(QWidget *parent)
    : StockViewWindow({QStringLiteral("Xem tån nguyªn phô liÖu kh«ng cÇn thanh lý"),
                       StockMarks::withoutSettlement(),
                       true,
                       {quantity(QStringLiteral("L\u00adîng tån sau Thanh lý"), "TON"),
                        quantity(QStringLiteral("Sè l\u00adîng nhËp"), "Luong_Nhap"),
                        quantity(QStringLiteral("Sè l\u00adîng xuÊt"), "Luong_Xuat"),
                        quantity(QStringLiteral("Sè l\u00adîng t¸i xuÊt"), "Luong_TXuat"),
                        quantity(QStringLiteral("Sè l\u00adîng tån"), "Luong_Ton"),
                        quantity(QStringLiteral("L\u00adîng sÏ nhËp"), "Luong_SeNhap"),
                        quantity(QStringLiteral("L\u00adîng sÏ xuÊt"), "Luong_SeXuat"),
                        quantity(QStringLiteral("L\u00adîng sÏ tån"), "Luong_SeTon")},
                       QStringLiteral("clsTheoDoiTonNPLKhongCanTLForm")},
                      parent)
{}

frmTheoDoiTonNPL::frmTheoDoiTonNPL(QWidget *parent)
    : StockViewWindow({QStringLiteral("Xem Tån Nguyªn liÖu kh«ng cÇn thanh lý"),
                       StockMarks::settled(),
                       false,
                       {quantity(QStringLiteral("Sè l\u00adîng nhËp"), "Luong_Nhap"),
                        quantity(QStringLiteral("Sè l\u00adîng xuÊt"), "Luong_Xuat"),
                        quantity(QStringLiteral("Sè l\u00adîng tån"), "Luong_Ton")},
                       QStringLiteral("clsTheoDoiTonNPL")},
                      parent)
{}
