#include "OverpassDecoder.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumivex {

namespace {

using Kind = OverpassReason;

struct Failure {
    Kind kind;
    const char* at;
    const char* reason;
};

// Bytes that may stand in a string without a closer look: not '"', not '\\', not a control
// character and not the start of a multi-byte sequence.
struct PlainTable {
    bool plain[256];
    constexpr PlainTable() : plain() {
        for (int c = 0; c < 256; ++c)
            plain[c] = c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
    }
};
constexpr PlainTable kPlain;

inline const char* scanPlain(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i control = _mm_set1_epi8(0x1F);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                                             _mm_cmpeq_epi8(_mm_max_epu8(v, control), control));
        // The sign bit of a byte marks a non-ASCII byte.
        const unsigned mask = unsigned(_mm_movemask_epi8(special)) | unsigned(_mm_movemask_epi8(v));
        if (mask) return p + __builtin_ctz(mask);
        p += 16;
    }
#endif
    while (p < end && kPlain.plain[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

inline int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

struct NumberToken {
    const char* begin;
    const char* end;
    bool integral;
};

// What the decoder keeps of an element's tags: everything, or only the description.
struct FullTags {
    std::optional<OverpassTags> tags;
};
struct DescriptionOnly {
    bool present = false;
    std::optional<std::string> description;
};

class Parser {
  public:
    explicit Parser(std::string_view input)
        : begin_(input.data()), p_(input.data()), end_(input.data() + input.size()) {}

    template <bool Full, class Output> void parseDocument(Output& out) {
        static constexpr unsigned char bom[] = {0xEF, 0xBB, 0xBF};
        if (end_ - p_ >= 3 && std::memcmp(p_, bom, 3) == 0) p_ += 3;
        if (std::uint64_t(end_ - begin_) >= (std::uint64_t(1) << 32))
            fail(Kind::dataCorrupted, "a document below 4 GiB");
        skipWhitespace();
        if (p_ == end_) fail(Kind::dataCorrupted, "a JSON value");
        if (*p_ != '{') {
            skipValue(0);
            expectEnd();
            fail(Kind::typeMismatch, "an object at the top level", begin_);
        }
        bool sawElements = false;
        openContainer(1);
        skipWhitespace();
        if (peek() != '}') {
            for (;;) {
                const std::string_view key = parseKey();
                if (key == "elements") {
                    out.clear();
                    parseElements<Full>(out, 1);
                    sawElements = true;
                } else {
                    skipValue(1);
                }
                if (!nextMember('}')) break;
            }
        } else {
            ++p_;
        }
        expectEnd();
        if (!sawElements) fail(Kind::keyNotFound, "the key \"elements\"", begin_);
    }

    [[noreturn]] void fail(Kind kind, const char* reason) { fail(kind, reason, p_); }
    [[noreturn]] void fail(Kind kind, const char* reason, const char* at) { throw Failure{kind, at, reason}; }

    const char* begin() const { return begin_; }

  private:
    char peek() {
        if (p_ == end_) fail(Kind::dataCorrupted, "more input");
        return *p_;
    }

    void skipWhitespace() {
        // Most tokens follow each other directly; every whitespace byte is <= ' '.
        if (p_<end_&& static_cast<unsigned char>(*p_)> ' ') return;
#if defined(__SSE2__)
        // Pretty-printed answers indent every line: skip the runs sixteen bytes at a time.
        const __m128i space = _mm_set1_epi8(' '), newline = _mm_set1_epi8('\n');
        const __m128i ret = _mm_set1_epi8('\r'), tab = _mm_set1_epi8('\t');
        while (end_ - p_ >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
            const __m128i blank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, space), _mm_cmpeq_epi8(v, newline)),
                                               _mm_or_si128(_mm_cmpeq_epi8(v, ret), _mm_cmpeq_epi8(v, tab)));
            const unsigned other = ~unsigned(_mm_movemask_epi8(blank)) & 0xFFFFu;
            if (other) {
                p_ += __builtin_ctz(other);
                return;
            }
            p_ += 16;
        }
#endif
        while (p_ < end_) {
            const char c = *p_;
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
                ++p_;
            else
                break;
        }
    }

    void expectEnd() {
        skipWhitespace();
        if (p_ != end_) fail(Kind::dataCorrupted, "the end of the document");
    }

    // At '{' or '['; enters it.
    void openContainer(int depth) {
        if (depth > OverpassDecoder::maxDepth) fail(Kind::dataCorrupted, "less deeply nested values");
        ++p_;
    }

    // After a member or an item: true when another one follows (and is reached), false when
    // the container closes with `close` (and is left).
    bool nextMember(char close) {
        skipWhitespace();
        const char c = peek();
        if (c == ',') {
            ++p_;
            skipWhitespace();
            return true;
        }
        if (c == close) {
            ++p_;
            return false;
        }
        fail(Kind::dataCorrupted, close == '}' ? "',' or '}'" : "',' or ']'");
    }

    // At the key of a member (whitespace skipped); returns the key and leaves p_ on its value.
    std::string_view parseKey() {
        if (peek() != '"') fail(Kind::dataCorrupted, "a key");
        const std::string_view key = parseString(keyBuffer_);
        skipWhitespace();
        if (peek() != ':') fail(Kind::dataCorrupted, "':'");
        ++p_;
        skipWhitespace();
        return key;
    }

    // At '"'. Returns the text, unescaped; it points into the input when the string has no
    // escape, else into `buffer`.
    std::string_view parseString(std::string& buffer) {
        ++p_;
        const char* start = p_;
        for (;;) {
            p_ = scanPlain(p_, end_);
            if (p_ == end_) fail(Kind::dataCorrupted, "the end of a string");
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                const std::string_view text(start, std::size_t(p_ - start));
                ++p_;
                return text;
            }
            if (c >= 0x80) {
                p_ = checkUtf8(p_);
                continue;
            }
            if (c == '\\') {
                buffer.assign(start, p_);
                return parseEscapedRest(buffer);
            }
            fail(Kind::dataCorrupted, "no control character in a string");
        }
    }

    std::string_view parseEscapedRest(std::string& buffer) {
        for (;;) {
            const char* run = p_;
            p_ = scanPlain(p_, end_);
            buffer.append(run, p_);
            if (p_ == end_) fail(Kind::dataCorrupted, "the end of a string");
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return buffer;
            }
            if (c >= 0x80) {
                const char* s = p_;
                p_ = checkUtf8(p_);
                buffer.append(s, p_);
                continue;
            }
            if (c != '\\') fail(Kind::dataCorrupted, "no control character in a string");
            ++p_;
            const char e = peek();
            ++p_;
            switch (e) {
            case '"':
                buffer.push_back('"');
                break;
            case '\\':
                buffer.push_back('\\');
                break;
            case '/':
                buffer.push_back('/');
                break;
            case 'b':
                buffer.push_back('\b');
                break;
            case 'f':
                buffer.push_back('\f');
                break;
            case 'n':
                buffer.push_back('\n');
                break;
            case 'r':
                buffer.push_back('\r');
                break;
            case 't':
                buffer.push_back('\t');
                break;
            case 'u':
                appendUtf8(buffer, parseUnicodeEscape());
                break;
            default:
                fail(Kind::dataCorrupted, "a valid escape", p_ - 2);
            }
        }
    }

    std::uint32_t parseHex4() {
        if (end_ - p_ < 4) fail(Kind::dataCorrupted, "four hexadecimal digits");
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hexValue(p_[i]);
            if (h < 0) fail(Kind::dataCorrupted, "four hexadecimal digits");
            value = (value << 4) | std::uint32_t(h);
        }
        p_ += 4;
        return value;
    }

    // After "\u". A surrogate must come as a high and low pair: a lone half is no character
    // and has no UTF-8 form.
    std::uint32_t parseUnicodeEscape() {
        const std::uint32_t first = parseHex4();
        if (first < 0xD800 || first > 0xDFFF) return first;
        if (first > 0xDBFF) fail(Kind::dataCorrupted, "a high surrogate before a low one", p_ - 6);
        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') fail(Kind::dataCorrupted, "a low surrogate");
        p_ += 2;
        const std::uint32_t second = parseHex4();
        if (second < 0xDC00 || second > 0xDFFF) fail(Kind::dataCorrupted, "a low surrogate", p_ - 6);
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }

    // At a byte >= 0x80: checks one well-formed UTF-8 sequence (no overlong forms, no
    // surrogates, nothing above U+10FFFF) and returns the byte after it.
    const char* checkUtf8(const char* p) {
        const auto byte = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(p[i]); };
        const unsigned char c0 = byte(0);
        const std::ptrdiff_t left = end_ - p;
        unsigned char lo = 0x80, hi = 0xBF;
        int length = 0;
        if (c0 >= 0xC2 && c0 <= 0xDF) {
            length = 2;
        } else if (c0 >= 0xE0 && c0 <= 0xEF) {
            length = 3;
            if (c0 == 0xE0) lo = 0xA0;
            if (c0 == 0xED) hi = 0x9F;
        } else if (c0 >= 0xF0 && c0 <= 0xF4) {
            length = 4;
            if (c0 == 0xF0) lo = 0x90;
            if (c0 == 0xF4) hi = 0x8F;
        } else {
            fail(Kind::dataCorrupted, "valid UTF-8", p);
        }
        if (left < length) fail(Kind::dataCorrupted, "valid UTF-8", p);
        if (byte(1) < lo || byte(1) > hi) fail(Kind::dataCorrupted, "valid UTF-8", p);
        for (int i = 2; i < length; ++i) {
            if ((byte(i) & 0xC0) != 0x80) fail(Kind::dataCorrupted, "valid UTF-8", p);
        }
        return p + length;
    }

    // At '"': checks a string that nobody needs.
    void skipString() {
        ++p_;
        for (;;) {
            p_ = scanPlain(p_, end_);
            if (p_ == end_) fail(Kind::dataCorrupted, "the end of a string");
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return;
            }
            if (c >= 0x80) {
                p_ = checkUtf8(p_);
                continue;
            }
            if (c != '\\') fail(Kind::dataCorrupted, "no control character in a string");
            ++p_;
            const char e = peek();
            ++p_;
            switch (e) {
            case '"':
            case '\\':
            case '/':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't':
                break;
            case 'u':
                parseUnicodeEscape();
                break;
            default:
                fail(Kind::dataCorrupted, "a valid escape", p_ - 2);
            }
        }
    }

    NumberToken scanNumber() {
        const char* start = p_;
        bool integral = true;
        if (p_ < end_ && *p_ == '-') ++p_;
        if (p_ == end_) fail(Kind::dataCorrupted, "a digit");
        if (*p_ == '0') {
            ++p_;
        } else if (*p_ >= '1' && *p_ <= '9') {
            while (p_ < end_ && isDigit(*p_))
                ++p_;
        } else {
            fail(Kind::dataCorrupted, "a digit");
        }
        if (p_ < end_ && *p_ == '.') {
            integral = false;
            ++p_;
            if (p_ == end_ || !isDigit(*p_)) fail(Kind::dataCorrupted, "a digit after '.'");
            while (p_ < end_ && isDigit(*p_))
                ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !isDigit(*p_)) fail(Kind::dataCorrupted, "a digit in the exponent");
            while (p_ < end_ && isDigit(*p_))
                ++p_;
        }
        return {start, p_, integral};
    }

    void expectLiteral(std::string_view word) {
        if (std::size_t(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
            fail(Kind::dataCorrupted, "a JSON value");
        p_ += word.size();
    }

    // At a value that must be non-null: fails with the kind a wrong value deserves.
    [[noreturn]] void failWrongValue(const char* expected) {
        const char* at = p_;
        if (peek() == 'n') {
            expectLiteral("null");
            fail(Kind::valueNotFound, expected, at);
        }
        skipValue(0);
        fail(Kind::typeMismatch, expected, at);
    }

    bool atNull() {
        if (peek() != 'n') return false;
        expectLiteral("null");
        return true;
    }

    std::int64_t parseInt64() {
        const char c = peek();
        if (c != '-' && !isDigit(c)) failWrongValue("an integer");
        const char* at = p_;
        const NumberToken token = scanNumber();
        if (!token.integral) fail(Kind::typeMismatch, "an integer without fraction or exponent", at);
        const char* d = token.begin;
        const bool negative = *d == '-';
        if (negative) ++d;
        const std::uint64_t limit = negative ? std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1
                                             : std::uint64_t(std::numeric_limits<std::int64_t>::max());
        std::uint64_t value = 0;
        for (; d < token.end; ++d) {
            const std::uint64_t digit = std::uint64_t(*d - '0');
            if (value > (limit - digit) / 10) fail(Kind::dataCorrupted, "an integer that fits 64 bits", at);
            value = value * 10 + digit;
        }
        if (negative) return value == 0 ? 0 : std::int64_t(~value + 1);
        return std::int64_t(value);
    }

    double parseDouble() {
        const char c = peek();
        if (c != '-' && !isDigit(c)) failWrongValue("a number");
        const char* at = p_;
        const NumberToken token = scanNumber();
        if (const auto exact = exactDouble(token)) return *exact;
        double value = 0;
        const auto [end, ec] = std::from_chars(token.begin, token.end, value);
        if (ec != std::errc() || end != token.end) fail(Kind::dataCorrupted, "a number that a double holds", at);
        return value;
    }

    // Coordinates usually have at most 15 digits and no exponent: then the digits as an
    // integer and the power of ten are both exact doubles, and one IEEE division rounds the
    // quotient correctly. Anything else goes to from_chars.
    static std::optional<double> exactDouble(const NumberToken& token) {
        static constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const char* d = token.begin;
        const bool negative = *d == '-';
        if (negative) ++d;
        std::uint64_t digits = 0;
        int count = 0, fraction = 0;
        bool afterPoint = false;
        for (; d < token.end; ++d) {
            if (*d == '.') {
                afterPoint = true;
                continue;
            }
            if (!isDigit(*d) || ++count > 15) return std::nullopt;
            digits = digits * 10 + std::uint64_t(*d - '0');
            if (afterPoint) ++fraction;
        }
        const double value = double(digits) / powersOfTen[fraction];
        return negative ? -value : value;
    }

    // At any value inside `depth` open containers: checks it and moves past it.
    void skipValue(int depth) {
        const char c = peek();
        switch (c) {
        case '{':
            openContainer(depth + 1);
            skipWhitespace();
            if (peek() == '}') {
                ++p_;
                return;
            }
            for (;;) {
                if (peek() != '"') fail(Kind::dataCorrupted, "a key");
                skipString();
                skipWhitespace();
                if (peek() != ':') fail(Kind::dataCorrupted, "':'");
                ++p_;
                skipWhitespace();
                skipValue(depth + 1);
                if (!nextMember('}')) return;
            }
        case '[':
            openContainer(depth + 1);
            skipWhitespace();
            if (peek() == ']') {
                ++p_;
                return;
            }
            for (;;) {
                skipValue(depth + 1);
                if (!nextMember(']')) return;
            }
        case '"':
            skipString();
            return;
        case 't':
            expectLiteral("true");
            return;
        case 'f':
            expectLiteral("false");
            return;
        case 'n':
            expectLiteral("null");
            return;
        default:
            if (c == '-' || isDigit(c)) {
                scanNumber();
                return;
            }
            fail(Kind::dataCorrupted, "a JSON value");
        }
    }

    template <bool Full, class Output> void parseElements(Output& out, int depth) {
        if (peek() != '[') failWrongValue("an array of elements");
        openContainer(depth + 1);
        skipWhitespace();
        if (peek() == ']') {
            ++p_;
            return;
        }
        for (;;) {
            if (peek() != '{') failWrongValue("an element object");
            parseElement<Full>(out, depth + 1);
            if (!nextMember(']')) return;
        }
    }

    template <bool Full, class Output> void parseElement(Output& out, int depth) {
        const char* start = p_;
        openContainer(depth + 1);
        std::int64_t id = 0;
        double lat = 0, lon = 0;
        bool hasId = false, hasLat = false, hasLon = false;
        std::conditional_t<Full, FullTags, DescriptionOnly> tags;
        skipWhitespace();
        if (peek() == '}') {
            ++p_;
        } else {
            for (;;) {
                const std::string_view key = parseKey();
                if (key == "id") {
                    id = parseInt64();
                    hasId = true;
                } else if (key == "lat") {
                    lat = parseDouble();
                    hasLat = true;
                } else if (key == "lon") {
                    lon = parseDouble();
                    hasLon = true;
                } else if (key == "tags") {
                    parseTags(tags, depth + 1);
                } else {
                    skipValue(depth + 1);
                }
                if (!nextMember('}')) break;
            }
        }
        if (!hasId) fail(Kind::keyNotFound, "the key \"id\"", start);
        if (!hasLat) fail(Kind::keyNotFound, "the key \"lat\"", start);
        if (!hasLon) fail(Kind::keyNotFound, "the key \"lon\"", start);
        // A position off the globe is no place anyone can go and look: the element is
        // invalid and left out, the rest of the answer stands.
        if (!(lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180)) return;
        if constexpr (Full) {
            out.push_back(OverpassElement{id, lat, lon, std::move(tags.tags)});
        } else {
            if (tags.present) out.push_back(Camera{id, lat, lon, std::move(tags.description)});
        }
    }

    template <class Tags> void parseTags(Tags& tags, int depth) {
        constexpr bool full = std::is_same_v<Tags, FullTags>;
        if (atNull()) {
            if constexpr (full)
                tags.tags.reset();
            else
                tags = DescriptionOnly{};
            return;
        }
        if (peek() != '{') failWrongValue("an object of tags");
        openContainer(depth + 1);
        if constexpr (full)
            builder_.clear();
        else
            tags = DescriptionOnly{true, std::nullopt};
        skipWhitespace();
        if (peek() == '}') {
            ++p_;
        } else {
            for (;;) {
                const std::string_view key = parseKey();
                if constexpr (full) {
                    if (peek() != '"') failWrongValue("a text tag value");
                    builder_.add(key, parseString(valueBuffer_));
                } else {
                    const bool isDescription = key == "description";
                    if (peek() != '"') failWrongValue("a text tag value");
                    if (isDescription)
                        tags.description = std::string(parseString(valueBuffer_));
                    else
                        skipString();
                }
                if (!nextMember('}')) break;
            }
        }
        if constexpr (full) {
            tags.tags = builder_.build();
        }
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    std::string keyBuffer_;
    std::string valueBuffer_;
    OverpassTags::Builder builder_;
};

// The whole answer fails on the first fault. The message is the platform's short text for
// the kind of fault (what the console line shows); the detail says what was expected where.
Error toError(const Failure& failure, const char* begin) {
    const auto offset = std::size_t(failure.at - begin);
    const bool missing = failure.kind == Kind::keyNotFound || failure.kind == Kind::valueNotFound;
    return Error::make(
        failure.kind,
        missing ? QStringLiteral("The data couldn’t be read because it is missing.")
                : QStringLiteral("The data couldn’t be read because it isn’t in the correct format."),
        QStringLiteral("expected %1 at byte %2").arg(QLatin1String(failure.reason)).arg(qulonglong(offset)),
        int(std::min<std::size_t>(offset, std::numeric_limits<int>::max())));
}

} // namespace

Result<OverpassResponse> OverpassDecoder::decode(std::string_view json) {
    Parser parser(json);
    OverpassResponse response;
    try {
        parser.parseDocument<true>(response.elements);
    } catch (const Failure& failure) {
        return toError(failure, parser.begin());
    }
    return response;
}

Result<std::vector<Camera>> OverpassDecoder::decodeCameras(std::string_view json) {
    Parser parser(json);
    std::vector<Camera> cameras;
    try {
        parser.parseDocument<false>(cameras);
    } catch (const Failure& failure) {
        return toError(failure, parser.begin());
    }
    return cameras;
}

} // namespace lumivex
