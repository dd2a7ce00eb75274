// Provider lookup of the asset service: exact class, else the first base class, remembered.
#include <gtest/gtest.h>

#include "services/assets/Assets.h"
#include "support/Fixtures.h"

namespace ragduel::services::assets {
namespace {

// Virtual, so this base merges with any other virtual IAssetsContract base of a derived class and
// the conversion to IAssetsContract stays unambiguous.
class FamilyContract : public virtual IAssetsContract {};
template <class T>
class MemberContract : public FamilyContract, public IAssetsContractT<T> {};
// Also asks for an int, like MemberContract<int>, but has no FamilyContract base, so the asset
// type alone must not find the provider.
class OtherFamily : public virtual IAssetsContract, public IAssetsContractT<int> {};

class FamilyProvider final : public AssetsProvider<FamilyContract> {
 public:
  engine::Task<std::shared_ptr<void>> ProvideAsset(std::shared_ptr<IAssetsContract> contract,
                                                   ProgressCallback) override {
    last = contract.get();
    // The int travels behind a shared_ptr<void>, and GetAsset<int> hands it back typed.
    co_return std::make_shared<int>(7);
  }
  void ReleaseAsset(std::shared_ptr<IAssetsContract> contract) override { released = contract.get(); }
  // Kept only to compare identity, so the raw pointers are not dereferenced.
  const IAssetsContract* last = nullptr;
  const IAssetsContract* released = nullptr;
};

class AssetsServiceTest : public testing::AppFixture {
 protected:
  std::shared_ptr<FamilyProvider> provider = std::make_shared<FamilyProvider>();
  // Declared after provider because its initializer copies that pointer.
  AssetsService service{{provider}};
};

TEST_F(AssetsServiceTest, GenericContractsAreServedByTheirBaseProviderAndCached) {
  auto first = std::make_shared<MemberContract<int>>();
  // The one entry is the provider's own FamilyContract, present from construction.
  EXPECT_EQ(service.ProviderEntryCount(), 1u);
  auto asset = service.GetAsset<int>(first);
  ASSERT_TRUE(asset.IsDone());
  ASSERT_NE(asset.Result(), nullptr);
  EXPECT_EQ(*asset.Result(), 7);
  EXPECT_EQ(provider->last, first.get());
  EXPECT_EQ(service.ProviderEntryCount(), 2u) << "the generic class is added to the dictionary";
  EXPECT_EQ(service.GetAssetsProvider(first.get()), provider.get());
  EXPECT_EQ(service.ProviderEntryCount(), 2u) << "a second lookup finds it directly";

  auto sibling = std::make_shared<MemberContract<float>>();
  // MemberContract<float> is a different class from MemberContract<int>, so it goes through the
  // base lookup itself and adds the third entry.
  EXPECT_EQ(service.GetAssetsProvider(sibling.get()), provider.get());
  EXPECT_EQ(service.ProviderEntryCount(), 3u);
  service.RevokeAsset(sibling);
  EXPECT_EQ(provider->released, sibling.get());
}

TEST_F(AssetsServiceTest, ContractsNoProviderServesYieldNoneAndRevokeNothing) {
  auto foreign = std::make_shared<OtherFamily>();
  auto asset = service.GetAsset<int>(foreign);
  ASSERT_TRUE(asset.IsDone());
  EXPECT_EQ(asset.Result(), nullptr);
  service.RevokeAsset(foreign);
  EXPECT_EQ(provider->released, nullptr);
  EXPECT_EQ(service.ProviderEntryCount(), 1u) << "a miss is not cached";

  // A typed null contract: the answer is a finished task with a null asset, and the provider is
  // not called.
  auto empty = service.GetAsset<int>(std::shared_ptr<MemberContract<int>>());
  ASSERT_TRUE(empty.IsDone());
  EXPECT_EQ(empty.Result(), nullptr);
  service.RevokeAsset(nullptr);
  EXPECT_EQ(provider->last, nullptr);
  EXPECT_TRUE(log.Lines().empty()) << "no message for either";
}

}  // namespace
}  // namespace ragduel::services::assets
