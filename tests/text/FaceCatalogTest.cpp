#include "platform/text/FaceCatalog.hpp"

#include <gtest/gtest.h>

namespace lu {
namespace {

TFaceEntry Face(const char* Family, std::int32_t Weight, bool Italic, const char* Path, std::int32_t Width = 5) {
  TFaceEntry e;
  e.Family = Family;
  e.Weight = Weight;
  e.Width = Width;
  e.Italic = Italic;
  e.Path = Path;
  return e;
}

TFontRequest Request(const char* Family, bool Bold = false, bool Italic = false, bool Fixed = false) {
  TFontRequest r;
  r.Family = Family;
  r.Bold = Bold;
  r.Italic = Italic;
  r.FixedPitch = Fixed;
  return r;
}

// A Windows fonts folder in small: Tahoma with its bold face only, Arial with all four, and a
// family with light and condensed faces beside its regular one.
TFaceCatalog WindowsLike() {
  TFaceCatalog c;
  c.Add(Face("Tahoma", 400, false, "C:\\Windows\\Fonts\\tahoma.ttf"));
  c.Add(Face("Tahoma", 700, false, "C:\\Windows\\Fonts\\tahomabd.ttf"));
  c.Add(Face("Arial", 400, false, "C:\\Windows\\Fonts\\arial.ttf"));
  c.Add(Face("Arial", 700, false, "C:\\Windows\\Fonts\\arialbd.ttf"));
  c.Add(Face("Arial", 400, true, "C:\\Windows\\Fonts\\ariali.ttf"));
  c.Add(Face("Arial", 700, true, "C:\\Windows\\Fonts\\arialbi.ttf"));
  c.Add(Face("Courier New", 400, false, "C:\\Windows\\Fonts\\cour.ttf"));
  c.Add(Face("Segoe UI", 300, false, "C:\\Windows\\Fonts\\segoeuil.ttf"));
  c.Add(Face("Segoe UI", 400, false, "C:\\Windows\\Fonts\\segoeui.ttf"));
  c.Add(Face("Segoe UI", 400, false, "C:\\Windows\\Fonts\\segoeuic.ttf", 3));
  c.AddSubstitute("MS Shell Dlg", "Tahoma");
  c.AddSubstitute("Helvetica", "Arial");
  return c;
}

struct TCase {
  const char* Name;
  TFontRequest Req;
  TFaceFile Expected;
};

TEST(FaceCatalog, ChoosesFamilyStyleAndSynthesisAsWindowsWould) {
  const TFaceCatalog c = WindowsLike();
  const TCase cases[] = {
      {"exact family, any case", Request("tAHOMA"), {"C:\\Windows\\Fonts\\tahoma.ttf", 0, false, false}},
      {"real bold face", Request("Tahoma", true), {"C:\\Windows\\Fonts\\tahomabd.ttf", 0, false, false}},
      {"no italic face: slanted", Request("Tahoma", false, true), {"C:\\Windows\\Fonts\\tahoma.ttf", 0, false, true}},
      {"bold italic from bold", Request("Tahoma", true, true), {"C:\\Windows\\Fonts\\tahomabd.ttf", 0, false, true}},
      {"all four faces", Request("Arial", true, true), {"C:\\Windows\\Fonts\\arialbi.ttf", 0, false, false}},
      {"regular before light and condensed", Request("Segoe UI"), {"C:\\Windows\\Fonts\\segoeui.ttf", 0, false, false}},
      {"bold from regular weight: emboldened", Request("Segoe UI", true), {"C:\\Windows\\Fonts\\segoeui.ttf", 0, true, false}},
      {"system substitute", Request("MS Shell Dlg"), {"C:\\Windows\\Fonts\\tahoma.ttf", 0, false, false}},
      {"substitute keeps the style", Request("Helvetica", false, true), {"C:\\Windows\\Fonts\\ariali.ttf", 0, false, false}},
      {"missing family: Tahoma", Request("No Such Face"), {"C:\\Windows\\Fonts\\tahoma.ttf", 0, false, false}},
      {"missing fixed pitch: Courier New", Request("No Such Mono", false, false, true), {"C:\\Windows\\Fonts\\cour.ttf", 0, false, false}},
      {"known fixed family missing", Request("Consolas"), {"C:\\Windows\\Fonts\\cour.ttf", 0, false, false}},
  };
  for (const TCase& k : cases) EXPECT_EQ(c.Match(k.Req), k.Expected) << k.Name;
}

// Without Windows' own faces (Wine on a bare machine) the choice lands on the face fontconfig
// picks on our Linux machines, so both draw the same text; with no known face at all, the first
// family by name.
TEST(FaceCatalog, FallsBackToDejaVuThenToAnyFaceThenToNothing) {
  TFaceCatalog host;
  host.Add(Face("VL Gothic", 400, false, "Z:\\fonts\\vlgothic.ttf"));
  host.Add(Face("DejaVu Sans Mono", 400, false, "Z:\\fonts\\DejaVuSansMono.ttf"));
  host.Add(Face("DejaVu Sans", 400, false, "Z:\\fonts\\DejaVuSans.ttf"));
  host.Add(Face("DejaVu Sans", 200, false, "Z:\\fonts\\DejaVuSans-ExtraLight.ttf"));
  host.Add(Face("DejaVu Sans", 700, false, "Z:\\fonts\\DejaVuSans-Bold.ttf"));
  EXPECT_EQ(host.Match(Request("Tahoma")).Path, "Z:\\fonts\\DejaVuSans.ttf");
  EXPECT_EQ(host.Match(Request("Tahoma", true)).Path, "Z:\\fonts\\DejaVuSans-Bold.ttf");
  EXPECT_EQ(host.Match(Request("Courier New")).Path, "Z:\\fonts\\DejaVuSansMono.ttf");

  TFaceCatalog odd;
  odd.Add(Face("Zeta", 400, false, "Z:\\z.ttf"));
  odd.Add(Face("Alpha", 400, false, "Z:\\a.ttf"));
  EXPECT_EQ(odd.Match(Request("Tahoma")).Path, "Z:\\a.ttf");

  EXPECT_EQ(TFaceCatalog{}.Match(Request("Tahoma")), TFaceFile{});
}

// A character the chosen face lacks is looked for in the chosen family first, then in the other
// stand-ins, then everywhere, each family once and in its nearest style.
TEST(FaceCatalog, FallbackOrderStartsWithTheMatchAndCoversEveryFamilyOnce) {
  const TFaceCatalog c = WindowsLike();
  const std::vector<TFaceFile> order = c.FallbackOrder(Request("MS Shell Dlg", true));
  std::vector<std::string> paths;
  for (const TFaceFile& f : order) paths.push_back(f.Path);
  const std::vector<std::string> expected = {
      "C:\\Windows\\Fonts\\tahomabd.ttf", "C:\\Windows\\Fonts\\segoeui.ttf", "C:\\Windows\\Fonts\\arialbd.ttf",
      "C:\\Windows\\Fonts\\cour.ttf"};
  EXPECT_EQ(paths, expected);
  EXPECT_EQ(order.front(), c.Match(Request("MS Shell Dlg", true)));
  EXPECT_TRUE(TFaceCatalog{}.FallbackOrder(Request("Tahoma")).empty());
}

}  // namespace
}  // namespace lu
