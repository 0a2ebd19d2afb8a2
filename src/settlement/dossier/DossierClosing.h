#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class DateInput;
class QLineEdit;
class QWidget;

/// Closing a first-engine dossier: the four closing fields, their checks, the question and the
/// call of TL_DongThanhLy. The dossier window's closing tab and the stand-alone closing window
/// frmDongHSTL close through these, so both judge and store the same way; the report chooser
/// frmChonBCTL names its dossier as the closing window does.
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

/// A dossier of the current enterprise and office named by its number.
struct NamedDossier
{
    qint32 key = 0;    ///< _DLanThanhLyID
    qint32 number = 0; ///< LAN_TL
    int state = 0;     ///< TRANG_THAI, the first engine's state; never written reads 0
};

/// The dossier whose number is typed in `box`: a number above 0, then a dossier of that number
/// of the current enterprise and office. A failing check says why and takes the focus; a read
/// that failed is reported (`location` for what OpenRs did not report). Nothing after either.
std::optional<NamedDossier> namedDossier(QLineEdit *box, const QString &location);

/// A refused check of these windows: the message titled "Thèng b¸o", the focus on the field.
void refuse(const QString &text, QWidget *field);

/// The grey box of the current office's code or name that these windows fill at load.
QLineEdit *officeBox(QWidget *parent, const QString &name);

/// The trimmed dossier and decision numbers as stored (TCVN3).
QString numberOf(const Fields &fields);
QString decisionOf(const Fields &fields);

} // namespace DossierClosing
