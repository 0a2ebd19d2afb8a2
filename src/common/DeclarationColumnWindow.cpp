#include "DeclarationColumnWindow.h"

#include "ErrorReport.h"
#include "Function.h"
#include "Global.h"
#include "GridExport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

DeclarationColumnWindow::DeclarationColumnWindow(const DeclarationColumnLayout &layout, QWidget *parent)
    : FormBase(parent)
    , m_grdToKhaiList(new DataGrid(this))
{
    using namespace Controls;
    setObjectName(layout.objectName);
    VnText::setWindowTitle(this, layout.caption);
    m_optChuaCo = option(this, QStringLiteral("OptChuaCo"), layout.withoutText);
    m_optDaCo = option(this, QStringLiteral("OptDaCo"), layout.withText);
    if (layout.numberFilters) {
        m_txtSoTK = lineEdit(this, QStringLiteral("txtSoTK"));
        m_txtSoTKTuSinh = lineEdit(this, QStringLiteral("txtSoTKTuSinh"));
    }
    m_grdToKhaiList->setObjectName(QStringLiteral("grdToKhaiList"));
    m_grdToKhaiList->setColumns(layout.columns);
    m_grdToKhaiList->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    m_cmdExportExcel2 = GridExport::exportButton(this, QStringLiteral("cmdExportExcel2"), m_grdToKhaiList);
    m_cmdGhi = button(this, QStringLiteral("cmdGhi"), QStringLiteral("&Ghi"));
    m_cmdDong = button(this, QStringLiteral("cmdDong"), QStringLiteral("\u00a7\u00e3ng"));

    auto *top = new QVBoxLayout(this);
    if (layout.numberFilters) {
        auto *filters = new QGridLayout;
        filters->addWidget(m_optChuaCo, 0, 0);
        filters->addWidget(m_optDaCo, 0, 1);
        filters->addWidget(label(this, QStringLiteral("S\u00e8 TK:")), 1, 0, Qt::AlignRight);
        filters->addWidget(m_txtSoTK, 1, 1);
        filters->addWidget(label(this, QStringLiteral("S\u00e8 TT TK:")), 1, 2, Qt::AlignRight);
        filters->addWidget(m_txtSoTKTuSinh, 1, 3);
        filters->setColumnStretch(4, 1);
        top->addLayout(filters);
    } else {
        auto *options = new QHBoxLayout;
        options->addWidget(m_optChuaCo);
        options->addWidget(m_optDaCo);
        options->addStretch(1);
        top->addLayout(options);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdExportExcel2);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdGhi);
    buttons->addWidget(m_cmdDong);
    top->addWidget(m_grdToKhaiList, 1);
    top->addLayout(buttons);
    resize(layout.size);
}

DeclarationColumnWindow::~DeclarationColumnWindow() = default;

bool DeclarationColumnController::Save()
{
    SetMouseWait();
    try {
        if (!IsValidate()) {
            SetMouseDefault();
            return false;
        }
        if (m_rsList->hasPendingChanges()) {
            m_rsList->updateBatch();
        }
        m_changed = false;
        SetMouseDefault();
        StandardMessages::notice(QStringLiteral("\u00a7\u00b7 ghi xong !"));
        return true;
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Function", "Save()"));
        return false;
    }
}

void DeclarationColumnController::UbcFetch(const QVariant &bookmark, int column, QVariant &value)
{
    guarded(location("Sub", "UbcFetch"), [&] { numberRow(m_rsList, bookmark, column, value); });
}
