#include "StageEditorWindow.h"

#include "StageEditorRules.h"
#include "clsChonToKhaiForm.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/GridExport.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "declarations/forms/clsToKhaiXuatForm.h"
#include "declarations/forms/frmHANGMDLISTDetail.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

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

QList<GridColumn> goodsColumns(const StageEditorSpec &spec)
{
    const auto bound = [](const QString &caption, const char *field, int width, bool amount = false) {
        return GridColumn{.caption = caption,
                          .dataField = QString::fromLatin1(field),
                          .width = width,
                          .format = amount ? QStringLiteral("#,##0.####") : QString()};
    };
    QList<GridColumn> columns{
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        bound(QStringLiteral("M· hµng"), "MA_NPL_SP", 90),
        bound(QStringLiteral("Tªn hµng"), "TEN_HANG", 240),
        bound(QStringLiteral("M· HS"), "MA_HANGKB", 90),
        // Code columns shown by name: the list writes the code, the cell shows its name.
        GridColumn{.caption = QStringLiteral("XuÊt xø"),
                   .dataField = QStringLiteral("NUOC_XX"),
                   .width = 150,
                   .editor = GridColumn::Editor::ValueList},
        bound(QStringLiteral("L\u00adîng"), "LUONG", 100, true),
    };
    if (spec.stockColumn) {
        GridColumn stock = bound(QStringLiteral("L\u00adîng tån"), "TL_QUYDOI", 90, true);
        stock.readOnly = true;
        columns << stock;
    }
    columns << GridColumn{.caption = QStringLiteral("§¬n vÞ tÝnh"),
                          .dataField = QStringLiteral("MA_DVT"),
                          .width = 90,
                          .editor = GridColumn::Editor::ValueList};
    columns << bound(QStringLiteral("§¬n gi¸ NT"), "DGIA_KB", 90, true)
            << bound(QStringLiteral("TrÞ gi¸ NT"), "TRIGIA_KB", 110, true)
            << bound(QStringLiteral("TrÞ gi¸ TT (VN§)"), "TRIGIA_TT", 120, true)
            << bound(QStringLiteral("TS NK"), "TS_XNK", 55, true)
            << bound(QStringLiteral("TiÒn thuÕ NK"), "THUE_XNK", 110, true)
            << bound(QStringLiteral("TS TT§B"), "TS_TTDB", 60, true)
            << bound(QStringLiteral("TiÒn thuÕ TT§B"), "THUE_TTDB", 110, true)
            << bound(QStringLiteral(" VAT "), "TS_VAT", 50, true)
            << bound(QStringLiteral("TiÒn thuÕ VAT"), "THUE_VAT", 110, true)
            << bound(QStringLiteral("Thu kh¸c "), "TYLE_THUKHAC", 60, true)
            << bound(QStringLiteral("TiÒn thu kh¸c"), "TRIGIA_THUKHAC", 110, true);
    if (!spec.stockColumn) {
        // Stored -1 reads as not exempt, 1 as exempt.
        columns << GridColumn{.caption = QStringLiteral("MiÔn thuÕ"),
                              .dataField = QStringLiteral("MIENTHUE"),
                              .width = 70,
                              .editor = GridColumn::Editor::CheckBox,
                              .trueValue = 1,
                              .falseValue = -1};
    }
    return columns;
}

} // namespace

StageEditorWindow::StageEditorWindow(std::unique_ptr<StageEditorController> controller, QWidget *parent)
    : FormBase(parent)
    , m_controller(std::move(controller))
{
    m_controller->attach(this);
    setObjectName(QString::fromLatin1(m_controller->spec().windowName));
    VnText::setWindowTitle(this, m_controller->spec().caption);
    setKeyPreview(true);
    buildWindow();
}

StageEditorWindow::~StageEditorWindow() = default;

QLineEdit *StageEditorWindow::addText(const QString &name, bool readOnly)
{
    QLineEdit *box = Controls::lineEdit(this, name);
    box->setReadOnly(readOnly);
    m_texts.insert(name, box);
    if (!readOnly) {
        watch(box);
    }
    return box;
}

