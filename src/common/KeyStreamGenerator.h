#pragma once

#include <cstdint>

/// The keyed stream behind clsCode: a linear congruential generator on a 24-bit state
/// (multiplier 1140671485, increment 12820163, modulus 2^24). Enciphered passwords already kept
/// in the registry depend on every bit of it, so its four operations must never change.
class KeyStreamGenerator
{
public:
    /// The generator's usual starting state; the cipher reseeds before it reads anything.
    static constexpr std::uint32_t InitialState = 0x50000;

    explicit KeyStreamGenerator(std::uint32_t state = InitialState);

    /// Advances the state and returns it as a fraction in [0, 1).
    float step();
    /// Seeds the state from the bits of a negative single, then steps once.
    float reseed(float negative);
    /// The current state as a fraction, without a step.
    float read() const;
    /// Replaces bits 8-23 of the state with the folded upper half of the double d.
    void mix(double d);

    std::uint32_t state() const { return m_state; }

private:
    std::uint32_t m_state;
};
