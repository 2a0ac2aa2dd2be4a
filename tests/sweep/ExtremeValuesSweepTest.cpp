// Every published integer of every registered class, set to the values that break 32-bit
// arithmetic, then painted and streamed. Driven by the class metadata, so a class registered
// later is swept without a change here. The value of the test is in the sanitizer build: there
// any overflow, bad shift or out-of-bounds access stops it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "package/LumiraPackage.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Icon.hpp"
#include "platform/runtime/Controls.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/FormReader.hpp"
#include "platform/streaming/FormWriter.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/TestFont.hpp"

namespace lu::test {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();

const std::vector<std::int64_t>& ExtremeValues() {
  static const std::vector<std::int64_t> values = {
      0, -1, 1, kMin, kMin + 1, kMax, kMax - 1, kMax / 2 + 1, kMin / 2, 1 << 30, -(1 << 30),
      65536, -65536, 32767, 40000, 100000, 1 << 24,
  };
  return values;
}

std::vector<std::string> SweptClassNames() {
  InstallLumiraPackage();
  RegisterRuntimeClasses();
  std::vector<std::string> names;
  for (const TClassInfo* info : RegisteredClasses())
    if (info->CanCreate()) names.push_back(info->Name());
  return names;
}

// A small picture for every graphic property, so painting reaches the code that places pictures,
// icons and tiles; a 2 x 2 picture is enough to take every branch that tests for one.
void GivePictures(TPersistent& Object, const TClassInfo& Info) {
  TBitmap bitmap(3, 2, pf24bit);
  bitmap.Canvas()->Brush()->SetColor(clRed);
  bitmap.Canvas()->FillRect(Rect(0, 0, 2, 2));
  for (const TPropInfo* p : Info.Properties()) {
    if (p->ReadOnly || !p->SetGraphic) continue;
    if (p->Kind == pkBitmap || p->Kind == pkPicture) {
      p->SetGraphic(Object, &bitmap);
    } else if (p->Kind == pkIcon) {
      TIcon icon;
      icon.SetImage(bitmap);
      p->SetGraphic(Object, &icon);
    }
  }
}

// Text in every string property but the name, so that captions are measured and placed.
void GiveTexts(TPersistent& Object, const TClassInfo& Info) {
  for (const TPropInfo* p : Info.Properties())
    if (p->Kind == pkString && p->SetString && !p->ReadOnly && p->Name != "Name") p->SetString(Object, "Ab $p% &x");
}

// The integer properties of Info, and of its sub-objects (Font.Height, Constraints.MaxWidth),
// as paths from Object.
struct TIntegerTarget {
  std::string Path;
  const TPropInfo* Prop;
  TPersistent* Owner;
};

void CollectIntegers(TPersistent& Object, const TClassInfo& Info, const std::string& Prefix,
                     std::vector<TIntegerTarget>& Out) {
  for (const TPropInfo* p : Info.Properties()) {
    if (p->ReadOnly) continue;
    if (p->Kind == pkInteger && p->SetOrdinal) Out.push_back({Prefix + p->Name, p, &Object});
    if (p->Kind == pkSubObject && p->GetObject && p->SubClass != nullptr)
      if (TPersistent* sub = p->GetObject(Object)) CollectIntegers(*sub, *p->SubClass, Prefix + p->Name + ".", Out);
  }
}

class ExtremeValuesSweep : public HeadlessFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    LU_PIN_TEST_FONT();
  }

  // Paints what the form shows and writes it; a written form must read back. Errors the platform
  // raises while painting or writing (a bitmap too large, a form the writer refuses) are fine:
  // undefined behaviour and crashes are not, and the sanitizers catch those.
  void PaintAndStream(TControl* Placed) {
    try {
      Form().Invalidate();
      ProcessMessages();
      if (Placed != nullptr) {
        // Over the control and pressed, for the pictures and offsets of those states.
        const std::int64_t x = std::int64_t{Placed->Left()} + Placed->Width() / 2;
        const std::int64_t y = std::int64_t{Placed->Top()} + Placed->Height() / 2;
        const auto inside = [](std::int64_t v, std::int32_t extent) {
          return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, std::max(extent - 1, 0)));
        };
        const std::int32_t cx = inside(x, Form().ClientWidth());
        const std::int32_t cy = inside(y, Form().ClientHeight());
        MoveTo(cx, cy);
        Press(cx, cy);
        Advance(50);
        Release(cx, cy);
        MoveTo(0, 0);
      }
      (void)CaptureClient();
    } catch (const Exception&) {
    }
    std::string text;
    try {
      text = WriteFormToText(Form());
    } catch (const Exception&) {
      return;
    }
    // What the writer accepts, the reader must read back.
    try {
      std::unique_ptr<TComponent> copy = CreateFormFromText(text, "sweep.dfm");
      if (auto* form = dynamic_cast<TCustomForm*>(copy.get())) form->Repaint();
    } catch (const Exception& e) {
      ADD_FAILURE() << "a saved form does not read back: " << e.what();
    }
  }

  void Sweep(TPersistent& Object, const TClassInfo& Info, TControl* Placed) {
    std::vector<TIntegerTarget> targets;
    CollectIntegers(Object, Info, "", targets);
    for (const TIntegerTarget& t : targets) {
      const std::int64_t before = t.Prop->GetOrdinal(*t.Owner);
      for (std::int64_t value : ExtremeValues()) {
        SCOPED_TRACE(Info.Name() + "." + t.Path + " = " + std::to_string(value));
        // Off the origin, so that a place plus an extent can pass 2^31.
        if (Placed != nullptr && t.Path != "Left" && t.Path != "Top") {
          try {
            Placed->SetBounds(23, 23, Placed->Width(), Placed->Height());
          } catch (const Exception&) {
          }
        }
        try {
          t.Prop->SetOrdinal(*t.Owner, value);
        } catch (const Exception&) {
        }
        PaintAndStream(Placed);
      }
      try {
        t.Prop->SetOrdinal(*t.Owner, before);
      } catch (const Exception&) {
      }
    }
  }
};

TEST_P(ExtremeValuesSweep, IntegersAtTheirExtremesPaintAndStream) {
  const TClassInfo& info = FindClass(GetParam());
  if (&info == ClassInfoOf(Form())) {
    // The form is swept as the root it always is, without a frame and with one.
    for (TFormBorderStyle style : {bsNone, bsSizeable}) {
      Form().SetBounds(10, 10, 120, 80);
      Form().SetBorderStyle(style);
      Sweep(Form(), info, nullptr);
    }
    return;
  }
  TComponent* component = info.Create(&Form());
  component->SetName("Swept");
  auto* control = dynamic_cast<TControl*>(component);
  if (control != nullptr) {
    control->SetParent(&Form());
    control->SetBounds(5, 5, 30, 20);
  }
  GivePictures(*component, info);
  GiveTexts(*component, info);
  Sweep(*component, info, control);
  // Design state paints placeholders of its own.
  component->SetDesigning(true, false);
  Sweep(*component, info, control);
}

INSTANTIATE_TEST_SUITE_P(EveryClass, ExtremeValuesSweep, ::testing::ValuesIn(SweptClassNames()),
                         [](const ::testing::TestParamInfo<std::string>& Info) { return Info.param; });

}  // namespace
}  // namespace lu::test
