#include "frmExportToKhai.h"

#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/GridExport.h"
#include "common/STRPro.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "common/WorkProgress.h"
#include "declarations/finder/DeclarationSearchBoxes.h"
#include "declarations/finder/DeclarationTypeBox.h"
#include "declarations/finder/SearchListColumn.h"
#include "declarations/forms/DeclarationOpeners.h"
#include "frmShowFolder.h"
#include "frmShowImport.h"
#include "frmShowInfo.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/ControlLookup.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "transfer/xmlfiles/clsExportToKhai.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kTick = QStringLiteral("IsNhanHS");
const QString kExporting = QStringLiteral("\u00a7ang export t\u00ea khai: %1/%2");
const QString kExportStopped = QStringLiteral(
    "\u00a7\u00b7 d\u00f5ng export; c\u00b8c t\u00d6p \u00ae\u00b7 ghi v\u00c9n \u00eb trong "
    "th\u00ad m\u00f4c, m\u00e7i t\u00d6p \u00ae\u00f1 c\u00b6 t\u00ea khai.");

QList<GridColumn> gridColumns()
{
    const auto column = searchListColumn;
    QList<GridColumn> columns{
        column(QStringLiteral("Sè TT"), "_DToKhaiMDID", 60),
        column(QStringLiteral("Lùa chän"), "IsNhanHS", 70),
        column(QStringLiteral("Sè tê khai"), "SoTK", 80),
        column(QStringLiteral("Ngµy ®¨ng ký"), "Ngay_DK", 95),
        column(QStringLiteral("Lo¹i h×nh"), "Ma_LH", 75),
        column(QStringLiteral("Sè H§TM"), "SO_HDTM", 110),
        column(QStringLiteral("VËn ®¬n"), "VAN_DON", 110),
        column(QStringLiteral("Hîp ®ång"), "SO_HD", 110),
        column(QStringLiteral("Tr¹ng th¸i"), "TTTK", 170),
        column(QStringLiteral("Sè hå s¬"), "SoHSTK", 90),
        column(QStringLiteral("H¶i quan CK"), "MA_HQ_CK", 90),
        column(QStringLiteral("Sè GP"), "SO_GP", 90),
    };
    // The tick is the one cell the user changes; it never reaches the database.
    columns[1].readOnly = false;
    columns[1].editor = GridColumn::Editor::CheckBox;
    columns[1].trueValue = -1;
    columns[1].falseValue = 0;
    DeclarationSearchBoxes::showDateAndState(columns, 3, 8);
    return columns;
}

bool isTicked(const QVariant &value)
{
    return value.toString() == QLatin1String("-1");
}

} // namespace

frmExportToKhai::frmExportToKhai(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmExportToKhai"));
    setMdiChild(true);
    setKeyPreview(true);
    buildWindow();
    connectEvents();
}

frmExportToKhai::~frmExportToKhai() = default;

