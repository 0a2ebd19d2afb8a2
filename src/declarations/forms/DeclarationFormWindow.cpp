#include "DeclarationFormWindow.h"

#include "DeclarationFormController.h"
#include "DeclarationLinks.h"
#include "DeclarationOpeners.h"
#include "ImportDeclarationValues.h"
#include "common/Function.h"
#include "common/Global.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/GrowingTextBox.h"
#include "platform/forms/NumberInput.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int codeColumn = 1;
constexpr int originColumn = 4;

QString tcvn(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

DeclarationFormWindow::DeclarationFormWindow(QWidget *parent)
    : FormBase(parent)
{
    setMdiChild(true);
    setKeyPreview(true);
    m_tabs = new QTabWidget(this);
}

DeclarationFormWindow::~DeclarationFormWindow() = default;

void DeclarationFormWindow::detachControls()
{
    for (QObject *child : findChildren<QObject *>()) {
        child->blockSignals(true);
    }
}

QLineEdit *DeclarationFormWindow::addLine(QWidget *parent, const QString &name, int maxLength)
{
    QLineEdit *edit = Controls::lineEdit(parent, name);
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
    }
    m_texts.insert(name, edit);
    return edit;
}

GrowingTextBox *DeclarationFormWindow::addGrowing(QWidget *parent, const QString &name, int maxLength)
{
    auto *box = new GrowingTextBox(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    m_texts.insert(name, box);
    return box;
}

QPlainTextEdit *DeclarationFormWindow::addMultiLine(QWidget *parent, const QString &name, int maxLength)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setMaximumHeight(60);
    if (maxLength > 0) {
        // The column's length holds for what is typed, as a single-line box's limit does.
        connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
            const QString text = box->toPlainText();
            if (text.size() > maxLength) {
                QTextCursor cursor = box->textCursor();
                box->setPlainText(text.left(maxLength));
                cursor.movePosition(QTextCursor::End);
                box->setTextCursor(cursor);
            }
        });
    }
    m_texts.insert(name, box);
    return box;
}

DateInput *DeclarationFormWindow::addDate(QWidget *parent, const QString &name)
{
    auto *date = new DateInput(parent);
    date->setObjectName(name);
    m_dates.insert(name, date);
    return date;
}

NumberInput *DeclarationFormWindow::addNumber(QWidget *parent, const QString &name, int decimals)
{
    auto *number = new NumberInput(parent);
    number->setObjectName(name);
    number->setDecimals(decimals);
    m_numbers.insert(name, number);
    return number;
}

ComboList *DeclarationFormWindow::addList(QWidget *parent, const QString &name, int columns)
{
    auto *list = new ComboList(parent);
    list->setObjectName(name);
    list->setMinimumWidth(140);
    // The code (second column, or the only one) is what the controller reads.
    list->setBoundColumn(columns > 1 ? 1 : 0);
    m_lists.insert(name, list);
    return list;
}

QPushButton *DeclarationFormWindow::addButton(QWidget *parent, const QString &name, const QString &caption)
{
    QPushButton *b = Controls::button(parent, name, caption);
    m_buttons.insert(name, b);
    return b;
}

QRadioButton *DeclarationFormWindow::addTypeButton(QWidget *parent, const QString &name,
                                                   const QString &caption)
{
    QRadioButton *b = Controls::option(parent, name, caption);
    m_types.insert(name, b);
    return b;
}

