// The polygon models of the 3D kit: the entry picks the object's model and
// its passes; a walker projects every vertex into the vertex table, stages
// every face, tests it, gives it a sort depth and hands it to its command
// routine. Counts and indices are used as they come: loops test at the
// bottom, so a count of 0 still walks one vertex and one face.
#include "recompiled/arcade/firmware/library/library.h"

namespace p_firmware {

Routine r_0000CCDC{module, 0x0000CCDC, f_0000CCDC, 96};
Routine r_0000CDA0{module, 0x0000CDA0, f_0000CDA0, 127};
Routine r_0000CED0{module, 0x0000CED0, f_0000CED0, 2};
Routine r_0000CED4{module, 0x0000CED4, f_0000CED4, 127};

namespace {
constexpr u32 kFlags = 20, kHighAttribute = 22, kLowAttribute = 23, kModel = 36;
constexpr u32 kModeBits = 0x1FC0;
constexpr u32 kRecordBytes = 16;
constexpr u32 kFlatKind = 0, kTexturedKind = 3;

// What tells the two walkers apart: where their locals hold the face count
// and the draw-mode word, how they pass the depth rule and their command
// routine (all by the kind), and their call sites.
struct Walker {
    bool textured;
    u32 ret_transform, ret_visible, ret_depth, ret_emit;
};
constexpr Walker kFlat{false, 0xCF24, 0xCFA4, 0xCFB2, 0xCFCA};
constexpr Walker kTextured{true, 0xCDF0, 0xCE70, 0xCE80, 0xCE98};

void walk(SH2Context& ctx, const Timing& tm, const Walker& w) {
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 16;
    const u32 locals = r[15];
    r[8] = 4;
    r[11] = 0;
    r[12] = kCabinetVertexTable;
    r[14] = kCabinetPolygonStage;
    r[10] = r[4];
    st32(locals + 0, r[5]);
    st32(locals + 8, r[6]);
    const u32 model = r[5];
    st32(locals + 12, ld8(model + 0));
    r[9] = 0;
    r[13] = ld32(model + 4);
    st32(locals + 4, kCabinetTransformInput);
    for (;;) {
        r[4] = ld32(locals + 4);
        for (u32 k = 0; k < 4; k++)
            st32(kCabinetTransformInput + 4 * k, ld32(r[13] + 4 * k));
        r[4] = kCabinetTransformInput + 12;
        library::jsr(ctx, tm, kCabTransformVertex, w.ret_transform);
        const u32 entry = r[12] + kRecordBytes * r[9];
        r[9]++;
        for (u32 k = 0; k < 3; k++)
            st32(entry + 4 * k, ld32(kCabinetTransformOutput + 4 * k));
        const u32 count = ld32(locals + 12);
        r[13] += kRecordBytes;
        if (i32(r[9]) >= i32(count)) break;
        library::loop_poll(ctx, tm);
    }
    const u32 faces = ld8(model + 1);
    r[13] = ld32(model + 8);
    const u32 mode = lds16(r[10] + kFlags) & kModeBits;
    const u32 mode_local = w.textured ? locals + 0 : locals + 4;
    if (w.textured) {
        st16(mode_local, mode);
        st32(locals + 4, faces);
        r[9] = 0;
    } else {
        r[9] = faces;
        st16(mode_local, mode);
        st32(locals + 0, 0);
    }
    for (;;) {
        const u32 face = r[13];
        for (r[4] = 0;; r[4]++) {
            const u32 entry = r[12] + kRecordBytes * ld8(face + r[4]);
            st16(r[14] + 4 + 4 * r[4], ld32(entry + 0));
            st16(r[14] + 6 + 4 * r[4], 0 - ld32(entry + 4));
            st32(r[14] + 20 + 4 * r[4], ld32(entry + 8));
            if (r[4] + 1 >= r[8]) break;
            library::loop_poll(ctx, tm);
        }
        r[0] = r[4] = lds8(face + 5);
        library::bsr(ctx, tm, f_0000D00C, w.ret_visible);
        if (r[0] != 0) {
            st16(face + 12, ld16(mode_local));
            r[0] = r[4] = w.textured ? ld8(face + 4) & 7 : lds8(face + 4);
            library::bsr(ctx, tm, f_0000D1FA, w.ret_depth);
            st32(r[14] + 36, r[0]);
            st8(r[14] + 42, ld8(r[10] + kHighAttribute));
            st8(r[14] + 43, ld8(r[10] + kLowAttribute));
            r[5] = ld32(locals + 8);
            r[4] = face;
            library::bsr(ctx, tm, w.textured ? f_0000C9B2 : f_0000CB1C, w.ret_emit);
        }
        u32 counter, count;
        if (w.textured) {
            counter = ++r[9];
            r[13] += kRecordBytes;
            count = ld32(locals + 4);
        } else {
            r[13] += kRecordBytes;
            counter = ld32(locals + 0) + 1;
            st32(locals + 0, counter);
            count = r[9];
        }
        if (i32(counter) >= i32(count)) break;
        library::loop_poll(ctx, tm);
    }
    r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// The entry's code for one pass: v formed (pass_code, ending in the branch
// to the dispatch), the dispatch's compares with 0 to 4 (the pairs from
// dispatch on) and the branch out with the compare against 5. The walker
// for the model's kind plus the kind offset at r15, or none; the branches
// to the two walkers go backwards.
struct PassCode {
    u32 pass_code, dispatch;
};
constexpr PassCode kPass0{0xCD00, 0xCD24}, kPass1{0xCD48, 0xCD78};

SH2Fn walker_of(SH2Context& ctx, const Timing& tm, u32 model, const PassCode& at) {
    issue(ctx, tm, at.pass_code, at.pass_code + 8);
    const u32 v = lds8(model + 16) + lds8(ctx.r[15]);
    ctx.r[0] = v;
    for (u32 k = 0; k < 5; k++) {
        ctx.t = v == k;
        issue(ctx, tm, at.dispatch + 4 * k, at.dispatch + 4 * k + 2);
        if (!ctx.t) continue;
        if (v != kFlatKind && v != kTexturedKind) return nullptr;
        library::loop_poll(ctx, tm);
        return v == kFlatKind ? f_0000CED4 : f_0000CDA0;
    }
    ctx.t = v == 5;
    issue(ctx, tm, at.dispatch + 20);
    return nullptr;
}
} // namespace

void f_0000CED4(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000CED4);
    walk(ctx, tm, kFlat);
}

void f_0000CDA0(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000CDA0);
    walk(ctx, tm, kTextured);
}

