// The reference values of the player's own files that the imports check.
// None of them is published for this build: each is marked unknown, and the
// imports then check the data's shape instead. A published value drops in
// here and is then checked exactly. The fourth ship's converted files are
// described with the roster format that the game programs read too.
#include <algorithm>
#include <string>
#include <vector>

#include "setup/disc/arcade.h"
#include "setup/disc/import.h"
#include "setup/disc/ps_disc.h"

namespace disc {

namespace {

constexpr std::array<TrackSpec, 52> make_tracks() {
    std::array<TrackSpec, 52> rows{};
    rows[0] = {1, unknown, "MODE1/2352", 0, unknown};
    for (int32_t i = 1; i < 52; i++)
        rows[size_t(i)] = {i + 1, unknown, "AUDIO", i == 1 ? 150 : 149, unknown};
    return rows;
}

} // namespace

const std::array<TrackSpec, 52> track_table = make_tracks();

} // namespace disc

namespace arcade {

const std::array<Image, 3> images = {{
    {"cartridge.bin", 0x1200000, disc::unknown},
    {"firmware.bin", 0x80000, disc::unknown},
    {"cabinet.bin", 128, disc::unknown},
}};

} // namespace arcade

namespace ps_disc {

const std::array<DonorFile, 3> donor_files = {{
    {"X_01/ZIKI_03.AM", disc::unknown, disc::unknown},
    {"BIN/AC.BIN", disc::unknown, disc::unknown},
    {"SUZU/GRABIN/SEL_G.BIN", disc::unknown, disc::unknown},
}};

} // namespace ps_disc

namespace disc {

std::string unchecked_note() {
    std::vector<const char*> kinds;
    auto unknown_in = [](const auto& table, auto known) {
        return !std::all_of(table.begin(), table.end(), known);
    };
    if (!references_known(track_table)) kinds.push_back("the Saturn disc's tracks");
    if (unknown_in(arcade::images, [](const arcade::Image& i) { return bool(i.sha1); }))
        kinds.push_back("the arcade images");
    if (unknown_in(ps_disc::donor_files, [](const ps_disc::DonorFile& f) { return f.size && f.sha1; }) ||
        unknown_in(roster::kShipFiles, [](const roster::ShipFile& f) { return bool(f.sha1); }))
        kinds.push_back("the PlayStation disc's files");
    if (kinds.empty()) return "";
    std::string list;
    for (size_t i = 0; i < kinds.size(); i++)
        list += std::string(i == 0 ? "" : i + 1 == kinds.size() ? " and " : ", ") + kinds[i];
    return "This build has no reference digests for " + list +
           ", so imports check their sizes and structure instead.";
}

} // namespace disc
