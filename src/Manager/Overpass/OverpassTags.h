#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumivex {

// A node's tags: a map from text to text (UTF-8). An answer has tens of thousands of nodes
// with a handful of short tags each, so the texts of one node share a single buffer and the
// entries are a small index into it, sorted by key.
class OverpassTags {
    struct Span {
        std::uint32_t key = 0, keyLength = 0, value = 0, valueLength = 0;
    };

public:
    struct Entry {
        std::string_view key;
        std::string_view value;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // Collects pairs in document order; a key given twice keeps its last value. Reusable.
    // The texts of one node must stay below 4 GiB.
    class Builder {
    public:
        void add(std::string_view key, std::string_view value);
        OverpassTags build();
        void clear();

    private:
        std::string text_;
        std::vector<Span> spans_;
    };

    OverpassTags() = default;
    OverpassTags(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs);

    std::optional<std::string_view> value(std::string_view key) const;
    std::size_t size() const { return spans_.size(); }
    bool empty() const { return spans_.empty(); }
    // The i-th entry in key order.
    Entry entry(std::size_t i) const {
        const Span& s = spans_[i];
        return {std::string_view(text_).substr(s.key, s.keyLength), std::string_view(text_).substr(s.value, s.valueLength)};
    }
    std::vector<Entry> entries() const;

    friend bool operator==(const OverpassTags& a, const OverpassTags& b) { return a.entries() == b.entries(); }

private:
    std::string text_;
    std::vector<Span> spans_;
};

} // namespace lumivex
