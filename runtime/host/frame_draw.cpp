/*
 * Draws one output picture per call: the game frame first, then the overlays from back to front,
 * then the present. The frame goes out either as the plain game texture or as a cached filtered
 * copy, and a filter failure falls back to the plain path until the picture size or the filter
 * changes. Both textures are filled lazily, guarded by flags that must be cleared when the frame
 * changes, since nothing here compares frames. The overlay helpers work in output pixels, many
 * scaling their sizes by the window's display scale, and rely on the output size that draw()
 * refreshes before calling them.
 */
#include "runtime/host/frame_draw.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/core/watchdog.h"
#include "runtime/devices/bios.h"
#include "runtime/host/board.h"
#include "runtime/host/events.h"
#include "runtime/host/kit.h"
#include "runtime/host/menu.h"
#include "runtime/host/notices.h"
#include "runtime/host/pads.h"
#include "runtime/host/present.h"
#include "runtime/host/settings_host.h"
#include "runtime/host/touch.h"
#include "runtime/host/window.h"
#include "runtime/tools/player_state.h"
#include "runtime/video/crt/crt_lottes.h"
#include "runtime/video/frame.h"

i32 output_w = 0;
i32 output_h = 0;
bool crt_current = false;
u64 slot_hud_until = 0;
bool slot_occupied = false;
bool menu_shown = false;
bool quitting = false;

namespace {

constexpr SDL_FColor kPanel{0.09f, 0.10f, 0.13f, 0.92f};
constexpr SDL_FColor kTitle{0.95f, 0.96f, 0.98f, 1.0f};

SDL_Texture* crt_texture = nullptr;
// The size last attempted, recorded even when creating the texture fails, so that a failure can be
// tied to that size.
i32 crt_w = 0;
i32 crt_h = 0;
// The output position the filter last rendered for; the filter takes it as input, so a move alone
// makes the texture stale.
i32 crt_x = 0;
i32 crt_y = 0;
bool crt_failed = false;
std::unique_ptr<crt::Filter> crt_filter;

SDL_FRect to_rect(const PictureRect& p) {
    return {float(p.x), float(p.y), float(p.w), float(p.h)};
}

void draw_plain(SDL_Renderer* r, const PictureRect& p) {
    // The upload waits until the plain picture is really needed. The size check keeps SDL from
    // reading past the frame's pixels, because the pitch and the rows are taken from frame_w and
    // the texture, not from the frame itself.
    if (!game_texture_filled && current_frame && current_frame->width == frame_w &&
        current_frame->height == frame_h) {
        SDL_UpdateTexture(game_texture, nullptr, current_frame->pixels.data(), frame_w * 4);
        game_texture_filled = true;
    }
    SDL_FRect dst = to_rect(p);
    SDL_RenderTexture(r, game_texture, nullptr, &dst);
}

// Filters into crt_texture; false when the filtered picture cannot be shown.
bool draw_filtered(SDL_Renderer* r, const PictureRect& p) {
    const HostDisplay& display = host_display();
    // A failure counts for one picture size, so a resize earns a new attempt.
    if (p.w != crt_w || p.h != crt_h) crt_failed = false;
    if (p.w != crt_w || p.h != crt_h || !crt_texture) {
        if (crt_texture) SDL_DestroyTexture(crt_texture);
        crt_texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, p.w, p.h);
        crt_w = p.w;
        crt_h = p.h;
        crt_current = false;
        if (!crt_texture) return false;
        SDL_SetTextureScaleMode(crt_texture, SDL_SCALEMODE_NEAREST);
    }
    if (!crt_current || p.x != crt_x || p.y != crt_y) {
        // Cleared before the lock, so a failed lock or a failed render leaves the texture marked
        // stale and the function returns false.
        crt_current = false;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(crt_texture, nullptr, &pixels, &pitch)) {
            try {
                if (!crt_filter) crt_filter = std::make_unique<crt::Filter>();
                // Mode 1 picks lottes and any other nonzero mode picks royale. SDL gives the pitch
                // in bytes while the filter writes 32-bit pixels, hence the division by 4.
                crt_filter->render(display.crt_mode == 1 ? crt::Mode::lottes : crt::Mode::royale,
                                   current_frame->pixels.data(), frame_w, frame_h, static_cast<u32*>(pixels),
                                   p.w, p.h, pitch / 4, display.picture_scale != 0, p.x, p.y);
                crt_x = p.x;
                crt_y = p.y;
                crt_current = true;
            } catch (const std::bad_alloc&) {
                // Caught here so that the texture is still unlocked; the message reaches the log
                // through SDL_GetError in draw_picture.
                SDL_SetError("Not enough memory for the CRT picture");
            }
            SDL_UnlockTexture(crt_texture);
        }
    }
    if (!crt_current) return false;
    SDL_FRect dst = to_rect(p);
    return SDL_RenderTexture(r, crt_texture, nullptr, &dst);
}

