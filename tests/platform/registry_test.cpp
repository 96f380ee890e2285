// The registry: case-insensitive keys, typed values with the buffer-size
// protocol, access rights, deleted keys, enumeration, and the JSON file
// (a damaged file changes nothing).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win32/registry.h"

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  // The registry is state shared by the whole process, so it is emptied before and after each
  // test; a key left by one test would otherwise change what the next one finds or enumerates.
  void SetUp() override { platform::ClearRegistry(); }
  void TearDown() override {
    platform::ClearRegistry();
    // The folder name stays empty in tests that never call FileWith, and then there is nothing to
    // remove.
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  // Opens or creates the key with full access and hands the handle to the caller, who closes it.
  // The check is EXPECT and not ASSERT because a fatal assertion needs a function returning void;
  // after a failure the handle may still be null.
  HKEY Create(HKEY root, const char* path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    return key;
  }
  // The stored size counts the terminator: "fast" goes in as 5 bytes. The sizes expected by the
  // tests below include that extra byte.
  static void SetText(HKEY key, const char* name, const char* text) {
    ASSERT_EQ(RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                            static_cast<DWORD>(std::strlen(text) + 1)),
              ERROR_SUCCESS);
  }
  // Any failed query gives "<missing>", also when the value does not fit the 256 bytes, so a test
  // sees a readable mismatch instead of stale buffer content.
  static std::string ReadText(HKEY key, const char* name) {
    char buffer[256] = {};
    DWORD size = sizeof buffer;
    DWORD type = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS) {
      return "<missing>";
    }
    return buffer;
  }
  // A file in a folder of this test's own, with an unpredictable name.
  std::string FileWith(const std::string& content) {
    // The folder is made on the first call and reused after it, so a second call in the same test
    // overwrites the same registry.json.
    if (folder_.empty()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "registry-test-XXXXXX").string();
      // mkdtemp replaces the X characters inside the string it is given, so it needs a writable
      // buffer and not a literal.
      folder_ = mkdtemp(pattern.data());
    }
    const std::string path = folder_ + "/registry.json";
    // The stream is a temporary: it is closed at the end of this statement, so the content is on
    // disk before the path is returned.
    std::ofstream(path, std::ios::trunc) << content;
    return path;
  }
  // Empty until FileWith has run. Tests that build other paths from it, such as saved.json, must
  // call FileWith first.
  std::string folder_;
};

TEST_F(RegistryTest, KeysAndValueNamesIgnoreCase) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Vendor\\App");
  SetText(key, "Mode", "fast");
  RegCloseKey(key);
  HKEY opened = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\vendor\\APP", 0, KEY_READ, &opened), ERROR_SUCCESS);
  EXPECT_EQ(ReadText(opened, "MODE"), "fast");
  RegCloseKey(opened);
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Vendor\\Other", 0, KEY_READ, &opened), ERROR_FILE_NOT_FOUND);
  // The variable still held the handle closed above, so null here shows that the failed open wrote
  // to it.
  EXPECT_EQ(opened, nullptr);
  // The same path under another root is a different key: the roots do not share their trees.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Vendor\\App", 0, KEY_READ, &opened), ERROR_FILE_NOT_FOUND);
  DWORD disposition = 0;
  HKEY again = nullptr;
  // "Vendor" was never created by name; it came into being as a step of the longer path
  // "Software\Vendor\App", which is why this call opens an existing key.
  RegCreateKeyEx(HKEY_LOCAL_MACHINE, "software\\VENDOR", 0, nullptr, 0, KEY_READ, nullptr, &again, &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(again);
}

