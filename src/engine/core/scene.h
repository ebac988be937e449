#pragma once
#include <memory>
#include <string>
#include <vector>

namespace ls::engine {

class GameObject;

// The objects of one loaded scene (or of the persistent root that survives loads).
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }

 private:
  friend class Engine;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace ls::engine
