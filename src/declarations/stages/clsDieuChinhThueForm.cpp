#include "clsDieuChinhThueForm.h"

#include "AdjustmentRules.h"
#include "AdjustmentStore.h"
#include "common/CodeLists.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/GetDetailByKeyPro.h"
#include "common/Global.h"
#include "common/core/GlobalState.h"
#include "declarations/forms/clsChonNPLChoTKNhapForm.h"
#include "declarations/forms/frmChonNPLChoTKNhap.h"
#include "declarations/forms/frmToKhaiNhap.h"
#include "declarations/forms/frmToKhaiXuat.h"
#include "frmDieuChinhThue.h"
#include "frmQuaTrinhDC.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

frmDieuChinhThue *form()
{
    return Forms::instance<frmDieuChinhThue>();
}

// The grid's columns by position; 0 is the row number.
const char *const kColumnFields[]
    = {"",        "MA_NPL_SP", "TEN_HANG",     "MA_HANGKB",      "NUOC_XX",  "LUONG",   "MA_DVT",
       "DGIA_KB", "TRIGIA_KB", "TRIGIA_TT",    "TS_XNK",         "THUE_XNK", "TS_TTDB", "THUE_TTDB",
       "TS_VAT",  "THUE_VAT",  "TYLE_THUKHAC", "TRIGIA_THUKHAC", "MIENTHUE"};

// What a catalogue row gives a goods line (line column, catalogue column).
const std::pair<const char *, const char *> kFromCatalogue[]
    = {{"MA_NPL_SP", "MA_NPL"}, {"TEN_HANG", "Ten_NPL"}, {"MA_HANGKB", "Ma_HS"},     {"MA_DVT", "MA_DVT"},
       {"TS_XNK", "TS"},        {"TS_VAT", "VAT"},       {"TYLE_THUKHAC", "ThuKhac"}};

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QVariantMap rowOf(const RecordsetPtr &rs, int bookmark)
{
    QVariantMap row;
    for (int i = 0; i < rs->fieldCount(); ++i) {
        row.insert(rs->fieldName(i).toUpper(), rs->valueAt(bookmark, i));
    }
    return row;
}

QList<GridValueItem> itemsOf(const RecordsetPtr &rs, const QString &codeField, const QString &nameField)
{
    QList<GridValueItem> items;
    const RecordsetPtr walk = rs->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        items.append({walk->value(codeField), textOf(walk->value(nameField))});
    }
    return items;
}

} // namespace

clsDieuChinhThueForm::clsDieuChinhThueForm()
    : FormController(QStringLiteral("clsDieuChinhThueForm"))
{}

clsDieuChinhThueForm::~clsDieuChinhThueForm() = default;

QString clsDieuChinhThueForm::fieldOfColumn(int column)
{
    if (column <= 0 || column >= int(std::size(kColumnFields))) {
        return {};
    }
    return QString::fromLatin1(kColumnFields[column]);
}

