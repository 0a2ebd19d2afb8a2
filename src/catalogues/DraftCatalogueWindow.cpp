#include "DraftCatalogueWindow.h"

#include "platform/forms/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The three lists of a code and a name share one layout.
DraftCatalogue codeAndName(const char *window, const QString &caption, const QString &suffix,
                           const QString &kind)
{
    return DraftCatalogue{
        .windowName = QString::fromLatin1(window),
        .caption = caption,
        .inputBoxes = {QStringLiteral("txtatMa") + suffix, QStringLiteral("txtatTen") + suffix},
        .columns = {{QStringLiteral("M· ") + kind, QStringLiteral("Ma") + suffix},
                    {QStringLiteral("Tªn ") + kind, QStringLiteral("Ten") + suffix}},
        .editable = false,
        .buttons = {{QStringLiteral("cmdAddnew"), QStringLiteral("T¹o míi")},
                    {QStringLiteral("cmdDel"), QStringLiteral("&Xo¸")},
                    {QStringLiteral("cmdSave"), QStringLiteral("L­u tr÷")},
                    {QStringLiteral("cmdExit"), QStringLiteral("KÕt thóc")}},
    };
}

const DraftCatalogue &borderGateOffices()
{
    static const DraftCatalogue draft
        = codeAndName("frmS_HQCK", QStringLiteral(" Danh môc h¶i quan cöa khÈu"), QStringLiteral("HQCK"),
                      QStringLiteral("h¶i quan cöa khÈu"));
    return draft;
}

const DraftCatalogue &importTypes()
{
    static const DraftCatalogue draft
        = codeAndName("frmS_LoaiHinhNK", QStringLiteral("Danh môc lo¹i h×nh nhËp khÈu"),
                      QStringLiteral("LHNK"), QStringLiteral("lo¹i h×nh nhËp khÈu"));
    return draft;
}

const DraftCatalogue &deliveryTerms()
{
    static const DraftCatalogue draft
        = codeAndName("frmS_DieukienGH", QStringLiteral(" Danh môc ®iÒu kiÖn giao hµng"),
                      QStringLiteral("DKGH"), QStringLiteral("®iÒu kiÖn giao hµng"));
    return draft;
}

const DraftCatalogue &unloadingPlaces()
{
    static const DraftCatalogue draft{
        .windowName = QStringLiteral("frmS_DiadiemDH"),
        .caption = QStringLiteral(" Danh môc ®Þa ®iÓm dì hµng"),
        .inputBoxes = {},
        .columns = {{QStringLiteral("STT"), QStringLiteral("S_DiaDiemDHID")},
                    {QStringLiteral("M· ®Þa ®iÓm DH"), QStringLiteral("MaDiaDiemDH")},
                    {QStringLiteral("Tªn ®Þa ®iÓm DH"), QStringLiteral("TenDiaDiemDH")}},
        .editable = true,
        .buttons = {{QStringLiteral("cmdUpdate"), QStringLiteral("&CËp nhËt")},
                    {QStringLiteral("cmdExit"), QStringLiteral("Tho¸t")}},
    };
    return draft;
}

} // namespace

DraftCatalogueWindow::DraftCatalogueWindow(const DraftCatalogue &draft, QWidget *parent)
    : FormBase(parent)
    , m_draft(draft)
    , m_grid(new DataGrid(this))
{
    setObjectName(draft.windowName);
    setMdiChild(true);
    VnText::setWindowTitle(this, draft.caption);
    auto *layout = new QVBoxLayout(this);
    if (!draft.inputBoxes.isEmpty()) {
        auto *frame = new QGroupBox(this);
        auto *boxes = new QHBoxLayout(frame);
        for (const QString &name : draft.inputBoxes) {
            boxes->addWidget(Controls::lineEdit(frame, name), 1);
        }
        layout->addWidget(frame);
    }
    m_grid->setObjectName(QStringLiteral("grdaList"));
    QList<GridColumn> columns;
    for (const DraftCatalogue::Column &column : draft.columns) {
        columns.append(GridColumn{.caption = column.caption, .dataField = column.field, .width = 200});
    }
    m_grid->setColumns(columns);
    m_grid->setAllowUpdate(draft.editable);
    layout->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const DraftCatalogue::Button &button : draft.buttons) {
        buttons->addWidget(Controls::button(this, button.name, button.caption));
    }
    layout->addLayout(buttons);
    resize(520, 380);
}

DraftCatalogueWindow::~DraftCatalogueWindow() = default;

QLineEdit *DraftCatalogueWindow::inputBox(const QString &name) const
{
    return findChild<QLineEdit *>(name);
}

QPushButton *DraftCatalogueWindow::button(const QString &name) const
{
    return findChild<QPushButton *>(name);
}

frmS_HQCK::frmS_HQCK()
    : DraftCatalogueWindow(borderGateOffices())
{}

frmS_LoaiHinhNK::frmS_LoaiHinhNK()
    : DraftCatalogueWindow(importTypes())
{}

frmS_DieukienGH::frmS_DieukienGH()
    : DraftCatalogueWindow(deliveryTerms())
{}

frmS_DiadiemDH::frmS_DiadiemDH()
    : DraftCatalogueWindow(unloadingPlaces())
{}

QList<const DraftCatalogue *> DraftCatalogues::all()
{
    return {&borderGateOffices(), &importTypes(), &deliveryTerms(), &unloadingPlaces()};
}
