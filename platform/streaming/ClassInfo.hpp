#pragma once
// Class metadata: one table per streamable class, naming its published properties in published
// order (ancestors' first), how to read and write each through the class's own public member
// functions, its stream default, and the public operations a script may call by name.
//
// A unit declares its class's table next to the class, with the builder below:
//
//   // LuFadeImg.hpp
//   extern const TClassInfo TLuFadeImgInfo;
//   // LuFadeImg.cpp
//   const TClassInfo TLuFadeImgInfo =
//       ClassInfo<TLuFadeImg>("TLuFadeImg", &TCustomControlInfo)
//           .Republish("OnMouseEnter").Republish("Visible").Republish("Anchors")
//           .Bool("Center", &TLuFadeImg::Center, &TLuFadeImg::SetCenter, false)
//           .Bool("LockSize", &TLuFadeImg::LockSize, &TLuFadeImg::SetLockSize, true)
//           .Enum("FadeFx", &TLuFadeImg::FadeFx, &TLuFadeImg::SetFadeFx, efxfTween)
//           .Int("States", &TLuFadeImg::States, &TLuFadeImg::SetStates, 10)
//           .Picture("ImgFrom", &TLuFadeImg::GetImgFrom, &TLuFadeImg::SetImgFrom);
//
// Getters and setters may be member function pointers, member data pointers, or lambdas taking
// the instance (T&) first. The last argument of a value property is its stream default; leave it
// out for a property that is always stored. A setter of nullptr makes the property read-only
// (shown and printed, never streamed). Modifiers apply to the property added last:
// .PublicField() (a public field scripts may reach by name, never published or streamed),
// .CodeSetter(setter) (a graphic property's setter as code calls it, when the one given for
// streaming differs), .Stored(pred) (a const member function or a lambda over const T&), .Unpublished() (declared
// for heirs to republish, not published here), .ReadOnly(), .Default(v) / .NoDefault() (mainly
// after Republish, to change what an heir treats as its default).
//
// Properties are resolved lazily, on first use after main() has started, so tables in different
// translation units may name each other's addresses in any static initialisation order.
//
// Picture data: a Picture property is written as the graphic's class name (a 1-byte length and
// the name) followed by that graphic's own data; a Bitmap property as a 32-bit little-endian byte
// count and a BMP file; an Icon property as an ICO file. Reading a Picture property accepts both
// the picture form and the bare bitmap form. A graphic setter receives the decoded graphic; when
// its parameter is a TPicture (or any other TPersistent that is not a TGraphic) the builder hands
// it a temporary of that type assigned from the graphic. A graphic getter may return the graphic
// itself or a TPicture-like holder with Graphic().
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/EnumInfo.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Set.hpp"
#include "platform/graphics/Color.hpp"
#include "platform/graphics/Graphic.hpp"
#include "platform/runtime/Classes.hpp"

namespace lu {

class TClassInfo;

enum TPropKind : std::uint8_t {
  pkInteger,      // signed 32-bit
  pkBoolean,
  pkEnumeration,  // ordinal; literals in Enum
  pkSet,          // bit mask of Enum's ordinals
  pkColor,        // TColor, written by name where it has one
  pkString,
  pkFloat,
  pkSubObject,    // a persistent object owned by the instance (Font, Constraints); SubClass lists its properties
  pkBitmap,
  pkPicture,
  pkIcon,
  pkEvent,        // a handler, written as a method name
  pkComponent,    // a reference to another component, written by name
};

// The name a kind is described by ("Integer", "Boolean", ...).
std::string_view PropKindName(TPropKind Kind);

// A stream default: ordinal kinds (integer, boolean, enumeration, set mask, colour) hold int64.
using TPropDefault = std::variant<std::int64_t, double, std::string>;

struct TPropInfo {
  std::string Name;
  TPropKind Kind = pkInteger;
  const TEnumInfo* Enum = nullptr;         // enumeration literals, or the set's element literals
  const TClassInfo* SubClass = nullptr;    // pkSubObject
  const std::type_info* EventType = nullptr;  // pkEvent: the handler's std::function type
  std::string EventTypeName;               // pkEvent: "TNotifyEvent", "TMouseEvent", ...

