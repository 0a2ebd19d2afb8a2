#include "clsImageCTForm.h"

#include "ImageCTPro.h"
#include "common/ErrorReport.h"
#include "common/GetDetailByKeyPro.h"
#include "common/TablePro.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/StandardMessages.h"

#include <QFileInfo>

namespace {

// Files longer than this are read in pieces.
constexpr qint64 pieceThreshold = 16834;

} // namespace

clsImageCTForm::clsImageCTForm()
    : FormController(QStringLiteral("clsImageCTForm"))
{}

bool clsImageCTForm::LoadCTImages(const QString &kind, qint32 id)
{
    m_kind = kind;
    m_id = id;
    m_sql = QStringLiteral("SELECT * FROM CTImages WHERE LCT = ? AND CTID = ? ORDER BY CTImagesID");
    rsCTImages = OpenRs(m_sql, {kind, id});
    return rsCTImages != nullptr;
}

bool clsImageCTForm::putFile(const QString &path, const char *member)
{
    if (!QFileInfo(path).isFile()) {
        Dialogs::messageBox(QStringLiteral("File ") + path + QStringLiteral(" kh«ng tån t¹i !"),
                            MsgStyle::OkOnly + MsgStyle::Critical, StandardMessages::noticeTitle());
        return false;
    }
    try {
        rsCTImages->setValue(QStringLiteral("fileName"), GetFileNameFromPath(path));
        SaveFileToField(path, *rsCTImages, QStringLiteral("Image"), pieceThreshold);
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", member));
        return false;
    }
}

bool clsImageCTForm::AddCTImageFile(const QString &path)
{
    if (!rsCTImages) {
        return false;
    }
    if (!QFileInfo(path).isFile()) {
        return putFile(path, "AddCTImageFile()");
    }
    try {
        rsCTImages->addNew({QStringLiteral("LCT"), QStringLiteral("CTID")}, {m_kind, m_id});
    } catch (...) {
        ReportCurrentError(location("Sub", "AddCTImageFile()"));
        return false;
    }
    if (!putFile(path, "AddCTImageFile()")) {
        // A file that could not be read leaves no half-made row behind.
        rsCTImages->deleteCurrent();
        rsCTImages->moveLast();
        return false;
    }
    return true;
}

bool clsImageCTForm::ReplaceCTImageFile(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        return putFile(path, "ReplaceCTImageFile()");
    }
    if (!hasCurrentRow(rsCTImages)) {
        return false;
    }
    return putFile(path, "ReplaceCTImageFile()");
}

void clsImageCTForm::DeleteCTImage()
{
    guarded(location("Sub", "DeleteCTImage()"), [&] {
        if (!hasCurrentRow(rsCTImages)) {
            return;
        }
        rsCTImages->deleteCurrent();
        rsCTImages->moveNext();
        if (rsCTImages->eof() && rsCTImages->recordCount() > 0) {
            rsCTImages->moveLast();
        }
    });
}

bool clsImageCTForm::SaveCTImages()
{
    try {
        if (!rsCTImages) {
            return false;
        }
        rsCTImages->updateBatch();
        StandardMessages::notice(QStringLiteral("§\u00b7 ghi xong"));
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", "SaveCTImages()"));
        return false;
    }
}
