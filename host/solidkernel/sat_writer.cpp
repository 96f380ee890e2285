// The writer: a walk over references gathers what the listed entities need;
// entities other than the listed ones keep the order of their file, which
// is what makes a whole-file save reproduce its input.
#include "host/solidkernel/sat_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/solidkernel/entity.h"
#include "host/solidkernel/entity_closure.h"
#include "host/solidkernel/sat_header.h"

namespace {

// Each entity of the save once, in the order it will be written, with its
// new record number.
class SaveOrder {
 public:
  explicit SaveOrder(const ENTITY_LIST& list) {
    std::vector<ENTITY*> listed;
    for (int place = 0; place < list.count(); ++place) listed.push_back(list[place]);
    order_ = CollectReferenced(listed);
    for (const ENTITY* entity : order_) {
      if (storeRank_.try_emplace(&entity->store(), stores_.size()).second) stores_.push_back(&entity->store());
    }
    // Sorted by (store rank, record number) packed into one key.
    std::vector<std::pair<uint64_t, ENTITY*>> others;
    for (auto entity = order_.begin() + static_cast<std::ptrdiff_t>(listed.size()); entity != order_.end(); ++entity) {
      others.emplace_back(uint64_t{storeRank_.at(&(*entity)->store())} << 32 | (*entity)->index(), *entity);
    }
    std::sort(others.begin(), others.end());
    for (size_t other = 0; other < others.size(); ++other) order_[listed.size() + other] = others[other].second;
    for (size_t place = 0; place < order_.size(); ++place) {
      const ENTITY& entity = *order_[place];
      std::vector<int32_t>& numbers = numbers_[&entity.store()];
      if (numbers.empty()) numbers.assign(entity.store().entities().size(), -1);
      numbers[entity.index()] = static_cast<int32_t>(place);
    }
  }

  const std::vector<ENTITY*>& entities() const { return order_; }
  int32_t NumberOf(const ENTITY& entity) const { return numbers_.at(&entity.store())[entity.index()]; }
  // Stores in the order first met: the first gives the header.
  const std::vector<const EntityStore*>& stores() const { return stores_; }

 private:
  std::vector<ENTITY*> order_;
  std::unordered_map<const EntityStore*, std::vector<int32_t>> numbers_;
  std::unordered_map<const EntityStore*, size_t> storeRank_;
  std::vector<const EntityStore*> stores_;
};

void AppendNumber(std::string& text, double value) {
  char digits[32];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, written.ptr);
}

void AppendRecord(std::string& text, const ENTITY& entity, const SaveOrder& order, int32_t number, bool numbered) {
  if (numbered) {
    text += '-';
    text += std::to_string(number);
    text += ' ';
  }
  text += entity.type_chain();
  for (const SatToken& field : entity.fields()) {
    text += ' ';
    if (field.kind == SatTokenKind::kReference) {
      const ENTITY* target = entity.referenced(field);
      text += '$';
      text += std::to_string(target != nullptr ? order.NumberOf(*target) : -1);
    } else if (field.edited) {
      AppendNumber(text, field.number);
    } else {
      text += entity.field_text(field);
    }
  }
  text += " #\n";
}

}  // namespace

outcome SaveSatText(const ENTITY_LIST& list, std::string& text) {
  const SaveOrder order(list);
  const auto& stores = order.stores();
  for (const EntityStore* store : stores) {
    if (store->version() != stores.front()->version()) {
      return outcome(KernelError::kMixedVersions,
                     "entities of save versions " + std::to_string(stores.front()->version()) + " and " +
                         std::to_string(store->version()) + " cannot be saved into one file");
    }
  }
  SatHeader header = stores.empty() ? DefaultSatHeader() : stores.front()->header();
  // History is not kept by the restore, so none is saved.
  header.historyFlag = 0;
  const int records = static_cast<int>(order.entities().size());
  // A writer that gave no record count gets none back.
  const int recordCount = header.recordCount == 0 ? 0 : records;
  const bool numbered = !stores.empty() && stores.front()->numbered_records();
  text = FormatSatHeader(header, recordCount, list.count());
  for (int32_t number = 0; number < records; ++number) {
    AppendRecord(text, *order.entities()[static_cast<size_t>(number)], order, number, numbered);
  }
  text += kSatEndMark;
  text += '\n';
  return {};
}

outcome api_save_entity_list(FILE* file, bool text_mode, const ENTITY_LIST& list) {
  if (file == nullptr) return outcome(KernelError::kFileAccess, "no file to save to");
  if (!text_mode) return outcome(KernelError::kBinaryFormat, "binary save files are not written; save as text");
  std::string text;
  if (outcome saved = SaveSatText(list, text); !saved.ok()) return saved;
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0) {
    return outcome(KernelError::kFileAccess, "the save file could not be written");
  }
  return {};
}
