#pragma once
// The platform's exceptions. The controls raise none of their own; everything below them reports
// failures with one of these, and the message says what was expected and what was found.
#include <stdexcept>
#include <string>

namespace lu {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

#define LU_DECLARE_EXCEPTION(Name, Base)                                 \
  class Name : public Base {                                             \
   public:                                                               \
    explicit Name(const std::string& message) : Base(message) {}         \
  }

LU_DECLARE_EXCEPTION(EInvalidGraphic, Exception);          // image data that cannot be decoded
LU_DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception); // an operation the graphic cannot do
LU_DECLARE_EXCEPTION(EInvalidCast, Exception);
LU_DECLARE_EXCEPTION(EInvalidOperation, Exception);
LU_DECLARE_EXCEPTION(EConvertError, Exception);
LU_DECLARE_EXCEPTION(EStreamError, Exception);
LU_DECLARE_EXCEPTION(EReadError, EStreamError);             // a form file that cannot be read
LU_DECLARE_EXCEPTION(EWriteError, EStreamError);
LU_DECLARE_EXCEPTION(EFOpenError, EStreamError);            // a file that cannot be opened
LU_DECLARE_EXCEPTION(EFCreateError, EStreamError);          // a file that cannot be created
LU_DECLARE_EXCEPTION(EClassNotFound, Exception);
LU_DECLARE_EXCEPTION(EOutOfResources, Exception);
LU_DECLARE_EXCEPTION(EListError, Exception);

#undef LU_DECLARE_EXCEPTION

}  // namespace lu
