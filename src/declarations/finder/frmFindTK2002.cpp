#include "frmFindTK2002.h"

#include "DeclarationSearchBoxes.h"
#include "DeclarationTypeBox.h"
#include "DeclarationWorkbook.h"
#include "DeclarationWorkbookImport.h"
#include "SearchListColumn.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/GridExport.h"
#include "common/STRPro.h"
#include "common/core/GlobalState.h"
#include "declarations/forms/DeclarationOpeners.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/frmToKhaiNhap.h"
#include "declarations/forms/frmToKhaiXuat.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/ControlLookup.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "shell/MainMenu.h"
#include "shell/ShellForms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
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

namespace {

const QString kSettingSection = QStringLiteral("ORIMVAR");
const QString kTwoMonths = QStringLiteral("ToKhaiTrong2Thang");

QList<GridColumn> gridColumns()
{
    const auto column = searchListColumn;
    QList<GridColumn> columns{
        column(QStringLiteral("Sè TT"), "_DTokhaiMDID", 60),
        column(QStringLiteral("Sè tiÕp nhËn"), "_SOTN", 80),
        column(QStringLiteral("Sè tê khai"), "SoTK", 70),
        column(QStringLiteral("Ngµy ®¨ng ký"), "Ngay_DK", 85),
        column(QStringLiteral("Lo¹i h×nh"), "Ma_LH", 65),
        column(QStringLiteral("Sè H§TM"), "SO_HDTM", 90),
        column(QStringLiteral("VËn ®¬n"), "VAN_DON", 90),
        column(QStringLiteral("Hîp ®ång"), "SO_HD", 90),
        column(QStringLiteral("Tr¹ng th¸i"), "TTTK", 150),
        column(QStringLiteral("Sè Hå s¬"), "SoHSTK", 90),
        column(QStringLiteral("Sè GP"), "SO_GP", 80),
    };
    DeclarationSearchBoxes::showDateAndState(columns, 3, 8);
    return columns;
}

} // namespace

frmFindTK2002::frmFindTK2002(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmFindTK2002"));
    setMdiChild(true);
    setKeyPreview(true);
    buildWindow();
    connectEvents();
}

frmFindTK2002::~frmFindTK2002() = default;

void frmFindTK2002::open(const QString &xorn, const QString &openFor)
{
    frmFindTK2002 *w = Forms::instance<frmFindTK2002>();
    if (w->isLoaded()) {
        w->close();
        if (w->isLoaded()) {
            return;
        }
    }
    w->XorN = xorn;
    w->Key_OpenFor = openFor;
    w->showForm();
    w->setFocus();
}

void frmFindTK2002::requeryOpenFinder()
{
    frmFindTK2002 *w = Forms::existing<frmFindTK2002>();
    if (!w || !w->isLoaded() || !w->oRs) {
        return;
    }
    try {
        const int bookmark = w->oRs->eof() || w->oRs->bof() ? 0 : w->oRs->bookmark();
        w->oRs->requery();
        if (bookmark > 0 && w->oRs->hasBookmark(bookmark)) {
            w->oRs->setBookmark(bookmark);
        }
    } catch (...) {
        // The list stays as it was; the next search reads it anew.
    }
}

