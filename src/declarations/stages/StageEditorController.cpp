#include "StageEditorController.h"

#include "StageEditorRules.h"
#include "StageEditorWindow.h"
#include "common/CodeLists.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/GetDetailByKeyPro.h"
#include "common/core/GlobalState.h"
#include "declarations/forms/GoodsLineMerge.h"
#include "declarations/forms/StageTransaction.h"
#include "declarations/forms/frmChonNPLChoTKNhap.h"
#include "declarations/forms/mdThanhLyVersion.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ControlLookup.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>

namespace {

const QString kCR = QStringLiteral("\r");

// Plain text of a stored value, as the boxes show it.
QString plain(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (isNumber && value.typeId() != QMetaType::QString) {
        return QString::number(number, 'g', 15);
    }
    return value.toString();
}

QVariant nullDate()
{
    return QVariant(QMetaType::fromType<QDate>());
}

QVariant dateOf(const DateInput *box)
{
    return box && box->date().isValid() ? QVariant(box->date()) : nullDate();
}

// The text of a box, empty for a box this kind of editor lacks.
QString textIn(const QLineEdit *box)
{
    return box ? VnText::text(box) : QString();
}

// A number typed in a box, or nothing when the text is no number.
std::optional<double> numberIn(const QLineEdit *box)
{
    if (!box) {
        return std::nullopt;
    }
    bool ok = false;
    const double n = VnText::text(box).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(n) : std::nullopt;
}

void run(Connection &connection, const QString &sql, const QVariantList &params)
{
    Global::state().gsLastSQL = sql;
    connection.setLastSql(sql);
    if (!connection.execute(sql, params)) {
        throw connection.lastError(QStringLiteral("Ghi tê khai"));
    }
}

QVariant asInt(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType::fromType<int>());
}

} // namespace

const StageEditorSpec &stageEditorSpec(StageEditorKind kind)
{
    static const StageEditorSpec specs[] = {
        {StageEditorKind::KiemHoa,
         "clsKiemHoaForm",
         "frmKiemHoa",
         "DHANGMDKH",
         "DHangMDKHID",
         "TongTienThueKH",
         "LoadKiemHoa()",
         "SaveKiemHoa()",
         "UpdateKiemHoa()",
         "SuaKH()",
         QStringLiteral("KiÓm ho¸ tê khai"),
         QStringLiteral("Danh s¸ch hµng kiÓm hãa"),
         QStringLiteral("B¹n cã ch¾c ch¾n muèn söa tê kÕt qu¶ kiÓm ho¸ nµy kh«ng?"),
         QStringLiteral("DK"),
         QStringLiteral("K"),
         true,
         true,
         true,
         true,
         false,
         true,
         true,
         true,
         true},
        {StageEditorKind::TinhThue,
         "clsTinhThueForm",
         "frmTinhThue",
         "DHANGMDTH",
         "DHangMDTHID",
         "TongTienThueTH",
         "LoadTinhThue()",
         "SaveTinhThue()",
         "UpdateTinhThue()",
         "SuaTT()",
         QStringLiteral("TÝnh thuÕ tê khai sau kiÓm ho¸"),
         QStringLiteral("Danh s¸ch hµng tÝnh thuÕ"),
         QStringLiteral("B¹n cã ch¾c ch¾n muèn söa tê kÕt qu¶ tÝnh thuÕ nµy kh«ng?"),
         QStringLiteral("KS"),
         QStringLiteral("S"),
         true,
         true,
         true,
         false,
         false,
         false,
         true,
         false,
         false},
        {StageEditorKind::XemTon,
         "clsXemTonForm",
         "frmXemTon",
         "DHANGMDKH",
         "DHangMDKHID",
         "TongTienThueKH",
         "LoadXemTon()",
         "SaveXemTon()",
         "UpdateXemTon()",
         "SuaKH()",
         QStringLiteral("Xem NPL tån trªn tê khai"),
         QStringLiteral("Danh s¸ch hµng trªn tê khai "),
         QStringLiteral("B¹n cã ch¾c ch¾n muèn söa tê kÕt qu¶ kiÓm ho¸ nµy kh«ng?"),
         QStringLiteral("DK"),
         QStringLiteral("K"),
         false,
         false,
         false,
         false,
         true,
         true,
         false,
         true,
         true},
    };
    return specs[int(kind)];
}

std::optional<bool> stageSaveButton(StageEditorKind kind, const QString &state, bool changed,
                                    bool passNotAllowEdit)
{
    const bool tax = kind == StageEditorKind::TinhThue;
    const QString handled = tax ? QStringLiteral("KSCH") : QStringLiteral("DKSCH");
    if (state.size() != 1 || !handled.contains(state)) {
        return std::nullopt;
    }
    if (passNotAllowEdit) {
        return true;
    }
    return stageEditorSpec(kind).countedStates.contains(state) ? changed : false;
}

bool stageCountsChange(StageEditorKind kind, const QString &state, bool passNotAllowEdit)
{
    return passNotAllowEdit || (state.size() == 1 && stageEditorSpec(kind).countedStates.contains(state));
}

StageEditorController::StageEditorController(StageEditorKind kind)
    : FormController(QString::fromLatin1(stageEditorSpec(kind).className))
    , m_spec(&stageEditorSpec(kind))
{}

