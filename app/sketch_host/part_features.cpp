// The feature statement: the host's feature command started on a base plane
// of the part document, as the part environment's feature buttons start it.
#include "app/sketch_host/script_runner.h"
#include "host/partdoc/feature_command.h"
#include "host/partdoc/part_document.h"

namespace sketch_host {

std::string ScriptRunner::Feature(const Statement& statement) {
  long long type = 0;
  if (!ParseWholeNumber(statement.words[0], &type) || type < 1 || type > 9) {
    return "'" + statement.words[0] + "' is no feature type: write a whole number from 1 to 9";
  }
  host::PartDocument& part = host::PartDocumentOf(application_.document());
  const std::string& name = statement.words[1];
  const host::BasePlanes& planes = part.planes();
  host::ProfilePlane* plane = name == "top"     ? planes.top.Get()
                              : name == "front" ? planes.front.Get()
                              : name == "right" ? planes.right.Get()
                                                : nullptr;
  if (plane == nullptr) return "'" + name + "' is no base plane: write top, front or right";
  auto command = host::FeatureCommand::Create(part, static_cast<LONG>(type), plane->Unknown());
  // A failure is the command's to log; the script goes on.
  application_.commands().Start(command.Get(), "feature", "");
  if (host::Feature* made = command->feature()) lastFeature_ = host::ComPtr<IUnknown>::Share(made->Unknown());
  return {};
}

}  // namespace sketch_host
