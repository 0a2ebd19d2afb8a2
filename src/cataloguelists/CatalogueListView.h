#pragma once

#include "CatalogueListKind.h"
#include "platform/data/Recordset.h"

#include <QDate>
#include <QString>

class QWidget;

/// What the messages and the prints of a list drive of its open window: the list window's
/// controller implements it. States: 0 not declared, 1 declared, 2 approved.
class CatalogueListView
{
public:
    virtual ~CatalogueListView() = default;

    virtual const CatalogueListKind &kind() const = 0;
    /// The list's key; 0 while the list was never stored.
    virtual qint32 listKey() const = 0;
    /// The header or the items changed since the list was loaded or saved.
    virtual bool isDataChanged() const = 0;
    /// The state and waiting flag remembered at loading (iTrangThai, sKDTWaiting).
    virtual int rememberedState() const = 0;
    virtual QString rememberedWaiting() const = 0;
    /// Enables the commands for a state and waiting flag; remember also sets the remembered
    /// state and flag to them.
    virtual void applyState(int state, const QString &waiting, bool remember = true) = 0;
    /// Shows a receipt number and date in the header boxes.
    virtual void showReceipt(const QString &receiptNumber, const QDate &receiptDate) = 0;
    /// Reads the list's own row again after the messages wrote it.
    virtual void reloadListRow() = 0;
    /// A second cursor over the items as the window holds them; nullptr after a reported failure.
    virtual RecordsetPtr itemsClone() = 0;
    /// The parent of messages and windows.
    virtual QWidget *window() const = 0;
};
