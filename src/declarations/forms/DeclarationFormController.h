#pragma once

#include "DeclarationCheckRules.h"
#include "DeclarationMathRules.h"
#include "DeclarationStateRules.h"
#include "GoodsLineMerge.h"
#include "clsToKhaiPro.h"
#include "exchange/ExchangeModel.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowsAsRead.h"
#include "platform/forms/FormController.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class ComboList;
class Command;
class DeclarationFormExchange;
class DeclarationFormWindow;
class DeclarationGoodsLines;
class DeclarationHeaderFields;
class DeclarationLinks;
class DeclarationStorage;
class DeclarationTaxes;
class QLineEdit;
class QWidget;
class XmlDocument;

/// The header fields that hold a catalogue code: a text box for the code (not all have one) and
/// a drop-down that lists the catalogue by name.
enum class CodeField { Office, Type, Transport, Country, Gate, Term, Currency, Payment };

/// One default of the user's profile applied to a new declaration, in the order of its table.
struct ProfileStep
{
    enum Kind {
        Text,      ///< the box's text, emptied when the profile lacks the key
        TextIfSet, ///< the box's text, only when the value is not blank
        Date,      ///< the date box's value, only when the value is not empty
        List,      ///< the drop-down's value (none when empty)
        Code,      ///< the code field's Init member
        CodeIfSet, ///< the code field's Init member, only when the value is not blank
    };
    const char *key;
    Kind kind;
    const char *target = "";
    CodeField field = CodeField::Office;
};

/// What differs between the import and the export declaration windows' controllers, as data.
struct DeclarationDirection
{
    /// "N" import, "X" export: the declaration's _XorN.
    QString XorN;
    /// The declaration type a new declaration starts with.
    QString defaultType;
    /// The declaration-type option buttons with their type codes (chkKhac stands for the rest).
    QList<std::pair<QString, QString>> typeButtons;
    /// The code fields whose catalogue the window lists, in the order they are opened.
    QList<CodeField> lists;
    /// The header columns a stored declaration cannot be shown without.
    QStringList requiredColumns;
    /// The window's place in the shared state table.
    const DeclarationStateRules::FormStates *states = nullptr;
    /// The window's links to other subsystems.
    DeclarationLinks *links = nullptr;
    /// The user's profile defaults, in the order they are applied.
    QList<ProfileStep> profile;
    /// The profile's values for the steps' keys ("" for a key it lacks; empty when it has none).
    std::function<QHash<QString, QString>()> profileValues;
};

/// What the import and export declaration controllers share. The work is done by parts, each
/// with its own state: the header's fields, lists, documents and profile defaults
/// (DeclarationHeaderFields), the goods lines (DeclarationGoodsLines), the checks and taxes
/// (DeclarationTaxes), the storing (DeclarationStorage) and the exchange with customs
/// (DeclarationFormExchange). The controller keeps what ties them together: the declaration's
/// key, state and goods lines, the state commands (SetTTForm, edit, delete), loading and the
/// road of a save. Its members for the parts' work keep their names for the windows, links and
/// the other subsystems, and hand the call on. The controller of each window gives its
/// differences as a DeclarationDirection and through the few members it overrides.
///
/// Storing a declaration (header, attached documents, goods lines and the follow-up updates) and
/// deleting one are each one transaction: a failure leaves the database as it was, the typed data
/// in the window and the declaration marked as changed.
class DeclarationFormController : public FormController
{
public:
    DeclarationFormController(QString className, const DeclarationDirection &direction);
    ~DeclarationFormController() override;

    /// A value as text, the empty text for NULL.
    static QString textOf(const QVariant &v);
    /// A number as shown in the declaration's boxes: up to 15 significant digits.
    static QString numberText(double n);
    /// The goods grid's fields by column, as the per-cell computations address them: columns 1-18
    /// are the same in both directions, fromColumn19 names the rest.
    static QHash<int, QString> goodsGridFields(const QStringList &fromColumn19);