StageEditorController::~StageEditorController() = default;

clsToKhaiPro &StageEditorController::stages()
{
    if (!m_stages) {
        m_stages = std::make_unique<clsToKhaiPro>();
    }
    return *m_stages;
}

void StageEditorController::LoadForm()
{
    guarded(loc("Sub", "LoadForm()"), [&] {
        prepareWindow(m_window);
        isPassNotAllowEdit = false;
        isDataChanged = false;
        oRsNuoc = CodeLists::rows(CodeLists::List::ShownCountries, gConn());
        oRsDVT = CodeLists::rows(CodeLists::List::Units, gConn());
        QList<GridValueItem> countries;
        for (oRsNuoc->moveFirst(); !oRsNuoc->eof(); oRsNuoc->moveNext()) {
            countries.append({oRsNuoc->value(0), oRsNuoc->value(1).toString()});
        }
        QList<GridValueItem> units;
        for (oRsDVT->moveFirst(); !oRsDVT->eof(); oRsDVT->moveNext()) {
            units.append({oRsDVT->value(0), oRsDVT->value(1).toString()});
        }
        DataGrid *grid = m_window->grdHangKB();
        const int unitColumn = spec().stockColumn ? 7 : 6;
        GridColumn country = grid->column(4);
        country.valueItems = countries;
        grid->setColumn(4, country);
        GridColumn unit = grid->column(unitColumn);
        unit.valueItems = units;
        grid->setColumn(unitColumn, unit);
        if (QComboBox *terms = m_window->cmbSDKGH()) {
            oRsDKGH = CodeLists::rows(CodeLists::List::DeliveryTermsByCode, gConn());
            terms->clear();
            for (oRsDKGH->moveFirst(); !oRsDKGH->eof(); oRsDKGH->moveNext()) {
                VnText::addItem(terms, oRsDKGH->value(0).toString());
            }
        }
    });
}

void StageEditorController::InitForm()
{
    // Read once per load: coming back from a message box or another window keeps the lines the
    // clerk is editing and whether they are saved.
    initOnce([this] {
        ResetHeSoCIF();
        LoadStage();
        isDataChanged = false;
        SetTTForm();
        if (spec().kind == StageEditorKind::KiemHoa && Key_XorN == QLatin1String("N")) {
            VnText::setText(m_window->lblNgayHoanThanh, QStringLiteral("Ngµy thùc N/X:"));
            m_window->lblNgayThucNX->hide();
            m_window->txtNGAY_THUC_XN->hide();
        } else if (spec().kind == StageEditorKind::KiemHoa) {
            VnText::setText(m_window->lblNgayHoanThanh, QStringLiteral("Ngµy hoµn thµnh:"));
            m_window->lblNgayThucNX->show();
            m_window->txtNGAY_THUC_XN->show();
        }
    });
}

void StageEditorController::ResetHeSoCIF()
{
    HeSoCIF = 1;
    HeSoCIFDN = 1;
    isUseHeSoCIFDN = 0;
}

