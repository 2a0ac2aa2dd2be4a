// The showcase player as a user meets it: its form file read with the player's handlers bound by
// name (a handler the file names but the program lacks fails the read), then clicks, drags and
// the clock, through the headless back-end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "Player.hpp"
#include "bars/LuGradientProgressBar.hpp"
#include "bars/LuImgProgressBar.hpp"
#include "bars/LuImgTrackBar.hpp"
#include "buttons/LuImgBtn.hpp"
#include "buttons/LuImgCheckBox.hpp"
#include "buttons/LuLabel.hpp"
#include "package/LumiraPackage.hpp"
#include "platform/shell/FolderBrowseService.hpp"
#include "platform/streaming/FormReader.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/ShellTestSupport.hpp"
#include "support/TestFont.hpp"

namespace lu::showcase {
namespace {

class ShowcaseTest : public test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    LU_PIN_TEST_FONT();
    InstallLumiraPackage();
    // The player gets the method table before the form is read, because the strict read below
    // looks up each handler name in it.
    FPlayer = std::make_unique<TShowcasePlayer>(FMethods);
    TFormReadOptions options;
    options.Methods = &FMethods;  // strict: every handler the file names must be offered
    FRoot = CreateFormFromFile(LUMIRA_SHOWCASE_FORM, options);
    FShowcase = dynamic_cast<TCustomForm*>(FRoot.get());
    ASSERT_NE(FShowcase, nullptr);
    FPlayer->Attach(*FShowcase);
    FShowcase->Show();
    Driver().Flush();
  }
  void TearDown() override {
    // The form goes first: its events are bound to the player's handlers, so the player has to
    // outlive it.
    FRoot.reset();
    FPlayer.reset();
    HeadlessFixture::TearDown();
  }

  // Throws for a missing name and for a component of another type alike, so a test stops with the
  // name instead of using a null reference.
  template <class C>
  C& Get(const std::string& Name) {
    auto* c = dynamic_cast<C*>(FShowcase->FindComponent(Name));
    if (c == nullptr) throw EComponentError("no " + Name);
    return *c;
  }
  // Screen point at fractions of a control's width and height.
  TPoint At(const std::string& Name, double Fx = 0.5, double Fy = 0.5) {
    // Left and Top are taken as form coordinates, which holds for controls placed directly on the
    // form. A fraction of 1.0 lands one pixel past the right edge: with Left 10 and Width 200 it
    // gives 210, while the last pixel is 209. That suits the end of a drag, not a click.
    auto& c = Get<TControl>(Name);
    return FShowcase->ClientToScreen(TPoint{c.Left() + static_cast<std::int32_t>(c.Width() * Fx),
                                            c.Top() + static_cast<std::int32_t>(c.Height() * Fy)});
  }
  void Click(const std::string& Name, double Fx = 0.5) {
    Driver().MoveTo(At(Name, Fx));
    Driver().Press();
    Driver().Release();
  }
  void Drag(const std::string& Name, double FromFx, double ToFx) {
    Driver().MoveTo(At(Name, FromFx));
    Driver().Press();
    Driver().MoveTo(At(Name, ToFx));
    Advance(60);  // the bar follows the cursor on its own timer
    Driver().Release();
  }
  // A message may be split over the label's two texts, so they are joined before comparing.
  std::string Status() { return Get<TLuLabel>("StatusLabel").Text1() + Get<TLuLabel>("StatusLabel").Text2(); }

  TMethodTable FMethods;
  std::unique_ptr<TShowcasePlayer> FPlayer;
  std::unique_ptr<TComponent> FRoot;
  TCustomForm* FShowcase = nullptr;
};

TEST_F(ShowcaseTest, FormTakesTheSkinsShapeAndShowsTheFirstTrack) {
  EXPECT_EQ(FShowcase->ClientWidth(), 448);
  EXPECT_EQ(FShowcase->ClientHeight(), 250);
  const THeadlessBackend::TWindowInfo* w = Backend().Window(FShowcase->WindowId());
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Shaped);
  EXPECT_EQ(Get<TLuLabel>("TitleLabel").Text1(), "Midnight Drive");
  EXPECT_EQ(Get<TLuGradientProgressBar>("TrackProgress").Text(), "0:00 / 3:30");
  EXPECT_EQ(Get<TLuImgProgressBar>("LibraryProgress").Text(), "Track 1 of 8");
}