void draw_picture(SDL_Renderer* r) {
    const HostDisplay& display = host_display();
    PictureRect p = picture_rect(output_w, output_h, frame_w, frame_h, display.picture_scale, bios_pal());
    // The filter reads current_frame directly, so the frame must exist and match frame_w and
    // frame_h, and the target must have at least one pixel each way.
    bool crt = display.crt_mode != 0 && current_frame && current_frame->width == frame_w &&
               current_frame->height == frame_h && p.w >= 1 && p.h >= 1;
    if (!crt) return draw_plain(r, p);
    // Without this a failing filter would be rebuilt, and its failure logged, on every draw at the
    // same size.
    if (crt_failed && crt_w == p.w && crt_h == p.h) return draw_plain(r, p);
    if (draw_filtered(r, p)) return;
    sat_note("CRT filter unavailable at %dx%d: %s", p.w, p.h, SDL_GetError());
    crt_failed = true;
    crt_filter.reset();
    if (crt_texture) SDL_DestroyTexture(crt_texture);
    crt_texture = nullptr;
    draw_plain(r, p);
}

float brighter(float c) {
    return std::min(1.3f * c + 0.15f, 1.0f);
}

struct ButtonStyle {
    SDL_FColor fill;
    SDL_FColor label;
};

// The tests run in order and the first matching bit group decides the colours; a mask that matches
// none takes the last return of its style.
ButtonStyle button_style(u16 mask, bool japanese) {
    constexpr SDL_FColor light{0.92f, 0.92f, 0.94f, 1}, dark{0.22f, 0.22f, 0.25f, 1};
    if (japanese) {
        if (mask & 0x0400) return {{0.20f, 0.66f, 0.45f, 1}, light};
        if (mask & 0x0200) return {{0.20f, 0.45f, 0.82f, 1}, light};
        if (mask & 0x0100) return {{0.93f, 0.77f, 0.18f, 1}, dark};
        if (mask & 0x0070) return {{0.80f, 0.80f, 0.83f, 1}, dark};
        return {{0.90f, 0.42f, 0.63f, 1}, light};
    }
    if (mask & 0x0088) return {{0.36f, 0.36f, 0.39f, 1}, light};
    if (mask & 0x0800) return {{0.27f, 0.27f, 0.30f, 1}, light};
    return {{0.13f, 0.13f, 0.15f, 1}, light};
}

