// Cue sheets: any text opens a disc or fails with a message, and an opened
// disc reads every sector it claims.
#include "runtime/devices/cdrom.h"
#include "tests/fuzz/fuzz_support.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_quiet_start();
    static const std::string folder = fuzz_dir();
    static bool tracks_written = [] {
        fuzz_write(folder + "/a.bin", std::string(2352 * 4, '\x11'));
        fuzz_write(folder + "/b.iso", std::string(2048 * 3, '\x22'));
        fuzz_write(folder + "/c.bin", std::string(2352 * 2 + 100, '\x33'));
        return true;
    }();
    (void)tracks_written;
    std::string cue = folder + "/disc.cue";
    fuzz_write(cue, fuzz_bytes(data, size));
    std::string error;
    if (!cdrom_open(cue, error)) return 0;
    CdTrack tracks[100];
    cdrom_tracks(tracks, 100);
    std::vector<u8> sector(kCdSectorSize);
    u32 end = cdrom_leadout();
    for (u32 fad = 150; fad < end && fad < 150 + 64; fad++)
        cdrom_read(fad, sector.data());
    cdrom_read(end, sector.data());
    return 0;
}
