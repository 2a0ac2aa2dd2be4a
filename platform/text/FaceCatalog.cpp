/*
 * Picks the font face for a request out of a list of known faces. Faces and family substitutes are
 * added first; a query then builds an ordered list of families that have at least one face, and
 * takes the nearest face from the first family or one from each. Queries change nothing, and they
 * rescan the whole list each time, so faces added later count in the next query.
 */
#include "platform/text/FaceCatalog.hpp"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace lu {
namespace {

// Family names compare as Windows compares them: ASCII letters without case.
bool SameFamily(const std::string& A, const std::string& B) {
  // The four-iterator form also compares lengths, so "Arial" does not match "Arial Black".
  return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
    auto lower = [](char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; };
    return lower(X) == lower(Y);
  });
}

// Stand-ins in order of preference. The DejaVu faces come last so that a machine with neither
// Windows' own faces nor Tahoma lands where fontconfig lands on our Linux machines.
const char* const KSansFallbacks[] = {"Tahoma", "Segoe UI", "Microsoft Sans Serif", "Arial", "Verdana",
                                      "DejaVu Sans", "Liberation Sans"};
const char* const KFixedFallbacks[] = {"Courier New", "Consolas", "Lucida Console", "DejaVu Sans Mono",
                                       "Liberation Mono"};

}  // namespace

void TFaceCatalog::Add(TFaceEntry Entry) { FEntries.push_back(std::move(Entry)); }

void TFaceCatalog::AddSubstitute(const std::string& Family, const std::string& Substitute) {
  FSubstitutes.emplace_back(Family, Substitute);
}

std::vector<std::size_t> TFaceCatalog::FacesOf(const std::string& Family) const {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < FEntries.size(); ++i) {
    if (SameFamily(FEntries[i].Family, Family)) out.push_back(i);
  }
  return out;
}

// Faces must not be empty, since the minimum is dereferenced unchecked; FamilyOrder ensures this
// by listing only families with a face.
TFaceFile TFaceCatalog::Nearest(const std::vector<std::size_t>& Faces, const TFontRequest& Request) const {
  // Among equals the first by file and index, so the choice does not depend on the order the
  // folder was read in.
  const std::int32_t weight = Request.Bold ? 700 : 400;
  auto rank = [&](std::size_t I) {
    const TFaceEntry& e = FEntries[I];
    // Compared left to right, so weight outranks width and width outranks slant: for an upright
    // 400 request, an italic 400 face beats an upright 500 one of equal width.
    return std::make_tuple(std::abs(e.Weight - weight), std::abs(e.Width - 5), e.Italic != Request.Italic, e.Path,
                           e.Index);
  };
  const std::size_t best = *std::min_element(Faces.begin(), Faces.end(),
                                             [&](std::size_t A, std::size_t B) { return rank(A) < rank(B); });
  const TFaceEntry& e = FEntries[best];
  // A bold request served by a 500 face sets the third value; a 600 face leaves it false.
  return TFaceFile{e.Path, e.Index, Request.Bold && e.Weight < 600, Request.Italic && !e.Italic};
}

std::vector<std::string> TFaceCatalog::FamilyOrder(const TFontRequest& Request) const {
  std::vector<std::string> order;
  auto add = [&](const std::string& Family) {
    for (const std::string& known : order) {
      if (SameFamily(known, Family)) return;
    }
    if (!FacesOf(Family).empty()) order.push_back(Family);
  };
  add(Request.Family);
  // Only the first entry for the family counts, even if its substitute has no faces, and
  // substitutes are not followed further.
  for (const auto& [family, substitute] : FSubstitutes) {
    if (!SameFamily(family, Request.Family)) continue;
    add(substitute);
    break;
  }
  bool fixed = Request.FixedPitch;
  // Asking for "Consolas" by name puts the fixed-pitch families ahead of the sans ones even
  // without FixedPitch.
  for (const char* name : KFixedFallbacks) fixed = fixed || SameFamily(name, Request.Family);
  if (fixed) {
    for (const char* name : KFixedFallbacks) add(name);
  }
  for (const char* name : KSansFallbacks) add(name);
  std::vector<const TFaceEntry*> byName;
  for (const TFaceEntry& e : FEntries) byName.push_back(&e);
  std::sort(byName.begin(), byName.end(), [](const TFaceEntry* A, const TFaceEntry* B) {
    return std::tie(A->Family, A->Path, A->Index) < std::tie(B->Family, B->Path, B->Index);
  });
  for (const TFaceEntry* e : byName) add(e->Family);
  return order;
}

TFaceFile TFaceCatalog::Match(const TFontRequest& Request) const {
  const std::vector<std::string> order = FamilyOrder(Request);
  // Empty only when the catalog has no faces, because FamilyOrder ends by adding every family.
  if (order.empty()) return {};
  return Nearest(FacesOf(order.front()), Request);
}

std::vector<TFaceFile> TFaceCatalog::FallbackOrder(const TFontRequest& Request) const {
  std::vector<TFaceFile> out;
  for (const std::string& family : FamilyOrder(Request)) out.push_back(Nearest(FacesOf(family), Request));
  return out;
}

}  // namespace lu