void draw_touch_pad(const TouchLayout& pad, u16 down, bool japanese) {
    float R = pad.dpad_r, cx = pad.dpad_x, cy = pad.dpad_y;
    constexpr SDL_FColor shadow{0, 0, 0, 0.3f};
    float g = japanese ? 0.42f : 0.13f, b = japanese ? 0.45f : 0.15f;
    ui_fill_circle(cx, cy, 1.08f * R, shadow);
    ui_fill_rounded({cx - R, cy - 0.31f * R, 2 * R, 0.62f * R}, 0.093f * R, {g, g, b, 0.55f});
    ui_fill_rounded({cx - 0.31f * R, cy - R, 0.62f * R, 2 * R}, 0.093f * R, {g, g, b, 0.55f});
    struct Direction {
        u16 mask;
        float dx, dy;
    };
    constexpr Direction directions[4] = {{0x1000, 0, -1}, {0x2000, 0, 1}, {0x4000, -1, 0}, {0x8000, 1, 0}};
    for (const Direction& dir : directions) {
        if (down & dir.mask) {
            // The lit square is centred 0.62 R out and is 0.62 R wide, so with R = 100 it spans 31
            // to 93 along the arm: from the edge of the centre square to just short of the tip.
            float sx = cx + dir.dx * 0.62f * R, sy = cy + dir.dy * 0.62f * R;
            ui_fill_rounded({sx - 0.31f * R, sy - 0.31f * R, 0.62f * R, 0.62f * R}, 0.093f * R,
                            {brighter(g), brighter(g), brighter(b), 0.85f});
        }
        ui_fill_circle(cx + dir.dx * 0.74f * R, cy + dir.dy * 0.74f * R, 0.09f * R, {1, 1, 1, 0.35f});
    }
    for (const TouchButton& button : pad.buttons) {
        ButtonStyle style = button_style(button.mask, japanese);
        bool pressed = button.mask & down;
        SDL_FColor fill = pressed ? SDL_FColor{brighter(style.fill.r), brighter(style.fill.g),
                                               brighter(style.fill.b), 0.85f}
                                  : SDL_FColor{style.fill.r, style.fill.g, style.fill.b, 0.55f};
        SDL_FColor label = style.label;
        label.a = pressed ? 1.0f : 0.8f;
        // Kind 0 is a circle whose w is its radius. For the other kinds w and h are the full width
        // and height around the centre, with kind 1 rounded by half its height into a pill.
        if (button.kind == 0) {
            float r = button.w;
            ui_fill_circle(button.x, button.y, 1.1f * r, shadow);
            ui_fill_circle(button.x, button.y, r, fill);
            ui_text(button.x, button.y, 0.8f * r, button.label, label, true, UiAlign::centre);
            continue;
        }
        float bw = button.w, bh = button.h;
        float radius = button.kind == 1 ? 0.5f * bh : 0.3f * bh;
        SDL_FRect box{button.x - bw / 2, button.y - bh / 2, bw, bh};
        ui_fill_rounded({box.x - 4, box.y - 4, box.w + 8, box.h + 8}, radius + 4, shadow);
        ui_fill_rounded(box, radius, fill);
        ui_text(button.x, button.y, (button.kind == 1 ? 0.42f : 0.5f) * bh, button.label, label, true,
                UiAlign::centre);
    }
}

void draw_menu_button(const TouchLayout& pad) {
    float mr = pad.menu_r, cx = pad.menu_x, cy = pad.menu_y;
    ui_fill_circle(cx, cy, mr, {0.13f, 0.13f, 0.15f, 0.55f});
    for (float dy : {-0.32f, 0.0f, 0.32f})
        ui_fill_rounded({cx - 0.5f * mr, cy + dy * mr - 0.07f * mr, mr, 0.14f * mr}, 0.07f * mr,
                        {1, 1, 1, 0.8f});
}

void draw_resume_box(float d) {
    // Taken at the first call and kept for the rest of the process, as the zero point of the
    // progress bar.
    static u64 start = sat_vblanks();
    float W = float(output_w), H = float(output_h);
    ui_fill_rounded({0, 0, W, H}, 0, {0, 0, 0, 0.45f});
    float bw = std::min(420 * d, 0.86f * W);
    float x = (W - bw) / 2;
    float y = H - 120 * d - std::max(32 * d, 0.08f * H);
    ui_fill_rounded({x, y, bw, 120 * d}, 20 * d, kPanel);
    const std::string& label = g_cfg.resume_label;
    ui_text(x + bw / 2, y + 40 * d, 18 * d, label.empty() ? "Getting back to where you were" : label, kTitle,
            true, UiAlign::centre);
    // With start 100, a target of 700 and the count at 400, the bar is at 0.5. The comparison
    // avoids a division by zero and unsigned wrap-around when the target is not after the start.
    double f = g_cfg.resume > start ? double(sat_vblanks() - start) / double(g_cfg.resume - start) : 1.0;
    float track = bw - 56 * d;
    ui_fill_rounded({x + 28 * d, y + 76 * d, track, 8 * d}, 4 * d, {0.25f, 0.27f, 0.32f, 1});
    // The bar is at least as wide as it is high, so its rounded ends keep their shape near zero
    // progress.
    float bar = std::max(8 * d, track * float(std::min(f, 1.0)));
    ui_fill_rounded({x + 28 * d, y + 76 * d, bar, 8 * d}, 4 * d, {0.27f, 0.47f, 0.95f, 1});
}

