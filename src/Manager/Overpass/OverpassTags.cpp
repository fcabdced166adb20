#include "OverpassTags.h"

#include <algorithm>

namespace lumivex {

void OverpassTags::Builder::add(std::string_view key, std::string_view value) {
    Span span;
    span.key = std::uint32_t(text_.size());
    span.keyLength = std::uint32_t(key.size());
    text_.append(key);
    span.value = std::uint32_t(text_.size());
    span.valueLength = std::uint32_t(value.size());
    text_.append(value);
    spans_.push_back(span);
}

void OverpassTags::Builder::clear() {
    text_.clear();
    spans_.clear();
}

OverpassTags OverpassTags::Builder::build() {
    const std::string_view text(text_);
    const auto keyOf = [text](const Span& s) { return text.substr(s.key, s.keyLength); };
    const auto less = [&](const Span& a, const Span& b) { return keyOf(a) < keyOf(b); };
    // Stable, so that among equal keys the last one given stays last and wins. A node has a
    // handful of tags; a hostile one may have a hundred thousand.
    if (spans_.size() <= 32) {
        for (std::size_t i = 1; i < spans_.size(); ++i) {
            const Span moving = spans_[i];
            std::size_t j = i;
            for (; j > 0 && less(moving, spans_[j - 1]); --j) spans_[j] = spans_[j - 1];
            spans_[j] = moving;
        }
    } else {
        std::stable_sort(spans_.begin(), spans_.end(), less);
    }
    OverpassTags tags;
    tags.spans_.reserve(spans_.size());
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        if (i + 1 < spans_.size() && keyOf(spans_[i]) == keyOf(spans_[i + 1])) continue;
        tags.spans_.push_back(spans_[i]);
    }
    tags.text_ = text_;
    clear();
    return tags;
}

OverpassTags::OverpassTags(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
    Builder builder;
    for (const auto& [key, value] : pairs) builder.add(key, value);
    *this = builder.build();
}

std::optional<std::string_view> OverpassTags::value(std::string_view key) const {
    std::size_t lo = 0, hi = spans_.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const auto candidate = entry(mid).key;
        if (candidate < key) lo = mid + 1;
        else hi = mid;
    }
    if (lo == spans_.size()) return std::nullopt;
    const Entry found = entry(lo);
    if (found.key != key) return std::nullopt;
    return found.value;
}

std::vector<OverpassTags::Entry> OverpassTags::entries() const {
    std::vector<Entry> result;
    result.reserve(spans_.size());
    for (std::size_t i = 0; i < spans_.size(); ++i) result.push_back(entry(i));
    return result;
}

} // namespace lumivex
