#include "frmThongSoImportInv.h"

#include "catalogues/CatalogueLayout.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace Text {
const QString caption = QStringLiteral("ThiÕt lËp th\u00abng sè import");
const QString notice = QStringLiteral("Th\u00abng b\u00b8o");
const QString save = QStringLiteral("ThiÕt lËp");
const QString close = QStringLiteral("§ãng");
const QString done = QStringLiteral("§· thiÕt lËp xong");
const QString sheet = QStringLiteral("Tªn Sheet");
const QString firstRow = QStringLiteral("Hµng ®Çu");
} // namespace Text

const QString app = QStringLiteral("PARV_SX");
const QString section = QStringLiteral("INV");

struct GoodsFrame
{
    QString caption;
    QString boxPrefix;   // "NPLN": txtNPLNSheetName ...
    QString valuePrefix; // "NPLN": NPLN_SN ...
    QString codeLabel;
};

const QList<GoodsFrame> &goodsFrames()
{
    static const QList<GoodsFrame> frames{
        {QStringLiteral("Nguyªn phô liÖu tê khai nhËp"), QStringLiteral("NPLN"), QStringLiteral("NPLN"),
         QStringLiteral("Cét m· NPL")},
        {QStringLiteral("S¶n phÈm xuÊt khÈu trªn tê khai chÝnh"), QStringLiteral("SPXTK"),
         QStringLiteral("SPXTK"), QStringLiteral("Cét m· SP")},
        {QStringLiteral("S¶n phÈm xuÊt khÈu trªn phô lôc tê khai"), QStringLiteral("SPXPL"),
         QStringLiteral("SPXPL"), QStringLiteral("Cét m· SP")},
        {QStringLiteral("S¶n phÈm xuÊt trªn th\u00abng b\u00b8o"), QStringLiteral("SPTBX"),
         QStringLiteral("SPTBX"), QStringLiteral("Cét m· SP")},
    };
    return frames;
}

struct NormBox
{
    QString name;
    QString label;
    QString value;
};

const QList<NormBox> &normBoxes()
{
    static const QList<NormBox> boxes{
        {QStringLiteral("txtDM_SN"), Text::sheet, QStringLiteral("DM_SN")},
        {QStringLiteral("txtDM_HD"), Text::firstRow, QStringLiteral("DM_HD")},
        {QStringLiteral("txtDM_MANPL"), QStringLiteral("M· NPL"), QStringLiteral("DM_MA_NPL")},
        {QStringLiteral("txtDM_DM"), QStringLiteral("Cét §M"), QStringLiteral("DM_DM")},
        {QStringLiteral("txtDM_HH"), QStringLiteral("Tû lÖ HH"), QStringLiteral("DM_HH")},
        {QStringLiteral("txtDM_TuCU"), QStringLiteral("Tù cung"), QStringLiteral("DM_TuCU")},
        {QStringLiteral("txtDM_GhiChu"), QStringLiteral("Ghi chó"), QStringLiteral("DM_GhiChu")},
    };
    return boxes;
}

// The six boxes of a goods frame: box suffix, value suffix, label.
struct GoodsBox
{
    QString boxSuffix;
    QString valueSuffix;
    QString label; // empty: the frame's code label
};

const QList<GoodsBox> &goodsBoxes()
{
    static const QList<GoodsBox> boxes{
        {QStringLiteral("SheetName"), QStringLiteral("SN"), Text::sheet},
        {QStringLiteral("HangDau"), QStringLiteral("HD"), Text::firstRow},
        {QStringLiteral("Ma"), QStringLiteral("MA"), QString()},
        {QStringLiteral("SoLuong"), QStringLiteral("SL"), QStringLiteral("Cét Sè L\u00adîng")},
        {QStringLiteral("DonGia"), QStringLiteral("DG"), QStringLiteral("Cét ®¬n gi\u00b8")},
        {QStringLiteral("TriGia"), QStringLiteral("TG"), QStringLiteral("Cét trÞ gi\u00b8")},
    };
    return boxes;
}

QGroupBox *frame(QWidget *parent, const QString &caption)
{
    auto *group = new QGroupBox(parent);
    VnText::setText(group, caption);
    new QGridLayout(group);
    return group;
}

} // namespace

frmThongSoImportInv::frmThongSoImportInv(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmThongSoImportInv"));
    VnText::setWindowTitle(this, Text::caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *column = new QVBoxLayout(this);
    auto addBox = [this](QGroupBox *group, int at, const QString &name, const QString &label) {
        auto *grid = static_cast<QGridLayout *>(group->layout());
        QLineEdit *edit = Controls::lineEdit(group, name);
        grid->addWidget(Controls::label(group, label), at / 2, (at % 2) * 2);
        grid->addWidget(edit, at / 2, (at % 2) * 2 + 1);
        m_boxes << edit;
    };
    for (const GoodsFrame &goods : goodsFrames()) {
        QGroupBox *group = frame(this, goods.caption);
        int at = 0;
        for (const GoodsBox &box : goodsBoxes()) {
            addBox(group, at++, QStringLiteral("txt") + goods.boxPrefix + box.boxSuffix,
                   box.label.isEmpty() ? goods.codeLabel : box.label);
        }
        column->addWidget(group);
    }
    QGroupBox *norms = frame(this, QStringLiteral("NPL trªn b¶n ®Þnh møc"));
    int at = 0;
    for (const NormBox &box : normBoxes()) {
        addBox(norms, at++, box.name, box.label);
    }
    column->addWidget(norms);

    m_cmdGhi = Controls::button(this, QStringLiteral("cmdGhi"), Text::save);
    m_cmdDong = Controls::button(this, QStringLiteral("cmdDong"), Text::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdGhi);
    buttons->addWidget(m_cmdDong);
    column->addLayout(buttons);

    connect(m_cmdGhi, &QPushButton::clicked, this, &frmThongSoImportInv::save);
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { close(); });
}

frmThongSoImportInv::~frmThongSoImportInv() = default;

QStringList frmThongSoImportInv::valueNames()
{
    QStringList names;
    for (const GoodsFrame &goods : goodsFrames()) {
        for (const GoodsBox &box : goodsBoxes()) {
            names << goods.valuePrefix + QLatin1Char('_') + box.valueSuffix;
        }
    }
    for (const NormBox &box : normBoxes()) {
        names << box.value;
    }
    return names;
}

QLineEdit *frmThongSoImportInv::box(const QString &name) const
{
    for (QLineEdit *edit : m_boxes) {
        if (edit->objectName() == name) {
            return edit;
        }
    }
    return nullptr;
}

void frmThongSoImportInv::loadForm()
{
    FormIcons::setProgramIcon(this);
    const QStringList names = valueNames();
    for (int i = 0; i < m_boxes.size(); ++i) {
        VnText::setText(m_boxes[i], GetSettingHKLM(app, section, names[i]));
    }
    adjustSize();
    CatalogueLayout::centreOwnWindow(this);
}

void frmThongSoImportInv::save()
{
    const QStringList names = valueNames();
    for (int i = 0; i < m_boxes.size(); ++i) {
        SaveSettingHKLM(app, section, names[i], VnText::text(m_boxes[i]));
    }
    Dialogs::messageBox(Text::done, MsgStyle::OkOnly + MsgStyle::Information, Text::notice);
}