void draw_boss_screen(float d) {
    ui_fill_rounded({0, 0, float(output_w), float(output_h)}, 0, {0.06f, 0.07f, 0.09f, 1});
    ui_text(float(output_w) / 2, float(output_h) / 2, 22 * d, "Preparing boss encounter\u2026", {1, 1, 1, 1},
            true, UiAlign::centre);
}

void draw_slot_hint(float d) {
    std::string text =
        "Slot " + std::to_string(current_slot()) + (slot_occupied ? "  \u2022  Occupied" : "  \u2022  Empty");
    float w = ui_text_width(15 * d, text, true) + 24 * d;
    float y = float(output_h) - 38 * d;
    ui_fill_rounded({8 * d, y, w, 30 * d}, 6 * d, {0.09f, 0.10f, 0.13f, 0.90f});
    ui_text(8 * d + w / 2, y + 15 * d, 15 * d, text, {1, 1, 1, 1}, true, UiAlign::centre);
}

void draw_notice(float d) {
    const Notice* notice = notice_shown(u64(host_steady_ns()));
    if (!notice) return;
    std::vector<std::string> lines;
    // Splits the text at newlines: "a\nb" gives two lines, a trailing newline gives an empty last
    // line, and empty text gives none, leaving just the title.
    for (size_t start = 0; !notice->text.empty() && start <= notice->text.size();) {
        size_t end = notice->text.find('\n', start);
        if (end == std::string::npos) end = notice->text.size();
        lines.push_back(notice->text.substr(start, end - start));
        start = end + 1;
    }
    float widest = ui_text_width(17 * d, notice->title, true);
    for (const std::string& line : lines)
        widest = std::max(widest, ui_text_width(14 * d, line, false));
    float W = float(output_w);
    float width = std::min(W - 32 * d, widest + 36 * d);
    float x = W - width - 16 * d, y = 16 * d;
    // The title takes 52 units and each line adds 22, so two lines make a box 96 units high before
    // display scaling.
    ui_fill_rounded({x, y, width, (52 + 22 * float(lines.size())) * d}, 16 * d, kPanel);
    ui_text(x + 18 * d, y + 26 * d, 17 * d, notice->title, kTitle, true, UiAlign::left);
    for (size_t i = 0; i < lines.size(); i++)
        ui_text(x + 18 * d, y + (50 + 22 * float(i)) * d, 14 * d, lines[i], {0.60f, 0.63f, 0.69f, 1}, false,
                UiAlign::left);
}

void draw_saving_pill(float d) {
    float W = float(output_w);
    ui_fill_rounded({W / 2 - 70 * d, 24 * d, 140 * d, 40 * d}, 20 * d, {0.09f, 0.10f, 0.13f, 0.90f});
    ui_text(W / 2, 44 * d, 17 * d, "Saving\u2026", {1, 1, 1, 0.95f}, true, UiAlign::centre);
}

} // namespace

