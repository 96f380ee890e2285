// The writer: a walk over references gathers what the listed entities need;
// entities other than the listed ones keep the order of their file, which
// is what makes a whole-file save reproduce its input.
#include "host/solidkernel/sat_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/solidkernel/entity.h"
#include "host/solidkernel/entity_closure.h"
#include "host/solidkernel/sat_header.h"
#include "host/solidkernel/sat_lexer.h"
#include "host/solidkernel/sat_reader.h"

namespace {

// The entities of one store in the order of its file: by a scan of the walk
// marks where they fill most of their stretch of the file, else by a sort.
void InFileOrder(std::vector<ENTITY*>& entities) {
  if (entities.size() < 2) return;
  const auto byIndex = [](const ENTITY* left, const ENTITY* right) { return left->index() < right->index(); };
  const auto [lowest, highest] = std::minmax_element(entities.begin(), entities.end(), byIndex);
  const uint32_t first = (*lowest)->index();
  const uint32_t last = (*highest)->index();
  if (last - first >= 4 * entities.size()) {
    std::sort(entities.begin(), entities.end(), byIndex);
    return;
  }
  EntityStore& store = entities.front()->store();
  std::vector<int32_t>& marks = store.walk_marks();
  for (const ENTITY* entity : entities) marks[entity->index()] = 0;
  size_t next = 0;
  for (uint32_t index = first; index <= last; ++index) {
    if (marks[index] == -1) continue;
    marks[index] = -1;
    entities[next++] = &store.entities()[index];
  }
}

// Each entity of the save once, in the order it will be written, with its
// new record number held in its store's walk marks while the order lives.
class SaveOrder {
 public:
  explicit SaveOrder(const ENTITY_LIST& list) {
    std::vector<ENTITY*> listed;
    for (int place = 0; place < list.count(); ++place) listed.push_back(list[place]);
    order_ = CollectReferenced(listed);
    // The others by store, the stores in the order first met.
    std::unordered_map<const EntityStore*, size_t> storeRank;
    std::vector<std::vector<ENTITY*>> byStore;
    const EntityStore* last = nullptr;
    size_t lastRank = 0;
    for (size_t place = 0; place < order_.size(); ++place) {
      ENTITY* entity = order_[place];
      if (&entity->store() != last) {
        last = &entity->store();
        const auto [rank, added] = storeRank.try_emplace(last, stores_.size());
        if (added) {
          stores_.push_back(last);
          byStore.emplace_back();
        }
        lastRank = rank->second;
      }
      if (place >= listed.size()) byStore[lastRank].push_back(entity);
    }
    size_t place = listed.size();
    for (std::vector<ENTITY*>& others : byStore) {
      InFileOrder(others);
      for (ENTITY* entity : others) order_[place++] = entity;
    }
    // Marked only now, so that every mark set is one the destructor clears.
    for (size_t number = 0; number < order_.size(); ++number) {
      order_[number]->store().walk_marks()[order_[number]->index()] = static_cast<int32_t>(number);
    }
  }
  SaveOrder(const SaveOrder&) = delete;
  SaveOrder& operator=(const SaveOrder&) = delete;
  ~SaveOrder() {
    for (const ENTITY* entity : order_) entity->store().walk_marks()[entity->index()] = -1;
  }

  const std::vector<ENTITY*>& entities() const { return order_; }
  // Stores in the order first met: the first gives the header.
  const std::vector<const EntityStore*>& stores() const { return stores_; }

  // About the bytes the records take: their text in the files they came from.
  size_t TextSize() const {
    size_t bytes = 0;
    for (const ENTITY* entity : order_) {
      const std::span<const SatToken> fields = entity->fields();
      const size_t start = entity->type_chain().data() - entity->store().text().data();
      const size_t end = fields.empty() ? start : fields.back().offset + fields.back().length;
      bytes += end - start + 16;
    }
    return bytes;
  }

