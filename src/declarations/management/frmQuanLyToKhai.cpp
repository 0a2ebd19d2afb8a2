#include "frmQuanLyToKhai.h"

#include "catalogues/GoodsHooks.h"
#include "common/Function.h"
#include "common/Global.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/MdiHost.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "shell/ShellForms.h"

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
    grid->addWidget(addButton(bar, QStringLiteral("cmdTrongNgay"), QStringLiteral("Ngµy hiÖn t¹i"),
                              QStringLiteral("Ngµy hiÖn t¹i")),
                    1, 4);
    grid->addWidget(addCheck(bar, QStringLiteral("chkAuto"), QStringLiteral("Tù ®éng lÊy ph¶n &håi tõ HQ"),
                             QStringLiteral("Tù ®éng lÊy ph¶n håi tõ HQ sau mét kho¶ng thêi gian")),
                    0, 6);
    grid->addWidget(addButton(bar, QStringLiteral("cmdThietLapTuDong"),
                              QStringLiteral("&ThiÕt lËp lÊy tù ®éng"),
                              QStringLiteral("§Æt c¸c tham sè tù ®éng lÊy ph¶n håi tõ H¶i quan")),
                    1, 6);
    grid->addWidget(addButton(bar, QStringLiteral("cmdLayPhanHoi"),
                              QStringLiteral("&LÊy ph¶n håi tõ HQ cho danh s¸ch tê khai"),
                              QStringLiteral("LÊy ph¶n håi tõ H¶i quan cho danh s¸ch tê khai ®\u00adîc ®¸nh "
                                             "dÊu chän")),
                    0, 7);
    grid->addWidget(addButton(bar, QStringLiteral("cmdKhaiBaoDanhSachToKhai"),
                              QStringLiteral("&Khai b¸o danh s¸ch tê khai"),
                              QStringLiteral("Khai b¸o danh s¸ch tê khai ®\u00adîc ®¸nh dÊu chän")),
                    1, 7);
    // The action buttons keep to the right edge, as the bar was laid out.
    grid->setColumnStretch(5, 1);
    return bar;
}

QWidget *frmQuanLyToKhai::buildProgress(const QString &name, const QString &stop,
                                        const QString &numberCaption, const QString &valueCaption,
                                        const QString &numberLabel, const QString &valueLabel,
                                        const QString &resultLabel, QProgressBar **bar)
{
    auto *frame = new QGroupBox(this);
    addFrame(frame, name);
    VnText::setText(frame, QStringLiteral("KÕt nèi víi H¶i quan"));
    auto *grid = new QGridLayout(frame);
    *bar = new QProgressBar(frame);
    (*bar)->setObjectName(name == QLatin1String("fraDung") ? QStringLiteral("PrgBar")
                                                           : QStringLiteral("PrgbarNSD"));
    (*bar)->setValue(0);
    grid->addWidget(Controls::label(frame, numberCaption), 0, 0);
    grid->addWidget(addLabel(frame, numberLabel, QString()), 0, 1);
    grid->addWidget(Controls::label(frame, valueCaption), 1, 0);
    grid->addWidget(addLabel(frame, valueLabel, QString()), 1, 1);
    grid->addWidget(*bar, 2, 0, 1, 3);
    grid->addWidget(addLabel(frame, resultLabel, QString()), 3, 0, 1, 2);
    grid->addWidget(addButton(frame, stop, QStringLiteral("&Dõng")), 3, 2);
    grid->setColumnStretch(1, 1);
    frame->hide();
    return frame;
}

QWidget *frmQuanLyToKhai::buildDeclarationList()
{
    auto *frame = new QGroupBox(this);
    addFrame(frame, QStringLiteral("fraDanhSachToKhai"));
    VnText::setText(frame, QStringLiteral("Danh s¸ch tê khai, F8 lo¹i bá mét dßng khái danh s¸ch"));
    auto *layout = new QVBoxLayout(frame);
    auto *top = new QHBoxLayout;
    QCheckBox *all = addCheck(frame, QStringLiteral("chkChonAll"), QString(), kListTip);
    m_grid = new DataGrid(frame);
    m_grid->setObjectName(QStringLiteral("TDBGridListTK"));
    top->addWidget(all);
    top->addWidget(ShellForms::exportButton(frame, QStringLiteral("cmdExportExcel2"), m_grid));
    top->addStretch();
    layout->addLayout(top);
    layout->addWidget(buildProgress(QStringLiteral("fraDung"), QStringLiteral("cmdDung"),
                                    QStringLiteral("STT tê khai:"), QStringLiteral("Sè tê khai:"),
                                    QStringLiteral("lblSTT"), QStringLiteral("lblSoTK"),
                                    QStringLiteral("lblResultToKhai"), &m_progress));
    layout->addWidget(m_grid, 1);
    return frame;
}

