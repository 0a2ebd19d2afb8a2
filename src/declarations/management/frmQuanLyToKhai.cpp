#include "frmQuanLyToKhai.h"

#include "catalogues/GoodsHooks.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/GridExport.h"
#include "platform/core/SoftAssert.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/MdiHost.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kSplitterMin = 200;
constexpr int kSplitterMax = 6500;
constexpr int kKeyRole = Qt::UserRole;

const QString kListTip = QStringLiteral("§¸nh dÊu, bá ®¸nh dÊu chän cho tÊt c¶");

} // namespace

frmQuanLyToKhai::frmQuanLyToKhai(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmQuanLyToKhai"));
    setMdiChild(true);
    setKeyPreview(true);
    VnText::setWindowTitle(this, QStringLiteral("Qu¶n lý tê khai"));
    buildWindow();
    connectEvents();
    // The size it has when not maximised (11910 x 7935 twips).
    resize(std::max(11910 / kTwipsPerPixel, minimumSizeHint().width()), 7935 / kTwipsPerPixel);
}

frmQuanLyToKhai::~frmQuanLyToKhai() = default;

void frmQuanLyToKhai::open()
{
    Forms::instance<frmQuanLyToKhai>()->showForm();
}

namespace {

template<typename Control>
Control *named(const QHash<QString, Control *> &controls, const QObject *window, const char *kind,
               const QString &name, std::source_location where)
{
    Control *control = controls.value(name);
    if (!control) {
        SoftAssert::failed(window->objectName() + QStringLiteral(" has a ") + QLatin1String(kind)
                               + QStringLiteral(" named ") + name,
                           where);
    }
    return control;
}

} // namespace

QAbstractButton *frmQuanLyToKhai::button(const QString &name, std::source_location where) const
{
    return named(m_buttons, this, "button", name, where);
}

QCheckBox *frmQuanLyToKhai::check(const QString &name, std::source_location where) const
{
    return named(m_checks, this, "check box", name, where);
}

QLabel *frmQuanLyToKhai::label(const QString &name, std::source_location where) const
{
    return named(m_labels, this, "label", name, where);
}

QWidget *frmQuanLyToKhai::frame(const QString &name, std::source_location where) const
{
    return named(m_frames, this, "frame", name, where);
}

QPushButton *frmQuanLyToKhai::addButton(QWidget *parent, const QString &name, const QString &caption,
                                        const QString &tip)
{
    QPushButton *b = Controls::button(parent, name, caption);
    if (!tip.isEmpty()) {
        VnText::setToolTip(b, tip);
    }
    m_buttons.insert(name, b);
    return b;
}

QCheckBox *frmQuanLyToKhai::addCheck(QWidget *parent, const QString &name, const QString &caption,
                                     const QString &tip)
{
    QCheckBox *c = Controls::checkBox(parent, name, caption);
    if (!tip.isEmpty()) {
        VnText::setToolTip(c, tip);
    }
    m_checks.insert(name, c);
    return c;
}

QLabel *frmQuanLyToKhai::addLabel(QWidget *parent, const QString &name, const QString &caption)
{
    QLabel *l = Controls::label(parent, caption, name);
    m_labels.insert(name, l);
    return l;
}

QWidget *frmQuanLyToKhai::addFrame(QWidget *frame, const QString &name)
{
    frame->setObjectName(name);
    m_frames.insert(name, frame);
    return frame;
}

