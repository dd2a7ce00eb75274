#pragma once
// Body: the component that is a fighter. It keeps nothing itself: every IAttributable member and
// Decide forward to its brain (authored inline, owned here). Subscribers of OnAttributeAdded
// through the Body are the brain container's subscribers. Awake initializes the brain.
// Injection hands the brain to the container in turn, so a brain's collaborators arrive like any
// injected object's (a brain opts in by deriving from engine::di::Injectable).
// Other components find a fighter's Body through the shared data registry, as IAttributable.
#include <memory>

#include "attributes/Brain.h"
#include "engine/core/Component.h"
#include "engine/di/Injectable.h"

namespace ragduel::attributes {

class Body : public engine::Component, public IBody, public IAttributable, public engine::di::Injectable<Body> {
 public:
  Body() = default;
  explicit Body(std::unique_ptr<IBrain> brain) : _brain(std::move(brain)) {}

  // May be null: then Decide does nothing, and the container operations are a programmer error.
  IBrain* GetBrain() const { return _brain.get(); }
  void SetBrain(std::unique_ptr<IBrain> brain) { _brain = std::move(brain); }

  void Construct(engine::di::Resolver& resolver);

  void Decide(IData* data) override {
    if (_brain) _brain->Decide(data);
  }

  TagDictionary& Attributes() override { return RequireBrain().Attributes(); }
  AttributeEvent& OnAttributeAdded() override { return RequireBrain().OnAttributeAdded(); }
  AttributeEvent& OnAttributeRemoved() override { return RequireBrain().OnAttributeRemoved(); }
  std::shared_ptr<ITag> GetTagOf(const ModelClass& tagClass) override { return RequireBrain().GetTagOf(tagClass); }
  std::shared_ptr<IAttribute> GetAttributeOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag,
                                             const ModelClass& attributeClass, const IAttribute* attribute) override {
    return RequireBrain().GetAttributeOf(tagClass, std::move(tag), attributeClass, attribute);
  }
  AttributeList GetAttributesOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag, const ModelClass& attributeClass,
                                const IAttribute* attribute) override {
    return RequireBrain().GetAttributesOf(tagClass, std::move(tag), attributeClass, attribute);
  }
  void AddAttributeOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag, const ModelClass& attributeClass,
                      std::shared_ptr<IAttribute> attribute) override {
    RequireBrain().AddAttributeOf(tagClass, std::move(tag), attributeClass, std::move(attribute));
  }
  void RemoveAttributeOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag, const ModelClass& attributeClass,
                         std::shared_ptr<IAttribute> attribute) override {
    RequireBrain().RemoveAttributeOf(tagClass, std::move(tag), attributeClass, std::move(attribute));
  }

 protected:
  void Awake() override {
    if (_brain) _brain->Initialize();
  }

 private:
  IBrain& RequireBrain() const {
    RAGDUEL_ASSERT(_brain != nullptr, "attribute operation on a Body without a brain");
    return *_brain;
  }

  std::unique_ptr<IBrain> _brain;
};

}  // namespace ragduel::attributes
