// fuzz-sources: src/Manager/Overpass/OverpassDecoder.cpp src/Manager/Overpass/OverpassResponse.cpp
// fuzz-sources: src/Manager/Overpass/OverpassTags.cpp
// fuzz-packages: Qt6Core
// fuzz-seeds: tests/fixtures/overpass-corpus
// fuzz-dict: fuzz/overpass.dict
// fuzz-options: -max_len=65536
// libFuzzer target for the Overpass answer decoder. Beyond "no crash, no leak, no undefined
// behaviour" it checks that the two decoding paths agree on every input and that whatever
// they accept comes out as valid UTF-8.
#include "Manager/Overpass/OverpassDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace lumivex;

namespace {

bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (c < 0xC2 || c > 0xF4 || i + n > s.size()) return false;
        for (int k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto full = OverpassDecoder::decode(input);
    const auto cameras = OverpassDecoder::decodeCameras(input);
    check(full.ok() == cameras.ok());
    if (!full) {
        const Error& error = full.error();
        const Error& other = cameras.error();
        check(error.number >= 0 && std::size_t(error.number) <= size);
        check(error.code == other.code && error.number == other.number);
        return 0;
    }
    const auto& response = *full;
    check(response.cameras() == *cameras);
    for (const auto& element : response.elements) {
        if (!element.tags) continue;
        for (const auto& entry : element.tags->entries())
            check(validUtf8(entry.key) && validUtf8(entry.value));
    }
    return 0;
}