QWidget *frmQuanLyToKhai::buildDeclarationBar()
{
    QWidget *bar = addFrame(new QWidget(this), QStringLiteral("fraTinhNang"));
    m_fraTinhNang = bar;
    auto *grid = new QGridLayout(bar);
    grid->setContentsMargins(0, 0, 0, 0);
    m_dossier = Controls::lineEdit(bar, QStringLiteral("txtSoHSTK"));
    VnText::setToolTip(m_dossier, QStringLiteral("Sè hå s¬ tê khai"));
    m_from = new DateInput(bar);
    m_from->setObjectName(QStringLiteral("txtTu_ngay"));
    m_to = new DateInput(bar);
    m_to->setObjectName(QStringLiteral("txtDen_ngay"));
    grid->addWidget(addLabel(bar, QStringLiteral("Label7"), QStringLiteral("Sè Hå s¬:")), 0, 0);
    grid->addWidget(m_dossier, 0, 1, 1, 4);
    grid->addWidget(addLabel(bar, QStringLiteral("Label3"), QStringLiteral("§¨ng ký tõ ngµy:")), 1, 0);
    grid->addWidget(m_from, 1, 1);
    grid->addWidget(addLabel(bar, QStringLiteral("Label4"), QStringLiteral("®Õn ngµy:")), 1, 2);
    grid->addWidget(m_to, 1, 3);
    m_cmdTrongNgay = addButton(bar, QStringLiteral("cmdTrongNgay"), QStringLiteral("Ngµy hiÖn t¹i"),
                               QStringLiteral("Ngµy hiÖn t¹i"));
    grid->addWidget(m_cmdTrongNgay, 1, 4);
    m_chkAuto = addCheck(bar, QStringLiteral("chkAuto"), QStringLiteral("Tù ®éng lÊy ph¶n &håi tõ HQ"),
                         QStringLiteral("Tù ®éng lÊy ph¶n håi tõ HQ sau mét kho¶ng thêi gian"));
    grid->addWidget(m_chkAuto, 0, 6);
    m_cmdThietLapTuDong
        = addButton(bar, QStringLiteral("cmdThietLapTuDong"), QStringLiteral("&ThiÕt lËp lÊy tù ®éng"),
                    QStringLiteral("§Æt c¸c tham sè tù ®éng lÊy ph¶n håi tõ H¶i quan"));
    grid->addWidget(m_cmdThietLapTuDong, 1, 6);
    m_cmdLayPhanHoi = addButton(
        bar, QStringLiteral("cmdLayPhanHoi"), QStringLiteral("&LÊy ph¶n håi tõ HQ cho danh s¸ch tê khai"),
        QStringLiteral("LÊy ph¶n håi tõ H¶i quan cho danh s¸ch tê khai ®\u00adîc ®¸nh "
                       "dÊu chän"));
    grid->addWidget(m_cmdLayPhanHoi, 0, 7);
    m_cmdKhaiBaoDanhSachToKhai = addButton(
        bar, QStringLiteral("cmdKhaiBaoDanhSachToKhai"), QStringLiteral("&Khai b¸o danh s¸ch tê khai"),
        QStringLiteral("Khai b¸o danh s¸ch tê khai ®\u00adîc ®¸nh dÊu chän"));
    grid->addWidget(m_cmdKhaiBaoDanhSachToKhai, 1, 7);
    // The action buttons keep to the right edge, as the bar was laid out.
    grid->setColumnStretch(5, 1);
    return bar;
}

frmQuanLyToKhai::ProgressFrame
frmQuanLyToKhai::buildProgress(const QString &name, const QString &stop, const QString &numberCaption,
                               const QString &valueCaption, const QString &numberLabel,
                               const QString &valueLabel, const QString &resultLabel)
{
    ProgressFrame p;
    auto *frame = new QGroupBox(this);
    p.frame = addFrame(frame, name);
    VnText::setText(frame, QStringLiteral("KÕt nèi víi H¶i quan"));
    auto *grid = new QGridLayout(frame);
    p.bar = new QProgressBar(frame);
    p.bar->setObjectName(name == QLatin1String("fraDung") ? QStringLiteral("PrgBar")
                                                          : QStringLiteral("PrgbarNSD"));
    p.bar->setValue(0);
    grid->addWidget(Controls::label(frame, numberCaption), 0, 0);
    p.number = addLabel(frame, numberLabel, QString());
    grid->addWidget(p.number, 0, 1);
    grid->addWidget(Controls::label(frame, valueCaption), 1, 0);
    p.value = addLabel(frame, valueLabel, QString());
    grid->addWidget(p.value, 1, 1);
    grid->addWidget(p.bar, 2, 0, 1, 3);
    p.result = addLabel(frame, resultLabel, QString());
    grid->addWidget(p.result, 3, 0, 1, 2);
    p.stop = addButton(frame, stop, QStringLiteral("&Dõng"));
    grid->addWidget(p.stop, 3, 2);
    grid->setColumnStretch(1, 1);
    frame->hide();
    return p;
}

