// What the document does for its style table: the table knows its styles but
// not their users, so the document hands a deleted style's elements, and
// the active style, to "Normal".
#include "host/styles/style_user.h"
#include "host/zengine/document.h"

namespace host {

Document::Document() {
  styleManager_->table().SetUsersMove([this](LineStyle& deleted, LineStyle& normal) {
    for (const ComPtr<IUnknown>& object : filed_.Snapshot()) {
      StyleUser* user = StyleUserOf(object.Get());
      if (user != nullptr && user->lineStyle() != nullptr && user->lineStyle()->NamedStyle() == &deleted) {
        user->UseStyle(&normal);
      }
    }
    StyleManager& manager = *styleManager_.Get();
    if (manager.activeLineStyle() != nullptr && manager.activeLineStyle()->NamedStyle() == &deleted) {
      manager.SetActiveLineStyle(&normal);
    }
  });
}

}  // namespace host