    // Read and set by other windows.
    qint32 key_ToKhaiID = 0;
    QString TTTK = QStringLiteral("N");
    qint32 ERP_ToKhaiID = 0;
    bool isActived = false;
    bool isDataChanged = false;
    /// The goods lines of the declaration shown (DHangMDDK), written when the declaration is stored.
    RecordsetPtr oRsDHangMDDK;

    const DeclarationDirection &direction() const { return m_direction; }
    /// The window of the controller.
    DeclarationFormWindow *formWindow() const { return form(); }

    /// The window's load and first activation.
    virtual void LoadForm() = 0;
    virtual void InitForm() = 0;
    void DataChange();

    // Goods lines
    void LoadHangDK();
    void InsertOneHangDK();
    void UbcFetch_HangKB(const QVariant &Bookmark, int Col, QVariant &Value);
    void NhapXuatXu(const QString &code);
    /// Every goods line's HS code has 8 characters (a line without one is not stopped). At the
    /// first that has not, asks; every answer, Cancel too, and a failed check answer false.
    bool IsHS8();
    void DeleteOne();
    void DeleteAll();
    void CopyDongHang();
    /// The grid's refusal of a typed value: the notice for the number columns after 5. True
    /// when the window told the user itself.
    bool grdHangKBError(int column);

    // Coded header fields
    void CmbSLHINHMD_Close();
    void cmbSCUAKHAU_Close();
    void cmbSNUOC_Close();
    void cmbSNGTE_Close();
    void CmbSHAIQUAN_Close();
    void MA_LH_LostFocus();
    void MA_LH_Init(const QString &code);
    void MA_HQ_LostFocus();
    void MA_HQ_Init(const QString &code);
    void Nuoc_XK_LostFocus();
    void Nuoc_XK_Init(const QString &code);
    void SCUAKHAU_LostFocus();
    void SCUAKHAU_Init(const QString &code);
    void SDKGH_Init(const QString &code);
    void SNGTE_LostFocus();
    void SNGTE_Init(const QString &code);
    void SPTTT_Init(const QString &code);
    void SetChkLH(const QString &code);
    void InitChkLH(const QString &code);
    /// Name of a party typed by code (entrusting party, customs agent).
    void partyLostFocus(const QLineEdit *codeBox, QWidget *nameBox);

    // States and commands
    bool IsPassDataChanged();
    /// True when the declaration is stored, as its workbook is written from the stored rows;
    /// otherwise the clerk is told to save it first.
    bool isStoredForWorkbook();
    void CloseForm();
    void ToKhaiMoi();
    void TimToKhai();
    void ThamGiaThanhLy();
    void InToKhai();
    void SetTTForm();
    void SuaToKhai();
    /// Deletes the declaration with its lines at every stage, in one transaction.
    bool XoaToKhai();
    /// XoaToKhai's deletion without a window: the stored declaration `key` of the current
    /// enterprise with its lines at every stage, in one transaction (joining the caller's when
    /// one is open). The later stages' lines are found by the customs key (number, type, office,
    /// year), so a declaration without a number or a year has none and loses only its declared
    /// lines and header. False when the enterprise has no such declaration; raises Error.
    static bool deleteStored(qint32 key);
    void AttCT();
    /// The attached-documents window on a copy of the 17 values; CTKTSave takes them back.
    void CTKTOpen();
    void CTKTSave(const QStringList &values);
    /// Runs the link of a placeholder control (a window of another subsystem).
    void openLink(const QString &control);
    /// Runs a link by its name (a member another subsystem builds, with no control of its own).
    void runLink(const QString &name);

    /// The customs key ReLoadKeyTK read.
    struct CustomsKey
    {
        QString SOTK, NamDK, Ma_HQ, Ma_LH;
    };
    /// The exchange with customs of the declaration shown: its commands (KhaiBaoCommand, DangKy,
    /// KDT_DangKy, ...), the reply handlers and the customs key read back. The commands choose the
    /// model the settings give at the click; the direct model answers in the call, the queue model
    /// marks the declaration waiting and asks for the reply by its reference.
    DeclarationFormExchange &exchange() { return *m_exchange; }
    const DeclarationFormExchange &exchange() const { return *m_exchange; }

