/*
 * Turns the options of a shot into one bitmap and saves it. The studio photographs each subject in
 * turn; a lone photo is returned as it is, while several are laid out in rows, pasted together and
 * captioned by drawing the sheet through the same graphics once more. The studio therefore has to
 * outlive the composing of the sheet. Errors end up in the log, and the log decides whether the
 * command succeeded.
 */
#include "dev/shot/Shot.h"

#include "dev/shot/Annotations.h"
#include "dev/shot/Studio.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace {

constexpr int kSheetWidth = 1810;
constexpr int kSheetGap = 3;
constexpr int kTallestSheet = 8192;
constexpr Color kSheetColor = Color::Hex(0x20242c);
constexpr float kTitleSize = 19;
constexpr float kDetailSize = 14;
constexpr float kCaptionInset = 6;

/// The top left corner of each photo, in rows; the last is the sheet's size.
std::vector<Vec2i> LayOutSheet(std::span<const Photo> photos, int columns) {
    std::vector<Vec2i> corners;
    Vec2i at, extent;
    int column = 0;
    for (const Photo& photo : photos) {
        const Vec2i size = photo.picture.size;
        // The first photo of a row is placed however wide it is, so no row is empty. Without a
        // column count the width decides: cells of 320 with gaps of 3 fit five to a row, as a
        // sixth would end at 1935, past 1810.
        if (column > 0 && (columns > 0 ? column == columns : at.x + size.x > kSheetWidth)) {
            // The next row starts under the tallest photo so far, not under the last one.
            at = {0, extent.y + kSheetGap};
            column = 0;
        }
        corners.push_back(at);
        extent = glm::max(extent, at + size);
        at.x += size.x + kSheetGap;
        ++column;
    }
    corners.push_back(extent);
    return corners;
}

Bitmap ComposeSheet(std::span<const Photo> photos, int columns) {
    const std::vector<Vec2i> corners = LayOutSheet(photos, columns);
    const Vec2i size = corners.back();
    // Checked before the bitmap is made, so an oversized sheet costs no memory.
    if (std::max(size.x, size.y) > kTallestSheet) throw std::runtime_error("too many pictures; use --match or --size");
    Bitmap pasted(size, kSheetColor);
    for (size_t i = 0; i < photos.size(); ++i) pasted.Paste(photos[i].picture, corners[i]);

    const Texture sheet(std::move(pasted));
    // The screen takes the sheet's size, so that one pixel of the sheet is one pixel of the frame
    // read back.
    Screen::SetSize(size);
    DrawList& list = Graphics::overlay();
    list.AddQuad({.texture = &sheet}, DrawList::MakeQuad({0, 0, float(size.x), float(size.y)}, {0, 0, 1, 1}, kWhite));
    for (size_t i = 0; i < photos.size(); ++i) {
        const Vec2 cell = photos[i].picture.size;
        // Corners count down from the top, but the overlay's y runs upwards: in a sheet 600 high,
        // a corner at 303 lies at 297.
        const Vec2 topLeft(corners[i].x + kCaptionInset, size.y - corners[i].y);
        const float room = cell.x - 2 * kCaptionInset;
        DrawCaption(list, photos[i].title, topLeft - Vec2(0, kTitleSize), kTitleSize, room);
        DrawCaption(list, photos[i].details, topLeft - Vec2(0, cell.y - kCaptionInset), kDetailSize, room);
    }
    Graphics::SetDrawing(true);
    Graphics::DrawFrame();
    return Graphics::ReadScreen();
}

}  // namespace

Bitmap TakeShot(const ShotOptions& options) {
    Studio studio(options);
    const std::vector<Subject> subjects = Subject::FindAll(options);
    // A folder makes a sheet even when it holds a single subject, so its photo is still labelled.
    const bool isSheet = subjects.size() > 1 || (!subjects.empty() && subjects[0].isFromFolder) ||
                         options.states.size() > 1 || options.times.size() > 1 || options.views.size() > 1;
    // Must be set before the first Photograph, which picks sizes and margins by it.
    studio.isForSheet = isSheet;
    std::vector<Photo> photos;
    for (const Subject& subject : subjects) std::ranges::move(studio.Photograph(subject), std::back_inserter(photos));

    if (photos.empty()) throw std::runtime_error("there is nothing to show");
    if (isSheet) return ComposeSheet(photos, options.columns);
    if (!photos[0].details.empty()) fmt::print("{}: {}\n", photos[0].title, photos[0].details);
    return std::move(photos[0].picture);
}

bool RunShot(const ShotOptions& options, const std::filesystem::path& output) {
    try {
        if (const Files::Result saved = TakeShot(options).Save(output); !saved) Log::Error("{0}", saved.error);
    } catch (const std::runtime_error& error) {
        Log::Error("{0}", error.what());
    }
    // Any logged error counts, so the result can be false although a picture was saved, as when
    // one subject of many failed.
    return Log::Count(Log::Level::Error) == 0;
}
