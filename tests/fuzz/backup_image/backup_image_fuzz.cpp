// The backup image, as received from another player and as backup.bin: a
// sound image is taken whole and gives itself back; any file is read or set
// aside, and never written over unread.
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "runtime/core/config.h"
#include "runtime/devices/bup.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A 32 KiB IP.BIN is all bios_select_save looks at: product and version.
const u8* ip() {
    static std::vector<u8> bytes = [] {
        std::vector<u8> b(0x8000, ' ');
        std::memcpy(b.data() + 32, "T-0000G", 7);
        std::memcpy(b.data() + 42, "V1.000", 6);
        return b;
    }();
    return bytes.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_quiet_start();
    std::vector<u8> bytes(data, data + size);

    g_cfg.save = "-";
    bios_select_save(ip());
    if (bios_backup_install(bytes, "the fuzzer")) {
        std::vector<u8> again = bios_backup();
        g_cfg.save = "-";
        bios_select_save(ip());
        if (!bios_backup_install(again, "the fuzzer") || bios_backup() != again) std::abort();
    }

    static const std::string folder = fuzz_dir() + "/saves";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    std::string file = folder + "/backup.bin";
    fuzz_write(file, fuzz_bytes(data, size));
    g_cfg.save = file;
    bios_select_save(ip());
    bios_save_held("A");
    bios_save();
    // Either the file was read whole and stays, or it was kept aside unchanged.
    std::string kept = std::filesystem::exists(file + ".damaged") ? file + ".damaged" : file;
    if (std::filesystem::file_size(kept, ignored) != size) std::abort();
    g_cfg.save = "-";
    return 0;
}