  // Accessors; only those of Kind are set. Each casts the instance to the declaring class.
  std::function<std::int64_t(TPersistent&)> GetOrdinal;
  std::function<void(TPersistent&, std::int64_t)> SetOrdinal;
  std::function<double(TPersistent&)> GetFloat;
  std::function<void(TPersistent&, double)> SetFloat;
  std::function<std::string(TPersistent&)> GetString;
  std::function<void(TPersistent&, const std::string&)> SetString;
  std::function<TPersistent*(TPersistent&)> GetObject;
  std::function<const TGraphic*(TPersistent&)> GetGraphic;
  std::function<void(TPersistent&, const TGraphic*)> SetGraphic;
  // What code calls to assign a picture (SetImgFrom), where the form-file setter above differs
  // from it (keeping the size the file already states); empty when they are the same.
  std::function<void(TPersistent&, const TGraphic*)> SetGraphicByCode;
  std::function<bool(TPersistent&)> EventAssigned;
  // An empty std::any clears the handler; otherwise it holds exactly *EventType.
  std::function<void(TPersistent&, const std::any&)> SetEvent;
  std::function<TComponent*(TPersistent&)> GetComponent;
  std::function<void(TPersistent&, TComponent*)> SetComponent;

  std::optional<TPropDefault> Default;  // none: always stored (value kinds)
  std::function<bool(TPersistent&)> Stored;  // empty: stored
  bool ReadOnly = false;
  bool Published = true;
  // A public field of the class (not published): scripts and tools may read and set it by name,
  // streaming never sees it.
  bool PublicField = false;

  bool IsStored(TPersistent& Instance) const { return !Stored || Stored(Instance); }
  bool IsOrdinal() const {
    return Kind == pkInteger || Kind == pkBoolean || Kind == pkEnumeration || Kind == pkSet || Kind == pkColor;
  }
  bool IsGraphic() const { return Kind == pkBitmap || Kind == pkPicture || Kind == pkIcon; }
};

// Arguments and results of operations called by name.
using TOpValue = std::variant<std::int64_t, bool, std::string>;
enum TOpArgKind : std::uint8_t { oaInteger, oaBoolean, oaString };

struct TOperationInfo {
  std::string Name;
  std::vector<TOpArgKind> Args;
  std::function<std::optional<TOpValue>(TPersistent&, const std::vector<TOpValue>&)> Invoke;
};

using TComponentFactory = TComponent* (*)(TComponent* Owner);

class TClassInfo {
 public:
  TClassInfo(std::string Name, const TClassInfo* Parent, TComponentFactory Factory);
  TClassInfo(TClassInfo&&) noexcept;
  ~TClassInfo();
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;

  const std::string& Name() const { return FName; }
  const TClassInfo* Parent() const { return FParent; }
  bool CanCreate() const { return FFactory != nullptr; }
  // A new instance owned by Owner; EClassNotFound for a class that cannot be created.
  TComponent* Create(TComponent* Owner) const;
  bool InheritsFrom(const TClassInfo* Ancestor) const;

  // Published properties in published order, ancestors' first.
  const std::vector<const TPropInfo*>& Properties() const;
  // A published property by name (any case), or nullptr.
  const TPropInfo* FindProperty(std::string_view Name) const;
  // A public field (declared with .PublicField()) by name, or nullptr.
  const TPropInfo* FindPublicField(std::string_view Name) const;
  // Public fields of this class and its ancestors, ancestors' first.
  std::vector<const TPropInfo*> PublicFields() const;
  // Operations of this class and its ancestors; the nearest declaration of a name wins.
  const TOperationInfo* FindOperation(std::string_view Name) const;
  std::vector<const TOperationInfo*> Operations() const;

  // Building (used by TClassBuilder).
  struct TRepublish {
    std::string Name;
    std::optional<std::optional<TPropDefault>> Default;  // set: override the ancestor's default
    std::function<bool(TPersistent&)> Stored;
    bool OverrideStored = false;
  };
  void AddProperty(TPropInfo Info);
  void AddRepublish(TRepublish Entry);
  void AddOperation(TOperationInfo Info);
  // The property added last, for modifiers; EInvalidOperation when there is none.
  TPropInfo& LastProperty();
  TRepublish* LastRepublish();

