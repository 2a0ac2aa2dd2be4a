/*
 * Converts between form values and live properties in both directions. A dotted path is first
 * resolved to a target, the object that holds the property plus its table entry, and the other
 * functions work on that target through the entry's getters and setters. Integers, booleans,
 * enumerations, sets and colours share one 64-bit ordinal form, with one helper for each
 * direction; strings, floats, graphics, events and component references have their own branches.
 * Input that does not fit raises EPropertyError, while a stored ordinal that has no literal raises
 * EWriteError.
 */
#include "platform/streaming/PropertyAccess.hpp"

#include <cstdint>
#include <limits>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Color.hpp"
#include "platform/graphics/Icon.hpp"
#include "platform/graphics/Picture.hpp"
#include "platform/streaming/FormPrinter.hpp"
#include "platform/streaming/GraphicData.hpp"

namespace lu {

namespace {

std::string DescribeValue(const TFormValue& v) {
  switch (v.Type) {
    case fvInteger: return "the integer " + std::to_string(v.Int);
    case fvFloat: return "the number " + FormatFormFloat(v.Float);
    case fvString: return "the string " + QuoteFormString(v.Text);
    case fvIdent: return "'" + v.Text + "'";
    case fvSet: return "a set";
    case fvBinary: return "binary data";
    case fvList: return "a list";
    case fvCollection: return "a collection";
  }
  return "a value";
}

// Lists and collections get a message of their own, which names the property and leaves out the
// expected kind.
[[noreturn]] void WrongKind(const TPropInfo& p, const std::string& expected, const TFormValue& v) {
  if (v.Type == fvList || v.Type == fvCollection)
    throw EPropertyError(std::string(v.Type == fvList ? "lists" : "collections") + " are not supported for " +
                         p.Name);
  throw EPropertyError("expected " + expected + ", found " + DescribeValue(v));
}

// The value stays 64 bits wide to suit the ordinal setter, but must fit 32: 2147483647 passes and
// 2147483648 is refused.
std::int64_t Int32Of(const TPropInfo& p, const TFormValue& v) {
  if (v.Type != fvInteger) WrongKind(p, "an integer", v);
  if (v.Int < std::numeric_limits<std::int32_t>::min() || v.Int > std::numeric_limits<std::int32_t>::max())
    throw EPropertyError("the integer " + std::to_string(v.Int) + " is outside the range of a 32-bit integer");
  return v.Int;
}

std::int64_t LiteralOf(const TEnumInfo& info, const std::string& ident) {
  std::size_t ordinal = 0;
  if (!LiteralToOrdinal(info, ident, ordinal))
    throw EPropertyError("'" + ident + "' is not a value of " + std::string(info.TypeName));
  return static_cast<std::int64_t>(ordinal);
}

// Gives the number that SetOrdinal takes. Each kind checks the value's type first, because Text,
// Int and SetItems are read on the strength of it.
std::int64_t OrdinalFromForm(const TPropInfo& p, const TFormValue& v) {
  switch (p.Kind) {
    case pkInteger: return Int32Of(p, v);
    case pkBoolean:
      if (v.Type != fvIdent) WrongKind(p, "True or False", v);
      if (SameIdentifier(v.Text, "True")) return 1;
      if (SameIdentifier(v.Text, "False")) return 0;
      throw EPropertyError("'" + v.Text + "' is not a value of Boolean");
    case pkEnumeration:
      if (v.Type != fvIdent) WrongKind(p, "a value of " + std::string(p.Enum->TypeName), v);
      return LiteralOf(*p.Enum, v.Text);
    case pkSet: {
      if (v.Type != fvSet) WrongKind(p, "a set of " + std::string(p.Enum->TypeName), v);
      // Each element sets the bit of its ordinal: elements with ordinals 0 and 2 give 1 | 4 = 5. A
      // repeated element changes nothing, and an empty set gives 0.
      std::uint64_t mask = 0;
      for (const std::string& item : v.SetItems) {
        std::int64_t ordinal = LiteralOf(*p.Enum, item);
        // Must come before the shift, since shifting a 64-bit value by 64 or more is undefined.
        if (ordinal >= 64) throw EPropertyError("'" + item + "' cannot be held in a set");
        mask |= std::uint64_t{1} << ordinal;
      }
      return static_cast<std::int64_t>(mask);
    }
    case pkColor:
      if (v.Type == fvIdent) {
        std::optional<TColor> c = IdentToColor(v.Text);
        if (!c) throw EPropertyError("'" + v.Text + "' is not a colour name");
        return *c;
      }
      if (v.Type != fvInteger) WrongKind(p, "a colour", v);
      return Int32Of(p, v);
    default: break;
  }
  throw EPropertyError(p.Name + " is not an ordinal property");
}

// The inverse of OrdinalFromForm. A number without a literal is an error here rather than being
// written as a bare integer, which the reading side would refuse for an enumeration.
TFormValue OrdinalToForm(const TPropInfo& p, std::int64_t v) {
  switch (p.Kind) {
    case pkBoolean: return TFormValue::Ident(v ? "True" : "False");
    case pkEnumeration: {
      std::string_view lit = OrdinalToLiteral(*p.Enum, static_cast<std::size_t>(v));
      // A negative v became a huge index in the cast above, so its sign is tested on its own; an
      // empty literal means that the ordinal lies outside the table.
      if (v < 0 || lit.empty())
        throw EWriteError(p.Name + " holds " + std::to_string(v) + ", which is not a value of " +
                          std::string(p.Enum->TypeName));
      return TFormValue::Ident(std::string(lit));
    }
    case pkSet: {
      std::vector<std::string> items;
      std::uint64_t mask = static_cast<std::uint64_t>(v);
      // Bits are visited from low to high, so the elements come out in ordinal order whatever
      // order they were read in: mask 5 gives elements 0 and 2.
      for (std::size_t i = 0; i < 64; ++i) {
        if ((mask & (std::uint64_t{1} << i)) == 0) continue;
        std::string_view lit = OrdinalToLiteral(*p.Enum, i);
        if (lit.empty())
          throw EWriteError(p.Name + " holds element " + std::to_string(i) + ", which is not a value of " +
                            std::string(p.Enum->TypeName));
        items.emplace_back(lit);
      }
      return TFormValue::Set(std::move(items));
    }
    case pkColor: {
      TColor c = static_cast<TColor>(v);
      // A colour without a name is written as its number, which OrdinalFromForm accepts for
      // colours as well.
      if (auto name = ColorToIdent(c)) return TFormValue::Ident(std::string(*name));
      return TFormValue::Integer(c);
    }
    default: return TFormValue::Integer(v);
  }
}

// Turns a failed lookup into an error, so the result is never null and callers may dereference it.
const TPropInfo* FindIn(const TClassInfo& info, std::string_view name) {
  const TPropInfo* p = info.FindProperty(name);
  if (p == nullptr) throw EPropertyError("unknown property " + std::string(name) + " of " + info.Name());
  return p;
}

}  // namespace

// The root's own name is tried first, so it wins over an owned component of the same name.
TComponent* FindFormComponent(TComponent& Root, std::string_view Name) {
  if (SameIdentifier(Root.Name(), Name)) return &Root;
  return Root.FindComponent(std::string(Name));
}

// Each round takes one name off the path and moves instance and info together, since a property
// entry only makes sense for an object of its own class. "Font.Color" on a control finds Font,
// steps to the font object and its table, then returns that font with the entry for Color. The
// target points into live objects and owns nothing.
TPropertyTarget ResolvePropertyPath(TPersistent& Instance, const TClassInfo& Info, std::string_view Path) {
  TPersistent* instance = &Instance;
  const TClassInfo* info = &Info;
  for (;;) {
    std::size_t dot = Path.find('.');
    // Without a dot, find returns npos and substr takes the whole path as the last name.
    std::string_view head = Path.substr(0, dot);
    const TPropInfo* p = FindIn(*info, head);
    if (dot == std::string_view::npos) return TPropertyTarget{instance, p};
    std::string_view rest = Path.substr(dot + 1);
    // A graphic ends the walk: "ImgFrom" and "ImgFrom.Data" give the same target, and
    // "ImgFrom.Width" is refused.
    if (p->IsGraphic()) {
      if (!SameIdentifier(rest, "Data")) throw EPropertyError("unknown property " + std::string(rest) + " of " + p->Name);
      return TPropertyTarget{instance, p};
    }
    if (p->Kind != pkSubObject) throw EPropertyError(p->Name + " has no properties of its own");
    TPersistent* sub = p->GetObject(*instance);
    if (sub == nullptr || p->SubClass == nullptr) throw EPropertyError(p->Name + " holds no object");
    instance = sub;
    info = p->SubClass;
    Path = rest;
  }
}

// Rejects sub-objects and read-only properties before looking at the value, then converts the
// value fully before calling the setter. A value that fails conversion therefore leaves the
// property untouched.
void AssignFormValue(const TPropertyTarget& Target, const TFormValue& Value, const TAssignContext& Context) {
  const TPropInfo& p = *Target.Prop;
  TPersistent& obj = *Target.Instance;
  if (p.Kind == pkSubObject)
    throw EPropertyError(p.Name + " is an object: set its properties (" + p.Name + ".Name) instead");
  if (p.ReadOnly) throw EPropertyError(p.Name + " is read-only");
  switch (p.Kind) {
    case pkInteger:
    case pkBoolean:
    case pkEnumeration:
    case pkSet:
    case pkColor: p.SetOrdinal(obj, OrdinalFromForm(p, Value)); return;
    case pkString:
      if (Value.Type != fvString) WrongKind(p, "a string", Value);
      p.SetString(obj, Value.Text);
      return;
    // An integer is accepted too, so a form may write 3 where 3.0 is meant.
    case pkFloat:
      if (Value.Type == fvFloat)
        p.SetFloat(obj, Value.Float);
      else if (Value.Type == fvInteger)
        p.SetFloat(obj, static_cast<double>(Value.Int));
      else
        WrongKind(p, "a number", Value);
      return;
    case pkBitmap:
    case pkPicture:
    case pkIcon: {
      if (Value.Type != fvBinary) WrongKind(p, "binary data", Value);
      std::unique_ptr<TGraphic> g;
      // Decoding errors are rethrown as EPropertyError, so callers can put a position in front of
      // one kind of exception.
      try {
        g = DecodeGraphicData(p.Kind, Value.Bytes);
      } catch (const EInvalidGraphic& e) {
        throw EPropertyError(e.Message());
      } catch (const EClassNotFound& e) {
        throw EPropertyError(e.Message());
      }
      // The setter only borrows the graphic: g still owns it and frees it on return.
      p.SetGraphic(obj, g.get());
      return;
    }
    case pkEvent: {
      if (Value.Type != fvIdent) WrongKind(p, "a method name", Value);
      // nil both empties the event and drops the name from the method table; otherwise
      // PropertyToFormValue would still report the old handler.
      if (SameIdentifier(Value.Text, "nil")) {
        p.SetEvent(obj, std::any());
        if (Context.Methods) Context.Methods->Unbind(Context.BindingPath);
        return;
      }
      const std::any* handler = Context.Methods ? Context.Methods->Find(Value.Text) : nullptr;
      // With IgnoreUnknownMethods set, the event itself stays as it was, but the name is still
      // bound below, so writing the property later gives the name back.
      if (handler == nullptr) {
        if (!Context.IgnoreUnknownMethods) throw EPropertyError("there is no method named " + Value.Text);
      } else {
        // std::any yields its content only for the exact type, so a handler of another event type
        // is refused before it reaches the setter.
        if (handler->type() != *p.EventType)
          throw EPropertyError("method " + Value.Text + " is not a " + p.EventTypeName + " handler");
        p.SetEvent(obj, *handler);
      }
      if (Context.Methods) Context.Methods->Bind(Context.BindingPath, Value.Text);
      return;
    }
    case pkComponent: {
      if (Value.Type != fvIdent) WrongKind(p, "a component name", Value);
      if (SameIdentifier(Value.Text, "nil")) {
        p.SetComponent(obj, nullptr);
        return;
      }
      // Comes before the lookup because the named component may not exist yet. nil needs no lookup
      // and has already been handled, so it is never deferred.
      if (Context.DeferReference) {
        Context.DeferReference(Target, Value.Text);
        return;
      }
      TComponent* c = Context.Root ? FindFormComponent(*Context.Root, Value.Text) : nullptr;
      if (c == nullptr) throw EPropertyError("there is no component named " + Value.Text);
      // The component exists but may be of a class the property cannot hold; the setter's failed
      // cast then becomes an EPropertyError.
      try {
        p.SetComponent(obj, c);
      } catch (const EInvalidCast& e) {
        throw EPropertyError(e.Message());
      }
      return;
    }
    // Already refused at the top; listed so that the switch covers every kind.
    case pkSubObject: break;
  }
}

void AssignGraphicFromFile(const TPropertyTarget& Target, const std::string& FileName) {
  const TPropInfo& p = *Target.Prop;
  if (!p.IsGraphic()) throw EPropertyError(p.Name + " is not a picture, bitmap or icon property");
  if (p.ReadOnly) throw EPropertyError(p.Name + " is read-only");
  // picture and asBitmap own whatever graphic points to, so both must live until the setter has
  // returned.
  TPicture picture;
  picture.LoadFromFile(FileName);
  const TGraphic* graphic = picture.Graphic();
  TBitmap asBitmap;
  // Only a graphic that is not yet a bitmap is converted; a bitmap is passed on as loaded.
  if (p.Kind == pkBitmap && dynamic_cast<const TBitmap*>(graphic) == nullptr) {
    asBitmap.Assign(graphic);
    graphic = &asBitmap;
  }
  // The last check before the setter, so a wrong file type changes nothing. The code setter is
  // preferred, and SetGraphic serves properties that have none.
  if (p.Kind == pkIcon && dynamic_cast<const TIcon*>(graphic) == nullptr)
    throw EPropertyError(p.Name + " is an icon property and " + FileName + " holds no icon");
  (p.SetGraphicByCode ? p.SetGraphicByCode : p.SetGraphic)(*Target.Instance, graphic);
}

TFormValue PropertyToFormValue(const TPropertyTarget& Target, const TMethodTable* Methods,
                               const std::string& BindingPath) {
  const TPropInfo& p = *Target.Prop;
  TPersistent& obj = *Target.Instance;
  if (p.IsOrdinal()) return OrdinalToForm(p, p.GetOrdinal(obj));
  switch (p.Kind) {
    case pkString: return TFormValue::String(p.GetString(obj));
    case pkFloat: return TFormValue::Real(p.GetFloat(obj));
    case pkBitmap:
    case pkPicture:
    case pkIcon: {
      const TGraphic* g = p.GetGraphic(obj);
      // No graphic and an empty one both become empty binary data, so the encoder is never given
      // an empty graphic.
      if (g == nullptr || g->Empty()) return TFormValue::Binary({});
      return TFormValue::Binary(EncodeGraphicData(p.Kind, *g));
    }
    case pkEvent: {
      // The handler stored in the object has no name, so the name comes from the method table by
      // BindingPath. Without a table the event reads as nil even when a handler is set.
      std::optional<std::string> name = Methods ? Methods->BoundName(BindingPath) : std::nullopt;
      return TFormValue::Ident(name ? *name : "nil");
    }
    case pkComponent: {
      TComponent* c = p.GetComponent(obj);
      return TFormValue::Ident(c ? c->Name() : "nil");
    }
    default: break;
  }
  throw EPropertyError(p.Name + " is an object; name one of its properties");
}

// The default must be of the type that belongs to the property's kind; a mismatch counts as not
// default. Floats are compared exactly, and graphics, events, components and sub-objects give
// false.
bool HoldsDefault(const TPropertyTarget& Target) {
  const TPropInfo& p = *Target.Prop;
  if (!p.Default) return false;
  TPersistent& obj = *Target.Instance;
  if (p.IsOrdinal()) {
    const auto* d = std::get_if<std::int64_t>(&*p.Default);
    return d && *d == p.GetOrdinal(obj);
  }
  if (p.Kind == pkString) {
    const auto* d = std::get_if<std::string>(&*p.Default);
    return d && *d == p.GetString(obj);
  }
  if (p.Kind == pkFloat) {
    const auto* d = std::get_if<double>(&*p.Default);
    return d && *d == p.GetFloat(obj);
  }
  return false;
}

std::optional<TFormValue> DefaultToFormValue(const TPropInfo& Prop) {
  if (!Prop.Default) return std::nullopt;
  if (const auto* i = std::get_if<std::int64_t>(&*Prop.Default)) {
    // Goes through the same conversion as a live value, so a Boolean default of 0 reads False and
    // not 0.
    if (Prop.IsOrdinal()) return OrdinalToForm(Prop, *i);
    return TFormValue::Integer(*i);
  }
  if (const auto* d = std::get_if<double>(&*Prop.Default)) return TFormValue::Real(*d);
  return TFormValue::String(std::get<std::string>(*Prop.Default));
}

}  // namespace lu
