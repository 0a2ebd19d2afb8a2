#pragma once

#include "DeclarationCheckRules.h"
#include "DeclarationFormController.h"
#include "DeclarationMathRules.h"

#include <QHash>
#include <QList>
#include <QString>

/// The checks and the taxes of a declaration: the header and goods checks with the window's
/// answer to a refusal, the grid's per-cell computations and the tax lines read from and written
/// back into the goods lines. The rules themselves are the Declaration*Rules modules'.
class DeclarationTaxes
{
public:
    explicit DeclarationTaxes(DeclarationFormController &controller);

    /// The goods grid's fields by column: columns 1-18 the same in both directions.
    static QHash<int, QString> goodsGridFields(const QStringList &fromColumn19);

    DeclarationCheckRules::HeaderValues headerValues() const;
    bool showHeaderCheck(const DeclarationCheckRules::HeaderCheckResult &result);
    bool checkGoods(const DeclarationCheckRules::GoodsRules &rules, const QString &declaredSql,
                    DeclarationCheckRules::GoodsCheckInput input,
                    DeclarationCheckRules::GoodsCheckResult &result);
    bool currentGridCells(const QHash<int, QString> &fields, DeclarationMathRules::GridCells &cells) const;
    void writeGridCells(const QHash<int, QString> &fields, const DeclarationMathRules::GridCells &cells);
    QList<DeclarationMathRules::TaxLine> taxLines(QList<int> &bookmarks) const;
    void writeTaxLines(const QList<DeclarationMathRules::TaxLine> &lines, const QList<int> &bookmarks);

private:
    DeclarationFormController &c;
};
