#include <gtest/gtest.h>
#include <stb_image.h>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "scenes/ArenaScene.h"
#include "diagnostics/RenderDemoScene.h"
#include "engine/core/Paths.h"
#include "engine/render/Render.h"
#include "support/Fixtures.h"

namespace ragduel::diagnostics {
namespace {

struct Pixel {
  int r, g, b;
  int Difference(const Pixel& other) const {
    return std::abs(r - other.r) + std::abs(g - other.g) + std::abs(b - other.b);
  }
};

struct Png {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
  Pixel At(engine::Vec2 point) const {
    const int x = static_cast<int>(point.x), y = static_cast<int>(point.y);
    const unsigned char* p = data.get() + (static_cast<std::size_t>(y) * width + x) * 3;
    return {p[0], p[1], p[2]};
  }
};

// Where the duel's fighters stand on a 1920×1080 picture: the arena's camera and spawn points,
// projected headless.
class ScreenshotTest : public testing::AppFixture {
 protected:
  engine::Vec2 Project(engine::Vec3 point) {
    auto* camera = engine::render::Camera::Main();
    EXPECT_NE(camera, nullptr);
    if (!camera) return {0, 0};
    const engine::Vec3 screenPoint = camera->WorldToScreenPoint(point);
    return {screenPoint.x, screenPoint.y};
  }
  engine::render::Screen screen{{1920, 1080}};
};

// The whole program in a window on SDL's offscreen driver (no X server), played by a script from
// a first start's customization through the lobby into level 1's duel, whose picture it takes: both fighters stand out from the
// background, the health bars are red and the sticks lighten the floor under them. The fight
// camera rests where the arena's camera stands while the fighters are near their spawns.
TEST_F(ScreenshotTest, OffscreenScreenshotShowsTheDuel) {
  engine::TemporaryDirectory directory;
  const auto file = directory.Path() / "duel.png";
  const auto output = directory.Path() / "out.txt";
  const auto script = directory.Path() / "duel.script";
  std::ofstream(script) << "wait-screen LoadingScreen 20\nwait-no-screen LoadingScreen 20\n"
                           "wait-element CustomizationScreen/ApplyButton 10\nwait 0.3\ntap CustomizationScreen/ApplyButton\n"
                           "wait-element LobbyScreen/FightButton 10\nwait 0.3\ntap LobbyScreen/FightButton\nwait-element LevelsScreen/LevelButton1 10\nwait 0.3\n"
                           "tap LevelsScreen/LevelButton1\nwait-scene Duel 20\nwait-no-screen LoadingScreen 20\n"
                           "wait 0.2\nscreenshot \""
                        << file.string() << "\"\n";
  // Mesa's EGL driver leaks a few bytes at teardown from code it has unloaded by then, which leak
  // checking can neither attribute nor suppress: the child runs without it (sanitizers stay on).
  // Leaks of our own drawing code are checked by the headless tests.
  const std::string command = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 \"" RAGDUEL_EXECUTABLE
                              "\" --no-sound --resolution 1920x1080 --data-dir \"" +
                              (directory.Path() / "data").string() + "\" --play-script \"" + script.string() +
                              "\" > \"" + output.string() + "\" 2>&1";
  const int status = std::system(command.c_str());
  if (status != 0) {
    std::ifstream log(output);
    FAIL() << command << " exited with " << status << ":\n" << std::string(std::istreambuf_iterator<char>(log), {});
  }
  {
    std::ifstream log(output);
    const std::string text(std::istreambuf_iterator<char>(log), {});
    if (text.find("running headless") != std::string::npos) GTEST_SKIP() << "no offscreen window: " << text;
  }

  Png png;
  int channels = 0;
  png.data.reset(stbi_load(file.c_str(), &png.width, &png.height, &channels, 3));
  ASSERT_NE(png.data, nullptr) << "no PNG at " << file;
  // The window as large as the offscreen display allows, in the shape asked for; the layout is
  // read at 1920×1080 and scaled to it.
  EXPECT_EQ(png.width * 9, png.height * 16);
  screen.Resize({static_cast<float>(png.width), static_cast<float>(png.height)});
  const float scale = static_cast<float>(png.width) / 1920.0f;

  // Not blank: a rendered scene has thousands of distinct colours.
  std::set<int> colours;
  for (int y = 0; y < png.height; y += 7)
    for (int x = 0; x < png.width; x += 7) {
      const Pixel p = png.At({x, y});
      colours.insert(p.r << 16 | p.g << 8 | p.b);
    }
  EXPECT_GT(colours.size(), 500u);

  BuildCameraAndSun(*scene);
  for (float x : {-scenes::SpawnDistance, scenes::SpawnDistance}) {
    SCOPED_TRACE(x);
    const Pixel chest = png.At(Project({x, 1.3f, 0.0f}));
    const Pixel thigh = png.At(Project({x, 0.75f, 0.0f}));
    const Pixel above = png.At(Project({x, 2.4f, 0.0f}));  // background over the head
    EXPECT_GT(chest.Difference(above), 60);
    EXPECT_GT(thigh.Difference(above), 60);
  }
  // The bars at the top corners (health red), the sticks' discs over the floor in the lower ones.
  for (engine::Vec2 bar : {engine::Vec2{300, 97}, engine::Vec2{1620, 97}}) {
    const Pixel health = png.At(bar * scale);
    EXPECT_GT(health.r, health.g + 80) << bar.x;
  }
  for (float x : {280.0f, 1640.0f}) {
    const Pixel knob = png.At(engine::Vec2{x, 830} * scale);
    const Pixel floor = png.At(engine::Vec2{x, 1060} * scale);
    EXPECT_GT(knob.r + knob.g + knob.b, floor.r + floor.g + floor.b + 60) << x;
  }
}

// Bad window and screenshot flags stop the program with a message, never a silent success.
TEST(ScreenshotFlagsTest, BadValuesFailNamingWhatIsWrong) {
  engine::TemporaryDirectory directory;
  struct Case {
    std::string arguments;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {"--resolution 1920", 2, "--resolution: expected WIDTHxHEIGHT"},
      {"--screenshot a.png --frames 0", 2, "--frames: a screenshot needs 1 frame or more, got 0"},
      {"--screenshot /nonexistent-folder/a.png --frames 1 --resolution 64x32", 1,
       "/nonexistent-folder/a.png: the PNG could not be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const auto output = directory.Path() / "out.txt";
    const std::string command = "cd \"" + directory.Path().string() +
                                "\" && SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 \"" RAGDUEL_EXECUTABLE
                                "\" " +
                                c.arguments + " > \"" + output.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    std::ifstream log(output);
    const std::string text(std::istreambuf_iterator<char>(log), {});
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace ragduel::diagnostics