 private:
  std::vector<ENTITY*> order_;
  std::vector<const EntityStore*> stores_;
};

// Room for a record number or a reference, and for a number changed since
// the restore, which is written back in its shortest exact form.
constexpr size_t kIntegerRoom = 12;
constexpr size_t kRealRoom = 32;
// Short fields are copied a whole block at a time, which may run past the
// field: the record's room has this much over.
constexpr size_t kCopyBlock = 16;

// The records as written, for a store made of the text at once.
struct WrittenRecords {
  std::vector<SatToken> tokens;
  std::vector<SatRecordSpan> records;
};

// References are within the entity's own store, whose walk marks hold the
// record numbers of the save. The record is written into room made for it
// at once: a large save writes millions of fields. With written, its fields
// are noted as the tokens of the new text. False when a changed number was
// written that a restore refuses (one that is not finite).
bool AppendRecord(std::string& text, const ENTITY& entity, int32_t number, bool numbered, WrittenRecords* written) {
  const std::string_view type = entity.type_chain();
  const std::span<const SatToken> fields = entity.fields();
  size_t room = kIntegerRoom + 2 + type.size() + 3 + kCopyBlock;
  for (const SatToken& field : fields) {
    room += 1 + (field.kind == SatTokenKind::kReference ? kIntegerRoom + 1 : field.edited ? kRealRoom : field.length);
  }
  const size_t start = text.size();
  text.resize(start + room);
  char* at = text.data() + start;
  char* const end = text.data() + text.size();
  if (numbered) {
    *at++ = '-';
    at = std::to_chars(at, end, number).ptr;
    *at++ = ' ';
  }
  const auto offset = [&text](const char* place) { return static_cast<uint32_t>(place - text.data()); };
  if (written != nullptr) {
    written->records.push_back({offset(at), static_cast<uint32_t>(type.size()),
                                static_cast<uint32_t>(written->tokens.size()), static_cast<uint32_t>(fields.size())});
  }
  at = std::copy(type.begin(), type.end(), at);
  const std::vector<int32_t>& numbers = entity.store().walk_marks();
  const std::string_view source = entity.store().text();
  bool readsBack = true;
  for (const SatToken& field : fields) {
    *at++ = ' ';
    const char* fieldStart = at;
    const bool isReference = field.kind == SatTokenKind::kReference;
    const int32_t reference = isReference && field.reference() >= 0 ? numbers[static_cast<size_t>(field.reference())] : -1;
    if (isReference && reference == -1) {
      // Half the references of a file name no record.
      at = std::copy_n("$-1", 3, at);
    } else if (isReference) {
      *at++ = '$';
      at = std::to_chars(at, end, reference).ptr;
    } else if (field.edited) {
      at = std::to_chars(at, end, field.value).ptr;
      readsBack = readsBack && std::isfinite(field.value);
    } else {
      if (field.length <= kCopyBlock && source.size() - field.offset >= kCopyBlock) {
        std::memcpy(at, source.data() + field.offset, kCopyBlock);
        at += field.length;
      } else {
        at = std::copy_n(source.data() + field.offset, field.length, at);
      }
    }
    if (written != nullptr) {
      SatToken& token = written->tokens.emplace_back(field);
      token.offset = offset(fieldStart);
      token.length = static_cast<uint32_t>(at - fieldStart);
      if (isReference) token.value = reference;
    }
  }
  *at++ = ' ';
  *at++ = '#';
  *at++ = '\n';
  text.resize(static_cast<size_t>(at - text.data()));
  return readsBack;
}

// What a save wrote besides its text.
struct SaveNotes {
  SatHeader header;
  bool numbered = false;
  // Restored and saved again, the text comes back byte for byte: every
  // record reads back as written, and the header is a restored one.
  bool comesBackAsSaved = false;
};

// The records of order after their header, into text and, with written, as
// tokens of the new text.
outcome WriteSave(const ENTITY_LIST& list, const SaveOrder& order, std::string& text, SaveNotes& notes,
                  WrittenRecords* written) {
  const auto& stores = order.stores();
  for (const EntityStore* store : stores) {
    if (store->version() != stores.front()->version()) {
      return outcome(KernelError::kMixedVersions,
                     "entities of save versions " + std::to_string(stores.front()->version()) + " and " +
                         std::to_string(store->version()) + " cannot be saved into one file");
    }
  }
  SatHeader& header = notes.header;
  // A new header is dated now, so only a restored one is saved again as it was.
  header = stores.empty() ? DefaultSatHeader() : stores.front()->header();
  // History is not kept by the restore, so none is saved.
  header.historyFlag = 0;
  const int records = static_cast<int>(order.entities().size());
  // A writer that gave no record count gets none back.
  header.recordCount = header.recordCount == 0 ? 0 : records;
  header.entityCount = list.count();
  notes.numbered = records > 0 && stores.front()->numbered_records();
  text = FormatSatHeader(header, header.recordCount, header.entityCount);
  text.reserve(text.size() + order.TextSize() + kSatEndMark.size() + 1);
  if (written != nullptr) {
    size_t fields = 0;
    for (const ENTITY* entity : order.entities()) fields += entity->fields().size();
    written->tokens.reserve(fields);
    written->records.reserve(order.entities().size());
  }
  bool readsBack = !stores.empty();
  for (int32_t number = 0; number < records; ++number) {
    readsBack &= AppendRecord(text, *order.entities()[static_cast<size_t>(number)], number, notes.numbered, written);
  }
  text += kSatEndMark;
  text += '\n';
  notes.comesBackAsSaved = readsBack && text.size() <= kLargestSatFile;
  return {};
}

// What api_save_entity_list wrote last, kept while it comes back as saved.
std::string& LastFileSave() {
  static std::string text;
  return text;
}

}  // namespace

