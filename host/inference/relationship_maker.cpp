// The process's one relationship maker.
#include "host/inference/relationship_maker.h"

namespace host {
namespace {
RelationshipMaker g_maker = nullptr;
}  // namespace

void SetRelationshipMaker(RelationshipMaker maker) { g_maker = maker; }
RelationshipMaker CurrentRelationshipMaker() { return g_maker; }

}  // namespace host
