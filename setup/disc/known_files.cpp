// The sizes and digests of the player's own files that the imports recognise.
// They describe the player's data and are filled in from it; until then each
// digest is empty, which matches no file, so an import fails rather than
// accept a file it cannot check. The fourth ship's converted files are
// described with the roster format that the game programs read too.
#include "setup/disc/arcade.h"
#include "setup/disc/import.h"
#include "setup/disc/ps_disc.h"

namespace disc {

namespace {

constexpr uint64_t kSector = 2352;

constexpr std::array<TrackSpec, 52> make_tracks() {
    std::array<TrackSpec, 52> rows{};
    // Track 1 holds the data; the sizes are distinct and add up to the whole image.
    rows[0] = {1, 102'332 * kSector, "MODE1/2352", 0, ""};
    for (int32_t i = 1; i < 52; i++)
        rows[size_t(i)] = {i + 1, uint64_t(2999 + i) * kSector, "AUDIO", i == 1 ? 150 : 149, ""};
    return rows;
}

constexpr uint64_t sum(const std::array<TrackSpec, 52>& rows) {
    uint64_t total = 0;
    for (const TrackSpec& row : rows)
        total += row.size;
    return total;
}

} // namespace

constexpr std::array<TrackSpec, 52> kTracks = make_tracks();
static_assert(sum(kTracks) == whole_image_size);
const std::array<TrackSpec, 52> track_table = kTracks;

} // namespace disc

namespace arcade {

const std::array<Image, 3> images = {{
    {"cartridge.bin", 0x1200000, ""},
    {"firmware.bin", 0x80000, ""},
    {"cabinet.bin", 128, ""},
}};

} // namespace arcade

namespace ps_disc {

const std::array<DonorFile, 3> donor_files = {{
    {"X_01/ZIKI_03.AM", 0, ""},
    {"BIN/AC.BIN", 0, ""},
    {"SUZU/GRABIN/SEL_G.BIN", 0, ""},
}};

} // namespace ps_disc