int clsDieuChinhThueForm::columnOfField(const QString &field)
{
    for (int i = 1; i < int(std::size(kColumnFields)); ++i) {
        if (field.compare(QLatin1String(kColumnFields[i]), Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

bool clsDieuChinhThueForm::isEditable() const
{
    return TTTK == QLatin1String("C") || TTTK == QLatin1String("S");
}

void clsDieuChinhThueForm::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [&] {
        frmDieuChinhThue *w = form();
        prepareWindow(w);
        // A freshly loaded window shows empty set boxes; a new set gets them from the clerk.
        for (QLineEdit *box : {w->txtSoCT(), w->txtSNAHAN(), w->txtLanDC()}) {
            box->clear();
        }
        w->txtNgayHL()->setDate({});
        LoadDanhMuc();
    });
}

void clsDieuChinhThueForm::LoadDanhMuc()
{
    guarded(location("Sub", "LoadDanhMuc()"), [&] {
        frmDieuChinhThue *w = form();
        m_countries = CodeLists::rows(CodeLists::List::ShownCountries, gConn());
        m_units = CodeLists::rows(CodeLists::List::Units, gConn());
        DataGrid *grid = w->grdHangKB();
        GridColumn origin = grid->column(4);
        origin.valueItems = itemsOf(m_countries, QStringLiteral("Ma_Nuoc"), QStringLiteral("Ten_Nuoc"));
        grid->setColumn(4, origin);
        GridColumn unit = grid->column(6);
        unit.valueItems = itemsOf(m_units, QStringLiteral("Ma_DVT"), QStringLiteral("Ten_DVT"));
        grid->setColumn(6, unit);
    });
}

void clsDieuChinhThueForm::InitForm()
{
    // Read once per loading of the window: coming back from another window keeps the clerk's
    // lines and the changed flag.
    initOnce([this] {
        LoadDieuChinhThue();
        m_changed = false;
        SetTTForm();
    });
}

void clsDieuChinhThueForm::LoadDieuChinhThue()
{
    frmDieuChinhThue *w = form();
    Connection &connection = gConn();
    RecordsetPtr deleted = Recordset::open(
        connection,
        QStringLiteral("SELECT SOTK, MA_LH, MA_HQ, NAMDK, MA_PHU, LAN_DC FROM DHANGMDDC WHERE 0 = 1"));
    const RecordsetPtr declaration = Recordset::open(
        connection,
        QStringLiteral("SELECT TTTK, SoTK, NamDK, MA_HQ, Ma_LH, Ngay_DK, MA_NT, TYGIA_VND FROM DToKhaiMD "
                       "WHERE _DToKhaiMDID = ?"),
        {key_ToKhaiID});
    if (declaration->recordCount() == 0) {
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("clsDieuChinhThueForm"),
                    QStringLiteral("Kh«ng t×m thÊy tê khai cã sè thø tù ") + QString::number(key_ToKhaiID));
    }
    const auto text = [&declaration](const char *field) {
        return textOf(declaration->value(QString::fromLatin1(field)));
    };
    TTTK = text("TTTK");
    m_SoTK = text("SoTK");
    m_NamDK = text("NamDK");
    m_MaHQ = text("MA_HQ");
    m_MaLH = text("Ma_LH");
    VnText::setText(w->txtSoTK(), m_SoTK);
    w->txtNgayDK()->setValue(declaration->value(QStringLiteral("Ngay_DK")));
    VnText::setText(w->txtTenDVHQ(), GetTenHQByMa(m_MaHQ));
    VnText::setText(w->txtMA_NT(), text("MA_NT"));
    const QVariant rate = declaration->value(QStringLiteral("TYGIA_VND"));
    VnText::setText(w->txtTYGIA_VND(), rate.isNull() ? QString() : QString::number(rate.toDouble(), 'g', 15));

    const QVariantList declarationKey{m_SoTK.toInt(), m_MaLH, m_MaHQ, m_NamDK.toInt()};
    const QString ofDeclaration = QStringLiteral(" WHERE SOTK = ? AND MA_LH = ? AND MA_HQ = ? AND NAMDK = ?");
    const QVariant latest = connection.scalar(
        QStringLiteral("SELECT MAX(LAN_DC) FROM DDIEUCHINH") + ofDeclaration, declarationKey);
    if (!latest.isValid() || latest.isNull()) {
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("clsDieuChinhThueForm"),
                    QStringLiteral("Tê khai ch\u00ada cã sè liÖu tÝnh thuÕ (lÇn ®iÒu chØnh 0)."));
    }
    m_latest = latest.toInt();
    const QVariantList setKey = declarationKey + QVariantList{m_latest};
    if (TT == QLatin1String("Update")) {
        m_lanDC = m_latest;
        const RecordsetPtr header
            = Recordset::open(connection,
                              QStringLiteral("SELECT LAN_DC, SO_CT, NGAY_HL, SNAHAN FROM DDIEUCHINH")
                                  + ofDeclaration + QStringLiteral(" AND LAN_DC = ?"),
                              setKey);
        if (header->recordCount() > 0) {
            w->txtNgayHL()->setValue(header->value(QStringLiteral("NGAY_HL")));
            VnText::setText(w->txtSoCT(), textOf(header->value(QStringLiteral("SO_CT"))));
            VnText::setText(w->txtSNAHAN(), textOf(header->value(QStringLiteral("SNAHAN"))));
            VnText::setText(w->txtLanDC(), textOf(header->value(QStringLiteral("LAN_DC"))));
        }
    }
    // A new set starts as a copy of the latest one's lines, which keep their keys.
    RecordsetPtr lines = Recordset::open(connection,
                                         QStringLiteral("SELECT * FROM DHANGMDDC") + ofDeclaration
                                             + QStringLiteral(" AND LAN_DC = ? ORDER BY DHangMDDCID"),
                                         setKey);
    m_deleted = std::move(deleted);
    m_lines = std::move(lines);
    w->grdHangKB()->setRecordset(m_lines);
    applyEditable();
    m_changed = false;
    SetTTForm();
    SetMouseDefault();
}

