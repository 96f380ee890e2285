// Reading and writing the header lines. The header's strings are counted,
// with or without @ depending on the writer, so they are read by count and
// not split at blanks like the records.
#include "host/solidkernel/sat_header.h"

#include <charconv>
#include <ctime>
#include <cstdint>
#include <limits>
#include <utility>

#include "host/solidkernel/sat_lexer.h"

namespace {

// Reads the three header lines from the front of a save file and writes them back in the same
// shape. HeaderReader moves one position through the text, each read starting where the last
// stopped, so ParseSatHeader must ask for the fields in file order. It turns away binary files and
// unread versions before looking at the rest. FormatSatHeader is its counterpart, and
// DefaultSatHeader supplies the fields when no file was restored.
class HeaderReader {
 public:
  explicit HeaderReader(std::string_view text) : text_(text) {}

  size_t position() const { return position_; }

  bool SkipBlanks() {
    while (position_ < text_.size() && IsSatBlank(text_[position_])) ++position_;
    return position_ < text_.size();
  }

  // At the end of the text this gives an empty field, which Count and Real both refuse.
  std::string_view Field() {
    SkipBlanks();
    const size_t start = position_;
    while (position_ < text_.size() && !IsSatBlank(text_[position_])) ++position_;
    return text_.substr(start, position_ - start);
  }

  bool Count(int& value) {
    const std::string_view field = Field();
    int64_t parsed = 0;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), parsed);
    // The whole field must be digits, so "700x" fails because reading stops at x. Parsing in 64
    // bits lets 3000000000 be read and then refused by range; value is left alone on failure.
    if (field.empty() || result.ec != std::errc() || result.ptr != field.data() + field.size() || parsed < 0 ||
        parsed > std::numeric_limits<int32_t>::max()) {
      return false;
    }
    value = static_cast<int>(parsed);
    return true;
  }

  bool Real(std::string& text) {
    const std::string_view field = Field();
    double value = 0.0;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || result.ec != std::errc() || result.ptr != field.data() + field.size()) return false;
    // The number is parsed only to check it. Its text is kept, so "1e-010" is written back as it
    // stood and not reformatted.
    text = std::string(field);
    return true;
  }

  // "N text" or "@N text"; hadAt tells which.
  bool CountedString(std::string& value, bool& hadAt) {
    if (!SkipBlanks()) return false;
    hadAt = text_[position_] == '@';
    if (hadAt) ++position_;
    const size_t digits = position_;
    uint64_t count = 0;
    const auto result = std::from_chars(text_.data() + digits, text_.data() + text_.size(), count);
    if (result.ec != std::errc()) return false;
    position_ = static_cast<size_t>(result.ptr - text_.data());
    // Exactly one blank separates the count from the text; further blanks belong to the string.
    // From "@8 ACIS 7.0" this takes the eight bytes "ACIS 7.0".
    if (position_ >= text_.size() || text_[position_] != ' ') return false;
    ++position_;
    // Compared with what remains rather than added to position_, so a huge count cannot overflow
    // the sum.
    if (count > text_.size() - position_) return false;
    value = std::string(text_.substr(position_, static_cast<size_t>(count)));
    position_ += static_cast<size_t>(count);
    return true;
  }

  bool BlankBeforeLineBreak() const {
    return position_ + 1 < text_.size() && text_[position_] == ' ' &&
           (text_[position_ + 1] == '\n' || text_[position_ + 1] == '\r');
  }

 private:
  std::string_view text_;
  size_t position_ = 0;
};

outcome Bad(const std::string& what) {
  return outcome(KernelError::kBadHeader, "the save file's header is damaged: " + what);
}

}  // namespace

outcome ParseSatHeader(std::string_view text, SatHeader& header, size_t& end) {
  if (text.starts_with("ACIS BinaryFile")) {
    return outcome(KernelError::kBinaryFormat, "this is a binary save file; only text save files are read");
  }
  HeaderReader reader(text);
  SatHeader read;
  if (!reader.Count(read.version)) return Bad("the first line must begin with the save version, a whole number");
  if (read.version < kOldestSatVersion || read.version > kNewestSatVersion) {
    return outcome(KernelError::kBadVersion, "save version " + std::to_string(read.version) +
                                                 " is not read; versions " + std::to_string(kOldestSatVersion) +
                                                 " to " + std::to_string(kNewestSatVersion) + " are");
  }
  if (!reader.Count(read.recordCount) || !reader.Count(read.entityCount) || !reader.Count(read.historyFlag)) {
    return Bad("the first line must hold the version, the record count, the entity count and the history flag");
  }
  // Must be asked right after the history flag, while position_ still stands at the end of the
  // first line; the next read skips the blank and the line break.
  read.linesEndWithBlank = reader.BlankBeforeLineBreak();
  bool productAt = false;
  bool versionAt = false;
  bool dateAt = false;
  if (!reader.CountedString(read.productId, productAt) || !reader.CountedString(read.kernelVersion, versionAt) ||
      !reader.CountedString(read.date, dateAt)) {
    return Bad("the second line must hold three counted strings: product, kernel version and date");
  }
  // The product string alone decides the style, which FormatSatHeader then uses for all three
  // strings.
  read.countedWithAt = productAt;
  if (!reader.Real(read.units) || !reader.Real(read.absoluteResolution) || !reader.Real(read.normalResolution)) {
    return Bad("the third line must hold three numbers: units, distance and angle resolution");
  }
  // The caller's header and end change only here, once every field has been read. end lies just
  // behind the last number, before its line break.
  header = std::move(read);
  end = reader.position();
  return {};
}

std::string FormatSatHeader(const SatHeader& header, int recordCount, int entityCount) {
  const std::string lineEnd = header.linesEndWithBlank ? " \n" : "\n";
  const std::string at = header.countedWithAt ? "@" : "";
  const auto counted = [&at](const std::string& value) { return at + std::to_string(value.size()) + " " + value; };
  // The counts come from the arguments; those stored in header are not used.
  return std::to_string(header.version) + " " + std::to_string(recordCount) + " " + std::to_string(entityCount) +
         " " + std::to_string(header.historyFlag) + lineEnd + counted(header.productId) + " " +
         counted(header.kernelVersion) + " " + counted(header.date) + lineEnd + header.units + " " +
         header.absoluteResolution + " " + header.normalResolution + lineEnd;
}

SatHeader DefaultSatHeader() {
  SatHeader header;
  header.productId = "solidkernel";
  header.kernelVersion = "ACIS 7.0";
  const std::time_t now = std::time(nullptr);
  // Zeroed, so the date is an empty string if the local time cannot be had.
  char date[32] = {};
  std::tm local{};
  if (localtime_r(&now, &local) != nullptr) std::strftime(date, sizeof date, "%a %b %d %H:%M:%S %Y", &local);
  header.date = date;
  header.units = "1";
  header.absoluteResolution = "9.9999999999999995e-007";
  header.normalResolution = "1e-010";
  return header;
}
