// The describe table: every component class lists its fields (public and private, with
// their types) and its bindable operations once, in one static describe function.
// Scheduled calls by name, button bindings, the scenario runner and the scene dump all
// read this table; nothing else looks things up by string.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/value.h"

namespace engine {

class Component;
class GameObject;

struct FieldInfo {
  std::string name;
  std::string type;  // "int", "float", "bool", "string", "GameObject", a class name, "float[]" …
  bool isArray = false;
  bool isStatic = false;
  // Scalars: get/set. Arrays: count/at/setAt. Component is null for statics.
  std::function<Value(const Component*)> get;
  std::function<bool(Component*, const Value&)> set;  // false when the value does not fit
  std::function<std::size_t(const Component*)> count;
  std::function<Value(const Component*, std::size_t)> at;
};

enum class ArgKind { None, Int, Float, Bool, String, Object };

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component*, const Value&)> call;
};

struct TypeInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  const TypeInfo* base = nullptr;  // the base component class whose entries come first

  // This class or one derived from it.
  bool isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
      if (t == &other || t->name == other.name) return true;
    return false;
  }
  const FieldInfo* field(std::string_view n) const;
  const OperationInfo* operation(std::string_view n) const;
  // Where one name has several forms (with and without an argument), the form that takes
  // `wanted`; otherwise the first one under that name.
  const OperationInfo* operation(std::string_view n, ArgKind wanted) const;
};

// The argument kind a value would fill: none for an empty value.
ArgKind argKindOf(const Value& v);

// Component classes by name, filled as each class's table is first built.
class TypeRegistry {
 public:
  static void add(const TypeInfo* info);
  static const TypeInfo* find(std::string_view name);
  static std::vector<const TypeInfo*> all();
};

// ---- Field traits: how a C++ field type maps onto a Value ------------------------------

template <class T, class = void>
struct FieldTraits;  // unsupported field type: specialise it where the type is defined

template <>
struct FieldTraits<bool> {
  static std::string name() { return "bool"; }
  static Value get(const bool& v) { return v; }
  static bool set(bool& f, const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) { f = *b; return true; }
    return false;
  }
};

// A float fits an int field when it is finite and in range; it is truncated toward zero.
bool floatToInt(float x, int& out);

template <>
struct FieldTraits<int> {
  static std::string name() { return "int"; }
  static Value get(const int& v) { return v; }
  static bool set(int& f, const Value& v) {
    if (auto* i = std::get_if<int>(&v)) { f = *i; return true; }
    if (auto* x = std::get_if<float>(&v)) return floatToInt(*x, f);
    return false;
  }
};

template <>
struct FieldTraits<float> {
  static std::string name() { return "float"; }
  static Value get(const float& v) { return v; }
  static bool set(float& f, const Value& v) {
    if (auto* x = std::get_if<float>(&v)) { f = *x; return true; }
    if (auto* i = std::get_if<int>(&v)) { f = static_cast<float>(*i); return true; }
    return false;
  }
};

template <>
struct FieldTraits<std::string> {
  static std::string name() { return "string"; }
  static Value get(const std::string& v) { return v; }
  static bool set(std::string& f, const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) { f = *s; return true; }
    return false;
  }
};

template <>
struct FieldTraits<GameObject*> {
  static std::string name() { return "GameObject"; }
  static Value get(GameObject* const& v) { return v; }
  static bool set(GameObject*& f, const Value& v);
};

// Vectors, rotations and colours are shown as text, e.g. "(1, 2, 3)", and set from it.
std::string formatFloats(const float* v, int n);
bool parseFloats(const Value& v, float* out, int n);

template <>
struct FieldTraits<Vec2> {
  static std::string name() { return "Vector2"; }
  static Value get(const Vec2& v) { return formatFloats(&v.x, 2); }
  static bool set(Vec2& f, const Value& v) { return parseFloats(v, &f.x, 2); }
};
template <>
struct FieldTraits<Vec3> {
  static std::string name() { return "Vector3"; }
  static Value get(const Vec3& v) { return formatFloats(&v.x, 3); }
  static bool set(Vec3& f, const Value& v) { return parseFloats(v, &f.x, 3); }
};
template <>
struct FieldTraits<Quat> {
  static std::string name() { return "Quaternion"; }
  static Value get(const Quat& v) { return formatFloats(&v.x, 4); }
  static bool set(Quat& f, const Value& v) { return parseFloats(v, &f.x, 4); }
};
template <>
struct FieldTraits<Color> {
  static std::string name() { return "Color"; }
  static Value get(const Color& v) { return formatFloats(&v.r, 4); }
  static bool set(Color& f, const Value& v) { return parseFloats(v, &f.r, 4); }
};

