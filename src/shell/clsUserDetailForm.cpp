#include "clsUserDetailForm.h"

#include "ShellForms.h"
#include "UserPassword.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "frmChonKHUser.h"
#include "frmSetMatKhau.h"
#include "frmUserDetail.h"
#include "frmUserList.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"

#include "common/core/constants.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

namespace {

frmUserDetail *form()
{
    return Forms::instance<frmUserDetail>();
}

const QString kMaDN = QStringLiteral("MA_DN");

} // namespace

clsUserDetailForm::clsUserDetailForm()
    : FormController(QStringLiteral("clsUserDetailForm"))
{}

void clsUserDetailForm::InitForm()
{
    initOnce([this] {
        if (Key_UserName.isEmpty()) {
            InitNew();
        } else {
            LoadData();
        }
    });
}

void clsUserDetailForm::InitNew()
{
    guarded(location("Sub", "InitNew()"), [&] {
        Key_UserName.clear();
        Leve = QStringLiteral("C2");
        m_rsUser.reset();
        frmUserDetail *w = form();
        w->txtFullName()->clear();
        w->txtUserName()->clear();
        w->txtPassWord()->clear();
        w->txtGhiChu()->clear();
        showLevel();
        w->chkActive()->setChecked(true);
        m_sql = QStringLiteral("Select * From SYSAPPU_KH Where UserName = ?");
        m_rsKH = OpenRsRoot(m_sql, {QString()});
        bindLinks();
        SetButton_New();
    });
}

bool clsUserDetailForm::IsValidata()
{
    try {
        frmUserDetail *w = form();
        // The full name is taken as typed: blanks are a name.
        if (VnText::text(w->txtFullName()).isEmpty()) {
            StandardMessages::notice(QStringLiteral("Kh«ng ®­îc ®Ó trèng hä tªn"));
            w->txtFullName()->setFocus();
            return false;
        }
        // The access name is stored without blanks around it: log-on trims what is typed.
        const QString name = typedUserName();
        if (name.isEmpty()) {
            StandardMessages::notice(QStringLiteral("Kh«ng ®­îc ®Ó trèng tªn truy cËp"));
            w->txtUserName()->setFocus();
            return false;
        }
        // Names compare as the log-on finds them; "root" is among them.
        m_sql = QStringLiteral("Select UserName From SYSAPPUSER");
        m_rsCheck = OpenRsRoot(m_sql);
        if (!m_rsCheck) {
            return false;
        }
        bool taken = false;
        for (m_rsCheck->moveFirst(); !m_rsCheck->eof() && !taken; m_rsCheck->moveNext()) {
            const QString stored = checkNull(m_rsCheck->value(QStringLiteral("UserName")));
            taken = stored != Key_UserName && ShellForms::sameUserName(stored, name);
        }
        m_rsCheck.reset();
        if (taken) {
            StandardMessages::notice(QStringLiteral("Tªn truy cËp nµy ®· cã"));
            w->txtUserName()->setFocus();
            return false;
        }
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", "IsValidata()"));
        return false;
    }
}

bool clsUserDetailForm::SaveData()
{
    try {
        if (!IsValidata()) {
            return false;
        }
        frmUserDetail *w = form();
        const QString name = typedUserName();
        const QVariantList values{VnText::text(w->txtFullName()), VnText::text(w->txtGhiChu()),
                                  w->chkActive()->isChecked() ? 1 : 0, Leve};
        // The user and its links are saved together or not at all.
        Transaction transaction(gConnRoot());
        if (!transaction.isActive()) {
            throw gConnRoot().lastError(QStringLiteral("Saving the user"));
        }
        const bool isNew = Key_UserName.isEmpty();
        if (isNew) {
            m_sql = QStringLiteral(
                "Insert Into SYSAPPUSER (UserName, FullName, GhiChu, Isactive, Leve, PassWord) "
                "Values (?, ?, ?, ?, ?, ?)");
            if (!ExecuteSQLRoot(m_sql, QVariantList{name} + values
                                           + QVariantList{UserPassword::hashPassword(QString())})) {
                return false;
            }
        } else {
            m_sql = QStringLiteral(
                "Update SYSAPPUSER Set UserName = ?, FullName = ?, GhiChu = ?, Isactive = ?, "
                "Leve = ? Where UserName = ?");
            if (!ExecuteSQLRoot(m_sql, QVariantList{name} + values + QVariantList{Key_UserName})) {
                return false;
            }
        }
        // A renamed user keeps its enterprises: log-on finds them by the user's name.
        if (!writeLinks(isNew ? name : Key_UserName, name)) {
            return false;
        }
        if (!transaction.commit()) {
            throw gConnRoot().lastError(QStringLiteral("Saving the user"));
        }
        Key_UserName = name;
        LoadData();
        m_changed = false;
        Forms::instance<frmUserList>()->objForm->LoadData();
        StandardMessages::notice(CommonText::saved, QStringLiteral("Kh¸ch hµng"));
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", "SaveData()"));
        return false;
    }
}

