// The ranking name entry of one player on the after-game screen: a cursor
// over the game's alphabet, buttons that enter or rub out, the end mark,
// start and the time-outs that end the entry, and the large glyphs that draw
// the name and blink it.
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "recompiled/arcade/stv/display_text/display_text.h"

namespace p_stv {

// Handles one player's name entry a frame at a time. Sub-mode 0 resets the cursor and name, and
// sub-mode 1 moves the cursor, acts on the buttons and blinks the glyph at the current slot. Each
// player has a slot, an alphabet index and three name bytes, which the drawing helpers read from
// memory, so the order of drawing and updating matters. Finishing sets the player's bit in a
// shared mask, and from then on calls only blink the finished name.
Routine r_0600AB8C{module, 0x0600AB8C, f_0600AB8C, 26};
Routine r_0600ABD8{module, 0x0600ABD8, f_0600ABD8, 28};
Routine r_0600AC26{module, 0x0600AC26, f_0600AC26, 24};
Routine r_0600AC96{module, 0x0600AC96, f_0600AC96, 18};
Routine r_0600ACC6{module, 0x0600ACC6, f_0600ACC6, 48};
Routine r_0600AD74{module, 0x0600AD74, f_0600AD74, 200};

namespace {
constexpr u32 kAlphabet = 0x06061680;
constexpr u32 kAlphabetSize = 42;
constexpr u32 kPlayerBits = 0x060616AC;
constexpr u32 kRecordName = 10;
constexpr u32 kIdleLimit = 360;

constexpr u32 kEndMark = 61, kRubOutMark = 62, kNeverEntered = 64;
constexpr u32 kFirstGlyph = 47;
constexpr u32 kGlyphCells = 9, kGlyphSide = 3;
constexpr u32 kHighlighted = 0xA000;
constexpr u32 kSlots = 3;
constexpr u32 kCursorSound = 7, kEnterSound = 9, kEndSound = 0x8008;
constexpr u32 kRight = 0x40, kLeft = 0x80, kDirections = 0xC0;
constexpr u32 kActKeys = 0x0F, kStart = 0x08, kRubOut = 0x02;

u32 cursor_slot(u32 player) {
    return menu::kEntryCursor + 8 * player;
}
u32 cursor_index(u32 player) {
    return menu::kEntryCursor + 8 * player + 4;
}
u32 name_at(u32 player) {
    return menu::kEntryName + 4 * player;
}
// The block fill of a glyph, the routine's last action.
void glyph(SH2Context& ctx, u32 player, u32 slot, u32 first) {
    u32* r = ctx.r;
    // Slots are three cells apart, the width of a glyph, so slot 2 starts 12 bytes into the
    // player's field.
    r[4] = ld32(menu::kEntryTextCells + 4 * player) + 6 * slot;
    r[5] = first & 0xFFFF;
    r[6] = kGlyphSide;
    r[7] = kGlyphSide;
    jump(ctx, f_06010F9E);
}
u32 first_word(u32 code, u32 added) {
    // Code 65 gives 9 * 18 = 162, or 0xA0A2 with the highlight added. The mask keeps the sum to
    // one cell word.
    return (kGlyphCells * ((code & 0xFF) - kFirstGlyph) + (added & 0xFFFF)) & 0xFFFF;
}
void selected_glyph(SH2Context& ctx, u32 added) {
    const u32 player = ctx.r[4] & 0xFFFF;
    const u32 code = ld8(kAlphabet + ld32(cursor_index(player)));
    glyph(ctx, player, ld32(cursor_slot(player)), first_word(code, added));
}
} // namespace

// Draws a given code in a given slot without consulting the cursor, as the blinking of a finished
// name needs.
void f_0600AC26(SH2Context& ctx) {
    menu::page_entry(ctx, r_0600AC26);
    const u32* r = ctx.r;
    glyph(ctx, r[4] & 0xFFFF, r[5], first_word(r[6], r[7]));
}

void f_0600AB8C(SH2Context& ctx) {
    menu::page_entry(ctx, r_0600AB8C);
    selected_glyph(ctx, 0);
}

void f_0600ABD8(SH2Context& ctx) {
    menu::page_entry(ctx, r_0600ABD8);
    selected_glyph(ctx, kHighlighted);
}

void f_0600AC96(SH2Context& ctx) {
    menu::page_entry(ctx, r_0600AC96);
    const u32 player = ctx.r[4] & 0xFFFF;
    // A first word of 0 blanks the cursor's slot, whatever letter the alphabet index points at.
    glyph(ctx, player, ld32(cursor_slot(player)), 0);
}

void f_0600ACC6(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_0600ACC6);
    u32* r = ctx.r;
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    r[14] = r[4] & 0xFFFF;
    // The bit is merged into the mask so that the other player's finished state is kept.
    st16(menu::kEntryDoneMask, ld16(menu::kEntryDoneMask) | ld16(kPlayerBits + 2 * r[14]));
    r[4] = name_at(r[14]);
    branch_poll(ctx, tm);
    // The filter may rewrite the name in place, so it has to run before the copy into the play
    // record.
    call(ctx, f_0600AB02, 0x0600ACF0);
    for (u32 k = 0; k < kSlots; k++)
        st8(kPlayRecords + 16 * r[14] + kRecordName + k, ld8(name_at(r[14]) + k));
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    r[4] = kEndSound;
    jump(ctx, f_06011B44);
}