void frmFindTK2002::buildWindow()
{
    using namespace ShellForms;
    using namespace Controls;
    // 11340 x 7125 twips at load, never smaller than 10320 x 7125.
    setMinimumSize(688, 475);
    resize(756, 475);

    QGridLayout *grid = nullptr;
    QGroupBox *criteriaFrame = DeclarationSearchBoxes::criteriaFrame(this, &grid);

    auto *directions = new QHBoxLayout;
    auto *directionGroup = new QButtonGroup(this);
    m_optNhap = Controls::option(criteriaFrame, QStringLiteral("optNhap"), QStringLiteral("Tê khai nhËp"));
    m_optXuat = Controls::option(criteriaFrame, QStringLiteral("optXuat"), QStringLiteral("Tê khai xuÊt"));
    for (QRadioButton *o : {m_optNhap, m_optXuat}) {
        directionGroup->addButton(o);
        directions->addWidget(o);
    }
    m_optNhap->setChecked(true);
    m_twoMonths = checkBox(criteriaFrame, QStringLiteral("chkToKhaiTrong2Thang"),
                           QStringLiteral("T×m tê khai trong 2 th¸ng gÇn nhÊt"));
    directions->addWidget(m_twoMonths);
    directions->addStretch();
    grid->addLayout(directions, 0, 0, 1, 8);

    const auto labelled
        = [&](int row, int column, const QString &caption, const QString &name, int maxLength) {
              return DeclarationSearchBoxes::labelled(grid, row, column, caption, name, maxLength);
          };
    m_txtSoTKTuSinh = labelled(1, 0, QStringLiteral("Sè TT: "), QStringLiteral("txtSoTKTuSinh"), 0);
    m_txtSoTK = labelled(1, 2, QStringLiteral("Sè TK:"), QStringLiteral("txtSoTK"), 0);
    m_txtNamDangKy = labelled(2, 0, QStringLiteral("N¨m §K:"), QStringLiteral("txtNamDangKy"), 0);
    m_txtSoTKTamCap = labelled(2, 2, QStringLiteral("Sè tiÕp nhËn:"), QStringLiteral("txtSoTKTamCap"), 0);

    const DeclarationSearchBoxes::TypeRow types = DeclarationSearchBoxes::addTypeRow(grid, 3);
    m_txtMA_LH = types.code;
    m_types = types.types;
    m_allTypes = types.allTypes;

    // Three options on the first row beside "all states", four on the second.
    QGridLayout *states = DeclarationSearchBoxes::addStates(
        criteriaFrame, m_states,
        {"Option1", "Option2", "Option3", "Option4", "Option5", "Option7", "Option6"}, [](int position) {
            return position < 3 ? std::pair{0, position} : std::pair{1, position - 3};
        });
    m_allStates = DeclarationSearchBoxes::allStatesBox(criteriaFrame);
    states->addWidget(m_allStates, 0, 3);
    grid->addLayout(states, 4, 0, 2, 4);

    m_txtVAN_DON = labelled(1, 4, QStringLiteral("10.VËn t¶i ®¬n"), QStringLiteral("txtVAN_DON"), 20);
    m_txtSO_GP = labelled(2, 4, QStringLiteral("6.GiÊy phÐp"), QStringLiteral("txtSO_GP"), 35);
    m_txtSO_HDTM
        = labelled(3, 4, QStringLiteral("8.Hãa ®¬n th\u00ad¬ng m¹i"), QStringLiteral("txtSO_HDTM"), 50);
    m_txtSO_HD = labelled(4, 4, QStringLiteral("7.Hîp ®ång"), QStringLiteral("txtSO_HD"), 50);
    m_txtSoHSTK = labelled(1, 6, QStringLiteral("Sè Hå s¬"), QStringLiteral("txtSoHSTK"), 50);
    VnText::setToolTip(m_txtSoHSTK, QStringLiteral("Sè hå s¬ tê khai"));
    grid->addWidget(label(criteriaFrame, QStringLiteral("S¾p xÕp:")), 2, 6);
    m_sort = new QComboBox(criteriaFrame);
    m_sort->setObjectName(QStringLiteral("cmbSapXep"));
    grid->addWidget(m_sort, 2, 7);
    for (int column : {1, 3, 5, 7}) {
        grid->setColumnStretch(column, 1);
    }
    for (QLineEdit *box : {m_txtVAN_DON, m_txtSO_GP, m_txtSO_HDTM, m_txtSO_HD, m_txtSoHSTK, m_txtSoTK,
                           m_txtSoTKTamCap, m_txtSoTKTuSinh, m_txtNamDangKy}) {
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 12);
    }

    const DeclarationSearchBoxes::ResultFrame result
        = DeclarationSearchBoxes::resultFrame(this, gridColumns(), false);
    QGroupBox *resultFrame = result.frame;
    m_grid = result.grid;
    m_gridExport = GridExport::exportButton(resultFrame, QStringLiteral("cmdExportExcel2"), m_grid);
    result.layout->addWidget(m_gridExport, 0, Qt::AlignLeft);
    result.layout->addWidget(m_grid);

    auto *buttons = new QHBoxLayout;
    const auto addButton = [&](const QString &name, const QString &caption) {
        return DeclarationSearchBoxes::addButton(this, buttons, name, caption);
    };
    m_cmdImport = addButton(QStringLiteral("cmdImport"), QStringLiteral("&Import TK NhËp"));
    m_cmdExport = addButton(QStringLiteral("cmdExport"), QStringLiteral("&Export TK NhËp"));
    m_count = DeclarationSearchBoxes::addCount(this, buttons);
    m_cmdTim = addButton(QStringLiteral("cmdTim"), QStringLiteral("&T×m"));
    m_cmdChon = addButton(QStringLiteral("cmdChon"), QStringLiteral("&Chän"));
    m_cmdChon->setEnabled(false);
    m_cmDDong = addButton(QStringLiteral("cmDDong"), QStringLiteral("§ã&ng"));

    DeclarationSearchBoxes::stack(this, criteriaFrame, resultFrame, buttons);
}

