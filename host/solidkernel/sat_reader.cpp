// The reader: records are tokenised straight into the store's one token
// array; references are checked only once all records are known.
#include "host/solidkernel/sat_reader.h"

#include <memory>
#include <utility>
#include <vector>

#include "host/solidkernel/entity.h"
#include "host/solidkernel/entity_registry.h"
#include "host/solidkernel/sat_header.h"
#include "host/solidkernel/sat_lexer.h"

namespace {

// Words that end the entity records; what follows (the history section) is
// not kept.
bool IsEndMark(std::string_view word) {
  // The match is exact, case included. kSatEndMark is also the mark the writer puts after the last
  // record.
  return word == kSatEndMark || word == "End-of-ASM-data" || word == "Begin-of-ACIS-History-Data";
}

// Turns the text after the header into records, with Read taking the token that starts each record
// and ReadFields the rest up to its #. Both advance the one lexer, so a reader serves a single
// pass.
class RecordReader {
 public:
  RecordReader(std::string_view text, size_t start) : lexer_(text, start) {}

  // Appends to tokens and records, and on an error leaves in them what was read so far, so the
  // caller must discard both. numbered is only ever set to true here; the caller starts it at
  // false.
  outcome Read(std::vector<SatToken>& tokens, std::vector<SatRecordSpan>& records, bool& numbered) {
    SatToken token;
    outcome error;
    for (;;) {
      const SatLexer::Step step = lexer_.Next(token, error);
      if (step == SatLexer::Step::kError) return error;
      // Text that stops between two records is accepted without an end mark; only a stop inside a
      // record is an error, found in ReadFields.
      if (step == SatLexer::Step::kEnd) return {};
      if (token.kind == SatTokenKind::kWord && IsEndMark(lexer_.TextOf(token))) return {};
      const auto recordNumber = static_cast<uint32_t>(records.size());
      // The sign is looked for in the text because the value cannot show it for the first record:
      // -0.0 compares equal to 0.0.
      if (token.kind == SatTokenKind::kNumber && lexer_.TextOf(token).starts_with('-')) {
        if (token.value != -static_cast<double>(recordNumber)) {
          return Fail(token, "record " + std::to_string(recordNumber) + " is numbered " +
                                 std::string(lexer_.TextOf(token)) + "; records are numbered in order from -0");
        }
        // The first record alone decides whether the store counts as numbered.
        if (recordNumber == 0) numbered = true;
        if (lexer_.Next(token, error) == SatLexer::Step::kError) return error;
      }
      if (token.kind != SatTokenKind::kWord) {
        return Fail(token, "record " + std::to_string(recordNumber) + " does not begin with a type name");
      }
      // The fields are the tokens appended from here on: with 40 tokens already held and 5 fields
      // read, firstField is 40 and fieldCount becomes 5.
      SatRecordSpan record{token.offset, token.length, static_cast<uint32_t>(tokens.size()), 0};
      if (outcome fields = ReadFields(tokens, recordNumber, token); !fields.ok()) return fields;
      record.fieldCount = static_cast<uint32_t>(tokens.size()) - record.firstField;
      records.push_back(record);
    }
  }

 private:
  outcome ReadFields(std::vector<SatToken>& tokens, uint32_t recordNumber, const SatToken& type) {
    // The record's name is made only for an error: a large file has a
    // hundred thousand records, and reading must not allocate per record.
    const auto name = [&] {
      return "record " + std::to_string(recordNumber) + " (" + std::string(lexer_.TextOf(type)) + ")";
    };
    // A token of its own, since type refers to the caller's token, which name still needs for
    // messages.
    SatToken token;
    outcome error;
    int depth = 0;
    for (;;) {
      const SatLexer::Step step = lexer_.Next(token, error);
      if (step == SatLexer::Step::kError) return error;
      if (step == SatLexer::Step::kEnd) {
        // The line given is where the record starts, as the end of the file would not show which
        // record lacks its #.
        return outcome(KernelError::kTruncated, lexer_.LineOf(type.offset) + ": " + name() +
                                                    " is not ended by # before the end of the file");
      }
      // Tested before the token is stored, so # never becomes a field. It ends the record even
      // inside an open brace, which the depth check after the loop then reports.
      if (token.kind == SatTokenKind::kRecordEnd) break;
      if (token.kind == SatTokenKind::kOpenBrace) ++depth;
      // Checked at each closing brace, so a } before its { fails even when the totals balance.
      if (token.kind == SatTokenKind::kCloseBrace && --depth < 0) return Fail(token, name() + " closes a brace it never opened");
      tokens.push_back(token);
    }
    if (depth != 0) return Fail(token, name() + " ends with " + std::to_string(depth) + " brace(s) still open");
    return {};
  }

  outcome Fail(const SatToken& at, const std::string& reason) const {
    return outcome(KernelError::kBadRecord, lexer_.LineOf(at.offset) + ": " + reason);
  }

