#include "DeclarationGoodsLines.h"

#include "DeclarationFormWindow.h"
#include "common/CodeLists.h"
#include "common/ErrorReport.h"
#include "common/TablePro.h"
#include "common/core/constants.h"
#include "exchange/StartupNotices.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"

#include <QTabWidget>

namespace {

const QString kLineBreak = QStringLiteral("\r");

QList<std::pair<QString, QString>> pairs(const RecordsetPtr &rows, const QString &code, const QString &name)
{
    QList<std::pair<QString, QString>> items;
    if (!rows || rows->recordCount() == 0) {
        return items;
    }
    const RecordsetPtr walk = rows->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        items.append({DeclarationFormController::textOf(walk->value(code)),
                      DeclarationFormController::textOf(walk->value(name))});
    }
    return items;
}

} // namespace

DeclarationGoodsLines::DeclarationGoodsLines(DeclarationFormController &controller)
    : c(controller)
{}

bool DeclarationGoodsLines::seek(Recordset &rows, const QString &field, const QString &code)
{
    if (rows.recordCount() == 0) {
        return false;
    }
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QVariant v = rows.value(field);
        if (!v.isNull() && v.toString() == code) {
            return true;
        }
    }
    return false;
}

bool DeclarationGoodsLines::onRow(const RecordsetPtr &rows)
{
    return rows && rows->isOpen() && rows->recordCount() > 0 && !rows->eof() && !rows->bof();
}

void DeclarationGoodsLines::loadLists()
{
    DeclarationFormWindow *w = c.form();
    c.oRsNuocXX = CodeLists::openRs(CodeLists::List::ShownCountries);
    w->setCountries(pairs(c.oRsNuocXX, QStringLiteral("Ma_Nuoc"), QStringLiteral("Ten_Nuoc")));
    c.oRsSDVT = CodeLists::openRs(CodeLists::List::Units);
    w->setUnits(pairs(c.oRsSDVT, QStringLiteral("Ma_DVT"), QStringLiteral("Ten_DVT")));
}

void DeclarationGoodsLines::LoadHangDK()
{
    guarded(c.location("Sub", "LoadHangDK()"), [&] {
        c.m_sql = QStringLiteral("SELECT * FROM DHANGMDDK WHERE _DToKhaiMDID = ? ORDER BY DHangMDDKID");
        c.oRsDHangMDDK = OpenRs(c.m_sql, {c.key_ToKhaiID});
        c.form()->grdHangKB()->setRecordset(c.oRsDHangMDDK);
    });
}

void DeclarationGoodsLines::InsertOneHangDK()
{
    guarded(c.location("Sub", "InsertOneHangDK()"), [&] {
        if (!onRow(c.oRsDHangMDDK)) {
            return;
        }
        Recordset &lines = *c.oRsDHangMDDK;
        const int fields = lines.fieldCount();
        QStringList names;
        for (int i = 1; i < fields; ++i) {
            names << lines.fieldName(i);
        }
        // The current line and those after it come back as new lines behind a blank one, so the
        // order survives storing (lines are read back by key).
        QList<QVariantList> moved;
        const int current = lines.bookmark();
        const RecordsetPtr walk = lines.clone();
        walk->setBookmark(current);
        for (; !walk->eof(); walk->moveNext()) {
            QVariantList values;
            for (int i = 1; i < fields; ++i) {
                values << walk->value(i);
            }
            moved << values;
        }
        walk->setBookmark(current);
        while (!walk->eof()) {
            walk->deleteCurrent();
            walk->moveNext();
        }
        lines.addNew();
        const int blank = lines.bookmark();
        for (const QVariantList &values : moved) {
            lines.addNew(names, values);
        }
        lines.setBookmark(blank);
        c.DataChange();
    });
}

void DeclarationGoodsLines::UbcFetch_HangKB(const QVariant &Bookmark, int Col, QVariant &Value)
{
    guarded(c.location("Sub", "UbcFetch_HangKB()"), [&] {
        if (!c.oRsDHangMDDK || c.oRsDHangMDDK->recordCount() == 0) {
            return;
        }
        if (Col == 0 && !Bookmark.isNull() && Bookmark.toInt() > 0) {
            Value = Bookmark;
            return;
        }
        for (const DeclarationFormController::UnboundColumn &u : c.m_unbound) {
            if (u.column != Col || !*u.list) {
                continue;
            }
            const int bookmark = Bookmark.isNull() ? 0 : Bookmark.toInt();
            if (bookmark <= 0 || !c.oRsDHangMDDK->hasBookmark(bookmark)) {
                return;
            }
            const QVariant code = c.oRsDHangMDDK->valueAt(bookmark, c.oRsDHangMDDK->fieldIndex(u.lineField));
            if (code.isNull()) {
                return;
            }
            // The lists stay open for the window's life: no query while the grid paints.
            const RecordsetPtr walk = (*u.list)->clone();
            if (seek(*walk, u.codeField, code.toString())) {
                Value = walk->value(u.nameField);
            }
            return;
        }
    });
}

