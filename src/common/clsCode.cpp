#include "clsCode.h"

#include "platform/core/Error.h"

#include <QList>
#include <cmath>

namespace {

// The fixed starting seed of every key schedule. Any negative single would do; this one is
// the program's, and changing it makes every password already stored unreadable.
constexpr float InitialSeed = -2013.0f;

// The cipher text alphabet: the 64 characters from ';' (59) to 'z' (122).
constexpr int AlphabetStart = 59;
constexpr int AlphabetEnd = AlphabetStart + 63;

int byteOf(QChar c)
{
    const char16_t code = c.unicode();
    return code < 256 ? code : '?';
}

QString errorSource()
{
    return QStringLiteral("Class:clsCode\\Function:Decrypt()\\");
}

} // namespace

void clsCode::Encrypt()
{
    SetKey();
    XorStream();
    PackPrintable();
}

void clsCode::Decrypt()
{
    SetKey();
    UnpackPrintable();
    XorStream();
}

void clsCode::SetKey()
{
    m_workingKey = Key;
    SeedFromKey();
}

void clsCode::SeedFromKey()
{
    m_generator.mix(m_generator.reseed(InitialSeed));
    for (const QChar c : std::as_const(m_workingKey)) {
        const int code = byteOf(c);
        const float r = m_generator.step();
        // The product is exact in double; the one rounding to single is part of the schedule.
        const auto x = static_cast<float>(-(static_cast<double>(r) * code));
        const float value = x < 0 ? m_generator.reseed(x) : m_generator.read();
        m_generator.mix(value);
    }
}

void clsCode::XorStream()
{
    for (QChar &c : m_text) {
        const auto k = static_cast<int>(std::floor(static_cast<double>(m_generator.step()) * 256.0));
        c = QChar(static_cast<char16_t>(byteOf(c) ^ k));
    }
}

void clsCode::PackPrintable()
{
    // Each code keeps its low six bits in its own character; the two high bits of three codes
    // go into a fourth character after them.
    QString packed;
    packed.reserve(m_text.size() + (m_text.size() + 2) / 3);
    int group = 0;
    int inGroup = 0;
    for (const QChar c : std::as_const(m_text)) {
        const int code = byteOf(c);
        packed.append(QChar(static_cast<char16_t>((code & 63) + AlphabetStart)));
        group |= (code >> 6) << (4 - 2 * inGroup);
        if (++inGroup == 3) {
            packed.append(QChar(static_cast<char16_t>(group + AlphabetStart)));
            group = 0;
            inGroup = 0;
        }
    }
    if (inGroup != 0) {
        packed.append(QChar(static_cast<char16_t>(group + AlphabetStart)));
    }
    m_text = packed;
}

void clsCode::UnpackPrintable()
{
    const qsizetype m = m_text.size();
    for (const QChar c : std::as_const(m_text)) {
        if (c.unicode() < AlphabetStart || c.unicode() > AlphabetEnd) {
            throw Error(ErrorNumber::InvalidArgument, errorSource(),
                        QStringLiteral("The enciphered text holds a character the cipher never writes."));
        }
    }
    if (m == 0) {
        return;
    }
    const qsizetype count = (m - 1) - (m - 1) / 4;
    QString plain;
    plain.reserve(count);
    qsizetype position = 0; // 0-based index of the next data character
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype inGroup = i % 3;
        const qsizetype groupStart = position - inGroup;
        // The group's value character follows its three data characters, or ends a short text.
        const qsizetype valueAt = std::min(groupStart + 3, m - 1);
        const int high = ((m_text.at(valueAt).unicode() - AlphabetStart) >> (4 - 2 * inGroup)) & 3;
        const int low = m_text.at(position).unicode() - AlphabetStart;
        plain.append(QChar(static_cast<char16_t>(high * 64 + low)));
        position += inGroup == 2 ? 2 : 1;
    }
    m_text = plain;
}