DateInput *StageEditorWindow::addDate(const QString &name)
{
    auto *box = new DateInput(this);
    box->setObjectName(name);
    m_dates.insert(name, box);
    return box;
}

void StageEditorWindow::watch(QWidget *box)
{
    const auto changed = [this] {
        if (!isFilling()) {
            m_controller->DataChange();
        }
    };
    if (auto *line = qobject_cast<DateInput *>(box)) {
        connect(line, &DateInput::changed, this, changed);
    } else if (auto *text = qobject_cast<QLineEdit *>(box)) {
        connect(text, &QLineEdit::textEdited, this, changed);
    } else if (auto *combo = qobject_cast<QComboBox *>(box)) {
        connect(combo, &QComboBox::activated, this, changed);
    }
}

void StageEditorWindow::setQuietly(const std::function<void()> &fill)
{
    ++m_filling;
    const auto done = qScopeGuard([this] { --m_filling; });
    fill();
}

// The inspection's own notes: the clerk may type them, nothing keeps them past the window.
QWidget *StageEditorWindow::inspectionDetails()
{
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("fraKiemHoa"));
    auto *grid = new QGridLayout(box);
    const auto line = [box](const char *name) {
        auto *edit = new QLineEdit(box);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    const auto caption = [box](const QString &text) { return Controls::label(box, text); };
    grid->addWidget(caption(QStringLiteral("Ng\u00ad\u00eai quy\u00d5t \u00ae\u00denh HTKT:")), 0, 0);
    grid->addWidget(line("txtNguoiQDHTKT"), 0, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("H\u00d7nh th\u00f8c ki\u00d3m tra:")), 1, 0);
    auto *kinds = new QHBoxLayout;
    for (const auto &[name, text] :
         {std::pair{"OptKTXacSuat", QStringLiteral("Ki\u00d3m tra x\u00b8\u0063 su\u00cat")},
          std::pair{"OptKTToanBo", QStringLiteral("KT to\u00b5n b\u00e9")},
          std::pair{"OptMienKT", QStringLiteral("Mi\u00d4n KT")}}) {
        auto *option = new QRadioButton(box);
        option->setObjectName(QString::fromLatin1(name));
        VnText::setText(option, text);
        kinds->addWidget(option);
    }
    kinds->addStretch();
    grid->addLayout(kinds, 1, 1);
    grid->addWidget(caption(QStringLiteral("T\u00fb l\u00d6 KT:")), 1, 2);
    grid->addWidget(line("txtTyLeKTra"), 1, 3);
    grid->addWidget(caption(QStringLiteral("T\u00f5 ng\u00b5y, gi\u00ea, ph\u00f3t ki\u00d3m ho\u00b8 "
                                           "\u00ae\u00d5n ng\u00b5y, gi\u00ea, ph\u00f3t  ")),
                    2, 0, 1, 4);
    auto *times = new QHBoxLayout;
    const auto when = [&](const char *date, const char *hour, const char *minute) {
        auto *day = new DateInput(box);
        day->setObjectName(QString::fromLatin1(date));
        times->addWidget(day);
        QLineEdit *h = line(hour);
        QLineEdit *m = line(minute);
        h->setMaximumWidth(h->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        m->setMaximumWidth(m->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        times->addWidget(h);
        times->addWidget(caption(QStringLiteral(":")));
        times->addWidget(m);
    };
    when("txtNgayBDKT", "txtGioBDKT", "txtPhutBDKT");
    times->addSpacing(24);
    when("txtNgayKTKT", "txtGioKTKT", "txtPhutKTKT");
    times->addStretch();
    grid->addLayout(times, 3, 0, 1, 4);
    grid->addWidget(caption(QStringLiteral("\u00a7\u00dea \u00aei\u00d3m KT:")), 4, 0);
    grid->addWidget(line("txtDiaDiemKT"), 4, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("KHV1:")), 5, 0);
    grid->addWidget(line("Text6"), 5, 1);
    grid->addWidget(caption(QStringLiteral("KHV2:")), 5, 2);
    grid->addWidget(line("Text7"), 5, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return box;
}

void StageEditorWindow::buildWindow()
{
    const StageEditorSpec &spec = m_controller->spec();
    const bool tax = spec.kind == StageEditorKind::TinhThue;
    const auto label = [this](const QString &caption, const QString &name = {}) {
        QLabel *l = Controls::label(this, caption, name);
        if (!name.isEmpty()) {
            m_labels.insert(name, l);
        }
        return l;
    };

    // Header.
    auto *header = new QGridLayout;
    int row = 0;
    const auto pair = [&](int column, const QString &caption, QWidget *box, const QString &labelName = {}) {
        QLabel *l = label(caption, labelName);
        header->addWidget(l, row, column * 2);
        header->addWidget(box, row, column * 2 + 1);
        return l;
    };
    pair(0, QStringLiteral("Sè tê khai:"), txtSoTK = addText(QStringLiteral("txtSoTK"), true));
    pair(1, QStringLiteral("Ngµy ®¨ng ký:"), txtNgayDK = addDate(QStringLiteral("txtNgayDK")));
    txtNgayDK->setReadOnly(true);
    ++row;
    pair(0, QStringLiteral("N¬i më tê khai:"), txtTenDVHQ = addText(QStringLiteral("txtTenDVHQ"), true));
    pair(1, QStringLiteral("Nguyªn tÖ:"), txtNGTE = addText(QStringLiteral("txtNGTE"), true));
    ++row;
    pair(0, QStringLiteral("Tû gi¸ VN§:"), txtTYGIA_VND = addText(QStringLiteral("txtTYGIA_VND"), true));
    pair(1, QStringLiteral("Tæng TGKB:"), txtTongTGKB = addText(QStringLiteral("txtTongTGKB"), true));
    ++row;
    if (tax) {
        pair(0, QStringLiteral("Sè TBT:"), txtSoCT = addText(QStringLiteral("txtSoCT"), false));
        txtNgayTH = addDate(QStringLiteral("txtNgayTH"));
        watch(txtNgayTH);
        pair(1, QStringLiteral("Ngµy tÝnh thuÕ:"), txtNgayTH);
        ++row;
        m_deliveryTerms = new QComboBox(this);
        m_deliveryTerms->setObjectName(QStringLiteral("cmbSDKGH"));
        watch(m_deliveryTerms);
        pair(0, QStringLiteral("§iÒu kiÖn giao hµng:"), m_deliveryTerms);
        pair(1, QStringLiteral("LÖ phÝ HQ:"), txtLePhiHQ = addText(QStringLiteral("txtLePhiHQ"), false));
        ++row;
        pair(0, QStringLiteral("PhÝ BH:"), txtPhiBH = addText(QStringLiteral("txtPhiBH"), false));
        pair(1, QStringLiteral("PhÝ VC:"), txtPhiVC = addText(QStringLiteral("txtPhiVC"), false));
        ++row;
        pair(0, QStringLiteral("C¸n bé H¶i quan tÝnh thuÕ:"),
             txtCBHQ_TH = addText(QStringLiteral("txtCBHQ_TH"), false));
        pair(1, QStringLiteral("Tæng TGTT:"), txtTongTGTT = addText(QStringLiteral("txtTongTGTT"), true));
    } else {
        txtNgayThucNhap = addDate(QStringLiteral("txtNgayThucNhap"));
        watch(txtNgayThucNhap);
        lblNgayHoanThanh = pair(0,
                                spec.kind == StageEditorKind::XemTon ? QStringLiteral("Ngµy thùc N/X:")
                                                                     : QStringLiteral("Ngµy hoµn thµnh:"),
                                txtNgayThucNhap, QStringLiteral("lblNgayHoanThanh"));
        if (spec.kind == StageEditorKind::KiemHoa) {
            txtNGAY_THUC_XN = addDate(QStringLiteral("txtNGAY_THUC_XN"));
            watch(txtNGAY_THUC_XN);
            lblNgayThucNX
                = pair(1, QStringLiteral("Ngµy thùc N/X:"), txtNGAY_THUC_XN, QStringLiteral("lblNgayThucNX"));
            ++row;
            header->addWidget(inspectionDetails(), row, 0, 1, 4);
        }
    }
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);

    // Goods.
    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("Frame2"));
    m_frame->setTitle(VnText::toScreen(spec.frameCaption));
    m_grid = new DataGrid(m_frame);
    m_grid->setObjectName(QStringLiteral("grdHangKB"));
    m_grid->setColumns(goodsColumns(spec));
    m_grid->setAllowAddNew(true);
    m_grid->setAllowDelete(true);
    m_grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    m_grid->setFetchCallback(
        [this](int bookmark, int column) { return m_controller->UbcFetch_Hang(bookmark, column); });
    if (spec.kind == StageEditorKind::KiemHoa) {
        // F12 lists the goods lines of the current code across the declaration's stages.
        connect(m_grid, &DataGrid::keyPressed, this, [this](QKeyEvent *event) {
            if (event->key() != Qt::Key_F12) {
                return;
            }
            const RecordsetPtr &lines = m_controller->oRsHang;
            if (!lines || lines->recordCount() == 0 || lines->eof() || lines->bof()) {
                return;
            }
            frmHANGMDLISTDetail::open(m_controller->key_ToKhaiID,
                                      lines->value(QStringLiteral("MA_NPL_SP")).toString(),
                                      QStringLiteral("KH"));
        });
    }
    QToolButton *toExcel = GridExport::exportButton(m_frame, QStringLiteral("cmdExportExcel2"), m_grid);

    auto *factors = new QHBoxLayout;
    chkUseHeSoCIFDN
        = Controls::checkBox(m_frame, QStringLiteral("chkUseHeSoCIFDN"), QStringLiteral("Dïng hÖ sè cña DN"));
    m_checks.insert(QStringLiteral("chkUseHeSoCIFDN"), chkUseHeSoCIFDN);
    factors->addWidget(chkUseHeSoCIFDN);
    factors->addWidget(Controls::label(m_frame, QStringLiteral("HÖ sè ®æi trÞ gi¸ CIF")));
    txtHeSoDoiCIF = addText(QStringLiteral("txtHeSoDoiCIF"), true);
    txtHeSoDoiCIF->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    txtHeSoDoiCIF->setAlignment(Qt::AlignRight);
    factors->addWidget(txtHeSoDoiCIF);
    factors->addWidget(txtHeSoDoiCIFDN = addText(QStringLiteral("txtHeSoDoiCIFDN"), false));
    factors->addStretch();
    factors->addWidget(Controls::label(m_frame, QStringLiteral("Tæng tiÒn thuÕ:")));
    txtTongTienThue = addText(QStringLiteral("txtTongTienThue"), true);
    txtTongTienThue->setAlignment(Qt::AlignRight);
    factors->addWidget(txtTongTienThue);
    factors->addWidget(Controls::label(m_frame, QStringLiteral("VN§")));
    factors->addWidget(toExcel);
    auto *goods = new QVBoxLayout(m_frame);
    goods->addWidget(m_grid, 1);
    goods->addLayout(factors);

    // Commands.
    auto *buttons = new QHBoxLayout;
    if (spec.useHeSoI) {
        chkUseHeSoI = Controls::checkBox(this, QStringLiteral("chkUseHeSoI"), QStringLiteral("Dïng hÖ sè I"));
        m_checks.insert(QStringLiteral("chkUseHeSoI"), chkUseHeSoI);
        buttons->addWidget(chkUseHeSoI);
    }
    buttons->addStretch();
    const auto addButton = [&](const char *name, const QString &caption) {
        QPushButton *b = Controls::button(this, QString::fromLatin1(name), caption);
        m_buttons.insert(QString::fromLatin1(name), b);
        buttons->addWidget(b);
        return b;
    };
    cmdEdit = addButton("cmdEdit", QStringLiteral("Söa "));
    cmdGhi = addButton("cmdGhi", QStringLiteral("&Ghi"));
    if (spec.stockColumn) {
        cmdExcel = addButton("cmdExcel", QStringLiteral("=>&EXCEL"));
        connect(cmdExcel, &QPushButton::clicked, toExcel, &QToolButton::click);
    }
    cmdDong = addButton("cmdDong", QStringLiteral("§ãng"));

    auto *main = new QVBoxLayout(this);
    main->addLayout(header);
    main->addWidget(m_frame, 1);
    main->addLayout(buttons);
    resize(1000, 640);

    connect(cmdEdit, &QPushButton::clicked, this, [this] { m_controller->Sua(); });
    connect(cmdGhi, &QPushButton::clicked, this, [this] { m_controller->Save(); });
    connect(cmdDong, &QPushButton::clicked, this, [this] { m_controller->CloseForm(); });
    if (!tax) {
        connect(chkUseHeSoCIFDN, &QCheckBox::clicked, this,
                [this] { m_controller->chkUseHeSoCIFDN_Click(); });
    } else {
        chkUseHeSoCIFDN->setEnabled(false);
    }
    connect(m_grid, &DataGrid::changed, this, [this] {
        if (isFilling()) {
            return;
        }
        m_controller->DataChange();
        if (m_grid->currentColumn() == 1) {
            m_codeChanged = true;
        }
    });
    connect(m_grid, &DataGrid::rowAdded, this, [this] { m_controller->DataChange(); });
    connect(m_grid, &DataGrid::cellEdited, this, [this](int, int column) { TinhLaiHang(column); });
    m_grid->setBeforeColumnChange([this](int fromColumn, int) {
        if (fromColumn == 1 && m_codeChanged) {
            m_codeChanged = false;
            m_controller->AddOneNPLByMa(m_grid->columnValue(1).toString());
        }
        return true;
    });
    m_grid->setBeforeRowChange([this](int, int) {
        if (m_grid->currentColumn() == 1 && m_codeChanged) {
            m_codeChanged = false;
            m_controller->AddOneNPLByMa(m_grid->columnValue(1).toString());
        }
        return true;
    });
}

