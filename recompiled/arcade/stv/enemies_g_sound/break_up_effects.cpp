// Effect objects of the main program's effect sprites. Three break-ups ride
// on a linked entry (one taking linked entry 4 when the direction word asks,
// the others handing an unlinked object to their plain twin); a fourth is
// handed on to the landing handler at player 2's entry depth when its script
// ends. Two bursts count their patterns on a phase word: the expanding one
// grows with a record of its own and fades, the drifting one moves and
// scales by its spawn word.
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

// The first three addresses also stand in the wreck handlers' kEndForms as forms 6 to 8, so the
// table entries and these Routines have to agree.
Routine r_0604990C{module, 0x0604990C, f_0604990C, 198};
Routine r_06049A98{module, 0x06049A98, f_06049A98, 169};
Routine r_06049BEA{module, 0x06049BEA, f_06049BEA, 173};
Routine r_06049D44{module, 0x06049D44, f_06049D44, 133};
Routine r_06049E4E{module, 0x06049E4E, f_06049E4E, 295};
Routine r_0604A09C{module, 0x0604A09C, f_0604A09C, 106};

namespace {
using namespace enemies_g;

constexpr u32 kEffectSize = 0x20;
// Both masks are tested for all their bits set: a direction word of 0x00F0 asks for the link,
// 0x0070 does not.
constexpr u32 kVariantBits = 0x000F, kLinkBits = 0x00F0;
constexpr u32 kLinkId = 4;
constexpr u32 kFlash = 0x8000;
constexpr u32 kPlainMode = 0x0080, kFadeMode = 0x0180;

// The values in which the three linked break-ups differ; linked_break_up holds the rest of their
// behaviour.
struct LinkedLook {
    const Routine& self;
    // The twin is the address of the handler that takes over an unlinked object. The three twins
    // used below are forms 0 to 2 of the wreck handlers' kEndForms.
    u32 twin, patterns, colour, script;
    u32 sound_clear, sound_set;
    SH2Fn draw;
    bool closing_sound; // the set-up's last call is a sound, not the script start
};

// Phases 0 and 1 set the slot up without drawing, phase 2 steps the script and draws, and a higher
// phase just returns. Clearing kKind is how the handler gives up its slot.
void linked_break_up(SH2Context& ctx, const LinkedLook& m) {
    Handler h(ctx, m.self);
    const u32 obj = h.obj;
    const u32 phase = h.phase();
    enemies_bc::save(ctx, 12);
    if (phase == 2) {
        // A negative result means the script has ended; the slot is then given up without a last
        // draw.
        if (i32(h.fn4(f_0601417A, h.record(), 0x11C)) < 0) {
            st8(obj + slot::kKind, 0);
        } else {
            h.fn4(f_06042232, obj, 0x12E);
            h.fn4(f_060277D4, h.record(), 0x138);
            h.fn4(f_06014380, obj, 0x142);
            ctx.r[4] = h.record();
            // The tail exits leave before the restore at the bottom, so they are given the same
            // register count, 12, as the save at the top.
            return h.tail(12, m.draw);
        }
    } else if (phase <= 1) {
        // This comes before the first write to the slot, so the twin gets the object exactly as it
        // arrived.
        if (ld32(obj + slot::kEntry) == 0) {
            if ((ld16(obj + slot::kHeading) & kLinkBits) != kLinkBits) {
                ctx.r[4] = m.twin;
                ctx.r[5] = obj;
                return h.tail(12, f_06005F68);
            }
            ctx.r[5] = kLinkId;
            // A result of all ones means the link could not be had, and the effect is dropped
            // rather than handed to the twin.
            if (h.fn4(f_060136A4, obj, 0x2A) == 0xFFFFFFFF) {
                st8(obj + slot::kKind, 0);
                enemies_bc::restore(ctx, 12);
                return rts(ctx);
            }
        }
        h.zero_velocity();
        st8(obj + slot::kSize, kEffectSize);
        st8(obj + slot::kCredit, 0);
        st8(obj + slot::kHitClass, 0);
        st32(obj + slot::kPatternTable, m.patterns);
        st16(obj + slot::kPattern, 1);
        st16(obj + slot::kColour, m.colour);
        const u32 direction = ld16(obj + slot::kHeading);
        bool quiet = false;
        // The two nibbles act independently: 0x000F gives fade mode, 0x00F0 the flash bit, 0x00FF
        // both, and either one silences the random sound.
        if ((direction & kVariantBits) == kVariantBits) {
            st16(obj + slot::kDrawFlags, kFadeMode);
            quiet = true;
        } else {
            st16(obj + slot::kDrawFlags, kPlainMode);
        }
        if ((direction & kLinkBits) == kLinkBits) {
            // ORed in after the colour was stored, so 0x06B0 becomes 0x86B0. An object that
            // arrived already linked gets this too if its link bits are all set.
            st16(obj + slot::kColour, ld16(obj + slot::kColour) | kFlash);
            quiet = true;
        }
        // A quiet break-up skips the random number as well as the sound.
        if (!quiet) {
            ctx.r[4] = (h.random(0xAA) & 8) ? m.sound_set : m.sound_clear;
            h.fn(f_06011B44, 0xBA);
        }
        // The phase has to be stored before the tail call below, which does not come back here;
        // otherwise the set-up would run again next turn.
        st8(obj + slot::kPhase, 2);
        ctx.r[5] = m.script;
        if (!m.closing_sound) {
            ctx.r[4] = h.record();
            return h.tail(12, f_060141CC);
        }
        h.fn4(f_060141CC, h.record(), 0xD6);
        // This sound does not depend on quiet, so a silenced break-up with closing_sound still
        // plays it.
        h.fn4(f_06011B44, 0x24, 0xDE);
    }
    enemies_bc::restore(ctx, 12);
    rts(ctx);
}
} // namespace

