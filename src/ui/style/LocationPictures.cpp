/*
 * Paints a picture of each location on the CPU, using the colours of its look. LocationPicture
 * works from back to front on one Canvas, sky, backdrop, ground and ring, and each step overwrites
 * the pixels it covers, so the order of the calls decides what is seen. Positions are fractions of
 * the picture with v pointing down, and the horizon line is shared by the steps. Colours stay
 * linear floats until Canvas::Texture converts them to 8-bit sRGB. LocationPictures paints the
 * whole set at its first call and keeps it.
 */
#include "ui/style/LocationPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace ragduel::ui::style {

namespace {

using levels::BackdropKind;
using levels::Color;
using levels::LocationLook;

// The sky takes v < Horizon and the ground v >= Horizon, so the two together cover every pixel
// with no gap or overlap.
constexpr float Horizon = 0.58f;  // of the picture's height, from the top

// The standard sRGB curve: a linear 0.5 becomes 188. The clamp keeps the power's argument from
// going negative and the result within a byte.
std::uint8_t ToSrgb8(float linear) {
  const float c = std::clamp(linear, 0.0f, 1.0f);
  const float srgb = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
  return static_cast<std::uint8_t>(std::lround(srgb * 255.0f));
}

// A picture in unit coordinates: u across, v down, both 0..1. Shapes are painted in order.
class Canvas {
 public:
  // Pixels are stored row by row from the top. The product is taken in int, so the picture's area
  // must fit one.
  Canvas(int width, int height) : _width(width), _height(height), _pixels(static_cast<std::size_t>(width * height)) {}

  // Every pixel for which `inside(u, v)` holds takes `colour(u, v)`; only pixels within the box
  // (u0, v0)..(u1, v1) are asked.
  void Paint(const std::function<bool(float, float)>& inside, const std::function<Color(float, float)>& colour,
             float u0 = 0.0f, float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f) {
    // Turns a box edge into a pixel index. The clamp cuts off boxes that reach past the picture,
    // such as a disc close to its side.
    auto pixel = [](float at, int size) {
      return std::clamp(static_cast<int>(at * static_cast<float>(size)), 0, size);
    };
    // The pixel that holds the far edge is asked too, since its centre may still be inside: with
    // 100 rows, v1 = 0.307 gives 30, and row 30 has its centre at 0.305. The box therefore only
    // saves work; `inside` must draw the exact limit itself.
    for (int y = pixel(v0, _height); y < pixel(v1, _height) + (v1 >= 1.0f ? 0 : 1) && y < _height; ++y)
      for (int x = pixel(u0, _width); x < pixel(u1, _width) + (u1 >= 1.0f ? 0 : 1) && x < _width; ++x) {
        // Sampled at the pixel's centre with a plain yes or no, so edges are hard and a shape
        // thinner than a pixel can fall between centres and vanish.
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(_width);
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(_height);
        if (inside(u, v)) _pixels[static_cast<std::size_t>(y * _width + x)] = colour(u, v);
      }
  }
  void Fill(const std::function<bool(float, float)>& inside, Color colour, float u0 = 0.0f, float v0 = 0.0f,
            float u1 = 1.0f, float v1 = 1.0f) {
    Paint(
        inside, [colour](float, float) { return colour; }, u0, v0, u1, v1);
  }
  void Rect(float u0, float v0, float u1, float v1, Color colour) {
    // Half-open on both axes, so two rectangles that share an edge neither overlap nor leave a
    // gap.
    Fill([=](float u, float v) { return u >= u0 && u < u1 && v >= v0 && v < v1; }, colour, u0, v0, u1, v1);
  }
  void Disc(float cu, float cv, float radius, Color colour) {
    // The radius is a fraction of the height. Scaling u by the aspect keeps the disc round: in a
    // picture twice as wide as high, radius 0.1 reaches only 0.05 of the width to each side.
    const float aspect = static_cast<float>(_width) / static_cast<float>(_height);
    Fill([=](float u, float v) { return std::hypot((u - cu) * aspect, v - cv) < radius; }, colour, cu - radius / aspect,
         cv - radius, cu + radius / aspect, cv + radius);
  }
  // Everything between the horizon and `height(u)` above it (fractions of the picture's height).
  void Skyline(const std::function<float(float)>& height, Color colour) {
    // Reaches 0.002 below the horizon so that the silhouette has no gap at its foot; the ground,
    // painted later, takes the overlap back. Capturing by reference is fine because Paint runs
    // before this call returns.
    Fill([&](float u, float v) { return v < Horizon + 0.002f && v > Horizon - height(u); }, colour, 0.0f, 0.0f, 1.0f,
         Horizon + 0.01f);
  }

