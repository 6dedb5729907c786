// The stage 6 boss's attack machine: three patterns of volleys with pauses,
// each volley a spawn list of parts linked to the boss; the list and pauses
// depend on the pattern, the volley count's parity, whether the chosen
// player is below the boss and the game's progress. One random draw at the
// end of each pattern picks the next, never the same one.
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/stage6_boss.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/memory_map.h"

namespace p_arcade_6 {

namespace {
namespace f = boss;
using p_stv::kPlayerPositions;
using p_stv::kGameProgress;

constexpr u32 kPartVolleyFirstSlot = 208, kPartVolleyCount = 0x8030;
constexpr u32 kVolleyFirstSlot = 256, kVolleyCount = 0x80;
constexpr u32 kEvenListOffset = 24, kPattern2Volleys = 6;

struct Machine {
    const ObjectCalls& c;
    u32 obj;

    u32 rec() const { return obj + f::kRecord; }
    u32 by_rank(u32 table) const { return ld16(table + 2 * (ld32(kGameProgress) >> 5)); }
    bool player_below(u32 at) const {
        const u32 p = exts8(c.call(p_stv::f_0602E804, at, rec()));
        return i32(ld32(kPlayerPositions + 12 * p + 4)) > i32(ld32(obj + f::kY));
    }
    bool odd() const { return (ld16(obj + f::kVolleys) & 1) != 0; }
    void volley(u32 list, u32 base, u32 at) const {
        c.call5(p_stv::f_0602F07E, at, obj, list, base, kVolleyFirstSlot, kVolleyCount);
    }
    // One volley fewer; true when the pattern is done.
    bool fired() const {
        st16(obj + f::kVolleys, ld16(obj + f::kVolleys) - 1);
        return ld16(obj + f::kVolleys) == 0;
    }
    void pause(u32 table) const { st8(obj + f::kPause, by_rank(table)); }

    void linked_groups() const {
        if (ld16(obj + f::kVolleys) == 0) st16(obj + f::kVolleys, by_rank(kRowEntryWord126));
        const u32 base = player_below(0x400) ? 0x8000 : 0;
        c.call5(p_stv::f_0602EFC0, 0x420, obj, odd() ? kPattern0Lists : kPattern0Lists + kEvenListOffset, base,
                kPartVolleyFirstSlot, kPartVolleyCount);
        if (!fired()) return pause(kPattern0Pauses);
        pause(kRowEntryStrength);
        st16(obj + f::kAttackPattern, (c.random(0x440) & 1) + 1);
    }
    void aimed() const {
        if (ld16(obj + f::kVolleys) == 0) {
            st16(obj + f::kVolleys, by_rank(kPattern1Volleys));
            st16(obj + f::kAim, c.call(p_stv::f_0602E6AC, 0x460, rec()));
        }
        volley(odd() ? kPattern1OddList : kPattern1EvenList, ld16(obj + f::kAim), 0x470);
        if (!fired()) return pause(kPattern1Pauses);
        pause(kPattern1LastPause);
        st16(obj + f::kAttackPattern, c.random(0x490) & 2);
    }
    void toward_side() const {
        if (ld16(obj + f::kVolleys) == 0) st16(obj + f::kVolleys, kPattern2Volleys);
        const bool below = player_below(0x4B0), o = odd();
        const u32 list = below ? (o ? kPattern2BelowOdd : kPattern2BelowEven)
                               : (o ? kPattern2AboveOdd : kPattern2AboveEven);
        volley(list, 0, 0x4C0);
        pause(o ? kPattern2OddPauses : kPattern2EvenPauses);
        if (!fired()) return;
        pause(kPattern2LastPause);
        st16(obj + f::kAttackPattern, c.random(0x4E0) & 1);
    }
};
} // namespace

void boss_attack(const ObjectCalls& c, u32 obj) {
    const Machine m{c, obj};
    const u32 pattern = ld16(obj + f::kAttackPattern);
    if (pattern > 2) return;
    const u32 wait = ld8(obj + f::kPause);
    if (wait != 0) {
        st8(obj + f::kPause, wait - 1);
        if (((wait - 1) & 0xFF) != 0) return;
    }
    switch (pattern) {
    case 0: m.linked_groups(); break;
    case 1: m.aimed(); break;
    default: m.toward_side(); break;
    }
}

} // namespace p_arcade_6