QWidget *frmQuanLyToKhai::buildCatalogueList()
{
    auto *frame = new QGroupBox(this);
    addFrame(frame, QStringLiteral("fraDanhSachNSD"));
    VnText::setText(frame, QStringLiteral("Danh s¸ch khai b¸o, F8 lo¹i bá mét dßng khái danh s¸ch"));
    auto *layout = new QVBoxLayout(frame);
    auto *top = new QHBoxLayout;
    QCheckBox *all = addCheck(frame, QStringLiteral("chkChonAllNSD"), QString(), kListTip);
    m_gridNSD = new DataGrid(frame);
    m_gridNSD->setObjectName(QStringLiteral("grdNSD"));
    top->addWidget(all);
    top->addWidget(ShellForms::exportButton(frame, QStringLiteral("cmdExportExcel1"), m_gridNSD));
    top->addStretch();
    layout->addLayout(top);
    layout->addWidget(buildProgress(QStringLiteral("fraDungNSD"), QStringLiteral("cmdDungNSD"),
                                    QStringLiteral("STT khai b¸o:"), QStringLiteral("Sè tiÕp nhËn:"),
                                    QStringLiteral("lblSoKB"), QStringLiteral("lblSoTN"),
                                    QStringLiteral("lblResultNSD"), &m_progressNSD));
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
    auto *catalogueBarLayout = new QHBoxLayout(catalogueBar);
    catalogueBarLayout->setContentsMargins(0, 0, 0, 0);
    catalogueBarLayout->addStretch();
    catalogueBarLayout->addWidget(
        addCheck(catalogueBar, QStringLiteral("chkAutoNSD"), QStringLiteral("Tù ®éng lÊy ph¶n &håi tõ HQ"),
                 QStringLiteral("Tù ®éng lÊy ph¶n håi tõ HQ sau mét kho¶ng thêi gian")));
    catalogueBarLayout->addWidget(addButton(
        catalogueBar, QStringLiteral("cmdThietLapTuDongNSD"), QStringLiteral("&ThiÕt lËp lÊy tù ®éng"),
        QStringLiteral("§Æt c¸c tham sè tù ®éng lÊy ph¶n håi tõ H¶i quan")));

    rightLayout->addWidget(buildDeclarationBar());
    rightLayout->addWidget(catalogueBar);
    rightLayout->addWidget(buildDeclarationList(), 1);
    rightLayout->addWidget(buildCatalogueList(), 1);

    auto *bottom = new QHBoxLayout;
    QWidget *count = addFrame(new QWidget(right), QStringLiteral("fraLabel"));
    auto *countLayout = new QHBoxLayout(count);
    countLayout->setContentsMargins(0, 0, 0, 0);
    countLayout->addWidget(
        addLabel(count, QStringLiteral("lblSoToKhai"), QStringLiteral("Tæng sè tê khai:")));
    QWidget *countNSD = addFrame(new QWidget(right), QStringLiteral("frmLabel_NSD"));
    auto *countNSDLayout = new QHBoxLayout(countNSD);
    countNSDLayout->setContentsMargins(0, 0, 0, 0);
    countNSDLayout->addWidget(
        addLabel(countNSD, QStringLiteral("lblSOLUONG"), QStringLiteral("Tæng sè tê khai:")));

    QWidget *buttons = addFrame(new QWidget(right), QStringLiteral("fraButon"));
    auto *buttonsLayout = new QHBoxLayout(buttons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->addWidget(addButton(buttons, QStringLiteral("cmdInSoTN"), QStringLiteral("&In sè TN"),
                                       QStringLiteral("ChØ in nh÷ng tê khai ®¸nh dÊu chän")));
    buttonsLayout->addWidget(addButton(
        buttons, QStringLiteral("cmdLayPhanHoiToKhai"), QStringLiteral("LÊy ph¶n håi HQ cho tê &khai"),
        QStringLiteral("LÊy ph¶n håi tõ H¶i quan cho tê khai ®\u00adîc chän")));
    buttonsLayout->addWidget(addButton(buttons, QStringLiteral("cmdChiTiet"), QStringLiteral("&Chi tiÕt"),
                                       QStringLiteral("Xem chi tiÕt tê khai")));
    buttonsLayout->addWidget(addButton(buttons, QStringLiteral("cmDDong"), QStringLiteral("§ã&ng")));

    QWidget *buttonsNSD = addFrame(new QWidget(right), QStringLiteral("fraButton_NSD"));
    auto *buttonsNSDLayout = new QHBoxLayout(buttonsNSD);
    buttonsNSDLayout->setContentsMargins(0, 0, 0, 0);
    buttonsNSDLayout->addWidget(addButton(buttonsNSD, QStringLiteral("cmdChuyenTrangThai_NSD"),
                                          QStringLiteral("ChuyÓn tr¹ng th¸i ")));
    buttonsNSDLayout->addWidget(
        addButton(buttonsNSD, QStringLiteral("cmdLayPhanHoi_NSD"),
                  QStringLiteral("LÊy ph¶n håi HQ cho danh s¸ch ®\u00adîc chän"),
                  QStringLiteral("LÊy ph¶n håi tõ H¶i quan cho tê khai ®\u00adîc chän")));
    buttonsNSDLayout->addWidget(addButton(buttonsNSD, QStringLiteral("cmdChiTiet_NSD"),
                                          QStringLiteral("&Chi tiÕt"),
                                          QStringLiteral("Xem chi tiÕt tê khai")));
    buttonsNSDLayout->addWidget(
        addButton(buttonsNSD, QStringLiteral("cmdDong_NSD"), QStringLiteral("§ã&ng")));

    // Room for the count however many rows the list holds; the catalogue side's count names its
    // kind only, so its buttons still fit beside the tree at 1024 pixels.
    QLabel *count1 = m_labels.value(QStringLiteral("lblSoToKhai"));
    count1->setMinimumWidth(
        count1->fontMetrics().horizontalAdvance(count1->text() + QStringLiteral(" NPL: 000000")));
    QLabel *count2 = m_labels.value(QStringLiteral("lblSOLUONG"));
    count2->setMinimumWidth(
        count2->fontMetrics().horizontalAdvance(VnText::toScreen(QStringLiteral("Tæng sè NPL: 000000"))));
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
    connect(button(QStringLiteral("cmdTrongNgay")), &QAbstractButton::clicked, this, [this] {
        m_from->setDate(QDate::currentDate());
        m_to->setDate(QDate::currentDate());
    });
    connect(check(QStringLiteral("chkChonAll")), &QCheckBox::clicked, this,
            [this](bool checked) { objForm->ChonALL(checked); });
    connect(button(QStringLiteral("cmdKhaiBaoDanhSachToKhai")), &QAbstractButton::clicked, this,
            [this] { objForm->KhaiBaoDanhSachToKhai(); });
    connect(button(QStringLiteral("cmdLayPhanHoi")), &QAbstractButton::clicked, this,
            [this] { objForm->LayPhanHoi(); });
    connect(button(QStringLiteral("cmdLayPhanHoiToKhai")), &QAbstractButton::clicked, this,
            [this] { objForm->LayPhanHoiToKhai(); });
    connect(button(QStringLiteral("cmdChiTiet")), &QAbstractButton::clicked, this,
            [this] { objForm->ChosedTK(); });
    connect(m_grid, &DataGrid::rowActivated, this, [this] { objForm->ChosedTK(); });
    connect(button(QStringLiteral("cmdInSoTN")), &QAbstractButton::clicked, this,
            [this] { objForm->InSoTN(); });
    connect(button(QStringLiteral("cmDDong")), &QAbstractButton::clicked, this,
            [this] { objForm->CloseForm(); });
    connect(button(QStringLiteral("cmdDong_NSD")), &QAbstractButton::clicked, this,
            [this] { objForm->CloseForm(); });
    connect(button(QStringLiteral("cmdDung")), &QAbstractButton::clicked, this, [this] { objForm->Dung(); });
    connect(check(QStringLiteral("chkAuto")), &QCheckBox::clicked, this,
            [this](bool checked) { objForm->Auto(checked); });
    connect(button(QStringLiteral("cmdThietLapTuDong")), &QAbstractButton::clicked, this,
            [this] { objForm->ThietLapTuDong(); });
    // The catalogue-list panel.
    connect(check(QStringLiteral("chkChonAllNSD")), &QCheckBox::clicked, this,
            [this](bool checked) { objForm->DanhDau_Click(checked ? 1 : 0); });
    connect(button(QStringLiteral("cmdLayPhanHoi_NSD")), &QAbstractButton::clicked, this,
            [this] { objForm->LayPhanHoi_NSD(); });
    connect(button(QStringLiteral("cmdChiTiet_NSD")), &QAbstractButton::clicked, this,
            [this] { objForm->ChosedNSD(); });
    connect(m_gridNSD, &DataGrid::rowActivated, this, [this] { objForm->ChosedNSD(); });
    connect(button(QStringLiteral("cmdChuyenTrangThai_NSD")), &QAbstractButton::clicked, this,
            [this] { objForm->ChuyenTrangThai_NSD(); });
    connect(button(QStringLiteral("cmdDungNSD")), &QAbstractButton::clicked, this,
            [this] { objForm->DungNSD(); });
    connect(check(QStringLiteral("chkAutoNSD")), &QCheckBox::clicked, this,
            [this](bool checked) { objForm->AutoNSD(checked); });
    connect(button(QStringLiteral("cmdThietLapTuDongNSD")), &QAbstractButton::clicked, this,
            [this] { objForm->ThietLapTuDong(); });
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
    ShellForms::setProgramIcon(this);
    // Dates and dossier start empty each time the window opens.
    const QSignalBlocker blockFrom(m_from);
    const QSignalBlocker blockTo(m_to);
    const QSignalBlocker blockDossier(m_dossier);
    m_from->setDate({});
    m_to->setDate({});
    m_dossier->clear();
    check(QStringLiteral("chkAuto"))->setChecked(false);
    check(QStringLiteral("chkAutoNSD"))->setChecked(false);
    objForm->LoadData();
    check(QStringLiteral("chkAuto"))->setEnabled(false);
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
