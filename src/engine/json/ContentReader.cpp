/*
 * Walks a parsed JSON document with one current node and a stack of path steps, filling C++
 * objects through the registered field readers. For each record, ReadRecord opens a list of names,
 * the field reader adds what it asks for, and a member left over is an error. A polymorphic
 * element is first created from its "$type" tag, then read like a record. The first error is kept
 * with the path at that moment.
 */
#include "engine/json/ContentReader.h"

#include <algorithm>
#include <cctype>

namespace ragduel::engine::json {
namespace {

constexpr std::size_t MaxDescribedLength = 40;

// Decides how a key appears in a path: health_1 stays plain, while A.B and 3rd need brackets and
// quotes. The casts are needed because the cctype functions are undefined for negative char
// values.
bool IsPlainKey(std::string_view key) {
  if (key.empty() || std::isdigit(static_cast<unsigned char>(key.front()))) return false;
  return std::all_of(key.begin(), key.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; });
}

}  // namespace

// Only the address of root is kept, so the document must outlive the reader.
ContentReader::ContentReader(const Json& root, std::string file) : _node(&root), _file(std::move(file)) {}

bool ContentReader::Has(std::string_view name) {
  if (Failed()) return false;
  RAGDUEL_ASSERT(!_consumed.empty() && _node->is_object(), "Has outside a record's field reader");
  _consumed.back().emplace_back(name);
  return _node->contains(name);
}

void ContentReader::ReadRecord(const ContentTypeInfo& info, void* object) {
  if (Failed()) return;
  RAGDUEL_ASSERT(_node->is_object(), "ReadRecord needs an object node");
  // A nested record pushes its own list, so its names don't mix with the outer ones. Fields read
  // through Inherit land in this same list, as it runs the base's reader without a push.
  _consumed.emplace_back();
  if (info.read) info.read(*this, object);
  std::vector<std::string> consumed = std::move(_consumed.back());
  _consumed.pop_back();
  if (Failed()) return;
  for (const auto& [key, member] : _node->items()) {
    if (key == TypeMember || std::find(consumed.begin(), consumed.end(), key) != consumed.end()) continue;
    // Stepping into the member first makes the path end in the unknown key itself.
    Within(key, member, [&] { Fail("unknown member of " + info.name); });
    return;
  }
}

void ContentReader::Expected(std::string_view what) {
  Fail("expected " + std::string(what) + ", got " + Describe(*_node));
}

// An absent member is described through a null node, so the message ends in "got null".
void ContentReader::ExpectedOfMember(std::string_view key, std::string_view what) {
  static const Json Missing;
  const auto member = _node->is_object() ? _node->find(std::string(key)) : _node->end();
  Within(key, member != _node->end() ? *member : Missing, [&] { Expected(what); });
}

void ContentReader::Fail(std::string_view message) {
  if (!_error) _error = _file + ": " + Path() + ": " + std::string(message);
}

std::string ContentReader::Path() const {
  if (_path.empty()) return "(root)";
  std::string path;
  for (const Segment& segment : _path) {
    if (segment.key.empty())
      detail::AppendPathIndex(path, segment.index);
    else
      detail::AppendPathKey(path, segment.key);
  }
  return path;
}

std::string ContentReader::Describe(const Json& node) {
  if (node.is_object()) return "an object";
  if (node.is_array()) return "an array";
  // With the default handler, dump throws on invalid UTF-8; replace lets the message be built
  // anyway.
  std::string text = node.dump(-1, ' ', false, Json::error_handler_t::replace);
  // The length includes the quotes: a string of 50 plain letters dumps to 52 bytes and is cut to
  // 40 plus the dots.
  if (text.size() > MaxDescribedLength) text = text.substr(0, MaxDescribedLength) + "...";
  return text;
}

namespace detail {

void AppendPathKey(std::string& path, std::string_view key) {
  if (!IsPlainKey(key)) {
    path += "[" + Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace) + "]";
    return;
  }
  if (!path.empty()) path += ".";
  path += key;
}

void AppendPathIndex(std::string& path, std::size_t index) { path += "[" + std::to_string(index) + "]"; }

std::shared_ptr<void> CreateNamed(ContentReader& r, const std::string& name, std::type_index base,
                                  std::shared_ptr<void>& concrete) {
  const ContentTypeInfo* info = ContentTypes::Find(name);
  if (!info) {
    r.Fail("unknown content type \"" + name + "\"");
    return nullptr;
  }
  if (!info->IsA(base)) {
    r.Fail("expected a type derived from " + ContentTypes::NameOf(base) + ", got \"" + name + "\"");
    return nullptr;
  }
  if (!info->create) {
    r.Fail("content type \"" + name + "\" is abstract and cannot be created");
    return nullptr;
  }
  // The checks above guarantee a creator and a matching upcast, so this creates the object.
  return info->CreateAs(base, concrete);
}

std::shared_ptr<void> ReadPolymorphic(ContentReader& r, std::type_index base) {
  const Json& node = r.Node();
  if (!node.is_object()) {
    r.Expected("an object with a \"$type\" naming a " + ContentTypes::NameOf(base));
    return nullptr;
  }
  auto tag = node.find(TypeMember);
  if (tag == node.end()) {
    r.Fail("missing member \"$type\" naming a " + ContentTypes::NameOf(base));
    return nullptr;
  }
  // Two views of one object: the field reader casts its void pointer back to the concrete type,
  // while the caller casts the result to the base, whose address may differ.
  std::shared_ptr<void> concrete;
  std::shared_ptr<void> object;
  r.Within(TypeMember, *tag, [&] {
    if (!tag->is_string()) return r.Expected("a type name");
    object = CreateNamed(r, tag->get<std::string>(), base, concrete);
  });
  if (r.Failed()) return nullptr;
  // Find cannot return null here, since CreateNamed has already looked up the same name.
  r.ReadRecord(*ContentTypes::Find(tag->get<std::string>()), concrete.get());
  return r.Failed() ? nullptr : object;
}

}  // namespace detail
}  // namespace ragduel::engine::json
