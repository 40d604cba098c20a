/*
 * Finds described classes, fields and operations by name and converts loosely typed values for the
 * field traits. Lookups within a class scan its lists in order, while a shared map leads from
 * class names to the tables that registrars hand in. The converters return false for a value that
 * does not fit and leave the target unchanged.
 */
#include "platform/engine/reflection.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <type_traits>
#include <variant>

#include "platform/engine/component.h"

namespace engine {

namespace {
// Built on first use, so registrars in other source files can add to it whatever order static
// initialisation runs in.
std::map<std::string, const TypeInfo*, std::less<>>& registry() {
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}
}  // namespace

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
  for (const auto& o : operations)
    if (o.name == n) return &o;
  return nullptr;
}

// With f() and f(int) listed in that order, asking for Int gives f(int), while asking for Bool
// falls back to f().
const OperationInfo* TypeInfo::operation(std::string_view n, ArgKind wanted) const {
  const OperationInfo* first = nullptr;
  for (const auto& o : operations) {
    if (o.name != n) continue;
    if (o.arg == wanted) return &o;
    if (!first) first = &o;
  }
  return first;
}

ArgKind argKindOf(const Value& v) {
  return std::visit(
      [](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, bool>) return ArgKind::Bool;
        else if constexpr (std::is_same_v<T, int>) return ArgKind::Int;
        else if constexpr (std::is_same_v<T, float>) return ArgKind::Float;
        else if constexpr (std::is_same_v<T, std::string>) return ArgKind::String;
        else if constexpr (std::is_same_v<T, std::monostate>) return ArgKind::None;
        else return ArgKind::Object;
      },
      v);
}

// Only the pointer is kept, so the table must outlive its use here; a later class of the same name
// replaces the earlier one.
void TypeRegistry::add(const TypeInfo* info) { registry()[info->name] = info; }

const TypeInfo* TypeRegistry::find(std::string_view name) {
  auto& r = registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : registry()) out.push_back(info);
  return out;
}

// NaN fails both comparisons, so the negated test rejects it along with the infinities. 2.9 gives
// 2 and -2.9 gives -2.
bool floatToInt(float x, int& out) {
  // 2147483648 is the first float above the int range; the lowest int is exact.
  if (!(x > -2147483904.0f && x < 2147483648.0f)) return false;
  out = static_cast<int>(x);
  return true;
}

std::string formatFloats(const float* v, int n) {
  std::string out = "(";
  for (int i = 0; i < n; ++i) {
    char buf[32];
    // Six significant digits: 0.1234567 shows as 0.123457.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v[i]));
    if (i) out += ", ";
    out += buf;
  }
  return out + ")";
}

bool parseFloats(const Value& v, float* out, int n) {
  const auto* s = std::get_if<std::string>(&v);
  if (!s) return false;
  // Numbers gather here first, so text that fails midway leaves the field as it was; n may be at
  // most 4.
  float tmp[4] = {};
  const char* p = s->c_str();
  for (int i = 0; i < n; ++i) {
    while (*p == '(' || *p == ',' || *p == ' ') ++p;
    char* end = nullptr;
    tmp[i] = std::strtof(p, &end);
    if (end == p) return false;
    p = end;
  }
  for (int i = 0; i < n; ++i) out[i] = tmp[i];
  return true;
}

bool FieldTraits<GameObject*>::set(GameObject*& f, const Value& v) {
  if (std::holds_alternative<std::monostate>(v)) {
    f = nullptr;
    return true;
  }
  if (std::holds_alternative<GameObject*>(v) || std::holds_alternative<Component*>(v)) {
    f = valueObject(v);
    return true;
  }
  return false;
}

}  // namespace engine