void frmExportToKhai::buildWindow()
{
    using namespace Controls;
    // 10320 x 7125 twips at least.
    setMinimumSize(688, 475);
    resize(980, 640);

    QGridLayout *grid = nullptr;
    QGroupBox *criteriaFrame = DeclarationSearchBoxes::criteriaFrame(this, &grid);
    // Every box is at least twelve characters wide.
    const auto wide = [](QLineEdit *edit) {
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 12);
        return edit;
    };
    const auto labelled
        = [&](int row, int column, const QString &caption, const QString &name, int maxLength) {
              return wide(DeclarationSearchBoxes::labelled(grid, row, column, caption, name, maxLength));
          };

    grid->addWidget(label(criteriaFrame, QStringLiteral("TK:")), 0, 0);
    m_kind = new QComboBox(criteriaFrame);
    m_kind->setObjectName(QStringLiteral("cmbXorN"));
    VnText::addItems(m_kind,
                     {QStringLiteral("NhËp khÈu"), QStringLiteral("XuÊt khÈu"), QStringLiteral("TÊt c¶")});
    m_kind->setCurrentIndex(-1);
    grid->addWidget(m_kind, 0, 1);
    m_txtSoTKTuSinh = labelled(0, 2, QStringLiteral("Sè TT: "), QStringLiteral("txtSoTKTuSinh"), 0);
    m_txtSoTK = labelled(1, 0, QStringLiteral("Sè TK:"), QStringLiteral("txtSoTK"), 0);
    m_txtNamDangKy = labelled(1, 2, QStringLiteral("N¨m §K:"), QStringLiteral("txtNamDangKy"), 0);

    const DeclarationSearchBoxes::TypeRow types = DeclarationSearchBoxes::addTypeRow(grid, 2);
    m_txtMA_LH = wide(types.code);
    m_types = types.types;
    m_allTypes = types.allTypes;

    // Four options a row, "all states" last on the second.
    QGridLayout *states = DeclarationSearchBoxes::addStates(
        criteriaFrame, m_states,
        {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6", "Option7"}, [](int position) {
            return std::pair{position / 4, position % 4};
        });
    m_states.front()->setChecked(true);
    m_allStates = DeclarationSearchBoxes::allStatesBox(criteriaFrame);
    states->addWidget(m_allStates, 1, 3);
    grid->addLayout(states, 3, 0, 2, 4);

    m_txtVAN_DON = labelled(0, 4, QStringLiteral("10.VËn t¶i ®¬n"), QStringLiteral("txtVAN_DON"), 20);
    m_txtSO_GP = labelled(1, 4, QStringLiteral("6.GiÊy phÐp"), QStringLiteral("txtSO_GP"), 35);
    m_txtSO_HD = labelled(2, 4, QStringLiteral("7.Hîp ®ång"), QStringLiteral("txtSO_HD"), 50);
    m_txtSO_HDTM
        = labelled(3, 4, QStringLiteral("8.Hãa ®¬n th\u00ad¬ng m¹i"), QStringLiteral("txtSO_HDTM"), 50);
    for (int column : {1, 3, 5}) {
        grid->setColumnStretch(column, 1);
    }

    const DeclarationSearchBoxes::ResultFrame result
        = DeclarationSearchBoxes::resultFrame(this, gridColumns(), true);
    QGroupBox *resultFrame = result.frame;
    QVBoxLayout *resultLayout = result.layout;
    m_grid = result.grid;
    auto *gridTop = new QHBoxLayout;
    m_checkAll = checkBox(resultFrame, QStringLiteral("chkCheckAll"), QStringLiteral("§¸nh dÊu hÕt"));
    gridTop->addWidget(m_checkAll);
    gridTop->addWidget(GridExport::exportButton(resultFrame, QStringLiteral("cmdExportExcel2"), m_grid));
    gridTop->addStretch();
    resultLayout->addLayout(gridTop);
    resultLayout->addWidget(m_grid);

    auto *buttons = new QHBoxLayout;
    const auto addButton = [&](const QString &name, const QString &caption) {
        return DeclarationSearchBoxes::addButton(this, buttons, name, caption);
    };
    m_cmdExport = addButton(QStringLiteral("cmdExport"), QStringLiteral("&Export Tê khai"));
    VnText::setToolTip(m_cmdExport, QStringLiteral("Export tê khai ra XML"));
    m_cmdImport = addButton(QStringLiteral("cmdImport"), QStringLiteral("&Import Tê khai"));
    VnText::setToolTip(m_cmdImport, QStringLiteral("Import tê khai tõ file XML"));
    auto *help = new QToolButton(this);
    help->setObjectName(QStringLiteral("cmdHelp"));
    help->setText(QStringLiteral("?"));
    VnText::setToolTip(help, QStringLiteral("H\u00adíng dÉn cho chøc n¨ng nµy"));
    buttons->addWidget(help);
    connect(help, &QToolButton::clicked, this,
            [this] { ShowHelpTopic(this, 112, QStringLiteral("51TimKiemToKhai.htm")); });
    m_count = DeclarationSearchBoxes::addCount(this, buttons);
    m_cmdChon = addButton(QStringLiteral("cmdChon"), QStringLiteral("&Chän"));
    m_cmdChon->setEnabled(false);
    m_cmdTim = addButton(QStringLiteral("cmdTim"), QStringLiteral("&T×m"));
    m_cmDDong = addButton(QStringLiteral("cmDDong"), QStringLiteral("§ã&ng"));

    DeclarationSearchBoxes::stack(this, criteriaFrame, resultFrame, buttons);
}

