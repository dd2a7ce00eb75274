// The blades' clash: a raw source that an AudioMediator starts, given its clips by AuthoredClip.
// With two variants every round of plays hears both, never one twice in a row, and the player
// (the mediator) is switched on only once the clips are in.
#include <gtest/gtest.h>

#include <set>

#include "assets/AssetsFixture.h"
#include "engine/sound/AudioSource.h"
#include "scenes/FighterSounds.h"

namespace ragduel::testing {
namespace {

struct Starter final : engine::Component {};

class ClashClipsTest : public AssetsFixture {};

TEST_F(ClashClipsTest, EachPlayHearsTheNextVariantOfAShuffledDeck) {
  engine::assets::AssetCatalog catalog;
  AddSound(catalog, "hit_metal_1");
  AddSound(catalog, "hit_metal_2");
  Build(std::move(catalog));
  auto& object = Create("Clash");
  auto& source = object.AddComponent<engine::sound::AudioSource>();
  auto& starter = object.AddComponent<Starter>();
  starter.SetEnabled(false);
  object.AddComponent<scenes::AuthoredClip>(std::vector<std::string>{"sounds/hit_metal_1", "sounds/hit_metal_2"},
                                            &starter);
  container->Inject(object);
  ASSERT_TRUE(TickUntil([&] { return starter.Enabled(); })) << "switched on once the clips are in";
  ASSERT_NE(source.Clip(), nullptr);

  std::vector<const engine::sound::AudioClip*> heard;
  for (int play = 0; play < 6; ++play) {
    heard.push_back(source.Clip().get());
    source.Play();
    ASSERT_TRUE(TickUntil([&] { return !source.IsPlaying(); }));
    Tick();
  }
  for (int i = 1; i < 6; ++i) EXPECT_NE(heard[i], heard[i - 1]) << "play " << i;
  EXPECT_EQ(std::set(heard.begin(), heard.end()).size(), 2u);
}

}  // namespace
}  // namespace ragduel::testing