void DeclarationFormWindow::buildFrame(const QString &tabName, QWidget *header, QWidget *goods,
                                       QWidget *result, const QList<CommandButton> &bottom)
{
    m_tabs->setObjectName(tabName);
    // The long header page scrolls, so the window fits the main window on a small screen.
    auto *headerArea = new QScrollArea;
    headerArea->setFrameShape(QFrame::NoFrame);
    headerArea->setWidgetResizable(true);
    headerArea->setWidget(header);
    VnText::addTab(m_tabs, headerArea, QStringLiteral("Th«ng tin chung cña tê khai"));
    VnText::addTab(m_tabs, goods, QStringLiteral("Danh s¸ch hµng khai b¸o"));
    VnText::addTab(m_tabs, result, QStringLiteral("KÕt qu¶ xö lý tê khai"));
    auto *buttons = new QHBoxLayout;
    for (const CommandButton &b : bottom) {
        buttons->addWidget(*b.member = addButton(this, tcvn(b.name), tcvn(b.caption)));
    }
    VnText::setToolTip(cmdExcel, QStringLiteral("Export tê khai ra EXCEL; F2 ®Ó import tê khai tõ EXCEL"));
    VnText::setToolTip(cmdINTK, QStringLiteral("In tê khai theo TT 15/2012/TT-BTC"));
    auto *main = new QVBoxLayout(this);
    main->addWidget(m_tabs, 1);
    main->addLayout(buttons);
}

void DeclarationFormWindow::fitToForm(const QSize &room)
{
    const auto *headerArea = qobject_cast<QScrollArea *>(m_tabs->widget(0));
    QSize wanted;
    if (headerArea && headerArea->widget()) {
        // The scroll area tells less than its page wants: the page's own hint, with the tabs and
        // the buttons around it, is what shows it whole.
        const QSize page = headerArea->widget()->sizeHint();
        const QSize frame = sizeHint() - m_tabs->sizeHint();
        const int around = 2 * m_tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
        wanted = wanted.expandedTo(
            {page.width() + frame.width() + around,
             page.height() + m_tabs->tabBar()->sizeHint().height() + frame.height() + around});
    }
    // Never smaller than the form was drawn (1000 x 680): a small screen scrolls the page.
    resize(wanted.boundedTo(room).expandedTo({1000, 680}));
}

void DeclarationFormWindow::addRow(QGridLayout *grid, int &row, QLabel *caption,
                                   std::initializer_list<QWidget *> widgets)
{
    grid->addWidget(caption, row, 0);
    auto *h = new QHBoxLayout;
    for (QWidget *w : widgets) {
        // A list of names beside their code box takes the room of the row, so the name shows whole.
        const auto *list = qobject_cast<ComboList *>(w);
        h->addWidget(w, list && list->boundColumn() == 1 ? 1 : 0);
    }
    grid->addLayout(h, row, 1);
    ++row;
}

void DeclarationFormWindow::addOfficeStrip(QWidget *f, QGridLayout *grid, int &row, bool dateCaptions)
{
    const auto label = [f](const QString &caption) { return Controls::label(f, caption); };
    cmbChiCucHQ = addList(f, QStringLiteral("cmbChiCucHQ"), 2);
    cmbChiCucHQ->setEnabled(false);
    txtMa_HQ = addLine(f, QStringLiteral("txtMa_HQ"), 6);
    txtMa_HQ->setReadOnly(true);
    txtSoTK = addLine(f, QStringLiteral("txtSoTK"));
    txtSoTK->setReadOnly(true);
    txtSoTT = addLine(f, QStringLiteral("txtSoTT"));
    txtSoTT->setReadOnly(true);
    txt_SoTN = addLine(f, QStringLiteral("txt_SoTN"));
    txt_SoTN->setReadOnly(true);
    txtSoHSTK = addLine(f, QStringLiteral("txtSoHSTK"), 50);
    VnText::setToolTip(txtSoHSTK, QStringLiteral("Sè chøng tõ néi bé"));
    txtSO_PLTK = addLine(f, QStringLiteral("txtSO_PLTK"), 4);
    VnText::setToolTip(txtSO_PLTK, QStringLiteral("Sè phô lôc tê khai"));
    setStateLabel(Controls::label(f, QStringLiteral("NhËp míi"), QStringLiteral("labTrangThai")));
    txtNgay_DK = addDate(f, QStringLiteral("txtNgay_DK"));
    txt_NgayTN = addDate(f, QStringLiteral("txt_NgayTN"));
    auto *registeredCaption = label(QStringLiteral("Ngµy §K:"));
    auto *receivedCaption = label(QStringLiteral("Ngµy TN:"));
    registeredCaption->setVisible(dateCaptions);
    receivedCaption->setVisible(dateCaptions);
    // Codes and numbers of a few digits: the office's name gets the rest of the strip.
    for (QLineEdit *box : {txtMa_HQ, txtSoTK, txtSoTT, txtSO_PLTK}) {
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    }
    // The office list is locked, so it never opens: a name longer than the box shows whole in
    // its tip, and the box keeps its place in the strip.
    // The box also widens to its office's name, so the name reads whole in the strip.
    connect(cmbChiCucHQ, &ComboList::changed, cmbChiCucHQ, [box = cmbChiCucHQ] {
        box->setToolTip(box->currentText());
        const int arrow = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box);
        box->setMinimumWidth(
            std::max(140, box->fontMetrics().horizontalAdvance(box->currentText()) + arrow + 16));
    });
    addRow(grid, row, label(QStringLiteral("Chi côc H¶i quan: (M·)")),
           {cmbChiCucHQ, txtMa_HQ, label(QStringLiteral("Sè TK:")), txtSoTK, registeredCaption, txtNgay_DK,
            label(QStringLiteral("STT:")), txtSoTT, label(QStringLiteral("SPLTK:")), txtSO_PLTK});
    addRow(grid, row, label(QStringLiteral("Tr¹ng th¸i :")),
           {labTrangThai(), label(QStringLiteral("Sè TN:")), txt_SoTN, receivedCaption, txt_NgayTN,
            cmdInPTN = addButton(f, QStringLiteral("cmdInPTN"), QStringLiteral("In")), txtSoHSTK});
}