TEST_F(RegistryTest, QueryFollowsTheBufferSizeProtocol) {
  HKEY key = Create(HKEY_CURRENT_USER, "Sizes");
  // A null name stands for the key's default value, and so does the empty name used in the query
  // below.
  SetText(key, nullptr, "default text");
  DWORD size = 0;
  DWORD type = 0;
  // Without a data buffer the call only reports type and size: 12 characters plus the terminator
  // make 13.
  ASSERT_EQ(RegQueryValueEx(key, "", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 13u);
  char small[4];
  size = sizeof small;
  // Four bytes cannot hold 13, so the call fails but still writes the needed size, which lets a
  // caller allocate and ask again.
  EXPECT_EQ(RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 13u);
  EXPECT_EQ(RegQueryValueEx(key, "absent", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);

  const DWORD number = 0x12345678;
  ASSERT_EQ(RegSetValueEx(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
  DWORD read = 0;
  size = sizeof read;
  ASSERT_EQ(RegQueryValueEx(key, "number", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(read, number);
  // A REG_DWORD must be exactly 4 bytes long; the 2 given here are refused.
  EXPECT_EQ(RegSetValueEx(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 2),
            ERROR_INVALID_PARAMETER);
  // 42 is not one of the value types the registry accepts.
  EXPECT_EQ(RegSetValueEx(key, "Odd", 0, 42, reinterpret_cast<const BYTE*>(&number), 4), ERROR_INVALID_PARAMETER);

  // Text stored without its terminator reads back terminated.
  ASSERT_EQ(RegSetValueEx(key, "Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 3), ERROR_SUCCESS);
  EXPECT_EQ(ReadText(key, "Bare"), "abc");
  EXPECT_EQ(RegDeleteValue(key, "BARE"), ERROR_SUCCESS);
  // The deletion above used another spelling of the name; finding nothing now shows that it
  // removed this same value.
  EXPECT_EQ(RegDeleteValue(key, "Bare"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryTest, LegacyQueryReadsTheDefaultValueOfASubKey) {
  HKEY key = Create(HKEY_CLASSES_ROOT, "CLSID\\{1}\\InprocServer32");
  SetText(key, nullptr, "sketch2d.so");
  // This key exists but gets no default value, unlike {3} below, which is never created.
  RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID\\{2}"));
  char value[64];
  LONG size = sizeof value;
  // The legacy call takes the sub-key path directly and reads only its default value. The size
  // goes in as the buffer's capacity and comes back as the bytes used, 11 characters plus the
  // terminator, so it is set again before each call.
  ASSERT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "CLSID\\{1}\\InprocServer32", value, &size), ERROR_SUCCESS);
  EXPECT_STREQ(value, "sketch2d.so");
  EXPECT_EQ(size, 12);
  size = sizeof value;
  // An existing key without a default value answers success with an empty text; only an absent key
  // is an error.
  ASSERT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "CLSID\\{2}", value, &size), ERROR_SUCCESS);
  EXPECT_STREQ(value, "");
  size = sizeof value;
  EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "CLSID\\{3}", value, &size), ERROR_FILE_NOT_FOUND);
  size = 4;
  EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "CLSID\\{1}\\InprocServer32", value, &size), ERROR_MORE_DATA);
  RegCloseKey(key);
}

TEST_F(RegistryTest, HandlesCarryTheirAccessAndDieWithTheirKey) {
  // Closing the handle leaves the key in place, so it can be opened again with fewer rights.
  RegCloseKey(Create(HKEY_LOCAL_MACHINE, "Access"));
  HKEY reader = nullptr;
  // This handle may only read values. It stays open while its key is deleted further down, which
  // the last part of the test depends on.
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Access", 0, KEY_QUERY_VALUE, &reader), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(reader, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2), ERROR_ACCESS_DENIED);
  RegCloseKey(Create(HKEY_LOCAL_MACHINE, "Access\\Child"));
  EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "Access"), ERROR_ACCESS_DENIED);  // it has a sub-key
  // The order matters: the child has to go before its parent can be deleted.
  EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "Access\\Child"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "Access"), ERROR_SUCCESS);
  DWORD size = 0;
  // The handle is still known but its key is gone, so the answer differs from the one for a closed
  // handle. It must still be closed, and that works exactly once.
  EXPECT_EQ(RegQueryValueEx(reader, "x", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(reader), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(reader), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueEx(reader, "x", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);  // roots are never closed
}

TEST_F(RegistryTest, EnumerationListsKeysByNameAndValuesInOrderSet) {
  HKEY parent = Create(HKEY_USERS, "Parent");
  // Created out of order on purpose: the listing below has to come back sorted by name, not in
  // order of creation.
  for (const char* name : {"beta", "Alpha", "gamma"}) RegCloseKey(Create(parent, name));
  SetText(parent, "z", "1");
  SetText(parent, "a", "22");
  char name[16];
  std::vector<std::string> keys;
  for (DWORD index = 0;; ++index) {
    // The size is capacity on the way in and name length on the way out, so it is reset on each
    // turn. Without that, "beta" would leave 4, and "gamma" with its terminator would no longer
    // fit.
    DWORD size = sizeof name;
    const LONG status = RegEnumKeyEx(parent, index, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(status, ERROR_SUCCESS);
    EXPECT_EQ(size, std::strlen(name));
    keys.push_back(name);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
  // "Alpha" needs 6 bytes with its terminator, so 3 are too few.
  DWORD tiny = 3;
  EXPECT_EQ(RegEnumKeyEx(parent, 0, name, &tiny, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

  DWORD nameSize = sizeof name;
  DWORD type = 0;
  BYTE data[8];
  DWORD dataSize = sizeof data;
  // Index 1 is "a" because it was set second; sorted by name it would have been index 0. Its data
  // "22" takes 3 bytes with the terminator.
  ASSERT_EQ(RegEnumValue(parent, 1, name, &nameSize, nullptr, &type, data, &dataSize), ERROR_SUCCESS);
  EXPECT_STREQ(name, "a");
  EXPECT_EQ(dataSize, 3u);
  // With two values set, index 2 is the first one past the end, which is how a caller's loop
  // stops.
  EXPECT_EQ(RegEnumValue(parent, 2, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  DWORD subKeys = 0, longestKey = 0, values = 0, longestValue = 0;
  ASSERT_EQ(RegQueryInfoKey(parent, nullptr, nullptr, nullptr, &subKeys, &longestKey, nullptr, &values, nullptr,
                            &longestValue, nullptr, nullptr),
            ERROR_SUCCESS);
  // The two lengths count differently: the longest key name is 5 characters without a terminator
  // ("Alpha" or "gamma"), the longest value data is 3 bytes with it.
  EXPECT_EQ(subKeys, 3u);
  EXPECT_EQ(longestKey, 5u);
  EXPECT_EQ(values, 2u);
  EXPECT_EQ(longestValue, 3u);
  RegCloseKey(parent);
}

TEST_F(RegistryTest, FileLoadsEveryValueFormAndSavesItBack) {
  // The raw literal reaches the JSON reader unchanged, so each double backslash is one path
  // separator after parsing. A plain text, an integer, and the objects "binary", "multi" and
  // "expand" each select another value type.
  const std::string path = FileWith(R"({
    "HKEY_CLASSES_ROOT\\CLSID\\{A}": {"": "LineCommand"},
    "HKEY_LOCAL_MACHINE\\Software\\Switches": {
      "Count": 4294967295, "Blob": {"binary": "0a1B"}, "List": {"multi": ["one", "two"]},
      "Path": {"expand": "%HOME%\\x"}},
    "hkey_current_user\\Empty": {}
  })");
  std::string error;
  ASSERT_TRUE(platform::LoadRegistryFile(path, &error)) << error;
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Switches", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0;
  BYTE data[32];
  DWORD size = sizeof data;
  RegQueryValueEx(key, "Count", nullptr, &type, data, &size);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(size, 4u);
  size = sizeof data;
  RegQueryValueEx(key, "Blob", nullptr, &type, data, &size);
  EXPECT_EQ(type, REG_BINARY);
  // Hex digits are read in pairs and in either case: "0a1B" becomes the bytes 0x0a and 0x1b.
  EXPECT_EQ(std::vector<BYTE>(data, data + size), (std::vector<BYTE>{0x0a, 0x1b}));
  size = sizeof data;
  RegQueryValueEx(key, "List", nullptr, &type, data, &size);
  EXPECT_EQ(type, REG_MULTI_SZ);
  // The length 9 is spelled out because the text has zero characters inside: "one" and "two" with
  // a terminator each make 8 bytes, and one more zero ends the list.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), std::string("one\0two\0\0", 9));
  RegQueryValueEx(key, "Path", nullptr, &type, nullptr, &size);
  EXPECT_EQ(type, REG_EXPAND_SZ);
  RegCloseKey(key);
  // An empty object still creates its key, and the root name was given in lower case.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Empty", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);

  const std::string saved = folder_ + "/saved.json";
  ASSERT_TRUE(platform::SaveRegistryFile(saved, &error)) << error;
  // Emptied first, so whatever is found after the second load can only have come from the saved
  // file.
  platform::ClearRegistry();
  ASSERT_TRUE(platform::LoadRegistryFile(saved, &error)) << error;
  char text[32];
  LONG textSize = sizeof text;
  ASSERT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "CLSID\\{A}", text, &textSize), ERROR_SUCCESS);
  EXPECT_STREQ(text, "LineCommand");
  std::ifstream written(saved);
  const std::string content((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  EXPECT_NE(content.find("\"Count\": 4294967295"), std::string::npos) << content;
  // The root is written in capitals although it was loaded in lower case, and the four backslashes
  // of this literal are two in the file, the JSON escape for one.
  EXPECT_NE(content.find("\"HKEY_CURRENT_USER\\\\Empty\": {}"), std::string::npos) << content;
  EXPECT_NE(content.find("\"multi\""), std::string::npos) << content;
}

TEST_F(RegistryTest, DamagedFileIsRefusedWithItsReasonAndChangesNothing) {
  // The file text to refuse and a part of the message expected for it.
  struct Case {
    const char* content;
    const char* reason;
  };
  const Case cases[] = {
      {R"({"HKEY_CLASSES_ROOT\\A": {"": "x"})", "not valid JSON"},
      {R"({"HKEY_NOWHERE\\A": {}})", "a path starts with HKEY_CLASSES_ROOT"},
      {R"({"HKEY_CLASSES_ROOT\\A": "x"})", "its values must be an object"},
      {R"({"HKEY_CLASSES_ROOT\\A": {"n": -1}})", "value 'n' of key 'HKEY_CLASSES_ROOT\\A': an integer must be"},
      {R"({"HKEY_CLASSES_ROOT\\A": {"n": 4294967296}})", "an integer must be 0..4294967295"},
      {R"({"HKEY_CLASSES_ROOT\\A": {"n": 1.5}})", "expected a string"},
      {R"({"HKEY_CLASSES_ROOT\\A": {"n": {"binary": "abc"}}})", "hex digits in pairs"},
      {R"({"HKEY_CLASSES_ROOT\\A": {"n": {"binary": "zz"}}})", "hex digits in pairs"},
      {R"({"HKEY_CLASSES_ROOT\\A": {"n": {"multi": ["a", ""]}}})", "non-empty texts only"},
      {R"({"HKEY_CLASSES_ROOT\\A": {"n": {"expand": "x", "multi": []}}})", "expected a string"},
      {R"({"HKEY_CLASSES_ROOT\\A": {"n": "a\u0000b"}})", "zero character"},
  };
  // Adding 1 to the content skips the case's own opening brace, so its text continues the object
  // begun by the good key. A new case must therefore start with a brace.
  for (const Case& c : cases) {
    // The first key is good: it must not be applied when a later one is bad.
    const std::string path = FileWith(std::string(R"({"HKEY_CURRENT_USER\\Good": {"v": 1},)") + (c.content + 1));
    std::string error;
    EXPECT_FALSE(platform::LoadRegistryFile(path, &error)) << c.content;
    // The message has to name the file as well as the cause, so that a user can find it.
    EXPECT_NE(error.find("registry file '" + path + "'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Good", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND) << c.content;
  }
  std::string error;
  // This text is passed whole, without the good key in front, because the top level itself is what
  // is wrong.
  EXPECT_FALSE(platform::LoadRegistryFile(FileWith(R"(["HKEY_CLASSES_ROOT"])"), &error));
  EXPECT_NE(error.find("top level must be an object"), std::string::npos) << error;
  // The folder exists from the calls above, but nothing ever wrote this file.
  EXPECT_FALSE(platform::LoadRegistryFile(folder_ + "/absent.json", &error));
  EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}

}  // namespace
