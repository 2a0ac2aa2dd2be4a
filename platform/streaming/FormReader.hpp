#pragma once
// Reading a text form file into components.
//
// Every component is created through the class registry with the form (the root) as owner, gets
// csLoading and csReading (and csDesigning when asked) before its first property, is parented to
// the control it is nested in, and has its properties assigned in file order through their
// setters. Component references are resolved once every component exists. Then csReading is
// cleared, the root settles what it put off while reading (PropertiesRead), and Loaded is called
// on every component the file named, in creation order (file order), and last on the root, so
// each sees the whole tree with every property set.
//
// A file that cannot be read raises EReadError "FILE:LINE:COLUMN: Form1.Child.Property: what is
// wrong"; everything the read created is freed first. That includes a failure in a setter or in
// Loaded, and a file over one of the limits (TFormLimits): one larger than MaxFileBytes, one that
// does not start like a form at all (checked before the rest is read, so /dev/zero is refused at
// once), pictures together larger than MaxBitmapPixels (refused from their declared size, before
// any pixel is decoded), a window or control larger than MaxSurfacePixels. Reading into an existing form that fails
// part way leaves the form itself (and components it had before) with the properties assigned so
// far, and none of the components the file added.
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Classes.hpp"
#include "platform/streaming/FormLimits.hpp"
#include "platform/streaming/MethodTable.hpp"

namespace lu {

class TStream;

struct TFormReadOptions {
  // Handlers that events in the file name; the names bound are recorded in it.
  TMethodTable* Methods = nullptr;
  // An event naming a method the table lacks is remembered, not an error (a viewer of forms
  // whose code is not present).
  bool IgnoreUnknownMethods = false;
  // Components are in design state from creation on, so Loaded sees csDesigning.
  bool Designing = false;
  // What the file may ask for; raise these to read larger forms.
  TFormLimits Limits;
};

// Reads into an existing root (a form the application constructed). The file's root class must be
// the root's class or one the root's class inherits from; the root takes the file's name.
void ReadFormFromText(TComponent& Root, std::string_view Text, const std::string& SourceName,
                      const TFormReadOptions& Options = {});
void LoadFormFromFile(TComponent& Root, const std::string& FileName, const TFormReadOptions& Options = {});
// From a stream's current position to its end, parsed as it is read (a chunk at a time), so a
// large file is never held whole; the same limits, errors and result as from the text.
void ReadFormFromStream(TComponent& Root, TStream& Stream, const std::string& SourceName,
                        const TFormReadOptions& Options = {});

// Creates the root from the file's class through the class registry (without owner).
std::unique_ptr<TComponent> CreateFormFromText(std::string_view Text, const std::string& SourceName,
                                               const TFormReadOptions& Options = {});
std::unique_ptr<TComponent> CreateFormFromFile(const std::string& FileName, const TFormReadOptions& Options = {});
std::unique_ptr<TComponent> CreateFormFromStream(TStream& Stream, const std::string& SourceName,
                                                 const TFormReadOptions& Options = {});

}  // namespace lu
