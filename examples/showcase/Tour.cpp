/*
 * Plays a fixed script against the real form and records what it looks like. TTour's constructor
 * brings up the back-end, application, driver, player and form, each needing the ones before it,
 * and its destructor takes them down. Run then alternates pointer input, waits on the virtual
 * clock and calls to Frame, which composes a picture, saves it and keeps it in FFrames. That list
 * numbers the files and later supplies the contact sheet. RunTour turns exceptions into exit
 * status 1.
 */
#include "Tour.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "ContactSheet.hpp"
#include "Player.hpp"
#include "art/Coverage.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/backends/headless/HeadlessDriver.hpp"
#include "platform/graphics/codecs/PngCodec.hpp"
#include "platform/runtime/Application.hpp"
#include "platform/shell/FolderBrowseService.hpp"
#include "platform/streaming/FormReader.hpp"

namespace lu::showcase {

namespace {

using examples::FillShape;
using examples::PolygonShape;
using examples::RoundRectShape;
using examples::Solid;
using examples::StrokeShape;
using examples::TPointF;
using examples::VerticalGradient;

constexpr std::int32_t kDeskWidth = 640, kDeskHeight = 400;

// The part of the screen a frame shows: the form's first place with room around it to be dragged.
struct TDesk {
  // In screen coordinates. Frame subtracts it from the form's and the cursor's places to get desk
  // pixels.
  TPoint Origin;
};

void DrawCursor(TBitmap& Frame, TPoint At) {
  const double x = At.X, y = At.Y;
  const std::vector<TPointF> arrow = {{x, y},          {x, y + 17},      {x + 4.2, y + 13.2}, {x + 7.2, y + 19.6},
                                      {x + 9.8, y + 18.4}, {x + 6.9, y + 12.2}, {x + 12.2, y + 12.2}};
  FillShape(Frame, PolygonShape(arrow), Solid(RGB(255, 255, 255)));
  // Joins each corner to the next; the index wraps, so corner 6 leads back to corner 0 and closes
  // the outline. Drawn after the white fill, which would otherwise cover its inner half.
  for (std::size_t i = 0; i < arrow.size(); ++i)
    FillShape(Frame, StrokeShape(arrow[i], arrow[(i + 1) % arrow.size()], 1.3), Solid(RGB(0, 0, 0)));
}

class TTour {
 public:
  TTour(const std::string& FormFile, const std::string& OutDir) : FOut(OutDir) {
    auto backend = std::make_unique<THeadlessBackend>();
    // Taken before the move below gives the back-end to the application; the pointer is good only
    // as long as FApp lives.
    FBackend = backend.get();
    FApp = std::make_unique<TApplication>(std::move(backend));
    FPrevious = SetApplication(FApp.get());
    FDriver = std::make_unique<THeadlessDriver>(*FBackend);
    // The player fills FMethods in its constructor, so it must exist before the form is read and
    // its handler names are looked up.
    FPlayer = std::make_unique<TShowcasePlayer>(FMethods);
    TFormReadOptions options;
    options.Methods = &FMethods;
    FRoot = CreateFormFromFile(FormFile, options);
    FForm = dynamic_cast<TCustomForm*>(FRoot.get());
    if (FForm == nullptr) throw EComponentError(FormFile + ": the root object is not a form");
    // Before Show, so that the player has its controls when the form begins to get events.
    FPlayer->Attach(*FForm);
    FApp->SetMainForm(FForm);
    FForm->Show();
    FDriver->Flush();
    const TPoint at = FForm->ClientToScreen(TPoint{0, 0});
    // Fixed once, so a later drag shows as movement within the frame. With the form at (200, 150)
    // the origin is (104, 90), and the form is drawn at (96, 60).
    FDesk.Origin = TPoint{at.X - 96, at.Y - 60};
  }
  ~TTour() {
    // The form goes first, because its events call into the player. The driver refers to the
    // back-end that FApp owns, so it goes before FApp, and the previous application is back in
    // place before this one is destroyed.
    FRoot.reset();
    FPlayer.reset();
    FDriver.reset();
    SetApplication(FPrevious);
    FApp.reset();
  }

  // The number of frames written.
  std::size_t Run();

