/*
 * Keeps the flags of all branches in one flat array, reached through running offsets. Branch sizes
 * 3 and 2 give offsets 0, 3, 5, so action 1 of branch 1 is slot 3 + 1 = 4.
 */
#include "engine/agents/ActionMask.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace ragduel::engine::agents {

ActionMask::ActionMask(std::span<const int> branchSizes) {
  for (int size : branchSizes) {
    RAGDUEL_ASSERT(size >= 1, "a branch needs at least one value");
    _offsets.push_back(_offsets.back() + size);
  }
  _disabled.assign(static_cast<std::size_t>(_offsets.back()), 0);
}

int ActionMask::BranchSize(int branch) const {
  RAGDUEL_ASSERT(branch >= 0 && branch < BranchCount(), "branch out of range");
  return _offsets[branch + 1] - _offsets[branch];
}

int ActionMask::Index(int branch, int action) const {
  // BranchSize asserts the branch as well, so both indices are checked here.
  RAGDUEL_ASSERT(action >= 0 && action < BranchSize(branch), "action out of range");
  return _offsets[branch] + action;
}

void ActionMask::SetActionEnabled(int branch, int action, bool enabled) {
  auto& slot = _disabled[Index(branch, action)];
  const std::uint8_t disabled = enabled ? 0 : 1;
  // Adds 1, -1 or 0, so disabling a value twice counts once. The slot must still hold its old flag
  // at this point.
  _disabledCount += disabled - slot;
  slot = disabled;
}

bool ActionMask::IsActionEnabled(int branch, int action) const { return _disabled[Index(branch, action)] == 0; }

void ActionMask::EnableAll() {
  std::fill(_disabled.begin(), _disabled.end(), 0);
  _disabledCount = 0;
}

}  // namespace ragduel::engine::agents
