#pragma once

#include "ReferenceCatalogueController.h"
#include "ReferenceCatalogueWindow.h"

// The eleven reference catalogues under the names the rest of the program knows them by: each
// window holds its controller in objForm and is registered under its window name. Everything
// they do comes from the catalogue editor and the instance table (ReferenceCatalogue.cpp).

class clsSNuocForm : public ReferenceCatalogueController
{
public:
    clsSNuocForm();
};
class frmS_Nuoc : public ReferenceCatalogueWindowOf<clsSNuocForm>
{
public:
    frmS_Nuoc();
};

class clsSDVTForm : public ReferenceCatalogueController
{
public:
    clsSDVTForm();
};
class frmS_DVT : public ReferenceCatalogueWindowOf<clsSDVTForm>
{
public:
    frmS_DVT();
};

/// Customs offices; in choice mode (key "CHQ") the chosen office goes to frmChonDVHQ.
class clsSHaiQuanForm : public ReferenceCatalogueController
{
public:
    clsSHaiQuanForm();
};
class frmS_DonViHQ : public ReferenceCatalogueWindowOf<clsSHaiQuanForm>
{
public:
    frmS_DonViHQ();
};

class clsSNGTEForm : public ReferenceCatalogueController
{
public:
    clsSNGTEForm();
};
class frmS_NGTE : public ReferenceCatalogueWindowOf<clsSNGTEForm>
{
public:
    frmS_NGTE();
};

class clsSPTVTForm : public ReferenceCatalogueController
{
public:
    clsSPTVTForm();
};
class frmS_PTVT : public ReferenceCatalogueWindowOf<clsSPTVTForm>
{
public:
    frmS_PTVT();
};

class clsSLHINHMDForm : public ReferenceCatalogueController
{
public:
    clsSLHINHMDForm();
};
class frmS_LHINHMD : public ReferenceCatalogueWindowOf<clsSLHINHMDForm>
{
public:
    frmS_LHINHMD();
};

class clsSDKGHForm : public ReferenceCatalogueController
{
public:
    clsSDKGHForm();
};
class frmS_DKGH : public ReferenceCatalogueWindowOf<clsSDKGHForm>
{
public:
    frmS_DKGH();
};

class clsSCUCHQForm : public ReferenceCatalogueController
{
public:
    clsSCUCHQForm();
};
class frmS_CUCHQ : public ReferenceCatalogueWindowOf<clsSCUCHQForm>
{
public:
    frmS_CUCHQ();
};

class clsSCUAKHAUForm : public ReferenceCatalogueController
{
public:
    clsSCUAKHAUForm();
};
class frmS_CUAKHAU : public ReferenceCatalogueWindowOf<clsSCUAKHAUForm>
{
public:
    frmS_CUAKHAU();
};

class clsSPTTTForm : public ReferenceCatalogueController
{
public:
    clsSPTTTForm();
};
class frmS_PTTT : public ReferenceCatalogueWindowOf<clsSPTTTForm>
{
public:
    frmS_PTTT();
};

/// Enterprises, and the enterprise picker: a window that wants an enterprise registers its
/// receiver for its key (setChoiceReceiver with "frmS_DonVi") and calls
/// Forms::instance<frmS_DonVi>()->openForChoice(key). Keys: "N" and "X" (declarations), "PN" and
/// "PX" (declaration defaults), "KH" (served enterprise detail, code only).
class clsSDONVIForm : public ReferenceCatalogueController
{
public:
    clsSDONVIForm();
};
class frmS_DonVi : public ReferenceCatalogueWindowOf<clsSDONVIForm>
{
public:
    frmS_DonVi();
};
