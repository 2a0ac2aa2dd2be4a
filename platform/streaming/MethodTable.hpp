#pragma once
// The handlers a form's code offers to its form file by name ("Button1Click"), and the names the
// file bound to each event, so that writing the form back gives the same names.
#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lu {

class TMethodTable {
 public:
  // Handler is the event's exact std::function type (TNotifyEvent, TMouseEvent, ...).
  template <class H>
  void Add(const std::string& Name, H Handler) {
    FMethods[Key(Name)] = TMethod{Name, std::any(std::move(Handler))};
  }
  // The handler of that name (any case), or nullptr.
  const std::any* Find(std::string_view Name) const {
    auto it = FMethods.find(Key(Name));
    return it == FMethods.end() ? nullptr : &it->second.Handler;
  }

  // Binding names are kept per "Component.Event" (the root under its own name).
  void Bind(const std::string& Path, const std::string& MethodName) { FBindings[Key(Path)] = MethodName; }
  void Unbind(const std::string& Path) { FBindings.erase(Key(Path)); }
  std::optional<std::string> BoundName(std::string_view Path) const {
    auto it = FBindings.find(Key(Path));
    if (it == FBindings.end()) return std::nullopt;
    return it->second;
  }

 private:
  struct TMethod {
    std::string Name;
    std::any Handler;
  };
  static std::string Key(std::string_view s) {
    std::string k(s);
    for (char& c : k)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return k;
  }
  std::map<std::string, TMethod> FMethods;
  std::map<std::string, std::string> FBindings;
};

}  // namespace lu
