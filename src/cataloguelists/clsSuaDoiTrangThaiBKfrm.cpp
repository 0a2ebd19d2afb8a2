#include "clsSuaDoiTrangThaiBKfrm.h"

#include "CatalogueListKind.h"
#include "CatalogueListWindows.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/core/GlobalState.h"
#include "declarations/management/frmQuanLyToKhai.h"
#include "frmSuaDoiTrangThaiBK.h"
#include "platform/core/Error.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"

#include <QStringList>

namespace {

QString cls()
{
    return QStringLiteral("frmSuaDoiTrangThaiBK");
}

} // namespace

clsSuaDoiTrangThaiBKfrm::clsSuaDoiTrangThaiBKfrm()
    : FormController(cls())
{}

void clsSuaDoiTrangThaiBKfrm::LoadForm()
{
    // A state clicked at an earlier opening is not shown, so it is not applied either.
    m_state = 0;
    guarded(location("Sub", "LoadForm()"), [&] {
        frmSuaDoiTrangThaiBK *w = Forms::instance<frmSuaDoiTrangThaiBK>();
        FormIcons::setProgramIcon(w);
        const frmQuanLyToKhai *owner = Forms::existing<frmQuanLyToKhai>();
        if (!owner || !owner->isVisible()) {
            return;
        }
        // Over the middle of the management window's inner area.
        const QPoint middle((owner->width() - w->width()) / 2, (owner->height() - w->height()) / 2);
        w->move(owner->mapToGlobal(middle));
    });
}

void clsSuaDoiTrangThaiBKfrm::setClick(qint16 state)
{
    m_state = state;
}

std::optional<QList<qint32>> clsSuaDoiTrangThaiBKfrm::keysOf(const QString &text)
{
    QList<qint32> keys;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const qint32 key = part.trimmed().toInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
        keys << key;
    }
    return keys;
}

bool clsSuaDoiTrangThaiBKfrm::applyState(CatalogueList list, const QList<qint32> &keys, qint16 state)
{
    const CatalogueListKind &kind = CatalogueListKind::of(list);
    const QString in = QStringList(keys.size(), QStringLiteral("?")).join(QLatin1Char(','));
    QVariantList params{state};
    for (const qint32 key : keys) {
        params << key;
    }
    const GlobalState &g = Global::state();
    params << g.Key_MADNCurr.trimmed() << g.MaHQ.trimmed();
    const QString where = QStringLiteral(" IN (") + in + QStringLiteral(") AND MA_DV = ? AND MA_HQ = ?");

    Connection &connection = gConn();
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        ReportError(Error(ErrorNumber::DatabaseFailure, cls(),
                          QStringLiteral("Kh«ng b¾t ®Çu ®\u00adîc giao dÞch"), connection.errors()),
                    QStringLiteral("Class:frmSuaDoiTrangThaiBK\\Sub:ThucHien_Click()\\"));
        return false;
    }
    if (!ExecuteSQL(QStringLiteral("UPDATE ") + kind.table + QStringLiteral(" SET TrangThai = ? WHERE ")
                        + kind.keyColumn + where,
                    params)
        || !ExecuteSQL(QStringLiteral("UPDATE ") + kind.itemTable + QStringLiteral(" SET ")
                           + kind.itemStateColumn + QStringLiteral(" = ? WHERE ") + kind.linkColumn + where,
                       params)) {
        return false;
    }
    if (!transaction.commit()) {
        ReportError(Error(ErrorNumber::DatabaseFailure, cls(),
                          QStringLiteral("Kh«ng ghi ®\u00adîc tr¹ng th¸i b¶ng kª"), connection.errors()),
                    QStringLiteral("Class:frmSuaDoiTrangThaiBK\\Sub:ThucHien_Click()\\"));
        return false;
    }
    return true;
}

void clsSuaDoiTrangThaiBKfrm::ThucHien_Click()
{
    guarded(location("Sub", "ThucHien_Click()"), [&] {
        frmQuanLyToKhai *owner = Forms::existing<frmQuanLyToKhai>();
        if (!owner) {
            return;
        }
        ClsQuanLyToKhaiForm &management = *owner->objForm;
        std::optional<CatalogueList> list;
        if (management.isSP) {
            list = CatalogueList::Products;
        } else if (management.isDinhMuc) {
            list = CatalogueList::Norms;
        } else if (management.isNPL) {
            list = CatalogueList::RawMaterials;
        }
        if (!list) {
            return; // declarations are shown: nothing to change
        }
        const QString text = management.LayListBK().trimmed();
        if (text.isEmpty()) {
            StandardMessages::notice(QStringLiteral("B¹n ch\u00ada chän b¶ng kª nµo."));
            return;
        }
        const std::optional<QList<qint32>> keys = keysOf(text);
        if (!keys) {
            throw Error(ErrorNumber::InvalidArgument, cls(),
                        QStringLiteral("Sè b¶ng kª kh«ng hîp lÖ: ") + text);
        }
        if (!applyState(*list, *keys, m_state)) {
            return;
        }
        management.Reresh(m_state);
        CatalogueListWindows::listsChanged(*list, *keys);
        StandardMessages::notice(QStringLiteral("ChuyÓn tr¹ng th¸i thµnh c«ng"));
    });
}
