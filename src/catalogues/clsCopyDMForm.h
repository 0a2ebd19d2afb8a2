#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormController.h"

#include <QList>
#include <QString>

/// Controller of the copy-norms window: copies the norms of the products of a source processing
/// contract to the products of a target contract that carry the same code and have no norms yet.
/// The products to copy are moved from the not-chosen list into the chosen list (in memory
/// only); the copy of every chosen product is one transaction.
class clsCopyDMForm : public FormController
{
public:
    clsCopyDMForm();
    ~clsCopyDMForm() override;

    /// Source and target contracts (HDGCID); the caller sets both before showing the window.
    qint32 Key_HDNguonID = 0;
    qint32 Key_HDDichID = 0;

    /// How the copy of one product ended.
    enum class CopyResult {
        Copied,
        NotInSource, ///< the code is not in the source contract: told, nothing written
        HasNorms,    ///< the target product has norms already: left alone
        Failed,      ///< a statement failed (reported); the caller rolls back
    };

    /// Window load: the program icon, then both lists.
    void LoadForm();
    void AddOneSP();
    void RemoveOneSP();
    void AdSSPAll();
    void RemoveSPLAll();
    /// Copies every chosen product in one transaction and empties the chosen list; on the first
    /// failure nothing is kept, the user is told and every row stays chosen.
    void CopyDM();
    /// Copies the norms of the source product of that code to the target product, in its own
    /// transaction (or the caller's when one is open).
    CopyResult CopyDMOneSP(qint32 targetId, const QString &productCode);

    RecordsetPtr notChosenList() const { return m_notChosen; }
    RecordsetPtr chosenList() const { return m_chosen; }

private:
    struct Notice
    {
        QString text;
        int style = 0;
    };

    void LoadData();
    /// CopyDM's work: false when a statement failed (reported) and everything was rolled back;
    /// raises Error on anything else.
    bool copyChosen(QList<Notice> &notices);
    /// The copy itself, inside the open transaction; notices are kept to be shown once the
    /// transaction has ended, so no box waits for the user while rows are held.
    CopyResult copyOne(qint32 targetId, const QString &productCode, QList<Notice> &notices);
    static void show(const QList<Notice> &notices);
    void moveOne(bool toChosen, const char *member);
    void moveAll(bool toChosen, const char *member);

    RecordsetPtr m_notChosen;
    RecordsetPtr m_chosen;
};
