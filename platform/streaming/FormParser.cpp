/*
 * Turns the text of a form into a tree of objects, properties and values. TLexer cuts the window
 * that TFormInput supplies into tokens and tracks line and column; TParser pulls one token at a
 * time and descends recursively. The window can move whenever the lexer needs another byte, so
 * tokens own copies of their text. A syntax error at any level raises EReadError through
 * ThrowFormError, and no partial tree is returned.
 */
#include "platform/streaming/FormParser.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/streaming/FormInput.hpp"
#include "platform/streaming/FormStrings.hpp"

namespace lu {

void ThrowFormError(const std::string& SourceName, TTextPos Pos, const std::string& Message) {
  throw EReadError(SourceName + ":" + std::to_string(Pos.Line) + ":" + std::to_string(Pos.Column) + ": " +
                   Message);
}

// Control bytes and bytes from 127 up are shown by number, so a tab reads #9 and cannot garble the
// message.
std::string DescribeChar(unsigned char c) {
  if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
  return "#" + std::to_string(c);
}

// The factories set Type and the one member that goes with it; Pos keeps its default, as these
// values come from no text.
TFormValue TFormValue::Integer(std::int64_t v) {
  TFormValue r;
  r.Type = fvInteger;
  r.Int = v;
  return r;
}
TFormValue TFormValue::Real(double v) {
  TFormValue r;
  r.Type = fvFloat;
  r.Float = v;
  return r;
}
TFormValue TFormValue::String(std::string v) {
  TFormValue r;
  r.Type = fvString;
  r.Text = std::move(v);
  return r;
}
TFormValue TFormValue::Ident(std::string v) {
  TFormValue r;
  r.Type = fvIdent;
  r.Text = std::move(v);
  return r;
}
TFormValue TFormValue::Set(std::vector<std::string> items) {
  TFormValue r;
  r.Type = fvSet;
  r.SetItems = std::move(items);
  return r;
}
TFormValue TFormValue::Binary(std::vector<std::uint8_t> bytes) {
  TFormValue r;
  r.Type = fvBinary;
  r.Bytes = std::move(bytes);
  return r;
}

namespace {

enum TTokenKind : std::uint8_t { tkEnd, tkIdent, tkInteger, tkFloat, tkString, tkBinary, tkSymbol };

struct TToken {
  TTokenKind Kind = tkEnd;
  TTextPos Pos;
  std::string Text;  // identifier, string bytes, or the symbol character
  // For a decimal integer Text also holds the digits, while after a hexadecimal one it is empty.
  // ParseValue tells the two apart by that when it checks the sign.
  std::int64_t Int = 0;
  double Float = 0;
  std::vector<std::uint8_t> Bytes;
};

// ASCII only and independent of the locale: a byte above 127 outside a string is an unexpected
// character.
bool IsIdentStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(unsigned char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// What a byte is inside binary data: a hex digit's value, or one of the classes after 15.
enum : std::uint8_t { kHexBlank = 16, kHexLineFeed = 17, kHexOther = 18 };
// Built at compile time. One lookup per byte replaces a chain of comparisons, which counts for
// binary data of megabytes.
constexpr std::array<std::uint8_t, 256> kHexClass = [] {
  std::array<std::uint8_t, 256> t{};
  t.fill(kHexOther);
  for (int c = '0'; c <= '9'; ++c) t[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) t[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) t[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'A' + 10);
  t[' '] = t['\t'] = t['\r'] = kHexBlank;
  t['\n'] = kHexLineFeed;
  return t;
}();
// Gives -1 for anything but a hex digit, including the 0 that Peek returns past the end, so digit
// loops stop there.
int HexValue(unsigned char c) { return kHexClass[c] < 16 ? kHexClass[c] : -1; }

// Ignores the case of ASCII letters only, so OBJECT matches object; other bytes must be equal.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// The bytes of one binary value. When its closing brace is in sight (always for a text in memory)
// they go into one vector sized from the digits; a value longer than what is in sight is gathered
// in pieces and joined once at its end, so a large one is never copied while it grows.
class TBinaryBytes {
 public:
  // First is the number of bytes expected, Piece the capacity of each further vector, at least 1
  // so that a new piece has room.
  TBinaryBytes(std::size_t First, std::size_t Piece) : FPiece(std::max<std::size_t>(Piece, 1)) { FLast.reserve(First); }

  void Push(std::uint8_t b) {
    // Appending only where capacity is left keeps push_back from reallocating. If First was 0, the
    // first push lands here with an empty FLast.
    if (FLast.size() == FLast.capacity()) NewPiece();
    FLast.push_back(b);
  }

  std::vector<std::uint8_t> Join() {
    // When everything fitted the first vector, it is moved out without a copy. Join empties the
    // object either way, so it is called once.
    if (FPieces.empty()) return std::move(FLast);
    std::size_t total = FLast.size();
    for (const auto& piece : FPieces) total += piece.size();
    std::vector<std::uint8_t> all;
    all.reserve(total);
    for (auto& piece : FPieces) {
      all.insert(all.end(), piece.begin(), piece.end());
      // Swapping with an empty vector frees the piece as soon as it is copied; clear would keep
      // its memory until the end.
      std::vector<std::uint8_t>().swap(piece);
    }
    all.insert(all.end(), FLast.begin(), FLast.end());
    return all;
  }

 private:
  void NewPiece() {
    if (!FLast.empty()) FPieces.push_back(std::move(FLast));
    // A moved-from vector has no guaranteed content, so FLast is set to a fresh one before it is
    // used again.
    FLast = std::vector<std::uint8_t>();
    FLast.reserve(FPiece);
  }

  std::size_t FPiece;
  std::vector<std::vector<std::uint8_t>> FPieces;
  std::vector<std::uint8_t> FLast;
};

class TLexer {
 public:
  // Slide(0, 0) reads nothing and returns what the input already has in sight, so bytes fetched
  // earlier by Head are still parsed. FSource is a reference: the name must outlive the lexer.
  TLexer(TFormInput& input, const std::string& source)
      : FInput(input), FText(input.Slide(0, 0)), FSource(source) {}

  TToken Next() {
    SkipBlanks();
    TToken t;
    t.Pos = Here();
    // Kind is still tkEnd here. The end is tested with AtEnd, since Peek also returns 0 for a zero
    // byte in the text, which must be reported as an unexpected character.
    if (AtEnd()) return t;
    unsigned char c = Peek();
    if (IsIdentStart(c)) {
      ReadIdent(t);
    } else if (IsDigit(c)) {
      ReadNumber(t);
    } else if (c == '$') {
      ReadHex(t);
    } else if (c == '\'' || c == '#') {
      ReadString(t);
    } else if (c == '{') {
      ReadBinary(t);
    } else if (c == '=' || c == ':' || c == '[' || c == ']' || c == '(' || c == ')' || c == '<' || c == '>' ||
               c == ',' || c == '+' || c == '-') {
      // A sign is a token of its own; ParseValue applies it to the number that follows.
      t.Kind = tkSymbol;
      t.Text = std::string(1, static_cast<char>(c));
      Advance();
    } else {
      Fail(t.Pos, "unexpected character " + DescribeChar(c));
    }
    return t;
  }

  [[noreturn]] void Fail(TTextPos pos, const std::string& message) const { ThrowFormError(FSource, pos, message); }

 private:
  // The byte Ahead bytes on, or 0 past the end of the text.
  unsigned char Peek(std::size_t ahead = 0) {
    // Reach may slide the window and set FAt to 0, so the index is worked out anew on the next
    // line.
    if (FAt + ahead >= FText.size() && !Reach(ahead)) return 0;
    return static_cast<unsigned char>(FText[FAt + ahead]);
  }
  bool AtEnd(std::size_t ahead = 0) { return FAt + ahead >= FText.size() && !Reach(ahead); }
  // Slides the window to the current byte and reads on until Ahead bytes beyond it are in sight;
  // false when the text ends first.
  bool Reach(std::size_t ahead) {
    // A complete window already holds all the remaining text, and the callers have found the byte
    // to be outside it.
    if (FInput.Complete()) return false;
    // For Ahead 1 the window must hold two bytes, the current one and the next. Views and indexes
    // taken before this call are no longer valid.
    FText = FInput.Slide(FAt, ahead + 1);
    FAt = 0;
    return ahead < FText.size();
  }
  TTextPos Here() const { return TTextPos{FLine, FColumn}; }
  // Only after Peek has seen the byte.
  void Advance() {
    // Columns count bytes, so a tab or one byte of a UTF-8 sequence adds 1. Only a line feed
    // starts a new line, which makes CR LF count once.
    if (FText[FAt] == '\n') {
      ++FLine;
      FColumn = 1;
    } else {
      ++FColumn;
    }
    ++FAt;
  }
  void Take(std::string& into) {
    into += FText[FAt];
    Advance();
  }
  // Runs of bytes are taken a window at a time: a byte at a time through Peek costs a check for
  // the window's end and a column update each.
  void SkipBlanks() {
    do {
      std::size_t at = FAt;
      std::int32_t line = FLine;
      std::int32_t column = FColumn;
      const std::string_view text = FText;
      for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\n') {
          ++line;
          column = 1;
        } else if (c == ' ' || c == '\t' || c == '\r') {
          ++column;
        } else {
          break;
        }
      }
      // The position is written back before Reach, which drops everything ahead of FAt.
      FAt = at;
      FLine = line;
      FColumn = column;
      // Stopping inside the window means a byte that is not blank was found; otherwise the window
      // is used up and the next one is tried.
      if (at < text.size()) return;
    } while (Reach(0));
  }
  // Appends the bytes from here on that Keep accepts (none of them a line break).
  template <class F>
  void TakeWhile(std::string& into, F&& Keep) {
    do {
      std::size_t end = FAt;
      while (end < FText.size() && Keep(static_cast<unsigned char>(FText[end]))) ++end;
      // Copied before Reach, which may overwrite these bytes in the buffer. A run that crosses a
      // chunk's edge is so appended in parts.
      into.append(FText.data() + FAt, end - FAt);
      FColumn += static_cast<std::int32_t>(end - FAt);
      FAt = end;
      if (FAt < FText.size()) return;
    } while (Reach(0));
  }

