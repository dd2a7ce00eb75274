#include "Icon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ragduel::tools::icongen {

namespace {

struct Colour {
  float r, g, b;
};

struct Point {
  float x, y;
};

// A sword lying from its pommel to its tip; `u` runs along it (0 pommel, 1 tip), `v` across it in
// icon units, negative on the side the light comes from.
struct Sword {
  Point pommel, tip;
};

constexpr Colour ShieldInner{0.62f, 0.10f, 0.09f};
constexpr Colour ShieldOuter{0.38f, 0.05f, 0.05f};
constexpr Colour Rim{0.78f, 0.80f, 0.84f};
constexpr Colour RimShade{0.45f, 0.47f, 0.52f};
constexpr Colour Outline{0.10f, 0.08f, 0.08f};
constexpr Colour BladeLit{0.93f, 0.95f, 0.98f};
constexpr Colour BladeShade{0.60f, 0.64f, 0.70f};
constexpr Colour Guard{0.86f, 0.66f, 0.18f};
constexpr Colour Grip{0.40f, 0.24f, 0.12f};

constexpr Point Centre{0.5f, 0.5f};
constexpr float ShieldRadius = 0.40f;
constexpr float RimWidth = 0.055f;
constexpr float OutlineWidth = 0.022f;  // dark edge around each sword, so they read on the shield

constexpr std::array<Sword, 2> Swords{Sword{{0.16f, 0.84f}, {0.87f, 0.13f}}, Sword{{0.84f, 0.84f}, {0.13f, 0.13f}}};

float Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

Colour Mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The point in the sword's frame: u along (0..1), v across in icon units.
Point SwordFrame(const Sword& sword, Point p) {
  const float dx = sword.tip.x - sword.pommel.x, dy = sword.tip.y - sword.pommel.y;
  const float length = std::hypot(dx, dy);
  const float px = p.x - sword.pommel.x, py = p.y - sword.pommel.y;
  return {(px * dx + py * dy) / (length * length), (px * dy - py * dx) / length};
}

enum class SwordPart { None, Pommel, Grip, Guard, Blade };

// Which part of the sword covers `p`, each part grown by `grow` icon units (for the outline).
SwordPart PartAt(const Sword& sword, Point p, float grow) {
  const Point f = SwordFrame(sword, p);
  const float length = Distance(sword.pommel, sword.tip);
  const float u = f.x, v = std::abs(f.y);
  const float along = u * length;  // icon units from the pommel
  if (Distance(p, {sword.pommel.x + (sword.tip.x - sword.pommel.x) * 0.045f,
                   sword.pommel.y + (sword.tip.y - sword.pommel.y) * 0.045f}) < 0.042f + grow)
    return SwordPart::Pommel;
  if (u > 0.045f && u < 0.20f && v < 0.024f + grow) return SwordPart::Grip;
  if (u >= 0.20f && u < 0.245f && v < 0.105f + grow) return SwordPart::Guard;
  constexpr float BladeHalfWidth = 0.040f, TipStart = 0.88f;
  if (u >= 0.245f && u < TipStart && v < BladeHalfWidth + grow) return SwordPart::Blade;
  if (u >= TipStart && along < length + grow) {
    const float tipFraction = (u - TipStart) / (1.0f - TipStart);
    if (v < BladeHalfWidth * (1.0f - tipFraction) + grow) return SwordPart::Blade;
  }
  return SwordPart::None;
}

struct Sample {
  Colour colour{0, 0, 0};
  float alpha = 0;
};

void Over(Sample& sample, Colour colour) {
  sample.colour = colour;
  sample.alpha = 1.0f;
}

Sample Shade(Point p) {
  Sample sample;
  const float fromCentre = Distance(p, Centre);
  if (fromCentre < ShieldRadius + RimWidth) {
    // The rim is lit from the upper left; the face darkens towards its edge.
    const float light = std::clamp(0.5f - ((p.x - Centre.x) + (p.y - Centre.y)) / (2.0f * ShieldRadius), 0.0f, 1.0f);
    if (fromCentre >= ShieldRadius)
      Over(sample, Mix(RimShade, Rim, light));
    else
      Over(sample, Mix(ShieldInner, ShieldOuter, fromCentre / ShieldRadius));
  }
  for (const Sword& sword : Swords) {
    if (PartAt(sword, p, OutlineWidth) != SwordPart::None) Over(sample, Outline);
    switch (PartAt(sword, p, 0.0f)) {
      case SwordPart::Blade:
        Over(sample, SwordFrame(sword, p).y < 0.0f ? BladeLit : BladeShade);
        break;
      case SwordPart::Guard:
      case SwordPart::Pommel:
        Over(sample, Guard);
        break;
      case SwordPart::Grip:
        Over(sample, Grip);
        break;
      case SwordPart::None:
        break;
    }
  }
  return sample;
}

}  // namespace

std::vector<std::uint8_t> PaintIcon(int size) {
  // 4 × 4 samples a pixel smooth the edges; colours are averaged premultiplied by their coverage.
  constexpr int Samples = 4;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < Samples; ++sy)
        for (int sx = 0; sx < Samples; ++sx) {
          const Point p{(x + (sx + 0.5f) / Samples) / size, (y + (sy + 0.5f) / Samples) / size};
          const Sample sample = Shade(p);
          r += sample.colour.r * sample.alpha;
          g += sample.colour.g * sample.alpha;
          b += sample.colour.b * sample.alpha;
          a += sample.alpha;
        }
      std::uint8_t* out = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
      const auto channel = [](float value) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
      };
      out[0] = a > 0 ? channel(r / a) : 0;
      out[1] = a > 0 ? channel(g / a) : 0;
      out[2] = a > 0 ? channel(b / a) : 0;
      out[3] = channel(a / (Samples * Samples));
    }
  return pixels;
}

}  // namespace ragduel::tools::icongen
