#include "OverpassTags.h"

#include <algorithm>
#include <cstring>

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
            for (; j > 0 && less(moving, spans_[j - 1]); --j)
                spans_[j] = spans_[j - 1];
            spans_[j] = moving;
        }
    } else {
        std::stable_sort(spans_.begin(), spans_.end(), less);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        if (i + 1 < spans_.size() && keyOf(spans_[i]) == keyOf(spans_[i + 1])) continue;
        spans_[kept++] = spans_[i];
    }
    OverpassTags tags;
    tags.count_ = std::uint32_t(kept);
    tags.textSize_ = std::uint32_t(text_.size());
    tags.storage_.reset(new char[tags.storageSize()]);
    if (kept) std::memcpy(tags.storage_.get(), spans_.data(), kept * sizeof(Span));
    if (!text_.empty()) std::memcpy(tags.storage_.get() + kept * sizeof(Span), text_.data(), text_.size());
    clear();
    return tags;
}

OverpassTags::OverpassTags(const OverpassTags& other) : count_(other.count_), textSize_(other.textSize_) {
    if (other.storage_) {
        storage_.reset(new char[storageSize()]);
        std::memcpy(storage_.get(), other.storage_.get(), storageSize());
    }
}

OverpassTags& OverpassTags::operator=(const OverpassTags& other) {
    if (this != &other) *this = OverpassTags(other);
    return *this;
}

OverpassTags::OverpassTags(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
    Builder builder;
    for (const auto& [key, value] : pairs)
        builder.add(key, value);
    *this = builder.build();
}

std::optional<std::string_view> OverpassTags::value(std::string_view key) const {
    std::size_t lo = 0, hi = count_;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const auto candidate = entry(mid).key;
        if (candidate < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == count_) return std::nullopt;
    const Entry found = entry(lo);
    if (found.key != key) return std::nullopt;
    return found.value;
}

std::vector<OverpassTags::Entry> OverpassTags::entries() const {
    std::vector<Entry> result;
    result.reserve(count_);
    for (std::size_t i = 0; i < count_; ++i)
        result.push_back(entry(i));
    return result;
}

} // namespace lumivex
