#include "frmNhapToKhaiTuHeThongKhac.h"

#include "ERPDeclarationCopy.h"
#include "common/GridExport.h"
#include "mdERP.h"

#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/Grid2EXCEL.h"
#include "common/core/ErrorText.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "common/WorkProgress.h"
#include "declarations/forms/frmToKhaiNhap.h"
#include "declarations/forms/frmToKhaiXuat.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kForm = QStringLiteral("Form:frmNhapToKhaiTuHeThongKhac");

const QString kCopying
    = QStringLiteral("\u00a7ang \u00ae\u00e4c t\u00ea khai t\u00f5 h\u00d6 th\u00e8ng kh\u00b8c...");
const QString kCopyStopped
    = QStringLiteral("\u00a7\u00b7 d\u00f5ng; t\u00ea khai ch\u00ada \u00ae\u00ad\u00eec "
                     "ch\u00d0p v\u00b5o c\u00f6a s\u00e6 t\u00ea khai.");

QString location(const char16_t *procedure)
{
    return ErrorLocation(kForm, u"Sub", procedure);
}

// "Chưa thiết lập cơ sở dữ liệu của hệ thống khác. Hãy nhập tên máy chủ, ..."
const QString kNotSet = QStringLiteral(
    "Ch\u00ada thi\u00d5t l\u00cbp c\u00ac s\u00eb d\u00f7 li\u00d6u c\u00f1a h\u00d6 th\u00e8ng "
    "kh\u00b8c. H\u00b7y nh\u00cbp t\u00aan m\u00b8y ch\u00f1, t\u00aan CSDL, t\u00aan truy nh\u00cbp "
    "v\u00b5 m\u00b7 truy nh\u00cbp \u00eb trang k\u00d5t n\u00e8i c\u00f1a c\u00f6a s\u00e6 n\u00b5y, "
    "b\u00cam Ghi, r\u00e5i \u00ae\u00e3ng v\u00b5 m\u00eb l\u00b9i c\u00f6a s\u00e6.");
// "Không kết nối được tới cơ sở dữ liệu của hệ thống khác. Hãy kiểm tra tên máy chủ, ..."
const QString kNotConnected = QStringLiteral(
    "Kh\u00abng k\u00d5t n\u00e8i \u00ae\u00ad\u00eec t\u00edi c\u00ac s\u00eb d\u00f7 li\u00d6u "
    "c\u00f1a h\u00d6 th\u00e8ng kh\u00b8c. H\u00b7y ki\u00d3m tra t\u00aan m\u00b8y ch\u00f1, "
    "t\u00aan CSDL, t\u00aan truy nh\u00cbp v\u00b5 m\u00b7 truy nh\u00cbp \u00eb trang k\u00d5t "
    "n\u00e8i c\u00f1a c\u00f6a s\u00e6 n\u00b5y, b\u00cam Ghi, r\u00e5i \u00ae\u00e3ng v\u00b5 "
    "m\u00eb l\u00b9i c\u00f6a s\u00e6.");
const QString kConnectFailed
    = QStringLiteral("\u00a7\u00b7 c\u00e3 l\u00e7i khi k\u00d5t n\u00e8i CSDL!\r\n");

QList<GridColumn> listColumns()
{
    const QList<GridValueItem> states{
        {QStringLiteral("N"), QStringLiteral("NhËp míi")},
        {QStringLiteral("E"), QStringLiteral("§· khai ®iÖn tö")},
        {QStringLiteral("D"), QStringLiteral("§· ®¨ng ký ")},
        {QStringLiteral("K"), QStringLiteral("§· kiÓm ho¸")},
        {QStringLiteral("S"), QStringLiteral("§· tÝnh thuÕ sau kiÓm ho¸")},
        {QStringLiteral("C"), QStringLiteral("§iÒu chØnh thuÕ")},
        {QStringLiteral("H"), QStringLiteral("Huû")},
    };
    return {
        GridColumn{
            .caption = QStringLiteral("Sè TT"), .dataField = QStringLiteral("_DToKhaiMDID"), .width = 70},
        GridColumn{
            .caption = QStringLiteral("Sè tiÕp nhËn"), .dataField = QStringLiteral("_SOTN"), .width = 100},
        GridColumn{.caption = QStringLiteral("Sè tê khai"), .dataField = QStringLiteral("SoTK"), .width = 90},
        GridColumn{.caption = QStringLiteral("Ngµy ®¨ng ký"),
                   .dataField = QStringLiteral("Ngay_DK"),
                   .width = 110,
                   .format = QStringLiteral("dd/mm/yyyy")},
        GridColumn{.caption = QStringLiteral("Lo¹i H×nh"), .dataField = QStringLiteral("Ma_LH"), .width = 90},
        GridColumn{.caption = QStringLiteral("Tr¹ng Th¸i"),
                   .dataField = QStringLiteral("TTTK"),
                   .width = 190,
                   .editor = GridColumn::Editor::ValueList,
                   .valueItems = states},
        GridColumn{
            .caption = QStringLiteral("Sè vËn ®¬n"), .dataField = QStringLiteral("VAN_DON"), .width = 150},
        GridColumn{.caption = QStringLiteral("Sè HSTK"), .dataField = QStringLiteral("SOHSTK"), .width = 120},
    };
}