void DeclarationFormWindow::addDocumentsRow(QWidget *f, QGridLayout *grid, int &row, const QString &caption,
                                            bool containerTips)
{
    const auto label = [f](const QString &text) { return Controls::label(f, text); };
    txtTR_LUONG_Gross = addNumber(f, QStringLiteral("txtTR_LUONG_Gross"), 3);
    txtTR_LUONG_Net = addNumber(f, QStringLiteral("txtTR_LUONG_Net"), 3);
    txtSO_CONTAINER20 = addLine(f, QStringLiteral("txtSO_CONTAINER20"), 8);
    txtSO_CONTAINER40 = addLine(f, QStringLiteral("txtSO_CONTAINER40"), 8);
    if (containerTips) {
        VnText::setToolTip(txtSO_CONTAINER20, QStringLiteral("Sè container 20"));
        VnText::setToolTip(txtSO_CONTAINER40, QStringLiteral("Sè container 40"));
    }
    addRow(grid, row, label(caption),
           {txtGIAYTO = addLine(f, QStringLiteral("txtGIAYTO"), 40),
            cmdChungTuDetail = addButton(f, QStringLiteral("cmdChungTuDetail"), QStringLiteral("...")),
            label(QStringLiteral("Sè kiÖn:")), txtSO_KIEN = addLine(f, QStringLiteral("txtSO_KIEN"), 8),
            label(QStringLiteral("Träng l\u00adîng(kg):")), txtTR_LUONG_Gross, txtTR_LUONG_Net,
            label(QStringLiteral("Con20:")), txtSO_CONTAINER20, label(QStringLiteral("Con40:")),
            txtSO_CONTAINER40});
}

DataGrid *DeclarationFormWindow::addGoodsGrid(QWidget *frame, const QList<GridColumn> &columns)
{
    m_grid = new DataGrid(frame);
    m_grid->setObjectName(QStringLiteral("grdHangKB"));
    m_grid->setColumns(columns);
    m_grid->setAllowAddNew(true);
    m_grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    return m_grid;
}

