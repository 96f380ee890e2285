// The engine's record of one relation: the decoded arguments, the references
// that keep its objects alive, and the routine that recomputes its outputs.
// Shared by creation, removal and recompute, so it is a file of its own.
#pragma once

#include <string>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/zassoc/iz_assoc_relation.h"
#include "host/zassoc/iz_relation_arguments.h"
#include "host/zassoc/relation_format.h"

namespace host {

class AssocRelation final : public ComObject<IZAssocRelation, IZRelationArguments> {
 public:
  static ComPtr<AssocRelation> Create(std::string routine, AssocRelationArguments arguments);

  BOOL IsLive() override { return live_ ? 1 : 0; }
  // Inputs first, then outputs, in format order.
  HRESULT EnumArguments(IZRelationArgumentEnum** arguments) override;
  // The relation runs again at the next recompute.
  HRESULT ReplaceArgument(const RelationArgument* old, const RelationArgument* replacement) override;

  const std::string& routine() const { return routine_; }
  const AssocRelationArguments& arguments() const { return arguments_; }
  // COM identities, which is how the engine matches one relation's outputs
  // with another's inputs.
  const std::vector<IUnknown*>& inputIdentities() const { return inputIdentities_; }
  const std::vector<IUnknown*>& outputIdentities() const { return outputIdentities_; }
  // Whether the object of that identity is an input, an output or the owner.
  bool Uses(IUnknown* identity) const;

  // A new relation and one whose recompute did not finish still has to run.
  bool pending() const { return pending_; }
  void SetPending(bool pending) { pending_ = pending; }

  // Leaves the engine: hands the references it held to `released`, so the
  // caller lets them go once the engine is consistent again.
  void Drop(std::vector<ComPtr<IUnknown>>* released);

 private:
  AssocRelation(std::string routine, AssocRelationArguments arguments);
  // Holds every object the arguments name and notes their identities.
  void HoldArguments();

  std::string routine_;
  AssocRelationArguments arguments_;
  std::vector<IUnknown*> inputIdentities_;
  std::vector<IUnknown*> outputIdentities_;
  IUnknown* ownerIdentity_ = nullptr;
  std::vector<ComPtr<IUnknown>> held_;
  bool live_ = true;
  bool pending_ = true;
};

}  // namespace host