/// The number a search box holds, or an invalid QVariant when it holds none.
QVariant numberIn(const QLineEdit *box)
{
    bool ok = false;
    const double n = box->text().trimmed().toDouble(&ok);
    if (!ok) {
        return {};
    }
    if (n == double(qint64(n))) {
        return qint64(n);
    }
    return n;
}

} // namespace

frmNhapToKhaiTuHeThongKhac::frmNhapToKhaiTuHeThongKhac(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmNhapToKhaiTuHeThongKhac"));
    VnText::setWindowTitle(this, QStringLiteral("T×m tê khai tõ hÖ thèng kh¸c"));
    using namespace Controls;

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    // Page 0: the search.
    auto *searchPage = new QWidget(SSTab1);
    auto *conditions = new QGroupBox(searchPage);
    VnText::setText(conditions, QStringLiteral("§iÒu kiÖn t×m kiÕm"));
    txtSoTKTuSinh = lineEdit(conditions, QStringLiteral("txtSoTKTuSinh"));
    txtSoHSTK = lineEdit(conditions, QStringLiteral("txtSoHSTK"));
    VnText::setToolTip(txtSoHSTK, QStringLiteral("Sè hå s¬ tê khai"));
    txtSoVanDon = lineEdit(conditions, QStringLiteral("txtSoVanDon"));
    txtNamDangKy = lineEdit(conditions, QStringLiteral("txtNamDangKy"));
    Option1 = option(conditions, QStringLiteral("Option1"),
                     QStringLiteral("Tê khai ch\u00ada chuyÓn sang hÖ thèng"));
    Option2
        = option(conditions, QStringLiteral("Option2"), QStringLiteral("Tê khai ®· chuyÓn sang hÖ thèng"));
    Option1->setChecked(true);
    CheckAll = checkBox(conditions, QStringLiteral("CheckAll"), QStringLiteral("TÊt c¶"));
    auto *conditionGrid = new QGridLayout(conditions);
    conditionGrid->addWidget(label(conditions, QStringLiteral("Sè TT: ")), 0, 0);
    conditionGrid->addWidget(txtSoTKTuSinh, 0, 1);
    conditionGrid->addWidget(label(conditions, QStringLiteral("Sè Hå s¬:")), 0, 2);
    conditionGrid->addWidget(txtSoHSTK, 0, 3);
    conditionGrid->addWidget(label(conditions, QStringLiteral("Sè vËn ®¬n:")), 0, 4);
    conditionGrid->addWidget(txtSoVanDon, 0, 5);
    conditionGrid->addWidget(label(conditions, QStringLiteral("N¨m §K:")), 0, 6);
    conditionGrid->addWidget(txtNamDangKy, 0, 7);
    auto *options = new QHBoxLayout;
    options->addWidget(Option1);
    options->addWidget(Option2);
    options->addWidget(CheckAll);
    options->addStretch();
    conditionGrid->addLayout(options, 1, 0, 1, 8);
    for (int column : {1, 3, 5}) {
        conditionGrid->setColumnStretch(column, 1);
    }

    auto *results = new QGroupBox(searchPage);
    VnText::setText(results, QStringLiteral("KÕt qu¶ t×m kiÕm"));
    TDBGridListTK = new DataGrid(results);
    TDBGridListTK->setObjectName(QStringLiteral("TDBGridListTK"));
    TDBGridListTK->setColumns(listColumns());
    TDBGridListTK->setAllowUpdate(false);
    TDBGridListTK->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    cmdExportExcel2 = GridExport::exportButton(results, QStringLiteral("cmdExportExcel2"));
    VnText::setToolTip(cmdExportExcel2, QStringLiteral("XuÊt Excel"));
    auto *resultLayout = new QVBoxLayout(results);
    resultLayout->addWidget(cmdExportExcel2, 0, Qt::AlignLeft);
    resultLayout->addWidget(TDBGridListTK, 1);

    auto *searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(conditions);
    searchLayout->addWidget(results, 1);
    VnText::addTab(SSTab1, searchPage, QStringLiteral("T×m kiÕm tê khai"));

    // Page 1: the connection.
    auto *connectionPage = new QWidget(SSTab1);
    txtUserName = lineEdit(connectionPage, QStringLiteral("txtUserName"));
    txtPassWord = lineEdit(connectionPage, QStringLiteral("txtPassWord"), true);
    txtDataBaseName = lineEdit(connectionPage, QStringLiteral("txtDataBaseName"));
    txtServerName = lineEdit(connectionPage, QStringLiteral("txtServerName"));
    cmdGhi = button(connectionPage, QStringLiteral("cmdGhi"), QStringLiteral("&Ghi"));
    auto *picture = new QLabel(connectionPage);
    picture->setPixmap(QApplication::windowIcon().pixmap(64, 64));
    auto *connectionGrid = new QGridLayout;
    int row = 0;
    for (const auto &[caption, box] : {std::pair{QStringLiteral("Tªn truy nhËp"), txtUserName},
                                       std::pair{QStringLiteral("M· truy nhËp"), txtPassWord},
                                       std::pair{QStringLiteral("Tªn CSDL"), txtDataBaseName},
                                       std::pair{QStringLiteral("Tªn M¸y chñ"), txtServerName}}) {
        connectionGrid->addWidget(label(connectionPage, caption), row, 0);
        connectionGrid->addWidget(box, row, 1);
        box->setMinimumWidth(260);
        ++row;
    }
    connectionGrid->addWidget(cmdGhi, row, 1, Qt::AlignRight);
    auto *fields = new QVBoxLayout;
    fields->addLayout(connectionGrid);
    fields->addStretch();
    auto *connectionLayout = new QHBoxLayout(connectionPage);
    connectionLayout->addWidget(picture, 0, Qt::AlignTop);
    connectionLayout->addLayout(fields);
    connectionLayout->addStretch();
    VnText::addTab(SSTab1, connectionPage, QStringLiteral("KÕt nèi tíi hÖ th«ng kh¸c"));

    cmdXoa = button(this, QStringLiteral("cmdXoa"), QStringLiteral("&Xãa tê khai"));
    cmdTim = button(this, QStringLiteral("cmdTim"), QStringLiteral("&T×m"));
    cmdChon = button(this, QStringLiteral("cmdChon"), QStringLiteral("&Chän"));
    cmDDong = button(this, QStringLiteral("cmDDong"), QStringLiteral("§ã&ng"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdXoa);
    buttons->addStretch();
    buttons->addWidget(cmdTim);
    buttons->addWidget(cmdChon);
    buttons->addWidget(cmDDong);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);
    resize(1060, 620);
    setKeyPreview(true);

    connect(cmdTim, &QPushButton::clicked, this, [this] { search(); });
    connect(Option1, &QRadioButton::clicked, this, [this] {
        Key_TTTK_Loc = QStringLiteral("N");
        search();
    });
    connect(Option2, &QRadioButton::clicked, this, [this] {
        Key_TTTK_Loc = QStringLiteral("E");
        search();
    });
    connect(CheckAll, &QCheckBox::clicked, this, [this] { checkAllClicked(); });
    connect(txtSoHSTK, &QLineEdit::textChanged, this, [this] { search(false); });
    connect(txtSoVanDon, &QLineEdit::textChanged, this, [this] { search(false); });
    connect(cmdChon, &QPushButton::clicked, this, [this] { choose(); });
    connect(TDBGridListTK, &QTableView::doubleClicked, this, [this] { choose(); });
    connect(cmdXoa, &QPushButton::clicked, this, [this] { deleteDeclaration(); });
    connect(cmdExportExcel2, &QToolButton::clicked, this, [this] { Grid2EXCEL(*TDBGridListTK); });
    connect(cmdGhi, &QPushButton::clicked, this, [this] { saveSettings(); });
    connect(cmDDong, &QPushButton::clicked, this, [this] { close(); });
}

