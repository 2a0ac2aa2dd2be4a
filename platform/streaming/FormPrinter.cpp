/*
 * Walks a form tree depth first and returns it as text built up in one string. Each object writes
 * its header, then its properties, then its children one level deeper, then "end". Values are
 * formatted by type, and collections call back into the property printer, so the two recurse into
 * each other. The level passed down is the only layout state, and every line break inside a value
 * is followed by its own indentation.
 */
#include "platform/streaming/FormPrinter.hpp"

#include <charconv>
#include <cmath>

#include "platform/streaming/FormStrings.hpp"
#include "platform/text/CodePage.hpp"

namespace lu {

namespace {

constexpr std::size_t kStringPieceBytes = 64;
constexpr std::size_t kBinaryBytesPerLine = 32;  // 64 hex digits

std::string Indent(int level) { return std::string(static_cast<std::size_t>(level) * 2, ' '); }

bool Printable(unsigned char c) { return c >= 0x20 && c < 0x7F; }

void AppendProperty(std::string& out, const TFormProperty& p, int level) {
  std::string value = FormatFormValue(p.Value, level);
  out += Indent(level) + p.Name + " =";
  // A string split into pieces starts with its own line break, so the space is left out to avoid a
  // trailing blank after "=".
  if (value.empty() || value[0] != '\n') out += ' ';
  out += value;
  out += '\n';
}

void AppendObject(std::string& out, const TFormObject& o, int level) {
  static const char* const kKeywords[] = {"object", "inherited", "inline"};
  // Kind indexes the table directly, so the keyword order must match the numeric values of the
  // kinds.
  out += Indent(level) + kKeywords[o.Kind] + " ";
  if (!o.Name.empty()) out += o.Name + ": ";
  out += o.ClassName + "\n";
  for (const TFormProperty& p : o.Properties) AppendProperty(out, p, level + 1);
  for (const TFormObject& c : o.Children) AppendObject(out, c, level + 1);
  out += Indent(level) + "end\n";
}

}  // namespace

std::string QuoteFormString(std::string_view Text) {
  if (Utf8CodePage()) return QuoteFormStringUtf8(Text);
  if (Text.empty()) return "''";
  std::string out;
  bool inQuote = false;
  // Unsigned, so that bytes from 128 up print as #128 to #255 and not as negative numbers. For
  // example a, line feed, quote, b becomes 'a'#10'''b'.
  for (unsigned char c : Text) {
    if (Printable(c)) {
      if (!inQuote) out += '\'';
      inQuote = true;
      if (c == '\'') out += '\'';
      out += static_cast<char>(c);
    } else {
      if (inQuote) out += '\'';
      inQuote = false;
      out += '#' + std::to_string(c);
    }
  }
  if (inQuote) out += '\'';
  return out;
}

std::string FormatFormFloat(double Value) {
  char buf[64];
  // Without a precision, to_chars gives the shortest digits that read back to the same double.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, Value);
  std::string s(buf, ec == std::errc() ? end : buf);
  // Keep the text a float to the lexer: it needs a '.' before any exponent.
  std::size_t e = s.find_first_of("eE");
  std::string mantissa = s.substr(0, e);
  std::string exponent = e == std::string::npos ? "" : s.substr(e + 1);
  // 5 becomes 5.0, and 1e+22 becomes 1.0E22 once the plus sign is dropped below.
  if (mantissa.find('.') == std::string::npos) mantissa += ".0";
  if (!exponent.empty() && exponent[0] == '+') exponent.erase(0, 1);
  return exponent.empty() ? mantissa : mantissa + "E" + exponent;
}

std::string FormatFormValue(const TFormValue& Value, int Level) {
  switch (Value.Type) {
    case fvInteger: return std::to_string(Value.Int);
    case fvFloat: return FormatFormFloat(Value.Float);
    case fvIdent: return Value.Text;
    case fvString: {
      if (Value.Text.size() <= kStringPieceBytes) return QuoteFormString(Value.Text);
      std::string out;
      const std::string_view text = Value.Text;
      for (std::size_t at = 0; at < text.size();) {
        // The limit counts raw bytes before quoting, so a printed piece can be longer. The loop
        // relies on the end lying past the start.
        const std::size_t end = FormStringPieceEnd(text, at, kStringPieceBytes);
        out += "\n" + Indent(Level + 1) + QuoteFormString(text.substr(at, end - at));
        if (end < text.size()) out += " +";
        at = end;
      }
      return out;
    }
    case fvSet: {
      std::string out = "[";
      for (std::size_t i = 0; i < Value.SetItems.size(); ++i) {
        if (i) out += ", ";
        out += Value.SetItems[i];
      }
      return out + "]";
    }
    case fvBinary: {
      static const char kHex[] = "0123456789ABCDEF";
      if (Value.Bytes.empty()) return "{}";
      std::string out = "{";
      for (std::size_t i = 0; i < Value.Bytes.size(); ++i) {
        // 40 bytes give one line of 64 digits and one of 16, with the brace right after the last
        // digit.
        if (i % kBinaryBytesPerLine == 0) out += "\n" + Indent(Level + 1);
        out += kHex[Value.Bytes[i] >> 4];
        out += kHex[Value.Bytes[i] & 15];
      }
      return out + "}";
    }
    case fvList: {
      std::string out = "(";
      for (const TFormValue& item : Value.Items) out += "\n" + Indent(Level + 1) + FormatFormValue(item, Level + 1);
      return out + ")";
    }
    case fvCollection: {
      std::string out = "<";
      for (const auto& item : Value.CollectionItems) {
        out += "\n" + Indent(Level + 1) + "item\n";
        for (const TFormProperty& p : item) AppendProperty(out, p, Level + 2);
        out += Indent(Level + 1) + "end";
      }
      return out + ">";
    }
  }
  return {};
}

std::string PrintFormText(const TFormObject& Root) {
  std::string out;
  AppendObject(out, Root, 0);
  return out;
}

}  // namespace lu
