/*
 * Turns a font request into a fontconfig query, and a font that comes back into a path, face index
 * and synthesis flags.
 */
#include "platform/text/FontconfigPattern_p.hpp"

namespace lu {

FcPattern* RequestPattern(FcConfig* Config, const TFontRequest& Request) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return nullptr;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Request.Family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, Request.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, Request.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if (Request.FixedPitch) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // The configuration's rules run before the defaults, which fill only what is still unset;
  // matching and sorting expect both.
  FcConfigSubstitute(Config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

TFaceFile FaceFileOf(FcPattern* Font, const TFontRequest& Request) {
  TFaceFile file;
  FcChar8* path = nullptr;
  FcBool scalable = FcFalse;
  if (FcPatternGetString(Font, FC_FILE, 0, &path) != FcResultMatch || path == nullptr) return file;
  // Only an explicit false rejects the face; one that does not say whether it scales is accepted.
  if (FcPatternGetBool(Font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) return file;
  file.Path = reinterpret_cast<const char*>(path);
  int index = 0;
  if (FcPatternGetInteger(Font, FC_INDEX, 0, &index) == FcResultMatch) file.Index = index;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(Font, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(Font, FC_SLANT, 0, &slant);
  // Asked for bold, a medium face (100) is emboldened and a demibold one (180) is not.
  file.Embolden = Request.Bold && weight < FC_WEIGHT_DEMIBOLD;
  file.Oblique = Request.Italic && slant == FC_SLANT_ROMAN;
  return file;
}

}  // namespace lu
