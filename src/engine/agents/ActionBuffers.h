#pragma once
// ActionBuffers: one integer per discrete branch, the chosen value of each (0 is "no" by the
// game's convention). Sized by the behaviour's branch count; a fresh buffer holds zeros.
#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace ragduel::engine::agents {

class ActionBuffers {
 public:
  ActionBuffers() = default;
  explicit ActionBuffers(std::size_t branchCount) : _discrete(branchCount, 0) {}

  std::span<int> DiscreteActions() { return _discrete; }
  std::span<const int> DiscreteActions() const { return _discrete; }
  std::size_t BranchCount() const { return _discrete.size(); }
  void Clear() { std::fill(_discrete.begin(), _discrete.end(), 0); }

  bool operator==(const ActionBuffers&) const = default;

 private:
  std::vector<int> _discrete;
};

}  // namespace ragduel::engine::agents
