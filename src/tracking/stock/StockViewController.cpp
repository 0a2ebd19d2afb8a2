#include "StockViewController.h"

#include "StockChoiceController.h"
#include "StockChoiceWindow.h"
#include "StockComputation.h"
#include "StockDeclarationList.h"
#include "StockLists.h"
#include "StockMarks.h"
#include "StockPrints.h"
#include "StockViewWindow.h"
#include "platform/forms/FormIcons.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/WorkProgress.h"
#include "declarations/forms/DeclarationOpeners.h"
#include "declarations/stages/StageEditorWindow.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <optional>

namespace {

const QString kNoDeclaration = QStringLiteral("Kh«ng cã tê khai ®\u00adîc chän");

QString location(const QString &controller, const char *member)
{
    return QStringLiteral("Class:%1\\Sub:%2()\\").arg(controller, QLatin1String(member));
}

QStringList fieldsOf(const QList<GridColumn> &columns)
{
    QStringList fields;
    for (const GridColumn &c : columns) {
        fields << c.dataField;
    }
    return fields;
}

// The list a choice window handed its ticks from; the view reads its ticks again later.
RecordsetPtr listOf(QWidget *chooser)
{
    auto *choice = qobject_cast<StockChoiceWindow *>(chooser);
    return choice ? choice->objForm().list() : RecordsetPtr();
}

} // namespace

GridColumn StockViewKind::quantity(const QString &caption, const char *field)
{
    return GridColumn{.caption = caption,
                      .dataField = QString::fromLatin1(field),
                      .width = 140,
                      .format = QStringLiteral("###,###,###,##0.0######"),
                      .readOnly = true};
}

StockViewController::StockViewController(const StockViewKind &kind, StockViewWindow &form)
    : m_kind(kind)
    , m_form(form)
{}

StockViewController::~StockViewController() = default;

StockDeclarationList *StockViewController::list(int which) const
{
    return which == 0 ? m_form.imports() : which == 1 ? m_form.inSettlement() : m_form.exports();
}

RecordsetPtr StockViewController::oRsDSTKNhap() const
{
    return m_form.imports()->rows();
}

RecordsetPtr StockViewController::oRsDSTKThanhLy() const
{
    return m_form.inSettlement()->rows();
}

RecordsetPtr StockViewController::oRsDSTKXuat() const
{
    return m_form.exports()->rows();
}

void StockViewController::startFor(const QList<qint32> &materials, QWidget *chooser)
{
    if (m_started && m_form.isLoaded()) {
        if (!m_kind.withoutSettlement) {
            // The older view takes the choice anew each time it is asked for and lists it.
            m_chosen = materials;
            m_chooser = chooser;
            m_listNPL = listOf(chooser);
            storeChoice();
            m_form.showForm();
            LoadDSNPL();
            return;
        }
        m_form.showForm();
        return;
    }
    key_ToKhaiID = 0;
    m_chosen = materials;
    m_chooser = chooser;
    m_listNPL = listOf(chooser);
    m_pending = true;
    m_form.showForm();
}

void StockViewController::startForDeclaration(qint32 declaration)
{
    if (m_started && m_form.isLoaded()) {
        m_form.showForm();
        return;
    }
    key_ToKhaiID = declaration;
    m_chosen.clear();
    m_chooser = nullptr;
    m_listNPL.reset();
    m_pending = true;
    m_form.showForm();
}

void StockViewController::LoadForm()
{
    FormIcons::setProgramIcon(&m_form);
    CenterForm(&m_form);
    m_started = false;
    isDataTKChanged = false;
    m_marksReady = m_kind.marks.create(gConn());
    if (!m_marksReady) {
        ReportError(gConn().lastError(QStringLiteral("T¹o b¶ng ®¸nh dÊu")),
                    location(m_kind.controller, "LoadForm"));
    }
}

void StockViewController::InitForm()
{
    if (m_pending && !m_started) {
        start();
    } else if (m_started && !m_kind.withoutSettlement) {
        // Ticks changed in the list window meanwhile are stored; "T¹o míi" lists them.
        if (m_listNPL) {
            m_chosen = StockLists::tickedKeys(*m_listNPL, QStringLiteral("NPLID"), QStringLiteral("Chon"));
        }
        storeChoice();
    }
}

bool StockViewController::storeChoice()
{
    if (m_kind.marks.setMaterials(gConn(), m_chosen)) {
        return true;
    }
    ReportError(gConn().lastError(QStringLiteral("Ghi NPL chän")), location(m_kind.controller, "InitForm"));
    return false;
}

