#include "clsQTThanhLyForm.h"

#include "frmQTThanhLy.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/forms/ComboList.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>

namespace {

frmQTThanhLy *form()
{
    return Forms::instance<frmQTThanhLy>();
}

clsQTThanhLyForm::DossierOpener &opener()
{
    static clsQTThanhLyForm::DossierOpener instance;
    return instance;
}

// The state list: text and the _TrangThai code it lists.
struct StateEntry
{
    QString text;
    int code;
};
QList<StateEntry> states()
{
    return {
        {QStringLiteral("NhËp míi,ch\u00ada khai b¸o"), 0},
        {QStringLiteral("§· khai b¸o,ch\u00ada ®\u00adîc duyÖt"), 1},
        {QStringLiteral("§· duyÖt"), 2},
        {QStringLiteral("§· thanh lý xong"), 3},
        {QStringLiteral("TÊt c¶ c¸c lÇn khai b¸o"), clsQTThanhLyForm::kAllStates},
    };
}

} // namespace

clsQTThanhLyForm::clsQTThanhLyForm()
    : FormController(QStringLiteral("clsQTThanhLyForm"))
{}

clsQTThanhLyForm::~clsQTThanhLyForm() = default;

void clsQTThanhLyForm::setDossierOpener(DossierOpener opener_)
{
    opener() = std::move(opener_);
}

const clsQTThanhLyForm::DossierOpener &clsQTThanhLyForm::dossierOpener()
{
    return opener();
}

void clsQTThanhLyForm::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [&] {
        frmQTThanhLy *w = form();
        prepareWindow(w);
        VnText::setText(w->txtMa_HQ(), Global::state().MaHQ);
        VnText::setText(w->txtTenDVHQ(), Global::state().TenHQ);
        w->cmdChiTiet()->setEnabled(false);
    });
}

void clsQTThanhLyForm::InitForm()
{
    initOnce([this] {
        SetMouseDefault();
        ComboList *list = form()->cboTrangThaiTL();
        // Filling the list chooses a row; the list is read once, for state 0.
        const QSignalBlocker quiet(list);
        list->clearRows();
        for (const StateEntry &entry : states()) {
            list->addRow(entry.text, entry.code);
        }
        list->setBoundValue(0);
        LoadLTL();
    });
}

void clsQTThanhLyForm::LoadLTL()
{
    guarded(location("Sub", "LoadLTL()"), [&] {
        frmQTThanhLy *w = form();
        const QVariant chosen = w->cboTrangThaiTL()->boundValue();
        const int state = chosen.isNull() ? 0 : chosen.toInt();
        QVariantList params{Global::state().Key_MADNCurr.trimmed(), Global::state().MaHQ.trimmed()};
        m_sql = QStringLiteral("SELECT * FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ?");
        if (state != kAllStates) {
            // A dossier no declaration has touched yet counts as new.
            m_sql += QStringLiteral(" AND COALESCE(_TrangThai, 0) = ?");
            params << state;
        }
        m_sql += QStringLiteral(" ORDER BY LAN_TL DESC");
        w->grdQTTL()->setRecordset(nullptr);
        m_list = OpenRs(m_sql, params);
        w->grdQTTL()->setRecordset(m_list);
    });
}

void clsQTThanhLyForm::UbcFetch_QTTL(const QVariant &Bookmark, int Col, QVariant &Value)
{
    guarded(location("Sub", "UbcFetch_QTTL"), [&] {
        if (!m_list || Col != 0 || Bookmark.isNull() || m_list->recordCount() == 0) {
            return;
        }
        Value = m_list->positionOf(Bookmark.toInt());
    });
}

void clsQTThanhLyForm::ChonLanThanhLy()
{
    guarded(location("Sub", "ChonLanThanhLy()"), [&] {
        SetMouseWait();
        if (!hasCurrentRow(m_list)) {
            throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("clsQTThanhLyForm"),
                        QStringLiteral("Ch\u00ada chän lÇn thanh lý"));
        }
        const qint32 key = m_list->value(QStringLiteral("_DLanThanhLyID")).toInt();
        if (!opener()) {
            // Only a program built without the dossier window gets here.
            qWarning("No dossier window to open dossier %d", key);
            SetMouseDefault();
            return;
        }
        opener()(key);
        form()->close();
        SetMouseDefault();
    });
}