bool clsUserDetailForm::writeLinks(const QString &oldName, const QString &newName)
{
    Transaction transaction(gConnRoot());
    if (!transaction.isActive()) {
        throw gConnRoot().lastError(QStringLiteral("Saving the user's enterprises"));
    }
    m_sql = QStringLiteral("Delete From SYSAPPU_KH Where UserName = ?");
    if (!ExecuteSQLRoot(m_sql, {oldName})) {
        return false;
    }
    if (m_rsKH) {
        const RecordsetPtr rows = m_rsKH->clone();
        QSet<QString> written;
        m_sql = QStringLiteral("Insert Into SYSAPPU_KH (UserName, MA_DN) Values (?, ?)");
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            const QString code = rows->value(kMaDN).toString();
            if (code.isEmpty() || written.contains(code.toUpper())) {
                continue;
            }
            written.insert(code.toUpper());
            if (!ExecuteSQLRoot(m_sql, {newName, code})) {
                return false;
            }
        }
    }
    if (!transaction.commit()) {
        throw gConnRoot().lastError(QStringLiteral("Saving the user's enterprises"));
    }
    return true;
}

void clsUserDetailForm::LoadData()
{
    guarded(location("Sub", "LoadData()"), [&] {
        frmUserDetail *w = form();
        m_sql = QStringLiteral("Select * From SYSAPPUSER Where UserName = ?");
        m_rsUser = OpenRsRoot(m_sql, {Key_UserName});
        if (!m_rsUser) {
            return;
        }
        m_rsUser->moveFirst();
        VnText::setText(w->txtFullName(), checkNull(m_rsUser->value(QStringLiteral("FullName"))));
        VnText::setText(w->txtUserName(), checkNull(m_rsUser->value(QStringLiteral("UserName"))));
        // The stored digest stays in the database: the box only shows that a password is set.
        const QString digest = checkNull(m_rsUser->value(QStringLiteral("PassWord")));
        w->txtPassWord()->setText(digest.isEmpty() ? QString() : QString(8, QLatin1Char('*')));
        VnText::setText(w->txtGhiChu(), checkNull(m_rsUser->value(QStringLiteral("GhiChu"))));
        w->chkActive()->setChecked(m_rsUser->value(QStringLiteral("IsActive")).toInt() == 1);
        Leve = checkNull(m_rsUser->value(QStringLiteral("Leve")));
        showLevel();
        m_sql = QStringLiteral("Select * From SYSAPPU_KH Where UserName = ?");
        m_rsKH = OpenRsRoot(m_sql, {Key_UserName});
        bindLinks();
        SetButton_Update();
        m_rsCheck.reset();
    });
}

void clsUserDetailForm::LoadForm()
{
    prepareWindow(form());
}

void clsUserDetailForm::CloseForm()
{
    guarded(location("Function", "CloseForm()"), [&] { form()->close(); });
}

void clsUserDetailForm::SetPassWord()
{
    guarded(location("Function", "SetPassWord()"), [&] {
        frmSetMatKhau *window = Forms::instance<frmSetMatKhau>();
        window->Key_UserName = Key_UserName;
        window->showModal();
    });
}

RecordsetPtr clsUserDetailForm::GetoRsKH()
{
    try {
        return m_rsKH ? m_rsKH->clone() : nullptr;
    } catch (...) {
        ReportCurrentError(location("Function", "GetoRsKH()"));
        return nullptr;
    }
}

void clsUserDetailForm::ChonKH()
{
    guarded(location("Function", "ChonKH()"), [&] {
        SetMouseWait();
        Forms::instance<frmChonKHUser>()->showModal();
    });
}

void clsUserDetailForm::UbcFetch(const QVariant &bookmark, int column, QVariant &value)
{
    guarded(location("Sub", "UbcFetch"), [&] {
        if (!m_rsKH || m_rsKH->recordCount() == 0 || bookmark.isNull()) {
            return;
        }
        if (column == 0) {
            value = bookmark;
        } else if (column == 2) {
            const int field = m_rsKH->fieldIndex(kMaDN);
            value = ShellForms::enterpriseName(m_rsKH->valueAt(bookmark.toInt(), field));
        }
    });
}

