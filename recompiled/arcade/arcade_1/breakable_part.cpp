// A breakable part of stage 1 hung on a frame entry: intact it takes hits
// and runs its movement script; broken (or built broken) it only follows
// its entry and, with a broken pattern, emits an object every eighth frame
// it spends on the screen.
#include "recompiled/arcade/arcade_1/arcade_1.h"
#include "recompiled/arcade/arcade_1/main_program.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_arcade_1 {

// Handles one part by its phase byte: 0 sets up, 1 is intact and 2 is broken. The set-up call goes
// straight on to the hit step and, if the part survives that, to the follow step, so a new part is
// active in its first call. A call in which the part breaks ends there, and following resumes on
// the next. The lists that spawning needs are copied to the stack frame at every entry, and
// objects it spawns can be given the part's own linked entry.
Routine r_060E5C7A{module, 0x060E5C7A, f_060E5C7A, 511};

namespace {
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kPattern = 0x14, kDrawMode = 0x16;
constexpr u32 kColour = 0x18, kY = 0x38, kZ = 0x3C, kOffsetZ = 0x54, kSecondScale = 0x62, kSavedColour = 0x66;
constexpr u32 kPatternTable = 0x6C, kSpawn = 0x70, kBreakOrder = 0x72, kScriptVariable = 0x74;
constexpr u32 kEmissionTimer = 0x7A, kShape = 0x8E, kCredit = 0x90, kHitMask = 0x91, kHitPoints = 0x92;
constexpr u32 kFlash = 0x9A, kMultiplier = 0x9C, kLinkedEntry = 0xA0;

constexpr u32 kBrokenPatterns = 0x060EA7C4, kBreakLists = 0x060EA7D0, kEmission = 0x060EA800;
constexpr u32 kHitPointTable = 0x060ECD50, kHitParameters = 0x060ECC88, kPartPatterns = 0x060F17B4;
constexpr u32 kScriptHeader = 0x0603EB5C;
constexpr u32 kKindByte = 0xE6, kPartColour = 0x290, kFirstBroken = 6, kLowest = 0x01000000;
constexpr u32 kFlagsBreakAll = 0x200, kSpawnFirst = 0x140, kSpawnCount = 64, kBreakGroup = 3;
constexpr u32 kNone = 0xFFFFFFFF;

namespace frame_at {
// Emission data fills 0 to 35, the two break lists 24 bytes each up to 83, and the five broken
// patterns the ten bytes from 84.
constexpr u32 kBytes = 96, kEmissionCopy = 0, kListA = 36, kListB = 60, kBrokenCopy = 84;
} // namespace frame_at
namespace at {
constexpr u32 kLink = 0x07A, kClearHits = 0x0D2, kPlace = 0x0DA, kProject = 0x0E8, kScript = 0x104;
constexpr u32 kTimerDraw = 0x112, kHit = 0x13A, kGroup = 0x166, kBreakReciprocal = 0x1A2, kBreakTest = 0x1B8;
constexpr u32 kListACall = 0x1CA, kListBCall = 0x1DA, kFollow = 0x1FE, kReciprocal = 0x20C;
constexpr u32 kScreenTest = 0x222, kOffProject = 0x22E, kEmit = 0x27A, kStep = 0x29E, kMove = 0x2A6;
constexpr u32 kVisible = 0x2B2, kQueue = 0x2C4;
} // namespace at

struct Part {
    const StageCode& c;
    u32 s, frame;

    u32 pattern() const { return ld16(s + kPattern); }
    void link_into(u32 spawned) const {
        // A result of 0 means nothing was spawned, so there is no object to write to.
        if (spawned != 0) st32(spawned + kLinkedEntry, ld32(s + kLinkedEntry));
    }
    // 0 when the part's size, projected at its depth, reaches the screen.
    u32 on_screen(u32 reciprocal_at, u32 test_at) const {
        const u32 q = c.call(p_stv::f_06057B38, reciprocal_at, 0x10000, ld32(kCameraPosition + 8) - ld32(s + kZ));
        // The size byte is scaled by the reciprocal of the distance to the camera: with a size of
        // 0xD8, a q of 0x100 gives a margin of 216 and 0x80 gives 108, so far parts get a smaller
        // margin.
        const u32 margin = u32(i32(ld8(s + kSize) * q) >> 8);
        return c.call(p_stv::f_0604AE64, test_at, s + kRecord, margin);
    }

