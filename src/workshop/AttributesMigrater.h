#pragma once
// AttributesMigrater: copies attribute lists between attributables, pair by pair. Migrate() adds,
// for each index i and each (tag, list) of _attributablesFrom[i], the whole list under that tag to
// _attributablesTo[i] (the container's AddAttributes: an attribute of a class already there sets
// that one's instance) and logs the tag's class name. Indexes past the shorter list are skipped.
#include <vector>

#include "attributes/IAttributable.h"
#include "engine/core/Component.h"

namespace ragduel::workshop {

class AttributesMigrater : public engine::Component {
 public:
  // Not owned; each must outlive the migrater (components are fine while it runs).
  AttributesMigrater(std::vector<attributes::IAttributable*> from, std::vector<attributes::IAttributable*> to)
      : _attributablesFrom(std::move(from)), _attributablesTo(std::move(to)) {}

  void Migrate();

 private:
  std::vector<attributes::IAttributable*> _attributablesFrom;
  std::vector<attributes::IAttributable*> _attributablesTo;
};

}  // namespace ragduel::workshop
