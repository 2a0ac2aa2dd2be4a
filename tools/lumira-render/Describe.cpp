/*
 * Writes the class listings as plain text from the streaming metadata. DescribeClass looks the
 * class up, then gives each property one line built from KindText and StorageText, with its
 * accessors below; public fields and operations follow. Nothing is kept between calls, and the
 * output goes straight to the given stream.
 */
#include "Describe.hpp"

#include "AccessorNames.hpp"

#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/FormPrinter.hpp"
#include "platform/streaming/Palette.hpp"
#include "platform/streaming/PropertyAccess.hpp"

namespace lu::render {

void PrintPalette(std::ostream& Out) {
  for (const TPalettePage& page : PalettePages())
    for (const TClassInfo* info : page.Classes) Out << page.Name << ": " << info->Name() << "\n";
}

namespace {

// The kind's name, followed by a type name where the kind alone is not enough: the enumeration,
// the sub-object's class or the event type. An enumeration or sub-object without metadata shows
// just its kind.
std::string KindText(const TPropInfo& p) {
  std::string s(PropKindName(p.Kind));
  if ((p.Kind == pkEnumeration || p.Kind == pkSet) && p.Enum) s += " " + std::string(p.Enum->TypeName);
  if (p.Kind == pkSubObject && p.SubClass) s += " " + p.SubClass->Name();
  if (p.Kind == pkEvent) s += " " + p.EventTypeName;
  return s;
}

// Read-only is settled first, since such a property has no storage rule to show. The suffix for a
// storage condition is added to whichever text was chosen, as in "always stored, stored
// conditionally".
std::string StorageText(const TPropInfo& p) {
  if (p.ReadOnly) return "read-only, not stored";
  std::string s;
  if (p.IsOrdinal() || p.Kind == pkString || p.Kind == pkFloat) {
    // No value here means the property has no default to compare with, hence "always stored".
    std::optional<TFormValue> d = DefaultToFormValue(p);
    s = d ? "default " + FormatFormValue(*d, 0) : "always stored";
  } else if (p.Kind == pkSubObject) {
    s = "properties stored by their own defaults";
  } else if (p.IsGraphic()) {
    s = "stored when not empty";
  } else if (p.Kind == pkEvent) {
    s = "stored when bound";
  } else {
    s = "stored when assigned";
  }
  if (p.Stored) s += ", stored conditionally";
  return s;
}

const char* ArgText(TOpArgKind k) {
  switch (k) {
    case oaInteger: return "Integer";
    case oaBoolean: return "Boolean";
    case oaString: return "String";
  }
  return "?";
}

// "    C++ getter Step(), setter SetStepValue()" under the property, from the metadata tables.
void PrintAccessors(std::ostream& Out, const TClassInfo& Info, const TPropInfo& p) {
  const TAccessorNames n = AccessorNamesOf(Info, p.Name);
  // Must come before the event test: two empty names are equal too and would print a field without
  // a name.
  if (n.Getter.empty() && n.Setter.empty()) return;
  if (p.Kind == pkEvent && n.Getter == n.Setter) {
    Out << "    C++ field " << n.Getter << "\n";
    return;
  }
  Out << "    C++";
  if (!n.Getter.empty()) Out << " getter " << n.Getter << "()";
  // The comma belongs only between two names: with no getter the line reads "    C++ setter
  // SetImgFrom()".
  if (!n.Setter.empty()) Out << (n.Getter.empty() ? "" : ",") << " setter " << n.Setter << "()";
  Out << "\n";
}

}  // namespace

void DescribeClass(std::ostream& Out, const std::string& ClassName) {
  // Looked up before anything is written, so an unknown class leaves no partial listing.
  const TClassInfo& info = FindClass(ClassName);
  Out << info.Name();
  if (info.Parent()) Out << " (" << info.Parent()->Name() << ")";
  Out << "\n";
  for (const TPropInfo* p : info.Properties()) {
    Out << "  " << p->Name << " " << KindText(*p) << " " << StorageText(*p) << "\n";
    PrintAccessors(Out, info, *p);
  }
  // Public fields: set and printed by scripts like properties, never stored.
  for (const TPropInfo* p : info.PublicFields()) Out << "  field " << p->Name << " " << KindText(*p) << " not stored\n";
  for (const TOperationInfo* op : info.Operations()) {
    Out << "  operation " << op->Name << "(";
    for (std::size_t i = 0; i < op->Args.size(); ++i) Out << (i ? ", " : "") << ArgText(op->Args[i]);
    Out << ")\n";
  }
}

}  // namespace lu::render
