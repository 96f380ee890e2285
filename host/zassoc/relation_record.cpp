// The relation record: it holds a counted reference to every object its
// arguments name, for as long as it is part of the engine.
#include "host/zassoc/relation_record.h"

#include <algorithm>
#include <new>
#include <utility>

namespace host {
namespace {

// The arguments as they were when listed: a replacement while walking
// changes nothing the walk sees.
class ArgumentEnumerator final : public ComObject<IZRelationArgumentEnum> {
 public:
  // RelationArgument carries a raw pointer, so the references are counted by hand here and given
  // back in the destructor.
  explicit ArgumentEnumerator(std::vector<RelationArgument> arguments) : arguments_(std::move(arguments)) {
    for (const RelationArgument& each : arguments_) each.object->AddRef();
  }
  HRESULT Next(ULONG count, RelationArgument* arguments, ULONG* fetched) override {
    // Without `fetched` the caller learns the number only from the result, which is enough for a
    // count of 1 alone.
    if (arguments == nullptr || (fetched == nullptr && count != 1)) return E_POINTER;
    ULONG given = 0;
    // The position is kept between calls: with three arguments, Next(2) gives two and S_OK, and a
    // second Next(2) gives one and S_FALSE.
    for (; given < count && next_ < arguments_.size(); ++given, ++next_) {
      arguments[given] = arguments_[next_];
      // This reference is the caller's to release, apart from the enumerator's own.
      arguments[given].object->AddRef();
    }
    if (fetched != nullptr) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }

 private:
  ~ArgumentEnumerator() override {
    for (const RelationArgument& each : arguments_) each.object->Release();
  }
  std::vector<RelationArgument> arguments_;
  std::size_t next_ = 0;
};

// The object may come through another interface pointer and still match, but the iid has to be
// equal.
bool SameArgument(const AssocOperand& operand, const RelationArgument& argument) {
  return IdentityOf(operand.object).Get() == IdentityOf(argument.object).Get() && operand.iid == argument.iid;
}

}  // namespace

AssocRelation::AssocRelation(std::string routine, AssocRelationArguments arguments)
    : routine_(std::move(routine)), arguments_(std::move(arguments)) {
  HoldArguments();
}

// Appends, so the held references and identity lists must be empty beforehand. Each object gets
// two entries in held_, the pointer as given and its identity, because the identity lists store
// raw pointers: two inputs, one output and an owner make eight entries.
void AssocRelation::HoldArguments() {
  const auto hold = [this](IUnknown* object) {
    held_.push_back(ComPtr<IUnknown>::Share(object));
    ComPtr<IUnknown> identity = IdentityOf(object);
    // Read before the move below empties `identity`.
    IUnknown* raw = identity.Get();
    held_.push_back(std::move(identity));
    return raw;
  };
  for (const AssocOperand& input : arguments_.inputs) inputIdentities_.push_back(hold(input.object));
  for (const AssocOperand& output : arguments_.outputs) outputIdentities_.push_back(hold(output.object));
  if (arguments_.valueOwner != nullptr) ownerIdentity_ = hold(arguments_.valueOwner);
}

ComPtr<AssocRelation> AssocRelation::Create(std::string routine, AssocRelationArguments arguments) {
  return ComPtr<AssocRelation>::Adopt(new AssocRelation(std::move(routine), std::move(arguments)));
}

bool AssocRelation::Uses(IUnknown* identity) const {
  // A relation without an owner has a null ownerIdentity_, which a null argument would otherwise
  // match.
  if (identity == nullptr) return false;
  return identity == ownerIdentity_ || std::ranges::find(inputIdentities_, identity) != inputIdentities_.end() ||
         std::ranges::find(outputIdentities_, identity) != outputIdentities_.end();
}

HRESULT AssocRelation::EnumArguments(IZRelationArgumentEnum** arguments) {
  if (arguments == nullptr) return E_POINTER;
  std::vector<RelationArgument> listed;
  for (const AssocOperand& input : arguments_.inputs) listed.push_back({input.object, input.iid, kRelationInputFlag});
  for (const AssocOperand& output : arguments_.outputs) listed.push_back({output.object, output.iid, 0});
  *arguments = new (std::nothrow) ArgumentEnumerator(std::move(listed));
  return *arguments != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Replaces the first match only; an object listed twice with the same iid needs a second call.
// Every refusal comes before the first change, so a failed call leaves the relation as it was.
HRESULT AssocRelation::ReplaceArgument(const RelationArgument* old, const RelationArgument* replacement) {
  if (old == nullptr || replacement == nullptr || old->object == nullptr || replacement->object == nullptr) {
    return E_POINTER;
  }
  if (old->flags != replacement->flags) return E_INVALIDARG;
  auto& operands = old->flags == kRelationInputFlag ? arguments_.inputs : arguments_.outputs;
  const auto found = std::ranges::find_if(operands, [old](const AssocOperand& each) { return SameArgument(each, *old); });
  if (found == operands.end()) return E_INVALIDARG;
  found->object = replacement->object;
  found->iid = replacement->iid;
  // The old object is let go only once the new one is held.
  std::vector<ComPtr<IUnknown>> previous = std::move(held_);
  // Old identities left in the lists would keep matching in Uses and in the recompute order.
  held_.clear();
  inputIdentities_.clear();
  outputIdentities_.clear();
  HoldArguments();
  pending_ = true;
  return S_OK;
}

// Raw pointers are cleared along with the references that kept them valid. A pass already running
// skips the relation because it is no longer live.
void AssocRelation::Drop(std::vector<ComPtr<IUnknown>>* released) {
  live_ = false;
  pending_ = false;
  arguments_ = {};
  inputIdentities_.clear();
  outputIdentities_.clear();
  ownerIdentity_ = nullptr;
  for (ComPtr<IUnknown>& object : held_) released->push_back(std::move(object));
  held_.clear();
}

}  // namespace host
