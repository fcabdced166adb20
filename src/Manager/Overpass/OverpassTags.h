#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumivex {

// A node's tags: a map from text to text (UTF-8). An answer has tens of thousands of nodes
// with a handful of short tags each, so each node keeps its tags in one allocation: a small
// index sorted by key, followed by the texts.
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
    OverpassTags(const OverpassTags& other);
    OverpassTags& operator=(const OverpassTags& other);
    OverpassTags(OverpassTags&&) noexcept = default;
    OverpassTags& operator=(OverpassTags&&) noexcept = default;

    std::optional<std::string_view> value(std::string_view key) const;
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The i-th entry in key order.
    Entry entry(std::size_t i) const {
        Span s;
        std::memcpy(&s, storage_.get() + i * sizeof(Span), sizeof(Span));
        const char* text = storage_.get() + count_ * sizeof(Span);
        return {std::string_view(text + s.key, s.keyLength), std::string_view(text + s.value, s.valueLength)};
    }
    std::vector<Entry> entries() const;

    friend bool operator==(const OverpassTags& a, const OverpassTags& b) { return a.entries() == b.entries(); }

  private:
    std::size_t storageSize() const { return count_ * sizeof(Span) + textSize_; }

    std::unique_ptr<char[]> storage_;
    std::uint32_t count_ = 0;
    std::uint32_t textSize_ = 0;
};

} // namespace lumivex