  void ReadIdent(TToken& t) {
    t.Kind = tkIdent;
    // Dotted names (Font.Name) are one token; a dot must be followed by another identifier.
    for (;;) {
      TakeWhile(t.Text, IsIdentChar);
      // In Font.1 the dot is not taken: the token is Font, and the next call to Next fails at the
      // dot.
      if (Peek() == '.' && IsIdentStart(Peek(1))) {
        t.Text += '.';
        Advance();
        continue;
      }
      break;
    }
  }

  void ReadNumber(TToken& t) {
    std::string text;
    bool isFloat = false;
    TakeWhile(text, IsDigit);
    // A point counts only with a digit after it, so 1. is the integer 1 followed by an unexpected
    // dot.
    if (Peek() == '.' && IsDigit(Peek(1))) {
      isFloat = true;
      Take(text);
      TakeWhile(text, IsDigit);
    }
    if (Peek() == 'e' || Peek() == 'E') {
      // k is the offset of the first exponent digit: 1 in 1e5, 2 in 1e+5. Nothing is consumed
      // until that digit is seen, so 1e is left at the e and fails below as a character after a
      // number.
      std::size_t k = 1;
      if (Peek(k) == '+' || Peek(k) == '-') ++k;
      if (IsDigit(Peek(k))) {
        isFloat = true;
        // Takes the e and the sign if there is one; Peek(k) has already brought these bytes into
        // sight.
        for (std::size_t i = 0; i < k; ++i) Take(text);
        TakeWhile(text, IsDigit);
      }
    }
    const std::string_view digits = text;
    if (IsIdentChar(Peek())) Fail(Here(), "unexpected character " + DescribeChar(Peek()) + " after a number");
    if (isFloat) {
      t.Kind = tkFloat;
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), t.Float);
      // Catches a value too large for a double, such as 1e999.
      if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(t.Float))
        Fail(t.Pos, "the number " + std::string(digits) + " is out of range");
      return;
    }
    t.Kind = tkInteger;
    // Parsed unsigned, because 9223372036854775808 does not fit the signed type yet is needed for
    // the lowest negative value; 9223372036854775809 is refused.
    std::uint64_t v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // One more than INT64_MAX is kept so that a leading minus sign can still reach INT64_MIN.
    if (ec != std::errc() || end != digits.data() + digits.size() ||
        v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1)
      Fail(t.Pos, "the integer " + std::string(digits) + " is out of range");
    t.Int = static_cast<std::int64_t>(v);  // INT64_MAX + 1 wraps to INT64_MIN; ParseValue checks the sign
    t.Text = std::move(text);
  }

  void ReadHex(TToken& t) {
    Advance();  // $
    std::uint64_t v = 0;
    int count = 0;
    while (HexValue(Peek()) >= 0) {
      // Sixteen digits fill the 64 bits; one more would shift the top digit out. Leading zeros
      // count as digits too.
      if (count == 16) Fail(t.Pos, "the hexadecimal integer is out of range");
      v = (v << 4) | static_cast<std::uint64_t>(HexValue(Peek()));
      ++count;
      Advance();
    }
    if (count == 0) Fail(t.Pos, "expected hexadecimal digits after '$'");
    if (IsIdentChar(Peek())) Fail(Here(), "unexpected character " + DescribeChar(Peek()) + " after a number");
    // Text stays empty, which marks the integer as hexadecimal for ParseValue.
    t.Kind = tkInteger;
    // Up to eight digits are a 32-bit pattern, so $FF00000F is the system colour it looks like.
    if (count <= 8)
      t.Int = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    else
      t.Int = static_cast<std::int64_t>(v);
  }

  // A run of quoted pieces and #nn character codes with nothing between them: 'a'#9'b'.
  void ReadString(TToken& t) {
    t.Kind = tkString;
    for (;;) {
      if (Peek() == '\'') {
        // An unterminated string is reported at its opening quote, not at the line's end where it
        // is noticed.
        TTextPos open = Here();
        Advance();
        for (;;) {
          // Must come before TakeWhile, which takes nothing at the end or at a line break, so the
          // loop would not finish.
          if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail(open, "unterminated string");
          if (Peek() == '\'') {
            // A doubled quote stands for one quote and does not close the piece: 'it''s' gives
            // it's.
            if (Peek(1) == '\'') {
              t.Text += '\'';
              Advance();
              Advance();
              continue;
            }
            Advance();
            break;
          }
          TakeWhile(t.Text, [](unsigned char c) { return c != '\'' && c != '\n' && c != '\r'; });
        }
      } else if (Peek() == '#') {
        TTextPos at = Here();
        Advance();
        std::uint32_t code = 0;
        int count = 0;
        if (Peek() == '$') {
          Advance();
          while (HexValue(Peek()) >= 0 && count < 9) {
            code = code * 16 + static_cast<std::uint32_t>(HexValue(Peek()));
            ++count;
            Advance();
          }
        } else {
          // Nine decimal digits give at most 999999999, which fits 32 bits, so the sum cannot
          // overflow.
          while (IsDigit(Peek()) && count < 9) {
            code = code * 10 + static_cast<std::uint32_t>(Peek() - '0');
            ++count;
            Advance();
          }
        }
        if (count == 0) Fail(at, "expected a character code after '#'");
        std::string error;
        // The helper decides which codes are valid and supplies the reason; the error points at
        // the # sign.
        if (!AppendFormCharacterCode(t.Text, code, error)) Fail(at, error);
      } else {
        break;
      }
    }
  }

  void ReadBinary(TToken& t) {
    TTextPos open = Here();
    Advance();  // {
    t.Kind = tkBinary;
    // Sized from the digits up to the closing brace where it is in sight: picture data runs to
    // megabytes, and growing by doubling would hold up to twice its size while the form is read.
    if (FText.find('}', FAt) == std::string_view::npos && !FInput.Complete()) {
      // The window now begins at the current byte, so FAt must go back to 0 before it is used
      // again.
      FText = FInput.Slide(FAt, FInput.ChunkBytes());
      FAt = 0;
    }
    // If no brace is in sight, the digits are counted to the end of the window, and the rest of
    // the value goes into further pieces.
    const std::size_t close = FText.find('}', FAt);
    const auto digits = std::count_if(FText.begin() + static_cast<std::ptrdiff_t>(FAt),
                                      close == std::string_view::npos ? FText.end()
                                                                      : FText.begin() + static_cast<std::ptrdiff_t>(close),
                                      [](char c) { return kHexClass[static_cast<unsigned char>(c)] < 16; });
    // Two digits make one byte: {0A 1B} has four digits and reserves two bytes.
    TBinaryBytes bytes(static_cast<std::size_t>(digits) / 2, FInput.ChunkBytes());
    // The first digit of a pair that still waits for its second, or -1. It lives outside the loop,
    // so a pair may be split by a blank, a line break or a chunk's edge.
    int high = -1;
    for (;;) {
      // Position in locals: the byte stores would otherwise make the compiler reload them.
      std::size_t at = FAt;
      std::int32_t line = FLine;
      std::int32_t column = FColumn;
      const std::string_view text = FText;
      for (; at < text.size(); ++at) {
        const std::uint8_t k = kHexClass[static_cast<unsigned char>(text[at])];
        if (k < 16) {
          if (high < 0) {
            high = k;
          } else {
            // For 1F, high is 1 and k is 15, which gives 1 * 16 + 15 = 31.
            bytes.Push(static_cast<std::uint8_t>(high * 16 + k));
            high = -1;
          }
          ++column;
        } else if (k == kHexBlank) {
          ++column;
        } else if (k == kHexLineFeed) {
          ++line;
          column = 1;
        } else {
          break;
        }
      }
      // The members must be current before Reach slides by FAt and before Here reports an error.
      FAt = at;
      FLine = line;
      FColumn = column;
      if (FAt == FText.size()) {
        // The text ended inside the data, so the error names the opening brace.
        if (!Reach(0)) Fail(open, "binary data is not closed by '}'");
        continue;
      }
      const auto c = static_cast<unsigned char>(FText[FAt]);
      if (c != '}') Fail(Here(), "expected a hex digit in binary data, found " + DescribeChar(c));
      // {ABC} stores AB as 171, still holds C at the brace and is refused instead of losing a
      // digit.
      if (high >= 0) Fail(Here(), "binary data has an odd number of hex digits");
      Advance();
      t.Bytes = bytes.Join();
      return;
    }
  }

  TFormInput& FInput;
  std::string_view FText;  // the input's window; FAt indexes it
  const std::string& FSource;
  // FAt, FLine and FColumn describe the same byte and must change together; only FAt is reset when
  // the window slides.
  std::size_t FAt = 0;
  std::int32_t FLine = 1;
  std::int32_t FColumn = 1;
};

