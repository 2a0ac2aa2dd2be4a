#pragma once
// The text form format as a plain tree: what a form file says, before any class is looked up.
// The parser builds it from text, the printer turns it back into text, and the reader and writer
// translate between it and live components. Positions are kept so that errors found while binding
// values to properties can still name the line and column they came from.
#include <cstdint>
#include <string>
#include <vector>

namespace lu {

struct TTextPos {
  std::int32_t Line = 0;    // 1-based; 0 where a node was made in memory
  std::int32_t Column = 0;  // 1-based byte column
  bool operator==(const TTextPos&) const = default;
};

enum TFormValueType : std::uint8_t {
  fvInteger,     // 12, -3, $1F
  fvFloat,       // 1.5, 1.5E3
  fvString,      // 'it''s'#13#10
  fvIdent,       // True, clRed, efxfTween, Button1Click
  fvSet,         // [akLeft, akTop]
  fvBinary,      // {0C0A...}
  fvList,        // ( value value ... )
  fvCollection,  // < item ... end item ... end >
};

struct TFormProperty;

struct TFormValue {
  TFormValueType Type = fvInteger;
  TTextPos Pos;
  std::int64_t Int = 0;
  double Float = 0;
  std::string Text;                       // string bytes or identifier
  std::vector<std::string> SetItems;      // identifiers of a set, in file order
  std::vector<std::uint8_t> Bytes;        // binary data
  std::vector<TFormValue> Items;          // list elements
  std::vector<std::vector<TFormProperty>> CollectionItems;

  static TFormValue Integer(std::int64_t v);
  static TFormValue Real(double v);
  static TFormValue String(std::string v);
  static TFormValue Ident(std::string v);
  static TFormValue Set(std::vector<std::string> items);
  static TFormValue Binary(std::vector<std::uint8_t> bytes);

  // Everything alike, positions included.
  bool operator==(const TFormValue&) const = default;
};

struct TFormProperty {
  std::string Name;  // possibly dotted: Font.Name
  TTextPos Pos;
  TFormValue Value;
  bool operator==(const TFormProperty&) const = default;
};

enum TFormObjectKind : std::uint8_t { fokObject, fokInherited, fokInline };

struct TFormObject {
  TFormObjectKind Kind = fokObject;
  std::string Name;       // empty for an unnamed object
  std::string ClassName;  // TForm, TLuFadeImg
  TTextPos Pos;           // of the keyword
  TTextPos ClassPos;      // of the class name
  std::vector<TFormProperty> Properties;
  std::vector<TFormObject> Children;
  bool operator==(const TFormObject&) const = default;
};

}  // namespace lu