QLineEdit *frmFindTK2002::textBox(const QString &name) const
{
    return ControlLookup::find<QLineEdit>(this, name);
}

QRadioButton *frmFindTK2002::option(const QString &name) const
{
    return ControlLookup::find<QRadioButton>(this, name);
}

QPushButton *frmFindTK2002::button(const QString &name) const
{
    return ControlLookup::find<QPushButton>(this, name);
}

void frmFindTK2002::connectEvents()
{
    for (QLineEdit *box :
         {m_txtSoTK, m_txtSoTKTamCap, m_txtVAN_DON, m_txtSO_GP, m_txtSO_HD, m_txtSO_HDTM, m_txtSoHSTK}) {
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!m_building) {
                SearchToKhai(m_allStatesFlag);
            }
        });
    }
    connect(m_txtSoTKTuSinh, &QLineEdit::textChanged, this, [this] {
        if (m_building) {
            return;
        }
        // A row number names one declaration whatever its state.
        if (!m_allStates->isChecked()) {
            m_allStates->setChecked(true);
            allStatesClicked();
        }
        SearchToKhai(m_allStatesFlag);
    });
    connect(m_txtMA_LH, &QLineEdit::editingFinished, this, &frmFindTK2002::MA_LH_LostFocus);
    connect(m_types, &ComboList::closed, this, [this] {
        CmbSLHINHMD_Close();
        searchAction();
    });
    connect(m_twoMonths, &QCheckBox::clicked, this, [this](bool checked) {
        SaveSettingHKLM(QStringLiteral("PARV_SX"), kSettingSection, kTwoMonths,
                        checked ? QStringLiteral("1") : QStringLiteral("0"));
        SearchToKhai(m_allStatesFlag);
    });
    connect(m_sort, &QComboBox::activated, this, [this] { searchAction(); });
    connect(m_allStates, &QCheckBox::clicked, this, [this] { allStatesClicked(); });
    // The seven options act as one group; Option6 takes effect at the next search.
    DeclarationSearchBoxes::connectStates(this, m_states, [this](const QString &letter) {
        stateClicked(letter, letter != QLatin1String("K"));
    });
    connect(m_optNhap, &QRadioButton::clicked, this, [this] { directionClicked(QStringLiteral("N")); });
    connect(m_optXuat, &QRadioButton::clicked, this, [this] { directionClicked(QStringLiteral("X")); });
    connect(m_cmdTim, &QPushButton::clicked, this, &frmFindTK2002::searchAction);
    connect(m_cmdChon, &QPushButton::clicked, this, &frmFindTK2002::OpenChosenToKhai);
    connect(m_grid, &DataGrid::rowActivated, this, [this] { OpenChosenToKhai(); });
    connect(m_cmDDong, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cmdExport, &QPushButton::clicked, this, [this] {
        if (oRs && !oRs->eof() && !oRs->bof()) {
            KhaiBaoByExcel(currentKey());
        }
    });
    connect(m_cmdImport, &QPushButton::clicked, this, [this] {
        ImportToKhai();
        requeryOpenFinder();
    });
}

void frmFindTK2002::loadForm()
{
    m_building = true;
    FormIcons::setProgramIcon(this);
    m_firstActivated = false;
    VnText::setWindowTitle(this, QStringLiteral("T×m tê khai: ") + Global::state().TenHQ);
    LoadLoaiHinh();
    m_sort->clear();
    VnText::addItems(m_sort,
                     {QStringLiteral("STT"), QStringLiteral("Ngµy ®¨ng ký"), QStringLiteral("Sè TK")});
    m_sort->setCurrentIndex(0);
    setChooseDefault(false);
    m_twoMonths->setChecked(GetSettingHKLM(QStringLiteral("PARV_SX"), kSettingSection, kTwoMonths)
                            == QLatin1String("1"));
    m_building = false;
}

void frmFindTK2002::activateForm()
{
    if (!m_firstActivated) {
        InitByXorN();
        SetMouseDefault();
        m_allStatesFlag = true;
        m_firstActivated = true;
        Key_TTTK_Loc = QStringLiteral("N");
    }
    // Coming back to the finder reads the list again with the same criteria; not after a failed
    // search, whose error window would otherwise bring the finder back to the same failure.
    if (!m_lastSearchFailed && !m_searching) {
        allStatesClicked();
    }
}

void frmFindTK2002::unloadForm()
{
    oRs.reset();
    m_grid->setRecordset(nullptr);
}

