// Reads a form file from memory with every class of the package registered. Anything may fail
// with lu::Exception; nothing may crash, leak or overflow.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "package/LumiraPackage.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/streaming/FormReader.hpp"
#include "platform/streaming/FormWriter.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"
#include "platform/text/CodePage.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static bool ready = [] {
    lu::InstallLumiraPackage();
    lu::RegisterRuntimeClasses();
    return true;
  }();
  (void)ready;
  // Odd lengths read in the UTF-8 code page, even ones in 1252: both spellings of strings get fuzzed.
  lu::SetApplicationCodePage(Size % 2 == 1 ? lu::cpUtf8 : lu::cpWindows1252);
  lu::TFormReadOptions options;
  options.IgnoreUnknownMethods = true;
  try {
    auto root = lu::CreateFormFromText(std::string_view(reinterpret_cast<const char*>(Data), Size), "fuzz.dfm", options);
    // Whatever was read must also write.
    (void)lu::WriteFormToText(*root);
  } catch (const lu::Exception&) {
  }
  return 0;
}
