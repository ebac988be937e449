/*
 * Builds widget trees for the UI tests: the root comes first, with its screen size set, and
 * widgets are then hung under its transform or under that of another widget.
 */
#pragma once
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui_root.h"

namespace ls::ui::test {

// A root object with its UiRoot; widgets go under root.gameObject().
inline UiRoot& MakeRoot(engine::Engine& engine, int width = 1280, int height = 720) {
  auto& object = engine.CreateObject("UiRoot");
  auto& root = object.AddComponent<UiRoot>();
  root.SetScreenSize(width, height);
  return root;
}

template <typename W>
W& AddWidget(engine::Engine& engine, engine::Transform& parent, const std::string& name, glm::vec2 size,
             glm::vec2 position = {0, 0}) {
  auto& o = engine.CreateObject(name, &parent);
  auto& w = o.AddComponent<W>();
  w.size = size;
  // An offset from the widget's anchor in the parent's units; z stays 0.
  o.transform().localPosition = {position, 0};
  return w;
}

}  // namespace ls::ui::test
