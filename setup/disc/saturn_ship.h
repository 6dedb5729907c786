// The Saturn fourth-ship edition: a copy of the player's Saturn data track with
// the fourth ship's frames and colours written in, its cue sheet, and the
// memory writes the game program applies at every vertical blank.
#pragma once
#include <filesystem>
#include <string>

#include "setup/disc/import.h"
#include "setup/disc/ps_disc.h"
#include "setup/disc/staging.h"

namespace ilvo {

// Makes sure data_folder/"saturn-ilvo" holds "ilvo.iso", "game.cue" and
// "tables.txt", building them from data_folder/"disc" and "ps1-ilvo" unless
// they are in place at the right sizes. A new set is built in a staging
// folder beside it and put in place whole (rename: as for the staging's final
// move). Of progress, it heeds only the cancel, and puts nothing in place
// once that is set. Raises a runtime error with a message for the player, or
// a file-system error.
void prepare_saturn(const std::filesystem::path& data_folder, disc::Progress& progress);
void prepare_saturn(const std::filesystem::path& data_folder, disc::Progress& progress,
                    disc::TrackTable tracks, ps_disc::ShipTable ship, const disc::Rename& rename);

// The cue sheet line for the prepared copy: track 1 from "ilvo.iso" as
// 2,048-byte sectors, the audio tracks from "../disc/".
std::string prepared_cue_line(const std::string& line);

} // namespace ilvo