void StageEditorController::LoadStage()
{
    StageEditorWindow *w = m_window;
    guarded(loc("Sub", spec().loadName), [&] {
        m_sql = QStringLiteral("SELECT * FROM DTOKHAIMD WHERE _DToKhaiMDID = ?");
        const RecordsetPtr header = Recordset::open(gConn(), m_sql, {key_ToKhaiID});
        if (header->eof()) {
            throw Error(ErrorNumber::NoCurrentRecord, QString::fromLatin1(spec().className),
                        QStringLiteral("Kh«ng t×m thÊy tê khai cã sè thø tù ")
                            + QString::number(key_ToKhaiID));
        }
        const auto col = [&header](const char *name) { return header->value(QString::fromLatin1(name)); };
        if (col("SOTK").isNull() || col("NAMDK").isNull()) {
            if (spec().kind == StageEditorKind::XemTon) {
                StandardMessages::notice(
                    QStringLiteral("B¹n kh«ng thÓ thùc hiÖn chøc n¨ng nµy khi tê khai ch\u00ada cã sè."));
                return;
            }
            throw Error(ErrorNumber::InvalidArgument, QString::fromLatin1(spec().className),
                        QStringLiteral("Tê khai ch\u00ada cã sè"));
        }
        // Columns the load cannot do without.
        for (const char *name :
             {"MA_GH", "MA_PTVT", "TTTK", "MA_HQ", "MA_LH", "MA_NT", "TONGTGKB", "TYGIA_VND"}) {
            if (col(name).isNull()) {
                throw Error(ErrorNumber::InvalidArgument, QString::fromLatin1(spec().className),
                            QStringLiteral("Tê khai thiÕu ") + QString::fromLatin1(name));
            }
        }
        HeSoCIF = stages().GetHeSoCIF(col("MA_GH").toString(), col("MA_PTVT").toString());
        HeSoCIFDN = col("HeSoCIFDN").isNull() ? 1.0 : col("HeSoCIFDN").toDouble();
        isUseHeSoCIFDN = col("isUseHeSoCIFDN").isNull() ? 0 : short(col("isUseHeSoCIFDN").toInt());
        isUseHeSoI = spec().useHeSoI && !col("isUseHeSoI").isNull() ? short(col("isUseHeSoI").toInt()) : 0;
        TongTGKB = col("TONGTGKB").toDouble();
        TyGiaVND = col("TYGIA_VND").toDouble();
        PhiVTBH = 0;
        for (const char *cost : {"PHI_BH", "PHI_VC", "PHI_KHAC"}) {
            if ((spec().otherCosts || std::string_view(cost) != "PHI_KHAC") && !col(cost).isNull()) {
                PhiVTBH += col(cost).toDouble();
            }
        }
        TTTK = col("TTTK").toString().trimmed();
        strXuatNPLSP = Key_XorN == QLatin1String("N") ? QStringLiteral("N") : col("XUAT_NPL_SP").toString();
        strSoTK = plain(col("SOTK"));
        strNamDK = plain(col("NAMDK"));
        strMaHQ = col("MA_HQ").toString();
        strMaLH = col("MA_LH").toString();
        const QVariant taxTotal = col(spec().taxTotal);
        TongTienThue = taxTotal.isNull() ? 0.0 : taxTotal.toDouble();

        w->setQuietly([&] {
            VnText::setText(w->txtHeSoDoiCIF, QString::number(HeSoCIF, 'g', 15));
            VnText::setText(w->txtHeSoDoiCIFDN, QString::number(HeSoCIFDN, 'g', 15));
            w->chkUseHeSoCIFDN->setChecked(isUseHeSoCIFDN != 0);
            w->txtHeSoDoiCIFDN->setVisible(isUseHeSoCIFDN != 0);
            if (w->chkUseHeSoI) {
                w->chkUseHeSoI->setChecked(isUseHeSoI != 0);
            }
            VnText::setText(w->txtSoTK, strSoTK);
            w->txtNgayDK->setValue(col("NGAY_DK"));
            VnText::setText(w->txtNGTE, col("MA_NT").toString());
            VnText::setText(w->txtTYGIA_VND, plain(col("TYGIA_VND")));
            VnText::setText(w->txtTenDVHQ, GetTenHQByMa(strMaHQ));
            VnText::setText(w->txtTongTGKB, plain(col("TONGTGKB")));
            if (w->txtNgayThucNhap && !col("NGAY_THN_THX").isNull()) {
                w->txtNgayThucNhap->setValue(col("NGAY_THN_THX"));
            }
            if (w->txtNGAY_THUC_XN && !col("NGAY_THUC_XN").isNull()) {
                w->txtNGAY_THUC_XN->setValue(col("NGAY_THUC_XN"));
            }
            if (spec().kind == StageEditorKind::TinhThue) {
                if (!col("NGAY_TH").isNull()) {
                    w->txtNgayTH->setValue(col("NGAY_TH"));
                }
                for (const auto &[box, field] : {std::pair{w->txtCBHQ_TH, "USER_TH"},
                                                 {w->txtLePhiHQ, "LEPHI_HQ"},
                                                 {w->txtPhiBH, "PHI_BH"},
                                                 {w->txtPhiVC, "PHI_VC"},
                                                 {w->txtTongTGTT, "TONGTGTT"}}) {
                    if (!col(field).isNull()) {
                        VnText::setText(box, plain(col(field)));
                    }
                }
                const int term = VnText::findText(w->cmbSDKGH(), col("MA_GH").toString());
                if (term >= 0) {
                    w->cmbSDKGH()->setCurrentIndex(term);
                }
            }
            VnText::setText(w->txtTongTienThue, taxTotal.isNull() ? QString() : plain(taxTotal));
        });

        m_sql = QStringLiteral("SELECT * FROM ") + QString::fromLatin1(spec().table)
                + QStringLiteral(" WHERE _DToKhaiMDID = ?")
                + (spec().linesOrdered ? QStringLiteral(" ORDER BY STTHANG") : QString());
        w->grdHangKB()->setRecordset(nullptr);
        oRsHang = Recordset::open(gConn(), m_sql, {key_ToKhaiID});
        oRsHang->setBaseTable(QString::fromLatin1(spec().table), {QString::fromLatin1(spec().identity)});
        if (spec().stockColumn) {
            fillStock();
        }
        if (spec().kind == StageEditorKind::TinhThue) {
            m_sql = QStringLiteral("SELECT SO_CT FROM DDIEUCHINH WHERE SOTK = ? AND MA_LH = ? AND MA_HQ = ? "
                                   "AND NAMDK = ? AND LAN_DC = 0");
            const RecordsetPtr first
                = Recordset::open(gConn(), m_sql, {asInt(strSoTK), strMaLH, strMaHQ, asInt(strNamDK)});
            if (!first->eof()) {
                w->setQuietly([&] { VnText::setText(w->txtSoCT, first->value(0).toString()); });
            }
        }
        oRsHang->moveFirst();
        w->grdHangKB()->setRecordset(oRsHang);
        isDataChanged = false;
        SetTTForm();
        if (spec().lockByState) {
            if (TTTK == QLatin1String("D") || TTTK == QLatin1String("K")) {
                setEditing(true);
            } else if (TTTK == QLatin1String("S") || TTTK == QLatin1String("C")
                       || TTTK == QLatin1String("H")) {
                setEditing(false);
            }
        }
    });
}

