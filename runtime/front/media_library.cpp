#include <cstdio>

#include "runtime/front/media_catalog.h"

int ostrel_media_library(const std::filesystem::path& folder) {
    std::vector<ostrel_media::Item> items = ostrel_media::catalog(folder);
    if (items.empty()) {
        std::fputs("Could not open the media library. Prepare its collection and index.tsv first.\n", stderr);
        return 2;
    }
    return 2;
}
