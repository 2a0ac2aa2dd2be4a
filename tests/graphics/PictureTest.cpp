/*
 * Tests TPicture as a holder for one graphic of a changeable kind: bitmap, icon or PNG. BmpBytes,
 * IcoBytes and PngBytes make small files of each format, TempDir puts them on disk, and
 * LoadFromFile must pick the class from the content. The tests also follow OnChange, which has to
 * fire once for each successful change and stay silent after a failed load. The last test creates
 * graphics by class name through the registry.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/CodecFixtures.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Canvas.hpp"
#include "platform/graphics/Icon.hpp"
#include "platform/graphics/Picture.hpp"
#include "platform/graphics/PngImage.hpp"
#include "platform/graphics/codecs/BmpCodec.hpp"
#include "platform/graphics/codecs/IcoCodec.hpp"
#include "platform/graphics/codecs/PngCodec.hpp"

namespace lu {
namespace {

using namespace lu::test;

// Owns a scratch directory for one test and deletes it with its contents at the end. The path
// depends on the process id alone, so two instances alive in one process would share it, and the
// first to go would delete the other's files.
class TempDir {
 public:
  TempDir() : FPath(std::filesystem::temp_directory_path() / ("lumira_picture_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(FPath);
  }
  ~TempDir() { std::filesystem::remove_all(FPath); }
  std::string File(const std::string& name) const { return (FPath / name).string(); }
  // Returns the full path, so a call can be passed straight to LoadFromFile. Writing to a name
  // again replaces the earlier content.
  std::string Write(const std::string& name, const Bytes& data) const {
    TMemoryStream s(data);
    s.SaveToFile(File(name));
    return File(name);
  }

 private:
  std::filesystem::path FPath;
};

Bytes BmpBytes(std::int32_t w, std::int32_t h) {
  TBitmap b(w, h);
  TMemoryStream s;
  WriteBmp(s, b);
  return s.Data();
}

Bytes IcoBytes(std::int32_t w, std::int32_t h) { return EncodeIco(TBitmap(w, h, pf32bit)); }
Bytes PngBytes(std::int32_t w, std::int32_t h) { return EncodePng(TBitmap(w, h, pf32bit)); }

TEST(Picture, LoadFromFileChoosesTheFormatByContentNotName) {
  TempDir dir;
  // Each extension names a different format from the data, so choosing by name would give the
  // wrong class or fail. The sizes differ too, which ties the result to its own file.
  struct Case {
    const char* FileName;
    Bytes Data;
    const char* ClassName;
    std::int32_t Width, Height;
  } cases[] = {
      {"bitmap.png", BmpBytes(3, 2), "TBitmap", 3, 2},
      {"icon.bmp", IcoBytes(4, 5), "TIcon", 4, 5},
      {"image.ico", PngBytes(6, 1), "TPngImage", 6, 1},
  };
  for (const Case& c : cases) {
    TPicture p;
    p.LoadFromFile(dir.Write(c.FileName, c.Data));
    // Checked with ASSERT because the next line dereferences the pointer.
    ASSERT_NE(p.Graphic(), nullptr) << c.FileName;
    EXPECT_EQ(p.Graphic()->ClassName(), c.ClassName) << c.FileName;
    EXPECT_EQ(p.Width(), c.Width) << c.FileName;
    EXPECT_EQ(p.Height(), c.Height) << c.FileName;
  }
}

TEST(Picture, UnknownContentRaisesAndKeepsThePicture) {
  TempDir dir;
  TPicture p;
  p.LoadFromFile(dir.Write("a.bmp", BmpBytes(2, 2)));
  int changes = 0;
  p.OnChange = [&](TObject*) { ++changes; };
  // A foreign signature, an empty file and half of the two-byte BMP signature; the short ones must
  // not be read past their end.
  for (const Bytes& data : {Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0}, Bytes{}, Bytes{'B'}}) {
    try {
      p.LoadFromFile(dir.Write("x.bmp", data));
      ADD_FAILURE() << "no exception";
    } catch (const EInvalidGraphic& e) {
      EXPECT_STREQ(e.what(), "Unknown picture file format");
    }
  }
  // A recognised signature with a broken body fails in its decoder, also without a change.
  Bytes broken = BmpBytes(2, 2);
  // 30 bytes keep the 14-byte file header but stop inside the 40-byte info header.
  broken.resize(30);
  EXPECT_THROW(p.LoadFromFile(dir.Write("y.bmp", broken)), EInvalidGraphic);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(p.Graphic()->ClassName(), "TBitmap");
  EXPECT_EQ(p.Width(), 2);
}

TEST(Picture, BitmapAndIconReplaceAGraphicOfAnotherKind) {
  TPicture p;
  int changes = 0;
  p.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &p);
    ++changes;
  };
  EXPECT_EQ(p.Graphic(), nullptr);
  // Asking for a kind the picture does not hold creates an empty graphic of that kind, replaces
  // the current one and notifies. So this getter changes the picture even when the caller just
  // wants to look; use Graphic() for that.
  TIcon* icon = p.Icon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(p.Icon(), icon);  // already an icon: kept
  EXPECT_EQ(changes, 1);
  TBitmap* b = p.Bitmap();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->Empty());
  EXPECT_EQ(p.Graphic(), b);
  EXPECT_EQ(changes, 2);
  // Changes made through the returned bitmap are changes of the picture.
  b->SetSize(2, 2);
  EXPECT_EQ(changes, 3);
  // Drawing through the canvas has to reach the picture as well: the notification passes from
  // canvas to bitmap to picture.
  b->Canvas()->FillRect(Rect(0, 0, 1, 1));
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(p.Width(), 2);
}

TEST(Picture, AssignCopiesGraphicsAndNullEmpties) {
  TPicture source;
  source.Bitmap()->SetSize(3, 1);
  source.Bitmap()->SetPixel(0, 0, RGB(1, 2, 3));
  TPicture copy;
  int changes = 0;
  copy.OnChange = [&](TObject*) { ++changes; };
  copy.Assign(&source);
  EXPECT_EQ(changes, 1);
  ASSERT_NE(copy.Graphic(), source.Graphic());
  // If both pictures shared pixels, the copy would now read (9, 9, 9).
  source.Bitmap()->SetPixel(0, 0, RGB(9, 9, 9));  // the copy is independent
  EXPECT_EQ(copy.Bitmap()->GetPixel(0, 0), RGB(1, 2, 3));

  TIcon icon;
  // Height 4 differs from the source's 1, so the check below cannot pass on the old bitmap.
  icon.SetImage(TBitmap(2, 4, pf32bit));
  copy.Assign(&icon);
  EXPECT_EQ(copy.Graphic()->ClassName(), "TIcon");
  EXPECT_EQ(copy.Height(), 4);
  copy.SetGraphic(nullptr);
  EXPECT_EQ(copy.Graphic(), nullptr);
  EXPECT_EQ(copy.Width(), 0);
  // Refilled first, so that Assign(nullptr) has something to clear.
  copy.Assign(&source);
  copy.Assign(nullptr);
  EXPECT_EQ(copy.Graphic(), nullptr);
}

TEST(Picture, SaveToFileWritesTheHeldGraphicsOwnFormat) {
  TempDir dir;
  // "in" and "out" have no extension, so the output format can come just from the graphic held.
  // Both names are reused on each round, and the byte comparison would reveal remains of a
  // previous file.
  for (const Bytes& data : {BmpBytes(2, 3), IcoBytes(2, 3), PngBytes(2, 3)}) {
    TPicture p;
    p.LoadFromFile(dir.Write("in", data));
    p.SaveToFile(dir.File("out"));
    TMemoryStream saved;
    saved.LoadFromFile(dir.File("out"));
    EXPECT_EQ(saved.Data(), data) << p.Graphic()->ClassName();
  }
  TPicture empty;
  EXPECT_THROW(empty.SaveToFile(dir.File("empty")), EInvalidGraphicOperation);
  // The picture must be checked before the file is opened, or a failed save would leave an empty
  // file.
  EXPECT_FALSE(std::filesystem::exists(dir.File("empty")));
}

TEST(GraphicRegistry, CreatesEmptyGraphicsByClassName) {
  for (const char* name : {"TBitmap", "TIcon", "TPngImage"}) {
    std::unique_ptr<TGraphic> g = CreateGraphicByClassName(name);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ClassName(), name);
    EXPECT_TRUE(g->Empty());
  }
  // An unregistered name raises an exception; callers do not get a null pointer to test for.
  EXPECT_THROW(CreateGraphicByClassName("TMetafile"), EClassNotFound);
}

}  // namespace
}  // namespace lu
