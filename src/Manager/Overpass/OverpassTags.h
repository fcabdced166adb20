#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumivex {

// A node's tags: a map from text to text (UTF-8), kept as one sorted flat list because a
// node has a handful of tags and an answer has tens of thousands of nodes.
class OverpassTags {
public:
    using Entry = std::pair<std::string, std::string>;

    OverpassTags() = default;
    // Takes the pairs in document order; a key given twice keeps its last value.
    explicit OverpassTags(std::vector<Entry> entries);

    std::optional<std::string_view> value(std::string_view key) const;
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    friend bool operator==(const OverpassTags&, const OverpassTags&) = default;

private:
    std::vector<Entry> entries_;
};

} // namespace lumivex
