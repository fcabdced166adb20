#pragma once

#include <cstdint>
#include <string>

namespace lumivex::bench {

// A pretty-printed Overpass answer with `nodes` surveillance nodes around Moscow, laid out as
// the interpreter lays out its JSON, with the tag mix of real cameras (some with a
// description, some in Cyrillic, a few with escapes, one in twenty without tags).
std::string generateOverpassAnswer(int nodes, std::uint32_t seed = 1);

} // namespace lumivex::bench
