// What keeps a component library loaded (DllCanUnloadNow): the objects it
// handed out, server locks, and class factories alive. Each library keeps
// its own; plain integers, since the host calls a library on one thread.
#pragma once

class ModuleCounts {
 public:
  void ObjectCreated() { ++objects_; }
  void ObjectDestroyed() { --objects_; }
  void ServerLocked() { ++locks_; }
  void ServerUnlocked() { --locks_; }
  void FactoryCreated() { ++factories_; }
  void FactoryDestroyed() { --factories_; }

  // True while an object, a lock or a factory is alive: a factory's code
  // must stay loaded as long as someone holds it.
  bool InUse() const { return objects_ != 0 || locks_ != 0 || factories_ != 0; }

 private:
  int objects_ = 0;
  int locks_ = 0;
  int factories_ = 0;
};
