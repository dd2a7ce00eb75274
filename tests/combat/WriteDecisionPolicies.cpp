// Writes the hand-set opponent policies: write_decision_policies [folder], by default the
// source tree's content/policies. Run it after changing DecisionPolicies.h; the tests compare
// the files with the generator byte for byte.
#include <cstdio>

#include "DecisionPolicies.h"

int main(int argc, char** argv) {
  using namespace ragduel;
  const std::filesystem::path folder = argc > 1 ? std::filesystem::path(argv[1]) : testing::PoliciesFolder();
  const std::pair<const char*, engine::agents::Mlp<float>> policies[] = {
      {testing::FightPolicyFile, testing::FightPolicy()}, {testing::LocomotionPolicyFile, testing::LocomotionPolicy()}};
  for (const auto& [name, network] : policies) {
    const auto status = engine::agents::PolicyModelFile::Write(folder / name, engine::agents::PolicyModel(network));
    if (!status.Ok()) {
      std::fprintf(stderr, "%s\n", status.ErrorMessage().c_str());
      return 1;
    }
    std::printf("%s\n", (folder / name).c_str());
  }
  return 0;
}