QList<GridColumn> DeclarationFormWindow::sharedGoodsColumns(const GoodsColumnTexts &texts)
{
    const auto bound = [](const QString &caption, const char *field, int width) {
        return GridColumn{.caption = caption, .dataField = QString::fromLatin1(field), .width = width};
    };
    const auto amount = [](const QString &caption, const char *field) {
        return GridColumn{.caption = caption,
                          .dataField = QString::fromLatin1(field),
                          .width = 100,
                          .format = QStringLiteral("#,##0.##")};
    };
    return {
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("M· hµng"),
                   .dataField = QStringLiteral("MA_NPL_SP"),
                   .width = 100,
                   .editor = GridColumn::Editor::ValueList,
                   .translate = false},
        bound(QStringLiteral("Tªn hµng"), "TEN_HANG", 200),
        bound(QStringLiteral("M· HS"), "MA_HANGKB", 80),
        GridColumn{.caption = QStringLiteral("XuÊt xø"),
                   .dataField = QStringLiteral("NUOC_XX"),
                   .width = 110,
                   .visible = texts.originShown,
                   .editor = GridColumn::Editor::ValueList},
        bound(QStringLiteral("L\u00adîng"), "LUONG", 80),
        GridColumn{.caption = QStringLiteral("§¬n vÞ tÝnh"),
                   .dataField = QStringLiteral("MA_DVT"),
                   .width = 90,
                   .editor = GridColumn::Editor::ValueList},
        bound(QStringLiteral("§¬n gi¸ NT"), "DGIA_KB", 90),
        bound(QStringLiteral("TrÞ gi¸ NT"), "TRIGIA_KB", 100),
        GridColumn{.caption = QStringLiteral("TrÞ gi¸ TT (VN§)"),
                   .dataField = QStringLiteral("TRIGIA_TT"),
                   .width = 110,
                   .format = QStringLiteral("#,##0")},
        bound(texts.dutyRate, "TS_XNK", 60),
        amount(texts.duty, "THUE_XNK"),
        bound(QStringLiteral("TS TT§B"), "TS_TTDB", 60),
        amount(QStringLiteral("TiÒn thuÕ TT§B"), "THUE_TTDB"),
        bound(texts.vatRate, "TS_VAT", 60),
        amount(QStringLiteral("TiÒn thuÕ VAT"), "THUE_VAT"),
        bound(texts.otherRate, "TYLE_THUKHAC", 60),
        amount(QStringLiteral("TiÒn thu kh¸c"), "TRIGIA_THUKHAC"),
        GridColumn{.caption = QStringLiteral("MiÔn thuÕ"),
                   .dataField = QStringLiteral("MIENTHUE"),
                   .visible = false,
                   .editor = GridColumn::Editor::ValueList,
                   .valueItems = {{texts.exemptNo, QStringLiteral("0")}, {1, QStringLiteral("1")}}},
    };
}

