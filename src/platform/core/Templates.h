// Named object templates: a factory that builds an object tree from code and content.
// "Spawning a copy" runs the factory under a new root named "<template>(Clone)".
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace reef {

class GameObject;

class TemplateRegistry {
public:
    // Fills a freshly made root (inactive while it is being built) with children and
    // components.
    using Factory = std::function<void(GameObject& root)>;

    void Register(const std::string& name, Factory factory);
    bool Has(const std::string& name) const;
    const Factory* Find(const std::string& name) const;
    void Clear() { factories_.clear(); }

private:
    std::unordered_map<std::string, Factory> factories_;
};

// A reference to a template by name, as content records hold them.
struct ObjectTemplate {
    std::string name;
    bool valid() const { return !name.empty(); }
};

}  // namespace reef
