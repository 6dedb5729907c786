// Shared set-up for the tests of the kit's handlers and entry points: the
// kit fixture plus stand-ins for the callees of other subsystems that they
// reach by address, each recording its arguments and answering what the
// test sets.
#pragma once
#include <map>
#include <vector>

#include "tests/recompiled/saturn/mnk/enemies_d/kit_fixture.h"

namespace kit_d_test {
using namespace kit_part;

constexpr u32 kPartSlot = slot_at(330);
constexpr u32 kParent = slot_at(200);
constexpr u32 kScript = 0x06032000;
constexpr u32 kEffect = 0x06032100; // an effect parameter record
constexpr u32 kEntryA = kLinkedEntryTable;
constexpr u32 kEntryB = kLinkedEntryTable + kLinkedEntrySize;
constexpr u32 kShiftLeft = 0x06056AA4;

struct Seen {
    u32 address, r4, r5, r6, r7;
};
inline std::vector<Seen>& seen() {
    static std::vector<Seen> s;
    return s;
}
inline std::map<u32, u32>& answer() {
    static std::map<u32, u32> a;
    return a;
}
inline std::vector<u32>& stacked_longs() {
    static std::vector<u32> s;
    return s;
}

namespace part_stand_ins {
inline void note(SH2Context& c, u32 address) {
    seen().push_back({address, c.r[4], c.r[5], c.r[6], c.r[7]});
    c.r[0] = answer()[address];
}
template <u32 Address> void answering(SH2Context& c) {
    note(c, Address);
    rts(c);
}
// The parent test and placement as the kit's own routine does them.
inline void keep_on_parent(SH2Context& c) {
    note(c, kit_callee::kKeepOnParent);
    const u32 slot = c.r[4], parent = get32(slot + 8);
    if (get8(parent) != get8(slot + 0x99)) {
        c.r[0] = 1;
        return rts(c);
    }
    u32 anchor = parent + 52;
    const i32 index = i16(c.r[6]);
    if ((c.r[7] & 0xFFFF) != 0 && index < i32(get8(parent + 0x9D)))
        anchor = get32(parent + 0xBC) + 96 * index + 36;
    const u32 a = (c.r[5] >> 8) & 0xFF;
    const u32 x = exts16(get16(kDirectionXTable + 2 * a)), y = exts16(get16(kDirectionYTable + 2 * a));
    const u32 ox = get32(slot + 76), oy = get32(slot + 80);
    put32(slot + 52, get32(anchor) + sar(ox * y - oy * x, 8));
    put32(slot + 56, get32(anchor + 4) + sar(ox * x + oy * y, 8));
    put32(slot + 60, get32(anchor + 8));
    c.r[0] = 0;
    rts(c);
}
// The 8.8 phase advance with its wrap flag.
inline void phase_word(SH2Context& c) {
    note(c, kit_callee::kPhaseWord);
    put_bytes(kPhaseWrapFlag, {0});
    u32 w = (get16(c.r[4]) + c.r[5]) & 0xFFFF;
    const u32 limit = (c.r[6] & 0xFFFF) * 256;
    if (w >= limit) {
        w %= limit;
        put_bytes(kPhaseWrapFlag, {0xFF});
    }
    put16(c.r[4], w);
    c.r[0] = w >> 8;
    rts(c);
}
// The run-time variable left shift, r0 << r1.
inline void shift_left(SH2Context& c) {
    const i32 n = i32(c.r[1]);
    if (n >= 32)
        c.r[0] = 0;
    else if (n >= 0)
        c.r[0] <<= n;
    rts(c);
}
// The spawn at a position: the four longs are recorded, the answer is the
// slot it takes (0: none free).
inline void spawn_at(SH2Context& c) {
    note(c, kit_callee::kSpawnAt);
    stacked_longs().clear();
    for (u32 i = 0; i < 4; i++)
        stacked_longs().push_back(get32(c.r[15] + 4 * i));
    const u32 made = answer()[kit_callee::kSpawnAt];
    if (made != 0) {
        put_vec(made + 52, c.r[5], c.r[6], c.r[7]);
        put16(made + 94, stacked_longs()[0]);
        put16(made + 112, stacked_longs()[1]);
    }
    c.r[0] = made;
    rts(c);
}
} // namespace part_stand_ins

class PartTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        seen().clear();
        answer().clear();
        using namespace part_stand_ins;
        stand_in(kit_callee::kKeepOnParent, keep_on_parent);
        stand_in(kit_callee::kPhaseWord, phase_word);
        stand_in(kit_callee::kSpawnAt, spawn_at);
        stand_in(kShiftLeft, shift_left);
        stand_in(kit_callee::kChoosePlayer, answering<kit_callee::kChoosePlayer>);
        stand_in(kit_callee::kRangeTest, answering<kit_callee::kRangeTest>);
        stand_in(kit_callee::kScrollPush, answering<kit_callee::kScrollPush>);
        stand_in(kit_callee::kChildNormal, answering<kit_callee::kChildNormal>);
        stand_in(kit_callee::kChildFalling, answering<kit_callee::kChildFalling>);
        stand_in(kit_callee::kChildSide, answering<kit_callee::kChildSide>);
        // The camera 200.0 behind z = 0; every object in these tests lies in view.
        put_vec(kCameraPosition, 0, 0, fx(200));
        put32(kShadowPlane1, kEntryA);
        put32(kShadowPlane2, kEntryB);
    }
    // The calls made to a callee so far.
    std::vector<Seen> calls_to(u32 address) const {
        std::vector<Seen> v;
        for (const Seen& s : seen())
            if (s.address == address) v.push_back(s);
        return v;
    }
    // A parent of kind 0x55 at (10.0, 20.0, 30.0) and a part spawned on it.
    void give_parent(u32 part = kPartSlot) {
        put_bytes(kParent, {0x55});
        put_vec(kParent + kX, fx(10), fx(20), fx(30));
        put_bytes(part, {1, 0, 0, 0});
        put32(part + slot::kParent, kParent);
        put_bytes(part + slot::kParentKind, {0x55});
    }
    void handle(SH2Fn f, u32 slot = kPartSlot) {
        mark_saved();
        call(f, slot);
        expect_saved();
    }
    u32 kind(u32 slot = kPartSlot) const { return get8(slot); }
    u32 phase(u32 slot = kPartSlot) const { return get8(slot + 2); }
};

} // namespace kit_d_test
