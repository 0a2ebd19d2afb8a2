#pragma once

#include "platform/data/Recordset.h"

#include <QString>

#include <functional>
#include <memory>

class CodeChoiceList;
class frmChonToKhai;

/// Controller of the declaration chooser (frmChonToKhai): the main window's inspection, tax,
/// tax-adjustment and cancel commands name a registered declaration by its customs identity
/// here; when its state admits the purpose the chooser closes and opens the purpose's window.
class clsChonToKhaiForm
{
public:
    /// What the state test says of a state letter for a purpose.
    struct Verdict
    {
        bool admitted = false;
        QString message; // TCVN3; empty when admitted
        QString status;  // the status line; the message unless the two differ
    };
    /// The state test: the declaration's state letter against the purpose ("K", "S", "C", "H").
    static Verdict stateTest(const QString &state, const QString &purpose);
    /// The window caption of a purpose (TCVN3); empty for an unknown purpose.
    static QString captionOf(const QString &purpose);

    /// Opens the window of a purpose on a declaration: the direction, the row key and the
    /// opener's mark ("CHONTK"), set on the target's controller in that order before it shows.
    using Opener = std::function<void(const QString &xorn, qint32 key, const QString &from)>;
    /// The window that builds a purpose's target registers it here ("K" inspection, "S" tax
    /// after inspection, "C" adjustment history); an empty opener removes it. Until one is
    /// registered an admitted choice opens nothing.
    static void setOpener(const QString &purpose, Opener opener);
    static bool hasOpener(const QString &purpose);
    /// The opener registered for a purpose (empty when none).
    static Opener opener(const QString &purpose);

    clsChonToKhaiForm();
    ~clsChonToKhaiForm();
    clsChonToKhaiForm(const clsChonToKhaiForm &) = delete;
    clsChonToKhaiForm &operator=(const clsChonToKhaiForm &) = delete;

    QString Key_XorN = QStringLiteral("N");
    QString Key_For = QStringLiteral("K");
    qint32 TokhaiID = 0;

    void InitForm();
    void LoadForm();
    void MA_HQ_LostFocus();
    void MA_LH_LostFocus();
    void CmbSHAIQUAN_Close();
    void CmbSLHINHMD_Close();
    void ThucHien();

    /// The found state of the last search, the last statement and its parameters (tests).
    QString foundState() const { return m_tttk; }
    const QString &lastSql() const { return m_sql; }
    const QVariantList &lastParameters() const { return m_params; }
    RecordsetPtr officeList() const;
    RecordsetPtr typeList() const;

private:
    frmChonToKhai *window() const;
    void LoadDanhMuc();
    void MA_HQ_Init(const QString &code);
    void MA_LH_Init(const QString &code);
    bool GetToKhaiIDByKey();
    void refuse(const QString &message, const QString &status);

    bool m_initialised = false;
    std::unique_ptr<CodeChoiceList> m_offices;
    std::unique_ptr<CodeChoiceList> m_types;
    QString m_tttk;
    QString m_sql;
    QVariantList m_params;
};
