#pragma once
// DataCatalogue: authored data records by their id, in authored order. A record is in the catalogue
// when it is an attributable with an IdAttribute under StaticsTag; anything else in the authored
// list is skipped. Ids are unique: content loading refuses a repeated one (CheckUniqueIds), so a
// repeat reaching Add is a programmer error. Lookups of an empty or unknown id yield none.
// Used by the customization and the equipment managers alike.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "attributes/Attributable.h"
#include "attributes/StringAttribute.h"
#include "attributes/Tags.h"
#include "engine/core/Assert.h"
#include "engine/json/ContentReader.h"

namespace ragduel::customization {

class DataCatalogue {
 public:
  using Record = std::shared_ptr<attributes::AttributableSerializedData>;

  // The record's id, or none when it is not a catalogue record.
  static const attributes::IdAttribute* IdOf(const std::shared_ptr<attributes::SerializedData>& data) {
    auto* attributable = dynamic_cast<attributes::AttributableSerializedData*>(data.get());
    if (!attributable) return nullptr;
    return attributable->GetAttribute<attributes::StaticsTag, attributes::IdAttribute>().get();
  }

  void Add(const std::vector<std::shared_ptr<attributes::SerializedData>>& datas) {
    for (const auto& data : datas) {
      const attributes::IdAttribute* id = IdOf(data);
      if (!id) continue;
      const bool added = _byId.emplace(id->Value(), _records.size()).second;
      RAGDUEL_ASSERT(added, "two catalogue records share an id");
      _records.emplace_back(id->Value(), std::static_pointer_cast<attributes::AttributableSerializedData>(data));
    }
  }

  Record Find(std::string_view id) const {
    if (id.empty()) return nullptr;
    auto found = _byId.find(std::string(id));
    return found == _byId.end() ? nullptr : _records[found->second].second;
  }

  // (id, record) in authored order.
  const std::vector<std::pair<std::string, Record>>& Records() const { return _records; }

  // For content readers: fails the read at the current record when two elements of `datas` (the
  // member `member` of the record) carry the same id.
  static void CheckUniqueIds(engine::json::ContentReader& reader, std::string_view member,
                             const std::vector<std::shared_ptr<attributes::SerializedData>>& datas) {
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < datas.size(); ++i) {
      const attributes::IdAttribute* id = IdOf(datas[i]);
      if (!id) continue;
      auto [first, added] = seen.emplace(id->Value(), i);
      if (!added)
        return reader.Fail(std::string(member) + "[" + std::to_string(i) + "]: id \"" + id->Value() +
                           "\" is already used by " + std::string(member) + "[" + std::to_string(first->second) + "]");
    }
  }

 private:
  std::vector<std::pair<std::string, Record>> _records;
  std::unordered_map<std::string, std::size_t> _byId;  // index into _records
};

}  // namespace ragduel::customization
