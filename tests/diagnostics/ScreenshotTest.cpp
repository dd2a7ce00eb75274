#include <gtest/gtest.h>
#include <stb_image.h>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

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

// Where the demo's fighters are on a 1920×1080 picture: the same scene built headless, projected
// through its camera.
class ScreenshotTest : public testing::AppFixture {
 protected:
  engine::Vec2 Project(std::string_view fighter, float height) {
    engine::Transform* root = nullptr;
    for (engine::GameObject* object : scene->RootObjects())
      if (object->Name() == fighter) root = &object->GetTransform();
    EXPECT_NE(root, nullptr) << fighter;
    auto* camera = engine::render::Camera::Main();
    EXPECT_NE(camera, nullptr);
    if (!root || !camera) return {0, 0};
    const engine::Vec3 point = camera->WorldToScreenPoint(root->Position() + engine::Vec3(0, height, 0));
    return {point.x, point.y};
  }
  engine::render::Screen screen{{1920, 1080}};
};

// The whole program: `ragduel --screenshot` through SDL's offscreen driver (no X server).
TEST_F(ScreenshotTest, OffscreenScreenshotShowsBothFightersOverTheBackground) {
  engine::TemporaryDirectory directory;
  const auto file = directory.Path() / "demo.png";
  const auto output = directory.Path() / "out.txt";
  // Mesa's EGL driver leaks a few bytes at teardown from code it has unloaded by then, which leak
  // checking can neither attribute nor suppress: the child runs without it (sanitizers stay on).
  // Leaks of our own drawing code are checked by the headless tests.
  const std::string command = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 \"" RAGDUEL_EXECUTABLE
                              "\" --screenshot \"" +
                              file.string() + "\" --frames 3 > \"" + output.string() + "\" 2>&1";
  const int status = std::system(command.c_str());
  if (status != 0) {
    std::ifstream log(output);
    FAIL() << command << " exited with " << status << ":\n" << std::string(std::istreambuf_iterator<char>(log), {});
  }

  Png png;
  int channels = 0;
  png.data.reset(stbi_load(file.c_str(), &png.width, &png.height, &channels, 3));
  ASSERT_NE(png.data, nullptr) << "no PNG at " << file;
  EXPECT_EQ(png.width, 1920);
  EXPECT_EQ(png.height, 1080);

  // Not blank: a rendered scene has thousands of distinct colours.
  std::set<int> colours;
  for (int y = 0; y < png.height; y += 7)
    for (int x = 0; x < png.width; x += 7) {
      const Pixel p = png.At({x, y});
      colours.insert(p.r << 16 | p.g << 8 | p.b);
    }
  EXPECT_GT(colours.size(), 500u);

  BuildRenderDemoScene(*scene);
  for (std::string_view fighter : {RedFighterName, BlueFighterName}) {
    SCOPED_TRACE(fighter);
    const Pixel chest = png.At(Project(fighter, FighterChestHeight));
    const Pixel thigh = png.At(Project(fighter, 0.75f));
    const Pixel above = png.At(Project(fighter, 2.4f));  // background over the head
    EXPECT_GT(chest.Difference(above), 60);
    EXPECT_GT(thigh.Difference(above), 60);
    // The outfits tell the fighters apart: red cloth on one, blue on the other.
    const bool red = fighter == RedFighterName;
    EXPECT_GT(red ? thigh.r : thigh.b, (red ? thigh.b : thigh.r) + 20);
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
