/*
 * Draws a contact sheet of an armature, with one row per movement and three cells per row for the
 * pose at the movement's start, middle and end. poseAt interpolates a bone's track at a frame.
 * pose chains the bones' local matrices into world matrices and places each shown skin picture by
 * its pivot. armaturePreview first gathers the bounds of all poses, so that one scale and one
 * centre serve every cell. Armature points have y up, and the cell transform flips them onto the
 * canvas.
 */
#include "tools/content/ArmaturePreview.h"

#include <algorithm>
#include <cmath>

namespace Brivel::content {
namespace {

// Each pose cell is kCell pixels square, and each caption strip is kCaption pixels high.
constexpr int kCell = 220;
constexpr int kCaption = 18;

// The few easing curves the descriptions use; the rest are drawn as straight lines.
double eased(int easing, double t) {
    // Every curve maps 0 to 0 and 1 to 1. Curves 25 and 26 overshoot: 25 gives about -0.08 at t =
    // 0.3, so interpolated values can pass beyond both keys.
    switch (easing) {
    case 1: return 1 - std::cos(t * M_PI / 2);
    case 2: return -0.5 * (std::cos(M_PI * t) - 1);
    case 3: return std::sin(t * M_PI / 2);
    case 4: return t * t;
    case 5: return -t * (t - 2);
    case 8: return 1 + std::pow(t - 1, 3);
    case 25: return t * t * (2.70158 * t - 1.70158);
    case 26: {
        const double u = t - 1;
        return u * u * (2.70158 * u + 1.70158) + 1;
    }
    default: return t;
    }
}

// The key values of a track at a frame.
ArmatureKey poseAt(const ArmatureTrack& track, double frame) {
    const auto& keys = track.keys;
    // pose passes only tracks that have keys, as front() needs one. Before the first key the first
    // key holds, and after the last key the last one holds.
    if (frame <= keys.front().frame) return keys.front();
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        // Keys reached here start at or before the frame, so two keys on the same frame are
        // skipped and the division below never divides by zero.
        if (frame >= keys[i + 1].frame) continue;
        const ArmatureKey& from = keys[i];
        const ArmatureKey& to = keys[i + 1];
        const double t = eased(from.easing, (frame - from.frame) / (to.frame - from.frame));
        // Showing and hiding are not blended. A hidden-to-shown segment takes the next key's
        // values outright, and a shown-to-hidden one keeps this key's values until the next key.
        if (from.display < 0 && to.display >= 0) return to;
        if (from.display >= 0 && to.display < 0) return from;
        return from.towards(to, t);
    }
    return keys.back();
}

// One skin to draw. z decides the drawing order, and the stable sort keeps bone order among equal
// z.
struct PlacedSkin {
    const Canvas* picture = nullptr;
    const ArmatureSkin* skin = nullptr;
    cairo_matrix_t matrix;  // picture pixels to armature points (y up)
    double alpha = 1;
    int z = 0;
    std::size_t order = 0;
};

// Every shown skin of a pose, in drawing order.
std::vector<PlacedSkin> pose(const ArmatureDescription& description, const ArmatureMovement& movement, double frame,
                             const ArmatureCatalogue& catalogue, const std::map<std::string, const Canvas*>& pictures) {
    // world maps each bone's name to its matrix from bone points to armature points and is filled
    // in bone order.
    std::map<std::string, cairo_matrix_t> world;
    std::vector<PlacedSkin> placed;
    // Parents come first in the description, as the engine needs them.
    for (std::size_t b = 0; b < description.bones.size(); ++b) {
        const ArmatureBone& bone = description.bones[b];
        const ArmatureTrack* track = nullptr;
        for (const ArmatureTrack& candidate : movement.tracks) {
            // The last track that names the bone wins. A bone without a track takes a default
            // key's rest pose and draws nothing, though its children still chain through it.
            if (candidate.bone == bone.name && !candidate.keys.empty()) track = &candidate;
        }
        const ArmatureKey key = track ? poseAt(*track, frame) : ArmatureKey{};
        const double turn = key.rotation * M_PI / 180;
        cairo_matrix_t local;
        // Rotation turns clockwise with y up: the bone's x axis (1,0) goes to (cos, -sin), so 90
        // degrees points it straight down.
        cairo_matrix_init(&local, key.scaleX * std::cos(turn), -key.scaleX * std::sin(turn),
                          key.scaleY * std::sin(turn), key.scaleY * std::cos(turn), key.x, key.y);
        const auto parent = world.find(bone.parent);
        // cairo_matrix_multiply applies local first and the parent's world matrix after it. A bone
        // whose parent is not yet in world, or has no parent, stays a root.
        if (parent != world.end()) cairo_matrix_multiply(&local, &local, &parent->second);
        world[bone.name] = local;
        // A display outside the bone's skins, such as -1, hides the bone.
        if (track == nullptr || key.display < 0 || key.display >= static_cast<int>(bone.skins.size())) continue;
        const ArmatureSkin* skin = catalogue.skin(bone.skins[static_cast<std::size_t>(key.display)]);
        const auto picture = pictures.find(bone.skins[static_cast<std::size_t>(key.display)]);
        if (skin == nullptr || picture == pictures.end()) continue;
        PlacedSkin item;
        item.picture = picture->second;
        item.skin = skin;
        const double w = skin->picture.width, h = skin->picture.height;
        cairo_matrix_t image;
        // Flips the picture's y and puts the pivot on the bone's point. For a 40x20 picture with
        // pivot 0.5,0.5, the top left pixel lands at (-20, 10) and the bottom right at (20, -10).
        cairo_matrix_init(&image, 1, 0, 0, -1, -skin->pivotX * w, (1 - skin->pivotY) * h);
        cairo_matrix_multiply(&item.matrix, &image, &local);
        // Alpha is clamped because an overshooting curve can push it outside 0-1.
        item.alpha = std::clamp(key.alpha, 0.0, 1.0);
        // A skin scaled to nothing or faded out shows nothing (and would stop cairo drawing).
        if (item.alpha <= 0 || std::abs(item.matrix.xx * item.matrix.yy - item.matrix.xy * item.matrix.yx) < 1e-6) continue;
        // A key's z adds to the bone's z.
        item.z = bone.z + key.z;
        item.order = b;
        placed.push_back(item);
    }
    // Lower z is drawn first and so lies underneath.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const PlacedSkin& a, const PlacedSkin& b) { return a.z < b.z; });
    return placed;
}

// Grows the box by the four corners of the placed picture, so the box holds all of a rotated
// picture.
void extend(const PlacedSkin& item, double& x0, double& y0, double& x1, double& y1) {
    const double w = item.skin->picture.width, h = item.skin->picture.height;
    for (const auto& [u, v] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}}) {
        double x = u, y = v;
        cairo_matrix_transform_point(&item.matrix, &x, &y);
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
}

}  // namespace

