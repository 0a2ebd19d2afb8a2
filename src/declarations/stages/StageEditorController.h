#pragma once

#include "StageEditorRules.h"
#include "declarations/forms/clsToKhaiPro.h"
#include "platform/data/Recordset.h"
#include "platform/forms/FormController.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class StageEditorWindow;

/// The three stage editors of a registered declaration: one design, three instances.
enum class StageEditorKind { KiemHoa, TinhThue, XemTon };

/// What tells one stage editor from the others.
struct StageEditorSpec
{
    StageEditorKind kind;
    const char *className;  // location texts
    const char *windowName; // "frmKiemHoa"
    const char *table;      // goods lines of the stage
    const char *identity;   // the goods table's row identity
    const char *taxTotal;   // header column of the total tax
    const char *loadName;   // LoadKiemHoa ...
    const char *saveName;   // SaveKiemHoa ...
    const char *updateName; // UpdateKiemHoa ...
    const char *editName;   // SuaKH / SuaTT
    QString caption;
    QString frameCaption;
    QString editQuestion;
    QString countedStates; // letters whose changes count without the Edit command
    QString toldState;     // the letter the declaration window is told after a save
    bool transition;       // the save runs a stage transition
    bool saves;            // the Save command writes at all
    bool asksOnClose;
    bool linesOrdered; // lines listed by STTHANG
    bool stockColumn;  // stock figure at column 6
    bool lockByState;  // the load opens or closes the editing by the state letter
    bool otherCosts;   // PHI_KHAC counts in PhiVTBH
    bool useHeSoI;
    bool actualDates; // NGAY_THN_THX (and for inspection NGAY_THUC_XN)
};

const StageEditorSpec &stageEditorSpec(StageEditorKind kind);

/// The Save button by state letter, changed flag and edit permission: enabled, disabled, or
/// left as it is (nullopt).
std::optional<bool> stageSaveButton(StageEditorKind kind, const QString &state, bool changed,
                                    bool passNotAllowEdit);
/// Whether a change made now counts as unsaved.
bool stageCountsChange(StageEditorKind kind, const QString &state, bool passNotAllowEdit);

/// Controller of a stage editor window (inspection, tax after inspection, stock view).
///
/// The opener sets Key_XorN, key_ToKhaiID and from (or uses the window's open()). The stage is
/// read at the first activation after the window loads; later activations keep the lines and
/// the changed flag. The save computes the taxes, then writes the lines, the header and runs the
/// stage transition of clsToKhaiPro in one transaction: a failed transition undoes the editor's
/// writes, shows no "saved" and tells the declaration window nothing.
class StageEditorController : public FormController
{
public:
    explicit StageEditorController(StageEditorKind kind);
    ~StageEditorController() override;

    const StageEditorSpec &spec() const { return *m_spec; }

    // Set by the opener.
    qint32 key_ToKhaiID = 0;
    QString Key_XorN = QStringLiteral("N");
    QString from;
    /// Told the new state letter after a save when `from` is "TK".
    std::function<void(const QString &state)> TellOpener;

    // Read by the window.
    QString TTTK;
    double HeSoCIF = 1;
    double HeSoCIFDN = 1;
    short isUseHeSoCIFDN = 0;
    short isUseHeSoI = 0;
    double PhiVTBH = 0;
    bool isDataChanged = false;
    bool isPassNotAllowEdit = false;
    double TongTienThue = 0;

    RecordsetPtr oRsHang;
    RecordsetPtr oRsNuoc;
    RecordsetPtr oRsDVT;
    RecordsetPtr oRsDKGH;

    void attach(StageEditorWindow *window) { m_window = window; }
    StageEditorWindow *window() const { return m_window; }

    void LoadForm();
    /// Every activation; reads the stage only the first time after the window loaded.
    void InitForm();
    /// Reads the declaration and its lines of the stage (LoadKiemHoa, LoadTinhThue, LoadXemTon).
    void LoadStage();
    void DataChange();
    void SetTTForm();
    /// The Edit command (SuaKH, SuaTT).
    void Sua();
    /// The Save command (SaveKiemHoa, SaveTinhThue; the stock view writes nothing).
    bool Save();
    /// The window's closing: the standard question when changes are unsaved.
    bool IsPassDataChanged();
    void CloseForm();
    /// The tax computation of the save: values and taxes of every line, and TongTienThue.
    bool TinhThue();
    void chkUseHeSoCIFDN_Click();

    /// The value of an unbound cell: the row number in column 0.
    QVariant UbcFetch_Hang(int bookmark, int column) const;
    /// The unit and country drop-downs closed on a code.
    void DrdDVT_Close(const QVariant &code);
    void DrdNuocXX_Close(const QVariant &code);
    /// Fills the current line from the raw-material catalogue by the typed code.
    void AddOneNPLByMa(const QString &code);
    RecordsetPtr GetoRsNPLTKListClone() const;
    /// The goods lines follow the raw-material picker's chosen list (nothing in the program
    /// opens the picker on a stage editor).
    void NPLSelectedPro();

    /// The stock figure of each line of an import declaration, from the enterprise's engine: the
    /// second engine's stock by raw material and sub-code, else the first engine's last dossier;
    /// a line without a figure keeps its quantity. One query for the declaration.
    static QHash<QString, double> stockFigures(short version, qint32 lastBatch, const QString &enterprise,
                                               const QString &office, const QString &number,
                                               const QString &type, const QString &year);
    /// Key of a line in stockFigures().
    static QString stockKey(short version, const QString &material, const QString &subCode);

    QString strSoTK, strNamDK, strMaLH, strMaHQ;
    QString strXuatNPLSP;
    double TyGiaVND = 0;
    double TongTGKB = 0;
    double TongDGLuong = 0;
    short LanTLMax = 0;

private:
    const StageEditorRules::EditorKind &rules() const;
    bool isValidHeader();
    bool IsValidHang();
    /// The editor's writes and the transition, in one transaction. False after a report.
    bool Update();
    void writeLines(Connection &connection, double &sumKB, double &sumTT);
    void writeHeader(Connection &connection, double sumKB, double sumTT);
    void fillStock();
    void setEditing(bool allowed);
    void ResetHeSoCIF();
    clsToKhaiPro &stages();
    QString loc(const char *kind, const char *member) const { return location(kind, member); }

    const StageEditorSpec *m_spec;
    StageEditorWindow *m_window = nullptr;
    std::unique_ptr<clsToKhaiPro> m_stages;
};

/// The inspection editor.
class clsKiemHoaForm : public StageEditorController
{
public:
    clsKiemHoaForm()
        : StageEditorController(StageEditorKind::KiemHoa)
    {}
    void LoadKiemHoa() { LoadStage(); }
    bool SaveKiemHoa() { return Save(); }
    void SuaKH() { Sua(); }
};

/// The tax-after-inspection editor.
class clsTinhThueForm : public StageEditorController
{
public:
    clsTinhThueForm()
        : StageEditorController(StageEditorKind::TinhThue)
    {}
    void LoadTinhThue() { LoadStage(); }
    bool SaveTinhThue() { return Save(); }
    void SuaTT() { Sua(); }
};

/// The stock view of an import declaration.
class clsXemTonForm : public StageEditorController
{
public:
    clsXemTonForm()
        : StageEditorController(StageEditorKind::XemTon)
    {}
    void LoadXemTon() { LoadStage(); }
    bool SaveXemTon() { return Save(); }
    void SuaKH() { Sua(); }
};