frmNhapToKhaiTuHeThongKhac::~frmNhapToKhaiTuHeThongKhac() = default;

void frmNhapToKhaiTuHeThongKhac::loadForm()
{
    // The window is kept between openings: each opening starts as the first did.
    for (QLineEdit *box : {txtSoTKTuSinh, txtSoHSTK, txtSoVanDon, txtNamDangKy}) {
        const QSignalBlocker quiet(box);
        box->clear();
    }
    Option1->setChecked(true);
    Option1->setEnabled(true);
    Option2->setEnabled(true);
    CheckAll->setChecked(false);
    m_all = false;
    TDBGridListTK->setRecordset(nullptr);
    oRs.reset();
    SSTab1->setCurrentIndex(0);
    mdERP::connected() = false;
    setWindowIcon(QApplication::windowIcon());
    m_activated = false;
    VnText::setWindowTitle(this, QStringLiteral("T×m tê khai: ") + Global::state().TenHQ);
    try {
        mdERP::LoadERPSettings();
        const mdERP::ERPSettings &s = mdERP::settings();
        txtUserName->setText(VnText::toScreen(s.userId));
        txtPassWord->setText(s.password);
        txtDataBaseName->setText(VnText::toScreen(s.databaseName));
        txtServerName->setText(VnText::toScreen(s.serverName));
        // Nothing set yet is no failure: the clerk is told once where to set it.
        if (s.serverName.isEmpty()) {
            connectedOrTold(true);
            return;
        }
        mdERP::ConnectERP();
    } catch (const Error &error) {
        if (error.providerErrors().isEmpty()) {
            Dialogs::messageBox(kConnectFailed + error.description(), MsgStyle::OkOnly, CommonText::notice);
            return;
        }
        // What the server said goes to the log; the clerk reads what to check.
        BuildErrorLog(QStringLiteral("frmNhapToKhaiTuHeThongKhac"), QStringLiteral("Form_Load"),
                      &mdERP::connection(), location(u"Form_Load") + error.description());
        SSTab1->setCurrentIndex(1);
        Dialogs::messageBox(kConnectFailed + kNotConnected, MsgStyle::OkOnly, CommonText::notice);
    } catch (const std::exception &error) {
        Dialogs::messageBox(kConnectFailed + QString::fromLocal8Bit(error.what()), MsgStyle::OkOnly,
                            CommonText::notice);
    }
}