QString StageEditorController::stockKey(short version, const QString &material, const QString &subCode)
{
    return version == 2 ? material.trimmed() + QLatin1Char('\x1f') + subCode.trimmed() : material.trimmed();
}

QHash<QString, double> StageEditorController::stockFigures(short version, qint32 lastBatch,
                                                           const QString &enterprise, const QString &office,
                                                           const QString &number, const QString &type,
                                                           const QString &year)
{
    QHash<QString, double> figures;
    const QVariantList key{enterprise, office, asInt(number), type, asInt(year)};
    RecordsetPtr rows;
    if (version == 2) {
        rows = Recordset::open(
            gConn(),
            QStringLiteral("SELECT MA_NPL, MA_PHU, TON FROM ENPLNHAP WHERE MA_DV = ? AND MA_HQ = ? "
                           "AND SOTK = ? AND MA_LH = ? AND NAMDK = ? ORDER BY ENPLNHAPID"),
            key);
    } else {
        if (lastBatch == 0) {
            return figures;
        }
        rows = Recordset::open(
            gConn(),
            QStringLiteral("SELECT MA_NPL, MA_NPL, TON FROM DTLNPLTH WHERE MA_DV = ? AND MA_HQ = ? "
                           "AND SOTK = ? AND MA_LH = ? AND NAMDK = ? AND LAN_TL = ? "
                           "ORDER BY DTLNPLTHID"),
            key + QVariantList{lastBatch});
    }
    for (; !rows->eof(); rows->moveNext()) {
        const QString k = stockKey(version, rows->value(0).toString(), rows->value(1).toString());
        // The first row of a raw material counts, as a look-up of one line would find it.
        if (!figures.contains(k)) {
            figures.insert(k, rows->value(2).toDouble());
        }
    }
    return figures;
}

void StageEditorController::fillStock()
{
    try {
        const QString enterprise = Global::state().Key_MADNCurr;
        const QVariant last = gConn().scalar(
            m_sql
            = QStringLiteral("SELECT MAX(LAN_TL) FROM DTLNPLTH WHERE MA_DV = ? AND MA_HQ = ? AND SOTK = ? "
                             "AND MA_LH = ? AND NAMDK = ?"),
            {enterprise, strMaHQ, asInt(strSoTK), strMaLH, asInt(strNamDK)});
        LanTLMax = last.isNull() ? 0 : short(last.toInt());
    } catch (...) {
        ReportCurrentError(loc("Sub", "GetLanTLMax()"));
        LanTLMax = 0;
    }
    const short version = GetVersionThanhLy();
    const QHash<QString, double> figures
        = stockFigures(version, LanTLMax, Global::state().Key_MADNCurr, strMaHQ, strSoTK, strMaLH, strNamDK);
    // Shown, never stored: the stock view writes nothing.
    for (oRsHang->moveFirst(); !oRsHang->eof(); oRsHang->moveNext()) {
        const QString k = stockKey(version, oRsHang->value(QStringLiteral("MA_NPL_SP")).toString(),
                                   oRsHang->value(QStringLiteral("MA_PHU")).toString());
        const auto found = figures.constFind(k);
        oRsHang->setValue(QStringLiteral("TL_QUYDOI"), found != figures.cend()
                                                           ? QVariant(*found)
                                                           : oRsHang->value(QStringLiteral("LUONG")));
    }
}

void StageEditorController::setEditing(bool allowed)
{
    m_window->grdHangKB()->setAllowUpdate(allowed);
    m_window->grdHangKB()->setAllowAddNew(allowed);
    m_window->grdHangKB()->setAllowDelete(allowed);
    // The dates the inspection and stock editors have.
    for (DateInput *box : {m_window->txtNgayThucNhap, m_window->txtNGAY_THUC_XN}) {
        if (box) {
            box->setReadOnly(!allowed);
        }
    }
}

void StageEditorController::DataChange()
{
    if (stageCountsChange(spec().kind, TTTK, isPassNotAllowEdit)) {
        isDataChanged = true;
    }
    SetTTForm();
}

void StageEditorController::SetTTForm()
{
    const std::optional<bool> save = stageSaveButton(spec().kind, TTTK, isDataChanged, isPassNotAllowEdit);
    if (!save) {
        return;
    }
    m_window->cmdGhi->setEnabled(*save);
    if (isPassNotAllowEdit) {
        setEditing(true);
    }
}

void StageEditorController::Sua()
{
    guarded(loc("Sub", spec().editName), [&] {
        const int answer
            = Dialogs::messageBox(spec().editQuestion + kCR + QStringLiteral("Chän [Yes] §Ó söa") + kCR
                                      + QStringLiteral("Chän [No] Kh«ng söa."),
                                  MsgStyle::YesNo + MsgStyle::Information, StandardMessages::noticeTitle());
        if (answer != MsgResult::Yes) {
            return;
        }
        isPassNotAllowEdit = true;
        SetTTForm();
        StandardMessages::notice(QStringLiteral("Tê khai ®· chuyÓn sang chÕ ®é söa"));
    });
}

