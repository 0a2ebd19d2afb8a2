#pragma once

#include <QList>
#include <random>

/// Random numbers of the sample generator, the same on every platform for one seed: the
/// standard distributions may differ between standard libraries, so only the engine's raw
/// output (fixed by the standard) is used and shaped here.
class SampleRandom
{
public:
    explicit SampleRandom(quint32 seed);

    /// A whole number in [0, n), without modulo bias; 0 when n < 1.
    int below(int n);
    /// A whole number in [low, high].
    int between(int low, int high);
    /// A number in [0, 1).
    double unit();
    /// A number in [low, high).
    double between(double low, double high);
    /// True with probability p.
    bool chance(double p);
    /// An index chosen with the given weights (not all zero).
    int weighted(const QList<int> &weights);
    /// Puts the list in a random order.
    template<typename T>
    void shuffle(QList<T> &list)
    {
        for (qsizetype i = list.size() - 1; i > 0; --i) {
            list.swapItemsAt(i, below(int(i) + 1));
        }
    }

private:
    std::mt19937 m_engine;
};
