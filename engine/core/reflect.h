// Registering component types: one line per field and per operation reachable by name.
//
//   class Gun : public vx::behaviour { VX_COMPONENT(Gun) ... };
//   void Gun::describe(vx::type_builder<Gun>& t) {
//     t.field<&Gun::fire_rate>("fire_rate").message<&Gun::bullet_fired>("bullet_fired");
//   }
//   VX_REGISTER_COMPONENT(Gun)
#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/name.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace vx {

// Turns a C++ component class into a run-time description: fields with untyped accessors,
// operations callable by name, a factory and an instance test. The first type_of<T>() call creates
// the description, lets T::describe fill it through a type_builder if T has one, and then
// registers it. Traits picked at compile time map a field's type to a value descriptor and a
// parameter's type to an argument kind. A call by name arrives in call_method, which unpacks the
// message_arg and invokes the real method.
class game_object;

template <class T>
class type_builder;

/// The description of T, built on first use (so registration order across files never matters).
template <class T>
const component_type& type_of();

namespace reflect_detail {

// A describe inherited from a base takes the base's builder, so it does not satisfy this for the
// derived class.
template <class T>
concept has_describe = requires(type_builder<T>& b) {
  T::describe(b);
};
template <class T>
concept has_type_name = requires {
  T::static_type_name;
};

// Has no general definition, so reflecting a field whose type lacks a specialization is a compile
// error.
template <class V>
struct value_traits;

// Each kind shares one static descriptor; field descriptions keep its address, so it has to
// outlive them.
template <value_kind K>
struct plain_value {
  static const value_desc& desc() {
    static const value_desc d{K};
    return d;
  }
};
template <>
struct value_traits<bool> : plain_value<value_kind::boolean> {};
template <>
struct value_traits<int> : plain_value<value_kind::integer> {};
template <>
struct value_traits<float> : plain_value<value_kind::real> {};
template <>
struct value_traits<std::string> : plain_value<value_kind::text> {};
template <>
struct value_traits<vec2> : plain_value<value_kind::vec2> {};
template <>
struct value_traits<vec3> : plain_value<value_kind::vec3> {};
template <>
struct value_traits<color> : plain_value<value_kind::color> {};
template <>
struct value_traits<quat> : plain_value<value_kind::quat> {};
template <>
struct value_traits<ref<game_object>> : plain_value<value_kind::object_ref> {};
template <>
struct value_traits<ref<vx::transform>> : plain_value<value_kind::transform_ref> {};

template <class C>
requires std::is_base_of_v<component, C>
struct value_traits<ref<C>> {
  static const value_desc& desc() {
    // The kind alone does not say which component class fits, so the descriptor carries a test for
    // C. A null object fails it.
    static const value_desc d{value_kind::component_ref, "",
                              [](const object_base* o) { return dynamic_cast<const C*>(o) != nullptr; }};
    return d;
  }
};

template <class A>
requires std::is_base_of_v<asset, A>
struct value_traits<asset_ref<A>> {
  static const value_desc& desc() {
    // These functions cast from void pointers without a check, so the field passed in must really
    // be an asset_ref<A>.
    static const value_desc d{
        value_kind::asset,
        A::asset_kind,
        nullptr,
        [](void* field, const std::shared_ptr<const asset>& value) {
          auto typed = std::dynamic_pointer_cast<const A>(value);
          // A null value is accepted and empties the field; an asset of another class is refused
          // and the field keeps what it had.
          if (value && !typed) return false;
          *static_cast<asset_ref<A>*>(field) = asset_ref<A>(std::move(typed));
          return true;
        },
        [](const void* field) -> const asset* { return static_cast<const asset_ref<A>*>(field)->get(); },
        [](void* to, const void* from) { *static_cast<asset_ref<A>*>(to) = *static_cast<const asset_ref<A>*>(from); }};
    return d;
  }
};

template <class E>
struct value_traits<std::vector<E>> {
  static const value_desc& desc() {
    // The element descriptor makes lists nest: a vector<vector<int>> describes a list of lists of
    // integers. The element accessor does not check its index, and a pointer it returned may
    // dangle after a resize.
    static const value_desc d{value_kind::list,
                              "",
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              &value_traits<E>::desc(),
                              [](const void* l) { return static_cast<const std::vector<E>*>(l)->size(); },
                              [](void* l, size_t n) { static_cast<std::vector<E>*>(l)->resize(n); },
                              [](void* l, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(l))[i]; }};
    return d;
  }
};

