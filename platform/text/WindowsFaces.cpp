// The system faces on Windows: every scalable face in the Windows fonts folder and in the
// system's and the user's lists of installed fonts, read once with FreeType into a catalog that
// answers both the face lookup and the search for characters a face lacks.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "platform/text/FaceCatalog.hpp"
#include "platform/text/FallbackFaces.hpp"
#include "platform/text/FreeTypeLibrary.hpp"
#include "platform/text/SystemFaces.hpp"

namespace lu {
namespace {

constexpr const char* KFontsKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
constexpr const char* KSubstitutesKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes";

std::string Lower(std::string S) {
  for (char& c : S) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return S;
}

bool IsFaceFile(const std::string& Name) {
  const std::string lower = Lower(Name);
  for (const char* ext : {".ttf", ".ttc", ".otf", ".otc"}) {
    const std::size_t n = std::char_traits<char>::length(ext);
    if (lower.size() > n && lower.compare(lower.size() - n, n, ext) == 0) return true;
  }
  return false;
}

std::string FontsFolder() {
  char dir[MAX_PATH];
  const UINT n = GetWindowsDirectoryA(dir, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return {};
  return std::string(dir, n) + "\\Fonts\\";
}

// Each REG_SZ value of an open key, as (name, data).
std::vector<std::pair<std::string, std::string>> StringValues(HKEY Root, const char* Path) {
  std::vector<std::pair<std::string, std::string>> out;
  HKEY key = nullptr;
  if (RegOpenKeyExA(Root, Path, 0, KEY_READ, &key) != ERROR_SUCCESS) return out;
  for (DWORD i = 0;; ++i) {
    char name[16384];
    BYTE data[4096];
    DWORD nameLen = sizeof name;
    DWORD dataLen = sizeof data - 1;
    DWORD type = 0;
    const LONG r = RegEnumValueA(key, i, name, &nameLen, nullptr, &type, data, &dataLen);
    if (r == ERROR_MORE_DATA) continue;  // a value too long to be a font file name
    if (r != ERROR_SUCCESS) break;
    if (type != REG_SZ && type != REG_EXPAND_SZ) continue;
    data[dataLen] = 0;
    out.emplace_back(std::string(name, nameLen), std::string(reinterpret_cast<const char*>(data)));
  }
  RegCloseKey(key);
  return out;
}

// The files to read: the fonts folder, then what the font lists name (relative names are in the
// fonts folder; Wine lists the host's faces there with full paths). Each file once.
std::vector<std::string> FaceFiles() {
  std::vector<std::string> files;
  std::set<std::string> seen;
  auto add = [&](const std::string& Path) {
    if (IsFaceFile(Path) && seen.insert(Lower(Path)).second) files.push_back(Path);
  };
  const std::string folder = FontsFolder();
  if (!folder.empty()) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) add(folder + found.cFileName);
      } while (FindNextFileA(find, &found));
      FindClose(find);
    }
  }
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    for (const auto& [name, file] : StringValues(root, KFontsKey)) {
      (void)name;
      const bool absolute = file.size() > 2 && (file[1] == ':' || (file[0] == '\\' && file[1] == '\\'));
      add(absolute ? file : folder + file);
    }
  }
  return files;
}

// The face's legacy (GDI) family name in English from the Windows names, which is what forms
// name; the typographic family is FreeType's family_name and is kept as a second entry.
std::string WindowsFamilyName(FT_Face Face) {
  std::string best;
  const FT_UInt count = FT_Get_Sfnt_Name_Count(Face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(Face, i, &name) != 0) continue;
    if (name.platform_id != TT_PLATFORM_MICROSOFT || name.name_id != TT_NAME_ID_FONT_FAMILY) continue;
    if (name.encoding_id != TT_MS_ID_UNICODE_CS && name.encoding_id != TT_MS_ID_SYMBOL_CS) continue;
    std::string text;
    for (FT_UInt k = 0; k + 1 < name.string_len; k += 2) {
      const unsigned unit = (unsigned{name.string[k]} << 8) | name.string[k + 1];
      text += unit < 0x100 ? static_cast<char>(unit) : '?';
    }
    if (name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES) return text;
    if (best.empty()) best = text;
  }
  return best;
}