void clsDieuChinhThueForm::applyEditable()
{
    frmDieuChinhThue *w = form();
    const bool editable = isEditable();
    DataGrid *grid = w->grdHangKB();
    grid->setAllowUpdate(editable);
    grid->setAllowAddNew(editable);
    for (QLineEdit *box : {w->txtSoCT(), static_cast<QLineEdit *>(w->txtNgayHL()), w->txtSNAHAN()}) {
        box->setReadOnly(!editable);
    }
}

void clsDieuChinhThueForm::UbcFetch_Hang(const QVariant &Bookmark, int Col, QVariant &Value)
{
    guarded(location("Sub", "UbcFetch_Hang"), [&] {
        if (!m_lines || m_lines->recordCount() == 0) {
            return;
        }
        numberRow(m_lines, Bookmark, Col, Value);
    });
}

void clsDieuChinhThueForm::DrdDVT_Close(const QVariant &code)
{
    guarded(location("Sub", "DrdDVT_Close()"), [&] {
        if (!textOf(code).isEmpty() && hasCurrentRow(m_lines)) {
            m_lines->setValue(QStringLiteral("MA_DVT"), code);
        }
    });
}

void clsDieuChinhThueForm::DrdNuocXX_Close(const QVariant &code)
{
    guarded(location("Sub", "DrdNuocXX_Close()"), [&] {
        if (!textOf(code).isEmpty() && hasCurrentRow(m_lines)) {
            m_lines->setValue(QStringLiteral("NUOC_XX"), code);
        }
    });
}

bool clsDieuChinhThueForm::IsDieuChinhThueValid()
{
    try {
        frmDieuChinhThue *w = form();
        const std::optional<AdjustmentRules::Refusal> refusal = AdjustmentRules::checkHeader(
            VnText::text(w->txtSoCT()), w->txtNgayHL()->text(), VnText::text(w->txtSNAHAN()));
        if (!refusal) {
            return true;
        }
        StandardMessages::notice(refusal->message);
        if (QWidget *box = w->findChild<QWidget *>(refusal->box)) {
            box->setFocus();
        }
        return false;
    } catch (...) {
        ReportCurrentError(location("Function", "IsDieuChinhThueValid()"));
        return false;
    }
}

bool clsDieuChinhThueForm::IsValidMA_NPL(const QString &code)
{
    try {
        const RecordsetPtr rs = Recordset::open(
            gConn(),
            QStringLiteral(
                "SELECT MA_NPL FROM SNPL WHERE MA_DV = ? AND TrangThai = 2 AND MA_NPL = ? AND MA_HQ = ?"),
            {Global::state().Key_MADNCurr, code.trimmed(), Global::state().gsMaHQCurr});
        return rs->recordCount() > 0;
    } catch (...) {
        ReportCurrentError(location("Sub", "IsValidMA_NPL()"));
        return false;
    }
}