QWidget *DeclarationFormWindow::buildResultPage(const QList<CommandButton> &others)
{
    auto *page = new QWidget(m_tabs);
    txtTTTKstring = addLine(page, QStringLiteral("txtTTTKstring"));
    txtTTTKstring->setReadOnly(true);
    auto *layout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    top->addWidget(Controls::label(page, QStringLiteral("Tr¹ng th¸i hiÖn t¹i cña tê khai:")));
    top->addWidget(txtTTTKstring, 1);
    layout->addLayout(top);
    const CommandButton steps[] = {
        {&cmdXuLyKhaiDienTu, "cmdXuLyKhaiDienTu",
         "1.Khai b\xb8o \xae"
         "i\xd6n t\xf6"},
        {&cmdXuLyDangKy, "cmdXuLyDangKy", "2.\xa7\xa8ng k\xfd"},
        {&cmdKiemHoa, "cmdKiemHoa", "3.Ki\xd3m ho\xb8 "},
        {&cmdTinhThue, "cmdTinhThue", "4.T\xddnh thu\xd5 sau ki\xd3m ho\xb8"},
        {&cmDDieuChinhThue, "cmDDieuChinhThue", "5.\xa7i\xd2u ch\xddnh thu\xd5"},
        {&cmdHuyToKhai, "cmdHuyToKhai", "6.Hu\xfb t\xea khai"},
        {&cmdNhapToKhaiTuHeThongKhac, "cmdNhapToKhaiTuHeThongKhac",
         "7. Nh\xcbp t\xea khai t\xf5 h\xd6 th\xe8ng kh\xb8"
         "c"},
    };
    auto *grid = new QGridLayout;
    int row = 0;
    for (const CommandButton &b : steps) {
        grid->addWidget(*b.member = addButton(page, tcvn(b.name), tcvn(b.caption)), row++, 0);
    }
    row = 0;
    for (const CommandButton &b : others) {
        grid->addWidget(*b.member = addButton(page, tcvn(b.name), tcvn(b.caption)), row++, 1);
    }
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

void DeclarationFormWindow::connectSharedEvents(const QList<QWidget *> &changing)
{
    for (QWidget *box : changing) {
        if (auto *edit = qobject_cast<QLineEdit *>(box)) {
            connect(edit, &QLineEdit::textChanged, this, [this] { controller().DataChange(); });
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
            connect(plain, &QPlainTextEdit::textChanged, this, [this] { controller().DataChange(); });
        }
    }
    for (auto it = m_dates.constBegin(); it != m_dates.constEnd(); ++it) {
        // The registration and receipt dates are written by the stage dialogs, not typed.
        if (it.value() != txtNgay_DK && it.value() != txt_NgayTN) {
            connect(it.value(), &DateInput::changed, this, [this] { controller().DataChange(); });
        }
    }
    for (auto it = m_numbers.constBegin(); it != m_numbers.constEnd(); ++it) {
        // The totals are the controller's own.
        if (!it.key().startsWith(QLatin1String("txtTong"))) {
            connect(it.value(), &NumberInput::changed, this, [this] { controller().DataChange(); });
        }
    }
    const auto onLeave = [this](QLineEdit *box, void (DeclarationFormController::*member)()) {
        connect(box, &QLineEdit::editingFinished, this, [this, member] { (controller().*member)(); });
    };
    onLeave(txtMa_HQ, &DeclarationFormController::MA_HQ_LostFocus);
    onLeave(txtMA_LH, &DeclarationFormController::MA_LH_LostFocus);
    onLeave(txtNUOC_XK, &DeclarationFormController::Nuoc_XK_LostFocus);
    onLeave(txtMa_CK, &DeclarationFormController::SCUAKHAU_LostFocus);
    onLeave(txtMA_NT, &DeclarationFormController::SNGTE_LostFocus);
    for (const auto &[codeBox, nameBox] :
         {std::pair{txtMA_DVUT, txtTEN_DVUT}, std::pair{txtMA_DVKT, txtTEN_DVKT}}) {
        connect(codeBox, &QLineEdit::editingFinished, this,
                [this, codeBox, nameBox] { controller().partyLostFocus(codeBox, nameBox); });
    }

    const auto onClose = [this](ComboList *combo, void (DeclarationFormController::*member)(), bool change) {
        connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, member, change] {
            if (member) {
                (controller().*member)();
            }
            if (change) {
                controller().DataChange();
            }
        });
    };
    onClose(cmbChiCucHQ, &DeclarationFormController::CmbSHAIQUAN_Close, false);
    onClose(cmbLHINHMD, &DeclarationFormController::CmbSLHINHMD_Close, false);
    onClose(cmbSNGTE, &DeclarationFormController::cmbSNGTE_Close, false);
    onClose(cmbSCUAKHAU, &DeclarationFormController::cmbSCUAKHAU_Close, true);
    onClose(cmbSNUOC, &DeclarationFormController::cmbSNUOC_Close, true);
    onClose(cmbSDKGH, nullptr, true);
    onClose(cmbSPTTT, nullptr, true);

    for (const auto &[name, code] : controller().direction().typeButtons) {
        const QString type = code;
        connect(typeButton(name), &QRadioButton::clicked, this,
                [this, type] { controller().SetChkLH(type); });
    }

    m_grid->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        controller().UbcFetch_HangKB(bookmark, column, value);
        return value;
    });
    m_grid->setDataErrorCallback([this](int column, const Error &) {
        // A value list's refusal names its catalogue: the grid shows it. The other cells take numbers.
        return m_grid->column(column).editor != GridColumn::Editor::ValueList
               && controller().grdHangKBError(column);
    });
    connect(m_grid, &DataGrid::changed, this, [this] { controller().DataChange(); });
    connect(m_grid, &DataGrid::cellEdited, this, [this](int bookmark, int column) {
        DeclarationFormController &c = controller();
        if (column == codeColumn) {
            // The code as the cell took it: a code typed that the list lacks is kept as typed.
            const RecordsetPtr &lines = c.oRsDHangMDDK;
            goodsCodeEntered(lines && lines->hasBookmark(bookmark)
                                 ? lines->valueAt(bookmark, lines->fieldIndex(QStringLiteral("MA_NPL_SP")))
                                 : m_grid->columnValue(codeColumn));
        }
        if (column == originColumn && c.oRsDHangMDDK && !c.oRsDHangMDDK->eof()) {
            c.NhapXuatXu(c.oRsDHangMDDK->value(QStringLiteral("NUOC_XX")).toString());
        }
        goodsCellAccepted(column);
    });
    connect(m_grid, &DataGrid::keyPressed, this, [this](QKeyEvent *event) { gridKey(event); });

    const auto onClick = [this](QPushButton *b, void (DeclarationFormController::*member)()) {
        connect(b, &QPushButton::clicked, this, [this, member] { (controller().*member)(); });
    };
    connect(cmdGhi, &QPushButton::clicked, this, [this] { controller().save(); });
    connect(cmdXoa, &QPushButton::clicked, this, [this] { controller().XoaToKhai(); });
    onClick(cmdTKMoi, &DeclarationFormController::ToKhaiMoi);
    onClick(cmdTimTK, &DeclarationFormController::TimToKhai);
    onClick(cmDDong, &DeclarationFormController::CloseForm);
    onClick(cmdEdit, &DeclarationFormController::SuaToKhai);
    onClick(cmdThanhLy, &DeclarationFormController::ThamGiaThanhLy);
    onClick(cmdChungTuDetail, &DeclarationFormController::CTKTOpen);
    onClick(cmdCTGoc, &DeclarationFormController::AttCT);
    for (const QString &name : controller().direction().links->linkedControls()) {
        QPushButton *b = button(name);
        if (b == cmdTimTK || b == cmdThanhLy) {
            continue;
        }
        connect(b, &QPushButton::clicked, this, [this, name] { controller().openLink(name); });
    }
}