void clsUserDetailForm::DNSelectedPro()
{
    guarded(location("Sub", "DNSelectedPro()"), [&] {
        if (!m_rsKH) {
            return;
        }
        const RecordsetPtr picked = Forms::instance<frmChonKHUser>()->objForm->oRsKHChon;
        if (!picked) {
            return;
        }
        const RecordsetPtr chosen = picked->clone();
        const RecordsetPtr current = m_rsKH->clone();
        const auto add = [this](const QVariant &code) {
            m_rsKH->addNew({QStringLiteral("UserName"), kMaDN},
                           {Key_UserName.isEmpty() ? QVariant() : QVariant(Key_UserName), code});
        };
        if (chosen->recordCount() == 0) {
            const bool had = current->recordCount() > 0;
            for (current->moveFirst(); !current->eof();) {
                current->deleteCurrent();
                current->moveNext();
            }
            if (had) {
                DataChange();
            }
        } else if (current->recordCount() == 0) {
            for (chosen->moveFirst(); !chosen->eof(); chosen->moveNext()) {
                add(chosen->value(kMaDN));
            }
            DataChange();
        } else {
            for (current->moveFirst(); !current->eof();) {
                if (ShellForms::findCode(*chosen, kMaDN, current->value(kMaDN).toString())) {
                    current->moveNext();
                    continue;
                }
                current->deleteCurrent();
                current->moveNext();
            }
            QVariantList toAdd;
            for (chosen->moveFirst(); !chosen->eof(); chosen->moveNext()) {
                toAdd << chosen->value(kMaDN);
            }
            for (const QVariant &code : std::as_const(toAdd)) {
                if (!ShellForms::findCode(*current, kMaDN, code.toString())) {
                    add(code);
                }
            }
            DataChange();
            if (!Key_UserName.isEmpty()) {
                writeLinks(Key_UserName, Key_UserName);
            }
        }
        form()->grdDN()->refresh();
    });
}

void clsUserDetailForm::Xoa()
{
    guarded(location("Sub", "Xoa()"), [&] {
        if (Key_UserName.isEmpty()) {
            return;
        }
        if (!StandardMessages::confirmDelete(
                QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ ng­êi sö dông nµy kh«ng?"))) {
            return;
        }
        Transaction transaction(gConnRoot());
        if (!transaction.isActive()) {
            throw gConnRoot().lastError(QStringLiteral("Deleting the user"));
        }
        m_sql = QStringLiteral("Delete From SYSAPPU_KH Where UserName = ?");
        if (!ExecuteSQLRoot(m_sql, {Key_UserName})) {
            return;
        }
        m_sql = QStringLiteral("Delete From SYSAPPUSER Where UserName = ?");
        if (!ExecuteSQLRoot(m_sql, {Key_UserName})) {
            return;
        }
        if (!transaction.commit()) {
            throw gConnRoot().lastError(QStringLiteral("Deleting the user"));
        }
        InitNew();
        m_changed = false;
        Forms::instance<frmUserList>()->objForm->LoadData();
    });
}

void clsUserDetailForm::SetButton_New()
{
    guarded(location("Sub", "SetButton_New()"), [&] {
        form()->cmdSetPassWord()->setVisible(false);
        form()->cmdXoa()->setEnabled(false);
    });
}

void clsUserDetailForm::SetButton_Update()
{
    guarded(location("Sub", "SetButton_Update()"), [&] {
        form()->cmdSetPassWord()->setVisible(true);
        form()->cmdXoa()->setEnabled(true);
    });
}

QString clsUserDetailForm::typedUserName() const
{
    return VnText::text(form()->txtUserName()).trimmed();
}

void clsUserDetailForm::showLevel()
{
    frmUserDetail *w = form();
    // No option for a level the program does not know.
    for (QRadioButton *optionButton : {w->optQT(), w->optC1(), w->optC2()}) {
        optionButton->setAutoExclusive(false);
        optionButton->setChecked(false);
        optionButton->setAutoExclusive(true);
    }
    if (Leve == QStringLiteral("C0")) {
        w->optQT()->setChecked(true);
    } else if (Leve == QStringLiteral("C1")) {
        w->optC1()->setChecked(true);
    } else if (Leve == QStringLiteral("C2")) {
        w->optC2()->setChecked(true);
    }
}

void clsUserDetailForm::bindLinks()
{
    form()->grdDN()->setRecordset(m_rsKH);
}
