/*
 * Runs the operation stored for a data record's exact class.
 */
#include "attributes/Brain.h"

namespace ragduel::attributes {

void Brain::Decide(IData* data) {
  // Must come first: typeid on a dereferenced null pointer throws.
  if (!data) return;
  auto found = _operations.find(std::type_index(typeid(*data)));
  // SetOperation can store a null operation, so a found entry is tested too.
  if (found != _operations.end() && found->second) found->second->Execute(data);
}

}  // namespace ragduel::attributes