void StageEditorWindow::TinhLaiHang(int column)
{
    const RecordsetPtr rs = m_grid->recordset();
    if (!rs || rs->eof() || rs->bof()) {
        return;
    }
    const StageEditorController &c = *m_controller;
    const StageEditorRules::EditorKind &kind
        = StageEditorRules::kind(StageEditorRules::Editor(int(c.spec().kind)));
    StageEditorRules::GridCells row;
    for (int i = 0; i < m_grid->columnCount(); ++i) {
        if (m_grid->column(i).isBound()) {
            row.insert(i, rs->value(m_grid->column(i).dataField));
        }
    }
    const StageEditorRules::GridCells written = StageEditorRules::TinhLaiHang(
        kind, row, column, VnText::text(txtTYGIA_VND),
        StageEditorRules::previewFactor(c.isUseHeSoCIFDN, c.HeSoCIFDN, c.HeSoCIF), c.PhiVTBH);
    setQuietly([&] {
        for (auto it = written.cbegin(); it != written.cend(); ++it) {
            rs->setValue(m_grid->column(it.key()).dataField, it.value());
        }
    });
}

bool StageEditorWindow::openOn(StageEditorWindow *window, const QString &xorn, qint32 key,
                               const QString &from, std::function<void(const QString &)> tell)
{
    StageEditorController &c = window->controller();
    SetMouseWait();
    c.Key_XorN = xorn;
    c.key_ToKhaiID = key;
    c.from = from;
    c.TellOpener = std::move(tell);
    window->showModal();
    // The opener's callback holds its references only while the window is up.
    c.TellOpener = {};
    return true;
}

