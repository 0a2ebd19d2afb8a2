#pragma once

#include "ScriptedDialogs.h"
#include "catalogues/NormHooks.h"
#include "catalogues/frmDinhMuc.h"
#include "platform/forms/ComboList.h"
#include "tst_goodsfixture.h"

/// A norm test: the goods fixture (DN1 at HQ1, units CAI and KG) with products, raw materials,
/// stored norms, and the norms window opened as the menu opens it.
class NormFixture : public GoodsFixture
{
public:
    explicit NormFixture(TestDatabase &db)
        : GoodsFixture(db)
    {
        NormHooks::clear();
    }
    ~NormFixture() { NormHooks::clear(); }

    bool product(const QString &code, const QVariant &declared = 0, const QVariant &shown = {})
    {
        return exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, MA_DVT, TrangThaiKBDM, IS_HIENTHI) "
                                   "VALUES ('DN1', 'HQ1', ?, ?, 'CAI', ?, ?)"),
                    QVariantList{code, QString(QStringLiteral("SP ") + code), declared, shown});
    }
    bool material(const QString &code, const QString &unit = QStringLiteral("KG"), const QVariant &shown = {})
    {
        return addItem(GoodsCatalogue::rawMaterialCatalogue(), code, QStringLiteral("NPL ") + code, 0, unit,
                       QStringLiteral("DN1"), QStringLiteral("HQ1"), shown);
    }
    bool line(const QString &product, const QString &code, const QVariant &norm, const QVariant &loss = 0,
              bool domestic = false, const QString &office = QStringLiteral("HQ1"))
    {
        return exec(QStringLiteral("INSERT INTO %1 (MA_DV, MA_HQ, MA_SP, MA_NPL, Ten_NPL, MA_DVT, DM_SD, TL_HH, "
                                   "DM_CHUNG) VALUES ('DN1', ?, ?, ?, ?, 'KG', ?, ?, ?)")
                        .arg(domestic ? QStringLiteral("DDinhMuc_VN") : QStringLiteral("DDINHMUC")),
                    QVariantList{office, product, code, QString(QStringLiteral("NPL ") + code), norm, loss,
                     norm.isNull() ? QVariant() : QVariant(Norms::withLoss(norm.toDouble(), loss.toDouble()))});
    }
    bool header(const QString &product, const QVariant &settled = 0, const QVariant &number = 7)
    {
        return exec(QStringLiteral("INSERT INTO DDINHMUC_TT (MA_DV, MA_HQ, MA_SP, SO_DM, THANH_LY, _CO) "
                                   "VALUES ('DN1', 'HQ1', ?, ?, ?, 'XL')"),
                    {product, number, settled});
    }
    int lines(const QString &product, bool domestic = false)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MA_SP = ?")
                          .arg(domestic ? QStringLiteral("DDinhMuc_VN") : QStringLiteral("DDINHMUC")),
                      {product})
            .toInt();
    }
    int headers(const QString &product)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM DDINHMUC_TT WHERE MA_SP = ?"), {product}).toInt();
    }
    /// Codes of the stored lines of a product, in their order.
    QStringList codes(const QString &product, bool domestic = false)
    {
        QStringList found;
        auto query = connection().select(
            QStringLiteral("SELECT MA_NPL FROM %1 WHERE MA_SP = ? ORDER BY DinhMucID")
                .arg(domestic ? QStringLiteral("DDinhMuc_VN") : QStringLiteral("DDINHMUC")),
            {product});
        while (query && query->next()) {
            found << query->value(0).toString();
        }
        return found;
    }

    /// The norms window as the menu shows it.
    static frmDinhMuc *open()
    {
        frmDinhMuc *w = Forms::instance<frmDinhMuc>();
        w->showForm();
        return w;
    }
    /// Chooses a product in the list as the clerk does.
    static void choose(frmDinhMuc *w, const QString &code)
    {
        ComboList *combo = w->cboSPList();
        combo->setCurrentIndex(combo->findText(code));
        w->objForm->SPSelected();
    }
};

/// Codes of a line list in its order.
inline QStringList listCodes(const RecordsetPtr &rows)
{
    QStringList codes;
    const RecordsetPtr walk = rows->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        codes << walk->value(QStringLiteral("MA_NPL")).toString();
    }
    return codes;
}
