// A header's comment lines.
//
/// Already for Doxygen.
struct TPlace {
  int Left = 0;   // in pixels, from the parent's left edge
  int Top = 0;    // likewise from its top,
                  // which may be negative
  int Width;      ///< documented already
  const char* Url = "http://example";  // a // inside a string is not a comment
  char Quote = '"';  // a quote inside a character literal
  std::string Path;  // like C:\Users, with #nn codes
  void Move(int By);  // moves by By
  int Area() const { return Width * 2; }  // after a body: left alone
  // not a continuation: it stands before the next member
  bool Known = false;
};  // the end of a class: left alone
enum TKind { kA,  // the first
             kB };