bool clsDieuChinhThueForm::IsValidHang()
{
    try {
        frmDieuChinhThue *w = form();
        DataGrid *grid = w->grdHangKB();
        if (!m_lines || m_lines->recordCount() == 0) {
            const int answer = Dialogs::messageBox(
                QStringLiteral(
                    "B¹n ch\u00ada nhËp danh s¸ch hµng khai b¸o?\rChän [Yes] §Ó ghi th«ng tin chung cña "
                    "tê khai\rChän [No] NhËp danh s¸ch hµng."),
                MsgStyle::YesNo | MsgStyle::Information, StandardMessages::noticeTitle());
            if (answer == MsgResult::Yes) {
                return true;
            }
            grid->setCurrentColumn(1);
            grid->setFocus();
            return false;
        }
        for (int position = 1; position <= m_lines->recordCount(); ++position) {
            const int bookmark = m_lines->bookmarkAt(position);
            const std::optional<AdjustmentRules::Refusal> refusal = AdjustmentRules::checkLine(
                rowOf(m_lines, bookmark), [this](const QString &code) { return IsValidMA_NPL(code); });
            if (!refusal) {
                continue;
            }
            StandardMessages::notice(refusal->message);
            m_lines->setBookmark(bookmark);
            grid->setCurrentColumn(refusal->column);
            grid->setFocus();
            return false;
        }
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", "IsValidHang()"));
        return false;
    }
}

void clsDieuChinhThueForm::grdHangKBError(qint16 DataError, qint16 &Response)
{
    if (DataError == 6156 && form()->grdHangKB()->currentColumn() > 5) {
        Dialogs::messageBox(QStringLiteral("Ph¶i nhËp sè vµo cét nµy"), MsgStyle::Exclamation,
                            StandardMessages::noticeTitle());
    } else {
        ReportError(QString::number(DataError), QStringLiteral("clsDieuChinhThueForm"),
                    location("Sub", "grdHangKBError()"));
    }
    Response = 0;
}

bool clsDieuChinhThueForm::SaveDieuChinhThue()
{
    try {
        frmDieuChinhThue *w = form();
        if (!w->grdHangKB()->commitPendingEdit()) {
            return false;
        }
        if (!IsDieuChinhThueValid() || !IsValidHang()) {
            return false;
        }
        const bool isNew = TT == QLatin1String("New");
        AdjustmentStore::Set set;
        set.key = key_ToKhaiID;
        set.SoTK = m_SoTK;
        set.MaLH = m_MaLH;
        set.MaHQ = m_MaHQ;
        set.NamDK = m_NamDK;
        set.lanDC = m_lanDC;
        set.soCT = VnText::text(w->txtSoCT());
        set.ngayHL = w->txtNgayHL()->text();
        set.snahan = VnText::text(w->txtSNAHAN());
        set.lines = m_lines;
        set.deleted = m_deleted;
        AdjustmentStore::Outcome outcome;
        try {
            outcome = AdjustmentStore::store(
                gConn(), isNew ? AdjustmentStore::Mode::New : AdjustmentStore::Mode::Update, set);
        } catch (...) {
            ReportCurrentError(location("Sub", isNew ? "Save_New()" : "Save_Update()"));
            return false;
        }
        if (!outcome.stored) {
            Dialogs::messageBox(outcome.refusal + QLatin1Char('\r')
                                    + QStringLiteral("LÇn ®iÒu chØnh ch\u00ada ®\u00adîc ghi."),
                                MsgStyle::Information, QStringLiteral("ORIM_X"));
            return false;
        }
        m_lanDC = set.lanDC;
        if (isNew) {
            VnText::setText(w->txtLanDC(), QString::number(m_lanDC));
        }
        w->grdHangKB()->refresh();
        m_changed = false;
        SetTTForm();
        refreshHistory();
        if (from == QLatin1String("TK")) {
            tellDeclarationWindow();
        }
        StandardMessages::notice(QStringLiteral("§· ghi xong"));
        return true;
    } catch (...) {
        ReportCurrentError(location("Function", "SaveDieuChinhThue()"));
        return false;
    }
}

void clsDieuChinhThueForm::refreshHistory()
{
    frmQuaTrinhDC *history = Forms::existing<frmQuaTrinhDC>();
    if (history && history->isLoaded()) {
        history->objForm->LoadLanDClist();
    }
}

void clsDieuChinhThueForm::tellDeclarationWindow()
{
    // Only the window showing this declaration is told its new state.
    DeclarationFormController *controller = nullptr;
    if (Key_XorN == QLatin1String("N")) {
        if (frmToKhaiNhap *w = Forms::existing<frmToKhaiNhap>()) {
            controller = &w->objForm.get();
        }
    } else if (frmToKhaiXuat *w = Forms::existing<frmToKhaiXuat>()) {
        controller = &w->objForm.get();
    }
    if (controller && controller->key_ToKhaiID == key_ToKhaiID) {
        controller->TTTK = QStringLiteral("C");
        controller->SetTTForm();
    }
}