QLineEdit *frmExportToKhai::textBox(const QString &name) const
{
    return ControlLookup::find<QLineEdit>(this, name);
}

QRadioButton *frmExportToKhai::option(const QString &name) const
{
    return ControlLookup::find<QRadioButton>(this, name);
}

QPushButton *frmExportToKhai::button(const QString &name) const
{
    return ControlLookup::find<QPushButton>(this, name);
}

void frmExportToKhai::connectEvents()
{
    for (QLineEdit *box : {m_txtVAN_DON, m_txtSO_HD, m_txtSO_GP, m_txtSO_HDTM}) {
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!m_building) {
                search(false);
            }
        });
    }
    connect(m_txtSoTKTuSinh, &QLineEdit::textChanged, this, [this] {
        // A row number names one declaration whatever its state; the search waits for "&T×m".
        if (!m_building && !m_allStates->isChecked()) {
            m_allStates->setChecked(true);
            allStatesClicked();
        }
    });
    connect(m_kind, &QComboBox::activated, this, [this] {
        kindFromList();
        search(false);
    });
    connect(m_allStates, &QCheckBox::clicked, this, [this] { allStatesClicked(); });
    DeclarationSearchBoxes::connectStates(this, m_states,
                                          [this](const QString &letter) { m_state = letter; });
    connect(m_txtMA_LH, &QLineEdit::editingFinished, this, &frmExportToKhai::MA_LH_LostFocus);
    connect(m_types, &ComboList::closed, this, &frmExportToKhai::CmbSLHINHMD_Close);
    connect(m_checkAll, &QCheckBox::clicked, this, [this](bool on) { checkAll(on); });
    connect(m_grid, &DataGrid::rowActivated, this, [this] { ChosedTK(); });
    connect(m_cmdChon, &QPushButton::clicked, this, &frmExportToKhai::ChosedTK);
    connect(m_cmdTim, &QPushButton::clicked, this, &frmExportToKhai::searchAction);
    connect(m_cmdExport, &QPushButton::clicked, this, &frmExportToKhai::exportRun);
    connect(m_cmdImport, &QPushButton::clicked, this, &frmExportToKhai::importStart);
    connect(m_cmDDong, &QPushButton::clicked, this, &QWidget::close);
}

void frmExportToKhai::loadForm()
{
    m_building = true;
    FormIcons::setProgramIcon(this);
    VnText::setWindowTitle(this, QStringLiteral("T×m tê khai: ") + Global::state().TenHQ);
    m_activated = false;
    LoadLoaiHinh();
    kindFromList();
    m_building = false;
}

void frmExportToKhai::activateForm()
{
    if (!m_activated) {
        m_activated = true;
        m_txtSoTKTuSinh->setFocus();
        SetMouseDefault();
        m_allStatesFlag = true;
        m_state = QStringLiteral("N");
        search(true);
    }
    m_allStatesFlag = DeclarationSearchBoxes::followAllStates(m_allStates, m_states);
}

bool frmExportToKhai::queryUnload()
{
    // An export run in hand walks the list; the window closes once it has ended.
    return !m_running;
}

void frmExportToKhai::unloadForm()
{
    oRs.reset();
    m_typeList.reset();
    m_grid->setRecordset(nullptr);
}

void frmExportToKhai::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        event->accept();
        ShowHelpTopic(this, 112, QStringLiteral("51TimKiemToKhai.htm"));
    }
}

void frmExportToKhai::kindFromList()
{
    switch (m_kind->currentIndex()) {
    case 0:
        m_direction = QStringLiteral("N");
        break;
    case 1:
        m_direction = QStringLiteral("X");
        break;
    case 2:
        m_direction.clear();
        break;
    default:
        // No item chosen: the kind stays as it was.
        break;
    }
}