    // False when no entry has the id: the slot is freed.
    bool set_up() const {
        c.run(0x05C, 0x076, 12);
        if (c.call(p_stv::f_060136A4, at::kLink, s, linked_entry_id(ld16(s + kSpawn))) == kNone) {
            c.run(0x07E, 0x082, 3);
            st8(s + kKind, 0);
            return false;
        }
        c.run(0x084, 0x0D0, 38);
        st8(s + kKind, kKindByte);
        st16(s + kDrawMode, 0x80);
        // The spawn word carries two values: its low four bits are the pattern and its top four
        // the script variable. 0x9003 gives pattern 3 and variable 9.
        st16(s + kPattern, ld16(s + kSpawn) & 15);
        st8(s + kSize, 0xD8);
        st32(s + kPatternTable, kPartPatterns);
        st16(s + kSavedColour, kPartColour);
        st16(s + kColour, kPartColour);
        st8(s + kHitMask, 2);
        st8(s + kCredit, 0);
        st16(s + kShape, 1);
        st8(s + kFlash, 0);
        st8(s + kMultiplier, 0);
        // One table word serves sixteen steps of progress: 0x25 selects word 2.
        st16(s + kHitPoints, ld16(kHitPointTable + 2 * (ld32(kGameProgress) >> 4)));
        c.call(p_stv::f_06027A44, at::kClearHits, s);
        c.call(p_stv::f_06013748, at::kPlace, s);
        c.run(0x0DE, 0x0E6, 4);
        st32(s + kOffsetZ, 0);
        c.call(p_stv::f_0600BEF8, at::kProject, s + kRecord);
        c.run(0x0EC, 0x102, 10);
        st16(s + kBreakOrder, 0);
        st16(s + kScriptVariable, (lds16(s + kSpawn) >> 12) & 15);
        c.call(p_stv::f_06030BDC, at::kScript, s, kScriptHeader);
        c.run(0x108, 0x110, 4);
        st16(s + kSecondScale, 0x300);
        const u32 r = c.random(at::kTimerDraw);
        c.run(0x116, 0x134, 14);
        // A random start from 0 to 7 keeps parts created together from emitting in the same frame.
        st16(s + kEmissionTimer, r & 7);
        // Patterns from 6 up count as broken from the start and skip phase 1, though this first
        // call still runs the hit step once.
        st8(s + kPhase, pattern() >= kFirstBroken ? 2 : ld8(s + kPhase) + 1);
        return true;
    }

    // True when the part broke up in this call.
    bool intact() const {
        c.run(0x136, 0x138, 2);
        const u32 r = c.call(p_stv::f_06024826, at::kHit, s, kHitParameters);
        c.run(0x13E, 0x160, 14);
        // The part stays whole only if the hit step does not return -1, no break order is set and
        // the break-all flag is clear; any one of the three breaks it.
        if (r != kNone && ld16(s + kBreakOrder) == 0 && (ld16(kGameFlags) & kFlagsBreakAll) == 0) return false;
        c.run(0x162, 0x164, 2);
        c.call(p_stv::f_06042974, at::kGroup, s + kRecord, kBreakGroup);
        c.run(0x16A, 0x19E, 20);
        // Clearing the hit mask and credit comes with the break.
        st8(s + kCredit, 0);
        st8(s + kHitMask, 0);
        // A pattern of 0 reads the word before the table's copy, as the game does.
        if (pattern() <= 5)
            st16(s + kPattern, ld16(frame + frame_at::kBrokenCopy + 2 * ((ld16(s + kSpawn) & 15) - 1)));
        st16(s + kColour, ld16(s + kSavedColour));
        // Break pieces are spawned only where they can be seen. Off the screen the part changes
        // state without them.
        if (on_screen(at::kBreakReciprocal, at::kBreakTest) == 0) {
            c.run(0x1BC, 0x1C8, 6);
            c.call(p_stv::f_0602EB30, at::kListACall, s + kRecord, frame + frame_at::kListA, kSpawnFirst,
                   kSpawnCount);
            link_into(c.call(p_stv::f_0602EB30, at::kListBCall, s + kRecord, frame + frame_at::kListB,
                             kSpawnFirst, kSpawnCount));
        }
        c.run(0x1EC, 0x1F2, 4);
        st8(s + kPhase, 2);
        return true;
    }

