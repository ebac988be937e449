#pragma once
// Shared resources loaded by path ("_Skybox/SkyboxMat_Clear", "_GloveMats/GloveMat1"):
// a factory registered under a path makes the resource on first load; later loads get
// the same instance. Object templates are separate (Engine::RegisterTemplate).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace ls::engine {

class Resources {
 public:
  template <typename T>
  void Register(std::string path, std::function<std::shared_ptr<T>()> factory) {
    Entry& e = entries_[std::move(path)];
    e.type = std::type_index(typeid(T));
    e.factory = [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); };
    e.instance.reset();
  }
  // nullptr when the path is unknown or holds another type.
  template <typename T>
  std::shared_ptr<T> Load(std::string_view path) {
    auto it = entries_.find(path);
    if (it == entries_.end() || it->second.type != std::type_index(typeid(T))) return nullptr;
    Entry& e = it->second;
    if (!e.instance) e.instance = e.factory();
    return std::static_pointer_cast<T>(e.instance);
  }
  bool Has(std::string_view path) const { return entries_.find(path) != entries_.end(); }

 private:
  struct Entry {
    std::type_index type{typeid(void)};
    std::function<std::shared_ptr<void>()> factory;
    std::shared_ptr<void> instance;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace ls::engine
