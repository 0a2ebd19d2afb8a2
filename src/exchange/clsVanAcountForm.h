#pragma once

#include "platform/forms/FormController.h"

/// The account window's logic: it fills the boxes from the Current customs account and the
/// registry, and takes what the user typed into the account (and the registry) only once the
/// retyped password agrees.
class clsVanAcountForm : public FormController
{
public:
    clsVanAcountForm();

    /// Fills the boxes: the user name of the account; the remembered password only while the
    /// running program has none yet.
    void LoadData();
    /// "ChÊp nhËn": checks the boxes, takes the account, remembers or forgets the password,
    /// closes the window. False when a check stopped it (the window stays open).
    bool ChapNhan();
    /// "Ghi": takes the account and stores the user name; the window stays open.
    bool Ghi();
    /// "§æi mËt khÈu": the password change of the exchange model in use, over this window.
    void DoiMatKhau();
};
