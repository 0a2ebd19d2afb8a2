#include "GoodsPicker.h"

#include "catalogues/frmNPLFind.h"
#include "catalogues/frmSPFind.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/PickerFind.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <map>

namespace {

std::map<GoodsOwnerSlot, GoodsPickerOwner> &owners()
{
    static std::map<GoodsOwnerSlot, GoodsPickerOwner> all;
    return all;
}

const GoodsPickerOwner *ownerOf(GoodsOwnerSlot slot)
{
    const auto it = owners().find(slot);
    return it == owners().end() ? nullptr : &it->second;
}

} // namespace

// --- Controller -----------------------------------------------------------------------------

GoodsPicker::GoodsPicker(GoodsPickerKind kind)
    : TwoListPicker(kind.className)
    , m_kind(std::move(kind))
{}

void GoodsPicker::setOwner(GoodsOwnerSlot slot, GoodsPickerOwner owner)
{
    owners()[slot] = std::move(owner);
}

void GoodsPicker::clearOwners()
{
    owners().clear();
}

void GoodsPicker::releaseOwner(const void *registeredBy)
{
    std::erase_if(owners(),
                  [registeredBy](const auto &entry) { return entry.second.registeredBy == registeredBy; });
}

QVariantList GoodsPicker::notChosenParams() const
{
    return {Global::state().Key_MADNCurr.trimmed(), Global::state().MaHQ};
}

void GoodsPicker::load()
{
    guarded(location("Sub", "LoadData()"), [&] {
        m_initialised = false;
        auto *w = static_cast<TwoListPickerWindow *>(window());
        w->notChosenGrid()->setRecordset(nullptr);
        w->chosenGrid()->setRecordset(nullptr);
        m_sql = notChosenSql();
        const RecordsetPtr notChosen = OpenRs(m_sql, notChosenParams());
        m_sql = chosenSql();
        const RecordsetPtr chosen = OpenRs(m_sql);
        setLists(notChosen, chosen);
        if (!notChosen || !chosen) {
            return;
        }
        loaded();
        if (const GoodsPickerOwner *owner = ownerOf(ownerSlot()); owner && owner->goodsLinesClone) {
            preloadLines(owner->goodsLinesClone());
        }
        notChosen->moveFirst();
        chosen->moveFirst();
        w->notChosenGrid()->setRecordset(notChosen);
        w->chosenGrid()->setRecordset(chosen);
    });
}

void GoodsPicker::preloadLines(const RecordsetPtr &lines)
{
    const RecordsetPtr notChosen = notChosenList();
    const RecordsetPtr chosen = chosenList();
    if (!lines || !lines->isOpen() || notChosen->recordCount() == 0) {
        return;
    }
    for (lines->moveFirst(); !lines->eof() && notChosen->recordCount() > 0; lines->moveNext()) {
        const QVariant code = lines->value(QStringLiteral("MA_NPL_SP"));
        if (code.isNull()) {
            continue;
        }
        QString text = code.toString();
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        notChosen->moveFirst();
        if (notChosen->find(m_kind.codeField + QStringLiteral("='") + text + QLatin1Char('\''))) {
            moveCurrentRow(*notChosen, *chosen);
        }
    }
}

void GoodsPicker::handBack()
{
    // A list that never opened hands nothing back: the owner would read it as an empty choice.
    if (!chosenList() || !chosenList()->isOpen()) {
        throw Error(ErrorNumber::ObjectClosed, m_kind.className,
                    QStringLiteral("The chosen list is not open"));
    }
    const GoodsPickerOwner *owner = ownerOf(ownerSlot());
    if (!owner || !owner->takeChosen) {
        throw Error(ErrorNumber::ObjectClosed, m_kind.className,
                    QStringLiteral("No declaration window takes the chosen goods"));
    }
    owner->takeChosen();
}

void GoodsPicker::find(Side side, const QString &code, const QString &name, const char *member)
{
    guarded(location("Sub", member), [&] {
        const int column = findInList(
            side, code, name, {m_kind.codeField, m_kind.nameField, m_kind.codeNotFound, m_kind.nameNotFound});
        if (column < 0) {
            return;
        }
        if (m_kind.rawMaterials) {
            if (frmNPLFind *box = Forms::existing<frmNPLFind>()) {
                box->close();
            }
        } else if (frmSPFind *box = Forms::existing<frmSPFind>()) {
            box->close();
        }
        auto *w = static_cast<TwoListPickerWindow *>(window());
        DataGrid *grid = side == Side::NotChosen ? w->notChosenGrid() : w->chosenGrid();
        grid->setCurrentColumn(column);
        grid->setFocus();
    });
}

// --- Window ---------------------------------------------------------------------------------

