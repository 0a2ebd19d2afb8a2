#include "PackageSignature.h"

#include "platform/core/PrivateFile.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include <openssl/evp.h>

namespace PackageSignature {

namespace {

constexpr int KeySize = 32;
constexpr int SignatureSize = 64;
// Larger signature files are not ours (a base64 signature is 88 characters).
constexpr qint64 SignatureFileLimit = 1024;

struct KeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct ContextFree
{
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};
struct KeyContextFree
{
    void operator()(EVP_PKEY_CTX *context) const { EVP_PKEY_CTX_free(context); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using ContextPtr = std::unique_ptr<EVP_MD_CTX, ContextFree>;
using KeyContextPtr = std::unique_ptr<EVP_PKEY_CTX, KeyContextFree>;

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

QByteArray readSignature(const QString &path, bool &present)
{
    QFile file(path);
    present = file.exists();
    if (!present || file.size() > SignatureFileLimit || !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray content = file.readAll();
    if (content.size() == SignatureSize) {
        return content;
    }
    const auto decoded
        = QByteArray::fromBase64Encoding(content.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == SignatureSize ? decoded.decoded : QByteArray();
}

bool checks(const uchar *data, size_t size, const QByteArray &signature, const QByteArray &publicKey)
{
    KeyPtr key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes(publicKey), KeySize));
    ContextPtr context(EVP_MD_CTX_new());
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        return false;
    }
    return EVP_DigestVerify(context.get(), bytes(signature), SignatureSize, data, size) == 1;
}

} // namespace

QString signatureFile(const QString &file)
{
    return file + QStringLiteral(".sig");
}

QString defaultMakerPublicKey()
{
    // Only the public half lives here; the maker signs packages with the private half, kept apart.
    return QStringLiteral("ORg4BhuYOWNvaT6c/Slz2pFgHWag5uAsTQ23stMZnA0=");
}

QByteArray makerPublicKey()
{
    const QString text
        = Registry::read(Registry::Hive::LocalMachine, QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"),
                         QStringLiteral("MakerPublicKey"), defaultMakerPublicKey())
              .trimmed();
    const auto decoded
        = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == KeySize ? decoded.decoded : QByteArray();
}

Result verify(const QString &file, const QByteArray &publicKey)
{
    const QByteArray key = publicKey.isEmpty() ? makerPublicKey() : publicKey;
    if (key.size() != KeySize) {
        return Result::NoKey;
    }
    if (!QFileInfo(file).isFile()) {
        return Result::Missing;
    }
    bool present = false;
    const QByteArray signature = readSignature(signatureFile(file), present);
    if (!present) {
        return Result::Missing;
    }
    if (signature.isEmpty()) {
        return Result::Invalid;
    }
    QFile content(file);
    // An empty file is no program, whoever signed it.
    if (content.size() == 0 || !content.open(QIODevice::ReadOnly)) {
        return Result::Invalid;
    }
    // Ed25519 signs the whole message: the file is mapped rather than read into memory.
    if (uchar *mapped = content.map(0, content.size())) {
        const bool valid = checks(mapped, size_t(content.size()), signature, key);
        content.unmap(mapped);
        return valid ? Result::Valid : Result::Invalid;
    }
    const QByteArray data = content.readAll();
    return checks(bytes(data), size_t(data.size()), signature, key) ? Result::Valid : Result::Invalid;
}

QString runFolder()
{
    return QDir(AppPaths::folder(AppPaths::Folder::Update)).filePath(QStringLiteral("Run"));
}

QString verifiedCopy(const QString &file, Result *result, const QByteArray &publicKey)
{
    *result = Result::Missing;
    if (!QFileInfo(file).isFile()) {
        return {};
    }
    const QString folder = runFolder();
    // Whatever stands there now is not trusted: a link goes as a link, a folder with its content.
    const QFileInfo there(folder);
    if (there.isSymLink() || (there.exists() && !there.isDir())) {
        QFile::remove(folder);
    } else if (there.exists()) {
        QDir(folder).removeRecursively();
    }
    {
        const PrivateFile::CreationScope privately;
        if (!QDir().mkdir(folder) || !PrivateFile::restrict(folder)) {
            return {};
        }
    }
    const QString copy = QDir(folder).filePath(QFileInfo(file).fileName());
    if (!QFile::copy(file, copy)) {
        return {};
    }
    QFile::copy(signatureFile(file), signatureFile(copy));
    *result = verify(copy, publicKey);
    if (*result != Result::Valid) {
        QFile::remove(copy);
        QFile::remove(signatureFile(copy));
        return {};
    }
    // It came over the network: no execute right where the platform has them.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return copy;
}

QString refusalText(Result result)
{
    switch (result) {
    case Result::Valid:
        return {};
    case Result::Missing:
        // "Không tìm thấy chữ ký số của nhà cung cấp cho tệp đã tải về nên tệp không được chạy."
        return QStringLiteral("Kh\u00abng t\u00d7m th\u00cay ch\u00f7 k\u00fd s\u00e8 c\u00f1a nh\u00b5 cung "
                              "c\u00cap cho t\u00d6p \u00ae\u00b7 t\u00b6i v\u00d2 n\u00aan t\u00d6p "
                              "kh\u00abng \u00ae\u00ad\u00eec ch\u00b9y.");
    case Result::Invalid:
        // "Chữ ký số của tệp đã tải về không hợp lệ (không phải của nhà cung cấp hoặc tệp đã bị
        // thay đổi) nên tệp không được chạy."
        return QStringLiteral("Ch\u00f7 k\u00fd s\u00e8 c\u00f1a t\u00d6p \u00ae\u00b7 t\u00b6i v\u00d2 "
                              "kh\u00abng h\u00eep l\u00d6 (kh\u00abng ph\u00b6i c\u00f1a nh\u00b5 cung "
                              "c\u00cap ho\u00c6c t\u00d6p \u00ae\u00b7 b\u00de thay \u00ae\u00e6i) n\u00aan "
                              "t\u00d6p kh\u00abng \u00ae\u00ad\u00eec ch\u00b9y.");
    case Result::NoKey:
        // "Không đọc được khóa công khai của nhà cung cấp (thiết lập MakerPublicKey) nên tệp đã tải
        // về không được chạy."
        return QStringLiteral(
            "Kh\u00abng \u00ae\u00e4c \u00ae\u00ad\u00eec kh\u00e3a c\u00abng khai "
            "c\u00f1a nh\u00b5 cung c\u00cap (thi\u00d5t l\u00cbp MakerPublicKey) "
            "n\u00aan t\u00d6p \u00ae\u00b7 t\u00b6i v\u00d2 kh\u00abng \u00ae\u00ad\u00eec "
            "ch\u00b9y.");
    }
    return {};
}

KeyPair generateKeyPair()
{
    KeyContextPtr context(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr));
    EVP_PKEY *made = nullptr;
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 || EVP_PKEY_keygen(context.get(), &made) != 1) {
        return {};
    }
    KeyPtr key(made);
    KeyPair pair;
    pair.privateSeed.resize(KeySize);
    pair.publicKey.resize(KeySize);
    size_t seedSize = KeySize;
    size_t publicSize = KeySize;
    if (EVP_PKEY_get_raw_private_key(key.get(), reinterpret_cast<unsigned char *>(pair.privateSeed.data()),
                                     &seedSize)
            != 1
        || EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char *>(pair.publicKey.data()),
                                       &publicSize)
               != 1) {
        return {};
    }
    return pair;
}

KeyPair keyPairOf(const QByteArray &privateSeed)
{
    if (privateSeed.size() != KeySize) {
        return {};
    }
    KeyPtr key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes(privateSeed), KeySize));
    KeyPair pair{privateSeed, QByteArray(KeySize, Qt::Uninitialized)};
    size_t publicSize = KeySize;
    if (!key
        || EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char *>(pair.publicKey.data()),
                                       &publicSize)
               != 1) {
        return {};
    }
    return pair;
}

QByteArray sign(const QByteArray &data, const QByteArray &privateSeed)
{
    if (privateSeed.size() != KeySize) {
        return {};
    }
    KeyPtr key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes(privateSeed), KeySize));
    ContextPtr context(EVP_MD_CTX_new());
    if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        return {};
    }
    QByteArray signature(SignatureSize, Qt::Uninitialized);
    size_t size = SignatureSize;
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &size, bytes(data),
                       size_t(data.size()))
            != 1
        || size != SignatureSize) {
        return {};
    }
    return signature;
}

} // namespace PackageSignature
