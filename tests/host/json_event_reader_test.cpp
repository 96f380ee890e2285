// The streamed JSON reader against the library's parser: the same texts are
// taken and refused, with the same values, however the text falls across
// the reader's chunks.
#include "host/application/json_event_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Each event as a line of text, from the library's parser or the reader
// alike, so that two readings compare as strings.
class EventLog final : public nlohmann::json_sax<Json>, public host::JsonEvents {
 public:
  bool null() override { return Null(); }
  bool boolean(bool value) override { return Boolean(value); }
  bool number_integer(number_integer_t value) override { return Integer(value); }
  bool number_unsigned(number_unsigned_t value) override { return Unsigned(value); }
  bool number_float(number_float_t value, const string_t&) override { return Real(value); }
  bool string(string_t& value) override { return Text(value); }
  bool binary(binary_t&) override { return Note("binary"); }
  bool start_object(std::size_t) override { return StartObject(); }
  bool key(string_t& key) override { return Key(key); }
  bool end_object() override { return EndObject(); }
  bool start_array(std::size_t) override { return StartArray(); }
  bool end_array() override { return EndArray(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  bool Null() override { return Note("null"); }
  bool Boolean(bool value) override { return Note(value ? "true" : "false"); }
  bool Integer(std::int64_t value) override { return Note("integer " + std::to_string(value)); }
  bool Unsigned(std::uint64_t value) override { return Note("unsigned " + std::to_string(value)); }
  bool Real(double value) override { return Note("real " + Json(value).dump()); }
  bool Text(std::string_view text) override { return Note("string " + Json(text).dump()); }
  bool Key(std::string_view key) override { return Note("key " + Json(key).dump()); }
  bool StartObject() override { return Note("{"); }
  bool EndObject() override { return Note("}"); }
  bool StartArray() override { return Note("["); }
  bool EndArray() override { return Note("]"); }

  std::string log;

 private:
  bool Note(const std::string& event) {
    log += event + "\n";
    return true;
  }
};

// What the library's parser makes of the text, and what the reader does.
std::pair<bool, std::string> Library(const std::string& text) {
  EventLog events;
  const bool taken = Json::sax_parse(text, &events);
  return {taken, taken ? events.log : ""};
}

std::pair<bool, std::string> Streamed(const std::string& text) {
  std::istringstream stream(text);
  EventLog events;
  const bool taken = host::JsonEventReader(stream).Read(events);
  return {taken, taken ? events.log : ""};
}

TEST(JsonEventReaderTest, TakesAndRefusesWhatTheLibraryDoes) {
  const char* texts[] = {
      "", "   ", "{}", "[]", " { } ", "[1, 2.5, -3, 0, -0, 1e3, 1E-2, -0.0, 2.5e+10]", "01", "-", "1.", ".5", "1e", "+1",
      "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809", "1e400", "1e-400",
      "-1e-400", "4.9e-324", "true", "tru", "false", "nul", "null x", "[1,]", "[,1]", "{\"a\":1,}", "{\"a\" 1}",
      "{\"a\":1 \"b\":2}", "{1:2}", "{\"a\":1,\"a\":2}", "[[[[]]]]", "[1]]", "{\"a\":[{\"b\":null}]}",
      "\"\\u0041\\u00e9\\u20AC\\ud83d\\ude00\"", "\"\\ud83d\"", "\"\\ude00\"", "\"\\ud83dx\"", "\"\\u12G4\"", "\"\\x\"",
      "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"a\tb\"", "\"\xC3\xA9\"", "\"\xC0\x80\"", "\"\xE0\x80\x80\"", "\"\xED\xA0\x80\"",
      "\"\xF4\x90\x80\x80\"", "\"\xF0\x9F\x98\x80\"", "\"\xFF\"", "\"\x7F\"", "\"unterminated", "\xEF\xBB\xBF[1]",
      "\xEF\xBB[1]", " \xEF\xBB\xBF[1]", "[1]\n", "[1] [2]", "/* no */ 1", "[1e5x]", "[\"\\u0000\"]",
      // Blanks in runs shorter and longer than a machine word, and bytes that look blank but are not.
      "[1,       2]", "[1,        2]", "[1,         2]", "[1,\n                 \t\r\n        2]", "[1,\t\t        \x0b 2]",
      "[1, \f2]", "                 [1]                 ",
      // Numbers at the edges of what is read from the digits alone: 19 and 20 digits, 2^53 and past it,
      // the largest exact power of ten and the next, zeros with any exponent.
      "[1234567890123456789, 12345678901234567890, -1234567890123456789, -9223372036854775808.0]",
      "[9007199254740992.0, 9007199254740993.0, 9007199254740992.5, 4503599627370497.5, 900719925474099.3]",
      "[1e22, 1e23, 1.5e-22, 1e-23, 9.007199254740993e22, 123456789012345678.9, 0.1234567890123456789]",
      "[0e400, -0.0e-400, 0.000, -0, -1e-99999, 17.300000000000001, 0.30000000000000004, 2.2250738585072014e-308]", "1e99999",
  };
  for (const char* text : texts) EXPECT_EQ(Streamed(text), Library(text)) << text;
  for (const std::string& withZero : {std::string("[\"a\0b\"]", 7), std::string(" 0\0# ,", 6), std::string("[1]\0[", 5),
                                     std::string("[1\0]", 4), std::string("\0", 1), std::string("{\"a\":\0}", 7)}) {
    EXPECT_EQ(Streamed(withZero), Library(withZero)) << withZero.size();
  }
}

TEST(JsonEventReaderTest, TokensAcrossChunksReadWhole) {
  // Longer than a chunk, with every kind of token cut at some chunk edge.
  std::string text = "[";
  for (int i = 0; i < 20000; ++i) {
    text += "{\"k\\u00e9y\": [1.25e-3, -17, \"\xE2\x82\xAC x\", true, null]},\n  ";
    text.append(static_cast<std::size_t>(i % 19), ' ');  // indentation of every length up to past two words
  }
  text += "0]";
  const auto streamed = Streamed(text);
  EXPECT_TRUE(streamed.first);
  EXPECT_EQ(streamed, Library(text));
}

}  // namespace