void frmFindTK2002::keyDown(QKeyEvent *event)
{
    ShowHelpTopic(this, event->key() == Qt::Key_F1 ? 112 : 0, QStringLiteral("51TimKiemToKhai.htm"));
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (m_chooseDefault) {
            if (m_cmdChon->isEnabled()) {
                OpenChosenToKhai();
            }
        } else {
            searchAction();
        }
    }
}

void frmFindTK2002::setChooseDefault(bool on)
{
    m_chooseDefault = on;
    m_cmdChon->setDefault(on);
    m_cmdTim->setDefault(!on);
}

DeclarationCriteria frmFindTK2002::criteria() const
{
    const auto text = [](const QLineEdit *box) { return VnText::text(box); };
    DeclarationCriteria c;
    c.direction = XorN;
    c.allStates = m_allStatesFlag;
    c.state = Key_TTTK_Loc;
    c.rowNumber = text(m_txtSoTKTuSinh);
    c.receiptNumber = text(m_txtSoTKTamCap);
    c.declarationNumber = text(m_txtSoTK);
    c.year = text(m_txtNamDangKy);
    c.allTypes = m_allTypes->isChecked();
    c.type = text(m_txtMA_LH);
    c.billOfLading = text(m_txtVAN_DON);
    c.contract = text(m_txtSO_HD);
    c.licence = text(m_txtSO_GP);
    c.invoice = text(m_txtSO_HDTM);
    c.dossier = text(m_txtSoHSTK);
    c.lastTwoMonths = m_twoMonths->isChecked();
    c.sortSlot = m_sort->currentIndex() < 0 ? 1 : m_sort->currentIndex();
    return c;
}

void frmFindTK2002::SearchToKhai(bool allStates)
{
    if (m_searching) {
        return;
    }
    m_searching = true;
    const auto done = qScopeGuard([this] { m_searching = false; });
    guarded(QString(), [&] {
        DeclarationCriteria c = criteria();
        c.allStates = allStates;
        DeclarationFinder::Query used;
        const RecordsetPtr rows = DeclarationFinder::search(c, &used);
        m_lastQuery = used;
        m_lastSearchFailed = !rows;
        if (!rows) {
            // Reported already; the previous list stays.
            return;
        }
        oRs = rows;
        const int count = oRs->recordCount();
        m_cmdChon->setEnabled(count > 0);
        m_grid->setRecordset(oRs);
        m_count->setText(QString::number(count));
        if (count == 1) {
            setChooseDefault(true);
        }
    });
}

void frmFindTK2002::searchAction()
{
    SearchToKhai(m_allStatesFlag);
    if (oRs && oRs->recordCount() > 0) {
        setChooseDefault(true);
    }
}

void frmFindTK2002::InitByXorN()
{
    guarded(QString(), [&] {
        const bool import = XorN == QLatin1String("N");
        m_optNhap->setChecked(import);
        m_optXuat->setChecked(!import);
        m_txtSoTKTuSinh->setFocus();
        SelectLoaiHinh(import ? QStringLiteral("NSX01") : QStringLiteral("XSX01"));
        VnText::setText(m_cmdImport,
                        import ? QStringLiteral("&Import TK NhËp") : QStringLiteral("&Import TK XuÊt"));
        VnText::setText(m_cmdExport,
                        import ? QStringLiteral("&Export TK NhËp") : QStringLiteral("&Export TK XuÊt"));
    });
}

void frmFindTK2002::LoadLoaiHinh()
{
    guarded(QString(), [&] {
        m_typeList = DeclarationFinder::typeList(XorN);
        DeclarationTypeBox::fill(m_types, m_typeList);
    });
}

void frmFindTK2002::SelectLoaiHinh(const QString &code)
{
    guarded(QString(), [&] {
        if (!m_typeList || m_typeList->recordCount() == 0) {
            return;
        }
        if (ShellForms::findCode(*m_typeList, QStringLiteral("Ma_LH"), StandardString(code))) {
            DeclarationTypeBox::showCurrent(*m_typeList, m_types, m_txtMA_LH);
        }
    });
}

void frmFindTK2002::MA_LH_LostFocus()
{
    guarded(QString(), [&] { DeclarationTypeBox::codeLeft(m_typeList, m_types, m_txtMA_LH); });
}

void frmFindTK2002::CmbSLHINHMD_Close()
{
    guarded(QString(), [&] {
        DeclarationTypeBox::listClosed(m_typeList, m_types, m_txtMA_LH);
        m_allTypes->setChecked(false);
    });
}

void frmFindTK2002::allStatesClicked()
{
    m_allStatesFlag = DeclarationSearchBoxes::followAllStates(m_allStates, m_states);
    searchAction();
}

