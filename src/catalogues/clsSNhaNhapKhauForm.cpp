#include "clsSNhaNhapKhauForm.h"

#include "constants.h"
#include "platform/forms/StandardMessages.h"

#include "CatalogueLayout.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/ProgramConnections.h"
#include "frmS_NhaNhapKhau.h"
#include "platform/data/LockWait.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

frmS_NhaNhapKhau *form()
{
    return Forms::instance<frmS_NhaNhapKhau>();
}

const QString listSql = QStringLiteral("SELECT * FROM SNhaNhapKhau");

enum Column { Stt = 0, Ma = 1, Ten = 2 };

} // namespace

clsSNhaNhapKhauForm::clsSNhaNhapKhauForm()
    : FormController(QStringLiteral("clsSNhaNhapKhauForm"))
{}

void clsSNhaNhapKhauForm::InitForm()
{
    initOnce([this] { openList({}); });
}

void clsSNhaNhapKhauForm::LoadForm()
{
    prepareWindow(form());
    CatalogueLayout::centreOwnWindow(form());
    guarded(location("Sub", "LoadForm()"),
            [&] { form()->cmdSelect()->setEnabled(PartnerHandOver::isChoiceKey(Key_SelectDM)); });
}

void clsSNhaNhapKhauForm::openList(const QString &nameFilter)
{
    QVariantList params;
    m_sql = listSql;
    if (!nameFilter.isEmpty()) {
        m_sql += QStringLiteral(" WHERE Ten LIKE ?");
        params << QString(QLatin1Char('%') + nameFilter + QLatin1Char('%'));
    }
    m_rsList = OpenRs(m_sql, params);
    form()->grdSNhaNhapKhau()->setRecordset(m_rsList);
}

bool clsSNhaNhapKhauForm::Save()
{
    // A lock another workstation holds past the time-out is told with who holds it.
    const LockWatch watch(gConn());
    return saveBatch(
        form()->grdSNhaNhapKhau(), m_rsList, [this] { return IsValidate(); }, CatalogueText::saved);
}

void clsSNhaNhapKhauForm::UbcFetch(const QVariant &bookmark, int column, QVariant &value)
{
    guarded(location("Sub", "UbcFetch"), [&] { numberRow(m_rsList, bookmark, column, value); });
}

bool clsSNhaNhapKhauForm::CloseForm()
{
    return confirmCloseEditing(form()->grdSNhaNhapKhau(), [this] { return Save(); });
}

void clsSNhaNhapKhauForm::AddNew()
{
    guarded(location("Sub", "AddNew()"), [&] {
        if (!m_rsList) {
            return;
        }
        m_changed = true;
        m_rsList->addNew();
        DataGrid *grid = form()->grdSNhaNhapKhau();
        grid->setCurrentColumn(Ma);
        grid->setFocus();
    });
}

void clsSNhaNhapKhauForm::Delete()
{
    guarded(location("Sub", "Delete()"), [&] {
        m_changed = true;
        if (!hasCurrentRow(m_rsList)) {
            return;
        }
        m_rsList->deleteCurrent();
        m_rsList->moveNext();
        if (m_rsList->eof() && m_rsList->recordCount() > 0) {
            m_rsList->moveLast();
        }
    });
}

void clsSNhaNhapKhauForm::refuseRow(int bookmark, int column, const QString &message)
{
    SetMouseDefault();
    StandardMessages::notice(message);
    DataGrid *grid = form()->grdSNhaNhapKhau();
    m_rsList->setBookmark(bookmark);
    grid->setCurrentColumn(column);
    grid->setFocus();
}

CodeCounts clsSNhaNhapKhauForm::listedCodes() const
{
    // Letter case does not make another partner; apostrophes do.
    CodeCounts codes([](const QString &code) { return code.toCaseFolded(); });
    RecordsetPtr copy = m_rsList->clone();
    for (copy->moveFirst(); !copy->eof(); copy->moveNext()) {
        codes.add(copy->value(QStringLiteral("MA")).toString());
    }
    return codes;
}

