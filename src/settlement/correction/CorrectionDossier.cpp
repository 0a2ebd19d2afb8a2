#include "CorrectionDossier.h"

#include "platform/forms/Forms.h"
#include "platform/widgets/VnText.h"
#include "settlement/dossier/frmThanhly.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace {

class DossierWindow : public CorrectionDossier
{
public:
    explicit DossierWindow(int engine)
        : m_engine(engine)
    {}

    void show(const CorrectionWalk::DossierView &view) override
    {
        frmThanhly *w = Forms::existing<frmThanhly>();
        if (!w) {
            return;
        }
        clsThanhLyForm &c = *w->objForm;
        if (view.state) {
            c.Key_TrangThaiTL = qint16(*view.state);
        }
        c.Key_TrangThaiSuaTL = qint16(view.correction);
        if (m_engine == 2) {
            c.SetTTFormV2();
        } else {
            c.SetTTForm();
        }
    }

    void showLog(const QString &text) override
    {
        if (frmThanhly *w = Forms::existing<frmThanhly>()) {
            (m_engine == 2 ? w->txtThongTin2() : w->txtTrangThaiTL())->setPlainText(VnText::toScreen(text));
        }
    }

    bool smallNorms() const override { return ticked(&frmThanhly::chkDMNho); }
    bool skipNegativeMaterials() const override { return ticked(&frmThanhly::chkTinhNPLAM); }
    bool exportProcessingNoTax() const override { return ticked(&frmThanhly::chkIsCheXuat); }

private:
    static bool ticked(QCheckBox *(frmThanhly::*box)() const)
    {
        const frmThanhly *w = Forms::existing<frmThanhly>();
        return w && (w->*box)()->isChecked();
    }

    int m_engine;
};

} // namespace

std::unique_ptr<CorrectionDossier> CorrectionDossier::window(int engine)
{
    return std::make_unique<DossierWindow>(engine);
}