void StageEditorController::chkUseHeSoCIFDN_Click()
{
    QCheckBox *own = m_window->chkUseHeSoCIFDN;
    isUseHeSoCIFDN = own->isChecked() ? 1 : 0;
    m_window->txtHeSoDoiCIFDN->setVisible(own->isChecked());
    DataChange();
}

bool StageEditorController::IsPassDataChanged()
{
    try {
        if (!spec().asksOnClose) {
            isDataChanged = false;
            return true;
        }
        DataGrid *grid = m_window->grdHangKB();
        if (grid->isEditing() && !grid->commitPendingEdit()) {
            return false;
        }
        return StandardMessages::confirmClose(isDataChanged, [this] { return Save(); });
    } catch (...) {
        ReportCurrentError(loc("Sub", "IsPassDataChanged()"));
        return false;
    }
}

void StageEditorController::CloseForm()
{
    m_window->close();
}

QVariant StageEditorController::UbcFetch_Hang(int bookmark, int column) const
{
    QVariant value;
    if (column == 0) {
        numberRow(oRsHang, bookmark, 0, value);
    }
    return value;
}

void StageEditorController::DrdDVT_Close(const QVariant &code)
{
    guarded(loc("Sub", "DrdDVT_Close()"), [&] {
        if (!code.isNull()) {
            oRsHang->setValue(QStringLiteral("MA_DVT"), code);
        }
    });
}

void StageEditorController::DrdNuocXX_Close(const QVariant &code)
{
    guarded(loc("Sub", "DrdNuocXX_Close()"), [&] {
        if (!code.isNull()) {
            oRsHang->setValue(QStringLiteral("NUOC_XX"), code);
        }
    });
}

void StageEditorController::AddOneNPLByMa(const QString &code)
{
    guarded(loc("Sub", "AddOneNPLByMa()"), [&] {
        m_sql = QStringLiteral("SELECT MA_NPL, Ten_NPL, Ma_HS, MA_DVT, TS, VAT, ThuKhac FROM SNPL "
                               "WHERE MA_DV = ? AND MA_NPL = ? AND TrangThai = 2");
        const RecordsetPtr found = Recordset::open(gConn(), m_sql, {Global::state().Key_MADNCurr, code});
        if (found->eof()) {
            StandardMessages::notice(QStringLiteral("M· nµy ch\u00ada khai b¸o"),
                                     QStringLiteral("Th«ng bao"));
            m_window->grdHangKB()->setCurrentColumn(1);
            m_window->activateWindow();
            return;
        }
        const std::pair<const char *, int> fills[]
            = {{"MA_NPL_SP", 0}, {"TEN_HANG", 1}, {"MA_HANGKB", 2},   {"MA_DVT", 3},
               {"TS_XNK", 4},    {"TS_VAT", 5},   {"TYLE_THUKHAC", 6}};
        for (const auto &[field, index] : fills) {
            oRsHang->setValue(QString::fromLatin1(field), found->value(index));
        }
    });
}

RecordsetPtr StageEditorController::GetoRsNPLTKListClone() const
{
    try {
        return oRsHang ? oRsHang->clone() : nullptr;
    } catch (...) {
        ReportCurrentError(location("Function", "GetoRsNPLTKList()"));
        return nullptr;
    }
}

void StageEditorController::NPLSelectedPro()
{
    guarded(location("Sub", "NplSelectedPro()"), [&] {
        frmChonNPLChoTKNhap *picker = Forms::existing<frmChonNPLChoTKNhap>();
        const RecordsetPtr chosen = picker ? picker->objForm->oRsNPLChon : nullptr;
        if (!chosen || !oRsHang) {
            throw Error(-1, QStringLiteral("NplSelectedPro"),
                        QStringLiteral("Ch\u00ada c\u00e3 danh s\u00b8ch NPL \u00ae\u00ad\u00eec ch\u00e4n"));
        }
        // The stage tables have no English name: the picker's other columns as on a declaration.
        GoodsMergeColumns columns = GoodsMergeColumns::rawMaterials();
        columns.filled.removeIf([](const GoodsColumn &c) { return c.line == QLatin1String("TEN_HANG_E"); });
        const GoodsMergeResult result = mergeChosenGoods(*oRsHang, *chosen, columns);
        if (result.added > 0 || result.removed > 0 || chosen->recordCount() > 0) {
            DataChange();
        }
        if (m_window) {
            m_window->grdHangKB()->refresh();
        }
    });
}

const StageEditorRules::EditorKind &StageEditorController::rules() const
{
    return StageEditorRules::kind(StageEditorRules::Editor(int(spec().kind)));
}

bool StageEditorController::isValidHeader()
{
    StageEditorWindow *w = m_window;
    StageEditorRules::StageHeaderValues values;
    // A box this kind of editor lacks reads as empty.
    const auto dateValue = [](const DateInput *box) -> QVariant {
        if (!box) {
            return {};
        }
        return box->date().isValid() ? QVariant(box->date()) : QVariant(box->text().trimmed());
    };
    values.txtNgayThucNhap = dateValue(w->txtNgayThucNhap);
    values.txtNGAY_THUC_XN = dateValue(w->txtNGAY_THUC_XN);
    values.txtNgayTH = dateValue(w->txtNgayTH);
    values.txtLePhiHQ = textIn(w->txtLePhiHQ);
    values.txtPhiBH = textIn(w->txtPhiBH);
    values.txtPhiVC = textIn(w->txtPhiVC);
    values.txtSoCT = textIn(w->txtSoCT);
    const std::optional<StageEditorRules::CheckFault> fault = StageEditorRules::checkHeader(rules(), values);
    if (!fault) {
        return true;
    }
    StandardMessages::notice(fault->message);
    ControlLookup::control(w, fault->focus)->setFocus();
    return false;
}