ExchangeCriteria frmExportToKhai::criteria() const
{
    const auto text = [](const QLineEdit *box) { return VnText::text(box); };
    ExchangeCriteria c;
    c.direction = m_direction;
    c.rowNumber = text(m_txtSoTKTuSinh);
    c.declarationNumber = text(m_txtSoTK);
    c.year = text(m_txtNamDangKy);
    c.allStates = m_allStatesFlag;
    c.state = m_state;
    c.allTypes = m_allTypes->isChecked();
    c.type = text(m_txtMA_LH);
    c.billOfLading = text(m_txtVAN_DON);
    c.contract = text(m_txtSO_HD);
    c.licence = text(m_txtSO_GP);
    c.invoice = text(m_txtSO_HDTM);
    return c;
}

void frmExportToKhai::searchAction()
{
    guarded(QStringLiteral("frmExportImport:\\Sub:cmdTim_Click()\\"), [&] { search(true); });
}

void frmExportToKhai::search(bool focusGrid)
{
    kindFromList();
    DeclarationExchange::Query used;
    const RecordsetPtr rows = DeclarationExchange::search(criteria(), &used);
    if (!rows) {
        // Reported already; the previous list stays.
        return;
    }
    m_lastQuery = used;
    showRows(rows);
    if (focusGrid && oRs->recordCount() > 0) {
        m_grid->setFocus();
    }
}

void frmExportToKhai::showRows(const RecordsetPtr &rows)
{
    // The list is never written back; the ticks of the database do not count here.
    rows->setWorkingList();
    setTicks(*rows, false);
    rows->moveFirst();
    oRs = rows;
    m_grid->setRecordset(oRs);
    const int count = oRs->recordCount();
    m_cmdChon->setEnabled(count > 0);
    m_count->setText(QString::number(count));
    m_checkAll->setChecked(false);
}

void frmExportToKhai::setTicks(Recordset &rows, bool ticked)
{
    const int field = rows.fieldIndex(kTick);
    if (field < 0) {
        return;
    }
    const QVariant value(ticked ? -1 : 0);
    const int count = rows.recordCount();
    for (int position = 1; position <= count; ++position) {
        rows.setValueAt(rows.bookmarkAt(position), field, value);
    }
}

void frmExportToKhai::requeryOpenWindow()
{
    frmExportToKhai *w = Forms::existing<frmExportToKhai>();
    if (!w || !w->isLoaded() || !w->oRs || w->m_lastQuery.sql.isEmpty()) {
        return;
    }
    if (const RecordsetPtr rows = OpenRs(w->m_lastQuery.sql, w->m_lastQuery.params)) {
        w->showRows(rows);
    }
}

void frmExportToKhai::allStatesClicked()
{
    m_allStatesFlag = DeclarationSearchBoxes::followAllStates(m_allStates, m_states);
}

void frmExportToKhai::LoadLoaiHinh()
{
    guarded(QString(), [&] {
        m_typeList = OpenRs(QStringLiteral("SELECT Ma_LH, Ten_LH FROM SLHINHMD WHERE MA_LH IN "
                                           "(SELECT DISTINCT MA_LH FROM DToKhaiMD)"));
        DeclarationTypeBox::fill(m_types, m_typeList);
    });
}

void frmExportToKhai::MA_LH_LostFocus()
{
    guarded(QString(), [&] { DeclarationTypeBox::codeLeft(m_typeList, m_types, m_txtMA_LH); });
}

void frmExportToKhai::CmbSLHINHMD_Close()
{
    guarded(QString(), [&] { DeclarationTypeBox::listClosed(m_typeList, m_types, m_txtMA_LH); });
}

void frmExportToKhai::checkAll(bool ticked)
{
    guarded(QStringLiteral("frmExportImport:\\Sub:chkCheckAll_Click()\\"), [&] {
        if (!oRs || oRs->recordCount() == 0) {
            return;
        }
        SetMouseWait();
        const auto pointer = qScopeGuard([] { SetMouseDefault(); });
        m_grid->commitPendingEdit();
        setTicks(*oRs, ticked);
        m_grid->refresh();
    });
}

QList<qint32> frmExportToKhai::tickedKeys() const
{
    QList<qint32> keys;
    if (!oRs) {
        return keys;
    }
    const RecordsetPtr rows = oRs->clone();
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        if (isTicked(rows->value(kTick))) {
            keys << qint32(rows->value(QStringLiteral("_DToKhaiMDID")).toLongLong());
        }
    }
    return keys;
}

