/*
 * Keeps a behaviour description together with at most one model that fits it. Loading from a file
 * and setting from memory both end in one of two states: the new model stored with the refused
 * flag cleared, or Refuse, which also drops the model held before. A failed attempt therefore
 * leaves no older model running.
 */
#include "engine/agents/BehaviourParameters.h"

#include <string>

#include "engine/agents/PolicyModelFile.h"
#include "engine/core/Log.h"

namespace ragduel::engine::agents {

BehaviourParameters::BehaviourParameters(BehaviourDescription description) : _description(std::move(description)) {
  RAGDUEL_ASSERT(_description.observationSize >= 0, "observation size must not be negative");
  for (int size : _description.branchSizes) RAGDUEL_ASSERT(size >= 1, "a branch needs at least one value");
}

// Hands the error back so a caller can refuse and return in one statement. The reset gives up only
// this component's share: another holder of the pointer keeps its model.
Status BehaviourParameters::Refuse(Error error) {
  Log::Error("agents", error.message);
  _model.reset();
  _modelRefused = true;
  return error;
}

Status BehaviourParameters::LoadModel(const std::filesystem::path& path) {
  auto model = PolicyModelFile::Load(path, &_description);
  if (!model) return Refuse(model.GetError());
  _model = std::make_shared<const PolicyModel>(std::move(model).Value());
  _modelRefused = false;
  return Success();
}

Status BehaviourParameters::SetModel(std::shared_ptr<const PolicyModel> model) {
  RAGDUEL_ASSERT(model != nullptr, "SetModel needs a model");
  auto sizes = [](int observations, const std::vector<int>& branches) {
    std::string text = std::to_string(observations) + " observations, branches [";
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on `const char* + std::string`.
    for (std::size_t i = 0; i < branches.size(); ++i) {
      if (i > 0) text += ",";
      text += std::to_string(branches[i]);
    }
    text += "]";
    return text;
  };
  // Branch sizes compare element by element, so order counts: a model with branches [2,3] is
  // refused for a behaviour with [3,2].
  if (model->ObservationSize() != _description.observationSize || model->BranchSizes() != _description.branchSizes)
    return Refuse(Error{"behaviour \"" + _description.name + "\": model: expected " +
                        sizes(_description.observationSize, _description.branchSizes) + ", got " +
                        sizes(model->ObservationSize(), model->BranchSizes())});
  _model = std::move(model);
  _modelRefused = false;
  return Success();
}

}  // namespace ragduel::engine::agents
