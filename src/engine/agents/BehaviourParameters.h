#pragma once
// BehaviourParameters: the behaviour description authored on an agent's scene object, with the
// policy model its agent runs in inference. A model is checked against the description when it
// is set; a refused one is logged once and leaves the agent with no model (it takes no actions
// where it would have used one) while the game goes on.
#include <filesystem>
#include <memory>

#include "engine/agents/BehaviourDescription.h"
#include "engine/agents/PolicyModel.h"
#include "engine/core/Component.h"
#include "engine/core/Result.h"

namespace ragduel::engine::agents {

class BehaviourParameters : public Component {
 public:
  explicit BehaviourParameters(BehaviourDescription description = {});

  const BehaviourDescription& Description() const { return _description; }
  BehaviourType Type() const { return _description.type; }
  void SetType(BehaviourType type) { _description.type = type; }

  // Loads and checks a model file; on failure logs the error ("agents" tag) and keeps no model.
  Status LoadModel(const std::filesystem::path& path);
  // For models built in memory (tests, the trainer's latest snapshot); checked like a file.
  Status SetModel(std::shared_ptr<const PolicyModel> model);

  const std::shared_ptr<const PolicyModel>& Model() const { return _model; }
  // True after a model was offered and refused, until a good one is set.
  bool ModelRefused() const { return _modelRefused; }

 private:
  Status Refuse(Error error);

  BehaviourDescription _description;
  std::shared_ptr<const PolicyModel> _model;  // null: none set, or refused
  bool _modelRefused = false;
};

}  // namespace ragduel::engine::agents