void StockViewController::start()
{
    const WaitCursor wait;
    const char *where = "InitForm";
    try {
        if (!m_marksReady) {
            return;
        }
        const StockComputation::Scope scope = StockComputation::Scope::current();
        QString direction;
        if (key_ToKhaiID != 0) {
            m_chosen = StockLists::materialsOf(gConn(), scope, key_ToKhaiID, &direction);
        }
        if (!m_kind.marks.setMaterials(gConn(), m_chosen)) {
            throw gConn().lastError(QStringLiteral("Ghi NPL chän"));
        }
        if (m_kind.withoutSettlement) {
            // The figures to come are shown for the declaration the view was opened for only.
            DataGrid *grid = m_form.grdDSNPL();
            const QStringList fields = fieldsOf(grid->columns());
            const auto show = [&](const char *field, bool on) {
                const int index = fields.indexOf(QLatin1String(field));
                GridColumn c = grid->column(index);
                c.visible = on;
                grid->setColumn(index, c);
            };
            const bool keyed = key_ToKhaiID != 0;
            show("Luong_SeNhap", keyed && direction != QLatin1String("X"));
            show("Luong_SeXuat", keyed && direction != QLatin1String("N"));
            show("Luong_SeTon", keyed);
        }
        if (!LoadDSNPL()) {
            return;
        }
        for (int i = 0; i < 3; ++i) {
            list(i)->resetFilter();
            loadList(i);
        }
        showCounts();
        m_started = true;
        m_pending = false;
        // The older view shows its placeholders until the clerk computes.
        if (m_kind.withoutSettlement) {
            TinhToan();
            m_form.tabs()->setCurrentIndex(0);
            VnText::setText(m_form.lblThongBao(), QStringLiteral(" "));
        }
    } catch (const Error &error) {
        ReportError(error, location(m_kind.controller, where));
    } catch (...) {
        ReportCurrentError(location(m_kind.controller, where));
    }
}

bool StockViewController::LoadDSNPL()
{
    try {
        m_materials = StockLists::chosenMaterials(
            gConn(), StockComputation::Scope::current(), m_kind.marks, fieldsOf(m_kind.quantities),
            m_kind.withoutSettlement ? StockLists::Placeholder::Empty : StockLists::Placeholder::Declared);
        m_form.grdDSNPL()->setRecordset(m_materials);
        return true;
    } catch (...) {
        ReportCurrentError(location(m_kind.controller, "LoadDSNPL"));
        return false;
    }
}

void StockViewController::loadList(int which, bool keepTicks)
{
    static const StockLists::Declarations lists[3]
        = {StockLists::Declarations::Imports, StockLists::Declarations::InSettlement,
           StockLists::Declarations::Exports};
    try {
        RecordsetPtr rows = StockLists::declarations(
            gConn(), StockComputation::Scope::current(), m_kind.marks, lists[which], list(which)->states(),
            m_kind.withoutSettlement ? StockLists::Lines::Inspected : StockLists::Lines::Declared);
        if (keepTicks) {
            // The filter ticks and unticks the declarations with a chosen raw material's own
            // lines; an export of products only keeps its tick, shown or not.
            std::optional<QSet<qint32>> decided;
            if (lists[which] == StockLists::Declarations::Exports) {
                decided = StockLists::withMaterialLines(
                    gConn(), StockComputation::Scope::current(), m_kind.marks,
                    m_kind.withoutSettlement ? StockLists::Lines::Inspected : StockLists::Lines::Declared);
            }
            list(which)->showRows(std::move(rows),
                                  [&decided](qint32 key) { return !decided || decided->contains(key); });
        } else {
            list(which)->setRows(std::move(rows));
        }
    } catch (...) {
        ReportCurrentError(location(m_kind.controller, "LoadDSToKhai"));
    }
}

void StockViewController::showCounts()
{
    const auto rows = [this](int i) { return list(i)->rows() ? list(i)->rows()->recordCount() : 0; };
    VnText::setText(m_form.countLabel(0), QStringLiteral("Tê khai nhËp: ") + QString::number(rows(0)));
    VnText::setText(m_form.countLabel(1),
                    QStringLiteral("Tê khai nhËp ®ang thanh lý: ") + QString::number(rows(1)));
    if (!m_kind.withoutSettlement) {
        VnText::setText(m_form.countLabel(2), QStringLiteral("Tê khai xuÊt: ") + QString::number(rows(2)));
        return;
    }
    try {
        // All the enterprise's exports still to settle, whatever is chosen; the declaration the
        // view was opened for comes on top while it has no number.
        QString text
            = QStringLiteral("Tê khai xuÊt: ")
              + QString::number(StockLists::exportCount(gConn(), StockComputation::Scope::current()));
        const bool coming = key_ToKhaiID != 0 && !StockComputation::hasNumber(gConn(), key_ToKhaiID);
        if (coming) {
            text += QStringLiteral(" + (Tê khai cã Stt: ") + QString::number(key_ToKhaiID)
                    + QStringLiteral(")");
        }
        VnText::setText(m_form.countLabel(2), text);
        VnText::setText(m_form.countLabel(3),
                        QStringLiteral("Tê khai sÏ xuÊt: ") + QString::number(coming ? 1 : 0));
    } catch (...) {
        ReportCurrentError(location(m_kind.controller, "LoadDSTKXuat"));
    }
}

