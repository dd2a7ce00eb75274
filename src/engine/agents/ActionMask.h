#pragma once
// ActionMask: which values of each discrete branch the agent may choose at this decision. Every
// value starts enabled; the agent disables some in WriteDiscreteActionMask. Inference gives a
// disabled value a logit of -1e8, so a branch whose values are all disabled falls back to 0.
#include <cstdint>
#include <span>
#include <vector>

namespace ragduel::engine::agents {

class ActionMask {
 public:
  ActionMask() = default;
  explicit ActionMask(std::span<const int> branchSizes);

  // Out-of-range branches or values are programmer errors (asserted).
  void SetActionEnabled(int branch, int action, bool enabled);
  bool IsActionEnabled(int branch, int action) const;
  // True when at least one value of any branch is disabled.
  bool AnyDisabled() const { return _disabledCount > 0; }
  void EnableAll();

  int BranchCount() const { return static_cast<int>(_offsets.size()) - 1; }
  int BranchSize(int branch) const;

 private:
  int Index(int branch, int action) const;

  std::vector<int> _offsets{0};  // start of each branch in _disabled; last entry is the total
  std::vector<std::uint8_t> _disabled;
  int _disabledCount = 0;
};

}  // namespace ragduel::engine::agents