namespace {

TwoListPickerLayout pickerLayout(bool rawMaterials)
{
    const QString word = rawMaterials ? QStringLiteral("NPL") : QStringLiteral("SP");
    QList<GridColumn> columns;
    if (rawMaterials) {
        columns = {
            GridColumn{
                .caption = QStringLiteral("M· NPL"), .dataField = QStringLiteral("Ma_NPL"), .width = 110},
            GridColumn{
                .caption = QStringLiteral("Tªn NPL"), .dataField = QStringLiteral("Ten_NPL"), .width = 240},
            GridColumn{
                .caption = QStringLiteral("Ghi chó"), .dataField = QStringLiteral("Ten_NPL_E"), .width = 160},
        };
    } else {
        columns = {
            GridColumn{
                .caption = QStringLiteral("M· SP"), .dataField = QStringLiteral("Ma_SP"), .width = 110},
            GridColumn{
                .caption = QStringLiteral("Tªn SP"), .dataField = QStringLiteral("Ten_SP"), .width = 280},
        };
    }
    return TwoListPickerLayout{
        .caption = rawMaterials ? QStringLiteral("Chän nguyªn phô liÖu nhËp khÈu")
                                : QStringLiteral("Chän danh s¸ch SP xuÊt khÈu"),
        .notChosenFrame = word + QStringLiteral(" Ch\u00ada chän (F5 ®Ó t×m trong danh s¸ch)"),
        .chosenFrame = word + QStringLiteral(" §· chän (F5 ®Ó t×m trong danh s¸ch)"),
        .notChosenGrid = QStringLiteral("grd") + word + QStringLiteral("ChuaChon"),
        .chosenGrid = QStringLiteral("grd") + word + QStringLiteral("DaChon"),
        .columns = columns,
        .keyMoves = true,
        .findKey = true,
        .hint = QStringLiteral("(NhÊn phÝm C ®Ó chän ,phÝm X ®Ó xo¸)"),
    };
}

} // namespace

GoodsPickerWindow::GoodsPickerWindow(bool rawMaterials, QString notChosenKey, QString chosenKey,
                                     QWidget *parent)
    : TwoListPickerWindow(pickerLayout(rawMaterials), parent)
    , m_rawMaterials(rawMaterials)
    , m_notChosenKey(std::move(notChosenKey))
    , m_chosenKey(std::move(chosenKey))
{
    m_quickCode
        = Controls::lineEdit(this, rawMaterials ? QStringLiteral("txtMa_NPL") : QStringLiteral("txtMA_SP"));
    m_quickName
        = Controls::lineEdit(this, rawMaterials ? QStringLiteral("txtTEN_NPL") : QStringLiteral("txtTEN_SP"));
    VnText::setToolTip(m_quickCode, QStringLiteral("T×m kiÕm nhanh theo m·"));
    VnText::setToolTip(m_quickName, QStringLiteral("T×m kiÕm nhanh theo tªn"));
    m_quickState = Controls::label(this, {}, QStringLiteral("lblTrangThaiTimKiem"));
    m_quickState->setStyleSheet(QStringLiteral("color: red"));
    auto *row = new QHBoxLayout;
    row->addWidget(
        Controls::label(this, rawMaterials ? QStringLiteral("M· NPL:") : QStringLiteral("M· SP:")));
    row->addWidget(m_quickCode);
    row->addWidget(
        Controls::label(this, rawMaterials ? QStringLiteral("Tªn NPL:") : QStringLiteral("Tªn SP:")));
    row->addWidget(m_quickName);
    row->addWidget(m_quickState);
    row->addStretch();
    if (auto *main = qobject_cast<QBoxLayout *>(layout())) {
        main->insertLayout(1, row);
    }
    // Wide enough for whole names (and the English name) in both lists.
    resize(960, 480);
    const QString codeField = rawMaterials ? QStringLiteral("MA_NPL") : QStringLiteral("MA_SP");
    const QString nameField = rawMaterials ? QStringLiteral("TEN_NPL") : QStringLiteral("TEN_SP");
    connect(m_quickCode, &QLineEdit::textChanged, this, [this, codeField] { quickFind(codeField); });
    connect(m_quickName, &QLineEdit::textChanged, this, [this, nameField] { quickFind(nameField); });
}

void GoodsPickerWindow::quickFind(const QString &field)
{
    const RecordsetPtr rows = quickFindList();
    if (!rows) {
        return;
    }
    if (m_rawMaterials) {
        FinSNPLChuaChonLIKE(this, *rows, VnText::text(m_quickCode), VnText::text(m_quickName), field);
    } else {
        FinSSPChuaChonLIKE(this, *rows, VnText::text(m_quickCode), VnText::text(m_quickName), field);
    }
}

void GoodsPickerWindow::findRequested(TwoListPicker::Side side)
{
    const QString key = side == TwoListPicker::Side::NotChosen ? m_notChosenKey : m_chosenKey;
    if (m_rawMaterials) {
        frmNPLFind *box = Forms::instance<frmNPLFind>();
        box->Key_RequestType = key;
        box->showModal();
    } else {
        frmSPFind *box = Forms::instance<frmSPFind>();
        box->Key_RequestType = key;
        box->showModal();
    }
}