QString DeclarationFormWindow::text(const QWidget *box) const
{
    return VnText::text(box);
}

void DeclarationFormWindow::setText(QWidget *box, const QString &tcvn3)
{
    // the same text again is no change (a multi-line box would otherwise report one)
    if (VnText::text(box) != tcvn3) {
        VnText::setText(box, tcvn3);
    }
}

QWidget *DeclarationFormWindow::control(const QString &name) const
{
    if (QWidget *b = m_buttons.value(name)) {
        return b;
    }
    if (QWidget *b = m_types.value(name)) {
        return b;
    }
    return ControlLookup::control(this, name);
}

void DeclarationFormWindow::setListColumn(int column, const QList<std::pair<QString, QString>> &items,
                                          bool translate, const QString &refusal)
{
    QList<GridValueItem> values;
    for (const auto &[code, name] : items) {
        values.append({code, translate ? name : code + QStringLiteral("  ") + name});
    }
    GridColumn c = m_grid->column(column);
    c.valueItems = values;
    c.valueRefusal = refusal;
    m_grid->setColumn(column, c);
}

void DeclarationFormWindow::setGoodsCodes(const QList<std::pair<QString, QString>> &codes)
{
    setListColumn(codeColumn, codes, false, QStringLiteral("M· hµng kh«ng cã trong danh môc"));
    // A code typed that the list lacks goes on to the controller's look-up, whose notice says
    // it is undeclared or hidden from the pickers.
    GridColumn c = m_grid->column(codeColumn);
    c.valueListOpen = true;
    m_grid->setColumn(codeColumn, c);
}

