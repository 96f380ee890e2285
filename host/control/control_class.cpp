// The table of host control classes: each name's window class runs on the
// procedure of the standard class underneath, and its factory makes the
// object that a section attaches to every window of the class.
#include "host/control/control_class.h"

#include <map>
#include <string>

#include "host/control/standard_controls.h"

namespace {

std::string Folded(const char* name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

std::map<std::string, ControlFactory>& Factories() {
  static std::map<std::string, ControlFactory> factories;
  return factories;
}

}  // namespace

BOOL RegisterHostControlClass(const char* name, const char* standardClass, ControlFactory factory) {
  if (name == nullptr || factory == nullptr) return FALSE;
  const std::string key = Folded(name);
  if (Factories().contains(key)) return TRUE;
  RegisterStandardControlClasses();
  const WNDPROC procedure = StandardControlProcedure(standardClass);
  if (procedure == nullptr) return FALSE;
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.lpszClassName = name;
  if (RegisterClass(&windowClass) == 0) return FALSE;
  Factories()[key] = factory;
  return TRUE;
}

ControlFactory FindHostControlFactory(const char* className) {
  if (className == nullptr) return nullptr;
  const auto found = Factories().find(Folded(className));
  return found != Factories().end() ? found->second : nullptr;
}