    // Profile defaults
    void loadProfile();

    /// The 17 attached-document texts, in their columns' order.
    QStringList attachedDocuments() const;
    void setAttachedDocuments(const QStringList &values);
    static const QStringList &attachedDocumentColumns();

    bool isEditMode() const { return m_editMode; }
    QString sTTTKText() const { return m_stateText; }
    QString KDTWaiting() const;

    /// The save of the window (SaveToKhaiNhap, SaveToKhaiXuat).
    virtual bool save() = 0;

protected:
    virtual DeclarationFormWindow *form() const = 0;
    QString enterprise() const;
    QString office() const;
    clsToKhaiPro &stages();

    /// LoadForm's shared steps: the window placed, the state of a new declaration, the lists.
    void loadFormCommon();
    /// The header boxes, dates and lists emptied and the goods lines let go.
    virtual void clearFields();
    void LoadDanhMuc();
    /// A total shown in its box, a text box on one window and a number box on the other.
    void showTotal(QWidget *box, const QString &text);
    /// The default header of a new declaration: the enterprise, the agent, office and type.
    void setDefaultHeader();
    /// InitForm's shared steps; `defaults` sets the direction's own defaults first.
    void initFormCommon(const std::function<void()> &defaults);

    /// Shows the stored declaration of that key (of the current enterprise and this direction).
    /// A row that is missing or cannot be shown leaves the window as it was and says so.
    bool loadDeclaration(qint32 key, const char *member);
    /// The direction's own header boxes from the row.
    virtual void showHeader(const Recordset &row) = 0;

    /// The road of a save: the stage test, `checkAndCompute` (the checks and the tax), the
    /// storing, the state afterwards and the notice. False after anything stopped it.
    bool saveDeclaration(const char *member);
    /// The storing step of the save: a new declaration (key_ToKhaiID 0) inserted, a stored one
    /// updated; true when it was stored.
    virtual bool store() { return storeDeclaration(key_ToKhaiID == 0); }
    /// Stores the declaration shown in one transaction: a new row (insert; key_ToKhaiID then
    /// holds its key) or the row of key_ToKhaiID. A failure is reported under storeMember and
    /// leaves key_ToKhaiID and the goods lines as they were; false then.
    bool storeDeclaration(bool insert);
    virtual bool checkAndCompute() = 0;
    /// The procedure's parameters from the window, each fitted to its column.
    virtual void fillHeaderParameters(Command &cmd, bool insert) = 0;
    /// Sets a procedure parameter by column: the insert and the update take it at their own places.
    static void setParameter(Command &cmd, bool insert, const char *column, const QVariant &value);
    /// The parameters both windows give the same values.
    void fillSharedParameters(Command &cmd, bool insert);
    /// What a direction writes into each goods line while storing (after the shared columns).
    virtual void stampLine(Recordset &line, const QVariant &key);
    /// The goods-line columns storing may change, put back after a failed save.
    virtual QStringList stampedFields() const;
    /// The header's follow-up updates after the lines are stamped (totals, boxes the procedures
    /// do not take), in the open transaction.
    virtual void completeHeader(const QVariant &key) = 0;
    /// The header columns completeHeader writes.
    virtual QStringList completedColumns() const = 0;
    /// The member a storing failure is reported as ("Sub" and its name).
    virtual const char *storeMember(bool insert) const = 0;
    /// After a commit: the boxes that show what was stored.
    virtual void showStored() {}
    /// Runs a statement of the open transaction; raises Error on failure.
    void execute(const QString &sql, const QVariantList &params, const QString &operation);

