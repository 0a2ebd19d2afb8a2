#include "Key.h"

#include "clsCode.h"
#include "platform/settings/Registry.h"

namespace {
QString run(const QString &key, const QString &text, void (clsCode::*operation)())
{
    if (text.isEmpty()) {
        return {};
    }
    clsCode code;
    code.Key = key;
    code.setText(text);
    (code.*operation)();
    return code.Text();
}
} // namespace

QString EncryptByKey(const QString &key, const QString &plainText)
{
    return run(key, plainText, &clsCode::Encrypt);
}

QString DecryptByKey(const QString &key, const QString &cipherText)
{
    return run(key, cipherText, &clsCode::Decrypt);
}

QString cipherKeyApp()
{
    return QStringLiteral("PARV_SX");
}

QString cipherKeyValueName()
{
    return QStringLiteral("CipherKey");
}

QString defaultCipherKey()
{
    return QStringLiteral("NvqParvSx\\KhoaMaHoaMatKhau@LuuTru;");
}

QString cipherKeyFromSettings()
{
    return Registry::read(Registry::Hive::LocalMachine, cipherKeyApp(), {}, cipherKeyValueName(),
                          defaultCipherKey());
}
