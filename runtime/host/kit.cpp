/*
 * Draws the runtime's own shapes and text through one SDL renderer, which ui_open has to set
 * before anything can appear. Shapes are triangle fans in a flat colour. Text comes from glyph
 * atlases that are built on first use for a pixel size and weight and kept until the renderer
 * changes. Measuring and drawing look up the same atlas, so a box sized with ui_text_width fits
 * the line ui_text puts in it, as the online card relies on.
 */
#include "runtime/host/kit.h"

#include <SDL3/SDL.h>
#include <stb/stb_truetype.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <utility>

#include "runtime/host/fonts/fonts.h"
#include "runtime/online/online.h"

namespace {

// Characters beyond ASCII that an atlas carries. Atlas::extra is filled and searched in this
// order, and the count of 10 is written out again in the arrays and loops below, so they have to
// change together.
constexpr u32 kExtra[10] = {0x00B7, 0x2026, 0x2212, 0x2039, 0x203A, 0x2022, 0x2190, 0x2191, 0x2192, 0x2193};
constexpr int kAscii = 95; // code points 32-126

struct Atlas {
    SDL_Texture* texture = nullptr;
    i32 width = 0;
    i32 height = 0;
    float pixel_size = 0;
    // Both metrics are in pixels at pixel_size, measured upwards from the baseline, so descent is
    // normally negative.
    float ascent = 0;
    float descent = 0;
    stbtt_packedchar ascii[kAscii] = {};
    stbtt_packedchar extra[10] = {};
};

// The question mark stands in for every glyph the fonts do not carry.
const stbtt_packedchar& glyph(const Atlas& a, u32 cp) {
    if (cp >= 32 && cp <= 126) return a.ascii[cp - 32];
    for (int i = 0; i < 10; i++)
        if (kExtra[i] == cp) return a.extra[i];
    return a.ascii['?' - 32];
}

SDL_Renderer* g_renderer = nullptr;

// Packs both glyph sets of one weight into a single coverage bitmap, then makes a texture of it.
// Without a renderer, or when the texture cannot be created, the atlas still carries its metrics,
// so text can be measured though not drawn.
std::unique_ptr<Atlas> build(int d, bool bold) {
    auto a = std::make_unique<Atlas>();
    const unsigned char* font = bold ? inter_semibold : inter_regular;
    stbtt_fontinfo info;
    int ascender = 0, descender = 0, gap = 0;
    if (stbtt_InitFont(&info, font, stbtt_GetFontOffsetForIndex(font, 0)))
        stbtt_GetFontVMetrics(&info, &ascender, &descender, &gap);
    // Ascender minus descender spans d pixels, the rule stb_truetype also applies to a positive
    // font size, so these metrics agree with the packed glyphs. The test avoids a division by zero
    // when the font gave no metrics.
    float scale = ascender - descender != 0 ? float(d) / float(ascender - descender) : 0.0f;
    a->pixel_size = float(d);
    a->ascent = scale * float(ascender);
    a->descent = scale * float(descender);
    int width = 512, height = 64;
    std::vector<unsigned char> coverage;
    for (;;) {
        // Cleared for every attempt, because a pack that did not fit leaves glyphs behind at the
        // old bitmap size.
        coverage.assign(size_t(width) * size_t(height), 0);
        stbtt_pack_context pack;
        bool fits = false;
        if (stbtt_PackBegin(&pack, coverage.data(), width, height, 0, 1, nullptr)) {
            // Twice the horizontal detail, for smoother glyphs at fractional positions. Offsets
            // and advances stay in plain pixels.
            stbtt_PackSetOversampling(&pack, 2, 1);
            int extra[10];
            for (int i = 0; i < 10; i++)
                extra[i] = int(kExtra[i]);
            stbtt_pack_range ranges[2] = {};
            ranges[0].font_size = float(d);
            ranges[0].first_unicode_codepoint_in_range = 32;
            ranges[0].num_chars = kAscii;
            ranges[0].chardata_for_range = a->ascii;
            ranges[1].font_size = float(d);
            ranges[1].array_of_unicode_codepoints = extra;
            ranges[1].num_chars = 10;
            ranges[1].chardata_for_range = a->extra;
            fits = stbtt_PackFontRanges(&pack, font, 0, ranges, 2) != 0;
            stbtt_PackEnd(&pack);
        }
        // Past 8192 texels a side no renderer takes the texture; keep what packed.
        if (fits || width >= 8192) break;
        // Height catches up before width grows: 512x64, 512x128, 512x256, 512x512, 1024x512 and so
        // on.
        if (height < width)
            height *= 2;
        else
            width *= 2;
    }
    a->width = width;
    a->height = height;
    if (!g_renderer) return a;
    std::vector<u32> texels(coverage.size());
    // Coverage becomes the alpha of a white texel, so the vertex colour alone decides the colour
    // of the text.
    for (size_t i = 0; i < coverage.size(); i++)
        texels[i] = (u32(coverage[i]) << 24) | 0xFFFFFF;
    a->texture =
        SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (a->texture) {
        SDL_UpdateTexture(a->texture, nullptr, texels.data(), width * 4);
        SDL_SetTextureBlendMode(a->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(a->texture, SDL_SCALEMODE_LINEAR);
    }
    return a;
}

// The atlases of the renderer in use; their textures go with it, so another
// renderer starts with none.
std::map<std::pair<int, bool>, std::unique_ptr<Atlas>>& atlases() {
    static std::map<std::pair<int, bool>, std::unique_ptr<Atlas>> cache;
    return cache;
}

const Atlas& atlas(float size, bool bold) {
    // Sizes that round to the same key share one atlas. The returned reference holds until ui_open
    // clears the cache.
    int d = ui_atlas_key(size);
    std::unique_ptr<Atlas>& entry = atlases()[{d, bold}];
    if (!entry) entry = build(d, bold);
    return *entry;
}

} // namespace

void ui_open(SDL_Renderer* renderer) {
    // The first renderer also differs from the initial null, so atlases built before it, which
    // have no texture, are dropped and built again with one.
    if (renderer != g_renderer) atlases().clear();
    g_renderer = renderer;
}

// A fan around the rectangle's centre with nine rim points for each corner: 1 + 4 * 9 = 37
// vertices and 36 triangles. The radius is cut to half the shorter side, so opposite corners can
// meet but not cross.
void ui_fill_rounded(SDL_FRect rect, float radius, SDL_FColor colour) {
    if (!g_renderer) return;
    float t = std::min(std::min(rect.w, rect.h) * 0.5f, radius);
    // Corner centres in the order the angle sweeps with y pointing down: bottom right, bottom
    // left, top left, top right.
    const float corner_x[4] = {rect.x + rect.w - t, rect.x + t, rect.x + t, rect.x + rect.w - t};
    const float corner_y[4] = {rect.y + rect.h - t, rect.y + rect.h - t, rect.y + t, rect.y + t};
    SDL_Vertex v[37];
    v[0] = {{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}, colour, {0, 0}};
    for (int k = 0; k < 4; k++) {
        for (int i = 0; i <= 8; i++) {
            double theta = (double(i) / 8.0 + k) * std::numbers::pi / 2.0;
            v[1 + k * 9 + i] = {
                {corner_x[k] + t * float(std::cos(theta)), corner_y[k] + t * float(std::sin(theta))},
                colour,
                {0, 0}};
        }
    }
    int indices[36 * 3];
    int n = 0;
    for (int m = 2; m <= 36; m++) {
        indices[n++] = 0;
        indices[n++] = m - 1;
        indices[n++] = m;
    }
    // The last triangle joins the final rim point back to the first.
    indices[n++] = 0;
    indices[n++] = 36;
    indices[n++] = 1;
    SDL_RenderGeometry(g_renderer, nullptr, v, 37, indices, n);
}

// With the radius at half the side, the four corner centres fall together in the middle and the
// quarter arcs form a circle.
void ui_fill_circle(float cx, float cy, float r, SDL_FColor colour) {
    ui_fill_rounded({cx - r, cy - r, 2 * r, 2 * r}, r, colour);
}

// Whole pixels up to 48 and multiples of four above, which limits how many large atlases are
// built: 13.4 gives 13 and 50 gives 52. Nothing goes below 6.
i32 ui_atlas_key(float size) {
    i32 d = size <= 48 ? i32(std::lround(size)) : 4 * i32(std::lround(size / 4));
    return d < 7 ? 6 : d;
}

UiAtlasInfo ui_atlas_info(float size, bool bold) {
    const Atlas& a = atlas(size, bold);
    return {a.width, a.height, a.pixel_size, a.ascent, a.descent, a.texture != nullptr};
}

std::vector<u32> ui_code_points(const std::string& text) {
    std::vector<u32> out;
    size_t i = 0, n = text.size();
    while (i < n) {
        u8 lead = u8(text[i++]);
        if (lead < 0x80) {
            out.push_back(lead);
            continue;
        }
        int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        if (n - i < size_t(more)) break; // a character cut off by the end of the text
        u32 cp = lead & (0x3Fu >> (more + 1));
        for (int k = 0; k < more; k++)
            cp = (cp << 6) | (u8(text[i++]) & 0x3F);
        out.push_back(cp);
    }
    return out;
}

float ui_text_width(float size, const std::string& text, bool bold) {
    if (text.empty()) return 0;
    const Atlas& a = atlas(size, bold);
    float sum = 0;
    for (u32 cp : ui_code_points(text))
        sum += glyph(a, cp).xadvance;
    // Advances are in atlas pixels, so text of size 50 served by the 52 pixel atlas is scaled by
    // 50/52.
    return sum * size / a.pixel_size;
}

void ui_text(float x, float y, float size, const std::string& text, SDL_FColor colour, bool bold,
             UiAlign align) {
    if (text.empty() || !g_renderer) return;
    const Atlas& a = atlas(size, bold);
    if (!a.texture) return;
    float w = ui_text_width(size, text, bold);
    float pen = align == UiAlign::left ? x : align == UiAlign::centre ? x - w / 2 : x - w;
    float s = size / a.pixel_size;
    // Centres the span from ascent to descent on y. With ascent 16, descent -4 and scale 1 the
    // baseline lies at y + 6, and the line reaches from y - 10 to y + 10.
    float baseline = y + (a.ascent + a.descent) / 2 * s;
    std::vector<u32> cps = ui_code_points(text);
    std::vector<SDL_Vertex> v;
    std::vector<int> indices;
    v.reserve(cps.size() * 4);
    indices.reserve(cps.size() * 6);
    // Kept in atlas pixels and scaled only when a quad is placed, as in ui_text_width.
    float advance = 0;
    float tw = float(a.width), th = float(a.height);
    for (u32 cp : cps) {
        const stbtt_packedchar& g = glyph(a, cp);
        float x0 = pen + (advance + g.xoff) * s, x1 = pen + (advance + g.xoff2) * s;
        float y0 = baseline + g.yoff * s, y1 = baseline + g.yoff2 * s;
        float u0 = g.x0 / tw, v0 = g.y0 / th, u1 = g.x1 / tw, v1 = g.y1 / th;
        int base = int(v.size());
        v.push_back({{x0, y0}, colour, {u0, v0}});
        v.push_back({{x1, y0}, colour, {u1, v0}});
        v.push_back({{x1, y1}, colour, {u1, v1}});
        v.push_back({{x0, y1}, colour, {u0, v1}});
        for (int k : {0, 1, 2, 0, 2, 3})
            indices.push_back(base + k);
        advance += g.xadvance;
    }
    SDL_RenderGeometry(g_renderer, a.texture, v.data(), int(v.size()), indices.data(), int(indices.size()));
}

void online_card_draw(int window_width, float scale) {
    OnlineCard card = online_card();
    if (card.text.empty()) return;
    float size = 16 * scale;
    // 18 units of padding on either side of the text; the radius of 19 below is half the height of
    // 38, which rounds the ends fully.
    float w = ui_text_width(size, card.text, true) + 2 * 18 * scale;
    SDL_FColor box =
        card.takes_start ? SDL_FColor{0.27f, 0.47f, 0.95f, 0.95f} : SDL_FColor{0.09f, 0.10f, 0.13f, 0.88f};
    ui_fill_rounded({(float(window_width) - w) / 2, 16 * scale, w, 38 * scale}, 19 * scale, box);
    ui_text(float(window_width) * 0.5f, 16 * scale + 19 * scale, size, card.text, {0.97f, 0.98f, 1.0f, 1.0f},
            true, UiAlign::centre);
}

bool online_card_takes_start(u16 buttons) {
    if (!(buttons & 0x0800)) return false;
    if (!online_card().takes_start) return false;
    online_again();
    return true;
}
