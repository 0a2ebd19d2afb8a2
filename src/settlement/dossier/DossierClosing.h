#pragma once

#include <QString>
#include <QtGlobal>

class DateInput;
class QLineEdit;

/// Closing a first-engine dossier: the four closing fields, their checks, the question and the
/// call of TL_DongThanhLy. The dossier window's closing tab and the stand-alone closing window
/// frmDongHSTL close through these, so both judge and store the same way.
namespace DossierClosing {

/// The closing fields of a window, as the clerk typed them.
struct Fields
{
    QLineEdit *number = nullptr;   ///< dossier number (txtSoHSTLNew)
    QLineEdit *decision = nullptr; ///< decision number (txtSoQDTLNew)
    DateInput *end = nullptr;      ///< end date of the settlement (txtNgayKTTLNew)
    DateInput *decided = nullptr;  ///< decision date (txtNgayQDTLNew)
};

/// The checks of the four fields in order: the dossier number a number above 0, a decision
/// number, both dates. The first that fails says why (title "Thèng b¸o") and takes the focus.
bool fieldsValid(const Fields &fields);

/// Asks before closing (`again`: before writing the closing data of a closed dossier again);
/// true for Yes.
bool confirm(bool again);

/// Closes dossier `lanTL` of the current enterprise and office through TL_DongThanhLy with the
/// fields' values. Raises the database's error when the procedure fails.
void closeFirstEngine(qint32 lanTL, const Fields &fields);

/// The trimmed dossier and decision numbers as stored (TCVN3).
QString numberOf(const Fields &fields);
QString decisionOf(const Fields &fields);

} // namespace DossierClosing
