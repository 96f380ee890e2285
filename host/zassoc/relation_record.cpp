// The relation record: it holds a counted reference to every object its
// arguments name, for as long as it is part of the engine.
#include "host/zassoc/relation_record.h"

#include <algorithm>
#include <utility>

namespace host {

AssocRelation::AssocRelation(std::string routine, AssocRelationArguments arguments)
    : routine_(std::move(routine)), arguments_(std::move(arguments)) {
  const auto hold = [this](IUnknown* object) {
    held_.push_back(ComPtr<IUnknown>::Share(object));
    ComPtr<IUnknown> identity = IdentityOf(object);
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
  if (identity == nullptr) return false;
  return identity == ownerIdentity_ || std::ranges::find(inputIdentities_, identity) != inputIdentities_.end() ||
         std::ranges::find(outputIdentities_, identity) != outputIdentities_.end();
}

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
