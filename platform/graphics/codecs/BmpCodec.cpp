#include "platform/graphics/codecs/BmpCodec.hpp"

#include "platform/graphics/Bitmap.hpp"

// Placeholder until the codec lands: reading and writing report that BMP is not available.
namespace lu {

void ReadBmp(TStream&, TBitmap&) { throw EInvalidGraphic("BMP reading is not available yet"); }
void WriteBmp(TStream&, const TBitmap&) { throw EInvalidGraphic("BMP writing is not available yet"); }

}  // namespace lu
