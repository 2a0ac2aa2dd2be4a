#pragma once
// A headless application with one shown borderless form, and pictures with some texture, for the
// benchmarks that run whole controls and forms.
#include <cstdint>
#include <memory>

#include "platform/backends/headless/HeadlessSession.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Picture.hpp"
#include "platform/runtime/Application.hpp"
#include "platform/runtime/Forms.hpp"

namespace lu::bench {

class TScene {
 public:
  TScene(std::int32_t Width, std::int32_t Height) {
    FForm = new TForm(nullptr);
    FForm->SetBorderStyle(bsNone);
    FForm->SetBounds(0, 0, Width, Height);
    FForm->Show();
    Application->ProcessMessages();
  }
  ~TScene() { delete FForm; }
  TScene(const TScene&) = delete;
  TScene& operator=(const TScene&) = delete;

  // Makes this scene's application the current one (for benchmarks that run two scenes).
  void Activate() { FSession.Activate(); }

  TForm& Form() { return *FForm; }
  THeadlessDriver& Driver() { return FSession.Driver(); }

 private:
  THeadlessSession FSession;
  TForm* FForm = nullptr;
};

// A 24-bit picture of diagonal colour bands (Seed shifts them), so fades and copies see varied bytes.
inline std::unique_ptr<TBitmap> BandedBitmap(std::int32_t W, std::int32_t H, std::uint32_t Seed = 0) {
  auto b = std::make_unique<TBitmap>(W, H, pf24bit);
  for (std::int32_t y = 0; y < H; ++y) {
    std::uint8_t* row = b->ScanLine(y);
    for (std::int32_t x = 0; x < W; ++x) {
      row[3 * x + 0] = static_cast<std::uint8_t>(x + y + Seed);
      row[3 * x + 1] = static_cast<std::uint8_t>(2 * x + Seed * 3);
      row[3 * x + 2] = static_cast<std::uint8_t>(3 * y + Seed * 7);
    }
  }
  return b;
}

inline std::unique_ptr<TPicture> BandedPicture(std::int32_t W, std::int32_t H, std::uint32_t Seed = 0) {
  auto picture = std::make_unique<TPicture>();
  picture->SetGraphic(BandedBitmap(W, H, Seed).get());
  return picture;
}

}  // namespace lu::bench
