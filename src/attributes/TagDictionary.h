#pragma once
// TagDictionary: the container's dictionary from tag to ordered attribute list. Keys compare by
// the model's equality (the stored key's Equals and the same hash), so it holds at most one list
// per tag class. Lists keep the order keys were added in; a key is never removed.
#include <memory>
#include <vector>

#include "attributes/Contracts.h"

namespace ragduel::attributes {

using AttributeList = std::vector<std::shared_ptr<IAttribute>>;

class TagDictionary {
 public:
  struct Entry {
    std::shared_ptr<ITag> tag;  // never null
    AttributeList attributes;
  };

  // The list stored under a key equal to `tag`, or null.
  AttributeList* Find(const ITag& tag);
  const AttributeList* Find(const ITag& tag) const;
  bool Contains(const ITag& tag) const { return Find(tag) != nullptr; }

  // Adds an empty list under `tag`, which becomes the stored key. Adding a key equal to a stored
  // one is a programmer error (use FindOrAdd).
  AttributeList& Add(std::shared_ptr<ITag> tag);
  AttributeList& FindOrAdd(std::shared_ptr<ITag> tag);

  const std::vector<Entry>& Entries() const { return _entries; }
  std::size_t Size() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }

 private:
  std::vector<Entry> _entries;  // enumeration order = insertion order
};

}  // namespace ragduel::attributes