 private:
  struct TOwnEntry;
  void Resolve() const;
  // A property this class or an ancestor declares, published or not.
  const TPropInfo* FindDeclared(std::string_view Name) const;

  std::string FName;
  const TClassInfo* FParent = nullptr;
  TComponentFactory FFactory = nullptr;
  std::vector<TOwnEntry> FOwn;
  std::vector<TOperationInfo> FOperations;
  mutable bool FResolved = false;
  mutable std::vector<std::unique_ptr<TPropInfo>> FResolvedOwn;
  mutable std::vector<const TPropInfo*> FPublished;
};

// Handler types name themselves in descriptions and errors; heirs add their own overloads of
// EventTypeName for new handler types.
template <class H>
struct TEventTypeName {
  static std::string Get() { return "event"; }
};
template <>
struct TEventTypeName<TNotifyEvent> {
  static std::string Get() { return "TNotifyEvent"; }
};

namespace streaming_detail {

template <class T>
T& Cast(TPersistent& p, const std::string& cls) {
  T* t = dynamic_cast<T*>(&p);
  if (t == nullptr) throw EInvalidCast("Object of class " + p.ClassName() + " is not a " + cls);
  return *t;
}

template <class G, class T>
using GetterResult = std::remove_cvref_t<std::invoke_result_t<const G&, T&>>;

template <class T, class S, class V>
void CallSetter(const S& s, T& obj, V&& v) {
  if constexpr (std::is_member_object_pointer_v<S>)
    obj.*s = std::forward<V>(v);
  else
    std::invoke(s, obj, std::forward<V>(v));
}

template <class E>
struct SetElement;
template <class E>
struct SetElement<TSet<E>> {
  using type = E;
};

template <class X>
struct IsGraphicPointer : std::false_type {};

template <class A>
TOpValue ToOpValue(A&& a) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>)
    return TOpValue(static_cast<bool>(a));
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
    return TOpValue(static_cast<std::int64_t>(a));
  else
    return TOpValue(std::string(a));
}

template <class A>
constexpr TOpArgKind OpArgKindOf() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>)
    return oaBoolean;
  else if constexpr (std::is_integral_v<D>)
    return oaInteger;
  else {
    static_assert(std::is_same_v<D, std::string>, "operations take integers, booleans and strings");
    return oaString;
  }
}

template <class A>
std::remove_cvref_t<A> FromOpValue(const TOpValue& v) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>)
    return std::get<bool>(v);
  else if constexpr (std::is_integral_v<D>)
    return static_cast<D>(std::get<std::int64_t>(v));
  else
    return std::get<std::string>(v);
}

}  // namespace streaming_detail

template <class T>
class TClassBuilder {
 public:
  TClassBuilder(std::string Name, const TClassInfo* Parent) : FInfo(Name, Parent, FactoryFor()), FName(Name) {}

  operator TClassInfo() { return std::move(FInfo); }  // NOLINT: the builder is consumed