  SatLexer lexer_;
};

// Runs after the last record because a reference may point forward. With 10 records $9 passes and
// $10 fails. The count is compared as a signed number so that $-1, which names no record, stays
// below it.
outcome CheckReferences(const std::string& text, const std::vector<SatToken>& tokens,
                        const std::vector<SatRecordSpan>& records) {
  const size_t count = records.size();
  for (size_t record = 0; record < count; ++record) {
    const SatRecordSpan& span = records[record];
    for (uint32_t field = span.firstField; field < span.firstField + span.fieldCount; ++field) {
      const SatToken& token = tokens[field];
      if (token.kind != SatTokenKind::kReference || token.reference() < static_cast<int64_t>(count)) continue;
      // Made only to find the line of the offset; where it would start reading does not matter.
      const SatLexer lines(text, 0);
      return outcome(KernelError::kBadReference,
                     lines.LineOf(token.offset) + ": record " + std::to_string(record) + " (" +
                         text.substr(span.typeOffset, span.typeLength) + ") refers to record $" +
                         std::to_string(token.reference()) + ", but the file holds " + std::to_string(count) +
                         " records");
    }
  }
  return {};
}

}  // namespace

// list is touched only by the last step, so every failure before it leaves list as it was.
outcome RestoreSatText(std::string text, ENTITY_LIST& list) {
  if (text.size() > kLargestSatFile) {
    return outcome(KernelError::kFileAccess, "the save file is larger than " + std::to_string(kLargestSatFile >> 20) +
                                                 " MB and is not read");
  }
  SatHeader header;
  size_t recordsStart = 0;
  if (outcome parsed = ParseSatHeader(text, header, recordsStart); !parsed.ok()) return parsed;
  // Typical records spend about six bytes of text per field and sixty per
  // record; reserving that spares most regrowth copies of a large file.
  std::vector<SatToken> tokens;
  tokens.reserve(text.size() / 6);
  std::vector<SatRecordSpan> records;
  records.reserve(text.size() / 60);
  bool numbered = false;
  if (outcome read = RecordReader(text, recordsStart).Read(tokens, records, numbered); !read.ok()) return read;
  if (outcome checked = CheckReferences(text, tokens, records); !checked.ok()) return checked;
  // The announced entities are the leading records, so there must be at least that many.
  if (static_cast<size_t>(header.entityCount) > records.size()) {
    return outcome(KernelError::kBadHeader, "the header announces " + std::to_string(header.entityCount) +
                                                " entities but the file holds " + std::to_string(records.size()) +
                                                " records");
  }

  // Tokens and spans hold offsets rather than pointers, so they stay right when the text moves
  // into the store.
  KeepRestoredStore(std::move(text), std::move(header), numbered, std::move(tokens), records, list);
  return {};
}

// Checks nothing itself: the caller must pass spans that lie within tokens and references that lie
// within records.
void KeepRestoredStore(std::string text, SatHeader header, bool numbered, std::vector<SatToken> tokens,
                       const std::vector<SatRecordSpan>& records, ENTITY_LIST& list) {
  auto store = std::make_unique<EntityStore>(std::move(text), std::move(header), numbered);
  store->tokens() = std::move(tokens);
  std::vector<ENTITY>& entities = store->entities();
  entities.reserve(records.size());
  for (const SatRecordSpan& span : records) {
    // The index given is the record's number, so reference $N means the entity at place N.
    entities.emplace_back(store.get(), static_cast<uint32_t>(entities.size()), span.typeOffset, span.typeLength,
                          span.firstField, span.fieldCount);
  }
  // store is empty after the move; only kept may be used from here.
  EntityStore& kept = KeepEntityStore(std::move(store));
  // Writers put the saved entities first; one that gives no count is taken
  // to have saved its bodies.
  const int topLevel = kept.header().entityCount;
  for (ENTITY& entity : kept.entities()) {
    // With a count of 2, entities 0 and 1 are listed; with 0, every entity whose type name is
    // body.
    const bool isTopLevel = topLevel > 0 ? entity.index() < static_cast<uint32_t>(topLevel) : entity.type_name() == "body";
    // The list receives pointers into the store's vector, which must not regrow while they are in
    // use.
    if (isTopLevel) list.add(&entity);
  }
}

outcome api_restore_entity_list(FILE* file, bool text_mode, ENTITY_LIST& list) {
  if (file == nullptr) return outcome(KernelError::kFileAccess, "no file to restore from");
  if (!text_mode) return outcome(KernelError::kBinaryFormat, "binary save files are not read; restore a text file");
  std::string text;
  char buffer[1 << 16];
  size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    text.append(buffer, read);
    // Checked after each block, so an oversized or endless stream is given up at most 64 KB past
    // the limit.
    if (text.size() > kLargestSatFile) {
      return outcome(KernelError::kFileAccess, "the save file is larger than " +
                                                   std::to_string(kLargestSatFile >> 20) + " MB and is not read");
    }
  }
  // A read of zero bytes ends the loop both at the end of the file and on a failure; this tells
  // them apart, so a partial text is not restored.
  if (std::ferror(file)) return outcome(KernelError::kFileAccess, "the save file could not be read");
  return RestoreSatText(std::move(text), list);
}
