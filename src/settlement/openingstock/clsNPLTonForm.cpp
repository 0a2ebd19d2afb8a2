#include "clsNPLTonForm.h"

#include "OpeningStockImport.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "declarations/finder/DeclarationWorkbook.h"
#include "declarations/forms/DeclarationFormController.h"
#include "declarations/forms/DeclarationOpeners.h"
#include "frmNPLTon.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/AppPaths.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/Workbook.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace {

// The mark of an opening-stock declaration in DTOKHAIMD.SoHSTK.
const QString kOpeningStock = QStringLiteral("Import");
const QString kTick = QStringLiteral("IsNhanHS");
const QString kCR = QStringLiteral("\r");

frmNPLTon *window()
{
    return Forms::instance<frmNPLTon>();
}

// The refusal of a declaration that a batch's BK01 holds.
QString inBatchText(qint32 key, int batch)
{
    return QStringLiteral("Tê khai sè TT ") + QString::number(key)
           + QStringLiteral(" ®· ®\u00ada vµo b¶ng kª BK01 cña lÇn thanh lý ") + QString::number(batch)
           + QStringLiteral(" nªn kh«ng thÓ xo¸.");
}

} // namespace

clsNPLTonForm::clsNPLTonForm()
    : FormController(QStringLiteral("clsNPLTonForm"))
{}

void clsNPLTonForm::InitForm()
{
    // A deletion in progress keeps its list: the error window it may show activates the window
    // again when it closes.
    if (m_deleting) {
        return;
    }
    Search_NPL();
}

void clsNPLTonForm::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [&] { prepareWindow(window()); });
}

void clsNPLTonForm::LoadData()
{
    guarded(location("Sub", "LoadData()"), [&] { loadList(std::nullopt); });
}

void clsNPLTonForm::Search_NPL()
{
    guarded(location("Sub", "Search_NPL()"), [&] {
        const QString code = VnText::text(window()->txtMA_NPL());
        loadList(code.isEmpty() ? std::nullopt : std::optional<QString>(code.trimmed()));
    });
}

void clsNPLTonForm::loadList(const std::optional<QString> &code)
{
    const GlobalState &g = Global::state();
    m_sql = QStringLiteral("SELECT * FROM DTOKHAIMD WHERE SoHSTK = ? AND MA_HQ = ? AND MA_DV = ?");
    QVariantList params{kOpeningStock, g.MaHQ.trimmed(), g.Key_MADNCurr.trimmed()};
    if (code) {
        m_sql += QStringLiteral(
            " AND _DToKhaiMDID IN (SELECT _DToKhaiMDID FROM DHANGMDDK WHERE MA_NPL_SP = ?)");
        params << *code;
    }
    m_sql += QStringLiteral(" ORDER BY Ngay_DK DESC");
    // The old list goes first, so a failed load shows an empty grid, not stale rows.
    m_list.reset();
    window()->grdData()->setRecordset(nullptr);
    RecordsetPtr rows = OpenRs(m_sql, params);
    if (!rows) {
        return;
    }
    // Nothing of the list is written back; a tick another window left stored is not the clerk's.
    rows->setWorkingList();
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        rows->setValue(kTick, 0);
    }
    if (rows->recordCount() > 0) {
        rows->moveFirst();
    }
    m_list = rows;
    window()->grdData()->setRecordset(m_list);
}

void clsNPLTonForm::chkCheckAllClick()
{
    guarded(location("Sub", "chkCheckAllClick()"), [&] {
        SetMouseWait();
        frmNPLTon *w = window();
        w->grdData()->commitPendingEdit();
        if (m_list && m_list->recordCount() > 0) {
            const int tick = w->chkAll()->isChecked() ? -1 : 0;
            for (m_list->moveFirst(); !m_list->eof(); m_list->moveNext()) {
                m_list->setValue(kTick, tick);
            }
        }
        SetMouseDefault();
    });
}

void clsNPLTonForm::ChosedTK()
{
    guarded(location("Sub", "ChosedTK()"), [&] {
        if (Key_OpenFor != QLatin1String("ToKhai") || !hasCurrentRow(m_list)) {
            return;
        }
        const qint32 key = m_list->value(QStringLiteral("_DToKhaiMDID")).toInt();
        SetMouseWait();
        // Always the import declaration window: an opening stock is imported raw material.
        if (!DeclarationOpeners::open(QChar(u'N'), key)) {
            SetMouseDefault();
        }
    });
}