bool frmNhapToKhaiTuHeThongKhac::connectedOrTold(bool tell)
{
    if (mdERP::connected()) {
        return true;
    }
    TDBGridListTK->setRecordset(nullptr);
    oRs.reset();
    cmdChon->setEnabled(false);
    if (tell) {
        SSTab1->setCurrentIndex(1);
        Dialogs::messageBox(mdERP::settings().serverName.isEmpty() ? kNotSet : kNotConnected,
                            MsgStyle::OkOnly | MsgStyle::Information, CommonText::notice);
    }
    return false;
}

void frmNhapToKhaiTuHeThongKhac::activateForm()
{
    if (m_activated) {
        return;
    }
    txtSoTKTuSinh->setFocus();
    SetMouseDefault();
    m_all = false;
    m_activated = true;
    Key_TTTK_Loc = QStringLiteral("N");
    // A missing or failed connection was told at the load: once is enough.
    search(false);
    txtSoVanDon->setFocus();
}

void frmNhapToKhaiTuHeThongKhac::unloadForm()
{
    TDBGridListTK->setRecordset(nullptr);
    oRs.reset();
    mdERP::CloseERP();
}

void frmNhapToKhaiTuHeThongKhac::keyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_F1) {
        return;
    }
    if (XorN == QLatin1String("N")) {
        ShowHelpTopic(this, 112, QStringLiteral("4ToKhaiNhap.htm#TimKiem"));
    } else if (XorN == QLatin1String("X")) {
        ShowHelpTopic(this, 112, QStringLiteral("5ToKhaiXuat.htm#TimKiem"));
    }
}