template <class M>
struct member_of;
// Splits a member pointer: float Gun::* gives owner Gun and value float.
template <class C, class V>
struct member_of<V C::*> {
  using owner = C;
  using value = V;
};

// Pairs a parameter type with the argument kind it expects and the accessor that reads it. A
// handler taking a type without a specialization, such as double, does not compile.
template <class P>
struct param_traits;
template <>
struct param_traits<bool> {
  static constexpr arg_kind kind = arg_kind::boolean;
  static bool get(const message_arg& a) { return a.as_bool(); }
};
template <>
struct param_traits<int> {
  static constexpr arg_kind kind = arg_kind::integer;
  static int get(const message_arg& a) { return a.as_int(); }
};
template <>
struct param_traits<float> {
  static constexpr arg_kind kind = arg_kind::real;
  static float get(const message_arg& a) { return a.as_float(); }
};
template <>
struct param_traits<std::string> {
  static constexpr arg_kind kind = arg_kind::text;
  static const std::string& get(const message_arg& a) { return a.as_string(); }
};
template <>
struct param_traits<std::string_view> {
  static constexpr arg_kind kind = arg_kind::text;
  // The view refers to text it does not own, so a handler that keeps the text after the call must
  // copy it.
  static std::string_view get(const message_arg& a) { return a.as_string(); }
};
template <>
struct param_traits<vec3> {
  static constexpr arg_kind kind = arg_kind::vector;
  static vec3 get(const message_arg& a) { return a.as_vector(); }
};
template <>
struct param_traits<ref<game_object>> {
  static constexpr arg_kind kind = arg_kind::object;
  static ref<game_object> get(const message_arg& a) { return a.as_object(); }
};
template <class C>
requires std::is_base_of_v<component, C>
struct param_traits<ref<C>> {
  static constexpr arg_kind kind = arg_kind::component;
  // Nothing here verifies the class, and ref<C> later uses static_cast, so accepts has to approve
  // the target beforehand.
  static ref<C> get(const message_arg& a) { return ref<C>::unchecked_from_id(a.as_handle()); }
  // Null passes, so an empty handle is not turned down as being of the wrong class.
  static bool accepts(const object_base* o) { return !o || dynamic_cast<const C*>(o) != nullptr; }
};

// Covers non-const methods with no parameter or one; const methods and longer parameter lists do
// not compile.
template <class M>
struct method_of;
template <class C, class R>
struct method_of<R (C::*)()> {
  using owner = C;
  using result = R;
  static constexpr bool has_param = false;
};
// Const and reference are stripped from the parameter, so a handler taking const vec3& uses the
// vec3 trait.
template <class C, class R, class P>
struct method_of<R (C::*)(P)> {
  using owner = C;
  using result = R;
  using param = std::remove_cvref_t<P>;
  static constexpr bool has_param = true;
};

// Wraps each method in a function of one common signature, so that a plain function pointer can be
// stored in message_desc.
template <auto Method>
void call_method(component& receiver, const message_arg& arg, uint32_t name_id) {
  using m = method_of<decltype(Method)>;
  // The cast is unchecked: the receiver must be an instance of the class that declares the method.
  auto& self = static_cast<typename m::owner&>(receiver);
  // Calling a method that returns a routine only produces the routine, so it is handed to
  // start_routine under the name it was reached by. Other return values are dropped.
  if constexpr (std::is_same_v<typename m::result, routine>) {
    if constexpr (m::has_param)
      self.start_routine((self.*Method)(param_traits<typename m::param>::get(arg)), name::from_id(name_id));
    else
      self.start_routine((self.*Method)(), name::from_id(name_id));
  } else if constexpr (m::has_param) {
    (self.*Method)(param_traits<typename m::param>::get(arg));
  } else {
    (self.*Method)();
  }
}

}  // namespace reflect_detail