// Wording for error messages: names and symbols are quoted, while numbers, strings and binary data
// are only named by kind, so a long value does not fill the message.
std::string DescribeToken(const TToken& t) {
  switch (t.Kind) {
    case tkEnd: return "the end of the file";
    case tkIdent: return "'" + t.Text + "'";
    case tkInteger:
    case tkFloat: return "a number";
    case tkString: return "a string";
    case tkBinary: return "binary data";
    case tkSymbol: return "'" + t.Text + "'";
  }
  return "a token";
}

// Recursive descent with one token of lookahead. Each parse method starts with FTok on its first
// token and leaves FTok on the one after its last; a new method must do the same.
class TParser {
 public:
  // The first token is read here, so constructing a parser can already raise an error.
  TParser(TFormInput& input, const std::string& source) : FLexer(input, source) { Shift(); }

  // Values follow one another without separators; an empty text gives an empty list.
  std::vector<TFormValue> ParseValues() {
    std::vector<TFormValue> values;
    while (FTok.Kind != tkEnd) values.push_back(ParseValue(0));
    return values;
  }

  // Exactly one root object is allowed. An empty text fails in ParseObject, and anything after the
  // final end fails here.
  TFormObject ParseFile() {
    TFormObject root = ParseObject(0);
    if (FTok.Kind != tkEnd) FLexer.Fail(FTok.Pos, "expected the end of the file, found " + DescribeToken(FTok));
    return root;
  }