void frmNhapToKhaiTuHeThongKhac::search(bool tell)
{
    if (!connectedOrTold(tell)) {
        return;
    }
    try {
        QString sql = QStringLiteral("SELECT * FROM DToKhaiMD WHERE _XorN = ?");
        QVariantList params{XorN};
        if (const QVariant n = numberIn(txtSoTKTuSinh); n.isValid()) {
            sql += QStringLiteral(" AND _DToKhaiMDID = ?");
            params << n;
        }
        // The typed text keeps its LIKE meaning, bound as the pattern.
        if (const QString text = VnText::text(txtSoVanDon); !text.isEmpty()) {
            sql += QStringLiteral(" AND VAN_DON LIKE ?");
            params << QString(text + QLatin1Char('%'));
        }
        if (const QString text = VnText::text(txtSoHSTK); !text.isEmpty()) {
            sql += QStringLiteral(" AND SoHSTK LIKE ?");
            params << QString(text + QLatin1Char('%'));
        }
        if (const QVariant n = numberIn(txtNamDangKy); n.isValid()) {
            sql += QStringLiteral(" AND NAMDK = ?");
            params << n;
        }
        if (!m_all) {
            sql += QStringLiteral(" AND TTTK = ?");
            params << Key_TTTK_Loc;
        }
        sql += QStringLiteral(" ORDER BY _DToKhaiMDID DESC");
        m_lastSql = sql;
        oRs = mdERP::OpenRsERP(sql, params);
        if (!oRs) {
            TDBGridListTK->setRecordset(nullptr);
            cmdChon->setEnabled(false);
            // "Kh«ng cã danh s¸ch tê khai."
            throw Error(ErrorNumber::ObjectClosed, QStringLiteral("frmNhapToKhaiTuHeThongKhac"),
                        QStringLiteral("Kh«ng c\u00e3 danh s¸ch tê khai."));
        }
        TDBGridListTK->setRecordset(oRs);
        if (oRs->recordCount() == 0) {
            cmdChon->setEnabled(false);
            return;
        }
        cmdChon->setEnabled(true);
        if (oRs->recordCount() == 1) {
            TDBGridListTK->setFocus();
            cmdChon->setFocus();
        }
    } catch (...) {
        ReportCurrentError();
    }
}

void frmNhapToKhaiTuHeThongKhac::checkAllClicked()
{
    m_all = CheckAll->isChecked();
    Option1->setEnabled(!m_all);
    Option2->setEnabled(!m_all);
}

bool frmNhapToKhaiTuHeThongKhac::copy(bool import, Recordset &header, Recordset *lines)
{
    const char16_t *member = import ? u"LoadToKhaiNhapERP" : u"LoadToKhaiXuatERP";
    try {
        DeclarationFormController &controller
            = import
                  ? static_cast<DeclarationFormController &>(Forms::instance<frmToKhaiNhap>()->objForm.get())
                  : static_cast<DeclarationFormController &>(Forms::instance<frmToKhaiXuat>()->objForm.get());
        if (!controller.oRsDHangMDDK) {
            controller.LoadHangDK();
        }
        ERPDeclarationCopy::copy(import ? ERPDeclarationCopy::Direction::Import
                                        : ERPDeclarationCopy::Direction::Export,
                                 controller, header, lines, m_going);
        return true;
    } catch (const WorkStopped &) {
        // Stopped before the window changed: nothing of the declaration is in it.
        SetMouseDefault();
        return false;
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location(member));
        return false;
    }
}

bool frmNhapToKhaiTuHeThongKhac::LoadToKhaiNhapERP(Recordset &oRsToKhai, Recordset *oRsHangToKhai)
{
    return copy(true, oRsToKhai, oRsHangToKhai);
}

bool frmNhapToKhaiTuHeThongKhac::LoadToKhaiXuatERP(Recordset &oRsToKhai, Recordset *oRsHangToKhai)
{
    return copy(false, oRsToKhai, oRsHangToKhai);
}