outcome SaveSatText(const ENTITY_LIST& list, std::string& text) {
  SaveNotes notes;
  return WriteSave(list, SaveOrder(list), text, notes, nullptr);
}

outcome SaveSatStore(const ENTITY_LIST& list, ENTITY_LIST& restored) {
  const SaveOrder order(list);
  std::string text;
  SaveNotes notes;
  WrittenRecords written;
  if (outcome saved = WriteSave(list, order, text, notes, &written); !saved.ok()) return saved;
  // The restore refuses such a text, and says why.
  if (text.size() > kLargestSatFile) return RestoreSatText(std::move(text), restored);
  // A changed number was written from its value; the restore would read
  // that text anew, so it is lexed again, as the restore would lex it.
  for (SatToken& token : written.tokens) {
    if (!token.edited) continue;
    SatLexer lexer(text, token.offset);
    outcome error;
    if (lexer.Next(token, error) == SatLexer::Step::kError) return error;
  }
  KeepRestoredStore(std::move(text), std::move(notes.header), notes.numbered, std::move(written.tokens),
                    written.records, restored);
  return {};
}

outcome api_save_entity_list(FILE* file, bool text_mode, const ENTITY_LIST& list) {
  if (file == nullptr) return outcome(KernelError::kFileAccess, "no file to save to");
  if (!text_mode) return outcome(KernelError::kBinaryFormat, "binary save files are not written; save as text");
  std::string& kept = LastFileSave();
  std::string().swap(kept);
  std::string text;
  SaveNotes notes;
  if (outcome saved = WriteSave(list, SaveOrder(list), text, notes, nullptr); !saved.ok()) return saved;
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0) {
    return outcome(KernelError::kFileAccess, "the save file could not be written");
  }
  if (notes.comesBackAsSaved) kept = std::move(text);
  return {};
}

bool IsLastFileSave(std::string_view text) {
  std::string& kept = LastFileSave();
  const bool same = !kept.empty() && kept == text;
  std::string().swap(kept);
  return same;
}
