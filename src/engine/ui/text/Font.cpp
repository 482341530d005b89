/*
 * Opens two font files with FreeType and turns their glyphs into distance fields in one shared
 * texture. Find only measures a glyph and keeps it, so text can be laid out without painting;
 * Locate paints it while its uv is still empty. To paint, Typeface reserves a cell, loads the
 * outline in font units and gives it to GlyphContour, which flattens it to lines and computes the
 * field. A full atlas empties all uvs and starts again, so ask Locate at each draw and don't store
 * its answer.
 */
#include "engine/ui/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace {

constexpr float kGlyphPixelsPerEm = 50;
constexpr float kGlyphReachPixels = Font::kReach * kGlyphPixelsPerEm;
constexpr int kGlyphAtlasSize = 1024;
constexpr const char* kFontFolders[] = {"/usr/share/fonts/opentype/dosis", "/usr/local/share/fonts",
                                        "/usr/share/fonts/OTF"};

/// A glyph's contours as straight lines, in the pixels of its cell.
class GlyphContour {
public:
    // FreeType walks the outline and calls back with this object as the user pointer. Each
    // callback returns 0, as anything else would stop the walk. FreeType closes every contour with
    // a line to its start, so MoveTo has only to set the pen.
    GlyphContour(FT_Outline& outline, float scale, Vec2 origin) : scale(scale), origin(origin) {
        const FT_Outline_Funcs steps{
            .move_to = [](const FT_Vector* to, void* self) { return Of(self).MoveTo(to); },
            .line_to = [](const FT_Vector* to, void* self) { return Of(self).LineTo(Of(self).Point(to)); },
            .conic_to = [](const FT_Vector* via, const FT_Vector* to,
                           void* self) { return Of(self).CurveTo(via, via, to); },
            .cubic_to = [](const FT_Vector* a, const FT_Vector* b, const FT_Vector* to,
                           void* self) { return Of(self).CurveTo(a, b, to); },
        };
        FT_Outline_Decompose(&outline, &steps, this);
    }

    Bitmap DistanceField(Vec2i size) const {
        // Starts at the greatest distance that the field can show, so pixels that no line comes
        // near need no visit.
        std::vector<float> nearest(size_t(size.x) * size.y, kGlyphReachPixels * kGlyphReachPixels);
        std::vector<int> crossings(nearest.size());
        for (const Line& line : lines) {
            Approach(line, size, nearest.data());
            Cross(line, size, crossings.data());
        }
        Bitmap field(size, 1);
        for (int y = 0; y < size.y; y++) {
            int winding = 0;
            for (int x = 0; x < size.x; x++) {
                // The running sum along the row is the winding number at this pixel. Any value but
                // 0 is inside, whichever way the contours run.
                winding += crossings[y * size.x + x];
                // Positive inside. With a reach of 10 pixels, 5 inside is stored as 191, the
                // contour itself as 128 and 5 outside as 64. Rows are flipped because y points up
                // in the outline and down in the bitmap.
                const float depth = std::sqrt(nearest[y * size.x + x]) * (winding != 0 ? 1 : -1);
                *field.At(x, size.y - 1 - y) = uint8_t(255 * Clamp01(0.5f + 0.5f * depth / kGlyphReachPixels) + 0.5f);
            }
        }
        return field;
    }

private:
    static constexpr int kLinesPerCurve = 6;

    struct Line {
        Vec2 from, to;
    };

    static GlyphContour& Of(void* self) { return *static_cast<GlyphContour*>(self); }
    Vec2 Point(const FT_Vector* point) const { return Vec2(point->x, point->y) * scale - origin; }

    int MoveTo(const FT_Vector* to) {
        pen = Point(to);
        return 0;
    }

    int LineTo(Vec2 to) {
        // A line of no length would make Approach divide zero by zero.
        if (to != pen) lines.push_back({pen, to});
        pen = to;
        return 0;
    }