 private:
  // Screen point of a spot inside a control, given as fractions of its width and height.
  TPoint On(const std::string& Name, double Fx = 0.5, double Fy = 0.5) const {
    auto* c = dynamic_cast<TControl*>(FForm->FindComponent(Name));
    if (c == nullptr) throw EComponentError("the showcase form has no " + Name);
    // Read afresh on each call, so the point is right after the form has been dragged. Left and
    // Top are taken as coordinates in the form's client area.
    const TPoint origin = FForm->ClientToScreen(TPoint{c->Left(), c->Top()});
    return TPoint{origin.X + static_cast<std::int32_t>(c->Width() * Fx),
                  origin.Y + static_cast<std::int32_t>(c->Height() * Fy)};
  }
  void MoveTo(TPoint P) {
    // Remembered because Frame draws the cursor itself.
    FCursor = P;
    FDriver->MoveTo(P);
  }
  void Wait(std::int64_t Ms) { FDriver->Advance(Ms); }
  void Click() {
    // No time passes between the two; steps that need a picture of the held button call Press and
    // Release themselves.
    FDriver->Press();
    FDriver->Release();
  }
  void Frame(const std::string& Caption);
  void MakeMusicFolder();

  std::string FOut;
  THeadlessBackend* FBackend = nullptr;
  std::unique_ptr<TApplication> FApp;
  TApplication* FPrevious = nullptr;
  std::unique_ptr<THeadlessDriver> FDriver;
  TMethodTable FMethods;
  std::unique_ptr<TShowcasePlayer> FPlayer;
  std::unique_ptr<TComponent> FRoot;
  TCustomForm* FForm = nullptr;
  TDesk FDesk;
  TPoint FCursor{0, 0};
  std::vector<TSheetFrame> FFrames;
};

void TTour::Frame(const std::string& Caption) {
  auto desk = std::make_unique<TBitmap>(kDeskWidth, kDeskHeight, pf24bit);
  FillShape(*desk, RoundRectShape(0, 0, kDeskWidth, kDeskHeight, 0),
            VerticalGradient(0, kDeskHeight, RGB(128, 146, 168), RGB(70, 84, 106)));
  const std::unique_ptr<TBitmap> shot = FBackend->Capture(FForm->WindowId());
  const std::vector<std::uint8_t> mask = FBackend->ShapeMask(FForm->WindowId());
  const TPoint at = FForm->ClientToScreen(TPoint{0, 0});
  // Where the form lies on the desk: (96, 60) at first, and (166, 104) after the drag by 70 and
  // 44.
  const std::int32_t dx = at.X - FDesk.Origin.X, dy = at.Y - FDesk.Origin.Y;
  for (std::int32_t y = 0; y < shot->Height(); ++y)
    for (std::int32_t x = 0; x < shot->Width(); ++x) {
      const std::int32_t X = x + dx, Y = y + dy;
      // A form moved partly off the desk is clipped instead of writing outside the bitmap.
      if (X < 0 || Y < 0 || X >= kDeskWidth || Y >= kDeskHeight) continue;
      // The mask has one byte per pixel, row by row; 0 lets the desk show through. An empty mask
      // means that the whole rectangle is drawn.
      if (!mask.empty() && mask[static_cast<std::size_t>(y) * shot->Width() + x] == 0) continue;
      desk->SetPixel(X, Y, shot->GetPixel(x, y));
    }
  DrawCursor(*desk, TPoint{FCursor.X - FDesk.Origin.X, FCursor.Y - FDesk.Origin.Y});
  char name[32];
  // Numbers start at 1 and are padded to two digits: the first file is frame-01.png.
  std::snprintf(name, sizeof name, "/frame-%02zu.png", FFrames.size() + 1);
  SavePngFile(FOut + name, *desk);
  // Saved before this line, since the move leaves desk null.
  FFrames.push_back({std::move(desk), Caption});
}

void TTour::MakeMusicFolder() {
  const std::string folder = FOut + "/Evening Set";
  std::filesystem::create_directories(folder);
  for (const char* song : {"Blue Hour.ogg", "Harbour Lights.ogg", "Night Ferry.flac", "Quiet Streets.ogg",
                           "Streetlamp Waltz.mp3"})
    std::ofstream(folder + "/" + song).flush();  // empty: the player reads only the names
  // Has to be set before the click on the folder button, so that the player's dialog gets an
  // answer with nobody there to choose.
  SetNextFolderDialogAnswer(TFolderDialogAnswer{true, folder});
}

std::size_t TTour::Run() {
  MoveTo(TPoint{FDesk.Origin.X + 40, FDesk.Origin.Y + 380});
  Wait(300);
  Frame("At rest");
  MoveTo(On("PlayButton"));
  // Short enough to catch the fade under way; the 400 ms that follow let it finish.
  Wait(120);
  Frame("Hover: play fades in");
  Wait(400);
  Frame("Hover: play lit");
  FDriver->Press();
  Wait(40);
  Frame("Pressed");
  FDriver->Release();
  Wait(40);
  Frame("Playing: pause takes its place");
  // 80 ticks of the player's 250 ms clock, all in virtual time.
  Wait(20000);
  Frame("20 s on: the position runs");

  MoveTo(On("ShuffleBox", 0.15));
  Wait(400);
  Click();
  Wait(400);
  Frame("Shuffle on");

  MoveTo(On("VolumeTrack", 0.7));
  FDriver->Press();
  MoveTo(On("VolumeTrack", 0.35));
  Wait(100);
  Frame("Dragging the volume");
  FDriver->Release();

  // Seek close to the end and let the track run out: the next one comes with a cover fade.
  MoveTo(On("TrackProgress", 0.5));
  FDriver->Press();
  MoveTo(On("TrackProgress", 0.985));
  Wait(100);
  FDriver->Release();
  Frame("Seeking by dragging the position");
  const std::size_t before = FPlayer->TrackIndex();
  // Steps of 50 ms stop soon after the change, so the wait below lands inside the fade. Shuffle is
  // on and never picks the same index again, so the comparison sees the change. The count limits
  // the wait to 20 s of virtual time.
  for (int i = 0; i < 400 && FPlayer->TrackIndex() == before; ++i) Wait(50);
  Wait(280);
  Frame("Next track: the cover fades");
  Wait(800);
  Frame("Next track playing");

  MakeMusicFolder();
  MoveTo(On("FolderButton"));
  Wait(400);
  Click();
  // The scan lasts 1500 ms: this frame at 300 ms and the next at 800 ms show it running, and the
  // one at 1800 ms shows its result.
  Wait(300);
  Frame("Choose folder...: scanning, marquee");
  Wait(500);
  Frame("The marquee runs while busy");
  Wait(1000);
  Frame("The folder's tracks");

  MoveTo(On("Skin", 0.62, 0.07));
  // Press, move and release are all queued before Flush runs them, so the handling of the press
  // can find the rest of the drag already waiting.
  FDriver->QueuePress();
  const TPoint to{FCursor.X + 70, FCursor.Y + 44};
  FDriver->QueueMoveTo(to);
  FDriver->QueueRelease();
  FDriver->Flush();
  // Set by hand because the queued move does not pass through MoveTo.
  FCursor = to;
  Wait(40);
  Frame("Dragged by its skin");
  // Only hovered, not clicked: the form must stay open for Frame to capture it.
  MoveTo(On("CloseButton"));
  Wait(400);
  Frame("Close lights up");
  SavePngFile(FOut + "/contact-sheet.png",
              *MakeContactSheet(FFrames, 4, "lumira-showcase: a scripted tour, one frame per step"));
  return FFrames.size();
}

}  // namespace

int RunTour(const std::string& FormFile, const std::string& OutDir) {
  try {
    // Made before the tour starts, since the frames are saved into it.
    std::filesystem::create_directories(OutDir);
    TTour tour(FormFile, OutDir);
    const std::size_t frames = tour.Run();
    std::printf("lumira-showcase: %zu frames of %s and their contact sheet in %s\n", frames, FormFile.c_str(),
                OutDir.c_str());
  } catch (const Exception& e) {
    std::fprintf(stderr, "lumira-showcase: %s\n", e.Message().c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lumira-showcase: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace lu::showcase