// Fields that reference another component: any class derived from Component. The name
// comes from the class itself, not its table: classes that reference each other (or
// themselves) are described while the other's table may still be in the making.
template <class T>
struct FieldTraits<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static std::string name() { return T::describedName(); }
  static Value get(T* const& v) { return static_cast<Component*>(v); }
  static bool set(T*& f, const Value& v) {
    if (std::holds_alternative<std::monostate>(v)) { f = nullptr; return true; }
    if (auto* c = std::get_if<Component*>(&v)) {
      T* t = dynamic_cast<T*>(*c);
      if (!t && *c) return false;  // another class: the field keeps its value
      f = t;
      return true;
    }
    return false;
  }
};

// References that know when their target is gone read and write as the raw pointer
// would (a gone target reads as none).
template <class T>
struct FieldTraits<Ref<T>> {
  static std::string name() { return FieldTraits<T*>::name(); }
  static Value get(const Ref<T>& v) { return FieldTraits<T*>::get(v.get()); }
  static bool set(Ref<T>& f, const Value& v) {
    T* raw = f.get();
    if (!FieldTraits<T*>::set(raw, v)) return false;
    f = raw;
    return true;
  }
};

// Enumerations are shown and set as their integer value.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string name() { return "enum"; }
  static Value get(const E& v) { return static_cast<int>(v); }
  static bool set(E& f, const Value& v) {
    if (auto* i = std::get_if<int>(&v)) { f = static_cast<E>(*i); return true; }
    return false;
  }
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

// ---- The builder each describe function fills -----------------------------------------

template <class C>
class Describer {
 public:
  explicit Describer(TypeInfo& info) : info_(info) {}

  // A member field; std::vector members become arrays.
  template <class T>
  Describer& field(std::string name, T C::*member) {
    return fieldAt<T>(std::move(name), [member](auto& c) -> decltype(auto) { return (c.*member); });
  }
  // A member of a settings struct the component holds, named "outer.inner" by the caller, so
  // that scenarios (`CarController.gearbox.finalDrive`) and the scene dump reach it.
  template <class S, class T>
  Describer& field(std::string name, S C::*outer, T S::*inner) {
    return fieldAt<T>(std::move(name),
                      [outer, inner](auto& c) -> decltype(auto) { return ((c.*outer).*inner); });
  }

