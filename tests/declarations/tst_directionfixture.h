#pragma once

#include "tst_exportfixture.h"
#include "tst_importfixture.h"

#include <functional>

/// The direction of a declaration window, for tests whose cases are the same on both.
enum class Direction { Import, Export };
Q_DECLARE_METATYPE(Direction)

/// Either declaration window as a shared test drives it, with what its fixture fills in.
struct DirectionDriver
{
    std::function<DeclarationFormWindow *()> openNew;
    std::function<DeclarationFormController &(DeclarationFormWindow *)> controller;
    /// A header that passes every check.
    std::function<void(DeclarationFormWindow *)> fillHeader;
    /// A goods line by code, with its quantity and price.
    std::function<void(DeclarationFormWindow *, const QString &, double, double)> addLine;
    /// Two goods codes the window takes (raw materials on imports, products on exports).
    QStringList goods;
    /// The partner fillHeader gives (DV_DT).
    QString partner;
};

inline const DirectionDriver &driverOf(Direction direction)
{
    static const DirectionDriver import{
        [] { return DeclarationFixture::openNew(); },
        [](DeclarationFormWindow *w) -> DeclarationFormController & {
            return static_cast<frmToKhaiNhap *>(w)->objForm.get();
        },
        [](DeclarationFormWindow *w) { DeclarationFixture::fillHeader(static_cast<frmToKhaiNhap *>(w)); },
        [](DeclarationFormWindow *w, const QString &code, double quantity, double price) {
            DeclarationFixture::addLine(static_cast<frmToKhaiNhap *>(w), code, quantity, price);
        },
        {QStringLiteral("A"), QStringLiteral("B")},
        QStringLiteral("Exporter Co")};
    static const DirectionDriver exports{
        [] { return ExportFixture::openNew(); },
        [](DeclarationFormWindow *w) -> DeclarationFormController & {
            return static_cast<frmToKhaiXuat *>(w)->objForm.get();
        },
        [](DeclarationFormWindow *w) { ExportFixture::fillHeader(static_cast<frmToKhaiXuat *>(w)); },
        [](DeclarationFormWindow *w, const QString &code, double quantity, double price) {
            ExportFixture::addLine(static_cast<frmToKhaiXuat *>(w), code, quantity, price);
        },
        {QStringLiteral("P1"), QStringLiteral("P2")},
        QStringLiteral("Importer Co")};
    return direction == Direction::Import ? import : exports;
}

/// The columns "kind" and "direction" with a row per database and direction, named
/// "<kind> import" and "<kind> export".
inline void addDirectionRows()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<Direction>("direction");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::newRow(qPrintable(name + QStringLiteral(" import"))) << kind << Direction::Import;
        QTest::newRow(qPrintable(name + QStringLiteral(" export"))) << kind << Direction::Export;
    }
}
