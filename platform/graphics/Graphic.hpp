#pragma once
// TGraphic: the abstract picture that a TPicture holds and a canvas can Draw: bitmaps and icons.
#include <cstdint>
#include <string>

#include "platform/core/Object.hpp"
#include "platform/core/Stream.hpp"
#include "platform/core/Types.hpp"

namespace lu {

class TCanvas;

class TGraphic : public TPersistent {
 public:
  std::string ClassName() const override { return "TGraphic"; }

  virtual std::int32_t Width() const = 0;
  virtual std::int32_t Height() const = 0;
  virtual bool Empty() const = 0;
  virtual bool Transparent() const { return FTransparent; }
  virtual void SetTransparent(bool v);

  // Decode or encode the graphic's own file format (BMP for bitmaps, ICO for icons).
  virtual void LoadFromStream(TStream& Stream) = 0;
  virtual void SaveToStream(TStream& Stream) const = 0;
  void LoadFromFile(const std::string& FileName);
  // Written through a temporary file, so a failure leaves an existing file untouched.
  void SaveToFile(const std::string& FileName) const;

  // Draws the graphic into Rect on Canvas (the picture scaled when the sizes differ).
  virtual void Draw(TCanvas& Canvas, const TRect& Rect) const = 0;

  TNotifyEvent OnChange;

 protected:
  virtual void Changed();
  bool FTransparent = false;
};

}  // namespace lu