void clsDieuChinhThueForm::DeleteDC()
{
    guarded(location("Sub", "DeleteDC()"), [&] {
        if (!StandardMessages::confirmDelete(
                QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ lÇn ®iÒu chØnh nµy kh«ng?"))) {
            return;
        }
        AdjustmentStore::Set set;
        set.SoTK = m_SoTK;
        set.MaLH = m_MaLH;
        set.MaHQ = m_MaHQ;
        set.NamDK = m_NamDK;
        set.lanDC = m_lanDC;
        AdjustmentStore::remove(gConn(), set);
        StandardMessages::notice(QStringLiteral("Xo¸ ®iÒu chØnh thµnh c«ng"));
        refreshHistory();
        // The set is gone: nothing is left to ask about.
        m_changed = false;
        form()->close();
    });
}

void clsDieuChinhThueForm::OnDeleteOneHang()
{
    if (!hasCurrentRow(m_lines)) {
        return;
    }
    DataChange();
    const QString key = textOf(m_lines->value(QStringLiteral("MA_PHU")));
    if (!key.isEmpty()) {
        m_deleted->addNew({QStringLiteral("SOTK"), QStringLiteral("MA_LH"), QStringLiteral("MA_HQ"),
                           QStringLiteral("NAMDK"), QStringLiteral("MA_PHU"), QStringLiteral("LAN_DC")},
                          {m_lines->value(QStringLiteral("SOTK")), m_lines->value(QStringLiteral("MA_LH")),
                           m_lines->value(QStringLiteral("MA_HQ")), m_lines->value(QStringLiteral("NAMDK")),
                           key, m_lanDC});
    }
    m_lines->deleteCurrent();
}

void clsDieuChinhThueForm::DataChange()
{
    if (isEditable()) {
        m_changed = true;
    }
    SetTTForm();
}

void clsDieuChinhThueForm::cellEdited(int column)
{
    DataChange();
    if (column == 1 && hasCurrentRow(m_lines)) {
        AddOneNPLByMa(textOf(m_lines->value(QStringLiteral("MA_NPL_SP"))));
    }
    TinhThueDongHang(column);
}

bool clsDieuChinhThueForm::TinhThueDongHang(int column)
{
    if (!hasCurrentRow(m_lines)) {
        return true;
    }
    frmDieuChinhThue *w = form();
    const AdjustmentRules::LineComputation computation = AdjustmentRules::computeLine(
        rowOf(m_lines, m_lines->bookmark()), fieldOfColumn(column), VnText::text(w->txtTYGIA_VND()));
    for (const auto &[field, value] : computation.writes) {
        m_lines->setValue(field, value);
    }
    if (computation.overflowColumn.isEmpty()) {
        return true;
    }
    StandardMessages::notice(QStringLiteral("Sè qu¸ lín"));
    w->grdHangKB()->setCurrentColumn(columnOfField(computation.overflowColumn));
    w->grdHangKB()->setFocus();
    return false;
}

void clsDieuChinhThueForm::AddOneNPLByMa(const QString &code)
{
    guarded(location("Sub", "AddOneNPLByMa()"), [&] {
        const RecordsetPtr rs = Recordset::open(
            gConn(), QStringLiteral("SELECT * FROM SNPL WHERE MA_DV = ? AND MA_NPL = ? AND TrangThai = 2"),
            {Global::state().Key_MADNCurr, code});
        if (rs->recordCount() == 0) {
            Dialogs::messageBox(QStringLiteral("M· nµy ch\u00ada khai b¸o"), MsgStyle::Information,
                                QStringLiteral("Th«ng bao"));
            form()->grdHangKB()->setCurrentColumn(1);
            form()->setFocus();
            return;
        }
        for (const auto &[line, catalogue] : kFromCatalogue) {
            m_lines->setValue(QString::fromLatin1(line), rs->value(QString::fromLatin1(catalogue)));
        }
    });
}

RecordsetPtr clsDieuChinhThueForm::GetoRsNPLTKListClone()
{
    try {
        return m_lines ? m_lines->clone() : nullptr;
    } catch (...) {
        ReportCurrentError(location("Function", "GetoRsNPLTKListClone()"));
        return nullptr;
    }
}

void clsDieuChinhThueForm::NPLSelectedPro()
{
    guarded(location("Sub", "NplSelectedPro()"), [&] {
        const RecordsetPtr chosenList = Forms::instance<frmChonNPLChoTKNhap>()->objForm->oRsNPLChon;
        if (!m_lines || !chosenList) {
            return;
        }
        const RecordsetPtr chosen = chosenList->clone();
        const RecordsetPtr lines = m_lines->clone();
        const auto fill = [&lines, &chosen] {
            lines->addNew();
            for (const auto &[line, catalogue] : kFromCatalogue) {
                // The picker's list names the unit and HS code its own way.
                const QString field = QString::fromLatin1(catalogue) == QLatin1String("MA_DVT")
                                          ? QStringLiteral("Ma_DVT")
                                          : QString::fromLatin1(catalogue);
                lines->setValue(QString::fromLatin1(line), chosen->value(field));
            }
        };
        if (chosen->recordCount() == 0) {
            for (lines->moveFirst(); !lines->eof();) {
                lines->deleteCurrent();
                lines->moveFirst();
            }
        } else {
            QList<int> gone;
            for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
                const QString code = textOf(lines->value(QStringLiteral("MA_NPL_SP")));
                chosen->moveFirst();
                if (!chosen->find(QStringLiteral("MA_NPL='")
                                  + QString(code).replace(QLatin1Char('\''), QStringLiteral("''"))
                                  + QLatin1Char('\''))) {
                    gone.append(lines->bookmark());
                }
            }
            for (const int bookmark : std::as_const(gone)) {
                lines->setBookmark(bookmark);
                lines->deleteCurrent();
            }
            for (chosen->moveFirst(); !chosen->eof(); chosen->moveNext()) {
                const QString code = textOf(chosen->value(QStringLiteral("MA_NPL")));
                lines->moveFirst();
                if (!lines->find(QStringLiteral("MA_NPL_SP='")
                                 + QString(code).replace(QLatin1Char('\''), QStringLiteral("''"))
                                 + QLatin1Char('\''))) {
                    fill();
                }
            }
        }
        DataChange();
        form()->grdHangKB()->refresh();
    });
}

