// The download mirrors. No mirror is published for this build, so each is
// marked unknown and a download fails with its "no source" message without
// contacting anyone; a published mirror gets its address, size and digest here.
#include "setup/download/download.h"

namespace game_download {

namespace {

constexpr Mirror kUnpublished{"", 0, "", false};

constexpr Sources kSources{
    {"minkobar.zip", {kUnpublished, kUnpublished, kUnpublished}},
    {"stvbios.zip", {kUnpublished, kUnpublished, kUnpublished}},
    {"saturn.zip", {kUnpublished, kUnpublished, kUnpublished}},
    {"playstation.zip", {kUnpublished, kUnpublished, kUnpublished}},
};

} // namespace

const Sources& default_sources() {
    return kSources;
}

} // namespace game_download
