// Statements that prepare what the host answers: the button a person will
// press in the next message box, the item picked in the next pop-up menu,
// and registry settings of the system.
#include <map>

#include "app/sketch_host/script_runner.h"
#include "platform/win32/menus.h"
#include "platform/win32/message_box.h"
#include "platform/win32/messages.h"
#include "platform/win32/registry.h"

namespace sketch_host {
namespace {

// Checks the words of three kinds of script statement and passes them on to the platform layer.
// Message box answers and pop-up choices are only queued, so their statements have to run before
// the one that brings up the box or menu. Registry statements act at once, creating the key and
// storing a value if one is given. Each handler returns an empty string on success, and otherwise
// a reason that makes the main program stop the script.
const std::map<std::string, int>& MessageBoxButtons() {
  static const std::map<std::string, int> buttons = {
      {"IDOK", IDOK}, {"IDCANCEL", IDCANCEL}, {"IDYES", IDYES}, {"IDNO", IDNO}};
  return buttons;
}

const std::map<std::string, HKEY>& RegistryRoots() {
  static const std::map<std::string, HKEY> roots = {{"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
                                                    {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
                                                    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
                                                    {"HKEY_USERS", HKEY_USERS}};
  return roots;
}

}  // namespace

std::string ScriptRunner::Answer(const Statement& statement) {
  const auto found = MessageBoxButtons().find(statement.words[0]);
  if (found == MessageBoxButtons().end()) return "the answer is IDOK, IDCANCEL, IDYES or IDNO";
  platform::QueueMessageBoxAnswer(found->second);
  return {};
}

std::string ScriptRunner::Popup(const Statement& statement) {
  long long command = 0;
  // Zero is excluded because it is what a pop-up menu reports when nothing was picked; the upper
  // bound is the largest id that fits in 16 bits.
  if (!ParseWholeNumber(statement.words[0], &command) || command <= 0 || command > 0xFFFF) {
    return "the pop-up menu's item is its command id, a whole number from 1 to 65535";
  }
  platform::QueuePopupMenuChoice(static_cast<UINT>(command));
  return {};
}

std::string ScriptRunner::Registry(const Statement& statement) {
  const std::string& path = statement.words[0];
  const std::size_t split = path.find('\\');
  // Without a backslash the split is npos and the whole path is looked up as a root, so a bare
  // root name is accepted. HKEY_CURRENT_USER\Software\Demo gives that root and the subkey
  // Software\Demo. The lookup is case-sensitive.
  const auto root = RegistryRoots().find(path.substr(0, split));
  if (root == RegistryRoots().end()) return "a registry key starts with HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE or HKEY_USERS";
  // Checked before the key is created, so a name without a value leaves nothing behind. A path
  // alone is fine and just creates the key.
  if (statement.words.size() == 2) return "a registry value needs a name and a value";
  HKEY key = nullptr;
  const std::string subKey = split == std::string::npos ? std::string() : path.substr(split + 1);
  // Opens the key if it already exists, so repeating a statement is harmless.
  if (RegCreateKeyEx(root->second, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                     nullptr) != ERROR_SUCCESS) {
    return "the key '" + path + "' could not be made";
  }
  LONG result = ERROR_SUCCESS;
  if (statement.words.size() > 2) {
    // "-" names the key's default value; a whole number is stored as a number.
    const std::string name = statement.words[1] == "-" ? std::string() : statement.words[1];
    const std::string text = AfterWords(statement.rest, 2);
    long long number = 0;
    // The range is that of an unsigned 32-bit DWORD: 4294967295 is stored as a number, while -1
    // and 4294967296 are stored as text.
    if (ParseWholeNumber(text, &number) && number >= 0 && number <= 0xFFFFFFFFLL) {
      const DWORD value = static_cast<DWORD>(number);
      result = RegSetValueEx(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    } else {
      // The length check stops a lone quote from counting as both the opening and the closing one;
      // a pair with nothing between stores an empty string.
      const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
      const std::string value = quoted ? text.substr(1, text.size() - 2) : text;
      // The size of a REG_SZ value includes the terminating null, so abc is stored as 4 bytes.
      result = RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1));
    }
  }
  // Reached whether or not the value was stored, so the handle is released before the result is
  // reported.
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? std::string() : "the value could not be stored";
}

}  // namespace sketch_host
