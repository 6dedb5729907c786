// ISO 9660 volumes: the input is the user data of a MODE1/2048 track; lookups
// and directory walks over it find files or refuse, and never read astray.
#include "runtime/devices/cdrom.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_quiet_start();
    if (size > (1 << 20)) return 0;
    static const std::string folder = fuzz_dir();
    static bool sheet_written = [] {
        fuzz_write(folder + "/vol.cue", "FILE \"vol.iso\" BINARY\nTRACK 01 MODE1/2048\nINDEX 01 00:00:00\n");
        return true;
    }();
    (void)sheet_written;
    fuzz_write(folder + "/vol.iso", fuzz_bytes(data, size));
    std::string error;
    if (!cdrom_open(folder + "/vol.cue", error)) return 0;
    try {
        std::string first = cdrom_first_file();
        u32 fad = 0, length = 0;
        if (!first.empty()) cdrom_find(first, fad, length);
        cdrom_find("DIR/FILE.BIN", fad, length);
        cdrom_find("/A", fad, length);
        u32 records = 0;
        // The root directory record of the primary volume descriptor at logical block 16.
        u8 pvd[kCdSectorSize];
        if (cdrom_read(166, pvd)) {
            const u8* root = pvd + 16 + 156;
            cdrom_walk_dir(cdrom_le32(root + 2) + 150, cdrom_le32(root + 10),
                           [&](const u8*, u32, u32) { records++; });
        }
    } catch (const FuzzFatal& stop) {
        // A damaged directory record stops the run with its message.
        fuzz_expected_stop(stop, {"disc: the directory at FAD "});
    }
    return 0;
}