    int CurveTo(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to) {
        const Vec2 a = pen, b = Point(first), c = Point(second), d = Point(to);
        for (int i = 1; i <= kLinesPerCurve; i++) {
            const float t = float(i) / kLinesPerCurve, s = 1 - t;
            LineTo(a * (s * s * s) + b * (3 * s * s * t) + c * (3 * s * t * t) + d * (t * t * t));
        }
        return 0;
    }

    /// Lowers the squared distance of the pixels within reach of the line.
    static void Approach(const Line& line, Vec2i size, float* nearest) {
        const Vec2i low = glm::max(Vec2i(glm::min(line.from, line.to) - kGlyphReachPixels), Vec2i(0));
        const Vec2i high = glm::min(Vec2i(glm::max(line.from, line.to) + kGlyphReachPixels), size - 1);
        const float dx = line.to.x - line.from.x, dy = line.to.y - line.from.y;
        const float lengthSquared = dx * dx + dy * dy;
        for (int y = low.y; y <= high.y; y++) {
            for (int x = low.x; x <= high.x; x++) {
                const float px = x + 0.5f - line.from.x, py = y + 0.5f - line.from.y;
                const float t = Clamp01((px * dx + py * dy) / lengthSquared);
                const float squared = (px - dx * t) * (px - dx * t) + (py - dy * t) * (py - dy * t);
                if (squared < nearest[y * size.x + x]) nearest[y * size.x + x] = squared;
            }
        }
    }

    /// Notes, in each row that the line crosses, the first pixel to its right and which way the line runs.
    static void Cross(const Line& line, Vec2i size, int* crossings) {
        for (int y = 0; y < size.y; y++) {
            const float middle = y + 0.5f;
            // An end exactly on the middle counts as below it, so where a contour passes through a
            // corner at that height it is crossed once. Level lines are skipped, which also keeps
            // InverseLerp from dividing by zero.
            if ((line.from.y <= middle) == (line.to.y <= middle)) continue;
            const float x = Lerp(line.from.x, line.to.x, InverseLerp(line.from.y, line.to.y, middle));
            // Pixel centres lie at halves: a crossing at 3.2 starts at pixel 3, one at 3.7 at
            // pixel 4.
            crossings[y * size.x + Clamp(CeilToInt(x - 0.5f), 0, size.x - 1)] += line.to.y > line.from.y ? 1 : -1;
        }
    }

    float scale;
    Vec2 origin, pen;
    std::vector<Line> lines;
};

/// The two weights, the glyphs measured so far, and the atlas that they are packed into row by row.
class Typeface {
public:
    static Typeface& Get() {
        static Typeface typeface;
        return typeface;
    }

    const Font::Glyph& Find(char32_t code, bool isBold) {
        const unsigned index = FT_Get_Char_Index(faces[isBold], code);
        // The test for the question mark ends the recursion if the face lacks that too.
        if (index == 0 && code != '?') return Find('?', isBold);
        // The weights number their glyphs separately, so the key holds both: glyph 5 is 10 when
        // regular and 11 when bold. References into the map survive later insertions, which
        // holders of a returned glyph rely on.
        const auto [entry, isNew] = glyphs.try_emplace(index * 2 + isBold);
        if (isNew) entry->second = Measure(index, isBold);
        return entry->second;
    }

    void Paint(const Font::Glyph& glyph) {
        // Measure put the box on whole pixels, so rounding only removes float error.
        const Vec2i size(glm::round(glyph.box.size() * kGlyphPixelsPerEm));
        // Must come before uv is set, since a full atlas empties the uv of every glyph, this one
        // included.
        const Vec2i corner = Reserve(size);
        const FT_Face face = Load(glyph.index, glyph.isBold);
        const GlyphContour contour(face->glyph->outline, kGlyphPixelsPerEm / face->units_per_EM,
                                   glyph.box.min() * kGlyphPixelsPerEm);
        atlas.EditPixels().Paste(contour.DistanceField(size), corner);
        constexpr float kTexel = 1.0f / kGlyphAtlasSize;
        glyph.uv = {corner.x * kTexel, 1 - (corner.y + size.y) * kTexel, size.x * kTexel, size.y * kTexel};
    }

