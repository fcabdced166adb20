#include "OverpassTags.h"

#include <algorithm>

namespace lumivex {

OverpassTags::OverpassTags(std::vector<Entry> entries) : entries_(std::move(entries)) {
    if (entries_.size() < 2) return;
    // Stable, so that among equal keys document order survives and the last one can win.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
    auto out = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto last = it;
        while (std::next(last) != entries_.end() && std::next(last)->first == it->first) ++last;
        if (out != last) *out = std::move(*last);
        ++out;
        it = std::next(last);
    }
    entries_.erase(out, entries_.end());
}

std::optional<std::string_view> OverpassTags::value(std::string_view key) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const Entry& e, std::string_view k) { return std::string_view(e.first) < k; });
    if (it == entries_.end() || it->first != key) return std::nullopt;
    return std::string_view(it->second);
}

} // namespace lumivex
