#pragma once
// A list of the faces a machine has (family, style, file) and the choice among them for a request.
// Windows has no fontconfig: its fonts folder is read into a catalog (WindowsFaces.cpp) and the
// catalog answers every request. Kept free of any system call, so it is tested everywhere.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/FontRequest.hpp"

namespace lu {

struct TFaceEntry {
  std::string Family;
  std::int32_t Weight = 400;  // 100..900, 700 bold; from the face's OS/2 table
  std::int32_t Width = 5;     // 1..9, 5 normal (condensed below, expanded above)
  bool Italic = false;
  std::string Path;
  std::int32_t Index = 0;
};

class TFaceCatalog {
 public:
  void Add(TFaceEntry Entry);
  // Maps a family the catalog may lack to the one that stands in for it (the system's font
  // substitutes: "MS Shell Dlg" -> "Tahoma"). Followed once, before the fallbacks.
  void AddSubstitute(const std::string& Family, const std::string& Substitute);
  bool Empty() const { return FEntries.empty(); }

  // The family itself, else its substitute, else the first present of the usual sans faces
  // (the fixed-pitch ones first for a fixed-pitch request), else the first family by name. In the
  // family, the face nearest in style (weight, then width, then slant); what it lacks is
  // synthesised (a bold request answered by a face lighter than semibold is emboldened).
  TFaceFile Match(const TFontRequest& Request) const;
  // Where a character the matched face lacks is looked for: one face per family, nearest in
  // style, the family Match chose first, then the other stand-ins, then every family by name.
  std::vector<TFaceFile> FallbackOrder(const TFontRequest& Request) const;

 private:
  // The catalog's families in the order Match and FallbackOrder try them.
  std::vector<std::string> FamilyOrder(const TFontRequest& Request) const;
  // Indexes of the family's faces; empty when the catalog has none of it.
  std::vector<std::size_t> FacesOf(const std::string& Family) const;
  TFaceFile Nearest(const std::vector<std::size_t>& Faces, const TFontRequest& Request) const;

  std::vector<TFaceEntry> FEntries;
  std::vector<std::pair<std::string, std::string>> FSubstitutes;
};

}  // namespace lu
