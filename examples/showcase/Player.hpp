#pragma once
// The showcase's program: a small media player working the controls of showcase.dfm. It plays
// no sound; a track is a length in seconds that a clock runs through, so the controls have
// something real to show: the position and its caption, the track counter, the cover fading at
// every change of track, the volume, loop and shuffle, and a folder scan with the marquee
// running while it is busy.
//
// The form file names the handlers (PlayClick, SeekChange, FormKeyDown, ...); the constructor offers
// them in a method table, so the reader binds them by name, and Attach then finds the controls by
// name.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/Forms.hpp"
#include "platform/runtime/Timer.hpp"
#include "platform/streaming/MethodTable.hpp"

namespace lu {
class TLuDirBrowse;
class TLuFadeImg;
class TLuGradientProgressBar;
class TLuImgBtn;
class TLuImgCheckBox;
class TLuImgProgressBar;
class TLuImgTrackBar;
class TLuLabel;
}  // namespace lu

namespace lu::showcase {

struct TTrack {
  std::string Title;
  std::string Artist;
  std::int32_t Seconds = 0;
};

// The playlist a folder gives: its music files (by extension) in name order, titled by file name,
// with the folder's name as artist. Lengths are made up from the names, the same every time. A
// folder that cannot be read gives none.
std::vector<TTrack> TracksInFolder(const std::string& Folder);

class TShowcasePlayer {
 public:
  // Offers every handler the showcase form names.
  explicit TShowcasePlayer(TMethodTable& Methods);
  ~TShowcasePlayer();
  TShowcasePlayer(const TShowcasePlayer&) = delete;
  TShowcasePlayer& operator=(const TShowcasePlayer&) = delete;

  // Finds the controls in the loaded form (EComponentError naming the first missing one) and
  // shows the first track of the demo playlist.
  void Attach(TCustomForm& Form);

  bool Playing() const { return FPlaying; }
  bool Scanning() const { return FScanning; }
  std::size_t TrackIndex() const { return FIndex; }
  const std::vector<TTrack>& Playlist() const { return FTracks; }

  // What the folder button does once the dialog has given a folder: the scan of Folder, with the
  // marquee running.
  void ScanFolder(const std::string& Folder);

 private:
  void Play();
  void Pause();
  void Stop();
  void ChooseFolder();
  // Space plays and pauses, Left and Right seek 10 s, Up and Down set the volume, Escape closes.
  void KeyDown(std::uint16_t& Key);
  void ShowVolume();
  void Tick();
  void FinishScan();
  void ShowTrack(std::size_t Index, bool Fade);
  void NextTrack();
  void ShowPosition();
  void ShowStatus(const std::string& Lead, const std::string& Rest);

  TCustomForm* FForm = nullptr;
  TLuImgBtn* FPlayButton = nullptr;
  TLuImgBtn* FPauseButton = nullptr;
  TLuImgCheckBox* FLoopBox = nullptr;
  TLuImgCheckBox* FShuffleBox = nullptr;
  TLuFadeImg* FCover = nullptr;
  TLuLabel* FTitleLabel = nullptr;
  TLuLabel* FFolderLabel = nullptr;
  TLuLabel* FStatusLabel = nullptr;
  TLuGradientProgressBar* FTrackProgress = nullptr;
  TLuImgProgressBar* FLibraryProgress = nullptr;
  TLuImgTrackBar* FVolumeTrack = nullptr;
  TLuDirBrowse* FFolderBrowse = nullptr;

  std::unique_ptr<TTimer> FClock;     // runs the position while playing
  std::unique_ptr<TTimer> FScanTimer; // how long the scan keeps the marquee running
  std::vector<TTrack> FTracks;
  std::vector<TTrack> FScanned;
  std::string FScanFolder;
  std::size_t FIndex = 0;
  std::int64_t FElapsedMs = 0;
  bool FPlaying = false;
  bool FScanning = false;
  bool FShowingSecondCover = false;
  std::minstd_rand FShuffle{2024};  // fixed seed: the same order every run
};

}  // namespace lu::showcase
