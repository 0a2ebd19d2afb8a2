#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

/// The norm of one product as the norms window holds it, for the workbook import that adds
/// lines to it. The norms window's controller implements it.
class OpenNorm
{
public:
    virtual ~OpenNorm() = default;
    /// The product open in the window; empty while none is.
    virtual QString productCode() const = 0;
    /// True while the open norm may not change (declared, approved or settled).
    virtual bool isLocked() const = 0;
    /// Adds one line to the imported (domestic false) or domestic list; texts in TCVN3.
    /// False when the line could not be added.
    virtual bool addLine(bool domestic, const QString &materialCode, const QString &materialName,
                         const QString &unitCode, double norm, double lossRate, const QString &note)
        = 0;
    /// The lines changed: the window turns to its editing state.
    virtual void dataChanged() = 0;
};

/// Where the norm prints and imports hook into the norms window. A hook left empty keeps its
/// button or key disabled.
struct NormHooks
{
    /// Prints of the norms window for its open product (codes in TCVN3).
    std::function<void(const QString &productCode)> printForm79;
    std::function<void(const QString &productCode)> printForm929;
    std::function<void(const QString &productCode)> printEnterpriseLayout;
    std::function<void(const QString &productCode)> printReport;
    /// F6: the import of the norms of several products. Returns the codes of the products
    /// whose lines were committed (empty when nothing was).
    std::function<QStringList(QWidget *parent, OpenNorm *open)> importManyProducts;
    /// F12: the import of lines into the open norm.
    std::function<void(QWidget *parent, OpenNorm &open)> importIntoOpenNorm;

    static NormHooks &instance();
    /// Clears every hook (tests).
    static void clear();
};

namespace Norms {
/// The norm with loss: norm x (1 + loss rate / 100), rounded half away from zero to 8 places.
double withLoss(double norm, double lossRate);
} // namespace Norms
