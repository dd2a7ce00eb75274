/*
 * Looks up attribute lists by a linear scan over the stored tags, and FindOrAdd falls back to Add
 * when the scan finds nothing.
 */
#include "attributes/TagDictionary.h"

namespace ragduel::attributes {

AttributeList* TagDictionary::Find(const ITag& tag) {
  // Casting const away is sound because this overload runs on a non-const dictionary.
  return const_cast<AttributeList*>(static_cast<const TagDictionary*>(this)->Find(tag));
}

const AttributeList* TagDictionary::Find(const ITag& tag) const {
  const std::size_t hash = tag.GetHashCode();
  for (const Entry& entry : _entries)
    if (entry.tag->GetHashCode() == hash && entry.tag->Equals(&tag)) return &entry.attributes;
  return nullptr;
}

AttributeList& TagDictionary::Add(std::shared_ptr<ITag> tag) {
  RAGDUEL_ASSERT(tag != nullptr, "a null tag cannot be a key");
  RAGDUEL_ASSERT(!Contains(*tag), "a list for this tag class exists already");
  // Appending may reallocate the entries, so list references and pointers obtained earlier must
  // not be used after an Add.
  _entries.push_back(Entry{std::move(tag), {}});
  return _entries.back().attributes;
}

AttributeList& TagDictionary::FindOrAdd(std::shared_ptr<ITag> tag) {
  RAGDUEL_ASSERT(tag != nullptr, "a null tag cannot be a key");
  if (AttributeList* list = Find(*tag)) return *list;
  return Add(std::move(tag));
}

}  // namespace ragduel::attributes