 private:
  void Shift() { FTok = FLexer.Next(); }
  bool IsSymbol(char c) const { return FTok.Kind == tkSymbol && FTok.Text[0] == c; }
  // Keywords are ordinary identifiers to the lexer and are recognised only where the grammar asks
  // for them, in either case.
  bool IsKeyword(std::string_view k) const { return FTok.Kind == tkIdent && SameText(FTok.Text, k); }
  [[noreturn]] void Expected(const std::string& what) {
    FLexer.Fail(FTok.Pos, "expected " + what + ", found " + DescribeToken(FTok));
  }
  void ExpectSymbol(char c) {
    if (!IsSymbol(c)) Expected(std::string("'") + c + "'");
    Shift();
  }
  void CheckDepth(int depth) {
    // Depth starts at 0, so kMaxFormNesting levels pass and the next one fails. This bounds the
    // recursion, and with it the call stack, whatever the text contains.
    if (depth >= kMaxFormNesting)
      FLexer.Fail(FTok.Pos, "nesting deeper than " + std::to_string(kMaxFormNesting) + " levels");
  }
  // The lexer joins dotted names into one token; they are accepted as property names only, so
  // other places ask for a plain one.
  bool IsPlainIdent() const { return FTok.Kind == tkIdent && FTok.Text.find('.') == std::string::npos; }

