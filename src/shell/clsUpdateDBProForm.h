#pragma once

#include "database/Schema.h"
#include "platform/forms/FormController.h"

#include <QList>
#include <QString>

/// The controller of the upgrade window: shows the database's version against the required
/// one, runs the upgrade, and warns before closing while the database is still older.
class clsUpdateDBProForm : public FormController
{
public:
    clsUpdateDBProForm();

    /// First activation after a load: the state of the database.
    void InitForm();
    /// Window load: icon, place, flags.
    void LoadForm();
    /// The upgrade button; true when an upgrade ran.
    bool CapNhat();
    /// Answers whether the window may close: the warning is shown while the database is older,
    /// and then only a close by the window itself goes through.
    bool CloseForm(bool fromWindow);
    /// Reads the version again and shows it, with message in place of the state text when given.
    void ShowInfo(const QString &message);

    /// The state text for a version.
    static QString stateText(int version);
    /// What the window says when an upgrade stopped: the failure, then what the database lacks.
    static QString failureText(const QList<SchemaObject> &missing);
};