    /// The header as the checks read it: the boxes both windows have.
    DeclarationCheckRules::HeaderValues headerValues() const;
    /// Shows the refusal of a header check; true when every check passed.
    bool showHeaderCheck(const DeclarationCheckRules::HeaderCheckResult &result);
    /// The goods check with the window's rules; `declaredSql` reads the codes the enterprise may
    /// use (enterprise and office bound). On a pass `result` holds the totals.
    bool checkGoods(const DeclarationCheckRules::GoodsRules &rules, const QString &declaredSql,
                    DeclarationCheckRules::GoodsCheckInput input,
                    DeclarationCheckRules::GoodsCheckResult &result);
    /// The current goods line's cells by grid position; false without a current line.
    bool currentGridCells(const QHash<int, QString> &fields, DeclarationMathRules::GridCells &cells) const;
    /// Computed cells back into the current goods line.
    void writeGridCells(const QHash<int, QString> &fields, const DeclarationMathRules::GridCells &cells);
    /// The goods lines as the tax computation reads them, with their bookmarks.
    QList<DeclarationMathRules::TaxLine> taxLines(QList<int> &bookmarks) const;
    /// Writes the computed tax columns back into the goods lines.
    void writeTaxLines(const QList<DeclarationMathRules::TaxLine> &lines, const QList<int> &bookmarks);

    /// The current goods line filled from the first catalogue row the query finds for the code;
    /// the notice when there is none.
    void addOneByCode(const QString &code, const QString &sql, const GoodsMergeColumns &columns);
    /// The code (trimmed) is one the query finds for the enterprise, the code and the office.
    bool isDeclaredCode(const QString &sql, const QString &code, const char *member);
    /// A goods code typed or chosen in the grid: `add` fills the line, the change is marked and
    /// the code cell is taken over.
    void takeGoodsCode(const QVariant &code, const std::function<void(const QString &)> &add,
                       const char *member);
    /// The goods lines brought in line with a picker's chosen list.
    void takeChosen(const RecordsetPtr &chosen, const GoodsMergeColumns &columns, const Recordset *offered);
    RecordsetPtr goodsLinesClone(const char *member);

    /// The catalogue recordset of a code field.
    RecordsetPtr &codeList(CodeField field);
    /// Initialises a code box and its list from a code; false when the list lacks it.
    bool initField(CodeField field, const QString &code);
    /// The catalogue lists of the goods grid's drop-downs.
    RecordsetPtr oRsNuocXX;
    RecordsetPtr oRsSDVT;
    /// Goods-grid columns shown by name from a catalogue through UbcFetch_HangKB: the column, the
    /// line's code column, the catalogue's code and name columns and the catalogue.
    struct UnboundColumn
    {
        int column;
        QString lineField;
        QString codeField;
        QString nameField;
        RecordsetPtr *list;
    };
    QList<UnboundColumn> m_unbound;

    /// The locks of the goods grid that SetTTForm's sets give (the import window has them).
    virtual void applyGoodsLock(bool editable);
    /// After CloseForm let the window go (the export kind is forgotten).
    virtual void forgetDeclaration() {}
    /// A new declaration after this one: the window reloaded on key 0.
    void reloadNew();

    bool m_editMode = false;
    bool m_declareAllowed = false;
    /// The stored header's columns that a save writes, as the window last read or stored them: a
    /// save refuses when another workstation changed them since.
    RowsAsRead m_headerAsRead;
    bool m_loading = false;
    QString m_stateText;

    /// The side named in the exchange's error location texts.
    QString exchangeLocation(const char *kind, const char *member) const;
    /// The registration message of key_ToKhaiID in the model; empty after an error (reported).
    virtual QString registrationMessage(ExchangeModel model);

private:
    // The parts reach the declaration and the window through the controller.
    friend class DeclarationFormExchange;
    friend class DeclarationGoodsLines;
    friend class DeclarationHeaderFields;
    friend class DeclarationStorage;
    friend class DeclarationTaxes;

    const DeclarationDirection &m_direction;
    std::unique_ptr<clsToKhaiPro> m_stages;
    std::unique_ptr<DeclarationHeaderFields> m_header;
    std::unique_ptr<DeclarationGoodsLines> m_goods;
    std::unique_ptr<DeclarationTaxes> m_taxes;
    std::unique_ptr<DeclarationStorage> m_storage;
    std::unique_ptr<DeclarationFormExchange> m_exchange;
};
