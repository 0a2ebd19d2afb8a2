#include "PackageSignature.h"

#include "platform/core/PrivateFile.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include <openssl/bn.h>
#include <openssl/evp.h>

namespace PackageSignature {

namespace {

constexpr int KeySize = 32;
constexpr int SignatureSize = 64;
// Larger signature files are not ours (a base64 signature is 88 characters).
constexpr qint64 SignatureFileLimit = 1024;
// What the check holds of the file at once.
constexpr int HashPieceBytes = 1 << 20;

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

// The Ed25519 check of RFC 8032 with the message hashed piece by piece: OpenSSL takes an
// Ed25519 message in one piece only, which for a package of gigabytes means all of it in memory.
// The signature and its files are the same; only the hashing of the file is split.
struct NumberFree
{
    void operator()(BIGNUM *number) const { BN_free(number); }
};
struct NumberContextFree
{
    void operator()(BN_CTX *context) const { BN_CTX_free(context); }
};
using Number = std::unique_ptr<BIGNUM, NumberFree>;

class Edwards25519
{
public:
    // Extended coordinates: x = X/Z, y = Y/Z, x*y = T/Z.
    struct Point
    {
        Number x, y, z, t;
    };

    Edwards25519()
        : m_context(BN_CTX_new())
        , m_p(hex("7fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffed"))
        , m_d(hex("52036cee2b6ffe738cc740797779e89800700a4d4141d8ab75eb4dca135978a3"))
        , m_sqrtMinusOne(hex("2b8324804fc1df0b2b4d00993dfbd7a72f431806ad2fe478c4ee1b274a0ea0b0"))
        , m_order(hex("1000000000000000000000000000000014def9dea2f79cd65812631a5cf5d3ed"))
    {
        m_twoD = add(m_d.get(), m_d.get());
        Number x = hex("216936d3cd6e53fec0a4e231fdd6dc5c692cc7609525a7b2c9562d608f25d51a");
        Number y = hex("6666666666666666666666666666666666666666666666666666666666666658");
        Number t = mul(x.get(), y.get());
        m_base = {std::move(x), std::move(y), word(1), std::move(t)};
    }

    /// Whether [S]B = R + [h]A, with h the reduced SHA-512 of R, A and the message.
    bool verify(const QByteArray &signature, const QByteArray &publicKey, const QByteArray &digest)
    {
        const QByteArray r = signature.left(32);
        const Number s = little(signature.mid(32));
        if (!m_context || !s || BN_cmp(s.get(), m_order.get()) >= 0) {
            return false;
        }
        Point key = decode(publicKey);
        Number h(BN_new());
        const Number wide = little(digest);
        if (!key.x || !h || !wide || !BN_nnmod(h.get(), wide.get(), m_order.get(), m_context.get())) {
            return false;
        }
        // R' = [S]B - [h]A, which is R when the signature holds.
        key.x = sub(m_p.get(), key.x.get());
        key.t = sub(m_p.get(), key.t.get());
        const Point check = add(multiply(s.get(), m_base), multiply(h.get(), key));
        return encode(check) == r;
    }

private:
    static Number hex(const char *digits)
    {
        BIGNUM *number = nullptr;
        return Number(BN_hex2bn(&number, digits) ? number : nullptr);
    }
    static Number word(BN_ULONG value)
    {
        Number number(BN_new());
        return number && BN_set_word(number.get(), value) ? std::move(number) : Number();
    }
    static Number little(const QByteArray &data)
    {
        return Number(BN_lebin2bn(bytes(data), int(data.size()), nullptr));
    }

    // Field operations modulo p; a null operand (an allocation that failed) gives null.
    Number mul(const BIGNUM *a, const BIGNUM *b)
    {
        Number r(BN_new());
        return r && a && b && BN_mod_mul(r.get(), a, b, m_p.get(), m_context.get()) ? std::move(r) : Number();
    }
    Number add(const BIGNUM *a, const BIGNUM *b)
    {
        Number r(BN_new());
        return r && a && b && BN_mod_add(r.get(), a, b, m_p.get(), m_context.get()) ? std::move(r) : Number();
    }
    Number sub(const BIGNUM *a, const BIGNUM *b)
    {
        Number r(BN_new());
        return r && a && b && BN_mod_sub(r.get(), a, b, m_p.get(), m_context.get()) ? std::move(r) : Number();
    }
    Number power(const BIGNUM *a, const BIGNUM *e)
    {
        Number r(BN_new());
        return r && a && e && BN_mod_exp(r.get(), a, e, m_p.get(), m_context.get()) ? std::move(r) : Number();
    }

    // RFC 8032, 5.1.3; a point with no x is the failure.
    Point decode(const QByteArray &encoded)
    {
        QByteArray le = encoded;
        const bool negative = (uchar(le[31]) & 0x80) != 0;
        le[31] = char(uchar(le[31]) & 0x7f);
        Number y = little(le);
        const Number one = word(1);
        if (!y || !one || BN_cmp(y.get(), m_p.get()) >= 0) {
            return {};
        }
        const Number yy = mul(y.get(), y.get());
        const Number u = sub(yy.get(), one.get());
        const Number v = add(mul(m_d.get(), yy.get()).get(), one.get());
        const Number v3 = mul(mul(v.get(), v.get()).get(), v.get());
        const Number v7 = mul(mul(v3.get(), v3.get()).get(), v.get());
        // (p - 5) / 8
        Number exponent = sub(m_p.get(), word(5).get());
        if (!exponent || !BN_rshift(exponent.get(), exponent.get(), 3)) {
            return {};
        }
        Number x
            = mul(mul(u.get(), v3.get()).get(), power(mul(u.get(), v7.get()).get(), exponent.get()).get());
        const Number check = mul(v.get(), mul(x.get(), x.get()).get());
        const Number zero = word(0);
        if (!check || !u || !zero) {
            return {};
        }
        if (BN_cmp(check.get(), u.get()) != 0) {
            if (BN_cmp(add(check.get(), u.get()).get(), zero.get()) != 0) {
                return {};
            }
            x = mul(x.get(), m_sqrtMinusOne.get());
        }
        if (!x || (BN_is_zero(x.get()) && negative)) {
            return {};
        }
        if (bool(BN_is_odd(x.get())) != negative) {
            x = sub(m_p.get(), x.get());
        }
        Number t = mul(x.get(), y.get());
        return {std::move(x), std::move(y), word(1), std::move(t)};
    }

