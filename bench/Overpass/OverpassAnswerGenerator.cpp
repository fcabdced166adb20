#include "OverpassAnswerGenerator.h"

#include <cstdio>
#include <random>

namespace lumivex::bench {

std::string generateOverpassAnswer(int nodes, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> lat(55.55, 55.95), lon(37.30, 37.90);
    std::uniform_int_distribution<int> pick(0, 99);
    static const char* mounts[] = {"wall", "pole", "ceiling", "street_lamp"};
    static const char* zones[] = {"traffic", "town", "parking", "entrance", "shop"};
    static const char* descriptions[] = {
        "Traffic camera at the crossing",
        "Камера наблюдения у входа в метро",
        "Entrance camera, \\\"Main street\\\" 12",
        "CCTV \\u2014 parking lot",
        "Поток",
    };
    std::string out;
    out.reserve(std::size_t(nodes) * 320 + 512);
    out += "{\n  \"version\": 0.6,\n  \"generator\": \"Overpass API 0.7.62.1 084b4234\",\n  \"osm3s\": {\n"
           "    \"timestamp_osm_base\": \"2024-05-01T10:00:00Z\",\n"
           "    \"copyright\": \"The data included in this document is from www.openstreetmap.org. The data is made "
           "available under ODbL.\"\n"
           "  },\n  \"elements\": [\n\n";
    char line[256];
    std::int64_t id = 250000000;
    for (int i = 0; i < nodes; ++i) {
        id += 1 + pick(random) * 997;
        std::snprintf(line, sizeof line, "{\n  \"type\": \"node\",\n  \"id\": %lld,\n  \"lat\": %.7f,\n  \"lon\": %.7f",
                      static_cast<long long>(id), lat(random), lon(random));
        out += line;
        const int roll = pick(random);
        if (roll < 5) {
            out += "\n}";
        } else {
            out += ",\n  \"tags\": {\n";
            std::snprintf(line, sizeof line, "    \"camera:direction\": \"%d\",\n", pick(random) * 3);
            out += line;
            out += "    \"camera:mount\": \"";
            out += mounts[roll % 4];
            out += "\",\n    \"camera:type\": \"fixed\",\n";
            if (roll % 2 == 0) {
                out += "    \"description\": \"";
                out += descriptions[roll % 5];
                out += "\",\n";
            }
            out += "    \"man_made\": \"surveillance\",\n    \"surveillance\": \"public\",\n"
                   "    \"surveillance:type\": \"camera\",\n    \"surveillance:zone\": \"";
            out += zones[roll % 5];
            out += "\"\n  }\n}";
        }
        out += i + 1 < nodes ? ",\n" : "\n";
    }
    out += "\n  ]\n}\n";
    return out;
}

} // namespace lumivex::bench
