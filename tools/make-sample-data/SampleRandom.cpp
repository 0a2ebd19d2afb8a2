#include "SampleRandom.h"

#include <numeric>

SampleRandom::SampleRandom(quint32 seed)
    : m_engine(seed)
{}

int SampleRandom::below(int n)
{
    if (n < 1) {
        return 0;
    }
    const quint64 range = quint64(1) << 32;
    const quint64 limit = range - range % quint64(n);
    quint64 r = m_engine();
    while (r >= limit) {
        r = m_engine();
    }
    return int(r % quint64(n));
}

int SampleRandom::between(int low, int high)
{
    return low + below(high - low + 1);
}

double SampleRandom::unit()
{
    return double(m_engine()) / 4294967296.0;
}

double SampleRandom::between(double low, double high)
{
    return low + (high - low) * unit();
}

bool SampleRandom::chance(double p)
{
    return unit() < p;
}

int SampleRandom::weighted(const QList<int> &weights)
{
    int r = below(std::accumulate(weights.cbegin(), weights.cend(), 0));
    for (qsizetype i = 0; i < weights.size(); ++i) {
        if (r < weights.at(i)) {
            return int(i);
        }
        r -= weights.at(i);
    }
    return int(weights.size()) - 1;
}