  template <class G, class S>
  TClassBuilder& Int(std::string Name, G Get, S Set, std::optional<std::int64_t> Default = std::nullopt) {
    return Ordinal(std::move(Name), pkInteger, nullptr, Get, Set, Default);
  }
  template <class G, class S>
  TClassBuilder& Bool(std::string Name, G Get, S Set, std::optional<bool> Default = std::nullopt) {
    std::optional<std::int64_t> d;
    if (Default) d = *Default ? 1 : 0;
    return Ordinal(std::move(Name), pkBoolean, nullptr, Get, Set, d);
  }
  template <class G, class S>
  TClassBuilder& Color(std::string Name, G Get, S Set, std::optional<TColor> Default = std::nullopt) {
    std::optional<std::int64_t> d;
    if (Default) d = *Default;
    return Ordinal(std::move(Name), pkColor, nullptr, Get, Set, d);
  }
  template <class G, class S>
  TClassBuilder& Enum(std::string Name, G Get, S Set,
                      std::optional<streaming_detail::GetterResult<G, T>> Default = std::nullopt) {
    using E = streaming_detail::GetterResult<G, T>;
    static_assert(EnumWithInfo<E>, "an enumeration property needs EnumInfoOf for its type");
    std::optional<std::int64_t> d;
    if (Default) d = static_cast<std::int64_t>(*Default);
    return Ordinal(std::move(Name), pkEnumeration, &EnumInfo<E>(), Get, Set, d);
  }
  template <class G, class S>
  TClassBuilder& Set(std::string Name, G Get, S Set,
                     std::optional<streaming_detail::GetterResult<G, T>> Default = std::nullopt) {
    using SetT = streaming_detail::GetterResult<G, T>;
    using E = typename streaming_detail::SetElement<SetT>::type;
    static_assert(EnumWithInfo<E>, "a set property needs EnumInfoOf for its element type");
    std::optional<std::int64_t> d;
    if (Default) d = static_cast<std::int64_t>(Default->ToMask());
    return Ordinal(std::move(Name), pkSet, &EnumInfo<E>(), Get, Set, d);
  }
  template <class G, class S>
  TClassBuilder& String(std::string Name, G Get, S Set, std::optional<std::string> Default = std::nullopt) {
    TPropInfo p = Base(std::move(Name), pkString);
    p.GetString = [this_name = FName, Get](TPersistent& o) {
      return std::string(std::invoke(Get, streaming_detail::Cast<T>(o, this_name)));
    };
    if constexpr (!std::is_null_pointer_v<S>) {
      p.SetString = [this_name = FName, Set](TPersistent& o, const std::string& v) {
        streaming_detail::CallSetter(Set, streaming_detail::Cast<T>(o, this_name), v);
      };
    } else {
      p.ReadOnly = true;
    }
    if (Default) p.Default = TPropDefault(*Default);
    FInfo.AddProperty(std::move(p));
    return *this;
  }
  template <class G, class S>
  TClassBuilder& Float(std::string Name, G Get, S Set, std::optional<double> Default = std::nullopt) {
    using R = streaming_detail::GetterResult<G, T>;
    TPropInfo p = Base(std::move(Name), pkFloat);
    p.GetFloat = [this_name = FName, Get](TPersistent& o) {
      return static_cast<double>(std::invoke(Get, streaming_detail::Cast<T>(o, this_name)));
    };
    if constexpr (!std::is_null_pointer_v<S>) {
      p.SetFloat = [this_name = FName, Set](TPersistent& o, double v) {
        streaming_detail::CallSetter(Set, streaming_detail::Cast<T>(o, this_name), static_cast<R>(v));
      };
    } else {
      p.ReadOnly = true;
    }
    if (Default) p.Default = TPropDefault(*Default);
    FInfo.AddProperty(std::move(p));
    return *this;
  }
  // A sub-object: Get returns a pointer (or reference) to the persistent object the instance owns.
  template <class G>
  TClassBuilder& Object(std::string Name, G Get, const TClassInfo* SubClass) {
    TPropInfo p = Base(std::move(Name), pkSubObject);
    p.SubClass = SubClass;
    p.GetObject = [this_name = FName, Get](TPersistent& o) -> TPersistent* {
      decltype(auto) r = std::invoke(Get, streaming_detail::Cast<T>(o, this_name));
      if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(r)>>)
        return r;
      else
        return &r;
    };
    FInfo.AddProperty(std::move(p));
    return *this;
  }
  template <class G, class S>
  TClassBuilder& Bitmap(std::string Name, G Get, S Set) {
    return Graphic(std::move(Name), pkBitmap, Get, Set);
  }
  template <class G, class S>
  TClassBuilder& Picture(std::string Name, G Get, S Set) {
    return Graphic(std::move(Name), pkPicture, Get, Set);
  }
  template <class G, class S>
  TClassBuilder& Icon(std::string Name, G Get, S Set) {
    return Graphic(std::move(Name), pkIcon, Get, Set);
  }
  // An event: Get returns the handler (a std::function); Set stores one. A member data pointer
  // may serve as both (Event("OnClick", &TControl::OnClick)).
  template <class G, class S>
  TClassBuilder& Event(std::string Name, G Get, S Set) {
    using H = streaming_detail::GetterResult<G, T>;
    TPropInfo p = Base(std::move(Name), pkEvent);
    p.EventType = &typeid(H);
    p.EventTypeName = TEventTypeName<H>::Get();
    p.EventAssigned = [this_name = FName, Get](TPersistent& o) {
      return static_cast<bool>(std::invoke(Get, streaming_detail::Cast<T>(o, this_name)));
    };
    p.SetEvent = [this_name = FName, Set](TPersistent& o, const std::any& h) {
      T& obj = streaming_detail::Cast<T>(o, this_name);
      if (!h.has_value())
        streaming_detail::CallSetter(Set, obj, H{});
      else
        streaming_detail::CallSetter(Set, obj, std::any_cast<const H&>(h));
    };
    FInfo.AddProperty(std::move(p));
    return *this;
  }
  template <class M>
  TClassBuilder& Event(std::string Name, M Member) {
    static_assert(std::is_member_object_pointer_v<M>, "a one-argument event names a handler field");
    return Event(std::move(Name), Member, Member);
  }
  // A reference to another component of the same form, written by its name.
  template <class G, class S>
  TClassBuilder& Component(std::string Name, G Get, S Set) {
    TPropInfo p = Base(std::move(Name), pkComponent);
    p.GetComponent = [this_name = FName, Get](TPersistent& o) -> TComponent* {
      return std::invoke(Get, streaming_detail::Cast<T>(o, this_name));
    };
    if constexpr (!std::is_null_pointer_v<S>) {
      using R = std::remove_cvref_t<std::remove_pointer_t<streaming_detail::GetterResult<G, T>>>;
      p.SetComponent = [this_name = FName, Set](TPersistent& o, TComponent* c) {
        R* typed = nullptr;
        if (c != nullptr) {
          typed = dynamic_cast<R*>(c);
          if (typed == nullptr) throw EInvalidCast(c->ClassName() + " cannot be assigned here");
        }
        streaming_detail::CallSetter(Set, streaming_detail::Cast<T>(o, this_name), typed);
      };
    } else {
      p.ReadOnly = true;
    }
    FInfo.AddProperty(std::move(p));
    return *this;
  }

  // Publishes, at this position, a property an ancestor declares (published there or not).
  TClassBuilder& Republish(std::string Name) {
    TClassInfo::TRepublish r;
    r.Name = std::move(Name);
    FInfo.AddRepublish(std::move(r));
    FLastWasRepublish = true;
    return *this;
  }

  // Modifiers of the property added (or republished) last.
  template <class P>
  TClassBuilder& Stored(P Pred) {
    std::function<bool(TPersistent&)> f = [this_name = FName, Pred](TPersistent& o) {
      return static_cast<bool>(std::invoke(Pred, static_cast<const T&>(streaming_detail::Cast<T>(o, this_name))));
    };
    if (FLastWasRepublish) {
      FInfo.LastRepublish()->Stored = f;
      FInfo.LastRepublish()->OverrideStored = true;
    } else {
      FInfo.LastProperty().Stored = f;
    }
    return *this;
  }
  // Never stored: shown and settable, but not written.
  TClassBuilder& NotStored() {
    return Stored([](const T&) { return false; });
  }
  TClassBuilder& Unpublished() {
    FInfo.LastProperty().Published = false;
    return *this;
  }
  TClassBuilder& PublicField() {
    FInfo.LastProperty().Published = false;
    FInfo.LastProperty().PublicField = true;
    return *this;
  }
  TClassBuilder& ReadOnly() {
    FInfo.LastProperty().ReadOnly = true;
    return *this;
  }
  // A graphic property's setter as code calls it, where the one streaming uses differs.
  template <class S>
  TClassBuilder& CodeSetter(S Set) {
    TPropInfo& p = FInfo.LastProperty();
    if (!p.IsGraphic()) throw EInvalidOperation(p.Name + ": only a graphic property has a code setter");
    p.SetGraphicByCode = [this_name = FName, Set](TPersistent& o, const TGraphic* g) {
      SetGraphicThrough(Set, streaming_detail::Cast<T>(o, this_name), g);
    };
    return *this;
  }
  template <class V>
  TClassBuilder& Default(V Value) {
    TPropDefault d = ToDefault(Value);
    if (FLastWasRepublish)
      FInfo.LastRepublish()->Default = std::optional<TPropDefault>(d);
    else
      FInfo.LastProperty().Default = d;
    return *this;
  }
  TClassBuilder& NoDefault() {
    if (FLastWasRepublish)
      FInfo.LastRepublish()->Default = std::optional<TPropDefault>();
    else
      FInfo.LastProperty().Default.reset();
    return *this;
  }

  // A public operation callable by name; arguments are integers, booleans or strings, and a
  // non-void result (integer, boolean, string) is reported to the caller.
  template <class C, class R, class... A>
  TClassBuilder& Operation(std::string Name, R (C::*Fn)(A...)) {
    static_assert(std::is_base_of_v<C, T>, "the operation must be a member of the class or an ancestor");
    return AddOperation<R, A...>(std::move(Name), [Fn](T& o, A... a) -> R { return (o.*Fn)(a...); });
  }
  template <class C, class R, class... A>
  TClassBuilder& Operation(std::string Name, R (C::*Fn)(A...) const) {
    static_assert(std::is_base_of_v<C, T>, "the operation must be a member of the class or an ancestor");
    return AddOperation<R, A...>(std::move(Name), [Fn](T& o, A... a) -> R { return (o.*Fn)(a...); });
  }

 private:
  static TComponentFactory FactoryFor() {
    if constexpr (std::is_base_of_v<TComponent, T> && std::is_constructible_v<T, TComponent*> &&
                  !std::is_abstract_v<T>) {
      return [](TComponent* Owner) -> TComponent* { return new T(Owner); };
    } else {
      return nullptr;
    }
  }

  TPropInfo Base(std::string Name, TPropKind Kind) {
    FLastWasRepublish = false;
    TPropInfo p;
    p.Name = std::move(Name);
    p.Kind = Kind;
    return p;
  }

  template <class V>
  static TPropDefault ToDefault(V v) {
    if constexpr (std::is_same_v<V, bool>)
      return TPropDefault(std::int64_t{v ? 1 : 0});
    else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>)
      return TPropDefault(static_cast<std::int64_t>(v));
    else if constexpr (std::is_floating_point_v<V>)
      return TPropDefault(static_cast<double>(v));
    else if constexpr (requires { v.ToMask(); })
      return TPropDefault(static_cast<std::int64_t>(v.ToMask()));
    else
      return TPropDefault(std::string(v));
  }

  template <class G, class S>
  TClassBuilder& Ordinal(std::string Name, TPropKind Kind, const TEnumInfo* Enum, G Get, S Set,
                         std::optional<std::int64_t> Default) {
    using R = streaming_detail::GetterResult<G, T>;
    TPropInfo p = Base(std::move(Name), Kind);
    p.Enum = Enum;
    p.GetOrdinal = [this_name = FName, Get](TPersistent& o) -> std::int64_t {
      R v = std::invoke(Get, streaming_detail::Cast<T>(o, this_name));
      if constexpr (requires { v.ToMask(); })
        return static_cast<std::int64_t>(v.ToMask());
      else
        return static_cast<std::int64_t>(v);
    };
    if constexpr (!std::is_null_pointer_v<S>) {
      p.SetOrdinal = [this_name = FName, Set](TPersistent& o, std::int64_t v) {
        T& obj = streaming_detail::Cast<T>(o, this_name);
        if constexpr (requires { R::FromMask(0); })
          streaming_detail::CallSetter(Set, obj, R::FromMask(static_cast<typename R::Mask>(v)));
        else if constexpr (std::is_same_v<R, bool>)
          streaming_detail::CallSetter(Set, obj, v != 0);
        else
          streaming_detail::CallSetter(Set, obj, static_cast<R>(v));
      };
    } else {
      p.ReadOnly = true;
    }
    p.Default = Default ? std::optional<TPropDefault>(TPropDefault(*Default)) : std::nullopt;
    FInfo.AddProperty(std::move(p));
    return *this;
  }

  template <class G, class S>
  TClassBuilder& Graphic(std::string Name, TPropKind Kind, G Get, S Set) {
    TPropInfo p = Base(std::move(Name), Kind);
    p.GetGraphic = [this_name = FName, Get](TPersistent& o) -> const TGraphic* {
      auto* r = std::invoke(Get, streaming_detail::Cast<T>(o, this_name));
      using P = std::remove_cvref_t<std::remove_pointer_t<decltype(r)>>;
      if (r == nullptr) return nullptr;
      if constexpr (std::is_base_of_v<TGraphic, P>)
        return r;
      else
        return r->Graphic();
    };
    if constexpr (!std::is_null_pointer_v<S>) {
      p.SetGraphic = [this_name = FName, Set](TPersistent& o, const TGraphic* g) {
        T& obj = streaming_detail::Cast<T>(o, this_name);
        SetGraphicThrough(Set, obj, g);
      };
    } else {
      p.ReadOnly = true;
    }
    FInfo.AddProperty(std::move(p));
    return *this;
  }

  template <class Arg>
  struct SetterArg;
  template <class C, class A>
  struct SetterArg<void (C::*)(A)> {
    using type = A;
  };

  template <class S>
  static void SetGraphicThrough(const S& s, T& obj, const TGraphic* g) {
    if constexpr (std::is_member_function_pointer_v<S>) {
      using A = typename SetterArg<S>::type;
      using P = std::remove_cvref_t<std::remove_pointer_t<A>>;
      if constexpr (std::is_base_of_v<TGraphic, P>) {
        const P* typed = dynamic_cast<const P*>(g);
        if (g != nullptr && typed == nullptr)
          throw EInvalidGraphic("a " + g->ClassName() + " cannot be assigned where a graphic of another class is expected");
        (obj.*s)(const_cast<A>(typed));
      } else {
        P holder;
        holder.Assign(g);
        (obj.*s)(&holder);
      }
    } else {
      std::invoke(s, obj, g);
    }
  }

  template <class R, class... A, class F>
  TClassBuilder& AddOperation(std::string Name, F Fn) {
    TOperationInfo op;
    op.Name = std::move(Name);
    op.Args = {streaming_detail::OpArgKindOf<A>()...};
    op.Invoke = [this_name = FName, Fn](TPersistent& o, const std::vector<TOpValue>& args) -> std::optional<TOpValue> {
      if (args.size() != sizeof...(A)) throw EInvalidOperation("wrong number of arguments");
      T& obj = streaming_detail::Cast<T>(o, this_name);
      return Apply<R, A...>(Fn, obj, args, std::index_sequence_for<A...>{});
    };
    FInfo.AddOperation(std::move(op));
    return *this;
  }

  template <class R, class... A, class F, std::size_t... I>
  static std::optional<TOpValue> Apply(const F& Fn, T& obj, const std::vector<TOpValue>& args,
                                       std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      Fn(obj, streaming_detail::FromOpValue<A>(args[I])...);
      return std::nullopt;
    } else {
      return streaming_detail::ToOpValue(Fn(obj, streaming_detail::FromOpValue<A>(args[I])...));
    }
  }

  TClassInfo FInfo;
  std::string FName;
  bool FLastWasRepublish = false;
};

template <class T>
TClassBuilder<T> ClassInfo(std::string Name, const TClassInfo* Parent) {
  return TClassBuilder<T>(std::move(Name), Parent);
}

// The class registry the form reader creates components through.
// Registering the same table twice is harmless; a different table under a taken name raises
// EInvalidOperation.
void RegisterClass(const TClassInfo& Info);
void RegisterClasses(std::initializer_list<const TClassInfo*> Infos);
void UnRegisterClass(const TClassInfo& Info);
// The registered class of that name (any case), or nullptr.
const TClassInfo* GetClass(std::string_view Name);
// As GetClass, raising EClassNotFound ("Class TFoo not found") when there is none.
const TClassInfo& FindClass(std::string_view Name);
// The registered table for an object's class, by its ClassName(), or nullptr.
const TClassInfo* ClassInfoOf(const TPersistent& Object);
std::vector<const TClassInfo*> RegisteredClasses();

}  // namespace lu