void f_0604990C(SH2Context& ctx) {
    linked_break_up(ctx, {r_0604990C, 0x06028F6C, kSpritePatternTable, 0x06B0, kExplosionScript, 0x22, 0x23,
                          f_0600E352, true});
}
void f_06049A98(SH2Context& ctx) {
    linked_break_up(ctx, {r_06049A98, 0x060290B0, kSpritePatternTable, 0x06B0, kExplosionScript, 0x22, 0x23,
                          f_0600DBAE, false});
}
void f_06049BEA(SH2Context& ctx) {
    linked_break_up(ctx, {r_06049BEA, 0x060291EC, kExplosionPatternTable, 0x0680, kExplosionScript2, 0x20,
                          0x21, f_0600E352, false});
}

namespace {
constexpr u32 kHandOffColour = 0x1EB0;
constexpr u32 kHandOffSpawn = 0x0200, kHandOffVariant = 0x00FF;
constexpr u32 kSecondSound = 0x46;
} // namespace

// Unlike the linked break-ups, the end of the script does not clear kKind: the slot lives on under
// the landing handler.
void f_06049D44(SH2Context& ctx) {
    Handler h(ctx, r_06049D44);
    const u32 obj = h.obj;
    const u32 phase = h.phase();
    enemies_bc::save(ctx, 12);
    if (phase <= 1) {
        st8(obj + slot::kCredit, 0);
        st8(obj + slot::kHitClass, 0);
        st16(obj + slot::kDrawFlags, kPlainMode);
        st32(obj + slot::kPatternTable, kSpritePatternTable);
        st16(obj + slot::kPattern, 1);
        st16(obj + slot::kColour, kHandOffColour);
        st8(obj + slot::kPhase, 2);
        ctx.r[5] = kExplosionScript;
        h.fn4(f_060141CC, h.record(), 0x30);
        ctx.r[4] = (h.random(0x36) & 8) ? 0x21 : 0x20;
        h.fn(f_06011B44, 0x44);
        // Asks for the second sound on the first turn of phase 2, one turn after the random one.
        st16(obj + slot::kWord116, 1);
    } else if (phase == 2) {
        if (ld16(obj + slot::kWord116) != 0) {
            st16(obj + slot::kWord116, 0);
            h.fn4(f_06011B44, kSecondSound, 0x6A);
        }
        if (i32(h.fn4(f_0601417A, h.record(), 0x74)) >= 0) {
            ctx.r[4] = h.record();
            return h.tail(12, f_0600E352);
        }
        // These words and the depth are left in the slot for the landing handler, so they must be
        // written before the jump. X and Y stay where the break-up was.
        st16(obj + slot::kControl, kHandOffSpawn);
        st16(obj + slot::kWord114, 0);
        st16(obj + slot::kWord118, kHandOffVariant);
        st32(obj + slot::kZ, ld32(ld32(kSecondFrameEntry) + kEntryDepth));
        ctx.r[4] = family_entry::kLandingHandler;
        ctx.r[5] = obj;
        return h.tail(12, f_06005F68);
    }
    enemies_bc::restore(ctx, 12);
    rts(ctx);
}