QWidget *frmQuanLyToKhai::buildDeclarationList()
{
    auto *frame = new QGroupBox(this);
    m_fraDanhSachToKhai = addFrame(frame, QStringLiteral("fraDanhSachToKhai"));
    VnText::setText(frame, QStringLiteral("Danh s¸ch tê khai, F8 lo¹i bá mét dßng khái danh s¸ch"));
    auto *layout = new QVBoxLayout(frame);
    auto *top = new QHBoxLayout;
    QCheckBox *all = addCheck(frame, QStringLiteral("chkChonAll"), QString(), kListTip);
    m_chkChonAll = all;
    m_grid = new DataGrid(frame);
    m_grid->setObjectName(QStringLiteral("TDBGridListTK"));
    top->addWidget(all);
    top->addWidget(GridExport::exportButton(frame, QStringLiteral("cmdExportExcel2"), m_grid));
    top->addStretch();
    layout->addLayout(top);
    m_dung
        = buildProgress(QStringLiteral("fraDung"), QStringLiteral("cmdDung"), QStringLiteral("STT tê khai:"),
                        QStringLiteral("Sè tê khai:"), QStringLiteral("lblSTT"), QStringLiteral("lblSoTK"),
                        QStringLiteral("lblResultToKhai"));
    layout->addWidget(m_dung.frame);
    layout->addWidget(m_grid, 1);
    return frame;
}

QWidget *frmQuanLyToKhai::buildCatalogueList()
{
    auto *frame = new QGroupBox(this);
    m_fraDanhSachNSD = addFrame(frame, QStringLiteral("fraDanhSachNSD"));
    VnText::setText(frame, QStringLiteral("Danh s¸ch khai b¸o, F8 lo¹i bá mét dßng khái danh s¸ch"));
    auto *layout = new QVBoxLayout(frame);
    auto *top = new QHBoxLayout;
    QCheckBox *all = addCheck(frame, QStringLiteral("chkChonAllNSD"), QString(), kListTip);
    m_chkChonAllNSD = all;
    m_gridNSD = new DataGrid(frame);
    m_gridNSD->setObjectName(QStringLiteral("grdNSD"));
    top->addWidget(all);
    top->addWidget(GridExport::exportButton(frame, QStringLiteral("cmdExportExcel1"), m_gridNSD));
    top->addStretch();
    layout->addLayout(top);
    m_dungNSD
        = buildProgress(QStringLiteral("fraDungNSD"), QStringLiteral("cmdDungNSD"),
                        QStringLiteral("STT khai b¸o:"), QStringLiteral("Sè tiÕp nhËn:"),
                        QStringLiteral("lblSoKB"), QStringLiteral("lblSoTN"), QStringLiteral("lblResultNSD"));
    layout->addWidget(m_dungNSD.frame);
    layout->addWidget(m_gridNSD, 1);
    return frame;
}