bool StageEditorController::IsValidHang()
{
    try {
        DataGrid *grid = m_window->grdHangKB();
        StageEditorRules::StageGoodsInput input;
        input.Key_XorN = Key_XorN;
        input.strXuatNPLSP = strXuatNPLSP;
        const bool products = strXuatNPLSP == QLatin1String("S");
        input.IsValidMaHang = [this, products](const QString &code) {
            m_sql = products ? QStringLiteral(
                        "SELECT Ma_SP FROM SSP WHERE MA_DV = ? AND TrangThai = 2 AND Ma_SP = ? "
                        "AND MA_HQ = ?")
                             : QStringLiteral("SELECT MA_NPL FROM SNPL WHERE MA_DV = ? AND TrangThai = 2 "
                                              "AND MA_NPL = ? AND MA_HQ = ?");
            const RecordsetPtr found
                = Recordset::open(gConn(), m_sql, {Global::state().Key_MADNCurr, code, Global::state().MaHQ});
            return !found->eof();
        };
        QList<int> bookmarks;
        const RecordsetPtr walk = oRsHang->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            const auto v = [&walk](const char *field) { return walk->value(QString::fromLatin1(field)); };
            input.lines.append({v("MA_NPL_SP"), v("TEN_HANG"), v("MA_HANGKB"), v("NUOC_XX"), v("LUONG"),
                                v("MA_DVT"), v("DGIA_KB"), v("TRIGIA_KB")});
            bookmarks << walk->bookmark();
        }
        const StageEditorRules::StageGoodsResult result = StageEditorRules::checkGoods(rules(), input);
        switch (result.outcome) {
        case StageEditorRules::StageGoodsResult::Outcome::NoLines:
            if (Dialogs::messageBox(StageEditorRules::noLinesQuestion(),
                                    MsgStyle::YesNo + MsgStyle::Information, StandardMessages::noticeTitle())
                == MsgResult::Yes) {
                return true;
            }
            grid->setCurrentColumn(1);
            grid->setFocus();
            return false;
        case StageEditorRules::StageGoodsResult::Outcome::Refused:
            StandardMessages::notice(result.fault->message);
            if (result.fault->line >= 0 && result.fault->line < bookmarks.size()) {
                oRsHang->setBookmark(bookmarks.at(result.fault->line));
            }
            if (result.fault->column >= 0) {
                grid->setCurrentColumn(result.fault->column);
            }
            grid->setFocus();
            return false;
        case StageEditorRules::StageGoodsResult::Outcome::Failed:
            throw Error(ErrorNumber::InvalidArgument, QString::fromLatin1(spec().className), result.error);
        case StageEditorRules::StageGoodsResult::Outcome::Passed:
            break;
        }
        for (qsizetype line : result.zeroedValues) {
            oRsHang->setValueAt(bookmarks.at(line), oRsHang->fieldIndex(QStringLiteral("TRIGIA_KB")), 0.0);
        }
        const int numberField = oRsHang->fieldIndex(QStringLiteral("STTHANG"));
        for (qsizetype i = 0; i < result.STTHANG.size() && i < bookmarks.size(); ++i) {
            oRsHang->setValueAt(bookmarks.at(i), numberField, result.STTHANG.at(i));
        }
        if (result.boxTongTGKB) {
            VnText::setText(m_window->txtTongTGKB, *result.boxTongTGKB);
        } else {
            TongTGKB = result.TongTGKB;
        }
        TongDGLuong = result.TongDGLuong;
        return true;
    } catch (...) {
        ReportCurrentError(loc("Sub", "IsValidHang()"));
        return false;
    }
}