bool StockViewController::TinhToan()
{
    const WaitCursor wait;
    try {
        if (!m_materials) {
            return false;
        }
        // A year's ticked declarations take more than a moment: the clerk sees it and may stop,
        // and the figures shown stay as they were.
        WorkProgress progress(QStringLiteral("§ang tÝnh tån nguyªn phô liÖu..."),
                              QStringLiteral("dlgStockProgress"));
        const StockComputation::Going going = [&progress] { return progress.going(); };
        QList<qint32> ticked;
        for (int i = 0; i < 3; ++i) {
            ticked << list(i)->tickedKeys();
        }
        if (!m_kind.marks.setDeclarations(gConn(), ticked)) {
            throw gConn().lastError(QStringLiteral("Ghi tê khai chän"));
        }
        const StockComputation::Scope scope = StockComputation::Scope::current();
        RecordsetPtr walk = m_materials->clone();
        // With nothing chosen there is nothing to ask the database.
        const bool any = m_materials->recordCount() > 0;
        if (any && m_kind.withoutSettlement) {
            const QHash<QString, StockComputation::FreeStock> figures
                = StockComputation::freeStocks(gConn(), scope, m_kind.marks, key_ToKhaiID, going);
            if (progress.stopped()) {
                return false;
            }
            for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
                const StockComputation::FreeStock r
                    = figures.value(walk->value(QStringLiteral("MA_NPL")).toString());
                walk->setValue(QStringLiteral("TON"), r.settled);
                walk->setValue(QStringLiteral("Luong_Nhap"), r.imported);
                walk->setValue(QStringLiteral("Luong_Xuat"), r.exported);
                walk->setValue(QStringLiteral("Luong_TXuat"), r.reexported);
                walk->setValue(QStringLiteral("Luong_Ton"), r.left);
                walk->setValue(QStringLiteral("Luong_SeNhap"), r.toImport);
                walk->setValue(QStringLiteral("Luong_SeXuat"), r.toExport);
                walk->setValue(QStringLiteral("Luong_SeTon"), r.projected);
            }
        } else if (any) {
            const QHash<QString, StockComputation::SettledStock> figures
                = StockComputation::settledStocks(gConn(), scope, m_kind.marks, going);
            if (progress.stopped()) {
                return false;
            }
            for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
                const StockComputation::SettledStock r
                    = figures.value(walk->value(QStringLiteral("MA_NPL")).toString());
                walk->setValue(QStringLiteral("Luong_Nhap"), r.imported);
                walk->setValue(QStringLiteral("Luong_Xuat"), r.exported);
                walk->setValue(QStringLiteral("Luong_Ton"), r.left);
            }
        }
        m_form.grdDSNPL()->refresh();
        isDataTKChanged = false;
        VnText::setText(
            m_form.lblThongBao(),
            QStringLiteral("Ch\u00ad¬ng tr×nh ®· thùc hiÖn xong, nhÊn nót Excel ®Ó xem b¸o c¸o."));
        return true;
    } catch (const Error &error) {
        ReportError(error, location(m_kind.controller, "TinhToan"));
    } catch (...) {
        ReportCurrentError(location(m_kind.controller, "TinhToan"));
    }
    return false;
}

QVariant StockViewController::UnFetchNhap(int bookmark, int column) const
{
    return m_form.imports()->fetch(bookmark, column);
}

QVariant StockViewController::UnFetchXuat(int bookmark, int column) const
{
    return m_form.exports()->fetch(bookmark, column);
}

QVariant StockViewController::UnFetchThanhLy(int bookmark, int column) const
{
    return m_form.inSettlement()->fetch(bookmark, column);
}

QVariant StockViewController::UnFetchNPL(int bookmark, int column) const
{
    // Numbered by the place in the list as read, as the other list grids are.
    return column == 0 ? QVariant(bookmark) : QVariant();
}

bool StockViewController::find(int which)
{
    return list(which)->find(list(which)->txtSOTK()->text().trimmed());
}

