#pragma once

#include "Sandbox.h"
#include "SmallYear.h"
#include "declarations/finder/frmFindTK2002.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "shell/MainMenu.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

/// Opens a declaration of direction "N" or "X" found by its row number in the finder the main
/// menu opens, and chosen, as a clerk does.
inline void openThroughFinder(const QString &direction, qint32 key)
{
    // What "Tìm tờ khai nhập/xuất khẩu đã có" of the main menu runs.
    MenuCommands::get(QString::fromLatin1(MainMenu::DeclarationFinder))(
        {.entry = {}, .caption = {}, .args = {direction}});
    frmFindTK2002 *finder = Forms::instance<frmFindTK2002>();
    QVERIFY(finder->isLoaded());
    finder->Check1()->setChecked(true);
    finder->textBox(QStringLiteral("txtSoTKTuSinh"))->setText(QString::number(key));
    // The number is a prefix: the row of the key itself is chosen.
    DataGrid *grid = finder->TDBGridListTK();
    int row = 0;
    while (row < grid->model()->rowCount() && grid->cellText(row, 0) != QString::number(key)) {
        ++row;
    }
    QVERIFY(row < grid->model()->rowCount());
    grid->setCurrentIndex(grid->model()->index(row, 0));
    finder->button(QStringLiteral("cmdChon"))->click();
}

/// The year's first numbered declaration of the office and enterprise in that direction with that
/// many goods lines and a bill of lading of that many containers (0 when there is none).
inline qint32 yearDeclarationWith(Sandbox &s, const QString &direction, int lines, int containers)
{
    return s
        .scalar(QStringLiteral("SELECT MIN(D._DToKhaiMDID) FROM DTOKHAIMD D WHERE D._XorN = ? AND "
                               "D.MA_HQ = ? AND D.MA_DV = ? AND D.SOTK IS NOT NULL AND "
                               "(SELECT COUNT(*) FROM DHANGMDDK L WHERE L._DToKhaiMDID = D._DToKhaiMDID) = ? "
                               "AND (SELECT COUNT(*) FROM DVAN_DON_CHI_TIET C WHERE C.DVan_DonID = "
                               "D.DVan_DonID) = ?"),
                {direction, SampleYear::officeCode(), SampleYear::enterpriseCode(), lines, containers})
        .toInt();
}