void StageEditorWindow::loadForm()
{
    m_controller->LoadForm();
    // KhoiTaoLuoi: row number, code and name stay in view.
    m_grid->setFixedColumns(3);
}

void StageEditorWindow::activateForm()
{
    m_controller->InitForm();
}

bool StageEditorWindow::queryUnload()
{
    return m_controller->IsPassDataChanged();
}

void StageEditorWindow::keyDown(QKeyEvent *event)
{
    const StageEditorSpec &spec = m_controller->spec();
    if (event->key() == Qt::Key_F1 && spec.kind != StageEditorKind::TinhThue) {
        const QString &xorn = m_controller->Key_XorN;
        if (xorn == QLatin1String("N")) {
            ShowHelpTopic(this, Qt::Key_F1, QStringLiteral("4ToKhaiNhap.htm#KiemHoa"));
        } else if (xorn == QLatin1String("X")) {
            ShowHelpTopic(this, Qt::Key_F1, QStringLiteral("5ToKhaiXuat.htm#KiemHoa"));
        }
    }
}

frmKiemHoa::frmKiemHoa(QWidget *parent)
    : StageEditorWindow(std::make_unique<clsKiemHoaForm>(), parent)
    , objForm(static_cast<clsKiemHoaForm *>(&controller()))
{}

