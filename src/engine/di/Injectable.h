#pragma once
// The injection contract. A class that receives collaborators declares a public
//   void Construct(A& a, B& b, ...);
// The container reads its parameter types at compile time and passes the registered instances.
// A component (or any object the container cannot know the type of, such as an installer or a
// brain handed over at run time) opts in by deriving from Injectable<Itself>; Inject(gameObject)
// then calls Construct on each such component.
namespace ragduel::engine::di {

class Resolver;

class IInjectable {
 public:
  virtual ~IInjectable() = default;
  virtual void InjectFrom(Resolver& resolver) = 0;
};

// Defined in Container.h: calls `Construct` with resolved arguments.
template <class Derived>
class Injectable : public IInjectable {
 public:
  void InjectFrom(Resolver& resolver) override;
};

}  // namespace ragduel::engine::di

// InjectFrom needs the whole container; every class that opts in gets its definition through here.
#include "engine/di/Container.h"