void AddFaces(FT_Library Library, const std::string& Path, TFaceCatalog& Catalog) {
  FT_Long count = 1;
  for (FT_Long index = 0; index < count; ++index) {
    FT_Face face = nullptr;
    if (FT_New_Face(Library, Path.c_str(), index, &face) != 0) return;
    count = face->num_faces;
    if (FT_IS_SCALABLE(face) && face->family_name != nullptr) {
      TFaceEntry entry;
      entry.Path = Path;
      entry.Index = static_cast<std::int32_t>(index);
      entry.Italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
      entry.Weight = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0 ? 700 : 400;
      if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 != nullptr && os2->version != 0xFFFF) {
        if (os2->usWeightClass >= 100 && os2->usWeightClass <= 1000) entry.Weight = os2->usWeightClass;
        if (os2->usWidthClass >= 1 && os2->usWidthClass <= 9) entry.Width = os2->usWidthClass;
      }
      const std::string legacy = WindowsFamilyName(face);
      const std::string typographic = face->family_name;
      if (!legacy.empty()) {
        entry.Family = legacy;
        Catalog.Add(entry);
      }
      if (Lower(typographic) != Lower(legacy)) {
        entry.Family = typographic;
        Catalog.Add(entry);
      }
    }
    FT_Done_Face(face);
  }
}

// Every face of the machine, read once for the whole process on first use.
const TFaceCatalog& MachineCatalog() {
  static const TFaceCatalog catalog = [] {
    TFaceCatalog c;
    const std::shared_ptr<TFreeTypeLibrary> library = TFreeTypeLibrary::Create();
    if (!library) return c;
    for (const std::string& file : FaceFiles()) AddFaces(library->Handle(), file, c);
    for (const auto& [name, value] : StringValues(HKEY_LOCAL_MACHINE, KSubstitutesKey)) {
      // "Arial CE,238" = "Arial,238": the character set after the comma is not ours to pick.
      c.AddSubstitute(name.substr(0, name.find(',')), value.substr(0, value.find(',')));
    }
    return c;
  }();
  return catalog;
}

class TWindowsFaces final : public TSystemFaces {
 public:
  TFaceFile Find(const TFontRequest& Request) override { return MachineCatalog().Match(Request); }
};

// Without the coverage tables fontconfig keeps, the candidates are whole families in the
// catalog's order, and the engine keeps the first that maps the character. The cap bounds what a
// character no face has costs (each candidate is opened once for it).
class TWindowsFallbackFaces final : public TFallbackFaces {
 public:
  std::vector<TFaceFile> Candidates(const TFontRequest& Request, char32_t) override {
    auto key = std::make_tuple(Request.Family, Request.Bold, Request.Italic, Request.FixedPitch);
    auto found = FOrders.find(key);
    if (found == FOrders.end()) {
      std::vector<TFaceFile> order = MachineCatalog().FallbackOrder(Request);
      if (order.size() > kMaxCandidates) order.resize(kMaxCandidates);
      found = FOrders.emplace(std::move(key), std::move(order)).first;
    }
    return found->second;
  }

 private:
  static constexpr std::size_t kMaxCandidates = 40;
  std::map<std::tuple<std::string, bool, bool, bool>, std::vector<TFaceFile>> FOrders;
};

}  // namespace

std::unique_ptr<TSystemFaces> CreateSystemFaces() { return std::make_unique<TWindowsFaces>(); }

std::unique_ptr<TFallbackFaces> CreateSystemFallbackFaces() { return std::make_unique<TWindowsFallbackFaces>(); }

}  // namespace lu
