#pragma once

#include "ReportSheet.h"

#include <QString>
#include <QVariant>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace ReportSheet {

/// An export declaration's text and the day shown beside it.
struct TextAndDay
{
    QString text;
    QVariant day;
};

/// Cells made of a few fields of a row (an export declaration's number, type and days, say),
/// kept by those fields' values as the row's result packs them: a year's rows name a few
/// thousand declarations, each in row after row, and the very values met before give the very
/// cells made then.
template<size_t N, typename Made = TextAndDay>
class KeptCells
{
public:
    /// What `make` makes of the row, made again only for values not met before; `at` are the
    /// fields' places in the row (Fields::at). A row kept as values, or one lacking a field, is
    /// made each time.
    template<typename Make>
    const Made &of(const SourceRow &row, const std::array<int, N> &at, const Make &make)
    {
        const std::shared_ptr<PackedValues> &store = row.store();
        if (!store || std::any_of(at.cbegin(), at.cend(), [](int place) { return place < 0; })) {
            m_made = make();
            return m_made;
        }
        std::array<PackedValues::Value, N> held{};
        size_t place = 0;
        for (size_t i = 0; i < N; ++i) {
            held[i] = row.packedAt(at[i]);
            place = place * 31 + store->hash(held[i]);
        }
        if (m_kept.empty()) {
            m_kept.resize(size_t(1) << kBits);
        }
        // Mixed, so that rows whose fields differ in their low bits alone part.
        Kept &kept = m_kept[(quint64(place) * 0x9E3779B97F4A7C15ull) >> (64 - kBits)];
        const bool same = kept.store == store
                          && std::equal(held.cbegin(), held.cend(), kept.fields.cbegin(),
                                        [&store](const PackedValues::Value &a, const PackedValues::Value &b) {
                                            return store->same(a, b);
                                        });
        if (!same) {
            // Kept with its store, so that no other store takes its place while it is known.
            kept = {store, held, make()};
        }
        return kept.made;
    }

    /// As of(row, at, make), the places those of `ids` in `fields`.
    template<typename Make>
    const Made &of(const SourceRow &row, const Fields &fields, const std::array<int, N> &ids,
                   const Make &make)
    {
        std::array<int, N> at{};
        std::transform(ids.cbegin(), ids.cend(), at.begin(), [&](int id) { return fields.at(row, id); });
        return of(row, at, make);
    }

private:
    struct Kept
    {
        std::shared_ptr<PackedValues> store;
        std::array<PackedValues::Value, N> fields{};
        Made made;
    };
    // A year's batch names some thousands of export declarations: room for all of them.
    static constexpr int kBits = 15;
    std::vector<Kept> m_kept;
    Made m_made;
};

} // namespace ReportSheet