void DeclarationFormWindow::setCountries(const QList<std::pair<QString, QString>> &countries)
{
    setListColumn(originColumn, countries, true, QStringLiteral("M· n\u00adíc kh«ng cã trong danh môc"));
}

void DeclarationFormWindow::setUnits(const QList<std::pair<QString, QString>> &units)
{
    for (const int column : m_unitColumns) {
        setListColumn(column, units, true, QStringLiteral("M· ®¬n vÞ tÝnh kh«ng cã trong danh môc"));
    }
}

void DeclarationFormWindow::loadForm()
{
    controller().LoadForm();
    InitSplitHangKB();
}

void DeclarationFormWindow::activateForm()
{
    controller().InitForm();
}

bool DeclarationFormWindow::queryUnload()
{
    m_grid->commitPendingEdit();
    const bool agreed = controller().IsPassDataChanged();
    // whether or not the window closes, an open finder shows what is stored now
    DeclarationOpeners::storedChanged();
    return agreed;
}

void DeclarationFormWindow::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget *focused = focusWidget();
        if (focused && enterMovesOn().contains(focused->objectName())) {
            event->accept();
            focusNextChild();
        }
        return;
    }
    switch (event->key()) {
    case Qt::Key_F12:
        // The window sees the key first; in the goods grid the grid's own F12 follows.
        controller().direction().links->run(QStringLiteral("frmNhapToKhaiTuHeThongKhac"), controller());
        return;
    case Qt::Key_F2:
        event->accept();
        controller().direction().links->run(QStringLiteral("ImportToKhai"), controller());
        return;
    case Qt::Key_F1:
        // 112: the F1 key, the one key that opens the topic.
        ShowHelpTopic(this, 112, helpTopic());
        return;
    default:
        return;
    }
}

void DeclarationFormWindow::InitSplitHangKB()
{
    // row number, code and name stay in view while the other columns scroll sideways
    m_grid->setFixedColumns(3);
}

bool DeclarationFormWindow::MoveSplitHangKB(QKeyEvent *event)
{
    const int column = m_grid->currentColumn();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    int target = -1;
    if ((enter || (event->key() == Qt::Key_Right && !m_grid->isEditing())) && column == 2) {
        target = 3;
    } else if (event->key() == Qt::Key_Left && !m_grid->isEditing() && column == 3) {
        target = 2;
    }
    if (target < 0) {
        return false;
    }
    event->accept();
    if (m_grid->commitPendingEdit()) {
        m_grid->setCurrentColumn(target);
    }
    return true;
}

void DeclarationFormWindow::gridKey(QKeyEvent *event)
{
    DeclarationFormController &c = controller();
    if (MoveSplitHangKB(event)) {
        return;
    }
    switch (event->key()) {
    case Qt::Key_F5:
        event->accept();
        c.CopyDongHang();
        return;
    case Qt::Key_F8:
        event->accept();
        c.DeleteOne();
        return;
    case Qt::Key_F11:
        event->accept();
        c.DeleteAll();
        return;
    case Qt::Key_Insert:
        event->accept();
        c.InsertOneHangDK();
        return;
    case Qt::Key_F6:
        event->accept();
        if (!ImportDeclarationValues::number(text(txtTYGIA_VND))) {
            StandardMessages::notice(QStringLiteral("B¹n ch\u00ada nhËp ty gi¸ nguyªn tÖ trªn tê khai"));
            return;
        }
        c.direction().links->run(workbookLinesLink(), c);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_grid->currentColumn() == m_lastEntryColumn && c.oRsDHangMDDK) {
            event->accept();
            if (m_grid->commitPendingEdit()) {
                m_grid->setCurrentColumn(m_nextLineColumn);
                if (!c.oRsDHangMDDK->eof()) {
                    c.oRsDHangMDDK->moveNext();
                }
            }
            return;
        }
        gridKeyOwn(event);
        return;
    default:
        gridKeyOwn(event);
        return;
    }
}