namespace {
constexpr u32 kBurstPattern = 0x9D, kDriftPattern = 0x9F;
constexpr u32 kBurstColour = 0x86B0, kRecordColour = 0x06B0, kVariantColour = 0x7EB0,
              kVariantColourBits = 0x7800;
// 4.0 in 16.16 fixed point.
constexpr u32 kRise = 0x00040000;
constexpr u32 kVariantFlag = 0x8000, kSizeBits = 0x7FFF;
constexpr u32 kHold = 10;
constexpr u32 kPhaseStart = 0x0100, kPhaseStep = 0x80;
constexpr u32 kBurstPatterns = 25, kDriftPatterns = 23;
constexpr i32 kSmallest = 0x180;

// The phase word stepped; r0 the pattern it names, or -1 once it wrapped.
i32 step_phase(Handler& h, u32 patterns, u32 first, u32 off) {
    // fn4 fills in r4 alone, so the step and the pattern count go into r5 and r6 beforehand.
    h.ctx.r[5] = kPhaseStep;
    h.ctx.r[6] = patterns;
    const u32 i = h.fn4(f_0602E5AE, h.obj + slot::kWord122, off);
    // The pattern is stored even on the turn the phase wraps, but both callers then give up the
    // slot without drawing it.
    st16(h.obj + slot::kPattern, first + i);
    return ld8(kPhaseWrapFlag) != 0 ? -1 : 0;
}
// A 16-bit word grown by step and held at size unless it reads negative.
void grow(u32 address, u32 step, u32 size) {
    // With size 0x200 and step 0xC0, a word of 0x80 goes to 0x140 and then 0x200; a further step
    // to 0x2C0 would be set back to 0x200.
    st16(address, ld16(address) + step);
    if (sword(address) > i32(size)) st16(address, size);
}
} // namespace

// Phase 0 sets up the slot and its extra record. Phase 1 has two stages told apart by kWord116:
// while it is 1 both grow, once it is 0 the slot's own sprite runs through the patterns and
// shrinks.
void f_06049E4E(SH2Context& ctx) {
    Handler h(ctx, r_06049E4E);
    const u32 obj = h.obj;
    const u32 phase = h.phase();
    enemies_bc::save(ctx, 9);
    // Valid only once the request in phase 0 has succeeded; the failure path gives up the slot
    // without touching it.
    const auto record = [&] { return ld32(obj + slot::kChildren); };
    if (phase == 0) {
        ctx.r[5] = 1;
        if (h.fn4(f_0601562A, obj, 0x1E) == 0) {
            st8(obj + slot::kKind, 0);
        } else {
            st16(obj + slot::kDrawFlags, kPlainMode);
            st8(obj + slot::kSize, kEffectSize);
            st16(obj + slot::kPattern, kBurstPattern);
            st32(obj + slot::kPatternTable, kSpritePatternTable);
            st8(obj + slot::kCredit, 0);
            st8(obj + slot::kHitClass, 0);
            st16(obj + slot::kScaleY, 0x100);
            st16(obj + slot::kColour, kBurstColour);
            h.zero_velocity();
            // Raised before the position is copied, so the extra record starts at the same depth
            // as the slot's own.
            st32(obj + slot::kZ, ld32(obj + slot::kZ) + kRise);
            ctx.r[4] = obj;
            ctx.r[5] = 0;
            ctx.r[6] = kSpritePatternTable;
            h.fn(f_06040DC8, 0x76);
            st16(record() + rec::kScaleY, 0x80);
            st16(record() + rec::kColour, kRecordColour);
            st32(record() + 36, ld32(obj + slot::kX));
            st32(record() + 40, ld32(obj + slot::kY));
            st32(record() + 44, ld32(obj + slot::kZ));
            // Bit 15 of kControl is the variant and the rest the final size. The variant is kept
            // in kWord118 because the bit is masked off below: 0x8200 leaves size 0x200 with
            // kWord118 at 1, and no sound.
            if (ld16(obj + slot::kControl) & kVariantFlag) {
                st16(record() + rec::kColour, kVariantColour);
                st16(obj + slot::kWord118, 1);
            } else {
                st16(obj + slot::kWord118, 0);
                h.fn4(f_06011B44, 0x24, 0xD0);
            }
            st16(obj + slot::kControl, ld16(obj + slot::kControl) & kSizeBits);
            // Saved before kHeading is cleared a few lines down; the hold count later clears this
            // copy.
            st16(obj + slot::kWord114, ld16(obj + slot::kHeading));
            st16(obj + slot::kWord116, 1);
            st16(obj + slot::kWord122, kPhaseStart);
            st16(obj + slot::kWord124, kHold);
            st16(obj + slot::kHeading, 0);
            st16(record() + rec::kHeading, 0);
            st8(obj + slot::kPhase, 1);
        }
    } else if (phase == 1) {
        const u32 size = ld16(obj + slot::kControl);
        if (ld16(obj + slot::kWord116) != 0) {
            // The scale is tested before it grows, so the extra record is still drawn on the turn
            // it reaches full size. With size 0x200 it starts at 0x80, two turns bring it to
            // 0x200, and the third turn switches stage.
            if (sword(record() + rec::kScaleY) >= i32(size)) {
                st16(obj + slot::kDrawFlags, kFadeMode);
                // Drops the 0x8000 bit of kBurstColour. For the variant, 0x06B0 with 0x7800 gives
                // 0x7EB0, the colour its extra record had.
                st16(obj + slot::kColour, kRecordColour);
                if (ld16(obj + slot::kWord118) != 0)
                    st16(obj + slot::kColour, kRecordColour | kVariantColourBits);
                st16(obj + slot::kScaleY, size);
                // From here on the extra record is no longer drawn, though it stays attached until
                // the release at the end.
                st16(obj + slot::kWord116, 0);
                h.fn4(f_0600ECAA, h.record(), 0x170);
            } else {
                grow(obj + slot::kScaleY, 0x100, size);
                grow(record() + rec::kScaleY, 0xC0, size);
                h.fn4(f_0600ECAA, h.record(), 0x1C4);
                h.fn4(f_0600ECAA, record(), 0x1CE);
            }
        } else if (step_phase(h, kBurstPatterns, kBurstPattern, 0x1E8) < 0) {
            // The release comes while the slot is still in use; kKind is cleared after it.
            h.release(0x1FE);
            st8(obj + slot::kKind, 0);
        } else {
            const u32 hold = (ld16(obj + slot::kWord124) - 1) & 0xFFFF;
            st16(obj + slot::kWord124, hold);
            // Starting from 10, the count reaches zero on the tenth turn of this stage, and the
            // saved heading is cleared then.
            if (hold == 0) st16(obj + slot::kWord114, 0);
            st16(obj + slot::kScaleY, ld16(obj + slot::kScaleY) - 64);
            // The signed read matters for small sizes: 0x20 less 64 wraps to 0xFFE0, which reads
            // as negative and is raised to the floor. From 0x200 the scale goes to 0x1C0, then
            // stays at 0x180.
            if (sword(obj + slot::kScaleY) < kSmallest) st16(obj + slot::kScaleY, kSmallest);
            h.fn4(f_0600ECAA, h.record(), 0x23E);
        }
    }
    enemies_bc::restore(ctx, 9);
    rts(ctx);
}