void clsNPLTonForm::Delete()
{
    try {
        const QString question = QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ tê khai ®· ®\u00adîc chän kh«ng?")
                                 + kCR + QStringLiteral("Chän [Yes] §Ó xo¸") + kCR
                                 + QStringLiteral("Chän [No] Kh«ng xo¸.");
        if (Dialogs::messageBox(question, MsgStyle::YesNo + MsgStyle::Exclamation,
                                StandardMessages::noticeTitle())
            != MsgResult::Yes) {
            return;
        }
        SetMouseWait();
        // A tick just made in the grid counts.
        window()->grdData()->commitPendingEdit();
        const RecordsetPtr rows = m_list;
        if (rows && rows->recordCount() > 0) {
            m_deleting = true;
            const int tick = rows->fieldIndex(kTick);
            const int keyField = rows->fieldIndex(QStringLiteral("_DToKhaiMDID"));
            for (int position = rows->recordCount(); position >= 1; --position) {
                const int bookmark = rows->bookmarkAt(position);
                if (rows->valueAt(bookmark, tick).toInt() != -1) {
                    continue;
                }
                if (XoaToKhai(rows->valueAt(bookmark, keyField).toString())) {
                    rows->setBookmark(bookmark);
                    rows->deleteCurrent();
                }
                SetMouseWait();
            }
            m_deleting = false;
        }
        SetMouseDefault();
    } catch (...) {
        m_deleting = false;
        SetMouseDefault();
        ReportCurrentError(location("Sub", "Delete()"));
    }
}

bool clsNPLTonForm::XoaToKhai(const QString &key)
{
    std::optional<int> batch;
    bool ok = false;
    const qint32 id = key.toInt(&ok);
    try {
        if (!ok) {
            throw Error(ErrorNumber::InvalidArgument, QStringLiteral("clsNPLTonForm"),
                        QStringLiteral("Sè TT tê khai kh«ng hîp lÖ: ") + key);
        }
        Transaction transaction(gConn());
        if (!transaction.isActive()) {
            throw gConn().lastError(QStringLiteral("Xo¸ tê khai"));
        }
        // Looked up in the deletion's own transaction, just before it.
        m_sql = QStringLiteral("SELECT LAN_TL FROM DDSTKNFIFO WHERE _DToKhaiMDID = ? ORDER BY LAN_TL");
        Global::state().gsLastSQL = m_sql;
        const RecordsetPtr schedule = Recordset::open(gConn(), m_sql, {id});
        if (schedule->recordCount() > 0) {
            schedule->moveFirst();
            batch = schedule->value(QStringLiteral("LAN_TL")).toInt();
        } else {
            if (!DeclarationFormController::deleteStored(id)) {
                throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("clsNPLTonForm"),
                            QStringLiteral("Kh«ng t×m thÊy tê khai ®Ó xo¸."));
            }
            if (!transaction.commit()) {
                throw gConn().lastError(QStringLiteral("Xo¸ tê khai"));
            }
            return true;
        }
    } catch (...) {
        // The transaction is undone before the error window waits on the clerk.
        ReportCurrentError(location("Function", "XoaToKhai()"));
        return false;
    }
    SetMouseDefault();
    StandardMessages::notice(inBatchText(id, *batch));
    return false;
}

void clsNPLTonForm::openTemplate(const QString &name)
{
    const QString path
        = Workbook::filePath(QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(name));
    if (!QFile::exists(path)) {
        return;
    }
    if (!Dialogs::openDocument(path)) {
        Dialogs::messageBox(QStringLiteral("Kh«ng tån t¹i file excel mÉu!"), MsgStyle::Information,
                            StandardMessages::noticeTitle());
    }
}

void clsNPLTonForm::OpenFile()
{
    openTemplate(QStringLiteral("Template_NPLTon.xls"));
}

void clsNPLTonForm::OpenFile2()
{
    openTemplate(QStringLiteral("Template_NPLTon2.xls"));
}

void clsNPLTonForm::import(int layout)
{
    const auto which = layout == 1 ? OpeningStockImport::Layout::First : OpeningStockImport::Layout::Second;
    if (OpeningStockImport::importWorkbook(which, window())) {
        LoadData();
    }
}

void clsNPLTonForm::ImportToKhai()
{
    import(1);
}

void clsNPLTonForm::ImportToKhai2()
{
    import(2);
}

bool clsNPLTonForm::KhaiBaoByExcel(qint32 key)
{
    return DeclarationWorkbook::exportDeclaration(key, DeclarationWorkbook::openingStockStyle());
}