void frmQuanLyToKhai::buildWindow()
{
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvLoaiToKhai"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setIconSize(QSize(18, 18));

    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);

    // The catalogue panel's automatic-polling bar sits where the declaration bar does.
    QWidget *catalogueBar = addFrame(new QWidget(right), QStringLiteral("fraTinhNangNSD"));
    m_fraTinhNangNSD = catalogueBar;
    auto *catalogueBarLayout = new QHBoxLayout(catalogueBar);
    catalogueBarLayout->setContentsMargins(0, 0, 0, 0);
    catalogueBarLayout->addStretch();
    m_chkAutoNSD
        = addCheck(catalogueBar, QStringLiteral("chkAutoNSD"), QStringLiteral("Tù ®éng lÊy ph¶n &håi tõ HQ"),
                   QStringLiteral("Tù ®éng lÊy ph¶n håi tõ HQ sau mét kho¶ng thêi gian"));
    catalogueBarLayout->addWidget(m_chkAutoNSD);
    m_cmdThietLapTuDongNSD = addButton(catalogueBar, QStringLiteral("cmdThietLapTuDongNSD"),
                                       QStringLiteral("&ThiÕt lËp lÊy tù ®éng"),
                                       QStringLiteral("§Æt c¸c tham sè tù ®éng lÊy ph¶n håi tõ H¶i quan"));
    catalogueBarLayout->addWidget(m_cmdThietLapTuDongNSD);

    rightLayout->addWidget(buildDeclarationBar());
    rightLayout->addWidget(catalogueBar);
    rightLayout->addWidget(buildDeclarationList(), 1);
    rightLayout->addWidget(buildCatalogueList(), 1);

    auto *bottom = new QHBoxLayout;
    QWidget *count = addFrame(new QWidget(right), QStringLiteral("fraLabel"));
    m_fraLabel = count;
    auto *countLayout = new QHBoxLayout(count);
    countLayout->setContentsMargins(0, 0, 0, 0);
    m_lblSoToKhai = addLabel(count, QStringLiteral("lblSoToKhai"), QStringLiteral("Tæng sè tê khai:"));
    countLayout->addWidget(m_lblSoToKhai);
    QWidget *countNSD = addFrame(new QWidget(right), QStringLiteral("frmLabel_NSD"));
    m_frmLabel_NSD = countNSD;
    auto *countNSDLayout = new QHBoxLayout(countNSD);
    countNSDLayout->setContentsMargins(0, 0, 0, 0);
    m_lblSOLUONG = addLabel(countNSD, QStringLiteral("lblSOLUONG"), QStringLiteral("Tæng sè tê khai:"));
    countNSDLayout->addWidget(m_lblSOLUONG);

    // A frame of its own for each panel's row of commands.
    using Command = std::tuple<QPushButton **, const char *, QString, QString>;
    const auto commandBar = [this, right](const QString &name, std::initializer_list<Command> commands) {
        QWidget *bar = addFrame(new QWidget(right), name);
        auto *barLayout = new QHBoxLayout(bar);
        barLayout->setContentsMargins(0, 0, 0, 0);
        for (const auto &[member, control, caption, tip] : commands) {
            *member = addButton(bar, QLatin1String(control), caption, tip);
            barLayout->addWidget(*member);
        }
        return bar;
    };
    QWidget *buttons
        = commandBar(QStringLiteral("fraButon"),
                     {Command{&m_cmdInSoTN, "cmdInSoTN", QStringLiteral("&In sè TN"),
                              QStringLiteral("ChØ in nh÷ng tê khai ®¸nh dÊu chän")},
                      Command{&m_cmdLayPhanHoiToKhai, "cmdLayPhanHoiToKhai",
                              QStringLiteral("LÊy ph¶n håi HQ cho tê &khai"),
                              QStringLiteral("LÊy ph¶n håi tõ H¶i quan cho tê khai ®\u00adîc chän")},
                      Command{&m_cmdChiTiet, "cmdChiTiet", QStringLiteral("&Chi tiÕt"),
                              QStringLiteral("Xem chi tiÕt tê khai")},
                      Command{&m_cmDDong, "cmDDong", QStringLiteral("§ã&ng"), QString()}});
    m_fraButon = buttons;
    QWidget *buttonsNSD
        = commandBar(QStringLiteral("fraButton_NSD"),
                     {Command{&m_cmdChuyenTrangThai_NSD, "cmdChuyenTrangThai_NSD",
                              QStringLiteral("ChuyÓn tr¹ng th¸i "), QString()},
                      Command{&m_cmdLayPhanHoi_NSD, "cmdLayPhanHoi_NSD",
                              QStringLiteral("LÊy ph¶n håi HQ cho danh s¸ch ®\u00adîc chän"),
                              QStringLiteral("LÊy ph¶n håi tõ H¶i quan cho tê khai ®\u00adîc chän")},
                      Command{&m_cmdChiTiet_NSD, "cmdChiTiet_NSD", QStringLiteral("&Chi tiÕt"),
                              QStringLiteral("Xem chi tiÕt tê khai")},
                      Command{&m_cmdDong_NSD, "cmdDong_NSD", QStringLiteral("§ã&ng"), QString()}});
    m_fraButton_NSD = buttonsNSD;

    // Room for the count however many rows the list holds; the catalogue side's count names its
    // kind only, so its buttons still fit beside the tree at 1024 pixels.
    m_lblSoToKhai->setMinimumWidth(m_lblSoToKhai->fontMetrics().horizontalAdvance(
        m_lblSoToKhai->text() + QStringLiteral(" NPL: 000000")));
    m_lblSOLUONG->setMinimumWidth(m_lblSOLUONG->fontMetrics().horizontalAdvance(
        VnText::toScreen(QStringLiteral("Tæng sè NPL: 000000"))));
    bottom->addWidget(count);
    bottom->addWidget(countNSD);
    bottom->addStretch();
    bottom->addWidget(buttons);
    bottom->addWidget(buttonsNSD);
    rightLayout->addLayout(bottom);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("imgSplitter"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_tree);
    // The panel scrolls rather than squeezing the tree when the window is narrow.
    auto *rightScroll = new QScrollArea(this);
    rightScroll->setWidgetResizable(true);
    rightScroll->setFrameShape(QFrame::NoFrame);
    rightScroll->setWidget(right);
    m_splitter->addWidget(rightScroll);
    m_splitter->setStretchFactor(1, 1);
    m_tree->setMinimumWidth(kSplitterMin / kTwipsPerPixel);
    m_tree->setMaximumWidth(kSplitterMax / kTwipsPerPixel);
    m_splitter->setSizes({3300 / kTwipsPerPixel, 8400 / kTwipsPerPixel});

    auto *main = new QVBoxLayout(this);
    main->addWidget(m_splitter);
}