    // RFC 8032, 5.1.4 (complete: doubles too).
    Point add(const Point &a, const Point &b)
    {
        const Number pa = mul(sub(a.y.get(), a.x.get()).get(), sub(b.y.get(), b.x.get()).get());
        const Number pb = mul(add(a.y.get(), a.x.get()).get(), add(b.y.get(), b.x.get()).get());
        const Number pc = mul(mul(a.t.get(), m_twoD.get()).get(), b.t.get());
        const Number zz = mul(a.z.get(), b.z.get());
        const Number pd = add(zz.get(), zz.get());
        const Number e = sub(pb.get(), pa.get());
        const Number f = sub(pd.get(), pc.get());
        const Number g = add(pd.get(), pc.get());
        const Number h = add(pb.get(), pa.get());
        return {mul(e.get(), f.get()), mul(g.get(), h.get()), mul(f.get(), g.get()), mul(e.get(), h.get())};
    }

    Point multiply(const BIGNUM *scalar, const Point &point)
    {
        Point result{word(0), word(1), word(1), word(0)};
        for (int bit = BN_num_bits(scalar) - 1; bit >= 0; --bit) {
            result = add(result, result);
            if (BN_is_bit_set(scalar, bit)) {
                result = add(result, point);
            }
        }
        return result;
    }

    QByteArray encode(const Point &point)
    {
        Number inverse(BN_new());
        if (!inverse || !point.z
            || !BN_mod_inverse(inverse.get(), point.z.get(), m_p.get(), m_context.get())) {
            return {};
        }
        const Number x = mul(point.x.get(), inverse.get());
        const Number y = mul(point.y.get(), inverse.get());
        QByteArray encoded(32, Qt::Uninitialized);
        if (!x || !y
            || BN_bn2lebinpad(y.get(), reinterpret_cast<unsigned char *>(encoded.data()), int(encoded.size()))
                   != encoded.size()) {
            return {};
        }
        if (BN_is_odd(x.get())) {
            encoded[31] = char(uchar(encoded[31]) | 0x80);
        }
        return encoded;
    }

    std::unique_ptr<BN_CTX, NumberContextFree> m_context;
    Number m_p;
    Number m_d;
    Number m_sqrtMinusOne;
    Number m_order;
    Number m_twoD;
    Point m_base;
};

// The SHA-512 of R, A and the file read in pieces; empty when the file cannot be read whole.
QByteArray messageDigest(QFile &content, const QByteArray &signature, const QByteArray &publicKey)
{
    ContextPtr context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha512(), nullptr) != 1
        || EVP_DigestUpdate(context.get(), signature.constData(), 32) != 1
        || EVP_DigestUpdate(context.get(), publicKey.constData(), KeySize) != 1) {
        return {};
    }
    QByteArray piece(HashPieceBytes, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 read = content.read(piece.data(), piece.size());
        if (read < 0) {
            return {};
        }
        if (read == 0) {
            break;
        }
        total += read;
        if (EVP_DigestUpdate(context.get(), piece.constData(), size_t(read)) != 1) {
            return {};
        }
    }
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int size = 0;
    if (total != content.size()
        || EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char *>(digest.data()), &size) != 1
        || size != 64) {
        return {};
    }
    digest.resize(64);
    return digest;
}

} // namespace

QString signatureFile(const QString &file)
{
    return file + QStringLiteral(".sig");
}

QString pendingSignatureFile(const QString &file)
{
    return signatureFile(file) + QStringLiteral(".part");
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

namespace {

// The check against one signature file.
Result verifyWith(const QString &file, const QString &signaturePath, const QByteArray &key)
{
    bool present = false;
    const QByteArray signature = readSignature(signaturePath, present);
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
    const QByteArray digest = messageDigest(content, signature, key);
    return !digest.isEmpty() && Edwards25519().verify(signature, key, digest) ? Result::Valid
                                                                              : Result::Invalid;
}

} // namespace

Result verify(const QString &file, const QByteArray &publicKey)
{
    const QByteArray key = publicKey.isEmpty() ? makerPublicKey() : publicKey;
    if (key.size() != KeySize) {
        return Result::NoKey;
    }
    if (!QFileInfo(file).isFile()) {
        return Result::Missing;
    }
    const Result result = verifyWith(file, signatureFile(file), key);
    // A replace cut between its two moves leaves the new package beside the older signature,
    // with its own still waiting: any signature of the maker's key is as good as another.
    if (result != Result::Valid && QFileInfo::exists(pendingSignatureFile(file))
        && verifyWith(file, pendingSignatureFile(file), key) == Result::Valid) {
        return Result::Valid;
    }
    return result;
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
    QFile::copy(pendingSignatureFile(file), pendingSignatureFile(copy));
    *result = verify(copy, publicKey);
    if (*result != Result::Valid) {
        QFile::remove(copy);
        QFile::remove(signatureFile(copy));
        QFile::remove(pendingSignatureFile(copy));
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