void DeclarationGoodsLines::addOneByCode(const QString &code, const QString &sql,
                                         const GoodsMergeColumns &columns)
{
    c.m_sql = sql;
    const RecordsetPtr item = OpenRs(c.m_sql, {code, c.enterprise(), c.office()});
    if (!item) {
        return;
    }
    DeclarationFormWindow *w = c.form();
    if (item->recordCount() == 0 || !c.oRsDHangMDDK) {
        StandardMessages::notice(
            QStringLiteral("M· nµy ch­a khai b¸o, hoÆc ®· thiÕt lËp Èn ®i trong danh s¸ch chän"));
        w->grdHangKB()->setCurrentColumn(1);
        w->activateWindow();
        return;
    }
    item->moveFirst();
    if (c.oRsDHangMDDK->eof() || c.oRsDHangMDDK->bof()) {
        c.oRsDHangMDDK->addNew();
    }
    for (const GoodsColumn &column : columns.filled) {
        c.oRsDHangMDDK->setValue(column.line, item->value(column.item));
    }
}

bool DeclarationGoodsLines::isDeclaredCode(const QString &sql, const QString &code, const char *member)
{
    try {
        c.m_sql = sql;
        const RecordsetPtr rows = OpenRs(c.m_sql, {c.enterprise(), code.trimmed(), c.office()});
        return rows && rows->recordCount() > 0;
    } catch (...) {
        ReportCurrentError(c.location("Function", member));
        return false;
    }
}

void DeclarationGoodsLines::takeGoodsCode(const QVariant &code,
                                          const std::function<void(const QString &)> &add, const char *member)
{
    guarded(c.location("Sub", member), [&] {
        if (code.isNull()) {
            return;
        }
        add(code.toString());
        c.DataChange();
        c.form()->IsDC = false;
    });
}

RecordsetPtr DeclarationGoodsLines::goodsLinesClone(const char *member)
{
    try {
        return c.oRsDHangMDDK ? c.oRsDHangMDDK->clone() : nullptr;
    } catch (...) {
        ReportCurrentError(c.location("Function", member));
        return nullptr;
    }
}

void DeclarationGoodsLines::takeChosen(const RecordsetPtr &chosen, const GoodsMergeColumns &columns,
                                       const Recordset *offered)
{
    if (!c.oRsDHangMDDK || !chosen) {
        return;
    }
    const GoodsMergeResult result = mergeChosenGoods(*c.oRsDHangMDDK, *chosen, columns, offered);
    if (result.dataChange) {
        c.DataChange();
    }
    c.form()->grdHangKB()->refresh();
}

void DeclarationGoodsLines::NhapXuatXu(const QString &code)
{
    guarded(c.location("Sub", "NhapXuatXu()"), [&] {
        if (!onRow(c.oRsDHangMDDK) || c.oRsDHangMDDK->absolutePosition() == c.oRsDHangMDDK->recordCount()) {
            return;
        }
        if (Dialogs::messageBox(
                QStringLiteral("B¹n cã muèn söa tÊt c¶ xuÊt xø tõ dßng hµng nµy ®Õn hÕt kh«ng?"),
                MsgStyle::YesNo + MsgStyle::Question, CommonText::notice)
            == MsgResult::Yes) {
            const RecordsetPtr walk = c.oRsDHangMDDK->clone();
            for (walk->setBookmark(c.oRsDHangMDDK->bookmark()); !walk->eof(); walk->moveNext()) {
                walk->setValue(QStringLiteral("NUOC_XX"), code);
            }
        }
        c.form()->grdHangKB()->refresh();
    });
}