    Texture atlas{Bitmap(Vec2i(kGlyphAtlasSize), 1)};

private:
    Typeface() {
        if (FT_Init_FreeType(&library)) Abort("FreeType did not start");
        // The order matters: isBold is the index into this array.
        faces = {Open("Dosis-SemiBold.otf"), Open("Dosis-ExtraBold.otf")};
    }

    // FreeType closes the faces along with their library.
    ~Typeface() { FT_Done_FreeType(library); }

    FT_Face Open(const char* file) const {
        FT_Face face = nullptr;
        for (const std::filesystem::path folder : kFontFolders) {
            if (FT_New_Face(library, (folder / file).c_str(), 0, &face) == 0) return face;
        }
        Abort("{0} is not in {1}: install the package fonts-dosis", file, kFontFolders[0]);
    }

    FT_Face Load(unsigned index, bool isBold) const {
        // Metrics and outline stay in font units. They sit in the face's one glyph slot, which the
        // next load overwrites, so use them before loading again.
        FT_Load_Glyph(faces[isBold], index, FT_LOAD_NO_SCALE);
        return faces[isBold];
    }

    Font::Glyph Measure(unsigned index, bool isBold) const {
        const FT_Face face = Load(index, isBold);
        const FT_Glyph_Metrics& metrics = face->glyph->metrics;
        Font::Glyph glyph{.advance = float(metrics.horiAdvance) / face->units_per_EM, .index = index, .isBold = isBold};
        if (metrics.width == 0) return glyph;

        const float scale = kGlyphPixelsPerEm / face->units_per_EM;
        const Vec2 corner(metrics.horiBearingX, metrics.horiBearingY - metrics.height);
        // Rounded outwards to whole pixels: with 1000 units to the em, a left edge at 60 is 3
        // pixels, less 10 of reach, so -7 pixels or -0.14 em.
        const Vec2 low = glm::floor(corner * scale - kGlyphReachPixels) / kGlyphPixelsPerEm;
        const Vec2 high =
            glm::ceil((corner + Vec2(metrics.width, metrics.height)) * scale + kGlyphReachPixels) / kGlyphPixelsPerEm;
        glyph.box = {low.x, low.y, high.x - low.x, high.y - low.y};
        return glyph;
    }

    Vec2i Reserve(Vec2i size) {
        if (pen.x + size.x > kGlyphAtlasSize) pen = {0, rowBottom};
        if (pen.y + size.y > kGlyphAtlasSize) StartOver();
        // Read after both checks, as either may have moved the pen.
        const Vec2i corner = pen;
        pen.x += size.x;
        rowBottom = std::max(rowBottom, pen.y + size.y);
        return corner;
    }

    /// Only hundreds of rare letters fill the atlas; those still in use are painted again as they are drawn.
    void StartOver() {
        for (auto& [key, glyph] : glyphs) glyph.uv = {};
        std::ranges::fill(atlas.EditPixels().bytes, 0);
        pen = {0, 0};
        rowBottom = 0;
    }

    FT_Library library = nullptr;
    std::array<FT_Face, 2> faces{};
    std::unordered_map<unsigned, Font::Glyph> glyphs;
    Vec2i pen;
    int rowBottom = 0;
};

}  // namespace

const Font::Glyph& Font::Find(char32_t code, bool isBold) {
    return Typeface::Get().Find(code, isBold);
}

Rect Font::Locate(const Glyph& glyph) {
    if (glyph.uv.width == 0) Typeface::Get().Paint(glyph);
    return glyph.uv;
}

const Texture& Font::atlas() {
    return Typeface::Get().atlas;
}