void frmQuanLyToKhai::connectEvents()
{
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        m_remembered = item->data(0, kKeyRole).toString();
        objForm->tvLoaiToKhaiClick(m_remembered);
    });
    connect(m_from, &DateInput::changed, this, &frmQuanLyToKhai::filterChanged);
    connect(m_to, &DateInput::changed, this, &frmQuanLyToKhai::filterChanged);
    connect(m_dossier, &QLineEdit::textChanged, this, &frmQuanLyToKhai::filterChanged);
    connect(m_cmdTrongNgay, &QAbstractButton::clicked, this, [this] {
        m_from->setDate(QDate::currentDate());
        m_to->setDate(QDate::currentDate());
    });
    connect(m_chkChonAll, &QCheckBox::clicked, this, [this](bool checked) { objForm->ChonALL(checked); });
    connect(m_cmdKhaiBaoDanhSachToKhai, &QAbstractButton::clicked, this,
            [this] { objForm->KhaiBaoDanhSachToKhai(); });
    connect(m_cmdLayPhanHoi, &QAbstractButton::clicked, this, [this] { objForm->LayPhanHoi(); });
    connect(m_cmdLayPhanHoiToKhai, &QAbstractButton::clicked, this, [this] { objForm->LayPhanHoiToKhai(); });
    connect(m_cmdChiTiet, &QAbstractButton::clicked, this, [this] { objForm->ChosedTK(); });
    connect(m_grid, &DataGrid::rowActivated, this, [this] { objForm->ChosedTK(); });
    connect(m_cmdInSoTN, &QAbstractButton::clicked, this, [this] { objForm->InSoTN(); });
    connect(m_cmDDong, &QAbstractButton::clicked, this, [this] { objForm->CloseForm(); });
    connect(m_cmdDong_NSD, &QAbstractButton::clicked, this, [this] { objForm->CloseForm(); });
    connect(m_dung.stop, &QAbstractButton::clicked, this, [this] { objForm->Dung(); });
    connect(m_chkAuto, &QCheckBox::clicked, this, [this](bool checked) { objForm->Auto(checked); });
    connect(m_cmdThietLapTuDong, &QAbstractButton::clicked, this, [this] { objForm->ThietLapTuDong(); });
    // The catalogue-list panel.
    connect(m_chkChonAllNSD, &QCheckBox::clicked, this,
            [this](bool checked) { objForm->DanhDau_Click(checked ? 1 : 0); });
    connect(m_cmdLayPhanHoi_NSD, &QAbstractButton::clicked, this, [this] { objForm->LayPhanHoi_NSD(); });
    connect(m_cmdChiTiet_NSD, &QAbstractButton::clicked, this, [this] { objForm->ChosedNSD(); });
    connect(m_gridNSD, &DataGrid::rowActivated, this, [this] { objForm->ChosedNSD(); });
    connect(m_cmdChuyenTrangThai_NSD, &QAbstractButton::clicked, this,
            [this] { objForm->ChuyenTrangThai_NSD(); });
    connect(m_dungNSD.stop, &QAbstractButton::clicked, this, [this] { objForm->DungNSD(); });
    connect(m_chkAutoNSD, &QCheckBox::clicked, this, [this](bool checked) { objForm->AutoNSD(checked); });
    connect(m_cmdThietLapTuDongNSD, &QAbstractButton::clicked, this, [this] { objForm->ThietLapTuDong(); });
    m_grid->setRowStyleCallback(
        [this](int bookmark, int, RowStyle &style) { objForm->FetchRowStyle(bookmark, style); });
    m_grid->setFetchCallback(
        [this](int bookmark, int column) { return objForm->UbcFetch_TK(bookmark, column); });
    m_gridNSD->setRowStyleCallback([](int bookmark, int, RowStyle &style) {
        // Plain alternating rows, when the grid colour setting asks for them.
        SetGridRowColor(QVariant(bookmark), style);
    });
    m_gridNSD->setFetchCallback(
        [this](int bookmark, int column) { return objForm->UbcFetch_TK(bookmark, column); });
}