void f_0604A09C(SH2Context& ctx) {
    Handler h(ctx, r_0604A09C);
    const u32 obj = h.obj;
    const u32 phase = h.phase();
    enemies_bc::save(ctx, 13);
    if (phase <= 1) {
        st8(obj + slot::kSize, kEffectSize);
        st8(obj + slot::kCredit, 0);
        st8(obj + slot::kHitClass, 0);
        st16(obj + slot::kDrawFlags, kPlainMode);
        st32(obj + slot::kPatternTable, kSpritePatternTable);
        st16(obj + slot::kPattern, 1);
        st16(obj + slot::kColour, kRecordColour);
        st8(obj + slot::kPhase, 2);
        // step_phase counts on this word from the next turn, so it has to start from a known
        // value.
        st16(obj + slot::kWord122, 0);
        ctx.r[4] = h.record();
        ctx.r[5] = kExplosionScript;
        return h.tail(13, f_060141CC);
    }
    if (phase == 2) {
        if (step_phase(h, kDriftPatterns, kDriftPattern, 0x5A) < 0) {
            st8(obj + slot::kKind, 0);
        } else {
            h.fn4(f_06014380, obj, 0x6E);
            h.fn4(f_0600DBAE, h.record(), 0x78);
            // Worked out after the draw, so the new scale counts from the next turn. The spawn
            // word is sign-extended and shifted to 16.16: 0x0100 becomes 0x00010000, and 0xFF00
            // becomes 0xFFFF0000.
            ctx.r[4] = lds16(obj + slot::kControl) << 8;
            ctx.r[5] = ld32(kCameraZ) - ld32(obj + slot::kZ);
            st16(obj + slot::kScale, h.fn(f_06057B38, 0x8E));
        }
    }
    enemies_bc::restore(ctx, 13);
    rts(ctx);
}

} // namespace p_stv