void frmFindTK2002::stateClicked(const QString &letter, bool search)
{
    Key_TTTK_Loc = letter;
    if (search) {
        searchAction();
    }
}

void frmFindTK2002::directionClicked(const QString &xorn)
{
    XorN = xorn;
    m_firstActivated = true;
    LoadLoaiHinh();
    InitByXorN();
    searchAction();
}

qint32 frmFindTK2002::currentKey() const
{
    return qint32(oRs->value(QStringLiteral("_DTokhaiMDID")).toLongLong());
}

void frmFindTK2002::OpenChosenToKhai()
{
    if (!oRs || oRs->eof() || oRs->bof()) {
        return;
    }
    if (Key_OpenFor != QLatin1String("ToKhai") && Key_OpenFor != QLatin1String("Menu")) {
        return;
    }
    const qint32 key = currentKey();
    SetMouseWait();
    // A direction whose window registered no opener opens nothing.
    if (!DeclarationOpeners::open(XorN == QLatin1String("N") ? QChar(u'N') : QChar(u'X'), key)) {
        SetMouseDefault();
    }
}

void frmFindTK2002::ImportToKhai()
{
    DeclarationWorkbookImport::ImportToKhai();
}

void frmFindTK2002::KhaiBaoByExcel(qint32 key)
{
    DeclarationWorkbook::exportDeclaration(key, XorN);
}

namespace {

// The import declaration window: a declaration already shown is only brought forward; another
// one is loaded once the window's unsaved changes have been dealt with.
frmToKhaiNhap *showImportDeclaration(qint32 key, bool *loaded)
{
    frmToKhaiNhap *w = Forms::instance<frmToKhaiNhap>();
    *loaded = false;
    if (w->isLoaded() && w->objForm->key_ToKhaiID == key) {
        w->showForm();
        SetMouseDefault();
        return w;
    }
    if (w->isLoaded() && !w->objForm->IsPassDataChanged()) {
        SetMouseDefault();
        return nullptr;
    }
    w->showForm();
    *loaded = w->objForm->LoadToKhaiNhap(key);
    return w;
}

void openImportDeclaration(qint32 key)
{
    bool loaded = false;
    if (frmToKhaiNhap *w = showImportDeclaration(key, &loaded)) {
        w->setFocus();
    }
}

void openImportedImportDeclaration(qint32 key)
{
    bool loaded = false;
    frmToKhaiNhap *w = showImportDeclaration(key, &loaded);
    if (!w) {
        return;
    }
    if (loaded) {
        // Taken in from a workbook: shown as changed, ready to be saved.
        clsToKhaiNhapForm &c = *w->objForm;
        c.isDataChanged = true;
        c.isToKhaiImportEXCEL = true;
        c.isActived = true;
    }
    if (QPushButton *save = w->button(QStringLiteral("cmdGhi"))) {
        save->setEnabled(true);
    }
    w->setFocus();
}

void openExportDeclaration(qint32 key)
{
    frmToKhaiXuat::openDeclaration(key);
}

void openImportedExportDeclaration(qint32 key)
{
    if (!frmToKhaiXuat::openDeclaration(key)) {
        return;
    }
    frmToKhaiXuat *w = Forms::instance<frmToKhaiXuat>();
    // Taken in from a workbook: shown as changed, ready to be saved.
    clsToKhaiXuatForm &c = *w->objForm;
    c.isDataChanged = true;
    c.isActived = true;
    if (QPushButton *save = w->button(QStringLiteral("cmdGhi"))) {
        save->setEnabled(true);
    }
}

} // namespace

void frmFindTK2002::installLinks()
{
    DeclarationOpeners::set(QChar(u'N'), openImportDeclaration);
    DeclarationOpeners::setImported(QChar(u'N'), openImportedImportDeclaration);
    ImportDeclarationLinks::set(QStringLiteral("frmFindTK2002"), [](clsToKhaiNhapForm &) {
        frmFindTK2002::open(QStringLiteral("N"), QStringLiteral("ToKhai"));
    });
    DeclarationOpeners::set(QChar(u'X'), openExportDeclaration);
    DeclarationOpeners::setImported(QChar(u'X'), openImportedExportDeclaration);
    DeclarationOpeners::setStoredChanged(&frmFindTK2002::requeryOpenFinder);
    ExportDeclarationLinks::set(QStringLiteral("frmFindTK2002"), [](clsToKhaiXuatForm &) {
        frmFindTK2002::open(QStringLiteral("X"), QStringLiteral("ToKhai"));
    });
}