bool DeclarationGoodsLines::IsHS8()
{
    try {
        if (!c.oRsDHangMDDK || c.oRsDHangMDDK->recordCount() == 0) {
            return true;
        }
        const RecordsetPtr walk = c.oRsDHangMDDK->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            const QVariant hs = walk->value(QStringLiteral("MA_HANGKB"));
            if (hs.isNull() || hs.toString().size() == 8) {
                continue;
            }
            const QString question
                = QStringLiteral("M· HS khai b¸o ph¶i lµ 8 sè") + QStringLiteral("\r\n")
                  + QStringLiteral("B¹n cã xem h­íng dÉn c¸ch thiÕt lËp m· HS 8 sè kh«ng?");
            switch (Dialogs::messageBox(question, MsgStyle::YesNoCancel + MsgStyle::Exclamation,
                                        CommonText::notice)) {
            case MsgResult::Yes:
                StartupNotices::showHsCodeNotice();
                return false;
            case MsgResult::No: {
                DeclarationFormWindow *w = c.form();
                w->tabs()->setCurrentIndex(1);
                c.oRsDHangMDDK->setBookmark(walk->bookmark());
                w->grdHangKB()->setCurrentColumn(3);
                w->grdHangKB()->setFocus();
                return false;
            }
            default:
                // Cancel stops the sending too: a code of the wrong length is not sent unasked.
                return false;
            }
        }
        return true;
    } catch (...) {
        ReportCurrentError(c.location("Function", "IsHS8()"));
        return false;
    }
}

void DeclarationGoodsLines::DeleteOne()
{
    guarded(c.location("Function", "DeleteOne()"), [&] {
        DeclarationFormWindow *w = c.form();
        if (!w->grdHangKB()->allowUpdate() || !c.oRsDHangMDDK || c.oRsDHangMDDK->recordCount() == 0) {
            return;
        }
        const QString question = QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ dßng hµng nµy kh«ng?") + kLineBreak
                                 + QStringLiteral("Chän [Yes] §Ó xo¸") + kLineBreak
                                 + QStringLiteral("Chän [No] Kh«ng xo¸.") + kLineBreak
                                 + QStringLiteral("(NhÊn F11 ®Ó xãa tÊt c¶ dßng hµng)");
        if (Dialogs::messageBox(question, MsgStyle::YesNo + MsgStyle::Question, CommonText::notice)
            != MsgResult::No) {
            c.isDataChanged = true;
            if (onRow(c.oRsDHangMDDK)) {
                c.oRsDHangMDDK->deleteCurrent();
                c.oRsDHangMDDK->moveNext();
                if (c.oRsDHangMDDK->eof() && c.oRsDHangMDDK->recordCount() > 0) {
                    c.oRsDHangMDDK->moveLast();
                }
            }
        }
        w->grdHangKB()->setFocus();
    });
}

void DeclarationGoodsLines::DeleteAll()
{
    guarded(c.location("Function", "DeleteAll()"), [&] {
        DeclarationFormWindow *w = c.form();
        if (!w->grdHangKB()->allowUpdate() || !c.oRsDHangMDDK || c.oRsDHangMDDK->recordCount() == 0) {
            return;
        }
        const QString question = QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ tÊt c¶ dßng hµng kh«ng?")
                                 + kLineBreak + QStringLiteral("Chän [Yes] §Ó xo¸") + kLineBreak
                                 + QStringLiteral("Chän [No] Kh«ng xo¸.");
        if (Dialogs::messageBox(question, MsgStyle::YesNo + MsgStyle::Question, CommonText::notice)
            != MsgResult::No) {
            c.isDataChanged = true;
            for (c.oRsDHangMDDK->moveFirst(); !c.oRsDHangMDDK->eof();) {
                c.oRsDHangMDDK->deleteCurrent();
                c.oRsDHangMDDK->moveNext();
            }
        }
        w->grdHangKB()->setFocus();
    });
}

void DeclarationGoodsLines::CopyDongHang()
{
    guarded(c.location("Sub", "CopyDongHang()"), [&] {
        if (!onRow(c.oRsDHangMDDK)) {
            return;
        }
        Recordset &lines = *c.oRsDHangMDDK;
        QStringList names;
        QVariantList values;
        for (int i = 1; i < lines.fieldCount(); ++i) {
            names << lines.fieldName(i);
            values << lines.value(i);
        }
        lines.addNew(names, values);
        lines.setValue(QStringLiteral("MA_PHU"), QString(QLatin1String("")));
        c.DataChange();
    });
}

bool DeclarationGoodsLines::grdHangKBError(int column)
{
    if (column > 5) {
        Dialogs::messageBox(QStringLiteral("Ph¶i nhËp sè vµo cét nµy"),
                            MsgStyle::OkOnly + MsgStyle::Exclamation, CommonText::notice);
    }
    return true;
}
