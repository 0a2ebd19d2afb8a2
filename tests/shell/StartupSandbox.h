#pragma once

#include "Sandbox.h"
#include "shell/UpdateDBPro.h"
#include "shell/UserPassword.h"
#include "shell/frmLock.h"
#include "shell/mdShell.h"

/// A fresh machine for one start-up test: the sandbox with no database (the start-up opens its
/// own) and quick password digests.
class StartupSandbox : public Sandbox
{
public:
    StartupSandbox()
    {
        UserPassword::setIterationsForTesting(1000);
        mdShell::setProgramEnding(false);
        frmLock::forgetLogonPassword();
    }
    ~StartupSandbox()
    {
        UpdateDBPro::setSchema(nullptr);
        UserPassword::setIterationsForTesting(0);
    }
};