bool frmKiemHoa::open(const QString &xorn, qint32 key, const QString &from,
                      std::function<void(const QString &)> tell)
{
    return openOn(Forms::instance<frmKiemHoa>(), xorn, key, from, std::move(tell));
}

frmTinhThue::frmTinhThue(QWidget *parent)
    : StageEditorWindow(std::make_unique<clsTinhThueForm>(), parent)
    , objForm(static_cast<clsTinhThueForm *>(&controller()))
{}

bool frmTinhThue::open(const QString &xorn, qint32 key, const QString &from,
                       std::function<void(const QString &)> tell)
{
    return openOn(Forms::instance<frmTinhThue>(), xorn, key, from, std::move(tell));
}

frmXemTon::frmXemTon(QWidget *parent)
    : StageEditorWindow(std::make_unique<clsXemTonForm>(), parent)
    , objForm(static_cast<clsXemTonForm *>(&controller()))
{}

bool frmXemTon::open(const QString &xorn, qint32 key, const QString &from,
                     std::function<void(const QString &)> tell)
{
    return openOn(Forms::instance<frmXemTon>(), xorn, key, from, std::move(tell));
}

namespace {

// The declaration window learns the state the save recorded; its own unsaved changes stay so.
template<class Form>
std::function<void(const QString &)> tellDeclaration(Form &form)
{
    return [&form](const QString &state) {
        const bool changed = form.isDataChanged;
        form.TTTK = state;
        form.isDataChanged = changed;
        form.SetTTForm();
    };
}

} // namespace

