/*
 * Simulates playback by counting: FElapsedMs is the position, moved by the clock timer, the seek
 * bar and the arrow keys, and ShowPosition draws it. FIndex picks the current entry of FTracks and
 * changes only in ShowTrack. The constructor registers handlers that capture this, so the player
 * must outlive their use; Attach fills the control pointers they dereference, so it has to run
 * before any of them fires. A folder scan keeps its result in FScanned until FinishScan swaps it
 * in. An empty result is never swapped in, so FTracks always has a track to index.
 */
#include "Player.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "bars/LuGradientProgressBar.hpp"
#include "bars/LuImgProgressBar.hpp"
#include "bars/LuImgTrackBar.hpp"
#include "buttons/LuImgBtn.hpp"
#include "buttons/LuImgCheckBox.hpp"
#include "buttons/LuLabel.hpp"
#include "dialogs/LuDirBrowse.hpp"
#include "fade/LuFadeImg.hpp"

namespace lu::showcase {

namespace {

// Both the interval of the clock timer and the amount Tick adds each time, so the two stay in
// step: four ticks make one second.
constexpr std::uint32_t kClockMs = 250;
constexpr std::uint32_t kScanMs = 1500;  // stands in for reading the files' tags

std::vector<TTrack> DemoPlaylist() {
  return {{"Midnight Drive", "The Night Owls", 210}, {"Glass Harbour", "Northern Lights", 185},
          {"Paper Satellites", "Tin Moon", 242},     {"Slow Tide", "Coastline", 198},
          {"Neon Rain", "The Night Owls", 226},      {"Copper Skies", "Fieldnotes", 174},
          {"Afterglow", "Northern Lights", 251},     {"Last Tram Home", "Tin Moon", 203}};
}

std::string Clock(std::int64_t Seconds) {
  // 185 gives 3 and 5, shown as "3:05"; 210 gives "3:30". Hours are not split off, so 3600 reads
  // "60:00".
  const std::int64_t m = Seconds / 60, s = Seconds % 60;
  return std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

template <class C>
C* Find(TCustomForm& Form, const std::string& Name) {
  // The cast gives null for a missing name and for a control of another class alike, so both end
  // in the exception here and not in a null pointer used later.
  auto* c = dynamic_cast<C*>(Form.FindComponent(Name));
  if (c == nullptr) throw EComponentError("the showcase form has no " + Name);
  return c;
}

}  // namespace

std::vector<TTrack> TracksInFolder(const std::string& Folder) {
  static const std::vector<std::string> kMusic = {".mp3", ".ogg", ".oga", ".opus", ".flac",
                                                  ".wav", ".m4a", ".aac", ".wma"};
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  // The error_code overloads do not throw: a folder that cannot be opened skips the loop, and an
  // error on the way ends it with the files found so far.
  for (fs::directory_iterator it(Folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Kept apart from ec, so an entry whose type cannot be read is passed over without ending the
    // loop.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string ext = it->path().extension().string();
    // Lets ".MP3" match the lower-case list. The unsigned char parameter matters because
    // std::tolower is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (std::find(kMusic.begin(), kMusic.end(), ext) != kMusic.end()) files.push_back(it->path());
  }
  // Directory iteration has no promised order; sorting makes the playlist the same on each scan.
  std::sort(files.begin(), files.end());
  std::string artist = fs::path(Folder).lexically_normal().filename().string();
  // A path that ends in a separator has an empty filename: for "Music/" the parent path is
  // "Music", which gives the name.
  if (artist.empty()) artist = fs::path(Folder).lexically_normal().parent_path().filename().string();
  std::vector<TTrack> tracks;
  for (const fs::path& f : files) {
    std::uint32_t h = 2166136261u;  // FNV-1a of the name: a length that stays the same
    for (unsigned char c : f.filename().string()) h = (h ^ c) * 16777619u;
    // The remainder is 0..149, so lengths run from 150 to 299 seconds, 2:30 to 4:59.
    tracks.push_back({f.stem().string(), artist, static_cast<std::int32_t>(150 + h % 150)});
  }
  return tracks;
}

TShowcasePlayer::TShowcasePlayer(TMethodTable& Methods) : FTracks(DemoPlaylist()) {
  auto on = [&](const std::string& Name, void (TShowcasePlayer::*Handler)()) {
    // Handler is captured by value, since the lambda runs long after the parameters of this helper
    // are gone.
    Methods.Add(Name, [this, Handler](TObject*) { (this->*Handler)(); });
  };
  on("PlayClick", &TShowcasePlayer::Play);
  on("PauseClick", &TShowcasePlayer::Pause);
  on("StopClick", &TShowcasePlayer::Stop);
  on("FolderClick", &TShowcasePlayer::ChooseFolder);
  on("VolumeChange", &TShowcasePlayer::ShowVolume);
  Methods.Add("CloseClick", [this](TObject*) {
    if (FForm) FForm->Close();
  });
  Methods.Add("LoopClick", [this](TObject*) {
    ShowStatus(FLoopBox->Checked() ? "Loop on: " : "Loop off: ",
               FLoopBox->Checked() ? "the playlist starts again after its last track." : "playing stops after the last track.");
  });
  Methods.Add("ShuffleClick", [this](TObject*) {
    ShowStatus(FShuffleBox->Checked() ? "Shuffle on: " : "Shuffle off: ",
               FShuffleBox->Checked() ? "the next track is picked at random." : "tracks play in order.");
  });
  Methods.Add("SeekChange", [this](TObject*) {
    // The bar counts whole seconds: position 95 becomes 95000 ms, and the next ticks count on from
    // there.
    FElapsedMs = std::int64_t{FTrackProgress->Position()} * 1000;
    ShowPosition();
  });
  Methods.Add("FormKeyDown", [this](TObject*, std::uint16_t& Key, TShiftState) { KeyDown(Key); });
  Methods.Add("FormKeyUp", [](TObject*, std::uint16_t& Key, TShiftState) {
    if (Key == VK_SPACE) Key = 0;  // a focused button would take the release as its click
  });

  FClock = std::make_unique<TTimer>();
  // Neither timer may run yet, as their handlers use controls that Attach has still to find. Play
  // starts this one, ScanFolder the other.
  FClock->SetEnabled(false);
  FClock->SetInterval(kClockMs);
  FClock->OnTimer = [this](TObject*) { Tick(); };
  FScanTimer = std::make_unique<TTimer>();
  FScanTimer->SetEnabled(false);
  FScanTimer->SetInterval(kScanMs);
  FScanTimer->OnTimer = [this](TObject*) { FinishScan(); };
}

TShowcasePlayer::~TShowcasePlayer() = default;

void TShowcasePlayer::Attach(TCustomForm& Form) {
  FForm = &Form;
  FPlayButton = Find<TLuImgBtn>(Form, "PlayButton");
  FPauseButton = Find<TLuImgBtn>(Form, "PauseButton");
  FLoopBox = Find<TLuImgCheckBox>(Form, "LoopBox");
  FShuffleBox = Find<TLuImgCheckBox>(Form, "ShuffleBox");
  FCover = Find<TLuFadeImg>(Form, "Cover");
  FTitleLabel = Find<TLuLabel>(Form, "TitleLabel");
  FFolderLabel = Find<TLuLabel>(Form, "FolderLabel");
  FStatusLabel = Find<TLuLabel>(Form, "StatusLabel");
  FTrackProgress = Find<TLuGradientProgressBar>(Form, "TrackProgress");
  FLibraryProgress = Find<TLuImgProgressBar>(Form, "LibraryProgress");
  FVolumeTrack = Find<TLuImgTrackBar>(Form, "VolumeTrack");
  FFolderBrowse = Find<TLuDirBrowse>(Form, "FolderBrowse");
  // Comes last because it writes to the labels and bars found above. Without a fade,
  // FShowingSecondCover stays as it was.
  ShowTrack(0, false);
}

void TShowcasePlayer::Play() {
  // A second Play while playing changes nothing, so FinishScan has to pause first to be able to
  // start again.
  if (FTracks.empty() || FPlaying) return;
  FPlaying = true;
  FClock->SetEnabled(true);
  FPlayButton->SetVisible(false);
  FPauseButton->SetVisible(true);
  ShowStatus("Playing ", FTracks[FIndex].Title + ".");
}

void TShowcasePlayer::Pause() {
  if (!FPlaying) return;
  FPlaying = false;
  FClock->SetEnabled(false);
  FPauseButton->SetVisible(false);
  FPlayButton->SetVisible(true);
  ShowStatus("Paused ", "at " + Clock(FElapsedMs / 1000) + ".");
}

void TShowcasePlayer::Stop() {
  // Does nothing when already paused. Otherwise it stops the clock and swaps the buttons, and its
  // status text is replaced below.
  Pause();
  FElapsedMs = 0;
  ShowPosition();
  ShowStatus("Stopped. ", "Play starts the track from the beginning.");
}

void TShowcasePlayer::ChooseFolder() {
  // FinishScan clears the flag; until then the button is ignored and no second dialog opens.
  if (FScanning) return;
  FFolderBrowse->Title = "Choose a folder with music in it";
  FFolderBrowse->OwnerWnd = FForm->Handle();
  if (!FFolderBrowse->Execute()) {
    ShowStatus("No folder chosen; ", "the playlist stays as it was.");
    return;
  }
  ScanFolder(FFolderBrowse->SelectedPath);
}

void TShowcasePlayer::KeyDown(std::uint16_t& Key) {
  switch (Key) {
    case VK_SPACE:
      FPlaying ? Pause() : Play();
      break;
    case VK_LEFT:
    case VK_RIGHT: {
      const std::int64_t end = std::int64_t{FTracks[FIndex].Seconds} * 1000;
      // Seeking stays within the track: 4 s in, Left gives -6000 and is held at 0; at 205 s of a
      // 210 s track, Right gives 215000 and is held at 210000.
      FElapsedMs = std::clamp<std::int64_t>(FElapsedMs + (Key == VK_LEFT ? -10000 : 10000), 0, end);
      ShowPosition();  // at the end, the next tick of a playing clock starts the next track
      break;
    }
    case VK_UP:
    case VK_DOWN:
      FVolumeTrack->SetPosition(FVolumeTrack->Position() + (Key == VK_UP ? 5 : -5));
      // Reads the position back from the bar, so the text shows what the bar holds after the step.
      ShowVolume();
      break;
    case VK_ESCAPE:
      FForm->Close();
      break;
    default:
      // Leaves Key as it is, so keys not handled here go on to the focused control.
      return;
  }
  Key = 0;  // handled: the focused control does not see it
}

void TShowcasePlayer::ShowVolume() { ShowStatus("Volume ", std::to_string(FVolumeTrack->Position()) + "%"); }

void TShowcasePlayer::ScanFolder(const std::string& Folder) {
  if (FScanning) return;
  FScanning = true;
  FScanFolder = Folder;
  // The folder is read at once, on this call; the timer only delays showing the result. FTracks is
  // untouched meanwhile, so a playing track goes on.
  FScanned = TracksInFolder(Folder);
  FFolderLabel->SetText2(Folder);
  FLibraryProgress->SetText("Scanning...");
  FLibraryProgress->SetPosition(0);  // how far a scan has come is not known; the caption splits here
  FLibraryProgress->SetMarqueeMode(true);
  ShowStatus("Scanning ", Folder + " for music files...");
  FScanTimer->SetEnabled(true);
}

void TShowcasePlayer::FinishScan() {
  FScanTimer->SetEnabled(false);
  FScanning = false;
  FLibraryProgress->SetMarqueeMode(false);
  if (FScanned.empty()) {
    // Restores the track counter and the bar's position, which the scan had replaced. The track is
    // the same one, so the cover does not fade.
    ShowTrack(FIndex, false);
    ShowStatus("No music files ", "in " + FScanFolder + "; the playlist stays as it was.");
    return;
  }
  // Has to be read before Pause clears FPlaying.
  const bool wasPlaying = FPlaying;
  Pause();
  FTracks = std::move(FScanned);
  // A moved-from vector is valid but its contents are unspecified; clearing makes it surely empty.
  FScanned.clear();
  // Reset before ShowTrack, which draws the position. Index 0 is needed as well, since the new
  // list may be shorter than the old FIndex.
  FElapsedMs = 0;
  ShowTrack(0, true);
  if (wasPlaying) Play();
  // Written after Play, whose own status text would otherwise replace it.
  ShowStatus("Found " + std::to_string(FTracks.size()) + " tracks ", "in " + FScanFolder + ".");
}

void TShowcasePlayer::Tick() {
  FElapsedMs += kClockMs;
  // Reached on tick 840 of a 210 s track played from the start. The comparison is >= because a
  // seek can leave the position at any value, even the end itself.
  if (FElapsedMs >= std::int64_t{FTracks[FIndex].Seconds} * 1000) {
    NextTrack();
    return;
  }
  ShowPosition();
}

void TShowcasePlayer::NextTrack() {
  std::size_t next = FIndex + 1;
  if (FShuffleBox->Checked() && FTracks.size() > 1) {
    // With 8 tracks and FIndex 6, the remainder is 0..6: 0 leads to track 7 and 6 leads to 13 % 8
    // = 5, so index 6 itself cannot come up. The size check above avoids a remainder by zero for a
    // single track.
    next = (FIndex + 1 + FShuffle() % (FTracks.size() - 1)) % FTracks.size();  // any other track
  } else if (next >= FTracks.size()) {
    if (!FLoopBox->Checked()) {
      // Rewinds and leaves the last track selected; the status follows it because Stop writes its
      // own.
      Stop();
      ShowStatus("End of the playlist. ", "Loop plays it again from the start.");
      return;
    }
    next = 0;
  }
  FElapsedMs = 0;
  ShowTrack(next, true);
  ShowStatus("Playing ", FTracks[FIndex].Title + ".");
}

void TShowcasePlayer::ShowTrack(std::size_t Index, bool Fade) {
  // Set first, as ShowPosition at the end looks up the track through FIndex.
  FIndex = Index;
  const TTrack& t = FTracks[Index];
  FTitleLabel->SetText1(t.Title);
  FTitleLabel->SetText2("  \xB7  " + t.Artist);
  const std::size_t n = FTracks.size();
  // The third of 8 tracks gives 300 / 8 = 37, the last one 100. The list is never empty, so n is
  // not 0.
  FLibraryProgress->SetPosition(static_cast<std::int32_t>((Index + 1) * 100 / n));
  FLibraryProgress->SetText("Track " + std::to_string(Index + 1) + " of " + std::to_string(n));
  if (Fade) {
    // Each change of track fades the cover to the other picture.
    FCover->SetDirection(FShowingSecondCover ? edReverse : edForward);
    FCover->SetFadeStart(true);
    FShowingSecondCover = !FShowingSecondCover;
  }
  ShowPosition();
}

void TShowcasePlayer::ShowPosition() {
  const TTrack& t = FTracks[FIndex];
  FTrackProgress->SetMax(t.Seconds);
  // Whole seconds only: 1750 ms shows as position 1 and "0:01".
  FTrackProgress->SetPosition(static_cast<std::int32_t>(FElapsedMs / 1000));
  FTrackProgress->SetText(Clock(FElapsedMs / 1000) + " / " + Clock(t.Seconds));
}

void TShowcasePlayer::ShowStatus(const std::string& Lead, const std::string& Rest) {
  FStatusLabel->SetText1(Lead);
  FStatusLabel->SetText2(Rest);
}

}  // namespace lu::showcase