void frmQuanLyToKhai::filterChanged()
{
    objForm->tvLoaiToKhaiClick(m_remembered);
}

QTreeWidgetItem *frmQuanLyToKhai::node(const QString &key) const
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if ((*it)->data(0, kKeyRole).toString() == key) {
            return *it;
        }
    }
    return nullptr;
}

bool frmQuanLyToKhai::clickNode(const QString &key)
{
    QTreeWidgetItem *item = node(key);
    if (!item) {
        return false;
    }
    m_tree->setCurrentItem(item);
    emit m_tree->itemClicked(item, 0);
    return true;
}

void frmQuanLyToKhai::SizeControls(int &position)
{
    position = std::clamp(position, kSplitterMin, kSplitterMax);
    // Before the first layout the splitter has no width of its own yet.
    const int total = std::max(m_splitter->width(), width());
    const int tree = position / kTwipsPerPixel;
    m_splitter->setSizes({tree, std::max(total - tree - m_splitter->handleWidth(), 1)});
}

void frmQuanLyToKhai::loadForm()
{
    FormIcons::setProgramIcon(this);
    // Dates and dossier start empty each time the window opens.
    const QSignalBlocker blockFrom(m_from);
    const QSignalBlocker blockTo(m_to);
    const QSignalBlocker blockDossier(m_dossier);
    m_from->setDate({});
    m_to->setDate({});
    m_dossier->clear();
    m_chkAuto->setChecked(false);
    m_chkAutoNSD->setChecked(false);
    objForm->LoadData();
    m_chkAuto->setEnabled(false);
    m_remembered = QStringLiteral("node_ORIM");
    // The tree is as wide as its captions need, within the splitter's bounds.
    int widest = 0;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        int depth = 1;
        for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent()) {
            ++depth;
        }
        widest = std::max(widest, depth * m_tree->indentation()
                                      + m_tree->fontMetrics().horizontalAdvance((*it)->text(0)));
    }
    int position = (widest + m_tree->iconSize().width() + m_tree->frameWidth() * 2 + 24) * kTwipsPerPixel;
    SizeControls(position);
    if (QMdiSubWindow *frame = MdiHost::frameOf(this)) {
        frame->showMaximized();
    } else {
        showMaximized();
    }
    // Once maximised the splitter has its real width: give the tree its room again.
    QTimer::singleShot(0, this, [this, position]() mutable { SizeControls(position); });
}

bool frmQuanLyToKhai::queryUnload()
{
    if (!objForm->autoIsOn()) {
        return true;
    }
    return Dialogs::messageBox(QStringLiteral("B¹n ®ang trong chÕ ®é lÊy ph¶n håi tõ H¶i quan tù ®éng,")
                                   + QLatin1Char('\n') + QStringLiteral("b¹n cã muèn dõng kh«ng?"),
                               MsgStyle::YesNo | MsgStyle::Question, StandardMessages::noticeTitle())
           == MsgResult::Yes;
}

void frmQuanLyToKhai::unloadForm()
{
    objForm->stopAutomatic();
    // A later opening starts on a new tree and empty grids.
    m_grid->setRecordset(nullptr);
    m_gridNSD->setRecordset(nullptr);
}

void frmQuanLyToKhai::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(this, 112, QStringLiteral("5QuanLyToKhai.htm"));
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F8) {
        QWidget *focus = focusWidget();
        const auto inside
            = [focus](QWidget *grid) { return focus && (focus == grid || grid->isAncestorOf(focus)); };
        if (inside(m_grid) || inside(m_gridNSD)) {
            objForm->RemoveTK();
            event->accept();
        }
    }
}

namespace {

void openManagement()
{
    frmQuanLyToKhai::open();
}

} // namespace

// The catalogue windows' reply button opens this window.
void frmQuanLyToKhai::installLinks()
{
    GoodsHooks::of(true).openDeclarationManagement = openManagement;
    GoodsHooks::of(false).openDeclarationManagement = openManagement;
}