// The position counts seconds, so 20000 ms of playing gives 20. After the pause the clock runs on
// for 5 seconds and the position must not follow; Stop then returns it to 0 and brings the Play
// button back.
TEST_F(ShowcaseTest, PlayRunsThePositionAndPauseTakesThePlaceOfPlay) {
  Click("PlayButton");
  EXPECT_TRUE(FPlayer->Playing());
  EXPECT_FALSE(Get<TLuImgBtn>("PlayButton").Visible());
  EXPECT_TRUE(Get<TLuImgBtn>("PauseButton").Visible());
  Advance(20000);
  auto& position = Get<TLuGradientProgressBar>("TrackProgress");
  EXPECT_EQ(position.Position(), 20);
  EXPECT_EQ(position.Text(), "0:20 / 3:30");
  Click("PauseButton");
  EXPECT_FALSE(FPlayer->Playing());
  Advance(5000);
  EXPECT_EQ(position.Position(), 20);
  Click("StopButton");
  EXPECT_EQ(position.Position(), 0);
  EXPECT_TRUE(Get<TLuImgBtn>("PlayButton").Visible());
}

TEST_F(ShowcaseTest, DraggingThePositionSeeksAndTheEndOfATrackStartsTheNext) {
  Click("PlayButton");
  // Dropping at the right end seeks to the full 3:30 but does not change the track yet; that
  // happens as the clock moves on.
  Drag("TrackProgress", 0.2, 1.0);
  EXPECT_EQ(Get<TLuGradientProgressBar>("TrackProgress").Text(), "3:30 / 3:30");
  Advance(500);
  EXPECT_EQ(FPlayer->TrackIndex(), 1u);
  EXPECT_EQ(Get<TLuLabel>("TitleLabel").Text1(), "Glass Harbour");
  EXPECT_EQ(Get<TLuImgProgressBar>("LibraryProgress").Text(), "Track 2 of 8");
}

TEST_F(ShowcaseTest, TheLastTrackWrapsWithLoopAndStopsWithout) {
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "loop" : "no loop");
    auto& box = Get<TLuImgCheckBox>("LoopBox");
    // Clicks only when the box differs from the wanted state, so the test does not depend on its
    // initial setting.
    if (box.Checked() != loop) Click("LoopBox", 0.1);
    ASSERT_EQ(box.Checked(), loop);
    if (!FPlayer->Playing()) Click("PlayButton");
    // Plays each track out by seeking to its end. From index 0 in a list of 8 this takes 7 rounds
    // and stops at index 7, the last track. The round without Loop starts from the track the wrap
    // has just reached.
    for (std::size_t i = FPlayer->TrackIndex(); i + 1 < FPlayer->Playlist().size(); ++i) {
      Drag("TrackProgress", 0.5, 1.0);
      Advance(500);
    }
    ASSERT_EQ(FPlayer->TrackIndex(), FPlayer->Playlist().size() - 1);
    ASSERT_TRUE(FPlayer->Playing());
    // Ends the last track, the one step whose outcome depends on Loop.
    Drag("TrackProgress", 0.5, 1.0);
    Advance(500);
    if (loop) {
      EXPECT_EQ(FPlayer->TrackIndex(), 0u);
      EXPECT_TRUE(FPlayer->Playing());
    } else {
      EXPECT_EQ(FPlayer->TrackIndex(), FPlayer->Playlist().size() - 1);
      EXPECT_FALSE(FPlayer->Playing());
      EXPECT_EQ(Status(), "End of the playlist. Loop plays it again from the start.");
    }
  }
}

TEST_F(ShowcaseTest, ShufflePicksAnotherTrack) {
  Click("ShuffleBox", 0.1);
  ASSERT_TRUE(Get<TLuImgCheckBox>("ShuffleBox").Checked());
  Click("PlayButton");
  // One round would prove little: among 8 tracks, a plain random pick misses the current one 7
  // times in 8. Repeating makes a lucky pass less likely.
  for (int i = 0; i < 5; ++i) {
    const std::size_t before = FPlayer->TrackIndex();
    Drag("TrackProgress", 0.5, 1.0);
    Advance(500);
    EXPECT_NE(FPlayer->TrackIndex(), before);
  }
}

TEST_F(ShowcaseTest, KeysPlaySeekAndSetTheVolumeWhicheverControlHasTheFocus) {
  Click("StopButton");  // the button takes the focus; Space must not press it as well
  PressKey(VK_SPACE);
  EXPECT_TRUE(FPlayer->Playing());
  EXPECT_EQ(Status(), "Playing Midnight Drive.");
  auto& position = Get<TLuGradientProgressBar>("TrackProgress");
  // Two steps forward and one back leave one step, 10 seconds. The test does not advance the clock
  // in between, so playing adds nothing.
  PressKey(VK_RIGHT);
  PressKey(VK_RIGHT);
  PressKey(VK_LEFT);
  EXPECT_EQ(position.Position(), 10);
  auto& volume = Get<TLuImgTrackBar>("VolumeTrack");
  // Read first, so that the check rests on the step of 5 and not on the volume the form file sets.
  const std::int32_t before = volume.Position();
  PressKey(VK_UP);
  EXPECT_EQ(volume.Position(), before + 5);
  EXPECT_EQ(Status(), "Volume " + std::to_string(before + 5) + "%");
  PressKey(VK_SPACE);
  EXPECT_FALSE(FPlayer->Playing());
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(FShowcase->Visible());
}

