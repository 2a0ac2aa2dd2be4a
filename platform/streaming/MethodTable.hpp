#pragma once
// The handlers a form's code offers to its form file by name ("Button1Click"), and the names the
// file bound to each event, so that writing the form back gives the same names.
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace lu {

namespace method_table_detail {

// An event passes its values by value or by non-const reference (a Key or an Action the handler
// may change); a handler that takes a value as const T& fits the same event.
template <class A>
struct EventParam {
  using type = A;
};
template <class A>
struct EventParam<const A&> {
  using type = A;
};
template <class... A>
using EventOf = std::function<void(typename EventParam<A>::type...)>;

// The event type a callable fits, read off its one call signature (what it returns is dropped:
// events return nothing). No member `type` for a callable with several (a generic lambda).
template <class F>
struct HandlerOf {};
template <class R, class... A>
struct HandlerOf<R (*)(A...)> {
  using type = EventOf<A...>;
};
template <class R, class... A>
struct HandlerOf<R (*)(A...) noexcept> : HandlerOf<R (*)(A...)> {};
template <class C, class R, class... A>
struct HandlerOf<R (C::*)(A...)> : HandlerOf<R (*)(A...)> {};
template <class C, class R, class... A>
struct HandlerOf<R (C::*)(A...) const> : HandlerOf<R (*)(A...)> {};
template <class C, class R, class... A>
struct HandlerOf<R (C::*)(A...) noexcept> : HandlerOf<R (*)(A...)> {};
template <class C, class R, class... A>
struct HandlerOf<R (C::*)(A...) const noexcept> : HandlerOf<R (*)(A...)> {};
template <class F>
  requires requires { &F::operator(); }
struct HandlerOf<F> : HandlerOf<decltype(&F::operator())> {};

template <class F>
concept DeducibleHandler = requires { typename HandlerOf<std::decay_t<F>>::type; };

}  // namespace method_table_detail

class TMethodTable {
 public:
  // Offers a handler under a name. Any callable whose parameters fit an event's works: a lambda
  // `[&](TObject* Sender) { ... }` binds to TNotifyEvent properties, one taking
  // (TObject*, std::uint16_t& Key, TShiftState) to TKeyEvent ones. A callable with no single call
  // signature (a generic lambda) names its event type: Add<TNotifyEvent>("Name", handler).
  template <class H = void, class F>
  void Add(const std::string& Name, F&& Handler) {
    if constexpr (std::is_void_v<H>) {
      static_assert(method_table_detail::DeducibleHandler<F>,
                    "the handler's parameters cannot be read off it; name the event type: Add<TNotifyEvent>(...)");
      using Event = typename method_table_detail::HandlerOf<std::decay_t<F>>::type;
      FMethods[Key(Name)] = TMethod{Name, std::any(Event(std::forward<F>(Handler)))};
    } else {
      FMethods[Key(Name)] = TMethod{Name, std::any(H(std::forward<F>(Handler)))};
    }
  }
  // The handler of that name (any case), or nullptr.
  const std::any* Find(std::string_view Name) const {
    auto it = FMethods.find(Key(Name));
    return it == FMethods.end() ? nullptr : &it->second.Handler;
  }

  // Binding names are kept per "Component.Event" (the root under its own name).
  void Bind(const std::string& Path, const std::string& MethodName) { FBindings[Key(Path)] = MethodName; }
  void Unbind(const std::string& Path) { FBindings.erase(Key(Path)); }
  std::optional<std::string> BoundName(std::string_view Path) const {
    auto it = FBindings.find(Key(Path));
    if (it == FBindings.end()) return std::nullopt;
    return it->second;
  }

 private:
  struct TMethod {
    std::string Name;
    std::any Handler;
  };
  static std::string Key(std::string_view s) {
    std::string k(s);
    for (char& c : k)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return k;
  }
  std::map<std::string, TMethod> FMethods;
  std::map<std::string, std::string> FBindings;
};

}  // namespace lu
