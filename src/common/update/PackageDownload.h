#pragma once

#include "PackageSignature.h"

#include <QString>
#include <QUrl>
#include <functional>

/// The download routine of the update windows and the updater (CopyURLToFile): the address is
/// read in pieces of 4096 bytes into a temporary file, which is copied over the final file only
/// after a complete transfer with a 2xx status. A transfer that breaks off, an error status or
/// a stop asked by the progress leaves the final file as it was and raises nothing; what cannot
/// start at all raises Error.
namespace PackageDownload {

/// The size of one read.
inline constexpr int ReadSize = 4096;

/// The error CopyURLToFile raises when the address cannot be opened (0x800403E8).
inline constexpr long OpenFailed = -2147220504;

/// The updater's package in the "Update" folder, which the main program's next start runs:
/// both programs name it here ("ORIMXUpdateAuto.exe"; without the extension where programs
/// have none).
QString pendingPackagePath();

struct Files
{
    QString temporary; // the bytes received so far; left in place
    QString final;     // replaced by a copy of the temporary file after a complete transfer, by one
                       // rename over it
};

/// Called after each piece written: the bytes so far and the number of reads. Returning false
/// stops the transfer (not complete).
using Progress = std::function<bool(qint64 totalBytes, int reads)>;

/// Raises Error 5 for an empty address or path, OpenFailed ("An error occurred calling
/// InternetOpenUrl function") when the address cannot be opened (nothing answers, or nothing
/// within the time-out), 76 when the folder of the files is missing and 75 when a file cannot
/// be written; the temporary and final files are untouched when the address cannot be opened.
/// Answers whether the transfer was complete (and the final file replaced).
/// With yieldEachRead the windows answer the user meanwhile (the event loop runs between
/// reads either way). timeoutMs 0: the maker site's time-out, counted from the last piece.
bool CopyURLToFile(const QUrl &address, const Files &files, const Progress &progress = {},
                   bool yieldEachRead = true, int timeoutMs = 0);

/// After a complete transfer: fetches the signature that lies beside the address ("<path>.sig")
/// into "<final>.sig", through "<temporary>.sig", in the same way. The older signature is
/// removed first, so a new file whose signature did not come never passes with the signature
/// of an earlier one. Answers whether the signature arrived; raises as CopyURLToFile does.
bool CopySignature(const QUrl &address, const Files &files, bool yieldEachRead = true, int timeoutMs = 0);

/// What downloadSigned did.
struct Download
{
    enum class Outcome {
        NotComplete, // cut, an error status, stopped, or an empty answer
        Refused,     // complete, but the signature did not check out
        Replaced,    // complete and verified: the final file and its signature are the new ones
    };
    Outcome outcome = Outcome::NotComplete;
    PackageSignature::Result signature = PackageSignature::Result::Missing;
};

/// Downloads a package and the signature beside it into the temporary file and "<temporary>.sig",
/// checks the pair, and only then puts both over the final file and "<final>.sig": the older
/// package and its signature survive anything but a complete, verified download, and wherever
/// the work stops (a crash, a kill) the final file is the older or the new package and checks
/// out (PackageSignature::verify). Raises as CopyURLToFile does.
Download downloadSigned(const QUrl &address, const Files &files, const Progress &progress = {},
                        bool yieldEachRead = true, int timeoutMs = 0);

/// The steps of downloadSigned's putting a verified pair in place.
enum class ReplaceStep {
    PackageBeside,   // the package copied beside the final file ("<final>.part")
    SignatureBeside, // its signature beside the final signature ("<final>.sig.part")
    PackageMoved,    // the package renamed over the final file
    SignatureMoved,  // the signature renamed over the final signature
};
/// Test use: called after each step; one that throws stops the work there, as a crash would
/// (nothing is cleaned up). Empty: none.
using ReplaceCut = std::function<void(ReplaceStep)>;
void setReplaceCut(ReplaceCut cut);

/// The label of the bytes received: the kilobytes rounded half to even, then " KB" (1536 bytes
/// give "2 KB"); what rounds to no kilobyte is told in bytes (512 give "512 byte").
QString kilobytesText(qint64 bytes);

/// The progress bar's value after one more read: a fixed step of 4.1, taken only while the
/// maximum is greater than the value plus the step (no length is asked for before the transfer).
float advanceProgress(float value, int maximum);

} // namespace PackageDownload