TEST_F(ShowcaseTest, VolumeDragIsReported) {
  Drag("VolumeTrack", 0.7, 0.25);
  const std::int32_t volume = Get<TLuImgTrackBar>("VolumeTrack").Position();
  // A drop at a quarter of the width should give about 25; the band leaves room for how the bar
  // maps the cursor to a position. The status must still name the exact value reached.
  EXPECT_GE(volume, 20);
  EXPECT_LE(volume, 30);
  EXPECT_EQ(Status(), "Volume " + std::to_string(volume) + "%");
}

class ShowcaseScanTest : public ShowcaseTest {
 protected:
  void SetUp() override {
    ShowcaseTest::SetUp();
    std::filesystem::create_directories(FDir / "Evening Set" / "inner");
  }
  // Creates an empty file, which is enough because the scan accepts files by their extension and
  // does not need playable content.
  void Touch(const std::filesystem::path& P) { std::ofstream(P).flush(); }
  // A folder of this run's own: runs side by side (two checkouts, two builds) never share one.
  test::TTempFolders FFolders;
  // Initialised from FFolders, so it must stay declared after it.
  std::filesystem::path FDir{FFolders.Root()};
};

// The upper-case extension counts as music and the picture does not. "b side" is created first, so
// finding "A side" in front shows that the list is ordered by name. Titles drop the extension, and
// the artist is the folder's name.
TEST_F(ShowcaseScanTest, FolderScanRunsTheMarqueeThenPlaysTheFoldersMusic) {
  const auto folder = FDir / "Evening Set";
  Touch(folder / "b side.OGG");
  Touch(folder / "A side.mp3");
  Touch(folder / "cover.jpg");
  Touch(folder / "inner" / "deeper.ogg");  // sub-folders are not searched
  // Set before the click, because the click opens the dialog and needs the answer at once.
  SetNextFolderDialogAnswer(TFolderDialogAnswer{true, folder.string()});
  Click("FolderButton");
  auto& library = Get<TLuImgProgressBar>("LibraryProgress");
  EXPECT_TRUE(library.MarqueeMode());
  EXPECT_TRUE(FPlayer->Scanning());
  // The scan is still marked as running right after the click; its result and the end of the
  // marquee come only as the clock advances.
  Advance(1500);
  EXPECT_FALSE(library.MarqueeMode());
  ASSERT_EQ(FPlayer->Playlist().size(), 2u);
  EXPECT_EQ(FPlayer->Playlist()[0].Title, "A side");
  EXPECT_EQ(FPlayer->Playlist()[1].Title, "b side");
  EXPECT_EQ(FPlayer->Playlist()[0].Artist, "Evening Set");
  EXPECT_EQ(library.Text(), "Track 1 of 2");
  EXPECT_EQ(Get<TLuLabel>("TitleLabel").Text1(), "A side");
}

// No time has to pass here: a cancel starts no scan, so the status is final as soon as the click
// returns.
TEST_F(ShowcaseScanTest, CancellingTheFolderDialogScansNothing) {
  SetNextFolderDialogAnswer(TFolderDialogAnswer{false, {}});
  Click("FolderButton");
  EXPECT_FALSE(FPlayer->Scanning());
  EXPECT_FALSE(Get<TLuImgProgressBar>("LibraryProgress").MarqueeMode());
  EXPECT_EQ(Status(), "No folder chosen; the playlist stays as it was.");
}

// An empty folder and a missing one must end the same way, with the 8 built-in tracks kept and the
// folder named in the status.
TEST_F(ShowcaseScanTest, AFolderWithoutMusicKeepsThePlaylist) {
  for (const std::filesystem::path& folder : {FDir / "Evening Set" / "empty", FDir / "missing"}) {
    SCOPED_TRACE(folder.string());
    // Repeating this in the second round is harmless, since an existing folder is no error.
    // "missing" is never created.
    std::filesystem::create_directories(FDir / "Evening Set" / "empty");
    // Called directly, because the folder dialog would not accept a folder that does not exist.
    FPlayer->ScanFolder(folder.string());
    Advance(1500);
    EXPECT_EQ(FPlayer->Playlist().size(), 8u);
    EXPECT_EQ(Get<TLuImgProgressBar>("LibraryProgress").Text(), "Track 1 of 8");
    EXPECT_EQ(Status(), "No music files in " + folder.string() + "; the playlist stays as it was.");
  }
}

}  // namespace
}  // namespace lu::showcase