void f_0000CED0(SH2Context& ctx) {
    library::empty_routine(ctx, r_0000CED0);
}

void f_0000CCDC(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000CCDC);
    u32* r = ctx.r;
    issue(ctx, tm, 0xCCDC, 0xCCFC);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    st8(r[15], r[5]);
    const u32 index = lds16(r[14] + kModel);
    r[2] = kCabinetModelTable;
    r[13] = index * 4 + index * 16 + r[2];
    r[0] = lds16(r[14] + kFlags) & 3;
    ctx.t = r[0] == 1;
    issue(ctx, tm, 0xCD3C, 0xCD3E);
    if (ctx.t) {
        library::loop_poll(ctx, tm);
        if (const SH2Fn fn = walker_of(ctx, tm, r[13], kPass0)) {
            const u32 site = fn == f_0000CED4 ? 0xCD0C : 0xCD18;
            issue(ctx, tm, site, site + 2);
            r[6] = 0;
            r[5] = r[13];
            r[4] = r[14];
            library::bsr(ctx, tm, fn == f_0000CED4 ? f_0000CED4 : f_0000CDA0, site + 8);
            issue(ctx, tm, site + 8);
        }
    } else {
        ctx.t = r[0] == 3;
        issue(ctx, tm, 0xCD40);
    }
    issue(ctx, tm, 0xCD42, 0xCD44);
    r[0] = lds16(r[14] + kFlags) & 0x18;
    ctx.t = r[0] == 8;
    issue(ctx, tm, 0xCD90, 0xCD92);
    if (!ctx.t) {
        ctx.t = r[0] == 0x18;
        issue(ctx, tm, 0xCD94);
    } else {
        library::loop_poll(ctx, tm);
        if (const SH2Fn fn = walker_of(ctx, tm, r[13], kPass1)) {
            const u32 site = fn == f_0000CED4 ? 0xCD54 : 0xCD64;
            issue(ctx, tm, site, site + 12);
            r[6] = 1;
            r[5] = r[13];
            r[4] = r[14];
            r[15] += 4;
            ctx.pr = pop(ctx);
            r[13] = pop(ctx);
            r[14] = pop(ctx);
            return jump(ctx, fn == f_0000CED4 ? f_0000CED4 : f_0000CDA0);
        }
    }
    issue(ctx, tm, 0xCD96, 0xCD9C);
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_firmware