bool StageEditorController::TinhThue()
{
    try {
        if (!oRsHang || oRsHang->recordCount() == 0) {
            return true;
        }
        StageEditorWindow *w = m_window;
        StageEditorRules::StageTaxInput input;
        input.Key_XorN = Key_XorN;
        input.HeSoCIF = HeSoCIF;
        input.HeSoCIFDN = HeSoCIFDN;
        input.isUseHeSoCIFDN = isUseHeSoCIFDN;
        input.isUseHeSoI = isUseHeSoI;
        input.PhiVTBH = PhiVTBH;
        input.TyGiaVND = TyGiaVND;
        input.TongTGKB = TongTGKB;
        input.TongDGLuong = TongDGLuong;
        input.MaDVCurr = Global::state().Key_MADNCurr;
        input.TaxRound2MaDV = rules().readsTaxRound2 ? StageEditorRules::TaxRound2MaDV() : QString();
        input.txtTYGIA_VND = textIn(w->txtTYGIA_VND);
        input.txtTongTGKB = textIn(w->txtTongTGKB);
        input.txtPhiVC = textIn(w->txtPhiVC);
        input.txtPhiBH = textIn(w->txtPhiBH);

        QList<StageEditorRules::StageTaxLine> lines;
        QList<int> bookmarks;
        const RecordsetPtr walk = oRsHang->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            StageEditorRules::StageTaxLine line;
            const auto v = [&walk](const char *field) { return walk->value(QString::fromLatin1(field)); };
            line.LUONG = v("LUONG");
            line.DGIA_KB = v("DGIA_KB");
            line.TRIGIA_KB = v("TRIGIA_KB");
            line.TS_XNK = v("TS_XNK");
            line.TS_TTDB = v("TS_TTDB");
            line.TS_VAT = v("TS_VAT");
            line.TYLE_THUKHAC = v("TYLE_THUKHAC");
            lines << line;
            bookmarks << walk->bookmark();
        }
        const StageEditorRules::StageTaxResult result = StageEditorRules::TinhThue(rules(), input, lines);
        if (!result.ok) {
            throw Error(ErrorNumber::InvalidArgument, QString::fromLatin1(spec().className), result.error);
        }
        if (!result.computed) {
            return true;
        }
        for (qsizetype i = 0; i < result.lines.size(); ++i) {
            const StageEditorRules::StageTaxLine &line = result.lines.at(i);
            const std::pair<const char *, QVariant> written[]
                = {{"TRIGIA_KB", line.TRIGIA_KB}, {"TRIGIA_TT", line.TRIGIA_TT},
                   {"TGKB_VND", line.TGKB_VND},   {"DGIA_TT", line.DGIA_TT},
                   {"THUE_XNK", line.THUE_XNK},   {"THUE_TTDB", line.THUE_TTDB},
                   {"THUE_VAT", line.THUE_VAT},   {"TRIGIA_THUKHAC", line.TRIGIA_THUKHAC}};
            for (const auto &[field, value] : written) {
                oRsHang->setValueAt(bookmarks.at(i), oRsHang->fieldIndex(QString::fromLatin1(field)), value);
            }
        }
        TongTienThue = result.TongTienThue;
        TongTGKB = result.TongTGKB;
        w->setQuietly([&] {
            VnText::setText(w->txtTongTienThue, QString::number(TongTienThue, 'g', 15));
            VnText::setText(w->txtTongTGKB, QString::number(result.TongTGKB, 'g', 15));
            if (w->txtTongTGTT) {
                VnText::setText(w->txtTongTGTT, QString::number(result.TongTGTT, 'g', 15));
            }
        });
        return true;
    } catch (...) {
        ReportCurrentError(loc("Sub", "TinhThue()"));
        return false;
    }
}

bool StageEditorController::Save()
{
    if (!spec().saves) {
        return false;
    }
    try {
        DataGrid *grid = m_window->grdHangKB();
        if (grid->isEditing() && !grid->commitPendingEdit()) {
            return false;
        }
        if (!stages().IsAllowUpdate(key_ToKhaiID)) {
            return false;
        }
        if (!isValidHeader() || !IsValidHang()) {
            return false;
        }
        if (!TinhThue()) {
            return false;
        }
        if (!Update()) {
            return false;
        }
        isDataChanged = false;
        // The lines as stored: new ones with their identity and sub-code.
        grid->setRecordset(nullptr);
        oRsHang->requery();
        grid->setRecordset(oRsHang);
        SetTTForm();
        if (from == QLatin1String("TK") && TellOpener) {
            TellOpener(spec().toldState);
        }
    } catch (...) {
        ReportCurrentError(loc("Function", spec().saveName));
        return false;
    }
    StandardMessages::notice(QStringLiteral("§· ghi xong"));
    return true;
}

bool StageEditorController::Update()
{
    Connection &connection = gConn();
    bool transitionFailed = false;
    try {
        StageTransaction transaction(connection);
        double sumKB = 0;
        double sumTT = 0;
        writeLines(connection, sumKB, sumTT);
        writeHeader(connection, sumKB, sumTT);
        // The transition joins this transaction: the editor's writes and the new state stand or
        // fall together.
        const bool moved = spec().kind == StageEditorKind::KiemHoa ? stages().KiemHoa(key_ToKhaiID)
                                                                   : stages().TinhThue(key_ToKhaiID);
        if (moved) {
            transaction.commit();
        } else {
            transitionFailed = true;
        }
    } catch (...) {
        ReportCurrentError(loc("Sub", spec().updateName));
        return false;
    }
    if (transitionFailed) {
        // Reported once the transaction no longer holds anything.
        if (stages().hasFailure()) {
            stages().reportFailure();
        }
        return false;
    }
    return true;
}