bool StockViewController::TimNhanhToKhaiNhap()
{
    return find(0);
}

bool StockViewController::TimNhanhToKhaiThanhLy()
{
    return find(1);
}

bool StockViewController::TimNhanhToKhaiXuat()
{
    return find(2);
}

void StockViewController::filterChanged(int which)
{
    isDataTKChanged = true;
    loadList(which, true);
    showCounts();
}

void StockViewController::TTTKN_Close()
{
    filterChanged(0);
}

void StockViewController::TTTKTL_Close()
{
    filterChanged(1);
}

void StockViewController::TTTKXuat_Close()
{
    filterChanged(2);
}

void StockViewController::checkAll(int which)
{
    list(which)->tickAll(list(which)->chkCheckAll()->isChecked());
    isDataTKChanged = true;
}

void StockViewController::CheckAllNClick()
{
    checkAll(0);
}

void StockViewController::CheckAllTLClick()
{
    checkAll(1);
}

void StockViewController::CheckAllXClick()
{
    checkAll(2);
}

namespace {

const std::pair<const char *, QString> kDeclarationStates[10] = {
    {"", QStringLiteral("TÊt c¶")},           {"N", QStringLiteral("NhËp míi")},
    {"E", QStringLiteral("§· khai ®iÖn tö")}, {"D", QStringLiteral("§· ®¨ng ký")},
    {"K", QStringLiteral("§· kiÓm hãa")},     {"S", QStringLiteral("§· tÝnh thuÕ sau kiÓm hãa")},
    {"C", QStringLiteral("§iÒu chØnh thuÕ")}, {"H", QStringLiteral("Hñy")},
    {"P", QStringLiteral("§· ph©n luång")},   {"T", QStringLiteral("§· chÊp nhËn Th«ng quan")},
};

} // namespace

void StockViewController::InitComboTTTK(QComboBox &box)
{
    for (const auto &[letter, caption] : kDeclarationStates) {
        VnText::addItem(&box, caption);
    }
}

QString StockViewController::GetTTTKByIndex(const QComboBox &box)
{
    const int index = box.currentIndex();
    return index >= 0 && index < 10 ? QString::fromLatin1(kDeclarationStates[index].first) : QString();
}

void StockViewController::ChosedTK(StockDeclarationList *list)
{
    RecordsetPtr rows = list->rows();
    if (!rows || rows->eof() || rows->bof()) {
        StandardMessages::notice(kNoDeclaration);
        return;
    }
    const QString direction = rows->value(QStringLiteral("_XorN")).toString().trimmed();
    if (direction == QLatin1String("N") || direction == QLatin1String("X")) {
        DeclarationOpeners::open(direction.at(0), rows->value(QStringLiteral("_DToKhaiMDID")).toInt());
    }
}

void StockViewController::cmdXemTon_Click()
{
    RecordsetPtr rows = m_form.inSettlement()->rows();
    if (!rows || rows->eof() || rows->bof()) {
        StandardMessages::notice(kNoDeclaration);
        return;
    }
    frmXemTon::open(QStringLiteral("N"), rows->value(QStringLiteral("_DToKhaiMDID")).toInt(),
                    QStringLiteral("TK"));
}

void StockViewController::EportEXCEL()
{
    if (!m_materials || m_materials->recordCount() == 0) {
        StandardMessages::notice(QStringLiteral("B¹n kh«ng thÓ in khi kh«ng cã NPL nµo!!!"));
        return;
    }
    if (m_kind.withoutSettlement) {
        StockPrints::writeFreeStock(*m_form.grdDSNPL());
    } else {
        StockPrints::writeStock(*m_form.grdDSNPL());
    }
}

void StockViewController::CloseForm()
{
    if (m_form.isLoaded()) {
        m_form.close(); // its unloading comes back here
        return;
    }
    // Only this view's marks go; the other view's and other clerks' stay.
    if (!m_kind.marks.clear(gConn())) {
        ReportError(gConn().lastError(QStringLiteral("Xãa ®¸nh dÊu")),
                    location(m_kind.controller, "CloseForm"));
    }
    if (auto *chooser = qobject_cast<StockChoiceWindow *>(m_chooser.data()); chooser && key_ToKhaiID == 0) {
        chooser->objForm().viewClosed();
    }
    m_form.grdDSNPL()->setRecordset(nullptr);
    for (int i = 0; i < 3; ++i) {
        list(i)->setRows(nullptr);
    }
    m_materials.reset();
    m_listNPL.reset();
    m_started = false;
    m_pending = false;
    m_marksReady = false;
    key_ToKhaiID = 0;
}