    void follow() const {
        c.run(0x1F4, 0x1FC, 4);
        c.call(p_stv::f_06013728, at::kFollow, s);
        // Off the screen the part neither emits, moves nor draws. It is freed there once its y
        // exceeds 256.0, and otherwise waits to come back.
        if (on_screen(at::kReciprocal, at::kScreenTest) != 0) {
            c.call(p_stv::f_0600BEF8, at::kOffProject, s + kRecord);
            c.run(0x232, 0x240, 7);
            if (i32(ld32(s + kY)) > i32(kLowest)) st8(s + kKind, 0);
            return;
        }
        c.run(0x242, 0x24E, 6);
        if (pattern() >= kFirstBroken) {
            c.run(0x250, 0x266, 10);
            // The timer stands still while the part is off the screen, so the eighth frame is
            // counted in visible frames only.
            st16(s + kEmissionTimer, ld16(s + kEmissionTimer) + 1);
            if ((ld16(s + kEmissionTimer) & 7) == 0) {
                c.run(0x268, 0x278, 8);
                link_into(c.call(p_stv::f_0602826E, at::kEmit, s + kRecord, frame + frame_at::kEmissionCopy,
                                 kSpawnFirst, kSpawnCount));
            }
        }
        c.run(0x294, 0x29C, 4);
        // The script and its movement belong to the intact part; a broken one takes its position
        // from the linked entry alone.
        if (ld8(s + kPhase) != 2) {
            c.call(p_stv::f_06030D30, at::kStep, s);
            c.call(p_stv::f_06014412, at::kMove, s);
        }
        c.run(0x2AA, 0x2B0, 3);
        // A result of -1 frees the slot before it can be queued for drawing.
        if (c.call(p_stv::f_0604AF96, at::kVisible, s + kRecord, 0) == kNone) {
            c.run(0x2B6, 0x2BA, 3);
            st8(s + kKind, 0);
            return;
        }
        c.run(0x2BC, 0x2C2, 3);
        c.call(p_stv::f_0600ECAA, at::kQueue, s + kRecord);
    }
};

} // namespace

void f_060E5C7A(SH2Context& ctx) {
    namespace fr = frame_at;
    const StageCode c(ctx, r_060E5C7A);
    c.run(0x000, 0x01A, 14);
    const u32 s = ctx.r[4];
    // The restore at the end has to name the same registers in the same order, after the 96 frame
    // bytes are released.
    save(ctx, {14, 13, 12, 11, 10, 8}, true);
    ctx.r[15] -= fr::kBytes;
    const u32 frame = ctx.r[15];
    c.run(0x01C, 0x058, 32);
    // Ten bytes are copied, two longs and then a single word, because the table holds five words.
    copy_longs(frame + fr::kBrokenCopy, kBrokenPatterns, 8);
    st16(frame + fr::kBrokenCopy + 8, ld16(kBrokenPatterns + 8));
    // One copy of 48 bytes fills both lists, which lie next to each other in the frame.
    copy_longs(frame + fr::kListA, kBreakLists, 48);
    copy_longs(frame + fr::kEmissionCopy, kEmission, 36);
    const Part part{c, s, frame};
    switch (ld8(s + kPhase)) {
    case 0:
        // A failed set-up has already freed the slot, so the short circuit keeps the hit and
        // follow steps from touching it.
        if (part.set_up() && !part.intact()) part.follow();
        break;
    case 1:
        if (!part.intact()) part.follow();
        break;
    case 2:
        part.follow();
        break;
    default:
        break;
    }
    c.run(0x2C8, 0x2DC, 12);
    ctx.r[15] += fr::kBytes;
    restore(ctx, {14, 13, 12, 11, 10, 8}, true);
    rts(ctx);
}

} // namespace p_arcade_1