void frmNhapToKhaiTuHeThongKhac::choose()
{
    if (!oRs || oRs->eof() || oRs->bof()) {
        return;
    }
    qint32 key = 0;
    RecordsetPtr lines;
    // A declaration of many lines on a distant server takes a while: its window, with a stop.
    WorkProgress progress(kCopying, QStringLiteral("dlgImportProgress"));
    try {
        key = oRs->value(QStringLiteral("_DToKhaiMDID")).toInt();
        const AskedStatements asked(mdERP::connection(), [&progress] { return progress.going(); });
        lines = mdERP::OpenRsERP(
            QStringLiteral("SELECT * FROM DHangMDDK WHERE _DToKhaiMDID = ? ORDER BY DHangMDDKID"), {key});
    } catch (...) {
        progress.finish();
        ReportCurrentError(location(u"cmdChon_Click"));
        return;
    }
    const auto stopped = [&progress] {
        progress.finish();
        WorkProgress::tellStopped(kCopyStopped);
    };
    if (progress.stopped()) {
        stopped();
        return;
    }
    if (!lines) {
        return; // reported by the opener; nothing copied, nothing marked
    }
    const bool import = XorN == QLatin1String("N");
    m_going = [&progress] { progress.goOrStop(); };
    const auto done = qScopeGuard([this] { m_going = nullptr; });
    const bool copied = import ? LoadToKhaiNhapERP(*oRs, lines.get()) : LoadToKhaiXuatERP(*oRs, lines.get());
    progress.finish();
    if (progress.stopped()) {
        stopped();
        return;
    }
    if (!copied) {
        return; // the window stays as it was and the source unmarked: it can be chosen again
    }
    // Marked only once copied, so a declaration never shows as transferred when it was not.
    mdERP::ExecuteERP(QStringLiteral("UPDATE DToKhaiMD SET TTTK = ? WHERE _DToKhaiMDID = ?"),
                      {QStringLiteral("E"), key}, location(u"cmdChon_Click"));
    if (import) {
        Forms::instance<frmToKhaiNhap>()->SSTabTKN()->setCurrentIndex(0);
    } else {
        Forms::instance<frmToKhaiXuat>()->SSTabTKX()->setCurrentIndex(0);
    }
    close();
}

void frmNhapToKhaiTuHeThongKhac::deleteDeclaration()
{
    if (!connectedOrTold(true)) {
        return;
    }
    try {
        if (!oRs) {
            throw Error(ErrorNumber::ObjectClosed, QStringLiteral("frmNhapToKhaiTuHeThongKhac"),
                        QStringLiteral("Kh«ng c\u00e3 danh s¸ch tê khai."));
        }
        if (oRs->eof() || oRs->bof()) {
            return;
        }
        const int answer = Dialogs::messageBox(
            QStringLiteral(
                "B¹n c\u00e3 ch¾c ch¾n muèn xo¸ tê khai nµy kh«ng?\rChän [Yes] §Ó xo¸\rChän [No] Kh«ng xo¸."),
            MsgStyle::YesNo + MsgStyle::Exclamation, CommonText::notice);
        if (answer != MsgResult::Yes) {
            return;
        }
        const qint32 key = oRs->value(QStringLiteral("_DToKhaiMDID")).toInt();
        Connection &c = mdERP::connection();
        // Both or neither: a header never stays without the goods lines it had.
        Transaction transaction(c);
        if (!transaction.isActive()) {
            throw c.lastError(QStringLiteral("Beginning a transaction"));
        }
        for (const QString &sql : {QStringLiteral("DELETE FROM DHangMDDK WHERE _DToKhaiMDID = ?"),
                                   QStringLiteral("DELETE FROM DToKhaiMD WHERE _DToKhaiMDID = ?")}) {
            c.setLastSql(sql);
            Global::state().gsLastSQL = sql;
            if (!c.execute(sql, {key})) {
                throw c.lastError(QStringLiteral("Deleting the declaration"));
            }
        }
        if (!transaction.commit()) {
            throw c.lastError(QStringLiteral("Committing the deletion"));
        }
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location(u"cmdXoa_Click"));
        return;
    }
    search();
}

void frmNhapToKhaiTuHeThongKhac::saveSettings()
{
    mdERP::ERPSettings values;
    values.userId = VnText::text(txtUserName);
    values.password = txtPassWord->text();
    values.databaseName = VnText::text(txtDataBaseName);
    values.serverName = VnText::text(txtServerName);
    if (mdERP::SaveERPSettings(values)) {
        Dialogs::messageBox(CommonText::saved, MsgStyle::Information, CommonText::notice);
    } else {
        // "Kh«ng ghi ®­îc c¸c th«ng sè kÕt nèi."
        Dialogs::messageBox(QStringLiteral("Kh«ng ghi ®\u00adîc c¸c th«ng sè kÕt nèi."), MsgStyle::Critical,
                            CommonText::notice);
    }
}
