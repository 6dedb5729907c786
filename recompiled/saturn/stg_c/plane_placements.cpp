// Stage 4's background planes: each closes the screens it takes over, opens
// a layer from the overlay's layer data and sets where on the course the plane
// sits, which handler moves it and which palettes its map uses. Two of them
// also stream an extra graphics item into VDP2 memory.
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c {

Routine r_060E0C94{module, 0x060E0C94, f_060E0C94, 42};
Routine r_060E0CE8{module, 0x060E0CE8, f_060E0CE8, 45};
Routine r_060E0D42{module, 0x060E0D42, f_060E0D42, 61};
Routine r_060E0DBC{module, 0x060E0DBC, f_060E0DBC, 33};
Routine r_060E0DFE{module, 0x060E0DFE, f_060E0DFE, 33};
Routine r_060E0F62{module, 0x060E0F62, f_060E0F62, 34};

namespace {
constexpr u32 kPlaneHandler = 0x060E0630;
constexpr u32 kEndPlaneHandler = 0x060E07DE;
constexpr u32 kNone = 0;
constexpr u32 kStreamFirstSlot = 320;
constexpr u32 kStreamSlots = 64;
constexpr u32 kStreamBytesPerFrame = 0x200;

struct Plane {
    u32 close_first, close_second; // screens closed first, 0 for none
    u32 configuration, description, script;
    u32 handler; // 0: none written
    u32 name_offset;
    u32 course_start; // the course distance at which the plane reaches 0
    u32 priority_choice;
    u32 item;            // extra graphics item streamed, 0 for none
    bool priority_first; // the choice word before the position, nothing else
};

// Offsets of the calls from each routine's entry, in the order made.
struct Calls {
    u32 close_first, close_second, open, spawn;
};

void place(const OverlayCode& c, const Plane& p, const Calls& at) {
    SH2Context& ctx = c.ctx;
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    if (p.close_first != kNone) c.call(p_mnk::f_06024256, at.close_first, p.close_first);
    if (p.close_second != kNone) c.call(p_mnk::f_06024256, at.close_second, p.close_second);
    const u32 entry =
        c.call(p_mnk::f_06024EE0, at.open, p.configuration, p.description, p.script, 0xFFFFFFFFu);
    if (entry != 0) {
        const u32 position = p.course_start - ld32(kCourseDistance);
        if (p.priority_first) {
            st16(entry + layer::kPriorityChoice, p.priority_choice);
            st32(entry + layer::kPosition, position);
        } else {
            st32(entry + layer::kHandler, p.handler);
            st8(entry + layer::kControl, 0x80);
            st16(entry + layer::kNameOffset, p.name_offset);
            st32(entry + layer::kPosition, position);
            st16(entry + layer::kPriorityChoice, p.priority_choice);
        }
        if (p.item != kNone) {
            const u32 stream = c.call(p_mnk::f_06007C38, at.spawn, stg_c_callee::kStreamItem,
                                      kStreamFirstSlot, kStreamSlots);
            if (stream != 0) {
                st16(stream + 24, p.item);
                st32(stream + 44, kStreamBytesPerFrame);
            }
        }
    }
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_060E0C94(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0C94);
    block(ctx, c.tm, 10); // the seven instructions up to the opening
    place(c,
          {kNone, kNone, 0x060E73EC, 0x060E9A7C, 0x060E95E8, kPlaneHandler, 0x2000, 0x0D000000, 1, 8, false},
          {0, 0, 0x0A, 0x34});
}

void f_060E0CE8(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0CE8);
    place(c, {8, kNone, 0x060E7478, 0x060E9C68, 0x060E9384, kPlaneHandler, 0x3000, 0x0A000000, 1, 9, false},
          {0x06, 0, 0x10, 0x3A});
}

void f_060E0D42(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0D42);
    place(c, {4, kNone, 0x060E7360, 0x060E99D8, 0, kNone, 0, 0, 0, kNone, true}, {0x06, 0, 0x10, 0});
}

void f_060E0DBC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0DBC);
    place(c,
          {4, kNone, 0x060E73EC, 0x060E9B20, 0x060E9274, kPlaneHandler, 0x4000, 0x07000000, 1, kNone, false},
          {0x06, 0, 0x10, 0});
}

void f_060E0DFE(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0DFE);
    place(c,
          {8, kNone, 0x060E7478, 0x060E9D0C, 0x060E9164, kPlaneHandler, 0x5000, 0x04000000, 1, kNone, false},
          {0x06, 0, 0x10, 0});
}

void f_060E0F62(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0F62);
    place(c, {4, 16, 0x060E761C, 0x060E9934, 0x060E8C38, kEndPlaneHandler, 0, 0, 0, kNone, false},
          {0x06, 0x0E, 0x18, 0});
}

} // namespace p_stg_c
