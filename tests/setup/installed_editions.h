// Editions that count as installed in a test's data folder: sparse files of
// the right sizes, all that the installed checks look at.
#pragma once
#include <filesystem>
#include <fstream>

#include "setup/disc/arcade.h"
#include "setup/disc/import.h"

inline void install_saturn(const std::filesystem::path& data) {
    std::filesystem::create_directories(data / "disc");
    for (const disc::TrackSpec& t : disc::track_table) {
        const std::filesystem::path p = data / "disc" / disc::track_file_name(t.number);
        std::ofstream{p};
        // Without published sizes, any whole sectors that make the whole image.
        const uint64_t others = 51 * 2352;
        std::filesystem::resize_file(p, t.size.value_or(t.number == 1 ? disc::whole_image_size - others : 2352));
    }
    std::ofstream(data / "disc" / "game.cue", std::ios::binary) << disc::cue_text(disc::track_table);
}

inline void install_arcade(const std::filesystem::path& data) {
    std::filesystem::create_directories(data / "stv");
    for (const arcade::Image& image : arcade::images) {
        std::ofstream{data / "stv" / image.name};
        std::filesystem::resize_file(data / "stv" / image.name, image.size);
    }
}
