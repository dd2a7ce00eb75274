#pragma once
// The installer contract: one operation that adds registrations. An installer that needs shared
// instances itself also derives from Injectable<Itself>; the game scope injects it once the
// container is built.
namespace ragduel::engine::di {

class ContainerBuilder;

class IInstaller {
 public:
  virtual ~IInstaller() = default;
  virtual void Install(ContainerBuilder& builder) = 0;
};

}  // namespace ragduel::engine::di
