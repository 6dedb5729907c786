// Shared set-up for the low-level disc routine tests: calls by SH-2 address,
// a made-up directory file served sector by sector through a stand-in for the
// library's blocking read, and ISO 9660 directory records built to order.
#pragma once
#include <string>
#include <vector>

#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace disc_test {
using namespace mnk_test;
using namespace p_mnk;
using namespace p_mnk::disc;

constexpr u32 kWorkArea = 0x06040000;
constexpr u32 kBuffer = kWorkArea + work::kSectorBuffer;
constexpr u32 kHandle = 0x06048000;
constexpr u32 kReader = 0x06049000;
constexpr u32 kRecord = 0x06049100;
constexpr u32 kStatus = 0x06049200;
constexpr u32 kTable = 0x0604A000;

// One directory record: the fixed part, the identifier, its padding byte and,
// with xa set, the nine system-use bytes plus any extra ones.
struct IsoRecord {
    std::vector<u8> identifier;
    u32 extent = 0;
    u32 length = 0;
    u8 flags = 0;
    u8 unit = 0, gap = 0;
    bool xa = false;
    u16 xa_attribute = 0;
    u8 file_number = 0;
    u32 extra = 0;              // system-use bytes after the nine the decoder reads
    u32 extent_le = 0xFFFFFFFF; // the little-endian copy; the big-endian one when all ones
};
inline std::vector<u8> text(const std::string& s) {
    return {s.begin(), s.end()};
}

inline std::vector<u8> iso_bytes(const IsoRecord& d) {
    std::vector<u8> b;
    auto both32 = [&](u32 le, u32 be) {
        for (int i = 0; i < 4; i++)
            b.push_back(u8(le >> (8 * i)));
        for (int i = 3; i >= 0; i--)
            b.push_back(u8(be >> (8 * i)));
    };
    b.push_back(0); // the length, set at the end
    b.push_back(0);
    both32(d.extent_le == 0xFFFFFFFF ? d.extent : d.extent_le, d.extent);
    both32(d.length, d.length);
    for (int i = 0; i < 7; i++)
        b.push_back(u8(0x70 + i));
    b.push_back(d.flags);
    b.push_back(d.unit);
    b.push_back(d.gap);
    b.insert(b.end(), {1, 0, 0, 1});
    b.push_back(u8(d.identifier.size()));
    b.insert(b.end(), d.identifier.begin(), d.identifier.end());
    if (d.identifier.size() % 2 == 0) b.push_back(0);
    if (d.xa) {
        b.insert(b.end(), {0, 0, 0, 0, u8(d.xa_attribute >> 8), u8(d.xa_attribute), 'X', 'A', d.file_number});
        b.insert(b.end(), d.extra, 0x5A);
    }
    b[0] = u8(b.size());
    return b;
}

// The directory file as sectors, and what the stand-in read answers.
struct DiscFile {
    std::vector<std::vector<u8>> sectors;
    size_t next = 0;
    std::vector<i32> answers; // per read, in order; 2048 (a whole sector) once they run out
    int reads = 0;
};
inline DiscFile& disc_file() {
    static DiscFile f;
    return f;
}
// Records laid into sectors, each sector's rest zero-padded.
inline void lay_out(const std::vector<std::vector<IsoRecord>>& sectors) {
    DiscFile& f = disc_file();
    f.sectors.clear();
    for (const auto& records : sectors) {
        std::vector<u8> s;
        for (const IsoRecord& rec : records) {
            const std::vector<u8> b = iso_bytes(rec);
            s.insert(s.end(), b.begin(), b.end());
        }
        s.resize(kSectorBytes, 0);
        f.sectors.push_back(s);
    }
}

// The library's blocking read: r4 handle, r5 sectors, r6 destination, r7 its
// size; copies the next sector and answers 2048, or the planted answer.
inline void stand_in_read(SH2Context& ctx) {
    DiscFile& f = disc_file();
    const int n = f.reads++;
    const i32 answer = size_t(n) < f.answers.size() ? f.answers[n] : i32(kSectorBytes);
    if (answer > 0 && f.next < f.sectors.size()) {
        const std::vector<u8>& s = f.sectors[f.next++];
        for (u32 i = 0; i < u32(answer) && i < s.size(); i++)
            put_bytes(ctx.r[6] + i, {s[i]});
    }
    ctx.r[0] = u32(answer);
    ctx.pc = ctx.pr;
}

class DiscTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        disc_file() = DiscFile{};
        put32(kFileWork, kWorkArea);
        stand_in(library::kReadSectors, stand_in_read);
        ostrel_cd::timed_access = 0;
    }
    void TearDown() override {
        ostrel_cd::timed_access = 0;
        MnkTest::TearDown();
    }
    void run(u32 address) {
        SH2Fn fn = sh2_lookup(address);
        ASSERT_NE(fn, nullptr) << std::hex << address;
        fn(ctx);
    }
    // A reader over the handle, through the game's own set-up.
    void set_up_reader(u32 handle, u32 sectors) {
        if (handle != 0) put32(handle + handle::kSectorCount, sectors);
        ctx.r[4] = kReader;
        ctx.r[5] = handle;
        run(0x06064F3C);
    }
    // The decoder once on the reader: its result.
    u32 decode() {
        ctx.r[4] = kReader;
        ctx.r[5] = kRecord;
        ctx.r[15] = kStack;
        run(0x06065196);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        return ctx.r[0];
    }
    std::string name_at(u32 address, u32 n) {
        std::string s;
        for (u32 i = 0; i < n; i++)
            s += char(get8(address + i));
        return s;
    }
    u32 units() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
};

} // namespace disc_test