template <class T>
class type_builder {
 public:
  explicit type_builder(component_type& t) : t_(t) {}

  /// Reflects a public field under its name.
  template <auto Member>
  type_builder& field(std::string_view field_name) {
    using m = reflect_detail::member_of<decltype(Member)>;
    // The accessor casts the component to T unchecked, so it may be used only on instances of T.
    t_.add_field({std::string(field_name), &reflect_detail::value_traits<typename m::value>::desc(),
                  [](component& c) -> void* { return &(static_cast<T&>(c).*Member); }});
    return *this;
  }

  /// Makes an operation reachable by name: messages, delayed calls and, for routines, start by name.
  template <auto Method>
  type_builder& message(std::string_view message_name) {
    using m = reflect_detail::method_of<decltype(Method)>;
    // Starts out as an operation without a parameter; a method that has one overrides the kind
    // below.
    message_desc d{std::string(message_name), intern(message_name), arg_kind::none, nullptr, nullptr};
    if constexpr (m::has_param) {
      using p = reflect_detail::param_traits<typename m::param>;
      d.param = p::kind;
      // For the other kinds the tag settles the match; a component argument must also be of the
      // right class.
      if constexpr (p::kind == arg_kind::component) d.accepts = &p::accepts;
    }
    d.call = &reflect_detail::call_method<Method>;
    t_.add_message(std::move(d));
    return *this;
  }

  /// Makes `message_name` reachable through one handler shared by many names (recorders and other
  /// stand-ins): `call` gets the receiver, the argument and the id of the name it was reached by. Delivery
  /// checks the argument against `param` as it does a method's parameter; `arg_kind::none` takes any.
  type_builder& message(std::string_view message_name, arg_kind param,
                        void (*call)(component& receiver, const message_arg& arg, uint32_t name_id)) {
    // The class test stays null, so the description does not narrow a component argument to one
    // class.
    t_.add_message({std::string(message_name), intern(message_name), param, nullptr, call});
    return *this;
  }

  /// Takes over the fields and operations of a registered base type.
  template <class Base>
  type_builder& inherits() {
    static_assert(std::is_base_of_v<Base, T>);
    // Builds and registers Base first if that has not happened yet, so its lists are filled before
    // they are copied.
    const component_type& b = type_of<Base>();
    // The copied accessors cast to Base or one of its own bases, which stays valid because a T is
    // also a Base.
    for (const field_desc& f : b.fields) t_.add_field(f);
    for (const message_desc& m : b.messages) t_.add_message(m);
    return *this;
  }

 private:
  component_type& t_;
};

template <class T>
const component_type& type_of() {
  // A function-local static is initialized once, even with several threads arriving together.
  // T::describe must not call type_of<T>() itself, as that would re-enter this initialization.
  static const component_type& t = []() -> const component_type& {
    std::string type_name;
    if constexpr (reflect_detail::has_type_name<T>)
      type_name = T::static_type_name;
    else
      type_name = readable_type_name(typeid(T).name());
    component_type& made = reflect_detail::new_type(std::move(type_name));
    // Abstract classes and those without a default constructor get no factory here, yet they are
    // still described and can serve as a base for inherits.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      made.create = []() -> std::unique_ptr<component> { return std::make_unique<T>(); };
    // The dynamic_cast also counts instances of classes derived from T.
    made.is_instance = [](const component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    if constexpr (reflect_detail::has_describe<T>) {
      type_builder<T> b(made);
      T::describe(b);
    }
    // Comes after describe, so the fields and operations are already in place when the type is
    // registered.
    register_component_type(made);
    return made;
  }();
  return t;
}

}  // namespace vx

/// Inside a component class: declares its registered name and its describe hook.
#define VX_COMPONENT(T)                               \
 public:                                              \
  static constexpr const char* static_type_name = #T; \
  static void describe(::vx::type_builder<T>& type);  \
                                                      \
 private:

/// In the component's .cpp: registers the type when the program starts.
#define VX_REGISTER_COMPONENT(T) \
  [[maybe_unused]] static const ::vx::component_type& vx_registered_##T = ::vx::type_of<T>();
