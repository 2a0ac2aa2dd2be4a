/*
 * Owns one graphic and passes its change notices on as the picture's own. New graphics are
 * installed through Hold, which connects the notice, drops the old graphic and reports the change.
 * Copying and loading first complete a separate graphic and call Hold last, so an exception before
 * that leaves the held one in place. Classes are chosen by name, either from the source graphic or
 * from a file's first bytes.
 */
#include "platform/graphics/Picture.hpp"

#include <cstring>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Icon.hpp"
#include "platform/graphics/PngImage.hpp"
#include "platform/graphics/codecs/PngCodec.hpp"

namespace lu {
namespace {

// The graphic class a file's first bytes belong to, or "" when none does.
std::string ClassForContent(const std::uint8_t* p, std::size_t n) {
  // Each test checks n first, because a short file leaves zeros in the rest of the caller's
  // buffer.
  if (n >= 2 && p[0] == 'B' && p[1] == 'M') return "TBitmap";
  if (n >= 4 && p[0] == 0 && p[1] == 0 && p[2] == 1 && p[3] == 0) return "TIcon";
  if (n >= 8 && std::memcmp(p, kPngSignature, 8) == 0) return "TPngImage";
  return "";
}

}  // namespace

std::unique_ptr<TGraphic> CreateGraphicByClassName(const std::string& Name) {
  if (Name == "TBitmap") return std::make_unique<TBitmap>();
  if (Name == "TIcon") return std::make_unique<TIcon>();
  if (Name == "TPngImage") return std::make_unique<TPngImage>();
  throw EClassNotFound("Graphic class \"" + Name + "\" is not registered");
}

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

void TPicture::Hold(std::unique_ptr<TGraphic> Graphic) {
  if (Graphic) Graphic->OnChange = [this](TObject*) { Changed(); };
  // This destroys the previous graphic, so pointers obtained earlier from Graphic, Bitmap or Icon
  // become invalid.
  FGraphic = std::move(Graphic);
  Changed();
}

void TPicture::SetGraphic(const TGraphic* Value) {
  // The picture's own graphic needs no copy, and nothing is reported.
  if (Value == FGraphic.get() && Value != nullptr) return;
  if (Value == nullptr) {
    Hold(nullptr);
    return;
  }
  // The copy's class comes from ClassName, so a graphic whose name is not one of the three known
  // raises EClassNotFound.
  std::unique_ptr<TGraphic> copy = CreateGraphicByClassName(Value->ClassName());
  copy->Assign(Value);
  Hold(std::move(copy));
}

TBitmap* TPicture::Bitmap() {
  if (auto* b = dynamic_cast<TBitmap*>(FGraphic.get())) return b;
  Hold(std::make_unique<TBitmap>());
  return static_cast<TBitmap*>(FGraphic.get());
}

TIcon* TPicture::Icon() {
  if (auto* i = dynamic_cast<TIcon*>(FGraphic.get())) return i;
  Hold(std::make_unique<TIcon>());
  return static_cast<TIcon*>(FGraphic.get());
}

std::int32_t TPicture::Width() const { return FGraphic ? FGraphic->Width() : 0; }
std::int32_t TPicture::Height() const { return FGraphic ? FGraphic->Height() : 0; }

void TPicture::Assign(const TPersistent* Source) {
  if (Source == nullptr) {
    SetGraphic(nullptr);
  } else if (auto* p = dynamic_cast<const TPicture*>(Source)) {
    if (p != this) SetGraphic(p->Graphic());
  } else if (auto* g = dynamic_cast<const TGraphic*>(Source)) {
    SetGraphic(g);
  } else {
    TPersistent::Assign(Source);
  }
}

void TPicture::LoadFromFile(const std::string& FileName) {
  TFileStream f(FileName, fmOpenRead);
  LoadFromStream(f);
}

void TPicture::LoadFromStream(TStream& Stream) {
  const std::int64_t start = Stream.Position();
  std::uint8_t magic[8] = {};
  const std::size_t n = Stream.Read(magic, sizeof magic);
  // Goes back to where reading began, which need not be 0, so the decoder sees the signature too;
  // the stream must allow seeking.
  Stream.SetPosition(start);
  const std::string cls = ClassForContent(magic, n);
  if (cls.empty()) throw EInvalidGraphic("Unknown picture file format");
  std::unique_ptr<TGraphic> graphic = CreateGraphicByClassName(cls);
  graphic->LoadFromStream(Stream);
  // The graphic is connected only after loading, so the load itself is not forwarded and listeners
  // get a single notice from Hold.
  Hold(std::move(graphic));
}

void TPicture::SaveToFile(const std::string& FileName) const {
  if (!FGraphic) throw EInvalidGraphicOperation("Cannot save an empty picture to \"" + FileName + "\"");
  FGraphic->SaveToFile(FileName);
}

void TPicture::SaveToStream(TStream& Stream) const {
  if (!FGraphic) throw EInvalidGraphicOperation("Cannot save an empty picture");
  FGraphic->SaveToStream(Stream);
}

}  // namespace lu
