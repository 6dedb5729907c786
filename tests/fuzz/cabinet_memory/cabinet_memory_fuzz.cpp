// The cabinet clock as it comes back from the clock file and from the board's
// save-state part. The first byte picks the road: even, the clock file's 15
// bytes and then the host second to read the clock at; odd, the board's part
// from the clock on (the EEPROM and the backup RAM before it are a fresh
// board's, so that the fuzzer spends its bytes on the fields). A record is
// taken or refused whole, and the clock then reads, and the delayed save
// counts down, without undefined behaviour at any host second.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "runtime/board/board.h"
#include "runtime/board/io_ports.h"
#include "runtime/core/state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Where the clock starts in the board's part: after the EEPROM and the backup RAM.
size_t g_clock_at;
std::vector<u8> g_fresh;

void read_at_every_end(const CabinetClock& clock, u64 now) {
    u8 out[7];
    for (u64 at : {now, u64(0), u64(1800000000), u64(CabinetClock::kLatest), ~u64(0)})
        clock.read(out, at);
}

std::vector<u8> board_part() {
    State save(false);
    stv_board_state(save);
    return save.buffer();
}

void write_seed(const std::string& folder, const char* name, u8 kind, const u8* bytes, size_t size) {
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.put(char(kind));
    out.write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_quiet_start();
    stv_blank_memory();
    stv_reset_io();
    g_fresh = board_part();
    // The clock's 7 bytes are the first that a set clock changes.
    g_board.clock.time[0] = 0x19;
    const std::vector<u8> set = board_part();
    g_clock_at = size_t(std::mismatch(g_fresh.begin(), g_fresh.end(), set.begin()).first - g_fresh.begin());
    stv_blank_memory();
    // OSTREL_FUZZ_SEEDS=FOLDER writes the seeds: a clock file and a board part
    // each with a valid date, set at a second the clock can show and at the
    // lowest 64-bit number, and a board part whose save countdown is the
    // lowest 32-bit number.
    if (const char* seeds = std::getenv("OSTREL_FUZZ_SEEDS")) {
        const u8 date[7] = {0x19, 0x99, 0x5C, 0x31, 0x23, 0x59, 0x50};
        const u64 now = 1800000000;
        struct Seed {
            const char* file;
            const char* part;
            i64 set_at;
            i32 countdown;
        } const kSeeds[] = {
            {"clock-file", "board-part", 1000000, 0},
            {"clock-file-set-at-lowest", "board-part-set-at-lowest", INT64_MIN, 0},
            {nullptr, "board-part-countdown-lowest", 1000000, INT32_MIN},
        };
        for (const Seed& seed : kSeeds) {
            CabinetClock clock{};
            std::memcpy(clock.time, date, 7);
            clock.set_at = seed.set_at;
            u8 file[kClockFileSize + 8];
            clock.to_file(file);
            std::memcpy(file + kClockFileSize, &now, 8);
            if (seed.file) write_seed(seeds, seed.file, 0, file, sizeof file);
            g_board.clock = clock;
            g_board.countdown = seed.countdown;
            const std::vector<u8> part = board_part();
            write_seed(seeds, seed.part, 1, part.data() + g_clock_at, part.size() - g_clock_at);
        }
        stv_blank_memory();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool file = (data[0] & 1) == 0;
    data++;
    size--;
    if (file) {
        if (size < kClockFileSize) return 0;
        u64 now = 0;
        std::memcpy(&now, data + kClockFileSize, std::min<size_t>(8, size - kClockFileSize));
        CabinetClock clock{};
        if (!clock.from_file(data)) return 0;
        u8 back[kClockFileSize];
        clock.to_file(back);
        if (std::memcmp(back, data, kClockFileSize) != 0) std::abort();
        read_at_every_end(clock, now);
        return 0;
    }
    stv_blank_memory();
    stv_reset_io();
    std::vector<u8> bytes(g_fresh.begin(), g_fresh.begin() + std::ptrdiff_t(g_clock_at));
    bytes.insert(bytes.end(), data, data + size);
    try {
        State load(true, std::move(bytes));
        stv_board_state(load);
    } catch (const StateError&) {
        return 0;
    } catch (const FuzzFatal& stop) {
        // The board's part refuses through StateError only: a stop is a finding.
        fuzz_expected_stop(stop, {});
        return 0;
    }
    read_at_every_end(g_board.clock, 1800000000);
    // The delayed save counts down at each VBlank; no file is written.
    g_board.path = "-";
    for (int n = 0; n < 3; n++)
        stv_backup_vblank();
    // The SMPC's own road, at the host's time.
    u8 out[7];
    stv_clock_read(out);
    return 0;
}