  // A class-level (static) field, read and written without an instance.
  template <class T>
  Describer& staticField(std::string name, T* variable) {
    FieldInfo f;
    f.name = std::move(name);
    f.isStatic = true;
    if constexpr (IsVector<T>::value) {
      using E = typename IsVector<T>::Element;
      f.type = FieldTraits<E>::name() + "[]";
      f.isArray = true;
      f.count = [variable](const Component*) { return variable->size(); };
      f.at = [variable](const Component*, std::size_t i) -> Value {
        if (i >= variable->size()) return std::monostate{};
        return FieldTraits<E>::get((*variable)[i]);
      };
    } else {
      f.type = FieldTraits<T>::name();
      f.get = [variable](const Component*) { return FieldTraits<T>::get(*variable); };
      f.set = [variable](Component*, const Value& v) { return FieldTraits<T>::set(*variable, v); };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A bindable operation: void(), void(int), void(float), void(bool), void(std::string),
  // or void(GameObject*) for handlers that take their button's object.
  Describer& operation(std::string name, void (C::*fn)()) {
    return add(std::move(name), ArgKind::None,
               [fn](Component* c, const Value&) { (static_cast<C*>(c)->*fn)(); });
  }
  Describer& operation(std::string name, void (C::*fn)(int)) {
    return add(std::move(name), ArgKind::Int, [fn](Component* c, const Value& v) {
      int i = 0;
      FieldTraits<int>::set(i, v);
      (static_cast<C*>(c)->*fn)(i);
    });
  }
  Describer& operation(std::string name, void (C::*fn)(float)) {
    return add(std::move(name), ArgKind::Float, [fn](Component* c, const Value& v) {
      float x = 0;
      FieldTraits<float>::set(x, v);
      (static_cast<C*>(c)->*fn)(x);
    });
  }
  Describer& operation(std::string name, void (C::*fn)(bool)) {
    return add(std::move(name), ArgKind::Bool, [fn](Component* c, const Value& v) {
      bool b = false;
      FieldTraits<bool>::set(b, v);
      (static_cast<C*>(c)->*fn)(b);
    });
  }
  Describer& operation(std::string name, void (C::*fn)(std::string)) {
    return add(std::move(name), ArgKind::String, [fn](Component* c, const Value& v) {
      std::string s;
      FieldTraits<std::string>::set(s, v);
      (static_cast<C*>(c)->*fn)(s);
    });
  }
  Describer& operation(std::string name, void (C::*fn)(GameObject*)) {
    return add(std::move(name), ArgKind::Object, [fn](Component* c, const Value& v) {
      (static_cast<C*>(c)->*fn)(valueObject(v));
    });
  }

 private:
  // A field of type T that `at` reaches in a component (a const one for reading).
  template <class T, class At>
  Describer& fieldAt(std::string name, At at) {
    FieldInfo f;
    f.name = std::move(name);
    if constexpr (IsVector<T>::value) {
      using E = typename IsVector<T>::Element;
      f.type = FieldTraits<E>::name() + "[]";
      f.isArray = true;
      f.count = [at](const Component* c) { return at(*static_cast<const C*>(c)).size(); };
      f.at = [at](const Component* c, std::size_t i) -> Value {
        const auto& vec = at(*static_cast<const C*>(c));
        if (i >= vec.size()) return std::monostate{};
        return FieldTraits<E>::get(vec[i]);
      };
    } else {
      f.type = FieldTraits<T>::name();
      f.get = [at](const Component* c) { return FieldTraits<T>::get(at(*static_cast<const C*>(c))); };
      f.set = [at](Component* c, const Value& v) { return FieldTraits<T>::set(at(*static_cast<C*>(c)), v); };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }
  Describer& add(std::string name, ArgKind arg, std::function<void(Component*, const Value&)> call) {
    info_.operations.push_back({std::move(name), arg, std::move(call)});
    return *this;
  }
  TypeInfo& info_;
};

namespace detail {
template <class C, class Base>
TypeInfo buildTypeInfo(const char* name) {
  TypeInfo info;
  info.name = name;
  if constexpr (!std::is_same_v<Base, void>) {
    const TypeInfo& base = Base::staticType();
    info.fields = base.fields;
    info.operations = base.operations;
    info.base = &base;
  }
  Describer<C> d(info);
  C::describe(d);
  return info;
}
struct Registrar {
  explicit Registrar(const TypeInfo& info) { TypeRegistry::add(&info); }
};
}  // namespace detail

}  // namespace engine

// In a component class body: declares its describe table (leaves the body private).
#define HW_COMPONENT(Class)                                             \
 public:                                                                \
  static constexpr const char* describedName() { return #Class; }       \
  static const ::engine::TypeInfo& staticType();                        \
  const ::engine::TypeInfo& type() const override { return staticType(); } \
  static void describe(::engine::Describer<Class>& d);                  \
                                                                        \
 private:


// In the class's .cpp: builds the table once and registers the class by name.
// HW_REGISTER_WITH_BASE starts the table with a base component class's entries.
#define HW_REGISTER_WITH_BASE(Class, Base)                                         \
  const ::engine::TypeInfo& Class::staticType() {                                  \
    static const ::engine::TypeInfo info = ::engine::detail::buildTypeInfo<Class, Base>(#Class); \
    return info;                                                                   \
  }                                                                                \
  namespace {                                                                      \
  const ::engine::detail::Registrar hwRegistrar_##Class(Class::staticType());      \
  }

#define HW_REGISTER(Class) HW_REGISTER_WITH_BASE(Class, void)