void frmExportToKhai::ChosedTK()
{
    guarded(QStringLiteral("frmExportImport:\\Sub:ChosedTK()\\"), [&] {
        if (!oRs || oRs->eof() || oRs->bof()) {
            return;
        }
        const qint32 key = qint32(oRs->value(QStringLiteral("_DToKhaiMDID")).toLongLong());
        const QString kind = oRs->value(QStringLiteral("_XorN")).toString().trimmed();
        if (kind != QLatin1String("N") && kind != QLatin1String("X")) {
            return;
        }
        SetMouseWait();
        if (!DeclarationOpeners::open(kind.at(0), key)) {
            SetMouseDefault();
        }
    });
}

void frmExportToKhai::exportRun()
{
    // A run lets the window's events through; a second one waits for it to end.
    if (m_running || !oRs || oRs->recordCount() == 0) {
        return;
    }
    m_running = true;
    const auto done = qScopeGuard([this] { m_running = false; });
    try {
        m_grid->commitPendingEdit();
        const QString folder = frmShowFolder::choose();
        update();
        if (folder.isEmpty()) {
            return;
        }
        QString result;
        bool anyWritten = false;
        bool stopped = false;
        std::unique_ptr<clsExportToKhai> exporter;
        const RecordsetPtr rows = oRs->clone();
        if (rows->recordCount() > 0) {
            qint64 ticked = 0;
            for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
                ticked += isTicked(rows->value(kTick)) ? 1 : 0;
            }
            SetMouseWait();
            // A stop comes between two files: each file written holds its whole declaration.
            WorkProgress progress(kExporting, QStringLiteral("dlgExportProgress"), ticked);
            int n = 1;
            for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
                if (!isTicked(rows->value(kTick))) {
                    continue;
                }
                if (!progress.step(n - 1)) {
                    stopped = true;
                    break;
                }
                const QVariant soTK = rows->value(QStringLiteral("SOTK"));
                const qint32 key = qint32(rows->value(QStringLiteral("_DToKhaiMDID")).toLongLong());
                const QString path = folder + DeclarationExchange::exportFileName(soTK, key);
                if (!exporter) {
                    exporter = std::make_unique<clsExportToKhai>();
                }
                const bool written = exporter->ExportToKhai(key, path);
                anyWritten = anyWritten || written;
                result += DeclarationExchange::exportResultLine(n, written, soTK, key);
                ++n;
            }
        }
        SetMouseDefault();
        if (stopped) {
            WorkProgress::tellStopped(kExportStopped);
            if (!result.isEmpty()) {
                frmShowInfo::showText(result);
            }
            return;
        }
        if (result.isEmpty()) {
            Dialogs::messageBox(QStringLiteral("Kh«ng cã tê khai nµo ®\u00adîc export"),
                                MsgStyle::Information, QStringLiteral("Th«ng b¸o"));
            return;
        }
        frmShowInfo::showText(result);
        // The success question only follows a file that was written.
        if (anyWritten
            && Dialogs::messageBox(
                   QStringLiteral("§· Export tê khai thµnh c«ng \r\n")
                       + QStringLiteral("B¹n cã muèn më th\u00ad môc chøa file võa Export ra kh«ng[")
                       + QDir::toNativeSeparators(folder) + QStringLiteral("]?"),
                   MsgStyle::YesNo + MsgStyle::Question, QStringLiteral("Th«ng b¸o"))
                   == MsgResult::Yes) {
            Dialogs::openDocument(folder);
        }
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(QStringLiteral("frmExportImport:\\Sub:cmdEmport_Click()\\"));
    }
}

void frmExportToKhai::importStart()
{
    if (m_running) {
        return;
    }
    m_running = true;
    const auto done = qScopeGuard([this] { m_running = false; });
    guarded(QStringLiteral("frmExportImport:\\Sub:cmdImport_Click()\\"), [&] {
        const QString folder = frmShowFolder::choose();
        if (folder.isEmpty()) {
            return;
        }
        frmShowImport::open(folder);
    });
}
