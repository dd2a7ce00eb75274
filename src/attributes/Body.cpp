/*
 * Passes injection on from a Body to its brain.
 */
#include "attributes/Body.h"

#include "engine/di/Container.h"

namespace ragduel::attributes {

void Body::Construct(engine::di::Resolver& resolver) {
  // The cast gives null for a missing brain and for one that is not injectable; both are skipped.
  if (auto* injectable = dynamic_cast<engine::di::IInjectable*>(_brain.get())) resolver.Inject(*injectable);
}

}  // namespace ragduel::attributes

template class ragduel::engine::di::Injectable<ragduel::attributes::Body>;
