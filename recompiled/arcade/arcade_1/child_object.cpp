// The large enemy's destructible child: it rides on its parent and takes
// hits; shot down, or ended by the parent's time-out or a negative mode long,
// it throws off fragments one to four frames apart, tells its parent which
// child it was, scatters debris and carries on in its slot as the main
// program's explosion.
#include "recompiled/arcade/arcade_1/arcade_1.h"
#include "recompiled/arcade/arcade_1/main_program.h"

namespace p_arcade_1 {

Routine r_060E0C64{module, 0x060E0C64, f_060E0C64, 215};

namespace {
constexpr u32 kChildKind = 81;
constexpr u32 kState = 0x02, kParent = 0x08, kRecord = 0x10, kPattern = 0x14, kDrawFlags = 0x16;
constexpr u32 kColour = 0x18, kWord20 = 0x20, kVelocityX = 0x40, kVelocityY = 0x44, kVelocityZ = 0x48;
constexpr u32 kScale = 0x62, kSavedColour = 0x66, kDrawing = 0x6C, kChildIndex = 0x70;
constexpr u32 kFragmentTimer = 0x7A, kFragmentsLeft = 0x7C, kShape = 0x8E, kHitFlags = 0x90;
constexpr u32 kHitKinds = 0x91, kDurability = 0x92, kHitWord = 0x9E;
constexpr u32 kParentState = 0x02, kParentReport = 0x5A, kParentTimeOut = 0x74;

constexpr u32 kDurabilities = 0x060E7C7A, kPatterns = 0x060E7D64, kHitParameters = 0x060E7CA2;
constexpr u32 kFragmentDescriptor = 0x060E85DC, kDrawingData = 0x060EABB8;
constexpr u32 kDebrisGroup = 0x060667F8, kExplosionHandler = 0x06028FEC;
constexpr u32 kSpawnFirst = 320, kSpawnSlots = 64, kDying = 6, kScore = 10000;
constexpr u32 kParentLate = 22, kParentReportState = 11;

void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    pop_saved(ctx, 13);
}

void start_dying(const StageCode& c, u32 s) {
    c.run(0x8C, 0x9A, 8);
    st16(s + kColour, ld16(s + kSavedColour));
    st8(s + kState, kDying);
    st16(s + kFragmentTimer, 0);
    const u32 rest = c.unsigned_remainder(c.random(0x9C), 7, 0xA6);
    c.run(0xAA, 0xB2, 5);
    st16(s + kFragmentsLeft, rest + 18);
    if (ld16(s + kDurability) == 0) c.call(p_stv::f_06026F26, 0xB8, s, kScore);
    c.run(0xBC, 0xC0, 3);
    st8(s + kHitFlags, 0);
}

// True when the frame ends in the hand-over to the explosion.
bool dying_frame(const StageCode& c, u32 s) {
    c.run(0xC2, 0xCE, 7);
    const u32 t = ld16(s + kFragmentTimer);
    st16(s + kFragmentTimer, t - 1);
    if (t != 0) return false;
    st16(s + kFragmentTimer, c.random(0xD0) & 3);
    const u32 f = c.call(p_stv::f_0602826E, 0xE2, s + kRecord, kFragmentDescriptor, kSpawnFirst, kSpawnSlots);
    c.run(0xE6, 0xEA, 3);
    if (f != 0) {
        c.run(0xEC, 0xF4, 5);
        st32(f + kVelocityX, 0);
        st32(f + kVelocityY, 0);
        st32(f + kVelocityZ, 0);
    }
    c.run(0xF6, 0x102, 7);
    const u32 n = ld16(s + kFragmentsLeft);
    st16(s + kFragmentsLeft, n - 1);
    if (n != 0) return false;
    c.run(0x104, 0x110, 7);
    const u32 parent = ld32(s + kParent);
    if (ld8(parent + kParentState) < kParentLate) {
        c.run(0x112, 0x11C, 6);
        st8(parent + kParentState, kParentReportState);
        st16(parent + kParentReport, ld16(s + kChildIndex));
    }
    c.call(p_stv::f_0602EABA, 0x126, s + kRecord, kDebrisGroup, kSpawnFirst, kSpawnSlots);
    return true;
}
} // namespace

void f_060E0C64(SH2Context& ctx) {
    const StageCode c(ctx, r_060E0C64);
    u32* r = ctx.r;
    c.run(0x00, 0x0A, 6);
    push_saved(ctx, 13);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = 0;
    const u32 s = r[14];
    if (c.call(p_stv::f_06013EAE, 0x0C, s) == u32(-1)) {
        c.run(0x10, 0x16, 4);
        st8(s, 0);
        leave(ctx);
        rts(ctx);
        return;
    }
    c.run(0x18, 0x24, 7);
    const u32 state = ld8(s + kState);
    if (state >= 2 && state <= kDying) {
        if (dying_frame(c, s)) {
            r[4] = kExplosionHandler;
            r[5] = s;
            leave(ctx);
            jump(ctx, p_stv::f_06005F68);
            return;
        }
    } else {
        if (state == 0) {
            c.run(0x26, 0x32, 7);
            st8(s, kChildKind);
            st8(s + kRecord, 120);
            st16(s + kDrawFlags, 0x0080);
            c.call(p_stv::f_06027B5C, 0x34, s, kDurabilities);
            c.call(p_stv::f_06027A44, 0x3C, s);
            c.run(0x40, 0x6A, 40);
            st32(s + kVelocityZ, r[13]);
            st32(s + kVelocityY, r[13]);
            st32(s + kVelocityX, r[13]);
            st16(s + kColour, r[13]);
            st16(s + kSavedColour, r[13]);
            st16(s + kScale, 0x180);
            st32(s + kDrawing, kDrawingData);
            st16(s + kWord20, 0xFFFE);
            st16(s + kShape, 30);
            st8(s + kHitFlags, 0x20);
            st8(s + kHitKinds, 0x84);
            st16(s + kPattern, ld16(kPatterns + 2 * lds16(s + kChildIndex)));
            st16(s + kHitWord, 0x4000);
            st8(s + kState, 1);
        }
        bool dies = false;
        if (state <= 1) {
            c.run(0x6C, 0x6E, 2);
            dies = ld16(ld32(s + kParent) + kParentTimeOut) != 0;
        }
        if (!dies) {
            const u32 hit = c.call(p_stv::f_06024A90, 0x70, s, kHitParameters);
            c.run(0x74, 0x86, 8);
            dies = i32(hit) < 0 || i32(ld32(kLargeEnemyMode)) < 0;
        }
        if (dies) start_dying(c, s);
    }
    c.call(p_stv::f_0602770A, 0x190, s + kRecord);
    r[4] = s + kRecord;
    leave(ctx);
    jump(ctx, p_stv::f_0600EF32);
}

} // namespace p_arcade_1
