#include "KeyStreamGenerator.h"

#include <bit>

namespace {
constexpr std::uint32_t Multiplier = 1140671485u;
constexpr std::uint32_t Increment = 12820163u;
constexpr std::uint32_t Mask = 0xFFFFFFu;
constexpr float Scale = 16777216.0f; // 2^24: every state is exact as a single
} // namespace

KeyStreamGenerator::KeyStreamGenerator(std::uint32_t state)
    : m_state(state & Mask)
{}

float KeyStreamGenerator::step()
{
    // Unsigned arithmetic wraps modulo 2^32; only the low 24 bits are kept.
    m_state = (m_state * Multiplier + Increment) & Mask;
    return read();
}

float KeyStreamGenerator::reseed(float negative)
{
    const auto bits = std::bit_cast<std::uint32_t>(negative);
    m_state = ((bits & Mask) + (bits >> 24)) & Mask;
    return step();
}

float KeyStreamGenerator::read() const
{
    return static_cast<float>(m_state) / Scale;
}

void KeyStreamGenerator::mix(double d)
{
    const auto high = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(d) >> 32);
    const std::uint32_t folded = ((high & 0xFFFFu) ^ (high >> 16)) & 0xFFFFu;
    m_state = (m_state & 0xFFu) | (folded << 8);
}
