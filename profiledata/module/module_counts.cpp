// The module's counts.
#include "profiledata/module/module_counts.h"

namespace profiledata {
namespace {

int objectCount = 0;
int lockCount = 0;
int factoryCount = 0;

}  // namespace

void ObjectCreated() { ++objectCount; }
void ObjectDestroyed() { --objectCount; }
void ServerLocked() { ++lockCount; }
void ServerUnlocked() { --lockCount; }
void FactoryCreated() { ++factoryCount; }
void FactoryDestroyed() { --factoryCount; }

bool ModuleInUse() { return objectCount != 0 || lockCount != 0 || factoryCount != 0; }

}  // namespace profiledata