void clsDieuChinhThueForm::SetButtonC_New_NoChanged()
{
    form()->cmdGhi()->setEnabled(false);
    form()->cmdXoa()->setEnabled(false);
}

void clsDieuChinhThueForm::SetButtonC_New_Changed()
{
    form()->cmdGhi()->setEnabled(true);
    form()->cmdXoa()->setEnabled(false);
}

void clsDieuChinhThueForm::SetButtonC_Update_NoChanged()
{
    form()->cmdGhi()->setEnabled(false);
    form()->cmdXoa()->setEnabled(true);
}

void clsDieuChinhThueForm::SetButtonC_Update_Changed()
{
    form()->cmdGhi()->setEnabled(true);
    form()->cmdXoa()->setEnabled(true);
}

void clsDieuChinhThueForm::SetTTForm()
{
    if (TT == QLatin1String("New")) {
        m_changed ? SetButtonC_New_Changed() : SetButtonC_New_NoChanged();
    } else if (TT == QLatin1String("Update")) {
        m_changed ? SetButtonC_Update_Changed() : SetButtonC_Update_NoChanged();
    }
}

void clsDieuChinhThueForm::CloseForm()
{
    guarded(location("Sub", "CloseForm()"), [&] { form()->close(); });
}

bool clsDieuChinhThueForm::IsPassDataChanged()
{
    try {
        return confirmCloseEditing(form()->grdHangKB(), [this] { return SaveDieuChinhThue(); });
    } catch (...) {
        ReportCurrentError(location("Sub", "IsPassDataChanged()"));
        return false;
    }
}

void clsDieuChinhThueForm::releaseLists()
{
    m_changed = false;
    form()->grdHangKB()->setRecordset(nullptr);
    m_lines.reset();
    m_deleted.reset();
    m_countries.reset();
    m_units.reset();
}