  TFormObject ParseObject(int depth) {
    CheckDepth(depth);
    TFormObject obj;
    obj.Pos = FTok.Pos;
    if (IsKeyword("object"))
      obj.Kind = fokObject;
    else if (IsKeyword("inherited"))
      obj.Kind = fokInherited;
    else if (IsKeyword("inline"))
      obj.Kind = fokInline;
    else
      Expected("'object'");
    Shift();
    if (!IsPlainIdent()) Expected("a component name or class name");
    // Whether this is a name or a class is known only after the next token: object Button1:
    // TButton has both, object TButton only a class, and Name then stays empty.
    std::string first = FTok.Text;
    TTextPos firstPos = FTok.Pos;
    Shift();
    if (IsSymbol(':')) {
      Shift();
      if (!IsPlainIdent()) Expected("a class name");
      obj.Name = first;
      obj.ClassName = FTok.Text;
      obj.ClassPos = FTok.Pos;
      Shift();
    } else {
      obj.ClassName = first;
      obj.ClassPos = firstPos;
    }
    if (IsSymbol('[')) {  // the position of an inherited child: parsed, not used
      Shift();
      if (FTok.Kind != tkInteger) Expected("an integer");
      Shift();
      ExpectSymbol(']');
    }
    for (;;) {
      if (IsKeyword("end")) {
        Shift();
        return obj;
      }
      // Keywords are tested before properties, so no property can be called end, object, inherited
      // or inline.
      if (IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline")) {
        obj.Children.push_back(ParseObject(depth + 1));
        continue;
      }
      if (FTok.Kind != tkIdent) Expected("a property name, 'object' or 'end'");
      // Properties and children may be mixed in the text but go to separate lists: each keeps its
      // own order, and their order relative to each other is lost.
      obj.Properties.push_back(ParseProperty(depth));
    }
  }

