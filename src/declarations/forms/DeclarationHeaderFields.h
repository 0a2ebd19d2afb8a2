#pragma once

#include "DeclarationFormController.h"
#include "platform/data/Recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>

class ComboList;
class QLineEdit;
class QWidget;

/// The editing of a declaration's header: the coded fields with their catalogue lists, the
/// declaration-type buttons, the attached documents and the user's profile defaults. It owns the
/// code fields' catalogues and the attached-document texts; the boxes are the window's.
class DeclarationHeaderFields
{
public:
    explicit DeclarationHeaderFields(DeclarationFormController &controller);

    /// The code fields' catalogues opened and listed, as the direction names them.
    void loadLists();
    /// The code fields' lists shown without a choice.
    void clearLists();
    RecordsetPtr &codeList(CodeField field) { return m_codeLists[int(field)]; }
    bool initField(CodeField field, const QString &code);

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
    void InitChkLH(const QString &code);
    void partyLostFocus(const QLineEdit *codeBox, QWidget *nameBox);

    /// The 17 attached-document texts, in their columns' order.
    const QStringList &documents() const { return m_ct; }
    void setDocuments(const QStringList &values);
    void ClearCTKT();
    /// The texts of a stored declaration's row.
    void readDocuments(const Recordset &row);
    void CTKTOpen();
    void CTKTSave(const QStringList &values);

    void loadProfile();

private:
    void lookUpCode(CodeField field, const char *member);
    void copyListCode(ComboList *combo, QWidget *box);
    void applyProfile(const QHash<QString, QString> &values);

    DeclarationFormController &c;
    RecordsetPtr m_codeLists[8];
    QStringList m_ct;
};
