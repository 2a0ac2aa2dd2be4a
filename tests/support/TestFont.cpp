/*
 * Checks that the font files exist before pinning them in the shared TFontEngine, so a missing
 * file is reported by name and the engine's pins stay as they were.
 */
#include "support/TestFont.hpp"

#include <filesystem>

#include "platform/text/FontEngine.hpp"

namespace lu::test {

std::string PinTestFont() {
  TFontEngine& engine = TFontEngine::Instance();
  if (engine.FaceFilesPinned()) return {};
  TPinnedFaceFiles files;
  files.Regular = kTestFontRegular;
  files.Bold = kTestFontBold;
  files.Italic = std::string(kTestFontDir) + "DejaVuSans-Oblique.ttf";
  files.BoldItalic = std::string(kTestFontDir) + "DejaVuSans-BoldOblique.ttf";
  for (const std::string& path : {files.Regular, files.Bold, files.Italic, files.BoldItalic}) {
    // With an error_code, a failed lookup gives false and becomes the returned message instead of
    // an exception.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
      return "test font file " + path + " is missing: install the Debian package fonts-dejavu-core (scripts/setup does)";
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(kTestFallbackFont, error))
    return std::string("test font file ") + kTestFallbackFont +
           " is missing: install the Debian package fonts-vlgothic (scripts/setup does)";
  engine.PinFaceFiles(files);
  engine.PinFallbackFaceFiles({kTestFallbackFont});
  // Existing files may still be unreadable as fonts, so a default request is tried once the pins
  // are in place.
  if (!engine.Acquire(TFontRequest{})) return "test font file " + files.Regular + " cannot be opened by FreeType";
  return {};
}

}  // namespace lu::test
