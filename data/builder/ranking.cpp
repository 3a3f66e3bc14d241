// Ranking: which of the formats of one extension a user most likely has.
#include "generator.h"

#include <algorithm>

namespace tavrel::build {

void rankFormats(std::vector<Format>& formats) {
    std::stable_sort(formats.begin(), formats.end(), [](const Format& a, const Format& b) {
        if (a.score != b.score) return a.score > b.score;
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.phrase < b.phrase;
    });
}

} // namespace tavrel::build