// Fits the largest 4:3 box first, then narrows it by scale mode. All sums are integer and 64-bit;
// an empty output or frame gives an empty rectangle.
PictureRect picture_rect(i32 W, i32 H, i32 fw, i32 fh, i32 scale, bool pal) {
    if (W <= 0 || H <= 0 || fw <= 0 || fh <= 0) return {0, 0, 0, 0};
    // The number of lines that fills the full picture height. A PAL frame is measured against at
    // least 256 lines, or 512 when it has more than 256, so a shorter one keeps black bands.
    i64 r = pal ? std::max<i64>(fh, fh > 256 ? 512 : 256) : fh;
    i64 bw, bh;
    if (i64(W) * 3 / 4 <= H) {
        bw = W;
        bh = i64(W) * 3 / 4;
    } else {
        bw = i64(H) * 4 / 3;
        bh = H;
    }
    i64 w = bw, h = bh;
    if (scale == 1) {
        i64 k = bh / r;
        if (k >= 1) {
            // Height is a whole multiple of the lines and width is 4/3 of it, rounded to nearest:
            // 224 lines in 1920 x 1080 give k = 4, so 1195 x 896. With k = 0 the 4:3 fit stays.
            h = k * r;
            w = (4 * h + 1) / 3;
        }
    } else if (scale == 2) {
        // Doubles the axis that has the coarser pixels, so 704 x 224 counts as 704 x 448 and fits
        // 1920 x 1080 twice, as 1408 x 896.
        i64 pw = fw <= 352 && fh > 256 ? 2 * i64(fw) : fw;
        i64 ph = fw > 352 && fh <= 256 ? 2 * r : r;
        i64 k = std::min(W / pw, H / ph);
        if (k >= 1) {
            w = k * pw;
            h = k * ph;
        } else {
            // Too small for even one whole multiple, so the picture shrinks in proportion: 320 x
            // 224 in a 300 x 400 output becomes 300 x 210.
            i64 tall = ph * W / pw;
            if (tall > H) {
                w = pw * H / ph;
                h = H;
            } else {
                w = W;
                h = tall;
            }
        }
    }
    // Cuts the height to the lines the frame really has: 224 PAL lines of 256 in a 1080 high box
    // take 945, and the centring below splits the rest.
    h = h * fh / r;
    return {i32((W - w) / 2), i32((H - h) / 2), i32(w), i32(h)};
}

void draw() {
    SDL_Window* window = host_sdl_window();
    SDL_Renderer* r = host_sdl_renderer();
    if (!window || !r) return;
    // Nothing would be seen, so the draw and its present are skipped; output_w and output_h keep
    // their previous values.
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_OCCLUDED)) return;
    SDL_GetCurrentRenderOutputSize(r, &output_w, &output_h);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    float d = SDL_GetWindowDisplayScale(window);
    // SDL reports failure as 0, which would shrink every scaled overlay to nothing; the negated
    // test also catches NaN.
    if (!(d > 0)) d = 1;
    if (game_texture) draw_picture(r);
    bool resuming = g_cfg.resume != 0 && sat_vblanks() < g_cfg.resume;
    board_frame(resuming);
    if (resuming) {
        draw_resume_box(d);
    } else if (!menu_shown) {
        online_card_draw(output_w, d);
    }
    if (menu_shown) {
        draw_menu();
    } else {
        bool pad = touch_shown(), button = menu_button_shown();
        if (pad || button) {
            TouchLayout layout = pad_layout();
            bool japanese = host_settings().get("touch", "style") == "japanese";
            if (pad) draw_touch_pad(layout, touch_word, japanese);
            if (button) draw_menu_button(layout);
        }
        // Opaque and drawn after the touch controls, so it covers them and the picture, while the
        // slot hint and notices still appear on top.
        if (practise::phase == 3) draw_boss_screen(d);
        if (u64(host_steady_ns()) < slot_hud_until) draw_slot_hint(d);
    }
    draw_notice(d);
    if (quitting) draw_saving_pill(d);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    // Presenting can block, for instance on vertical sync, so the call is named just before it and
    // the name is replaced straight after.
    g_host_call.store("SDL_RenderPresent", std::memory_order_release);
    SDL_RenderPresent(r);
    g_host_call.store("", std::memory_order_release);
}

// The next filtered draw rebuilds both objects, because a null texture forces a new one even when
// the size is unchanged.
void drop_tv_filter() {
    crt_current = false;
    crt_failed = false;
    crt_filter.reset();
    if (crt_texture) SDL_DestroyTexture(crt_texture);
    crt_texture = nullptr;
}