void StageEditorController::writeLines(Connection &connection, double &sumKB, double &sumTT)
{
    const QString table = QString::fromLatin1(spec().table);
    const QString identity = QString::fromLatin1(spec().identity);
    QStringList fields;
    for (int i = 0; i < oRsHang->fieldCount(); ++i) {
        if (oRsHang->fieldName(i).compare(identity, Qt::CaseInsensitive) != 0) {
            fields << oRsHang->fieldName(i);
        }
    }
    QStringList marks;
    QStringList sets;
    for (const QString &field : fields) {
        marks << QStringLiteral("?");
        sets << field + QStringLiteral(" = ?");
    }
    const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (")
                           + fields.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                           + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString update = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ")
                           + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + identity
                           + QStringLiteral(" = ?");

    // The lines stored before this save: those no longer in the editor go.
    QList<qint64> stored;
    const RecordsetPtr before
        = Recordset::open(connection,
                          QStringLiteral("SELECT ") + identity + QStringLiteral(" FROM ") + table
                              + QStringLiteral(" WHERE _DToKhaiMDID = ?"),
                          {key_ToKhaiID});
    for (; !before->eof(); before->moveNext()) {
        stored << before->value(0).toLongLong();
    }
    QSet<qint64> kept;
    const RecordsetPtr walk = oRsHang->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        QVariantList values;
        for (const QString &field : fields) {
            const QString upper = field.toUpper();
            QVariant v = walk->value(field);
            if (upper == QLatin1String("_DTOKHAIMDID")) {
                v = key_ToKhaiID;
            } else if (upper == QLatin1String("SOTK")) {
                v = asInt(strSoTK);
            } else if (upper == QLatin1String("NAMDK")) {
                v = asInt(strNamDK);
            } else if (upper == QLatin1String("MA_LH")) {
                v = strMaLH;
            } else if (upper == QLatin1String("MA_HQ")) {
                v = strMaHQ;
            } else if (upper == QLatin1String("MA_DG") && !v.isNull() && v.toString().isEmpty()) {
                v = QStringLiteral("HD");
            } else if (upper == QLatin1String("MA_PHU") && v.toString().trimmed().isEmpty()) {
                // Taken inside this transaction: undone with it.
                v = clsToKhaiPro::takeSubCode(connection, key_ToKhaiID);
            }
            values << v;
        }
        sumKB += walk->value(QStringLiteral("TRIGIA_KB")).toDouble();
        sumTT += walk->value(QStringLiteral("TRIGIA_TT")).toDouble();
        const QVariant id = walk->value(identity);
        if (id.isNull()) {
            run(connection, insert, values);
        } else {
            run(connection, update, values + QVariantList{id});
            kept.insert(id.toLongLong());
        }
    }
    QList<qint64> removed;
    for (qint64 id : stored) {
        if (!kept.contains(id)) {
            removed << id;
        }
    }
    for (qint64 id : removed) {
        run(connection,
            QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + identity
                + QStringLiteral(" = ?"),
            {id});
    }
}

void StageEditorController::writeHeader(Connection &connection, double sumKB, double sumTT)
{
    StageEditorWindow *w = m_window;
    if (spec().kind == StageEditorKind::KiemHoa) {
        run(connection,
            QStringLiteral(
                "UPDATE DTOKHAIMD SET NGAY_THN_THX = ?, TONGTGKB = ?, TONGTGTT = ?, TongTienThueKH = ?, "
                "NGAY_THUC_XN = ? WHERE _DToKhaiMDID = ?"),
            {dateOf(w->txtNgayThucNhap), sumKB, sumTT, TongTienThue, dateOf(w->txtNGAY_THUC_XN),
             key_ToKhaiID});
        return;
    }
    // Tax after inspection: a box whose value is not usable leaves its column as it is.
    QStringList sets;
    QVariantList values;
    const auto set = [&](const char *column, const QVariant &value) {
        sets << QString::fromLatin1(column) + QStringLiteral(" = ?");
        values << value;
    };
    const QDate taxDate = w->txtNgayTH->date();
    if (taxDate.isValid()) {
        set("NGAY_TH", taxDate);
    }
    const QString officer = VnText::text(w->txtCBHQ_TH);
    set("USER_TH", officer.isEmpty() ? QStringLiteral(" ") : officer);
    if (const auto fee = numberIn(w->txtLePhiHQ)) {
        set("LEPHI_HQ", *fee);
    }
    const QString term = VnText::currentText(w->cmbSDKGH());
    set("MA_GH", term.isEmpty() ? QStringLiteral(" ") : term);
    if (const auto insurance = numberIn(w->txtPhiBH)) {
        set("PHI_BH", *insurance);
    }
    if (const auto freight = numberIn(w->txtPhiVC)) {
        set("PHI_VC", *freight);
    }
    set("TONGTGKB", sumKB);
    set("TONGTGTT", sumTT);
    set("TongTienThueTH", TongTienThue);
    run(connection,
        QStringLiteral("UPDATE DTOKHAIMD SET ") + sets.join(QStringLiteral(", "))
            + QStringLiteral(" WHERE _DToKhaiMDID = ?"),
        values + QVariantList{key_ToKhaiID});
    run(connection,
        QStringLiteral(
            "UPDATE DDIEUCHINH SET SO_CT = ?, NGAY_HL = ? WHERE SOTK = ? AND MA_LH = ? AND MA_HQ = ? "
            "AND NAMDK = ? AND LAN_DC = 0"),
        {VnText::text(w->txtSoCT), taxDate.isValid() ? QVariant(taxDate) : nullDate(), asInt(strSoTK),
         strMaLH, strMaHQ, asInt(strNamDK)});
    w->setQuietly([&] {
        VnText::setText(w->txtTongTGKB, QString::number(sumKB, 'g', 15));
        VnText::setText(w->txtTongTGTT, QString::number(sumTT, 'g', 15));
    });
}
