#pragma once
// TPicture: a holder of one graphic of any kind (bitmap, icon, PNG image), owned by the picture.
// Loading picks the kind from the file's content; every change of the held graphic, or of which
// graphic is held, fires OnChange.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Object.hpp"
#include "platform/core/Stream.hpp"

namespace lu {

class TBitmap;
class TGraphic;
class TIcon;

class TPicture : public TPersistent {
 public:
  TPicture();
  ~TPicture() override;
  std::string ClassName() const override { return "TPicture"; }

  // The held graphic, nullptr when the picture is empty.
  TGraphic* Graphic() const { return FGraphic.get(); }
  // Holds a copy of Value (a graphic of the same class); nullptr empties the picture.
  void SetGraphic(const TGraphic* Value);

  // The held graphic as a bitmap. A picture holding anything else (or nothing) first replaces it
  // by a new empty TBitmap, so the result is never null and drawing on it changes the picture.
  TBitmap* Bitmap();
  // The same for icons.
  TIcon* Icon();

  // The held graphic's size; 0 for an empty picture.
  std::int32_t Width() const;
  std::int32_t Height() const;

  // From a TPicture (its graphic is copied), a TGraphic (copied) or nullptr (empties).
  void Assign(const TPersistent* Source) override;

  // BMP, ICO or PNG, told apart by their first bytes, not by the file name. Anything else raises
  // EInvalidGraphic("Unknown picture file format"); a failed load leaves the picture as it was.
  void LoadFromFile(const std::string& FileName);
  void LoadFromStream(TStream& Stream);
  // Saves the held graphic in its own format; an empty picture raises EInvalidGraphicOperation.
  void SaveToFile(const std::string& FileName) const;
  void SaveToStream(TStream& Stream) const;

  TNotifyEvent OnChange;

 private:
  void Hold(std::unique_ptr<TGraphic> Graphic);
  void Changed();

  std::unique_ptr<TGraphic> FGraphic;
};

// A new empty graphic of the named class: "TBitmap", "TIcon" or "TPngImage". Streaming stores a
// picture as its graphic's class name followed by the graphic's data and rebuilds it through this.
// An unknown name raises EClassNotFound.
std::unique_ptr<TGraphic> CreateGraphicByClassName(const std::string& Name);

}  // namespace lu
