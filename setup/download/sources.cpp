// The download mirrors. No mirror is published for this build, so each is
// marked unknown: the download buttons say so and stay disabled, and a
// download fails at once without contacting anyone. A published mirror gets
// its address, size and digest here.
#include "setup/download/download.h"

namespace game_download {

namespace {

constexpr std::nullopt_t kUnpublished = std::nullopt;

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