bool clsSNhaNhapKhauForm::isUniqueIn(const CodeCounts &codes, int bookmark, const QString &code,
                                     const QString &ownCode)
{
    // The code is trimmed for the comparison, the other rows' codes are taken as they stand; the
    // row itself counts only where its stored code is the same.
    const QString key = code.trimmed();
    const int own = ownCode.toCaseFolded() == key.toCaseFolded() ? 1 : 0;
    if (codes.count(key) - own <= 0) {
        return true;
    }
    refuseRow(bookmark, Ma, QStringLiteral("§èi t¸c cã m· :") + code + QStringLiteral(" ®· cã"));
    return false;
}

bool clsSNhaNhapKhauForm::IsUnique(const QVariant &bookmark, const QString &code)
{
    try {
        if (!m_rsList || m_rsList->recordCount() == 0) {
            return false;
        }
        const int own = bookmark.toInt();
        RecordsetPtr row = m_rsList->clone();
        QString ownCode;
        if (row->hasBookmark(own)) {
            row->setBookmark(own);
            ownCode = row->value(QStringLiteral("MA")).toString();
        }
        return isUniqueIn(listedCodes(), own, code, ownCode);
    } catch (...) {
        ReportCurrentError(location("Function", "IsUnique()"));
        return false;
    }
}

bool clsSNhaNhapKhauForm::IsValidate()
{
    try {
        if (!m_rsList) {
            return false;
        }
        // An empty list is valid: deleting every partner can be saved.
        const CodeCounts codes = listedCodes();
        RecordsetPtr copy = m_rsList->clone();
        for (copy->moveFirst(); !copy->eof(); copy->moveNext()) {
            const int bookmark = copy->bookmark();
            const QString code = copy->value(QStringLiteral("MA")).toString();
            if (code.isEmpty()) {
                refuseRow(bookmark, Ma, QStringLiteral("Kh«ng ®­îc ®Ó trèng m· ®èi t¸c!"));
                return false;
            }
            if (!isUniqueIn(codes, bookmark, code, code)) {
                return false;
            }
            if (copy->value(QStringLiteral("Ten")).toString().isEmpty()) {
                refuseRow(bookmark, Ten, QStringLiteral("Kh«ng ®­îc ®Ó trèng tªn ®èi t¸c!"));
                return false;
            }
        }
        return true;
    } catch (...) {
        ReportCurrentError(location("Function", "IsValidate()"));
        return false;
    }
}

void clsSNhaNhapKhauForm::Find()
{
    guarded(location("Sub", "Find()"), [&] {
        // Pending edits are not dropped with the old list: the user saves them or lets them go.
        if (m_changed && !StandardMessages::confirmClose(true, [this] { return Save(); })) {
            return;
        }
        openList(VnText::text(form()->txtTen()));
        m_changed = false;
    });
}

void clsSNhaNhapKhauForm::FindChange()
{
    Find();
}

PartnerChoice clsSNhaNhapKhauForm::currentChoice() const
{
    PartnerChoice choice;
    if (!hasCurrentRow(m_rsList)) {
        return choice;
    }
    choice.code = m_rsList->value(QStringLiteral("MA")).toString();
    choice.name = m_rsList->value(QStringLiteral("Ten")).toString();
    choice.address = m_rsList->value(QStringLiteral("DiaChi"));
    choice.phone = m_rsList->value(QStringLiteral("DienThoai"));
    choice.fax = m_rsList->value(QStringLiteral("Fax"));
    return choice;
}

void clsSNhaNhapKhauForm::SelectDanhMuc()
{
    guarded(location("Sub", "SelectDanhMuc()"), [&] {
        if (!hasCurrentRow(m_rsList) || !CloseForm()) {
            return;
        }
        if (hasCurrentRow(m_rsList)) {
            PartnerHandOver::hand(Key_SelectDM, currentChoice());
        }
        Key_SelectDM.clear();
        form()->close();
    });
}
