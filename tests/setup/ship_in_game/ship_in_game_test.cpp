/*
 * Checks that setup and game agree on the ship files: one test imports a disc and loads the result
 * with the game's roster loader, the other compares the checksums and sizes the two sides hold.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/core/sh2.h"
#include "runtime/front/roster_files.h"
#include "runtime/video/roster.h"
#include "setup/disc/ps_disc.h"
#include "tests/setup/ship/donor_disc.h"

namespace {

using namespace donor_test;

TEST(ShipInGame, FilesConvertedByTheSetupLoadInTheGamesRosterLoader) {
    TempFolder temp;
    donor_disc().write_iso(temp.path / "ps.iso");
    ASSERT_TRUE(fs::exists(temp.path / "ps.iso")) << "genisoimage failed";
    fs::path folder = temp.path / "ps1-ilvo";
    disc::Progress progress;
    ps_disc::import(temp.path / "ps.iso", folder, progress, donor_disc().donors, donor_disc().ship);

    const DonorDisc& d = donor_disc();
    // The sums come from the expected bytes, not from the imported files, so a wrong conversion
    // cannot vouch for itself.
    roster::Checksums sums{sh2_crc32(d.frames.data(), d.frames.size(), 0),
                           sh2_crc32(d.web.data(), d.web.size(), 0),
                           sh2_crc32(d.card.data(), d.card.size(), 0)};
    // This flag is global, so it is cleared first to show that load sets it.
    roster::available = false;
    ASSERT_TRUE(roster::load(folder, sums));
    EXPECT_TRUE(roster::available);
    EXPECT_TRUE(roster::frames == d.frames);
    EXPECT_TRUE(roster::card == d.card);
    EXPECT_TRUE(std::equal(d.web.begin(), d.web.end(), roster::web_data));
}

TEST(ShipInGame, BothProgramsCheckTheSameFiles) {
    EXPECT_EQ(roster::kChecksums.frames, roster::kShipFiles[0].crc32);
    EXPECT_EQ(roster::kChecksums.web, roster::kShipFiles[1].crc32);
    EXPECT_EQ(roster::kChecksums.card, roster::kShipFiles[2].crc32);
    // The order must follow kShipFiles: frames, web, card.
    const size_t sizes[] = {roster::kFramesSize, roster::kWebSize, roster::kCardSize};
    for (size_t i = 0; i < 3; i++)
        EXPECT_EQ(roster::kShipFiles[i].size, sizes[i]);
}

} // namespace