void f_0600AD74(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_0600AD74);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4] & 0xFFFF;
    const u32 player = r[14];
    const u32 pressed = ld8(player == 0 ? 0x0606ED35 : 0x0606ED3A);
    r[13] = ld8(player == 0 ? 0x0606ED38 : 0x0606ED3F);
    const u32 repeat = r[13];
    auto own = [&](SH2Fn fn, u32 ret) {
        r[4] = player;
        branch_poll(ctx, tm);
        call(ctx, fn, ret);
    };
    auto sound = [&](u32 code, u32 ret) {
        r[4] = code;
        polled_call(ctx, tm, f_06011B44, ret);
    };
    auto leave = [&] {
        r[0] = repeat;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 11);
        rts(ctx);
    };
    const u32 sub_mode = ld8(kSubModeByte);
    if (sub_mode == 0) {
        st32(cursor_slot(player), 0);
        st32(cursor_index(player), 0);
        // 64 lies just below the first letter, so the name filter's wildcard accepts slots that
        // were never filled.
        st8(name_at(player) + 2, kNeverEntered);
        st8(name_at(player) + 1, kNeverEntered);
        st8(name_at(player), kNeverEntered);
        return leave();
    }
    if (sub_mode != 1) return leave();

    if ((ld16(kPlayerBits + 2 * player) & ld16(menu::kEntryDoneMask)) != 0) {
        const u32 blink = ld32(kPlayFrameCounter);
        // One glyph is drawn a frame: the low two bits pick slot 0, 1 or 2, and a value of 3 draws
        // nothing. Bit 2 picks the look, so counts 0 to 2 highlight the name and 4 to 6 draw it
        // plain.
        const u32 s = blink & 3;
        if (s != 3) {
            r[4] = player;
            r[5] = s;
            r[6] = ld8(name_at(player) + s);
            r[7] = (blink & 4) == 0 ? kHighlighted : 0;
            branch_poll(ctx, tm);
            call(ctx, f_0600AC26, 0x0600ADD4);
        }
        return leave();
    }

    // With both directions held, neither case matches and the cursor stays put.
    switch (repeat & kDirections) {
    case kRight: {
        u32 index = ld32(cursor_index(player)) + 1;
        // The alphabet is a ring: index 41 steps on to 0, and 0 steps back to 41.
        if (i32(index) >= i32(kAlphabetSize)) index = 0;
        st32(cursor_index(player), index);
        sound(kCursorSound, 0x0600AE12);
        break;
    }
    case kLeft: {
        u32 index = ld32(cursor_index(player)) - 1;
        if (i32(index) < 0) index = kAlphabetSize - 1;
        st32(cursor_index(player), index);
        sound(kCursorSound, 0x0600AE32);
        break;
    }
    default:
        break;
    }

    // The test is signed and strict, so a timer at exactly 0 still allows input, as does an idle
    // count of exactly 360.
    const bool timed_out = i32(ld32(kModeTimer)) < 0;
    const bool idle = ld32(menu::kEntryIdleFrames) > kIdleLimit;
    if ((pressed & kActKeys) != 0 || timed_out || idle) {
        const u32 c = ld8(kAlphabet + ld32(cursor_index(player)));
        const u32 slot = ld32(cursor_slot(player));
        if (c == kEndMark || (pressed & kStart) != 0 || timed_out || idle) {
            // The end mark is not a letter, so its glyph is blanked and nothing is stored. When
            // start or a time-out ends the entry on another code, that code is stored first,
            // because the finishing routine filters and copies the name.
            if (c == kEndMark)
                own(f_0600AC96, 0x0600AE7A);
            else
                st8(name_at(player) + slot, c);
            own(f_0600ACC6, 0x0600AE90);
            return leave();
        }
        if (c == kRubOutMark || (pressed & kRubOut) != 0) {
            // There is nothing before the first slot, so rubbing out there changes nothing.
            if (slot == 0) return leave();
            // The current slot is blanked while the cursor still points at it; only after the step
            // back does the chosen letter appear in the slot before.
            own(f_0600AC96, 0x0600AEB4);
            st32(cursor_slot(player), slot - 1);
            own(f_0600AB8C, 0x0600AEC2);
            return leave();
        }
        st8(name_at(player) + slot, c);
        // The helper draws at the stored slot, so the plain letter must be drawn before the slot
        // moves on, or it would land in the next one.
        own(f_0600AB8C, 0x0600AEDC);
        st32(cursor_slot(player), slot + 1);
        // The third letter ends the entry without the end mark, and returning here keeps the
        // cursor from being drawn in a fourth slot.
        if (slot + 1 == kSlots) {
            own(f_0600ACC6, 0x0600AEEE);
            return leave();
        }
        sound(kEnterSound, 0x0600AEFA);
    }
    // Bit 3 of the frame counter swaps the highlighted and plain glyph every eight frames, at the
    // new slot if a letter was just entered.
    own((ld32(kPlayFrameCounter) & 8) == 0 ? f_0600ABD8 : f_0600AB8C, 0x0600AF12);
    leave();
}

} // namespace p_stv