void StageEditorWindow::installLinks()
{
    ImportDeclarationLinks::set(QStringLiteral("frmKiemHoa"), [](clsToKhaiNhapForm &form) {
        frmKiemHoa::open(QStringLiteral("N"), form.key_ToKhaiID, QStringLiteral("TK"),
                         tellDeclaration(form));
    });
    ImportDeclarationLinks::set(QStringLiteral("frmTinhThue"), [](clsToKhaiNhapForm &form) {
        frmTinhThue::open(QStringLiteral("N"), form.key_ToKhaiID, QStringLiteral("TK"),
                          tellDeclaration(form));
    });
    ImportDeclarationLinks::set(QStringLiteral("frmXemTon"), [](clsToKhaiNhapForm &form) {
        frmXemTon::open(QStringLiteral("N"), form.key_ToKhaiID, QStringLiteral("TK"),
                        tellDeclaration(form));
    });
    ExportDeclarationLinks::set(QStringLiteral("frmKiemHoa"), [](clsToKhaiXuatForm &form) {
        frmKiemHoa::open(QStringLiteral("X"), form.key_ToKhaiID, QStringLiteral("TK"),
                         tellDeclaration(form));
    });
    ExportDeclarationLinks::set(QStringLiteral("frmTinhThue"), [](clsToKhaiXuatForm &form) {
        frmTinhThue::open(QStringLiteral("X"), form.key_ToKhaiID, QStringLiteral("TK"),
                          tellDeclaration(form));
    });
    // The declaration chooser of the main menu.
    clsChonToKhaiForm::setOpener(QStringLiteral("K"), [](const QString &xorn, qint32 key, const QString &from) {
        frmKiemHoa::open(xorn, key, from);
    });
    clsChonToKhaiForm::setOpener(QStringLiteral("S"), [](const QString &xorn, qint32 key, const QString &from) {
        frmTinhThue::open(xorn, key, from);
    });
}