  // The picture comes out opaque: the colours' own alpha is dropped and 255 is written.
  std::shared_ptr<engine::render::Texture> Texture(const std::string& name) const {
    auto texture = std::make_shared<engine::render::Texture>();
    texture->name = name;
    texture->width = _width;
    texture->height = _height;
    texture->rgba.reserve(_pixels.size() * 4);
    for (const Color& c : _pixels) {
      for (float channel : {c.r, c.g, c.b}) texture->rgba.push_back(ToSrgb8(channel));
      texture->rgba.push_back(255);
    }
    return texture;
  }

 private:
  int _width, _height;
  std::vector<Color> _pixels;
};

// The upper half of an ellipse, zero outside it, where the root would be of a negative number.
// With centre 0.2, radius 0.05 and height 0.16, u = 0.23 gives d = 0.6 and a height of 0.128.
float Bump(float u, float centre, float radius, float height) {
  const float d = (u - centre) / radius;
  return d * d < 1.0f ? height * std::sqrt(1.0f - d * d) : 0.0f;
}

// Blocks of pseudo-random heights, `count` across the picture.
float Blocks(float u, int count, float low, float high, unsigned seed) {
  // The hash depends only on the block's index and the seed, so a location looks the same on every
  // run; unsigned overflow simply wraps. The remainder is 0 to 999, which keeps the height below
  // `high`. Block 0 with seed 3 gives 474, so between 0.18 and 0.32 it is about 0.246 high.
  const unsigned cell = static_cast<unsigned>(u * static_cast<float>(count)) * 2654435761u + seed * 40503u;
  return low + (high - low) * static_cast<float>((cell >> 8) % 1000u) / 1000.0f;
}

// A gabled building: walls from u0 to u1 `walls` high, the roof's ridge `roof` above them.
float Gabled(float u, float u0, float u1, float walls, float roof) {
  // Zero outside the walls lets callers join buildings with max. u0 must be less than u1, or the
  // roof's slope divides by zero. For walls 0.12 and roof 0.07 from 0.6 to 0.82, the ridge at 0.71
  // is 0.19 high, and halfway up the slope, at 0.655, it is 0.155.
  if (u < u0 || u > u1) return 0.0f;
  const float middle = (u0 + u1) * 0.5f;
  return walls + roof * (1.0f - std::abs(u - middle) / (middle - u0));
}

void Backdrop(Canvas& canvas, BackdropKind kind, const LocationLook& look) {
  // The far layer melts into the sky, as the fog does in the arena.
  const Color far = Mix(look.backdropFar, look.skyHorizon, 0.45f);
  // Less haze than the far layer, so the two stay apart where they overlap; far silhouettes are
  // painted first for the same reason.
  const Color near = Mix(look.backdropNear, look.skyHorizon, 0.15f);
  const Color accent = look.backdropAccent;
  switch (kind) {
    case BackdropKind::Meadow:
      canvas.Skyline([](float u) { return 0.1f + 0.05f * std::sin(u * 7.0f + 1.0f) + 0.02f * std::sin(u * 19.0f); },
                     far);
      canvas.Skyline(
          [](float u) {
            // A low strip of 0.02 joins the bumps at the foot. Max merges neighbours into one
            // outline, where a sum would pile them up.
            float h = 0.02f;
            for (float c : {0.08f, 0.2f, 0.33f, 0.7f, 0.84f, 0.95f}) h = std::max(h, Bump(u, c, 0.05f, 0.16f));
            return h;
          },
          near);
      for (int i = 0; i < 24; ++i)
        canvas.Disc(std::fmod(static_cast<float>(i) * 0.137f, 1.0f),
                    Horizon + 0.03f + 0.012f * static_cast<float>(i % 5), 0.006f, accent);
      break;
    case BackdropKind::Mill:
      canvas.Skyline([](float u) { return 0.05f + 0.02f * std::sin(u * 5.0f); }, far);
      canvas.Skyline(
          [](float u) {
            // The mill's tapering tower and cap, the barn.
            const float mill = u > 0.22f && u < 0.3f ? 0.3f - std::abs(u - 0.26f) * 0.6f : 0.0f;
            return std::max(mill, Gabled(u, 0.6f, 0.82f, 0.12f, 0.07f));
          },
          near);
      canvas.Fill(
          [](float u, float v) {
            // The arms are two crossing diagonals, cut to a length of 0.17 from the hub. The
            // factor 1.78 stands for the picture's width over its height and is fixed here, so a
            // picture of other proportions would skew the cross. The hub is 0.27 above the
            // horizon, just under the tower's top at 0.3.
            const float du = (u - 0.26f) * 1.78f, dv = v - (Horizon - 0.27f);
            const bool onArm = std::abs(du - dv) < 0.012f || std::abs(du + dv) < 0.012f;
            return onArm && std::hypot(du, dv) < 0.17f;
          },
          accent);
      // Painted after the buildings, so the strip covers their feet.
      canvas.Rect(0.0f, Horizon - 0.015f, 1.0f, Horizon + 0.002f, Mix(look.backdropFar, look.groundLight, 0.3f));
      break;
    case BackdropKind::River:
      canvas.Skyline([](float u) { return 0.08f + 0.04f * std::sin(u * 6.0f + 2.0f); }, far);
      canvas.Skyline(
          [](float u) {
            float h = 0.0f;
            for (float c : {0.1f, 0.27f, 0.5f, 0.62f, 0.88f}) h = std::max(h, Bump(u, c, 0.07f, 0.12f));
            return h;
          },
          near);
      canvas.Rect(0.0f, Horizon, 1.0f, Horizon + 0.06f, accent);
      break;
    case BackdropKind::Quarry:
      // The two layers differ in block count and seed, so their steps don't line up.
      canvas.Skyline([](float u) { return Blocks(u, 6, 0.18f, 0.32f, 3); }, far);
      canvas.Skyline([](float u) { return Blocks(u, 9, 0.06f, 0.16f, 5); }, near);
      canvas.Rect(0.7f, Horizon - 0.3f, 0.71f, Horizon, accent);
      canvas.Rect(0.6f, Horizon - 0.3f, 0.71f, Horizon - 0.29f, accent);
      break;
    case BackdropKind::Barracks:
      canvas.Skyline([](float u) { return Gabled(u, 0.3f, 0.7f, 0.06f, 0.04f); }, far);
      canvas.Skyline(
          [](float u) {
            return std::max({Gabled(u, 0.02f, 0.35f, 0.1f, 0.06f), Gabled(u, 0.58f, 0.9f, 0.1f, 0.06f),
                             u > 0.9f && u < 0.97f ? 0.32f : 0.0f});
          },
          near);
      for (float u : {0.4f, 0.47f, 0.53f}) canvas.Rect(u, Horizon - 0.2f, u + 0.025f, Horizon - 0.1f, accent);
      break;
    case BackdropKind::Market:
      canvas.Skyline(
          [](float u) {
            // The width must match the 9 blocks asked of Blocks, so that each roof sits on a
            // single wall height. `local` runs from 0 to 1 across a house, and the roof adds 0.05
            // at its middle and nothing at its sides.
            const float width = 1.0f / 9.0f, local = std::fmod(u, width) / width;
            return Blocks(u, 9, 0.18f, 0.28f, 11) + 0.05f * (1.0f - std::abs(local - 0.5f) * 2.0f);
          },
          near);
      for (int i = 0; i < 4; ++i) {
        const float u = 0.12f + 0.22f * static_cast<float>(i);
        canvas.Rect(u, Horizon - 0.05f, u + 0.14f, Horizon - 0.025f, i % 2 == 0 ? accent : look.ringAccent);
      }
      break;
    case BackdropKind::Monastery:
      // The church, the bell tower with its spire, the colonnade under its beam.
      canvas.Skyline(
          [](float u) {
            const float tower = u > 0.68f && u < 0.76f ? 0.42f : 0.0f;
            const float spire = u > 0.66f && u < 0.78f ? std::max(0.0f, 0.56f - std::abs(u - 0.72f) * 2.3f) : 0.0f;
            return std::max({Gabled(u, 0.15f, 0.62f, 0.16f, 0.06f), tower, spire});
          },
          far);
      // Fourteen columns, each filling 0.3 of its cell. The beam below starts at 0.13, under their
      // tops at 0.14, so that columns and beam join.
      canvas.Skyline([](float u) { return std::fmod(u * 14.0f, 1.0f) < 0.3f ? 0.14f : 0.0f; }, near);
      canvas.Rect(0.0f, Horizon - 0.16f, 1.0f, Horizon - 0.13f, near);
      break;
    case BackdropKind::SaltFlats:
      canvas.Skyline(
          [](float u) {
            // Stepped heaps: 0.07 high within 0.06 of the centre, half that out to 0.09, and flat
            // ground between.
            float h = 0.0f;
            for (float c : {0.12f, 0.46f, 0.8f})
              h = std::max(h, std::abs(u - c) < 0.06f ? 0.07f : (std::abs(u - c) < 0.09f ? 0.035f : 0.0f));
            return h;
          },
          far);
      break;
    case BackdropKind::Fortress:
      canvas.Skyline(
          [](float u) {
            // Forty battlements: the wall alternates between 0.225 and 0.2.
            const float wall = 0.2f + (std::fmod(u * 40.0f, 1.0f) < 0.5f ? 0.025f : 0.0f);
            const float towers =
                std::max(std::abs(u - 0.38f) < 0.05f ? 0.36f : 0.0f, std::abs(u - 0.62f) < 0.05f ? 0.36f : 0.0f);
            // The slopes fall from 0.48 and would run on past the towers, so the last line admits
            // them only within 0.06 of a tower's centre, where they are still 0.348 high.
            const float roofs = std::max(std::max(0.0f, 0.48f - std::abs(u - 0.38f) * 2.2f),
                                         std::max(0.0f, 0.48f - std::abs(u - 0.62f) * 2.2f));
            return std::max({wall, towers, std::abs(u - 0.38f) < 0.06f || std::abs(u - 0.62f) < 0.06f ? roofs : 0.0f});
          },
          near);
      canvas.Rect(0.45f, Horizon - 0.15f, 0.55f, Horizon, Mix(look.backdropFar, Color{0, 0, 0, 1}, 0.7f));
      for (float u : {0.42f, 0.58f, 0.2f, 0.8f}) canvas.Disc(u, Horizon - 0.06f, 0.012f, accent);
      break;
    case BackdropKind::ThroneHall:
      // An indoor scene: this wall hides the whole sky, so the windows, banners and throne must
      // follow it. The pillars come last, as the nearest layer.
      canvas.Rect(0.0f, 0.0f, 1.0f, Horizon, far);
      for (float u : {0.2f, 0.4f, 0.6f, 0.8f})
        canvas.Rect(u - 0.02f, 0.08f, u + 0.02f, 0.3f, Mix(look.sunColor, far, 0.3f));
      for (float u : {0.33f, 0.67f}) canvas.Rect(u - 0.04f, 0.15f, u + 0.04f, 0.45f, accent);
      canvas.Rect(0.47f, Horizon - 0.14f, 0.53f, Horizon, look.ringAccent);
      for (float u : {0.07f, 0.93f, 0.14f, 0.86f}) canvas.Rect(u - 0.03f, 0.0f, u + 0.03f, Horizon, near);
      break;
  }
}

// The kinds with a paved ground; a kind not listed here gets plain ground.
bool Tiled(BackdropKind kind) {
  return kind == BackdropKind::Market || kind == BackdropKind::Monastery || kind == BackdropKind::Fortress ||
         kind == BackdropKind::ThroneHall;
}

void Ground(Canvas& canvas, BackdropKind kind, const LocationLook& look) {
  const bool tiled = Tiled(kind);
  canvas.Paint([](float, float v) { return v >= Horizon; },
               [&](float u, float v) {
                 // The exponent below 1 darkens the ground quickly near the horizon: at depth 0.25
                 // the mix is already 0.38 of the way.
                 const float depth = (v - Horizon) / (1.0f - Horizon);  // 0 at the horizon, 1 at the foot
                 Color colour =
                     Mix(Mix(look.groundLight, look.skyHorizon, 0.4f), look.groundDark, std::pow(depth, 0.7f));
                 // Depth is a divisor below, so the strip next to the horizon is left without
                 // lines; they would be too dense to draw there anyway.
                 if (tiled && depth > 0.02f) {
                   // Rows of tiles in perspective: rows crowd towards the horizon, columns fan out from it.
                   const float row = 1.0f / depth, column = (u - 0.5f) / depth * 4.0f;
                   // Row lines fall where 1 / depth passes a whole number, at depths 1, 0.5, 0.33
                   // and 0.25, and their threshold shrinks with depth. The 0.5 shift puts a tile,
                   // not a line, in the middle: at the foot the column lines are at u = 0.5 plus
                   // or minus 0.125 and 0.375. The absolute value mirrors the two halves and keeps
                   // fmod from going negative.
                   if (std::fmod(row, 1.0f) < 0.06f * depth * 6.0f || std::fmod(std::abs(column) + 0.5f, 1.0f) < 0.05f)
                     colour = Mix(colour, look.groundLine, 0.6f);
                 }
                 return colour;
               });
}

// The ring across the foot of the picture: its posts and ropes, rails or stones.
void Ring(Canvas& canvas, levels::RingKind kind, const LocationLook& look) {
  // The ring takes the lowest fifth of the picture, apart from the palisade's points, which rise
  // above this line.
  const float top = 0.8f;
  switch (kind) {
    case levels::RingKind::Ropes:
      // Posts first, so that the ropes pass in front of them.
      for (float u = 0.04f; u < 1.0f; u += 0.3f) canvas.Rect(u, top, u + 0.014f, 1.0f, look.ringMain);
      for (float v : {top + 0.04f, top + 0.09f, top + 0.14f}) canvas.Rect(0.0f, v, 1.0f, v + 0.01f, look.ringAccent);
      break;
    case levels::RingKind::Fence:
      for (float u = 0.02f; u < 1.0f; u += 0.12f) canvas.Rect(u, top, u + 0.016f, 1.0f, look.ringMain);
      for (float v : {top + 0.05f, top + 0.12f}) canvas.Rect(0.0f, v, 1.0f, v + 0.02f, look.ringAccent);
      break;
    case levels::RingKind::Palisade:
      canvas.Fill(
          [top](float u, float v) {
            // `local` is the place across one of 40 stakes. The point rises 0.04 at the middle, so
            // the stake starts at v = 0.76 there and at 0.78 a quarter of the way in. The first
            // 0.08 is left open as a gap that shows the ground.
            const float local = std::fmod(u * 40.0f, 1.0f);
            return v > top - 0.04f * (1.0f - std::abs(local - 0.5f) * 2.0f) && local > 0.08f;
          },
          look.ringMain);
      canvas.Rect(0.0f, top + 0.07f, 1.0f, top + 0.09f, look.ringAccent);
      break;
    case levels::RingKind::StoneWall:
      canvas.Paint([top](float, float v) { return v > top + 0.03f; },
                   [&](float u, float v) {
                     // Courses are 1/30 of the height. Odd ones shift by half a stone so the
                     // upright joints don't line up: v = 0.85 is 1.5 courses down, in course 1,
                     // which is shifted. Pixels near a stone's left or upper edge take the darker
                     // joint colour.
                     const int course = static_cast<int>((v - top) * 30.0f);
                     const float shifted = u * 8.0f + (course % 2 == 0 ? 0.0f : 0.5f);
                     return std::fmod(shifted, 1.0f) < 0.04f || std::fmod((v - top) * 30.0f, 1.0f) < 0.1f
                                ? Mix(look.ringMain, Color{0, 0, 0, 1}, 0.4f)
                                : look.ringMain;
                   });
      canvas.Rect(0.0f, top, 1.0f, top + 0.03f, look.ringAccent);
      break;
    case levels::RingKind::Balustrade:
      for (float u = 0.01f; u < 1.0f; u += 0.035f) canvas.Rect(u, top + 0.04f, u + 0.014f, 1.0f, look.ringMain);
      canvas.Rect(0.0f, top, 1.0f, top + 0.04f, look.ringAccent);
      break;
  }
}

}  // namespace