  // The callers have checked that FTok is an identifier, dotted or not.
  TFormProperty ParseProperty(int depth) {
    TFormProperty p;
    p.Name = FTok.Text;
    p.Pos = FTok.Pos;
    Shift();
    ExpectSymbol('=');
    p.Value = ParseValue(depth + 1);
    return p;
  }

  TFormValue ParseValue(int depth) {
    CheckDepth(depth);
    TFormValue v;
    v.Pos = FTok.Pos;
    switch (FTok.Kind) {
      case tkInteger:
        // Without a minus sign, a negative decimal can only be the wrapped 9223372036854775808, so
        // it is refused. Hexadecimal has an empty Text and passes: $FFFFFFFF is -1.
        if (FTok.Int < 0 && !FTok.Text.empty()) FLexer.Fail(FTok.Pos, "the integer " + FTok.Text + " is out of range");
        v.Type = fvInteger;
        v.Int = FTok.Int;
        Shift();
        return v;
      case tkFloat:
        v.Type = fvFloat;
        v.Float = FTok.Float;
        Shift();
        return v;
      case tkString:
        v.Type = fvString;
        // Moved out before Shift, which overwrites FTok.
        v.Text = std::move(FTok.Text);
        Shift();
        // The writer breaks long strings into pieces joined by '+'.
        while (IsSymbol('+')) {
          Shift();
          if (FTok.Kind != tkString) Expected("a string after '+'");
          v.Text += FTok.Text;
          Shift();
        }
        return v;
      case tkIdent:
        // A dotted name is a property path and not a value.
        if (FTok.Text.find('.') != std::string::npos) Expected("a value");
        v.Type = fvIdent;
        v.Text = std::move(FTok.Text);
        Shift();
        return v;
      case tkBinary:
        v.Type = fvBinary;
        v.Bytes = std::move(FTok.Bytes);
        Shift();
        return v;
      // Signs and brackets are handled below the switch.
      case tkSymbol: break;
      case tkEnd: Expected("a value");
    }
    if (IsSymbol('-') || IsSymbol('+')) {
      bool negative = IsSymbol('-');
      Shift();
      if (FTok.Kind == tkInteger) {
        v.Type = fvInteger;
        if (!negative) {
          if (FTok.Int < 0 && !FTok.Text.empty())
            FLexer.Fail(FTok.Pos, "the integer " + FTok.Text + " is out of range");
          v.Int = FTok.Int;
        } else if (FTok.Text.empty()) {  // hex: the sign applies to the pattern's value
          // -$10 gives -16 and -$FFFFFFFF gives 1, but the lowest 64-bit value has no positive
          // counterpart and negating it would overflow.
          if (FTok.Int == std::numeric_limits<std::int64_t>::min())
            FLexer.Fail(FTok.Pos, "the hexadecimal integer is out of range");
          v.Int = -FTok.Int;
        } else {
          // INT64_MIN arrives wrapped from the lexer and stays as it is.
          v.Int = FTok.Int == std::numeric_limits<std::int64_t>::min() ? FTok.Int : -FTok.Int;
        }
      } else if (FTok.Kind == tkFloat) {
        v.Type = fvFloat;
        v.Float = negative ? -FTok.Float : FTok.Float;
      } else {
        Expected("a number after the sign");
      }
      Shift();
      return v;
    }
    if (IsSymbol('[')) {
      v.Type = fvSet;
      Shift();
      if (IsSymbol(']')) {
        Shift();
        return v;
      }
      for (;;) {
        // An element is required after each comma, so [a,] fails at the bracket. Names are kept as
        // written, in order and with duplicates; whether they exist is not checked here.
        if (!IsPlainIdent()) Expected("a set element");
        v.SetItems.push_back(FTok.Text);
        Shift();
        if (IsSymbol(']')) {
          Shift();
          return v;
        }
        ExpectSymbol(',');
      }
    }
    if (IsSymbol('(')) {
      v.Type = fvList;
      // List values have no separators. If the closing parenthesis is missing, ParseValue fails at
      // the end of the file, so the loop cannot run on.
      Shift();
      while (!IsSymbol(')')) v.Items.push_back(ParseValue(depth + 1));
      Shift();
      return v;
    }
    if (IsSymbol('<')) {
      v.Type = fvCollection;
      Shift();
      while (!IsSymbol('>')) {
        if (!IsKeyword("item")) Expected("'item' or '>'");
        // An item is a level of its own: in a collection at depth 2 the items are at 3 and their
        // property values at 4.
        CheckDepth(depth + 1);
        Shift();
        std::vector<TFormProperty> props;
        while (!IsKeyword("end")) {
          if (FTok.Kind != tkIdent) Expected("a property name or 'end'");
          props.push_back(ParseProperty(depth + 1));
        }
        Shift();
        v.CollectionItems.push_back(std::move(props));
      }
      Shift();
      return v;
    }
    // Reached for a symbol that cannot begin a value, such as a stray closing bracket or a colon.
    Expected("a value");
  }

  TLexer FLexer;
  // The token not yet consumed; Shift replaces it as a whole, so nothing carries over from the
  // previous one.
  TToken FTok;
};

}  // namespace

// Text is used in place and must stay alive during the call; the values returned own their data.
std::vector<TFormValue> ParseFormValues(std::string_view Text, const std::string& SourceName) {
  TFormInput input(Text);
  TParser parser(input, SourceName);
  return parser.ParseValues();
}

TFormObject ParseFormText(TFormInput& Input, const std::string& SourceName) {
  TParser parser(Input, SourceName);
  return parser.ParseFile();
}

TFormObject ParseFormText(std::string_view Text, const std::string& SourceName) {
  TFormInput input(Text);
  return ParseFormText(input, SourceName);
}

}  // namespace lu