std::unique_ptr<Canvas> armaturePreview(const ArmatureDescription& description, const ArmatureCatalogue& catalogue,
                                        const std::map<std::string, const Canvas*>& skinPictures) {
    const std::size_t rows = description.movements.size();
    std::vector<std::vector<PlacedSkin>> poses;
    // The box starts at plus and minus one point, so a pose that shows nothing still has a size
    // and the scale below never divides by zero.
    double x0 = -1, y0 = -1, x1 = 1, y1 = 1;
    for (const ArmatureMovement& movement : description.movements) {
        for (double at : {0.0, 0.5, 1.0}) {
            // Poses are taken at frame 0, at half the movement's length and at its full length: a
            // 30 frame movement gives 0, 15 and 30.
            poses.push_back(pose(description, movement, movement.frames * at, catalogue, skinPictures));
            for (const PlacedSkin& item : poses.back()) extend(item, x0, y0, x1, y1);
        }
    }
    // One scale for the whole armature, so its poses compare.
    const double scale = std::min(1.0, (kCell - 16) / std::max(x1 - x0, y1 - y0));
    // Three cells across (660 pixels), and one cell plus caption per movement under the title
    // strip: two movements give 2 * 238 + 26 = 502 pixels.
    auto sheet = std::make_unique<Canvas>(3 * kCell, static_cast<int>(rows) * (kCell + kCaption) + kCaption + 8);
    cairo_t* cr = sheet->cr();
    cairo_rectangle(cr, 0, 0, sheet->width(), sheet->height());
    sheet->fill(Colour::hex(0x3A3F4B));
    cairo_new_path(cr);
    sheet->text(description.file + "  (" + description.name + ")", sheet->width() / 2.0, kCaption / 2.0 + 2, 13,
                Colour{1, 1, 1}, Colour{0, 0, 0}, 0, sheet->width() - 8);
    static const char* const kWhen[] = {"start", "middle", "end"};
    for (std::size_t i = 0; i < poses.size(); ++i) {
        // Cell i sits in column i % 3 and row i / 3, matching the three poses pushed for each
        // movement.
        const double left = static_cast<double>(i % 3) * kCell;
        const double top = kCaption + 8 + static_cast<double>(i / 3) * (kCell + kCaption);
        // A checkerboard of 12 pixel squares inside a 2 pixel border shows where the skins are
        // transparent.
        for (int cy = 0; cy < kCell - 4; cy += 12) {
            for (int cx = 0; cx < kCell - 4; cx += 12) {
                cairo_rectangle(cr, left + 2 + cx, top + 2 + cy, std::min(12, kCell - 4 - cx), std::min(12, kCell - 4 - cy));
                sheet->fill(((cx + cy) / 12) % 2 ? Colour::hex(0x5A606C) : Colour::hex(0x6A707C));
                cairo_new_path(cr);
            }
        }
        cairo_save(cr);
        cairo_rectangle(cr, left + 2, top + 2, kCell - 4, kCell - 4);
        cairo_clip(cr);
        // Moves the box's centre to the cell's centre. The y term is added because the next scale
        // flips y, so armature y up points up on the canvas.
        cairo_translate(cr, left + kCell / 2.0 - (x0 + x1) / 2 * scale, top + kCell / 2.0 + (y0 + y1) / 2 * scale);
        cairo_scale(cr, scale, -scale);
        for (const PlacedSkin& item : poses[i]) {
            cairo_save(cr);
            cairo_transform(cr, &item.matrix);
            // Pending drawing on the skin's surface is flushed before cairo reads the surface as a
            // source.
            cairo_surface_flush(item.picture->surface());
            cairo_set_source_surface(cr, item.picture->surface(), 0, 0);
            cairo_paint_with_alpha(cr, item.alpha);
            cairo_restore(cr);
        }
        cairo_restore(cr);
        // Each cell's caption names its movement, from row i / 3, and its moment, from column i %
        // 3.
        const ArmatureMovement& movement = description.movements[i / 3];
        sheet->text(movement.name + " - " + kWhen[i % 3], left + kCell / 2.0, top + kCell + kCaption / 2.0, 11,
                    Colour{1, 1, 1}, Colour{0, 0, 0}, 0, kCell - 6);
    }
    return sheet;
}

}  // namespace Brivel::content