std::shared_ptr<engine::render::Sprite> LocationPicture(const levels::Location& location) {
  Canvas canvas(LocationPictureWidth, LocationPictureHeight);
  const LocationLook& look = location.look;
  // The exponent above 1 holds the top colour longer: halfway down to the horizon the mix is only
  // about 0.38.
  canvas.Paint([](float, float v) { return v < Horizon; },
               [&](float, float v) { return Mix(look.skyTop, look.skyHorizon, std::pow(v / Horizon, 1.4f)); });
  Backdrop(canvas, location.backdrop, look);
  Ground(canvas, location.backdrop, look);
  Ring(canvas, location.ring, look);
  auto sprite = std::make_shared<engine::render::Sprite>();
  sprite->name = "location/" + location.key;
  sprite->texture = canvas.Texture(sprite->name);
  // In pixels, the whole texture; it must agree with the size given to the canvas.
  sprite->rect = {0.0f, 0.0f, static_cast<float>(LocationPictureWidth), static_cast<float>(LocationPictureHeight)};
  return sprite;
}

const std::map<std::string, std::shared_ptr<engine::render::Sprite>>& LocationPictures() {
  // Built once, at the first call, which therefore pays for painting every location; a look
  // changed afterwards doesn't show here.
  static const std::map<std::string, std::shared_ptr<engine::render::Sprite>> pictures = [] {
    std::map<std::string, std::shared_ptr<engine::render::Sprite>> all;
    // Keyed by the location's name, while the sprite itself is named after its key. If two
    // locations share a name, emplace keeps the first picture.
    for (const levels::Location& location : levels::Locations()) all.emplace(location.name, LocationPicture(location));
    return all;
  }();
  return pictures;
}

}  // namespace ragduel::ui::style
